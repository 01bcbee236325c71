// Meshes drawn from numbers rather than pictures: panels (rounded or cut corners, a vertical gradient and a
// hairline edge) and lines (width, colour gradient, a tiled texture with scale and offset).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/render/Geometry.h"

namespace engine {

// Colour along a line: keys at positions 0..1, blended between.
struct Gradient {
  struct Key {
    float at;
    Color color;
  };
  std::vector<Key> keys;

  Gradient() = default;
  Gradient(Color only) : keys{{0, only}} {}  // NOLINT(google-explicit-constructor): a plain colour is a gradient
  Gradient(Color from, Color to) : keys{{0, from}, {1, to}} {}
  Color At(float t) const;
};

struct PanelStyle {
  Color fill = Color::White();
  Color fillBottom = Color::Clear();  // when not clear, the fill turns into this towards the bottom
  Color edge = Color::Clear();        // the hairline; clear for none
  float edgeWidth = 1;
  float radius = 0;             // rounded corners
  std::array<float, 4> cuts{};  // cut corners (top-left, top-right, bottom-right, bottom-left); beat radius
  float feather = 1;            // soft outer rim, in local units, so that slanted edges look smooth
};

// The outline of a panel, clockwise from the top-left: what hit tests and masks can also use.
std::vector<glm::vec2> PanelOutline(const Rect& area, const PanelStyle& style);
void AppendPanel(Mesh& mesh, const Rect& area, const PanelStyle& style);

// A dim over `outer` with a clear hole over `hole` (a tutorial's cut-out over the control to press). The hole's
// edge fades over `feather` units into the dim.
void AppendCutout(Mesh& mesh, const Rect& outer, const Rect& hole, Color color, float feather = 0);

struct LineStyle {
  float width = 2;
  Gradient colors{Color::White()};
  // The texture part that one tile shows (a sprite's Uv()), tiles along and across as a material would.
  Rect uv{0, 0, 1, 1};
  glm::vec2 textureScale{1, 1};   // tiles along the whole line, and across its width
  glm::vec2 textureOffset{0, 0};  // in tiles
  bool closed = false;
};

// A polyline through `points`, mitred at the joins. Tiles of the texture are cut at their edges so that any
// renderer shows them repeated.
void AppendLine(Mesh& mesh, std::span<const glm::vec2> points, const LineStyle& style);

}  // namespace engine
