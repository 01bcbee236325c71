// The tree node behind legacy::JsonNode and the key-by-key readers, for the few sources that read them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "legacy/model/LegacyJson.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"

namespace legacy {

struct JsonNode {
  const engine::Json& value;
};

inline const engine::Json& Member(const engine::Json& node, const char* key) {
  static const engine::Json missing;
  if (!node.is_object()) return missing;
  auto found = node.find(key);
  return found == node.end() ? missing : *found;
}
inline bool Has(const engine::Json& node, const char* key) {
  return node.is_object() && node.contains(key);
}

inline int64_t Number(const engine::Json& value) {
  if (value.is_number())
    return value.is_number_float() ? static_cast<int64_t>(value.get<double>()) : value.get<int64_t>();
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    try {
      return std::stoll(value.get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}
inline int Int(const engine::Json& node, const char* key) {
  return static_cast<int>(Number(Member(node, key)));
}
inline int64_t Long(const engine::Json& node, const char* key) {
  return Number(Member(node, key));
}
inline float Float(const engine::Json& node, const char* key) {
  const engine::Json& value = Member(node, key);
  if (value.is_number()) return value.get<float>();
  if (value.is_string()) {
    try {
      return std::stof(value.get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}
// A text read as a value: empty when missing; a number gives its digits.
inline std::string Text(const engine::Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}
inline std::string Text(const engine::Json& node, const char* key) {
  return Text(Member(node, key));
}

// A list of records read from a reply's array, each by its field names; an element that does not read is a
// default record, so the list keeps the reply's positions.
template <class T>
std::vector<T> ReadRecords(const engine::Json& array) {
  std::vector<T> records;
  if (!array.is_array()) return records;
  for (const engine::Json& element : array) {
    try {
      records.push_back(engine::FromJson<T>(element.dump()));
    } catch (const std::exception&) {
      records.emplace_back();
    }
  }
  return records;
}

}  // namespace legacy
