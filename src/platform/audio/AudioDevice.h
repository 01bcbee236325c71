// The sound output through OpenAL, and its pool of sources. Without a device (none on the machine, or
// switched off for headless runs) it says so once and every call does nothing: sources still keep their
// time, so the game behaves the same.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioDevice {
 public:
  static AudioDevice& Main();

  // Opens the default device on first use; false when there is none.
  bool Available();
  // Plays into nothing from now on (tests and headless runs).
  void Disable();

  // A free source from the pool (0 when there is no device).
  uint32_t AcquireSource();
  void ReleaseSource(uint32_t source);

  uint32_t MakeBuffer(const int16_t* samples, size_t count, int channels, int sampleRate);
  void DeleteBuffer(uint32_t buffer);

  ~AudioDevice();

 private:
  AudioDevice() = default;
  void Open();
  bool tried_ = false;
  bool disabled_ = false;
  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<uint32_t> free_;
  size_t used_ = 0;
};

}  // namespace engine
