/*
 * Parses colour text and does the arithmetic on float colours that needs more than a line. Parse
 * tries hex digits first and colour names second, and both end in FromRgba, which unpacks a
 * 0xRRGGBBAA number. ToBytes goes the other way through ToByte, which clamps, so float colours may
 * leave 0..1 in between.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

struct NamedColor {
  // Must be lower case: Parse lowers only the text it is given before comparing.
  std::string_view name;
  std::uint32_t rgba;
};

// The names rich text and templates use.
constexpr std::array kNamedColors{
    NamedColor{"white", 0xFFFFFFFF},     NamedColor{"black", 0x000000FF},  NamedColor{"red", 0xFF0000FF},
    NamedColor{"green", 0x00FF00FF},     NamedColor{"blue", 0x0000FFFF},   NamedColor{"yellow", 0xFFFF00FF},
    NamedColor{"orange", 0xFF8000FF},    NamedColor{"purple", 0xA020F0FF}, NamedColor{"grey", 0x808080FF},
    NamedColor{"gray", 0x808080FF},      NamedColor{"cyan", 0x00FFFFFF},   NamedColor{"magenta", 0xFF00FFFF},
    NamedColor{"lightblue", 0xADD8E6FF}, NamedColor{"clear", 0x00000000},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color FromRgba(std::uint32_t v) {
  return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}

std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 1) return 255;
  // Rounds to the nearest byte, so 0.5 becomes 128.
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  const bool hashed = !text.empty() && text.front() == '#';
  std::string_view digits = hashed ? text.substr(1) : text;
  // The short forms need the '#', because three bare letters may be a name such as "red".
  if (hashed && (digits.size() == 3 || digits.size() == 4)) {
    // #RGB and #RGBA: each digit stands for itself twice.
    std::string wide;
    for (char c : digits) wide.append(2, c);
    if (digits.size() == 3) wide += "FF";
    // "#1AF" becomes "#11AAFFFF". The widened text always has eight digits, so this recurses just
    // once.
    return Parse("#" + wide);
  }
  if (digits.size() == 6 || digits.size() == 8) {
    std::uint32_t value = 0;
    bool ok = true;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) {
        // A bad digit is not yet a failure: "yellow" and "orange" also have six letters and must
        // reach the name table.
        ok = false;
        break;
      }
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    // Six digits lack alpha, so they move up a byte and become opaque: FF8000 turns into FF8000FF.
    if (ok) return FromRgba(digits.size() == 6 ? (value << 8) | 0xFF : value);
  }
  if (hashed) return std::nullopt;
  for (const NamedColor& named : kNamedColors) {
    if (named.name.size() != text.size()) continue;
    if (std::equal(text.begin(), text.end(), named.name.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
      return FromRgba(named.rgba);
    }
  }
  return std::nullopt;
}

Color Color::Saturated(float saturation) const {
  // The weights add up to 1, so a colour that is already grey keeps its brightness.
  const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
  const float s = saturation > 0 ? std::min(saturation, 1.0f) : 0.0f;  // NaN gives grey
  return {grey + (r - grey) * s, grey + (g - grey) * s, grey + (b - grey) * s, a};
}

Color Color::Lerp(Color to, float t) const {
  // t is not clamped: values outside 0..1 run past the two colours. Alpha is blended as well.
  return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

Color8 Color::ToBytes() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

}  // namespace engine
