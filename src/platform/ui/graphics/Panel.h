// A shape drawn from numbers: the kit's translucent panel with a cut corner and a hairline edge, a rounded
// button, a gradient ground. `color` is the fill at the top; `fillBottom`, when not clear, the fill at the bottom.
#pragma once

#include "platform/render/Shapes.h"
#include "platform/ui/core/Graphic.h"

namespace engine::ui {

class Panel : public Graphic {
 public:
  Color fillBottom = Color::Clear();
  Color edge = Color::Clear();
  float edgeWidth = 1;
  float radius = 0;
  Vector4 cuts{0, 0, 0, 0};  // cut corners: top-left, top-right, bottom-right, bottom-left
  float feather = 1;
  // A plate behind a label: while the first label under the panel has no text, the panel draws nothing (a name
  // plate with no name).
  bool plateOfLabel = false;

  void Draw(const DrawContext& context) override;
  // Hits follow the outline: a cut corner takes no touch.
  bool HitTest(Vector2 local, const UiRect& rect) override;
  // A mask on the panel's node follows its cut corners.
  MaskOutline OutlineForMask(const Rect& area, Vector4 padding) override;

  DESCRIBE(Panel, Graphic, fillBottom, edge, edgeWidth, radius, cuts, feather, plateOfLabel)

 private:
  PanelStyle Style() const;
  Mesh mesh_;
  // What `mesh_` was made for; a panel whose area and look stay the same keeps its mesh from frame to frame.
  bool meshKept_ = false;
  Rect meshArea_;
  PanelStyle meshStyle_;
};

// A polyline in the node's space (y up), in interface units: a chart, a link between nodes.
class LineGraphic : public Graphic {
 public:
  std::vector<Vector2> points;
  float width = 2;
  Color endColor = Color::Clear();  // when not clear, the colour turns into this along the line
  bool closed = false;

  void SetPoints(std::vector<Vector2> value) { points = std::move(value); }
  void Draw(const DrawContext& context) override;
  bool HitTest(Vector2, const UiRect&) override { return false; }

  DESCRIBE(LineGraphic, Graphic, points, width, endColor, closed)

 private:
  Mesh mesh_;
};

}  // namespace engine::ui
