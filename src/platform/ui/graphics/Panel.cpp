#include "platform/ui/graphics/Panel.h"

#include "platform/ui/graphics/Image.h"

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
  const Rect area = context.DownRect();
  if (area.Empty()) return;
  // Most panels stand still for many frames: the mesh is made again only when the area or the look changed.
  // A soft clip fades the vertices it is given, so a mesh drawn under one is made afresh the next time.
  const PanelStyle style = Style();
  if (!meshKept_ || !(meshArea_ == area) || !SameLook(meshStyle_, style)) {
    mesh_.Clear();
    AppendPanel(mesh_, area, style);
    meshArea_ = area;
    meshStyle_ = style;
  }
  meshKept_ = context.soft == nullptr;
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
