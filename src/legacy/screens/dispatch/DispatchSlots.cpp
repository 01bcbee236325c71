/*
 * Fills the slots and picker cells of the dispatch detail page and runs the two grids that hold
 * those cells. A slot is given its index and click action through `PreSetUp` and its content
 * through `SetUp`, where null empties it. A grid cell instead takes its record from the grid, then
 * finds the dispatch panel through the current stage select to learn whether its entry is
 * selected, placed or away. Clicks go back the same way, as an index passed to a stored action or
 * to the grid's context. The slots count their numbers up and fade their pictures in, so they stop
 * earlier animations before starting new ones, while the cells write their values at once.
 */
#include "legacy/screens/dispatch/DispatchSlots.h"

#include <algorithm>
#include <cmath>

#include "core/character/CharacterData.h"
#include "legacy/model/ItemData.h"
#include "legacy/screens/common/ScaleShown.h"
#include "legacy/screens/dispatch/DispatchPanel.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/stage/StageSelect_View.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/Common.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

constexpr float kSlotPortraitScale = 0.325f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kStarFadeSeconds = 0.1f;
// Five fades of 0.1 s make a star flicker for about half a second. With the stagger of 0.05 s, the
// fifth star (index 4) starts 0.2 s after the first.
constexpr int kStarFadeRepeats = 5;
constexpr float kStarStagger = 0.05f;

// Accepts null, so the results of `ParentLabel` and `FirstChildLabel` can be passed on untested.
// The whole colour is replaced, alpha included.
void Tint(engine::ui::Label* label, engine::Color color) {
  if (label) label->color = color;
}

engine::ui::Label* ParentLabel(engine::ui::Label* label) {
  engine::Node* parent = label ? label->GetNode()->Parent() : nullptr;
  return parent ? parent->GetComponent<engine::ui::Label>() : nullptr;
}

// Looks at the first child only; a label on a later child or deeper down isn't found.
engine::ui::Label* FirstChildLabel(engine::ui::Label* label) {
  if (!label || label->GetNode()->Children().empty()) return nullptr;
  return label->GetNode()->Children().front()->GetComponent<engine::ui::Label>();
}

// A number read-out stops counting; with `zero`, it reads "0" again, so that its next count starts there.
void Stop(NumberTextAnimation* number, bool zero) {
  if (!number) return;
  number->StopAllRoutines();
  if (zero && number->numberText) number->numberText->SetText("0");
}

// A time value shortens the mission when above 0 ("-"); a great-success value raises the chance ("+").
const char* SignOf(float value, bool timeValue) {
  // Callers deal with 0 before they come here, as it has no sign of its own: it would read "+" for
  // a time and "-" for a chance.
  if (timeValue) return value > 0 ? "-" : "+";
  return value > 0 ? "+" : "-";
}

// One decimal appears only when the percentage needs it: 0.25 gives 25 and the format "0", while
// 0.125 gives 12.5 and "0.0".
std::string PercentFormat(float share) {
  return Common::IsThisInteger(share * 100) ? "0" : "0.0";
}

}  // namespace

// Null when another kind of view is current, so callers must be ready for no stage select.
StageSelect_View* HostDispatchView() {
  return dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView());
}

DispatchPanel* DispatchPanelOf(StageSelect_View* view) {
  return view && view->dispatchPanel ? view->dispatchPanel->GetComponent<DispatchPanel>() : nullptr;
}

std::string DispatchPortrait(int characterNumber) {
  return "CharPortrait2/CharPortrait_" + std::to_string(characterNumber);
}

// The sprite name ends in the enumerator's name as the enum's description gives it, so renaming a
// duty there also changes which sprite is looked up.
std::string DutyMark(PC::Duty duty) {
  return "UICharChoose_Mark" +
         std::string(DescribeEnum(static_cast<PC::Duty*>(nullptr)).NameOf(static_cast<int64_t>(duty)));
}

// The sign is dropped because a separate label shows it: -0.125 becomes "12.5".
std::string PercentText(float share) {
  return NumberTextAnimation::FormatNumber(std::fabs(share * 100), PercentFormat(share));
}

// ---- Team slot ---------------------------------------------------------------------------------------------------

void DispatchMissionTeamUnit::Awake() {
  // The handler is added once and reads the index and action at the click. `PreSetUp` can
  // therefore run before or after this, and more than once, without adding a second handler.
  if (_button)
    _button->clicked.Add(this, [this] {
      if (_onClickAction) _onClickAction(_index);
    });
}

void DispatchMissionTeamUnit::PreSetUp(int index, std::function<void(int)> onClick) {
  _index = index;
  _onClickAction = std::move(onClick);
}

// The character is stored before anything is drawn, and null is stored too, so `charData()` agrees
// with what the slot shows when the picker's cells ask for it.
void DispatchMissionTeamUnit::SetUp(std::shared_ptr<Data::CharacterData> data) {
  charData_ = std::move(data);
  if (!charData_) {
    Show(_charImg, false);
    Show(_colorImg, false);
    Show(_charContentTF, false);
    Stop(_lvNumAnim.Get(), false);
    // The stars' looping fades are ended here, or they would go on running in an emptied slot.
    for (const auto& star : _charRarityImgList) {
      if (star) engine::Tweens::Kill(star.Get());
    }
    return;
  }
  Show(_charImg, true);
  // Set after `Show`, so that the portrait ends at 0.325 in x and y even if showing it touches the
  // scale.
  if (_charImg) _charImg->GetNode()->localScale = {kSlotPortraitScale, kSlotPortraitScale, 1};
  Show(_colorImg, true);
  Show(_charContentTF, true);
  if (_dutyImg) _dutyImg->sprite = DutyMark(charData_->GetDuty());
  if (engine::ui::Image* portrait = _charImg.Get()) {
    // A fade left from the previous character would write the same alpha and fill as the new one,
    // so it is ended before both are set back to 0.
    engine::Tweens::Kill(portrait);
    portrait->sprite = DispatchPortrait(charData_->characterNumID);
    portrait->color = {1, 1, 1, 0};
    portrait->fillAmount = 0;
    // One value drives both effects: halfway through, the portrait is half opaque and half filled.
    // The lambda holds a raw pointer, and the tween is registered on that same portrait so that
    // `Kill` can find it.
    engine::Tweens::To(portrait, 0.f, 1.f, kFadeSeconds, [portrait](float t) {
      portrait->color.a = t;
      portrait->fillAmount = t;
    });
  }
  if (engine::ui::Label* name = _charNameText.Get()) {
    engine::Tweens::Kill(name);
    name->SetText(charData_->characterName());
    name->color = {1, 1, 1, 0};
    engine::Tweens::To(name, 0.f, 1.f, kFadeSeconds, [name](float a) { name->color.a = a; });
  }
  if (_colorImg) _colorImg->color = Common::GetColor(charData_->ForceColor());
  if (_lvNumAnim) {
    // Without the reset, a slot going from a level 60 character to a level 40 one would count from
    // 60 instead of from 0.
    Stop(_lvNumAnim.Get(), true);
    _lvNumAnim->SetNum(static_cast<float>(charData_->GetLevel(0)), "0");
  }
  // A rarity of 3 shows the stars at indices 0, 1 and 2 and hides the rest. A rarity above the
  // list's length simply shows all of them.
  const int stars = static_cast<int>(charData_->originRarity());
  for (size_t k = 0; k < _charRarityImgList.size(); ++k) {
    engine::ui::Graphic* star = _charRarityImgList[k].Get();
    if (!star) continue;
    // Done before the branch, so that a star about to be hidden loses its old fade as well.
    engine::Tweens::Kill(star);
    if (static_cast<int>(k) < stars) {
      Show(star->GetNode(), true);
      star->color.a = 0;
      // Each loop restarts at alpha 0, which gives the flicker, and the last one ends at full
      // alpha. The delay grows with the index, so the stars light up one after another.
      engine::Tweens::To(star, 0.f, 1.f, kStarFadeSeconds, [star](float a) { star->color.a = a; })
          ->SetLoops(kStarFadeRepeats, engine::LoopType::Restart)
          ->SetDelay(static_cast<float>(k) * kStarStagger);
    } else {
      Show(star->GetNode(), false);
    }
  }
  Show(_timeObjectTF, false);
  Show(_greatSuccessObjectTF, false);
}

// ---- Item slot ---------------------------------------------------------------------------------------------------

void DispatchMissionBoostingItem::Awake() {
  if (_button)
    _button->clicked.Add(this, [this] {
      if (_onClickAction) _onClickAction(_index);
    });
}

void DispatchMissionBoostingItem::PreSetUp(int index, std::function<void(int)> onClick) {
  _index = index;
  _onClickAction = std::move(onClick);
}

// The colour follows the value and the sign follows its kind. A time value of 0.25 reads "-" and
// 25 in `positive`, as a shorter mission is a gain; a chance value of -0.125 reads "-" and 12.5 in
// `negative`.
void DispatchMissionBoostingItem::ShowBadge(engine::Node* object, engine::ui::Label* sign, NumberTextAnimation* number,
                                            float value, bool timeBadge) {
  if (value == 0) {
    // The number needs no reset here, since it is about to be hidden and the next value other than
    // 0 resets it before counting.
    Stop(number, false);
    Show(object, false);
    return;
  }
  Show(object, true);
  const engine::Color color = value > 0 ? positive : negative;
  if (sign) {
    sign->SetText(SignOf(value, timeBadge));
    sign->color = color;
  }
  if (number) {
    // The sign, the number and the number's first child label.
    Tint(number->numberText.Get(), color);
    Tint(FirstChildLabel(number->numberText.Get()), color);
    Stop(number, true);
    number->SetNum(std::fabs(value * 100), PercentFormat(value));
  }
}

// The plus sign and the item are never shown together: null brings back the plus sign and hides
// the icon and its badges. The stored item is also what the picker's cells compare themselves
// with.
void DispatchMissionBoostingItem::SetUp(std::shared_ptr<ItemData> data) {
  itemData_ = std::move(data);
  if (!itemData_) {
    if (_itemIconObj) Show(_itemIconObj->GetNode(), false);
    Show(_boostingGroupTF, false);
    Show(_plusSignObjTF, true);
    return;
  }
  if (_itemIconObj) {
    Show(_itemIconObj->GetNode(), true);
    // The fourth argument is where a picker cell passes the quantity it holds; a slot has no
    // quantity to pass and gives -1.
    _itemIconObj->Setup(itemData_->type(), itemData_->id(), false, -1, false, false, true, true);
  }
  Show(_boostingGroupTF, true);
  Show(_plusSignObjTF, false);
  ShowBadge(_timeObjectTF.Get(), _timeBoostingPlusMinusSign.Get(), _timeBoostingPercent.Get(),
            itemData_->dispatchTime(), true);
  ShowBadge(_greatSuccessObjectTF.Get(), _greatSuccessBoostingPlusMinusSign.Get(), _greatSuccessBoostingPercent.Get(),
            itemData_->dispatchGreatSuccess(), false);
}

// ---- Grids -------------------------------------------------------------------------------------------------------

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::SetupCellTemplate() {
  // The prototype is a model for cells, so it is switched off to keep it from showing as an entry
  // itself.
  if (cellPrototype) cellPrototype->SetActive(false);
}

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::Initialize() {
  // The number of cells in a row is settled before the base class wakes, so the list starts with
  // it. A grid 650 wide with cells of 200 gets 3 a row, and one 150 wide gets 1 instead of 0. If
  // the cell width is 0, the division is skipped and `perLine` keeps its value.
  SetupCellTemplate();
  auto* rect = GetNode()->template GetComponent<engine::ui::RectTransform>();
  // At least one cell a row: a grid narrower than a cell still shows its entries.
  if (rect && cellSize.x > 0) perLine = std::max(1, static_cast<int>(std::floor(rect->Size().x / cellSize.x)));
  RecycledList::Awake();
}

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::UpdateSpacing(int value) {
  // The room between the rows: the cells of a row keep their own margins.
  spacing[horizontalList ? 0 : 1] = static_cast<float>(value);
  RefreshCells();
}

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::UpdateSelection(int index) {
  // Choosing the same index again refreshes nothing, so code that changes the data behind the
  // selected entry must call for a refresh itself.
  if (index == GridState().SelectedIndex) return;
  GridState().SelectedIndex = index;
  RefreshCells();
}

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::ScrollTo(int index, float duration, engine::Ease easing) {
  // The selection moves first, so the cells are already refreshed for it when the scrolling
  // starts.
  UpdateSelection(index);
  RecycledList::ScrollTo(index, duration, easing, 0);
}

template <class GridContext, class Cell, class Record>
void DispatchGridView<GridContext, Cell, Record>::JumpTo(int index) {
  UpdateSelection(index);
  RecycledList::JumpTo(index, 0);
}

// Covers only the cells now visible, so a position in the result is not an entry's index; use the
// cell's own `Index()` for that.
template <class GridContext, class Cell, class Record>
std::vector<Cell*> DispatchGridView<GridContext, Cell, Record>::Cells() const {
  std::vector<Cell*> cells;
  for (engine::ui::RecycledCell* cell : VisibleCells()) {
    if (auto* typed = dynamic_cast<Cell*>(cell)) cells.push_back(typed);
  }
  return cells;
}

// The template's bodies live in this source file, so other files can link only against the grids
// instantiated here. A grid with another cell or record type needs its own line.
template class DispatchGridView<DispatchItemContext, DispatchItemScrollCell, DispatchItemRecord>;
template class DispatchGridView<DispatchTeamCharacterContext, DispatchTeamCharacterScrollCell,
                                DispatchTeamCharacterRecord>;

// ---- Item cell ---------------------------------------------------------------------------------------------------

void DispatchItemScrollCellPointer::OnPointerDown(engine::ui::PointerEvent&) {
  if (!ignorePointerDown) Show(_selectedImg, true);
}

void DispatchItemScrollCellPointer::OnPointerUp(engine::ui::PointerEvent&) {
  // `UpdateContent` sets the flag on the selected cell; without it, letting go of that cell would
  // take its selection mark away.
  if (!ignorePointerUp) Show(_selectedImg, false);
}

void DispatchItemScrollCell::Initialize() {
  // This may find no stage select yet, so `UpdateContent` looks again as long as the reference is
  // empty.
  _view = engine::Ref<StageSelect_View>(HostDispatchView());
  if (_button)
    _button->clicked.Add(this, [this] {
      // Context and index are read at the click because a recycled cell shows different entries
      // over time.
      auto& context = Context<DispatchItemContext>();
      if (context.OnCellClicked) context.OnCellClicked(Index(), this);
    });
}

void DispatchItemScrollCell::UpdateContent(int index) {
  auto* grid = View();
  if (!grid || index < 0 || index >= grid->ItemCount()) return;
  if (!_view) _view = engine::Ref<StageSelect_View>(HostDispatchView());
  // A null record is a valid entry: it is the "none" choice, which stands for an empty slot.
  dispatchItemData = Item<DispatchItemRecord>();

  bool selected = false;
  if (DispatchPanel* panel = DispatchPanelOf(_view.Get());
      panel && panel->curSelectedBaseItemIndex() >= 0 &&
      panel->curSelectedBaseItemIndex() < int(panel->boostingItems.size())) {
    const auto& slot = panel->boostingItems[size_t(panel->curSelectedBaseItemIndex())];
    const std::shared_ptr<ItemData> held = slot ? slot->itemData() : nullptr;
    // If the slot holds an item, the cell with the same id is selected; if the slot is empty, the
    // "none" entry is. Ids are compared because the grid and the slot may hold different objects
    // for one item.
    selected = held ? dispatchItemData && dispatchItemData->itemData && dispatchItemData->itemData->id() == held->id()
                    : !dispatchItemData;
  }
  Show(_selectedImg, selected);
  // Written on each fill, not only when true, because the cell may have shown the selected entry
  // before it was reused.
  if (_pointer) _pointer->ignorePointerUp = selected;

  if (!dispatchItemData || !dispatchItemData->itemData) {
    Show(_noneObjTF, true);
    if (_iconObj) Show(_iconObj->GetNode(), false);
    Show(_boostingGroupTF, false);
    return;
  }
  Show(_noneObjTF, false);
  if (_iconObj) {
    Show(_iconObj->GetNode(), true);
    _iconObj->Setup(dispatchItemData->itemType, dispatchItemData->itemData->id(), false, dispatchItemData->quantity,
                    false, false, true, true);
  }
  Show(_boostingGroupTF, true);
  // Follows the rules of the slot's `ShowBadge`, but sets the text directly. No count is running,
  // so nothing has to be stopped when the cell is reused.
  const auto badge = [](engine::Node* object, engine::ui::Label* sign, engine::ui::Label* percent, float value,
                        bool timeValue) {
    if (value == 0) {
      Show(object, false);
      return;
    }
    Show(object, true);
    const engine::Color color = value > 0 ? positive : negative;
    if (sign) sign->SetText(SignOf(value, timeValue));
    // The percent label, its parent label and its first child label.
    Tint(percent, color);
    Tint(ParentLabel(percent), color);
    Tint(FirstChildLabel(percent), color);
    if (percent) percent->SetText(PercentText(value));
  };
  badge(_timeObjectTF.Get(), _timeBoostingPlusMinusSign.Get(), _timeBoostingPercent.Get(),
        dispatchItemData->itemData->dispatchTime(), true);
  badge(_greatSuccessObjectTF.Get(), _greatSuccessBoostingPlusMinusSign.Get(), _greatSuccessBoostingPercent.Get(),
        dispatchItemData->itemData->dispatchGreatSuccess(), false);
}

void DispatchItemScrollCell::UpdatePosition(float position) {
  static_cast<void>(position);
  GetNode()->localPosition.x += 1;
}

// ---- Character cell ----------------------------------------------------------------------------------------------

void DispatchTeamCharacterScrollCell::Initialize() {
  _view = engine::Ref<StageSelect_View>(HostDispatchView());
  if (_button)
    _button->clicked.Add(this, [this] {
      auto& context = Context<DispatchTeamCharacterContext>();
      if (context.OnCellClicked) context.OnCellClicked(Index(), this);
    });
}

void DispatchTeamCharacterScrollCell::UpdateContent(int index) {
  auto* grid = View();
  if (!grid || index < 0 || index >= grid->ItemCount()) return;
  if (!_view) _view = engine::Ref<StageSelect_View>(HostDispatchView());
  teamCharacterItemData = Item<DispatchTeamCharacterRecord>();
  if (!teamCharacterItemData || !teamCharacterItemData->charData) {
    Show(_emptyObjTF, true);
    for (const auto* node : {&_normalObjTF, &_deployedObjTF, &_dispatchingObjTF, &_disableObjTF}) Show(*node, false);
    // The empty entry stays clickable. The flag must be set back because the reused cell may have
    // shown a character who couldn't be picked.
    if (_button) _button->interactable = true;
    return;
  }
  const Data::CharacterData& character = *teamCharacterItemData->charData;
  Show(_emptyObjTF, false);
  Show(_normalObjTF, true);
  if (_charImg) _charImg->sprite = teamCharacterItemData->unitImg;
  if (_colorImg) _colorImg->sprite = teamCharacterItemData->colorImg;
  if (_charNameText) _charNameText->SetText(character.characterName());
  if (_charLvText) _charLvText->SetText(std::to_string(character.GetLevel(0)));
  if (_dutyImage) _dutyImage->sprite = DutyMark(character.GetDuty());
  Show(_timeObjectTF, false);
  Show(_greatSuccessObjectTF, false);

  DispatchPanel* panel = DispatchPanelOf(_view.Get());
  const int id = character.characterNumID;
  // With a panel, this expression copies the list, and the reference keeps the copy alive to the
  // end of the method. Without a panel, nobody counts as away.
  const auto& away = panel ? panel->dispatchingCharIds() : std::vector<int>();
  // The order decides which mark wins: disabled comes before dispatching, and dispatching before
  // deployed. Each branch also hides the other marks, which a reused cell may still be showing.
  if (teamCharacterItemData->disable) {
    if (_button) _button->interactable = false;
    Show(_disableObjTF, true);
    Show(_deployedObjTF, false);
    Show(_dispatchingObjTF, false);
  } else if (std::find(away.begin(), away.end(), id) != away.end()) {
    if (_button) _button->interactable = false;
    Show(_dispatchingObjTF, true);
    Show(_disableObjTF, false);
    Show(_deployedObjTF, false);
  } else {
    // A character already placed in a slot is marked below but stays clickable, so the click still
    // reaches the grid's context.
    if (_button) _button->interactable = true;
    Show(_disableObjTF, false);
    Show(_dispatchingObjTF, false);
    bool deployed = false;
    if (panel) {
      for (const auto& slot : panel->teamUnits) {
        // Matched by `characterNumID` rather than by pointer, so a slot holding another object for
        // the same character still counts.
        if (slot && slot->charData() && slot->charData()->characterNumID == id) deployed = true;
      }
    }
    Show(_deployedObjTF, deployed);
  }
}

void DispatchTeamCharacterScrollCell::UpdatePosition(float position) {
  static_cast<void>(position);
  GetNode()->localPosition.x += 1;
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::DispatchMissionTeamUnit)
DEFINE_DESCRIPTION(legacy::DispatchMissionBoostingItem)
DEFINE_DESCRIPTION(legacy::DispatchItemGridView)
DEFINE_DESCRIPTION(legacy::DispatchTeamCharacterGridView)
DEFINE_DESCRIPTION(legacy::DispatchItemScrollCellPointer)
DEFINE_DESCRIPTION(legacy::DispatchItemScrollCell)
DEFINE_DESCRIPTION(legacy::DispatchTeamCharacterScrollCell)
