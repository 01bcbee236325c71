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

// The reference canvas on this screen's shape: a wider screen scales the reference width by the height's
// ratio, a narrower one the reference height by the width's.
engine::Vector2 ExScreen::CanvasSize() {
  switch (ScreenRatioType()) {
    case 1:
      return {1920 * ScreenRatioY(), 1080};
    case -1:
      return {1920, 1080 * ScreenRatioX()};
    default:
      return {1920, 1080};
  }
}
