// Rage by a unit's class: attackers after their basic attacks, tanks when hit, healers and casters from
// the start and healers when teammates are hit, rangers from teammates' attacks and extra actions.
// The rage-gain potentials give the same rage, so the battle attaches this handle to no unit; it is kept
// for battles that want class rage instead.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/scene/Component.h"

class CharacterUnitClassStaticPassiveHandle : public engine::Component,
                                              public ICharacterInitAfter,
                                              public IDamageAfter,
                                              public ISkillEnd {
 public:
  void InitClassStaticPassive(CharacterUnitBase* owner);
  void OnCharacterInitAfter(CharacterUnitBase* unit) override;
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;

  int attackerAdditionalBasicAttackRageGain = 200;
  int supportRageGainPerTeammateBasicAttack = 50;
  int defenderRageGainPerTeammateHurt = 150;
  int supportInitialRage = 400;
  int nerfInitialRage = 400;
  int rangerRageGainPerTeammateBasicAttack = 50;
  int rangeRageGainWhenSelfOrTeammateExtraAttack = 100;

  DESCRIBE(CharacterUnitClassStaticPassiveHandle, engine::Component, attackerAdditionalBasicAttackRageGain,
           supportRageGainPerTeammateBasicAttack, defenderRageGainPerTeammateHurt, supportInitialRage, nerfInitialRage,
           rangerRageGainPerTeammateBasicAttack, rangeRageGainWhenSelfOrTeammateExtraAttack)

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<CharacterUnitBase> owner;
  Ulmar::Korvex::PlayfabConstants::Duty duty = Ulmar::Korvex::PlayfabConstants::Duty::None;
};
