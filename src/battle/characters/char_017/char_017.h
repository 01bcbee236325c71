// Character 017, the small creature that 018 summons: the units of this character on a side share their
// HP at every round end, the first fall of each leaves it up for one last soul cast, the soul skill lays
// one of three debuffs at random on each target, and a passive raises its chance to land statuses. The
// core passive holds the spawn and eaten effects that 018 plays on it.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_017_basicAttack : public KitAttack {
  DESCRIBE(char_017_basicAttack, KitAttack)
};

// One of three debuffs, an equal third each, on every target; after a last-stand cast the owner dies.
class char_017_soulSkill : public KitActive, public ISkillEnd, public ICharacterDeathBefore {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void ForceEnd() override;
  // Marks the casts that the kits start themselves: they need no soul points to be accepted.
  void SetIsNoCost();
  // The last stand is over: the flag goes and the owner dies, once.
  void FinishLastStand();

  int targetCount = 3;
  int debuffStack = 1;
  float debuffValue = 0.05f;
  int maxStackCount = 3;
  engine::Ref<QvAddStatusAction> addDamageReduceStatus;
  engine::Ref<QvAddStatusAction> addDefendReduceStatus;
  engine::Ref<QvAddStatusAction> addSpeedReduceStatus;
  bool shouldDieOnSkillEnd = false;
  engine::Ref<CharacterUnitBase> killer;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_017_soulSkill, KitActive, targetCount, debuffStack, debuffValue, maxStackCount, addDamageReduceStatus,
           addDefendReduceStatus, addSpeedReduceStatus)

 private:
  bool _finished = false;
};

// The first time the owner falls it lingers and casts its soul skill once more.
class char_017_passive2 : public KitPassive, public ICharacterDeathBefore {
 public:
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void CastSoulSkill();

  bool isCasted = false;

  DESCRIBE(char_017_passive2, KitPassive)
};

// A share of effectiveness.
class char_017_passive3 : public KitPassive, public IEffectivenessModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : extraDebuffChance; }

  float extraDebuffChance = 0.1f;

 protected:
  void ReadValues() override { extraDebuffChance = Value(0); }

  DESCRIBE(char_017_passive3, KitPassive, extraDebuffChance)
};

// The brood shares its HP at every round end; the spawn and eaten effects.
class char_017_CorePassive : public KitPassive, public IEndRound, public ICharacterDeathBefore {
 public:
  void OnEndRound() override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  void Unregister() override;
  void PlaySpawnVFX();
  void PlayEatenVFX();

  engine::Ref<QvSkillVfxContent> spawnVFX;
  engine::Ref<engine::Node> spawnVFXObject;
  engine::Ref<QvSkillVfxContent> eatenVFX;
  engine::Ref<engine::Node> eatenVFXObject;

  DESCRIBE(char_017_CorePassive, KitPassive, spawnVFX, eatenVFX)

 private:
  // The effect of an entry, kept in the field `into` once it exists.
  void PlayVFX(QvSkillVfxContent* vfx, engine::Ref<engine::Node> char_017_CorePassive::* into);
};
