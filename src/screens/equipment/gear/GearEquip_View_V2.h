// The gear of one team position (view 1011): a grid of the player's gears of one type on the left, the
// character with its four gear slots, its stats with gear and the active set skills on the right, and two detail
// panels between them for the worn gear and the candidate. Gear belongs to team positions: edits stay in a copy
// of the team until confirm sends the team's whole gear list and hands it back to the team editor.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "views/framework/View.h"

class CharacterFullStatsController;
class GearActiveSkillSetController;
class GearCharacterInfoController;
class GearEquipPreviewController;
class GearEquipStatsController;
class GearFrameController;
class InventoryDataStore;
class InventoryRewardItemController;
class InventoryScrollView;
class InventoryScrollViewCell;
namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

// One slot of the gear screens: the widget and what it holds.
struct GearItemSlot {
  using PC = Ulmar::Korvex::PlayfabConstants;
  engine::Ref<InventoryRewardItemController> rewardItemController;
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::Item;
  std::string instanceId;
  PC::Rarity rarity = PC::Rarity::C;
  int32_t amount = 0;
  int32_t totalAmount = 0;
  int32_t lv = -1;
  bool stackable = false;

  // The widget as an empty cell with its plus mark, and the record emptied.
  void ResetSlot();
};

using GearSlotCallback = std::function<void(int32_t slotIndex, int32_t storeIndex)>;

// The four slots of a position, one per gear type (slot index = gear type number), and the confirm button.
class GearEquipSlotController : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearList = std::vector<Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped>;

  std::vector<engine::Ref<InventoryRewardItemController>> rewardItemControllers;
  std::vector<GearItemSlot> slots;
  engine::Ref<engine::ui::Button> btnConfirm;
  int32_t selectedSlotIdx = -1;

  struct Callbacks {
    std::function<void(std::vector<GearItemSlot>&)> onConfirm;
    GearSlotCallback onMinusClick, onMinusLongPress, onItemClick, onItemLongPress;
  };

  void InitPanel(const std::string& selectedInstanceId, const GearList* teamGears, int32_t pos, Callbacks callbacks);
  void AddGearToSlot(const std::shared_ptr<Gear>& gear, int32_t slotIndex);
  void ReplaceSlot(const Gear& gear, int32_t slotIndex);
  void SelectSlot(int32_t slotIndex);

  DESCRIBE(GearEquipSlotController, engine::Component, rewardItemControllers, btnConfirm)

 private:
  void ShowGear(const Gear& gear, int32_t slotIndex);
  Callbacks callbacks_;
};

// The right-hand side: character, stats, set skills, slots, and the switch to the full stats.
class GearEquipPanelController : public engine::Component {
 public:
  using GearList = GearEquipSlotController::GearList;
  engine::Ref<GearCharacterInfoController> gearCharacterInfoController;
  engine::Ref<GearEquipStatsController> gearEquipStatsController;
  engine::Ref<GearActiveSkillSetController> gearActiveSkillSetController;
  engine::Ref<GearEquipSlotController> gearEquipSlotController;
  // The character's full stat list with the position's gear; shown instead of the stats and set skills.
  engine::Ref<CharacterFullStatsController> characterFullStatsController;
  engine::Ref<engine::Node> statsInfoGroup;
  engine::Ref<engine::ui::Toggle> tgSwitchInfo;

  void InitPanel(const std::string& characterId, const std::string& selectedInstanceId, const GearList& teamGears,
                 int32_t pos, GearEquipSlotController::Callbacks callbacks);
  // On: the full stats in place of the stats and set skills.
  void ShowFullStats(bool on);

  DESCRIBE(GearEquipPanelController, engine::Component, gearCharacterInfoController, gearEquipStatsController,
           gearActiveSkillSetController, gearEquipSlotController, characterFullStatsController, statsInfoGroup,
           tgSwitchInfo)
};

class GearEquip_View_V2 : public AnimationView {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearList = std::vector<Team::GearEquipped>;

  // Every value is a deep copy: the view never edits the team editor's records.
  struct GearEquip_View_V2_Data {
    GearEquip_View_V2_Data() = default;
    GearEquip_View_V2_Data(std::string characterId, int32_t pos, const Team& team,
                           const Team::GearEquipped* selectedGear, PC::GearType selectedGearType);
    std::string characterId;
    int32_t pos = 0;
    std::shared_ptr<Team> team;
    std::optional<Team::GearEquipped> selectedGear;
    PC::GearType selectedGearType = PC::GearType::sword;
  };

  engine::Ref<InventoryDataStore> inventoryDataStore;
  engine::Ref<InventoryScrollView> inventoryGearScrollView;
  engine::Ref<GearEquipPanelController> gearEquipPanelController;
  engine::Ref<GearEquipPreviewController> gearEquipPreviewController;
  engine::Ref<GearFrameController> gearFrameController;
  int32_t minItemCount = 30;
  bool showGearFrame = true;

  GearEquip_View_V2_Data data;
  std::shared_ptr<Team> oriTeam, editTeam;
  int32_t inSelectIndex = -1, inPreviewIndex = -1;
  engine::Ref<InventoryScrollViewCell> inSelectCell, inPreviewCell;
  PC::GearType selectedGearType = PC::GearType::none;

  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}
  void BackButtonClick() override;

  void SetupGearData(const std::string& selectedInstanceId, const FilterSortingConfig& config,
                     const std::vector<std::shared_ptr<Gear>>* gearsToBeUpdate = nullptr);
  void SelectCell(int32_t index);
  void OnGearScrollViewItemClick(int32_t index, InventoryScrollViewCell* cell);
  void OnGearRightPanelCellClick(int32_t slotIndex, int32_t storeIndex);
  void OnGearRightPanelBtnMinusClick(int32_t slotIndex, int32_t storeIndex);
  engine::Task<void> OnGearRightPanelBtnConfirmClick();
  GearList AddGearToEquipList(const Gear& gear, int32_t pos) const;
  GearList RemoveGearFromEquipList(const Gear& gear, int32_t pos) const;

  DESCRIBE(GearEquip_View_V2, AnimationView, inventoryDataStore, inventoryGearScrollView, gearEquipPanelController,
           gearEquipPreviewController, gearFrameController, minItemCount, showGearFrame)
  VIEW_INFO(GearEquip_View_V2, ViewIdentifier::GearEquip_View_V2, "GearEquip_View_V2")

 private:
  FilterSortingConfig ConfigFor(PC::GearType type, const std::string& selectedInstanceId) const;
  void LoadGrid();
  void OnGridContentUpdate(int32_t index, InventoryScrollViewCell* cell);
  void SetLeftPanelGearEquippedData(int32_t index);
  void ClearCellMarks(InventoryScrollViewCell* cell);
  void ShowGearPreview(const std::string& instanceId);
  void ShowGearPreviewStatsDiff(const GearList& list, int32_t pos, const std::string& previewId);
  void ShowGearPreviewNewActiveSkill(const GearList& list, int32_t pos, const std::string& previewId);
  void ClearPreview();
  void RefreshStoreCopies(const GearList& list);
  GearEquipSlotController::Callbacks SlotCallbacks();
  Gear* RowGear(int32_t index);
  std::string selectedInstanceId_;
};
