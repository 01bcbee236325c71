/*
 * Times a clip with one delayed scheduler callback for each Play. The callback holds the state
 * weakly and compares run numbers, so an end left over from an earlier Play, a Stop or a destroyed
 * player raises nothing.
 */
#include "platform/services/VideoPlayback.h"

#include "platform/async/Scheduler.h"

namespace engine {

struct VideoPlayback::State {
  VideoPlayback* player = nullptr;
  double length = 0;
  bool playing = false;
  uint64_t run = 0;  // which Play the pending end belongs to
};

VideoPlayback::VideoPlayback(double lengthSeconds) : _state(std::make_shared<State>()) {
  _state->player = this;
  _state->length = lengthSeconds < 0 ? 0 : lengthSeconds;
}

VideoPlayback::~VideoPlayback() = default;

void VideoPlayback::Play() {
  _state->playing = true;
  const uint64_t run = ++_state->run;
  std::weak_ptr<State> weak = _state;
  Scheduler::Main().Delay(Detached([weak, run] {
                            const auto state = weak.lock();
                            if (!state || !state->playing || state->run != run) return;
                            // Cleared before the event is raised, so a listener finds the player
                            // stopped and can call Play again from inside the event.
                            state->playing = false;
                            state->player->onEndReached.Raise();
                          }),
                          _state->length, true);
}

void VideoPlayback::Stop() {
  _state->playing = false;
  ++_state->run;
}

bool VideoPlayback::IsPlaying() const {
  return _state->playing;
}

double VideoPlayback::Length() const {
  return _state->length;
}

}  // namespace engine
