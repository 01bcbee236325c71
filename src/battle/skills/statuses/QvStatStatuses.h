// The stat statuses: kinds that act only through their holder's modifier table. Each stores its value
// (`StatusValueSetup`), files itself as a modifier when it gets its holder and leaves the table when it
// goes; its answer is the same whichever of its interfaces is summed (but for ColorResistReduce).
#pragma once

#include "battle/skills/statuses/QvStatusBase.h"
#include "core/character/Modifiers.h"
#include "core/constants/PlayfabConstants.h"

// IModifier is a virtual base so that interface classes which also derive from it virtually share
// one subobject with this class, leaving a single IModifier to file and to take out. A concrete
// kind adds its modifier interface and GetModifyValue; filing is handled here. The table is handed
// a plain pointer to this object, so RemoveStatus has to run before the object is destroyed.
class QvStatStatusBase : public QvStatusBase, public virtual IModifier {
 public:
  // A kind that overrides this must call it, or its value never reaches the holder's table.
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  // An override must call this too, or the entry stays behind in the table.
  void RemoveStatus() override;
  DESCRIBE(QvStatStatusBase, QvStatusBase)
};

// A stat status with one value field. `Stacked` answers value x stacks.
#define KX_STAT_STATUS(Class, Field, Default, ...)     \
  class Class : public QvStatStatusBase, __VA_ARGS__ { \
   public:                                             \
    void StatusSetup(const std::any& data) override;   \
    void StatusValueSetup(float value) override;       \
    float GetModifyValue(ModifierKind kind) override;  \
    float Field = Default;                             \
    DESCRIBE(Class, QvStatStatusBase, Field)           \
  };
// The trailing arguments are the modifier interfaces, which decide the sums a kind takes part in;
// QvAllColorResistReduceStatus lists six and gives each the same number. A default of 0 means no
// effect until StatusValueSetup runs, while Iceblight and Thunderblight start from 0.01. Each
// class declared here needs its three bodies in the source file, from the macro there or by hand
// as for Thunderblight and Multiply, or the program does not link.
KX_STAT_STATUS(QvReduceCritChanceStatus, critChanceModVal, 0, public ICritChanceContantModifier)
KX_STAT_STATUS(QvReduceResistanceStatus, reduceValue, 0, public IReduceResistanceModifier)
KX_STAT_STATUS(QvAddDmgReductionStatus, reduceValue, 0, public IFinalDamageReductionIncreaseModifier)
KX_STAT_STATUS(QvAddCritChanceStatus, critChanceModVal, 0, public ICritChanceContantModifier)
KX_STAT_STATUS(QvAddCritDmgStatus, critDmgModVal, 0, public ICritDmgContantModifier)
KX_STAT_STATUS(QvReduceCritDmgStatus, dmgMulti, 0, public ICritDmgMultipleModifier)
KX_STAT_STATUS(QvAttackIncreaseStatus, atkMulti, 0, public IAttackUpMaxModifier)
KX_STAT_STATUS(QvAttackDecreaseStatus, atkMulti, 0, public IAttackDownMaxModifier)
KX_STAT_STATUS(QvDefendIncreaseStatus, defMulti, 0, public IDefendMultipleModifier)
KX_STAT_STATUS(QvDefendDecreaseStatus, defMulti, 0, public IDefendDownMaxModifier)
KX_STAT_STATUS(QvHitChanceIncreaseStatus, chanceMod, 0, public IHitChanceModifier)
KX_STAT_STATUS(QvHitChanceDecreaseStatus, chanceMod, 0, public IHitChanceModifier)
KX_STAT_STATUS(QvFinalDmgReduceStatus, finalDmgRedVal, 0, public IFinalDamageReduceModifier)
KX_STAT_STATUS(QvIceblightStatus, beingCritResist, 0.01f, public ICritReceiveMultipleModifier)
KX_STAT_STATUS(QvThunderblightStatus, reduceMul, 0.01f, public IRageModifier)
KX_STAT_STATUS(QvMultiplyStatus, modifierValue, 0, public IMaxHpMultipleModifier)
KX_STAT_STATUS(QvHealTargetValIncreaseStatus, healTargetIncVal, 0, public IHealTargetValMultipleModifier)
KX_STAT_STATUS(QvEvadeIncreaseStatus, evadeChanceVal, 0, public IEvadeChanceModifier)
KX_STAT_STATUS(QvDefendIncreaseConstantStatus, defMulti, 0, public IDefendConstantModifier)
KX_STAT_STATUS(QvAllColorResistReduceStatus, reduceContant, 0, public IDamageFromAllColorMultipleModifier,
               public IDamageFromRedMultipleModifier, public IDamageFromBlueMultipleModifier,
               public IDamageFromGreenMultipleModifier, public IDamageFromYellowMultipleModifier,
               public IDamageFromPurpleMultipleModifier)
KX_STAT_STATUS(QvRageGainReduceStatus, reduceMul, 0, public IRageReduceModifier)
KX_STAT_STATUS(QvRageGainIncreaseStatus, reduceMul, 0, public IRageModifier)
KX_STAT_STATUS(QvHealReceiveReduceStatus, healReceiveReduce, 0, public IHealReceiveReduceModifier)
#undef KX_STAT_STATUS

// Speed statuses count rounds: they lose a turn each time a round's order is built.
class QvSpeedUpStatus : public QvStatStatusBase, public ISpeedMultipleModifier, public IStartRoundAfterOrderList {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { spdUpVal = value; }
  // Stacks do not count here: 0.2 stays 0.2 at any stack count.
  float GetModifyValue(ModifierKind) override { return spdUpVal; }
  // Empty on purpose, so that an ordinary turn reduction made through the virtual call costs this
  // status nothing and the round hook below is its one countdown.
  void ReduceTurn(int) override {}
  // The qualified name skips the empty override above. A plain ReduceTurn(1) would land in it and
  // the status would never lose a turn.
  void OnStartRoundAfterOrderList() override { QvStatusBase::ReduceTurn(1); }
  // Starts at 1, not 0, so a status whose value was never set still answers 1.
  float spdUpVal = 1;
  DESCRIBE(QvSpeedUpStatus, QvStatStatusBase, spdUpVal)
};

// Counts down in the same way as QvSpeedUpStatus, but reports to the speed-reduce interface.
class QvSlowDownStatus : public QvStatStatusBase,
                         public ISpeedReduceMultipleModifier,
                         public IStartRoundAfterOrderList {
 public:
  void StatusSetup(const std::any& data) override;
  // Kept and answered as given: 0.3 is answered as 0.3, not -0.3. The direction comes from the
  // interface, so a negated value here would work against it.
  void StatusValueSetup(float value) override { slowDownVal = value; }
  float GetModifyValue(ModifierKind) override { return slowDownVal; }
  void ReduceTurn(int) override {}
  // Has to name the base version, since this class empties ReduceTurn as well.
  void OnStartRoundAfterOrderList() override { QvStatusBase::ReduceTurn(1); }
  float slowDownVal = 1;
  DESCRIBE(QvSlowDownStatus, QvStatStatusBase, slowDownVal)
};

// The kinds that answer through `OverrideGetModifyValue`.
class QvFinalDmgReductionReduceStatus : public QvStatStatusBase, public IFinalDamageReductionReduceModifier {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { reduceReductionPercentage = value; }
  // Drops the modifier kind and forwards to a virtual call, so a subclass can change the number
  // without dealing with kinds.
  float GetModifyValue(ModifierKind) override { return OverrideGetModifyValue(); }
  // Scales with stacks: 0.1 at 3 stacks answers 0.3.
  virtual float OverrideGetModifyValue() { return reduceReductionPercentage * static_cast<float>(stackCount); }
  float reduceReductionPercentage = 0;
  DESCRIBE(QvFinalDmgReductionReduceStatus, QvStatStatusBase, reduceReductionPercentage)
};

// Answers through the same interface as QvAddDmgReductionStatus, but by stacks: 0.1 at 3 stacks
// gives 0.3 here and 0.1 there.
class QvFinalDmgReductionIncreaseStatus : public QvStatStatusBase, public IFinalDamageReductionIncreaseModifier {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { increaseReducePercentage = value; }
  float GetModifyValue(ModifierKind) override { return OverrideGetModifyValue(); }
  virtual float OverrideGetModifyValue() { return increaseReducePercentage * static_cast<float>(stackCount); }
  float increaseReducePercentage = 0;
  DESCRIBE(QvFinalDmgReductionIncreaseStatus, QvStatStatusBase, increaseReducePercentage)
};

// Also the parent of QvExtraAtkFinalDmgIncreaseStatus, which keeps this value storage and
// overrides only the setup and the answer. A change to how the percentage is stored reaches both.
class QvFinalDmgIncreaseStatus : public QvStatStatusBase, public IFinalDamageIncreaseModifier {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { increaseIncreasePercentage = value; }
  float GetModifyValue(ModifierKind) override { return OverrideGetModifyValue(); }
  // Must stay virtual: GetModifyValue calls it, and the extra-attack subclass relies on that to
  // swap in its conditional value.
  virtual float OverrideGetModifyValue() { return increaseIncreasePercentage * static_cast<float>(stackCount); }
  float increaseIncreasePercentage = 0;
  DESCRIBE(QvFinalDmgIncreaseStatus, QvStatStatusBase, increaseIncreasePercentage)
};

// Raises final damage only for its holder's extra-action attacks.
class QvExtraAtkFinalDmgIncreaseStatus : public QvFinalDmgIncreaseStatus, public ISkillActive {
 public:
  void StatusSetup(const std::any& data) override;
  // Reads the value gated by the last skill, not the stored percentage, so it answers 0 until
  // OnSkillActive has seen a qualifying attack.
  float OverrideGetModifyValue() override { return extraAtkIncVal * static_cast<float>(stackCount); }
  // Has to run before the damage of the skill is worked out, because the answer reflects the skill
  // seen last. A new percentage set in between takes effect only at the next call.
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  // Working state derived from increaseIncreasePercentage, and so left out of the described fields
  // below.
  float extraAtkIncVal = 0;
  DESCRIBE(QvExtraAtkFinalDmgIncreaseStatus, QvFinalDmgIncreaseStatus)
};

// Writes kind 42 but matches no kind name, so nothing makes one.
class QvFinalDamageReduceStatus : public QvStatStatusBase, public IFinalDamageReduceModifier {
 public:
  void StatusSetup(const std::any& data) override;
  void StatusValueSetup(float value) override { reduceIncreasePercentage = value; }
  float GetModifyValue(ModifierKind) override { return OverrideGetModifyValue(); }
  // Multiplies by stacks, unlike QvFinalDmgReduceStatus, which answers its plain value through the
  // same interface.
  virtual float OverrideGetModifyValue() { return reduceIncreasePercentage * static_cast<float>(stackCount); }
  float reduceIncreasePercentage = 0;
  DESCRIBE(QvFinalDamageReduceStatus, QvStatStatusBase, reduceIncreasePercentage)
};

// Raises damage from attackers of one colour.
class QvColorResistReduceStatus : public QvStatStatusBase,
                                  public IDamageFromAllColorMultipleModifier,
                                  public IDamageFromRedMultipleModifier,
                                  public IDamageFromBlueMultipleModifier,
                                  public IDamageFromGreenMultipleModifier,
                                  public IDamageFromYellowMultipleModifier,
                                  public IDamageFromPurpleMultipleModifier {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  void StatusSetup(const std::any& data) override;
  // The amount comes in through this list; the class has no StatusValueSetup of its own that would
  // fill reduceContant.
  void StatusFreeFloatSetup(const std::vector<float>& values) override;
  // Takes the colour by its enum name from the first entry.
  void StatusFreeStringSetup(const std::vector<std::string>& values) override;
  // Unlike the other kinds in this header, this one looks at the kind it is asked for.
  float GetModifyValue(ModifierKind kind) override;
  // While this is 0 the status answers 0 for its own colour too.
  float reduceContant = 0;
  // Red also applies when the colour name is absent or unknown, so such a status acts on damage
  // from Red instead of doing nothing.
  ForceColor targetColor = ForceColor::Red;
  DESCRIBE(QvColorResistReduceStatus, QvStatStatusBase, reduceContant, targetColor)
};
