/*
 * Translates a character skill's prefab key into a content address and puts a maker for such keys
 * in front of the installed one. The new maker instantiates the template found at that address and
 * hands any other key, or one without a template, to its predecessor.
 */
#include "battle/characters/common/KitTemplates.h"

#include "battle/engine/director/BattleAssets.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

namespace kit {

std::optional<std::string> CharacterSkillAddress(const std::string& key) {
  static const std::string folder = "Characters/Character_";
  static const std::string suffix = ".prefab";
  const size_t at = key.find(folder);
  if (at == std::string::npos || key.size() < suffix.size() ||
      key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const size_t slash = key.rfind('/');
  if (slash == std::string::npos || slash < at) return std::nullopt;
  const std::string name = key.substr(slash + 1, key.size() - suffix.size() - slash - 1);
  const size_t digits = at + folder.size();
  const size_t digitsEnd = key.find('/', digits);
  // "Characters/Character_012.prefab" ends here: no slash follows the digits, so no character
  // folder can be cut out.
  if (digitsEnd == std::string::npos || name.empty()) return std::nullopt;
  return "characters/char_" + key.substr(digits, digitsEnd - digits) + "/" + name;
}

void InstallCharacterSkillTemplates() {
  BattleAssets::SkillMaker previous = BattleAssets::Skill();
  // The old maker is captured by value, since this assignment overwrites the one behind the
  // reference.
  BattleAssets::Skill() = [previous](engine::Node* parent, const std::string& key) -> engine::Node* {
    if (const auto address = CharacterSkillAddress(key); address && engine::Assets::Main().Has(*address)) {
      if (const auto found = engine::Template::Find(*address)) return found->Instantiate(parent);
    }
    return previous ? previous(parent, key) : nullptr;
  };
}

}  // namespace kit
