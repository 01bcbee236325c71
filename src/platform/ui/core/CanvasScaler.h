// Sets the scale of the root canvas on its node from a reference resolution, every frame before layout:
// Expand fits the whole reference, Shrink fills the screen with it, and MatchWidthOrHeight blends the width's
// and the height's scale by `matchWidthOrHeight` (0 width, 1 height) on a logarithmic scale. A game overrides
// `ScaleWithScreenSize` to measure the screen otherwise.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {

class Canvas;

class CanvasScaler : public Component {
 public:
  enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  DESCRIBE_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  // What was applied last.
  float scaleFactor = 0;

  // The scale for a screen of that many pixels.
  virtual float ScaleWithScreenSize(Vector2 screen);
  // Measures the screen and applies the scale to the canvas.
  void Handle();

  DESCRIBE(CanvasScaler, Component, referenceResolution, screenMatchMode, matchWidthOrHeight, referencePixelsPerUnit)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  Ref<Canvas> canvas_;
};

}  // namespace engine::ui
