/*
 * Runs tweens: each frame the runner hands its time step to every free-standing tween, which waits
 * out its delay, works out the pass it is in, renders a value and makes its callbacks. A sequence
 * is itself a tween whose rendering moves a cursor along a timeline and seeks its parts to match,
 * so parts leave the runner and take their time from the sequence. User callbacks can kill,
 * restart or add tweens at nearly any point, which is why flags are set before calls, checked
 * again after them, and lists are copied before being walked.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationPhase.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/object/Failure.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
// Fixed steps add up with rounding error: a pass that is this close to its end has ended.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Owns the tweens that run on their own, and steps them in the animation phase.
class TweenRunner {
 public:
  // Built on first use, and building it registers the step with the animation phase. The runner's
  // handles keep a tween going after its maker has dropped its own.
  static TweenRunner& Main() {
    static TweenRunner runner;
    return runner;
  }
  void Add(TweenHandle tween) { tweens_.push_back(std::move(tween)); }
  template <class Visit>
  int ForTarget(const Object* target, Visit visit) {
    int count = 0;
    // Walks a copy, because a visit can run callbacks that add tweens and so move the vector's
    // storage.
    for (const TweenHandle& tween : std::vector<TweenHandle>(tweens_)) {
      // A null target matches every tween. Killed tweens and new sequence parts stay listed until
      // the next step clears them out, so they are passed over here.
      if (tween->killed_ || tween->inSequence_ || (target && !tween->HasTarget(target))) continue;
      ++count;
      visit(*tween);
    }
    return count;
  }
  int ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenHandle& t) { return !t->killed_ && !t->inSequence_; }));
  }

 private:
  TweenRunner() {
    RegisterAnimationStage(AnimationStage::Tweens, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // Tweens made during this pass start in the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
      // The handle is copied, not referenced: a callback inside Advance may add a tween and
      // reallocate the vector.
      TweenHandle tween = tweens_[i];
      if (tween->killed_ || tween->inSequence_) continue;
      tween->Advance(tween->unscaled_ ? real : scaled);
    }
    // Removal waits until the loop is over so that indices stay true. A completed tween that is
    // not killed stays listed, and Restart can set it going again.
    std::erase_if(tweens_, [](const TweenHandle& t) { return t->killed_ || t->inSequence_; });
  }
  std::vector<TweenHandle> tweens_;
};

Tween::Tween() = default;
Tween::~Tween() = default;

TweenHandle Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  // Once the tween has started, a new delay matters only to a later Restart that includes it.
  if (!started_) delayLeft_ = delay_;
  return shared_from_this();
}
TweenHandle Tween::SetEase(Ease ease) {
  ease_ = ease;
  useCurve_ = false;
  return shared_from_this();
}
TweenHandle Tween::SetEase(std::string_view name) {
  if (auto ease = ParseEase(name)) return SetEase(*ease);
  Log::Warning("unknown ease \"" + std::string(name) + "\"");
  return shared_from_this();
}
TweenHandle Tween::SetEase(Curve curve) {
  curve_ = std::move(curve);
  useCurve_ = true;
  return shared_from_this();
}
TweenHandle Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : loops;
  loopType_ = type;
  return shared_from_this();
}
TweenHandle Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return shared_from_this();
}
TweenHandle Tween::SetTarget(Object* target) {
  target_ = Ref<Object>(target);
  return shared_from_this();
}
TweenHandle Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return shared_from_this();
}
TweenHandle Tween::SetSnapping(bool snapping) {
  snapping_ = snapping;
  return shared_from_this();
}
TweenHandle Tween::OnStart(Callback callback) {
  onStart_ = std::move(callback);
  return shared_from_this();
}
TweenHandle Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}
TweenHandle Tween::OnStepComplete(Callback callback) {
  onStepComplete_ = std::move(callback);
  return shared_from_this();
}
TweenHandle Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}
TweenHandle Tween::OnKill(Callback callback) {
  onKill_ = std::move(callback);
  return shared_from_this();
}

float Tween::Duration(bool includeLoops) const {
  const double pass = PassDuration();
  if (!includeLoops) return static_cast<float>(pass);
  // An endless tween has no total length and reports -1.
  if (LoopCount() < 0) return -1;
  return static_cast<float>(pass * LoopCount());
}

float Tween::EasedTime(double position) const {
  const double pass = PassDuration();
  // A pass of no length counts as finished, which also avoids dividing by zero. The input is held
  // to 0..1, but the result may leave that range with eases that overshoot.
  float t = pass > 0 ? static_cast<float>(std::clamp(position / pass, 0.0, 1.0)) : 1.0f;
  return useCurve_ ? curve_.Evaluate(t) : EaseValue(ease_, t);
}

void Tween::Call(const Callback& callback) {
  if (!callback) return;
  // Keep the tween alive through its own callback, which may drop the last handle to it.
  TweenHandle keep = shared_from_this();
  // Exceptions stop here so that one bad callback does not break off the runner's pass over the
  // other tweens. Apart from the missing-reference case below, an error is reported and the tween
  // carries on.
  try {
    callback();
  } catch (const MissingReference&) {
    // A callback that reaches for an object that is gone ends its tween quietly.
    if (TargetGone() || target_.IsNull())
      Kill();
    else
      ReportCurrentException("tween", target_.Get());
  } catch (...) {
    ReportCurrentException("tween", target_.Get());
  }
}

void Tween::EnsureStarted() {
  if (started_) return;
  // Set before Startup and the callback, so that a Complete or Seek made from OnStart does not
  // start the tween again. Startup runs after the delay, so start values are read at that moment
  // and not when the tween was made.
  started_ = true;
  delayLeft_ = 0;
  Startup();
  Call(onStart_);
}

void Tween::Advance(double delta) {
  if (killed_ || !playing_ || complete_) return;
  if (TargetGone()) {
    Kill();
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= delta;
    if (delayLeft_ > kTimeEpsilon) return;
    // Time left over from the delay goes into the tween: with 0.05 s to wait and a step of 0.08 s,
    // it begins 0.03 s in.
    delta = std::max(0.0, -delayLeft_);
    delayLeft_ = 0;
  }
  GotoElapsed(elapsed_ + delta);
}

void Tween::GotoElapsed(double target) {
  EnsureStarted();
  const double pass = PassDuration();
  const int loops = LoopCount();
  while (!killed_ && !complete_) {
    const double passStart = completedLoops_ * pass;
    const double passEnd = passStart + pass;
    if (pass > 0 && target < passEnd - kTimeEpsilon) {
      Render(completedLoops_, target - passStart);
      // Stored before the callback, so that a Restart made in OnUpdate keeps its zero.
      elapsed_ = target;
      Call(onUpdate_);
      return;
    }
    Render(completedLoops_, pass);
    elapsed_ = passEnd;
    ++completedLoops_;
    Call(onUpdate_);
    // Rendering or the update callback may have killed the tween, and a killed one must not finish
    // or begin a pass.
    if (killed_) return;
    if (loops >= 0 && completedLoops_ >= loops) {
      Finish();
      return;
    }
    Call(onStepComplete_);
    if (killed_) return;
    // Lets a sequence reset its cursor and parts before the next pass is rendered.
    BeginPass(completedLoops_);
    // An endless pass of no length completes once a frame, not for ever; landing exactly on the end of
    // a pass shows that end, and the next pass shows from the next frame.
    if (pass <= 0 || target < passEnd + kTimeEpsilon) return;
  }
}

// Puts a sequence's part at a local time, in either direction. It jumps straight to the right pass
// without step callbacks, and bypasses Finish, so the part is not killed at its end and can be
// played again.
void Tween::Seek(double local) {
  EnsureStarted();
  const double pass = PassDuration();
  // A part that loops for ever plays once here, since a sequence needs parts with an end.
  const int loops = std::max(1, LoopCount());
  const double total = pass * loops;
  local = std::clamp(local, 0.0, total);
  // The tolerance stops rounding from showing the pass before: 1.999995 passes count as 2.
  int loop = pass > 0 ? static_cast<int>(std::floor(local / pass + kTimeEpsilon)) : loops;
  const bool atEnd = local >= total - kTimeEpsilon;
  // The very end belongs to the last pass: two passes of 1 s at local time 2 give loop 1 rendered
  // at its full length, not the start of a third.
  loop = std::min(loop, loops - 1);
  if (loop != completedLoops_ && !atEnd) {
    completedLoops_ = loop;
    BeginPass(loop);
  }
  Render(loop, atEnd ? pass : local - loop * pass);
  elapsed_ = local;
  Call(onUpdate_);
  // OnComplete is called on arriving at the end, not on each later seek there. Moving back clears
  // the flag, so that the next arrival calls it again.
  if (atEnd && !complete_) {
    completedLoops_ = loops;
    complete_ = true;
    Call(onComplete_);
  } else if (!atEnd && complete_) {
    complete_ = false;
  }
}

// The order is OnComplete, then waiting tasks, then OnKill. A killed tween cannot be restarted, so
// one meant to be replayed needs auto-kill turned off.
void Tween::Finish() {
  complete_ = true;
  Call(onComplete_);
  Settle();
  if (autoKill_ && !inSequence_) Kill();
}

void Tween::Settle() {
  // The list is taken out first, so a wait added while these complete does not disturb the loop.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& waiter : waiters) waiter.Complete();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    if (killed_) return;
  }
  // Set before OnKill, so that a Kill from inside that callback returns at once. Waiters are
  // released on a kill too, so the end of a wait does not prove that the tween reached its end
  // value.
  killed_ = true;
  TweenHandle keep = shared_from_this();
  Call(onKill_);
  Settle();
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  EnsureStarted();
  // Startup and OnStart have just run, and either may have killed the tween.
  if (killed_) return;
  // GotoElapsed never finishes a tween with a negative loop count, so an endless one is shown at
  // the end of a pass and finished here directly.
  if (LoopCount() < 0) {
    const double pass = PassDuration();
    GotoElapsed(completedLoops_ * pass + pass - kTimeEpsilon / 2);
    if (killed_ || complete_) return;
    Render(completedLoops_, pass);
    Finish();
    return;
  }
  // The remaining passes are played through, not skipped, so their callbacks run within this one
  // call.
  GotoElapsed(PassDuration() * LoopCount());
  if (!complete_ && !killed_) Finish();
}

void Tween::Restart(bool includeDelay) {
  if (killed_) return;
  // The started flag stays set: a replay keeps the start value read the first time, and OnStart is
  // not called again.
  if (started_) {
    completedLoops_ = 0;
    Rewind();
  }
  elapsed_ = 0;
  complete_ = false;
  playing_ = true;
  delayLeft_ = includeDelay ? delay_ : 0;
}

void Tween::Pause() {
  playing_ = false;
}
void Tween::Play() {
  playing_ = true;
}

Task<void> Tween::WaitForCompletion() {
  TaskSource<void> source;
  Task<void> task = source.GetTask();
  // A tween that has already ended gives a finished task, because nothing would release a waiter
  // added now.
  if (killed_ || complete_)
    source.Complete();
  else
    waiters_.push_back(std::move(source));
  return task;
}

// ---- Sequences

Sequence::Sequence() {
  // Parts bring their own eases; any other ease here bends the timing of the whole sequence.
  ease_ = Ease::Linear;
}

// Gives a tween a fixed place on the timeline. Its delay is folded into its start: appended at 2 s
// with a delay of 0.5 and a length of 1, it starts at 2.5 and extends the sequence to 3.5. Delay
// and loops are read now, so set them before adding the tween.
void Sequence::Place(double start, TweenHandle tween) {
  if (!tween || tween.get() == this) return;
  tween->inSequence_ = true;
  start += tween->delay_;
  tween->delayLeft_ = 0;
  Item item{start, tween, {}};
  // The search lands after equal starts, so parts that start together run in the order they were
  // added.
  const auto at = std::upper_bound(items_.begin(), items_.end(), start,
                                   [](double time, const Item& other) { return time < other.start; });
  items_.insert(at, std::move(item));
  const double parts = std::max(1, tween->LoopCount());
  length_ = std::max(length_, start + tween->PassDuration() * parts);
  // Join starts from here, so it lines up with the last placed tween after that tween's delay.
  // Callbacks and intervals leave it alone.
  lastStart_ = start;
}

SequenceHandle Sequence::Append(TweenHandle tween) {
  Place(length_, std::move(tween));
  return Self();
}
SequenceHandle Sequence::Join(TweenHandle tween) {
  Place(lastStart_, std::move(tween));
  return Self();
}
SequenceHandle Sequence::Insert(float time, TweenHandle tween) {
  Place(std::max(0.0f, time), std::move(tween));
  return Self();
}
SequenceHandle Sequence::AppendInterval(float seconds) {
  // An interval is nothing but added length, so one at the end still holds the sequence open for
  // that time.
  length_ += std::max(0.0f, seconds);
  return Self();
}
SequenceHandle Sequence::AppendCallback(Callback callback) {
  return InsertCallback(static_cast<float>(length_), std::move(callback));
}
SequenceHandle Sequence::InsertCallback(float time, Callback callback) {
  const double start = std::max(0.0f, time);
  const auto at = std::upper_bound(items_.begin(), items_.end(), start,
                                   [](double t, const Item& other) { return t < other.start; });
  items_.insert(at, Item{start, nullptr, std::move(callback)});
  length_ = std::max(length_, start);
  return Self();
}

// The ease acts on the timeline as a whole: a quarter of the way through a length of 4, the cursor
// goes to 1, or to 3 on a pass that runs backwards.
void Sequence::Render(int loop, double position) {
  const double eased = length_ * EasedTime(position);
  MoveTo(Backwards(loop) ? length_ - eased : eased);
}

void Sequence::BeginPass(int loop) {
  if (Backwards(loop)) return;  // a yoyo pass goes back from where the last one ended
  if (loopType_ == LoopType::Yoyo && loop > 0) {
    // The backward pass has already brought the parts to their start and run any callback at 0. A
    // cursor of 0, not -1, keeps that callback from running twice in a row.
    cursor_ = 0;
    return;
  }
  Rewind();
}

void Sequence::Rewind() {
  // Goes from last to first, so that where two parts reset the same property the earliest has the
  // final say.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->tween || !it->tween->started_) continue;
    it->tween->completedLoops_ = 0;
    it->tween->complete_ = false;
    it->tween->elapsed_ = 0;
    it->tween->Rewind();
  }
  // Starts are never negative, so -1 lies before them all and a callback at time 0 counts as
  // crossed by the first move.
  cursor_ = -1;
}

// Moves the cursor and brings each part it touches to the matching time, first to last going
// forward and last to first going back.
void Sequence::MoveTo(double position) {
  const double previous = cursor_;
  cursor_ = position;
  const auto runCallback = [this](const Item& item) {
    TweenHandle keep = shared_from_this();
    Call(item.callback);
  };
  if (position >= previous) {
    const std::vector<Item> items = items_;  // a callback may add parts
    for (const Item& item : items) {
      // Checked for each item, since a callback or part may have ended the sequence a moment ago.
      if (IsComplete() || !IsActive()) return;
      if (!item.tween) {
        // The old position is excluded and the new one included, so a callback at 1.0 runs when
        // the cursor lands there and not again on the next move.
        if (item.start > previous && item.start <= position) runCallback(item);
        continue;
      }
      Tween& part = *item.tween;
      const double end = item.start + part.PassDuration() * std::max(1, part.LoopCount());
      // Skips parts not yet reached and parts already finished. One jumped over whole is still
      // sought: moving from 1 to 3 across a part at 1.5..2 asks for 1.5, which Seek cuts to its
      // end at 0.5.
      if (position < item.start || (previous >= end && part.complete_)) continue;
      if (part.TargetGone()) continue;
      part.Seek(position - item.start);
    }
    return;
  }
  const std::vector<Item> items(items_.rbegin(), items_.rend());
  for (const Item& item : items) {
    if (!IsActive()) return;
    if (!item.tween) {
      // The mirror of the forward test: the new position counts and the old one does not.
      if (item.start >= position && item.start < previous) runCallback(item);
      continue;
    }
    Tween& part = *item.tween;
    const double end = item.start + part.PassDuration() * std::max(1, part.LoopCount());
    // Leaves alone parts beyond the old cursor, parts that end before the new one and parts that
    // never started. A part wholly crossed gets a negative time, which Seek raises to 0, its
    // start.
    if (previous < item.start || position > end || !part.started_) continue;
    if (part.TargetGone()) continue;
    part.Seek(position - item.start);
  }
}

// ---- Value tweens

namespace {

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
template <class V>
V Mix(V a, V b, float t) {
  return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
// Shifts a start by whole steps for incremental loops: 0 to 10 with two steps gives 20.
Color Add(Color a, Color b, int times) {
  return {a.r + (b.r - a.r) * times, a.g + (b.g - a.g) * times, a.b + (b.b - a.b) * times, a.a + (b.a - a.a) * times};
}
template <class V>
V Add(V a, V b, int times) {
  return a + (b - a) * static_cast<float>(times);
}
float Snap(float v) {
  return std::round(v);
}
template <class V>
V Snap(V v) {
  return glm::round(v);
}
// Snapping leaves colours as they are; rounding would reduce fractional channels to whole numbers.
Color Snap(Color c) {
  return c;
}

template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(T from, T to, float duration, std::function<void(T)> setter, std::function<T()> getter = {})
      : from_(from), to_(to), setter_(std::move(setter)), getter_(std::move(getter)) {
    duration_ = std::max(0.0f, duration);
  }

 protected:
  void Startup() override {
    // With a getter, the start given to the constructor is a placeholder that is replaced here.
    if (getter_) from_ = getter_();
  }
  void Render(int loop, double position) override {
    // A backward pass mirrors the time before easing, so it retraces the same path: 0.25 s into a
    // 1 s return shows the value at 0.75.
    float t = EasedTime(Backwards(loop) ? duration_ - position : position);
    T start = from_;
    T end = to_;
    if (loopType_ == LoopType::Incremental && loop > 0) {
      // Each pass goes on from the last: for 0 to 10, loop 2 runs from 20 to 30.
      start = Add(from_, to_, loop);
      end = Add(from_, to_, loop + 1);
    }
    T value = Mix(start, end, t);
    if (snapping_) value = Snap(value);
    if (!setter_) return;
    // A setter whose object is gone ends the tween. Other errors are reported and the setter is
    // tried again at the next render.
    try {
      setter_(value);
    } catch (const MissingReference&) {
      Kill();
    } catch (...) {
      ReportCurrentException("tween", Target());
    }
  }

 private:
  T from_, to_;
  std::function<void(T)> setter_;
  std::function<T()> getter_;
};

// A pause with a call at its end.
class DelayTween : public Tween {
 public:
  explicit DelayTween(float delay) { duration_ = std::max(0.0f, delay); }

 protected:
  void Render(int, double) override {}
};

// Shakes a node by moving it through a list of random offsets around the place where it stood at
// the start. The offsets are drawn once in Startup, so loops and restarts repeat the same shake.
class ShakeTween : public Tween {
 public:
  ShakeTween(Node* node, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
      : node_(node), strength_(strength), vibrato_(std::max(1, vibrato)), randomness_(randomness), fadeOut_(fadeOut) {
    duration_ = std::max(0.0f, duration);
    ease_ = Ease::Linear;
  }

 protected:
  void Startup() override {
    Node* node = node_.Get();
    if (node) origin_ = node->localPosition;
    // Vibrato is offsets per second: 10 over 0.5 s gives 5, counting the closing zero. At least 2
    // leaves one real offset even in a very short shake.
    const int shakes = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
    Random& random = Random::Looks();
    float angle = random.Range(0.0f, 360.0f);
    points_.clear();
    for (int i = 0; i < shakes - 1; ++i) {
      // With 5 shakes the strengths fade through 1, 0.8, 0.6 and 0.4.
      const float strength = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
      // Half a turn plus some scatter throws each offset roughly to the opposite side of the one
      // before.
      if (i > 0) angle += 180 + random.Range(-randomness_, randomness_);
      const float radians = glm::radians(angle);
      const Vector3 direction{std::cos(radians), std::sin(radians), random.Range(-1.0f, 1.0f)};
      points_.push_back(strength_ * direction * strength);
    }
    // The closing zero brings the node back to its origin.
    points_.push_back(Vector3(0));
  }
  void Render(int, double position) override {
    Node* node = node_.Get();
    if (!node || points_.empty()) return;
    const double step = duration_ / static_cast<double>(points_.size());
    const double t = EasedTime(position) * duration_;
    // At the full duration the quotient equals the number of points, so it is cut to the last one.
    // Over 0.5 s with 5 points, time 0.25 gives index 2, halfway between points 1 and 2.
    const size_t index = std::min(points_.size() - 1, static_cast<size_t>(step > 0 ? t / step : points_.size()));
    const float within = step > 0 ? static_cast<float>(std::clamp((t - index * step) / step, 0.0, 1.0)) : 1.0f;
    const Vector3 previous = index == 0 ? Vector3(0) : points_[index - 1];
    node->localPosition = origin_ + Mix(previous, points_[index], within);
  }
  void Rewind() override {
    if (Node* node = node_.Get()) node->localPosition = origin_;
  }

 private:
  Ref<Node> node_;
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vector3 origin_{0};
  std::vector<Vector3> points_;
};

template <class T>
TweenHandle Start(Object* target, std::shared_ptr<T> tween) {
  if (target) tween->SetTarget(target);
  TweenRunner::Main().Add(tween);
  return tween;
}

template <class T>
TweenHandle Value(Object* target, T from, T to, float duration, std::function<void(T)> setter,
                  std::function<T()> getter = {}) {
  return Start(target, std::make_shared<ValueTween<T>>(from, to, duration, std::move(setter), std::move(getter)));
}

}  // namespace

TweenHandle Tweens::To(Object* target, float from, float to, float duration, std::function<void(float)> update) {
  return Value(target, from, to, duration, std::move(update));
}
TweenHandle Tweens::To(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> update) {
  return Value(target, from, to, duration, std::move(update));
}
TweenHandle Tweens::To(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> update) {
  return Value(target, from, to, duration, std::move(update));
}
TweenHandle Tweens::To(Object* target, Color from, Color to, float duration, std::function<void(Color)> update) {
  return Value(target, from, to, duration, std::move(update));
}
TweenHandle Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
  return Value<float>(target, 0, to, duration, std::move(setter), std::move(getter));
}
TweenHandle Tweens::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration) {
  return Value<Vector3>(target, Vector3(0), to, duration, std::move(setter), std::move(getter));
}
TweenHandle Tweens::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
  return Value<Color>(target, Color{}, to, duration, std::move(setter), std::move(getter));
}

TweenHandle Tweens::Move(Node* node, Vector3 to, float duration) {
  // The lambdas hold a Ref because the node may go away before the tween ends. The position is
  // read at the start, so a move later in a sequence sets off from where the node then stands.
  Ref<Node> ref(node);
  return Value<Vector3>(
      node, Vector3(0), to, duration, [ref](Vector3 v) { ref->localPosition = v; },
      [ref] { return ref->localPosition; });
}
TweenHandle Tweens::Scale(Node* node, Vector3 to, float duration) {
  Ref<Node> ref(node);
  return Value<Vector3>(
      node, Vector3(0), to, duration, [ref](Vector3 v) { ref->localScale = v; }, [ref] { return ref->localScale; });
}
TweenHandle Tweens::Rotate(Node* node, Vector3 eulerDegrees, float duration) {
  Ref<Node> ref(node);
  return Value<Vector3>(
      node, Vector3(0), eulerDegrees, duration, [ref](Vector3 v) { ref->localRotation = Quaternion(glm::radians(v)); },
      [ref] { return glm::degrees(glm::eulerAngles(ref->localRotation)); });
}
TweenHandle Tweens::ShakePosition(Node* node, float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return Start(node, std::make_shared<ShakeTween>(node, duration, strength, vibrato, randomness, fadeOut));
}

// The delay is the tween's duration and the call is its OnComplete, so setting OnComplete on the
// returned handle replaces the call. Completing the tween makes the call early; killing it, or
// losing the owner, drops it.
TweenHandle Tweens::DelayedCall(Object* owner, float delay, std::function<void()> call, bool unscaled) {
  auto tween = std::make_shared<DelayTween>(delay);
  tween->OnComplete(std::move(call));
  tween->SetUnscaled(unscaled);
  return Start(owner, tween);
}

SequenceHandle Tweens::NewSequence(Object* target) {
  auto sequence = std::make_shared<Sequence>();
  // The sequence joins the runner while still empty, so add its parts before the next animation
  // step.
  Start(target, sequence);
  return sequence;
}

int Tweens::Kill(const Object* target, bool complete) {
  // Null means every tween to ForTarget, so without this check a missing target would kill them
  // all; KillAll passes null for just that.
  if (!target) return 0;
  return TweenRunner::Main().ForTarget(target, [complete](Tween& tween) { tween.Kill(complete); });
}
int Tweens::Complete(const Object* target) {
  if (!target) return 0;
  return TweenRunner::Main().ForTarget(target, [](Tween& tween) { tween.Complete(); });
}
int Tweens::KillAll(bool complete) {
  return TweenRunner::Main().ForTarget(nullptr, [complete](Tween& tween) { tween.Kill(complete); });
}
bool Tweens::IsTweening(const Object* target) {
  if (!target) return false;
  // An empty visit just counts. Paused tweens count too, as do completed ones that have not been
  // killed, but parts of a sequence do not.
  return TweenRunner::Main().ForTarget(target, [](Tween&) {}) > 0;
}
int Tweens::ActiveCount() {
  return TweenRunner::Main().ActiveCount();
}

}  // namespace engine
