/*
 * Turns skill-end events into rage for the unit that holds the potential. The base class puts
 * itself on the event bus at setup, and OnSkillEnd forwards to the virtual OnSkillEndHandler,
 * where a subclass first sends the not-effective case to CommonHandler. Otherwise it applies its
 * own amounts, with OwnBasicAttack, FromOtherSide and HasRecords as its tests. The rage is paid
 * through Gain, which does nothing without an owner. Unregister takes the skill off the bus again.
 */
#include "battle/skills/passives/QvRageGainPotentials.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

// Always on the bus: the flags are read at each event, so an unlock during the battle counts at once.
void QvPSCommonRageGain::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                        bool activated, int slot) {
  // The base stores the flags and binds the owner first, since the handlers read both once the
  // skill is on the bus.
  QvMindSkill::SetupMindSkill(owner, std::move(skillId), level, unlocked, activated, slot);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<ISkillEnd*>(this));
}

void QvPSCommonRageGain::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<ISkillEnd*>(this));
}

void QvPSCommonRageGain::Gain(int amount) {
  if (CharacterUnitBase* unit = owner()) unit->AddRageValue(static_cast<float>(amount), true);
}

bool QvPSCommonRageGain::OwnBasicAttack(const QvActiveSkill* skill) const {
  return skill && skill->owner() == owner() && skill->skillType == SkillType::BasicAttack;
}

bool QvPSCommonRageGain::FromOtherSide(const QvActiveSkill* skill) const {
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  return caster && owner() && caster->team() != owner()->team();
}

// False for a skill that is no QvAttackSkill as well as for an attack without damage data.
bool QvPSCommonRageGain::HasRecords(QvActiveSkill* skill) {
  auto* attack = dynamic_cast<QvAttackSkill*>(skill);
  return attack && !attack->GetAllDamageData().empty();
}

void QvPSCommonRageGain::CommonHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!skill || !dynamic_cast<QvAttackSkill*>(skill)) return;
  // The own attack is tested first: a unit that is both caster and target gets 400 at the default
  // values, not 550.
  if (OwnBasicAttack(skill)) {
    Gain(rageGainValPerAttack);
  } else if (skill->skillType == SkillType::BasicAttack && ListContains(targets, owner())) {
    Gain(rageGainValPerDamage);
  }
}

void QvPSCommonRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (IsEffective()) return;
  CommonHandler(skill, targets);
}

void QvPSAttackerRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!IsEffective()) return CommonHandler(skill, targets);
  if (!dynamic_cast<QvAttackSkill*>(skill)) return;
  // By default 200 + 400 = 600, and nothing when the attack left no damage records.
  if (OwnBasicAttack(skill) && HasRecords(skill)) Gain(additionRageGainValPerAttack + rageGainValPerAttack);
}

void QvPSCasterRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!IsEffective()) return CommonHandler(skill, targets);
  if (dynamic_cast<QvAttackSkill*>(skill) && OwnBasicAttack(skill)) Gain(rageGainValPerAttack);
}

void QvPSCasterRageGain::OnBattleStart() {
  if (isTriggered || !isActivated) return;
  isTriggered = true;
  Gain(rageGainValWhenBattleStart);
}

void QvPSHealerRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!IsEffective()) return CommonHandler(skill, targets);
  if (!dynamic_cast<QvAttackSkill*>(skill)) return;
  // Tested before the team, because the caster is on its own team too and would otherwise get 50
  // instead of 400.
  if (OwnBasicAttack(skill)) {
    Gain(rageGainValPerAttack);
  } else if (skill->skillType == SkillType::BasicAttack && skill->owner() && owner() &&
             skill->owner()->team() == owner()->team()) {
    Gain(rageGainValPerTeammateBasicAttack);
  }
}

void QvPSRangeRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!IsEffective()) return CommonHandler(skill, targets);
  if (!dynamic_cast<QvAttackSkill*>(skill)) return;
  // The enemy branch below takes any type of attack skill, not just basic ones, and pays once per
  // skill however many units it hit.
  if (OwnBasicAttack(skill)) {
    Gain(rageGainValPerAttack);
  } else if (FromOtherSide(skill) && HasRecords(skill)) {
    Gain(rageGainValPerEnemyAttack);
  }
}

void QvPSTankRageGain::OnSkillEndHandler(QvActiveSkill* skill, UnitList& targets) {
  if (!IsEffective()) return CommonHandler(skill, targets);
  if (!dynamic_cast<QvAttackSkill*>(skill)) return;
  if (OwnBasicAttack(skill)) {
    Gain(rageGainValPerAttack);
    return;
  }
  if (!FromOtherSide(skill) || !HasRecords(skill)) return;
  // Summed over the target list and paid in one call: an enemy attack on the owner and two
  // teammates gives 50 + 25 + 25 = 100 at the defaults.
  int total = 0;
  for (const auto& target : targets) {
    total += target.Is(owner()) ? selfRageGainValPerDamage : teammateRageGainValPerDamage;
  }
  Gain(total);
}

DEFINE_DESCRIPTION(QvPSCommonRageGain)
DEFINE_DESCRIPTION(QvPSAttackerRageGain)
DEFINE_DESCRIPTION(QvPSCasterRageGain)
DEFINE_DESCRIPTION(QvPSHealerRageGain)
DEFINE_DESCRIPTION(QvPSRangeRageGain)
DEFINE_DESCRIPTION(QvPSTankRageGain)
