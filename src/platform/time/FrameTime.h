// The frame clock as game code reads it: scaled time (stops at time scale 0), unscaled time, their deltas,
// the time scale and the frame count. The frame loop owns one and advances it once a frame; a headless run
// sets a fixed step so that every frame lasts the same.
#pragma once

#include <cstdint>

namespace engine {

struct FrameTime {
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  float deltaTime = 0;      // scaled seconds of the current frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  // The last scale other than 0: a wait "divided by the time scale" formed while paused uses it.
  float lastNonZeroTimeScale = 1;
  int64_t frameCount = 0;
  float fixedStep = 0;                // above 0: every frame lasts exactly this long, whatever the real time
  float maximumDeltaTime = 1.0f / 3;  // a long stall counts as this much, so that nothing jumps far

  void SetTimeScale(float scale) {
    timeScale = scale < 0 ? 0 : scale;
    if (timeScale != 0) lastNonZeroTimeScale = timeScale;
  }

  // Starts the next frame: `realSeconds` have passed since the last one (ignored with a fixed step).
  void Advance(float realSeconds) {
    float step = fixedStep > 0 ? fixedStep : realSeconds;
    if (step < 0) step = 0;
    if (fixedStep <= 0 && step > maximumDeltaTime) step = maximumDeltaTime;
    unscaledDeltaTime = step;
    deltaTime = step * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
