// The sample players: content/players/<name>.yaml, written as a player-data message with three
// shorthands. A character may be named by its id alone, or given `level` (turned into experience) and
// `skillLevel` (every skill at that level) over the record a new character gets; `currency` and
// `inventory` may map ids to amounts. Everything is read back through the player-data message.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "packer/Packer.h"

namespace packer::tables {

// Player name to its JSON text; `characterTable` is the built CharacterStatic text.
std::map<std::string, std::string> BuildPlayers(const std::filesystem::path& content, const std::string& contentName,
                                                const std::string& characterTable, std::vector<Problem>& problems);

}  // namespace packer::tables
