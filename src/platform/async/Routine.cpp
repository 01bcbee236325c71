/*
 * Steps coroutines by polling: each co_await records in the promise what is waited for, and Step
 * resumes the coroutine once Ready finds that wait over. RoutineHost owns the started routines,
 * steps them in each phase and drops those that finish. Frame numbers and times come from
 * Scheduler::Main, so its BeginFrame has to advance them before a timed wait can end.
 */
#include "platform/async/Routine.h"

namespace engine {

Routine::promise_type::Suspend Routine::promise_type::Wait(WaitKind kind, double untilTime) {
  wait = kind;
  until = untilTime;
  // Ready compares this with the current frame, so that such a wait cannot end in the frame it
  // began in.
  frame = Scheduler::Main().Frame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Seconds wait) {
  return Wait(WaitKind::Scaled, Scheduler::Main().ScaledNow() + wait.seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(RealSeconds wait) {
  return Wait(WaitKind::Real, Scheduler::Main().RealNow() + wait.seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine nested) {
  nested.Begin(where);
  // A nested routine that never waited leaves nothing to step, yet the parent still suspends and
  // goes on in a later frame.
  if (nested.IsDone()) return Wait(WaitKind::Ready);
  child = std::make_shared<Routine>(std::move(nested));
  return Wait(WaitKind::Child);
}

void Routine::Begin(std::string where) {
  if (!handle_) return;
  handle_.promise().where = std::move(where);
  handle_.resume();
}

bool Routine::Ready(bool endOfFrame) {
  promise_type& promise = handle_.promise();
  const Scheduler& scheduler = Scheduler::Main();
  if (promise.wait == WaitKind::Child) {
    // A nested routine is stepped by its parent, in the same phase.
    return promise.child->Step(endOfFrame);
  }
  // Tested before the frame check, so a wait begun during a frame ends at the close of that same
  // frame.
  if (promise.wait == WaitKind::EndOfFrame) return endOfFrame;
  if (endOfFrame || promise.frame >= scheduler.Frame()) return false;
  switch (promise.wait) {
    case WaitKind::Ready:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Scaled:
      return scheduler.ScaledNow() >= promise.until;
    case WaitKind::Real:
      return scheduler.RealNow() >= promise.until;
    case WaitKind::Condition: {
      // Stays false when the condition fails, so the routine goes on waiting.
      bool met = false;
      Guarded("routine condition", nullptr, [&] { met = promise.condition(); });
      return met;
    }
    default:
      return false;
  }
}

bool Routine::Step(bool endOfFrame) {
  if (IsDone()) return true;
  if (!Ready(endOfFrame)) return false;
  promise_type& promise = handle_.promise();
  // The old wait is cleared before resuming, because the next co_await fills these same fields;
  // clearing afterwards would wipe out the new wait.
  promise.child.reset();
  promise.condition = nullptr;
  promise.wait = WaitKind::Ready;
  handle_.resume();
  return IsDone();
}

RoutineId RoutineHost::Start(Routine routine, std::string where) {
  auto shared = std::make_shared<Routine>(std::move(routine));
  shared->Begin(std::move(where));
  // Ids start at 1, so 0 tells the caller that the routine ended without ever waiting.
  if (shared->IsDone()) return 0;
  const RoutineId id = ++lastId_;
  routines_.push_back({id, std::move(shared)});
  return id;
}

void RoutineHost::Stop(RoutineId id) {
  std::erase_if(routines_, [id](const Entry& entry) { return entry.id == id; });
}

bool RoutineHost::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const Entry& entry) { return entry.id == id; });
}

bool RoutineHost::Step(bool endOfFrame) {
  // A step may start or stop routines of this host; walk the ones there were.
  const std::vector<Entry> snapshot = routines_;
  // The copied shared pointers also keep a routine's frame alive when it stops itself while
  // running.
  for (const Entry& entry : snapshot) {
    // An earlier routine in this walk may have stopped this one.
    if (!IsRunning(entry.id)) continue;
    if (entry.routine->Step(endOfFrame)) Stop(entry.id);
  }
  return !routines_.empty();
}

}  // namespace engine
