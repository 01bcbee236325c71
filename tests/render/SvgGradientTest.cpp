// Gradients laid over a shape's own bounds. The picture loader takes a bare number there ("y2=\"1\"") as a length
// in pixels, so such a gradient ends one pixel in and the shape shows only its last colour; written in percent
// it spans the shape. The shipped pictures write them in percent (or in the picture's own coordinates).
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "platform/storage/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A tall strip from white at the top to black at the bottom.
std::string Strip(std::string_view y2) {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="100" viewBox="0 0 10 100"><defs>)svg"
         R"svg(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2=")svg" +
         std::string(y2) +
         R"svg("><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#000000"/></linearGradient>)svg"
         R"svg(</defs><rect width="10" height="100" fill="url(#g)"/></svg>)svg";
}

int RedAt(const Image& image, int y) {
  return image.rgba[std::size_t(y * image.width + image.width / 2) * 4];
}

TEST(SvgGradient, APercentGradientSpansTheShapeWhereABareFractionShowsOnlyItsLastColour) {
  const std::string percent = Strip("100%"), fraction = Strip("1");
  const Image spanned = Image::FromSvg(Bytes(percent), {10, 100});
  ASSERT_FALSE(spanned.Empty());
  EXPECT_GT(RedAt(spanned, 2), 230);
  EXPECT_NEAR(RedAt(spanned, 50), 128, 20);
  EXPECT_LT(RedAt(spanned, 97), 25);
  // What the loader makes of the bare fraction: black from the second row down.
  const Image flat = Image::FromSvg(Bytes(fraction), {10, 100});
  ASSERT_FALSE(flat.Empty());
  EXPECT_LT(RedAt(flat, 50), 25);
}

TEST(SvgGradient, TheShippedPicturesWriteTheirBoundsGradientsInPercent) {
  const std::regex tag(R"(<(linear|radial)Gradient\b[^>]*>)");
  const std::regex bare(R"(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="[-0-9.]+")");
  std::vector<std::string> flat;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(KORVEX_SOURCE_DIR) / "content")) {
    if (entry.path().extension() != ".svg") continue;
    const std::string text = ReadFile(entry.path()).value_or("");
    for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
      const std::string gradient = it->str();
      if (gradient.find("userSpaceOnUse") != std::string::npos) continue;
      if (std::regex_search(gradient, bare)) flat.push_back(entry.path().string() + ": " + gradient);
    }
  }
  EXPECT_TRUE(flat.empty()) << flat.size() << " gradients would show one colour, the first: " << flat.front();
}

}  // namespace
}  // namespace engine
