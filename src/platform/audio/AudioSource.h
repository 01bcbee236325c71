// Plays a clip through a mixer group: start offset, delayed start, loop, volume and pitch, fades. Sounds
// run on real time (a paused game still plays its music) at their pitch. A source keeps its own time
// from the frame clock, so with no sound device it still plays for exactly the clip's length.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const AudioClip* Clip() const { return clip_.get(); }
  const std::shared_ptr<const AudioClip>& SharedClip() const { return clip_; }

  // From the current time (0 after a stop, or where SetTime put it).
  void Play();
  // Starts after `seconds` of real time; it counts as playing meanwhile.
  void PlayDelayed(float seconds);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_ && !paused_; }

  // Seconds into the clip.
  float Time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  int TimeSamples() const;

  // Volume to `to` over `seconds` of real time; replaces a running fade.
  TweenHandle FadeVolume(float to, float seconds);

  // What it plays at now, with its group's volume and pitch.
  float EffectiveVolume() const;
  float EffectivePitch() const;

  // Steps its clock by `realSeconds` (the frame loop calls it for every source).
  void Advance(double realSeconds);

  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  std::string group = "Effects";  // the mixer group it plays through

  DESCRIBE(AudioSource, Component, volume, pitch, loop, mute, playOnAwake, group)
  OPERATIONS(AudioSource, Play, PlayDelayed, Stop, Pause, UnPause)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartOutput();
  void StopOutput();
  void UpdateOutput();

  std::shared_ptr<const AudioClip> clip_;
  double time_ = 0;
  double delayLeft_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool registered_ = false;
  uint32_t output_ = 0;  // the device's source while it sounds
  TweenHandle fade_;
};

}  // namespace engine
