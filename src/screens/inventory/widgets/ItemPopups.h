// The popups that show items: a small info box beside the touch (85), the obtained-rewards popup that shows
// the reward lines in pages of five with the amounts of one item added up (2000), and the item detail popup
// with icon, rarity colours, name, description and the owned amount (33).
#pragma once

#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "platform/input/PointerEvents.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/presentation/SharedAssets.h"
#include "views/popups/GeneralPopups.h"

class DrawMachineResult;
class InventoryRewardItemController;
class RewardItemController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

struct ItemInfoMessageBoxData {
  std::string itemId;
  Ulmar::Korvex::PlayfabConstants::ItemType itemType = Ulmar::Korvex::PlayfabConstants::ItemType::None;
};

// Places a floating info box beside a point of the canvas (bottom-left origin): on the side of the screen with
// more room, above the point near the bottom edge, and never closer than 100 units to an edge.
void PlaceInfoBoxBeside(engine::Node* box, engine::Vector2 point, engine::Vector2 canvas);
// The last touch in the units of the canvas that holds `box`, from its bottom-left, and that canvas's size.
engine::Vector2 LastTouchInCanvas(engine::Node* box, engine::Vector2* canvas);

class ItemInfo_MessageBox_V2 : public View, public engine::ui::PointerUpHandler {
 public:
  engine::Ref<InventoryRewardItemController> itemCtrl;
  engine::Ref<engine::ui::Label> itemNameTmp, itemDescTmp;
  engine::Ref<engine::Node> boxRect;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  // Puts the box beside the point (canvas units from the bottom-left), towards the side with room.
  void PlaceBox(engine::Vector2 point, engine::Vector2 canvas);

  DESCRIBE(ItemInfo_MessageBox_V2, View, itemCtrl, itemNameTmp, itemDescTmp, boxRect)
  VIEW_INFO(ItemInfo_MessageBox_V2, ViewIdentifier::ItemInfo_MessageBox_V2, "Itemnfo_MessageBox_V2")
};

class GetRewardItemPopup_View_V2 : public View {
 public:
  using RewardItem = Ulmar::Korvex::RewardItem;

  engine::Ref<engine::ui::Button> _fullPopupButton;
  // A blurred snapshot behind the rewards, set in the template; the popup's code does not drive it.
  engine::Ref<engine::ui::BlurredBackdrop> uiBlur;
  engine::Ref<engine::Node> _rewardedItemUIGroup, _rewardItemTransform;
  std::vector<engine::Ref<RewardItemController>> _rewardItemList;
  std::string _rewardItemObject;  // the widget template
  // Character rewards come first, one at a time, on the reveal card of the draw scene.
  engine::Ref<DrawMachineResult> _drawMachineResult;
  int32_t _rewardItemCellMaxCount = 5;
  // The lines still to show, one per item id with the amounts of that id added up.
  engine::OrderedMap<std::string, RewardItem> _rewardGroupData;

  engine::Task<void> SetupAsync(ViewData obj) override;
  // Groups the lines by item id into copies: the caller's records keep their amounts.
  void GroupRewards(const std::vector<RewardItem>& rewards);
  // The next page of up to five items, or the close when nothing is left.
  void ShowNext();
  void CloseView();

  DESCRIBE(GetRewardItemPopup_View_V2, View, _fullPopupButton, uiBlur, _rewardedItemUIGroup, _rewardItemTransform,
           _rewardItemObject, _drawMachineResult, _rewardItemCellMaxCount)
  VIEW_INFO(GetRewardItemPopup_View_V2, ViewIdentifier::GetRewardItemPopup_View_V2, "GetRewardItemPopup_View_V2")

 private:
  engine::Task<void> RevealCharacter(RewardItem line);
};

class ItemDetail_PopupView : public BlurBg_PopupView_V2 {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  struct ItemDetail_PopupView_Data {
    ItemDetail_PopupView_Data() = default;
    // A gear's id carries its type, which is split off.
    ItemDetail_PopupView_Data(std::string id, PC::ItemType type, int32_t count);
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    PC::Rarity rarity = PC::Rarity::C;
    PC::GearType gearType = static_cast<PC::GearType>(99);
    int32_t amount = 0;
  };

  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  engine::Ref<engine::ui::Label> ownedLabel, nameLabel;
  engine::Ref<engine::LocalizedText> nameLabelI2Loc, descLabelI2Loc, ownedLabelI2Loc;
  engine::Ref<engine::ui::Image> itemIcon;
  engine::Ref<engine::ui::Graphic> divImage, rarityGlowImage, backgroundImage1, backgroundImage2;
  engine::Ref<engine::ui::Button> btnBack;
  std::string _ownedAmountTerm;  // not read: the owned line names its term itself

  engine::Task<void> SetupAsync(ViewData obj) override;
  // The back key closes the detail as its back button does, so details never stack.
  void BackButtonClick() override;
  void UpdateRarityColor(PC::Rarity rarity);

  DESCRIBE(ItemDetail_PopupView, BlurBg_PopupView_V2, ownedLabel, nameLabel, nameLabelI2Loc, descLabelI2Loc,
           ownedLabelI2Loc, itemIcon, divImage, rarityGlowImage, backgroundImage1, backgroundImage2, btnBack,
           _ownedAmountTerm)
  VIEW_INFO(ItemDetail_PopupView, ViewIdentifier::ItemDetail_View, "ItemDetail_PopupView")

 private:
  engine::Task<void> Fill(ItemDetail_PopupView_Data data);
};
