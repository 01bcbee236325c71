// Deep copies, the in-place shuffle of the battle's lists, and a dump of a list to the log.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/reflect/Copy.h"
#include "platform/scene/Vectors.h"

class CommonExtensions {
 public:
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    std::vector<T> copy;
    copy.reserve(list.size());
    for (const T& element : list) copy.push_back(DeepClone(element));
    return copy;
  }
  // A copy of the value's whole graph, sharing nothing with it.
  template <class T>
  static T DeepClone(const T& value) {
    return engine::DeepCopy(value);
  }
  // Shuffles in place (a new generator each call) and returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    return engine::Shuffle(list);
  }
  // One line per element: its index from 0, ": " and its text (empty for a null element).
  template <class T>
  static void Print(const std::vector<T>& list) {
    for (size_t i = 0; i < list.size(); ++i) engine::Log::Info(std::to_string(i) + ": " + Text(list[i]));
  }
  static engine::Vector3 Copy(engine::Vector3 vector) { return vector; }

 private:
  template <class T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
      return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_pointer_v<T>) {
      return value ? Text(*value) : std::string();
    } else if constexpr (std::is_enum_v<T>) {
      return std::string(DescribeEnum(static_cast<T*>(nullptr)).NameOf(static_cast<int64_t>(value)));
    } else {
      return engine::FormatValue(engine::FormatArg(value));
    }
  }
};
