// The first generation's item icon and its reward popup. The icon shows an item of a first-generation type
// and number by its icon name in the older item pictures, tinted with a mark once received, with "X" and the quantity,
// and for upgrade items, materials, boosting items and gear an info touch that opens the item description (view 24).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "legacy/model/LegacyJson.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

namespace Ulmar::Korvex::PlayfabPlayer {
class Gear;
}
class ButtonEx;
class GearCellUI;
namespace engine::ui {
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

enum class CurrencyType : int32_t;

// A first-generation reward line read from a reply element: "itemID", "itemType", "quantity" and the texts
// "quantityText" and "info"; a missing value stays at its default.
RewardData ReadRewardData(const JsonNode& element);
std::vector<RewardData> ReadRewardList(const JsonNode& array);
// The item id of the current tables that a first-generation type and number stand for ("CUR00001" for coins).
std::string CurrentItemId(Ulmar::Korvex::PlayfabConstants::ItemType itemType, int itemID);
// The type of the current tables that draws a first-generation type (coins and crystals are currencies).
Ulmar::Korvex::PlayfabConstants::ItemType CurrentType(Ulmar::Korvex::PlayfabConstants::ItemType type);

class RewardItemIconObj : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  PC::ItemType itemType = PC::ItemType::None;
  int32_t itemId = -1;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::Node> isReceivedText;
  engine::Ref<engine::ui::Label> quantityText;
  engine::Ref<GearCellUI> gearIcon;
  engine::Ref<ButtonEx> button;
  engine::Ref<engine::ui::Graphic> frameImg;
  // The info listener bound to the button, if any.
  std::optional<engine::ListenerId> buttonOnClickAction;

  void Setup(PC::ItemType type, int itemID, bool isReceived, int quantity, bool showIsReceived, bool canShowInfo,
             bool isInfoViewBlocking, bool showInfoViewButton);
  void Setup(CurrencyType currencyType, int itemID, bool isReceived, int quantity, bool showIsReceived,
             bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton);
  // A reward line fills the icon as its type, number and quantity do.
  void Setup(const RewardData& reward, bool isReceived, bool showIsReceived, bool canShowInfo, bool isInfoViewBlocking,
             bool showInfoViewButton);
  // A gear: the gear cell in place of the icon and its frame, no quantity.
  void Setup(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearData, bool canShowInfo, bool isInfoViewBlocking,
             bool showInfoViewButton);
  // A battle's reward line or gear, drawn with the picture the asset manager gives its item or gear.
  engine::Task<void> BattleReultItemSetup(Ulmar::Korvex::RewardItem rewardItem);
  engine::Task<void> BattleReultItemSetup(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> rewardGear);
  // The item description of the icon; opens view 24 or sets the open one up again.
  static void ShowItemDescView(std::vector<std::any> objList);
  bool HasInfoAction() const { return buttonOnClickAction.has_value(); }

  DESCRIBE(RewardItemIconObj, engine::Component, iconImg, isReceivedText, quantityText, gearIcon, button, frameImg)

 private:
  void BindInfo(bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton);
  void ShowPicture(const std::optional<engine::Sprite>& sprite, int quantity);
};

// Empties `parent` and fills it with one icon of the template per reward line, each scaled by `scale` and set up
// unreceived and unmarked, with its information view as given (the reward popups of the lobby and of dispatch,
// the reward preview, the shop's purchase dialog and bundle banner).
void FillRewardIcons(engine::Node* parent, const std::string& iconTemplate, const std::vector<RewardData>& rewards,
                     float scale, bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton);

// View 14: the rewards just received, one icon per line, and a confirm that closes it. It shows and hides
// through the popup animator it carries, whose show calls PlayItemGetVFX.
class RewardPopup : public View {
 public:
  engine::Ref<engine::Node> rewardItemsParent;
  std::string rewardItemTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<ButtonEx> confirmBtn;
  engine::Ref<engine::Node> getVFXParent;

  static constexpr const char* kGetEffect = "VFX/UIVFX/VFX_getItem";

  void Setup(ViewData obj = {}) override;
  // An event of the show: while the popup opens, the reward sound and, when the content has it, the get effect.
  void PlayItemGetVFX();
  const std::vector<RewardData>& rewards() const { return rewards_; }

  DESCRIBE(RewardPopup, View, rewardItemsParent, rewardItemTemplate, confirmBtn, getVFXParent)
  OPERATIONS(RewardPopup, PlayItemGetVFX)
  VIEW_INFO(RewardPopup, ViewIdentifier::Reward_Popup, "Reward_Popup")

 private:
  std::vector<RewardData> rewards_;
};

}  // namespace legacy
