/*
 * Finds the box colliders a ray meets and tells whether a point lies in a polygon. Boxes join one
 * shared list when enabled and leave it when disabled; RaycastAll filters a copy of that list,
 * measures each remaining box with Enter and sorts the hits, and Raycast takes the first of them.
 * Polygons are not in the list and are asked directly.
 */
#include "platform/input/Physics.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"

namespace engine {

namespace {
std::vector<Ref<BoxCollider>>& Colliders() {
  static std::vector<Ref<BoxCollider>> colliders;
  return colliders;
}

// Slab test in the box's own space; the distance is measured back in world units.
std::optional<float> Enter(const Ray& ray, const BoxCollider& box) {
  const glm::mat4 world = box.node().WorldMatrix();
  const glm::mat4 inverse = glm::inverse(world);
  const glm::vec3 origin(inverse * glm::vec4(ray.origin, 1));
  // The 0 keeps translation out of the direction. It is not normalized, so a distance along it
  // matches the same step along the world ray.
  const glm::vec3 direction(inverse * glm::vec4(ray.direction, 0));
  const glm::vec3 low = box.center - box.size * 0.5f, high = box.center + box.size * 0.5f;
  float near = -std::numeric_limits<float>::infinity(), far = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces: dividing would be meaningless, and the ray misses unless it
    // starts between them.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float t1 = (low[axis] - origin[axis]) / direction[axis];
    float t2 = (high[axis] - origin[axis]) / direction[axis];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    // Entering one slab after leaving another is a miss: spans 4..5 and 6..8 give near 6 and far
    // 5.
    if (near > far) return std::nullopt;
  }
  if (far < 0) return std::nullopt;
  // A ray that starts inside the box hits at distance 0.
  const float local = std::max(near, 0.0f);
  const glm::vec3 hit(world * glm::vec4(origin + direction * local, 1));
  return glm::length(hit - ray.origin);
}
}  // namespace

void BoxCollider::OnEnable() {
  Colliders().push_back(this);
}
void BoxCollider::OnDisable() {
  std::erase_if(Colliders(), [this](const Ref<BoxCollider>& known) { return !known || known.Is(this); });
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  const std::vector<Ref<BoxCollider>> colliders = Colliders();
  for (const auto& ref : colliders) {
    BoxCollider* box = ref.Get();
    // The range check also keeps the shift below defined.
    if (!box || !box->IsActiveAndEnabled() || box->layer < 0 || box->layer > 31) continue;
    if (!(layerMask & (1u << box->layer))) continue;
    // A box inside a screen canvas is the interface's: the canvas hits it.
    if (ui::Canvas* canvas = box->GetNode()->GetComponentInParent<ui::Canvas>(); canvas && canvas->IsScreenSpace())
      continue;
    const auto distance = Enter(ray, *box);
    if (!distance || *distance > maxDistance) continue;
    hits.push_back({box, box->GetNode(), *distance, ray.At(*distance)});
  }
  // Boxes at equal distance keep their order in the list.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

bool PolygonCollider::Contains(Vector2 p) const {
  for (const auto& path : paths) {
    // Also keeps size() - 1 from wrapping on an empty path.
    if (path.size() < 3) continue;
    bool inside = false;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
      const Vector2 a = path[i], b = path[j];
      // Each edge crossed to the right of the point flips the result. An edge level in y fails the
      // first test, so the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    if (inside) return true;
  }
  return false;
}

bool PolygonCollider::OverlapPoint(Vector3 world) const {
  // Local z is dropped, so depth off the polygon's plane does not matter.
  const glm::vec4 local = glm::inverse(node().WorldMatrix()) * glm::vec4(world, 1);
  return Contains({local.x, local.y});
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::BoxCollider)
DEFINE_DESCRIPTION(engine::PolygonCollider)
