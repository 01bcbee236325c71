/*
 * Converts points between world, viewport and screen, and intersects rays with planes and boxes.
 * ViewProjection is the base of it all: WorldToViewport and Project apply it, and ViewportToWorld
 * applies its inverse. The screen functions add the flip of y and the camera's share of the screen
 * on top. Picking chains ScreenPointToRay with one of the Intersect functions.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::optional<float> Intersect(const Ray& ray, const Plane& plane) {
  const float facing = glm::dot(plane.normal, ray.direction);
  if (std::fabs(facing) < 1e-7f) return std::nullopt;
  const float distance = glm::dot(plane.point - ray.origin, plane.normal) / facing;
  // Written as a negation so that a NaN distance is refused too.
  if (!(distance >= 0)) return std::nullopt;
  return distance;
}

std::optional<float> Intersect(const Ray& ray, const Box& box) {
  // In the box's own frame it is axis-aligned: the slab test.
  const glm::quat undo = glm::conjugate(box.rotation);
  const glm::vec3 origin = undo * (ray.origin - box.center);
  const glm::vec3 direction = undo * ray.direction;
  // Starting at 0 makes a ray from inside return 0 and rejects a box that lies behind. For the
  // default box and a ray from (0, 0, -10) along +z, the z axis gives 9.5 and 10.5, so the result
  // is 9.5.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float extent = std::fabs(box.halfSize[axis]);
    // The ray runs along this pair of faces, so dividing would blow up: it either stays between
    // them or misses the box.
    if (std::fabs(direction[axis]) < 1e-9f) {
      if (std::fabs(origin[axis]) > extent) return std::nullopt;
      continue;
    }
    float t0 = (-extent - origin[axis]) / direction[axis];
    float t1 = (extent - origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

float Camera::Aspect() const {
  const float w = viewport.width * static_cast<float>(screen.x), h = viewport.height * static_cast<float>(screen.y);
  // A view without height gets ratio 1 instead of a division by zero.
  return h > 0 ? w / h : 1.0f;
}

glm::mat4 Camera::ViewProjection() const {
  // The camera's own space: x right, y up, z forward (left-handed, as the world is).
  const glm::mat4 view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1), -position);
  glm::mat4 projection;
  if (kind == Kind::Perspective) {
    projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
  } else {
    // With size 5 on a 1920x1080 screen the view spans -5..5 vertically and about -8.89..8.89
    // horizontally.
    const float h = orthographicSize, w = h * Aspect();
    projection = glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return projection * view;
}

glm::vec3 Camera::WorldToViewport(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1);
  // Measured along the view direction in world units, since clip z is not a plain distance under
  // perspective.
  const float depth = glm::dot(world - position, Forward());
  const float w = kind == Kind::Perspective ? clip.w : 1.0f;
  // A point level with the camera has no perspective image, so the middle of the view stands in
  // for it.
  if (std::fabs(w) < 1e-12f) return {0.5f, 0.5f, depth};
  return {(clip.x / w + 1) / 2, (clip.y / w + 1) / 2, depth};
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewport(world);
  const float sw = static_cast<float>(screen.x), sh = static_cast<float>(screen.y);
  const float x = (viewport.x + v.x * viewport.width) * sw;
  const float yUp = (viewport.y + v.y * viewport.height) * sh;
  // Viewport y runs up and screen y runs down: with a full viewport 1080 pixels high, v.y = 0.75
  // gives yUp = 810 and a screen y of 270.
  return {x, sh - yUp, v.z};
}

glm::vec2 Camera::ScreenToViewport(glm::vec2 p) const {
  const float sw = static_cast<float>(screen.x), sh = static_cast<float>(screen.y);
  const float vx = viewport.width > 0 ? (p.x / sw - viewport.x) / viewport.width : 0;
  const float vy = viewport.height > 0 ? ((sh - p.y) / sh - viewport.y) / viewport.height : 0;
  return {vx, vy};
}

glm::vec3 Camera::ViewportToWorld(glm::vec3 v) const {
  const glm::mat4 inverse = glm::inverse(ViewProjection());
  // Two points on the line of sight through v; the one at depth v.z lies between (on it) by the forward distance.
  auto unproject = [&](float ndcZ) {
    const glm::vec4 p = inverse * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, ndcZ, 1);
    return glm::vec3(p) / p.w;
  };
  // The projections map depth to -1..1, so these are the points on the near and far planes.
  const glm::vec3 nearPoint = unproject(-1), farPoint = unproject(1);
  const glm::vec3 direction = farPoint - nearPoint;
  const float along = glm::dot(direction, Forward());
  if (std::fabs(along) < 1e-12f) return nearPoint;
  // Forward distance changes linearly along the line, so t is 0 on the near plane and 1 on the far
  // one. Depths outside that range extrapolate.
  const float t = (v.z - glm::dot(nearPoint - position, Forward())) / along;
  return nearPoint + direction * t;
}

glm::vec3 Camera::ScreenToWorld(glm::vec3 s) const {
  const glm::vec2 v = ScreenToViewport({s.x, s.y});
  return ViewportToWorld({v.x, v.y, s.z});
}

Mesh Camera::Project(const Mesh& local, const glm::mat4& localToWorld) const {
  Mesh out;
  out.vertices.reserve(local.vertices.size());
  const glm::mat4 toClip = ViewProjection() * localToWorld;
  const float sw = static_cast<float>(screen.x), sh = static_cast<float>(screen.y);
  for (const Vertex& v : local.vertices) {
    const glm::vec4 clip = toClip * glm::vec4(v.position.x, v.position.y, 0, 1);
    // Under perspective clip.w is the distance in front of the camera. Dividing by a tiny or
    // negative one would throw the vertex far off or mirror it, so a single such vertex drops the
    // whole mesh.
    if (kind == Kind::Perspective && clip.w < nearPlane) return {};
    const float w = kind == Kind::Perspective ? clip.w : 1.0f;
    const float vx = (clip.x / w + 1) / 2, vy = (clip.y / w + 1) / 2;
    out.vertices.push_back(
        {{(viewport.x + vx * viewport.width) * sw, sh - (viewport.y + vy * viewport.height) * sh}, v.color, v.uv});
  }
  out.indices = local.indices;
  return out;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const glm::vec2 v = ScreenToViewport(screenPoint);
  const glm::vec3 nearPoint = ViewportToWorld({v.x, v.y, nearPlane});
  const glm::vec3 farPoint = ViewportToWorld({v.x, v.y, farPlane});
  // The ray starts on the near plane, so distances found along it count from there and not from
  // the camera's position.
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
