// An active skill that deals damage. At the cast it builds one damage record per target from its value
// terms and hands each to the attacker's and then the target's damage steps, so the HP drops at once; the
// caster's animation later shows the numbers, split over its hurt and defend keys.
#pragma once

#include <functional>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/actions/QvFurtherActions.h"

class QvAttackSkill : public QvActiveSkill, public IPlaySkillAnimation, public ICharacterDeathBefore {
 public:
  using BreakTenacityType = QvBreakTenacityAddition::BreakTenacityType;

  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void TextDisplay(int dmgCount) override;
  engine::Routine SkillEnd(float delayEndTime) override;

  void OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                            const engine::SkeletonAnimation* animation) override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  // A hook before the records are applied.
  virtual void BeforeDamageHandle(const UnitList& /*targets*/) {}
  // Computes the base damage into the record; returns the attacker's final damage.
  virtual float SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool isPreview);
  virtual void Unregister();
  // The skill's break action: the template's own when it has one, else a default one before the cast that
  // breaks the owner's colour, with the type `breakType` while `isTenacityBreakOverride` is set.
  void BreakTenacitySetup();

  // A new record for the target, its base damage computed.
  QvDamageDataPtr GetAttackContent(CharacterUnitBase* target);
  std::vector<QvDamageDataPtr> GetAllDamageData() const;
  std::vector<QvDamageDataPtr> GetSkillAllDamageDatas() const { return GetAllDamageData(); }
  std::vector<QvDamageDataPtr> GetDamageData(const CharacterUnitBase* unit) const;
  QvDamageDataPtr GetDamageData(int index) const;
  void AddDamageTarget(const QvDamageDataPtr& record);
  bool isCastCritDmg() const;
  QvBreakTenacityAddition* GetBreakTenacity() const { return breakTenacity.Get(); }
  void ShowDamageTextByHurtOrDefAnimation();

  BattleViewEnum::DamageType damageType = BattleViewEnum::DamageType::Normal;
  BattleViewEnum::AttackType atkType = BattleViewEnum::AttackType::Distant;
  bool ignoreArmor = false;
  bool isTrueDamage = false;
  int damageText = 0;
  engine::OrderedMap<int, engine::Ref<CharacterUnitBase>> targetIndexPairs;
  engine::OrderedMap<int, QvDamageDataPtr> dmgIndexPairs;
  int textDisplayIndex = 0;
  float totalDamage = 0;
  float totalArmorDamage = 0;
  engine::Ref<QvBreakTenacityAddition> breakTenacity;
  std::vector<float> ignoreDmgREDLv;
  float ignoreDmgRED = 0;
  bool isTenacityBreakOverride = false;
  BreakTenacityType breakType = BreakTenacityType::BrokenAll;
  int totalHurtOrDefEvent = 0;
  int curDamageTextUpdateCount = 0;
  std::function<void()> showDamageTextByHurtOrDefAnimation;

  DESCRIBE(QvAttackSkill, QvActiveSkill, damageType, atkType, ignoreArmor, isTrueDamage, damageText, ignoreDmgREDLv,
           isTenacityBreakOverride, breakType)

 protected:
  void ShowRecord(int index);
  void OnAnimationKey(const std::string& name);
  int _animationListener = 0;
};

// Marks a basic attack template.
class QvBasicAttack : public QvActiveSkill {
 public:
  DESCRIBE(QvBasicAttack, QvActiveSkill)
};
