// Character rows as authors write them: a roster line (class, colour, morality, rarity, stats, profile
// fields) and a `kit` of value ranges per skill slot. The rest of the record follows the rules of the
// default character generator: every kit slot becomes a skill "char_NNN_Slot" with one level-up entry per
// level 1 to 7 (values rising from level 1 to level 6, level 7 holding level 6's, which is what the battle
// reads for it; costs by the colour and the morality), the breakthrough steps take the rarity's piece and
// crown counts, and the mind groups list the class's skills.
#pragma once

#include <string>
#include <vector>

#include "packer/Packer.h"
#include "packer/tables/TablesSource.h"

namespace packer::tables {

// The rows that the roster adds to other tables.
struct RosterExtras {
  engine::Json skills = engine::Json::array();  // SkillStatic rows
  engine::Json pieces = engine::Json::array();  // InventoryStatic rows of the character pieces
};

// Expands one character row in place; problems are reported at `line` of `file`.
void ExpandCharacter(engine::Json& row, RosterExtras& extras, const std::string& file, int line,
                     std::vector<Problem>& problems);

}  // namespace packer::tables
