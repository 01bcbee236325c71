/*
 * Deferred calls run here as routines, and motions run as tweens started on the component's node,
 * so one stop can end whatever motion is under way. A walk-in puts the node at its start at once
 * and lets a tween carry it to rest, while a walk-out starts from wherever the node is now. World
 * and local walks share the stored pair fromPos and toPos, so a walk-out must be of the same kind
 * as the walk-in before it. UIComponent_Animation keeps its own end points and moves the anchored
 * position by a share from 0 to 1.
 */
#include "views/framework/UIComponent.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/async/Routine.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

using engine::Tweens;
using engine::Vector3;

namespace {

// The action is taken by value so that the routine itself holds it while it waits; a reference
// would dangle as soon as RunNextFrame returned.
engine::Routine CallNextFrame(Action action) {
  co_await engine::NextFrame();
  if (action) action();
}

engine::Routine CallAtEndOfFrame(Action action) {
  co_await engine::EndOfFrame();
  if (action) action();
}

engine::Routine CallAfter(Action action, float seconds) {
  co_await engine::Seconds{seconds};
  if (action) action();
}

// Calling an empty std::function throws, and the callbacks default to empty ones, so completions
// go through this test.
void Call(const Action& action) {
  if (action) action();
}

}  // namespace

// Looked up on first use and kept; the lookup runs again if the kept reference has become empty.
engine::ui::RectTransform* UIComponent::rectT() {
  if (!_rectT) _rectT = engine::ui::RectOf(GetNode());
  return _rectT.Get();
}

void UIComponent::RunNextFrame(Action action) {
  StartRoutine(CallNextFrame(std::move(action)));
}
void UIComponent::RunWhenEndOfFrame(Action action) {
  StartRoutine(CallAtEndOfFrame(std::move(action)));
}
void UIComponent::RunAfter(Action action, float second) {
  StartRoutine(CallAfter(std::move(action), second));
}

void UIComponent::StopTweens() {
  // Value tweens are started on the node too, so a walk also ends a running ValueUpdate, and the
  // reverse unless forceStop is false.
  Tweens::Kill(GetNode());
}

// Leaves fromPos and toPos alone, so a WalkOut after a Move still returns to the start of the last
// walk.
void UIComponent::Move(Vector3 from, Vector3 to, float time, Action onComplete) {
  StopTweens();
  engine::Node* node = GetNode();
  node->SetWorldPosition(from);
  Tweens::To(node, from, to, time, [node](Vector3 v) { node->SetWorldPosition(v); })
      ->SetEase(engine::Ease::InCubic)
      ->OnComplete([onComplete] { Call(onComplete); });
}

void UIComponent::WalkIn(Vector3 from, Vector3 to, Action onUpdate, Action onComplete) {
  WalkIn(0.4f, from, to, std::move(onUpdate), std::move(onComplete));
}

void UIComponent::WalkIn(float time, Vector3 from, Vector3 to, Action onUpdate, Action onComplete) {
  fromPos = from;
  const Vector3 gap = to - from;
  // The dot product is a squared length, so 0.1 means a distance of about 0.32. After
  // WalkOutToLeft the node already stands at the left edge point, so WalkInFromLeft gets a gap of
  // 0; toPos then keeps the earlier resting place and the tween runs there instead of staying at
  // the edge.
  if (glm::dot(gap, gap) > 0.1f) toPos = to;
  StopTweens();
  engine::Node* node = GetNode();
  node->SetWorldPosition(fromPos);
  Tweens::To(node, fromPos, toPos, time,
             [node, onUpdate](Vector3 v) {
               node->SetWorldPosition(v);
               Call(onUpdate);
             })
      ->SetEase(engine::Ease::OutCubic)
      ->OnComplete([onComplete] { Call(onComplete); });
}

void UIComponent::LocalWalkIn(float time, Vector3 from, Vector3 to, engine::Ease easeType, Action onUpdate,
                              Action onComplete, bool forceStop) {
  // Both ends are stored in local coordinates and without the gap test of WalkIn. LocalWalkOut
  // reads them in the same space; WalkOut would take them for world positions.
  fromPos = from;
  toPos = to;
  if (forceStop) StopTweens();
  engine::Node* node = GetNode();
  node->localPosition = fromPos;
  Tweens::To(node, fromPos, toPos, time,
             [node, onUpdate](Vector3 v) {
               node->localPosition = v;
               Call(onUpdate);
             })
      ->SetEase(easeType)
      ->OnComplete([onComplete] { Call(onComplete); });
}

void UIComponent::WalkOut(Action onComplete) {
  StopTweens();
  engine::Node* node = GetNode();
  // Starting from the present position lets a walk-in that was cut halfway turn back without a
  // jump.
  Tweens::To(node, node->WorldPosition(), fromPos, 0.4f, [node](Vector3 v) { node->SetWorldPosition(v); })
      ->SetEase(engine::Ease::InCubic)
      ->OnComplete([onComplete] { Call(onComplete); });
}

void UIComponent::LocalWalkOut(Action onComplete) {
  StopTweens();
  engine::Node* node = GetNode();
  Tweens::To(node, node->localPosition, fromPos, 0.4f, [node](Vector3 v) { node->localPosition = v; })
      ->SetEase(engine::Ease::OutCubic)
      ->OnComplete([onComplete] { Call(onComplete); });
}

// A point one and a half screens (or one, for the half walks) beyond an edge, from the interface root.
Vector3 UIComponent::EdgePoint(int axis, int side, float factor) {
  Vector3 point = GetNode()->WorldPosition();
  // Used with a root at the origin when no canvas lies above the node.
  engine::Vector2 screen{1920, 1080};
  Vector3 root{0, 0, 0};
  if (auto* canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>()) {
    canvas = canvas->RootCanvas();
    screen = canvas->CanvasSize();
    root = canvas->GetNode()->WorldPosition();
  }
  // Only the chosen axis changes. With the root at 0 and a width of 1920, axis 0, side -1 and
  // factor 1.5 give x = -2880.
  point[axis] = root[axis] + static_cast<float>(side) * factor * screen[axis];
  return point;
}

void UIComponent::WalkInFromEdge(int axis, int side, float factor, Action onUpdate, Action onComplete) {
  // The destination is where the node stands at the call, so it must be either at its resting
  // place or already at this edge point.
  WalkIn(0.4f, EdgePoint(axis, side, factor), GetNode()->WorldPosition(), std::move(onUpdate), std::move(onComplete));
}

void UIComponent::WalkOutToEdge(int axis, int side, float factor, Action onComplete) {
  // Replaces the stored start, so a later plain WalkOut leaves by this edge as well. toPos is not
  // touched, which is what lets the next walk-in from the edge find its way back.
  fromPos = EdgePoint(axis, side, factor);
  WalkOut(std::move(onComplete));
}

void UIComponent::ScaleIn(Action onComplete) {
  StopTweens();
  engine::Node* node = GetNode();
  node->localScale = {0, 0, 0};
  // OutBack goes somewhat past full size before it settles at 1.
  Tweens::Scale(node, {1, 1, 1}, 0.4f)->SetEase(engine::Ease::OutBack)->OnComplete([onComplete] { Call(onComplete); });
}

void UIComponent::ScaleOut(Action onComplete) {
  StopTweens();
  Tweens::Scale(GetNode(), {0, 0, 0}, 0.4f)->OnComplete([onComplete] { Call(onComplete); });
}

// The shorter overloads each fill in one value and pass on: one number becomes the same scale on
// three axes, then the easing becomes OutBack, then the time 0.4 seconds.
void UIComponent::ScaleFromTo(float from, float to, Action onComplete, bool forceStop) {
  ScaleFromTo(Vector3(from), Vector3(to), std::move(onComplete), forceStop);
}

void UIComponent::ScaleFromTo(Vector3 from, Vector3 to, Action onComplete, bool forceStop) {
  ScaleFromTo(from, to, engine::Ease::OutBack, std::move(onComplete), forceStop);
}

void UIComponent::ScaleFromTo(Vector3 from, Vector3 to, engine::Ease easeType, Action onComplete, bool forceStop) {
  ScaleFromTo(0.4f, from, to, easeType, std::move(onComplete), forceStop);
}

void UIComponent::ScaleFromTo(float time, Vector3 from, Vector3 to, engine::Ease easeType, Action onComplete,
                              bool forceStop) {
  if (forceStop) StopTweens();
  engine::Node* node = GetNode();
  node->localScale = from;
  Tweens::Scale(node, to, time)->SetEase(easeType)->OnComplete([onComplete] { Call(onComplete); });
}

// Interpolates Euler angles rather than quaternions, so each axis turns by its own signed amount
// and the way round is decided below.
void UIComponent::RotateTo(Vector3 finalAngles, float time, bool isLocal, Action onComplete, bool forceStop) {
  if (forceStop) StopTweens();
  engine::Node* node = GetNode();
  // Read once at the start: a world rotation is converted against the parent as it stood then,
  // even if the parent turns during the tween. The fallback, with w first, is the identity.
  const engine::Quaternion parentWorld =
      node->Parent() ? node->Parent()->WorldRotation() : engine::Quaternion(1, 0, 0, 0);
  const engine::Quaternion current = isLocal ? node->localRotation : node->WorldRotation();
  Vector3 start = glm::degrees(glm::eulerAngles(current));
  for (int axis = 0; axis < 3; ++axis) {
    // The angles come back signed, so -90 is taken as 270; the test against 180 below relies on
    // this range.
    if (start[axis] < 0) start[axis] += 360;
  }
  Vector3 change;
  for (int axis = 0; axis < 3; ++axis) {
    // From 270 to 0 the target becomes 360 and the change +90 instead of -270. From 90 to 0 it
    // stays 0 and the change is -90. Other targets are taken as they are: 350 to 10 turns back by
    // 340.
    const float target = (finalAngles[axis] == 0 && start[axis] > 180) ? 360.0f : finalAngles[axis];
    change[axis] = target - start[axis];
  }
  auto apply = [node, isLocal, parentWorld](Vector3 euler) {
    const engine::Quaternion rotation(glm::radians(euler));
    // A world rotation is the parent's times the local one, so the parent's inverse on the left
    // gives the local value.
    node->localRotation = isLocal ? rotation : glm::inverse(parentWorld) * rotation;
  };
  Tweens::To(node, 0.0f, 1.0f, time, [apply, start, change](float v) {
    apply(start + change * v);
  })->OnComplete([apply, finalAngles, onComplete] {
    // Ends on the angles asked for, without the rounding of the steps or the 360 that stood in for
    // 0.
    apply(finalAngles);
    Call(onComplete);
  });
}

void UIComponent::ValueUpdate(float time, float startValue, float finalValue, std::function<void(float)> onUpdate,
                              Action onComplete, bool forceStop) {
  if (forceStop) StopTweens();
  // The tween runs over a share and maps it to the range: from 10 to 30, a share of 0.25 reports
  // 15. onUpdate is called without a test for empty, so a caller must pass one.
  Tweens::To(GetNode(), 0.0f, 1.0f, time, [onUpdate, startValue, finalValue](float v) {
    onUpdate(startValue + (finalValue - startValue) * v);
  })->OnComplete([onComplete] { Call(onComplete); });
}

// Turns a share of the way into an anchored position; z plays no part. From x 0 to x 200, a share
// of 0.25 gives 50. The clamp cuts off an easing that overshoots, so the rectangle never passes
// its end points.
void UIComponent_Animation::Place(float share) {
  const float t = std::clamp(share, 0.0f, 1.0f);
  const Vector3 point = from + (to - from) * t;
  rectT()->SetAnchoredPosition({point.x, point.y});
}

// Hides the base class's WalkIn overloads for callers that hold this type. Placing the rectangle
// first makes it wait at its start through the delay.
void UIComponent_Animation::WalkIn(Action onComplete) {
  StopTweens();
  Place(0);
  Tweens::To(GetNode(), 0.0f, 1.0f, time, [this](float v) { Place(v); })
      ->SetDelay(delay)
      ->SetEase(easeType)
      ->OnComplete([onComplete] { Call(onComplete); });
}

// Runs the share from 1 down to 0, so the same end points serve both ways; during the delay the
// rectangle stands at its far end.
void UIComponent_Animation::WalkOut(Action onComplete, bool /*isLocal*/) {
  StopTweens();
  Place(1);
  Tweens::To(GetNode(), 1.0f, 0.0f, time, [this](float v) { Place(v); })
      ->SetDelay(delay)
      ->SetEase(easeType)
      ->OnComplete([onComplete] { Call(onComplete); });
}

DEFINE_DESCRIPTION(UIComponent)
DEFINE_DESCRIPTION(UIComponent_Animation)
