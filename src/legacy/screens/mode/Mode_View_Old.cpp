/*
 * Runs the older mode screen: a carousel of mode cells, a story entry that opens the chapters and
 * a way back to the lobby. ModeScrollView and its cells share a context with the selected index
 * and the click callback. A tapped cell reports through that callback, and the list either selects
 * it or, if it is already selected, runs the action of its item. Each cell turns its scroll
 * position into a pose of its animator, and the list reads that back to decide which cell is drawn
 * on top.
 */
#include "legacy/screens/mode/Mode_View_Old.h"

#include <algorithm>
#include <cmath>

#include "app/legacy/OlderManagers.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/PageSwitch.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewController.h"

namespace legacy {

// ---- Carousel ----------------------------------------------------------------------------------------------------

void ModeScrollView::Awake() {
  Carousel::Awake();
  Initialize();
}

void ModeScrollView::Initialize() {
  // Both Awake and Mode_View_Old::Setup call this, in whichever order they come. Without the guard
  // the handlers would be added twice and each scroll sound would play twice.
  if (initialized_) return;
  initialized_ = true;
  context().OnCellClicked = [this](int index, ModeScrollViewCell* cell) { OnSelectCellClick(index, cell); };
  lastPosition_ = Position();
  positionChanged.Add(this, [this](float position) { UpdatePosition(position); });
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

void ModeScrollView::UpdateData(std::vector<ModeItemData> items) {
  SetItems(std::move(items));
}

void ModeScrollView::SelectCell(int index) {
  // An index outside the list, any index while the list is empty, and the current selection are
  // all ignored.
  if (index < 0 || index >= ItemCount() || index == context().SelectedIndex) return;
  // The selection changes before the scroll begins, so cells and listeners react at once. If the
  // carousel later reports the same index, UpdateSelection returns early and listeners are not
  // told twice.
  UpdateSelection(index);
  ScrollTo(index, kSelectSeconds, engine::Ease::OutCubic);
}

void ModeScrollView::UpdateSelection(int index) {
  auto& shared = context();
  if (index == shared.SelectedIndex) return;
  shared.SelectedIndex = index;
  RefreshCells();
  if (onSelectionChanged) onSelectionChanged(index);
}

void ModeScrollView::UpdatePosition(float position) {
  float before = lastPosition_, after = position;
  lastPosition_ = position;
  if (after > before) {
    // Rounding down going forward and up going back makes the sound play on reaching an item: 0.8
    // to 1.2 gives 0 and 1, and 1.2 to 0.8 gives 2 and 1. A move from 0.2 to 0.8 stays silent, and
    // a jump across several items plays one sound.
    before = std::floor(before);
    after = std::floor(after);
  } else {
    before = std::ceil(before);
    after = std::ceil(after);
  }
  if (std::fabs(after - before) >= 1) {
    ++scrollSounds_;
    PlayInterfaceSound("Scroll");
  }
}

// The first tap on a cell brings it to the selection; a tap on the selected cell runs its action,
// if it has one.
void ModeScrollView::OnSelectCellClick(int index, ModeScrollViewCell* cell) {
  if (index != context().SelectedIndex) {
    SelectCell(index);
  } else if (cell && cell->onSelectClick) {
    cell->onSelectClick();
  }
}

std::vector<ModeScrollViewCell*> ModeScrollView::Cells() const {
  std::vector<ModeScrollViewCell*> cells;
  for (const auto& child : GetNode()->Children()) {
    auto* cell = child->GetComponent<ModeScrollViewCell>();
    if (cell && cell->Index() >= 0 && cell->IsVisible()) cells.push_back(cell);
  }
  return cells;
}

void ModeScrollView::UpdateSibling() {
  std::vector<ModeScrollViewCell*> cells = Cells();
  // A scroll time of 0.5 is the middle, so the cells are ordered from the nearest to it to the
  // farthest.
  std::stable_sort(cells.begin(), cells.end(), [](ModeScrollViewCell* a, ModeScrollViewCell* b) {
    return std::fabs(a->ScrollTime() - 0.5f) < std::fabs(b->ScrollTime() - 0.5f);
  });
  // The list's parked cells stay below the visible ones: the nearest is the last child, drawn over the rest.
  const int last = static_cast<int>(GetNode()->Children().size()) - 1;
  // With five children and visible cells at 0.2, 0.5 and 0.7, the cell at 0.5 gets index 4, the
  // one at 0.7 index 3 and the one at 0.2 index 2.
  for (size_t k = 0; k < cells.size(); ++k) cells[k]->GetNode()->SetSiblingIndex(last - static_cast<int>(k));
}

void ModeScrollView::LateUpdate() {
  // The base step comes first, so that the sorting sees any movement it makes.
  Carousel::LateUpdate();
  UpdateSibling();
}

void ModeScrollView::OnDestroy() {
  // The handlers capture this list, so they are removed before the base is torn down.
  positionChanged.Clear();
  selectionChanged.Clear();
  Carousel::OnDestroy();
}

// ---- Cell --------------------------------------------------------------------------------------------------------

void ModeScrollViewCell::Initialize() {
  if (_button)
    _button->clicked.Add(this, [this] {
      // The context is looked up at the click, not when the handler is added, so a callback set
      // later is still found.
      auto& shared = Context<ModeScrollViewContext>();
      if (shared.OnCellClicked) shared.OnCellClicked(Index(), this);
    });
}

void ModeScrollViewCell::OnEnable() {
  RecycledCell::OnEnable();
  // While the animator is inactive, UpdatePosition only stores the position; the pose is applied
  // here once the cell is enabled.
  UpdatePosition(currentPosition);
}

void ModeScrollViewCell::UpdateContent(int index) {
  auto* view = View();
  if (!view || index < 0 || index >= view->ItemCount()) return;
  const ModeItemData& item = Item<ModeItemData>();
  if (_modeImg) _modeImg->sprite = item.modeImg;
  if (_disableObj) _disableObj->SetActive(item.isDisable);
  if (_modeNameText) _modeNameText->SetText(item.modeName);
  if (_firstText) _firstText->SetText(item.firstText);
  if (_secondText) _secondText->SetText(item.secondText);
  onSelectClick = item.onSelectClick;
  if (_newLabelObj) _newLabelObj->SetActive(true);
}

void ModeScrollViewCell::UpdatePosition(float position) {
  currentPosition = position;
  if (!_animator) return;
  // The position is used as normalized time in the scroll state, and the zero speed below holds
  // that pose, so the cell moves only with the carousel.
  if (_animator->IsActiveAndEnabled()) _animator->Play(kScrollState, -1, position);
  _animator->speed = 0;
}

float ModeScrollViewCell::ScrollTime() const {
  if (_animator && _animator->IsActiveAndEnabled()) {
    const engine::Animator::StateInfo state = _animator->CurrentState(0);
    if (state.IsName(kScrollState)) return state.normalizedTime;
  }
  // With no active animator in the scroll state, the last stored position stands in for its time.
  return currentPosition;
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void Mode_View_Old::Setup(ViewData obj) {
  if (modeScrollView) {
    modeScrollView->Initialize();
    modeScrollView->OnSelectionChanged([this](int index) { OnSelectionChanged(index); });
    modeScrollView->UpdateData({});
    modeScrollView->SelectCell(0);
  }
  View::Setup(std::move(obj));
}

void Mode_View_Old::Show(Action onComplete) {
  View::Show(std::move(onComplete));
}

void Mode_View_Old::Dismiss(Action onComplete, int32_t nextViewID) {
  View::Dismiss(std::move(onComplete), nextViewID);
}

void Mode_View_Old::OnClick_StoryMode() {
  PlayInterfaceSound("Confirm");
  AfterSwitchPage([] {
    // The chapters are read when the callback runs, not at the tap. Without a StageManager the
    // chapter screen gets an empty list.
    std::vector<std::shared_ptr<ChapterData>> chapters;
    if (StageManager::instance) chapters = StageManager::instance->GetStoryChapters();
    ViewController::Show(ViewIdentifier::Chapter_View, std::move(chapters), true, true);
  });
}

void Mode_View_Old::BackButtonClick() {
  PlayInterfaceSound("Back");
  LeaveBehindSwitchPage([] { ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true); });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ModeScrollView)
DEFINE_DESCRIPTION(legacy::ModeScrollViewCell)
DEFINE_DESCRIPTION(legacy::Mode_View_Old)
