/*
 * Lays out a label's text and draws it from the glyph atlas. Setters only mark the layout dirty;
 * the getters and drawing calls go through Update, which parses, chooses a font size and runs
 * Measure. Measure shapes the text into pieces, breaks these into lines and, when asked to clip,
 * applies the overflow rule and places glyphs, carets and links. Positions are in box units, while
 * glyph bitmaps are in pixels at pixelScale_. Draw keeps its mesh in a cache that Update
 * invalidates.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/text/FontEngine.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kEllipsis = 0x2026;
// Absorbs float rounding in sums of advances, so that text measured at exactly the box's width
// still fits.
constexpr float kFitSlack = 0.01f;
constexpr int kBestFitSteps = 10;
// Scale changes within 2% reuse the present glyph bitmaps: going from 1 to 1.015 does, going to
// 1.03 lays out again.
constexpr float kRescaleTolerance = 0.02f;

// Chinese, Japanese and Korean scripts, and their punctuation: a line may break on either side of these.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not start a line, and brackets that may not end one.
bool StaysAfter(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?:;)]}%\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3009\u300B\u3015"
      U"\u30FC\u2026\u00B7";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool StaysBefore(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\uFF08\u300C\u300E\u3010\u3008\u300A\u3014";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Tab is left out because IsSpace treats it as a space. A newline does not reach this test, since
// paragraphs are split at it.
bool IsControl(char32_t c) {
  return (c < 0x20 && c != '\t') || c == 0x7F;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x3000;
}

// Combining marks, which should stay in the font of the letter they sit on.
bool IsMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Sizes here are raster pixels, whereas Piece holds layout units; dividing by the scale converts
// one to the other.
struct PieceGlyph {
  int face;
  std::uint32_t glyph;
  float pixels;
  float advance;     // pixels
  glm::vec2 offset;  // pixels
};

// One cluster: the smallest part of a line that is never split.
struct Piece {
  std::size_t begin = 0, end = 0;  // characters of the whole text
  float advance = 0;               // units
  float ascent = 0, descent = 0, height = 0;
  bool space = false;
  bool breakAfter = false;
  int link = -1;
  Color8 color;
  std::vector<PieceGlyph> glyphs;
};

struct Line {
  std::size_t first = 0, last = 0;  // pieces [first, last)
  std::size_t character = 0;        // where an empty line's paragraph starts
  float width = 0;
  float ascent = 0, descent = 0, height = 0;
  float top = 0;
};

// Carets of characters that no line shows (those of cut lines) take the caret before them.
void FillCarets(std::vector<Rect>& carets) {
  // NaN marks an unset caret because each real number could be a position. Unset carets before the
  // first set one become an empty rectangle.
  Rect previous{};
  for (Rect& caret : carets) {
    if (std::isnan(caret.x)) {
      caret = previous;
    } else {
      previous = caret;
    }
  }
}

}  // namespace

struct TextLayout::Laid {
  std::vector<GlyphQuad> glyphs;
  std::vector<LinkBox> links;
  Rect bounds;
  int lines = 0;
  float height = 0;
  float widest = 0;
  bool brokeWord = false;
  std::vector<Rect> carets;  // before each character, and one after the last (zero width)
};

// Allocated on the first draw or height query, so a label used for neither does without it.
struct TextLayout::Cache {
  Mesh mesh;
  bool snapped = false;
  Affine2 transform;
  // visible_ is -1 or a count from 0, so -2 never matches it.
  int visible = -2;
  int sizeGeneration = -1;
  int version = -1;
  // The last PreferredHeight asked: layout groups ask it again while nothing changes.
  float preferredWidth = -1;
  float preferredHeight = 0;
  int preferredVersion = -1;
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_ = utf8;
  parsed_ = false;
  dirty_ = true;
}

void TextLayout::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  // Only the rich flag changes how the text is parsed; other style changes keep the parsed runs.
  if (style.rich != style_.rich) parsed_ = false;
  style_ = style;
  dirty_ = true;
}

void TextLayout::SetBox(glm::vec2 size) {
  if (size == box_) return;
  box_ = size;
  dirty_ = true;
}

void TextLayout::SetVisibleCharacters(int count) {
  // Does not mark the layout dirty: hidden glyphs are left out when the mesh is built, so lines do
  // not move while text is revealed.
  visible_ = count < 0 ? -1 : count;
}

int TextLayout::CharacterCount() {
  Update();
  return static_cast<int>(rich_.text.size());
}

std::string TextLayout::PlainText() {
  Update();
  return EncodeUtf8(rich_.text);
}

float TextLayout::FontSize() {
  Update();
  return fontSize_;
}

int TextLayout::LineCount() {
  Update();
  return lines_;
}

Rect TextLayout::Bounds() {
  Update();
  return bounds_;
}

const std::vector<GlyphQuad>& TextLayout::Glyphs() {
  Update();
  return glyphs_;
}

const std::vector<LinkBox>& TextLayout::Links() {
  Update();
  return links_;
}

float TextLayout::PreferredHeight(float width) {
  Update();
  if (!cache_) cache_ = std::make_unique<Cache>();
  // Update raises version_ with each new layout, which retires the stored height without the
  // setters knowing about it.
  if (cache_->preferredVersion != version_ || cache_->preferredWidth != width) {
    // Without clipping, this is the height of all lines, not only those the box would keep.
    cache_->preferredHeight = Measure(fontSize_, width, style_.wrap, false).height;
    cache_->preferredWidth = width;
    cache_->preferredVersion = version_;
  }
  return cache_->preferredHeight;
}

float TextLayout::PreferredWidth() {
  Update();
  return Measure(fontSize_, 0, false, false).widest;
}

Rect TextLayout::CaretRect(int character) {
  Update();
  // Carets are missing when the font size came out as zero, because nothing was measured.
  if (carets_.empty()) return {};
  const auto last = static_cast<int>(carets_.size()) - 1;
  return carets_[static_cast<std::size_t>(std::clamp(character, 0, last))];
}

int TextLayout::CaretAt(glm::vec2 point) {
  Update();
  // The line nearest the point, then the caret nearest along it.
  float bestLine = std::numeric_limits<float>::infinity(), bestX = std::numeric_limits<float>::infinity();
  int best = 0;
  for (std::size_t i = 0; i < carets_.size(); ++i) {
    const Rect& c = carets_[i];
    // Zero while the point is within the line's height, otherwise the distance to its nearer edge.
    const float lineDistance = point.y < c.y ? c.y - point.y : (point.y > c.Bottom() ? point.y - c.Bottom() : 0);
    const float xDistance = std::fabs(point.x - c.x);
    // Lines within 0.01 count as equally near and are decided by x. A clearly nearer line wins
    // whatever its x.
    if (lineDistance < bestLine - 0.01f || (std::fabs(lineDistance - bestLine) <= 0.01f && xDistance < bestX)) {
      bestLine = lineDistance;
      bestX = xDistance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

std::string TextLayout::LinkAt(glm::vec2 point) {
  Update();
  for (const LinkBox& box : links_) {
    if (box.area.Contains(point) && box.link >= 0 && static_cast<std::size_t>(box.link) < rich_.links.size()) {
      return rich_.links[static_cast<std::size_t>(box.link)];
    }
  }
  return {};
}

void TextLayout::Update() {
  FontLibrary& library = FontLibrary::Shared();
  // Another label may have caused the atlas to be emptied, in which case this one's rectangles
  // point at pixels that now belong to other glyphs.
  if (epoch_ != library.Epoch()) dirty_ = true;
  if (!dirty_) return;
  if (!parsed_) {
    // The qualifier is needed because the member function PlainText hides the free one.
    rich_ = style_.rich ? ParseRichText(text_) : engine::PlainText(text_);
    parsed_ = true;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int epochBefore = library.Epoch();
    fontSize_ = style_.size;
    if (style_.autoSize) {
      const float low = std::min(style_.minSize, style_.maxSize), high = std::max(style_.minSize, style_.maxSize);
      // Without wrapping the width must fit as well. With wrapping, a word broken in its middle
      // counts as not fitting, so the size shrinks until words stay whole.
      auto fits = [&](float size) {
        const Laid laid = Measure(size, box_.x, style_.wrap, false);
        return !laid.brokeWord && laid.height <= box_.y + kFitSlack &&
               (style_.wrap || laid.widest <= box_.x + kFitSlack);
      };
      if (fits(high)) {
        fontSize_ = high;
      } else {
        // `lo` starts at the smallest size without being tried and is kept if nothing fits. Ten
        // halvings narrow a range of 10 to 40 to about 0.03.
        float lo = low, hi = high;
        for (int step = 0; step < kBestFitSteps; ++step) {
          const float middle = (lo + hi) / 2;
          (fits(middle) ? lo : hi) = middle;
        }
        // Rounded down, not to nearest, so as not to pass the size that fitted: 27.46 becomes
        // 27.4.
        fontSize_ = std::floor(lo * 10) / 10;
      }
    }
    if (!(fontSize_ > 0) || !std::isfinite(fontSize_)) fontSize_ = 0;  // nothing to show at no size
    // The call with clipping is the one that requests glyph images, so only it can empty the
    // atlas; the trial measurements above merely shape.
    Laid laid = fontSize_ > 0 ? Measure(fontSize_, box_.x, style_.wrap, true) : Laid{};
    // The atlas was emptied meanwhile: lay out again, once (a text larger than the whole atlas keeps the second).
    if (library.Epoch() != epochBefore && attempt == 0) continue;
    glyphs_ = std::move(laid.glyphs);
    carets_ = std::move(laid.carets);
    links_ = std::move(laid.links);
    bounds_ = laid.bounds;
    lines_ = laid.lines;
    break;
  }
  // Recorded after the layout, since the layout itself may have raised the epoch.
  epoch_ = library.Epoch();
  dirty_ = false;
  ++version_;
  if (cache_) cache_->version = -1;
}

TextLayout::Laid TextLayout::Measure(float size, float width, bool wrap, bool clip) {
  wrap = wrap && width > 0;  // a box of no width (not sized yet) does not wrap every character
  FontLibrary::Impl& fonts = FontLibrary::Shared().Internal();
  const std::u32string& text = rich_.text;
  // Text is shaped at its real pixel size and the results are divided back: size 20 at scale 1.5
  // is shaped at 30 pixels, and an advance of 15 pixels is 10 units.
  const float scale = pixelScale_ > 0 ? pixelScale_ : 1;
  // Lets absolute <size> values shrink with auto-sizing: with a style size of 40 and a trial of
  // 20, <size=30> is laid out at 15.
  const float sizeRatio = style_.size > 0 ? size / style_.size : 1;

  auto runSize = [&](const RichStyle& s) { return s.size > 0 ? s.size * sizeRatio : size * s.sizeFactor; };
  auto runColor = [&](const RichStyle& s) {
    Color c = s.color.value_or(style_.color);
    if (s.alpha) c.a = *s.alpha;
    return c.ToBytes();
  };

  // Pieces of every paragraph, and where each paragraph's pieces start.
  std::vector<Piece> pieces;
  std::vector<std::size_t> paragraphStarts;
  std::vector<std::size_t> paragraphCharacters;  // the first character of each paragraph
  std::vector<float> emptyHeights;               // metrics for empty paragraphs
  const std::vector<int>& baseChain = fonts.Chain(style_.family, style_.bold, style_.italic);
  const FaceMetrics baseMetrics = fonts.Metrics(baseChain[0], size * scale);

  // Moves only forward, across paragraphs too, because characters are visited in rising order.
  std::size_t runIndex = 0;
  std::size_t paragraphBegin = 0;
  std::vector<ShapedGlyph> shaped;
  // The <= gives empty text one paragraph and gives "a\n" an empty second one, starting at index
  // 2, so each has a line and a caret.
  while (paragraphBegin <= text.size()) {
    std::size_t paragraphEnd = text.find(U'\n', paragraphBegin);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
    paragraphStarts.push_back(pieces.size());
    paragraphCharacters.push_back(paragraphBegin);
    const std::u32string paragraph = text.substr(paragraphBegin, paragraphEnd - paragraphBegin);
    // Split the paragraph into segments of one run and one face, and shape each in the paragraph's context.
    std::size_t i = 0;
    int previousFace = -1;
    while (i < paragraph.size()) {
      const std::size_t global = paragraphBegin + i;
      while (runIndex + 1 < rich_.runs.size() && rich_.runs[runIndex].end <= global) ++runIndex;
      const RichRun& run = rich_.runs[runIndex];
      const RichStyle& rs = run.style;
      const std::vector<int>& chain = fonts.Chain(style_.family, style_.bold || rs.bold, style_.italic || rs.italic);
      auto faceFor = [&](char32_t c) {
        // Spaces and marks stay with the face before them when it has them, which avoids needless
        // segments and keeps a mark with its letter.
        if ((IsSpace(c) || IsMark(c)) && previousFace >= 0 &&
            std::find(chain.begin(), chain.end(), previousFace) != chain.end() && fonts.HasGlyph(previousFace, c)) {
          return previousFace;
        }
        for (int face : chain) {
          if (fonts.HasGlyph(face, c)) return face;
        }
        // No face has the character, so the main one draws its glyph for missing characters.
        return chain[0];
      };
      const int face = faceFor(paragraph[i]);
      previousFace = face;
      std::size_t j = i + 1;
      const std::size_t runEnd = std::min(run.end, paragraphEnd) - paragraphBegin;
      while (j < runEnd && faceFor(paragraph[j]) == face) ++j;
      const float pixels = runSize(rs) * scale;
      // Taken from the first face even when a fallback draws the segment, so a fallback character
      // does not change the line's height.
      const FaceMetrics metrics = fonts.Metrics(chain[0], pixels);
      shaped.clear();
      fonts.Shape(face, pixels, paragraph, i, j - i, shaped);
      const Color8 color = runColor(rs);
      for (const ShapedGlyph& g : shaped) {
        const std::size_t at = paragraphBegin + g.cluster;
        // Glyphs of one cluster share a piece, such as a letter and its mark. A ligature is one
        // glyph, and its piece covers several characters.
        if (pieces.empty() || pieces.size() == paragraphStarts.back() || pieces.back().begin != at) {
          Piece piece;
          piece.begin = at;
          piece.ascent = metrics.ascent / scale;
          piece.descent = metrics.descent / scale;
          piece.height = metrics.height / scale;
          piece.link = rs.link;
          piece.color = color;
          pieces.push_back(std::move(piece));
        }
        // The piece stays, with no width, so the character still has a caret.
        if (IsControl(text[at])) continue;  // a stray carriage return or control code shows nothing
        pieces.back().glyphs.push_back({face, g.glyph, pixels, g.advance, g.offset});
        pieces.back().advance += g.advance / scale;
      }
      i = j;
    }
    // Each piece ends where the next begins; then the break rules.
    for (std::size_t p = paragraphStarts.back(); p < pieces.size(); ++p) {
      pieces[p].end = p + 1 < pieces.size() ? pieces[p + 1].begin : paragraphEnd;
      const char32_t first = text[pieces[p].begin], last = text[pieces[p].end - 1];
      pieces[p].space = IsSpace(first);
      // Provisional: the tests below allow a break before a CJK character, then forbid one after
      // an opening bracket or before closing punctuation. In "好，" the break after 好 is allowed
      // first and then withdrawn. A space keeps its break in any case.
      pieces[p].breakAfter = pieces[p].space || BreaksAnywhere(last) || last == '-';
      if (p + 1 < pieces.size() && BreaksAnywhere(text[pieces[p + 1].begin])) pieces[p].breakAfter = true;
      if (!pieces[p].space && (StaysBefore(last) || (p + 1 < pieces.size() && StaysAfter(text[pieces[p + 1].begin])))) {
        pieces[p].breakAfter = false;
      }
    }
    paragraphBegin = paragraphEnd + 1;
  }
  // A closing entry, so that the last paragraph's end can be read like the others'.
  paragraphStarts.push_back(pieces.size());

  Laid laid;
  // Break paragraphs into lines.
  std::vector<Line> lines;
  auto closeLine = [&](std::size_t first, std::size_t last, std::size_t character) {
    Line line{first, last, character};
    // Trailing spaces do not count in the width, so they do not shift centred or right-aligned
    // text, but they remain in the line and keep their carets.
    std::size_t visibleEnd = last;
    while (visibleEnd > first && pieces[visibleEnd - 1].space) --visibleEnd;
    for (std::size_t p = first; p < visibleEnd; ++p) line.width += pieces[p].advance;
    for (std::size_t p = first; p < last; ++p) {
      line.ascent = std::max(line.ascent, pieces[p].ascent);
      line.descent = std::max(line.descent, pieces[p].descent);
      line.height = std::max(line.height, pieces[p].height);
    }
    // An empty line has no pieces to take a height from, so the label's base font supplies it.
    if (first == last) {
      line.ascent = baseMetrics.ascent / scale;
      line.descent = baseMetrics.descent / scale;
      line.height = baseMetrics.height / scale;
    }
    lines.push_back(line);
  };
  for (std::size_t para = 0; para + 1 < paragraphStarts.size(); ++para) {
    const std::size_t begin = paragraphStarts[para], end = paragraphStarts[para + 1];
    std::size_t lineStart = begin;
    float lineWidth = 0;
    std::ptrdiff_t lastBreak = -1;
    for (std::size_t p = begin; p < end; ++p) {
      // Spaces never start a wrap; they may hang past the edge. A piece alone on its line is not
      // wrapped either, so each line takes at least one.
      if (wrap && p > lineStart && !pieces[p].space && lineWidth + pieces[p].advance > width + kFitSlack) {
        std::size_t cut;
        // Cuts after the last allowed break if this line has one. Otherwise the word is split
        // before p, and brokeWord tells auto-sizing that the size is too large.
        if (lastBreak >= static_cast<std::ptrdiff_t>(lineStart)) {
          cut = static_cast<std::size_t>(lastBreak) + 1;
        } else {
          cut = p;
          laid.brokeWord = true;
        }
        closeLine(lineStart, cut, 0);
        lineStart = cut;
        while (lineStart < p && pieces[lineStart].space) ++lineStart;  // a wrapped line starts with no spaces
        lineWidth = 0;
        lastBreak = -1;
        // The pieces between the cut and p move to the new line, so its width and last break are
        // rebuilt from them.
        for (std::size_t q = lineStart; q < p; ++q) {
          lineWidth += pieces[q].advance;
          if (pieces[q].breakAfter) lastBreak = static_cast<std::ptrdiff_t>(q);
        }
        if (lineStart == p && pieces[p].space) continue;
      }
      lineWidth += pieces[p].advance;
      if (pieces[p].breakAfter) lastBreak = static_cast<std::ptrdiff_t>(p);
    }
    // Runs for an empty paragraph too, where it makes the empty line and records its caret
    // position.
    closeLine(lineStart, end, paragraphCharacters[para]);
  }

  // Stack the lines.
  float y = 0;
  for (Line& line : lines) {
    line.top = y;
    y += line.height * style_.lineSpacing;
  }
  // Line spacing applies between lines but not below the last: two lines of height 20 at spacing
  // 1.5 start at 0 and 30 and are 50 high.
  laid.height = lines.empty() ? 0 : lines.back().top + lines.back().height;
  for (const Line& line : lines) laid.widest = std::max(laid.widest, line.width);
  laid.lines = static_cast<int>(lines.size());
  // Measuring callers stop here, before glyph images are requested.
  if (!clip) return laid;

  // Overflow: keep the lines that fit (always the first), and cut lines that do not wrap.
  const TextOverflow overflow = style_.overflow;
  bool cutShort = false;
  if (overflow != TextOverflow::Overflow) {
    std::size_t kept = 1;
    while (kept < lines.size() && lines[kept].top + lines[kept].height <= box_.y + kFitSlack) ++kept;
    if (kept < lines.size()) {
      cutShort = true;
      lines.resize(kept);
    }
  }
  // The ellipsis piece goes after the last kept piece of a cut line.
  std::vector<Piece> ellipses;
  auto ellipsisFor = [&](const Piece& after) {
    // Copying the piece gives the dots its colour, link and line metrics.
    Piece piece = after;
    piece.glyphs.clear();
    piece.advance = 0;
    piece.space = false;
    piece.begin = after.end > 0 ? after.end - 1 : 0;
    const std::u32string dots(1, kEllipsis);
    // The size follows the piece before the dots; a piece with no glyphs falls back to the label's
    // size.
    const PieceGlyph* model = after.glyphs.empty() ? nullptr : &after.glyphs.front();
    const float pixels = model ? model->pixels : size * scale;
    int face = baseChain[0];
    for (int f : baseChain) {
      if (fonts.HasGlyph(f, kEllipsis)) {
        face = f;
        break;
      }
    }
    shaped.clear();
    fonts.Shape(face, pixels, dots, 0, 1, shaped);
    for (const ShapedGlyph& g : shaped) {
      piece.glyphs.push_back({face, g.glyph, pixels, g.advance, g.offset});
      piece.advance += g.advance / scale;
    }
    return piece;
  };
  std::vector<int> ellipsisOfLine(lines.size(), -1);
  for (std::size_t l = 0; l < lines.size() && overflow != TextOverflow::Overflow; ++l) {
    Line& line = lines[l];
    const bool tooWide = line.width > box_.x + kFitSlack;
    const bool lastCut = cutShort && l + 1 == lines.size();
    if (overflow == TextOverflow::Truncate) {
      // Wrapped text was already broken to the width, so only unwrapped lines are cut here.
      if (!wrap && tooWide) {
        float w = 0;
        std::size_t p = line.first;
        while (p < line.last && w + pieces[p].advance <= box_.x + kFitSlack) w += pieces[p++].advance;
        line.last = p;
        line.width = w;
      }
      continue;
    }
    if (!tooWide && !lastCut) continue;
    if (line.last == line.first) continue;
    Piece dots = ellipsisFor(pieces[line.last - 1]);
    float w = line.width;
    // Pieces are removed until the dots fit and no longer follow a space. If none are left, the
    // dots stand alone even when wider than the box.
    while (line.last > line.first && (w + dots.advance > box_.x + kFitSlack || pieces[line.last - 1].space)) {
      --line.last;
      w = 0;
      for (std::size_t p = line.first; p < line.last; ++p) w += pieces[p].advance;
    }
    // The dots take the index of the last kept character, so a partly revealed text shows them
    // together with that character.
    if (line.last > line.first) dots.begin = pieces[line.last - 1].end - 1;
    line.width = w + dots.advance;
    // Kept apart from `pieces` because lines refer to those by index, which an insertion would
    // shift.
    ellipses.push_back(std::move(dots));
    ellipsisOfLine[l] = static_cast<int>(ellipses.size()) - 1;
  }

  laid.carets.assign(text.size() + 1, Rect{std::nanf(""), 0, 0, 0});
  const int align = static_cast<int>(style_.align);
  // The alignment value is read as a 3 by 3 grid: 5 gives column 2 and row 1, hence factors 1 and
  // 0.5.
  const float horizontal = static_cast<float>(align % 3) * 0.5f, vertical = static_cast<float>(align / 3) * 0.5f;
  const float contentHeight = lines.empty() ? 0 : lines.back().top + lines.back().height;
  // Negative when the content is taller than the box: 140 in a box of 100, at 0.5, starts at -20
  // and overflows both ends equally.
  const float yOffset = (box_.y - contentHeight) * vertical;
  bool firstBounds = true;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float x0 = (box_.x - line.width) * horizontal;
    const float top = line.top + yOffset;
    // Any height beyond ascent and descent is split evenly: height 24, ascent 18 and descent 4 put
    // the baseline 19 below the top.
    const float baseline = top + line.ascent + (line.height - line.ascent - line.descent) / 2;
    const Rect area{x0, top, line.width, line.height};
    if (firstBounds) {
      laid.bounds = area;
      firstBounds = false;
    } else {
      const float left = std::min(laid.bounds.x, area.x), right = std::max(laid.bounds.Right(), area.Right());
      laid.bounds = {left, laid.bounds.y, right - left, area.Bottom() - laid.bounds.y};
    }
    float pen = x0;
    // Ellipses are placed without carets, since they stand for no character of their own and would
    // overwrite real ones.
    auto place = [&](const Piece& piece, bool caret) {
      if (caret) {
        const std::size_t count = std::max<std::size_t>(piece.end - piece.begin, 1);
        for (std::size_t c = piece.begin; c < piece.end; ++c) {
          // Characters sharing a cluster divide its width evenly: a two-character ligature 12 wide
          // has carets at 0 and 6.
          const float x = pen + piece.advance * static_cast<float>(c - piece.begin) / static_cast<float>(count);
          laid.carets[c] = {x, top, 0, line.height};
        }
        // The caret after the piece. The next piece placed writes its own start over it, so after
        // a wrap the caret belongs to the new line.
        laid.carets[piece.end] = {pen + piece.advance, top, 0, line.height};
      }
      float glyphPen = pen;
      for (const PieceGlyph& g : piece.glyphs) {
        const GlyphImage& image = fonts.Glyph(g.face, g.glyph, g.pixels);
        // Blank glyphs draw nothing but still move the pen below.
        if (!image.atlas.Empty()) {
          // The origin is in units, while the offset and atlas rectangle stay in pixels, so that
          // Draw can round the pen without scaling the bitmap.
          laid.glyphs.push_back({{glyphPen + g.offset.x / scale, baseline + g.offset.y / scale},
                                 image.offset,
                                 image.atlas,
                                 piece.color,
                                 static_cast<int>(piece.begin)});
        }
        glyphPen += g.advance / scale;
      }
      // Links: join with the box of the piece before when it is the same link on the same line.
      if (piece.link >= 0) {
        const Rect box{pen, top, piece.advance, line.height};
        if (!laid.links.empty() && laid.links.back().link == piece.link &&
            std::fabs(laid.links.back().area.Right() - pen) < 0.01f && laid.links.back().area.y == top) {
          laid.links.back().area.width += piece.advance;
        } else {
          laid.links.push_back({box, piece.link});
        }
      }
      pen += piece.advance;
    };
    // An empty line's caret sits where its paragraph starts.
    if (line.first == line.last) laid.carets[line.character] = {x0, top, 0, line.height};
    for (std::size_t p = line.first; p < line.last; ++p) place(pieces[p], true);
    if (ellipsisOfLine[l] >= 0) place(ellipses[static_cast<std::size_t>(ellipsisOfLine[l])], false);
  }
  laid.lines = static_cast<int>(lines.size());
  // Must come last, once all kept lines have set their carets.
  FillCarets(laid.carets);
  return laid;
}

void TextLayout::Draw(Renderer& renderer, const Affine2& boxToTarget, const Paint& paint) {
  const float scale = boxToTarget.UniformScale();
  // A relative test, so the tolerance is the same for small and large scales. A scale of zero
  // keeps the bitmaps there are.
  if (scale > 0 && std::fabs(scale / pixelScale_ - 1) > kRescaleTolerance) {
    pixelScale_ = scale;
    dirty_ = true;
  }
  // Comes before the atlas size is read, because laying out may enlarge or empty the atlas.
  Update();
  if (glyphs_.empty()) return;
  const std::shared_ptr<Texture>& atlas = FontLibrary::Shared().GlyphTexture();
  if (!cache_) cache_ = std::make_unique<Cache>();
  Cache& cache = *cache_;
  const Affine2& t = boxToTarget;
  // Snapping needs an upright, unflipped, even scale that matches the one the bitmaps were made
  // for; then one bitmap pixel covers one target pixel.
  const bool snapped = t.IsAxisAligned() && t.a > 0 && t.d > 0 && std::fabs(t.a - t.d) < 1e-3f * t.a &&
                       std::fabs(t.a / pixelScale_ - 1) <= kRescaleTolerance;
  // A snapped mesh is in target coordinates, so moving the label rebuilds it. Otherwise the mesh
  // is in box units and the transform is applied on drawing.
  const bool sameTransform = !snapped || (cache.transform.a == t.a && cache.transform.d == t.d &&
                                          cache.transform.tx == t.tx && cache.transform.ty == t.ty);
  // Update sets the version to -1 and a build sets it to 0. Growth of the atlas also forces a
  // rebuild, because texture coordinates are fractions of its size.
  if (cache.version != 0 || cache.visible != visible_ || cache.sizeGeneration != atlas->SizeGeneration() ||
      cache.snapped != snapped || !sameTransform) {
    cache.mesh.Clear();
    const glm::vec2 atlasSize = atlas->Size();
    for (const GlyphQuad& g : glyphs_) {
      if (visible_ >= 0 && g.character >= visible_) continue;
      const Rect uv{g.atlas.x / atlasSize.x, g.atlas.y / atlasSize.y, g.atlas.width / atlasSize.x,
                    g.atlas.height / atlasSize.y};
      Rect area;
      if (snapped) {
        const glm::vec2 pen = t.Apply(g.origin);
        // The pen is rounded and the whole-pixel bitmap offset added afterwards, which keeps
        // texels aligned with target pixels.
        area = {std::round(pen.x) + g.offset.x, std::round(pen.y) + g.offset.y, g.atlas.width, g.atlas.height};
      } else {
        area = {g.origin.x + g.offset.x / pixelScale_, g.origin.y + g.offset.y / pixelScale_,
                g.atlas.width / pixelScale_, g.atlas.height / pixelScale_};
      }
      cache.mesh.AddRect(area, uv, g.color);
    }
    cache.version = 0;
    cache.visible = visible_;
    cache.sizeGeneration = atlas->SizeGeneration();
    cache.snapped = snapped;
    cache.transform = t;
  }
  // Snapped vertices already went through the transform, so it must not be applied twice.
  renderer.Draw(cache.mesh, snapped ? Affine2{} : t, atlas, paint);
}

// Adds the visible glyphs to the caller's mesh in box units, without snapping or the cache. The
// texture coordinates suit the atlas as it is now, so the caller must build the mesh again once
// the atlas grows or is emptied.
void TextLayout::AppendMesh(Mesh& mesh, float rasterScale) {
  if (rasterScale > 0 && std::fabs(rasterScale / pixelScale_ - 1) > kRescaleTolerance) {
    pixelScale_ = rasterScale;
    dirty_ = true;
  }
  Update();
  const glm::vec2 atlasSize = FontLibrary::Shared().GlyphTexture()->Size();
  for (const GlyphQuad& g : glyphs_) {
    if (visible_ >= 0 && g.character >= visible_) continue;
    mesh.AddRect(
        {g.origin.x + g.offset.x / pixelScale_, g.origin.y + g.offset.y / pixelScale_, g.atlas.width / pixelScale_,
         g.atlas.height / pixelScale_},
        {g.atlas.x / atlasSize.x, g.atlas.y / atlasSize.y, g.atlas.width / atlasSize.x, g.atlas.height / atlasSize.y},
        g.color);
  }
}

}  // namespace engine
