/*
 * Builds the CSV of all game texts from the YAML files under content/text. BuildTerms reads the
 * language list first, since it decides which folders are accepted and which columns exist, then
 * has Collect flatten each file into one sorted term map per language. The English map supplies
 * the rows, and the other maps are only looked up by its terms. Problems leave a file or term out
 * while the rest is still built, except that a bad language list ends the work with an empty
 * result.
 */
#include "packer/tables/TablesText.h"

#include <algorithm>
#include <map>

#include "packer/tables/TablesSource.h"

namespace packer::tables {

namespace fs = std::filesystem;

namespace {

// One text with the place it was written, kept so that later checks across files can point at its
// line.
struct Term {
  std::string file;
  int line = 1;
  std::string text;
};

// Carries two forms of the same position: `prefix` is the joined term, `keys` the separate steps
// that LineOf needs, since a key may itself contain a slash.
void Collect(const engine::Json& value, const std::string& prefix, const std::vector<std::string>& keys,
             const SourceFile& source, std::map<std::string, Term>& terms, std::vector<Problem>& problems) {
  for (const auto& [key, item] : value.items()) {
    const std::string term = prefix.empty() ? key : prefix + "/" + key;
    std::vector<std::string> path = keys;
    path.push_back(key);
    const int line = source.document.LineOf(path);
    if (item.is_object()) {
      Collect(item, term, path, source, terms, problems);
      continue;
    }
    // A null leaves the text empty but still records the term, so a key without a value counts as
    // written.
    std::string text;
    if (item.is_string()) {
      text = item.get<std::string>();
    } else if (item.is_number() || item.is_boolean()) {
      text = item.dump();
    } else if (!item.is_null()) {
      problems.push_back({source.file, line, "the text of " + term + " is a text or a nested mapping"});
      continue;
    }
    // The first text in path order is kept. A flat key "Menu/OK" and a nested OK under Menu are
    // the same term and collide here.
    if (auto found = terms.find(term); found != terms.end()) {
      problems.push_back({source.file, line, term + " is also written in " + found->second.file});
      continue;
    }
    terms[term] = {source.file, line, text};
  }
}

// Quotes a CSV field only when it needs it, doubling inner quotes: a,"b" becomes "a,""b""".
std::string Quoted(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string BuildTerms(const fs::path& content, const std::string& contentName, std::vector<Problem>& problems) {
  const fs::path folder = content / "text";
  if (!fs::is_directory(folder)) return {};
  std::vector<SourceFile> sources = ReadSources(folder, contentName, problems);
  const std::string languagesFile = contentName + "/text/languages.yaml";
  std::vector<std::pair<std::string, std::string>> languages;  // code, name
  for (const SourceFile& source : sources) {
    if (source.file != languagesFile) continue;
    for (const auto& [code, name] : source.document.json.items()) {
      languages.emplace_back(code, name.is_string() ? name.get<std::string>() : code);
    }
  }
  if (languages.empty() || languages.front().first != "en") {
    problems.push_back({languagesFile, 1, "the languages start with English (en: English)"});
    return {};
  }
  std::map<std::string, std::map<std::string, Term>> byLanguage;
  const std::string prefix = contentName + "/text/";
  for (const SourceFile& source : sources) {
    if (source.file == languagesFile) continue;
    const std::string relative = source.file.substr(prefix.size());
    const size_t slash = relative.find('/');
    // "en/ui/menu.yaml" gives "en"; a file lying directly in the text folder gives an empty code
    // and is refused below unless the list has such a code.
    const std::string code = slash == std::string::npos ? std::string() : relative.substr(0, slash);
    const bool known = std::any_of(languages.begin(), languages.end(), [&](const auto& l) { return l.first == code; });
    if (!known) {
      problems.push_back({source.file, 1, "texts live in a folder named after a language of languages.yaml"});
      continue;
    }
    if (!source.document.json.is_object()) {
      problems.push_back({source.file, 1, "a text file maps terms to texts"});
      continue;
    }
    Collect(source.document.json, "", {}, source, byLanguage[code], problems);
  }
  // Creates an empty map if no English file was read, so every other term is then reported. The
  // reference survives the insertions that byLanguage[code] may make below, as map entries do not
  // move.
  const auto& english = byLanguage["en"];
  for (const auto& [code, terms] : byLanguage) {
    for (const auto& [term, text] : terms) {
      if (!english.contains(term)) problems.push_back({text.file, text.line, term + " has no English text"});
    }
  }
  std::string csv = "Key,Type,Desc";
  for (const auto& [code, name] : languages) csv += "," + Quoted(name + " [" + code + "]");
  csv += "\n";
  // A term without English gets no row. The Desc column stays empty, so a row reads
  // Menu/OK,Text,,OK and a missing translation is an empty cell.
  for (const auto& [term, text] : english) {
    csv += Quoted(term) + ",Text,";
    for (const auto& [code, name] : languages) {
      const auto& terms = byLanguage[code];
      auto found = terms.find(term);
      csv += "," + (found == terms.end() ? std::string() : Quoted(found->second.text));
    }
    csv += "\n";
  }
  return csv;
}

}  // namespace packer::tables
