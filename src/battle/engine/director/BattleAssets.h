// Where the battle gets the objects it builds from templates: units, skills, figures and effects. Each is a
// replaceable maker, so that the battle runs on whatever provides them (the template loader in the game,
// C++ makers in tests and tools). A maker that has nothing for a key returns null, which the callers
// treat as a missing template.
#pragma once

#include "rules/general/EnumText.h"

#include <functional>
#include <memory>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"

namespace engine {
class Node;
class SkeletonData;
}  // namespace engine
class BattleManager;
class CharacterUnitBase;

struct BattleAssets {
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

  // Makes the object of a unit template (a side's template for owned characters or for enemies, by its
  // address) under `parent`; the side takes the unit component the object carries. Null: no such template.
  using UnitMaker = std::function<engine::Node*(engine::Node* parent, const std::string& templateAddress)>;
  // Makes the object of a skill template under the unit's object: the character skill of a slot, a mind
  // passive, a common potential, a mythos or a gear-set skill, named by its template key.
  using SkillMaker = std::function<engine::Node*(engine::Node* parent, const std::string& key)>;
  // Makes an effect object by its path under `parent` (null: the battle's effect root).
  using EffectMaker = std::function<engine::Node*(engine::Node* parent, const std::string& path)>;
  // One skill template the battle asks for: the asset operation that loads it and that operation's arguments.
  struct SkillRequest {
    enum class Kind { CharacterSkill, MindPassive, CommonPotential, Mythos, Gear };
    Kind kind = Kind::CharacterSkill;
    // The character's three-digit number, for a character skill and a mind passive.
    std::string characterId;
    // The slot's name (a character skill), or the skill id, the mythos id or the gear-set skill id.
    std::string name;
    // The template's asset key.
    std::string Key() const;
  };
  // Loads a skill template and, once it has arrived, makes its instance under `parent` (the task answers null
  // when there is no template). The default takes the skill maker's object at once; the asset manager puts its
  // getters in front.
  using SkillLoader = std::function<engine::Task<engine::Node*>(engine::Node* parent, SkillRequest request)>;
  // Loads an effect template by its path and, once it has arrived, makes its object under `parent` (null: none).
  // The default takes the effect maker's object at once; the asset manager puts its getter in front.
  using EffectLoader = std::function<engine::Task<engine::Node*>(engine::Node* parent, std::string path)>;
  // Loads the skeleton data of a unit's figure by the character's three-digit number (null: none). The
  // default reads the content at the data's address; the asset manager puts its own load in front.
  using SkeletonLoader =
      std::function<engine::Task<std::shared_ptr<const engine::SkeletonData>>(std::string formattedId)>;

  static UnitMaker& Unit();
  static SkillMaker& Skill();
  static SkillLoader& LoadSkill();
  static SkeletonLoader& LoadSkeleton();
  static EffectMaker& Effect();
  static EffectLoader& LoadEffect();
  // Back to the defaults: plain unit objects, no skills, no effects, loads at once.
  static void Reset();
  // The game's unit maker: an instance of the template at the address.
  static engine::Node* InstantiateUnitTemplate(engine::Node* parent, const std::string& templateAddress);
  // The default unit maker, for tools and tests that have no templates: an object named as the template's
  // instance ("battle/EnemyUnit" gives "EnemyUnit(Clone)") with the unit component of the template's name and the
  // parts its set-up binds (pointer handle, target line, a first-generation bar group with its bar).
  static engine::Node* MakePlainUnit(engine::Node* parent, const std::string& templateAddress);
  // The director of a battle scene made without templates (tools and tests): on `root`, with the event bus,
  // the action-event queue, the effects manager and the resource counters beside it and the round banner
  // after it, as the battle view's template has them.
  static BattleManager* MakePlainDirector(engine::Node* root);
  // The default skill load: the skill maker's object for the request's key, at once.
  static engine::Task<engine::Node*> MakeAtOnce(engine::Node* parent, SkillRequest request);
  // The default effect load: the effect maker's object for the path, at once.
  static engine::Task<engine::Node*> MakeEffectAtOnce(engine::Node* parent, std::string path);

  // Template keys.
  static std::string CharacterSkillKey(const std::string& formattedId, SkillType slot);
  static std::string CharacterSkillKeyById(const std::string& formattedId, const std::string& skillId);
  static std::string CommonPotentialSkillKey(const std::string& skillId);
  static std::string MythosSkillKey(const std::string& mythosId);
  static std::string GearSkillKey(const std::string& gearSkillId);
  static std::string SkeletonDataKey(const std::string& formattedId);
};
