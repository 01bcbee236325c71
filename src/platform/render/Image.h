// Pictures in memory: RGBA bytes, straight alpha, rows top to bottom. Loading (PNG, SVG drawn at a requested
// size), saving as PNG, and the CPU effects the game needs (blur, grey). Textures are made from these.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

namespace engine {

// A picture that cannot be read or written; the message names the file or the cause.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h, Color8 fill = {0, 0, 0, 0});

  bool Empty() const { return width <= 0 || height <= 0; }
  glm::ivec2 Size() const { return {width, height}; }
  Color8 At(int x, int y) const;
  void Set(int x, int y, Color8 c);
  // Copies `source` with its top-left corner at (x, y); parts outside are cut off.
  void Blit(const Image& source, int x, int y);

  // PNG (or any format SDL_image reads) from a file or from bytes. Throws ImageError.
  static Image Load(const std::string& path);
  static Image Decode(std::span<const std::uint8_t> bytes);
  // An SVG document drawn at exactly `size` pixels (gradients included). Throws ImageError.
  static Image FromSvg(std::span<const std::uint8_t> svg, glm::ivec2 size);
  // Writes a PNG file. Throws ImageError.
  void SavePng(const std::string& path) const;

  // A Gaussian-like blur (three box passes each way, computed on premultiplied colour, so edges do not darken).
  Image Blurred(int radius) const;
  // Every pixel turned to its grey; alpha kept.
  Image Greyed() const;
  // Gives fully transparent pixels next to visible ones the colour of those neighbours (alpha stays 0), so that
  // a picture scaled with filtering gets no dark rim.
  void BleedEdges();
  // Half or a smaller share of the size, averaging blocks of pixels: makes a blur cheap.
  Image Reduced(int factor) const;
  // The same of RGBA pixels held elsewhere (`pitch` bytes a row), such as a drawn offscreen picture.
  static Image Reduced(const std::uint8_t* pixels, int width, int height, std::size_t pitch, int factor);
};

}  // namespace engine
