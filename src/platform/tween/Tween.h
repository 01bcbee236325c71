// Tweens: values that move over time, and sequences of them.
//
//   Tweens::To(this, 0.0f, 1.0f, 0.3f, [this](float v) { _fill->SetAmount(v); })->SetEase(Ease::OutCubic);
//   auto sequence = Tweens::NewSequence(this);
//   sequence->Append(Tweens::Move(node, {0, 40, 0}, 0.2f))->AppendInterval(0.5f)->AppendCallback([this] { Close(); });
//
// Tweens advance in the frame's animation phase, side by side in the order they were made; one made
// during that phase starts in the next frame's, so a call with no delay never runs inside the call that
// made it. A tween keeps running while its target is inactive and stops by itself (without completing)
// when its target is destroyed. A killed tween never calls its completion; completing one does. The
// default ease is OutQuad for tweens and Linear for sequences. Handles stay valid after a tween ends:
// it then reads as not active.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/object/Object.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"

namespace engine {

class Node;
class Tween;
class Sequence;
using TweenHandle = std::shared_ptr<Tween>;
using SequenceHandle = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo, Incremental };
DESCRIBE_ENUM(LoopType, Restart, Yoyo, Incremental)

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween();

  TweenHandle SetDelay(float seconds);
  TweenHandle SetEase(Ease ease);
  // By name, ignoring case; an unknown name is logged and leaves the ease as it was.
  TweenHandle SetEase(std::string_view name);
  // An authored curve over normalised time (0..1) that gives the normalised value.
  TweenHandle SetEase(Curve curve);
  // -1 loops for ever. Yoyo plays every second pass backwards; Incremental adds the change again each pass.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time instead of scaled time (it runs while the game is paused).
  TweenHandle SetUnscaled(bool unscaled = true);
  // The object it belongs to: found by Kill(target) and Complete(target); its destruction stops the tween.
  TweenHandle SetTarget(Object* target);
  // A tween that is not killed when it completes can be restarted.
  TweenHandle SetAutoKill(bool autoKill);
  // Values are rounded to whole numbers.
  TweenHandle SetSnapping(bool snapping = true);
  TweenHandle OnStart(Callback callback);
  TweenHandle OnUpdate(Callback callback);
  TweenHandle OnStepComplete(Callback callback);
  TweenHandle OnComplete(Callback callback);
  TweenHandle OnKill(Callback callback);

  // Stops it. With `complete` it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  // Jumps to the end and calls its completion (an endless one: to the end of its current pass).
  void Complete();
  // Back to the start (values at their start) and plays again, with its delay unless told otherwise.
  void Restart(bool includeDelay = true);
  void Pause();
  void Play();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  // One pass, or all passes (-1 when endless).
  float Duration(bool includeLoops = true) const;
  Object* Target() const { return target_.Get(); }
  bool HasTarget(const Object* target) const { return target && target_.Is(target); }
  // Finishes when the tween completes or is killed.
  Task<void> WaitForCompletion();

 protected:
  Tween();
  friend class Sequence;
  friend class TweenRunner;

  // Reads start values; runs once, when the tween first plays (after its delay).
  virtual void Startup() {}
  // Shows the tween at `position` seconds of pass number `loop`.
  virtual void Render(int loop, double position) = 0;
  // A new pass begins (for sequences, which rewind their parts).
  virtual void BeginPass(int /*loop*/) {}
  // Back to the state at the start, without callbacks.
  virtual void Rewind() { Render(0, 0); }
  virtual double PassDuration() const { return duration_; }

  float EasedTime(double position) const;  // position in a pass -> eased 0..1 (yoyo already applied)
  bool Backwards(int loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }
  int LoopCount() const { return loops_ < 0 ? -1 : (loops_ == 0 ? 1 : loops_); }
  bool TargetGone() const { return !target_.IsNull() && !target_; }
  void Call(const Callback& callback);

  double duration_ = 0;
  Ease ease_ = Ease::OutQuad;
  Curve curve_;
  bool useCurve_ = false;
  LoopType loopType_ = LoopType::Restart;
  bool snapping_ = false;

 private:
  void Advance(double delta);
  void GotoElapsed(double target);  // forward, from the frame loop
  void Seek(double local);          // either way, from a sequence
  void EnsureStarted();
  void Finish();
  void Settle();

  float delay_ = 0;
  double delayLeft_ = 0;
  int loops_ = 1;
  bool unscaled_ = false;
  bool autoKill_ = true;
  Ref<Object> target_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  double elapsed_ = 0;
  int completedLoops_ = 0;
  bool started_ = false, playing_ = true, complete_ = false, killed_ = false;
  bool inSequence_ = false;
  std::vector<TaskSource<void>> waiters_;
};

// Tweens played as one: parts at times, callbacks at times, intervals. Its parts belong to it and are not
// run on their own.
class Sequence : public Tween {
 public:
  SequenceHandle Append(TweenHandle tween);
  // At the start of the part appended or inserted last.
  SequenceHandle Join(TweenHandle tween);
  SequenceHandle Insert(float time, TweenHandle tween);
  SequenceHandle AppendInterval(float seconds);
  SequenceHandle AppendCallback(Callback callback);
  SequenceHandle InsertCallback(float time, Callback callback);

  Sequence();

 protected:
  void Render(int loop, double position) override;
  void BeginPass(int loop) override;
  void Rewind() override;
  double PassDuration() const override { return length_; }

 private:
  struct Item {
    double start = 0;
    TweenHandle tween;  // or a callback
    Callback callback;
  };
  void Place(double start, TweenHandle tween);
  void MoveTo(double position);
  SequenceHandle Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

  std::vector<Item> items_;  // by start time, ties in the order added
  double length_ = 0;
  double lastStart_ = 0;
  double cursor_ = -1;  // sequence time shown last; -1 before the first frame of a pass
};

// Making, finding and stopping tweens.
class Tweens {
 public:
  // From a value to another, handing each step to `update`.
  static TweenHandle To(Object* target, float from, float to, float duration, std::function<void(float)> update);
  static TweenHandle To(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> update);
  static TweenHandle To(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> update);
  static TweenHandle To(Object* target, Color from, Color to, float duration, std::function<void(Color)> update);
  // From whatever `getter` reads when the tween starts (after its delay).
  static TweenHandle To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration);
  static TweenHandle To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 to, float duration);
  static TweenHandle To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                        float duration);

  // A node's local position, scale, or rotation as Euler angles in degrees (360 turns it fully once).
  static TweenHandle Move(Node* node, Vector3 to, float duration);
  static TweenHandle Scale(Node* node, Vector3 to, float duration);
  static TweenHandle Rotate(Node* node, Vector3 eulerDegrees, float duration);
  // Shakes the local position around where it was, and puts it back at the end. `vibrato`: shakes per
  // second; `randomness`: 0..180 degrees of change in direction between shakes.
  static TweenHandle ShakePosition(Node* node, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90, bool fadeOut = true);

  // A call after `delay` seconds (0: the next animation phase). Dropped when its owner is destroyed.
  static TweenHandle DelayedCall(Object* owner, float delay, std::function<void()> call, bool unscaled = false);
  static SequenceHandle NewSequence(Object* target = nullptr);

  // The tweens and sequences of a target; returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Complete(const Object* target);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int ActiveCount();
};

}  // namespace engine
