// The break bar: segments and weak-point colours. A hit whose break colours hold a weak point takes
// segments off; at none the bar is broken and its unit takes the exhaust debuff until the bar refills,
// which it does every second round end by default. Attackers of colours that are no weak point deal less.
#pragma once

#include <memory>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/passives/QvAdaptabilityModifiers.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/object/Event.h"

class QvAddStatusAction;
class QvActiveSkill;
class QvTenacityExhaustStatus;

class QvTenacityV2 : public QvPassiveSkill, public IDamageAfter, public IEndRound {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  using ColorList = std::vector<ForceColor>;

  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  bool IsAllBroken() const { return tenacityCount < 1; }
  int GetMaxTenacityCount();
  int GetReduceTenacityBreakCount();
  // Breaks with all five colours, not forced.
  bool BreakTenacity(CharacterUnitBase* atkSrc, int breakCount);
  // The full reduction; true when the count was lowered.
  bool BreakTenacity(CharacterUnitBase* atkSrc, const ColorList& brokenColorList, int breakCount, bool forceBreak,
                     const std::string& skillSourceName);
  bool CanBeReduceTenacityBy(QvActiveSkill* skill);
  bool CanBeBreakTenacityBy(QvActiveSkill* skill, int breakCount);
  void RegainTenacity(int regainCount);
  void ResetTenacityCount();
  void AddTenacityWeakPoint(const ColorList& colours);
  void RemoveTenacityWeakPoint(const ColorList& colours);
  void ChangeTenacityWeakPoint(const std::vector<std::pair<ForceColor, ForceColor>>& pairs);
  void OnDamageAfter(QvDamageData& record) override;
  void OnEndRound() override;

  ColorList oriWeakPointColors;
  int oriTenacityCount = 2;
  int oriResetTurn = 2;
  float oriDmgModifierForNonWeakPointColors = -0.15f;
  float additionalDmg = 0.15f;
  engine::Ref<QvAddStatusAction> addStatusAction;

  ColorList weakPointColors;
  int tenacityCount = 0;
  int resetTurn = 2;
  int curTurn = 0;
  float dmgModifierForNonWeakPointColors = -0.15f;
  std::vector<std::pair<ForceColor, std::vector<engine::Pin<PSAdaptabilityModifierBase>>>> dmgFromEnemyModifierDict;
  engine::Ref<QvTenacityExhaustStatus> qvTenacityExhaustStatus;

  engine::Event<QvTenacityV2*, CharacterUnitBase*, const ColorList&, int> OnTenacityReduceCount;
  engine::Event<QvTenacityV2*, int> OnTenacityRegain;
  engine::Event<QvTenacityV2*, int> OnTenacityReset;
  engine::Event<QvTenacityV2*> OnTenacityWeakPointChange;

  DESCRIBE(QvTenacityV2, QvPassiveSkill, oriWeakPointColors, oriTenacityCount, oriResetTurn,
           oriDmgModifierForNonWeakPointColors, additionalDmg)

 private:
  void SetupForceColorDamageModifier();
  void ResetForceColorDamageModifier();
  int RecoverCoverCount();
};
