/*
 * Opens the default OpenAL device at most once and lends out its sources. AcquireSource and
 * MakeBuffer ask Available, which opens the device on first use; the calls that give things back
 * look only at the context, so cleaning up never opens one. Released sources wait in a free list,
 * and a new one is generated only when that list is empty and fewer than kMaximumSources are out.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/base/Log.h"

namespace engine {
namespace {
// More sounds at once than this are not heard apart.
constexpr size_t kMaximumSources = 64;
}  // namespace

AudioDevice& AudioDevice::Main() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() {
  if (!context_) return;
  for (ALuint source : free_) alDeleteSources(1, &source);
  // A context must not be current when it is destroyed, and must be gone before its device closes.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioDevice::Open() {
  // Set before anything can fail, so a failed attempt is neither repeated nor logged again.
  tried_ = true;
  if (disabled_) return;
  auto* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Info("no sound device: sounds play silently");
    return;
  }
  auto* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Info("the sound device gives no context: sounds play silently");
    return;
  }
  device_ = device;
  context_ = context;
}

bool AudioDevice::Available() {
  if (!tried_) Open();
  // Disable may come after the device was opened. The context then stays, so sources and buffers
  // can still be given back.
  return context_ != nullptr && !disabled_;
}

void AudioDevice::Disable() {
  disabled_ = true;
  tried_ = true;
}

uint32_t AudioDevice::AcquireSource() {
  if (!Available()) return 0;
  if (!free_.empty()) {
    const uint32_t source = free_.back();
    free_.pop_back();
    ++used_;
    return source;
  }
  if (used_ >= kMaximumSources) return 0;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  ++used_;
  return source;
}

void AudioDevice::ReleaseSource(uint32_t source) {
  if (!source || !context_) return;
  alSourceStop(source);
  // OpenAL will not delete a buffer that is still attached to a source, so a pooled source must
  // let go of its clip's buffer.
  alSourcei(source, AL_BUFFER, 0);
  if (used_ > 0) --used_;
  free_.push_back(source);
}

uint32_t AudioDevice::MakeBuffer(const int16_t* samples, size_t count, int channels, int sampleRate) {
  if (!Available() || count == 0) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
               static_cast<ALsizei>(count * sizeof(int16_t)), sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void AudioDevice::DeleteBuffer(uint32_t buffer) {
  if (!buffer || !context_) return;
  ALuint name = buffer;
  alDeleteBuffers(1, &name);
}

}  // namespace engine
