// Colours written as six hexadecimal digits (red, green, blue, no "#"), and small colour operations.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/Color.h"

class ExColor {
 public:
  // Each pair of the first six digits divided by 255; alpha as given. Throws std::invalid_argument for a
  // text shorter than six digits or with other characters.
  static engine::Color Color32ToColor(std::string_view c32, float alpha = 1);
  // Upper-case "RRGGBB", each component times 255 truncated; alpha is dropped.
  static std::string ConvertColor32(const engine::Color& c);
  static engine::Color SetColorAlpha(engine::Color c, float a);
  static engine::Color SetGrayValue(engine::Color c, float gray);
  // Component by component, 1 where b's component is below 0.01.
  static engine::Color ColorDivide(const engine::Color& a, const engine::Color& b);
  static bool isContainZero(const engine::Color& c);
};

namespace engine::ui {
class Image;
}

class ExImage {
 public:
  static void SetAlpha(engine::ui::Image& img, float alpha);
};
