/*
 * Gives the stat statuses their identity, their value and the number they answer to their holder's
 * modifier table. A setup call stamps type, kind and effects, a value call stores the magnitude,
 * and getting a holder files the object as a modifier. GetModifyValue works from the live fields
 * at each call, so a later change of value or stack count shows in the next answer without filing
 * again. Kinds that differ only in a few words come from one macro; those with extra flags, a
 * skill condition or a colour are written out after it.
 */
#include "battle/skills/statuses/QvStatStatuses.h"

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/reflect/Describe.h"

namespace {
using Type = BattleViewEnum::StatusType;
using Kind = BattleViewEnum::StatusEnum;
constexpr const char* kBuffVfx = "VFX/BattleVFX/vfx_Buff.prefab";
constexpr const char* kDebuffVfx = "VFX/BattleVFX/vfx_Debuff.prefab";

// Only ever adds: with `plural` false or `vfx` null the matching fields keep what they held, so
// running a setup does not clear an earlier plural flag or effect path. One path serves both the
// apply and the trigger effect.
void Set(QvStatusBase& status, Type type, Kind kind, bool plural, const char* vfx) {
  status.statusType = type;
  status.status = kind;
  if (plural) status.isPlural = true;
  if (vfx) status.applyVFX = status.triggerVFX = vfx;
}
// A status at 0 stacks makes the whole product 0, whatever value it stores.
float Stacks(const QvStatusBase& status) {
  return static_cast<float>(status.stackCount);
}
}  // namespace

// The base call goes first, so the filed check sees the state the base leaves behind. A null
// holder, or a status that is not filed, never enters a table.
void QvStatStatusBase::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (holder && IsFiled()) holder->RegisterModify(dynamic_cast<IModifier*>(this));
}

// Mirrors SetHolder in reverse order: the modifier leaves the table while Holder() and IsFiled()
// can still be read, and only then does the base removal run. Swapping the two would make this
// test depend on what the base leaves of them.
void QvStatStatusBase::RemoveStatus() {
  if (CharacterUnitBase* holder = Holder(); holder && IsFiled()) {
    holder->UnregisterModifier(dynamic_cast<IModifier*>(this));
  }
  QvStatusBase::RemoveStatus();
}

// `Store` is pasted as a statement that sees the parameter `v`, and `Answer` as the returned
// expression, so the lines that use this depend on that parameter name. The modifier kind has no
// name because the answer ignores it. For QvAttackIncreaseStatus, a value of 0.2 at 3 stacks is
// stored as 0.2 and answered as 0.6.
#define KX_STAT(Class, TypeV, KindV, Plural, Vfx, Store, Answer) \
  void Class::StatusSetup(const std::any&) {                     \
    Set(*this, Type::TypeV, Kind::KindV, Plural, Vfx);           \
  }                                                              \
  void Class::StatusValueSetup(float v) {                        \
    Store;                                                       \
  }                                                              \
  float Class::GetModifyValue(ModifierKind) {                    \
    return Answer;                                               \
  }

// Lines without Stacks answer the same at any stack count. Two debuffs share an interface with
// their increasing counterpart and so must answer below zero, but they flip the sign in different
// places: given 0.1, QvReduceCritChanceStatus keeps 0.1 and negates in the answer, while
// QvHitChanceDecreaseStatus already stores -0.1. Negating both times would turn the debuff into a
// bonus.
KX_STAT(QvReduceCritChanceStatus, Debuff, ReduceCritChance, false, nullptr, critChanceModVal = v, -critChanceModVal)
KX_STAT(QvReduceResistanceStatus, Debuff, ReduceResistance, false, nullptr, reduceValue = v, reduceValue)
KX_STAT(QvAddDmgReductionStatus, Buff, AddDmgReduction, false, nullptr, reduceValue = v, reduceValue)
KX_STAT(QvAddCritChanceStatus, Buff, AddCritChance, false, nullptr, critChanceModVal = v, critChanceModVal)
KX_STAT(QvAddCritDmgStatus, Buff, AddCritDmg, false, nullptr, critDmgModVal = v, critDmgModVal)
KX_STAT(QvReduceCritDmgStatus, Debuff, ReduceCritDmg, true, kDebuffVfx, dmgMulti = v, dmgMulti* Stacks(*this))
KX_STAT(QvAttackIncreaseStatus, Buff, AttackIncrease, true, kBuffVfx, atkMulti = v, atkMulti* Stacks(*this))
KX_STAT(QvAttackDecreaseStatus, Debuff, AttackDecrease, true, kDebuffVfx, atkMulti = v, atkMulti* Stacks(*this))
KX_STAT(QvDefendIncreaseStatus, Buff, DefendIncrease, true, kBuffVfx, defMulti = v, defMulti* Stacks(*this))
KX_STAT(QvDefendDecreaseStatus, Debuff, DefendDecrease, true, kDebuffVfx, defMulti = v, defMulti* Stacks(*this))
KX_STAT(QvHitChanceIncreaseStatus, Buff, HitChanceIncrease, true, kBuffVfx, chanceMod = v, chanceMod)
KX_STAT(QvHitChanceDecreaseStatus, Debuff, HitChanceDecrease, true, kDebuffVfx, chanceMod = -v, chanceMod)
KX_STAT(QvFinalDmgReduceStatus, Debuff, FinalDmgReduce, true, nullptr, finalDmgRedVal = v, finalDmgRedVal)
KX_STAT(QvIceblightStatus, Debuff, Iceblight, true, "VFX/StatusVFX/VFX_Iceblight.prefab", beingCritResist = v,
        beingCritResist* Stacks(*this))
KX_STAT(QvHealTargetValIncreaseStatus, Buff, HealTargetValIncrease, false, kBuffVfx, healTargetIncVal = v,
        healTargetIncVal* Stacks(*this))
KX_STAT(QvEvadeIncreaseStatus, Buff, EvadeIncrease, false, nullptr, evadeChanceVal = v, evadeChanceVal)
KX_STAT(QvDefendIncreaseConstantStatus, Buff, DefendIncreaseConstant, true, kBuffVfx, defMulti = v,
        defMulti* Stacks(*this))
KX_STAT(QvAllColorResistReduceStatus, Debuff, AllColorResistReduce, false, kDebuffVfx, reduceContant = v,
        reduceContant* Stacks(*this))
KX_STAT(QvRageGainReduceStatus, Debuff, RageGainReduce, true, kDebuffVfx, reduceMul = v, reduceMul)
KX_STAT(QvRageGainIncreaseStatus, Buff, RageGainIncrease, true, kBuffVfx, reduceMul = v, reduceMul)
KX_STAT(QvHealReceiveReduceStatus, Debuff, HealReceiveReduce, true, kDebuffVfx, healReceiveReduce = v,
        healReceiveReduce* Stacks(*this))
#undef KX_STAT

void QvThunderblightStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Debuff, Kind::Thunderblight, true, "VFX/StatusVFX/VFX_thunderblight.prefab");
  isStack = true;
  // The other setups here leave the reduce timing as the base has it; this kind picks its own.
  statusReduceTiming = BattleViewEnum::StatusReduceTiming::CasterCharacterStart;
  overrideIconName = "Thunderblight";
}
void QvThunderblightStatus::StatusValueSetup(float v) {
  reduceMul = v;
}
float QvThunderblightStatus::GetModifyValue(ModifierKind) {
  // Stored positive and answered negative, because IRageModifier is also the interface of
  // QvRageGainIncreaseStatus, which answers positive. The stack count does not enter: the default
  // 0.01 gives -0.01.
  return -reduceMul;
}

void QvMultiplyStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Buff, Kind::Multiply, false, nullptr);
  isStack = true;
  isPermanent = true;
  isNotDispellable = true;
  isDispelled = false;
  // This only records the cap. GetModifyValue multiplies by whatever stackCount holds, so a value
  // of 0.25 answers 1.0 at 4 stacks.
  maxStackCount = 4;
  overrideIconName = "Multiply";
}
void QvMultiplyStatus::StatusValueSetup(float v) {
  modifierValue = v;
}
float QvMultiplyStatus::GetModifyValue(ModifierKind) {
  return modifierValue * Stacks(*this);
}

void QvSpeedUpStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Buff, Kind::SpeedUp, true, kBuffVfx);
}
void QvSlowDownStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Debuff, Kind::SlowDown, true, kDebuffVfx);
}
void QvFinalDmgReductionReduceStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Debuff, Kind::FinalDmgReductionReduce, true, nullptr);
}
void QvFinalDmgReductionIncreaseStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Buff, Kind::FinalDmgReductionIncrease, true, nullptr);
}
void QvFinalDmgIncreaseStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Buff, Kind::FinalDmgIncrease, false, kBuffVfx);
}
// Replaces the parent's setup rather than calling it, so the kind written is its own. Storing the
// percentage is still inherited.
void QvExtraAtkFinalDmgIncreaseStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Buff, Kind::ExtraAtkFinalDmgIncrease, false, kBuffVfx);
}
// Decides anew at each skill whether the bonus applies. A skill that does not qualify writes 0,
// which keeps the bonus of an earlier extra attack from leaking into it. With 0.3 stored and 2
// stacks, a qualifying attack makes the answer 0.6, and the next ordinary one brings it back to 0.
void QvExtraAtkFinalDmgIncreaseStatus::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  const bool mine = skill && skill->ownerRef().Is(Holder());
  // The cast yields null for a null skill as well as for another skill class, so the tag reads
  // after it are reached only with a real attack skill. Both tags are required.
  const bool extraAttack = dynamic_cast<QvAttackSkill*>(skill) && HasTag(skill->battleTag, BattleTag::Damaging) &&
                           HasTag(skill->battleTag, BattleTag::ExtraAction);
  // Kept without stacks, since OverrideGetModifyValue multiplies by them; doing it here too would
  // count them twice.
  extraAtkIncVal = mine && extraAttack ? increaseIncreasePercentage : 0;
}
// Writes the same kind as QvFinalDmgReduceStatus, so the kind alone does not tell the two classes
// apart.
void QvFinalDamageReduceStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Debuff, Kind::FinalDmgReduce, false, kDebuffVfx);
}

void QvColorResistReduceStatus::StatusSetup(const std::any&) {
  Set(*this, Type::Debuff, Kind::ColorResistReduce, false, kDebuffVfx);
}
// An empty list keeps the current value, and entries after the first are ignored.
void QvColorResistReduceStatus::StatusFreeFloatSetup(const std::vector<float>& values) {
  if (!values.empty()) reduceContant = values.front();
}
void QvColorResistReduceStatus::StatusFreeStringSetup(const std::vector<std::string>& values) {
  if (values.empty()) return;
  // The typed null pointer only names the enum whose description is wanted.
  const auto& info = DescribeEnum(static_cast<ForceColor*>(nullptr));
  // A name that does not parse leaves the colour unchanged, which is Red unless something set it
  // before.
  if (auto parsed = info.Parse(values.front())) targetColor = static_cast<ForceColor>(*parsed);
}
// Only the damage-from interface of its own colour answers.
float QvColorResistReduceStatus::GetModifyValue(ModifierKind kind) {
  // Count stands for no match: a colour outside the five cases keeps it, and the status then
  // answers 0 to the real kinds.
  ModifierKind own = ModifierKind::Count;
  switch (targetColor) {
    case ForceColor::Red:
      own = ModifierKind::DamageFromRedMultiple;
      break;
    case ForceColor::Blue:
      own = ModifierKind::DamageFromBlueMultiple;
      break;
    case ForceColor::Green:
      own = ModifierKind::DamageFromGreenMultiple;
      break;
    case ForceColor::Yellow:
      own = ModifierKind::DamageFromYellowMultiple;
      break;
    case ForceColor::Purple:
      own = ModifierKind::DamageFromPurpleMultiple;
      break;
    default:
      break;
  }
  // With Blue, 0.1 and 2 stacks, DamageFromBlueMultiple gets 0.2 and DamageFromRedMultiple gets 0.
  // The kind has to be compared because the class carries the interfaces of all the colours and
  // would otherwise raise damage from each of them.
  return kind == own ? reduceContant * static_cast<float>(stackCount) : 0.0f;
}

// Each line pairs with a DESCRIBE in the header, and a new status class needs both halves.
DEFINE_DESCRIPTION(QvStatStatusBase)
DEFINE_DESCRIPTION(QvReduceCritChanceStatus)
DEFINE_DESCRIPTION(QvReduceResistanceStatus)
DEFINE_DESCRIPTION(QvAddDmgReductionStatus)
DEFINE_DESCRIPTION(QvAddCritChanceStatus)
DEFINE_DESCRIPTION(QvAddCritDmgStatus)
DEFINE_DESCRIPTION(QvReduceCritDmgStatus)
DEFINE_DESCRIPTION(QvAttackIncreaseStatus)
DEFINE_DESCRIPTION(QvAttackDecreaseStatus)
DEFINE_DESCRIPTION(QvDefendIncreaseStatus)
DEFINE_DESCRIPTION(QvDefendDecreaseStatus)
DEFINE_DESCRIPTION(QvHitChanceIncreaseStatus)
DEFINE_DESCRIPTION(QvHitChanceDecreaseStatus)
DEFINE_DESCRIPTION(QvFinalDmgReduceStatus)
DEFINE_DESCRIPTION(QvIceblightStatus)
DEFINE_DESCRIPTION(QvThunderblightStatus)
DEFINE_DESCRIPTION(QvMultiplyStatus)
DEFINE_DESCRIPTION(QvHealTargetValIncreaseStatus)
DEFINE_DESCRIPTION(QvEvadeIncreaseStatus)
DEFINE_DESCRIPTION(QvDefendIncreaseConstantStatus)
DEFINE_DESCRIPTION(QvAllColorResistReduceStatus)
DEFINE_DESCRIPTION(QvRageGainReduceStatus)
DEFINE_DESCRIPTION(QvRageGainIncreaseStatus)
DEFINE_DESCRIPTION(QvHealReceiveReduceStatus)
DEFINE_DESCRIPTION(QvSpeedUpStatus)
DEFINE_DESCRIPTION(QvSlowDownStatus)
DEFINE_DESCRIPTION(QvFinalDmgReductionReduceStatus)
DEFINE_DESCRIPTION(QvFinalDmgReductionIncreaseStatus)
DEFINE_DESCRIPTION(QvFinalDmgIncreaseStatus)
DEFINE_DESCRIPTION(QvExtraAtkFinalDmgIncreaseStatus)
DEFINE_DESCRIPTION(QvFinalDamageReduceStatus)
DEFINE_DESCRIPTION(QvColorResistReduceStatus)
