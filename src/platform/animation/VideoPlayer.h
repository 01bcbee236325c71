// Plays an authored clip: a sequence of frames from an atlas at a frame rate, or a composition that other
// components on the node animate (an animator state started with it), for the clip's duration. It always
// raises its end: with no clip, headless, or when the clip cannot be shown, the end comes on the next
// step, so a splash that waits for it never hangs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"
#include "platform/reflect/Describe.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {

class Atlas;

struct VideoClipData {
  std::string name;
  float frameRate = 30;
  std::vector<std::string> frames;  // sprite names in the atlas
  float duration = -1;              // below 0: the frames at the frame rate
  std::string animatorState;        // a composition: the state the node's animator plays
  DESCRIBE_STRUCT(VideoClipData, name, frameRate, frames, duration, animatorState)

  float Length() const;
};

class VideoPlayer : public Component {
 public:
  VideoPlayer();

  void SetClip(std::shared_ptr<const VideoClipData> clip, std::shared_ptr<const Atlas> atlas = nullptr);
  const VideoClipData* Clip() const { return clip_.get(); }

  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  int Frame() const;
  // The frame to show now; empty when there is none. A ui::Image on the node shows it as it plays.
  Sprite CurrentSprite() const;

  void Advance(double delta);

  Event<VideoPlayer*> onStarted;
  Event<VideoPlayer*> onEnd;  // each time it reaches its end (every pass when looping)

  bool playOnAwake = true;
  bool isLooping = false;
  bool unscaledTime = true;

  DESCRIBE(VideoPlayer, Component, playOnAwake, isLooping, unscaledTime)
  OPERATIONS(VideoPlayer, Play, Pause, Stop)

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<const VideoClipData> clip_;
  std::shared_ptr<const Atlas> atlas_;
  double time_ = 0;
  bool playing_ = false;
  bool started_ = false;
  int shownFrame_ = -1;
  void ShowFrame();
};

}  // namespace engine
