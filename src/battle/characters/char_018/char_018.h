// Character 018, a summoner that keeps a brood of 017s beside it and feeds on them: every few rounds it
// calls new ones into free front positions, its soul skill makes them cast their own soul skill and
// then devours them for a damage buff (or hurts itself when none is left), its attacks spread one of
// three debuffs, its rage hits harder per debuff, and while a 017 lives it takes only so much each round.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

class CharacterActiveSkillEvent;

// The common basic attack.
class char_018_basicAttack : public KitAttack {
  DESCRIBE(char_018_basicAttack, KitAttack)
};

// Damage that grows, a whole step per debuff, with the debuffs on the target.
class char_018_rage : public KitAttack {
 public:
  char_018_rage() { damageShareValue = -1; }
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;

  float eachDebuffDmgScale = 0.1f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_018_rage, KitAttack, eachDebuffDmgScale)
};

// Gathers the brood when the soul is full, makes them cast, then devours them.
class char_018_soulSkill : public KitActive, public ISoulValueChange, public ICharacterDeathBefore, public IPlayHitVFX {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  engine::Routine SkillEnd(float delayEndTime) override;
  void OnSoulValueChange(CharacterUnitBase* characterUnitBase) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);

  float AddfinalDmgMod = 0.5f;
  int atkBuffDuration = 2;
  float takeDmgMod = 0.1f;
  UnitList devourCharList;
  bool isPoccessing = false;
  engine::Ref<QvAddStatusAction> addFinalDmgIncStatus;
  engine::Ref<QvAddStatusAction> addReceiveDmgIncStatus;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_018_soulSkill, KitActive, AddfinalDmgMod, atkBuffDuration, takeDmgMod, addFinalDmgIncStatus,
           addReceiveDmgIncStatus)
};

// The owner's basic attacks and rage lay one of three debuffs, an equal third each, on every target.
class char_018_passive2 : public KitPassive, public ICharacterDeathBefore, public ISkillActive {
 public:
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }
  static bool IsSkillBasicAttackOrRage(const QvActiveSkill* skill) {
    return skill && static_cast<int>(skill->skillType) < 2;
  }

  int debuffStack = 1;
  float finalDamageReductionReduce = 0.05f;
  float rageGainReduce = 0.1f;
  float statusResistReduce = 0.15f;
  int maxStackCount = 3;
  engine::Ref<QvAddStatusAction> addFinalDamageReductionReduceStatus;
  engine::Ref<QvAddStatusAction> addRageGainReduceStatus;
  engine::Ref<QvAddStatusAction> addStatusResistReduceStatus;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_018_passive2, KitPassive, debuffStack, finalDamageReductionReduce, rageGainReduce, statusResistReduce,
           maxStackCount, addFinalDamageReductionReduceStatus, addRageGainReduceStatus, addStatusResistReduceStatus)
};

// A share of effectiveness, for the whole battle.
class char_018_passive3 : public KitPassive, public IEffectivenessModifier {
 public:
  void Unregister() override {}
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.1f;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_018_passive3, KitPassive, modifierValue)
};

// While a 017 of its side lives, the owner takes at most a share of its maximum HP each round.
class char_018_passive4 : public KitPassive, public IDamageBefore, public IStartRound {
 public:
  void OnDamageBefore(QvDamageData& dmgData) override;
  void OnStartRound() override { damageTaken = 0; }
  bool IsTeammateHasSlime() const;

  float maxDamageTake = 0.2f;
  float damageTaken = 0;

 protected:
  void ReadValues() override { maxDamageTake = Value(0); }

  DESCRIBE(char_018_passive4, KitPassive, maxDamageTake)
};

// The summon timer: every few rounds, a free front position calls the summon.
class char_018_corePassive : public KitPassive,
                             public IEndRound,
                             public IStartRoundAfterOrderList,
                             public ICharacterTurnStart {
 public:
  void OnEndRound() override { ++curTurn; }
  void OnStartRoundAfterOrderList() override;
  void OnCharacterTurnStart(CharacterUnitBase* character) override;
  void Unregister() override;
  void InitVFX();

  int skillTurnActive = 2;
  int skillTurnGap = 2;
  int curTurn = 99;
  bool isIdleBublePlayed = false;
  engine::Ref<QvSkillVfxContent> idleVfx;
  engine::Ref<engine::Node> IdleVFX;

 protected:
  void ReadValues() override;

  DESCRIBE(char_018_corePassive, KitPassive, skillTurnActive, skillTurnGap, idleVfx)
};

// The summon itself; the new units play their spawn effect.
class char_018_extraAction : public KitActive, public ICharacterDeathBefore {
 public:
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) kit::UnregisterScript(*this);
  }
  void PlaySpawnAnimation(const UnitList& spawnedUnits);

  engine::Ref<QvSummonAction> summonAction;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_018_extraAction, KitActive, summonAction)
};
