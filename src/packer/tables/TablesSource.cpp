/*
 * Turns a folder of YAML files into parsed documents and expands the patterns their mappings refer
 * to. ReadSources collects the files; Patterns stores named values with the file that defined
 * them; Expand runs an Expander, which walks a value recursively and lays patterns and own keys
 * together through MergeInto. Faults are appended to the caller's problem list and the work goes
 * on, so one run can report many. Patterns must have been added before a value that uses them is
 * expanded.
 */
#include "packer/tables/TablesSource.h"

#include <algorithm>
#include <set>

#include "platform/storage/Files.h"

namespace packer::tables {

namespace fs = std::filesystem;

std::vector<SourceFile> ReadSources(const fs::path& folder, const std::string& contentName,
                                    std::vector<Problem>& problems) {
  std::vector<SourceFile> sources;
  if (!fs::is_directory(folder)) return sources;
  std::vector<fs::path> paths;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const std::string extension = item.path().extension().string();
    if (item.is_regular_file() && (extension == ".yaml" || extension == ".yml")) paths.push_back(item.path());
  }
  // Directory iteration has no fixed order; sorting keeps the order of reports, and which of two
  // duplicates counts as the first, the same on every machine.
  std::sort(paths.begin(), paths.end());
  // Paths are reported from the folder's parent: for content/text/en/a.yaml the relative part is
  // "text/en/a.yaml", and contentName goes in front.
  const fs::path root = folder.parent_path();
  for (const fs::path& path : paths) {
    SourceFile source;
    source.file = contentName + "/" + fs::relative(path, root).generic_string();
    std::optional<std::string> text = engine::ReadFile(path);
    if (!text) {
      problems.push_back({source.file, 1, "cannot be read"});
      continue;
    }
    try {
      source.document = ParseYaml(*text);
    } catch (const std::exception& error) {
      const std::string what = error.what();
      const size_t colon = what.find(':');
      problems.push_back(
          {source.file, std::atoi(what.c_str()), colon == std::string::npos ? what : what.substr(colon + 2)});
      continue;
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

void Patterns::Add(const std::string& name, engine::Json value, const std::string& file, int line,
                   std::vector<Problem>& problems) {
  // The first definition stays; a second one is reported and dropped.
  if (auto found = entries_.find(name); found != entries_.end()) {
    problems.push_back({file, line, "pattern \"" + name + "\" is also defined in " + found->second.file});
    return;
  }
  entries_[name] = {std::move(value), file};
}

// Null means the name is unknown. The pointer stays good while further patterns are added, because
// map entries do not move and Add does not replace them.
const engine::Json* Patterns::Find(const std::string& name) const {
  auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second.value;
}

void MergeInto(engine::Json& base, const engine::Json& over) {
  // Lists are replaced whole: {a: {x: 1, y: [1, 2]}} under {a: {y: [3]}} gives {a: {x: 1, y:
  // [3]}}.
  if (!base.is_object() || !over.is_object()) {
    base = over;
    return;
  }
  for (const auto& [key, value] : over.items()) {
    auto found = base.find(key);
    if (found == base.end()) {
      base[key] = value;
    } else {
      MergeInto(*found, value);
    }
  }
}

namespace {

struct Expander {
  const Patterns& local;
  const Patterns& shared;
  const std::string& file;
  int line;
  std::vector<Problem>& problems;
  std::vector<std::string> using_;  // the patterns being expanded, to catch a circle

  engine::Json Run(const engine::Json& value) {
    if (value.is_array()) {
      engine::Json list = engine::Json::array();
      for (const auto& item : value) list.push_back(Run(item));
      return list;
    }
    if (!value.is_object()) return value;
    engine::Json merged = engine::Json::object();
    if (auto use = value.find("use"); use != value.end()) {
      std::vector<std::string> names;
      if (use->is_string()) names.push_back(use->get<std::string>());
      if (use->is_array()) {
        for (const auto& name : *use) {
          if (name.is_string()) names.push_back(name.get<std::string>());
        }
      }
      if (names.empty()) problems.push_back({file, line, "`use` names no pattern"});
      // Later names win: with a = {hp: 1, atk: 2} and b = {hp: 3}, `use: [a, b]` gives hp 3 and
      // atk 2. A pattern that is a list or a plain value replaces what was merged so far, so a
      // mapping with nothing but `use` can stand for a list.
      for (const std::string& name : names) MergeInto(merged, Pattern(name));
    }
    for (const auto& [key, item] : value.items()) {
      if (key == "use") continue;
      engine::Json expanded = Run(item);
      if (auto found = merged.find(key); found != merged.end()) {
        MergeInto(*found, expanded);
      } else {
        merged[key] = std::move(expanded);
      }
    }
    return merged;
  }

  engine::Json Pattern(const std::string& name) {
    if (std::find(using_.begin(), using_.end(), name) != using_.end()) {
      problems.push_back({file, line, "pattern \"" + name + "\" uses itself"});
      // An empty object leaves the merge as it was, so expansion can continue after the report.
      return engine::Json::object();
    }
    // Names inside a shared pattern are looked up here too, so a file's local pattern can replace
    // one that a shared pattern uses.
    const engine::Json* pattern = local.Find(name);
    if (!pattern) pattern = shared.Find(name);
    if (!pattern) {
      problems.push_back({file, line, "no pattern named \"" + name + "\""});
      return engine::Json::object();
    }
    // The name is held only while its own value expands: a pattern may be used twice side by side,
    // but a using b using a is caught at the second a. The check goes by name alone, so a local
    // pattern cannot use a shared one of the same name.
    using_.push_back(name);
    engine::Json expanded = Run(*pattern);
    using_.pop_back();
    return expanded;
  }
};

}  // namespace

engine::Json Expand(const engine::Json& value, const Patterns& local, const Patterns& shared, const std::string& file,
                    int line, std::vector<Problem>& problems) {
  Expander expander{local, shared, file, line, problems, {}};
  return expander.Run(value);
}

}  // namespace packer::tables
