// Component picks and component-wise arithmetic on vectors.
#pragma once

#include <cmath>

#include "platform/scene/Vectors.h"

// Builds every result as a new vector from arguments taken by value, so callers' vectors never
// change and calls can be nested freely. In the component picks, an axis that is not picked
// becomes 0 when the result has three components and is dropped when it has two.
class ExVector {
  using V3 = engine::Vector3;
  using V2 = engine::Vector2;

 public:
  static V3 _yz(V3 v) { return {0, v.y, v.z}; }
  static V3 x_z(V3 v) { return {v.x, 0, v.z}; }
  // Lays a flat point on the ground plane: the second component moves to z, so (3, 4) gives (3, 0,
  // 4). xz is the way back.
  static V3 x_z(V2 p) { return {p.x, 0, p.y}; }
  static V3 xy_(V3 v) { return {v.x, v.y, 0}; }
  static V3 xOnly(V3 v) { return {v.x, 0, 0}; }
  static V3 yOnly(V3 v) { return {0, v.y, 0}; }
  static V3 zOnly(V3 v) { return {0, 0, v.z}; }
  static V2 xy(V3 v) { return {v.x, v.y}; }
  static V2 xz(V3 v) { return {v.x, v.z}; }
  static V2 yz(V3 v) { return {v.y, v.z}; }
  // Zeroes x and keeps y: (3, 4) gives (0, 4, 0).
  static V3 x0(V2 p) { return {0, p.y, 0}; }
  static V3 y0(V2 p) { return {p.x, 0, 0}; }
  static V3 Add(V3 v, float b) { return {v.x + b, v.y + b, v.z + b}; }
  static V2 Add(V2 v, float b) { return {v.x + b, v.y + b}; }
  static V3 Sub(V3 v, float b) { return {v.x - b, v.y - b, v.z - b}; }
  static V2 Sub(V2 v, float b) { return {v.x - b, v.y - b}; }
  static V3 Addxy(V3 v, float b) { return {v.x + b, v.y + b, v.z}; }
  static V3 Addxz(V3 v, float b) { return {v.x + b, v.y, v.z + b}; }
  static V3 Addyz(V3 v, float b) { return {v.x, v.y + b, v.z + b}; }
  static V3 Subxy(V3 v, float b) { return {v.x - b, v.y - b, v.z}; }
  static V3 Subxz(V3 v, float b) { return {v.x - b, v.y, v.z - b}; }
  static V3 Subyz(V3 v, float b) { return {v.x, v.y - b, v.z - b}; }
  static V3 Mul(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static V2 Mul(V2 a, V2 b) { return {a.x * b.x, a.y * b.y}; }
  // No divisor is checked, so each component of b must be non-zero for a finite result.
  static V3 Div(V3 a, V3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
  static V2 Div(V2 a, V2 b) { return {a.x / b.x, a.y / b.y}; }
  static V2 Div(V2 p, float b) { return {p.x / b, p.y / b}; }
  static V3 Abs(V3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
  static float SumXYZ(V3 v) { return v.x + v.y + v.z; }
  static V3 FlipX(V3 v) { return {-v.x, v.y, v.z}; }
};
