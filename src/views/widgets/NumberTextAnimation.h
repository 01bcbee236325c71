// A number label that counts from what it shows to a new value. Patterns: "0" a rounded integer, "00" an
// integer of at least two digits, "0.0" one decimal, "F2" two fixed decimals. While counting, a value at or
// below 0 shows as 0. On an inactive object the label takes the target at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace engine::ui {
class Label;
}

class NumberTextAnimation : public engine::Component {
 public:
  float animationTime = 0.5f;
  engine::Ref<engine::ui::Label> numberText;

  virtual void ForceSetNum(float val, std::string format = "0", float animTime = -1);
  virtual void SetNum(float val, std::string format = "0", float animTime = -1, float vOffset = 0);
  void AddNum(float val, std::string format = "0", float animTime = -1);
  void SetNumRandomAnim(float val, std::string format, float minVal, float maxVal, float animTime);

  float desNum = 0, initNum = 0, curNum = 0;

  static std::string FormatNumber(double value, std::string_view format);
  // The number a label written with a pattern shows; none when it is not a number.
  static std::optional<double> ParseNumber(std::string_view text);

  DESCRIBE(NumberTextAnimation, engine::Component, animationTime, numberText)

 protected:
  void Awake() override;
  virtual engine::Routine Animate(std::string format, float animTime, float vOffset);
  engine::Routine RandomAnimate(std::string format, float minVal, float maxVal, float animTime);
  void Write(float value, const std::string& format);

 private:
  std::optional<float> ShownNumber();
};
