/*
 * Runs the character screen: a carousel of the player's characters, a name and portrait area, and
 * tabs named Physique, Mind and Skill. A click or scroll changes the carousel's shared
 * SelectedIndex; the page's callback finds the visible cell with that index, and the number in its
 * character id goes to CharacterPage_View::UpdateCharacter, which refreshes the portrait and the
 * tab panels. Tab changes pass through CategoryToggleChanged, and leaving Mind waits for the gear
 * page's exit callback before the content switches. PreAnimatonSetup resets counters, stars and
 * fades, so it has to run before PlayShowAnimation.
 */
#include "legacy/screens/character/CharacterPage_View.h"

#include <cmath>
#include <cstdio>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/CharacterPageSkill.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/Common.h"
#include "rules/general/GameState.h"
#include "rules/player/PlayerUtils.h"
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Taken off the mask's height to get the side of the square portrait: a height of 900 gives 750.
constexpr float kMaskMargin = 150;
constexpr float kSelectSeconds = 0.35f;
constexpr float kNameFadeSeconds = 0.5f;
constexpr float kStarBlinkSeconds = 0.1f;
constexpr int kStarBlinks = 5;
constexpr float kStarStagger = 0.05f;
// Anchored x positions between which the carousel background slides: off at -450, on at 103.
constexpr float kBgHiddenX = -450;
constexpr float kBgShownX = 103;
constexpr float kBgSlideSeconds = 0.3f;
constexpr float kBgDismissDelay = 0.5f;
constexpr float kSpineScale = 1.35f;
constexpr int kLevelMax = 999;
const engine::Vector3 kOne{1, 1, 1};
const engine::Vector3 kZero{0, 0, 0};
// Integer setting holding the number of the lobby character, as CharacterNumber returns it, not
// the full id string.
constexpr const char* kLobbyCharKey = "lobbyChar";

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  graphic->color.a = alpha;
}

void SetX(engine::ui::RectTransform* rect, float x) {
  engine::Vector2 at = rect->AnchoredPosition();
  at.x = x;
  rect->SetAnchoredPosition(at);
}

// Hiding by zero scale leaves the node active, so its components keep running and showing it again
// triggers no OnEnable. Null is skipped, which lets callers pass optional references directly.
void Scale(engine::Node* node, const engine::Vector3& scale) {
  if (node) node->localScale = scale;
}

template <class T>
engine::Node* NodeOf(const engine::Ref<T>& ref) {
  return ref ? ref->GetNode() : nullptr;
}

// The routine is stopped before 0 is written, because a count still running could overwrite the 0
// on its next step.
void StopCounter(NumberTextAnimation* counter) {
  if (!counter) return;
  counter->StopAllRoutines();
  if (counter->numberText) counter->numberText->SetText("0");
}

void Count(NumberTextAnimation* counter, float value, const char* format) {
  if (counter) counter->SetNum(value, format);
}

// An id without a static record gives 0, which the star code treats as no stars lit.
int RarityNumber(const std::string& characterId) {
  const auto* record = GameState::CurrentPool().StaticCharacters().Find(characterId);
  return record && *record ? static_cast<int>((*record)->rarity) : 0;
}

// The visible cells among the carousel's own children, in child order.
std::vector<CharacterPageScrollViewCell*> VisibleCells(CharacterPageScrollView* view) {
  std::vector<CharacterPageScrollViewCell*> cells;
  if (!view) return cells;
  for (const auto& child : view->GetNode()->Children()) {
    auto* cell = child->GetComponent<CharacterPageScrollViewCell>();
    if (cell && cell->IsVisible() && child->ActiveSelf()) cells.push_back(cell);
  }
  return cells;
}

// Null when the current view is some other page, so users of the result test it. CharacterPageMain
// asks again later if its first attempt gave null.
CharacterPage_View* CurrentPage() {
  return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
}

}  // namespace

// Reads the digits after the last underscore, or the whole string if there is none: "Char_12" and
// "12" both give 12. An empty tail, as in "Char_", or any non-digit gives -1.
int CharacterNumber(const std::string& id) {
  const size_t underscore = id.rfind('_');
  const std::string tail = underscore == std::string::npos ? id : id.substr(underscore + 1);
  // Nine digits at most keeps the value within 999999999, which fits a 32-bit int, so stoi cannot
  // throw for overflow.
  if (tail.empty() || tail.size() > 9) return -1;
  for (char c : tail) {
    if (c < '0' || c > '9') return -1;
  }
  return std::stoi(tail);
}

// ---- Carousel ----------------------------------------------------------------------------------------------------

void CharacterPageScrollView::Initialize() {
  // Setup calls this each time it runs; without the guard the handlers would be added again and
  // one step would be handled twice.
  if (initialized_) return;
  initialized_ = true;
  _view = engine::Ref<CharacterPage_View>(CurrentPage());
  Context<CharacterPageScrollViewContext>().OnCellClicked = [this](int index, CharacterPageScrollViewCell* cell) {
    SelectCell(index, cell);
  };
  // Starting from the real position keeps the first position change from being measured against a
  // stale value and sounding a false step.
  lastPosition_ = Position();
  positionChanged.Add(this, [this](float position) { UpdatePosition(position); });
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

// Plays the scroll sound when the position reaches a whole index, from either side. Going up it
// compares floors: 0.9 to 1.0 gives 1 and 0, so it sounds. Going down it compares ceilings: 1.1 to
// 1.0 gives 1 and 2, so it sounds, while 1.0 to 0.9 gives 1 and 1 and stays silent. A jump over
// several indices in one update sounds once.
void CharacterPageScrollView::UpdatePosition(float position) {
  const float old = lastPosition_;
  lastPosition_ = position;
  float a = 0, b = 0;
  if (position >= old) {
    a = std::floor(position);
    b = std::floor(old);
  } else {
    a = std::ceil(position);
    b = std::ceil(old);
  }
  if (std::fabs(a - b) >= 1) PlayInterfaceSound("Scroll");
}

void CharacterPageScrollView::UpdateData(std::vector<CharacterPageItemData> items) {
  SetItems(std::move(items));
}

// Rejects an index outside the item list and the one already selected, so clicking the current
// cell neither scrolls nor reloads. With an empty list index 0 is rejected too.
void CharacterPageScrollView::SelectCell(int index, CharacterPageScrollViewCell* selectedCell) {
  static_cast<void>(selectedCell);
  if (index < 0 || index >= ItemCount() || index == Context<CharacterPageScrollViewContext>().SelectedIndex) return;
  // The selection is stored before the scroll starts, so a selectionChanged for the same index
  // during the scroll ends at the equality check in UpdateSelection.
  UpdateSelection(index);
  ScrollTo(index, kSelectSeconds, engine::Ease::OutCubic);
}

// Common end point for clicks and scrolling. The equality check makes onSelectionChanged fire once
// per change, whichever route reports it first.
void CharacterPageScrollView::UpdateSelection(int index) {
  auto& context = Context<CharacterPageScrollViewContext>();
  if (index == context.SelectedIndex) return;
  context.SelectedIndex = index;
  // Cells are refreshed before the callback, because the page's callback searches the visible
  // cells for the new index and reads that cell's character data.
  RefreshCells();
  if (onSelectionChanged) onSelectionChanged(index);
}

// Turns the cell's character id into a number for the page. The false means that a character
// already on show is not loaded again.
void CharacterPageScrollView::OnCellSelected(CharacterPageScrollViewCell* selectedCell) {
  if (!selectedCell || !selectedCell->_charData) return;
  const int number = CharacterNumber(selectedCell->_charData->characterId);
  if (_view) _view->UpdateCharacter(number, false);
}

void CharacterPageScrollView::OnDestroy() {
  positionChanged.Clear();
  selectionChanged.Clear();
  Carousel::OnDestroy();
}

void CharacterPageScrollViewCell::Initialize() {
  _view = engine::Ref<CharacterPage_View>(CurrentPage());
  if (_button)
    _button->clicked.Add(this, [this] {
      // Index() is read at click time, not captured, since a recycled cell stands for different
      // items as the carousel scrolls.
      auto& context = Context<CharacterPageScrollViewContext>();
      if (context.OnCellClicked) context.OnCellClicked(Index(), this);
    });
}

void CharacterPageScrollViewCell::UpdateContent(int index) {
  auto* view = View();
  // The range is checked before Item is read, because a recycled cell can be given an index the
  // current list does not have.
  if (!view || index < 0 || index >= view->ItemCount()) return;
  const auto& item = Item<CharacterPageItemData>();
  _charData = item.charData;
  if (_charImg) _charImg->sprite = item.charImg;
  // This is the player's level, not one of the character's own, so cells updated at the same level
  // show the same number.
  if (_lvText) _lvText->SetText(std::to_string(GameState::CurrentPlayer().Lv()));
}

// Uses the "scroll" animation as a pose lookup: position is the normalized time to show,
// Advance(0) applies that pose at once, and speed 0 keeps it from playing on. The position is
// stored even when the animator is inactive, so that OnEnable can apply it later.
void CharacterPageScrollViewCell::UpdatePosition(float position) {
  currentPosition = position;
  if (!_animator) return;
  if (_animator->IsActiveAndEnabled()) {
    _animator->Play("scroll", -1, position);
    _animator->Advance(0);
  }
  _animator->speed = 0;
}

void CharacterPageScrollViewCell::OnEnable() {
  RecycledCell::OnEnable();
  UpdatePosition(currentPosition);
}

// ---- Physique tab ------------------------------------------------------------------------------------------------

void CharacterPageMain::Start() {
  started_ = true;
  _view = engine::Ref<CharacterPage_View>(CurrentPage());
  if (_addExpButton) _addExpButton->Setup([this] { AddExp_OnClick(); });
  BindGearSlot(_swordGearUI.Get(), _swordGearOff.Get(), 0);
  BindGearSlot(_cupGearUI.Get(), _cupGearOff.Get(), 1);
  BindGearSlot(_coinGearUI.Get(), _coinGearOff.Get(), 2);
  BindGearSlot(_staffGearUI.Get(), _staffGearOff.Get(), 3);
  if (setLobbyBtn) setLobbyBtn->Setup([this] { SetLobbyButtonOnClick(); });
}

// Wires both faces of one slot: the filled cell opens the Mind tab at its gear's type, and the
// empty marker reports its slot index. The index passed by Start matches the numeric gear type
// used in UpdateGears.
void CharacterPageMain::BindGearSlot(GearCellUI* cell, engine::Node* off, int index) {
  if (cell) {
    if (auto* button = cell->GetNode()->GetComponent<engine::ui::Button>()) {
      engine::Ref<GearCellUI> target(cell);
      // The handler holds a Ref and tests it when clicked, so a cell that has gone by then is not
      // used.
      button->clicked.Add(this, [this, target] {
        if (target) MainPageGearOnClick(target.Get());
      });
    }
  }
  if (off) {
    if (auto* button = off->GetComponent<engine::ui::Button>())
      button->clicked.Add(this, [this, index] { MainPageEmptyGearOnClick(index); });
  }
}

// UpdateSpine does nothing while the panel is inactive in the hierarchy, so a character picked
// from another tab gets its figure here, once the panel is shown. If the number is unchanged,
// UpdateSpine returns early and the figure stays.
void CharacterPageMain::OnEnable() {
  if (!charSpine) return;
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  if (_view) UpdateSpine("Char_" + std::to_string(_view->selectedCharId));
}

// charData has to be set first, as the stars, stats and gear below all read from it. If the player
// does not have the character it becomes null: the stars are hidden and the stat and gear updates
// are passed over.
void CharacterPageMain::UpdateCharacter(const std::string& charId, bool skipExpBarUpdate) {
  const auto* found = GameState::CurrentPlayer().Characters().Find(charId);
  charData = found ? *found : nullptr;
  UpdateCharRarity();
  if (_charDescText) _charDescText->SetText(LocalizationUtils::GetCharacterDesc(charId));
  // 1 is the top, so a new description starts at its first line whatever the scroll position of
  // the last one.
  if (_charDescSrollRect) _charDescSrollRect->SetVerticalNormalizedPosition(1);
  UpdateCharacter(skipExpBarUpdate);
  UpdateSpine(charId);
  if (charData) UpdateGears(*charData);
}

void CharacterPageMain::UpdateCharacter(bool skipExpBarUpdate) {
  static_cast<void>(skipExpBarUpdate);
  if (_expBarAnimation) {
    StopRoutine(_expBarAnimation);
    _expBarAnimation = 0;
  }
  if (!charData) return;
  CharacterUtils::StatsMap stats;
  try {
    // An out_of_range from the lookup is swallowed and leaves the map empty, so the stat helper
    // returns 0 for each value and the page still shows the level and lobby button.
    stats = CharacterUtils::GetCharacterStatsBaseOnLv(charData->characterId);
  } catch (const std::out_of_range&) {
  }
  auto stat = [&](PC::CharacterInitStatsType type) {
    const float* value = stats.Find(type);
    return value ? *value : 0.f;
  };
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  Count(_charHpText.Get(), stat(PC::CharacterInitStatsType::hp), "0");
  Count(_charAtkText.Get(), stat(PC::CharacterInitStatsType::atk), "0");
  Count(_charSpdText.Get(), stat(PC::CharacterInitStatsType::spd), "0");
  // Crit rate and crit damage are fractions: shown as percentages, as the gear bonuses beside them are.
  Count(_charCritRateText.Get(), stat(PC::CharacterInitStatsType::critRate) * 100, "F0");
  // Multiplied by 100 before a format without decimals: 0.5 is shown as 50, while unscaled it
  // would lose its fraction.
  Count(_charCritDmgText.Get(), stat(PC::CharacterInitStatsType::critDmg) * 100, "F0");
  Count(_charLvText.Get(), static_cast<float>(player.Lv()), "0");
  Count(_charLvMaxText.Get(), static_cast<float>(kLevelMax), "0");
  Count(_charNextExpText.Get(), static_cast<float>(PlayerUtils::GetCurrentLvExp()), "0");
  if (setLobbyBtn) {
    const engine::SettingsStore& settings = engine::SettingsStore::Shared();
    // Has is asked first, so that with no lobby character stored the button does not depend on
    // what GetInt returns for a missing key.
    const bool isLobbyChar =
        settings.Has(kLobbyCharKey) && settings.GetInt(kLobbyCharKey) == CharacterNumber(charData->characterId);
    setLobbyBtn->interactable = !isLobbyChar;
  }
}

// Lights as many stars as the rarity and scales the rest to zero. With rarity 3 and five stars,
// indices 0 to 2 blink in and 3 and 4 vanish.
void CharacterPageMain::UpdateCharRarity() {
  const int rarity = charData ? RarityNumber(charData->characterId) : 0;
  for (size_t i = 0; i < _charRarityImgList.size(); ++i) {
    engine::ui::Graphic* star = _charRarityImgList[i].Get();
    if (!star) continue;
    // An earlier blink still running would go on writing alpha over the values set below.
    engine::Tweens::Kill(star);
    if (static_cast<int>(i) < rarity) {
      Scale(star->GetNode(), kOne);
      SetAlpha(star, 0);
      // Five loops of 0.1 s each, with starts staggered from left to right by list index: star 0
      // waits 0 s, star 1 0.05 s and star 2 0.1 s.
      engine::Tweens::To(star, 0.f, 1.f, kStarBlinkSeconds, [star](float alpha) { SetAlpha(star, alpha); })
          ->SetLoops(kStarBlinks)
          ->SetDelay(static_cast<float>(i) * kStarStagger);
    } else {
      Scale(star->GetNode(), kZero);
    }
  }
}

// Adds main and sub stats of the equipped gear into one total per stat type, so a main hp of 100
// and a sub hp of 20 count as 120. Ids not found among the player's gear and gear types above 3
// add nothing; stats without any gear come out as 0.
CharacterPageMain::Bonuses CharacterPageMain::SumGearBonuses(const Character& character) {
  engine::OrderedMap<PC::GearStatsType, float> sums;
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  for (const auto& equipped : character.gearEquipped) {
    const auto* found = player.Gears().Find(equipped.gearInstanceId);
    if (!found || !*found || static_cast<int>((*found)->gearType) > 3) continue;
    const auto& gear = **found;
    sums[gear.mainStats] += GearUtils::GetGearMainStatsValue(gear, -1);
    for (const auto& [type, value] : GearUtils::GetGearSubStatsValueDict(gear)) sums[type] += value;
  }
  auto sum = [&](PC::GearStatsType type) {
    const float* value = sums.Find(type);
    return value ? *value : 0.f;
  };
  // Order has to follow the fields of Bonuses, as the values are matched by position alone.
  return {sum(PC::GearStatsType::hp), sum(PC::GearStatsType::atk), sum(PC::GearStatsType::spd),
          sum(PC::GearStatsType::critChanceP), sum(PC::GearStatsType::critDmgP)};
}

void CharacterPageMain::UpdateGears(const Character& character) {
  struct Slot {
    GearCellUI* cell;
    engine::Node* off;
  };
  // By gear type: sword, chalice, coins, wand.
  const Slot slots[4] = {{_swordGearUI.Get(), _swordGearOff.Get()},
                         {_cupGearUI.Get(), _cupGearOff.Get()},
                         {_coinGearUI.Get(), _coinGearOff.Get()},
                         {_staffGearUI.Get(), _staffGearOff.Get()}};
  for (const Slot& slot : slots) {
    // Slots are all set to empty first, so a slot filled by the previous character does not keep
    // showing that gear. The loop below then fills only those with gear.
    if (slot.off) slot.off->SetActive(true);
    if (slot.cell) slot.cell->GetNode()->SetActive(false);
  }
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  for (const auto& equipped : character.gearEquipped) {
    const auto* found = player.Gears().Find(equipped.gearInstanceId);
    // An equipped id that is not among the player's gear leaves its slot showing the empty marker.
    if (!found || !*found) continue;
    const int type = static_cast<int>((*found)->gearType);
    if (type < 0 || type > 3) continue;
    const Slot& slot = slots[type];
    if (slot.cell) {
      slot.cell->GetNode()->SetActive(true);
      static_cast<void>(slot.cell->GearDataSetUp(*found));
    }
    if (slot.off) slot.off->SetActive(false);
  }
  const Bonuses bonuses = SumGearBonuses(character);
  Count(_buffHpText.Get(), bonuses.hp, "0");
  Count(_buffAtkText.Get(), bonuses.atk, "0");
  Count(_buffSpdText.Get(), bonuses.spd, "0");
  Count(_buffCritRateText.Get(), bonuses.critRate * 100, "F0");
  Count(_buffCritDmgText.Get(), bonuses.critDmg * 100, "F0");
}

// Replaces the figure only if the panel is active and the number differs from the one loaded last.
// The inactive case returns before _spineCharId is changed, so a later call can still load the
// figure.
void CharacterPageMain::UpdateSpine(const std::string& charId) {
  const int number = CharacterNumber(charId);
  if (!GetNode()->ActiveInHierarchy() || number == _spineCharId) return;
  if (charSpine) charSpine->GetNode()->Destroy();
  charSpine = nullptr;
  // Recorded before loading, so a character whose skeleton is missing or fails to load is not
  // tried again until another number has come in between.
  _spineCharId = number;
  const std::string address = ScreenArt::PortraitSkeleton(charId);
  if (!spineRoot || address.empty()) return;
  auto skeleton = engine::LoadSkeletonAsset(address);
  if (!skeleton) return;
  engine::Node* figure = spineRoot->AddChild("Figure");
  figure->AddComponent<engine::ui::RectTransform>();
  auto* graphic = figure->AddComponent<engine::SkeletonGraphic>();
  // The figure takes no pointer input, so it does not cover controls behind it.
  graphic->raycastTarget = false;
  figure->localScale = {kSpineScale, kSpineScale, kSpineScale};
  graphic->SetSkeletonData(skeleton);
  graphic->ClearTracks();
  graphic->SetToSetupPose();
  // A skeleton without "idle" stays in the setup pose applied just above.
  if (graphic->HasAnimation("idle")) graphic->SetAnimation("idle", true);
  charSpine = engine::Ref<engine::SkeletonGraphic>(graphic);
}

void CharacterPageMain::DoExpBarAnimation(int oldExp, int newExp, int oldLv, int newLv) {
  if (_expBarAnimation) StopRoutine(_expBarAnimation);
  _expBarAnimation = StartRoutine(ExpBarAnimation(oldExp, newExp, oldLv, newLv));
}

engine::Routine CharacterPageMain::ExpBarAnimation(int, int, int, int) {
  co_return;
}

void CharacterPageMain::PreAnimationSetup() {
  // Zeroes the counters so that PlayShowAnimation, which sets the real values again, has them
  // counting up from 0.
  for (NumberTextAnimation* counter :
       {_charHpText.Get(), _charAtkText.Get(), _charSpdText.Get(), _charCritRateText.Get(), _charCritDmgText.Get(),
        _buffHpText.Get(), _buffAtkText.Get(), _buffSpdText.Get(), _buffCritRateText.Get(), _buffCritDmgText.Get(),
        _charLvText.Get(), _charLvMaxText.Get(), _charNextExpText.Get()}) {
    StopCounter(counter);
  }
  for (const auto& star : _charRarityImgList) {
    if (star) Scale(star->GetNode(), kZero);
  }
}

void CharacterPageMain::PlayShowAnimation() {
  UpdateCharRarity();
  UpdateCharacter(false);
  if (charData) UpdateGears(*charData);
}

// Blinks the lit stars out in reverse order, the last one first.
void CharacterPageMain::PlayDismissAnimation() {
  const int rarity = charData ? RarityNumber(charData->characterId) : 0;
  int k = 0;
  for (int i = static_cast<int>(_charRarityImgList.size()) - 1; i >= 0; --i) {
    engine::ui::Graphic* star = _charRarityImgList[static_cast<size_t>(i)].Get();
    if (!star) continue;
    engine::Tweens::Kill(star);
    // Unlit stars are skipped before k is raised, so the first star to go has no delay. With
    // rarity 3 of five, star 2 waits 0 s, star 1 0.05 s and star 0 0.1 s.
    if (i >= rarity) continue;
    Scale(star->GetNode(), kOne);
    SetAlpha(star, 1);
    engine::Tweens::To(star, 1.f, 0.f, kStarBlinkSeconds, [star](float alpha) { SetAlpha(star, alpha); })
        ->SetLoops(kStarBlinks)
        ->SetDelay(static_cast<float>(k) * kStarStagger);
    ++k;
  }
}

void CharacterPageMain::AddExp_OnClick() {
  PlayInterfaceSound("Click");
}

void CharacterPageMain::MainPageGearOnClick(GearCellUI* gearUI) {
  PlayInterfaceSound("Click");
  if (!gearUI || !gearUI->gearData) return;
  if (!_view) _view = engine::Ref<CharacterPage_View>(CurrentPage());
  // The name has to equal the tab's toggle node name, which ForceCategoryUpdate searches for; the
  // gear type picks the tab inside the gear page.
  if (_view) _view->ForceCategoryUpdate("Mind", gearUI->gearData->gearType);
}

void CharacterPageMain::MainPageEmptyGearOnClick(int index) {
  static_cast<void>(index);
  PlayInterfaceSound("Click");
}

void CharacterPageMain::SetLobbyButtonOnClick() {
  PlayInterfaceSound("Click");
  if (!charData) return;
  engine::SettingsStore::Shared().SetInt(kLobbyCharKey, CharacterNumber(charData->characterId));
  // Matches the check in UpdateCharacter, which compares the same stored number, so the button is
  // off at once and remains off when this character is shown again.
  if (setLobbyBtn) setLobbyBtn->interactable = false;
}

// ---- The page ----------------------------------------------------------------------------------------------------

void CharacterPage_View::OnAwake() {
  AnimationView::OnAwake();
  // The first toggle counts as the current tab from the start, so CurrentTabName has a name before
  // any click and clicking that toggle changes nothing.
  if (!_categoryToggles.empty() && _categoryToggles.front()) _curSelectedToggle = _categoryToggles.front();
}

void CharacterPage_View::BindToggles() {
  // Setup can run again on the same page; binding twice would play the click and handle the switch
  // twice.
  if (togglesBound_) return;
  togglesBound_ = true;
  for (const auto& toggle : _categoryToggles) {
    if (!toggle) continue;
    engine::Ref<engine::ui::Toggle> target = toggle;
    toggle->changed.Add(this, [this, target](bool on) {
      // Switching tabs also reports the toggle that goes off; only the one going on may change the
      // content.
      if (on && target) CategoryToggleChanged(target.Get());
    });
  }
}

std::vector<CharacterPageItemData> CharacterPage_View::Items() const {
  std::vector<CharacterPageItemData> items;
  for (const auto& [id, character] : GameState::CurrentPlayer().Characters()) {
    // Null entries are left out, so a carousel index is a position in this list and not
    // necessarily in the player's collection.
    if (!character) continue;
    items.emplace_back(character, "CharHead/CharHeadIcon_" + character->characterId);
  }
  return items;
}

void CharacterPage_View::Setup(ViewData obj) {
  instance = engine::Ref<CharacterPage_View>(this);
  BindToggles();
  if (_charMaskAnimator) {
    const auto state = _charMaskAnimator->CurrentState(0);
    // Parks the mask animation on its first frame with speed 0 until ReplayMask starts it.
    _charMaskAnimator->Play(state.name, 0, 0);
    _charMaskAnimator->speed = 0;
  }
  if (_charImgMask && _charImg) {
    // The mask gets only its width from this, while the portrait gets both sides and so is square.
    const float side = _charImgMask->Transform()->Size().y - kMaskMargin;
    _charImgMask->Transform()->SetWidth(side);
    _charImg->Transform()->SetWidth(side);
    _charImg->Transform()->SetHeight(side);
  }
  if (_charPageScrollView) {
    _charPageScrollView->Initialize();
    // Set again because Initialize takes the current view, which need not be this page yet, and
    // does so only on its first call.
    _charPageScrollView->_view = engine::Ref<CharacterPage_View>(this);
    _charPageScrollView->OnSelectionChanged([this](int index) { OnSelectionChanged(index); });
    std::vector<CharacterPageItemData> items = Items();
    // The callback, itemsCount and the list all have to be in place before SelectCell: it checks
    // the list's size, and OnSelectionChanged rejects any index not below itemsCount.
    itemsCount = static_cast<int>(items.size());
    _charPageScrollView->UpdateData(std::move(items));
    const auto cells = VisibleCells(_charPageScrollView.Get());
    _charPageScrollView->SelectCell(0, cells.empty() ? nullptr : cells.front());
  }
  AnimationView::Setup(std::move(obj));
}

void CharacterPage_View::UpdateCharScrollView() {
  if (_charPageScrollView) _charPageScrollView->UpdateData(Items());
}

// The character is taken from the visible cell that carries the index; if no visible cell has it,
// the page stays as it is.
void CharacterPage_View::OnSelectionChanged(int index) {
  if (index < 0 || index >= itemsCount || index == lastIndex) return;
  for (CharacterPageScrollViewCell* cell : VisibleCells(_charPageScrollView.Get())) {
    if (cell->Index() == index) {
      _charPageScrollView->OnCellSelected(cell);
      return;
    }
  }
}

// Loads one character into the whole page. The same number again does nothing unless forced, which
// spares the portrait fade and mask replay.
void CharacterPage_View::UpdateCharacter(int charId, bool forceUpdate) {
  if (charId == selectedCharId && !forceUpdate) return;
  // Rebuilds the id from the number, 7 giving "Char_7"; sprites, names and static records are
  // looked up by this string.
  const std::string id = "Char_" + std::to_string(charId);
  if (_charImg) {
    _charImg->sprite = "CharPortrait2/CharPortrait_" + id;
    _charImg->preserveAspect = true;
  }
  if (_charNameText) _charNameText->SetText(LocalizationUtils::GetCharacterName(id));
  if (_charIdText) {
    char number[16];
    // Pads to two digits: 7 becomes "07" and 12 stays "12".
    std::snprintf(number, sizeof(number), "%02d", charId);
    _charIdText->SetText(number);
  }
  if (_colorGroupObj) {
    // Without a static record the group takes the colour Common::GetColor gives for None. Only
    // direct children with an Image or Label are tinted.
    PC::ForceColor force = PC::ForceColor::None;
    if (const auto* record = GameState::CurrentPool().StaticCharacters().Find(id); record && *record)
      force = (*record)->forceColor;
    const engine::Color colour = Common::GetColor(force);
    for (const auto& child : _colorGroupObj->Children()) {
      if (auto* image = child->GetComponent<engine::ui::Image>()) image->color = colour;
      if (auto* label = child->GetComponent<engine::ui::Label>()) label->color = colour;
    }
  }
  if (charPageMain) charPageMain->UpdateCharacter(id, false);
  if (charPageGear) charPageGear->UpdateCharacter(id, false);
  if (charPageSkill) charPageSkill->UpdateCharacter(id, true);
  selectedCharId = charId;
  FadeName(0, 1);
  ReplayMask(1, 0);
}

// The running fade is killed and the start alpha written at once, so two quick changes do not
// fight over the colour.
void CharacterPage_View::FadeName(float from, float to) {
  if (!_charNameText) return;
  engine::ui::Label* name = _charNameText.Get();
  engine::Tweens::Kill(name);
  SetAlpha(name, from);
  engine::Tweens::To(name, from, to, kNameFadeSeconds, [name](float alpha) { SetAlpha(name, alpha); });
}

// Restarts the mask's current state at the given normalized time. Callers pair direction 1 with a
// start of 0, and -1 with a start of 1.
void CharacterPage_View::ReplayMask(float direction, float from) {
  if (!_charMaskAnimator) return;
  _charMaskAnimator->SetFloat("direction", direction);
  const auto state = _charMaskAnimator->CurrentState(0);
  _charMaskAnimator->Play(state.name, 0, from);
  // Needed because Setup leaves the animator at speed 0, where Play alone would show a still
  // frame.
  _charMaskAnimator->speed = 1;
}

std::string CharacterPage_View::CurrentTabName() const {
  return _curSelectedToggle ? _curSelectedToggle->GetNode()->Name() : std::string();
}

// Gate for tab switches. _ignoreSameToggle set to true lets the current tab through once, which
// ForceCategoryUpdate uses to reopen Mind at another gear type.
void CharacterPage_View::CategoryToggleChanged(engine::ui::Toggle* toggle) {
  PlayInterfaceSound("Click");
  if (!toggle) return;
  if (toggle == _curSelectedToggle.Get() && !_ignoreSameToggle) return;
  _ignoreSameToggle = false;
  engine::Ref<engine::ui::Toggle> target(toggle);
  // _curSelectedToggle still names the tab being left, as only UpdateCategoryContent moves it on.
  // Leaving Mind hands the switch to the gear page's callback, where both references are tested
  // before use.
  if (CurrentTabName() == "Mind" && charPageGear) {
    engine::Ref<CharacterPage_View> self(this);
    charPageGear->ExitGearPage([self, target] {
      if (self && target) self->UpdateCategoryContent(target.Get());
    });
    return;
  }
  UpdateCategoryContent(toggle);
}

// Shows the panel whose tab matches the toggle's node name; renaming a toggle node breaks this
// match. The name, portrait, number and colour group belong to Physique alone, while the carousel
// background is hidden only on Mind.
void CharacterPage_View::UpdateCategoryContent(engine::ui::Toggle* toggle) {
  const std::string name = toggle ? toggle->GetNode()->Name() : std::string();
  if (charPageMain) charPageMain->GetNode()->SetActive(name == "Physique");
  if (charPageGear) charPageGear->GetNode()->SetActive(name == "Mind");
  if (charPageSkill) charPageSkill->GetNode()->SetActive(name == "Skill");
  Scale(charPageScrollViewBgRectTF.Get(), kOne);
  const engine::Vector3 shown = name == "Physique" ? kOne : kZero;
  Scale(_colorGroupObj.Get(), shown);
  Scale(NodeOf(_charNameText), shown);
  Scale(NodeOf(_charImgMask), shown);
  Scale(NodeOf(_charIdText), shown);
  _curSelectedToggle = engine::Ref<engine::ui::Toggle>(toggle);
  if (name == "Physique") {
    // Keeps the carousel background where it is while the rest of the entrance replays.
    // PlayShowAnimation clears the flag, so the next full entrance slides it in again.
    _excludeSpecificAnim = true;
    PreAnimatonSetup();
    PlayShowAnimation();
    ReplayMask(1, 0);
  } else if (name == "Mind") {
    Scale(charPageScrollViewBgRectTF.Get(), kZero);
    if (charPageGear) {
      charPageGear->SetUp(nullptr);
      charPageGear->ForceGearTabUpdate(forceUpdateGearTabType);
    }
  } else if (name == "Skill") {
    if (charPageSkill) {
      charPageSkill->EnterAmimation();
      charPageSkill->UpdateProgress(true);
    }
  }
}

// Opens a tab from code. If several toggles share the name the last one wins, and with no match
// nothing changes.
void CharacterPage_View::ForceCategoryUpdate(const std::string& name, GearType gearTabType) {
  engine::ui::Toggle* found = nullptr;
  for (const auto& toggle : _categoryToggles) {
    if (toggle && toggle->GetNode()->Name() == name) found = toggle.Get();
  }
  if (!found) return;
  // Set without notifying, so the change handler does not run as well as the direct call below.
  found->SetIsOnWithoutNotify(true);
  _ignoreSameToggle = true;
  // Stored before the call because UpdateCategoryContent reads it when it opens the gear page.
  forceUpdateGearTabType = gearTabType;
  CategoryToggleChanged(found);
}

void CharacterPage_View::UpdateCurrency() {
  PlayerProfile* profile = FirstGenerationServices::Profile();
  // With no profile both amounts count to 0.
  const float crystal = profile ? static_cast<float>(profile->playerCrystal()) : 0.f;
  const float coin = profile ? static_cast<float>(profile->playerCoin()) : 0.f;
  if (playerCrystalTextAnim) playerCrystalTextAnim->SetNum(crystal, "0");
  if (playerCoinTextAnim) playerCoinTextAnim->SetNum(coin, "0");
}

// Scales away the home button's parent, not just the button, together with the tab bar.
// UnhideSpecificObjectsInGearLevelUp has to follow to bring them back.
void CharacterPage_View::HideSpecificObjectsInGearLevelUp() {
  if (homeBtn && homeBtn->GetNode()->Parent()) Scale(homeBtn->GetNode()->Parent(), kZero);
  Scale(_categoryObj.Get(), kZero);
}

void CharacterPage_View::UnhideSpecificObjectsInGearLevelUp() {
  if (homeBtn && homeBtn->GetNode()->Parent()) Scale(homeBtn->GetNode()->Parent(), kOne);
  Scale(_categoryObj.Get(), kOne);
}

// Puts the page in its state before the entrance: counters at 0, name transparent, stars at zero
// scale and, unless excluded, the background at x -450.
void CharacterPage_View::PreAnimatonSetup() {
  StopCounter(playerCrystalTextAnim.Get());
  StopCounter(playerCoinTextAnim.Get());
  if (_charNameText) {
    engine::Tweens::Kill(_charNameText.Get());
    SetAlpha(_charNameText.Get(), 0);
  }
  if (charPageMain) charPageMain->PreAnimationSetup();
  if (!_excludeSpecificAnim && charPageScrollViewBgRectTF) {
    engine::Node* bg = charPageScrollViewBgRectTF.Get();
    engine::Tweens::Kill(bg);
    if (auto* rect = bg->GetComponent<engine::ui::RectTransform>()) SetX(rect, kBgHiddenX);
  }
}

void CharacterPage_View::PlayShowAnimation() {
  AnimationView::PlayShowAnimation();
  if (_charNameText) {
    engine::ui::Label* name = _charNameText.Get();
    // Starts from the current alpha, so the name fades in from 0 only after PreAnimatonSetup; the
    // background slide below likewise starts from its current x.
    engine::Tweens::To(name, name->color.a, 1.f, kNameFadeSeconds, [name](float alpha) { SetAlpha(name, alpha); });
  }
  UpdateCurrency();
  if (charPageMain) charPageMain->PlayShowAnimation();
  if (!_excludeSpecificAnim && charPageScrollViewBgRectTF) {
    if (auto* rect = charPageScrollViewBgRectTF->GetComponent<engine::ui::RectTransform>()) {
      engine::Tweens::To(charPageScrollViewBgRectTF.Get(), rect->AnchoredPosition().x, kBgShownX, kBgSlideSeconds,
                         [rect](float x) { SetX(rect, x); })
          ->SetEase(engine::Ease::OutCirc);
    }
  }
  _excludeSpecificAnim = false;
}

void CharacterPage_View::PlayDismissAnimation() {
  AnimationView::PlayDismissAnimation();
  FadeName(1, 0);
  if (charPageMain) charPageMain->PlayDismissAnimation();
  if (charPageScrollViewBgRectTF) {
    engine::Node* bg = charPageScrollViewBgRectTF.Get();
    // The slide uses the node as its tween target, so this also ends an entrance slide still under
    // way before x is set to 103.
    engine::Tweens::Kill(bg);
    if (auto* rect = bg->GetComponent<engine::ui::RectTransform>()) {
      SetX(rect, kBgShownX);
      // Waits 0.5 s and then slides for 0.3 s, so the background is gone about 0.8 s after the
      // dismissal starts.
      engine::Tweens::To(bg, kBgShownX, kBgHiddenX, kBgSlideSeconds, [rect](float x) { SetX(rect, x); })
          ->SetEase(engine::Ease::InCirc)
          ->SetDelay(kBgDismissDelay);
    }
  }
  ReplayMask(-1, 1);
}

void CharacterPage_View::BackButtonClick() {
  // Gear changed on the Mind tab is sent before the page goes.
  if (CurrentTabName() == "Mind" && charPageGear && charPageGear->HasPendingChanges()) {
    engine::Ref<CharacterPage_View> self(this);
    // The callback runs this method again from the top. It goes on to the lobby once
    // HasPendingChanges is false; while that is still true it would ask the gear page to exit
    // again.
    charPageGear->ExitGearPage([self] {
      if (self) self->BackButtonClick();
    });
    return;
  }
  PlayInterfaceSound("Back");
  ViewServices::Main().SetBackBlocked(true);
  ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true);
}

void CharacterPage_View::HomeButtonOnClick() {
  if (CurrentTabName() == "Mind" && charPageGear) {
    engine::Ref<CharacterPage_View> self(this);
    charPageGear->ExitGearPage([self] {
      // The View:: prefix calls the base handler directly. A plain call would land in this
      // override again, and with the tab still on Mind it would go back into ExitGearPage.
      if (self) self->View::HomeButtonOnClick();
    });
    return;
  }
  View::HomeButtonOnClick();
}

// Opened on its own, the page places the first-generation client for its purse.
VIEW_SAMPLE(CharacterPage_View, ViewIdentifier::CharacterPage_View, [] {
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::CharacterPageScrollView)
DEFINE_DESCRIPTION(legacy::CharacterPageScrollViewCell)
DEFINE_DESCRIPTION(legacy::CharacterPageMain)
DEFINE_DESCRIPTION(legacy::CharacterPage_View)
