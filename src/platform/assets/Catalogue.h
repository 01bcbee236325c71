// The asset catalogue: every logical address (a template "kit/Label", a picture "art/icons/Coin") maps to an
// entry of a bundle, whatever its source file was called. Labels group addresses for downloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"

namespace engine {

struct CatalogueEntry {
  std::string bundle;  // the bundle's name
  std::string entry;   // the entry inside the bundle
  std::string kind;    // "template", "svg", "json", "csv", "sound"...
  uint64_t size = 0;
  std::vector<std::string> labels;
  DESCRIBE_STRUCT(CatalogueEntry, bundle, entry, kind, size, labels)
};

struct BundleInfo {
  std::string file;    // relative to the content folder
  std::string sha256;  // of the whole file
  uint64_t size = 0;
  DESCRIBE_STRUCT(BundleInfo, file, sha256, size)
};

struct Catalogue {
  std::string version;
  OrderedMap<std::string, CatalogueEntry> entries;
  OrderedMap<std::string, BundleInfo> bundles;
  DESCRIBE_STRUCT(Catalogue, version, entries, bundles)
};

}  // namespace engine
