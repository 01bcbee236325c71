// The boss 999, built like a character: while it has armour it takes over a share of the damage its
// allies receive and suffers it at the end of each attack; its HP falling past fixed thresholds forces
// its rage and gives soul points, and a single heavy hit fills its rage; its rage turns the damage it
// deals into a shield, shown by a shield effect that mirrors its animations; its soul skill hits harder
// the more armour it still has. Its numbers are lists by skill level on its templates.
#pragma once

#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace kit {
// The entry of a list by level at the level itself (held to the list).
float AtLevel(const std::vector<float>& byLevel, int level);
}  // namespace kit

// Takes over a share of the damage allies receive while it has armour, and suffers it after the attack.
class char_999_CorePassive : public QvPassiveSkill, public IDamageBefore, public IAttackEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override { kit::UnregisterScript(*this); }
  void OnDamageBefore(QvDamageData& dmgData) override;
  void OnAttackEnd(QvAttackSkill* atkSkill) override;

  std::vector<float> singleTransferDmgP;
  std::vector<float> aoeTransferDmgP;
  float totalTransferredDmg = 0;
  std::string defendAnimationName = "defend";

  DESCRIBE(char_999_CorePassive, QvPassiveSkill, singleTransferDmgP, aoeTransferDmgP, defendAnimationName)
};

// HP thresholds: each forces the rage skill and gives a soul point, once.
class char_999_Passive2 : public QvPassiveSkill, public IDamageAfter {
 public:
  struct Data {
    std::vector<float> vals;
    DESCRIBE_STRUCT(Data, vals)
  };

  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override { kit::UnregisterScript(*this); }
  void OnDamageAfter(QvDamageData& damageData) override;

  std::vector<Data> triggerHpP{
      {{0.6f, 0.2f}}, {{0.6f, 0.4f}}, {{0.6f, 0.4f, 0.2f}}, {{0.7f, 0.5f, 0.3f}}, {{0.8f, 0.8f, 0.4f}}};
  bool canTriggerEachOnceOnly = true;
  std::vector<float> triggeredHpP;
  Data currentTriggerHpP;

  DESCRIBE(char_999_Passive2, QvPassiveSkill, triggerHpP, canTriggerEachOnceOnly)
};

// A single heavy hit fills its rage.
class char_999_Passive4 : public QvPassiveSkill, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override { kit::UnregisterScript(*this); }
  void OnDamageAfter(QvDamageData& damageData) override;

  int soulPointGain = 1000;
  std::vector<float> dmgP{0.7f, 0.6f, 0.5f, 0.4f, 0.3f};

  DESCRIBE(char_999_Passive4, QvPassiveSkill, soulPointGain, dmgP)
};

class char_999_Shield;

// Damage, a share of which becomes its shield.
class char_999_Rage : public QvAttackSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;

  engine::Ref<QvAddStatusAction> addShildAction;
  std::vector<float> shieldBuffP;
  engine::Ref<QvSkillVfxContent> shieldVfxContent;
  engine::Ref<char_999_Shield> shield;

  DESCRIBE(char_999_Rage, QvAttackSkill, addShildAction, shieldBuffP, shieldVfxContent)
};

// Damage raised by the armour it still holds.
class char_999_SoulSkill : public QvAttackSkill {
 public:
  float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool isPreview) override;

  float maxAdditionAttackVal = 1;
  float perArmor = 0.01f;
  float multiplierPerArmorP = 0.1f;

  DESCRIBE(char_999_SoulSkill, QvAttackSkill, maxAdditionAttackVal, perArmor, multiplierPerArmorP)
};

// The shield effect: opened by the rage cast, it mirrors the boss's animations and closes with the armour.
class char_999_Shield : public engine::Component,
                        public IArmorUpdate,
                        public ICharacterDeath,
                        public IAttackEnd,
                        public IShieldBreak {
 public:
  void ShieldSetUp(CharacterUnitBase* charUnit);
  void OnAttackEnd(QvAttackSkill* atkSkill) override;
  void PlayShieldAnimation(const std::string& animeName, bool isLoop);
  void OnArmorUpdate(CharacterUnitBase* target, float armor) override;
  void OnShieldBreak(QvShieldStatus* shieldStatus) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) override;
  void Dismiss();

  std::string triggerAnimationName = "skill3";
  std::string openShieldAnimationName = "skill4_shield_on";
  std::string dismissAnimationName = "shield_off";
  engine::Ref<engine::SkeletonAnimation> skl_anime;
  engine::Ref<VFXControl> vfxControl;
  bool shieldEnabled = false;
  engine::Ref<CharacterUnitBase> owner;
  bool dissmissed = false;

  DESCRIBE(char_999_Shield, engine::Component, triggerAnimationName, openShieldAnimationName, dismissAnimationName,
           skl_anime, vfxControl)

 protected:
  void OnDestroy() override;

 private:
  bool _breaking = false;
};
