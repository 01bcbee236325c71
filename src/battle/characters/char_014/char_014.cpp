/*
 * Reacts to round, skill, death and damage events to protect the owner and punish weakened
 * targets. State lasting longer than one event sits in small fields, such as a stack count or a
 * flag, which a later event resets.
 */
#include "battle/characters/char_014/char_014.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"

void KitRoundHardening::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  kit::RegisterScript(*this);
  // The level is clamped to the table: with five entries, level 7 reads entry 4. An empty table
  // must be skipped, since its upper bound would be -1.
  if (!dmgReduceLv.empty())
    dmgReducePerStack = dmgReduceLv[static_cast<size_t>(std::clamp(_skillLevel, 0, int(dmgReduceLv.size()) - 1))];
}

void char_014_passive2::ReadValues() {
  m_StartRound = Count(0);
  m_Heal = Value(1);
}

void char_014_passive2::OnEndRound() {
  BattleManager* director = battleManagerOrNull();
  if (IsThisSkillDisable() || !director || director->roundCount < m_StartRound) return;
  kit::Heal(owner(), owner(), m_Heal * owner()->GetHpMax());
}

void char_014_passive4::ReadValues() {
  m_HpCheck = Value(0);
  m_Dmg = Value(1);
}

void char_014_passive4::OnSkillEnd(QvActiveSkill* skill, UnitList& target) {
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  // Excluding the owner as caster also keeps the strikes cast below from setting off further
  // strikes.
  if (!caster || IsOwner(caster) || IsThisSkillDisable() || caster->IsSelfTeam() != owner()->IsSelfTeam() ||
      !dynamic_cast<QvAttackSkill*>(skill))
    return;
  auto* strike = dynamic_cast<char_014_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1));
  UnitList seen;
  // Works on a copy of the targets, and seen limits a unit listed twice to one strike. At 0.35, a
  // unit with 300 of 1000 HP is struck, one with 360 is not, and a dead one is skipped.
  for (const auto& entry : UnitList(target)) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit || ListContains(seen, unit)) continue;
    seen.emplace_back(unit);
    if (unit->curHpPercentage() > m_HpCheck || unit->hp() <= 0 || unit->IsDead()) continue;
    // The share must be set before the cast that uses it.
    if (strike) strike->SetAtk(m_Dmg);
    kit::CastExtra(owner(), SkillType::ExtraAction1, {unit});
  }
}

// The flag lets one death through until OnSkillEnd, which clears it at the end of any skill.
void char_014_corePassive::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!charUnit || charUnit->team() != owner()->team() || m_IsTriggered || IsThisSkillDisable() || IsOwner(charUnit))
    return;
  owner()->AddRageValue(charUnit->rageValue(), true);
  m_IsTriggered = true;
}

void char_014_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  m_IsActive = true;
}

void char_014_soulSkill::OnDamageBeforeDefend(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get()) || !m_IsActive) return;
  // With 1000 maximum HP and 0.42, a hit of 700 becomes 420, one of 300 passes unchanged, and a
  // negative one becomes 0.
  dmgData.finalReceiveDamage =
      dmgData.finalReceiveDamage < 0 ? 0 : std::min(dmgData.finalReceiveDamage, m_MaxDmgTake * owner()->GetHpMax());
}

DEFINE_DESCRIPTION(char_014_basicAttack)
DEFINE_DESCRIPTION(char_014_rage)
DEFINE_DESCRIPTION(char_014_extraAction1)
DEFINE_DESCRIPTION(KitRoundHardening)
DEFINE_DESCRIPTION(char_014_passive1)
DEFINE_DESCRIPTION(char_014_passive3)
DEFINE_DESCRIPTION(char_014_passive2)
DEFINE_DESCRIPTION(char_014_passive4)
DEFINE_DESCRIPTION(char_014_corePassive)
DEFINE_DESCRIPTION(char_014_soulSkill)
