// Character 004 grows tougher as it is hit and hits harder as it loses HP: hits taken stack a
// maximum-HP buff, its rage adds damage for the HP it lost, last round's healing becomes flat damage,
// Gut keeps it alive once and heals it, and its soul skill marks enemies with Wolf Smoke so that any
// hit on them brings extra basic attacks. With its teammate, ally deaths refill its rage.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_004_basicAttack : public KitAttack {
  DESCRIBE(char_004_basicAttack, KitAttack)
};

// Every damaging hit taken adds a stack of a maximum-HP buff, up to a cap.
class char_004_corePassive : public KitPassive, public ICharacterDeathBefore, public IDamageBefore {
 public:
  void OnDamageBefore(QvDamageData& dmgData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }

  int stackGain = 1;
  float statusValue = 0.06f;
  int maxStack = 4;
  engine::Ref<QvAddStatusAction> addMaxHpWithoutHealStatus;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_004_corePassive, KitPassive, stackGain, statusValue, maxStack, addMaxHpWithoutHealStatus)
};

// The healing the owner received last round, as flat damage on each of its hits this round.
class char_004_passive2 : public KitPassive,
                          public IEndRound,
                          public IHeal,
                          public ICharacterDeathBefore,
                          public IDamageDataModifier {
 public:
  void OnHeal(QvHealData& healData) override;
  void OnEndRound() override;
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }

  float modifierValue = 0.4f;
  float totalHealCurrent = 0;
  float totalHealPrevious = 0;

 protected:
  void ReadValues() override { modifierValue = Value(0); }

  DESCRIBE(char_004_passive2, KitPassive, modifierValue)
};

// A share of maximum HP.
class char_004_passive3 : public KitPassive, public IMaxHpMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : modifierValue; }

  float modifierValue = 0.16f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_004_passive3, KitPassive, modifierValue)
};

// Gut once per battle, at the first round start while enabled; when Gut saves the owner it heals it.
class char_004_passive4 : public KitPassive,
                          public IStartRoundAfterOrderList,
                          public ICharacterDeathBefore,
                          public IGutHealPassive {
 public:
  void OnStartRoundAfterOrderList() override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) LeaveBattle();
  }
  // The heal Gut gives the owner when it saves it: a share of its maximum HP.
  QvHealDataPtr GetHealData() override;
  void AddGutStatus();

  int gutTurn = 2;
  float healMaxHp = 0.25f;
  engine::Ref<QvAddStatusAction> statusAction;
  bool isGutAdded = false;

 protected:
  void ReadValues() override;

  DESCRIBE(char_004_passive4, KitPassive, gutTurn, healMaxHp, statusAction)
};

// Damage plus a share of the HP the owner has lost.
class char_004_rage : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview) override;

  float extraDamageFromHpLose = 0.25f;

 protected:
  // Nothing at set-up: the cast reads its values.
  void ReadValues() override {}

  DESCRIBE(char_004_rage, KitAttack, extraDamageFromHpLose)
};

// Marks enemies with Wolf Smoke; any hit on a marked enemy takes a mark and brings basic attacks.
class char_004_soulSkill : public KitAttack, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& dmgData) override;
  void PlayCastVFX() override;

  int wolfSmokeDuration = 2;
  int extraAttackCount = 1;
  int stackCount = 1;
  engine::Ref<QvAddStatusAction> addWolfSmokeStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_004_soulSkill, KitAttack, wolfSmokeDuration, extraAttackCount, stackCount, addWolfSmokeStatusAction)
};

// The soul skill's spreading smoke: one spread aimed at each target from the explosion centre.
class Char004RageVFXCtrl : public engine::Component {
 public:
  void VFXSetup(const UnitList& targets);
  engine::Routine PlaySpread();

  float delayTime = 1;
  float rate = 0.14f;
  std::vector<std::string> audioClips;
  std::vector<engine::Ref<engine::Node>> spreadEffect;
  engine::Ref<engine::Node> explosionCenter;
  int targetCount = 0;
  bool playOnEnable = true;

  DESCRIBE(Char004RageVFXCtrl, engine::Component, delayTime, rate, audioClips, spreadEffect, explosionCenter,
           playOnEnable)

 protected:
  void Awake() override { HideSpreads(); }
  void OnEnable() override;

 private:
  void HideSpreads();
};

// With its teammate: every ally death refills the owner's rage, until the teammate itself falls.
class char_004_affiliation : public KitAffiliation, public ICharacterDeath {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;

  float restoreRage_P = 1;

  DESCRIBE(char_004_affiliation, KitAffiliation, restoreRage_P)
};
