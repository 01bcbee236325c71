/*
 * Carries a label's public fields into a TextLayout and lets that measure, answer and draw. The
 * fields can be written directly without any notice, so they are copied over before each question
 * and each drawing. Questions use the node's current size as the box, while Draw uses the
 * rectangle of its context.
 */
#include "platform/ui/graphics/Label.h"

#include "platform/ui/core/Mask.h"
#include "platform/ui/graphics/Image.h"

namespace engine::ui {

void Label::SetText(std::string value) {
  // Setting the same text again returns early and so causes no new layout.
  if (value == text) return;
  text = std::move(value);
  SetLayoutDirty();
}

void Label::Prepare(Vector2 box) {
  TextStyle style;
  style.family = font;
  style.size = size;
  style.color = color;
  style.bold = bold;
  style.italic = italic;
  style.align = align;
  style.wrap = wrap;
  style.overflow = overflow;
  style.lineSpacing = lineSpacing;
  style.autoSize = bestFit;
  style.minSize = minSize;
  style.maxSize = maxSize;
  style.rich = rich;
  layout_.SetStyle(style);
  layout_.SetText(text);
  layout_.SetBox(box);
  layout_.SetVisibleCharacters(visibleCharacters);
}

TextLayout& Label::Layout() {
  // Without a node the box is zero in size.
  Prepare(GetNode() ? Transform()->Size() : Vector2(0));
  return layout_;
}

int Label::CharacterCount() {
  return Layout().CharacterCount();
}
std::string Label::PlainText() {
  return Layout().PlainText();
}
float Label::PreferredHeight() {
  return Layout().PreferredHeight(Transform()->Size().x);
}
float Label::PreferredWidth() {
  return Layout().PreferredWidth();
}
float Label::FontSize() {
  return Layout().FontSize();
}

std::string Label::LinkAt(Vector2 screenPoint) {
  const auto local = Transform()->ScreenToLocal(screenPoint);
  if (!local) return {};
  // In a rectangle from (-50, -20) to (50, 20), the local point (-40, 15) becomes (10, 5) in the
  // box.
  const UiRect rect = Transform()->Rect();
  // Box coordinates: from the top-left corner, y down.
  return Layout().LinkAt({local->x - rect.min.x, rect.Max().y - local->y});
}

LayoutSizes Label::GetLayoutSizes(float width) {
  TextLayout& laid = Layout();
  const float preferredWidth = laid.PreferredWidth();
  // A given width counts only when wrapping; otherwise the height is asked at the full unwrapped
  // width.
  const float height = laid.PreferredHeight(wrap && width > 0 ? width : preferredWidth);
  return {{0, 0}, {preferredWidth, height}, {0, 0}};
}

void Label::Draw(const DrawContext& context) {
  if (text.empty() || color.a <= 0 || context.alpha * context.tint.a <= 0) return;
  Prepare(context.rect.size);
  // The box starts at the rectangle's top-left corner. Its top is negated because drawing has y
  // down: a top edge at y = 10 becomes -10.
  const Affine2 box = context.DownToTarget() * Affine2::Translate({context.rect.min.x, -context.rect.Max().y});
  Paint paint;
  paint.tint = context.tint;
  paint.tint.a *= context.alpha;
  // Text fades as a whole at a soft mask's edge, by where its middle is.
  if (context.soft) {
    const Rect down = context.DownRect();
    paint.tint.a *= context.soft->AlphaAt(context.DownToTarget().Apply(down.Center()));
  }
  paint.grey = IsGreyed(GetNode());
  layout_.Draw(context.renderer, box, paint);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Label)
