#include "platform/ui/graphics/Backdrops.h"

#include <algorithm>

#include "platform/render/Shapes.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

UiRect Cutout::Hole() {
  RectTransform* hole = target.Get();
  if (!hole) return {};
  // The target's corners through both nodes' places on the canvas.
  const glm::mat4 toHere =
      glm::inverse(UiSystem::NodeToCanvasWorld(GetNode())) * UiSystem::NodeToCanvasWorld(hole->GetNode());
  const UiRect r = hole->Rect();
  Vector2 low(1e30f), high(-1e30f);
  for (const Vector2 corner : {r.min, r.Max(), Vector2(r.min.x, r.Max().y), Vector2(r.Max().x, r.min.y)}) {
    const glm::vec4 p = toHere * glm::vec4(corner, 0, 1);
    low = glm::min(low, Vector2(p));
    high = glm::max(high, Vector2(p));
  }
  low -= holePadding;
  high += holePadding;
  return {low, high - low};
}

void Cutout::Draw(const DrawContext& context) {
  const Rect outer = context.DownRect();
  const UiRect hole = Hole();
  mesh_.Clear();
  if (hole.size == Vector2(0)) {
    mesh_.AddRect(outer, Rect{0, 0, 1, 1}, color.ToBytes());
  } else {
    AppendCutout(mesh_, outer, Rect{hole.min.x, -hole.Max().y, hole.size.x, hole.size.y}, color, feather);
  }
  context.Submit(mesh_);
}

bool Cutout::HitTest(Vector2 local, const UiRect& rect) {
  if (!Graphic::HitTest(local, rect)) return false;
  const UiRect hole = Hole();
  return hole.size == Vector2(0) || !hole.Contains(local);
}

void BlurredBackdrop::Draw(const DrawContext& context) {
  if (!texture_) {
    // Everything drawn so far in this frame lies beneath it.
    texture_ = context.renderer.CaptureBlurred(std::max(1, radius), std::max(1, reduce));
    announce_ = true;
  }
  if (!texture_) return;
  const Rect area = context.DownRect();
  const Affine2 t = context.DownToTarget();
  const glm::vec2 target(context.renderer.TargetSize());
  if (target.x <= 0 || target.y <= 0) return;
  // The picture lies where it was taken: each corner shows the pixels beneath it.
  const glm::vec2 a = t.Apply(area.Min()) / target, b = t.Apply(area.Max()) / target;
  mesh_.Clear();
  mesh_.AddRect(area, Rect{a.x, a.y, b.x - a.x, b.y - a.y}, color.ToBytes());
  context.Submit(mesh_, texture_);
}

void BlurredBackdrop::LateUpdate() {
  if (announce_) {
    announce_ = false;
    Pin<Object> keep(this);
    shown.Raise();
    return;
  }
  if (texture_ || blank_) return;
  UiSystem& ui = UiSystem::Main();
  if (!ui.GetRenderer()) {
    blank_ = true;
    announce_ = true;
    return;
  }
  // The picture is taken where this graphic is drawn in this frame's Render phase, drawn or not.
  ui.DrawThisFrame();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Cutout)
DEFINE_DESCRIPTION(engine::ui::BlurredBackdrop)
