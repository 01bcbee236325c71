/*
 * Moves a content rectangle behind a viewport by drag, wheel, scrollbar or leftover speed. These
 * routes meet in SetContentPosition, which holds locked axes still, updates the bars and reports a
 * changed normalized position. OutOfBounds gives the correction that would bring the content back
 * within its limits, and each movement mode applies it differently. LateUpdate measures speed
 * during a drag and afterwards plays out the glide or the spring back. The scrollbar half turns a
 * value and a size into handle anchors, and pointer positions back into a value.
 */
#include "platform/ui/widgets/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine::ui {

namespace {
// How far a drag beyond the edge shows: less and less the further it goes.
float Rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 400, a pull of 200 past the edge shows as about 86, and no pull reaches the full
  // view size. The sign of the pull is kept.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps the division below from meeting a zero smoothing time.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step went past the target: from 0 towards 10, a result of 10.5 becomes 10 and
  // the speed is dropped, so the spring does not swing back and forth.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = 0;
  }
  return result;
}
}  // namespace

RectTransform* ScrollArea::Viewport() {
  return viewport ? viewport.Get() : RectOf(GetNode());
}

UiRect ScrollArea::ViewBounds() {
  return Viewport()->Rect();
}

LayoutSizes ScrollArea::GetLayoutSizes(float width) {
  if (!sizeToContent || !content) return {};
  // A viewport inset in the area adds its margins to what the content asks for.
  const Vector2 margins = RectOf(GetNode())->Size() - Viewport()->Size();
  LayoutSizes sizes = LayoutSizesOf(content->GetNode(), width > 0 ? std::max(0.0f, width - margins.x) : 0);
  sizes.preferred += margins;
  sizes.min += margins;
  // A scrolling axis can show its content through any opening, so it demands no minimum size.
  if (horizontal) sizes.min.x = 0;
  if (vertical) sizes.min.y = 0;
  sizes.flexible = {0, 0};
  return sizes;
}

UiRect ScrollArea::ContentBounds() {
  if (!content) return {};
  // The content is a child of the viewport: its rectangle moved by its place (and scaled).
  const UiRect rect = content->Rect();
  const Node& node = content->node();
  const Vector2 scale(node.localScale.x, node.localScale.y);
  const Vector2 origin(node.localPosition.x, node.localPosition.y);
  const Vector2 a = origin + rect.min * scale, b = origin + rect.Max() * scale;
  // A negative scale swaps the two corners; taking the minimum and the absolute difference keeps
  // the size positive.
  return {glm::min(a, b), glm::abs(b - a)};
}

Vector2 ScrollArea::OutOfBounds(Vector2 delta) {
  if (movement == ScrollMovement::Unrestricted) return {0, 0};
  const UiRect view = ViewBounds();
  UiRect bounds = ContentBounds();
  // Tests the content as if it had already moved by `delta`. The result is what must be added
  // after that move, and is zero on an axis that is within its limits or does not scroll.
  bounds.min += delta;
  Vector2 offset(0, 0);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float viewMin = view.min[axis], viewMax = view.Max()[axis];
    const float contentMin = bounds.min[axis], contentMax = bounds.Max()[axis];
    if (bounds.size[axis] <= view.size[axis]) {
      // Content smaller than the view rests at its top (y) or left (x), or in its middle.
      if (centreShortContent) {
        offset[axis] = (viewMin + viewMax) / 2 - (contentMin + contentMax) / 2;
      } else {
        // The y axis points up, so resting at the top means matching the maximum edges, while
        // resting at the left matches the minimum ones.
        offset[axis] = axis == 1 ? viewMax - contentMax : viewMin - contentMin;
      }
    } else if (contentMin > viewMin) {
      // With a view from 0 to 400 and content from 50 to 1050, a gap of 50 shows at the low end
      // and the correction is -50.
      offset[axis] = viewMin - contentMin;
    } else if (contentMax < viewMax) {
      offset[axis] = viewMax - contentMax;
    }
  }
  return offset;
}

Vector2 ScrollArea::NormalizedPosition() {
  const UiRect view = ViewBounds(), bounds = ContentBounds();
  Vector2 normalized(0, 0);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size[axis] - view.size[axis];
    if (room <= 0) {
      // There is no room to divide by, so the axis reports one of its two ends.
      normalized[axis] = view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
      continue;
    }
    // 0 is the left or bottom end and 1 the right or top. A view from 0 to 400 over content from
    // -150 to 850 has 600 of room and gives 0.25.
    normalized[axis] = (view.min[axis] - bounds.min[axis]) / room;
  }
  return normalized;
}

void ScrollArea::SetNormalizedPosition(Vector2 position) {
  SetNormalizedOnAxis(0, position.x);
  SetNormalizedOnAxis(1, position.y);
}

void ScrollArea::SetNormalizedOnAxis(int axis, float value) {
  if (!content) return;
  const UiRect view = ViewBounds(), bounds = ContentBounds();
  const float room = bounds.size[axis] - view.size[axis];
  // The reverse of NormalizedPosition: 0.25 with 600 of room puts the content's low edge 150 below
  // the view's.
  const float wantedMin = view.min[axis] - value * room;
  Vector2 position = content->AnchoredPosition();
  // Moves by the difference between edges, so the content's anchors and pivot need not be known
  // here.
  position[axis] += wantedMin - bounds.min[axis];
  SetContentPosition(position);
}

void ScrollArea::SetContentPosition(Vector2 position) {
  if (!content) return;
  // An axis that does not scroll keeps its place whatever the caller asked for, so drag and wheel
  // code may pass both axes.
  if (!horizontal) position.x = content->AnchoredPosition().x;
  if (!vertical) position.y = content->AnchoredPosition().y;
  if (position == content->AnchoredPosition()) return;
  content->SetAnchoredPosition(position);
  Changed();
}

void ScrollArea::Changed() {
  // The bars come first, so listeners find them already up to date.
  UpdateScrollbars();
  const Vector2 now = NormalizedPosition();
  if (now == lastNormalized_) return;
  // Stored before the calls, so a listener that scrolls again is compared with the new position
  // and not the old one.
  lastNormalized_ = now;
  Pin<Object> keep(this);
  onValueChanged.Invoke();
  changed.Raise(now);
}

void ScrollArea::UpdateScrollbars() {
  const UiRect view = ViewBounds(), bounds = ContentBounds();
  // LateUpdate compares these sizes with the current ones to notice a resize that happened without
  // scrolling.
  barsContentSize_ = bounds.size;
  barsViewSize_ = view.size;
  const Vector2 normalized = NormalizedPosition();
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    // The handle covers the share of the content in view: 400 of 1000 gives 0.4. Content without a
    // size counts as wholly shown, which also avoids dividing by zero.
    const float shown = bounds.size[axis] > 0 ? std::clamp(view.size[axis] / bounds.size[axis], 0.0f, 1.0f) : 1.0f;
    bar->SetSize(shown);
    // Set without notifying; otherwise the bar's listener would scroll the area again in answer to
    // its own scrolling.
    bar->SetValue(std::clamp(normalized[axis], 0.0f, 1.0f), false);
  };
  update(horizontalScrollbar.Get(), 0);
  update(verticalScrollbar.Get(), 1);
}

void ScrollArea::SetHorizontalScrollbar(Scrollbar* bar) {
  // The old listener goes first, so a replaced bar no longer scrolls this area and attaching the
  // same bar again does not double it.
  if (horizontalScrollbar) horizontalScrollbar->changed.Remove(horizontalListener_);
  horizontalScrollbar = bar;
  if (bar) horizontalListener_ = bar->changed.Add(this, [this](float v) { SetHorizontalNormalizedPosition(v); });
  UpdateScrollbars();
}

void ScrollArea::SetVerticalScrollbar(Scrollbar* bar) {
  if (verticalScrollbar) verticalScrollbar->changed.Remove(verticalListener_);
  verticalScrollbar = bar;
  if (bar) verticalListener_ = bar->changed.Add(this, [this](float v) { SetVerticalNormalizedPosition(v); });
  UpdateScrollbars();
}

void ScrollArea::Start() {
  // Authored scrollbars are attached here.
  if (Scrollbar* bar = horizontalScrollbar.Get()) SetHorizontalScrollbar(bar);
  if (Scrollbar* bar = verticalScrollbar.Get()) SetVerticalScrollbar(bar);
}

Vector2 ScrollArea::PointerInViewport(const PointerEvent& event) {
  // A point that cannot be converted falls back to the start of the drag and reads as no movement.
  return Viewport()->ScreenToLocal(event.position).value_or(pointerStart_);
}

void ScrollArea::OnDragPress(PointerEvent&) {
  // A press stops a glide at once, even if no drag follows.
  velocity_ = {0, 0};
}

void ScrollArea::OnBeginDrag(PointerEvent& event) {
  if (event.button != PointerButton::Primary || !content) return;
  dragging_ = true;
  velocity_ = {0, 0};
  // Measured from where the press began, so the content does not jump by the drag threshold.
  pointerStart_ = Viewport()->ScreenToLocal(event.pressPosition).value_or(Vector2(0));
  contentStart_ = content->AnchoredPosition();
  previousPosition_ = contentStart_;
}

void ScrollArea::OnDrag(PointerEvent& event) {
  if (!dragging_ || !content) return;
  // Worked out from the start of the drag rather than from the last frame, so the resistance past
  // an edge is not applied again to its own result.
  Vector2 position = contentStart_ + (PointerInViewport(event) - pointerStart_);
  const Vector2 offset = OutOfBounds(position - content->AnchoredPosition());
  if (movement == ScrollMovement::Elastic) {
    const UiRect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      // Adding the offset gives the edge position, and Rubber then lets part of the pull through:
      // 200 past the edge of a 400 view lands about 86 past it.
      if (offset[axis] != 0) position[axis] = position[axis] + offset[axis] - Rubber(offset[axis], view.size[axis]);
    }
  } else if (movement == ScrollMovement::Clamped) {
    position += offset;
  }
  SetContentPosition(position);
}

void ScrollArea::OnEndDrag(PointerEvent&) {
  // The velocity is left as it is, for LateUpdate to carry on with.
  dragging_ = false;
}

void ScrollArea::OnScroll(PointerEvent& event) {
  if (!content) return;
  const Vector2 wheel = event.scrollDelta * scrollSensitivity;
  // Turning the wheel away from the player shows what is above: the content moves down. A single-axis area
  // takes either wheel axis.
  Vector2 delta(wheel.x, -wheel.y);
  // The axis that is actually turned wins, and the other one stands in when it reads zero.
  if (vertical && !horizontal) delta = {0, -(wheel.y != 0 ? wheel.y : wheel.x)};
  if (horizontal && !vertical) delta = {wheel.x != 0 ? wheel.x : wheel.y, 0};
  velocity_ = {0, 0};
  Vector2 position = content->AnchoredPosition() + delta;
  if (movement == ScrollMovement::Clamped || movement == ScrollMovement::Elastic) {
    // The wheel stops dead at the edge in elastic mode too; only a drag stretches past it.
    position += OutOfBounds(position - content->AnchoredPosition());
  }
  SetContentPosition(position);
}

void ScrollArea::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollArea::LateUpdate() {
  if (!content) return;
  // Content that grew or shrank since the bars last showed it (cells added after the area started, a resize).
  if ((horizontalScrollbar || verticalScrollbar) &&
      (ContentBounds().size != barsContentSize_ || ViewBounds().size != barsViewSize_)) {
    UpdateScrollbars();
  }
  // Interface motion keeps its pace at any time scale.
  const float dt = float(World::Main().RealDeltaTime());
  if (dt <= 0) return;
  const Vector2 position = content->AnchoredPosition();
  if (dragging_) {
    // A running average that weighs newer frames more: at 60 frames a second each one counts for
    // about a sixth, and a frame of 0.1 seconds or longer replaces the old speed entirely.
    if (inertia) velocity_ = glm::mix(velocity_, (position - previousPosition_) / dt, std::min(1.0f, dt * 10));
    previousPosition_ = position;
    return;
  }
  const Vector2 offset = OutOfBounds({0, 0});
  // At rest and within limits there is nothing to do, so an idle area sends no events.
  if (offset == Vector2(0, 0) && velocity_ == Vector2(0, 0)) return;
  Vector2 next = position;
  for (int axis = 0; axis < 2; ++axis) {
    const bool shortContent = centreShortContent && ContentBounds().size[axis] <= ViewBounds().size[axis];
    if (shortContent && velocity_[axis] == 0) {
      // Short content that was not flung comes to the middle at once: it has nowhere to scroll.
      next[axis] += offset[axis];
    } else if (movement == ScrollMovement::Elastic && offset[axis] != 0) {
      float speed = velocity_[axis];
      next[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
      // Speeds under one unit a second count as stopped. Together with the snap below, this lets
      // the spring finish and the early return above take effect.
      velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
      if (std::abs(next[axis] - (position[axis] + offset[axis])) < 0.01f) {
        next[axis] = position[axis] + offset[axis];
        velocity_[axis] = 0;
      }
    } else if (inertia) {
      // Raising the rate to the power of the frame time makes the slowdown independent of frame
      // rate: a rate of 0.5 halves the speed each second, in however many steps.
      velocity_[axis] *= std::pow(decelerationRate, dt);
      if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
      next[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0;
    }
  }
  if (movement == ScrollMovement::Clamped) {
    // Checks the planned move before it is applied, so the content never shows past the edge; the
    // speed is lost only on the axis that hit it.
    const Vector2 clamp = OutOfBounds(next - position);
    next += clamp;
    if (clamp.x != 0) velocity_.x = 0;
    if (clamp.y != 0) velocity_.y = 0;
  }
  previousPosition_ = next;
  SetContentPosition(next);
}

// ---- Scrollbar

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Scrollbar::SetValue(float newValue, bool notify) {
  // std::clamp would let a NaN through, so it is caught first.
  newValue = std::isnan(newValue) ? 0 : std::clamp(newValue, 0.0f, 1.0f);
  if (newValue == value) return;
  value = newValue;
  ShowValue();
  if (notify) changed.Raise(value);
}

void Scrollbar::SetSize(float newSize) {
  newSize = std::isnan(newSize) ? 1 : std::clamp(newSize, 0.0f, 1.0f);
  // Done before the equality check, so the bar's node is shown or hidden correctly even when the
  // size has not changed.
  if (hideWhenAllShown) GetNode()->SetActive(newSize < 1);
  if (newSize == size) return;
  size = newSize;
  ShowValue();
}

void Scrollbar::ShowValue() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  // The handle travels only through the part of the track it does not fill. Value 0.25 with size
  // 0.2 spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float start = value * (1 - size);
  if (reversed) start = 1 - start - size;
  Vector2 low(0, 0), high(1, 1);
  low[axis] = start;
  high[axis] = start + size;
  handle->SetAnchors(low, high);
}

void Scrollbar::FollowPointer(const PointerEvent& event) {
  // The handle's anchors are fractions of its parent, so the pointer has to be measured in that
  // same rectangle.
  RectTransform* track = handleRect ? handleRect->ParentRectTransform() : nullptr;
  if (!track) track = RectOf(GetNode());
  const auto local = track->ScreenToLocal(event.position);
  if (!local) return;
  const UiRect rect = track->Rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const float room = rect.size[axis] * (1 - size);
  // A handle that fills the track has nowhere to go, and the division below would fail.
  if (room <= 0) return;
  // Puts the middle of the handle under the pointer: on a track from 0 to 200 with size 0.2, a
  // pointer at 100 gives (100 - 20) / 160 = 0.5. SetValue clamps what falls outside the track.
  float t = ((*local)[axis] - rect.min[axis] - rect.size[axis] * size * 0.5f) / room;
  if (reversed) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  // A press anywhere on the bar moves the handle there at once, without waiting for a drag.
  if (event.button == PointerButton::Primary && IsInteractable()) FollowPointer(event);
}

void Scrollbar::OnDrag(PointerEvent& event) {
  if (event.button == PointerButton::Primary && IsInteractable()) FollowPointer(event);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::ScrollArea)
DEFINE_DESCRIPTION(engine::ui::Scrollbar)
