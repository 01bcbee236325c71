// Plays a video clip as time: this build decodes no video, so a clip lasts its length in real time while
// the caller shows its poster picture, and it always reaches its end, raising onEndReached in that frame.
// The splash waits for that event and has no time-out of its own.
#pragma once

#include <memory>

#include "platform/object/Event.h"

namespace engine {

class VideoPlayback {
 public:
  explicit VideoPlayback(double lengthSeconds = 0);
  ~VideoPlayback();
  VideoPlayback(const VideoPlayback&) = delete;
  VideoPlayback& operator=(const VideoPlayback&) = delete;

  // Starts from the beginning (again, when playing); the end comes `length` real seconds later, and no
  // sooner than the next frame.
  void Play();
  void Stop();
  bool IsPlaying() const;
  double Length() const;

  Event<> onEndReached;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
