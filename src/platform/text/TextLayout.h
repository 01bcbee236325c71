// Rich text laid out in a box: wrapping (Chinese and Japanese break between any two characters), nine
// alignments, line spacing, overflow handling, best-fit sizing, a visible-character limit that never reflows,
// and the links under a point. A label keeps one TextLayout, sets what changes and draws it each frame; the
// layout is made again only when text, style, box or drawing scale change.
//
//   layout.SetText("<color=#FFB266>Lv. 12</color> Ayla");
//   layout.SetStyle({.family = "Play", .size = 32, .align = TextAlign::Center});
//   layout.SetBox({300, 44});
//   layout.Draw(renderer, labelToScreen);
//
// Box coordinates: origin at the box's top-left, x right, y down, in the label's units.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/text/RichText.h"

namespace engine {

enum class TextAlign : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class TextOverflow : std::uint8_t { Overflow, Truncate, Ellipsis };

struct TextStyle {
  std::string family = "Inter";
  float size = 24;
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::TopLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1;  // times the font's line height
  bool autoSize = false;  // best fit: the largest size in [minSize, maxSize] whose text fits the box
  float minSize = 12;
  float maxSize = 72;
  bool rich = true;  // tags are read; when false the text is shown as written
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One glyph, ready to draw.
struct GlyphQuad {
  glm::vec2 origin{0, 0};  // the pen on the baseline, box units
  glm::vec2 offset{0, 0};  // from the pen to the bitmap's top-left, raster pixels
  Rect atlas;              // the bitmap in the glyph atlas, pixels
  Color8 color;
  int character = 0;  // index among the characters without tags
};

struct LinkBox {
  Rect area;  // box units
  int link = 0;
};

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  void SetText(std::string_view utf8);
  void SetStyle(const TextStyle& style);
  void SetBox(glm::vec2 size);
  // At most this many characters show (tags not counted); negative shows all. The layout does not change.
  void SetVisibleCharacters(int count);

  const std::string& Text() const { return text_; }
  const TextStyle& Style() const { return style_; }
  glm::vec2 Box() const { return box_; }

  // Characters without tags: what a visible-character limit counts.
  int CharacterCount();
  // The text with its tags removed.
  std::string PlainText();
  // The size used after best fit (the style's size otherwise).
  float FontSize();
  int LineCount();
  // The extent of the laid-out text, in box units.
  Rect Bounds();
  // The height the text needs at that width (wrapping as styled, no overflow handling).
  float PreferredHeight(float width);
  // The width the text needs on one line per paragraph.
  float PreferredWidth();
  // Where a caret before that character stands (zero width, the line's height), box units; the index is
  // clamped to 0..CharacterCount().
  Rect CaretRect(int character);
  // The caret index nearest to a point in box coordinates: where a tap puts a text field's caret.
  int CaretAt(glm::vec2 point);
  // The id of the link under a point in box coordinates; empty when none.
  std::string LinkAt(glm::vec2 point);
  const std::vector<GlyphQuad>& Glyphs();
  const std::vector<LinkBox>& Links();

  // Draws the glyphs through `boxToTarget` (tinted, greyed or added as `paint` says). Text is rasterised at the
  // transform's scale and, when the transform only moves and scales, placed on whole pixels, so it stays crisp.
  void Draw(Renderer& renderer, const Affine2& boxToTarget, const Paint& paint = {});

  // The glyphs as a mesh in box units over FontLibrary::GlyphTexture(), rasterised at `rasterScale` pixels per
  // unit: text placed in the world, for Camera::Project and Renderer::DrawProjected. Make it again when the
  // atlas's SizeGeneration() changes.
  void AppendMesh(Mesh& mesh, float rasterScale = 1);

  struct Laid;

 private:
  void Update();
  Laid Measure(float size, float width, bool wrap, bool clip);

  std::string text_;
  TextStyle style_;
  glm::vec2 box_{0, 0};
  int visible_ = -1;
  float pixelScale_ = 1;
  bool dirty_ = true;
  int version_ = 0;  // counts layouts made
  int epoch_ = -1;
  RichText rich_;
  bool parsed_ = false;
  float fontSize_ = 0;
  std::vector<GlyphQuad> glyphs_;
  std::vector<LinkBox> links_;
  std::vector<Rect> carets_;
  Rect bounds_;
  int lines_ = 0;

  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
