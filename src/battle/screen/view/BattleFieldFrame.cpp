#include "battle/screen/view/BattleFieldFrame.h"

#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

// The frame covers the whole canvas: as wide as the canvas in its own units, and 1080 of them tall.
void BattleFieldFrame::LateUpdate() {
  auto* canvas = node().GetComponentInParent<engine::ui::Canvas>();
  engine::ui::RectTransform* rect = engine::ui::RectOf(&node());
  if (!canvas || !rect) return;
  const engine::Vector2 size = canvas->RootCanvas()->CanvasSize();
  const float scale = ScaleFor(size.y);
  rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x / scale, kReferenceHeight});
  node().localScale = engine::Vector3(scale, scale, 1);
}

DEFINE_DESCRIPTION(BattleFieldFrame)
