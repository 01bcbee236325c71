// The character page's "Mind" tab, the gear panel: four gear-type tabs, a set filter, the grid of the player's
// gear of the tab's type, the chosen gear on the left and the worn one on the right (gear detail blocks), the
// character's stats with the worn gear's bonuses or its set skills. Replacing and removing change what the
// character wears; leaving the tab sends the changes through the first-generation client. Also the gear
// grid and its cells (shared with the gear page), the gear detail block and the gear-set skill reference.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/Timing.h"
#include "core/constants/PlayfabConstants.h"
#include "legacy/screens/character/GearSetFilter.h"
#include "legacy/screens/common/SelectionGrid.h"
#include "platform/async/Routine.h"
#include "platform/input/PointerEvents.h"
#include "platform/reflect/JsonTree.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/lists/RecycledList.h"

class BarEx;
class ButtonEx;
class GearCellUI;
class NumberTextAnimation;
class SimpleObjectPooling;
namespace engine {
class ParticleEmitter;
}
namespace engine::ui {
class CanvasGroup;
class Dropdown;
class Image;
class Label;
class ScrollArea;
class Toggle;
}  // namespace engine::ui
namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
class Gear;
}  // namespace Ulmar::Korvex::PlayfabPlayer

namespace Data {

// The gear sets' skills by number of pieces, from the first-generation reference data.
class ReferenceGearData {
 public:
  struct SetContent {
    std::vector<int> baseIds;
    engine::OrderedMap<int, std::vector<engine::Json>> numberSkillsDict;
  };
  struct RarityContent {
    int consumedExp = 0, baseExp = 0, perLvExpOffset = 0, expMax = 0, lvMax = 0, minNoOfSubStats = 0,
        maxNoOfSubStats = 0;
  };
  struct StatContent {
    float baseVal = 0, perVal = 0;
  };

  void SetUpGearSetSkillsData(const engine::Json& json);
  std::vector<int> GetSetIds() const;
  const engine::OrderedMap<int, std::vector<engine::Json>>* GetSkillsDictByGearSetId(int setId) const;
  std::vector<engine::Json> GetSkillsOfSpecificAmount(int setId, int amount) const;
  int GetStatIntValueOfSpecificAmount(int setId, int amount, const std::string& key) const;
  float GetStatFloatValueOfSpecificAmount(int setId, int amount, const std::string& key) const;

 private:
  engine::OrderedMap<int, SetContent> _gearSetSkillsDict;
};

}  // namespace Data

namespace legacy {

class CharacterPage_View;
class CharacterPageGear;
class CharacterPageGearScrollCell;
class GearPage_View;

struct CharacterPageGearItemData {
  CharacterPageGearItemData() = default;
  CharacterPageGearItemData(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearData, bool equipped, bool showName,
                            bool lvUp)
      : gearData(std::move(gearData)), equipped(equipped), showName(showName), lvUp(lvUp) {}
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearData;
  bool equipped = false;
  bool showName = false;
  bool lvUp = false;
};

struct CharacterPageGearContext {
  int SelectedIndex = -1;
  std::function<void(int, CharacterPageGearScrollCell*)> OnCellClicked;
};

class CharacterPageGearGridView : public SelectionGrid<CharacterPageGearContext, CharacterPageGearScrollCell> {
 public:
  void UpdateContents(std::vector<CharacterPageGearItemData> items) { SetItems(std::move(items)); }
  // Shows gear rows, the worn first, then by level and rarity, from the top; with none the grid hides and
  // `noGears` shows instead.
  void ShowGears(std::vector<CharacterPageGearItemData> items, engine::Node* noGears);

  DESCRIBE(CharacterPageGearGridView, engine::ui::RecycledList)
};

// Keeps a cell's highlight while it is pressed, and on a selected cell after it is released.
class CharacterPageGearScrollCellPointer : public CellPressHighlight {
 public:
  DESCRIBE(CharacterPageGearScrollCellPointer, CellPressHighlight)
};

class CharacterPageGearScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<GearCellUI> _gearUI;
  engine::Ref<engine::ui::Image> _selectedImg;
  engine::Ref<CharacterPageGearScrollCellPointer> _pointer;
  engine::Ref<engine::ui::CanvasGroup> canvasGp;
  engine::Ref<CharacterPage_View> _characterPageView;
  engine::Ref<GearPage_View> _gearPageView;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void SetHighlight(bool on);
  void OnClick();

  DESCRIBE(CharacterPageGearScrollCell, engine::ui::RecycledCell, _gearUI, _selectedImg, _pointer, canvasGp)
  OPERATIONS(CharacterPageGearScrollCell, OnClick)

 private:
  void FindViews();
};

// One stat row of a gear detail block.
class GearStat : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> statIcon;
  engine::Ref<engine::ui::Label> statValText, statPercentText;
  DESCRIBE(GearStat, engine::Component, statIcon, statValText, statPercentText)
};

// One gear: its cell, its stats, its set's skills and its lock; its buttons go to its owner.
class GearDetail : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearStatsType = Ulmar::Korvex::PlayfabConstants::GearStatsType;

  engine::Ref<GearCellUI> _gearUI;
  engine::Ref<engine::Node> _gearStatGroupTF;
  std::string gearStatTemplate = "views/legacy/GearStat";
  engine::Ref<engine::ui::ScrollArea> _gearSkillsScrollRect;
  std::vector<engine::Ref<engine::ui::Label>> _gearPartSkillTexts;
  std::string _hpIcon, _atkIcon, _spdIcon, _critRateIcon, _critDmgIcon, _healBonusIcon;
  std::string _lockIcon, _unlockIcon;
  engine::Ref<ButtonEx> lockBtn, noBtn, yesBtn;

  std::shared_ptr<Gear> _gearData;
  engine::Ref<CharacterPageGear> _charPageGear;
  engine::Ref<GearPage_View> _gearPage_View;

  void SetUp(std::shared_ptr<Gear> gear, CharacterPageGear* owner, bool canLock);
  void SetUp(std::shared_ptr<Gear> gear, GearPage_View* owner, bool canLock);
  // With no owner: the lock is kept by the first-generation inventory when it is the main view.
  void SetUp(std::shared_ptr<Gear> gear, bool canLock);
  void SetUpGearStat(const Gear& gear);
  void SetUpSetSkills();
  void ReplaceBtnOnClick();
  void RemoveBtnOnClick();
  void LevelUpBtnOnClick();
  void ConfirmBtnOnClick();
  void CancelBtnOnClick();
  void LockBtnOnClick();
  // The shown value of a stat and whether it is a percentage; none for a stat without an icon.
  struct ShownStat {
    std::string icon;
    std::string value;
    bool percent = false;
  };
  std::optional<ShownStat> Shown(GearStatsType type, float value) const;

  DESCRIBE(GearDetail, engine::Component, _gearUI, _gearStatGroupTF, gearStatTemplate, _gearSkillsScrollRect,
           _gearPartSkillTexts, _hpIcon, _atkIcon, _spdIcon, _critRateIcon, _critDmgIcon, _healBonusIcon, _lockIcon,
           _unlockIcon, lockBtn, noBtn, yesBtn)
  OPERATIONS(GearDetail, LockBtnOnClick)

 protected:
  void Awake() override;

 private:
  void SetUpCommon(std::shared_ptr<Gear> gear, bool canLock);
  // A frame after a set-up: the set skills' list still and at its top.
  engine::Routine ResetSkillsScroll();
};

class CharacterPageGear : public engine::Component, public IBackButtonFunction {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;
  using GearType = Ulmar::Korvex::PlayfabConstants::GearType;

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
  std::string _rightPanelCommonBgSprite, _rightPanelLvUpBgSprite;
  engine::Ref<engine::Node> _noSetSkillObj, _gearSetScrollView;
  engine::Ref<engine::ui::ScrollArea> _gearSetScrollRect;
  engine::Ref<engine::ui::Label> _gearSetText;
  engine::Ref<engine::Node> _statsGroupObj;
  std::vector<engine::Ref<engine::ui::CanvasGroup>> _charStatsCanvasGpList;
  engine::Ref<engine::ui::Label> _charHpText, _charAtkText, _charSpdText, _charCritRateText, _charCritDmgText;
  engine::Ref<engine::ui::Label> _charAddedHpText, _charAddedAtkText, _charAddedSpdText, _charAddedCritRateText,
      _charAddedCritDmgText;
  engine::Ref<engine::ui::Image> _statsBtnOnImg, _detailBtnOnImg;
  engine::Ref<ButtonEx> statsBtn, detailBtn;
  // The level-up area. No operation of the panel levels a gear, so nothing reads these; the Mind tab's template
  // has no such area.
  engine::Ref<engine::Node> _consumingGearPanel;
  engine::Ref<SimpleObjectPooling> _consumingGearPool, _consumingEmptyPool;
  engine::Ref<engine::Node> _consumingGearCellsAreaTF;
  engine::Ref<engine::ui::Label> _consumeCurCount;
  engine::Ref<engine::Node> _lvUpGroup;
  engine::Ref<engine::ui::CanvasGroup> _lvUpGroupCanvasGroup;
  engine::Ref<BarEx> _barCurrent, _barPreview;
  engine::Ref<engine::ui::Label> _curExpText, _addingExpText, _curLvText, _pendingLvText;
  engine::Ref<engine::ui::CanvasGroup> _pendingLvCanvasGroup;
  engine::Ref<NumberTextAnimation> _curExpTextAnimation;
  std::vector<engine::Ref<engine::ParticleEmitter>> _vfx_AddExp_List;
  engine::Ref<engine::ParticleEmitter> _levelUpVfx;
  // The set-skill list's content, and the layout's areas.
  engine::Ref<engine::Node> _gearSetScrollViewContentTF;
  engine::Ref<engine::Node> _leftAreaTF, _rightAreaTF, _statsDetailGroupTF;

  engine::Ref<CharacterPage_View> _view;
  std::shared_ptr<Character> _charData;
  engine::Ref<engine::ui::Toggle> _curSelectedToggle;
  GearType _curSelectedToggleGearType = GearType::chalice;
  std::string selectedGearId, equippedGearId;
  bool statsBtnOn = false, detailBtnOn = true;
  bool _ignoreSameToggle = false;
  // The set filter: its options and each set name's first gear.
  GearSetFilter setFilter;
  // The level-up routines and sequence (none is ever started).
  engine::RoutineId _expAnimation{}, _lvAnimation{};
  engine::SequenceHandle _onOfflvUpSequence;
  // Gear whose wearer changed since the tab opened, and the worn lists before the first change.
  std::vector<std::string> modifiedGearIds;

  void SetUp(std::shared_ptr<Gear> gearData);
  void ForceGearTabUpdate(GearType gearType);
  void UpdateCharacter(const std::string& charId, bool overrideGearIds);
  void ExitGearPage(std::function<void()> actionAfterSaving);
  void ReplaceBtnOnClick(std::shared_ptr<Gear> gearData);
  void RemoveBtnOnClick();
  void LevelUpBtnOnClick(std::shared_ptr<Gear> gearData);
  void ConfirmBtnOnClick() {}
  void CancelBtnOnClick() {}
  void RefreshGridView();
  void GearToggleChanged(engine::ui::Toggle* toggle);
  void FilterOnClick();
  void OnDropdownPointerClick() {}
  void StatsButtonOnClick();
  void DetailButtonOnClick();
  void OnBackButtonClick() override;
  void UpdateLeftPanelGear(std::shared_ptr<Gear> gear);
  void UpdateRightPanelGear(std::shared_ptr<Gear> gear);
  static int GetGearTabIndex(GearType gearType);
  static GearType TypeOfToggle(const std::string& name);
  // Switches on the tab of a gear type among the four (types above wand change nothing); a tab that is on
  // already is changed again through `changed`, with `ignoreSameToggle` set so that it is not skipped.
  static void ForceTab(const std::vector<engine::Ref<engine::ui::Toggle>>& toggles, GearType gearType,
                       bool& ignoreSameToggle, const std::function<void(engine::ui::Toggle*)>& changed);
  void TurnOffGridViewCellHighlight();
  void OnGearScrollCellClicked(int index, CharacterPageGearScrollCell* gearCell);
  void UpdateGridView(const std::vector<std::shared_ptr<Gear>>& gearDataList);
  // The character wearing the gear (this page's character as it now stands); empty when nobody does.
  std::string CheckGearIsEquipped(const std::string& gearId) const;
  std::shared_ptr<Gear> GetEquippedGearByType(GearType gearType) const;
  void UpdateGearSet();
  // At the end of the frame (once the list has laid out its new lines): the set-skill list still, at its top.
  engine::Routine ResetSetScroll();
  void UpdateGearSelectedTab(GearType gearType, bool ignoreResetFiltering);
  void ReplaceGear(std::shared_ptr<Gear> gear);
  void UpdateStats();
  void SaveGears(std::function<void()> actionAfterSaving);
  // The panel's level-up operations: none has a step (nothing enters a level-up here).
  void ConsumingGearOnClick(GearCellUI* cell) { static_cast<void>(cell); }
  void ClearConsumingGearPanel() {}
  void LevelUpSetUp(std::shared_ptr<Gear> gear) { static_cast<void>(gear); }
  void UpdateGearOverallValue() {}
  void ResetLvUpSetUp() {}
  void UpdateExp() {}
  void GearAddExp() {}
  void SaveGearsLocking(std::function<void()> actionAfterSaving) { static_cast<void>(actionAfterSaving); }
  engine::Routine ExpBarAnimation();
  engine::Routine LvAnimation();
  bool HasPendingChanges() const { return !modifiedGearIds.empty(); }
  const std::vector<std::shared_ptr<Gear>>& ShownGears() const { return _curGearDataList; }

  DESCRIBE(CharacterPageGear, engine::Component, _characterPageGearGridView, _gearsFilterDropDown, _gearToggles,
           _noGearsObj, _leftPanelContent, _leftPanelCanvasGroup, _leftPanelGearDetail, _leftPanelNoDataText,
           _rightPanelImg, _rightPanelContent, _rightPanelCanvasGroup, _rightPanelLabel, _rightPanelGearDetail,
           _rightPanelEmptyGearObj, _rightPanelCommonBgSprite, _rightPanelLvUpBgSprite, _noSetSkillObj,
           _gearSetScrollView, _gearSetScrollRect, _gearSetText, _statsGroupObj, _charStatsCanvasGpList, _charHpText,
           _charAtkText, _charSpdText, _charCritRateText, _charCritDmgText, _charAddedHpText, _charAddedAtkText,
           _charAddedSpdText, _charAddedCritRateText, _charAddedCritDmgText, _statsBtnOnImg, _detailBtnOnImg, statsBtn,
           detailBtn, _consumingGearPanel, _consumingGearPool, _consumingEmptyPool, _consumingGearCellsAreaTF,
           _consumeCurCount, _lvUpGroup, _lvUpGroupCanvasGroup, _barCurrent, _barPreview, _curExpText, _addingExpText,
           _curLvText, _pendingLvText, _pendingLvCanvasGroup, _curExpTextAnimation, _vfx_AddExp_List, _levelUpVfx,
           _gearSetScrollViewContentTF, _leftAreaTF, _rightAreaTF, _statsDetailGroupTF)
  OPERATIONS(CharacterPageGear, FilterOnClick, StatsButtonOnClick, DetailButtonOnClick)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FirstRun();
  void BuildFilter();
  void BindToggles();
  void Appear();
  void SetButton(ButtonEx* button, const std::string& term, std::function<void()> action);
  void Remember(const Character& character);
  void Restore();
  bool firstRun_ = false;
  bool registered_ = false;
  bool togglesBound_ = false;
  std::vector<std::shared_ptr<Gear>> _gearDataByTypeList, _curGearDataList;
  // Each changed character's worn list as it was when the tab opened, to put back when the save is refused.
  engine::OrderedMap<std::string, std::vector<std::pair<std::string, int32_t>>> savedWorn_;
  engine::SequenceHandle _detailAppearSequence, _statsAppearSequence;
};

}  // namespace legacy
