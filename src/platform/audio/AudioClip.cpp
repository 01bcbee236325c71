/*
 * Turns WAV bytes or raw PCM into interleaved 16-bit samples and answers questions about them.
 * FromWav walks the chunks, converts the encoding it finds to 16 bits and ends in FromPcm, the one
 * place that builds a clip, so its checks hold for both ways in. The samples stay as they are from
 * then on. Only the device buffer changes: DeviceBuffer makes it when a source first needs it, and
 * the destructor gives it back.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>

#include "platform/audio/AudioDevice.h"

namespace engine {
namespace {

// Little-endian. The top byte is widened before its shift, because 128 or more shifted by 24 does
// not fit the int it would be promoted to. The caller makes sure that four bytes are there.
uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Clamps first, since converting a float outside the 16-bit range is undefined. 1 gives 32767 and
// -1 gives -32767.
int16_t FromFloat(float value) {
  if (value > 1) value = 1;
  if (value < -1) value = -1;
  return static_cast<int16_t>(value * 32767.0f);
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate, std::string name)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
  if (buffer_) AudioDevice::Main().DeleteBuffer(buffer_);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::vector<int16_t> samples, int channels, int sampleRate,
                                              std::string name) {
  if (channels < 1 || channels > 2) throw AudioError("a sound has 1 or 2 channels, not " + std::to_string(channels));
  if (sampleRate <= 0) throw AudioError("a sound needs a sample rate above 0");
  // Drops an unfinished last frame: 7 stereo samples become 6. SampleFrames and the wrapping in
  // GetData count on whole frames.
  samples.resize(samples.size() - samples.size() % channels);
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(samples), channels, sampleRate, std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
  // The length test must come first: the comparisons read the first 12 bytes.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw AudioError(name + ": not a WAV file");
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::span<const uint8_t> data;
  bool haveFormat = false, haveData = false;
  // Chunks may come in any order and unknown ones are skipped. The walk ends when fewer than 8
  // bytes, a chunk header, are left.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = Read32(bytes, at + 4);
    const size_t body = at + 8;
    if (body + size > bytes.size()) {
      // A data chunk cut short is read as far as it goes; anything else is damage.
      if (std::memcmp(bytes.data() + at, "data", 4) != 0) throw AudioError(name + ": a chunk runs past the end");
    }
    // Less than the stated size only for a data chunk cut short: 1000 stated with 600 left gives
    // 600.
    const size_t available = std::min<size_t>(size, bytes.size() - body);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16) {
      format = Read16(bytes, body);
      channels = Read16(bytes, body + 2);
      rate = static_cast<int>(Read32(bytes, body + 4));
      bits = Read16(bytes, body + 14);
      if (format == 0xFFFE && available >= 26) format = Read16(bytes, body + 24);  // extensible: the sub-format
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      data = bytes.subspan(body, available);
      haveData = true;
    }
    // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next header at 26.
    // After a cut data chunk this lands past the end, which ends the loop.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) throw AudioError(name + ": a WAV file needs a format and a data chunk");
  if (channels < 1 || channels > 2 || rate <= 0) throw AudioError(name + ": unsupported channels or sample rate");
  std::vector<int16_t> samples;
  if (format == 1 && bits == 16) {
    samples.resize(data.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Read16(data, i * 2));
  } else if (format == 1 && bits == 8) {
    samples.resize(data.size());
    // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((data[i] - 128) << 8);
  } else if (format == 1 && bits == 24) {
    // Keeps the upper two of each three bytes; the lowest is finer than 16 bits can hold.
    samples.resize(data.size() / 3);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>(data[i * 3 + 1] | (data[i * 3 + 2] << 8));
  } else if (format == 3 && bits == 32) {
    samples.resize(data.size() / 4);
    for (size_t i = 0; i < samples.size(); ++i) {
      const uint32_t raw = Read32(data, i * 4);
      float value;
      std::memcpy(&value, &raw, 4);
      samples[i] = FromFloat(value);
    }
  } else {
    throw AudioError(name + ": unsupported WAV encoding " + std::to_string(format) + "/" + std::to_string(bits));
  }
  return FromPcm(std::move(samples), channels, rate, std::move(name));
}

// An empty clip is refused before the remainder below would divide by zero. The offset wraps too:
// in a stereo clip of 4 frames, frame 5 is sample 10 % 8 = 2, the start of frame 1.
bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
  if (samples_.empty() || offsetFrames < 0) return false;
  size_t at = static_cast<size_t>(offsetFrames) * channels_ % samples_.size();
  for (float& value : out) {
    value = samples_[at] / 32768.0f;
    at = (at + 1) % samples_.size();
  }
  return true;
}

// A result of 0 is not remembered as a failure, so the next call asks the device again.
uint32_t AudioClip::DeviceBuffer() const {
  if (!buffer_) buffer_ = AudioDevice::Main().MakeBuffer(samples_.data(), samples_.size(), channels_, sampleRate_);
  return buffer_;
}

float AudioClip::FirstAudibleSeconds() const {
  constexpr float kAudible = 0.01f;
  if (sampleRate_ <= 0 || channels_ <= 0) return 0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    // The index counts samples of all channels, hence the division by both: index 88200 in a
    // stereo clip at 44100 Hz is 1 second in. A clip loud from its first sample also gives 0, the
    // same as a silent one.
    if (std::abs(static_cast<float>(samples_[i]) / 32768.0f) > kAudible) {
      return static_cast<float>(i) / static_cast<float>(sampleRate_) / static_cast<float>(channels_);
    }
  }
  return 0;
}

}  // namespace engine
