#include "platform/ui/graphics/Panel.h"

#include <algorithm>
#include <numbers>

#include "platform/scene/Node.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace engine::ui {

PanelStyle Panel::Style() const {
  PanelStyle style;
  style.fill = color;
  style.fillBottom = fillBottom;
  style.edge = edge;
  style.edgeWidth = edgeWidth;
  style.radius = radius;
  style.cuts = {cuts.x, cuts.y, cuts.z, cuts.w};
  style.feather = feather;
  return style;
}

namespace {
bool SameLook(const PanelStyle& a, const PanelStyle& b) {
  return a.fill == b.fill && a.fillBottom == b.fillBottom && a.edge == b.edge && a.edgeWidth == b.edgeWidth &&
         a.radius == b.radius && a.cuts == b.cuts && a.feather == b.feather;
}
}  // namespace

void Panel::Draw(const DrawContext& context) {
  if (plateOfLabel) {
    const Label* label = GetNode()->GetComponentInChildren<Label>(true);
    if (label && label->Text().empty()) return;
  }
  const Rect area = context.DownRect();
  if (area.Empty()) return;
  // Most panels stand still for many frames: the mesh is made again only when the area or the look changed.
  // A soft clip fades the vertices it is given, so a mesh drawn under one is made afresh the next time; one
  // that cuts slants draws a cut copy and leaves the mesh as it is.
  const PanelStyle style = Style();
  if (!meshKept_ || !(meshArea_ == area) || !SameLook(meshStyle_, style)) {
    mesh_.Clear();
    AppendPanel(mesh_, area, style);
    meshArea_ = area;
    meshStyle_ = style;
  }
  meshKept_ = context.soft == nullptr || context.soft->Cuts();
  Paint paint;
  paint.grey = IsGreyed(GetNode());
  context.Submit(mesh_, nullptr, paint);
}

bool Panel::HitTest(Vector2 local, const UiRect& rect) {
  if (!Graphic::HitTest(local, rect)) return false;
  if (cuts == Vector4(0) || raycastPadding != Vector4(0)) return true;
  // The outline is in y-down space.
  const Rect area{rect.min.x, -rect.Max().y, rect.size.x, rect.size.y};
  const std::vector<glm::vec2> outline = PanelOutline(area, Style());
  const glm::vec2 p(local.x, -local.y);
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const glm::vec2 a = outline[i], b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Graphic::MaskOutline Panel::OutlineForMask(const Rect& area, Vector4 padding) {
  if (cuts == Vector4(0)) return {};
  const Rect inner{area.x + padding.x, area.y + padding.w, area.width - padding.x - padding.z,
                   area.height - padding.y - padding.w};
  if (inner.Empty()) return {};
  // The paddings of the two sides at each corner (top-left, top-right, bottom-right, bottom-left). A cut of the
  // padded rectangle is made so that its slant lies the smaller of them inside the panel's own slant.
  const glm::vec2 beside[4] = {
      {padding.x, padding.w}, {padding.z, padding.w}, {padding.z, padding.y}, {padding.x, padding.y}};
  PanelStyle style = Style();
  for (int i = 0; i < 4; ++i) {
    if (style.cuts[i] <= 0) continue;
    const float inset = std::min(beside[i].x, beside[i].y);
    style.cuts[i] = std::max(0.0f, style.cuts[i] + std::numbers::sqrt2_v<float> * inset - beside[i].x - beside[i].y);
  }
  // Rounded corners are left to the rectangle: a picture fills a rounded frame to its corners.
  style.radius = 0;
  return {PanelOutline(inner, style), feather};
}

void LineGraphic::Draw(const DrawContext& context) {
  if (points.size() < 2) return;
  std::vector<glm::vec2> down;
  down.reserve(points.size());
  for (const Vector2& p : points) down.push_back({p.x, -p.y});
  LineStyle style;
  style.width = width;
  style.colors = endColor == Color::Clear() ? Gradient(color) : Gradient(color, endColor);
  style.closed = closed;
  mesh_.Clear();
  AppendLine(mesh_, down, style);
  context.Submit(mesh_);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Panel)
DEFINE_DESCRIPTION(engine::ui::LineGraphic)
