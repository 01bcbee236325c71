// Resumes waiting tasks on the main thread at fixed points of the frame, in the order they began
// to wait. It also runs delayed calls. The frame loop owns the clock it is fed with.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/async/Waits.h"
#include "platform/object/Event.h"

namespace engine {

class Scheduler {
 public:
  using WaitId = uint64_t;

  static Scheduler& Main();

  WaitId AtNextFrame(std::coroutine_handle<> handle);
  WaitId AtEndOfFrame(std::coroutine_handle<> handle);
  WaitId AtScaledTime(double time, std::coroutine_handle<> handle);
  WaitId AtRealTime(double time, std::coroutine_handle<> handle);
  WaitId WhenTrue(std::function<bool()> condition, std::coroutine_handle<> handle);
  // Forgets a wait whose coroutine was destroyed while it waited.
  void Cancel(WaitId id);

  // A call after `seconds` of scaled (or real) time, dropped when its owner is destroyed first.
  template <class F>
  void Delay(Object* owner, double seconds, F&& function, bool realTime = false) {
    AddCall(Ref<Object>(owner), false, std::function<void()>(std::forward<F>(function)), seconds, realTime);
  }
  template <class F>
  void Delay(DetachedCallback<F> callback, double seconds, bool realTime = false) {
    AddCall(Ref<Object>(), true, std::function<void()>(std::move(callback.function)), seconds, realTime);
  }

  // The frame loop: `BeginFrame` resumes what is due at the start of a frame, `EndFrame` the
  // end-of-frame waits. Waits that begin during a frame are due in a later one.
  void BeginFrame(double scaledNow, double realNow);
  void EndFrame();
  double ScaledNow() const { return scaledNow_; }
  double RealNow() const { return realNow_; }
  uint64_t Frame() const { return frame_; }

  // Destroys every waiting coroutine (a restart, or shutting down).
  void DropAll();

 private:
  struct Wait {
    std::coroutine_handle<> handle;
    uint64_t frame;  // the frame it began in
    double time = 0;
    std::function<bool()> condition;
  };
  struct Call {
    Ref<Object> owner;
    bool detached;
    std::function<void()> function;
    double time;
    bool realTime;
    uint64_t frame;
  };

  WaitId Add(std::map<WaitId, Wait>& list, Wait wait);
  void AddCall(Ref<Object> owner, bool detached, std::function<void()> function, double seconds, bool realTime);
  void ResumeDue(std::map<WaitId, Wait>& list, const std::function<bool(const Wait&)>& due);

  std::map<WaitId, Wait> nextFrame_, endOfFrame_, scaled_, real_, conditions_;
  std::vector<Call> calls_;
  WaitId lastId_ = 0;
  uint64_t frame_ = 0;
  double scaledNow_ = 0;
  double realNow_ = 0;
};

// Awaiter for the waits of Waits.h inside tasks; it forgets its wait when its frame is destroyed.
class SchedulerAwaiter {
 public:
  enum class Kind { NextFrame, EndOfFrame, Scaled, Real, Condition };
  SchedulerAwaiter(Kind kind, double seconds = 0, std::function<bool()> condition = {})
      : kind_(kind), seconds_(seconds), condition_(std::move(condition)) {}
  SchedulerAwaiter(const SchedulerAwaiter&) = delete;
  ~SchedulerAwaiter() {
    if (id_) Scheduler::Main().Cancel(id_);
  }
  bool await_ready() const { return kind_ == Kind::Condition && condition_(); }
  void await_suspend(std::coroutine_handle<> handle);
  void await_resume() { id_ = 0; }

 private:
  Kind kind_;
  double seconds_;
  std::function<bool()> condition_;
  Scheduler::WaitId id_ = 0;
};

inline SchedulerAwaiter MakeAwaiter(NextFrame) {
  return {SchedulerAwaiter::Kind::NextFrame};
}
inline SchedulerAwaiter MakeAwaiter(EndOfFrame) {
  return {SchedulerAwaiter::Kind::EndOfFrame};
}
inline SchedulerAwaiter MakeAwaiter(Seconds wait) {
  return {SchedulerAwaiter::Kind::Scaled, wait.seconds};
}
inline SchedulerAwaiter MakeAwaiter(RealSeconds wait) {
  return {SchedulerAwaiter::Kind::Real, wait.seconds};
}
inline SchedulerAwaiter MakeAwaiter(Until wait) {
  return {SchedulerAwaiter::Kind::Condition, 0, std::move(wait.condition)};
}

}  // namespace engine
