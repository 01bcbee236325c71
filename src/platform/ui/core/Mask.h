// Masks cut what their node's children draw to the node's rectangle, and keep the pointer from hitting what is
// cut off. A RectMask cuts hard, shrunk by `padding` (left, bottom, right, top; negative grows it). With
// `softness` above zero it also fades what comes within that many units of its edges: a list that dissolves at
// the top and bottom.
//
// A mask on a node that draws a Panel with cut corners takes the panel's outline: a picture in a
// frame with a cut corner is cut along the slant as well, fading over the panel's feather as the panel's own
// rim does, and the pointer passes through the corner. Padding moves the slanted edges in by the smaller
// padding of their two sides, so that they stay parallel to the panel's.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  Vector4 padding{0, 0, 0, 0};
  Vector2 softness{0, 0};

  // The cutting rectangle in the node's space.
  UiRect MaskRect();

  // The outline's slanted edges, in the node's space with y down (as meshes are built), each from one end to
  // the other going clockwise; none for a plain rectangle. `feather` is how far inside them what is drawn
  // fades in.
  struct Slants {
    std::vector<std::pair<glm::vec2, glm::vec2>> edges;
    float feather = 0;
  };
  Slants SlantedEdges();
  // Whether a point in the node's space lies inside the rectangle and its slanted edges.
  bool Covers(Vector2 local);

  DESCRIBE(RectMask, Component, padding, softness)
};

// The soft edges in force while a subtree draws: a mask rectangle in target pixels (axis-aligned) and its fades,
// and the slanted edges of a shaped mask, which cut what is drawn.
struct SoftClip {
  // Inside where `normal` (unit length, in target pixels) dotted with a point is at least `offset`.
  struct Edge {
    glm::vec2 normal{0, 0};
    float offset = 0;
    float Inside(glm::vec2 p) const { return normal.x * p.x + normal.y * p.y - offset; }
  };

  Rect area;
  glm::vec2 fade{0, 0};  // in target pixels
  std::vector<Edge> edges;
  float edgeFade = 0;  // in target pixels
  const SoftClip* outer = nullptr;
  float AlphaAt(glm::vec2 target) const;
  // Whether this clip or one around it has slanted edges: meshes are then cut into a copy, not faded in place.
  bool Cuts() const;
};

}  // namespace engine::ui
