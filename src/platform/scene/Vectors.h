// Vectors and colours for scene code, and their descriptions: a list of numbers in JSON, or for a
// colour also "#RRGGBB[AA]" or a name the theme registers.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/Describe.h"
#include "platform/render/Color.h"

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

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
