// Text to typed values, and integers to enumerations, for the importers, the story dialog and the rules.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/Describe.h"

class ExReflection {
 public:
  // The text as a value of T: a text as itself; a flag from exactly "TRUE" or "FALSE"; a number in plain
  // decimal (a fraction and an exponent for floating types), inside T's range; an enumeration by member
  // name in any case, or by number. Nothing when the text is null or does not convert.
  template <class T>
  static std::optional<T> TryParse(const char* text) {
    if (!text) return std::nullopt;
    return TryParse<T>(std::string_view(text));
  }
  template <class T>
  static std::optional<T> TryParse(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (text == "TRUE") return true;
      if (text == "FALSE") return false;
      return std::nullopt;
    } else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      std::string_view digits = text;
      if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
      if (digits.empty() || digits.front() == '+' || (std::is_unsigned_v<T> && digits.front() == '-')) {
        return std::nullopt;
      }
      T value{};
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      const auto parsed = DescribeEnum(static_cast<T*>(nullptr)).Parse(text);
      if (!parsed) return std::nullopt;
      return static_cast<T>(*parsed);
    } else {
      return std::nullopt;
    }
  }

  // The number as a member of T, accepted only when T declares it; otherwise T's default and false.
  template <class T>
  static bool TryGetTypeFromInt(int64_t value, T& member) {
    member = T{};
    for (const auto& entry : DescribeEnum(static_cast<T*>(nullptr)).entries) {
      if (entry.value == value) {
        member = static_cast<T>(value);
        return true;
      }
    }
    return false;
  }
};
