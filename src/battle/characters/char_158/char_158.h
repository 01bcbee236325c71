// Character 158, a fast evader: a slower attacker's hit brings a defending shadow and Dodge; each dodge
// adds rage and growing critical chance; after its basic attack a follow-up strikes the targets slower
// than it; its soul skill hits harder on units without soul points and may take soul points away. The
// variant 200158 opens with a status on itself instead of the follow-up; 100158 keeps plain attacks,
// speed and that opening status.
#pragma once

#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/core/WorldSorting.h"

// The common basic attack; the rage takes the same shape.
class char_158_basicAttack : public KitAttack {
  DESCRIBE(char_158_basicAttack, KitAttack)
};
class char_158_rage : public KitAttack {
  DESCRIBE(char_158_rage, KitAttack)
};

// More damage on a unit without soul points, and a chance to take soul points away.
class char_158_soulSkill : public KitAttack {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool isPreview) override;

  float m_RemoveSoulChance = 0.25f;
  int m_SoulRemoveCount = 1;
  float m_ExtraDmg = 0.4f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_158_soulSkill, KitAttack, m_RemoveSoulChance, m_SoulRemoveCount, m_ExtraDmg)
};

// Each dodge: rage, and critical chance that grows to a cap.
class char_158_passive2 : public KitPassive, public ICritChanceContantModifier, public IDodgeSuccess {
 public:
  void OnDodgeSuccess(QvDamageData& damageData) override;
  void BuffOnDodge();
  float GetModifyValue(ModifierKind kind) override;

  float critRateGain = 0.08f;
  float maxCritRateGain = 0.4f;
  float rageGain = 100;
  int dodgeCount = 0;

 protected:
  void ReadValues() override;

  DESCRIBE(char_158_passive2, KitPassive, critRateGain, maxCritRateGain, rageGain)
};

// A share of speed.
class char_158_passive3 : public KitPassive, public ISpeedMultipleModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : _modifierValue; }

  float _modifierValue = 0;

 protected:
  void ReadValues() override { _modifierValue = Value(0); }

  DESCRIBE(char_158_passive3, KitPassive, _modifierValue)
};

// After the owner's basic attack, the follow-up on the targets slower than it.
class char_158_passive4 : public KitPassive, public ISkillEnd {
 public:
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  float GetExtraDamage() { return IsThisSkillDisable() ? 0 : extraDmg; }

  float extraDmg = 0.2f;

 protected:
  void ReadValues() override { extraDmg = Value(0); }

  DESCRIBE(char_158_passive4, KitPassive, extraDmg)
};

// A slower attacker's hit: the shadow defends and the owner gains Dodge.
class char_158_corePassive : public KitPassive, public ICharacterDeathBefore, public IDamageAfter {
 public:
  void OnDamageAfter(QvDamageData& damageData) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (IsOwner(charUnit)) Unregister();
  }
  void GainDodge();

  float dodgeChance = 0.05f;
  engine::Ref<QvAddStatusAction> addDodgeAction;
  std::string ShadowTemplateName = "VFX/BattleVFX/VFX_158_DefendShadow.prefab";
  engine::Ref<engine::Node> SpawnedShadowObject;

 protected:
  void ReadValues() override;
  void PrepareActions() override;
  void DriveSiblings() override;

  DESCRIBE(char_158_corePassive, KitPassive, dodgeChance, addDodgeAction, ShadowTemplateName)
};

// The extra actions that grant Dodge (1) and the dodge buff (2); without their passive they end at once.
class KitPassiveCall : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

 protected:
  // The sibling passive's step; false when there is none or it is disabled.
  virtual bool CallPassive() = 0;
  DESCRIBE(KitPassiveCall, KitActive)
};
class char_158_extraAction1 : public KitPassiveCall {
 protected:
  bool CallPassive() override;
  DESCRIBE(char_158_extraAction1, KitPassiveCall)
};
class char_158_extraAction2 : public KitPassiveCall {
 protected:
  bool CallPassive() override;
  DESCRIBE(char_158_extraAction2, KitPassiveCall)
};

// The follow-up strike; its share follows passive 4.
class char_158_extraAction3 : public KitAttack, public ISkillEnd {
 public:
  char_158_extraAction3() { damageShareValue = -1; }
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  DESCRIBE(char_158_extraAction3, KitAttack)
};

// The shadow beside the owner: it answers the owner's "defend" with its own.
class VFX_158_DefendShadowController : public engine::Component, public ICharacterDeathBefore, public ISkillEnd {
 public:
  struct AudioClipAndName {
    std::string ClipName;
    std::string clip;
    DESCRIBE_STRUCT(AudioClipAndName, ClipName, clip)
  };

  void Setup(CharacterUnitBase* charUnit);
  void PlayAnimation(const std::string& animeName, bool isLoop);
  void Dismiss();
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { shouldPlay = false; }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override {
    if (kit::SameUnit(charUnit, owner.Get())) Dismiss();
  }

  engine::Ref<CharacterUnitBase> owner;
  BattleViewEnum::VFXAnchors VFXAnchorsPoint = BattleViewEnum::VFXAnchors::Center;
  bool shouldPlay = false;
  engine::Ref<engine::SkeletonAnimation> skl_anime;
  engine::Ref<engine::ui::SortingGroup> sortingGp;
  std::vector<AudioClipAndName> audioClipAndNames;

  DESCRIBE(VFX_158_DefendShadowController, engine::Component, VFXAnchorsPoint, skl_anime, sortingGp, audioClipAndNames)

 private:
  // The sorting group on the owner's layer, one order in front of it.
  void ApplySorting();
};

// The variants' opening status on themselves: granted once, at the first battle or wave start.
class KitOpeningStatus : public KitPassive, public IBattleStart, public IWaveStart {
 public:
  void OnBattleStart() override { Grant(); }
  void OnWaveStart() override { Grant(); }

  engine::Ref<QvAddStatusAction> addResistControlAction;

 protected:
  void PrepareActions() override;

  DESCRIBE(KitOpeningStatus, KitPassive, addResistControlAction)

 private:
  void Grant();
  bool _granted = false;
};

class char_200158_basicAttack : public KitAttack {
  DESCRIBE(char_200158_basicAttack, KitAttack)
};
class char_200158_rage : public KitAttack {
  DESCRIBE(char_200158_rage, KitAttack)
};
class char_200158_soulSkill : public char_158_soulSkill {
  DESCRIBE(char_200158_soulSkill, char_158_soulSkill)
};
class char_200158_passive2 : public char_158_passive2 {
  DESCRIBE(char_200158_passive2, char_158_passive2)
};
class char_200158_passive3 : public char_158_passive3 {
  DESCRIBE(char_200158_passive3, char_158_passive3)
};
class char_200158_corePassive : public char_158_corePassive {
  DESCRIBE(char_200158_corePassive, char_158_corePassive)
};
class char_200158_extraAction2 : public KitPassiveCall {
 protected:
  bool CallPassive() override;
  DESCRIBE(char_200158_extraAction2, KitPassiveCall)
};
class char_200158_passive4 : public KitOpeningStatus {
  DESCRIBE(char_200158_passive4, KitOpeningStatus)
};
class char_100158_basicAttack : public KitAttack {
  DESCRIBE(char_100158_basicAttack, KitAttack)
};
class char_100158_rage : public KitAttack {
  DESCRIBE(char_100158_rage, KitAttack)
};
class char_100158_soulSkill : public KitAttack {
  DESCRIBE(char_100158_soulSkill, KitAttack)
};
class char_100158_passive3 : public char_158_passive3 {
  DESCRIBE(char_100158_passive3, char_158_passive3)
};
class char_100158_passive4 : public KitOpeningStatus {
  DESCRIBE(char_100158_passive4, KitOpeningStatus)
};
