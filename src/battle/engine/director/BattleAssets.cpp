#include "battle/engine/director/BattleAssets.h"

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "platform/scene/Node.h"

namespace {
CharacterUnitBase* MakePlainUnit(engine::Node* parent, bool enemy) {
  engine::Node* node = parent->AddChild(enemy ? "EnemyUnit(Clone)" : "CharacterUnit(Clone)");
  if (enemy) return node->AddComponent<EnemyUnit>();
  return node->AddComponent<CharacterUnit>();
}

// The skill maker's object, as a load that has arrived at once.
engine::Task<engine::Node*> MadeAtOnce(engine::Node* parent, std::string key) {
  co_return BattleAssets::Skill()(parent, key);
}
}  // namespace

BattleAssets::UnitMaker& BattleAssets::Unit() {
  static UnitMaker maker = &MakePlainUnit;
  return maker;
}
BattleAssets::SkillMaker& BattleAssets::Skill() {
  static SkillMaker maker = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  return maker;
}
BattleAssets::SkillLoader& BattleAssets::LoadSkill() {
  static SkillLoader loader = &MadeAtOnce;
  return loader;
}
BattleAssets::EffectMaker& BattleAssets::Effect() {
  static EffectMaker maker = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  return maker;
}
void BattleAssets::Reset() {
  Unit() = &MakePlainUnit;
  Skill() = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
  LoadSkill() = &MadeAtOnce;
  Effect() = [](engine::Node*, const std::string&) -> engine::Node* { return nullptr; };
}

namespace {
const char* kRoot = "Assets/+Project+/AssetsForAddressable/";
}

std::string BattleAssets::CharacterSkillKey(const std::string& formattedId, SkillType slot) {
  return std::string(kRoot) + "Characters/Character_" + formattedId + "/Skill/char_" + formattedId + "_" +
         EnumText(slot) + ".prefab";
}
std::string BattleAssets::CharacterSkillKeyById(const std::string& formattedId, const std::string& skillId) {
  return std::string(kRoot) + "Characters/Character_" + formattedId + "/Skill/" + skillId + ".prefab";
}
std::string BattleAssets::CommonPotentialSkillKey(const std::string& skillId) {
  return std::string(kRoot) + "Skill/CommonPotentialSkill/" + skillId + ".prefab";
}
std::string BattleAssets::MythosSkillKey(const std::string& mythosId) {
  return std::string(kRoot) + "Skill/MythosSkill/" + mythosId + ".prefab";
}
std::string BattleAssets::GearSkillKey(const std::string& gearSkillId) {
  return std::string(kRoot) + "Skill/GearSkill/" + gearSkillId + ".prefab";
}
