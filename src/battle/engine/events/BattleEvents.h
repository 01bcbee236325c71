// The listener interfaces of the battle event bus. An object implements the ones it wants to hear and
// registers once on the bus (GameEventSystem::RegisterEvent); the bus then calls it for every raise of
// each, in registration order. Each interface has one operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/units/UnitList.h"
#include "core/constants/PlayfabConstants.h"

// The operations below name these types only through pointers and references, so forward
// declarations are enough here. A listener that looks inside an argument has to include that
// type's own header.
class CharacterUnitBase;
class CharacterActiveSkillEvent;
class QvSkill;
class QvActiveSkill;
class QvAttackSkill;
class QvDamageData;
class QvHealData;
class QvStatusBase;
class QvShieldStatus;
class QvTenacity;
class QvTenacityV2;
namespace engine {
class SkeletonAnimation;
}

using ForceColorList = std::vector<Ulmar::Korvex::PlayfabConstants::ForceColor>;

// The kinds of listener interface, one per interface below; the bus keeps one list per kind.
enum class BattleEventKind : int32_t {
  // The values run from zero without gaps: WaveStart is 0 and DieAfter is 58. An enumerator
  // inserted in the middle shifts all the later ones, so the numbers must not be stored outside
  // the running program.
  WaveStart,
  // A skill cast event listens for this from its construction, which is how a cast still waiting
  // in a queue hears that the wave is over.
  MoveToNextWave,
  BattleStart,
  EndGame,
  StartRound,
  StartRoundAfterOrderList,
  AfterDefaultActOrderReset,
  EndRound,
  CharacterTurnStart,
  CharacterTurnEnd,
  PauseGame,
  SkillPreActivate,
  BeforeCastSkill,
  // A cast raises this after its target list is filled and before any cut-in, lead-in or effect.
  // The list is handed over by non-const reference, so a listener may still change whom the skill
  // hits. A list left empty makes the cast fail.
  TargetSelectDone,
  SkillActive,
  PlaySkillAnimation,
  // This also comes for casts that never played, because the caster could not act or the cast
  // failed. A listener must not count on a SkillActive, or even a TargetSelectDone, having come
  // before it.
  SkillEnd,
  AttackTrigger,
  AttackStart,
  AttackHit,
  // The one operation in the list that returns a value, a bool. It is the reason the macro takes a
  // result type at all.
  AttackEndBefore,
  AttackEnd,
  DamageBeforeDefend,
  DamageBefore,
  // The defence value comes as a float reference beside the damage data, so a listener answers by
  // writing to it, not by returning something.
  IgnoreSomeDef,
  DamageAfter,
  // Works like IgnoreSomeDef: the critical scale is a reference that the listener may overwrite.
  TakeCritDmg,
  DodgeSuccess,
  // The first argument is the victim here but the caster in PlayHitVFX. Both are CharacterUnitBase
  // pointers followed by a skill, so the compiler does not notice a mix-up.
  ShowDamageText,
  PlayHitVFX,
  CharacterHPChange,
  Heal,
  ExtraHPChange,
  // Has the same arguments as ArmorGain but is a separate kind with its own list. An object that
  // wants both has to implement both interfaces.
  ArmorGainFromZero,
  ArmorGain,
  ArmorReduce,
  ArmorUpdate,
  ArmorCompleteBreak,
  ShieldBreak,
  RageValueChange,
  SoulValueChange,
  SoulSkillSelectingTarget,
  SoulSkillSelectTargetEnd,
  StatusAdd,
  StatusRemove,
  // Both death events pass the dying unit first and the attacker second. The two share a type, so
  // only the order tells them apart.
  CharacterDeathBefore,
  CharacterDeath,
  CharacterInitAfter,
  SummonAfter,
  TenacityBroken,
  TenacityRecover,
  TenacityV2Broken,
  // The colour list and the skill name are const references. A listener that needs them after the
  // call has to copy them.
  TenacityV2ReduceCount,
  TenacityV2Recover,
  CutInPlay,
  CutInEnd,
  AnimationEndEvent,
  // DieBefore and DieAfter carry no unit, unlike the CharacterDeath pair, so a listener learns
  // from them that something happened but not to whom.
  DieBefore,
  DieAfter,
  // Not an event: being last, it equals the number of kinds, 59, and fits as an array size or loop
  // bound. New kinds go above it.
  Count
};

// The empty marker base of every listener interface.
class IBattleEvent {
 public:
  // The virtual destructor makes the base polymorphic. That matters because the interfaces inherit
  // it virtually: getting from an IBattleEvent pointer to one of them takes a dynamic_cast, as
  // static_cast cannot go down from a virtual base.
  virtual ~IBattleEvent() = default;
};

// Virtual inheritance gives an object with several interfaces one shared IBattleEvent, so
// converting it to the base is not ambiguous. Each interface has its own kKind, therefore a class
// with two of them must qualify the name, as in IHeal::kKind. Commas inside the parentheses of
// Call do not split the macro argument.
#define KX_BATTLE_EVENT(Interface, Kind, Result, Call)              \
  class Interface : public virtual IBattleEvent {                   \
   public:                                                          \
    static constexpr BattleEventKind kKind = BattleEventKind::Kind; \
    virtual Result Call = 0;                                        \
  };

// This first use becomes a class IWaveStart whose kKind is BattleEventKind::WaveStart and whose
// pure virtual operation is void OnWaveStart(). A new event needs an enumerator above and a line
// here; without the enumerator the line does not compile. A class that inherits an interface but
// leaves out its operation, or gets the signature wrong, stays abstract and cannot be created.
KX_BATTLE_EVENT(IWaveStart, WaveStart, void, OnWaveStart())
KX_BATTLE_EVENT(IMoveToNextWave, MoveToNextWave, void, OnMoveToNextWave())
KX_BATTLE_EVENT(IBattleStart, BattleStart, void, OnBattleStart())
KX_BATTLE_EVENT(IEndGame, EndGame, void, OnEndGame())
KX_BATTLE_EVENT(IStartRound, StartRound, void, OnStartRound())
KX_BATTLE_EVENT(IStartRoundAfterOrderList, StartRoundAfterOrderList, void, OnStartRoundAfterOrderList())
KX_BATTLE_EVENT(IAfterDefaultActOrderReset, AfterDefaultActOrderReset, void, OnAfterDefaultActOrderReset())
KX_BATTLE_EVENT(IEndRound, EndRound, void, OnEndRound())
KX_BATTLE_EVENT(ICharacterTurnStart, CharacterTurnStart, void, OnCharacterTurnStart(CharacterUnitBase* character))
KX_BATTLE_EVENT(ICharacterTurnEnd, CharacterTurnEnd, void, OnCharacterTurnEnd(CharacterUnitBase* character))
KX_BATTLE_EVENT(IPauseGame, PauseGame, void, OnPauseGame())
KX_BATTLE_EVENT(ISkillPreActivate, SkillPreActivate, void, OnSkillPreActivate(QvActiveSkill* skill))
KX_BATTLE_EVENT(IBeforeCastSkill, BeforeCastSkill, void, OnBeforeCastSkill(CharacterActiveSkillEvent* skillEvent))
KX_BATTLE_EVENT(ITargetSelectDone, TargetSelectDone, void, OnTargetSelectDone(QvSkill* skill, UnitList& target))
KX_BATTLE_EVENT(ISkillActive, SkillActive, void, OnSkillActive(QvActiveSkill* skill, UnitList& target))
KX_BATTLE_EVENT(IPlaySkillAnimation, PlaySkillAnimation, void,
                OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                                     const engine::SkeletonAnimation* animation))
KX_BATTLE_EVENT(ISkillEnd, SkillEnd, void, OnSkillEnd(QvActiveSkill* skill, UnitList& target))
KX_BATTLE_EVENT(IAttackTrigger, AttackTrigger, void, OnAttackTrigger(QvAttackSkill* atkSkill))
KX_BATTLE_EVENT(IAttackStart, AttackStart, void, OnAttackStart(QvAttackSkill* atkSkill))
KX_BATTLE_EVENT(IAttackHit, AttackHit, void, OnAttackHit(QvAttackSkill* atkSkill))
KX_BATTLE_EVENT(IAttackEndBefore, AttackEndBefore, bool, OnAttackEndBefore(QvAttackSkill* qvAttackSkill))
KX_BATTLE_EVENT(IAttackEnd, AttackEnd, void, OnAttackEnd(QvAttackSkill* atkSkill))
KX_BATTLE_EVENT(IDamageBeforeDefend, DamageBeforeDefend, void, OnDamageBeforeDefend(QvDamageData& dmgData))
KX_BATTLE_EVENT(IDamageBefore, DamageBefore, void, OnDamageBefore(QvDamageData& dmgData))
KX_BATTLE_EVENT(IIgnoreSomeDef, IgnoreSomeDef, void, OnIgnoreSomeDef(QvDamageData& damageData, float& defendValue))
KX_BATTLE_EVENT(IDamageAfter, DamageAfter, void, OnDamageAfter(QvDamageData& damageData))
KX_BATTLE_EVENT(ITakeCritDmg, TakeCritDmg, void, OnTakeCritDmg(QvDamageData& dmgData, float& critScale))
KX_BATTLE_EVENT(IDodgeSuccess, DodgeSuccess, void, OnDodgeSuccess(QvDamageData& damageData))
KX_BATTLE_EVENT(IShowDamageText, ShowDamageText, void,
                OnShowDamageText(CharacterUnitBase* victim, QvActiveSkill* skill))
KX_BATTLE_EVENT(IPlayHitVFX, PlayHitVFX, void, OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill))
KX_BATTLE_EVENT(ICharacterHPChange, CharacterHPChange, void, OnCharacterHPChange(CharacterUnitBase* charUnit))
KX_BATTLE_EVENT(IHeal, Heal, void, OnHeal(QvHealData& healData))
KX_BATTLE_EVENT(IExtraHPChange, ExtraHPChange, void,
                OnExtraHPChange(CharacterUnitBase* charUnit, QvStatusBase* statusSrc))
KX_BATTLE_EVENT(IArmorGainFromZero, ArmorGainFromZero, void,
                OnArmorGainFromZero(CharacterUnitBase* unit, float gainAmount))
KX_BATTLE_EVENT(IArmorGain, ArmorGain, void, OnArmorGain(CharacterUnitBase* unit, float gainAmount))
KX_BATTLE_EVENT(IArmorReduce, ArmorReduce, void, OnArmorReduce(CharacterUnitBase* unit, float reduceAmount))
KX_BATTLE_EVENT(IArmorUpdate, ArmorUpdate, void, OnArmorUpdate(CharacterUnitBase* target, float armor))
KX_BATTLE_EVENT(IArmorCompleteBreak, ArmorCompleteBreak, void, OnArmorCompleteBreak(CharacterUnitBase* unit))
KX_BATTLE_EVENT(IShieldBreak, ShieldBreak, void, OnShieldBreak(QvShieldStatus* shieldStatus))
KX_BATTLE_EVENT(IRageValueChange, RageValueChange, void,
                OnRageValueChange(CharacterUnitBase* characterUnitBase, float oriRageVal, float addVal))
KX_BATTLE_EVENT(ISoulValueChange, SoulValueChange, void, OnSoulValueChange(CharacterUnitBase* characterUnitBase))
KX_BATTLE_EVENT(ISoulSkillSelectingTarget, SoulSkillSelectingTarget, void,
                OnSoulSkillSelectingTarget(CharacterUnitBase* owner))
KX_BATTLE_EVENT(ISoulSkillSelectTargetEnd, SoulSkillSelectTargetEnd, void,
                OnSoulSkillSelectTargetEnd(CharacterUnitBase* owner))
KX_BATTLE_EVENT(IStatusAdd, StatusAdd, void, OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status))
KX_BATTLE_EVENT(IStatusRemove, StatusRemove, void,
                OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status))
KX_BATTLE_EVENT(ICharacterDeathBefore, CharacterDeathBefore, void,
                OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer))
KX_BATTLE_EVENT(ICharacterDeath, CharacterDeath, void,
                OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit))
KX_BATTLE_EVENT(ICharacterInitAfter, CharacterInitAfter, void, OnCharacterInitAfter(CharacterUnitBase* charUnit))
KX_BATTLE_EVENT(ISummonAfter, SummonAfter, void, OnSummonAfter(UnitList& summonList))
KX_BATTLE_EVENT(ITenacityBroken, TenacityBroken, void,
                OnTenacityBroken(QvTenacity* tenacity, CharacterUnitBase* atkSrc,
                                 const ForceColorList& brokenColorList))
KX_BATTLE_EVENT(ITenacityRecover, TenacityRecover, void,
                OnTenacityRecover(QvTenacity* tenacity, CharacterUnitBase* atkSrc,
                                  const ForceColorList& recoverColorList))
KX_BATTLE_EVENT(ITenacityV2Broken, TenacityV2Broken, void,
                OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                   const ForceColorList& brokenColorList))
KX_BATTLE_EVENT(ITenacityV2ReduceCount, TenacityV2ReduceCount, void,
                OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                        const ForceColorList& brokenColorList, int breakCount, bool forceBreak,
                                        const std::string& skillSourceName))
KX_BATTLE_EVENT(ITenacityV2Recover, TenacityV2Recover, void, OnTenacityV2Recover(QvTenacityV2* tenacity))
KX_BATTLE_EVENT(ICutInPlay, CutInPlay, void, OnCutInPlay())
KX_BATTLE_EVENT(ICutInEnd, CutInEnd, void, OnCutInEnd())
KX_BATTLE_EVENT(IAnimationEndEvent, AnimationEndEvent, void, OnAnimationEndEvent(CharacterUnitBase* caster))
KX_BATTLE_EVENT(IDieBefore, DieBefore, void, OnDieBefore())
KX_BATTLE_EVENT(IDieAfter, DieAfter, void, OnDieAfter())

#undef KX_BATTLE_EVENT
