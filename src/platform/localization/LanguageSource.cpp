/*
 * Turns CSV text into terms with one text per language, and answers lookups by term and language
 * code. `ImportCsv` splits the text with `ParseCsv`, maps the header cells to languages and then
 * fills in the rows. A language's index in `languages_` is also the position of its text in each
 * term's vector, so languages are appended and keep their place. A vector may be shorter than
 * `languages_` when a language came later, and `Find` takes that as no translation.
 */
#include "platform/localization/LanguageSource.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// Without a separator the search gives npos and the whole code comes back: "zh-CN" gives "zh",
// "en" gives "en".
std::string_view MainPart(std::string_view code) {
  return code.substr(0, code.find_first_of("-_"));
}

struct KnownLanguage {
  const char* name;
  const char* code;
};
constexpr KnownLanguage kKnownLanguages[] = {
    {"english", "en"},
    {"chinese", "zh"},
    {"japanese", "ja"},
    {"korean", "ko"},
    {"vietnamese", "vi"},
    {"thai", "th"},
    {"french", "fr"},
    {"german", "de"},
    {"spanish", "es"},
    {"portuguese", "pt"},
    {"russian", "ru"},
    {"indonesian", "id"},
    {"italian", "it"},
    {"chinese (simplified)", "zh-CN"},
    {"chinese (traditional)", "zh-TW"},
};

// A header cell: the language's code and name, or none for a column that is not a language.
std::optional<LanguageSource::Language> HeaderLanguage(const std::string& cell) {
  const std::string text = Trim(cell);
  const std::string lower = Lower(text);
  if (lower.empty() || lower == "key" || lower == "keys" || lower == "type" || lower == "desc" ||
      lower == "description") {
    return std::nullopt;
  }
  // The last brackets count: "Chinese (Simplified) [zh-CN]" gives the code "zh-CN" and the name
  // "Chinese (Simplified)".
  const size_t open = text.rfind('[');
  const size_t close = text.rfind(']');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    return LanguageSource::Language{Trim(text.substr(open + 1, close - open - 1)), Trim(text.substr(0, open))};
  }
  for (const KnownLanguage& known : kKnownLanguages) {
    if (lower == known.name) return LanguageSource::Language{known.code, text};
  }
  // Any other header is taken as a code that is also its own name, which is how a bare "en" works.
  return LanguageSource::Language{text, text};
}

}  // namespace

std::vector<std::vector<std::string>> ParseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, fieldStarted = false;
  const auto endField = [&] {
    row.push_back(std::move(field));
    // A moved-from string has an unspecified value, so it is emptied before the next field.
    field.clear();
    fieldStarted = false;
  };
  const auto endRow = [&] {
    endField();
    // A row of one empty field is a blank line and is dropped, while "," gives two empty fields
    // and stays.
    if (!(row.size() == 1 && row[0].empty())) rows.push_back(std::move(row));
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      continue;
    }
    // A quote opens a quoted field only as its first character; in 5" it is plain text.
    // `fieldStarted` stays set after the closing quote, so "a"b reads as ab.
    if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) throw std::invalid_argument("CSV: a quoted field is not closed");
  // The last line may lack a line break. A non-empty `row` covers a text ending in a comma, such
  // as "a,", whose last field is empty and never started.
  if (fieldStarted || !row.empty()) endRow();
  return rows;
}

int LanguageSource::AddLanguage(std::string_view code, std::string_view name) {
  for (size_t i = 0; i < languages_.size(); ++i) {
    // The match is case-sensitive, and a language already present keeps its first name.
    if (languages_[i].code == code) return static_cast<int>(i);
  }
  languages_.push_back({std::string(code), std::string(name.empty() ? code : name)});
  return static_cast<int>(languages_.size() - 1);
}

int LanguageSource::FindLanguage(std::string_view code) const {
  const std::string wanted = Lower(code);
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (Lower(languages_[i].code) == wanted) return static_cast<int>(i);
  }
  // Main parts are compared only after every full code has failed, so "zh-TW" finds itself even
  // when "zh-CN" stands before it, and finds "zh-CN" when that is the only Chinese.
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (Lower(MainPart(languages_[i].code)) == Lower(MainPart(wanted))) return static_cast<int>(i);
  }
  return -1;
}

void LanguageSource::SetTranslation(std::string_view term, std::string_view languageCode, std::string_view text) {
  const int index = AddLanguage(languageCode);
  std::vector<std::string>& texts = terms_[std::string(term)];
  // The languages skipped over get empty texts, which `Find` reports as none.
  if (texts.size() <= static_cast<size_t>(index)) texts.resize(index + 1);
  texts[index] = std::string(text);
}

std::optional<std::string> LanguageSource::Find(std::string_view term, std::string_view languageCode) const {
  const std::vector<std::string>* texts = terms_.Find(std::string(term));
  if (!texts) return std::nullopt;
  const int index = FindLanguage(languageCode);
  if (index < 0 || static_cast<size_t>(index) >= texts->size() || (*texts)[index].empty()) return std::nullopt;
  return (*texts)[index];
}

std::vector<std::string> LanguageSource::Terms() const {
  std::vector<std::string> terms;
  for (const auto& [term, texts] : terms_) terms.push_back(term);
  return terms;
}

int LanguageSource::ImportCsv(std::string_view csv) {
  // Both throws come before the first change, so a rejected text leaves the source as it was.
  const auto rows = ParseCsv(csv);
  if (rows.empty()) throw std::invalid_argument("CSV: no header");
  const std::vector<std::string>& header = rows.front();
  // Column 0 holds the term and stays at -1, as do columns that are not languages.
  std::vector<int> columns(header.size(), -1);  // language index of each column
  for (size_t c = 1; c < header.size(); ++c) {
    if (auto language = HeaderLanguage(header[c])) columns[c] = AddLanguage(language->code, language->name);
  }
  int added = 0;
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    const std::string term = row.empty() ? std::string() : Trim(row[0]);
    // The first text of a term wins, also when the same CSV lists the term twice.
    if (term.empty() || HasTerm(term)) continue;
    std::vector<std::string>& texts = terms_[term];
    texts.resize(languages_.size());
    // A short row leaves its missing texts empty, and cells beyond the header are ignored. Texts
    // keep their outer spaces, unlike terms.
    for (size_t c = 1; c < row.size() && c < columns.size(); ++c) {
      if (columns[c] >= 0) texts[columns[c]] = row[c];
    }
    ++added;
  }
  return added;
}

}  // namespace engine
