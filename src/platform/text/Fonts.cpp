/*
 * Finds installed fonts by family and style, shapes text with them and renders glyphs into one
 * shared atlas. Face asks Locate on the first request for a style and afterwards answers from a
 * map, and Chain appends the fallback faces to it. Shape and Glyph both set the size on the face
 * they use, so the faces, the HarfBuzz buffer and the atlas are mutable state shared by all
 * callers. Glyph images are made on first request. When the atlas can grow no more it is emptied
 * and the epoch rises, which makes atlas rectangles handed out earlier stale.
 */
#include "platform/text/Fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include FT_OUTLINE_H

#include "platform/render/Texture.h"
#include "platform/text/FontEngine.h"

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasFirstHeight = 256;
constexpr int kAtlasMostHeight = 4096;

// The size test comes first because the three-iterator std::equal would otherwise read past a
// shorter b. The casts matter because tolower is undefined for negative char values, which UTF-8
// bytes can be.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The defaults stand when the matched pattern carries no index, weight or slant.
struct Found {
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
};

// Asks fontconfig for the family; nothing when what it offers is another family.
std::optional<Found> Locate(const std::string& family, bool bold, bool italic) {
  if (!FcInit()) throw FontError("fontconfig cannot start, so no font can be found");
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // FcFontMatch returns the closest font it has, even of another family, so the names must be
  // compared before the result is accepted.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<Found> found;
  FcChar8* name = nullptr;
  bool sameFamily = false;
  // A font can list several family names, such as localised ones, and a match with one of them is
  // enough.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (SameName(reinterpret_cast<const char*>(name), family)) sameFamily = true;
  }
  FcChar8* file = nullptr;
  if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to the match pattern, so it is copied here before that pattern is
    // destroyed.
    found = Found{reinterpret_cast<const char*>(file)};
    FcPatternGetInteger(match, FC_INDEX, 0, &found->index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &found->weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &found->slant);
  }
  FcPatternDestroy(match);
  return found;
}

int librariesAlive = 0;  // fontconfig is shut down with the last library

// Sizes are kept to quarter pixels from a quarter to 512 pixels; anything else (NaN too) becomes the nearest.
int QuarterPixels(float pixels) {
  // Written as a negation so that NaN, for which each comparison is false, also lands here.
  if (!(pixels > 0.25f)) return 1;
  // 28.8 pixels gives lround(115.2) = 115, which is 28.75 pixels; the largest result is 2048.
  return static_cast<int>(std::lround(std::min(pixels, 512.0f) * 4));
}

}  // namespace

FontLibrary::Impl::Impl() : packer(kAtlasWidth, kAtlasFirstHeight, 1) {
  if (FT_Init_FreeType(&library) != 0) throw FontError("FreeType cannot start, so no text can be drawn");
  // Counted only after FreeType has started: a constructor that throws gets no destructor call, so
  // an earlier increment would never be taken back.
  ++librariesAlive;
  buffer = hb_buffer_create();
  atlas = Texture::Create(Image(kAtlasWidth, kAtlasFirstHeight, {255, 255, 255, 0}));
  atlas->MarkColourless();
}

FontLibrary::Impl::~Impl() {
  // The HarfBuzz font holds its own reference to the FreeType face, so both must be released, and
  // before the FreeType library they live in.
  for (auto& face : faces) {
    hb_font_destroy(face->hb);
    FT_Done_Face(face->ft);
  }
  hb_buffer_destroy(buffer);
  FT_Done_FreeType(library);
  if (--librariesAlive == 0) FcFini();
}

int FontLibrary::Impl::Face(const std::string& family, bool bold, bool italic) {
  const auto key = std::make_tuple(family, bold, italic);
  if (const auto known = faceOf.find(key); known != faceOf.end()) return known->second;
  const std::optional<Found> found = Locate(family, bold, italic);
  if (!found) throw FontError(fmt::format("the font family \"{}\" is not installed", family));
  auto face = std::make_unique<FontFace>();
  // A failure throws before anything is stored, so a later call for the same style searches again.
  if (FT_New_Face(library, found->file.c_str(), found->index, &face->ft) != 0) {
    throw FontError(fmt::format("the font file {} of \"{}\" cannot be read", found->file, family));
  }
  face->family = family;
  // Judged by the font actually found: asking for bold and getting a regular file turns on
  // thickening. An oblique font counts as slanted and is not sheared again.
  face->fakeBold = bold && found->weight < FC_WEIGHT_DEMIBOLD;
  face->fakeItalic = italic && found->slant == FC_SLANT_ROMAN;
  // At 72 dpi one point is one pixel, and FreeType counts in 1/64 pixel. The 64 below is the same
  // 16 pixels in quarters; the two must agree or SetSize would skip a needed change.
  FT_Set_Char_Size(face->ft, 0, 16 * 64, 72, 72);
  face->sizeQuarterPixels = 64;
  face->hb = hb_ft_font_create_referenced(face->ft);
  // These are the flags Glyph loads with, so the advances used in shaping belong to the same
  // hinted outlines that are drawn.
  hb_ft_font_set_load_flags(face->hb, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
  faces.push_back(std::move(face));
  const int id = static_cast<int>(faces.size()) - 1;
  faceOf[key] = id;
  return id;
}

const std::vector<int>& FontLibrary::Impl::Chain(const std::string& family, bool bold, bool italic) {
  const auto key = std::make_tuple(family, bold, italic);
  if (const auto known = chainOf.find(key); known != chainOf.end()) return known->second;
  // The main family must exist, so its FontError is let through, unlike those of the fallbacks.
  std::vector<int> chain{Face(family, bold, italic)};
  for (const std::string& fallback : fallbacks) {
    if (SameName(fallback, family)) continue;
    try {
      chain.push_back(Face(fallback, bold, italic));
    } catch (const FontError&) {
      // A missing fallback only loses its characters; Require() reports it where it matters.
    }
  }
  // References into a std::map survive later insertions, so a caller may hold one chain while
  // asking for others, as TextLayout::Measure does.
  return chainOf[key] = std::move(chain);
}

bool FontLibrary::Impl::HasGlyph(int face, char32_t codepoint) {
  return FT_Get_Char_Index(faces[static_cast<std::size_t>(face)]->ft, codepoint) != 0;
}

void FontLibrary::Impl::SetSize(FontFace& face, float pixels) {
  const int quarter = QuarterPixels(pixels);
  if (face.sizeQuarterPixels == quarter) return;
  // A quarter pixel is 16 of FreeType's 1/64 units: 115 quarters become 1840.
  FT_Set_Char_Size(face.ft, 0, static_cast<FT_F26Dot6>(quarter) * 16, 72, 72);
  // HarfBuzz keeps its own scale taken from the face, which would stay at the old size without
  // this call.
  hb_ft_font_changed(face.hb);
  face.sizeQuarterPixels = quarter;
}

FaceMetrics FontLibrary::Impl::Metrics(int id, float pixels) {
  FontFace& face = *faces[static_cast<std::size_t>(id)];
  SetSize(face, pixels);
  const FT_Size_Metrics& m = face.ft->size->metrics;
  // FreeType gives the descender as negative below the baseline; the sign is turned to suit
  // FaceMetrics.
  return {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
}

void FontLibrary::Impl::Shape(int id, float pixels, const std::u32string& paragraph, std::size_t start,
                              std::size_t length, std::vector<ShapedGlyph>& out) {
  FontFace& face = *faces[static_cast<std::size_t>(id)];
  SetSize(face, pixels);
  hb_buffer_clear_contents(buffer);
  // The whole paragraph is passed so that letters at the edges of the segment are shaped with
  // their neighbours in view. Clusters therefore count from the start of the paragraph, not from
  // `start`.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(paragraph.data()),
                      static_cast<int>(paragraph.size()), static_cast<unsigned>(start), static_cast<int>(length));
  // Set before guessing, which fills in only what is still unset. Left to right keeps clusters
  // rising, and Measure relies on that to find where a piece ends.
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  // Matches the thickening in Glyph: at 24 pixels the outline grows by one pixel and so does the
  // advance. Glyphs with no advance, such as combining marks, keep none.
  const float emboldenAdvance = face.fakeBold ? pixels / 24.0f : 0.0f;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({infos[i].codepoint,
                   infos[i].cluster,
                   positions[i].x_advance / 64.0f + (positions[i].x_advance != 0 ? emboldenAdvance : 0),
                   {positions[i].x_offset / 64.0f, -positions[i].y_offset / 64.0f}});
  }
}

const GlyphImage& FontLibrary::Impl::Glyph(int id, std::uint32_t glyph, float pixels) {
  const int quarter = QuarterPixels(pixels);
  // Face id, quarter-pixel size and glyph index sit in separate bits; the size needs at most 12 of
  // its 24.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(id) << 48) | (static_cast<std::uint64_t>(quarter) << 24) | (glyph & 0xFFFFFF);
  if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;
  FontFace& face = *faces[static_cast<std::size_t>(id)];
  SetSize(face, pixels);
  GlyphImage image;
  if (FT_Load_Glyph(face.ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
    FT_GlyphSlot slot = face.ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (face.fakeBold) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixels / 24.0f * 64));
      if (face.fakeItalic) {
        // In 16.16 fixed point 0x10000 is 1, so x gains a fifth of y: a point 10 pixels above the
        // baseline moves 2 pixels right, and the baseline stays put.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
      }
    }
    FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A bitmap larger than the greatest atlas must not enter the loop below, which could never
    // place it. It is kept as a blank image instead.
    const bool fits = w + 1 <= kAtlasWidth && h + 1 <= kAtlasMostHeight;
    if (w > 0 && h > 0 && fits && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::optional<glm::ivec2> at = packer.Place({w, h});
      while (!at) {
        const glm::ivec2 size = packer.Size();
        if (size.y >= kAtlasMostHeight) {
          // Full at its largest: start again empty; layouts see the new epoch and look their glyphs up again.
          packer = SkylinePacker(kAtlasWidth, size.y, 1);
          glyphs.clear();
          atlas->Replace(Image(kAtlasWidth, size.y, {255, 255, 255, 0}));
          ++epoch;
        } else {
          // Doubling the height and copying to the top left leaves the pixel rectangles of
          // existing glyphs valid; only coordinates divided by the atlas size change.
          Image taller(kAtlasWidth, size.y * 2, {255, 255, 255, 0});
          taller.Blit(atlas->Pixels(), 0, 0);
          atlas->Replace(std::move(taller));
          packer.GrowHeight(size.y * 2);
        }
        at = packer.Place({w, h});
      }
      Image part(w, h, {255, 255, 255, 0});
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Rows are `pitch` bytes apart in the bitmap, which may differ from its width. Only
          // alpha, the fourth byte of a pixel, is written.
          part.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] = bitmap.buffer[y * bitmap.pitch + x];
        }
      }
      atlas->Write(part, at->x, at->y);
      image.atlas = {static_cast<float>(at->x), static_cast<float>(at->y), static_cast<float>(w),
                     static_cast<float>(h)};
      // bitmap_top counts upwards from the baseline, so 12 becomes -12 with y down.
      image.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(-slot->bitmap_top)};
    }
  }
  // Blank and failed glyphs are stored too, so they are not loaded again. The reference holds
  // until the atlas is next emptied, which a later Glyph call may do.
  return glyphs[key] = image;
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

void FontLibrary::Require(std::string_view family) {
  impl_->Face(std::string(family), false, false);
}

const std::shared_ptr<Texture>& FontLibrary::GlyphTexture() {
  return impl_->atlas;
}

int FontLibrary::Epoch() const {
  return impl_->epoch;
}

}  // namespace engine
