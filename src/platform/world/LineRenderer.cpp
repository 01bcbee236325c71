/*
 * Turns a run of points into a band of quads and hands it to the renderer as one mesh. Draw brings
 * the points into the node's plane through LocalPoints, measures them into fractions of the total
 * length, and from then on reads position, width, colour and texture place off that one 0..1
 * scale. Evaluate supplies the colour at each cut from two independent key lists. The sprite is
 * cached beside the address it came from and is looked up again only when the address changes.
 */
#include "platform/world/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace engine {
namespace {

// Keys must stand in ascending time, because the first key at or past `time` ends the search.
// Before the first key and after the last the end values hold. With keys at 0.2 and 0.6, a time of
// 0.3 gives t = 0.25.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
    }
  }
  return get(keys.back());
}

}  // namespace

Color LineGradient::Evaluate(float time) const {
  // The fourth component is filler: alpha comes from its own list, whose keys may sit at other
  // times, so a colour key's own alpha has no effect.
  const glm::vec4 rgb = Blend(colorKeys, time, glm::vec4{1, 1, 1, 1}, [](const GradientColorKey& key) {
    return glm::vec4{key.color.r, key.color.g, key.color.b, 1};
  });
  const float alpha = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

// An index outside the list is ignored and never grows it, so SetPositionCount has to come first.
void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && static_cast<size_t>(index) < points.size()) points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)] : Vector3{};
}

float LineRenderer::Length() const {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
  return length;
}

std::vector<Vector2> LineRenderer::LocalPoints() const {
  std::vector<Vector2> local;
  local.reserve(points.size());
  for (const Vector3& point : points) {
    const Vector3 at = useWorldSpace ? node().InverseTransformPoint(point) : point;
    local.emplace_back(at.x, at.y);
  }
  return local;
}

void LineRenderer::Draw(Renderer& renderer, const Affine2& toTarget, const Paint& paint) {
  const std::vector<Vector2> line = LocalPoints();
  if (line.size() < 2) return;
  if (loaded_ != texture) {
    loaded_ = texture;
    sprite_ = texture.empty() || !Assets::Main().Mounted() ? Sprite{} : Assets::Main().LoadSprite(texture);
  }
  // Distance along the line at each point, 0..1.
  std::vector<float> along(line.size(), 0);
  for (size_t i = 1; i < line.size(); ++i) along[i] = along[i - 1] + glm::length(line[i] - line[i - 1]);
  const float total = along.back();
  // Points that all coincide have no length to divide by and no direction.
  if (total <= 0) return;
  for (float& t : along) t /= total;
  // The band is cut into as many pieces as the texture shows (each piece one copy of it), and at every point.
  const int copies = sprite_ ? std::max(1, static_cast<int>(std::lround(textureScale.x))) : 1;
  std::vector<float> cuts(along);
  for (int k = 1; k < copies; ++k) cuts.push_back(static_cast<float>(k) / static_cast<float>(copies));
  std::sort(cuts.begin(), cuts.end());
  // A texture boundary can fall on a point yet differ by rounding, which would leave a sliver of a
  // quad. With points at 0, 0.25 and 1 and two copies, the cuts are 0, 0.25, 0.5 and 1.
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
             cuts.end());
  const auto pointAt = [&](float t) {
    size_t i = 1;
    while (i + 1 < along.size() && along[i] < t) ++i;
    const float span = along[i] - along[i - 1];
    const float f = span > 0 ? (t - along[i - 1]) / span : 0;
    return line[i - 1] + (line[i] - line[i - 1]) * f;
  };
  const auto directionAt = [&](float t) {
    size_t i = 1;
    while (i + 1 < along.size() && along[i] < t) ++i;
    const Vector2 d = line[i] - line[i - 1];
    const float length = glm::length(d);
    return length > 0 ? d / length : Vector2{1, 0};
  };
  const Rect uv = sprite_ ? sprite_.Uv() : Rect{0, 0, 1, 1};
  Mesh mesh;
  for (size_t c = 1; c < cuts.size(); ++c) {
    const float t0 = cuts[c - 1], t1 = cuts[c];
    const Vector2 a = pointAt(t0), b = pointAt(t1);
    // The middle of the piece lies inside one segment, whereas a cut on a corner could belong to
    // either neighbour.
    const Vector2 dir = directionAt((t0 + t1) / 2);
    const Vector2 normal{-dir.y, dir.x};
    const float w0 = (startWidth + (endWidth - startWidth) * t0) * widthMultiplier / 2;
    const float w1 = (startWidth + (endWidth - startWidth) * t1) * widthMultiplier / 2;
    // Where this piece lies within its copy of the texture.
    const float copy0 = t0 * static_cast<float>(copies), copy1 = t1 * static_cast<float>(copies);
    // Rounding can leave a boundary just under a whole number; without the nudge, floor would pick
    // the previous copy and squash the piece onto its edge. Both ends use the start's base, so the
    // end can reach 1 instead of wrapping to 0.
    const float base = std::floor(copy0 + 1e-5f);
    const float u0 = uv.x + uv.width * std::clamp(copy0 - base, 0.0f, 1.0f);
    const float u1 = uv.x + uv.width * std::clamp(copy1 - base, 0.0f, 1.0f);
    const Color8 colour0 = colorGradient.Evaluate(t0).ToBytes(), colour1 = colorGradient.Evaluate(t1).ToBytes();
    const auto flip = [](Vector2 p) { return glm::vec2{p.x, -p.y}; };
    const auto first = static_cast<std::int32_t>(mesh.vertices.size());
    // Pieces share no vertices, since the normal turns at a corner and u jumps back where a new
    // copy begins.
    mesh.vertices.push_back({flip(a + normal * w0), colour0, {u0, uv.y}});
    mesh.vertices.push_back({flip(a - normal * w0), colour0, {u0, uv.Bottom()}});
    mesh.vertices.push_back({flip(b + normal * w1), colour1, {u1, uv.y}});
    mesh.vertices.push_back({flip(b - normal * w1), colour1, {u1, uv.Bottom()}});
    for (std::int32_t index : {0, 1, 2, 2, 1, 3}) mesh.indices.push_back(first + index);
  }
  renderer.Draw(mesh, toTarget, sprite_.texture, paint);
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::GradientColorKey)
DEFINE_DESCRIPTION(engine::GradientAlphaKey)
DEFINE_DESCRIPTION(engine::LineGradient)
DEFINE_DESCRIPTION(engine::LineRenderer)
