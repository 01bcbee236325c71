// A sound in memory: 16-bit samples, interleaved by channel, from a WAV file or from raw PCM (the packer
// synthesises sounds). Its length and samples are known with or without a sound device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  // Throws AudioError for what is not a PCM WAV file (8, 16 or 24-bit integers, or 32-bit floats).
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name = "clip");
  static std::shared_ptr<AudioClip> FromPcm(std::vector<int16_t> samples, int channels, int sampleRate,
                                            std::string name = "clip");
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return sampleRate_; }
  // Sample frames (one sample of each channel).
  int SampleFrames() const { return channels_ > 0 ? static_cast<int>(samples_.size() / channels_) : 0; }
  float Length() const { return sampleRate_ > 0 ? static_cast<float>(SampleFrames()) / sampleRate_ : 0; }
  const std::vector<int16_t>& Samples() const { return samples_; }
  // Samples as -1..1 floats from a frame on, as many as `out` holds (wrapping round at the end).
  bool GetData(std::span<float> out, int offsetFrames) const;
  // Seconds to the first sample, of any channel, louder than 1 % of full scale; 0 when none is.
  float FirstAudibleSeconds() const;

  // The device's copy of the samples; 0 without a device. Made on first use.
  uint32_t DeviceBuffer() const;

 private:
  AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name);
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int sampleRate_ = 44100;
  mutable uint32_t buffer_ = 0;
};

}  // namespace engine
