/*
 * Feeds passive skills into a unit's modifier table and, for some, onto the battle event bus. A
 * typical SkillSetup lets QvSkill bind the owner and level, registers the object with the owner
 * and stores the skill's first value for GetModifyValue to return later. The damage modifiers
 * change a QvDamageData record in place instead, and the two rage passives answer bus events with
 * AddRageValue. QvStateModPassive gathers modifier components from its node and registers them as
 * a group. What setup put into the table or on the bus, Unregister has to take out again.
 */
#include "battle/skills/passives/QvStatModifiers.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/scene/Node.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
// Reads a per-level table without running off its ends: an empty table gives 0, and an index
// outside it takes the nearest entry. With {0.08, 0.24}, index -1 gives 0.08 and index 5 gives
// 0.24.
float At(const std::vector<float>& values, int index) {
  if (values.empty()) return 0;
  return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}
}  // namespace

// QvRegisteredPassive is no IModifier itself. The dynamic_cast crosses over to the interface that
// the concrete subclass adds, so such a subclass must implement one.
void QvRegisteredPassive::RegisterOnOwner() {
  if (CharacterUnitBase* unit = owner()) unit->RegisterModify(dynamic_cast<IModifier*>(this));
}

void QvRegisteredPassive::Unregister() {
  if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(dynamic_cast<IModifier*>(this));
}

void QvModifierOnOwner::Unregister() {
  if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(dynamic_cast<IModifier*>(this));
}

void QvAtkMultiModifier::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RegisterOnOwner();
  m_Atk = GetSkillValue(0);
}

void QvAtkMultiDataModifier::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (owner) {
    owner->RegisterModify(this);
    // From here on `skill` is the owner's passive of type skillType, whose level picks the entry
    // in DamageDataModify. If the owner has none, the damage stays as it was.
    skill = owner->GetPassiveSkill(skillType);
  }
}

void QvAtkMultiDataModifier::DamageDataModify(QvDamageData& record) {
  if (!dynamic_cast<QvAttackSkill*>(record.skill.Get()) || !skill) return;
  const float r = At(modifierValuePerLevel, skill->skillLevel());
  const float before = record.finalReceiveDamage;
  // The bonus is a share of originDamage, so earlier changes to finalReceiveDamage are kept but
  // not scaled: 150 received, 200 origin and r = 0.5 give 150 + 100 = 250.
  record.finalReceiveDamage += r * record.originDamage;
  record.AddModiyContent("QvAtkMultiModifier ExDmg : {0}x{1} = {2}", before, r, record.finalReceiveDamage);
}

float QvCritChanceModifier::GetModifyValue(ModifierKind) {
  return At(valuePerLevel, skillLevel());
}

void QvDamageModifier::ReceiveDamageModify(QvDamageData& record) {
  const float before = record.finalReceiveDamage;
  // Scales whatever the record holds by now, so its order among modifiers that add matters: 100
  // with dmgModVal -0.2 becomes 80.
  record.finalReceiveDamage *= 1 + dmgModVal;
  record.AddModiyContent("damage mod : {0} * (1 + {2}) = {1}", before, record.finalReceiveDamage, dmgModVal);
}

void QvDefConstModifier::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<ICharacterDeathBefore*>(this));
  RegisterOnOwner();
  modifierValue = GetSkillValue(0);
}

// Undoes both registrations made in SkillSetup; if either stayed, the bus or the owner's table
// would go on reaching this object.
void QvDefConstModifier::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<ICharacterDeathBefore*>(this));
  QvRegisteredPassive::Unregister();
}

// Units are matched by battle id, so another unit's death leaves the bonus in place.
void QvDefConstModifier::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* mine = owner();
  if (unit && mine && unit->characterBattleId == mine->characterBattleId) Unregister();
}

void QvMaxHpMultiModifier::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (!owner) return;
  owner->RegisterModify(this);
  modifierValue = GetSkillValue(0);
  // Raises current HP along with the maximum: a value of 0.1 with GetHpMax at 1000 gives
  // HPChange(100). modifierValue has to be stored first, as the product uses it.
  owner->HPChange(modifierValue * owner->GetHpMax());
}

float QvStaticStateModPassive::ByLevel(const std::vector<float>& values) const {
  // Levels count from 1 and tables from 0: level 1 reads entry 0, level 3 and above entry 2, and
  // level 0 or less entry 0 as well. At clamps once more for a table with fewer than three
  // entries.
  return At(values, std::clamp(_Level - 1, 0, 2));
}

void QvDefMultiModifier::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RegisterOnOwner();
  _Level = skillLevel;
}

float QvDefMultiModifier::GetModifyValue(ModifierKind) {
  return At(valuePerLevel, skillLevel());
}

void QvLifeUp::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RegisterOnOwner();
  _Level = skillLevel;
}

float QvLifeUp::GetModifyValue(ModifierKind) {
  return At(modifierValuePerLevel, skillLevel());
}

void QvOverallUp::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RegisterOnOwner();
  _Level = skillLevel;
  modifierValue = GetSkillValue(0);
  if (owner) owner->HPChange(modifierValue * owner->GetHpMax());
}

void QvSpdUp::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RegisterOnOwner();
  m_Spd = GetSkillValue(0);
}

void QvStateModPassive::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  qvModifiers.clear();
  engine::Node* node = GetNode();
  if (!node) return;
  for (QvModifier* modifier : node->GetComponentsInChildren<QvModifier>(true)) {
    // A component is set up and registered once per pass, even if the search returns it twice.
    if (std::any_of(qvModifiers.begin(), qvModifiers.end(), [modifier](const auto& held) { return held.Is(modifier); }))
      continue;
    qvModifiers.emplace_back(modifier);
    // Comes before the registration, so the component is tied to this passive by the time the
    // owner's table can ask it for a value.
    modifier->ModifierSetup(this);
    if (auto* asModifier = dynamic_cast<IModifier*>(modifier); asModifier && owner) owner->RegisterModify(asModifier);
  }
}

void QvStateModPassive::Unregister() {
  CharacterUnitBase* unit = owner();
  if (!unit) return;
  // Works from the list made at setup and skips empty references and components that are no
  // IModifier. The list itself is kept.
  for (const auto& held : qvModifiers) {
    if (auto* asModifier = dynamic_cast<IModifier*>(held.Get())) unit->UnregisterModifier(asModifier);
  }
}

void QvGainRage_Defender::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IDamageAfter*>(this));
}

void QvGainRage_Defender::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<IDamageAfter*>(this));
}

void QvGainRage_Defender::OnDamageAfter(QvDamageData& record) {
  CharacterUnitBase* mine = owner();
  QvSkill* skill = record.skill.Get();
  if (!mine || mine->IsDead() || !record.target.Is(mine) || !skill) return;
  // Paid per damage record, so a basic attack with two records on the owner gives 300.
  if (skill->skillClass == BattleViewEnum::SkillType::BasicAttack) mine->AddRageValue(150, true);
}

void QvGainRage_Support::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IAttackEnd*>(this));
}

void QvGainRage_Support::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<IAttackEnd*>(this));
}

void QvGainRage_Support::OnAttackEnd(QvAttackSkill* skill) {
  CharacterUnitBase* mine = owner();
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  // Only the team is compared, so the owner's own basic attacks count as well.
  if (!mine || !caster || caster->team() != mine->team()) return;
  if (skill->skillClass == BattleViewEnum::SkillType::BasicAttack) mine->AddRageValue(50, true);
}

DEFINE_DESCRIPTION(QvRegisteredPassive)
DEFINE_DESCRIPTION(QvAtkMultiModifier)
DEFINE_DESCRIPTION(QvModifierOnOwner)
DEFINE_DESCRIPTION(QvAtkMultiDataModifier)
DEFINE_DESCRIPTION(QvCritChanceModifier)
DEFINE_DESCRIPTION(QvDefConstModifier)
DEFINE_DESCRIPTION(QvFinalDamageIncreaseModifier)
DEFINE_DESCRIPTION(QvFinalDamageReduceModifier)
DEFINE_DESCRIPTION(QvSpdMultiModifter)
DEFINE_DESCRIPTION(QvMaxHpMultiModifier)
DEFINE_DESCRIPTION(QvStaticStateModPassive)
DEFINE_DESCRIPTION(QvDefMultiModifier)
DEFINE_DESCRIPTION(QvLifeUp)
DEFINE_DESCRIPTION(QvOverallUp)
DEFINE_DESCRIPTION(QvSpdUp)
DEFINE_DESCRIPTION(QvDMG_REDUp)
DEFINE_DESCRIPTION(QvFinalDMGUp)
DEFINE_DESCRIPTION(QvFinalREDUp)
DEFINE_DESCRIPTION(QvLift_DEFUp)
DEFINE_DESCRIPTION(QvStateModPassive)
DEFINE_DESCRIPTION(QvGainRage_Defender)
DEFINE_DESCRIPTION(QvGainRage_Support)
