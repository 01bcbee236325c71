/*
 * Measures the extent of the figure's box part, carries two opposite corners of it through world
 * space into the collider's space, and writes the collider's centre and size from them.
 */
#include "battle/engine/units/SetUnitBoxCollider.h"

#include <limits>

#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"

void SetUnitBoxCollider::SetupCharacterBoxCollider(engine::SkeletonAnimation* skeleton, engine::BoxCollider* collider) {
  if (!skeleton || !collider) return;
  const engine::SkeletonData* data = skeleton->Data();
  const int index = data ? data->FindPart(kCharacterSize) : -1;
  if (index < 0) {
    engine::Log::Debug("no \"character size\" attachment on the figure", skeleton->Path());
    return;
  }
  const engine::SkeletonPart& part = data->Parts()[static_cast<size_t>(index)];
  if (part.kind != "box") return;
  float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
  float maxX = -std::numeric_limits<float>::max(), maxY = -std::numeric_limits<float>::max();
  // The vertices are a flat list of x, y pairs; the i + 1 bound drops an unpaired last value.
  for (size_t i = 0; i + 1 < part.vertices.size(); i += 2) {
    minX = std::min(minX, part.vertices[i]);
    maxX = std::max(maxX, part.vertices[i]);
    minY = std::min(minY, part.vertices[i + 1]);
    maxY = std::max(maxY, part.vertices[i + 1]);
  }
  const engine::Vector3 low(minX, minY, 0), high(maxX, maxY, 0);
  // The figure and the collider may sit on different objects: the box goes from the figure's space to the
  // collider's.
  const glm::mat4 toCollider = glm::inverse(collider->node().WorldMatrix()) * skeleton->node().WorldMatrix();
  const engine::Vector3 a(toCollider * glm::vec4(low, 1)), b(toCollider * glm::vec4(high, 1));
  // Corners (-1, 0) and (1, 3) give centre (0, 1.5) and size (2, 3). The abs keeps the size
  // positive when a mirrored transform swaps the corners.
  collider->center = (a + b) * 0.5f;
  collider->size = glm::abs(b - a);
  collider->size.z = 0;
}
