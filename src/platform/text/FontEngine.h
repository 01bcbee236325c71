// Inside the text folder only: faces, shaping and glyph images, for TextLayout.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/render/Geometry.h"
#include "platform/render/SkylinePacker.h"
#include "platform/text/Fonts.h"

namespace engine {

struct FontFace {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  std::string family;
  bool fakeBold = false;      // the family has no bold: outlines are thickened
  bool fakeItalic = false;    // the family has no italic: outlines are slanted
  int sizeQuarterPixels = 0;  // the size last set on `ft`
};

// One glyph in the atlas at one size.
struct GlyphImage {
  Rect atlas;              // pixels of the atlas; empty for a blank glyph
  glm::vec2 offset{0, 0};  // from the pen on the baseline to the bitmap's top-left, pixels, y down
};

struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // index of the first code point of the paragraph it comes from
  float advance = 0;          // pixels
  glm::vec2 offset{0, 0};     // pixels, y down
};

struct FaceMetrics {
  float ascent = 0, descent = 0, height = 0;  // pixels; descent positive below the baseline
};

struct FontLibrary::Impl {
  Impl();
  ~Impl();

  // The face for a family and style; throws FontError when the family is missing.
  int Face(const std::string& family, bool bold, bool italic);
  // The family's face, then the fallbacks' (missing fallbacks are left out).
  const std::vector<int>& Chain(const std::string& family, bool bold, bool italic);
  bool HasGlyph(int face, char32_t codepoint);
  FaceMetrics Metrics(int face, float pixels);
  void Shape(int face, float pixels, const std::u32string& paragraph, std::size_t start, std::size_t length,
             std::vector<ShapedGlyph>& out);
  const GlyphImage& Glyph(int face, std::uint32_t glyph, float pixels);

  void SetSize(FontFace& face, float pixels);

  FT_Library library = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces;
  std::map<std::tuple<std::string, bool, bool>, int> faceOf;
  std::map<std::tuple<std::string, bool, bool>, std::vector<int>> chainOf;
  std::vector<std::string> fallbacks{"WenQuanYi Micro Hei", "Material Icons"};
  hb_buffer_t* buffer = nullptr;

  std::shared_ptr<Texture> atlas;
  SkylinePacker packer;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs;
  int epoch = 0;
};

}  // namespace engine
