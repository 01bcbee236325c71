// Where the battle finds a character's skill templates: the slot template
// "Characters/Character_NNN/Skill/char_NNN_Slot.prefab" is the content template
// "characters/char_NNN/char_NNN_Slot". `Install` puts this in front of the battle's skill maker.
#pragma once

#include <optional>
#include <string>

namespace kit {

// The content address of a character skill's template key; none for other keys.
std::optional<std::string> CharacterSkillAddress(const std::string& key);
// Makes character skills from their templates; every other key goes to the maker installed before.
void InstallCharacterSkillTemplates();

}  // namespace kit
