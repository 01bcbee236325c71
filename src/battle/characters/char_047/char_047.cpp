/*
 * Rewards the owner for shedding Exhaust and for a full soul gauge. The core passive and passive 1
 * both listen for the removal of Exhaust and each feed their own attack modifier, with separate
 * counts and caps. The basic attack keeps no state about true damage; it asks passive 2 at the
 * time of the hit. Passive 4 works on statuses as they land and limits itself with a counter that
 * is reset at the round's end.
 */
#include "battle/characters/char_047/char_047.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;

float char_047_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  auto* second = dynamic_cast<char_047_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2));
  // Set before the damage is worked out and dealt, so both steps see the flag. An owner without
  // passive 2 deals ordinary damage.
  dmgCtx.isTrueDamage = second && second->ShouldTrueDmg();
  return Deal(target, dmgCtx, kit::TermDamage(*this, target, dmgCtx));
}

void char_047_corePassive::ReadValues() {
  m_AtkBuffPerRecover = Value(0);
  m_MaxAtkBuffPerRecover = Value(1);
}

void char_047_corePassive::OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (IsOwner(characterUnit) && !IsThisSkillDisable() && status && status->status == StatusEnum::Exhaust)
    ++m_RecoverCount;
}

float char_047_corePassive::GetModifyValue(ModifierKind) {
  if (IsThisSkillDisable()) return 0;
  // The count itself has no limit; the cap applies when the value is read. At 0.06 a recovery and
  // a cap of 0.3, four recoveries give 0.24, five reach 0.3 and a sixth adds nothing.
  return std::min(m_AtkBuffPerRecover * static_cast<float>(m_RecoverCount), m_MaxAtkBuffPerRecover);
}

void char_047_passive1::ReadValues() {
  atkIncrease = Value(0);
  maxAtkIncrease = Value(1);
  _currentAtkIncrease = 0;
}

// Here the sum is capped as it grows, and recoveries count even while the passive is disabled;
// GetModifyValue then holds the bonus back.
void char_047_passive1::OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (IsOwner(characterUnit) && status && status->status == StatusEnum::Exhaust)
    _currentAtkIncrease = std::min(_currentAtkIncrease + atkIncrease, maxAtkIncrease);
}

bool char_047_passive2::ShouldTrueDmg() {
  return !IsThisSkillDisable() && owner()->SoulValue() >= owner()->MaxSoulValue();
}

void char_047_passive3::OnSoulValueChange(CharacterUnitBase* characterUnitBase) {
  if (IsOwner(characterUnitBase) && owner()->IsSoulValueMax()) ShouldBuffBasicAttack = true;
}

void char_047_passive4::ReadValues() {
  m_DispellChance = Value(0);
  m_MaxDispellPerTurn = Count(1);
}

void char_047_passive4::OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (!IsOwner(characterUnit) || IsThisSkillDisable() || !status || status->isNotDispellable ||
      m_DispellCount >= m_MaxDispellPerTurn)
    return;
  // A failed roll does not use up the round's allowance, as the counter rises only after a
  // removal.
  if (engine::Random::Global().Range(0.0f, 1.0f) >= m_DispellChance) return;
  status->RemoveStatus();
  ++m_DispellCount;
  kit::CastExtra(owner(), SkillType::ExtraAction1, {owner()});
}

DEFINE_DESCRIPTION(char_047_basicAttack)
DEFINE_DESCRIPTION(char_047_corePassive)
DEFINE_DESCRIPTION(char_047_passive1)
DEFINE_DESCRIPTION(char_047_passive2)
DEFINE_DESCRIPTION(char_047_passive3)
DEFINE_DESCRIPTION(char_047_passive4)
DEFINE_DESCRIPTION(char_047_extraAction1)
