/*
 * Reads, writes and filters pictures held as tightly packed RGBA bytes with straight alpha. Load,
 * Decode and FromSvg all pass an SDL surface to FromSurface, which checks it, converts it and
 * frees it. The filters return new images, while Set, Blit and BleedEdges change the image in
 * place. Filters that average pixels weigh colour by alpha or skip invisible pixels, so that
 * hidden colours do not show up at edges.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kLargestSide = 8192;  // the largest picture drawn from SVG

// Takes ownership of an SDL surface and turns it into our RGBA bytes.
Image FromSurface(SDL_Surface* surface, const std::string& what) {
  // Callers pass the loader's result on unchecked, so a failed decode is reported here.
  if (!surface) throw ImageError(fmt::format("cannot read {}: {}", what, IMG_GetError()));
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check below, so a failed conversion does not leak the source.
  SDL_FreeSurface(surface);
  if (!converted) throw ImageError(fmt::format("cannot convert {}: {}", what, SDL_GetError()));
  Image image(converted->w, converted->h);
  SDL_LockSurface(converted);
  const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
  for (int y = 0; y < converted->h; ++y) {
    // Copied row by row, because a surface's pitch may be larger than width * 4.
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * converted->pitch, converted->w * 4,
                image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * converted->w * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return image;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ImageError(fmt::format("cannot open {}", path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One pass of a box blur over a line of `count` premultiplied pixels that are `stride` floats apart.
void BoxLine(float* line, int count, int stride, int radius, std::vector<float>& scratch) {
  // Results collect in scratch, because the sliding sum still needs original values that writing
  // into the line would replace. The caller passes the same vector each time to reuse its memory.
  scratch.assign(static_cast<std::size_t>(count) * 4, 0.0f);
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  float sum[4] = {0, 0, 0, 0};
  // Positions past either end repeat the edge pixel, so borders do not fade to transparent.
  auto at = [&](int i) { return line + static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride; };
  // Fills the window around pixel 0. With radius 1 it holds pixels -1, 0 and 1, and the first is
  // pixel 0 again.
  for (int i = -radius; i <= radius; ++i) {
    for (int k = 0; k < 4; ++k) sum[k] += at(i)[k];
  }
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < 4; ++k) scratch[static_cast<std::size_t>(i) * 4 + k] = sum[k] * scale;
    // Moving the window by one adds one pixel and drops one, so the cost per pixel does not depend
    // on the radius.
    const float* leaving = at(i - radius);
    const float* entering = at(i + radius + 1);
    for (int k = 0; k < 4; ++k) sum[k] += entering[k] - leaving[k];
  }
  for (int i = 0; i < count; ++i) {
    std::copy_n(&scratch[static_cast<std::size_t>(i) * 4], 4, line + static_cast<std::ptrdiff_t>(i) * stride);
  }
}

}  // namespace

// Negative sizes become 0, which gives an empty picture.
Image::Image(int w, int h, Color8 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  if (fill.r == 0 && fill.g == 0 && fill.b == 0 && fill.a == 0) return;  // resizing cleared it
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

Color8 Image::At(int x, int y) const {
  // Reading outside the picture gives transparent black, and Set ignores such positions, so
  // callers need no range checks.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::Set(int x, int y, Color8 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  rgba[i] = c.r;
  rgba[i + 1] = c.g;
  rgba[i + 2] = c.b;
  rgba[i + 3] = c.a;
}

void Image::Blit(const Image& source, int x, int y) {
  // Clips the source to this picture: at x = -3 its first three columns are skipped. Pixels are
  // replaced together with their alpha, not blended.
  const int left = std::max(0, -x), top = std::max(0, -y);
  const int right = std::min(source.width, width - x), bottom = std::min(source.height, height - y);
  for (int row = top; row < bottom; ++row) {
    const auto from = source.rgba.begin() + (static_cast<std::ptrdiff_t>(row) * source.width + left) * 4;
    const auto to = rgba.begin() + (static_cast<std::ptrdiff_t>(row + y) * width + left + x) * 4;
    if (right > left) std::copy_n(from, (right - left) * 4, to);
  }
}

Image Image::Load(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  // SDL reads straight from `bytes` without copying, so the vector has to live until decoding is
  // done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
  return FromSurface(IMG_Load_RW(rw, 1), path);
}

Image Image::Decode(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(IMG_Load_RW(rw, 1), "a picture");
}

Image Image::FromSvg(std::span<const std::uint8_t> svg, glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x > kLargestSide || size.y > kLargestSide) {
    throw ImageError(fmt::format("cannot draw an SVG at {}x{}", size.x, size.y));
  }
  // The SVG reader wants a terminated text, so the bytes are copied with a zero after them.
  std::vector<std::uint8_t> text(svg.begin(), svg.end());
  text.push_back(0);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
  // This loader does not close the stream itself, unlike the IMG_Load_RW calls above.
  SDL_RWclose(rw);
  Image drawn = FromSurface(surface, "an SVG picture");
  if (drawn.Size() == size) return drawn;
  // The reader keeps the aspect ratio; centre its picture in the size asked for.
  Image framed(size.x, size.y);
  // A drawing of 100x50 in a frame of 100x100 goes to y = 25, with transparent rows above and
  // below.
  framed.Blit(drawn, (size.x - drawn.width) / 2, (size.y - drawn.height) / 2);
  return framed;
}

void Image::SavePng(const std::string& path) const {
  if (Empty()) throw ImageError(fmt::format("cannot write {}: the picture is empty", path));
  // The surface borrows our pixels rather than copying them, and freeing it leaves them alone. The
  // const_cast only satisfies SDL's signature, as saving just reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw ImageError(fmt::format("cannot write {}: {}", path, SDL_GetError()));
  // The result is kept so that the surface is freed before a possible throw.
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) throw ImageError(fmt::format("cannot write {}: {}", path, IMG_GetError()));
}

Image Image::Blurred(int radius) const {
  if (radius <= 0 || Empty()) return *this;
  std::vector<float> pixels(rgba.size());
  // Colours are multiplied by alpha before averaging. Otherwise the colour stored in transparent
  // pixels would tint the blurred edge.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const float alpha = rgba[i + 3] / 255.0f;
    pixels[i] = rgba[i] / 255.0f * alpha;
    pixels[i + 1] = rgba[i + 1] / 255.0f * alpha;
    pixels[i + 2] = rgba[i + 2] / 255.0f * alpha;
    pixels[i + 3] = alpha;
  }
  // Three box passes of a third of the radius approach a Gaussian.
  const int box = std::max(1, radius / 3);
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows step 4 floats from pixel to pixel, and the columns below step a whole row, width * 4.
    for (int y = 0; y < height; ++y) BoxLine(&pixels[static_cast<std::size_t>(y) * width * 4], width, 4, box, scratch);
    for (int x = 0; x < width; ++x) BoxLine(&pixels[static_cast<std::size_t>(x) * 4], height, width * 4, box, scratch);
  }
  Image out(width, height);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    const float alpha = pixels[i + 3];
    // A fully transparent result has no colour to recover, so it becomes black instead of dividing
    // by zero.
    const float unpremultiply = alpha > 0 ? 1.0f / alpha : 0.0f;
    for (int k = 0; k < 3; ++k) {
      out.rgba[i + k] =
          static_cast<std::uint8_t>(std::lround(std::clamp(pixels[i + k] * unpremultiply, 0.0f, 1.0f) * 255));
    }
    out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
  }
  return out;
}

// Gives invisible pixels that touch visible ones the average colour of those neighbours and leaves
// their alpha at 0. Texture filtering that mixes across the edge then picks up a matching colour
// instead of a dark fringe. The colour spreads by a single pixel, since just pixels with alpha
// above 0 feed the average.
void Image::BleedEdges() {
  auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * width + x) * 4; };
  // Rows with nothing visible in them or beside them are left alone: most of an atlas page is empty.
  std::vector<bool> visibleRow(static_cast<std::size_t>(height), false);
  bool any = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width && !visibleRow[static_cast<std::size_t>(y)]; ++x) {
      if (rgba[at(x, y) + 3] != 0) visibleRow[static_cast<std::size_t>(y)] = any = true;
    }
  }
  if (!any) return;
  const std::vector<std::uint8_t> source = rgba;
  for (int y = 0; y < height; ++y) {
    // The average looks one pixel in each direction, so only a visible row right above or below
    // can matter.
    const bool near = visibleRow[static_cast<std::size_t>(y)] ||
                      (y > 0 && visibleRow[static_cast<std::size_t>(y) - 1]) ||
                      (y + 1 < height && visibleRow[static_cast<std::size_t>(y) + 1]);
    if (!near) continue;
    for (int x = 0; x < width; ++x) {
      const std::size_t i = at(x, y);
      if (source[i + 3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const std::size_t j = at(nx, ny);
          if (source[j + 3] == 0) continue;
          for (int k = 0; k < 3; ++k) sum[k] += source[j + k];
          ++count;
        }
      }
      if (count == 0) continue;
      // Alpha is left out on purpose of this loop: the pixel must stay invisible.
      for (int k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>(sum[k] / count);
    }
  }
}

Image Image::Greyed() const {
  Image out = *this;
  for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
    // Luminance in whole thousandths, where the 500 rounds to nearest: pure red gives (299 * 255 +
    // 500) / 1000 = 76. Alpha stays as it was.
    const int grey = (299 * out.rgba[i] + 587 * out.rgba[i + 1] + 114 * out.rgba[i + 2] + 500) / 1000;
    out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = static_cast<std::uint8_t>(grey);
  }
  return out;
}

Image Image::Reduced(int factor) const {
  // Returns an exact copy, including the colours of invisible pixels, which the averaging below
  // would turn black.
  if (factor <= 1 || Empty()) return *this;
  return Reduced(rgba.data(), width, height, static_cast<std::size_t>(width) * 4, factor);
}

// Averages blocks of factor x factor pixels into one. The pitch is the byte distance between rows,
// so the source rows may carry padding. The sums are ints and reach 255 * 255 per pixel, so the
// factor must stay at or below 181 for full blocks.
Image Image::Reduced(const std::uint8_t* pixels, int width, int height, std::size_t pitch, int factor) {
  if (width <= 0 || height <= 0) return {};
  if (factor <= 1) factor = 1;
  // A remainder is dropped: 10 columns at factor 4 give 2, and the last two columns are not read.
  // A side shorter than the factor still gives one pixel.
  Image out(std::max(1, width / factor), std::max(1, height / factor));
  for (int y = 0; y < out.height; ++y) {
    // Shortens the block when the whole side is smaller than the factor: 3 rows at factor 4
    // average just those 3.
    const int rows = std::min(factor, height - y * factor);
    std::uint8_t* to = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
    for (int x = 0; x < out.width; ++x, to += 4) {
      const int columns = std::min(factor, width - x * factor);
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < rows; ++dy) {
        const std::uint8_t* p =
            pixels + static_cast<std::size_t>(y * factor + dy) * pitch + static_cast<std::size_t>(x * factor) * 4;
        for (int dx = 0; dx < columns; ++dx, p += 4) {
          // Each colour counts by its alpha. An opaque red pixel beside a transparent one stays
          // full red, 255 * 255 / 255, and only the alpha halves, to 127.
          sum[0] += p[0] * p[3];
          sum[1] += p[1] * p[3];
          sum[2] += p[2] * p[3];
          sum[3] += p[3];
        }
      }
      // Avoids dividing by zero in a fully transparent block, whose result is transparent black.
      const int alphaSum = std::max(sum[3], 1);
      const int count = std::max(rows * columns, 1);
      to[0] = static_cast<std::uint8_t>(sum[0] / alphaSum);
      to[1] = static_cast<std::uint8_t>(sum[1] / alphaSum);
      to[2] = static_cast<std::uint8_t>(sum[2] / alphaSum);
      to[3] = static_cast<std::uint8_t>(sum[3] / count);
    }
  }
  return out;
}

}  // namespace engine
