#include "core/scene_helpers/ExScreen.h"

#include "platform/ui/core/UiSystem.h"

namespace {
engine::Vector2 Screen() {
  return engine::ui::UiSystem::Main().ScreenSize();
}
}  // namespace

float ExScreen::ScreenRatio() {
  return Screen().x / Screen().y;
}

int ExScreen::ScreenRatioType() {
  const float ratio = ScreenRatio();
  if (DefScreenRatio() > ratio) return -1;
  if (DefScreenRatio() < ratio) return 1;
  return 0;
}

float ExScreen::ScreenRatioX() {
  return 1920.0f / Screen().x;
}
float ExScreen::ScreenRatioY() {
  return 1080.0f / Screen().y;
}

// The screen in reference-canvas units, scaled as pointer positions are: by width on a narrower screen,
// by height on a wider one, so that the short side keeps its reference length.
engine::Vector2 ExScreen::CanvasSize() {
  switch (ScreenRatioType()) {
    case 1:
      return {Screen().x * ScreenRatioY(), 1080};
    case -1:
      return {1920, Screen().y * ScreenRatioX()};
    default:
      return {1920, 1080};
  }
}
