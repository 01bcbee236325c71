// The small value types of 2D drawing: rectangles, affine transforms, vertices and meshes.
// Coordinates are pixels of the drawing target, x to the right and y down, unless a function says otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool Empty() const { return !(width > 0 && height > 0); }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty): a 2D affine transform. Compose with `*`: (A * B)(p) = A(B(p)).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Translate(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(glm::vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float radians);  // clockwise on screen, since y points down

  glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  // The factor by which the transform scales lengths on average: what text uses to pick a raster size.
  float UniformScale() const;
  bool IsAxisAligned() const { return b == 0 && c == 0; }
};

// One corner of a triangle: position, colour and texture coordinate (0..1 over the texture).
struct Vertex {
  glm::vec2 position;
  Color8 color;
  glm::vec2 uv;
};

// Triangles in local coordinates, as the geometry helpers build them and the Renderer draws them.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::int32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // Adds a quad from four corners in order (top-left, top-right, bottom-right, bottom-left for a rectangle).
  void AddQuad(const Vertex& v0, const Vertex& v1, const Vertex& v2, const Vertex& v3);
  // Adds an axis-aligned rectangle with a uv rectangle and one colour.
  void AddRect(const Rect& area, const Rect& uv, Color8 color);
  void AddTriangle(const Vertex& v0, const Vertex& v1, const Vertex& v2);
  void Append(const Mesh& other);
};

}  // namespace engine
