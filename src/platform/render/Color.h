// Colours as the drawing code passes them around: straight (not premultiplied) alpha, 0..1 floats.
// Grey and tint are colour operations, so that an image can be greyed or tinted through its vertices.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Four bytes in memory order R, G, B, A: the form vertices and pixels use.
struct Color8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color8, Color8) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA written as a number: Color::Hex(0x1B2A49).
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA", "RRGGBB" or a colour name ("white", "red", "orange", "grey"...); nothing
  // when unknown.
  static std::optional<Color> Parse(std::string_view text);

  // The colour multiplied component-wise by another: the tint of an image.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Saturation 1 keeps the colour, 0 gives its grey (by luminance).
  Color Saturated(float saturation) const;
  Color Lerp(Color to, float t) const;
  Color8 ToBytes() const;
  friend bool operator==(Color, Color) = default;
};

}  // namespace engine
