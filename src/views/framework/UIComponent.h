// The base of every view, screen and popup: its rectangle transform, small deferred calls (next frame, end of
// frame, after some seconds: each ends without calling when the object is deactivated or destroyed first), and
// motions over tweens: moves, walks in from and out to the sides of the screen, scales, rotations and value
// tweens. A walk remembers where it came from and where it came to rest, so a walk-out returns the component
// to its start and a later walk-in finds its resting place again.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Ease.h"

namespace engine::ui {
class RectTransform;
}

using Action = std::function<void()>;

class UIComponent : public engine::Component {
 public:
  engine::ui::RectTransform* rectT();

  void RunNextFrame(Action action);
  void RunWhenEndOfFrame(Action action);
  void RunAfter(Action action, float second);

  // World-position motions (a stop first: every tween of the node ends, its completion uncalled).
  void Move(engine::Vector3 from, engine::Vector3 to, float time, Action onComplete = {});
  void WalkIn(engine::Vector3 from, engine::Vector3 to, Action onUpdate = {}, Action onComplete = {});
  void WalkIn(float time, engine::Vector3 from, engine::Vector3 to, Action onUpdate = {}, Action onComplete = {});
  void LocalWalkIn(float time, engine::Vector3 from, engine::Vector3 to, engine::Ease easeType, Action onUpdate = {},
                   Action onComplete = {}, bool forceStop = true);
  void WalkOut(Action onComplete = {});
  void LocalWalkOut(Action onComplete = {});

  void WalkInFromLeft(Action onComplete = {}) { WalkInFromEdge(0, -1, 1.5f, {}, std::move(onComplete)); }
  void WalkInFromRight(Action onComplete = {}) { WalkInFromEdge(0, 1, 1.5f, {}, std::move(onComplete)); }
  void WalkInFromTop(Action onComplete = {}) { WalkInFromEdge(1, 1, 1.5f, {}, std::move(onComplete)); }
  void WalkInFromBottom(Action onComplete = {}) { WalkInFromEdge(1, -1, 1.5f, {}, std::move(onComplete)); }
  void WalkInFromLeft_Half(Action onComplete = {}) { WalkInFromEdge(0, -1, 1, {}, std::move(onComplete)); }
  void WalkInFromRight_Half(Action onUpdate = {}, Action onComplete = {}) {
    WalkInFromEdge(0, 1, 1, std::move(onUpdate), std::move(onComplete));
  }
  void WalkInFromTop_Half(Action onComplete = {}) { WalkInFromEdge(1, 1, 1, {}, std::move(onComplete)); }
  void WalkInFromBottom_Half(Action onComplete = {}) { WalkInFromEdge(1, -1, 1, {}, std::move(onComplete)); }
  void WalkOutToLeft(Action onComplete = {}) { WalkOutToEdge(0, -1, 1.5f, std::move(onComplete)); }
  void WalkOutToRight(Action onComplete = {}) { WalkOutToEdge(0, 1, 1.5f, std::move(onComplete)); }
  void WalkOutToTop(Action onComplete = {}) { WalkOutToEdge(1, 1, 1.5f, std::move(onComplete)); }
  void WalkOutToBottom(Action onComplete = {}) { WalkOutToEdge(1, -1, 1.5f, std::move(onComplete)); }
  void WalkOutToLeft_Half(Action onComplete = {}) { WalkOutToEdge(0, -1, 1, std::move(onComplete)); }
  void WalkOutToRight_Half(Action onComplete = {}) { WalkOutToEdge(0, 1, 1, std::move(onComplete)); }
  void WalkOutToTop_Half(Action onComplete = {}) { WalkOutToEdge(1, 1, 1, std::move(onComplete)); }
  void WalkOutToBottom_Half(Action onComplete = {}) { WalkOutToEdge(1, -1, 1, std::move(onComplete)); }

  void ScaleIn(Action onComplete = {});
  void ScaleOut(Action onComplete = {});
  void ScaleFromTo(float from, float to, Action onComplete = {}, bool forceStop = true);
  void ScaleFromTo(engine::Vector3 from, engine::Vector3 to, Action onComplete = {}, bool forceStop = true);
  void ScaleFromTo(engine::Vector3 from, engine::Vector3 to, engine::Ease easeType, Action onComplete = {},
                   bool forceStop = true);
  void ScaleFromTo(float time, engine::Vector3 from, engine::Vector3 to, engine::Ease easeType, Action onComplete = {},
                   bool forceStop = true);
  // Euler angles in degrees; a target of 0 from above 180 turns forward through 360.
  void RotateTo(engine::Vector3 finalAngles, float time, bool isLocal, Action onComplete = {}, bool forceStop = true);
  void ValueUpdate(float time, float startValue, float finalValue, std::function<void(float)> onUpdate,
                   Action onComplete = {}, bool forceStop = true);

  engine::Vector3 fromPos{-1, -1, -1};
  engine::Vector3 toPos{1, 1, 1};

  DESCRIBE(UIComponent, engine::Component)

 protected:
  void StopTweens();

 private:
  engine::Vector3 EdgePoint(int axis, int side, float factor);
  void WalkInFromEdge(int axis, int side, float factor, Action onUpdate, Action onComplete);
  void WalkOutToEdge(int axis, int side, float factor, Action onComplete);

  engine::Ref<engine::ui::RectTransform> _rectT;
};

// A slide between two anchored positions of its rectangle, with its values set on the template.
class UIComponent_Animation : public UIComponent {
 public:
  engine::Vector3 from{0, 0, 0};
  engine::Vector3 to{0, 0, 0};
  engine::Ease easeType = engine::Ease::OutCubic;
  float time = 0.3f;
  float delay = 0;

  void WalkIn(Action onComplete = {});
  void WalkOut(Action onComplete = {}, bool isLocal = false);

  DESCRIBE(UIComponent_Animation, UIComponent, from, to, easeType, time, delay)

 private:
  void Place(float share);
};
