// Vectors and colours for scene code, and their descriptions (a list of numbers in JSON).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/Describe.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

// Straight (not premultiplied) RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace reflect {
template <class V, int N>
struct VectorTraits {
  static TypeOps Make() { return {.kind = Kind::Vector, .name = "vector", .size = N, .assign = &Assign<V>}; }
};
template <>
struct Traits<glm::vec2> : VectorTraits<glm::vec2, 2> {};
template <>
struct Traits<glm::vec3> : VectorTraits<glm::vec3, 3> {};
template <>
struct Traits<glm::vec4> : VectorTraits<glm::vec4, 4> {};
template <>
struct Traits<Color> : VectorTraits<Color, 4> {};
}  // namespace reflect

}  // namespace engine
