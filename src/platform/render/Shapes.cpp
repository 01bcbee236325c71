/*
 * Appends triangles for panels, cut-outs and lines to a mesh that the caller owns, and keeps no
 * state between calls. A panel goes from its outline to outward normals, then to a filled fan,
 * then to rings for the hairline and the soft rim. A line goes from cleaned points to mitred
 * offsets, then to quads cut wherever the texture starts a new tile.
 */
#include "platform/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kArcSteps = 8;

glm::vec2 Normalized(glm::vec2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-6f ? v / length : glm::vec2{0, 0};
}

float Length(glm::vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Keeps red, green and blue and drops only the alpha: with straight alpha, a fade towards
// transparent black would darken on its way out.
Color8 Transparent(Color c) {
  return c.WithAlpha(0).ToBytes();
}

}  // namespace

// The keys must be in rising order of position. Between two keys the colour blends by its share of
// the gap: with keys at 0.5 and 1, position 0.75 gives an even mix. Two keys at one position make
// a hard step, where the position itself takes the earlier key's colour.
Color Gradient::At(float t) const {
  if (keys.empty()) return Color::White();
  if (!(t > keys.front().at)) return keys.front().color;  // NaN too
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].at) {
      const float span = keys[i].at - keys[i - 1].at;
      return keys[i - 1].color.Lerp(keys[i].color, span > 0 ? (t - keys[i - 1].at) / span : 1);
    }
  }
  return keys.back().color;
}

std::vector<glm::vec2> PanelOutline(const Rect& area, const PanelStyle& style) {
  std::vector<glm::vec2> outline;
  // Corners whose arcs or cuts take a whole side meet in one point; kept twice, the tiny step between the two
  // copies would turn the rim's normals along the edge, and the rim would fold back over the fill.
  const float merge = std::max(1e-3f, std::max(area.width, area.height) * 1e-5f);
  auto add = [&](glm::vec2 p) {
    if (outline.empty() || Length(p - outline.back()) > merge) outline.push_back(p);
  };
  // Half the shorter side is the most a corner may take, so neighbouring corners can meet but not
  // cross: a 100 by 40 panel with radius 50 gets radius 20.
  const float limit = std::min(area.width, area.height) / 2;
  const glm::vec2 corners[] = {area.Min(), {area.Right(), area.y}, area.Max(), {area.x, area.Bottom()}};
  // Directions along the edges into and out of each corner, going clockwise.
  const glm::vec2 incoming[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 corner = corners[i];
    const glm::vec2 in = incoming[i], out = incoming[(i + 1) % 4];
    const float cut = std::clamp(style.cuts[i], 0.0f, limit);
    const float radius = std::clamp(style.radius, 0.0f, limit);
    if (cut > 0) {
      add(corner - in * cut);
      add(corner + out * cut);
    } else if (radius > 0) {
      const glm::vec2 center = corner - in * radius + out * radius;
      const float start = std::atan2(-out.y, -out.x);  // from the centre towards the edge before the corner
      for (int s = 0; s <= kArcSteps; ++s) {
        const float a = start + kPi / 2 * static_cast<float>(s) / kArcSteps;
        add(center + glm::vec2{std::cos(a), std::sin(a)} * radius);
      }
    } else {
      add(corner);
    }
  }
  while (outline.size() > 1 && Length(outline.back() - outline.front()) <= merge) outline.pop_back();
  return outline;
}

void AppendPanel(Mesh& mesh, const Rect& area, const PanelStyle& style) {
  if (area.Empty()) return;
  const std::vector<glm::vec2> outline = PanelOutline(area, style);
  // One channel above zero is enough to turn the gradient on, so a bottom colour with zero alpha
  // but some red still counts, and the fill fades out towards it.
  const bool gradient =
      style.fillBottom.a > 0 || style.fillBottom.r > 0 || style.fillBottom.g > 0 || style.fillBottom.b > 0;
  auto fillAt = [&](float y) {
    if (!gradient) return style.fill;
    return style.fill.Lerp(style.fillBottom, std::clamp((y - area.y) / area.height, 0.0f, 1.0f));
  };
  const std::size_t n = outline.size();
  // Outward normals at the outline points: the rim and the edge are built from them.
  std::vector<glm::vec2> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
    const glm::vec2 e0 = Normalized(here - prev), e1 = Normalized(next - here);
    const glm::vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};
    glm::vec2 miter = Normalized(n0 + n1);
    const float cosine = miter.x * n1.x + miter.y * n1.y;
    // Dividing by the cosine keeps a ring at its full width along both edges: at a square corner
    // the cosine is 0.707, so the normal grows to 1.414. At much sharper turns it stays at length
    // 1, which bounds the spike.
    normals[i] = cosine > 0.25f ? miter / cosine : miter;
  }
  const auto base = static_cast<std::int32_t>(mesh.vertices.size());
  const glm::vec2 center = area.Center();
  mesh.vertices.push_back({center, fillAt(center.y).ToBytes(), {0.5f, 0.5f}});
  for (std::size_t i = 0; i < n; ++i) mesh.vertices.push_back({outline[i], fillAt(outline[i].y).ToBytes(), {}});
  // A fan about the centre covers the outline without overlap because the outline is convex; the
  // modulo joins the last point to the first.
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<std::int32_t>(i), b = static_cast<std::int32_t>((i + 1) % n);
    mesh.indices.insert(mesh.indices.end(), {base, base + 1 + a, base + 1 + b});
  }
  // A ring from an inner outline to an outer one, with colours for each side.
  auto ring = [&](float inner, float outer, auto innerColor, auto outerColor) {
    const auto first = static_cast<std::int32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec2 p = outline[i];
      // Colours are asked at the outline's own height, not at the shifted point, so a feather
      // starts in the colour of the fill beside it. Inner and outer vertices alternate, hence the
      // index step of two below.
      mesh.vertices.push_back({p + normals[i] * inner, innerColor(p.y), {}});
      mesh.vertices.push_back({p + normals[i] * outer, outerColor(p.y), {}});
    }
    for (std::size_t i = 0; i < n; ++i) {
      const auto a = first + static_cast<std::int32_t>(2 * i), b = first + static_cast<std::int32_t>(2 * ((i + 1) % n));
      mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  };
  const bool edged = style.edge.a > 0 && style.edgeWidth > 0;
  if (style.feather > 0 && !edged) {
    ring(
        0, style.feather, [&](float y) { return fillAt(y).ToBytes(); },
        [&](float y) { return Transparent(fillAt(y)); });
  }
  if (edged) {
    const Color8 edge = style.edge.ToBytes();
    auto solid = [&](float) { return edge; };
    // The hairline lies inside the outline, over the fill added before it. The feather goes
    // outwards, with or without a hairline, so a panel reaches beyond its area by the feather's
    // width.
    ring(-style.edgeWidth, 0, solid, solid);
    if (style.feather > 0) ring(0, style.feather, solid, [&](float) { return Transparent(style.edge); });
  }
}

void AppendCutout(Mesh& mesh, const Rect& outer, const Rect& hole, Color color, float feather) {
  const Rect clear = hole.Intersect(outer);
  if (clear.Empty()) {
    mesh.AddRect(outer, {0, 0, 1, 1}, color.ToBytes());
    return;
  }
  const float soft = std::max(0.0f, feather);
  // The fade lies inside the hole: a hole 100 wide with a feather of 10 is fully clear only in its
  // middle 80.
  const Rect inner{clear.x + soft, clear.y + soft, std::max(0.0f, clear.width - 2 * soft),
                   std::max(0.0f, clear.height - 2 * soft)};
  const Color8 dim = color.ToBytes(), none = Transparent(color);
  // Four corners of the outer edge and of the hole, clockwise; the dim fills the ring between them.
  const glm::vec2 outside[] = {outer.Min(), {outer.Right(), outer.y}, outer.Max(), {outer.x, outer.Bottom()}};
  const glm::vec2 edge[] = {clear.Min(), {clear.Right(), clear.y}, clear.Max(), {clear.x, clear.Bottom()}};
  const glm::vec2 core[] = {inner.Min(), {inner.Right(), inner.y}, inner.Max(), {inner.x, inner.Bottom()}};
  auto ring = [&](const glm::vec2* from, Color8 fromColor, const glm::vec2* to, Color8 toColor) {
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      mesh.AddQuad({from[i], fromColor, {}}, {from[j], fromColor, {}}, {to[j], toColor, {}}, {to[i], toColor, {}});
    }
  };
  ring(outside, dim, edge, dim);
  if (soft > 0) ring(edge, dim, core, none);
}

void AppendLine(Mesh& mesh, std::span<const glm::vec2> input, const LineStyle& style) {
  std::vector<glm::vec2> points;
  for (const glm::vec2& p : input) {
    // Points that coincide give no direction to build a normal from, so they are dropped before
    // anything is measured.
    if (points.empty() || Length(p - points.back()) > 1e-4f) points.push_back(p);
  }
  // The first point comes again at the end, so that the closing side is a segment like the others.
  // Two points cannot enclose anything and stay an open line.
  if (style.closed && points.size() > 2) points.push_back(points.front());
  if (points.size() < 2 || !(style.width > 0)) return;
  const std::size_t n = points.size();

  // Distance along the line at each point, and the mitred half-width offset there.
  std::vector<float> along(n, 0);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
  const float total = along.back();
  // Three distinct points and the repeated first one make four, so this holds just when the line
  // was closed above.
  const bool loop = style.closed && n > 3;
  std::vector<glm::vec2> offsets(n);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 before = i > 0 ? points[i] - points[i - 1] : points[1] - points[0];
    glm::vec2 after = i + 1 < n ? points[i + 1] - points[i] : points[n - 1] - points[n - 2];
    // Both copies of the seam point use the last and the first side and so get the same offset;
    // otherwise the join would show a gap.
    if (loop && (i == 0 || i == n - 1)) {
      before = points[n - 1] - points[n - 2];
      after = points[1] - points[0];
    }
    const glm::vec2 d0 = Normalized(before), d1 = Normalized(after);
    const glm::vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
    glm::vec2 miter = Normalized(n0 + n1);
    // Where the line turns straight back, the two normals cancel out; the normal of the new
    // direction stands in.
    if (Length(miter) == 0) miter = n1;
    const float cosine = miter.x * n1.x + miter.y * n1.y;
    offsets[i] = miter * (style.width / 2 / std::max(cosine, 0.3f));  // a sharp turn is capped, not spiked
  }

  const float scaleU = style.textureScale.x, scaleV = style.textureScale.y;
  const bool tiledU = std::isfinite(scaleU) && scaleU != 0;
  const bool tiledV = std::isfinite(scaleV) && scaleV != 0;
  // Tile coordinate along the line and across it.
  auto tileU = [&](float distance) {
    return (total > 0 ? distance / total : 0) * (tiledU ? scaleU : 1) + style.textureOffset.x;
  };
  // Cuts across the width: one strip for each tile edge crossed.
  std::vector<float> across{0};
  {
    const float v0 = style.textureOffset.y, v1 = (tiledV ? scaleV : 1) + style.textureOffset.y;
    const float low = std::min(v0, v1), high = std::max(v0, v1);
    // With a scale of 2 and an offset of 0.5 the range is 0.5 to 2.5, so tile edges 1 and 2 cut
    // the width at 0.25 and 0.75. A negative scale finds the cuts from the far side, which is why
    // they are sorted afterwards.
    for (float edge = std::floor(low) + 1; edge < high && across.size() < 64; edge += 1) {
      across.push_back((edge - v0) / (v1 - v0));
    }
    across.push_back(1);
    std::sort(across.begin(), across.end());
  }
  auto fracIn = [](float value, float tileStart) { return value - tileStart; };
  const glm::vec2 uvOrigin = style.uv.Min(), uvSize = style.uv.Size();

  for (std::size_t seg = 0; seg + 1 < n; ++seg) {
    const float d0 = along[seg], d1 = along[seg + 1];
    // Positions (0..1 within the segment) where the texture starts a new tile along the line.
    std::vector<float> cuts{0};
    const float u0 = tileU(d0), u1 = tileU(d1);
    if (u1 != u0) {
      const float low = std::min(u0, u1), high = std::max(u0, u1);
      for (float edge = std::floor(low) + 1; edge < high && cuts.size() < 4096; edge += 1) {
        cuts.push_back((edge - u0) / (u1 - u0));
      }
    }
    cuts.push_back(1);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const float t0 = cuts[c], t1 = cuts[c + 1];
      if (t1 - t0 <= 1e-6f) continue;
      const float ua = u0 + (u1 - u0) * t0, ub = u0 + (u1 - u0) * t1;
      // The tile is read at the middle of the piece, since its ends may lie on tile edges: a piece
      // from 1 to 2 has its middle at 1.5 and so tile 1, and its ends map to 0 and 1 of the
      // texture part instead of both to 0.
      const float tile = std::floor((ua + ub) / 2);
      const glm::vec2 pa = points[seg] + (points[seg + 1] - points[seg]) * t0;
      const glm::vec2 pb = points[seg] + (points[seg + 1] - points[seg]) * t1;
      const glm::vec2 oa = offsets[seg] + (offsets[seg + 1] - offsets[seg]) * t0;
      const glm::vec2 ob = offsets[seg] + (offsets[seg + 1] - offsets[seg]) * t1;
      const Color8 ca = style.colors.At(total > 0 ? (d0 + (d1 - d0) * t0) / total : 0).ToBytes();
      const Color8 cb = style.colors.At(total > 0 ? (d0 + (d1 - d0) * t1) / total : 0).ToBytes();
      for (std::size_t s = 0; s + 1 < across.size(); ++s) {
        const float w0 = across[s], w1 = across[s + 1];
        const float va = style.textureOffset.y + (tiledV ? scaleV : 1) * w0;
        const float vb = style.textureOffset.y + (tiledV ? scaleV : 1) * w1;
        const float vTile = std::floor((va + vb) / 2);
        // Side 0 is the left of the direction of travel (offset +), side 1 the right.
        auto at = [&](glm::vec2 p, glm::vec2 o, float w) { return p + o * (1 - 2 * w); };
        auto uvOf = [&](float u, float v) {
          return glm::vec2{uvOrigin.x + fracIn(u, tile) * uvSize.x, uvOrigin.y + fracIn(v, vTile) * uvSize.y};
        };
        mesh.AddQuad({at(pa, oa, w0), ca, uvOf(ua, va)}, {at(pb, ob, w0), cb, uvOf(ub, va)},
                     {at(pb, ob, w1), cb, uvOf(ub, vb)}, {at(pa, oa, w1), ca, uvOf(ua, vb)});
      }
    }
  }
}

}  // namespace engine
