// `Routine`: a frame-stepped coroutine that belongs to an object and stops with it.
//
//   Routine Blink() { while (true) { Flip(); co_await Seconds(0.5); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait when it is started, and is then stepped once a frame
// after the updates. It can wait for the waits of Waits.h, for a task, or for another routine
// (`co_await Fade()`), which then runs nested inside it. It stops when stopped by its id, when its
// host stops them all (an object deactivated or destroyed), or when it returns; a failure in it is
// reported and ends it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/Waits.h"

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind { Ready, NextFrame, EndOfFrame, Scaled, Real, Condition, Child };

  struct promise_type {
    WaitKind wait = WaitKind::Ready;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> condition;
    std::shared_ptr<Routine> child;
    std::string where;  // the host's path, for reports

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      try {
        throw;
      } catch (const MissingReference&) {
        // Its object went away under it: the routine simply ends.
      } catch (...) {
        ReportCurrentException(where.empty() ? "routine" : "routine in " + where);
      }
    }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend Wait(WaitKind kind, double untilTime = 0);
    Suspend await_transform(NextFrame) { return Wait(WaitKind::NextFrame); }
    Suspend await_transform(EndOfFrame) { return Wait(WaitKind::EndOfFrame); }
    Suspend await_transform(Seconds wait);
    Suspend await_transform(RealSeconds wait);
    Suspend await_transform(Until wait) {
      condition = std::move(wait.condition);
      return Wait(WaitKind::Condition);
    }
    Suspend await_transform(Routine nested);
    template <class T>
    auto await_transform(Task<T>& task) {
      return AwaitTask<T>(task.SharedState());
    }
    template <class T>
    auto await_transform(Task<T>&& task) {
      return AwaitTask<T>(task.SharedState());
    }

    template <class T>
    struct TaskAwaiter {
      std::shared_ptr<detail::TaskState<T>> state;
      bool await_ready() const { return state->done; }
      void await_suspend(std::coroutine_handle<>) const {}
      T await_resume() {
        state->observed = true;
        if (state->abandoned && !state->done) throw MissingReference("the awaited task was dropped");
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
      }
    };
    template <class T>
    TaskAwaiter<T> AwaitTask(std::shared_ptr<detail::TaskState<T>> state) {
      condition = [state] { return state->done || state->abandoned; };
      Wait(WaitKind::Condition);
      return TaskAwaiter<T>{std::move(state)};
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool IsDone() const { return !handle_ || handle_.done(); }
  // Runs it up to its first wait; `where` names the host in reports.
  void Begin(std::string where);
  // One step in the given phase of the frame. Returns true once it has finished.
  bool Step(bool endOfFrame);

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) std::exchange(handle_, nullptr).destroy();
  }
  bool Ready(bool endOfFrame);

  Handle handle_;
};

using RoutineId = uint64_t;

// The routines of one object.
class RoutineHost {
 public:
  RoutineId Start(Routine routine, std::string where);
  void Stop(RoutineId id);
  void StopAll() { routines_.clear(); }
  bool Empty() const { return routines_.empty(); }
  bool IsRunning(RoutineId id) const;
  // Steps every routine once; returns false when none is left.
  bool Step(bool endOfFrame);

 private:
  struct Entry {
    RoutineId id;
    std::shared_ptr<Routine> routine;
  };
  std::vector<Entry> routines_;
  RoutineId lastId_ = 0;
};

}  // namespace engine
