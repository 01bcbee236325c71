/*
 * Moves a clock through a clip and turns it into a frame number, whose sprite goes to the Image on
 * the same node. One runner advances the active, playing players in an animation stage. The first
 * step after Play also starts the animator state and raises onStarted, before the clock moves.
 * Play and Stop only change state; the events come from Advance, whose listeners may change the
 * player, so playing_ is read again after onStarted.
 */
#include "platform/animation/VideoPlayer.h"

#include <cmath>

#include "platform/animation/AnimationPhase.h"
#include "platform/animation/Animator.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Image.h"

namespace engine {
namespace {

class VideoRunner {
 public:
  static VideoRunner& Main() {
    static VideoRunner runner;
    return runner;
  }
  void Add(VideoPlayer* player) { players_.emplace_back(player); }

 private:
  VideoRunner() {
    RegisterAnimationStage(AnimationStage::Videos, [this] { Step(); });
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // Players added by a callback during the loop are left for the next step.
    const size_t count = players_.size();
    for (size_t i = 0; i < count; ++i) {
      VideoPlayer* player = players_[i].Get();
      if (!player || !player->IsActiveAndEnabled() || !player->IsPlaying()) continue;
      Pin<VideoPlayer> keep(player);
      Guarded("video", player, [&] { player->Advance(player->unscaledTime ? real : scaled); });
    }
    std::erase_if(players_, [](const Ref<VideoPlayer>& player) { return !player; });
  }
  std::vector<Ref<VideoPlayer>> players_;
};

}  // namespace

float VideoClipData::Length() const {
  // An authored 0 counts as given and makes the clip end at once. Below 0, 45 frames at 30 a
  // second last 1.5 seconds.
  if (duration >= 0) return duration;
  return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0;
}

VideoPlayer::VideoPlayer() {
  VideoRunner::Main().Add(this);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClipData> clip, std::shared_ptr<const Atlas> atlas) {
  clip_ = std::move(clip);
  atlas_ = std::move(atlas);
  // playing_ is left alone, so a swap during play starts the new clip on the next step, with
  // onStarted raised again. Forgetting the shown frame makes ShowFrame set the image even if the
  // frame number is the same.
  time_ = 0;
  started_ = false;
  shownFrame_ = -1;
}

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  started_ = false;
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  started_ = false;
  time_ = 0;
}

int VideoPlayer::Frame() const {
  if (!clip_ || clip_->frames.empty() || clip_->frameRate <= 0) return -1;
  // The small addition keeps rounding from showing the previous frame: a product of 20.9999999
  // counts as 21. The limit below holds the last frame when the authored duration outlasts the
  // frames.
  const int frame = static_cast<int>(std::floor(time_ * clip_->frameRate + 1e-6));
  return std::min(frame, static_cast<int>(clip_->frames.size()) - 1);
}

Sprite VideoPlayer::CurrentSprite() const {
  const int frame = Frame();
  if (frame < 0 || !atlas_) return {};
  return atlas_->Find(clip_->frames[frame]);
}

void VideoPlayer::ShowFrame() {
  const int frame = Frame();
  // The image is touched only when the frame changes, not on each step.
  if (frame == shownFrame_ || frame < 0 || !atlas_) return;
  shownFrame_ = frame;
  if (auto* image = GetComponent<ui::Image>()) image->SetSprite(CurrentSprite());
}

void VideoPlayer::Advance(double delta) {
  if (!playing_) return;
  if (!started_) {
    started_ = true;
    if (clip_ && !clip_->animatorState.empty()) {
      if (Animator* animator = GetComponent<Animator>()) animator->Play(clip_->animatorState, -1, 0);
    }
    onStarted.Raise(this);
    // A listener of onStarted may have paused or stopped the player; then neither a frame nor the
    // end follows.
    if (!playing_) return;
    ShowFrame();
    // Nothing to show: it ends at once, as a player that cannot play does.
    if (!clip_ || clip_->Length() <= 0) {
      playing_ = false;
      onEnd.Raise(this);
      return;
    }
  }
  const double length = clip_ ? clip_->Length() : 0;
  time_ += delta;
  // Shown before the end is handled, so a step that overshoots still leaves the last frame on the
  // image.
  ShowFrame();
  if (time_ < length - 1e-5) return;
  if (isLooping && length > 0) {
    // A time a hair short of the end (fixed steps add up with rounding error) has wrapped too.
    time_ = std::max(0.0, time_ - std::floor((time_ + 1e-5) / length) * length);
  } else {
    time_ = length;
    playing_ = false;
  }
  // Raised last, when the clock and playing_ are settled, so what a listener changes is not
  // overwritten by this step.
  onEnd.Raise(this);
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::VideoClipData)
DEFINE_DESCRIPTION(engine::VideoPlayer)
