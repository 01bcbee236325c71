/*
 * Shows the gear of one character and lets the player swap, remove and lock pieces, with the worn
 * piece on the right and the piece picked from the grid on the left. A tab change runs through
 * GearToggleChanged to UpdateGearSelectedTab, which refills both cards, the list for that slot and
 * the grid. Swaps and removals are written straight into the player's gearEquipped lists;
 * savedWorn_ keeps the lists as they were and modifiedGearIds the pieces touched. SaveGears sends
 * the result and drops those records on success, while Restore puts the old lists back on a
 * refusal. The lookups at the top hold the set skills read from JSON, keyed by set id and piece
 * count.
 */
#include "legacy/screens/character/CharacterPageGear.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/start/MainGameManager.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/character/CharacterPage_View.h"
#include "legacy/screens/character/GearPage_View.h"
#include "legacy/screens/common/BlinkIn.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/inventory/Inventory_View.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "screens/character/CP_SkillPage.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace Data {

// Rebuilds the dictionary from nothing, so a second call replaces the first. The keys under
// "skills" are piece counts written as text: a set with id 3 and skills "2" and "4" becomes entry
// 3 with lists under 2 and 4. If two sets share an id, the later one replaces the earlier.
void ReferenceGearData::SetUpGearSetSkillsData(const engine::Json& json) {
  _gearSetSkillsDict.clear();
  auto read = [this](const engine::Json& set) {
    SetContent content;
    const int id = legacy::Int(set, "id");
    if (const engine::Json& ids = legacy::Member(set, "baseIds"); ids.is_array()) {
      for (const engine::Json& base : ids) content.baseIds.push_back(static_cast<int>(legacy::Number(base)));
    }
    if (const engine::Json& skills = legacy::Member(set, "skills"); skills.is_object()) {
      for (const auto& [key, list] : skills.items()) {
        int pieces = 0;
        // std::stoi throws on a key that doesn't start with a number or doesn't fit an int. The
        // catch drops that one key, and the set's other keys are still read.
        try {
          pieces = std::stoi(key);
        } catch (const std::exception&) {
          continue;
        }
        std::vector<engine::Json> entries;
        // A value that isn't an array still makes an entry for its piece count, with an empty
        // list.
        if (list.is_array()) entries.assign(list.begin(), list.end());
        content.numberSkillsDict[pieces] = std::move(entries);
      }
    }
    _gearSetSkillsDict[id] = std::move(content);
  };
  // Any other kind of value, null included, leaves the dictionary empty, since it was cleared
  // first.
  if (json.is_array() || json.is_object()) {
    for (const engine::Json& set : json) read(set);
  }
}

std::vector<int> ReferenceGearData::GetSetIds() const {
  std::vector<int> ids;
  for (const auto& [id, content] : _gearSetSkillsDict) ids.push_back(id);
  return ids;
}

// The pointer leads into the dictionary itself and is null for an unknown set. Don't keep it
// across SetUpGearSetSkillsData, which clears what it points to.
const engine::OrderedMap<int, std::vector<engine::Json>>* ReferenceGearData::GetSkillsDictByGearSetId(int setId) const {
  const SetContent* content = _gearSetSkillsDict.Find(setId);
  return content ? &content->numberSkillsDict : nullptr;
}

// The amount must match a key exactly and lower steps aren't added. With lists under 2 and 4,
// asking for 4 gives just the list under 4, and asking for 3 gives an empty one. The caller gets a
// copy.
std::vector<engine::Json> ReferenceGearData::GetSkillsOfSpecificAmount(int setId, int amount) const {
  const auto* skills = GetSkillsDictByGearSetId(setId);
  const auto* list = skills ? skills->Find(amount) : nullptr;
  return list ? *list : std::vector<engine::Json>();
}

// Adds up one property over the skills listed for exactly this piece count. Skills without a
// "property" member add nothing, and an unknown set or amount gives 0.
int ReferenceGearData::GetStatIntValueOfSpecificAmount(int setId, int amount, const std::string& key) const {
  int sum = 0;
  for (const engine::Json& skill : GetSkillsOfSpecificAmount(setId, amount)) {
    if (legacy::Has(skill, "property")) sum += legacy::Int(legacy::Member(skill, "property"), key.c_str());
  }
  return sum;
}

// The same sum for fractional properties, kept in float so that shares below 1 aren't cut to 0.
float ReferenceGearData::GetStatFloatValueOfSpecificAmount(int setId, int amount, const std::string& key) const {
  float sum = 0;
  for (const engine::Json& skill : GetSkillsOfSpecificAmount(setId, amount)) {
    if (legacy::Has(skill, "property")) sum += legacy::Float(legacy::Member(skill, "property"), key.c_str());
  }
  return sum;
}

}  // namespace Data

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

// Markers are shown and hidden by scaling them between these two, which leaves their nodes active.
const engine::Vector3 kOne{1, 1, 1};
const engine::Vector3 kZero{0, 0, 0};
constexpr float kBlinkSeconds = 0.05f;
// The count is odd so that the back-and-forth blink ends lit: 0 to 1, 1 to 0, 0 to 1, 1 to 0, 0 to
// 1. Five steps of 0.05 s take 0.25 s; an even count would run out at 0.
constexpr int kBlinks = 5;
constexpr float kRightDelay = 0.15f;
// Seconds between the starts of neighbouring stat lines: the first starts at 0, the second at
// 0.025, the fifth at 0.1.
constexpr float kStatStagger = 0.025f;

// Null when no view is current or the current one is of another type, so callers must test the
// result.
CharacterPage_View* CurrentPage() {
  return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
}

// Rounds up, but first takes off a small tolerance so that float noise doesn't add a whole point:
// 120.00005 stays 120, while 120.3 becomes 121. Zero stays 0.
std::string Whole(float value) {
  return std::to_string(static_cast<int64_t>(std::ceil(value - 1e-4f)));
}

// A set's skills, one line each, as their texts stand; with `pieces` above 0, only those that many pieces reach.
std::string SetSkillsText(const std::vector<Ulmar::Korvex::StaticData::GearStaticData::GearSetSkill>& skills,
                          int pieces) {
  std::string text;
  for (const auto& skill : skills) {
    // With 3 pieces, a skill that needs 2 is listed and one that needs 4 is left out. The detail
    // card passes 0 to list the whole set; the worn-set summary passes the real count.
    if (pieces > 0 && pieces < skill.numOfPiece) continue;
    // The break goes in front of every line but the first, so the text has no trailing blank line
    // and stays empty when no skill qualifies. Callers use that emptiness to hide labels or skip a
    // set.
    if (!text.empty()) text += "\n";
    text += FoundText("GearSkillDesc/" + skill.effectId);
  }
  return text;
}

// Callers pass shares already multiplied by 100, so 0.125 arrives as 12.5 and reads "12.5". The
// percent sign is left to the caller.
std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace

// ---- Cells -------------------------------------------------------------------------------------------------------

void CharacterPageGearScrollCell::FindViews() {
  // Both views are looked up only while their reference is empty, because this runs again on each
  // content update of a cell.
  if (!_characterPageView) _characterPageView = engine::Ref<CharacterPage_View>(CurrentPage());
  if (!_gearPageView)
    _gearPageView =
        engine::Ref<GearPage_View>(ViewController::GetPopupView<GearPage_View>(ViewIdentifier::GearPage_View));
}

void CharacterPageGearScrollCell::Initialize() {
  FindViews();
}

// The selection mark and the pointer's ignorePointerUp flag change together here, so change the
// highlight through this method and not by scaling the image directly.
void CharacterPageGearScrollCell::SetHighlight(bool on) {
  if (_selectedImg) _selectedImg->GetNode()->localScale = on ? kOne : kZero;
  if (_pointer) _pointer->ignorePointerUp = on;
}

void CharacterPageGearScrollCell::UpdateContent(int index) {
  auto* view = View();
  // The index can be out of step with the list, for instance when there is no view yet; the item
  // may be read only after this test.
  if (!view || index < 0 || index >= view->ItemCount()) return;
  FindViews();
  const auto& item = Item<CharacterPageGearItemData>();
  gearData = item.gearData;
  if (_gearUI) static_cast<void>(_gearUI->GearDataSetUp(item.gearData));
  bool highlighted = false;
  // The gear can be selected in the character page's panel or on the gear page, and either one
  // marks the cell. Instance ids are compared, so two pieces of the same kind aren't confused.
  if (_characterPageView && _characterPageView->charPageGear && gearData)
    highlighted = _characterPageView->charPageGear->selectedGearId == gearData->instanceId;
  if (_gearPageView && gearData) highlighted = highlighted || _gearPageView->selectedGearId == gearData->instanceId;
  SetHighlight(highlighted);
  // An item flagged lvUp is drawn at half opacity and loses its mark even if it is the selected
  // gear, so this has to come after the highlight is worked out.
  if (item.lvUp) {
    SetHighlight(false);
    if (canvasGp) canvasGp->alpha = 0.5f;
  } else if (canvasGp) {
    // The cell may have shown a dimmed item before, so full opacity has to be set again
    // explicitly.
    canvasGp->alpha = 1;
  }
}

void CharacterPageGearScrollCell::UpdatePosition(float position) {
  static_cast<void>(position);
  GetNode()->localPosition.x += 1;
}

void CharacterPageGearScrollCell::OnClick() {
  auto& context = Context<CharacterPageGearContext>();
  if (context.OnCellClicked) context.OnCellClicked(Index(), this);
}

// ---- Gear detail -------------------------------------------------------------------------------------------------

void GearDetail::Awake() {
  if (lockBtn) lockBtn->Setup([this] { LockBtnOnClick(); });
}

// The owner is the view that the card's button handlers pass their presses on to. It is set before
// the common part fills the card.
void GearDetail::SetUp(std::shared_ptr<Gear> gear, CharacterPageGear* owner, bool canLock) {
  _charPageGear = engine::Ref<CharacterPageGear>(owner);
  SetUpCommon(std::move(gear), canLock);
}

void GearDetail::SetUp(std::shared_ptr<Gear> gear, GearPage_View* owner, bool canLock) {
  _gearPage_View = engine::Ref<GearPage_View>(owner);
  SetUpCommon(std::move(gear), canLock);
}

// Without an owner both references are cleared. The replace, remove, level-up, confirm and cancel
// handlers then do no more than play their sound, and a lock change goes to the inventory view if
// that is the current one.
void GearDetail::SetUp(std::shared_ptr<Gear> gear, bool canLock) {
  _charPageGear = nullptr;
  _gearPage_View = nullptr;
  SetUpCommon(std::move(gear), canLock);
}

// Stores the gear first, because the set-skill text and the button handlers read it from
// _gearData. A null gear is allowed: the old stat rows go, the skill labels are emptied and
// hidden, and the lock icon is left as it was.
void GearDetail::SetUpCommon(std::shared_ptr<Gear> gear, bool canLock) {
  _gearData = std::move(gear);
  if (_gearUI) static_cast<void>(_gearUI->GearDataSetUp(_gearData));
  if (_gearStatGroupTF) {
    // Walks a pinned copy of the child list, so destroying a child can't disturb the loop. The old
    // rows have to be gone before the new gear's rows are added below, or both would be shown.
    for (const auto& child : std::vector<engine::Pin<engine::Node>>(_gearStatGroupTF->Children())) child->DestroyNow();
  }
  if (_gearData) SetUpGearStat(*_gearData);
  if (lockBtn) {
    lockBtn->GetNode()->SetActive(canLock);
    if (canLock && _gearData) {
      if (auto* image = lockBtn->GetNode()->GetComponent<engine::ui::Image>())
        image->sprite = _gearData->locked ? _lockIcon : _unlockIcon;
    }
  }
  SetUpSetSkills();
  if (GetNode()->ActiveInHierarchy()) StartRoutine(ResetSkillsScroll());
}

// Waits one frame so that the reset comes after the text and row changes made by SetUpCommon. The
// scroll area is tested after the wait because it may be gone by then, and its movement is stopped
// before the position is set so that it doesn't drift on.
engine::Routine GearDetail::ResetSkillsScroll() {
  co_await engine::NextFrame{};
  if (!_gearSkillsScrollRect) co_return;
  _gearSkillsScrollRect->StopMovement();
  _gearSkillsScrollRect->SetNormalizedPosition({0, 1});
  if (_gearSkillsScrollRect->verticalScrollbar) _gearSkillsScrollRect->verticalScrollbar->SetValue(1);
}

std::optional<GearDetail::ShownStat> GearDetail::Shown(GearStatsType type, float value) const {
  auto whole = [&](const std::string& icon) { return ShownStat{icon, Whole(value), false}; };
  auto percent = [&](const std::string& icon) { return ShownStat{icon, OneDecimal(value * 100), true}; };
  switch (type) {
    case GearStatsType::hp:
      return whole(_hpIcon);
    case GearStatsType::hpP:
      return percent(_hpIcon);
    case GearStatsType::atk:
      return whole(_atkIcon);
    case GearStatsType::atkP:
      return percent(_atkIcon);
    case GearStatsType::critChanceP:
      return percent(_critRateIcon);
    case GearStatsType::healBonusP:
      return percent(_healBonusIcon);
    case GearStatsType::critDmgP:
      return percent(_critDmgIcon);
    case GearStatsType::spd:
      return whole(_spdIcon);
    default:
      return std::nullopt;
  }
}

void GearDetail::SetUpGearStat(const Gear& gear) {
  auto made = engine::Template::Find(gearStatTemplate);
  // Without the row template or the group to put rows in there is nothing to build, and the rest
  // of the card is still filled by the caller.
  if (!made || !_gearStatGroupTF) return;
  auto add = [&](GearStatsType type, float value) {
    // A stat without an icon (def, defP) has no row; the rows after it are still shown.
    const std::optional<ShownStat> shown = Shown(type, value);
    if (!shown) return;
    auto* row = made->Instantiate(_gearStatGroupTF.Get())->GetComponent<GearStat>();
    if (!row) return;
    if (row->statIcon) row->statIcon->sprite = shown->icon;
    if (row->statValText) row->statValText->SetText(shown->value);
    if (row->statPercentText) row->statPercentText->GetNode()->SetActive(shown->percent);
  };
  // The main stat is added before the sub stats, so its row comes first in the group.
  add(gear.mainStats, GearUtils::GetGearMainStatsValue(gear, -1));
  for (const auto& [type, value] : GearUtils::GetGearSubStatsValueDict(gear)) add(type, value);
}

void GearDetail::SetUpSetSkills() {
  std::string text;
  if (_gearData) {
    // An entry can be found and still hold a null record, so both are tested. In either case the
    // text stays empty and the labels are hidden below.
    if (const auto* record = GameState::CurrentPool().StaticGears().Find(_gearData->gearId); record && *record) {
      text = SetSkillsText((*record)->gearSetSkill, 0);
    }
  }
  for (const auto& label : _gearPartSkillTexts) {
    if (!label) continue;
    label->SetText(text);
    label->GetNode()->SetActive(!text.empty());
    // The label has just changed its text and its active state, so its layout is rebuilt at once
    // and not left at the size of the previous gear's text.
    engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(label->GetNode()));
  }
}

// Replacing and removing exist only for the character page's panel; with the gear page as owner
// these two handlers pass nothing on.
void GearDetail::ReplaceBtnOnClick() {
  PlayInterfaceSound("Confirm");
  if (_charPageGear) _charPageGear->ReplaceBtnOnClick(_gearData);
}

void GearDetail::RemoveBtnOnClick() {
  PlayInterfaceSound("Cancel");
  if (_charPageGear) _charPageGear->RemoveBtnOnClick();
}

// The character panel is asked first and the gear page only if there is no panel. The panel saves
// its pending changes before it opens the gear page, while the gear page takes the gear directly.
void GearDetail::LevelUpBtnOnClick() {
  PlayInterfaceSound("Confirm");
  if (_charPageGear) {
    _charPageGear->LevelUpBtnOnClick(_gearData);
  } else if (_gearPage_View) {
    _gearPage_View->LevelUpBtnOnClick(_gearData);
  }
}

void GearDetail::ConfirmBtnOnClick() {
  PlayInterfaceSound("Confirm");
  if (_charPageGear) {
    _charPageGear->ConfirmBtnOnClick();
  } else if (_gearPage_View) {
    _gearPage_View->ConfirmBtnOnClick();
  }
}

void GearDetail::CancelBtnOnClick() {
  PlayInterfaceSound("Cancel");
  if (_charPageGear) {
    _charPageGear->CancelBtnOnClick();
  } else if (_gearPage_View) {
    _gearPage_View->CancelBtnOnClick();
  }
}

void GearDetail::LockBtnOnClick() {
  PlayInterfaceSound("Click");
  if (!_gearData) return;
  // The flag is flipped on the shared record before anything is redrawn, because the gear icon,
  // the lock image and the owner's refresh below all read the new value from it.
  _gearData->locked = !_gearData->locked;
  if (_gearUI) _gearUI->RenewGearData(_gearData);
  if (lockBtn) {
    if (auto* image = lockBtn->GetNode()->GetComponent<engine::ui::Image>())
      image->sprite = _gearData->locked ? _lockIcon : _unlockIcon;
  }
  // Just one place is told: the panel, else the gear page, else the inventory when it is the
  // current view. With none of them, the card's own icons are still updated.
  if (_charPageGear) {
    _charPageGear->RefreshGridView();
  } else if (_gearPage_View) {
    _gearPage_View->LockChanged(*_gearData);
  } else if (auto* inventory = dynamic_cast<Inventory_View*>(ViewController::GetCurrentView())) {
    inventory->LockChanged(_gearData->instanceId, _gearData->locked);
  }
}

// ---- Gear panel --------------------------------------------------------------------------------------------------

void CharacterPageGear::Start() {
  FirstRun();
}

void CharacterPageGear::FirstRun() {
  // Both Start and SetUp call this, and either may come first. The flag keeps the callbacks from
  // being registered twice, which would run the toggle and filter handlers twice for one tap.
  if (firstRun_) return;
  firstRun_ = true;
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  BuildFilter();
  BindToggles();
  if (_characterPageGearGridView)
    _characterPageGearGridView->OnCellClicked(
        [this](int index, CharacterPageGearScrollCell* cell) { OnGearScrollCellClicked(index, cell); });
  if (statsBtn) statsBtn->Setup([this] { StatsButtonOnClick(); });
  if (detailBtn) detailBtn->Setup([this] { DetailButtonOnClick(); });
  if (_gearsFilterDropDown) _gearsFilterDropDown->changed.Add(this, [this](int) { FilterOnClick(); });
}

void CharacterPageGear::BindToggles() {
  // Has its own flag, apart from FirstRun's, because ForceGearTabUpdate can need the listeners
  // before the first run has happened.
  if (togglesBound_) return;
  togglesBound_ = true;
  for (const auto& toggle : _gearToggles) {
    if (!toggle) continue;
    engine::Ref<engine::ui::Toggle> target = toggle;
    toggle->changed.Add(this, [this, target](bool on) {
      // A toggle reports going off as well as on. Only the one that goes on is handled, so a
      // change of tab refreshes the panel once.
      if (on && target) GearToggleChanged(target.Get());
    });
  }
}

void CharacterPageGear::BuildFilter() {
  setFilter.Build(_gearsFilterDropDown.Get());
}

void CharacterPageGear::OnDestroy() {
  // The listener is removed only if SetUp added it, since a panel can be destroyed without having
  // been opened.
  if (registered_) BackButtonManager::RemoveListenerToInstance(this);
  registered_ = false;
  engine::Component::OnDestroy();
}

// Opens the panel on a worn piece, or on an empty slot when gearData is null. FirstRun comes first
// so that the buttons and tabs are bound before the cards are filled.
void CharacterPageGear::SetUp(std::shared_ptr<Gear> gearData) {
  FirstRun();
  // Prefers the page that is current now and keeps the earlier reference when another kind of view
  // is on top.
  _view = engine::Ref<CharacterPage_View>(CurrentPage() ? CurrentPage() : _view.Get());
  UpdateLeftPanelGear(nullptr);
  UpdateRightPanelGear(std::move(gearData));
  BackButtonManager::AddListenerToInstance(this);
  registered_ = true;
  UpdateStats();
  Appear();
}

// Kills the earlier sequence first, so that two of them don't drive the opacity of the same
// panels. Both blinks are inserted at 0; the right one gets its lag of 0.15 s from the delay
// passed to BlinkIn.
void CharacterPageGear::Appear() {
  if (_detailAppearSequence) _detailAppearSequence->Kill();
  _detailAppearSequence = engine::Tweens::NewSequence(this);
  if (_leftPanelCanvasGroup) _detailAppearSequence->Insert(0, BlinkIn(_leftPanelCanvasGroup.Get(), 0, true));
  if (_rightPanelCanvasGroup)
    _detailAppearSequence->Insert(0, BlinkIn(_rightPanelCanvasGroup.Get(), kRightDelay, true));
}

void CharacterPageGear::SetButton(ButtonEx* button, const std::string& term, std::function<void()> action) {
  if (!button) return;
  button->Setup(FoundText(term), std::move(action));
  // The term is also given to the button's LocalizedText, so that it and the caption set above
  // agree on the text.
  if (auto* localized = button->GetNode()->GetComponentInChildren<engine::LocalizedText>()) localized->SetTerm(term);
}

// Passing null clears the selection: the id is emptied, the marks in the grid go out and the "no
// data" text takes the card's place.
void CharacterPageGear::UpdateLeftPanelGear(std::shared_ptr<Gear> gear) {
  if (gear) {
    // Cells read this id when they are filled, so a cell that scrolls into view later is marked as
    // well.
    selectedGearId = gear->instanceId;
    if (_leftPanelNoDataText) _leftPanelNoDataText->SetActive(false);
    if (_leftPanelContent) _leftPanelContent->SetActive(true);
    if (_leftPanelGearDetail) {
      // The button actions hold the card by raw pointer, which works as long as the buttons don't
      // outlive the card they belong to.
      GearDetail* detail = _leftPanelGearDetail.Get();
      detail->SetUp(gear, this, true);
      if (detail->noBtn) detail->noBtn->interactable = true;
      SetButton(detail->noBtn.Get(), "GearUI/ReplaceBtn_Text", [detail] { detail->ReplaceBtnOnClick(); });
      SetButton(detail->yesBtn.Get(), "GearUI/LevelUpBtn_Text", [detail] { detail->LevelUpBtnOnClick(); });
    }
  } else {
    selectedGearId.clear();
    TurnOffGridViewCellHighlight();
    if (_leftPanelNoDataText) _leftPanelNoDataText->SetActive(true);
    if (_leftPanelContent) _leftPanelContent->SetActive(false);
  }
}

// Shows the piece worn in the chosen slot, or the empty-slot picture for null. It differs from the
// left card in offering removal in place of replacement.
void CharacterPageGear::UpdateRightPanelGear(std::shared_ptr<Gear> gear) {
  if (_rightPanelLabel) {
    if (auto* localized = _rightPanelLabel->GetNode()->GetComponent<engine::LocalizedText>())
      localized->SetTerm("GearUI/Current_Text");
    else
      _rightPanelLabel->SetText(FoundText("GearUI/Current_Text"));
  }
  if (_rightPanelImg) _rightPanelImg->sprite = _rightPanelCommonBgSprite;
  if (gear) {
    equippedGearId = gear->instanceId;
    if (_rightPanelEmptyGearObj) _rightPanelEmptyGearObj->SetActive(false);
    if (_rightPanelContent) _rightPanelContent->SetActive(true);
    if (_rightPanelGearDetail) {
      GearDetail* detail = _rightPanelGearDetail.Get();
      detail->SetUp(gear, this, true);
      SetButton(detail->noBtn.Get(), "GearUI/RemoveBtn_Text", [detail] { detail->RemoveBtnOnClick(); });
      SetButton(detail->yesBtn.Get(), "GearUI/LevelUpBtn_Text", [detail] { detail->LevelUpBtnOnClick(); });
      if (detail->yesBtn) detail->yesBtn->interactable = true;
    }
  } else {
    equippedGearId.clear();
    if (_rightPanelEmptyGearObj) _rightPanelEmptyGearObj->SetActive(true);
    if (_rightPanelContent) _rightPanelContent->SetActive(false);
  }
}

// The result is a position in the toggle list, so the list must stand in the order wand, coins,
// sword, chalice. For any other type it is -1, which ForceTab turns away.
int CharacterPageGear::GetGearTabIndex(GearType gearType) {
  switch (gearType) {
    case GearType::sword:
      return 2;
    case GearType::chalice:
      return 3;
    case GearType::coins:
      return 1;
    case GearType::wand:
      return 0;
    default:
      return -1;
  }
}

// The slot is told by the name of the toggle's node, and any name not listed counts as chalice.
// Renaming a tab node therefore changes its slot without an error.
CharacterPageGear::GearType CharacterPageGear::TypeOfToggle(const std::string& name) {
  if (name == "SwordTab") return GearType::sword;
  if (name == "CoinTab") return GearType::coins;
  if (name == "StaffTab") return GearType::wand;
  return GearType::chalice;
}

void CharacterPageGear::GearToggleChanged(engine::ui::Toggle* toggle) {
  PlayInterfaceSound("Click");
  if (!toggle) return;
  // A second report from the tab already chosen is dropped, unless ForceTab has asked for one
  // forced refresh. The request is used up on the next line, so later repeats are dropped again.
  if (toggle == _curSelectedToggle.Get() && !_ignoreSameToggle) return;
  _ignoreSameToggle = false;
  _curSelectedToggle = engine::Ref<engine::ui::Toggle>(toggle);
  _curSelectedToggleGearType = TypeOfToggle(toggle->GetNode()->Name());
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  // The page is told the slot as well, so its forceUpdateGearTabType agrees with the panel.
  if (_view) _view->forceUpdateGearTabType = _curSelectedToggleGearType;
  UpdateGearSelectedTab(_curSelectedToggleGearType, false);
}

// Selects a tab from outside and makes sure its handler runs. For a toggle that is off, switching
// it on raises the change event; one that is already on wouldn't change, so the handler is called
// directly with ignoreSameToggle set to get past its repeat test.
void CharacterPageGear::ForceTab(const std::vector<engine::Ref<engine::ui::Toggle>>& toggles, GearType gearType,
                                 bool& ignoreSameToggle, const std::function<void(engine::ui::Toggle*)>& changed) {
  const int index = GetGearTabIndex(gearType);
  if (index < 0 || static_cast<size_t>(index) >= toggles.size() || !toggles[static_cast<size_t>(index)]) return;
  engine::ui::Toggle* toggle = toggles[static_cast<size_t>(index)].Get();
  if (toggle->IsOn()) {
    ignoreSameToggle = true;
    changed(toggle);
  } else {
    toggle->SetIsOn(true);
  }
}

void CharacterPageGear::ForceGearTabUpdate(GearType gearType) {
  // The listeners must be in place first, or switching a toggle on below would refresh nothing.
  BindToggles();
  ForceTab(_gearToggles, gearType, _ignoreSameToggle,
           [this](engine::ui::Toggle* toggle) { GearToggleChanged(toggle); });
}

void CharacterPageGear::UpdateCharacter(const std::string& charId, bool overrideGearIds) {
  static_cast<void>(overrideGearIds);
  const auto* found = GameState::CurrentPlayer().Characters().Find(charId);
  // An unknown id leaves the panel without a character, and the stats, replace and remove methods
  // then return early.
  _charData = found ? *found : nullptr;
  // A panel that is hidden or not yet set up just takes the new record; drawing is left for when
  // it is opened.
  if (GetNode()->ActiveInHierarchy() && firstRun_) {
    UpdateGearSelectedTab(_curSelectedToggleGearType, true);
    UpdateStats();
  }
}

// Gives the id of the first character found wearing the piece, or an empty string if nobody does.
// It reads the live lists, so changes that aren't saved yet already count.
std::string CharacterPageGear::CheckGearIsEquipped(const std::string& gearId) const {
  for (const auto& [id, character] : GameState::CurrentPlayer().Characters()) {
    if (!character) continue;
    for (const auto& worn : character->gearEquipped) {
      if (worn.gearInstanceId == gearId) return character->characterId;
    }
  }
  return {};
}

std::shared_ptr<Gear> CharacterPageGear::GetEquippedGearByType(GearType gearType) const {
  if (!_charData) return nullptr;
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  for (const auto& worn : _charData->gearEquipped) {
    if (worn.gearType != static_cast<int32_t>(gearType)) continue;
    // A worn entry whose gear isn't among the player's gears is passed over and the search goes
    // on. Null means no character, or nothing usable in that slot.
    if (const auto* gear = player.Gears().Find(worn.gearInstanceId); gear && *gear) return *gear;
  }
  return nullptr;
}

// Refreshes everything that depends on the slot. Pass true for ignoreResetFiltering after an edit
// to keep the player's filter, and false on a change of tab to clear it.
void CharacterPageGear::UpdateGearSelectedTab(GearType gearType, bool ignoreResetFiltering) {
  UpdateLeftPanelGear(nullptr);
  UpdateRightPanelGear(GetEquippedGearByType(gearType));
  // The full list of the slot is kept apart from the shown one, so each new filter starts from all
  // its pieces and not from what the last filter left.
  _gearDataByTypeList = GearUtils::GetGearsByType(gearType);
  _curGearDataList = _gearDataByTypeList;
  if (setFilter._isFiltering && !ignoreResetFiltering) {
    setFilter.Reset(_gearsFilterDropDown.Get());
  } else if (setFilter._isFiltering) {
    // FilterOnClick filters the new list and fills the grid itself; without the return below, the
    // unfiltered list would then overwrite it.
    FilterOnClick();
    return;
  }
  UpdateGridView(_curGearDataList);
}

void CharacterPageGear::FilterOnClick() {
  PlayInterfaceSound("Click");
  _curGearDataList = setFilter.Apply(_gearsFilterDropDown.Get(), _gearDataByTypeList);
  UpdateGridView(_curGearDataList);
}

void CharacterPageGear::UpdateGridView(const std::vector<std::shared_ptr<Gear>>& gearDataList) {
  std::vector<CharacterPageGearItemData> items;
  for (const auto& gear : gearDataList) {
    // Null entries have to be dropped here, because the sort in ShowGears reads each item's gear
    // without testing it.
    if (!gear) continue;
    items.emplace_back(gear, !CheckGearIsEquipped(gear->instanceId).empty(), true, false);
  }
  if (_characterPageGearGridView) {
    _characterPageGearGridView->ShowGears(std::move(items), _noGearsObj.Get());
  } else if (_noGearsObj) {
    _noGearsObj->SetActive(items.empty());
  }
}

void CharacterPageGearGridView::ShowGears(std::vector<CharacterPageGearItemData> items, engine::Node* noGears) {
  if (noGears) noGears->SetActive(items.empty());
  // An empty list switches off the whole grid and leaves the old cells unfilled; the "no gears"
  // node has already been shown above.
  if (items.empty()) {
    GetNode()->SetActive(false);
    return;
  }
  // Worn pieces come first, then higher levels, then higher rarity: a worn piece of level 3 stands
  // before an unworn one of level 10. The sort is stable, so pieces equal in all three keep the
  // order they came in.
  std::stable_sort(items.begin(), items.end(),
                   [](const CharacterPageGearItemData& a, const CharacterPageGearItemData& b) {
                     if (a.equipped != b.equipped) return a.equipped;
                     if (a.gearData->lv != b.gearData->lv) return a.gearData->lv > b.gearData->lv;
                     return static_cast<int>(a.gearData->rarity) > static_cast<int>(b.gearData->rarity);
                   });
  // An earlier empty list may have switched the node off, so it is turned on again before the
  // cells are filled. The jump to the first item comes last, when the new contents are in place.
  GetNode()->SetActive(true);
  UpdateContents(std::move(items));
  JumpTo(0);
}

void CharacterPageGear::TurnOffGridViewCellHighlight() {
  if (!_characterPageGearGridView) return;
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells()) cell->SetHighlight(false);
}

void CharacterPageGear::RefreshGridView() {
  if (_characterPageGearGridView) _characterPageGearGridView->RefreshGridView();
}

void CharacterPageGear::OnGearScrollCellClicked(int index, CharacterPageGearScrollCell* gearCell) {
  static_cast<void>(index);
  PlayInterfaceSound("Click");
  if (!gearCell || !gearCell->gearData) return;
  const std::string id = gearCell->gearData->instanceId;
  // All present cells are gone through, so the previous mark goes out in the same pass that sets
  // the new one.
  for (CharacterPageGearScrollCell* cell : _characterPageGearGridView->Cells())
    cell->SetHighlight(cell->gearData && cell->gearData->instanceId == id);
  UpdateLeftPanelGear(gearCell->gearData);
}

// Must be called before a character's list is changed. The first snapshot is kept and later calls
// do nothing, so after several swaps Restore still goes back to the last saved state and not to
// one in between.
void CharacterPageGear::Remember(const Character& character) {
  if (savedWorn_.Find(character.characterId)) return;
  std::vector<std::pair<std::string, int32_t>> worn;
  for (const auto& entry : character.gearEquipped) worn.emplace_back(entry.gearInstanceId, entry.gearType);
  savedWorn_[character.characterId] = std::move(worn);
}

// Puts back the lists of the characters that were changed and forgets the pending edits. A
// character no longer among the player's is skipped. Nothing is redrawn here; a caller with a
// visible panel must refresh it.
void CharacterPageGear::Restore() {
  PlayfabPlayer& player = GameState::CurrentPlayer();
  for (const auto& [id, worn] : savedWorn_) {
    const auto* found = player.Characters().Find(id);
    if (!found || !*found) continue;
    (*found)->gearEquipped.clear();
    for (const auto& [gearId, type] : worn) {
      Character::GearEquipped entry;
      entry.gearInstanceId = gearId;
      entry.gearType = type;
      (*found)->gearEquipped.push_back(entry);
    }
  }
  savedWorn_.clear();
  modifiedGearIds.clear();
}

void CharacterPageGear::ReplaceBtnOnClick(std::shared_ptr<Gear> gearData) {
  if (!gearData || !_charData) return;
  const std::string wearer = CheckGearIsEquipped(gearData->instanceId);
  // A piece worn by nobody, or by this same character, is put on at once. Taking it from another
  // character asks the player first.
  if (wearer.empty() || wearer == _charData->characterId) {
    ReplaceGear(std::move(gearData));
    return;
  }
  const std::string message = engine::ReplaceAll(FoundText("GearUI/EquipEquippedGearNotice_Text"), "{0}",
                                                 LocalizationUtils::GetCharacterName(wearer));
  // The dialog can be answered after the panel is gone, so its action holds a reference it can
  // test and not the bare pointer.
  engine::Ref<CharacterPageGear> self(this);
  CommonDialog::CreateConfirmDialog(FoundText("Menu/Notice_Text"), message, TopLayer(), "",
                                    [self, gearData] {
                                      if (self) self->ReplaceGear(gearData);
                                    },
                                    "", {});
}

// Works on the live lists. Say A wears S1 and B wears S2 in the same slot, and A takes S2: both
// lists are remembered, S2 leaves B, S1 leaves A, S2 is added to A, and modifiedGearIds gains S1
// and S2.
void CharacterPageGear::ReplaceGear(std::shared_ptr<Gear> gear) {
  if (!gear || !_charData) return;
  PlayfabPlayer& player = GameState::CurrentPlayer();
  const int32_t type = static_cast<int32_t>(gear->gearType);
  // The piece leaves whoever wears it; the piece this character wore in that slot comes off.
  for (const auto& [id, character] : player.Characters()) {
    if (!character) continue;
    auto& worn = character->gearEquipped;
    const bool wears = std::any_of(worn.begin(), worn.end(), [&](const Character::GearEquipped& entry) {
      return entry.gearInstanceId == gear->instanceId;
    });
    if (!wears) continue;
    // The snapshot has to be taken before the erase, or Restore would bring back a list without
    // the piece.
    Remember(*character);
    worn.erase(
        std::remove_if(worn.begin(), worn.end(),
                       [&](const Character::GearEquipped& entry) { return entry.gearInstanceId == gear->instanceId; }),
        worn.end());
  }
  // If this character already wore the piece, the loop above has taken the snapshot and this call
  // leaves it alone.
  Remember(*_charData);
  auto& mine = _charData->gearEquipped;
  // The ids that come off are noted before the erase, since they can't be read from the list
  // afterwards.
  for (const auto& entry : mine) {
    if (entry.gearType == type) modifiedGearIds.push_back(entry.gearInstanceId);
  }
  mine.erase(std::remove_if(mine.begin(), mine.end(),
                            [&](const Character::GearEquipped& entry) { return entry.gearType == type; }),
             mine.end());
  Character::GearEquipped entry;
  entry.gearInstanceId = gear->instanceId;
  entry.gearType = type;
  mine.push_back(entry);
  modifiedGearIds.push_back(gear->instanceId);
  // The panel is redrawn from the changed lists, with the player's filter kept.
  UpdateGearSelectedTab(gear->gearType, true);
  UpdateStats();
}

// Empties the slot of the selected tab, whichever piece is worn there. With nothing worn it
// returns before taking a snapshot, so no pending change is made.
void CharacterPageGear::RemoveBtnOnClick() {
  if (!_charData) return;
  const int32_t type = static_cast<int32_t>(_curSelectedToggleGearType);
  auto& mine = _charData->gearEquipped;
  const bool wears = std::any_of(mine.begin(), mine.end(),
                                 [&](const Character::GearEquipped& entry) { return entry.gearType == type; });
  if (!wears) return;
  Remember(*_charData);
  for (const auto& entry : mine) {
    if (entry.gearType == type) modifiedGearIds.push_back(entry.gearInstanceId);
  }
  mine.erase(std::remove_if(mine.begin(), mine.end(),
                            [&](const Character::GearEquipped& worn) { return worn.gearType == type; }),
             mine.end());
  UpdateGearSelectedTab(_curSelectedToggleGearType, true);
  UpdateStats();
}

// A gear is levelled on the gear page: the panel's pending changes are saved first.
void CharacterPageGear::LevelUpBtnOnClick(std::shared_ptr<Gear> gearData) {
  if (!gearData) return;
  ExitGearPage([gearData] { static_cast<void>(GearPage_View::OpenForLevelUp(gearData)); });
}

void CharacterPageGear::ExitGearPage(std::function<void()> actionAfterSaving) {
  // With nothing to save the action runs at once. Otherwise it is handed to SaveGears, which runs
  // it after the reply and leaves it out if the save is refused.
  if (!HasPendingChanges()) {
    if (actionAfterSaving) actionAfterSaving();
    return;
  }
  SaveGears(std::move(actionAfterSaving));
}

void CharacterPageGear::SaveGears(std::function<void()> actionAfterSaving) {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  // With no client or no character nothing can be sent, so the edits are undone. The action still
  // runs, so the player isn't held on the panel.
  if (!client || !_charData) {
    Restore();
    if (actionAfterSaving) actionAfterSaving();
    return;
  }
  std::vector<std::string> worn;
  for (const auto& entry : _charData->gearEquipped) worn.push_back(entry.gearInstanceId);
  std::vector<std::string> modified = modifiedGearIds;
  // std::unique removes only neighbours that are equal, so the ids are sorted first. Going from S1
  // to S2 and back to S1 records S1, S2, S2, S1, and S1 and S2 are sent once each.
  std::sort(modified.begin(), modified.end());
  modified.erase(std::unique(modified.begin(), modified.end()), modified.end());
  engine::Ref<CharacterPageGear> self(this);
  client->SetCharacterGears(CharacterNumber(_charData->characterId), worn, modified, {}, {},
                            [self, actionAfterSaving](bool success, const JsonNode&) {
                              // The reply may come after the panel was destroyed; then nothing is
                              // touched and the action is dropped too.
                              if (!self) return;
                              if (success) {
                                // The lists as they stand are now the saved state, so the
                                // snapshots go. The next edit takes fresh ones.
                                self->savedWorn_.clear();
                                self->modifiedGearIds.clear();
                              } else {
                                // Refused: what every character wears is put back as it was.
                                self->Restore();
                                if (self->GetNode()->ActiveInHierarchy()) {
                                  self->UpdateGearSelectedTab(self->_curSelectedToggleGearType, true);
                                  self->UpdateStats();
                                }
                                // Leaving here skips the follow-up action, so a refused save
                                // doesn't go on to open the gear page.
                                return;
                              }
                              if (actionAfterSaving) actionAfterSaving();
                            });
}

void CharacterPageGear::OnBackButtonClick() {
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  if (_view) _view->BackButtonClick();
}

void CharacterPageGear::UpdateStats() {
  if (!_charData) return;
  CharacterUtils::StatsMap stats;
  // If the lookup throws out_of_range, the map stays empty and the base values are shown as 0; the
  // gear bonuses below are still worked out.
  try {
    stats = CharacterUtils::GetCharacterStatsBaseOnLv(_charData->characterId);
  } catch (const std::out_of_range&) {
  }
  auto stat = [&](PC::CharacterInitStatsType type) {
    const float* value = stats.Find(type);
    return value ? *value : 0.f;
  };
  // The sum is taken from the character's live record, so a swap shows its effect before it is
  // saved.
  const CharacterPageMain::Bonuses bonuses = CharacterPageMain::SumGearBonuses(*_charData);
  auto set = [](engine::ui::Label* label, const std::string& text) {
    if (label) label->SetText(text);
  };
  // A bonus of 0 or less gives an empty text, which blanks the label. Otherwise a flat 12.3 reads
  // "+13" and a share of 0.05 reads "+5.0%".
  auto added = [](float value, bool percent) {
    return value > 0 ? "+" + (percent ? OneDecimal(value * 100) + "%" : Whole(value)) : std::string();
  };
  set(_charHpText.Get(), Whole(stat(PC::CharacterInitStatsType::hp)));
  set(_charAtkText.Get(), Whole(stat(PC::CharacterInitStatsType::atk)));
  set(_charSpdText.Get(), Whole(stat(PC::CharacterInitStatsType::spd)));
  set(_charCritRateText.Get(), OneDecimal(stat(PC::CharacterInitStatsType::critRate) * 100) + "%");
  set(_charCritDmgText.Get(), OneDecimal(stat(PC::CharacterInitStatsType::critDmg) * 100) + "%");
  set(_charAddedHpText.Get(), added(bonuses.hp, false));
  set(_charAddedAtkText.Get(), added(bonuses.atk, false));
  set(_charAddedSpdText.Get(), added(bonuses.spd, false));
  set(_charAddedCritRateText.Get(), added(bonuses.critRate, true));
  set(_charAddedCritDmgText.Get(), added(bonuses.critDmg, true));
  UpdateGearSet();
}

void CharacterPageGear::UpdateGearSet() {
  if (!_charData) return;
  // The worn pieces of each set, and the set skills those pieces reach.
  engine::OrderedMap<std::string, int> pieces;
  // The set's skills are stored with its gears, so one worn gear id per set is enough to find
  // them. With several pieces the last one worn is used.
  engine::OrderedMap<std::string, std::string> gearOfSet;
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  for (const auto& worn : _charData->gearEquipped) {
    const auto* gear = player.Gears().Find(worn.gearInstanceId);
    if (!gear || !*gear) continue;
    pieces[(*gear)->gearSetId] += 1;
    gearOfSet[(*gear)->gearSetId] = (*gear)->gearId;
  }
  std::string text;
  for (const auto& [setId, count] : pieces) {
    const std::string* gearId = gearOfSet.Find(setId);
    const auto* record = gearId ? GameState::CurrentPool().StaticGears().Find(*gearId) : nullptr;
    if (!record || !*record) continue;
    const std::string lines = SetSkillsText((*record)->gearSetSkill, count);
    // A set whose worn pieces reach no skill is left out entirely, heading included.
    if (lines.empty()) continue;
    if (!text.empty()) text += "\n\n";
    // The heading carries the worn count, so a set with two pieces reads as its name, "(2)", and
    // then its skill lines. A blank line parts it from the set before.
    text += LocalizationUtils::GetGearSetName(setId) + " (" + std::to_string(count) + ")\n" + lines;
  }
  if (_gearSetText) _gearSetText->SetText(text);
  if (GetNode()->ActiveInHierarchy()) StartRoutine(ResetSetScroll());
  const bool none = text.empty();
  // UpdateStats calls this on either tab, so the text is kept current at all times, but the nodes
  // are switched only on the detail tab. Otherwise a gear swap would hide the stats the player is
  // looking at.
  if (detailBtnOn) {
    if (_noSetSkillObj) _noSetSkillObj->SetActive(none);
    if (_gearSetScrollView) _gearSetScrollView->SetActive(!none);
    if (_statsGroupObj) _statsGroupObj->SetActive(false);
  }
}

void CharacterPageGear::StatsButtonOnClick() {
  // A tap on the tab that is already open does nothing, so the blink isn't started again. The two
  // flags below are set as a pair, so one tab at most is open.
  if (statsBtnOn) return;
  statsBtnOn = true;
  detailBtnOn = false;
  if (_statsAppearSequence) _statsAppearSequence->Kill();
  if (statsBtn && statsBtn->Label()) statsBtn->Label()->color = {0, 0, 0, 1};
  if (detailBtn && detailBtn->Label()) detailBtn->Label()->color = {0.5f, 0.5f, 0.5f, 1};
  if (_statsBtnOnImg) _statsBtnOnImg->GetNode()->localScale = kOne;
  if (_detailBtnOnImg) _detailBtnOnImg->GetNode()->localScale = kZero;
  if (_noSetSkillObj) _noSetSkillObj->SetActive(false);
  if (_gearSetScrollView) _gearSetScrollView->SetActive(false);
  if (_statsGroupObj) _statsGroupObj->SetActive(true);
  _statsAppearSequence = engine::Tweens::NewSequence(this);
  for (size_t i = 0; i < _charStatsCanvasGpList.size(); ++i) {
    engine::ui::CanvasGroup* line = _charStatsCanvasGpList[i].Get();
    if (!line) continue;
    // A line starts invisible so that it doesn't flash at full opacity while it waits for its turn
    // in the sequence.
    line->alpha = 0;
    engine::Ref<engine::ui::CanvasGroup> target(line);
    auto blink = engine::Tweens::To(line, 0.f, 1.f, kBlinkSeconds,
                                    [target](float alpha) {
                                      if (target) target->alpha = alpha;
                                    })
                     ->SetLoops(kBlinks, engine::LoopType::Yoyo)
                     ->OnComplete([target] {
                       // Sets the final opacity outright, so the line ends fully lit whatever
                       // value the last step left.
                       if (target) target->alpha = 1;
                     });
    _statsAppearSequence->Insert(static_cast<float>(i) * kStatStagger, blink);
  }
}

void CharacterPageGear::DetailButtonOnClick() {
  if (detailBtnOn) return;
  detailBtnOn = true;
  statsBtnOn = false;
  // The stat lines may still be blinking when the player leaves their tab. A killed blink can stop
  // at any opacity, so the loop below sets every line back to full.
  if (_statsAppearSequence) _statsAppearSequence->Kill();
  if (detailBtn && detailBtn->Label()) detailBtn->Label()->color = {0, 0, 0, 1};
  if (statsBtn && statsBtn->Label()) statsBtn->Label()->color = {0.5f, 0.5f, 0.5f, 1};
  if (_detailBtnOnImg) _detailBtnOnImg->GetNode()->localScale = kOne;
  if (_statsBtnOnImg) _statsBtnOnImg->GetNode()->localScale = kZero;
  for (const auto& line : _charStatsCanvasGpList) {
    if (line) line->alpha = 1;
  }
  // Comes after detailBtnOn is set, because UpdateGearSet shows the set text, or the notice that
  // there is none, only while that flag is on.
  UpdateGearSet();
}

// The panel's two level-up routines end at once.
engine::Routine CharacterPageGear::ExpBarAnimation() {
  co_return;
}

engine::Routine CharacterPageGear::LvAnimation() {
  co_return;
}

engine::Routine CharacterPageGear::ResetSetScroll() {
  // Waits for the end of the frame so that the scroll is reset after the new set text is in place.
  // The scroll area is tested only then, since it may have gone in the meantime.
  co_await engine::EndOfFrame{};
  if (!_gearSetScrollRect) co_return;
  _gearSetScrollRect->StopMovement();
  _gearSetScrollRect->SetNormalizedPosition({0, 1});
  if (_gearSetScrollRect->verticalScrollbar) _gearSetScrollRect->verticalScrollbar->SetValue(1);
}

}  // namespace legacy

// These stand outside the namespaces, so the class names are written out in full.
DEFINE_DESCRIPTION(legacy::CharacterPageGearGridView)
DEFINE_DESCRIPTION(legacy::CharacterPageGearScrollCellPointer)
DEFINE_DESCRIPTION(legacy::CharacterPageGearScrollCell)
DEFINE_DESCRIPTION(legacy::GearStat)
DEFINE_DESCRIPTION(legacy::GearDetail)
DEFINE_DESCRIPTION(legacy::CharacterPageGear)
