/*
 * Implements rectangle overlap, composition of affine transforms and the building of indexed
 * triangle meshes. The Mesh methods only append: each reads the vertex count first and offsets its
 * new indices by it, so shapes added earlier stay valid.
 */
#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  const float left = std::max(x, o.x), top = std::max(y, o.y);
  const float right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
  // Rectangles that merely share an edge count as not meeting, and so do NaN sizes.
  if (!(right > left && bottom > top)) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

Affine2 Affine2::Rotate(float radians) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  // A quarter turn takes (1, 0) to (0, 1), from right to down.
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  // The linear part of this transform also acts on o's translation, before its own is added.
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

float Affine2::UniformScale() const {
  // The root of the area factor: scaling by 2 and 8 gives 4. The absolute value keeps mirrored
  // transforms usable.
  return std::sqrt(std::fabs(a * d - b * c));
}

void Mesh::AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3) {
  const auto base = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), {v0, v1, v2, v3});
  // Two triangles share the diagonal from v0 to v2.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddRect(const Rect& area, const Rect& uv, Color8 color) {
  AddQuad({{area.x, area.y}, color, {uv.x, uv.y}}, {{area.Right(), area.y}, color, {uv.Right(), uv.y}},
          {{area.Right(), area.Bottom()}, color, {uv.Right(), uv.Bottom()}},
          {{area.x, area.Bottom()}, color, {uv.x, uv.Bottom()}});
}

void Mesh::AddTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2) {
  const auto base = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), {v0, v1, v2});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::Append(const Mesh& other) {
  const auto base = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // With 4 vertices already present, index 2 of the other mesh becomes 6.
  for (std::int32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
