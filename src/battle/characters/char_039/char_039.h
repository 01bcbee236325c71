// Character 039: a rage that strikes more often for each TitanChaos stack it holds, a plain soul
// attack, a passive that at the soul cast restores its broken break bar or lays a status on the
// targets, one that lays a status on itself at the battle's start, and one that makes every hit of its
// attacks break one more weak point, the colour chosen hit by hit. The variant 100039 has plain attacks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/actions/QvStatusActions.h"

// More hits for each TitanChaos stack, one stack spent per cast.
class char_039_Rage : public QvAttackSkill, public ISkillPreActivate {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void AddTitanChaosStatusToSelf(int stackCount);

  int additionalHitPerTitanChaosStack = 1;
  int consumeStackPerSkillActivate = 1;
  int oriHitCount = 0;
  int additionalHitCount = 0;

  DESCRIBE(char_039_Rage, QvAttackSkill, additionalHitPerTitanChaosStack, consumeStackPerSkillActivate)

 protected:
  void OnDestroy() override;
};

// A plain attack configured in its template.
class char_039_SoulSkill : public QvAttackSkill {
  DESCRIBE(char_039_SoulSkill, QvAttackSkill)
};

// At the soul cast: a broken break bar is restored; otherwise the targets get a status.
class char_039_Passive2 : public KitPassive, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;

  engine::Ref<QvAddStatusAction> addStatusAction;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_039_Passive2, KitPassive, addStatusAction)
};

// A status on the owner at the battle's start.
class char_039_Passive3 : public KitPassive, public IBattleStart {
 public:
  void OnBattleStart() override { kit::ApplyStatus(addStatusAction.Get(), owner()); }

  engine::Ref<QvAddStatusAction> addStatusAction;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_039_Passive3, KitPassive, addStatusAction)
};

// Every hit of the owner's attacks breaks one more weak point, its colour queued per target at the cast.
class char_039_Passive5 : public KitPassive, public IDamageBefore, public ISkillActive {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  struct AdditionalBreakColorData {
    std::string characterId;
    std::vector<ForceColor> additionalBreakColors;
    int curIdx = 0;
  };

  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;
  void OnDamageBefore(QvDamageData& damageData) override;

  std::vector<ForceColor> basicBreakColors;
  int advanceLevel = 40;
  std::vector<ForceColor> advanceBreakColors;
  engine::Ref<QvBreakTenacityAddition> breakTenacityAddition;
  std::map<const CharacterUnitBase*, AdditionalBreakColorData> additionalBreakColorsDict;

  DESCRIBE(char_039_Passive5, KitPassive, basicBreakColors, advanceLevel, advanceBreakColors, breakTenacityAddition)
};

// The variant 100039: plain attacks.
class char_100039_basicAttack : public KitAttack {
  DESCRIBE(char_100039_basicAttack, KitAttack)
};
class char_100039_rage : public KitAttack {
  DESCRIBE(char_100039_rage, KitAttack)
};
class char_100039_soulSkill : public KitAttack {
  DESCRIBE(char_100039_soulSkill, KitAttack)
};
