// A set of terms with their translations in several languages, as a CSV file or the packer gives them.
//
//   Key,Type,Desc,English [en],Chinese [zh]
//   Common/Confirm,Text,,Confirm,确认
//   "Story/Line_12",Text,,"He said, ""Go.""
//   And left.",他说："走。"
//
// A header names each language column by its code ("en"), by a name with the code in brackets
// ("Chinese (Simplified) [zh-CN]"), or by a known name ("English"). "Key", "Type" and "Desc" columns are
// not languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/OrderedMap.h"

namespace engine {

class LanguageSource {
 public:
  struct Language {
    std::string code;
    std::string name;
  };

  explicit LanguageSource(std::string name = "source") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // The index of a language, added when missing.
  int AddLanguage(std::string_view code, std::string_view name = {});
  // The index of a language by code (exact, or by its main part: "zh" finds "zh-CN"), or -1.
  int FindLanguage(std::string_view code) const;
  const std::vector<Language>& Languages() const { return languages_; }

  void SetTranslation(std::string_view term, std::string_view languageCode, std::string_view text);
  bool HasTerm(std::string_view term) const { return terms_.contains(std::string(term)); }
  // The translation; none when the term or the language is missing, or its text is empty.
  std::optional<std::string> Find(std::string_view term, std::string_view languageCode) const;
  std::vector<std::string> Terms() const;

  // Adds the terms of a CSV text that this source does not have yet, and returns how many. Throws
  // std::invalid_argument when the text has no header or an unterminated quote.
  int ImportCsv(std::string_view csv);

 private:
  std::string name_;
  std::vector<Language> languages_;
  OrderedMap<std::string, std::vector<std::string>> terms_;  // by language index
};

// The rows of a CSV text: commas between fields, quoted fields with "" for a quote and with commas and
// line breaks inside. Throws std::invalid_argument on an unterminated quote.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

}  // namespace engine
