/*
 * Runs a popup page that shows the player's gear by type, details one chosen piece, changes locks
 * and levels a piece up by consuming others. The flag _isLevelUp switches the same grid between
 * the two uses: a tap either selects a piece or puts it in or out of the consumed list. Tab
 * changes rebuild the list for a type, the set filter narrows it, and UpdateGridView turns the
 * result into cells. Lock changes gather in two lists and are sent before level-up starts or the
 * page closes. Confirmed level-ups go to the client, and its reply updates the player's gear
 * before the panels are drawn again.
 */
#include "legacy/screens/character/GearPage_View.h"

#include <algorithm>

#include "app/services/Timing.h"
#include "app/ui/Dialogs.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/SimpleObjectPooling.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/CharacterPage_View.h"
#include "legacy/screens/common/BlinkIn.h"
#include "legacy/screens/common/DropdownLists.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/inventory/Inventory_View.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"
#include "views/widgets/SetClick.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The delay given to the right panel's blink, so that it follows the left one, which starts with
// none.
constexpr float kRightDelay = 0.15f;

// A running tween on the group is killed first, so that two of them do not drive the same group at
// once.
engine::TweenHandle Appear(engine::ui::CanvasGroup* group, float delay) {
  engine::Tweens::Kill(group);
  return BlinkIn(group, delay, true);
}

// Drops all entries equal to the id; a list without it stays as it was, so callers need not look
// first.
void Remove(std::vector<std::string>& list, const std::string& id) {
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The share of the level slide made in a second: the whole way takes 0.2 s.
constexpr float kLevelSlideSpeed = 5;
// Added to half the label's width to get how far the current level moves left: a label 100 wide
// goes to x = -50 - 30 = -80.
constexpr float kLevelGap = 30;
constexpr float kEmptyCellScale = 0.85f;
// The alpha a grid cell returns to when its gear is taken out of the consumed list; a chosen one
// stands at 1.
constexpr float kCandidateAlpha = 0.5f;
// The left area holds the filter's open list beside its own pieces only from this many children on.
constexpr size_t kLeftAreaChildrenWithList = 5;

// Null when there is no view controller.
engine::Node* PopupLayer() {
  return ViewController::instance ? ViewController::instance->Layer(GameLayer::PopUpLayer) : nullptr;
}

// The level label `progress` of the way from `from` to `to` (its height kept), the pending level at `alpha`.
void PlaceLevel(engine::ui::RectTransform* rect, engine::ui::CanvasGroup* group, float from, float to, float alpha,
                float progress) {
  // Linear between the two ends: from 0 to -80 at progress 0.25 puts the label at x = -20.
  rect->SetAnchoredPosition({from + (to - from) * progress, rect->AnchoredPosition().y});
  group->alpha = alpha;
}

void SetCellAlpha(CharacterPageGearScrollCell* cell, float alpha) {
  if (cell && cell->canvasGp) cell->canvasGp->alpha = alpha;
}

}  // namespace

// Takes a snapshot of who wears what, hooks up the grid and the filter, then shows the gear handed
// in. The snapshot must exist before a grid is built, since UpdateGridView reads the worn marks
// from it.
void GearPage_View::Setup(ViewData obj) {
  _charGearIdDict.clear();
  for (const auto& [id, character] : GameState::CurrentPlayer().Characters()) {
    if (!character) continue;
    std::vector<std::string> worn;
    for (const auto& entry : character->gearEquipped) worn.push_back(entry.gearInstanceId);
    _charGearIdDict[character->characterId] = std::move(worn);
  }
  BindToggles();
  if (_characterPageGearGridView)
    _characterPageGearGridView->OnCellClicked(
        [this](int index, CharacterPageGearScrollCell* cell) { OnGearScrollCellClicked(index, cell); });
  if (_gearsFilterDropDown) {
    _gearsFilterDropDown->changed.Add(this, [this](int) { FilterOnClick(); });
    _gearsFilterDropDown->clicked.Add(this, [this] { OnDropdownPointerClick(); });
  }
  std::shared_ptr<Gear> gear;
  // The pointer form of any_cast gives null for data of another type, so the page then opens with
  // no gear chosen instead of throwing. The data is read here, before it is moved into the base
  // Setup below.
  if (auto* given = std::any_cast<std::shared_ptr<Gear>>(&obj)) gear = *given;
  UpdateLeftPanelGear(gear);
  UpdateRightPanelGear(nullptr);
  View::Setup(std::move(obj));
}

void GearPage_View::OnEnable() {
  View::OnEnable();
  BuildFilter();
}

// OnEnable can run many times in the page's life; the flag keeps the filter's options from being
// built again.
void GearPage_View::BuildFilter() {
  if (filterBuilt_) return;
  filterBuilt_ = true;
  setFilter.Build(_gearsFilterDropDown.Get(), GearSetFilter::Distinct::SetId);
}

// Guarded by a flag because both Setup and ForceGearTabUpdate call it, and a second round of
// listeners would handle one tab change twice.
void GearPage_View::BindToggles() {
  if (togglesBound_) return;
  togglesBound_ = true;
  for (const auto& toggle : _gearToggles) {
    if (!toggle) continue;
    engine::Ref<engine::ui::Toggle> target = toggle;
    toggle->changed.Add(this, [this, target](bool on) {
      // Switching tabs also reports the toggle that goes off; reacting to the one that comes on is
      // enough.
      if (on && target) GearToggleChanged(target.Get());
    });
  }
}

// With a gear, fills the detail block and makes its confirm button the way into level-up. With
// null, clears selectedGearId and the grid highlights too, so code that wants to keep a selection
// across this call has to set it again afterwards.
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

// Puts the right panel in its empty state whatever is passed; the level-up target is drawn there
// by ShowTarget.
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

// Ignores a repeat of the current tab unless _ignoreSameToggle asks for a rebuild. That flag
// serves one call: it is dropped as soon as a change gets through.
void GearPage_View::GearToggleChanged(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  if (toggle == _curSelectedToggle.Get() && !_ignoreSameToggle) return;
  _ignoreSameToggle = false;
  _curSelectedToggle = engine::Ref<engine::ui::Toggle>(toggle);
  _curSelectedToggleGearType = CharacterPageGear::TypeOfToggle(toggle->GetNode()->Name());
  UpdateGearSelectedTab(_curSelectedToggleGearType, false);
}

void GearPage_View::ForceGearTabUpdate(GearType gearType) {
  BindToggles();
  CharacterPageGear::ForceTab(_gearToggles, gearType, _ignoreSameToggle,
                              [this](engine::ui::Toggle* toggle) { GearToggleChanged(toggle); });
}

// Rebuilds the gear list for one type. Outside level-up both panels are emptied, as the chosen
// gear may not belong to the new tab; in level-up they hold the target and the consumed pieces and
// must survive a tab change.
void GearPage_View::UpdateGearSelectedTab(GearType gearType, bool ignoreResetFiltering) {
  if (!_isLevelUp) {
    UpdateLeftPanelGear(nullptr);
    UpdateRightPanelGear(nullptr);
  }
  _gearDataByTypeList.clear();
  for (const auto& gear : GearUtils::GetGearsByType(gearType)) {
    // Locked gear cannot be consumed, so it is left out of the candidates in level-up.
    if (!_isLevelUp || !gear->locked) _gearDataByTypeList.push_back(gear);
  }
  // _gearDataByTypeList stays the unfiltered base and _curGearDataList is what the grid shows.
  // FilterOnClick starts from the base each time, so choosing one set after another does not
  // narrow the list further and further.
  _curGearDataList = _gearDataByTypeList;
  if (setFilter._isFiltering && !ignoreResetFiltering) setFilter.Reset(_gearsFilterDropDown.Get());
  UpdateGridView(_curGearDataList);
}

// Gives the id of the character wearing the gear by the page's own snapshot, or an empty string
// when nobody does.
std::string GearPage_View::CheckGearIsEquipped(const std::string& gearId) const {
  for (const auto& [characterId, worn] : _charGearIdDict) {
    if (Holds(worn, gearId)) return characterId;
  }
  return {};
}

void GearPage_View::UpdateGridView(const std::vector<std::shared_ptr<Gear>>& gearDataList) {
  std::vector<CharacterPageGearItemData> items;
  for (const auto& gear : gearDataList) {
    // The piece being levelled cannot be fed to itself, so it is kept out of the candidates.
    if (!gear || (_isLevelUp && gear->instanceId == lvUpGearId)) continue;
    items.emplace_back(gear, !CheckGearIsEquipped(gear->instanceId).empty(), true, _isLevelUp);
  }
  if (_characterPageGearGridView) {
    // The list is moved into the grid, which also gets the "no gears" node; the other branch, for
    // a page without a grid, still has the list intact to test.
    _characterPageGearGridView->ShowGears(std::move(items), _noGearsObj.Get());
  } else if (_noGearsObj) {
    _noGearsObj->SetActive(items.empty());
  }
}

void GearPage_View::FilterOnClick() {
  _curGearDataList = setFilter.Apply(_gearsFilterDropDown.Get(), _gearDataByTypeList);
  UpdateGridView(_curGearDataList);
}

void GearPage_View::OnDropdownPointerClick() {
  // With fewer children the filter's list is not open, so there is no option image to hide.
  if (!_leftAreaTF || _leftAreaTF->Children().size() < kLeftAreaChildrenWithList) return;
  for (engine::Node* list : OpenDropdownLists(_leftAreaTF.Get())) HideFirstOptionImage(list);
}

// In level-up a tap is handed to ToggleConsumed and leaves the selection alone. Otherwise the
// tapped gear becomes the selected one, and the highlight is worked out for the shown cells by
// instance id, which also clears the former one.
void GearPage_View::OnGearScrollCellClicked(int index, CharacterPageGearScrollCell* cell) {
  static_cast<void>(index);
  if (!cell || !cell->gearData) return;
  if (_isLevelUp) {
    ToggleConsumed(cell->gearData);
    return;
  }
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
  if (_characterPageGearGridView) _characterPageGearGridView->RefreshGridView();
}

// Keeps the two lists down to the net change. Locking a piece and unlocking it before a save first
// puts its id in lockingGearIdList, then finds it there, adds nothing to unlockingGearIdList and
// removes it: both lists end without it and nothing is sent for it. An id is therefore not in both
// lists at once.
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

// Blinks in the right panel and one of the two that share the left side: the consuming panel for
// level-up, the gear's detail otherwise. Tweens on all three groups are stopped first, so the one
// being hidden does not go on fading.
void GearPage_View::DoPanelAppearAnimation(bool isConsumingPanel) {
  engine::ui::CanvasGroup* left = isConsumingPanel ? _consumingGearPanelCanvasGroup.Get() : _leftPanelCanvasGroup.Get();
  for (engine::ui::CanvasGroup* group :
       {_leftPanelCanvasGroup.Get(), _rightPanelCanvasGroup.Get(), _consumingGearPanelCanvasGroup.Get()}) {
    if (group) engine::Tweens::Kill(group);
  }
  if (left) Appear(left, 0);
  if (_rightPanelCanvasGroup) Appear(_rightPanelCanvasGroup.Get(), kRightDelay);
}

// Sends both lists and runs the action only after a successful reply. The lists must be members of
// the owner: the callback keeps plain pointers to them and relies on the owner's reference to tell
// whether they still exist. On failure they are kept, so the next save sends them again, and the
// action does not run. Without a client or an owner nothing happens at all.
void GearPage_View::SendPendingLocks(engine::Component* owner, std::vector<std::string>& locking,
                                     std::vector<std::string>& unlocking, std::function<void()> actionAfterSaving) {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client || !owner) return;
  engine::Ref<engine::Component> self(owner);
  std::vector<std::string>* locks = &locking;
  std::vector<std::string>* unlocks = &unlocking;
  client->SaveGearsLocking(locking, unlocking,
                           [self, locks, unlocks, actionAfterSaving](bool success, const JsonNode&) {
                             // The lists are the owner's: gone with it.
                             if (!success || !self) return;
                             locks->clear();
                             unlocks->clear();
                             if (actionAfterSaving) actionAfterSaving();
                           });
}

void GearPage_View::SaveGearsLocking(std::function<void()> actionAfterSaving) {
  SendPendingLocks(this, lockingGearIdList, unlockingGearIdList, std::move(actionAfterSaving));
}

// Enters level-up at once when no lock change is waiting, or from the save's callback when one is.
// If that save fails, the page stays in its normal mode.
void GearPage_View::LevelUpBtnOnClick(std::shared_ptr<Gear> gear) {
  if (!gear) return;
  // Locked gear cannot be consumed: the pending locks are sent first.
  if (!HasPendingLocks()) {
    LevelUpSetUp(std::move(gear));
    DoPanelAppearAnimation(true);
    return;
  }
  engine::Ref<GearPage_View> self(this);
  SaveGearsLocking([self, gear] {
    if (!self) return;
    self->LevelUpSetUp(gear);
    self->DoPanelAppearAnimation(true);
  });
}

// Opens the page as a popup and goes straight into level-up for the gear; a null gear or a view of
// another type ends it quietly.
engine::Task<void> GearPage_View::OpenForLevelUp(std::shared_ptr<Gear> gear) {
  if (!gear) co_return;
  engine::Ref<View> view = co_await ViewController::ShowPopupView(ViewIdentifier::GearPage_View, gear);
  auto* page = dynamic_cast<GearPage_View*>(view.Get());
  if (!page) co_return;
  page->ForceGearTabUpdate(gear->gearType);
  // Set after the tab update, because outside level-up that update empties the left panel and
  // clears selectedGearId with it.
  page->selectedGearId = gear->instanceId;
  page->LevelUpBtnOnClick(gear);
  page->DoPanelAppearAnimation(true);
}

// The level the target would reach with the added experience; a negative addition counts as zero.
// A target with 300 exp and 150 added is looked up at 450 for its rarity.
int GearPage_View::PendingLevel(const Gear& target, int addingExp) {
  return GearUtils::GetLvByExp(target.rarity, target.exp + std::max(addingExp, 0));
}

// Builds the text from what applies. An excess of 120 with a worn piece among the consumed gives
// the excess notice with 120 in place of {0}, a line break, then the worn-gear notice. With
// neither, the plain question is used.
std::string GearPage_View::ConfirmNotice(int excess, bool consumesWorn) {
  std::string notice;
  if (excess > 0)
    notice = engine::ReplaceAll(Translated("GearUI/TooMuchExpNotice_Text"), "{0}", std::to_string(excess));
  if (consumesWorn) {
    if (!notice.empty()) notice += "\n";
    notice += Translated("GearUI/ConsumeEquippedGearNotice_Text");
  }
  return notice.empty() ? Translated("GearUI/ConfirmGearUpgradeNotice_Text") : notice;
}

// Starts level-up for a gear. The order matters: the mode flag and lvUpGearId come first because
// the tab update at the end filters the candidates by them, and the consumed list is cleared
// before ShowTarget, which enables the confirm button by it.
void GearPage_View::LevelUpSetUp(std::shared_ptr<Gear> gear) {
  if (!gear) return;
  _isLevelUp = true;
  lvUpGearId = gear->instanceId;
  // Remembered so that CancelBtnOnClick can find this gear and show it on the left again.
  selectedGearId = gear->instanceId;
  _lvUpGearData = gear;
  _lvUpMaxExp = GearUtils::GetMaxExp(*gear);
  lvUpConsumingGearIdList.clear();
  _lvUpAddingExp = 0;
  _lvUpPreviewExp = gear->exp;
  _lvUpOldPreviewExp = gear->exp;
  ShowConsuming();
  ShowTarget();
  ClearConsumingGearPanel();
  ResetLvUpSetUp();
  ShowTargetProgress();
  ForceGearTabUpdate(gear->gearType);
}

void GearPage_View::ShowConsuming() {
  if (_leftPanelCanvasGroup) _leftPanelCanvasGroup->GetNode()->SetActive(false);
  if (_consumingGearPanel) _consumingGearPanel->SetActive(true);
  if (_lvUpGroup) _lvUpGroup->SetActive(true);
}

// Draws the target on the right with its cancel and confirm buttons. It runs on entry and again
// after a successful level-up, when the gear holds new values.
void GearPage_View::ShowTarget() {
  if (!_lvUpGearData) return;
  if (_rightPanelLabel) {
    if (auto* localized = _rightPanelLabel->GetNode()->GetComponent<engine::LocalizedText>())
      localized->SetTerm("GearUI/LevelUpBtn_Text");
  }
  if (_rightPanelEmptyGearObj) _rightPanelEmptyGearObj->SetActive(false);
  if (_rightPanelContent) _rightPanelContent->SetActive(true);
  GearDetail* detail = _rightPanelGearDetail.Get();
  if (!detail) return;
  detail->SetUp(_lvUpGearData, this, false);
  // The experience block takes the place of the set skills.
  if (detail->_gearSkillsScrollRect) detail->_gearSkillsScrollRect->GetNode()->SetActive(false);
  if (detail->noBtn) {
    detail->noBtn->GetNode()->SetActive(true);
    detail->noBtn->Setup("CANCEL", [detail] { detail->CancelBtnOnClick(); });
    if (auto* localized = detail->noBtn->GetNode()->GetComponentInChildren<engine::LocalizedText>())
      localized->SetTerm("Menu/Cancel_Text");
  }
  if (detail->yesBtn) {
    detail->yesBtn->Setup("CONFIRM", [detail] { detail->ConfirmBtnOnClick(); });
    if (auto* localized = detail->yesBtn->GetNode()->GetComponentInChildren<engine::LocalizedText>())
      localized->SetTerm("Menu/Confirm_Text");
    // Confirming needs at least one consumed piece; ToggleConsumed keeps this up to date as pieces
    // come and go.
    detail->yesBtn->interactable = !lvUpConsumingGearIdList.empty();
  }
}

void GearPage_View::ShowTargetProgress() {
  // A maximum of zero would divide by zero, so the bar is shown full instead; otherwise 250 of
  // 1000 exp gives 0.25.
  if (_barCurrent && _lvUpGearData)
    _barCurrent->ValueUpdate(_lvUpMaxExp > 0 ? static_cast<float>(_lvUpGearData->exp) / _lvUpMaxExp : 1.f, true);
  if (_consumeCurCount) _consumeCurCount->SetText(std::to_string(lvUpConsumingGearIdList.size()));
}

// Takes the preview back to the target's real experience and level with nothing added. It changes
// nothing outside level-up.
void GearPage_View::ResetLvUpSetUp() {
  if (!_isLevelUp || !_lvUpGearData) return;
  _lvUpPreviewExp = _lvUpGearData->exp;
  if (_barPreview) _barPreview->ValueUpdate(0, true);
  if (_curLvText) {
    if (auto* rect = _curLvText->GetNode()->GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
    _curLvText->SetText(std::to_string(_lvUpGearData->lv));
  }
  if (_pendingLvCanvasGroup) _pendingLvCanvasGroup->alpha = 0;
  _lvUpAddingExp = 0;
  if (_addingExpText) _addingExpText->SetText("");
  if (_curExpTextAnimation) _curExpTextAnimation->SetNum(static_cast<float>(_lvUpGearData->exp), "0", 1);
}

// Recomputes the previewed total from _lvUpAddingExp, which ToggleConsumed changes just before.
// The former preview is kept to decide whether the level label has to move.
void GearPage_View::UpdateExp() {
  if (!_lvUpGearData) return;
  _lvUpOldPreviewExp = _lvUpPreviewExp;
  _lvUpPreviewExp = _lvUpAddingExp + _lvUpGearData->exp;
  if (_addingExpText) _addingExpText->SetText(_lvUpAddingExp != 0 ? "+ " + std::to_string(_lvUpAddingExp) : "");
  // No slide when both totals are at or past the maximum. With a maximum of 1000, going from 1100
  // to 1300 leaves the label alone, while going from 1100 to 900 starts the routine.
  if (!(_lvUpOldPreviewExp >= _lvUpMaxExp && _lvUpPreviewExp >= _lvUpMaxExp)) {
    // The running slide is stopped first, or two routines would place the same label; the new one
    // goes on from where it stands.
    if (_lvAnimation) StopRoutine(_lvAnimation);
    _lvAnimation = StartRoutine(LvAnimation());
  }
}

// The current level slides aside for the pending one when the consumed gear would raise it, and back when it no
// longer does; each way takes 0.2 s in all and starts from where the label stands.
engine::Routine GearPage_View::LvAnimation() {
  if (!_lvUpGearData) co_return;
  const int pending = PendingLevel(*_lvUpGearData, _lvUpAddingExp);
  if (_pendingLvText) _pendingLvText->SetText(std::to_string(pending));
  engine::ui::RectTransform* rect =
      _curLvText ? _curLvText->GetNode()->GetComponent<engine::ui::RectTransform>() : nullptr;
  engine::ui::CanvasGroup* group = _pendingLvCanvasGroup.Get();
  if (!rect || !group) co_return;
  const float shifted = -(rect->SizeDelta().x / 2) - kLevelGap;
  const bool raise = pending > _lvUpGearData->lv;
  // Sliding back makes sense only if the label has been moved and the pending level is visible;
  // otherwise it already rests in place.
  if (!raise && (pending < _lvUpGearData->lv || rect->AnchoredPosition().x == 0 || group->alpha <= 0)) co_return;
  const float from = raise ? 0.f : shifted;
  const float to = raise ? shifted : 0.f;
  // Works out how much of the way is already behind. With a shifted place of -80, a label at -20
  // on its way out starts at 0.25; a label at -60 on its way back starts at (-60 + 80) / 80 =
  // 0.25, with the pending level at alpha 0.75.
  float progress = std::clamp((rect->AnchoredPosition().x - from) / (to - from), 0.f, 1.f);
  while (progress < 1) {
    PlaceLevel(rect, group, from, to, raise ? progress : 1 - progress, progress);
    co_await engine::NextFrame{};
    // The page may be torn down while the routine waits for the frame, which would leave rect and
    // group dangling, so the references are checked before they are used again.
    if (!_curLvText || !_pendingLvCanvasGroup) co_return;
    progress += kLevelSlideSpeed * static_cast<float>(engine::World::Main().DeltaTime());
  }
  // The last step can overshoot 1, so the end position and alpha are set exactly.
  PlaceLevel(rect, group, from, to, raise ? 1.f : 0.f, 1.f);
}

// Adds the gear to the consumed list or takes it out, then brings the cells, the experience
// preview, the count and the confirm button into line. Both a grid tap and a tap on a consuming
// cell end up here. One cell leaves the area and another enters on either way, which keeps the
// number of places the same.
void GearPage_View::ToggleConsumed(const std::shared_ptr<Gear>& gear) {
  if (!gear || gear->instanceId == lvUpGearId) return;
  const bool taken = Holds(lvUpConsumingGearIdList, gear->instanceId);
  if (taken) {
    // Taken out: its grid cell dims again, its consuming cell goes back to the gear cells' pool and an empty cell
    // takes a place in the area.
    Remove(lvUpConsumingGearIdList, gear->instanceId);
    SetGridCellAlpha(gear->instanceId, kCandidateAlpha);
    // ConsumingCells returns its own vector, so sending a cell back to its pool does not disturb
    // this loop over the area's children.
    for (GearCellUI* cell : ConsumingCells()) {
      if (cell->gearData && cell->gearData->instanceId == gear->instanceId) {
        ReturnConsumingCell(cell);
        break;
      }
    }
    TakeConsumingCell(nullptr);
    _lvUpOldPreviewExp = _lvUpPreviewExp;
    _lvUpAddingExp -= GearUtils::GetConsumingExp(*gear);
  } else {
    // Chosen: up to twelve unlocked pieces; the first empty cell goes back to its pool and a gear cell takes its
    // place after the gear already chosen.
    if (lvUpConsumingGearIdList.size() >= static_cast<size_t>(ConsumeGearMaxAmount) || gear->locked) return;
    lvUpConsumingGearIdList.push_back(gear->instanceId);
    SetGridCellAlpha(gear->instanceId, 1.f);
    for (GearCellUI* cell : ConsumingCells()) {
      if (!cell->gearData) {
        ReturnConsumingCell(cell);
        break;
      }
    }
    if (GearCellUI* cell = TakeConsumingCell(gear))
      cell->GetNode()->SetSiblingIndex(static_cast<int>(lvUpConsumingGearIdList.size()) - 1);
    _lvUpOldPreviewExp = _lvUpPreviewExp;
    _lvUpAddingExp += GearUtils::GetConsumingExp(*gear);
  }
  UpdateExp();
  if (_consumeCurCount) _consumeCurCount->SetText(std::to_string(lvUpConsumingGearIdList.size()));
  if (_rightPanelGearDetail && _rightPanelGearDetail->yesBtn)
    _rightPanelGearDetail->yesBtn->interactable = !lvUpConsumingGearIdList.empty();
}

void GearPage_View::SetGridCellAlpha(const std::string& gearId, float alpha) {
  if (!_characterPageGearGridView) return;
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells()) {
    if (cell->gearData && cell->gearData->instanceId == gearId) SetCellAlpha(cell, alpha);
  }
}

// A tap on an empty place has no gear and does nothing; on a filled one it takes that piece out
// again.
void GearPage_View::ConsumingGearOnClick(GearCellUI* cell) {
  if (!cell || !cell->gearData) return;
  ToggleConsumed(cell->gearData);
}

std::vector<GearCellUI*> GearPage_View::ConsumingCells() const {
  std::vector<GearCellUI*> cells;
  if (!_consumingGearCellsAreaTF) return cells;
  for (const auto& child : _consumingGearCellsAreaTF->Children()) {
    if (auto* cell = child->GetComponent<GearCellUI>()) cells.push_back(cell);
  }
  return cells;
}

// Takes a cell from the pool that fits, gear or empty, and parents it to the consuming area.
// Returns null when the pool or the area is not set or the pool gives no cell.
GearCellUI* GearPage_View::TakeConsumingCell(const std::shared_ptr<Gear>& gear) {
  SimpleObjectPooling* pool = gear ? _consumingGearPool.Get() : _consumingEmptyPool.Get();
  if (!pool || !_consumingGearCellsAreaTF) return nullptr;
  auto* cell = pool->GetObject<GearCellUI>(_consumingGearCellsAreaTF.Get());
  if (!cell) return nullptr;
  cell->GetNode()->localScale = gear ? engine::Vector3{1, 1, 1} : engine::Vector3{kEmptyCellScale, kEmptyCellScale, 1};
  // An empty place shows its frame only.
  if (cell->gearImg) cell->gearImg->GetNode()->SetActive(gear != nullptr);
  if (gear) {
    static_cast<void>(cell->GearDataSetUp(gear));
  } else {
    // Pooled cells are used again, so what an earlier use left is cleared. A null gearData is also
    // how ToggleConsumed recognises an empty place.
    cell->gearData = nullptr;
    if (cell->lvText) cell->lvText->SetText("");
    if (cell->rarityText) cell->rarityText->SetText("");
    if (cell->lockedImg) cell->lockedImg->GetNode()->SetActive(false);
  }
  if (auto* button = cell->GetNode()->GetComponent<engine::ui::Button>()) {
    engine::Ref<GearCellUI> target(cell);
    // The click holds a reference to the cell and reads its gear when tapped, so it follows
    // whatever the cell shows at that moment.
    SetClick(*button, this, [this, target] { ConsumingGearOnClick(target.Get()); });
  }
  return cell;
}

// The mark on the node names the pool it came from, so one call serves gear cells and empty cells
// alike; a cell without a mark stays where it is.
void GearPage_View::ReturnConsumingCell(GearCellUI* cell) {
  if (!cell) return;
  auto* mark = cell->GetNode()->GetComponent<PooledObject>();
  if (mark && mark->pool) mark->pool->ReturnObject(cell->GetNode(), true);
}

// Every consuming cell back to its pool, then empty cells until the area holds its twelve.
void GearPage_View::ClearConsumingGearPanel() {
  for (GearCellUI* cell : ConsumingCells()) ReturnConsumingCell(cell);
  if (!_consumingGearCellsAreaTF || !_consumingEmptyPool) return;
  while (_consumingGearCellsAreaTF->Children().size() < static_cast<size_t>(ConsumeGearMaxAmount)) {
    // Without this exit a pool that gives no cell would keep the loop going for ever, as the
    // number of children would no longer grow.
    if (!TakeConsumingCell(nullptr)) break;
  }
}

// Asks before consuming, with a notice about experience that would be lost and about worn pieces.
// Nothing is sent until the player agrees.
void GearPage_View::ConfirmBtnOnClick() {
  if (!_lvUpGearData || lvUpConsumingGearIdList.empty()) return;
  // Positive when the target would pass its maximum: 900 exp with 300 added against 1000 leaves an
  // excess of 200. Zero or less brings no such notice.
  const int excess = _lvUpGearData->exp + _lvUpAddingExp - _lvUpMaxExp;
  bool worn = false;
  for (const std::string& id : lvUpConsumingGearIdList) worn = worn || !CheckGearIsEquipped(id).empty();
  engine::Ref<GearPage_View> self(this);
  CommonDialog::CreateConfirmDialog(Translated("Menu/Notice_Text"), ConfirmNotice(excess, worn), PopupLayer(), "",
                                    [self] {
                                      if (self) self->GearAddExp();
                                    },
                                    "", {});
}

// Sends the target and the consumed ids, then applies the reply to the player's data and redraws.
// On a failed reply nothing changes, so the chosen pieces stay chosen.
void GearPage_View::GearAddExp() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client || !_lvUpGearData || lvUpConsumingGearIdList.empty()) return;
  engine::Ref<GearPage_View> self(this);
  client->GearAddExp(lvUpGearId, lvUpConsumingGearIdList, [self](bool success, const JsonNode& reply) {
    if (!self || !success) return;
    PlayfabPlayer& player = GameState::CurrentPlayer();
    const engine::Json& grown = Member(reply.value, "gear");
    if (const auto* found = player.Gears().Find(self->lvUpGearId); found && *found && grown.is_object()) {
      try {
        // Read into a local first, so a reply that throws half way leaves the held gear as it was.
        // The assignment then writes into the existing object, and whoever shares that pointer
        // sees the new level.
        Gear read;
        engine::ReadJson(read, grown.dump());
        **found = std::move(read);
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("a levelled gear could not be read: ") + error.what());
      }
    }
    // The consumed gear leave the player and whoever wore them.
    for (const engine::Json& id : Member(reply.value, "consumedGearIds")) {
      if (!id.is_string()) continue;
      const std::string consumed = id.get<std::string>();
      player.Gears().erase(consumed);
      for (const auto& [characterId, character] : player.Characters()) {
        if (!character) continue;
        std::erase_if(character->gearEquipped, [&](const auto& entry) { return entry.gearInstanceId == consumed; });
      }
      // The snapshot taken in Setup is not refreshed by itself; the consumed ids have to leave it
      // as well as the characters' own lists.
      for (auto& [characterId, worn] : self->_charGearIdDict) Remove(worn, consumed);
    }
    // Cleared before ShowTarget so that the confirm button goes off again. The page stays in
    // level-up, ready for another round with the same target.
    self->lvUpConsumingGearIdList.clear();
    self->ShowTarget();
    self->ClearConsumingGearPanel();
    self->ResetLvUpSetUp();
    self->ShowTargetProgress();
    self->UpdateGearSelectedTab(self->_lvUpGearData->gearType, true);
    // A character page showing a character is updated too, because its stats include the bonuses
    // of worn gear, which may just have grown or been consumed.
    if (auto* page = dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
        page && page->selectedCharId >= 0)
      page->UpdateCharacter(page->selectedCharId, true);
  });
}

// Leaves level-up and restores the normal panels around the selected gear. The flag is dropped
// first, so that the tab update below lists locked gear and the former target again.
void GearPage_View::CancelBtnOnClick() {
  _isLevelUp = false;
  lvUpGearId.clear();
  _lvUpGearData = nullptr;
  if (_lvUpGroupCanvasGroup) engine::Tweens::Kill(_lvUpGroupCanvasGroup.Get());
  if (_lvUpGroup) _lvUpGroup->SetActive(false);
  if (_consumingGearPanel) _consumingGearPanel->SetActive(false);
  // The chosen gear's block and its set skills are back in the places the mode took.
  if (_leftPanelCanvasGroup) _leftPanelCanvasGroup->GetNode()->SetActive(true);
  if (_rightPanelGearDetail && _rightPanelGearDetail->_gearSkillsScrollRect)
    _rightPanelGearDetail->_gearSkillsScrollRect->GetNode()->SetActive(true);
  const auto* found = GameState::CurrentPlayer().Gears().Find(selectedGearId);
  if (found && *found) {
    // Held in a local because the tab update clears selectedGearId and the left panel; the gear is
    // then shown and highlighted again from this copy, which is why those steps come after it.
    const std::shared_ptr<Gear> gear = *found;
    ForceGearTabUpdate(gear->gearType);
    UpdateLeftPanelGear(gear);
    for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells()) {
      if (cell->gearData && cell->gearData->instanceId == gear->instanceId) cell->SetHighlight(true);
    }
  }
  if (_lvAnimation) StopRoutine(_lvAnimation);
  _lvAnimation = 0;
}

void GearPage_View::Leave() {
  ViewController::ClosePopupView();
  // Locks changed here show in the inventory below.
  if (auto* inventory = dynamic_cast<Inventory_View*>(ViewController::GetCurrentView()))
    inventory->UpdateItemGridView();
}

// Steps back one stage at a time: from level-up to the normal page, and from there out of the
// popup. With lock changes waiting, the page closes from the save's callback, so a failed save
// leaves it open with the changes still held.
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
  const auto& gears = GameState::CurrentPlayer().Gears();
  // A player without gear gets empty data, which Setup shows as a page with nothing chosen.
  return gears.empty() ? ViewData() : ViewData(gears.begin()->second);
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::GearPage_View)
