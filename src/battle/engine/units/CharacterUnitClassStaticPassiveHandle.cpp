/*
 * Turns battle events into rage for one owning unit, with trigger and amount chosen by the duty
 * copied at set-up. InitClassStaticPassive has to run first: until then the owner is empty and the
 * handlers return without effect. The skill-end registration made there lasts until OnDestroy
 * withdraws it.
 */
#include "battle/engine/units/CharacterUnitClassStaticPassiveHandle.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"

namespace {
using Duty = Ulmar::Korvex::PlayfabConstants::Duty;
using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
using Role = BattleViewEnum::SkillType;
}  // namespace

// The duty is read once, so a later change on the unit is not followed. A null unit leaves
// Duty::None and an empty owner.
void CharacterUnitClassStaticPassiveHandle::InitClassStaticPassive(CharacterUnitBase* unit) {
  owner = unit;
  duty = unit ? unit->duty : Duty::None;
  if (BattleManager* director = BattleManager::instance()) {
    // The cast picks the ISkillEnd base, whose address can differ from the object's own under
    // multiple inheritance; OnDestroy must pass the same pointer.
    director->gameEvent->RegisterEvent(static_cast<ISkillEnd*>(this));
  }
}

void CharacterUnitClassStaticPassiveHandle::OnDestroy() {
  if (BattleManager* director = BattleManager::instance()) {
    director->gameEvent->UnregisterEvent(static_cast<ISkillEnd*>(this));
  }
}

void CharacterUnitClassStaticPassiveHandle::OnCharacterInitAfter(CharacterUnitBase* unit) {
  CharacterUnitBase* self = owner.Get();
  if (!self || unit != self) return;
  if (duty == Duty::Caster) self->AddRageValue(static_cast<float>(nerfInitialRage), true);
  if (duty == Duty::Healer) self->AddRageValue(static_cast<float>(supportInitialRage), true);
}

void CharacterUnitClassStaticPassiveHandle::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* self = owner.Get();
  QvSkill* skill = damageData.skill.Get();
  if (!self || !skill || duty != Duty::Tank || !damageData.target.Is(self)) return;
  if (skill->skillType == SkillType::BasicAttack || skill->skillType == SkillType::Rage ||
      skill->skillType == SkillType::SoulSkill) {
    self->AddRageValue(static_cast<float>(defenderRageGainPerTeammateHurt), true);
  }
}

void CharacterUnitClassStaticPassiveHandle::OnSkillEnd(QvActiveSkill* skill, UnitList& targets) {
  CharacterUnitBase* self = owner.Get();
  // The cast also gives null for a null skill, so the code below can dereference it.
  if (!self || !dynamic_cast<QvAttackSkill*>(skill)) return;
  CharacterUnitBase* caster = skill->owner();
  const bool sameSide = caster && caster->team() == self->team();
  switch (duty) {
    case Duty::Attacker:
      if (skill->skillClass == Role::BasicAttack && caster == self) {
        self->AddRageValue(static_cast<float>(attackerAdditionalBasicAttackRageGain), true);
      }
      break;
    case Duty::Healer:
      // The caster is tested as well because sameSide is also false when there is none.
      if ((skill->skillClass == Role::BasicAttack || skill->skillClass == Role::Rage ||
           skill->skillType == SkillType::SoulSkill) &&
          caster && !sameSide) {
        // Paid per entry other than the owner: three targets, one of them the owner, give 2 x 50 =
        // 100 rage.
        for (const auto& target : targets) {
          if (!target.Is(self)) self->AddRageValue(static_cast<float>(supportRageGainPerTeammateBasicAttack), true);
        }
      }
      break;
    case Duty::Ranger:
      // The owner's own basic attack earns nothing here, but its own extra action counts like a
      // teammate's.
      if (skill->skillClass == Role::BasicAttack && sameSide && caster != self) {
        self->AddRageValue(static_cast<float>(rangerRageGainPerTeammateBasicAttack), true);
      } else if (skill->skillClass == Role::ExtraAction && sameSide) {
        self->AddRageValue(static_cast<float>(rangeRageGainWhenSelfOrTeammateExtraAttack), true);
      }
      break;
    default:
      break;
  }
}

DEFINE_DESCRIPTION(CharacterUnitClassStaticPassiveHandle)
