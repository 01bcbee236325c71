// The first-version break bar: one cell per weak-point colour. A hit breaks the first intact cell of each
// of its break colours; every intact cell lowers the damage the unit takes, and with every cell broken the
// unit takes the exhaust debuff until the bar refills, every second round end. Also the passive that
// makes its owner's attacks count every weak point of the current break bar.
#pragma once

#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "core/character/Modifiers.h"
#include "core/constants/PlayfabConstants.h"

class QvAddStatusAction;
class QvTenacityExhaustStatus;

struct TenacityData {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  TenacityData() = default;
  explicit TenacityData(ForceColor color) : tenacityColor(color) {}
  ForceColor tenacityColor = ForceColor::None;
  bool broken = false;
  bool brokenVisual = false;
  bool isAdd = false;
  DESCRIBE_STRUCT(TenacityData, tenacityColor, broken, brokenVisual, isAdd)
};

class QvTenacity : public QvPassiveSkill,
                   public IFinalDamageReductionIncreaseModifier,
                   public IDamageAfter,
                   public ICharacterTurnEnd,
                   public IAttackHit,
                   public IEndRound {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  using ColorList = std::vector<ForceColor>;

  // The bar never leaves the bus or its owner's modifier table: it lives as long as the unit's skills.
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // The reduction of every intact cell at the skill's level.
  float GetModifyValue(ModifierKind kind) override;
  void OnDamageAfter(QvDamageData& record) override;
  void OnCharacterTurnEnd(CharacterUnitBase* character) override;
  void OnAttackHit(QvAttackSkill* atkSkill) override;
  void OnEndRound() override;

  bool BreakTenacities(const ColorList& colours, CharacterUnitBase* atkSrc);
  bool BrokenTenactiy(const ColorList& colours, CharacterUnitBase* atkSrc);
  void BreakAllTenacity();
  void ChangeTenacityColor(int count, ForceColor newColor);
  void ResetTanacity();
  int GetTenacityCount() const;
  bool IsAllBroken() const { return GetTenacityCount() == 0; }
  bool CheckAllTenacityBroken() const { return IsAllBroken(); }
  bool IsCorrectTenacityColor(ForceColor incomingColor, ForceColor cellColor) const;
  // Reports the cells broken since the last report: the bus's broken event and `OnTenacityChange`.
  void BrokenTenacityVisual();
  void SetupAddStatusAction();

  ColorList tenacityColorList;
  ColorList oriTenacityColorList;
  std::vector<float> perColorDmgReductionVal{0.02f, 0.04f, 0.06f, 0.08f, 0.1f};
  int refreshTurn = 2;
  int curTurn = 0;
  std::vector<TenacityData> curTenacityDatas;
  ColorList brokenColorList;
  engine::Ref<CharacterUnitBase> breakSrc;
  float additionalDmg = 0.15f;
  engine::Ref<QvAddStatusAction> addStatusAction;
  engine::Ref<QvTenacityExhaustStatus> qvTenacityExhaustStatus;
  std::function<void(QvTenacity*)> OnTenacityChange;

  DESCRIBE(QvTenacity, QvPassiveSkill, tenacityColorList, perColorDmgReductionVal, additionalDmg)

 private:
  void AddExhaustWhenAllBroken();
  ColorList CellColors() const;
};

class QvTenacityColorIgnore : public QvPassiveSkill, public ISkillPreActivate {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void Unregister() override;
  void OnSkillPreActivate(QvActiveSkill* skill) override;

  DESCRIBE(QvTenacityColorIgnore, QvPassiveSkill)
};
