// The first generation's gear page (view 25), a popup: the player's gear of one type in a grid, filtered by
// set, the chosen gear in a detail block with its lock, and locks changed here sent when the page closes. The
// item description's level-up opens it on a gear.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/screens/character/GearSetFilter.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Call.h"
#include "platform/tween/Tween.h"
#include "views/framework/View.h"

namespace engine::ui {
class CanvasGroup;
class Dropdown;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui
namespace Ulmar::Korvex::PlayfabPlayer {
class Gear;
}

class BarEx;
class GearCellUI;
class NumberTextAnimation;
class SimpleObjectPooling;

namespace legacy {

class CharacterPageGearGridView;
class CharacterPageGearScrollCell;
class GearDetail;

class GearPage_View : public View {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearType = Ulmar::Korvex::PlayfabConstants::GearType;
  static constexpr int ConsumeGearMaxAmount = 12;

  engine::Ref<CharacterPageGearGridView> _characterPageGearGridView;
  engine::Ref<engine::ui::Dropdown> _gearsFilterDropDown;
  std::vector<engine::Ref<engine::ui::Toggle>> _gearToggles;
  engine::Ref<engine::Node> _noGearsObj;
  engine::Ref<engine::Node> _leftPanelContent;
  engine::Ref<engine::ui::CanvasGroup> _leftPanelCanvasGroup;
  engine::Ref<GearDetail> _leftPanelGearDetail;
  engine::Ref<engine::Node> _leftPanelNoDataText;
  engine::Ref<engine::ui::Image> _rightPanelImg;
  engine::Ref<engine::Node> _rightPanelContent;
  engine::Ref<engine::ui::CanvasGroup> _rightPanelCanvasGroup;
  engine::Ref<engine::ui::Label> _rightPanelLabel;
  engine::Ref<GearDetail> _rightPanelGearDetail;
  engine::Ref<engine::Node> _rightPanelEmptyGearObj;
  std::string _rightPanelCommonBgSprite;
  engine::Ref<engine::Node> _consumingGearPanel;
  engine::Ref<engine::ui::CanvasGroup> _consumingGearPanelCanvasGroup;
  engine::Ref<engine::Node> _lvUpGroup;
  engine::Ref<engine::ui::CanvasGroup> _lvUpGroupCanvasGroup;
  // The consuming area holds twelve cells: one per gear to consume, from the gear cells' pool, then empty ones
  // from their own pool.
  engine::Ref<SimpleObjectPooling> _consumingGearPool, _consumingEmptyPool;
  engine::Ref<engine::Node> _consumingGearCellsAreaTF;
  engine::Ref<engine::ui::Label> _consumeCurCount;
  engine::Ref<BarEx> _barCurrent, _barPreview;
  engine::Ref<engine::ui::Label> _curExpText, _addingExpText, _curLvText, _pendingLvText;
  engine::Ref<engine::ui::CanvasGroup> _pendingLvCanvasGroup;
  engine::Ref<NumberTextAnimation> _curExpTextAnimation;
  // The area holding the filter.
  engine::Ref<engine::Node> _leftAreaTF;

  // Character id to the gear instance ids it wears, in order.
  engine::OrderedMap<std::string, std::vector<std::string>> _charGearIdDict;
  // The set filter's options, the set ids it offers and whether it is on.
  GearSetFilter setFilter;
  std::vector<std::string> lockingGearIdList, unlockingGearIdList;
  engine::Ref<engine::ui::Toggle> _curSelectedToggle;
  GearType _curSelectedToggleGearType = GearType::chalice;
  bool _ignoreSameToggle = false;
  bool _isLevelUp = false;
  std::string selectedGearId, lvUpGearId;
  // Level-up mode: the target, the gear to consume, the experience the target would hold with them, what they
  // add and the most the target holds.
  std::shared_ptr<Gear> _lvUpGearData;
  std::vector<std::string> lvUpConsumingGearIdList;
  int _lvUpOldPreviewExp = 0, _lvUpPreviewExp = 0, _lvUpAddingExp = 0, _lvUpMaxExp = 0;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override;
  void UpdateLeftPanelGear(std::shared_ptr<Gear> gear);
  void UpdateRightPanelGear(std::shared_ptr<Gear> gear);
  void GearToggleChanged(engine::ui::Toggle* toggle);
  void UpdateGearSelectedTab(GearType gearType, bool ignoreResetFiltering);
  void UpdateGridView(const std::vector<std::shared_ptr<Gear>>& gearDataList);
  void ForceGearTabUpdate(GearType gearType);
  static int GetGearTabIndex(GearType gearType);
  void FilterOnClick();
  // The filter's list opened: its "OFF" entry shows no mark.
  void OnDropdownPointerClick();
  void OnGearScrollCellClicked(int index, CharacterPageGearScrollCell* cell);
  std::string CheckGearIsEquipped(const std::string& gearId) const;
  void RefreshGridView();
  void TurnOffGridViewCellHighlight();
  void DoPanelAppearAnimation(bool isConsumingPanel);
  // Opens the page on a gear in level-up mode: its tab, the gear chosen, the consuming panel appearing.
  static engine::Task<void> OpenForLevelUp(std::shared_ptr<Gear> gear);
  // Sends pending locks first, then enters level-up mode on the gear.
  void LevelUpBtnOnClick(std::shared_ptr<Gear> gear);
  void SaveGearsLocking(std::function<void()> actionAfterSaving);
  // Sends an owner's pending lock and unlock lists; once they are kept they are emptied and the action runs
  // (the inventory sends its own the same way). A failed save leaves them.
  static void SendPendingLocks(engine::Component* owner, std::vector<std::string>& locking,
                               std::vector<std::string>& unlocking, std::function<void()> actionAfterSaving);
  // Level-up mode: the target on the right with the experience bars, the consuming area on the left, the grid of
  // the tab's unlocked gear (a click adds a gear to consume or takes it out again).
  void LevelUpSetUp(std::shared_ptr<Gear> gear);
  void ResetLvUpSetUp();
  void UpdateExp();
  void ConsumingGearOnClick(GearCellUI* cell);
  void ClearConsumingGearPanel();
  // Asks first (too much experience, worn gear consumed), then sends `GearAddExp`.
  void ConfirmBtnOnClick();
  void GearAddExp();
  void CancelBtnOnClick();
  // The notice of the confirm: the experience lost past the top, worn gear consumed, or the plain question.
  static std::string ConfirmNotice(int excess, bool consumesWorn);
  // The level a gear reaches with the experience it would hold.
  static int PendingLevel(const Gear& target, int addingExp);
  // A lock flipped in the detail block: kept as a pending change unless it went back to how it was.
  void LockChanged(const Gear& gear);
  bool HasPendingLocks() const { return !lockingGearIdList.empty() || !unlockingGearIdList.empty(); }
  const std::vector<std::shared_ptr<Gear>>& ShownGears() const { return _curGearDataList; }
  // The consuming area's cells in order.
  std::vector<GearCellUI*> ConsumingCells() const;

  DESCRIBE(GearPage_View, View, _characterPageGearGridView, _gearsFilterDropDown, _gearToggles, _noGearsObj,
           _leftPanelContent, _leftPanelCanvasGroup, _leftPanelGearDetail, _leftPanelNoDataText, _rightPanelImg,
           _rightPanelContent, _rightPanelCanvasGroup, _rightPanelLabel, _rightPanelGearDetail, _rightPanelEmptyGearObj,
           _rightPanelCommonBgSprite, _consumingGearPanel, _consumingGearPanelCanvasGroup, _lvUpGroup,
           _lvUpGroupCanvasGroup, _consumingGearPool, _consumingEmptyPool, _consumingGearCellsAreaTF, _consumeCurCount,
           _barCurrent, _barPreview, _curExpText, _addingExpText, _curLvText, _pendingLvText, _pendingLvCanvasGroup,
           _curExpTextAnimation, _leftAreaTF)
  VIEW_INFO(GearPage_View, ViewIdentifier::GearPage_View, "GearPage_View")

 protected:
  void OnEnable() override;

 private:
  void BuildFilter();
  void BindToggles();
  void Leave();
  // A grid cell clicked in level-up mode.
  void ToggleConsumed(const std::shared_ptr<Gear>& gear);
  // A cell taken from its pool into the consuming area (with a gear: shows it, else empty), and one given back.
  GearCellUI* TakeConsumingCell(const std::shared_ptr<Gear>& gear);
  static void ReturnConsumingCell(GearCellUI* cell);
  void ShowConsuming();
  // The level label's slide to or from the pending level, restarted by each change of the experience.
  engine::Routine LvAnimation();
  void ShowTarget();
  // The target's experience on the current bar and the count of gear to consume.
  void ShowTargetProgress();
  void SetGridCellAlpha(const std::string& gearId, float alpha);
  bool filterBuilt_ = false;
  bool togglesBound_ = false;
  engine::RoutineId _lvAnimation = 0;
  std::vector<std::shared_ptr<Gear>> _gearDataByTypeList, _curGearDataList;
};

}  // namespace legacy
