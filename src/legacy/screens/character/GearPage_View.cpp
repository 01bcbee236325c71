#include "legacy/screens/character/GearPage_View.h"

#include <algorithm>

#include "app/services/Timing.h"
#include "core/player/PlayfabPlayer.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/screens/InterfaceSound.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

constexpr float kBlinkSeconds = 0.05f;
constexpr int kBlinks = 5;
constexpr float kRightDelay = 0.15f;
constexpr const char* kFilterOff = "<color=red>OFF</color>";

engine::TweenHandle Appear(engine::ui::CanvasGroup* group, float delay) {
  engine::Tweens::Kill(group);
  group->alpha = 0;
  group->interactable = false;
  engine::Ref<engine::ui::CanvasGroup> target(group);
  return engine::Tweens::To(group, 0.f, 1.f, kBlinkSeconds,
                            [target](float alpha) {
                              if (target) target->alpha = alpha;
                            })
      ->SetLoops(kBlinks, engine::LoopType::Yoyo)
      ->SetDelay(delay)
      ->OnComplete([target] {
        if (!target) return;
        target->alpha = 1;
        target->interactable = true;
      });
}

void Remove(std::vector<std::string>& list, const std::string& id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void GearPage_View::Setup(ViewData obj) {
  _charGearIdDict.clear();
  for (const auto& [id, character] : GameState::CurrentPlayer().characters) {
    if (!character) continue;
    std::vector<std::string> worn;
    for (const auto& entry : character->gearEquipped) worn.push_back(entry.gearInstanceId);
    _charGearIdDict[character->characterId] = std::move(worn);
  }
  BindToggles();
  if (_characterPageGearGridView)
    _characterPageGearGridView->OnCellClicked(
        [this](int index, CharacterPageGearScrollCell* cell) { OnGearScrollCellClicked(index, cell); });
  if (_gearsFilterDropDown) _gearsFilterDropDown->changed.Add(this, [this](int) { FilterOnClick(); });
  std::shared_ptr<Gear> gear;
  if (auto* given = std::any_cast<std::shared_ptr<Gear>>(&obj)) gear = *given;
  BuildFilter();
  // The tab of the gear given (the chalice without one) is filled, the gear chosen in it.
  ForceGearTabUpdate(gear ? gear->gearType : _curSelectedToggleGearType);
  UpdateLeftPanelGear(gear);
  UpdateRightPanelGear(nullptr);
  RefreshGridView();
  View::Setup(std::move(obj));
}

void GearPage_View::OnEnable() {
  View::OnEnable();
  BuildFilter();
}

void GearPage_View::BuildFilter() {
  if (filterBuilt_) return;
  filterBuilt_ = true;
  playerOwnedGearSet.clear();
  filterOptions = {kFilterOff};
  for (const auto& [id, gear] : GameState::CurrentPlayer().gears) {
    if (!gear || Holds(playerOwnedGearSet, gear->gearSetId)) continue;
    playerOwnedGearSet.push_back(gear->gearSetId);
    filterOptions.push_back(LocalizationUtils::GetGearSetName(gear->gearSetId));
  }
  if (_gearsFilterDropDown) {
    _gearsFilterDropDown->SetOptions(filterOptions);
    _gearsFilterDropDown->SetValueWithoutNotify(0);
  }
}

void GearPage_View::BindToggles() {
  if (togglesBound_) return;
  togglesBound_ = true;
  for (const auto& toggle : _gearToggles) {
    if (!toggle) continue;
    engine::Ref<engine::ui::Toggle> target = toggle;
    toggle->changed.Add(this, [this, target](bool on) {
      if (on && target) GearToggleChanged(target.Get());
    });
  }
}

void GearPage_View::UpdateLeftPanelGear(std::shared_ptr<Gear> gear) {
  if (gear) {
    selectedGearId = gear->instanceId;
    if (_leftPanelNoDataText) _leftPanelNoDataText->SetActive(false);
    if (_leftPanelContent) _leftPanelContent->SetActive(true);
    if (_leftPanelGearDetail) {
      GearDetail* detail = _leftPanelGearDetail.Get();
      detail->SetUp(gear, this, true);
      if (detail->noBtn) detail->noBtn->GetNode()->SetActive(false);
      if (detail->yesBtn) {
        detail->yesBtn->Setup("LEVEL UP", [detail] { detail->LevelUpBtnOnClick(); });
        if (auto* localized = detail->yesBtn->GetNode()->GetComponentInChildren<engine::LocalizedText>())
          localized->SetTerm("GearUI/LevelUpBtn_Text");
      }
    }
  } else {
    selectedGearId.clear();
    TurnOffGridViewCellHighlight();
    if (_leftPanelNoDataText) _leftPanelNoDataText->SetActive(true);
    if (_leftPanelContent) _leftPanelContent->SetActive(false);
  }
}

void GearPage_View::UpdateRightPanelGear(std::shared_ptr<Gear>) {
  if (_rightPanelLabel) {
    if (auto* localized = _rightPanelLabel->GetNode()->GetComponent<engine::LocalizedText>())
      localized->SetTerm("GearUI/Current_Text");
  }
  if (_rightPanelImg) _rightPanelImg->sprite = _rightPanelCommonBgSprite;
  if (_rightPanelEmptyGearObj) _rightPanelEmptyGearObj->SetActive(true);
  if (_rightPanelContent) _rightPanelContent->SetActive(false);
}

int GearPage_View::GetGearTabIndex(GearType gearType) {
  return CharacterPageGear::GetGearTabIndex(gearType);
}

void GearPage_View::GearToggleChanged(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  if (toggle == _curSelectedToggle.Get() && !_ignoreSameToggle) return;
  _ignoreSameToggle = false;
  _curSelectedToggle = engine::Ref<engine::ui::Toggle>(toggle);
  _curSelectedToggleGearType = CharacterPageGear::TypeOfToggle(toggle->GetNode()->Name());
  UpdateGearSelectedTab(_curSelectedToggleGearType, false);
}

void GearPage_View::ForceGearTabUpdate(GearType gearType) {
  const int index = GetGearTabIndex(gearType);
  if (index < 0 || static_cast<size_t>(index) >= _gearToggles.size() || !_gearToggles[static_cast<size_t>(index)])
    return;
  BindToggles();
  engine::ui::Toggle* toggle = _gearToggles[static_cast<size_t>(index)].Get();
  if (toggle->IsOn()) {
    _ignoreSameToggle = true;
    GearToggleChanged(toggle);
  } else {
    toggle->SetIsOn(true);
  }
}

void GearPage_View::UpdateGearSelectedTab(GearType gearType, bool ignoreResetFiltering) {
  if (!_isLevelUp) {
    UpdateLeftPanelGear(nullptr);
    UpdateRightPanelGear(nullptr);
  }
  _gearDataByTypeList.clear();
  for (const auto& gear : GearUtils::GetGearsByType(gearType)) {
    if (!_isLevelUp || !gear->locked) _gearDataByTypeList.push_back(gear);
  }
  _curGearDataList = _gearDataByTypeList;
  if (_isFiltering && !ignoreResetFiltering) {
    if (_gearsFilterDropDown) _gearsFilterDropDown->SetValueWithoutNotify(0);
    _isFiltering = false;
  }
  UpdateGridView(_curGearDataList);
}

std::string GearPage_View::CheckGearIsEquipped(const std::string& gearId) const {
  for (const auto& [characterId, worn] : _charGearIdDict) {
    if (Holds(worn, gearId)) return characterId;
  }
  return {};
}

void GearPage_View::UpdateGridView(const std::vector<std::shared_ptr<Gear>>& gearDataList) {
  std::vector<CharacterPageGearItemData> items;
  for (const auto& gear : gearDataList) {
    if (!gear || (_isLevelUp && gear->instanceId == lvUpGearId)) continue;
    items.emplace_back(gear, !CheckGearIsEquipped(gear->instanceId).empty(), true, _isLevelUp);
  }
  if (_characterPageGearGridView) {
    _characterPageGearGridView->ShowGears(std::move(items), _noGearsObj.Get());
  } else if (_noGearsObj) {
    _noGearsObj->SetActive(items.empty());
  }
}

void GearPage_View::FilterOnClick() {
  const int chosen = _gearsFilterDropDown ? _gearsFilterDropDown->Value() : 0;
  if (chosen <= 0 || static_cast<size_t>(chosen) >= filterOptions.size()) {
    _isFiltering = false;
    _curGearDataList = _gearDataByTypeList;
  } else {
    _isFiltering = true;
    const std::string& name = filterOptions[static_cast<size_t>(chosen)];
    _curGearDataList.clear();
    for (const auto& gear : _gearDataByTypeList) {
      if (LocalizationUtils::GetGearSetName(gear->gearSetId) == name) _curGearDataList.push_back(gear);
    }
  }
  UpdateGridView(_curGearDataList);
}

void GearPage_View::OnGearScrollCellClicked(int index, CharacterPageGearScrollCell* cell) {
  static_cast<void>(index);
  if (_isLevelUp || !cell || !cell->gearData) return;
  selectedGearId = cell->gearData->instanceId;
  for (CharacterPageGearScrollCell* shown : _characterPageGearGridView->Cells())
    shown->SetHighlight(shown->gearData && shown->gearData->instanceId == selectedGearId);
  UpdateLeftPanelGear(cell->gearData);
}

void GearPage_View::TurnOffGridViewCellHighlight() {
  if (!_characterPageGearGridView) return;
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells()) cell->SetHighlight(false);
}

void GearPage_View::RefreshGridView() {
  if (!_characterPageGearGridView) return;
  // Cells made while the page is still being set up find it through it, not yet through the popups.
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells())
    cell->_gearPageView = engine::Ref<GearPage_View>(this);
  _characterPageGearGridView->RefreshGridView();
}

void GearPage_View::LockChanged(const Gear& gear) {
  const std::string& id = gear.instanceId;
  if (gear.locked) {
    if (!Holds(lockingGearIdList, id) && !Holds(unlockingGearIdList, id)) lockingGearIdList.push_back(id);
    Remove(unlockingGearIdList, id);
  } else {
    if (!Holds(lockingGearIdList, id) && !Holds(unlockingGearIdList, id)) unlockingGearIdList.push_back(id);
    Remove(lockingGearIdList, id);
  }
  RefreshGridView();
}

void GearPage_View::DoPanelAppearAnimation(bool isConsumingPanel) {
  engine::ui::CanvasGroup* left = isConsumingPanel ? _consumingGearPanelCanvasGroup.Get() : _leftPanelCanvasGroup.Get();
  for (engine::ui::CanvasGroup* group :
       {_leftPanelCanvasGroup.Get(), _rightPanelCanvasGroup.Get(), _consumingGearPanelCanvasGroup.Get()}) {
    if (group) engine::Tweens::Kill(group);
  }
  if (left) Appear(left, 0);
  if (_rightPanelCanvasGroup) Appear(_rightPanelCanvasGroup.Get(), kRightDelay);
}

void GearPage_View::SaveGearsLocking(std::function<void()> actionAfterSaving) {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) return;
  engine::Ref<GearPage_View> self(this);
  client->SaveGearsLocking(lockingGearIdList, unlockingGearIdList,
                           [self, actionAfterSaving](bool success, const JsonNode&) {
                             if (!success || !self) return;
                             self->lockingGearIdList.clear();
                             self->unlockingGearIdList.clear();
                             if (actionAfterSaving) actionAfterSaving();
                           });
}

void GearPage_View::LevelUpBtnOnClick(std::shared_ptr<Gear> gear) {
  static_cast<void>(gear);
  // Upgrading here has no steps of its own: the pending locks are sent first.
  if (HasPendingLocks()) SaveGearsLocking({});
}

void GearPage_View::CancelBtnOnClick() {
  _isLevelUp = false;
  lvUpGearId.clear();
  if (_lvUpGroup) {
    engine::Tweens::Kill(_lvUpGroup.Get());
    _lvUpGroup->SetActive(false);
  }
  if (_consumingGearPanel) _consumingGearPanel->SetActive(false);
  const auto* found = GameState::CurrentPlayer().gears.Find(selectedGearId);
  if (!found || !*found) return;
  const std::shared_ptr<Gear> gear = *found;
  ForceGearTabUpdate(gear->gearType);
  UpdateLeftPanelGear(gear);
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells())
    cell->SetHighlight(cell->gearData && cell->gearData->instanceId == gear->instanceId);
}

void GearPage_View::Leave() {
  ViewController::ClosePopupView(this);
}

void GearPage_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  if (_isLevelUp) {
    CancelBtnOnClick();
    return;
  }
  if (HasPendingLocks()) {
    engine::Ref<GearPage_View> self(this);
    SaveGearsLocking([self] {
      if (self) self->Leave();
    });
    return;
  }
  Leave();
}

// Opened on its own, the page shows the first gear the player holds and places the client for its locks.
VIEW_SAMPLE(GearPage_View, ViewIdentifier::GearPage_View, [] {
  FirstGenerationServices::Place();
  const auto& gears = GameState::CurrentPlayer().gears;
  return gears.empty() ? ViewData() : ViewData(gears.begin()->second);
})

}  // namespace legacy
