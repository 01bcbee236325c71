// Text in the node's rectangle, with the markup of RichText.h (<color>, <size>, <b>, <link>...), wrapping
// (Chinese breaks between any two characters), nine alignments, best fit and a visible-character limit that
// reveals text without moving it. A label tells layout its preferred size, so fitters and groups follow its text.
#pragma once

#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/Layout.h"

namespace engine {
DESCRIBE_ENUM(TextAlign, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)
DESCRIBE_ENUM(TextOverflow, Overflow, Truncate, Ellipsis)
}  // namespace engine

namespace engine::ui {

class Label : public Graphic, public LayoutSource {
 public:
  std::string text;
  std::string font = "Inter";
  float size = 24;
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::TopLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1;
  bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the rectangle
  float minSize = 12;
  float maxSize = 72;
  bool rich = true;
  int visibleCharacters = -1;  // negative: all

  Label() { raycastTarget = false; }

  void SetText(std::string value);
  const std::string& Text() const { return text; }
  void SetVisibleCharacters(int count) { visibleCharacters = count; }

  // Characters shown, markup not counted (what the visible-character limit counts).
  int CharacterCount();
  std::string PlainText();
  // The height the text needs at the rectangle's width, and the width it needs unwrapped.
  float PreferredHeight();
  float PreferredWidth();
  // The size used after best fit.
  float FontSize();
  // The id of the link under a screen point (window pixels); empty when none.
  std::string LinkAt(Vector2 screenPoint);

  void Draw(const DrawContext& context) override;
  LayoutSizes GetLayoutSizes(float width) override;

  TextLayout& Layout();

  DESCRIBE(Label, Graphic, text, font, size, bold, italic, align, wrap, overflow, lineSpacing, bestFit, minSize,
           maxSize, rich, visibleCharacters)

 protected:
  void OnEnable() override { SetLayoutDirty(); }

 private:
  void Prepare(Vector2 box);
  TextLayout layout_;
  std::string laidText_;
};

}  // namespace engine::ui
