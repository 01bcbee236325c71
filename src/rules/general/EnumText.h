// The name of an enumeration value for log lines: its described name, or its number when it has none.
#pragma once

#include <string>
#include <type_traits>

#include "platform/reflect/Describe.h"

template <class Enum>
std::string EnumText(Enum value) {
  const auto number = static_cast<int64_t>(static_cast<std::underlying_type_t<Enum>>(value));
  if (const engine::EnumInfo* info = engine::reflect::OpsOf<Enum>().enumeration) {
    const std::string_view name = info->NameOf(number);
    if (!name.empty()) return std::string(name);
  }
  return std::to_string(number);
}
