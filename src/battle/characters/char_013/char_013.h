// Character 013, a damage dealer built around its opponents' statuses: its attacks spread a status,
// its rage and a passive raise each hit by the debuffs on the target, its soul skill strips buffs, it
// saves itself once per wave at low HP, and a broken enemy break bar may catch a status. The variant
// 100013 has only a rage whose damage grows with the target's debuffs.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// The common basic attack.
class char_013_basicAttack : public KitAttack {
  DESCRIBE(char_013_basicAttack, KitAttack)
};

// Damage; while filed, every hit of the owner grows with the kinds of debuff on its target.
class char_013_rage : public KitAttack, public IDamageDataModifier {
 public:
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }
  void Unregister() override;

  float m_ExtraDmgPerDebuff = 0.06f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_013_rage, KitAttack, m_ExtraDmgPerDebuff)
};

// Damage, and a chance per target to strip its buffs, one kind or more.
class char_013_soulSkill : public KitAttack {
 public:
  char_013_soulSkill() { damageShareValue = -1; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_RemoveBuffChance = 0.4f;
  int m_RemoveBuffTypeCount = 1;

 protected:
  void ReadValues() override;

  DESCRIBE(char_013_soulSkill, KitAttack, m_RemoveBuffChance, m_RemoveBuffTypeCount)
};

// Records whether its teammate stands; it has no effect of its own.
class char_013_affiliation : public QvAffiliationSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  DESCRIBE(char_013_affiliation, QvAffiliationSkill)
};

// Adds its status action to the owner's basic attack and rage, for the whole battle.
class KitSpreadStatus : public QvPassiveSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;

  engine::Ref<QvAddStatusAction> addFireblightAction;

  DESCRIBE(KitSpreadStatus, QvPassiveSkill, addFireblightAction)
};
class char_013_passive1 : public KitSpreadStatus {
  DESCRIBE(char_013_passive1, KitSpreadStatus)
};
class char_013_passive3 : public KitSpreadStatus {
  DESCRIBE(char_013_passive3, KitSpreadStatus)
};

// The owner's hits on a target burning with enough stacks deal more.
class char_013_passive2 : public KitPassive, public IDamageDataModifier {
 public:
  void DamageDataModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float m_ExtraDmg = 0.1f;
  int m_StackCheck = 3;

 protected:
  void ReadValues() override;

  DESCRIBE(char_013_passive2, KitPassive, m_ExtraDmg, m_StackCheck)
};

// Once per wave, at low HP: extra action 1, a heal and Stealth.
class char_013_passive4 : public KitPassive, public IDamageAfter, public IWaveStart {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnWaveStart() override { m_IsTriggeredThisWave = false; }

  float m_HpCheck = 0.45f;
  float m_HealAmount = 0.2f;
  bool m_IsTriggeredThisWave = false;
  engine::Ref<QvAddStatusAction> m_StealthStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_013_passive4, KitPassive, m_HpCheck, m_HealAmount, m_StealthStatusAction)
};

// A broken break bar on the other side may catch a status.
class char_013_corePassive : public KitPassive, public ITenacityV2Broken {
 public:
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                          const ForceColorList& brokenColorList) override;

  float m_FireblightChance = 0.3f;
  int m_FireBlightStackCount = 1;
  engine::Ref<QvAddStatusAction> m_FireBlightStatusAction;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_013_corePassive, KitPassive, m_FireblightChance, m_FireBlightStackCount, m_FireBlightStatusAction)
};

// The variant 100013: a rage that grows with the number and the kinds of debuff on its target.
class char_100013_rage : public QvAttackSkill {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;

  float dmgIncreasePerDebuffStack = 0.05f;
  float dmgIncreasePerDebuffType = 0.025f;

  DESCRIBE(char_100013_rage, QvAttackSkill, dmgIncreasePerDebuffStack, dmgIncreasePerDebuffType)
};
class char_100013_basicAttack : public QvAttackSkill {
  DESCRIBE(char_100013_basicAttack, QvAttackSkill)
};
class char_100013_soulSkill : public QvAttackSkill {
  DESCRIBE(char_100013_soulSkill, QvAttackSkill)
};
class char_100013_CorePassive : public QvPassiveSkill {
  DESCRIBE(char_100013_CorePassive, QvPassiveSkill)
};
class char_100013_passive1 : public QvPassiveSkill {
  DESCRIBE(char_100013_passive1, QvPassiveSkill)
};
class char_100013_passive2 : public QvPassiveSkill {
  DESCRIBE(char_100013_passive2, QvPassiveSkill)
};
class char_100013_passive3 : public QvPassiveSkill {
  DESCRIBE(char_100013_passive3, QvPassiveSkill)
};
class char_100013_passive4 : public QvPassiveSkill {
  DESCRIBE(char_100013_passive4, QvPassiveSkill)
};
