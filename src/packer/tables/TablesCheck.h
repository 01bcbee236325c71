// The cross-table part of the content check: every id that a record names (a stage's enemies, a reward's
// item, a schedule's pool, a character's skills and costs, a player's characters and gear) must be held
// by the table it belongs to. A dangling id is reported at the file and line of the record that names it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "packer/Packer.h"

namespace packer::tables {

// (table kind, record key) to where the record was written.
using Origins = std::map<std::pair<std::string, std::string>, std::pair<std::string, int>>;

void CheckReferences(const std::map<std::string, std::string>& tables,
                     const std::map<std::string, std::string>& players, const Origins& origins,
                     const std::string& contentName, std::vector<Problem>& problems);

}  // namespace packer::tables
