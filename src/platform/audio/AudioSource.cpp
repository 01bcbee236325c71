/*
 * Keeps each sound's time itself and mirrors it to an OpenAL source when it can get one.
 * SoundRunner calls Advance whenever the Sounds stage runs; Advance counts down the delay, moves
 * the time on by the pitch, loops or stops at the end, and passes volume and pitch to the output.
 * The output may stay 0, with no device or no free source, and the sound still ends when it
 * should.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/animation/AnimationPhase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

class SoundRunner {
 public:
  static SoundRunner& Main() {
    static SoundRunner runner;
    return runner;
  }
  void Add(AudioSource* source) { sources_.emplace_back(source); }

 private:
  SoundRunner() {
    RegisterAnimationStage(AnimationStage::Sounds, [this] { Step(); });
  }
  void Step() {
    const double real = World::Main().RealDeltaTime();
    // The count is fixed and the list is indexed, because a source added during the loop may move
    // the vector. It gets its first step next time.
    const size_t count = sources_.size();
    for (size_t i = 0; i < count; ++i) {
      if (AudioSource* source = sources_[i].Get()) {
        Pin<AudioSource> keep(source);
        source->Advance(real);
      }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
  }
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace

AudioSource::~AudioSource() {
  StopOutput();
}

// Entered in the runner just once, since a second entry would make time pass twice as fast. Play
// and PlayDelayed call this too, for a source used before it awakes.
void AudioSource::Awake() {
  if (!registered_) {
    registered_ = true;
    SoundRunner::Main().Add(this);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  // The tween's functions hold a bare pointer to this source, so it must not run on.
  if (fade_) fade_->Kill();
  StopOutput();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip_ == clip) return;
  Stop();  // a new clip waits for Play
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!registered_) Awake();
  if (!clip_) return;
  playing_ = true;
  paused_ = false;
  delayLeft_ = 0;
  // Play goes on from the current time, so SetTime before Play picks the start; only a time at or
  // past the end goes back to 0.
  if (time_ >= clip_->Length()) time_ = 0;
  StartOutput();
}

void AudioSource::PlayDelayed(float seconds) {
  if (!registered_) Awake();
  if (!clip_) return;
  if (seconds <= 0) return Play();
  StopOutput();
  playing_ = true;
  paused_ = false;
  delayLeft_ = seconds;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delayLeft_ = 0;
  time_ = 0;
  StopOutput();
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (output_) alSourcePause(output_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // Without an output, a delay still running is left to Advance, which starts the sound when it is
  // over. Otherwise a source is asked for again.
  if (output_)
    alSourcePlay(output_);
  else if (delayLeft_ <= 0)
    StartOutput();
}

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->Length() : 0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
  if (output_) alSourcef(output_, AL_SEC_OFFSET, static_cast<float>(time_));
}

int AudioSource::TimeSamples() const {
  return clip_ ? static_cast<int>(std::floor(time_ * clip_->Frequency())) : 0;
}

TweenHandle AudioSource::FadeVolume(float to, float seconds) {
  // Two fades at once would both write the volume.
  if (fade_) fade_->Kill();
  fade_ = Tweens::To(
              this, [this] { return volume; }, [this](float value) { volume = value; }, to, seconds)
              ->SetEase(Ease::Linear)
              ->SetUnscaled();
  return fade_;
}

float AudioSource::EffectiveVolume() const {
  return mute ? 0.0f : std::max(0.0f, volume) * AudioMixer::Main().EffectiveVolume(group);
}

float AudioSource::EffectivePitch() const {
  return std::max(0.0f, pitch) * AudioMixer::Main().EffectivePitch(group);
}

void AudioSource::Advance(double realSeconds) {
  if (!playing_ || paused_ || !clip_) return;
  if (delayLeft_ > 0) {
    delayLeft_ -= realSeconds;
    if (delayLeft_ > 0) return;
    // What the step has left after the delay counts as playing time: 0.02 s of delay in a step of
    // 0.05 s leaves 0.03 s.
    realSeconds = -delayLeft_;
    delayLeft_ = 0;
    StartOutput();
  }
  const double length = clip_->Length();
  time_ += realSeconds * EffectivePitch();
  if (time_ >= length) {
    // The remainder covers steps longer than the clip: 4.5 s in a 2 s loop goes on at 0.5 s. An
    // empty clip stops even when looping, as there is no length to divide by.
    if (loop && length > 0) {
      time_ = std::fmod(time_, length);
    } else {
      Stop();
      return;
    }
  }
  UpdateOutput();
}

void AudioSource::StartOutput() {
  // Gives back the source already held, which would otherwise be lost to the pool when output_ is
  // overwritten.
  StopOutput();
  if (!clip_ || !AudioDevice::Main().Available()) return;
  const uint32_t buffer = clip_->DeviceBuffer();
  if (!buffer) return;
  output_ = AudioDevice::Main().AcquireSource();
  if (!output_) return;
  // A pooled source still carries its last user's settings, so all of them are set before it
  // plays.
  alSourcei(output_, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(output_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(output_, AL_SEC_OFFSET, static_cast<float>(time_));
  UpdateOutput();
  alSourcePlay(output_);
}

void AudioSource::StopOutput() {
  if (!output_) return;
  AudioDevice::Main().ReleaseSource(output_);
  // Makes a second call do nothing: OnDestroy and the destructor both come here.
  output_ = 0;
}

void AudioSource::UpdateOutput() {
  if (!output_) return;
  alSourcef(output_, AL_GAIN, EffectiveVolume());
  // OpenAL needs a pitch above 0. At pitch 0 the output creeps on at 0.01 while time_ stands
  // still.
  alSourcef(output_, AL_PITCH, std::max(0.01f, EffectivePitch()));
  alSourcei(output_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::AudioSource)
