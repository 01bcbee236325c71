// Masks cut what their node's children draw to the node's rectangle, and keep the pointer from hitting what is
// cut off. A RectMask cuts hard, shrunk by `padding` (left, bottom, right, top; negative grows it). With
// `softness` above zero it also fades what comes within that many units of its edges: a list that dissolves at
// the top and bottom.
#pragma once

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

  DESCRIBE(RectMask, Component, padding, softness)
};

// The soft edges in force while a subtree draws: a mask rectangle in target pixels (axis-aligned) and its fades.
struct SoftClip {
  Rect area;
  glm::vec2 fade{0, 0};  // in target pixels
  const SoftClip* outer = nullptr;
  float AlphaAt(glm::vec2 target) const;
};

}  // namespace engine::ui
