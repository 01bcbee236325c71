// The parameters of one cloud-function call: keys in the order they were added, each with its value as a
// JSON fragment. Texts become JSON strings, integers numbers, truth values booleans; records and lists that
// travel as their own JSON text are added as a string holding that text, except where an operation sends
// a list as it is (AddRawJson).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect/Json.h"

namespace Ulmar::Korvex {

class FunctionParameters {
 public:
  FunctionParameters& Add(std::string key, std::string_view text);
  FunctionParameters& Add(std::string key, const char* text) { return Add(std::move(key), std::string_view(text)); }
  FunctionParameters& Add(std::string key, int64_t number);
  FunctionParameters& Add(std::string key, int32_t number) { return Add(std::move(key), int64_t{number}); }
  FunctionParameters& Add(std::string key, bool value);
  // A value that is already JSON (an array or object sent as such).
  FunctionParameters& AddRawJson(std::string key, std::string json);
  // The record's JSON text, as a string value.
  template <class T>
  FunctionParameters& AddJsonText(std::string key, const T& record) {
    return Add(std::move(key), std::string_view(engine::ToJson(record)));
  }

  bool Has(std::string_view key) const;
  // The JSON fragment of a key, or nothing.
  std::optional<std::string> Find(std::string_view key) const;
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }
  // One compact JSON object, keys in order.
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace Ulmar::Korvex
