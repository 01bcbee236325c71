// The older general helpers that screens still call: Unix timestamps and remaining-time texts, clock
// texts, comparisons by an operator, rounding, rich-text colour tags, an MD5 text and an edit list for
// JSON trees.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/base/Log.h"
#include "platform/render/Color.h"
#include "platform/time/Calendar.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

enum class CompareOperation {
  None = 0,
  LargerThan = 1,
  SmallerThan = 2,
  EqualTo = 3,
  LargerOrEqualTo = 4,
  SmallerOrEqualTo = 5
};

namespace engine {
class Node;
}

// How a value tween repeats: not at all, from the start again, or back and forth.
enum class TweenLoopType { None = 0, Loop = 1, PingPong = 2 };

class Common {
 public:
  // A span of time to the second, as the remaining-time texts count it.
  using TimeSpan = std::chrono::seconds;
  static constexpr int64_t TicksPerSecond = 10'000'000;

  // ---- Time --------------------------------------------------------------------------------------------
  static int64_t GetCurrentTimestamp();
  // The same instant, counted from whole milliseconds.
  static int64_t timestamp();
  // The time left until the instant in 100-nanosecond ticks; never negative.
  static int64_t GetRemainTimestamp(int64_t endTimestamp);
  static TimeSpan GetRemainTime(int64_t endTimestamp);        // zero once past
  static TimeSpan GetBeforeRemainTime(int64_t endTimestamp);  // negative while ahead
  // Full: "1:02:03:04" (days only from one day on). Short: the largest unit with its word, at least a minute.
  static std::string GetRemainTimeText(TimeSpan span, bool fullDisplay);
  static std::string GetAfterRemainTimeText(int64_t timestamp, bool fullDisplay);
  static std::string GetBeforeRemainTimeText(int64_t timestamp, bool fullDisplay);
  // Seconds since 1970-01-01 UTC as a UTC reading.
  static engine::CivilTime UnixTimeStampToDateTime(double unixTimeStamp);
  // The device's local date in the short date form of the device's locale (1/2/1970 in the United States).
  static std::string DateText(int timestamp);
  // "mm:ss" under an hour, else "h:mm:ss"; whole days are not shown.
  static std::string TimeText(int secord);
  static std::string TimeText(float time);           // "mm:ss" of the minutes and seconds parts
  static std::string TimeText_Min_S_Ms(float time);  // 1'05"43
  static std::string TimeText_S_Ms(float time);      // 05"43

  // ---- Interface objects -----------------------------------------------------------------------------------
  // No control takes input between the two.
  static void BlockInput();
  static void UnblockInput();
  // The opacity of the object's interface sub-tree (a canvas group is added when it has none).
  static void ShowObject(engine::Node* object);
  static void HideObject(engine::Node* object);
  // After the delay the sub-tree flashes in (or out) over five 0.05-second passes, ending shown (hidden).
  static void ObjectFlashIn(engine::Node* object, float delay);
  static void ObjectFlashOut(engine::Node* object, float delay);
  // Tints the image of each object or, failing that, its text or whatever else it draws.
  static void SetObjsColor(const std::vector<engine::Node*>& objects, engine::Color tintColor);
  static void Quit();

  // ---- Value tweens on an object (they stop with it); exponential ease-out unless an ease is given --------
  static engine::TweenHandle TweenChange(engine::Node* object, float duration, std::function<void(float)> onUpdate,
                                         std::function<void()> onComplete = {});
  static engine::TweenHandle TweenChange(engine::Node* object, float duration, float delay, float from, float to,
                                         TweenLoopType loopType, std::function<void(float)> onUpdate,
                                         std::function<void()> onComplete = {});
  static engine::TweenHandle TweenChange(engine::Node* object, float duration, float delay, float from, float to,
                                         TweenLoopType loopType, engine::Ease easeType,
                                         std::function<void(float)> onUpdate, std::function<void()> onComplete = {});
  // From `from` to `to` and back once.
  static engine::TweenHandle TweenPingPongOnce(engine::Node* object, float duration, float from, float to,
                                               std::function<void(float)> action,
                                               std::function<void()> onComplete = {});

  // ---- Numbers -------------------------------------------------------------------------------------------
  static bool ConditionOperation(CompareOperation compareOp, int myValue, int targetValue);
  static bool ConditionOperation(CompareOperation compareOp, float myValue, float targetValue);
  static bool IsThisInteger(float myFloat);
  // Cuts downward to the digits: Round(1.999, 2) is 1.99.
  static float Round(float value, int digits);
  static float GetNormalizedValue(float current, float max, float min);
  template <class List>
  static List& Swap(List& list, int indexA, int indexB) {
    using std::swap;
    swap(list[indexA], list[indexB]);
    return list;
  }
  static std::string MD5String(std::string_view text);
  // One engine log line per entry: key, " : ", value.
  template <class Map>
  static void PrintDict(const Map& dictionary) {
    for (const auto& [key, value] : dictionary) {
      std::ostringstream line;
      line << key << " : " << value;
      engine::Log::Info(line.str());
    }
  }

  // The text colour of a force colour (the second palette); white for None and others.
  static engine::Color GetColor(Ulmar::Korvex::PlayfabConstants::ForceColor forceColor);

  // ---- Rich text -----------------------------------------------------------------------------------------
  static std::string RemoveTag(std::string_view source);
  static std::string RemoveColorTag(std::string_view source);
  static std::string AddColorTag(std::string_view source, std::string_view colorString);

  // Applies a list of edits [{"key": [path...], "action": 0 set | 1 add | 2 remove, "value": v}] to the
  // tree in place; an edit whose path leads nowhere is skipped, and no member on the way is created.
  static void JsonModify(nlohmann::ordered_json& json, const nlohmann::ordered_json& modifyJson);
};
