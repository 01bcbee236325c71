/*
 * Converts between engine colours and hexadecimal text, and adjusts colour components. The ExColor
 * functions return a new value, while ExImage::SetAlpha changes the image in place. The setters
 * clamp to 0..1; the conversions and the division do not.
 */
#include "core/scene_helpers/ExColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/ui/graphics/Image.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument(std::string("not a hexadecimal digit: ") + c);
}

std::string HexPair(float component) {
  static const char* digits = "0123456789ABCDEF";
  const int value = static_cast<int>(component * 255);
  if (value < 0 || value > 255) {
    // Outside 0..1 the number is written as it stands.
    char text[16];
    // The pair can grow longer than two digits: a component of 2 gives 510, written "1FE", and -1
    // gives "FFFFFF01".
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
  }
  return {digits[value / 16], digits[value % 16]};
}

bool Approximately(float x) {
  // The relative term stays below |x| itself, so only the tiny absolute limit can pass: 0 counts
  // as zero, 0.001 does not.
  return std::abs(x) < std::max(1e-6f * std::abs(x), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

engine::Color ExColor::Color32ToColor(std::string_view c32, float alpha) {
  if (c32.size() < 6) throw std::invalid_argument("a colour needs six hexadecimal digits: " + std::string(c32));
  // "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502. Characters after the sixth are never
  // read.
  const auto pair = [&](size_t at) { return static_cast<float>(HexDigit(c32[at]) * 16 + HexDigit(c32[at + 1])) / 255; };
  return {pair(0), pair(2), pair(4), alpha};
}

std::string ExColor::ConvertColor32(const engine::Color& c) {
  return HexPair(c.r) + HexPair(c.g) + HexPair(c.b);
}

engine::Color ExColor::SetColorAlpha(engine::Color c, float a) {
  c.a = std::clamp(a, 0.0f, 1.0f);
  return c;
}

engine::Color ExColor::SetGrayValue(engine::Color c, float gray) {
  c.r = c.g = c.b = std::clamp(gray, 0.0f, 1.0f);
  return c;
}

engine::Color ExColor::ColorDivide(const engine::Color& a, const engine::Color& b) {
  // The limit also catches negative divisors. Quotients may exceed 1: 0.8 / 0.4 gives 2.
  const auto divide = [](float x, float y) { return y < 0.01f ? 1.0f : x / y; };
  return {divide(a.r, b.r), divide(a.g, b.g), divide(a.b, b.b), divide(a.a, b.a)};
}

bool ExColor::isContainZero(const engine::Color& c) {
  return Approximately(c.r) || Approximately(c.g) || Approximately(c.b) || Approximately(c.a);
}

void ExImage::SetAlpha(engine::ui::Image& img, float alpha) {
  img.color.a = std::clamp(alpha, 0.0f, 1.0f);
}
