/*
 * Moves a strip of recycled cells by one number, the scroll position in items. A drag writes it
 * straight from the pointer; ScrollTo, which a drag's release also calls, announces the
 * destination, then either jumps or leaves LateUpdate to step there until Finish. SetPosition lays
 * the cells out before it tells its listeners. While looping, position and slots may run past the
 * items at either end: Wrap turns a slot into an item, and Finish brings the position back into
 * range.
 */
#include "platform/ui/lists/Carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine::ui {

// The count is added before the second remainder because % keeps the sign: with 5 items, slot -1
// gives 4. Without items the answer is -1.
int Carousel::Wrap(long slot) const {
  const long count = ItemCount();
  if (count <= 0) return -1;
  return int(((slot % count) + count) % count);
}

float Carousel::ViewLength() {
  return RectOf(GetNode())->Size()[vertical ? 1 : 0];
}

float Carousel::CellPosition(RecycledCell* cell) const {
  for (const auto& [slot, ref] : Slots()) {
    if (ref.Get() == cell) return restPosition + (float(slot) - position_) * cellInterval;
  }
  return -1;
}

void Carousel::Relayout(bool content) {
  const int count = ItemCount();
  std::vector<std::pair<long, int>> wanted;
  if (count > 0 && cellInterval > 0) {
    // Slots whose position lies within the view, and one beyond each edge.
    const long first = long(std::floor(position_ - restPosition / cellInterval)) - 1;
    // With position 3, rest 0.5 and interval 0.2 this runs from slot -1 to 7; without `loop`,
    // slots outside the items are dropped below.
    const long last = long(std::ceil(position_ + (1 - restPosition) / cellInterval)) + 1;
    for (long slot = first; slot <= last; ++slot) {
      if (!loop && (slot < 0 || slot >= count)) continue;
      wanted.push_back({slot, Wrap(slot)});
    }
  }
  ShowSlots(wanted, content);
  const float length = ViewLength();
  for (const auto& [slot, ref] : Slots()) {
    RecycledCell* cell = ref.Get();
    if (!cell) continue;
    const float at = restPosition + (float(slot) - position_) * cellInterval;
    if (placeCells) {
      RectTransform* rect = RectOf(cell->GetNode());
      Vector2 where = rect->AnchoredPosition();
      // Position 0 is the left (or top) edge of the view, from its middle.
      if (vertical) {
        where.y = (0.5f - at) * length;
      } else {
        where.x = (at - 0.5f) * length;
      }
      rect->SetAnchoredPosition(where);
    }
    Guarded("cell position", cell, [cell, at] { cell->UpdatePosition(at); });
  }
}

void Carousel::SetPosition(float position) {
  position_ = position;
  Relayout(false);
  Pin<Object> keep(this);
  positionChanged.Raise(position_);
}

void Carousel::ScrollTo(int index, float duration, Ease ease) {
  const int count = ItemCount();
  if (count <= 0) return;
  float destination;
  if (loop) {
    // The nearest copy of the item: the shorter way round.
    const float here = std::round(position_);
    const int from = Wrap(long(here));
    int step = ((index % count) + count) % count - from;
    // With 5 items, going from 4 to 0 gives a step of -4, which becomes 1: the destination is 5,
    // one past the last item, and Finish later turns it into 0.
    if (step > count / 2) step -= count;
    if (step < -count / 2) step += count;
    destination = here + float(step);
  } else {
    destination = float(std::clamp(index, 0, count - 1));
  }
  animating_ = false;
  idle_ = 0;
  selected_ = Wrap(long(destination));
  {
    Pin<Object> keep(this);
    selectionChanged.Raise(selected_);
  }
  if (duration <= 0) {
    SetPosition(destination);
    Finish();
    return;
  }
  from_ = position_;
  to_ = destination;
  elapsed_ = 0;
  duration_ = duration;
  ease_ = ease;
  animating_ = true;
}

void Carousel::Finish() {
  animating_ = false;
  if (loop && ItemCount() > 0) {
    // Back into 0..count, by whole items, so that the rest position stays exact.
    const float count = float(ItemCount());
    // Taking off whole rounds keeps the same items in the same places, but their slot numbers
    // change, so the cells are laid out anew: with 5 items, -1 becomes 4.
    const float wrapped = position_ - std::floor(position_ / count) * count;
    if (wrapped != position_) {
      position_ = wrapped;
      Relayout(false);
    }
  }
  Pin<Object> keep(this);
  scrollCompleted.Raise();
}

float Carousel::PointerAlong(const PointerEvent& event) {
  const auto local = RectOf(GetNode())->ScreenToLocal(event.position);
  // Falling back to the drag's start makes OnDrag see no travel. Local y points up, so a vertical
  // carousel negates it to grow downwards like its cells.
  if (!local) return dragStartPointer_;
  return vertical ? -local->y : local->x;
}

void Carousel::OnDragPress(PointerEvent&) {
  if (!draggable) return;
  idle_ = 0;
}

void Carousel::OnBeginDrag(PointerEvent& event) {
  if (!draggable || event.button != PointerButton::Primary || ItemCount() == 0) return;
  // A swipe during a snap counts from where that snap was going.
  dragStartItem_ = long(std::lround(animating_ ? to_ : position_));
  dragging_ = true;
  animating_ = false;
  velocity_ = 0;
  PointerEvent start = event;
  // Measured from the press, so travel made before the drag began counts too.
  start.position = event.pressPosition;
  dragStartPointer_ = PointerAlong(start);
  dragStartPosition_ = previous_ = position_;
  Pin<Object> keep(this);
  dragBegan.Raise();
}

void Carousel::OnDrag(PointerEvent& event) {
  if (!dragging_) return;
  // Pointer distance per item: a view 1000 long with an interval of 0.2 takes 200, so dragging
  // back by 100 moves on half an item.
  const float units = ViewLength() * cellInterval;
  if (units <= 0) return;
  float position = dragStartPosition_ - (PointerAlong(event) - dragStartPointer_) / units;
  if (onePerSwipe) position = std::clamp(position, float(dragStartItem_ - 1), float(dragStartItem_ + 1));
  if (!loop) {
    // Past either end it moves less and less.
    const float last = float(ItemCount() - 1);
    // Pulling one item too far shows about 0.35 of an item, and the excess approaches one item
    // however long the pull.
    if (position < 0) position = -(1 - 1 / (-position * 0.55f + 1));
    if (position > last) position = last + (1 - 1 / ((position - last) * 0.55f + 1));
  }
  SetPosition(position);
}

void Carousel::OnEndDrag(PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  {
    Pin<Object> keep(this);
    dragEnded.Raise();
  }
  // A flick carries on for about a quarter of a second before it settles.
  const float carried = inertia ? std::clamp(velocity_ * 0.25f, -3.0f, 3.0f) : 0;
  // At position 2.3 and 4 items a second, one item is carried, so 3.3 rounds to 3.
  long target = long(std::lround(position_ + carried));
  if (onePerSwipe) target = std::clamp(target, dragStartItem_ - 1, dragStartItem_ + 1);
  if (snap) {
    ScrollTo(loop ? Wrap(target) : int(target), snapDuration, snapEase);
  } else {
    ScrollTo(loop ? Wrap(target) : int(target), 0);
  }
}

void Carousel::LateUpdate() {
  const float dt = float(World::Main().RealDeltaTime());
  if (dragging_) {
    // Averages each frame's speed with the value so far, so one uneven frame counts half and a
    // pointer held still lets the speed fade before release.
    if (dt > 0) velocity_ = velocity_ * 0.5f + 0.5f * (position_ - previous_) / dt;
    previous_ = position_;
    return;
  }
  if (animating_) {
    elapsed_ += dt;
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    // The last step lands on the destination itself: at rest the selected cell is exactly at its place.
    SetPosition(t >= 1 ? to_ : from_ + (to_ - from_) * EaseValue(ease_, t));
    if (t >= 1) Finish();
    return;
  }
  if (autoAdvance && ItemCount() > 1) {
    idle_ += dt;
    if (idle_ >= advanceSeconds) {
      // The wait counts only at rest, and ScrollTo resets it. Before any selection item 0 counts
      // as current, so the first move goes to 1.
      const int next = selected_ < 0 ? 1 : selected_ + 1;
      ScrollTo(loop ? next : (next >= ItemCount() ? 0 : next), snapDuration, snapEase);
    }
  }
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Carousel)
