// Character 003, a healer: its rage skill heals, its heals cleanse a debuff stack and, when they
// overheal, strike back; its soul skill lowers the enemies' critical damage and drains their rage while
// that lasts, under a shield of light; about to die it strikes its killer one last time and weakens the
// whole enemy side; with its teammate it opens a battle with rage.
#pragma once

#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"
#include "platform/skeleton/SkeletonAnimation.h"

class char_003_extraAction2;

// An overhealing heal of the owner's strikes back with extra action 1.
class char_003_CorePassive : public KitPassive, public IHeal {
 public:
  void OnHeal(QvHealData& healData) override;

  float m_Dmg = 0.9f;

 protected:
  void ReadValues() override { m_Dmg = Value(0); }
  void DriveSiblings() override;

  DESCRIBE(char_003_CorePassive, KitPassive, m_Dmg)
};

// The strike of an overheal; its share comes from the core passive.
class char_003_extraAction1 : public KitAttack {
 public:
  char_003_extraAction1() { damageShareValue = -1; }
  DESCRIBE(char_003_extraAction1, KitAttack)
};

// The owner's heals take stacks from one of the healed unit's debuffs.
class char_003_passive2 : public KitPassive, public IHeal {
 public:
  void OnHeal(QvHealData& healData) override;

  float m_Chance = 1;
  int m_StackRemove = 1;

  DESCRIBE(char_003_passive2, KitPassive, m_Chance, m_StackRemove)
};

// A share of the origin damage added to every hit of the owner.
class char_003_passive3 : public KitPassive, public IAttackDamageModifier {
 public:
  float GetModifyValue(ModifierKind) override { return IsThisSkillDisable() ? 0 : m_Atk; }

  float m_Atk = 0;

 protected:
  void ReadValues() override { m_Atk = Value(0); }

  DESCRIBE(char_003_passive3, KitPassive, m_Atk)
};

// At its first brush with death the owner lingers for one last strike at its killer.
class char_003_passive4 : public KitPassive, public ICharacterDeathBefore {
 public:
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;

  float m_Dmg = 0;
  float m_FinalDmgReduce = 0.33f;
  float m_FinalDmgResistReduce = 0.33f;
  int m_Duration = 2;
  engine::Ref<QvAddStatusAction> m_AddFinalDmgReduceAction;
  engine::Ref<QvAddStatusAction> m_AddFinalDmgResistReduceAction;
  bool isCasted = false;

 protected:
  void ReadValues() override;
  void PrepareActions() override;
  void DriveSiblings() override;

  DESCRIBE(char_003_passive4, KitPassive, m_Dmg, m_FinalDmgReduce, m_FinalDmgResistReduce, m_Duration,
           m_AddFinalDmgReduceAction, m_AddFinalDmgResistReduceAction)
};

// The last strike: when its target survives, every enemy deals and resists less; then the owner dies.
class char_003_extraAction2 : public KitAttack, public ISkillEnd {
 public:
  char_003_extraAction2() { damageShareValue = -1; }
  void SetData(float damage, float finalDmgReduce, float finalDmgResistReduce, int duration,
               QvAddStatusAction* reduceAction, QvAddStatusAction* resistReduceAction);
  void OnCharacterDeathBefore(CharacterUnitBase*, CharacterUnitBase*) override {}
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;
  void ForceEnd() override;
  // The owner dies, once; also when the strike could not be cast.
  void Finish();

  float m_FinalDmgReduce = 0.33f;
  float m_FinalDmgResistReduce = 0.33f;
  int m_Duration = 2;
  engine::Ref<QvAddStatusAction> m_AddFinalDmgReduceAction;
  engine::Ref<QvAddStatusAction> m_AddFinalDmgResistReduceAction;

  DESCRIBE(char_003_extraAction2, KitAttack, m_FinalDmgReduce, m_FinalDmgResistReduce, m_Duration)

 private:
  bool _finished = false;
};

// A strike whose victims' deaths spread its statuses over their side; its owner dies after it.
class char_003_passive4_extra : public KitAttack, public ICharacterDeath {
 public:
  char_003_passive4_extra() { damageShareValue = -1; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  engine::Routine SkillEnd(float delayEndTime) override;

  std::vector<engine::Ref<QvAddStatusAction>> addStatusAction;
  UnitList addStatustargetList;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_003_passive4_extra, KitAttack)
};

// A heal of a share of attack, raised for a target at low HP.
class char_003_rage : public KitActive {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  float m_AtkToHeal = 1.2f;
  float m_HpCheck = 0.45f;
  float m_ExtraTotalHeal = 0.3f;

 protected:
  void ReadValues() override;

  DESCRIBE(char_003_rage, KitActive, m_AtkToHeal, m_HpCheck, m_ExtraTotalHeal)
};

// The shield of light over the enemy side while the soul skill's debuff lasts: two figures, front and back.
class Skill4_003_VFXController : public engine::Component, public ICharacterDeathBefore, public ISkillEnd {
 public:
  struct AudioClipAndName {
    std::string ClipName;
    std::string clip;
    DESCRIBE_STRUCT(AudioClipAndName, ClipName, clip)
  };

  void Setup(CharacterUnitBase* charUnit);
  void Dismiss();
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { RefreshSorting(); }

  engine::Ref<engine::SkeletonAnimation> m_FrontSkelet;
  engine::Ref<engine::SkeletonAnimation> m_BackSkelet;
  std::vector<AudioClipAndName> audioClipAndNames;
  bool m_IsClosing = false;
  engine::Ref<CharacterUnitBase> owner;

  DESCRIBE(Skill4_003_VFXController, engine::Component, m_FrontSkelet, m_BackSkelet, audioClipAndNames)

 private:
  void Play(const std::string& name, bool loop);
  void RefreshSorting();
  void TakeColour(const engine::Color& colour);
  void FollowOwner(bool follow);
  engine::Routine OpenThenLoop(float openLength);
  engine::Routine CloseThenHide(float closeLength);
};

// Lowers the enemies' critical damage; while that lasts, each enemy rage cast drains the enemy side.
class char_003_soulSkill : public KitActive,
                           public ISkillActive,
                           public IPlayHitVFX,
                           public ICharacterDeathBefore,
                           public IStatusRemove {
 public:
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) override;

  float m_CritDmgReduce = 0.3f;
  int m_Duration = 2;
  float m_RageReduce = 100;
  std::string m_ApplyVFX = "VFX/StatusVFX/VFX_003_Skill4_Light.prefab";
  engine::Ref<QvAddStatusAction> m_AddReduceCritDmgAction;
  engine::Ref<engine::Node> m_LightVFX;

 protected:
  void ReadValues() override;
  void PrepareActions() override;

  DESCRIBE(char_003_soulSkill, KitActive, m_CritDmgReduce, m_Duration, m_RageReduce, m_ApplyVFX,
           m_AddReduceCritDmgAction)

 private:
  // Whether a living enemy still holds the critical-damage debuff of a soul skill.
  bool DebuffLasts() const;
  void CloseCheck();
  void CloseShield();
};

// With its teammate: rage at the battle's start, and for two rounds an ally's rage attack costs the
// side rage.
class char_003_affiliation : public KitAffiliation, public IBattleStart, public IEndRound, public IAttackEndBefore {
 public:
  void OnBattleStart() override;
  bool OnAttackEndBefore(QvAttackSkill* atkSkill) override;
  void OnEndRound() override;

  int skillRound = 2;
  engine::Ref<QvSkillVfxContent> skillVFX;
  engine::Ref<engine::Node> skillVFXObj;

 protected:
  // Finds the effect content on its own object.
  void PrepareActions() override;

  DESCRIBE(char_003_affiliation, KitAffiliation, skillRound)
};
