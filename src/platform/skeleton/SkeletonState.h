// What a figure plays: track 0, with the entry that plays now and the entries queued after it, and the
// delivery of its event keys. `SetAnimation` replaces the current and the queued entries; `AddAnimation`
// queues one: a delay above 0 counts from the start of the entry before it, 0 starts it when that entry
// ends (a looping one: at the end of its current pass), and on an empty track it starts at once.
//
// Keys are delivered in `Update` only, never inside `SetAnimation`: each exactly once, in time order
// (ties in authored order), keys at 0 and at the end included, several in one long frame. Once an
// animation is replaced (by a listener too) it delivers no further keys. Listeners run in the order they
// subscribed and may set animations, subscribe or unsubscribe while keys are delivered. A non-looping
// animation holds its last pose.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"
#include "platform/skeleton/SkeletonData.h"

namespace engine {

class SkeletonTrackEntry {
 public:
  const std::string& Name() const { return clip_->name; }
  const SkeletonClip& Clip() const { return *clip_; }
  bool Loop() const { return loop_; }
  float Duration() const { return clip_->duration; }
  // Seconds played since it started (its delay not counted).
  float TrackTime() const { return static_cast<float>(time_); }
  // Time within the animation: wrapped for a looping one, held at the end for one that is not.
  float AnimationTime() const;
  // A non-looping entry that has reached its end.
  bool IsComplete() const { return !loop_ && time_ >= clip_->duration; }

  float mixDuration = 0;  // kept for callers that set it; figures switch without blending

  // When it starts playing, and when it reaches its end (each pass of a looping one).
  Event<SkeletonTrackEntry*> onStart;
  Event<SkeletonTrackEntry*> onComplete;

 private:
  friend class SkeletonState;
  std::shared_ptr<const SkeletonData> data_;  // the clip's owner, kept while the entry lives
  const SkeletonClip* clip_ = nullptr;
  bool loop_ = false;
  double startAt_ = 0;    // for a queued entry: when it starts, from the start of the entry before
  double delayLeft_ = 0;  // for an entry queued on an empty track
  double time_ = 0;
  double delivered_ = -1;  // keys up to this track time have been delivered
  bool started_ = false;
};

using TrackEntryHandle = std::shared_ptr<SkeletonTrackEntry>;

class SkeletonState {
 public:
  // The component that plays it: once that is destroyed, nothing more is delivered.
  void SetOwner(Object* owner) { owner_ = Ref<Object>(owner); }
  void SetData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

  // Throws SkeletonError when the figure has no such animation (or no data).
  TrackEntryHandle SetAnimation(std::string_view name, bool loop);
  TrackEntryHandle AddAnimation(std::string_view name, bool loop, float delay);
  void ClearTracks();
  void SetToSetupPose();

  const TrackEntryHandle& Current() const { return current_; }
  const std::deque<TrackEntryHandle>& Queued() const { return queue_; }

  // Advances by `delta` seconds (already scaled) and delivers what falls due.
  void Update(double delta);
  const std::vector<PartPose>& Pose() const { return pose_; }

  Event<SkeletonTrackEntry*> onStart;
  Event<SkeletonTrackEntry*> onComplete;
  Event<SkeletonTrackEntry*, const SkeletonEventKey&> onEvent;

 private:
  TrackEntryHandle MakeEntry(std::string_view name, bool loop) const;
  // Delivers keys and completions of `entry` up to `time`; false when a listener changed the track.
  bool Deliver(SkeletonTrackEntry& entry, double time, uint64_t generation);
  bool Start(SkeletonTrackEntry& entry, uint64_t generation);
  // The track is as it was when an update began, and its owner is still there.
  bool Unchanged(uint64_t generation) const;
  void ApplyPose();

  std::shared_ptr<const SkeletonData> data_;
  TrackEntryHandle current_;
  std::deque<TrackEntryHandle> queue_;
  std::vector<PartPose> pose_;
  uint64_t generation_ = 0;  // changes whenever the current entry is replaced from outside
  Ref<Object> owner_;
};

}  // namespace engine
