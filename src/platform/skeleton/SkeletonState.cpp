/*
 * Runs one animation track: entries are made from clips, Update moves the clock and raises what
 * falls due, and the pose is then rebuilt from the clock. Listeners may change the track in the
 * middle of an update. Each outside replacement therefore raises a generation number, and the
 * update compares it after every event and stops when it differs.
 */
#include "platform/skeleton/SkeletonState.h"

#include <cmath>

namespace engine {
namespace {
// Fixed steps add up with rounding error: a time this close to a key has reached it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Looping wraps, so with a duration of 1 a track time of 2.5 gives 0.5 and exactly 2 gives 0.
// Without looping, 2.5 gives 1.
float SkeletonTrackEntry::AnimationTime() const {
  const double duration = clip_->duration;
  if (duration <= 0) return 0;
  if (!loop_) return static_cast<float>(std::min(time_, duration));
  return static_cast<float>(std::fmod(time_, duration));
}

void SkeletonState::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Also ends an update in progress. Old entries that callers still hold remain usable, since each
  // keeps its own data alive.
  ClearTracks();
  SetToSetupPose();
}

TrackEntryHandle SkeletonState::MakeEntry(std::string_view name, bool loop) const {
  const SkeletonClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
  if (!clip) {
    throw SkeletonError("figure \"" + (data_ ? data_->Name() : std::string("(none)")) + "\" has no animation \"" +
                        std::string(name) + "\"");
  }
  auto entry = std::make_shared<SkeletonTrackEntry>();
  entry->data_ = data_;
  entry->clip_ = clip;
  // A clip without length never loops, which keeps the divisions by duration in Deliver and
  // AddAnimation away from 0.
  entry->loop_ = loop && clip->duration > 0;
  return entry;
}

TrackEntryHandle SkeletonState::SetAnimation(std::string_view name, bool loop) {
  // Made first: if the name is unknown this throws and the track stays untouched.
  TrackEntryHandle entry = MakeEntry(name, loop);
  ++generation_;
  queue_.clear();
  current_ = entry;
  return entry;
}

// Adding behind another entry leaves the generation alone, so a listener can queue a follow-up
// without cutting off the keys still due.
TrackEntryHandle SkeletonState::AddAnimation(std::string_view name, bool loop, float delay) {
  TrackEntryHandle entry = MakeEntry(name, loop);
  const SkeletonTrackEntry* last = !queue_.empty() ? queue_.back().get() : current_.get();
  if (!last) {
    entry->delayLeft_ = std::max(0.0f, delay);
    ++generation_;
    current_ = entry;
    return entry;
  }
  if (delay > 0) {
    entry->startAt_ = delay;
  } else {
    const double duration = last->clip_->duration;
    if (last->loop_ && duration > 0) {
      // The end of the pass it is in (its first one when it has not started yet).
      entry->startAt_ = duration * (std::floor(last->time_ / duration + kTimeEpsilon) + 1);
    } else {
      entry->startAt_ = std::max(duration, last->time_);
    }
  }
  queue_.push_back(entry);
  return entry;
}

// The pose stays as it is until the next Update or SetToSetupPose.
void SkeletonState::ClearTracks() {
  ++generation_;
  queue_.clear();
  current_.reset();
}

void SkeletonState::SetToSetupPose() {
  pose_ = data_ ? data_->SetupPose() : std::vector<PartPose>{};
}

bool SkeletonState::Start(SkeletonTrackEntry& entry, uint64_t generation) {
  entry.started_ = true;
  // A listener may replace `current_`; this keeps the entry alive until both events are raised.
  TrackEntryHandle keep = current_;
  entry.onStart.Raise(&entry);
  if (!Unchanged(generation)) return false;
  onStart.Raise(&entry);
  return Unchanged(generation);
}

bool SkeletonState::Unchanged(uint64_t generation) const {
  return generation == generation_ && !owner_.IsDestroyed();
}

// Raises what lies after `delivered_` and up to `time`. Both ends of that range are shifted by the
// same half epsilon, so a key raised slightly early in one call is excluded from the next.
// `delivered_` starts at -1, which makes a key at 0 due in the first call.
bool SkeletonState::Deliver(SkeletonTrackEntry& entry, double time, uint64_t generation) {
  const double from = entry.delivered_;
  if (time <= from) return true;
  const double duration = entry.clip_->duration;
  const auto& keys = entry.clip_->events;
  const auto raiseKey = [&](const SkeletonEventKey& key) {
    onEvent.Raise(&entry, key);
    return Unchanged(generation);
  };
  const auto complete = [&] {
    entry.onComplete.Raise(&entry);
    if (!Unchanged(generation)) return false;
    onComplete.Raise(&entry);
    return Unchanged(generation);
  };
  if (!entry.loop_) {
    for (const SkeletonEventKey& key : keys) {
      if (key.time > from + kTimeEpsilon / 2 && key.time <= time + kTimeEpsilon / 2 &&
          key.time <= duration + kTimeEpsilon / 2) {
        // Noted before raising, so the position is already recorded if the listener ends the
        // delivery.
        entry.delivered_ = key.time;
        if (!raiseKey(key)) return false;
      }
    }
    entry.delivered_ = time;
    // True only for the call that crosses the end, so completion is raised once. A clip of length
    // 0 completes on its first delivery.
    if (from < duration - kTimeEpsilon && time >= duration - kTimeEpsilon) return complete();
    return true;
  }
  // A looping entry: pass by pass. A key at 0 of a later pass belongs to that pass's start, so it falls
  // due only once the clock has gone past the end of the pass before (not at the same instant).
  const int firstPass = from < 0 ? 0 : static_cast<int>(std::floor(from / duration + kTimeEpsilon));
  const int lastPass = static_cast<int>(std::floor(time / duration + kTimeEpsilon));
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    const double passStart = pass * duration;
    for (const SkeletonEventKey& key : keys) {
      const double at = passStart + key.time;
      const bool passStartKey = pass > 0 && key.time <= 0;
      // With a duration of 1, going from 0.9 to 1.0 completes pass 0 but holds back the key at 0.
      // Going on from 1.0 to 1.1 then raises it, as 1.0 is now before `time`.
      const bool due = passStartKey ? at >= from - kTimeEpsilon / 2 && at < time - kTimeEpsilon / 2
                                    : at > from + kTimeEpsilon / 2 && at <= time + kTimeEpsilon / 2;
      if (!due) continue;
      entry.delivered_ = at;
      if (!raiseKey(key)) return false;
    }
    const double passEnd = passStart + duration;
    if (passEnd > from + kTimeEpsilon / 2 && passEnd <= time + kTimeEpsilon / 2) {
      entry.delivered_ = passEnd;
      if (!complete()) return false;
    }
  }
  entry.delivered_ = time;
  return true;
}

// One call may pass through several entries. With the next entry due at 1.0, a clock at 0.9 and a
// delta of 0.3, the current one plays to 1.0 and the next receives the remaining 0.2. A delta of 0
// still starts a waiting entry that has no delay left and raises its keys at 0.
void SkeletonState::Update(double delta) {
  const uint64_t generation = generation_;
  double remaining = std::max(0.0, delta);
  while (current_) {
    TrackEntryHandle entry = current_;
    if (entry->delayLeft_ > 0) {
      entry->delayLeft_ -= remaining;
      if (entry->delayLeft_ > kTimeEpsilon) break;
      // The overshoot is played: 0.5 of delay and a delta of 0.7 leave 0.2.
      remaining = std::max(0.0, -entry->delayLeft_);
      entry->delayLeft_ = 0;
    }
    if (!entry->started_ && !Start(*entry, generation)) return;
    const double target = entry->time_ + remaining;
    TrackEntryHandle next = queue_.empty() ? nullptr : queue_.front();
    const double until = next ? std::min(target, next->startAt_) : target;
    if (!Deliver(*entry, until, generation)) return;
    entry->time_ = until;
    // Read again, because a listener may have queued an entry during the delivery.
    next = queue_.empty() ? nullptr : queue_.front();
    if (!next || target < next->startAt_ - kTimeEpsilon / 2) {
      entry->time_ = target;
      break;
    }
    remaining = std::max(0.0, target - next->startAt_);
    queue_.pop_front();
    current_ = next;
  }
  ApplyPose();
}

void SkeletonState::ApplyPose() {
  if (!data_) return;
  // Starting from the set-up pose keeps nothing of the previous animation on parts this clip does
  // not key. An entry still waiting out its delay shows the set-up pose.
  pose_ = data_->SetupPose();
  if (current_ && current_->started_ && current_->data_ == data_) {
    data_->Evaluate(*current_->clip_, current_->AnimationTime(), pose_);
  }
}

}  // namespace engine
