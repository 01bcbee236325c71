// Described values to and from JSON text. Reading fills a value in place: what the text does not
// name keeps its default, unknown keys are skipped, lists are appended to and nested records are
// filled where they stand. Writing gives every described field in declaration order, with null for
// an empty optional or pointer. Enumerations are numbers inside records; a bare enumeration and
// map keys are written by name.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/reflect/Describe.h"

namespace engine {

// Malformed text or a value of the wrong shape; `what()` names the path, e.g. "$.teams[2].name".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ReadJson(const TypeOps& type, void* value, std::string_view text);

// Colours are also read from "#RRGGBB", "#RRGGBBAA", "#RGB" or a name the theme registers here.
using ColorNames = std::unordered_map<std::string, std::array<float, 4>>;
ColorNames& NamedColors();
bool ParseColor(const std::string& text, float* rgba);
std::string WriteJson(const TypeOps& type, const void* value, bool pretty = false);

template <class T>
void ReadJson(T& value, std::string_view text) {
  ReadJson(reflect::OpsOf<T>(), &value, text);
}
template <class T>
T FromJson(std::string_view text) {
  T value{};
  ReadJson(value, text);
  return value;
}
template <class T>
std::string ToJson(const T& value, bool pretty = false) {
  return WriteJson(reflect::OpsOf<T>(), &value, pretty);
}

}  // namespace engine
