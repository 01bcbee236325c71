// The battle's publish-subscribe bus. A listener implements interfaces of BattleEvents.h and registers
// once; each raise calls the operation of its interface on every registered listener, in registration
// order. A raise walks a snapshot: a listener registered during it is first called at the next raise,
// one unregistered during it is still called in it. A listener whose object has been destroyed is never
// called again. A throwing listener is reported and the raise goes on, except for the two aggregated
// raises (attack-end-before and critical damage), whose failures reach the caller.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "platform/object/Failure.h"
#include "platform/object/Object.h"
#include "platform/scene/Component.h"

class BattleManager;

// An inspection snapshot of one listener list.
struct QvBattleEventDataCollect {
  std::string eventName;
  std::vector<std::string> skillEvent;
};

// The bus's guarded walk: runs the action on each element of any sequence, each in its own try block, so a
// failing element is written to the exception log (naming the object `subject` gives for it) and the walk goes
// on with the next.
struct GameEventSystemExtension {
  template <class Sequence, class Action>
  static void ForEachTry(const Sequence& sequence, Action&& action) {
    ForEachTry(sequence, std::forward<Action>(action), [](const auto&) -> const engine::Object* { return nullptr; });
  }
  template <class Sequence, class Action, class Subject>
  static void ForEachTry(const Sequence& sequence, Action&& action, Subject&& subject) {
    for (const auto& element : sequence) {
      try {
        action(element);
      } catch (...) {
        engine::ReportCurrentException("battle event listener", subject(element));
      }
    }
  }
};

class GameEventSystem : public engine::Component {
 public:
  GameEventSystem();

  // Files the listener under every listener interface it implements; a second registration changes nothing.
  void RegisterEvent(IBattleEvent* listener);
  void UnregisterEvent(IBattleEvent* listener);
  template <class T>
  void RegisterEvent(T* listener) {
    RegisterEvent(static_cast<IBattleEvent*>(listener));
  }
  template <class T>
  void UnregisterEvent(T* listener) {
    UnregisterEvent(static_cast<IBattleEvent*>(listener));
  }
  // Whether the listener stands in the list of that interface (for tests and inspection).
  bool IsRegistered(const IBattleEvent* listener, BattleEventKind kind) const;

  void SetDirector(BattleManager* director) { _director = director; }

  // Raise operations, one per interface.
  void OnWaveStart();
  void OnMoveToNextWave();
  void OnBattleStart();
  void OnEndGame();
  void OnStartRound();
  void OnStartRoundAfterOrderList();
  void OnAfterDefaultActOrderReset();
  void OnEndRound();
  void OnCharacterTurnStart(CharacterUnitBase* charUnit);
  void OnCharacterTurnEnd(CharacterUnitBase* charUnit);
  void OnPause();
  void OnSkillPreActivate(QvActiveSkill* skill);
  void OnBeforeCastSkill(CharacterActiveSkillEvent* skillEvent);
  void OnTargetSelectDone(QvSkill* skill, UnitList& target);
  void OnSkillActive(QvActiveSkill* skill, UnitList& target);
  void OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets, const engine::SkeletonAnimation* animation);
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target);
  void OnAttackTrigger(QvAttackSkill* atkSkill);
  void OnAttackStart(QvAttackSkill* atkSkill);
  void OnAttackHit(QvAttackSkill* atkSkill);
  bool OnAttackEndBefore(QvAttackSkill* atkSkill);
  void OnAttackEnd(QvAttackSkill* atkSkill);
  void OnDamageBeforeDefend(QvDamageData& qvDmgs);
  void OnDamageBefore(QvDamageData& qvDmgs);
  void OnIgnoreSomeDef(QvDamageData& qvDamageData, float& defendValue);
  void OnDamageAfter(QvDamageData& qvDamageData);
  void OnTakeCritDmg(QvDamageData& dmgData, float& critScale);
  void OnDodgeSuccess(QvDamageData& damageData);
  void OnShowDamageText(CharacterUnitBase* victim, QvActiveSkill* skill);
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill);
  void OnHPChanged(CharacterUnitBase* target);
  void OnHeal(QvHealData& healData);
  void OnExtraHPChange(CharacterUnitBase* charUnit, QvStatusBase* statusSrc);
  void OnArmorGainFromZero(CharacterUnitBase* unit, float gainAmount);
  void OnArmorGain(CharacterUnitBase* unit, float gainAmount);
  void OnArmorReduce(CharacterUnitBase* unit, float reduceAmount);
  void OnArmorUpdate(CharacterUnitBase* target, float armor);
  void OnArmorCompleteBreak(CharacterUnitBase* unit);
  void OnShieldBreak(QvShieldStatus* shield);
  void OnRageValueChange(CharacterUnitBase* characterUnitBase, float oriRageVal, float addVal);
  void OnSoulValueChange(CharacterUnitBase* characterUnitBase);
  void OnSoulSkillSelectingTarget(CharacterUnitBase* owner);
  void OnSoulSkillSelectingTargetEnd(CharacterUnitBase* owner);
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status);
  void OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status);
  void BeforeCharacterDie(CharacterUnitBase* charUnit, CharacterUnitBase* killer);
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit);
  void OnCharacterInitAfter(CharacterUnitBase* charUnit);
  void OnSummonAfter(UnitList& summonList);
  void OnTenacityBroken(QvTenacity* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& brokenColorList);
  void OnTenacityRecovered(QvTenacity* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& recoverColorList);
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& brokenColorList);
  void OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& brokenColorList,
                               int breakCount, bool forceBreak, const std::string& skillSourceName);
  void OnTenacityV2Recovered(QvTenacityV2* tenacity);
  void OnCutInPlay();
  void OnCutInEnd();

  // The living units of the unit's side (the player's when none) and then of the other side, the unit first.
  UnitList GetEventCharList(CharacterUnitBase* charUnit) const;
  // Rebuilds `battleEvents` from the listener lists, for inspection.
  void RenewBattleEventDataManager();
  std::vector<QvBattleEventDataCollect> battleEvents;

  DESCRIBE(GameEventSystem, engine::Component)

 private:
  struct Listener {
    IBattleEvent* identity = nullptr;
    void* face = nullptr;  // the listener as its interface
    engine::Ref<engine::Object> life;
    bool tracked = false;  // an engine object, whose destruction silences it
    bool Alive() const { return !tracked || static_cast<bool>(life); }
  };
  using ListenerList = std::vector<Listener>;

  template <class I, class F>
  void Raise(F&& call);
  template <class I, class F>
  void RaiseUnguarded(F&& call);
  ListenerList Snapshot(BattleEventKind kind);

  std::array<ListenerList, static_cast<size_t>(BattleEventKind::Count)> eventDict;
  std::array<bool, static_cast<size_t>(BattleEventKind::Count)> keyCreated{};
  std::vector<BattleEventKind> keyOrder;
  engine::Ref<BattleManager> _director;
};
