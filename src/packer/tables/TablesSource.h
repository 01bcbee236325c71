// The pieces shared by the table steps: a YAML file with its lines, the pattern merge, and the report of
// a problem at a row.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "packer/Packer.h"
#include "packer/YamlJson.h"

namespace packer::tables {

struct SourceFile {
  std::string file;  // "content/tables/CharacterStatic.yaml"
  YamlDocument document;
};

// Reads and parses every YAML file under `folder`, in path order; unreadable or malformed files become
// problems. `contentName` is the content folder's own name, which starts every reported path.
std::vector<SourceFile> ReadSources(const std::filesystem::path& folder, const std::string& contentName,
                                    std::vector<Problem>& problems);

// Named values that mappings `use`. Local patterns (of one file) are looked up before shared ones.
class Patterns {
 public:
  void Add(const std::string& name, engine::Json value, const std::string& file, int line,
           std::vector<Problem>& problems);
  const engine::Json* Find(const std::string& name) const;

 private:
  struct Entry {
    engine::Json value;
    std::string file;
  };
  std::map<std::string, Entry> entries_;
};

// Resolves every `use` in a value: the named patterns (themselves expanded) are merged in order, then
// the mapping's own keys on top. Unknown and circular names are reported at `line` of `file`.
engine::Json Expand(const engine::Json& value, const Patterns& local, const Patterns& shared, const std::string& file,
                    int line, std::vector<Problem>& problems);

// `over` laid on `base`: objects merge key by key, anything else replaces.
void MergeInto(engine::Json& base, const engine::Json& over);

}  // namespace packer::tables
