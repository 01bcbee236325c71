// The recruitment screen: a tab and a page for every pool whose schedule is open when it opens. A pull checks
// the price, offers to buy missing tickets with free crystal (or sends the player to the crystal store), calls
// the backend and hands the reply to the draw scene, which it loads on top of itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"
#include "screens/gacha_shop/GachaV3Content.h"
#include "views/framework/View.h"

namespace Ulmar::Korvex::StaticData {
class GachaStaticData;
}
namespace engine::ui {
class Image;
}

class Gacha_View_V2 : public AnimationView {
 public:
  // Opened from a banner: the pool the banner points to.
  struct Gacha_View_V2_Data {
    std::string poolId;
  };

  // The mythos pool and how many mythoses a player may hold before it refuses a pull.
  static inline const std::string MythosPoolId = "Gacha00004";
  static constexpr size_t MythosHoldLimit = 399;
  static constexpr int DrawScenePriority = 100;

  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Image> imgBackground;
  engine::Ref<engine::Node> gachaListItemContent;
  engine::Ref<engine::Node> gachaContent;

  engine::OrderedMap<std::string, GachaV3ContentAsset> gachaV3ContentAssetDict;
  engine::OrderedMap<std::string, engine::Ref<GachaV3ListItemController>> gachaV3ListItemControllerDict;
  engine::OrderedMap<std::string, engine::Ref<GachaV3ContentController>> gachaV3ContentControllerDict;
  engine::OrderedMap<std::string, std::shared_ptr<Ulmar::Korvex::StaticData::GachaStaticData>> gachaStaticDataDict;
  std::string currentGachaPoolId;
  std::optional<Gacha_View_V2_Data> gacha_View_V2_Data;
  std::vector<std::string> loadedGachaPoolIds;

  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}

  engine::Task<void> InitPanel();
  void ShowGachaContent(const std::string& toPoolId);
  // The pull decision; bound to the draw buttons of every page.
  engine::Task<void> HandleGacha(std::string poolId, int numOfDraw);

  DESCRIBE(Gacha_View_V2, AnimationView, background, imgBackground, gachaListItemContent, gachaContent)
  VIEW_INFO(Gacha_View_V2, ViewIdentifier::Gacha_View_V2, "Gacha_View_V2")

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> ShowGachaView(std::string poolId, int numOfDraw);
  engine::Task<void> BuyTicketsAndDraw(std::string poolId, int numOfDraw, int32_t ticketNeeded, int32_t gemCost);
};
