/*
 * Changes one component of a transform while keeping the rest, and resets or reparents transforms.
 * World and anchored positions go through a getter and a setter, so those methods read the whole
 * value, replace one component and write it back. Local fields are written directly.
 */
#include "core/scene_helpers/TransformExtension.h"

#include "platform/scene/Component.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/world/WorldRenderer.h"

void TransformExtension::SetWorldX(engine::Node& t, float value) {
  engine::Vector3 position = t.WorldPosition();
  position.x = value;
  t.SetWorldPosition(position);
}
void TransformExtension::SetWorldY(engine::Node& t, float value) {
  engine::Vector3 position = t.WorldPosition();
  position.y = value;
  t.SetWorldPosition(position);
}
void TransformExtension::SetWorldZ(engine::Node& t, float value) {
  engine::Vector3 position = t.WorldPosition();
  position.z = value;
  t.SetWorldPosition(position);
}

void TransformExtension::SetEuler(engine::Node& t, int axis, float degrees) {
  // The two kept angles are those glm reads back from the quaternion, with y within -90 to 90. A
  // turn of 120 about y therefore reads as (180, 60, 180), the same rotation in other numbers.
  engine::Vector3 angles = glm::degrees(glm::eulerAngles(t.localRotation));
  angles[axis] = degrees;
  t.localRotation = engine::Quaternion(glm::radians(angles));
}

void TransformExtension::SetAnchoredLocalX(engine::ui::RectTransform& t, float value) {
  engine::Vector2 at = t.AnchoredPosition();
  t.SetAnchoredPosition({value, at.y});
}
void TransformExtension::SetAnchoredLocalY(engine::ui::RectTransform& t, float value) {
  engine::Vector2 at = t.AnchoredPosition();
  t.SetAnchoredPosition({at.x, value});
}
void TransformExtension::SetAnchoredLocalZ(engine::ui::RectTransform& t, float value) {
  t.node().localPosition.z = value;
}

void TransformExtension::InitializeTransform(engine::Node& t) {
  t.localPosition = engine::Vector3(0);
  t.localScale = engine::Vector3(1);
  // The first argument is w, so this is the identity rotation.
  t.localRotation = engine::Quaternion(1, 0, 0, 0);
}

void TransformExtension::ParentToOrigin(engine::ui::RectTransform& t, engine::Node* parentT) {
  t.node().SetParent(parentT, true);
  // Has to come after SetParent, which keeps the world position and so changes the local one.
  t.SetAnchoredPosition({0, 0});
  // The anchored position covers x and y only; depth is cleared separately.
  t.node().localPosition.z = 0;
}

engine::WorldRenderer* TransformExtension::GetRenderer(const engine::Node* t) {
  return t ? t->GetComponent<engine::WorldRenderer>() : nullptr;
}

engine::WorldRenderer* TransformExtension::GetRenderer(const engine::Component* component) {
  return component ? GetRenderer(&component->node()) : nullptr;
}
