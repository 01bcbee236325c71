/*
 * Drives a snapping selector and a recycled list, plus the cells and small helpers they use. A
 * click on a cell goes through the view's context to OnCellClicked. The selector answers it by
 * scrolling there, and the carousel's selectionChanged then updates the context, redraws the cells
 * and tells the owner. The list leaves OnCellClicked to its owner and marks the target as selected
 * before it scrolls.
 */
#include "views/scroll/CellScroll.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"

void QvCellScrollView::Awake() {
  Carousel::Awake();
  ScrollContext().OnCellClicked = [this](int index) { SelectCell(index); };
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

void QvCellScrollView::OnDisable() {
  Carousel::OnDisable();
  // -1 matches no cell, so none counts as selected when the view comes back.
  ScrollContext().SelectedIndex = -1;
}

void QvCellScrollView::SelectCell(int index) {
  // An index outside the items is ignored, which also covers an empty view.
  if (index < 0 || index >= ItemCount()) return;
  ScrollTo(index, 0.35f, engine::Ease::OutCubic);
}

void QvCellScrollView::SelectCell(int index, bool checkSelect) {
  // True makes the next selection change silent: the index is stored, but the cells are not
  // redrawn and OnSelectionChanged is not called.
  disableSelectOnce = checkSelect;
  SelectCell(index);
}

void QvCellScrollView::UpdateSelection(int index) {
  currentSelectIndex_ = index;
  ScrollContext().SelectedIndex = index;
  if (disableSelectOnce) {
    disableSelectOnce = false;
    return;
  }
  RefreshCells();
  if (OnSelectionChanged) OnSelectionChanged(index);
}

float QvCellScrollRect::GetAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Middle:
      return 0.5f;
    case Alignment::Lower:
      return 1;
    default:
      // Any other alignment puts the cell at the start of the viewport.
      return 0;
  }
}

void QvCellScrollRect::UpdateSelection(int index) {
  // Selecting the same index again skips the redraw; the scroll in ScrollTo or JumpTo still
  // happens.
  if (index == RectContext().SelectedIndex) return;
  RectContext().SelectedIndex = index;
  RefreshCells();
}

void QvCellScrollRect::ScrollTo(int index, float duration, engine::Ease easing, Alignment alignment) {
  // Selected first, so the highlight moves at once instead of on arrival.
  UpdateSelection(index);
  RecycledList::ScrollTo(index, duration, easing, GetAlignment(alignment));
}

void QvCellScrollRect::JumpTo(int index, Alignment alignment) {
  UpdateSelection(index);
  RecycledList::JumpTo(index, GetAlignment(alignment));
}

void QvCellScrollRect::SetSpacing(float value) {
  spacing.y = value;
  Relayout(false);
}

void QvCellScrollCell::Start() {
  if (!button) return;
  button->clicked.Add(this, [this] {
    engine::ui::RecycledView* view = View();
    if (!view) return;
    // Either kind of view: the selector's context or the list's.
    if (auto* selector = dynamic_cast<QvCellScrollView*>(view)) {
      if (selector->ScrollContext().OnCellClicked) selector->ScrollContext().OnCellClicked(Index());
    } else if (auto* list = dynamic_cast<QvCellScrollRect*>(view)) {
      if (list->RectContext().OnCellClicked) list->RectContext().OnCellClicked(Index());
    }
  });
}

void QvCellScrollCell::UpdatePosition(float position) {
  // Kept even when no animator can play, so that OnEnable can apply the pose again.
  currentPosition = position;
  if (!animator) animator = GetNode()->GetComponentInChildren<engine::Animator>(true);
  engine::Animator* poser = animator.Get();
  if (!poser) return;
  // The position serves as normalized time: 0.5 shows the middle of the "scroll" state. Speed 0
  // then freezes it, so the pose follows scrolling and not the clock.
  if (poser->IsActiveAndEnabled()) poser->Play("scroll", -1, position);
  poser->speed = 0;
}

void QvCellScrollCell::OnEnable() {
  RecycledCell::OnEnable();
  UpdatePosition(currentPosition);
}

void QvCellScrollViewTemplateVerticalDebugger::InitScroller() {
  if (!IsActiveAndEnabled() || !GetNode()->GetScene()) {
    DebugUtils::Log("Only available in play mode", "", DebugUtils::LogLevel::Debug, "FFFFFF");
    return;
  }
  if (!scrollView) return;
  std::vector<ScrollCellData> items;
  for (int i = 0; i < numOfCell; ++i) items.emplace_back(std::any(i));
  scrollView->UpdateData(std::move(items));
  // With 0 cells the view is emptied and nothing is selected.
  if (numOfCell > 0) scrollView->SelectCell(0);
}

void QvCellScrollViewItemTemplateVerticalDebugger::UpdatePosition(float position) {
  if (!animator) return;
  if (animator->IsActiveAndEnabled()) animator->Play("Scroll", -1, position);
  animator->speed = 0;
}

void ScrollBarFix::Start() {
  if (!scrollBar) return;
  scrollBar->value = value;
  scrollBar->size = 0;
}

void ScrollBarFix::Update() {
  // Repeated each frame, so a size written elsewhere does not last; the value is set only in
  // Start.
  if (scrollBar) scrollBar->size = 0;
}

void ScrollViewHandler::UpdateScrollHeight(int scrollCellCount) {
  if (!_scrollContentRect) return;
  engine::ui::RectTransform* rect = engine::ui::RectOf(_scrollContentRect.Get());
  // Every cell counts with its spacing, the last one too: offset 20, cell height 100, spacing 10
  // and 5 cells give 20 + 110 * 5 = 570. No cells leave just the offset.
  const float height =
      _scrollCellHeightOffset + (_scrollCellHeight + _scrollCellHeightSpace) * static_cast<float>(scrollCellCount);
  rect->SetSizeOnAxis(1, height);
}

void ScrollingLoopImage::Start() {
  if (!container) return;
  engine::Node* node = GetNode();
  const float width = engine::ui::RectOf(container.Get())->Rect().Width();
  engine::Vector3 target = node->localPosition;
  // Moves to minus half the container's width, then jumps back and repeats forever: a width of 800
  // gives -400. The picture has to look the same at both ends for the jump to go unnoticed.
  target.x = -0.5f * width;
  engine::Tweens::Move(node, target, loopDuration)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
}

DEFINE_DESCRIPTION(QvCellScrollView)
DEFINE_DESCRIPTION(QvCellScrollRect)
DEFINE_DESCRIPTION(QvCellScrollCell)
DEFINE_DESCRIPTION(QvCellScrollViewTemplateVerticalDebugger)
DEFINE_DESCRIPTION(QvCellScrollViewItemTemplateVerticalDebugger)
DEFINE_DESCRIPTION(ScrollBarFix)
DEFINE_DESCRIPTION(ScrollViewHandler)
DEFINE_DESCRIPTION(ScrollingLoopImage)
