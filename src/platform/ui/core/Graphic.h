// The base of everything an interface node draws: images, labels, panels, lines. A graphic has a colour (its
// alpha multiplies with the canvas groups above it), takes part in hit tests when `raycastTarget` is on, and
// draws itself in its node's rectangle when the canvas is drawn (hierarchy order is draw order).
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/core/RectTransform.h"

namespace engine {
class Texture;
}  // namespace engine

namespace engine::ui {

struct SoftClip;

// What a graphic needs to draw: where its node is on the target and how faded it is.
struct DrawContext {
  Renderer& renderer;
  Affine2 toTarget;  // node space (y up) to target pixels (y down)
  UiRect rect;       // the node's rectangle
  float alpha = 1;   // canvas groups above
  const SoftClip* soft = nullptr;
  Color tint = Color::White();  // the graphic's state tint (a pressed or disabled button)

  // Node space with y down, as meshes and text are built: a rect's top edge is at -rect.Max().y.
  Affine2 DownToTarget() const { return toTarget * Affine2::Scale({1, -1}); }
  Rect DownRect() const { return {rect.min.x, -rect.Max().y, rect.size.x, rect.size.y}; }
  // Draws a mesh built in y-down node space, faded at soft mask edges.
  void Submit(Mesh& mesh, const std::shared_ptr<Texture>& texture = nullptr, const Paint& paint = {}) const;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Grows (positive) or shrinks the area that takes hits: left, bottom, right, top.
  Vector4 raycastPadding{0, 0, 0, 0};

  virtual void Draw(const DrawContext& context) = 0;
  // Whether a point in node space hits this graphic (by default: inside the padded rectangle).
  virtual bool HitTest(Vector2 local, const UiRect& rect);

  // The outline that a mask on this graphic's node follows (Mask.h): clockwise in y-down node space, for the
  // node's rectangle `area` shrunk by `padding` (left, bottom, right, top), and how far inside its edges what
  // is drawn fades in. No points: the plain rectangle.
  struct MaskOutline {
    std::vector<glm::vec2> points;
    float feather = 0;
  };
  virtual MaskOutline OutlineForMask(const Rect& area, Vector4 padding);

  RectTransform* Transform() { return RectOf(GetNode()); }
  // Multiplies the colour while drawing, apart from `color`: what a button's pressed and disabled looks set.
  Color stateTint = Color::White();

  // Asks the layout to look again (a label's text changed, so its preferred size did).
  void SetLayoutDirty();

  DESCRIBE(Graphic, Component, color, raycastTarget, raycastPadding)
};

}  // namespace engine::ui
