// One-component setters of positions, angles and scales, and small transform chores.
#pragma once

#include "platform/scene/Node.h"

namespace engine {
class Component;
class WorldRenderer;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}

class TransformExtension {
 public:
  static void SetWorldX(engine::Node& t, float value);
  static void SetWorldY(engine::Node& t, float value);
  static void SetWorldZ(engine::Node& t, float value);
  static void SetLocalX(engine::Node& t, float value) { t.localPosition.x = value; }
  static void SetLocalY(engine::Node& t, float value) { t.localPosition.y = value; }
  static void SetLocalZ(engine::Node& t, float value) { t.localPosition.z = value; }
  // Degrees.
  static void SetLocalEulerAngleX(engine::Node& t, float value) { SetEuler(t, 0, value); }
  static void SetLocalEulerAngleY(engine::Node& t, float value) { SetEuler(t, 1, value); }
  static void SetLocalEulerAngleZ(engine::Node& t, float value) { SetEuler(t, 2, value); }
  static void SetLocalScaleX(engine::Node& t, float value) { t.localScale.x = value; }
  static void SetLocalScaleY(engine::Node& t, float value) { t.localScale.y = value; }
  static void SetLocalScaleZ(engine::Node& t, float value) { t.localScale.z = value; }
  // The anchored position (x, y) and the node's depth (z).
  static void SetAnchoredLocalX(engine::ui::RectTransform& t, float value);
  static void SetAnchoredLocalY(engine::ui::RectTransform& t, float value);
  static void SetAnchoredLocalZ(engine::ui::RectTransform& t, float value);
  // Local position and angles zero, scale one.
  static void InitializeTransform(engine::Node& t);
  // The component that draws the node (or the component's node) in the world; null when it has none.
  static engine::WorldRenderer* GetRenderer(const engine::Node* t);
  static engine::WorldRenderer* GetRenderer(const engine::Component* component);
  // Moves t under parent keeping its world position, then puts it on its anchor.
  static void ParentToOrigin(engine::ui::RectTransform& t, engine::Node* parentT);

 private:
  static void SetEuler(engine::Node& t, int axis, float degrees);
};
