// What the rules need of the client that stands above them: the translations of the current language,
// pictures from the client's atlases, the screens that the redirect, short-message and raid flows open, and the
// backend's raid. The rules are linked into the local server too, so they never reach for views or the backend client
// themselves: the client installs its implementation when it starts. Until one is installed, texts are empty (as for a
// term without a translation) and a flow that would open a screen writes a warning and opens nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace Ulmar::Korvex {
class RaidDungeonResponse;
namespace StaticData {
class DungeonStaticData;
}
}  // namespace Ulmar::Korvex

class RulesClient {
 public:
  using ItemType = Ulmar::Korvex::PlayfabConstants::ItemType;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using RaidReply = std::shared_ptr<Ulmar::Korvex::RaidDungeonResponse>;
  // What the raid popup calls when the player confirms: the stage, the number of raids, and a completion
  // callback of the popup's own.
  using RaidConfirm = std::function<void(const DungeonStaticData& stage, int count, std::function<void()> done)>;

  virtual ~RulesClient() = default;

  // The installed client, or the fallback when none is.
  static RulesClient& Current();
  // Installs a client (null puts the fallback back) and returns the one that was there.
  static std::shared_ptr<RulesClient> Install(std::shared_ptr<RulesClient> client);

  // ---- Texts ---------------------------------------------------------------------------------------------
  // The translation of a term, a hot-patched text first; empty when there is none.
  virtual std::string GetLocaleByTerm(std::string_view term);
  // The display name of anything a reward line can name.
  virtual std::string GetNameByItemType(const std::string& itemId, ItemType itemType);
  // The purchase service's title of an in-app product, or nothing when the service does not know it.
  virtual std::optional<std::string> GetProductTitle(const std::string& packageId);
  // The serialized GMT+8 zone of the application's built-in resources; empty when it has none. Safe to ask
  // from any thread.
  virtual std::string GetHKTTimeZoneInfoSerializedString();

  // ---- Pictures ------------------------------------------------------------------------------------------
  // A sprite of a named atlas, once the atlas is loaded; absent when the atlas or the sprite is not there. A
  // failure while the atlas loads ends the task with that failure.
  virtual engine::Task<std::optional<engine::Sprite>> GetSpriteFromSpriteAtlas(std::string atlasName,
                                                                               std::string spriteName);

  // ---- Screens (each returns at once; the screen opens on a later frame) ----------------------------------
  virtual void ShowComingSoon();
  virtual void ShowShortMessage(std::string message);
  virtual void ShowGacha(std::string poolId);
  virtual void ShowMission(std::string dungeonId);
  virtual void ShowDungeonRun(std::string dungeonGroupId);
  // Both absent opens the shop's default page.
  virtual void ShowShop(std::optional<std::string> groupId, std::optional<std::string> storeId);
  virtual void ShowEventCatalog(std::string eventCatalogKey);

  // ---- The raid --------------------------------------------------------------------------------------------
  virtual void ShowRaidPopup(const DungeonStaticData& stage, RaidConfirm onConfirm);
  virtual void ShowLittleLoading();
  virtual void DismissLoading();
  // Runs the backend's raid, which also writes the reply into the player state; the reply is null when
  // the backend answered nothing.
  virtual void RaidDungeon(std::string dungeonId, int count, std::function<void(RaidReply reply)> onReply);
  // Opens the raid result and calls onShown once it is set up.
  virtual void ShowRaidResult(RaidReply reply, std::function<void()> onShown);

 protected:
  // The fallback's answer to a screen request.
  void NoScreen(std::string_view what);
};
