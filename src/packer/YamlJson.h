// YAML content to the JSON the game reads, keeping the line of every key so that the content check can
// name file and line. Quoted scalars stay text; plain ones become null, booleans and numbers when they
// read as such.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/JsonTree.h"

namespace packer {

struct YamlDocument {
  engine::Json json;
  // The 1-based line of each key path (keys joined by '/').
  std::map<std::string, int> lines;

  // The line of the deepest part of `keys` that exists (the document's first line when none does).
  int LineOf(const std::vector<std::string>& keys) const;
};

// Throws std::runtime_error("LINE: message") for malformed YAML.
YamlDocument ParseYaml(const std::string& text);

}  // namespace packer
