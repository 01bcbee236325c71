/*
 * Keeps suspended coroutines in five maps, one for each kind of wait, and delayed calls in a list.
 * BeginFrame advances the frame and both clocks, then serves next-frame waits, scaled times, real
 * times, conditions and finally delayed calls; EndFrame serves the end-of-frame waits. Entries
 * leave their container before their coroutine or function runs, so that code may add new waits
 * and calls freely.
 */
#include "platform/async/Scheduler.h"

namespace engine {

Scheduler& Scheduler::Main() {
  static Scheduler scheduler;
  return scheduler;
}

Scheduler::WaitId Scheduler::Add(std::map<WaitId, Wait>& list, Wait wait) {
  // Starts at 1, which leaves 0 for SchedulerAwaiter to mean that it has no wait to cancel.
  const WaitId id = ++lastId_;
  // Stamped here for all kinds, replacing the 0 the callers pass.
  wait.frame = frame_;
  list.emplace(id, std::move(wait));
  return id;
}

Scheduler::WaitId Scheduler::AtNextFrame(std::coroutine_handle<> handle) {
  return Add(nextFrame_, {handle, 0, 0, {}});
}
Scheduler::WaitId Scheduler::AtEndOfFrame(std::coroutine_handle<> handle) {
  return Add(endOfFrame_, {handle, 0, 0, {}});
}
Scheduler::WaitId Scheduler::AtScaledTime(double time, std::coroutine_handle<> handle) {
  return Add(scaled_, {handle, 0, time, {}});
}
Scheduler::WaitId Scheduler::AtRealTime(double time, std::coroutine_handle<> handle) {
  return Add(real_, {handle, 0, time, {}});
}
Scheduler::WaitId Scheduler::WhenTrue(std::function<bool()> condition, std::coroutine_handle<> handle) {
  return Add(conditions_, {handle, 0, 0, std::move(condition)});
}

void Scheduler::Cancel(WaitId id) {
  // One counter numbers all five maps, so an id is in at most one of them, and an id that has
  // already been served erases nothing.
  for (auto* list : {&nextFrame_, &endOfFrame_, &scaled_, &real_, &conditions_}) list->erase(id);
}

void Scheduler::AddCall(Ref<Object> owner, bool detached, std::function<void()> function, double seconds,
                        bool realTime) {
  const double now = realTime ? realNow_ : scaledNow_;
  // The due time is fixed now: 0.5 seconds asked for at 10.0 falls due at 10.5. A delay of 0 still
  // waits for a later frame because of the frame stamp.
  calls_.push_back({std::move(owner), detached, std::move(function), now + seconds, realTime, frame_});
}

void Scheduler::ResumeDue(std::map<WaitId, Wait>& list, const std::function<bool(const Wait&)>& due) {
  // Ids grow, so this walks in the order the waits began; resuming may add or cancel others.
  std::vector<WaitId> ready;
  for (auto& [id, wait] : list) {
    // Waits begun in this frame are passed over, so a coroutine that waits for the next frame in a
    // loop runs once a frame.
    if (wait.frame < frame_ && due(wait)) ready.push_back(id);
  }
  for (WaitId id : ready) {
    auto found = list.find(id);
    // Cancelled by a coroutine resumed earlier in this loop.
    if (found == list.end()) continue;
    std::coroutine_handle<> handle = found->second.handle;
    list.erase(found);
    handle.resume();
  }
}

void Scheduler::BeginFrame(double scaledNow, double realNow) {
  ++frame_;
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  ResumeDue(nextFrame_, [](const Wait&) { return true; });
  ResumeDue(scaled_, [this](const Wait& wait) { return wait.time <= scaledNow_; });
  ResumeDue(real_, [this](const Wait& wait) { return wait.time <= realNow_; });
  ResumeDue(conditions_, [](const Wait& wait) {
    // Starts as true, so a condition that fails resumes its coroutine instead of holding it
    // forever.
    bool met = true;
    Guarded("wait condition", nullptr, [&] { met = wait.condition(); });
    return met;
  });

  std::vector<Call> due;
  // Due calls are moved out before any runs, since a call may add others to this vector. They run
  // in the order they were added, not by due time.
  std::erase_if(calls_, [&](Call& call) {
    const double now = call.realTime ? realNow_ : scaledNow_;
    if (call.frame >= frame_ || call.time > now) return false;
    due.push_back(std::move(call));
    return true;
  });
  for (Call& call : due) {
    if (!call.detached && !call.owner) continue;
    Pin<Object> keep(call.owner.Get());
    Guarded("delayed call", call.owner.Get(), call.function);
  }
}

void Scheduler::EndFrame() {
  std::vector<std::coroutine_handle<>> ready;
  for (auto& [id, wait] : endOfFrame_) ready.push_back(wait.handle);
  // Emptied before resuming, so a coroutine that waits for the end of the frame again is kept for
  // the next EndFrame.
  endOfFrame_.clear();
  for (auto handle : ready) handle.resume();
}

void Scheduler::DropAll() {
  calls_.clear();
  // Destroying a frame may destroy others that wait on it, and they cancel their own waits.
  while (true) {
    std::coroutine_handle<> handle;
    // Takes a single handle and then searches all the maps afresh, because destroying it may have
    // removed entries from any of them.
    for (auto* list : {&nextFrame_, &endOfFrame_, &scaled_, &real_, &conditions_}) {
      if (!list->empty()) {
        handle = list->begin()->second.handle;
        // Removed before the destroy, so when the awaiter's destructor cancels this id it finds
        // nothing left.
        list->erase(list->begin());
        break;
      }
    }
    if (!handle) break;
    handle.destroy();
  }
}

void SchedulerAwaiter::await_suspend(std::coroutine_handle<> handle) {
  Scheduler& scheduler = Scheduler::Main();
  switch (kind_) {
    case Kind::NextFrame:
      id_ = scheduler.AtNextFrame(handle);
      break;
    case Kind::EndOfFrame:
      id_ = scheduler.AtEndOfFrame(handle);
      break;
    case Kind::Scaled:
      // The relative wait becomes an absolute time on the scaled clock, counted from the time of
      // the current frame.
      id_ = scheduler.AtScaledTime(scheduler.ScaledNow() + seconds_, handle);
      break;
    case Kind::Real:
      id_ = scheduler.AtRealTime(scheduler.RealNow() + seconds_, handle);
      break;
    case Kind::Condition:
      id_ = scheduler.WhenTrue(condition_, handle);
      break;
  }
}

}  // namespace engine
