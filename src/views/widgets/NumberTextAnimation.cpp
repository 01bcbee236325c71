/*
 * Counts a label from the number in its text to a target, either evenly over time or through
 * random values. The public animated calls read the label through ShownNumber, store the start and
 * the target in initNum and desNum, and start a routine that writes a formatted value frame by
 * frame. The label's own text is thus the source of the next count, so a pattern has to give text
 * that ParseNumber can read back.
 */
#include "views/widgets/NumberTextAnimation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"

void NumberTextAnimation::Awake() {
  if (!numberText) numberText = GetNode()->GetComponent<engine::ui::Label>();
}

// The pattern gives a number of decimals and a least number of whole digits. Rounding comes before
// printing and takes halves away from zero, where printf alone may go to the even digit: 2.5 with
// "0" gives "3", not "2".
std::string NumberTextAnimation::FormatNumber(double value, std::string_view format) {
  int decimals = 0, minDigits = 1;
  if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
    // A letter with no digits after it leaves decimals at 0.
    std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
  } else {
    const size_t point = format.find('.');
    const std::string_view whole = format.substr(0, point);
    minDigits = std::max<int>(1, static_cast<int>(std::count(whole.begin(), whole.end(), '0')));
    if (point != std::string_view::npos) decimals = static_cast<int>(format.size() - point - 1);
  }
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(std::abs(value) * scale) / scale;
  // The sign depends on the rounded value: -0.4 with "0" prints as "0", not "-0".
  const bool negative = value < 0 && rounded != 0;
  char buffer[64];
  // The width includes the point and the decimals: "00.0" gives minDigits 2 and decimals 1, so the
  // width is 4 and 3.5 becomes "03.5".
  std::snprintf(buffer, sizeof buffer, "%0*.*f", minDigits + (decimals > 0 ? decimals + 1 : 0), decimals, rounded);
  return negative ? "-" + std::string(buffer) : std::string(buffer);
}

std::optional<double> NumberTextAnimation::ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The number must take up the whole text: "12/30" stops at the slash and gives none.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// None means that there is no label, and the callers then leave their state as it was.
std::optional<float> NumberTextAnimation::ShownNumber() {
  if (!numberText) return std::nullopt;
  const auto number = ParseNumber(numberText->Text());
  // A count starts from the number the label shows: other text fails the call before anything changes.
  if (!number) throw std::invalid_argument("the label shows \"" + numberText->Text() + "\", not a number");
  return static_cast<float>(*number);
}

void NumberTextAnimation::Write(float value, const std::string& format) {
  if (numberText) numberText->SetText(FormatNumber(value, format));
}

void NumberTextAnimation::ForceSetNum(float val, std::string format, float) {
  curNum = desNum = val;
  Write(val, format);
}

void NumberTextAnimation::SetNum(float val, std::string format, float animTime, float vOffset) {
  const auto shown = ShownNumber();
  if (!shown) return;
  initNum = curNum = *shown;
  desNum = val;
  if (!GetNode()->ActiveInHierarchy() || !IsEnabled()) {
    // Nothing counts on a hidden label; it shows the target when it appears.
    curNum = val;
    Write(val, format);
    return;
  }
  // A negative time selects animationTime; 0 is kept and makes the count finish in its first step.
  StartRoutine(Animate(std::move(format), animTime < 0 ? animationTime : animTime, vOffset));
}

void NumberTextAnimation::AddNum(float val, std::string format, float animTime) {
  const auto shown = ShownNumber();
  if (!shown) return;
  initNum = curNum = *shown;
  // The sum builds on the shown number, not on the old target: with "5" on the label, adding 3
  // counts to 8 even if a running count was heading for 10.
  desNum = *shown + val;
  StartRoutine(Animate(std::move(format), animTime < 0 ? animationTime : animTime, 0));
}

// Each step reads the start and the target anew: a ForceSetNum during the count moves it towards the new target.
engine::Routine NumberTextAnimation::Animate(std::string format, float animTime, float) {
  Write(initNum, format);
  if (initNum == desNum) co_return;
  float factor = 0;
  while (true) {
    co_await engine::EndOfFrame();
    const float step = static_cast<float>(engine::World::Main().DeltaTime());
    // factor is the share of the time that has passed: with animTime 0.5 and a frame of 0.1 s it
    // grows by 0.2, so a count from 10 to 20 first shows 12. The clamp keeps a long frame from
    // passing the target.
    factor = animTime > 0 ? std::clamp(factor + step / animTime, 0.0f, 1.0f) : 1.0f;
    curNum = initNum + (desNum - initNum) * factor;
    Write(curNum <= 0 ? 0.0f : curNum, format);
    if (factor >= 1) break;
  }
  if (numberText) engine::ui::UiSystem::Main().RebuildNow(numberText->Transform());
}

void NumberTextAnimation::SetNumRandomAnim(float val, std::string format, float minVal, float maxVal, float animTime) {
  const auto shown = ShownNumber();
  if (!shown) return;
  initNum = curNum = *shown;
  desNum = val;
  StartRoutine(RandomAnimate(std::move(format), minVal, maxVal, animTime));
}

engine::Routine NumberTextAnimation::RandomAnimate(std::string format, float minVal, float maxVal, float animTime) {
  Write(initNum, format);
  float elapsed = 0;
  // animTime is used as given, without a fallback to animationTime: 0 or less skips the random
  // values and writes the target at once.
  while (elapsed < animTime) {
    curNum = engine::Random::Looks().Range(minVal, maxVal);
    Write(curNum, format);
    co_await engine::NextFrame();
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  Write(desNum, format);
  if (numberText) engine::ui::UiSystem::Main().RebuildNow(numberText->Transform());
}

DEFINE_DESCRIPTION(NumberTextAnimation)
