// Character 124 feeds on broken break bars: its damaging hits raise its later damage up to a cap, an
// enemy's broken bar may call a strong strike on that enemy, its rage hits harder on exhausted bars, its
// soul skill fills its rage, it steals life the more it has lost, resists statuses, and with its
// teammates it opens a battle with rage for them.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "core/character/Modifiers.h"

class char_124_basicAttack : public KitAttack {
  DESCRIBE(char_124_basicAttack, KitAttack)
};

// Damage, more on a target whose break bar is exhausted.
class char_124_rage : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  float extraDamageToTenEx = 0.4f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_124_rage, KitAttack, extraDamageToTenEx)
};

// A full rage bar.
class char_124_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float gainRage = 1000;

 protected:
  void ReadValues() override { gainRage = Value(0); }

  DESCRIBE(char_124_soulSkill, KitActive, gainRage)
};

// Rage for every named teammate at the battle's start, once.
class char_124_affiliation : public QvAffiliationSkill, public IBattleStart {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnBattleStart() override;
  void Unregister() override { kit::UnregisterScript(*this); }

  DESCRIBE(char_124_affiliation, QvAffiliationSkill)
};

// A broken enemy bar may call the strike on that enemy, a few times a round.
class char_124_passive2 : public KitPassive, public ITenacityV2Broken, public IEndRound {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) override;
  void OnEndRound() override { castCount = 0; }

  float extraAttackChance = 0.3f;
  int maxCastPerTurn = 2;
  float extraAttackDmg = 2.4f;
  int castCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_124_passive2, KitPassive, extraAttackChance, maxCastPerTurn, extraAttackDmg)
};

// Status resistance.
class char_124_passive3 : public KitPassive, public IAddResistanceModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : resist; }

  float resist = 0.24f;

 protected:
  void ReadValues() override { resist = Value(0); }

  DESCRIBE(char_124_passive3, KitPassive, resist)
};

// Life steal at each hit effect, more the more HP is missing.
class char_124_passive4 : public KitPassive, public IPlayHitVFX {
 public:
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;

  float hpSection = 0.01f;
  float bloodSuckPerSection = 0.005f;
  float maxBloodSuck = 0.25f;
  engine::Ref<QvVampAction> vampAction;

 protected:
  void ReadValues() override;

  DESCRIBE(char_124_passive4, KitPassive, hpSection, bloodSuckPerSection, maxBloodSuck, vampAction)
};

// Every damaging hit landed raises the owner's later damage, up to a cap.
class char_124_corePassive : public KitPassive, public IAttackDamageModifier, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  float GetModifyValue(ModifierKind) override;

  float extraDamagePerStack = 0.025f;
  float maxExtraDmg = 0.15f;
  int buffCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_124_corePassive, KitPassive, extraDamagePerStack, maxExtraDmg)
};

class char_124_extraAction1 : public QvAttackSkill {
 public:
  void SetDmg(float dmg) { kit::SetDamageShare(this, dmg); }
  DESCRIBE(char_124_extraAction1, QvAttackSkill)
};
