// Character 120, built around Thunderblight: its hits grow with the Thunderblight on their targets, its
// attacks lower the hit chance of the blighted more surely, and it would answer an enemy rage cast with
// its extra action as that cast begins.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"

// The owner's hits grow with the Thunderblight stacks on their target.
class char_120_corePassive : public KitPassive, public IAttackStart {
 public:
  void OnAttackStart(QvAttackSkill* atkSkill) override;

  // One entry per skill level, indexed by the level itself.
  std::vector<float> thunderBonusDmg_lv;
  float thunderBonusDmg = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_120_corePassive, KitPassive, thunderBonusDmg_lv)
};

// An enemy rage cast, as it begins, may bring the extra action on its caster.
class char_120_passive2 : public KitPassive, public IBeforeCastSkill {
 public:
  void OnBeforeCastSkill(CharacterActiveSkillEvent* skillEvent) override;

  // One entry per skill level, indexed by the level itself.
  std::vector<float> triggerChance_lv;
  float triggerChance = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_120_passive2, KitPassive, triggerChance_lv)
};

// The owner's attacks lower hit chance, more likely to land on the blighted.
class char_120_passive4 : public KitPassive, public IAttackHit {
 public:
  void OnAttackHit(QvAttackSkill* atkSkill) override;

  float bonusChancePerStatus = 0.1f;
  engine::Ref<QvAddStatusAction> addHitChanceDesc;

 protected:
  void PrepareActions() override { addHitChanceDesc->AdditionActionSetup(static_cast<QvPassiveSkill*>(this)); }

  DESCRIBE(char_120_passive4, KitPassive, bonusChancePerStatus, addHitChanceDesc)
};
