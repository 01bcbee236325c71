/*
 * Turns a sprite and a rectangle into textured triangles, appended to whatever the mesh already
 * holds. AppendImage picks the way by kind: nine stretched parts, one plain rectangle, or a
 * partial fill. Bars are cut as rectangles, while pies are cut by clipping the rectangle's corners
 * into wedges and fanning each one. Positions are worked out first and texture coordinates follow
 * from them, so a partial fill crops the picture instead of squeezing it.
 */
#include "platform/render/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Maps a point of `area` to the matching texture coordinate of `uv`.
glm::vec2 UvAt(const Rect& area, const Rect& uv, glm::vec2 p) {
  // A flat area would divide by zero, so it maps to the left or top edge of uv.
  const float u = area.width != 0 ? (p.x - area.x) / area.width : 0;
  const float v = area.height != 0 ? (p.y - area.y) / area.height : 0;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Keeps the part of a convex polygon where dot(normal, p - point) >= 0.
std::vector<glm::vec2> ClipHalfPlane(const std::vector<glm::vec2>& polygon, glm::vec2 point, glm::vec2 normal) {
  std::vector<glm::vec2> out;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n];
    const float da = normal.x * (a.x - point.x) + normal.y * (a.y - point.y);
    const float db = normal.x * (b.x - point.x) + normal.y * (b.y - point.y);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The signs differ here, so da - db is never zero. With da = 3 and db = -1, t is 0.75, three
      // quarters of the way to b.
      const float t = da / (da - db);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

// Fans out from the first point, which covers the polygon only if it is convex: four points give
// triangles 0-1-2 and 0-2-3.
void AddFan(Mesh& mesh, const std::vector<glm::vec2>& polygon, const Rect& area, const Rect& uv, Color8 color) {
  if (polygon.size() < 3) return;
  // Taken before the points are added, since indices count from the start of the whole mesh.
  const auto base = static_cast<std::int32_t>(mesh.vertices.size());
  for (const glm::vec2& p : polygon) mesh.vertices.push_back({p, color, UvAt(area, uv, p)});
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    mesh.indices.insert(mesh.indices.end(),
                        {base, base + static_cast<std::int32_t>(i), base + static_cast<std::int32_t>(i + 1)});
  }
}

struct Pie {
  glm::vec2 center;
  float clockwiseStart;  // angle, screen coordinates (y down: growing angles turn clockwise)
  float total;           // the whole turn of the method
};

Pie PieOf(const Rect& r, const Fill& fill) {
  // Keeps the table index within 0..3 for any origin: 5 acts as 1.
  const int o = fill.origin & 3;
  switch (fill.method) {
    case FillMethod::Radial90: {
      const glm::vec2 corners[] = {{r.x, r.Bottom()}, {r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}};
      // Clockwise from the corner: bottom-left starts pointing up, top-left right, top-right down, bottom-right left.
      const float starts[] = {-kPi / 2, 0, kPi / 2, kPi};
      return {corners[o], starts[o], kPi / 2};
    }
    case FillMethod::Radial180: {
      const glm::vec2 middles[] = {{r.x + r.width / 2, r.Bottom()},
                                   {r.x, r.y + r.height / 2},
                                   {r.x + r.width / 2, r.y},
                                   {r.Right(), r.y + r.height / 2}};
      const float starts[] = {kPi, -kPi / 2, 0, kPi / 2};  // left, up, right, down
      return {middles[o], starts[o], kPi};
    }
    default: {
      const float starts[] = {kPi / 2, 0, -kPi / 2, kPi};  // towards the bottom, right, top, left
      return {r.Center(), starts[o], 2 * kPi};
    }
  }
}

}  // namespace

void AppendImage(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, const ImageLook& look) {
  if (look.kind == ImageKind::Sliced) {
    AppendSliced(mesh, sprite, area, color, look.fillCenter, look.borderScale);
    return;
  }
  // From here on a fill is measured on the fitted rectangle, not on the whole area. A 100 by 50
  // sprite in a 200 by 200 area gets scale 2 and is shown 200 by 100, moved down by 50.
  Rect shown = area;
  if (look.preserveAspect && sprite.size.x > 0 && sprite.size.y > 0 && !area.Empty()) {
    const float scale = std::min(area.width / sprite.size.x, area.height / sprite.size.y);
    shown = {area.x + (area.width - sprite.size.x * scale) / 2, area.y + (area.height - sprite.size.y * scale) / 2,
             sprite.size.x * scale, sprite.size.y * scale};
  }
  if (look.kind == ImageKind::Filled) {
    AppendFilled(mesh, sprite, shown, color, look.fill);
  } else {
    AppendSimple(mesh, sprite, shown, color);
  }
}

void AppendSimple(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color) {
  mesh.AddRect(area, sprite.Uv(), color.ToBytes());
}

void AppendSliced(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, bool fillCenter, float borderScale) {
  const Rect uv = sprite.Uv();
  const Insets& b = sprite.border;
  const float scale = borderScale > 0 ? borderScale : 1;
  float left = b.left * scale, right = b.right * scale, top = b.top * scale, bottom = b.bottom * scale;
  // Borders of 30 and 10 in a width of 20 get k = 0.5 and become 15 and 5; the middle column is
  // then empty and skipped below.
  if (left + right > area.width && left + right > 0) {
    const float k = area.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > area.height && top + bottom > 0) {
    const float k = area.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float w = sprite.pixels.width > 0 ? sprite.pixels.width : 1;
  const float h = sprite.pixels.height > 0 ? sprite.pixels.height : 1;
  const float xs[] = {area.x, area.x + left, area.Right() - right, area.Right()};
  const float ys[] = {area.y, area.y + top, area.Bottom() - bottom, area.Bottom()};
  // Uses the unscaled borders in sprite pixels, so a scaled or shrunk corner still shows its whole
  // piece of the picture.
  const float us[] = {uv.x, uv.x + uv.width * b.left / w, uv.Right() - uv.width * b.right / w, uv.Right()};
  const float vs[] = {uv.y, uv.y + uv.height * b.top / h, uv.Bottom() - uv.height * b.bottom / h, uv.Bottom()};
  const Color8 c = color.ToBytes();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      if (part.Empty()) continue;
      mesh.AddRect(part, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, c);
    }
  }
}

void AppendFilled(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, const Fill& fill) {
  if (!(fill.amount > 0) || area.Empty()) return;  // NaN included
  const float amount = std::min(fill.amount, 1.0f);
  const Rect uv = sprite.Uv();
  const Color8 c = color.ToBytes();
  if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
    Rect shown = area;
    if (fill.method == FillMethod::Horizontal) {
      shown.width = area.width * amount;
      if (fill.origin == 1) shown.x = area.Right() - shown.width;
    } else {
      shown.height = area.height * amount;
      if (fill.origin == 0) shown.y = area.Bottom() - shown.height;  // from the bottom up
    }
    // Measured against the full area: a quarter of a 100 wide bar from the right spans x 75 to 100
    // and the last quarter of uv.
    const glm::vec2 uvMin = UvAt(area, uv, shown.Min()), uvMax = UvAt(area, uv, shown.Max());
    mesh.AddRect(shown, {uvMin.x, uvMin.y, uvMax.x - uvMin.x, uvMax.y - uvMin.y}, c);
    return;
  }
  const Pie pie = PieOf(area, fill);
  const float sweep = pie.total * amount;
  // The shown angles [from, to]: clockwise fills grow from the start, anticlockwise ones from the far end.
  const float from = fill.clockwise ? pie.clockwiseStart : pie.clockwiseStart + pie.total - sweep;
  const std::vector<glm::vec2> corners = {area.Min(), {area.Right(), area.y}, area.Max(), {area.x, area.Bottom()}};
  // A full pie covers the whole rectangle for each radial method, so no wedges are needed.
  if (amount >= 1) {
    AddFan(mesh, corners, area, uv, c);
    return;
  }
  // Wedges of at most a quarter turn are convex: each is the rectangle cut by two half-planes.
  const int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f));
  for (int i = 0; i < pieces; ++i) {
    const float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    const float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    // Points turned clockwise from a0: normal is a0's direction turned a quarter clockwise.
    const glm::vec2 n0{-std::sin(a0), std::cos(a0)};
    // The opposite turn, keeping points anticlockwise from a1. For a0 = 0 and a1 = 90 degrees the
    // two cuts leave what lies below and right of the centre.
    const glm::vec2 n1{std::sin(a1), -std::cos(a1)};
    std::vector<glm::vec2> wedge = ClipHalfPlane(corners, pie.center, n0);
    wedge = ClipHalfPlane(wedge, pie.center, n1);
    AddFan(mesh, wedge, area, uv, c);
  }
}

}  // namespace engine
