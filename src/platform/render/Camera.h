// Projection maths for world-space drawing and picking: orthographic or perspective (vertical field of view),
// world to viewport and to screen, a screen point to a ray, a ray against a plane. Pure maths, no scene.
//
// World space is y up and the camera looks along its +z (rotation * (0, 0, 1)). Viewport points run 0..1 from the
// bottom-left corner of the camera's part of the screen; screen points are pixels from the top-left, y down.
// Both carry in z the distance in front of the camera.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Geometry.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

struct Plane {
  glm::vec3 normal{0, 0, -1};
  glm::vec3 point{0, 0, 0};
};

// A box that may be turned: a collider's shape.
struct Box {
  glm::vec3 center{0, 0, 0};
  glm::vec3 halfSize{0.5f, 0.5f, 0.5f};
  glm::quat rotation{1, 0, 0, 0};
};

// The distance along the ray to the plane, or nothing when it runs parallel or the plane lies behind.
std::optional<float> Intersect(const Ray& ray, const Plane& plane);
// The distance along the ray to where it enters the box (0 when it starts inside), or nothing when it misses.
std::optional<float> Intersect(const Ray& ray, const Box& box);

struct Camera {
  enum class Kind : std::uint8_t { Orthographic, Perspective };

  Kind kind = Kind::Perspective;
  float fieldOfView = 60;      // degrees, vertical
  float orthographicSize = 5;  // half the height of the view, in world units
  float nearPlane = 0.3f;
  float farPlane = 1000;
  glm::vec3 position{0, 0, -10};
  glm::quat rotation{1, 0, 0, 0};
  Rect viewport{0, 0, 1, 1};      // share of the screen, from the bottom-left
  glm::ivec2 screen{1920, 1080};  // screen size in pixels
  // Post-processing is off in this engine; a camera only keeps what the game sets and reads back.
  bool postProcessing = false;
  float focusDistance = 10;

  float Aspect() const;
  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  // World to clip space (x, y, z in -1..1 inside the view).
  glm::mat4 ViewProjection() const;

  glm::vec3 WorldToViewport(glm::vec3 world) const;
  glm::vec3 WorldToScreen(glm::vec3 world) const;
  glm::vec3 ViewportToWorld(glm::vec3 viewportPoint) const;
  glm::vec3 ScreenToWorld(glm::vec3 screenPoint) const;
  glm::vec2 ScreenToViewport(glm::vec2 screenPoint) const;
  // The ray from the near plane through a screen point, into the world.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;
  // A flat mesh placed in the world by `localToWorld` (its x, y at z = 0), projected to screen pixels for
  // Renderer::DrawProjected. Empty when any of it lies behind the near plane.
  Mesh Project(const Mesh& local, const glm::mat4& localToWorld) const;
};

}  // namespace engine
