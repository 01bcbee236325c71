// The screen against the reference canvas of 1920 x 1080: its ratios and the canvas size that fits it.
#pragma once

#include "platform/scene/Vectors.h"

class ExScreen {
 public:
  static engine::Vector2 RefScreenSize() { return {1920, 1080}; }
  static float DefScreenRatio() { return 1920.0f / 1080.0f; }
  static float ScreenRatio();
  // -1 on a narrower screen than the reference, 1 on a wider one, 0 on the same.
  static int ScreenRatioType();
  static float ScreenRatioX();
  static float ScreenRatioY();
  static engine::Vector2 CanvasSize();
};
