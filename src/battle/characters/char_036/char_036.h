// Character 036 revolves around TitanChaos: its soul skill grants it, a passive turns the stacks into
// rage gain, and a killing blow hands every stack to a favoured teammate; with enough stacks it cheats
// death through Gut, heals back to half its HP and then cannot basic-attack for a few turns. Its rage
// hits harder against targets with several kinds of buff; passives raise attack and damage by colour.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "core/character/Modifiers.h"

// A colour and the extra damage dealt to it.
struct TargetColorAndDealDamage {
  Ulmar::Korvex::PlayfabConstants::ForceColor color = Ulmar::Korvex::PlayfabConstants::ForceColor::Red;
  float extraDamageMortifier = 0;
  DESCRIBE_STRUCT(TargetColorAndDealDamage, color, extraDamageMortifier)
};

// The common basic attack (its share is set before each cast's hits).
class char_036_basicAttack : public KitAttack {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

 protected:
  // Nothing at set-up: each attack sets its share.
  void ReadValues() override {}

  DESCRIBE(char_036_basicAttack, KitAttack)
};

// Damage, more against a target holding several kinds of buff.
class char_036_rage : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  int targetBuffCheck = 2;
  float extraDamage = 0.25f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_036_rage, KitAttack, targetBuffCheck, extraDamage)
};

// TitanChaos for the owner; the framework fires the action after the cast.
class char_036_soulSkill : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  int titanChaosStack = 2;
  engine::Ref<QvAddStatusAction> addTitanChaosStatusAction;

 protected:
  void ReadValues() override { titanChaosStack = Count(0); }

  DESCRIBE(char_036_soulSkill, KitActive, titanChaosStack, addTitanChaosStatusAction)
};

// Rage gain from TitanChaos stacks, up to a cap.
class char_036_Passive2 : public KitPassive, public IRageFinalModifier {
 public:
  float GetModifyValue(ModifierKind) override;

  float extraRagePerTitanChaos = 0.25f;
  float maxBuff = 1.5f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_036_Passive2, KitPassive, extraRagePerTitanChaos, maxBuff)
};

// A share of attack.
class char_036_Passive3 : public KitPassive, public IAttackMultipleModifier {
 public:
  float GetModifyValue(ModifierKind kind) override {
    return IsThisSkillDisable() || kind != ModifierKind::AttackMultiple ? 0 : extraATKPersentage;
  }

  float extraATKPersentage = 0.2f;

 protected:
  void ReadValues() override { extraATKPersentage = Value(0); }

  DESCRIBE(char_036_Passive3, KitPassive, extraATKPersentage)
};

// Extra damage against each enemy colour.
class char_036_Passive4 : public KitPassive,
                          public IDamageToAllColorMultipleModifier,
                          public IDamageToRedMultipleModifier,
                          public IDamageToBlueMultipleModifier,
                          public IDamageToGreenMultipleModifier,
                          public IDamageToPurpleMultipleModifier,
                          public IDamageToYellowMultipleModifier {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  float GetModifyValue(ModifierKind kind) override;
  static std::map<ForceColor, float> GetDistinctFromList(const std::vector<TargetColorAndDealDamage>& list);
  void ResetDealDamageToColor();

  std::vector<TargetColorAndDealDamage> dealDamageToColor{{ForceColor::Red, 0},
                                                          {ForceColor::Blue, 0},
                                                          {ForceColor::Yellow, 0},
                                                          {ForceColor::Green, 0},
                                                          {ForceColor::Purple, 0}};
  std::map<ForceColor, float> dealMoreDamageByColor;

 protected:
  void ReadValues() override;

  DESCRIBE(char_036_Passive4, KitPassive, dealDamageToColor)
};

// The rescue: a killing blow hands the TitanChaos to a favoured ally; with enough stacks the owner lives.
class char_036_corePassive : public QvBasicAttackLockPassive,
                             public IDamageBefore,
                             public ISkillEnd,
                             public ICharacterDeathBefore,
                             protected KitSteps {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override { kit::UnregisterScript(*this); }
  void OnDamageBefore(QvDamageData& damageData) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (kit::SameUnit(charUnit, owner())) Unregister();
  }
  bool TryGetUnitInSelfTeam(const std::string& charId, const UnitList& allTeammate, CharacterUnitBase*& target) const;
  void HealByCorePassiveSuccess();
  virtual void PlayTriggerVFX();

  float HPGainOnSuccess = 0.5f;
  int titanChaosCheck = 3;
  int cannotBasicAttackTurn = 2;
  engine::Ref<QvAddStatusAction> addTitanChaosStatusAction;
  engine::Ref<QvAddStatusAction> addGutsStatusAction;
  bool shouldHeal = false;
  std::vector<std::vector<std::string>> allRankInDescOrder{{"Char_40"}, {"Char_39"}, {"Char_38", "Char_37"}};
  std::string triggerVFX;
  std::optional<VFXContent> vfxContent;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_036_corePassive, QvBasicAttackLockPassive, HPGainOnSuccess, titanChaosCheck, cannotBasicAttackTurn,
           addTitanChaosStatusAction, addGutsStatusAction, vfxContent)
};
