// Stat modifiers: objects that feed one term of a stat. A modifier implements IModifier and the
// sub-interfaces naming the terms it feeds; a modifier table files it under each of them, and a stat
// reads the interfaces of its formula and asks each modifier filed there for its value, naming the
// interface whose sum it is forming (one object may feed several terms with different values).
// Entries whose engine object is destroyed are dropped, so a passive that never unregistered stops
// counting when it goes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/object/Object.h"

class QvDamageData;

// Every modifier interface, in the order a modifier is filed.
enum class ModifierKind : int32_t {
  MaxHpConstant,
  MaxHpMultiple,
  AttackConstant,
  AttackMultiple,
  AttackUpMax,
  AttackDownMax,
  DefendConstant,
  DefendMultiple,
  DefendUpMax,
  DefendDownMax,
  DefendFinalConstant,
  DefendFinalMultiple,
  SpeedConstant,
  SpeedMultiple,
  SpeedReduceMultiple,
  SpeedUpMax,
  SpeedDownMax,
  CritChanceContant,
  CritChanceMultiple,
  CritChanceContantWithDamageData,
  CritDmgContant,
  CritDmgMultiple,
  CritResistanceContant,
  CritReceiveConstant,
  CritReceiveMultiple,
  Effectiveness,
  AddResistance,
  ReduceResistance,
  HitChance,
  EvadeChance,
  ReceivesChanceCon,
  ReceivesChanceMul,
  DamageFromAllColorMultiple,
  DamageFromRedMultiple,
  DamageFromBlueMultiple,
  DamageFromGreenMultiple,
  DamageFromYellowMultiple,
  DamageFromPurpleMultiple,
  DamageToAllColorMultiple,
  DamageToRedMultiple,
  DamageToBlueMultiple,
  DamageToGreenMultiple,
  DamageToYellowMultiple,
  DamageToPurpleMultiple,
  AttackDamage,
  FinalDamageIncrease,
  FinalDamageReduce,
  FinalDamageReductionIncrease,
  FinalDamageReductionReduce,
  DamageData,
  ReceiveDamage,
  ShieldAmountConstant,
  ShieldAmountMultiple,
  ShieldAmountUp,
  ShieldAmountDown,
  HealContant,
  HealMultiple,
  HealReceiveReduce,
  HealTargetValMultiple,
  Rage,
  RageReduce,
  RageFinal,
  RageGainTotalMultiply,
  SoulGainTotalMultiply,
  SoulGainConstant,
  SoulGainMultiply,
  TenacityV2MaxCount,
  TenacityV2RecoverCover,
  TenacityV2ReduceCount,
  IgnoreSomeDef,
  Count
};

class IModifier {
 public:
  virtual ~IModifier() = default;
  // The modifier's value for the sum of `kind`, one of the interfaces it implements.
  virtual float GetModifyValue(ModifierKind kind) = 0;
  // Its value for the first interface it implements (what a description of the modifier shows).
  float GetModifyValue();
};

#define KX_MODIFIER(Interface) \
  class Interface : public virtual IModifier {};
KX_MODIFIER(IMaxHpConstantModifier)
KX_MODIFIER(IMaxHpMultipleModifier)
KX_MODIFIER(IAttackConstantModifier)
KX_MODIFIER(IAttackMultipleModifier)
KX_MODIFIER(IDefendConstantModifier)
KX_MODIFIER(IDefendMultipleModifier)
KX_MODIFIER(ISpeedMultipleModifier)
KX_MODIFIER(IFinalDamageIncreaseModifier)
KX_MODIFIER(IFinalDamageReductionIncreaseModifier)
KX_MODIFIER(IAttackUpMaxModifier)
KX_MODIFIER(IAttackDownMaxModifier)
KX_MODIFIER(IDefendUpMaxModifier)
KX_MODIFIER(IDefendDownMaxModifier)
KX_MODIFIER(IDefendFinalConstantModifier)
KX_MODIFIER(IDefendFinalMultipleModifier)
KX_MODIFIER(ISpeedConstantModifier)
KX_MODIFIER(ISpeedReduceMultipleModifier)
KX_MODIFIER(ISpeedUpMaxModifier)
KX_MODIFIER(ISpeedDownMaxModifier)
KX_MODIFIER(ICritChanceContantModifier)
KX_MODIFIER(ICritChanceMultipleModifier)
KX_MODIFIER(ICritDmgContantModifier)
KX_MODIFIER(ICritDmgMultipleModifier)
KX_MODIFIER(ICritResistanceContantModifier)
KX_MODIFIER(ICritReceiveConstantModifier)
KX_MODIFIER(ICritReceiveMultipleModifier)
KX_MODIFIER(IEffectivenessModifier)
KX_MODIFIER(IAddResistanceModifier)
KX_MODIFIER(IReduceResistanceModifier)
KX_MODIFIER(IHitChanceModifier)
KX_MODIFIER(IEvadeChanceModifier)
KX_MODIFIER(IReceivesChanceConModifier)
KX_MODIFIER(IReceivesChanceMulModifier)
KX_MODIFIER(IDamageFromAllColorMultipleModifier)
KX_MODIFIER(IDamageFromRedMultipleModifier)
KX_MODIFIER(IDamageFromBlueMultipleModifier)
KX_MODIFIER(IDamageFromGreenMultipleModifier)
KX_MODIFIER(IDamageFromYellowMultipleModifier)
KX_MODIFIER(IDamageFromPurpleMultipleModifier)
KX_MODIFIER(IDamageToAllColorMultipleModifier)
KX_MODIFIER(IDamageToRedMultipleModifier)
KX_MODIFIER(IDamageToBlueMultipleModifier)
KX_MODIFIER(IDamageToGreenMultipleModifier)
KX_MODIFIER(IDamageToYellowMultipleModifier)
KX_MODIFIER(IDamageToPurpleMultipleModifier)
KX_MODIFIER(IAttackDamageModifier)
KX_MODIFIER(IFinalDamageReduceModifier)
KX_MODIFIER(IFinalDamageReductionReduceModifier)
KX_MODIFIER(IShieldAmountConstantModifier)
KX_MODIFIER(IShieldAmountMultipleModifier)
KX_MODIFIER(IShieldAmountUpModifier)
KX_MODIFIER(IShieldAmountDownModifier)
KX_MODIFIER(IHealContantModifier)
KX_MODIFIER(IHealMultipleModifier)
KX_MODIFIER(IHealReceiveReduceModifier)
KX_MODIFIER(IHealTargetValMultipleModifier)
KX_MODIFIER(IRageModifier)
KX_MODIFIER(IRageReduceModifier)
KX_MODIFIER(IRageFinalModifier)
KX_MODIFIER(IRageGainTotalMultiplyModifier)
KX_MODIFIER(ISoulGainTotalMultiplyModifier)
KX_MODIFIER(ISoulGainConstantModifier)
KX_MODIFIER(ISoulGainMultiplyModifier)
KX_MODIFIER(ITenacityV2MaxCountModifier)
KX_MODIFIER(ITenacityV2RecoverCoverModifier)
KX_MODIFIER(ITenacityV2ReduceCountModifier)
KX_MODIFIER(IIgnoreSomeDefModifier)
#undef KX_MODIFIER

// Modifiers with an operation of their own.
class IReceiveDamageModifier : public virtual IModifier {
 public:
  // Changes a hit on the holder before armour and defence (the receiver's side).
  virtual void ReceiveDamageModify(QvDamageData& record) = 0;
};
class IDamageDataModifier : public virtual IModifier {
 public:
  // Changes a hit of the holder before its attack-damage increase (the attacker's side).
  virtual void DamageDataModify(QvDamageData& record) = 0;
};
class ICritChanceContantWithDamageDataModifier : public virtual IModifier {
 public:
  virtual float GetCriticalChanceByDamageData(QvDamageData& record) = 0;
};

// The kind of an interface type, for the stat sums.
template <class T>
struct ModifierKindOf;
#define KX_KIND(Interface, Kind)                              \
  template <>                                                 \
  struct ModifierKindOf<Interface> {                          \
    static constexpr ModifierKind value = ModifierKind::Kind; \
  };
KX_KIND(IMaxHpConstantModifier, MaxHpConstant)
KX_KIND(IMaxHpMultipleModifier, MaxHpMultiple)
KX_KIND(IAttackConstantModifier, AttackConstant)
KX_KIND(IAttackMultipleModifier, AttackMultiple)
KX_KIND(IAttackUpMaxModifier, AttackUpMax)
KX_KIND(IAttackDownMaxModifier, AttackDownMax)
KX_KIND(IDefendConstantModifier, DefendConstant)
KX_KIND(IDefendMultipleModifier, DefendMultiple)
KX_KIND(IDefendUpMaxModifier, DefendUpMax)
KX_KIND(IDefendDownMaxModifier, DefendDownMax)
KX_KIND(IDefendFinalConstantModifier, DefendFinalConstant)
KX_KIND(IDefendFinalMultipleModifier, DefendFinalMultiple)
KX_KIND(ISpeedConstantModifier, SpeedConstant)
KX_KIND(ISpeedMultipleModifier, SpeedMultiple)
KX_KIND(ISpeedReduceMultipleModifier, SpeedReduceMultiple)
KX_KIND(ISpeedUpMaxModifier, SpeedUpMax)
KX_KIND(ISpeedDownMaxModifier, SpeedDownMax)
KX_KIND(ICritChanceContantModifier, CritChanceContant)
KX_KIND(ICritChanceMultipleModifier, CritChanceMultiple)
KX_KIND(ICritChanceContantWithDamageDataModifier, CritChanceContantWithDamageData)
KX_KIND(ICritDmgContantModifier, CritDmgContant)
KX_KIND(ICritDmgMultipleModifier, CritDmgMultiple)
KX_KIND(ICritResistanceContantModifier, CritResistanceContant)
KX_KIND(ICritReceiveConstantModifier, CritReceiveConstant)
KX_KIND(ICritReceiveMultipleModifier, CritReceiveMultiple)
KX_KIND(IEffectivenessModifier, Effectiveness)
KX_KIND(IAddResistanceModifier, AddResistance)
KX_KIND(IReduceResistanceModifier, ReduceResistance)
KX_KIND(IHitChanceModifier, HitChance)
KX_KIND(IEvadeChanceModifier, EvadeChance)
KX_KIND(IReceivesChanceConModifier, ReceivesChanceCon)
KX_KIND(IReceivesChanceMulModifier, ReceivesChanceMul)
KX_KIND(IDamageFromAllColorMultipleModifier, DamageFromAllColorMultiple)
KX_KIND(IDamageFromRedMultipleModifier, DamageFromRedMultiple)
KX_KIND(IDamageFromBlueMultipleModifier, DamageFromBlueMultiple)
KX_KIND(IDamageFromGreenMultipleModifier, DamageFromGreenMultiple)
KX_KIND(IDamageFromYellowMultipleModifier, DamageFromYellowMultiple)
KX_KIND(IDamageFromPurpleMultipleModifier, DamageFromPurpleMultiple)
KX_KIND(IDamageToAllColorMultipleModifier, DamageToAllColorMultiple)
KX_KIND(IDamageToRedMultipleModifier, DamageToRedMultiple)
KX_KIND(IDamageToBlueMultipleModifier, DamageToBlueMultiple)
KX_KIND(IDamageToGreenMultipleModifier, DamageToGreenMultiple)
KX_KIND(IDamageToYellowMultipleModifier, DamageToYellowMultiple)
KX_KIND(IDamageToPurpleMultipleModifier, DamageToPurpleMultiple)
KX_KIND(IAttackDamageModifier, AttackDamage)
KX_KIND(IFinalDamageIncreaseModifier, FinalDamageIncrease)
KX_KIND(IFinalDamageReduceModifier, FinalDamageReduce)
KX_KIND(IFinalDamageReductionIncreaseModifier, FinalDamageReductionIncrease)
KX_KIND(IFinalDamageReductionReduceModifier, FinalDamageReductionReduce)
KX_KIND(IDamageDataModifier, DamageData)
KX_KIND(IReceiveDamageModifier, ReceiveDamage)
KX_KIND(IShieldAmountConstantModifier, ShieldAmountConstant)
KX_KIND(IShieldAmountMultipleModifier, ShieldAmountMultiple)
KX_KIND(IShieldAmountUpModifier, ShieldAmountUp)
KX_KIND(IShieldAmountDownModifier, ShieldAmountDown)
KX_KIND(IHealContantModifier, HealContant)
KX_KIND(IHealMultipleModifier, HealMultiple)
KX_KIND(IHealReceiveReduceModifier, HealReceiveReduce)
KX_KIND(IHealTargetValMultipleModifier, HealTargetValMultiple)
KX_KIND(IRageModifier, Rage)
KX_KIND(IRageReduceModifier, RageReduce)
KX_KIND(IRageFinalModifier, RageFinal)
KX_KIND(IRageGainTotalMultiplyModifier, RageGainTotalMultiply)
KX_KIND(ISoulGainTotalMultiplyModifier, SoulGainTotalMultiply)
KX_KIND(ISoulGainConstantModifier, SoulGainConstant)
KX_KIND(ISoulGainMultiplyModifier, SoulGainMultiply)
KX_KIND(ITenacityV2MaxCountModifier, TenacityV2MaxCount)
KX_KIND(ITenacityV2RecoverCoverModifier, TenacityV2RecoverCover)
KX_KIND(ITenacityV2ReduceCountModifier, TenacityV2ReduceCount)
KX_KIND(IIgnoreSomeDefModifier, IgnoreSomeDef)
#undef KX_KIND

// The interfaces a modifier object implements, in filing order.
std::vector<ModifierKind> ModifierKindsOf(IModifier* modifier);
const char* ModifierKindName(ModifierKind kind);

// A modifier table: a list per interface, in filing order. A unit has two (permanent and one-time); a
// character's base stats have one.
class ModifierTable {
 public:
  struct Entry {
    IModifier* modifier = nullptr;
    engine::Ref<engine::Object> life;
    bool tracked = false;
    bool Alive() const { return !tracked || static_cast<bool>(life); }
  };
  using List = std::vector<Entry>;

  // Files the modifier under every interface it implements (twice when registered twice).
  void Register(IModifier* modifier);
  // Removes one filing of the modifier from each of its interfaces' lists, in filing order, and stops at
  // the first list that does not hold it (the interfaces after it keep their filings).
  void Unregister(IModifier* modifier);
  // The live entries of an interface, copied, so a modifier may register or unregister while read.
  List Read(ModifierKind kind) const;
  bool HasAny(ModifierKind kind) const;
  // Drops an interface's entry as a whole (the one-time table, once consumed).
  void Consume(ModifierKind kind) {
    _lists[static_cast<size_t>(kind)].clear();
    _filed[static_cast<size_t>(kind)] = false;
  }
  size_t Count(ModifierKind kind) const;
  // Whether the table has a list for the interface: one was filed under it and the entry was not dropped
  // (an emptied list of the persistent table stays).
  bool HasList(ModifierKind kind) const { return _filed[static_cast<size_t>(kind)]; }

 private:
  std::array<List, static_cast<size_t>(ModifierKind::Count)> _lists;
  std::array<bool, static_cast<size_t>(ModifierKind::Count)> _filed{};
};

// The value a modifier gives to the sum of interface T.
template <class T>
float ModifyValueOf(IModifier* modifier) {
  return modifier->GetModifyValue(ModifierKindOf<T>::value);
}
