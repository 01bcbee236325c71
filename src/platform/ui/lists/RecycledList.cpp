/*
 * Shows a long list with cells only for the lines in view. The scroll area's content is made as
 * long as all lines together, and its anchored position is the record of how far the list has
 * scrolled. Scrolling, jumps and the animation in LateUpdate change that position and lead to
 * Relayout, which works out the visible lines, has ShowSlots supply their cells and then places
 * them.
 */
#include "platform/ui/lists/RecycledList.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/widgets/ScrollArea.h"

namespace engine::ui {

ScrollArea* RecycledList::Scroll() {
  return GetNode() ? node().GetComponent<ScrollArea>() : nullptr;
}

Node* RecycledList::CellParent() {
  ScrollArea* scroll = Scroll();
  if (!scroll || !scroll->content)
    throw std::runtime_error(Path() + ": a recycled list needs a scroll area with content");
  return scroll->content->GetNode();
}

void RecycledList::Awake() {
  // The flag keeps a repeated Awake from subscribing twice.
  if (ScrollArea* scroll = Scroll(); scroll && !listening_) {
    listening_ = true;
    scroll->changed.Add(this, [this](Vector2) { Relayout(false); });
  }
}

int RecycledList::PerLine() {
  if (perLine > 0) return perLine;
  ScrollArea* scroll = Scroll();
  const float across = scroll && scroll->content ? scroll->ViewBounds().size[1 - Axis()] : 0;
  // One spacing is added because n cells have n - 1 gaps: 320 across with cells of 100 and gaps of
  // 10 gives 330 / 110, so 3. The small term in the floor catches a quotient rounded just under a
  // whole number, and the minimum of 1 keeps callers from dividing by zero.
  const float room = across - (horizontalList ? padding.Vertical() : padding.Horizontal()) + spacing[1 - Axis()];
  const float step = cellSize[1 - Axis()] + spacing[1 - Axis()];
  return std::max(1, step > 0 ? int(std::floor(room / step + 1e-4f)) : 1);
}

int RecycledList::LineCount() {
  const int per = PerLine();
  return (ItemCount() + per - 1) / per;
}

float RecycledList::ContentLength() {
  const int lines = LineCount();
  const float pad = horizontalList ? padding.Horizontal() : padding.Vertical();
  return pad + lines * cellSize[Axis()] + std::max(0, lines - 1) * spacing[Axis()];
}

float RecycledList::ViewLength() {
  ScrollArea* scroll = Scroll();
  return scroll ? scroll->ViewBounds().size[Axis()] : 0;
}

void RecycledList::FitContent() {
  ScrollArea* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  RectTransform* content = scroll->content.Get();
  // Read before Place overwrites the position, so that a new length leaves the scroll where it
  // was.
  const float offset = ScrollOffset();
  // The content starts at the view's start edge and is as long as its lines.
  if (horizontalList) {
    content->Place({0, 0}, {0, 1}, {0, 0.5f}, {-offset, 0}, {ContentLength(), 0});
  } else {
    content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, offset}, {0, ContentLength()});
  }
}

float RecycledList::ScrollOffset() {
  ScrollArea* scroll = Scroll();
  if (!scroll || !scroll->content) return 0;
  const Vector2 at = scroll->content->AnchoredPosition();
  // Scrolling on moves the content left (negative x) or up (positive y); either way the offset
  // grows.
  return horizontalList ? -at.x : at.y;
}

void RecycledList::SetScrollOffset(float offset) {
  ScrollArea* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  Vector2 at = scroll->content->AnchoredPosition();
  if (horizontalList) {
    at.x = -offset;
  } else {
    at.y = offset;
  }
  scroll->SetContentPosition(at);
  // Cells follow at once, whether or not the move raised `changed`.
  Relayout(false);
}

float RecycledList::OffsetFor(int index, float alignment) {
  const int per = PerLine();
  const int line = std::clamp(index, 0, std::max(0, ItemCount() - 1)) / per;
  const float start = horizontalList ? padding.left : padding.top;
  const float cellStart = start + line * (cellSize[Axis()] + spacing[Axis()]);
  // Alignment 0 puts the cell at the view's start, 1 at its end. A cell starting at 550, 100 long,
  // in a view of 400 with alignment 0.5 gives 550 - 150 = 400. The clamp then keeps the view
  // inside the content; content shorter than the view gives 0.
  const float offset = cellStart - alignment * (ViewLength() - cellSize[Axis()]);
  return std::clamp(offset, 0.0f, std::max(0.0f, ContentLength() - ViewLength()));
}

void RecycledList::ScrollTo(int index, float duration, Ease ease, float alignment) {
  if (ItemCount() == 0) return;
  if (duration <= 0) return JumpTo(index, alignment);
  // The area's own movement is stopped before the start is read, so that the two don't compete.
  if (ScrollArea* scroll = Scroll()) scroll->StopMovement();
  from_ = ScrollOffset();
  to_ = OffsetFor(index, alignment);
  elapsed_ = 0;
  duration_ = duration;
  ease_ = ease;
  animating_ = true;
}

void RecycledList::JumpTo(int index, float alignment) {
  if (ItemCount() == 0) return;
  animating_ = false;
  if (ScrollArea* scroll = Scroll()) scroll->StopMovement();
  // The content gets its present length first, the one OffsetFor limits the offset by.
  FitContent();
  SetScrollOffset(OffsetFor(index, alignment));
}

void RecycledList::LateUpdate() {
  if (!animating_) return;
  ScrollArea* scroll = Scroll();
  if (scroll && scroll->Dragging()) {
    animating_ = false;
    return;
  }
  elapsed_ += float(World::Main().RealDeltaTime());
  const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
  SetScrollOffset(t >= 1 ? to_ : from_ + (to_ - from_) * EaseValue(ease_, t));
  if (t >= 1) animating_ = false;
}

void RecycledList::Relayout(bool content) {
  ScrollArea* scroll = Scroll();
  if (!scroll || !scroll->content) return;
  FitContent();
  const int axis = Axis(), per = PerLine();
  const float step = cellSize[axis] + spacing[axis];
  const float start = horizontalList ? padding.left : padding.top;
  const float offset = ScrollOffset(), view = ViewLength();
  const int lines = LineCount();
  int first = step > 0 ? int(std::floor((offset - start) / step)) : 0;
  int last = step > 0 ? int(std::ceil((offset + view - start) / step)) : lines;
  first = std::clamp(first, 0, lines);
  // Clamped from `first`, so a scroll past either end can't turn the range round.
  last = std::clamp(last, first, lines);

  std::vector<std::pair<long, int>> wanted;
  for (int line = first; line < last; ++line) {
    for (int column = 0; column < per; ++column) {
      const int index = line * per + column;
      if (index < ItemCount()) wanted.push_back({index, index});
    }
  }
  ShowSlots(wanted, content);

  const float acrossRoom =
      scroll->content->Size()[1 - axis] - (horizontalList ? padding.Vertical() : padding.Horizontal());
  float acrossSize = cellSize[1 - axis];
  // A single cell per line with no size across fills the room.
  if (acrossSize <= 0 && per == 1) acrossSize = acrossRoom;
  const int used = std::clamp(ItemCount(), 1, per);
  // A list shorter than one line is aligned by the cells it has: 2 of 100 with a gap of 10 take
  // 210, so in a room of 430 at alignment 0.5 they start 110 in.
  const float block = used * acrossSize + (used - 1) * spacing[1 - axis];
  const float acrossStart =
      (horizontalList ? padding.top : padding.left) + std::max(0.0f, acrossRoom - block) * acrossAlignment;
  for (const auto& [slot, ref] : Slots()) {
    RecycledCell* cell = ref.Get();
    if (!cell) continue;
    const int index = cell->Index();
    const int line = index / per, column = index % per;
    RectTransform* rect = RectOf(cell->GetNode());
    const float along = start + line * step;
    const float across = acrossStart + column * (acrossSize + spacing[1 - axis]);
    rect->PlaceFromEdge(axis, along, cellSize[axis]);
    rect->PlaceFromEdge(1 - axis, across, acrossSize);
    // The cell's middle as a share of the view: 0 at the start edge, 1 at the end.
    const float position = view > 0 ? (along + cellSize[axis] * 0.5f - offset) / view : 0;
    Guarded("cell position", cell, [cell, position] { cell->UpdatePosition(position); });
  }
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::RecycledList)
