// The fonts of the game, found by family name through fontconfig and drawn with FreeType into one glyph atlas
// that grows as glyphs are needed. A character that a label's family lacks is taken from the fallback families
// in order (by default WenQuanYi Micro Hei for Chinese, then the Material Design icon font).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A font family that is not installed; the message names it.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FontLibrary {
 public:
  // The one library of the process (the glyph atlas is shared by every label).
  static FontLibrary& Shared();
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Throws FontError when the family is not installed: for a clear message at start-up.
  void Require(std::string_view family);
  // The glyph atlas: white glyphs whose alpha is their coverage.
  const std::shared_ptr<Texture>& GlyphTexture();
  // Changes whenever the atlas was emptied and glyphs must be looked up again.
  int Epoch() const;

  struct Impl;
  Impl& Internal() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
