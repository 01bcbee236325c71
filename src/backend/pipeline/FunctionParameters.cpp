/*
 * Values are turned into JSON fragments as they are added, so building the call's text is only
 * joining: adding the number 5 as "n" and the text "5" as "s" gives {"n":5,"s":"5"}.
 */
#include "backend/pipeline/FunctionParameters.h"

namespace Ulmar::Korvex {

FunctionParameters& FunctionParameters::Add(std::string key, std::string_view text) {
  entries_.emplace_back(std::move(key), engine::ToJson(std::string(text)));
  return *this;
}

FunctionParameters& FunctionParameters::Add(std::string key, int64_t number) {
  entries_.emplace_back(std::move(key), std::to_string(number));
  return *this;
}

FunctionParameters& FunctionParameters::Add(std::string key, bool value) {
  entries_.emplace_back(std::move(key), value ? "true" : "false");
  return *this;
}

FunctionParameters& FunctionParameters::AddRawJson(std::string key, std::string json) {
  // The fragment goes into the object exactly as it stands, so the caller must pass complete,
  // valid JSON.
  entries_.emplace_back(std::move(key), std::move(json));
  return *this;
}

bool FunctionParameters::Has(std::string_view key) const {
  return Find(key).has_value();
}

std::optional<std::string> FunctionParameters::Find(std::string_view key) const {
  for (const auto& [name, value] : entries_) {
    // Add appends without looking for the key, so the first of two equal keys is the one found.
    if (name == key) return value;
  }
  return std::nullopt;
}

std::string FunctionParameters::ToJson() const {
  std::string text = "{";
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i) text += ',';
    text += engine::ToJson(entries_[i].first);
    text += ':';
    text += entries_[i].second;
  }
  return text + "}";
}

}  // namespace Ulmar::Korvex
