// A camera of a scene as the interface sees it: the part of the screen it draws to. A screen canvas that names
// it as its camera is laid out, drawn and hit inside that part; where no enabled camera draws, the screen
// shows black bars (a picture narrowed to a narrower aspect on a wide window).
#pragma once

#include <optional>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {

class Canvas;

class ScreenCamera : public Component {
 public:
  // The viewport: fractions of the screen, from its bottom-left corner.
  Vector2 viewportPosition{0, 0};
  Vector2 viewportSize{1, 1};
  // The screen canvases drawn through it.
  std::vector<Ref<Canvas>> canvases;

  Rect Viewport() const { return {viewportPosition.x, viewportPosition.y, viewportSize.x, viewportSize.y}; }
  void SetViewport(const Rect& viewport);

  // The viewport in pixels of a screen of that size, from the top-left corner, y down.
  Rect PixelRect(Vector2 screen) const;
  bool Narrowed() const;

  // What the enabled cameras cover together, in pixels from the top-left (nothing without a camera).
  static std::optional<Rect> CoveredPixels(Vector2 screen);

  DESCRIBE(ScreenCamera, Component, viewportPosition, viewportSize, canvases)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
