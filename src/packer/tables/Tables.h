// The game's static tables, its texts and its sample players, from the YAML that authors write to the
// files that the services and the client read:
//   content/tables/<TitleDataType>.yaml or content/tables/<TitleDataType>/*.yaml -> tables/<TitleDataType>.json
//   content/players/<name>.yaml                                                -> players/<name>.json
//   content/text/<language code>/*.yaml                                       -> text/Terms.csv
// A table file is the table itself (a list of records, or one object), or a mapping with `rows` and
// local `patterns`. Any mapping may `use` one or more patterns (those of its file, then the shared ones
// of content/tables/patterns/): the patterns are merged in order and the mapping's own keys override
// them, objects merging key by key. Character rows are written as a roster line with a `kit` of value
// ranges; the skills, level-up costs, breakthrough steps and mind skills follow from shared rules.
// Every record is read back through the data model, so an unknown field or a value of the wrong shape
// is reported with its file and line.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "packer/Packer.h"

namespace packer {

struct BuiltTables {
  // The JSON text of each table, by TitleDataType name.
  std::map<std::string, std::string> tables;
  // Player name ("new", "veteran") to its JSON text.
  std::map<std::string, std::string> players;
  // The terms as one CSV text, a column per language.
  std::string terms;
  std::vector<Problem> problems;
};

// Builds everything from a content folder, writing nothing.
BuiltTables BuildTables(const std::filesystem::path& content);

// Builds and writes the files under `output`; a file whose text is unchanged is left alone.
void PackTables(const std::filesystem::path& content, const std::filesystem::path& output,
                std::vector<Problem>& problems);

// True for the content folders that this step packs instead of the bundles.
bool IsTableSource(const std::string& relative);

}  // namespace packer
