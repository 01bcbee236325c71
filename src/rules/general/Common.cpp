/*
 * Turns Unix timestamps into countdowns and clock texts, compares and rounds numbers, handles
 * rich-text tags and applies edit lists to JSON trees. The countdown texts build on each other: an
 * instant becomes a TimeSpan, GetRemainTimeText turns the span into digits or a localized unit,
 * and two wrappers set that into a localized sentence. JsonModify hands its edits in order to
 * ApplyEdit, which walks the path and uses Sum for additions. Apart from two compiled tag patterns
 * nothing is kept here between calls; the clock and the current RulesClient are read each time.
 */
#include "rules/general/Common.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <regex>

#include "platform/base/Digest.h"
#include "platform/base/Format.h"
#include "platform/base/RuntimePlatform.h"
#include "platform/localization/Localization.h"
#include "platform/reflect/JsonTree.h"
#include "platform/time/Clock.h"
#include "rules/general/RulesClient.h"

using engine::Json;

int64_t Common::GetCurrentTimestamp() {
  return engine::WallClock::NowSeconds();
}

int64_t Common::timestamp() {
  return engine::WallClock::NowMilliseconds() / 1000;
}

// An end 90 seconds ahead gives 900,000,000. The product is formed before the clamp, so the
// distance must stay below about 922 billion seconds to fit in 64 bits.
int64_t Common::GetRemainTimestamp(int64_t endTimestamp) {
  return std::max<int64_t>(0, (endTimestamp - GetCurrentTimestamp()) * TicksPerSecond);
}

Common::TimeSpan Common::GetRemainTime(int64_t endTimestamp) {
  // Read once, so that the comparison and the subtraction use the same second.
  const int64_t now = GetCurrentTimestamp();
  return TimeSpan(now < endTimestamp ? endTimestamp - now : 0);
}

Common::TimeSpan Common::GetBeforeRemainTime(int64_t endTimestamp) {
  return TimeSpan(GetCurrentTimestamp() - endTimestamp);
}

std::string Common::GetRemainTimeText(TimeSpan span, bool fullDisplay) {
  const int64_t total = span.count();
  // Each part is cut down, not rounded: 93,784 seconds give 1 day, 2 hours, 3 minutes and 4
  // seconds.
  const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
  if (fullDisplay) {
    std::string text = days >= 1 ? engine::Format("{0}:", days) : std::string();
    return text + engine::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
  }
  RulesClient& client = RulesClient::Current();
  if (days >= 1) return engine::Format("{0}", days) + client.GetLocaleByTerm("Other/Time_Days");
  if (hours >= 1) return engine::Format("{0}", hours) + client.GetLocaleByTerm("Other/Time_Hours");
  return engine::Format("{0}", std::max<int64_t>(minutes, 1)) + client.GetLocaleByTerm("Other/Time_Minutes");
}

// The localized term itself is the format string, so each translation must keep its {0} for the
// duration to appear.
std::string Common::GetAfterRemainTimeText(int64_t timestamp, bool fullDisplay) {
  return engine::Format(RulesClient::Current().GetLocaleByTerm("Menu/Remain_Text"),
                        GetRemainTimeText(GetRemainTime(timestamp), fullDisplay));
}

std::string Common::GetBeforeRemainTimeText(int64_t timestamp, bool fullDisplay) {
  return engine::Format(RulesClient::Current().GetLocaleByTerm("Menu/UnlockRemain_Text"),
                        GetRemainTimeText(GetBeforeRemainTime(timestamp), fullDisplay));
}

engine::CivilTime Common::UnixTimeStampToDateTime(double unixTimeStamp) {
  // Rounds rather than truncates, because the product can land just below a whole millisecond.
  return engine::CivilTime::FromUnixMilliseconds(static_cast<int64_t>(std::llround(unixTimeStamp * 1000)));
}

std::string Common::DateText(int timestamp) {
  return engine::FormatDateTime(engine::TimeZone::Device().ToCivil(timestamp), engine::DeviceShortDatePattern());
}

// 3725 gives "1:02:05". Hours wrap at 24, so 86,465 seconds give "01:05".
std::string Common::TimeText(int secord) {
  const int hours = secord / 3600 % 24, minutes = secord / 60 % 60, seconds = secord % 60;
  if (hours == 0) return engine::Format("{0:00}:{1:00}", minutes, seconds);
  return engine::Format("{0}:{1:00}:{2:00}", hours, minutes, seconds);
}

namespace {

// Rounding once, before the split, keeps the parts consistent: 59.9996 becomes 60,000 ms and reads
// "01:00", never "00:60".
int64_t WholeMilliseconds(float seconds) {
  return std::llround(static_cast<double>(seconds) * 1000);
}

}  // namespace

// Unlike the int overload this drops the hours: 3725 gives "02:05".
std::string Common::TimeText(float time) {
  const int64_t ms = WholeMilliseconds(time);
  return engine::Format("{0:00}:{1:00}", ms / 60000 % 60, ms / 1000 % 60);
}

std::string Common::TimeText_Min_S_Ms(float time) {
  const int64_t ms = WholeMilliseconds(time);
  // The last part is hundredths, cut down: 65.439 is 65,439 ms, whose remainder 439 gives 43.
  return engine::Format("{0}'{1:00}\"{2:00}", ms / 60000 % 60, ms / 1000 % 60, ms % 1000 / 10);
}

std::string Common::TimeText_S_Ms(float time) {
  const int64_t ms = WholeMilliseconds(time);
  return engine::Format("{0:00}\"{1:00}", ms / 1000 % 60, ms % 1000 / 10);
}

namespace {

// Uses the plain operators, so EqualTo on floats is exact and a NaN on either side fails all five
// comparisons.
template <class T>
bool Compare(CompareOperation compareOp, T myValue, T targetValue) {
  switch (compareOp) {
    case CompareOperation::LargerThan:
      return myValue > targetValue;
    case CompareOperation::SmallerThan:
      return myValue < targetValue;
    case CompareOperation::EqualTo:
      return myValue == targetValue;
    case CompareOperation::LargerOrEqualTo:
      return myValue >= targetValue;
    case CompareOperation::SmallerOrEqualTo:
      return myValue <= targetValue;
    // None and unknown operators are never fulfilled.
    default:
      return false;
  }
}

}  // namespace

bool Common::ConditionOperation(CompareOperation compareOp, int myValue, int targetValue) {
  return Compare(compareOp, myValue, targetValue);
}

bool Common::ConditionOperation(CompareOperation compareOp, float myValue, float targetValue) {
  return Compare(compareOp, myValue, targetValue);
}

bool Common::IsThisInteger(float myFloat) {
  const float rounded = std::nearbyint(myFloat);  // halves to the even neighbour
  // The allowance grows with the value: at 100 it is 0.0001, so 100.00005 passes. The tiny lower
  // bound is needed for zero, where the relative part is 0 and the strict comparison below would
  // reject an exact 0.
  const float tolerance =
      std::max(1e-6f * std::max(std::fabs(rounded), std::fabs(myFloat)), 8 * std::numeric_limits<float>::denorm_min());
  return std::fabs(rounded - myFloat) < tolerance;
}

// Cutting goes towards minus infinity, so Round(-1.991, 2) is -2.
float Common::Round(float value, int digits) {
  const float scale = std::pow(10.0f, static_cast<float>(digits));
  return std::floor(value * scale) / scale;
}

// The result is not clamped: 15 between 10 and 20 gives 0.5, but 25 gives 1.5. The caller must
// keep max different from min.
float Common::GetNormalizedValue(float current, float max, float min) {
  if (min == 0) return current / max;
  return (current - min) / (max - min);
}

std::string Common::MD5String(std::string_view text) {
  return engine::Md5Hex(text);
}

std::string Common::RemoveTag(std::string_view source) {
  // The lazy match ends at the nearest ">", so "<b>Hi</b>" leaves "Hi"; a greedy one would swallow
  // the whole text.
  static const std::regex tag("<.*?>");
  return std::regex_replace(std::string(source), tag, "");
}

std::string Common::RemoveColorTag(std::string_view source) {
  static const std::regex colorTag("(</?color(.*?)/?>)", std::regex::icase);
  return std::regex_replace(std::string(source), colorTag, "");
}

std::string Common::AddColorTag(std::string_view source, std::string_view colorString) {
  // The colour is inserted as given, so a hex colour must bring its own "#".
  return engine::Format("<color={1}>{0}</color>", source, colorString);
}

namespace {

// A node's value as a number, the way an edit adds to it: a text that reads as a number counts, anything
// else counts 0.
Json AsNumber(const Json& node) {
  if (node.is_number()) return node;
  if (node.is_string()) {
    if (auto number = engine::ParseNumber(node.get<std::string>())) return *number;
  }
  if (node.is_boolean()) return node.get<bool>() ? 1 : 0;
  return 0;
}

// Stays an integer only when both sides are integers: 2 + 3 is 5, 2 + 0.5 is 2.5.
Json Sum(const Json& a, const Json& b) {
  const Json x = AsNumber(a), y = AsNumber(b);
  if (x.is_number_integer() && y.is_number_integer()) return x.get<int64_t>() + y.get<int64_t>();
  return x.get<double>() + y.get<double>();
}

// Lets a number in a path address an object member: 3 looks up the key "3".
std::string KeyText(const Json& element) {
  return element.is_string() ? element.get<std::string>() : element.dump();
}

// Refuses -1, 1.5 and an index equal to the size, so an edit can never lengthen an array.
bool IsIndexInto(const Json& node, const Json& element) {
  return node.is_array() && element.is_number_integer() && element.get<int64_t>() >= 0 &&
         static_cast<size_t>(element.get<int64_t>()) < node.size();
}

void ApplyEdit(Json& root, const Json& edit) {
  if (!edit.is_object() || !edit.contains("key") || !edit["key"].is_array() || edit["key"].empty()) return;
  const Json& path = edit["key"];
  // A missing or non-numeric action becomes -1, which matches no case and changes nothing.
  const int action = edit.contains("action") && edit["action"].is_number() ? edit["action"].get<int>() : -1;
  // Without a value, a set stores null and an add counts 0.
  const Json value = edit.contains("value") ? edit["value"] : Json();

  Json* node = &root;
  // Stops one element short, at the container of the target, because setting or erasing a member
  // needs its parent.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Json& element = path[i];
    if (node->is_array() && element.is_number()) {
      if (!IsIndexInto(*node, element)) return;
      node = &(*node)[element.get<size_t>()];
    } else {
      // The contains test must come first: operator[] on an object would create the missing
      // member.
      if (!node->is_object() || !node->contains(KeyText(element))) return;
      node = &(*node)[KeyText(element)];
    }
  }

  const Json& last = path.back();
  // Array items can be set or added to; a remove leaves them in place.
  if (node->is_array()) {
    if (!IsIndexInto(*node, last)) return;
    Json& item = (*node)[last.get<size_t>()];
    if (action == 0) item = value;
    if (action == 1) item = Sum(item, value);
    return;
  }
  if (!node->is_object()) return;
  const std::string key = KeyText(last);
  switch (action) {
    case 0:
      (*node)[key] = value;
      break;
    // The right side is evaluated before operator[] can insert the key, so contains sees the old
    // state. Adding 5 to a member holding 3 stores 8; a missing member is created with 5.
    case 1:
      (*node)[key] = node->contains(key) ? Sum((*node)[key], value) : AsNumber(value);
      break;
    case 2:
      node->erase(key);
      break;
    default:
      break;
  }
}

}  // namespace

// Later edits see the result of earlier ones, and a skipped edit does not stop the rest.
void Common::JsonModify(Json& json, const Json& modifyJson) {
  if (!modifyJson.is_array()) return;
  for (const Json& edit : modifyJson) ApplyEdit(json, edit);
}

engine::Color Common::GetColor(Ulmar::Korvex::PlayfabConstants::ForceColor forceColor) {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  std::string_view html;
  switch (forceColor) {
    case ForceColor::Red:
      html = "#ff2121";
      break;
    case ForceColor::Blue:
      html = "#177fff";
      break;
    case ForceColor::Green:
      html = "#12fa00";
      break;
    case ForceColor::Yellow:
      html = "#ffb910";
      break;
    case ForceColor::Purple:
      html = "#9f00fa";
      break;
    default:
      return engine::Color::White();
  }
  return engine::Color::Parse(html).value_or(engine::Color::White());
}
