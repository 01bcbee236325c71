// Where the battle gets the objects it builds from templates: units, skills and effects. Each is a
// replaceable maker, so that the battle runs on whatever provides them (the template loader in the game,
// C++ makers in tests and tools). A maker that has nothing for a key returns null, which the callers
// treat as a missing template.
#pragma once

#include "rules/general/EnumText.h"

#include <functional>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"

namespace engine {
class Node;
}
class CharacterUnitBase;

struct BattleAssets {
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

  // Makes a unit object (a player character's or an enemy's template) under `parent`; returns its unit.
  using UnitMaker = std::function<CharacterUnitBase*(engine::Node* parent, bool enemy)>;
  // Makes the object of a skill template under the unit's object: the character skill of a slot, a mind
  // passive, a common potential, a mythos or a gear-set skill, named by its template key.
  using SkillMaker = std::function<engine::Node*(engine::Node* parent, const std::string& key)>;
  // Makes an effect object by its path under `parent` (null: the battle's effect root).
  using EffectMaker = std::function<engine::Node*(engine::Node* parent, const std::string& path)>;
  // Loads the skill template of a key and, once it has arrived, makes its object under `parent` (the task
  // answers null when there is no template). The default takes the skill maker's object at once.
  using SkillLoader = std::function<engine::Task<engine::Node*>(engine::Node* parent, std::string key)>;

  static UnitMaker& Unit();
  static SkillMaker& Skill();
  static SkillLoader& LoadSkill();
  static EffectMaker& Effect();
  // Back to the defaults: plain unit objects, no skills, no effects, loads at once.
  static void Reset();

  // Template keys.
  static std::string CharacterSkillKey(const std::string& formattedId, SkillType slot);
  static std::string CharacterSkillKeyById(const std::string& formattedId, const std::string& skillId);
  static std::string CommonPotentialSkillKey(const std::string& skillId);
  static std::string MythosSkillKey(const std::string& mythosId);
  static std::string GearSkillKey(const std::string& gearSkillId);
};
