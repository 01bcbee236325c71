/*
 * Each player registers with one runner, whose animation stage advances the active, playing ones
 * by scaled or real time. Advance moves the clock according to the wrap mode and passes the
 * interval it covered to Evaluate, which fires signals, switches nodes and samples animators.
 * first_ says that the interval's starting point has not been shown yet and must be included.
 * Signals, clip events and listeners may stop the player or swap its asset in the middle of a
 * step, so the asset and the playing flag are checked again after such calls.
 */
#include "platform/animation/Timeline.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationPhase.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Call.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Slack in seconds for clocks summed from many small steps, which can land a hair before or after
// the intended time.
constexpr double kTimeEpsilon = 1e-5;

// Drives all players from a single stage, registered once when the first player is constructed.
class TimelineRunner {
 public:
  static TimelineRunner& Main() {
    static TimelineRunner runner;
    return runner;
  }
  void Add(TimelinePlayer* player) { players_.emplace_back(player); }

 private:
  TimelineRunner() {
    RegisterAnimationStage(AnimationStage::Timelines, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // The count is fixed before the loop: a player created by a callback waits for the next step.
    // Going by index also survives the vector growing meanwhile, which an iterator would not.
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i) {
      TimelinePlayer* player = players_[i].Get();
      if (!player || !player->IsActiveAndEnabled() || !player->IsPlaying()) continue;
      Pin<TimelinePlayer> keep(player);
      Guarded("timeline", player, [&] { player->Advance(player->unscaledTime ? real : scaled); });
    }
    // Entries of players that are gone are dropped only after the loop, since erasing inside it
    // would shift the indices.
    std::erase_if(players_, [](const Ref<TimelinePlayer>& player) { return !player; });
  }
  std::vector<Ref<TimelinePlayer>> players_;
};

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAsset::Parse(std::string_view json) {
  return FromData(FromJson<TimelineData>(json));
}

std::shared_ptr<const TimelineAsset> TimelineAsset::FromData(TimelineData data) {
  return std::shared_ptr<const TimelineAsset>(new TimelineAsset(std::move(data)));
}

TimelineAsset::TimelineAsset(TimelineData data) : data_(std::move(data)) {
  float end = 0;
  for (TimelineTrack& track : data_.tracks) {
    // Evaluate walks clips and signals in stored order and relies on it being time order. The
    // stable sort keeps the authored order for equal times.
    std::stable_sort(track.clips.begin(), track.clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    std::stable_sort(track.signals.begin(), track.signals.end(),
                     [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
    for (const TimelineClip& clip : track.clips) end = std::max(end, clip.start + clip.duration);
    for (const TimelineSignal& signal : track.signals) end = std::max(end, signal.time);
  }
  // Only a negative duration is replaced: a clip from 1 lasting 2 and a signal at 2.5 give 3. An
  // authored 0 stays 0.
  if (data_.duration < 0) data_.duration = end;
}

// With duplicate names the first track wins. The pointer is into the asset and lives only as long
// as it does.
const TimelineTrack* TimelineAsset::FindTrack(std::string_view name) const {
  for (const TimelineTrack& track : data_.tracks) {
    if (track.name == name) return &track;
  }
  return nullptr;
}

TimelinePlayer::TimelinePlayer() {
  TimelineRunner::Main().Add(this);
}

void TimelinePlayer::OnEnable() {
  // A player disabled while playing keeps playing_ set, as the runner merely skips it, so it goes
  // on by itself when enabled and needs no Play here.
  if (pending_ || (playOnAwake && asset_ && !playing_)) {
    pending_ = false;
    Play();
  }
}

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
  // Stops without raising onStopped. Bindings are kept, since they go by track name and may fit
  // the new asset too.
  playing_ = false;
  pending_ = false;
  asset_ = std::move(asset);
  time_ = 0;
  first_ = true;
}

double TimelinePlayer::Duration() const {
  return asset_ ? asset_->Duration() : 0;
}

void TimelinePlayer::Play() {
  if (!asset_) return;
  if (!IsActiveAndEnabled()) {
    pending_ = true;
    return;
  }
  // Starting from the end would finish at once, so the clock rewinds first, for instance after
  // SetTime moved it there. With "hold" the last frame is meant to stay, so it does not rewind.
  if (!playing_ && time_ >= Duration() - kTimeEpsilon && wrapMode != "hold") {
    time_ = 0;
    first_ = true;
  }
  playing_ = true;
}

void TimelinePlayer::Pause() {
  playing_ = false;
  pending_ = false;
}

void TimelinePlayer::Stop() {
  const bool was = playing_;
  playing_ = false;
  pending_ = false;
  time_ = 0;
  first_ = true;
  // Raised after the state is reset, so a listener can call Play and have it last. A player that
  // was not playing raises nothing.
  if (was) onStopped.Raise(this);
}

void TimelinePlayer::Restart() {
  time_ = 0;
  first_ = true;
  // Cleared directly instead of through Stop, so a restart does not raise onStopped.
  playing_ = false;
  Play();
}

void TimelinePlayer::SetTime(double time) {
  time_ = std::clamp(time, 0.0, Duration());
  // The new time counts as not yet shown, so a signal placed exactly there fires on the next step.
  first_ = true;
}

const TimelineTrack* TimelinePlayer::FindTrack(std::string_view name) const {
  return asset_ ? asset_->FindTrack(name) : nullptr;
}

void TimelinePlayer::Bind(std::string_view track, Animator* animator) {
  // An empty entry is passed over by BoundAnimator, so binding null returns the track to its
  // target node.
  animators_[std::string(track)] = animator;
}
void TimelinePlayer::Bind(std::string_view track, Node* node) {
  nodes_[std::string(track)] = node;
}

// An animator bound by hand comes first, then the Animator on the track's node, which may itself
// be bound by hand or found through the target path.
Animator* TimelinePlayer::BoundAnimator(std::string_view trackName) const {
  const auto found = animators_.find(std::string(trackName));
  if (found != animators_.end() && found->second) return found->second.Get();
  const TimelineTrack* track = FindTrack(trackName);
  Node* node = track ? TrackNode(*track) : nullptr;
  return node ? node->GetComponent<Animator>() : nullptr;
}

Node* TimelinePlayer::TrackNode(const TimelineTrack& track) const {
  const auto found = nodes_.find(track.name);
  if (found != nodes_.end() && found->second) return found->second.Get();
  Node* self = GetNode();
  if (!self) return nullptr;
  return track.target.empty() ? self : self->Find(track.target);
}

void TimelinePlayer::Advance(double delta) {
  if (!playing_ || !asset_) return;
  const std::shared_ptr<const TimelineAsset> asset = asset_;  // a signal may swap it
  const double duration = Duration();
  double from = time_;
  double to = time_ + delta;
  const bool first = std::exchange(first_, false);
  // With "hold" the clock stops at the duration but playing_ stays true, so the last frame is
  // evaluated on each further step and onStopped is not raised.
  if (to < duration - kTimeEpsilon || wrapMode == "hold") {
    time_ = std::min(to, duration);
    Evaluate(from, time_, first);
    return;
  }
  if (wrapMode == "loop" && duration > 0) {
    // Finishes the old pass first, so that signals near the end still fire, then starts the new
    // pass from 0 with its starting point included.
    Evaluate(from, duration, first);
    if (asset_ != asset || !playing_) return;
    to = std::max(0.0, to - duration);
    // Drops whole passes from a long step: with a duration of 2, a time of 1.9 and a delta of 4.3,
    // 6.2 becomes 4.2 and then 0.2. The slack makes a remainder just short of a full pass count as
    // 0.
    to = std::max(0.0, to - std::floor((to + kTimeEpsilon) / duration) * duration);
    time_ = to;
    Evaluate(0, to, true);
    return;
  }
  time_ = duration;
  Evaluate(from, duration, first);
  // If a signal called Stop, the end has been announced already; if it swapped the asset, the
  // clock belongs to the new one.
  if (asset_ != asset || !playing_) return;
  playing_ = false;
  time_ = 0;
  first_ = true;
  onStopped.Raise(this);
}

void TimelinePlayer::Evaluate(double from, double to, bool first) {
  const std::shared_ptr<const TimelineAsset> asset = asset_;
  for (const TimelineTrack& track : asset->Data().tracks) {
    if (track.kind == "signal") {
      for (const TimelineSignal& signal : track.signals) {
        // Both bounds lie half the slack late, so neighbouring steps neither miss a signal nor
        // fire it twice. If a step ends at 0.999998, a signal at 1 fires in it, and the next step,
        // starting there, leaves it out.
        const bool due = (first ? signal.time >= from - kTimeEpsilon : signal.time > from + kTimeEpsilon / 2) &&
                         signal.time <= to + kTimeEpsilon / 2;
        if (!due) continue;
        Call call(signal.call);
        if (call.Bind(GetNode())) call.Invoke();
        if (asset_ != asset || !playing_ || IsDestroyed()) return;
      }
    } else if (track.kind == "activation") {
      Node* node = TrackNode(track);
      // The player's own node is skipped: switching it off would make the runner pass over this
      // player, and nothing would switch it on again.
      if (!node || node == GetNode()) continue;
      // Clips include their start and exclude their end: one from 1 lasting 2 is on at 1 and off
      // at 3.
      bool inside = false;
      for (const TimelineClip& clip : track.clips)
        inside = inside || (to >= clip.start && to < clip.start + clip.duration);
      if (node->ActiveSelf() != inside) node->SetActive(inside);
    } else {
      Animator* animator = BoundAnimator(track.name);
      if (!animator || !animator->Controller()) continue;
      for (const TimelineClip& clip : track.clips) {
        const double end = clip.start + clip.duration;
        // The clip that covers `to`, or one passed over within this step (shown at its end).
        const bool covers = to >= clip.start && to < end;
        const bool passed = from < end && to >= end;
        if (!covers && !passed) continue;
        const AnimationClipData* data = animator->Controller()->FindClip(clip.clip);
        if (!data) continue;
        // Maps timeline time to clip time. For a clip at 1 with clipIn 0.5 and speed 2, a step
        // from 0.9 to 1.2 covers 0.5 to 0.9 in the clip.
        const double localFrom = clip.clipIn + std::max(0.0, from - clip.start) * clip.speed;
        const double localTo = clip.clipIn + (std::min(to, end) - clip.start) * clip.speed;
        animator->FireClipEvents(*data, localFrom, localTo, first || from < clip.start);
        if (asset_ != asset || !playing_) return;
        const double length = std::max(0.0f, data->length);
        // Past its length a looping clip wraps and another stays on its last pose: with length 1,
        // a local time of 2.3 samples 0.3 or 1.
        const double sample = data->loop && length > 0 ? std::fmod(localTo, length) : std::min(localTo, length);
        animator->SampleClip(*data, static_cast<float>(sample));
      }
    }
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::TimelineClip)
DEFINE_DESCRIPTION(engine::TimelineSignal)
DEFINE_DESCRIPTION(engine::TimelineTrack)
DEFINE_DESCRIPTION(engine::TimelineData)
DEFINE_DESCRIPTION(engine::TimelinePlayer)
