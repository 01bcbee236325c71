// The gear upgrade page (view 1010): a grid of materials (the gear exp stack and the unworn gears) on the left,
// the target gear with its stats and the level the chosen materials reach on the right, a row of material
// slots with the coin cost, and the upgrade that lists the materials in the confirm popup, sends them and shows
// the gains (popup 2107) when the level rose.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "platform/render/Color.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/equipment/gear/GearMythosUpgradeViewData.h"
#include "screens/inventory/InventoryPanels.h"
#include "views/popups/GeneralPopups.h"

class CharStatesCellUI;
class GearFrameController;
class GearStatsPreviewController;
class InventoryDataStore;
class InventoryScrollView;
class InventoryScrollViewCell;
struct GearUpgradePreview;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The target's stats with the marks of what the chosen materials add: the added experience on the bar, the
// levels gained and the main stat's increase.
class GearUpgradeStatsController : public InventoryGearStatsController {
 public:
  engine::Ref<engine::ui::Image> imgLvBarAdded;
  engine::Ref<engine::ui::Label> txtExpIncreaseVal;

  void InitPanel(const Gear& gear) override;
  void HideIncreasedVal();
  void ShowExpIncreaseVal(int32_t levels);
  void HandleExpModify(const Gear& gear, const GearUpgradePreview& preview);
  void ShowMainStatsIncreaseVal(const Gear& gear, const GearUpgradePreview& preview);
  void UpdateLvBar(const Gear& gear, int32_t expProvided, int32_t expPerLv);

  DESCRIBE(GearUpgradeStatsController, InventoryGearStatsController, imgLvBarAdded, txtExpIncreaseVal)
};

// The material slots, always packed from the first, and the coin cost of their experience.
class GearMythosUpgradeLvMaterialController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using SlotChange = std::function<void(std::vector<GearItemSlot>&)>;

  std::vector<engine::Ref<InventoryRewardItemController>> rewardItemControllers;
  std::vector<GearItemSlot> slots;
  int32_t usedSlotCount = 0;
  engine::Ref<engine::ui::Button> btnUpgrade, btnAutoAdd;
  engine::Ref<engine::Node> costObject;
  engine::Ref<engine::ui::Image> costImage;
  engine::Ref<engine::ui::Label> costText;
  std::string currencyId;
  int32_t costPerExp = 0;
  int32_t cost = 0;
  bool isAffordable = true;
  bool isFree = false;
  engine::Color cAffordable = engine::Color::Hex(0xCFCFD1, 1);
  engine::Color cNotAffordable{1, 0, 0, 1};
  SlotChange OnMaterialSlotChange;

  engine::Task<void> InitPanel(std::string currency, std::function<void()> onAutoAdd,
                               std::function<void(std::vector<GearItemSlot>&)> onUpgrade, SlotChange onSlotChange);
  void AddItemToSlot(const std::string& itemId, PC::ItemType itemType, const std::string& instanceId, PC::Rarity rarity,
                     int32_t selectedAmount, int32_t totalAmount, bool stackable, int32_t lv,
                     GearSlotCallback onMinusClick, GearSlotCallback onMinusLongPress, GearSlotCallback onItemClick,
                     GearSlotCallback onItemLongPress, int32_t storeIndex);
  void MinusItemInSlot(int32_t slotIndex, int32_t amount);
  void MinusItemInSlot(const std::string& itemId, int32_t amount);
  void RemoveItemFromSlot(int32_t slotIndex);
  void ClearMaterialSlot();
  engine::Task<void> InitCostIcon();
  void SetCost(int32_t totalExp);

  DESCRIBE(GearMythosUpgradeLvMaterialController, engine::Component, rewardItemControllers, btnUpgrade, btnAutoAdd,
           costObject, costImage, costText, cAffordable, cNotAffordable)

 private:
  void ShowSlot(int32_t index);
  void Notify();
};

class GearUpgradePanelController : public InventoryGearPanelController {
 public:
  engine::Ref<GearMythosUpgradeLvMaterialController> gearMythosUpgradeLvMaterialController;

  void InitPanel(const std::string& characterId, const std::string& instanceId, std::function<void()> onAutoAdd,
                 std::function<void(std::vector<GearItemSlot>&)> onUpgrade,
                 GearMythosUpgradeLvMaterialController::SlotChange onSlotChange);
  GearUpgradeStatsController* Stats() const;

  DESCRIBE(GearUpgradePanelController, InventoryGearPanelController, gearMythosUpgradeLvMaterialController)
};

class GearMythosUpgrade_View_V2 : public AnimationView {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Panel = GearMythosUpgrade_View_V2_Data::Panel;

  engine::Ref<InventoryDataStore> inventoryDataStore;
  engine::Ref<InventoryScrollView> inventoryGearScrollView;
  engine::Ref<GearUpgradePanelController> gearUpgradePanelController;
  engine::Ref<GearStatsPreviewController> materialDetailPanel;
  engine::Ref<GearFrameController> gearFrameController;
  int32_t minItemCount = 30;

  GearMythosUpgrade_View_V2_Data data;
  int32_t currentPanel = 0;
  std::map<int32_t, engine::Ref<InventoryScrollViewCell>> selectedCellIndex;
  int32_t inPreviewIndex = -1;
  engine::Ref<InventoryScrollViewCell> inPreviewCell;

  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}
  void BackButtonClick() override;

  void SelectCell(int32_t index);
  void OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell);
  void OnGearRightPanelCellClick(int32_t slotIndex, int32_t storeIndex);
  void OnGearRightPanelBtnMinusClick(int32_t slotIndex, int32_t storeIndex);
  // Fills nothing: the auto-add button has no rule of its own.
  void OnGearLvAutoAddClick() {}
  void OnGearLvUpgradeClick(std::vector<GearItemSlot>& slots);
  void OnGearRightPanelLvMaterialSlotChange(std::vector<GearItemSlot>& slots);
  engine::Task<void> UpgradeGear();

  DESCRIBE(GearMythosUpgrade_View_V2, AnimationView, inventoryDataStore, inventoryGearScrollView,
           gearUpgradePanelController, materialDetailPanel, gearFrameController, minItemCount)
  VIEW_INFO(GearMythosUpgrade_View_V2, ViewIdentifier::GearMythosUpgrade_View_V2, "GearMythosUpgrade_View_V2")

 private:
  void SetupCandidates();
  void InitPanel();
  GearMythosUpgradeLvMaterialController* Materials() const;
  std::shared_ptr<Gear> Target() const;
  InventoryScrollViewCell* ShownCell(int32_t index) const;
};

// The gains of an upgrade (2107): the levels before and after, and each stat before and after.
class GearUpgradePopup_View_V2 : public BlurBg_PopupView_V2 {
 public:
  struct GearUpgradePopup_View_V2Data {
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearBefore, gearAfter;
  };
  engine::Ref<engine::ui::Label> txtLvFrom, txtLvTo;
  engine::Ref<CharStatesCellUI> mainStatsCell;
  std::vector<engine::Ref<CharStatesCellUI>> subStatsCells;
  GearUpgradePopup_View_V2Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;

  DESCRIBE(GearUpgradePopup_View_V2, BlurBg_PopupView_V2, txtLvFrom, txtLvTo, mainStatsCell, subStatsCells)
  VIEW_INFO(GearUpgradePopup_View_V2, ViewIdentifier::GearUpgradePopup_View_V2, "GearUpgradePopup_View_V2")
};
