/*
 * Sorts listeners into one list per interface and turns a raise into calls on the matching list.
 * Registration casts the listener through a table of interfaces and stores the resulting pointer,
 * so a raise needs no further lookup or dynamic cast. The public raise operations mostly hand
 * their arguments to Raise or RaiseUnguarded, which walk a copy of the list. The ends of skills
 * and the deaths of units first edit the cast wait lists of the director and its teams, so
 * listeners already see the reduced lists. Those edits, and the targeting flag, need SetDirector
 * to have been called; without a director the raise still notifies.
 */
#include "battle/engine/events/GameEventSystem.h"

#include <algorithm>
#include <typeinfo>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/object/Failure.h"

namespace {

// One row of the interface table. It ties a list index to a printable name and to the cast that
// tests whether a listener implements the interface.
struct KindInfo {
  BattleEventKind kind;
  const char* name;
  // Yields null when the listener does not implement the interface, which is how registration
  // tells which lists it belongs in.
  void* (*face)(IBattleEvent*);
};

template <class I>
void* FaceOf(IBattleEvent* listener) {
  return static_cast<void*>(dynamic_cast<I*>(listener));
}

// The comma is part of the macro, so the rows below stand side by side without separators. The
// name comes from the spelling of the interface, and the kind from its own kKind constant.
#define KX_ENTRY(I) KindInfo{I::kKind, #I, &FaceOf<I>},
// The row order decides in which order a listener with several interfaces is filed, and so the
// order in which new kinds enter keyOrder. It is not used as an index: lookups compare the kind
// field.
const KindInfo kKinds[] = {
    KX_ENTRY(IWaveStart) KX_ENTRY(IMoveToNextWave) KX_ENTRY(IBattleStart) KX_ENTRY(IEndGame) KX_ENTRY(IStartRound)
        KX_ENTRY(IStartRoundAfterOrderList) KX_ENTRY(IAfterDefaultActOrderReset) KX_ENTRY(IEndRound) KX_ENTRY(
            ICharacterTurnStart) KX_ENTRY(ICharacterTurnEnd) KX_ENTRY(IPauseGame) KX_ENTRY(ISkillPreActivate)
            KX_ENTRY(IBeforeCastSkill) KX_ENTRY(ITargetSelectDone) KX_ENTRY(ISkillActive) KX_ENTRY(IPlaySkillAnimation)
                KX_ENTRY(ISkillEnd) KX_ENTRY(IAttackTrigger) KX_ENTRY(IAttackStart) KX_ENTRY(IAttackHit) KX_ENTRY(
                    IAttackEndBefore) KX_ENTRY(IAttackEnd) KX_ENTRY(IDamageBeforeDefend) KX_ENTRY(IDamageBefore)
                    KX_ENTRY(IIgnoreSomeDef) KX_ENTRY(IDamageAfter) KX_ENTRY(ITakeCritDmg) KX_ENTRY(IDodgeSuccess)
                        KX_ENTRY(IShowDamageText) KX_ENTRY(IPlayHitVFX) KX_ENTRY(ICharacterHPChange) KX_ENTRY(IHeal)
                            KX_ENTRY(IExtraHPChange) KX_ENTRY(IArmorGainFromZero) KX_ENTRY(IArmorGain)
                                KX_ENTRY(IArmorReduce) KX_ENTRY(IArmorUpdate) KX_ENTRY(IArmorCompleteBreak)
                                    KX_ENTRY(IShieldBreak) KX_ENTRY(IRageValueChange) KX_ENTRY(ISoulValueChange)
                                        KX_ENTRY(ISoulSkillSelectingTarget) KX_ENTRY(ISoulSkillSelectTargetEnd)
                                            KX_ENTRY(IStatusAdd) KX_ENTRY(IStatusRemove) KX_ENTRY(ICharacterDeathBefore)
                                                KX_ENTRY(ICharacterDeath) KX_ENTRY(ICharacterInitAfter)
                                                    KX_ENTRY(ISummonAfter) KX_ENTRY(ITenacityBroken)
                                                        KX_ENTRY(ITenacityRecover) KX_ENTRY(ITenacityV2Broken)
                                                            KX_ENTRY(ITenacityV2ReduceCount)
                                                                KX_ENTRY(ITenacityV2Recover) KX_ENTRY(ICutInPlay)
                                                                    KX_ENTRY(ICutInEnd) KX_ENTRY(IAnimationEndEvent)
                                                                        KX_ENTRY(IDieBefore) KX_ENTRY(IDieAfter)};
#undef KX_ENTRY
// Raising Count without adding a row here stops the build. The comparison is between the number of
// rows and Count.
static_assert(std::size(kKinds) == static_cast<size_t>(BattleEventKind::Count), "every listener kind is listed");

// Removes the first cast of `skill` from a wait list.
void RemoveFirstOfSkill(std::vector<engine::Pin<CharacterActiveSkillEvent>>& list, const QvActiveSkill* skill) {
  // Matches on the skill object itself, not on its type or owner. With casts of skills A, B, A
  // waiting, ending A leaves B, A: the later cast of the same skill keeps its place.
  auto it = std::find_if(list.begin(), list.end(), [skill](const engine::Pin<CharacterActiveSkillEvent>& entry) {
    return entry && entry->activeSkill() == skill;
  });
  // A skill with no waiting cast leaves the list as it was.
  if (it != list.end()) list.erase(it);
}

// Removes every cast whose owner is the dead unit, is dead or no longer exists.
void RemoveCastsOf(std::vector<engine::Pin<CharacterActiveSkillEvent>>& list, const CharacterUnitBase* dead) {
  // Sweeps the whole list, because one unit may have several casts waiting. Empty entries are
  // dropped as well, and the remaining casts keep their order.
  std::erase_if(list, [dead](const engine::Pin<CharacterActiveSkillEvent>& entry) {
    if (!entry) return true;
    CharacterUnitBase* owner = entry->owner();
    // The null test must come first, since IsDead is called on the owner. Testing the passed unit
    // by identity removes its casts even if it does not report itself dead yet.
    return !owner || owner == dead || owner->IsDead();
  });
}

// Looks for the unit among the side's slots by identity. A missing side or unit counts as not
// held, so callers can pass the director's team references unchecked.
bool SideHolds(const TeamController* side, const CharacterUnitBase* unit) {
  if (!side || !unit) return false;
  for (const auto& slot : side->characterUnits) {
    if (slot.Is(unit)) return true;
  }
  return false;
}

}  // namespace

GameEventSystem::GameEventSystem() = default;

// Builds one entry and files a copy in the list of each interface the listener implements. A null
// listener is ignored.
void GameEventSystem::RegisterEvent(IBattleEvent* listener) {
  if (!listener) return;
  Listener entry;
  entry.identity = listener;
  // Only listeners that are engine objects can be watched for destruction. Any other listener
  // counts as alive for as long as it is filed, so it must be unregistered before it is destroyed,
  // or a later raise would call through a dangling pointer.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    entry.life = engine::Ref<engine::Object>(object);
    entry.tracked = true;
  }
  for (const KindInfo& info : kKinds) {
    void* face = info.face(listener);
    if (!face) continue;
    const auto index = static_cast<size_t>(info.kind);
    // Records a kind once, at its first listener. The mark is not cleared on unregistering, so a
    // kind keeps its position in keyOrder even after its list becomes empty.
    if (!keyCreated[index]) {
      keyCreated[index] = true;
      keyOrder.push_back(info.kind);
    }
    ListenerList& list = eventDict[index];
    // Dead entries must go before the duplicate test. A new listener can be allocated at the
    // address of a destroyed one, and the stale entry would then make it look registered already.
    std::erase_if(list, [](const Listener& old) { return !old.Alive(); });
    const bool present =
        std::any_of(list.begin(), list.end(), [listener](const Listener& old) { return old.identity == listener; });
    // Skips this list only; the remaining interfaces are still checked, each against its own list.
    if (present) continue;
    // The same entry is reused for all lists, and only the interface pointer changes from one to
    // the next. It has to be set before the copy is pushed.
    entry.face = face;
    list.push_back(entry);
  }
}

// Searches all lists by address instead of casting the listener to its interfaces. One removal per
// list is enough, because registration does not file the same listener twice in a list.
void GameEventSystem::UnregisterEvent(IBattleEvent* listener) {
  if (!listener) return;
  for (ListenerList& list : eventDict) {
    auto it = std::find_if(list.begin(), list.end(),
                           [listener](const Listener& entry) { return entry.identity == listener; });
    if (it != list.end()) list.erase(it);
  }
}

// Compares stored addresses only and leaves the list untouched; entries of destroyed listeners are
// cleared in RegisterEvent and Snapshot.
bool GameEventSystem::IsRegistered(const IBattleEvent* listener, BattleEventKind kind) const {
  const ListenerList& list = eventDict[static_cast<size_t>(kind)];
  return std::any_of(list.begin(), list.end(),
                     [listener](const Listener& entry) { return entry.identity == listener; });
}

// Clears dead entries from the stored list and then returns a copy. Listeners may register,
// unregister or raise again during a walk, which could otherwise invalidate the iterators in use.
GameEventSystem::ListenerList GameEventSystem::Snapshot(BattleEventKind kind) {
  ListenerList& list = eventDict[static_cast<size_t>(kind)];
  std::erase_if(list, [](const Listener& entry) { return !entry.Alive(); });
  return list;
}

template <class I, class F>
void GameEventSystem::Raise(F&& call) {
  // Avoids the purge and the copy for events nobody listens to.
  if (eventDict[static_cast<size_t>(I::kKind)].empty()) return;
  const ListenerList snapshot = Snapshot(I::kKind);
  GameEventSystemExtension::ForEachTry(
      snapshot,
      [&call](const Listener& entry) {
        // Checked again although the snapshot was just purged: a listener called earlier in this
        // walk may have destroyed this one.
        if (!entry.Alive()) return;
        // Holds the object until its call returns, so a handler that gives up other references to
        // its own listener does not lose it midway. Untracked listeners get an empty pin.
        engine::Pin<engine::Object> keep(entry.tracked ? entry.life.Get() : nullptr);
        // The cast is valid because the entry comes from the list of I::kKind, whose pointers were
        // made by FaceOf for that same interface.
        call(*static_cast<I*>(entry.face));
      },
      [](const Listener& entry) -> const engine::Object* { return entry.tracked ? entry.life.Get() : nullptr; });
}

// The same walk without a try block. An exception ends it at once, so the listeners after the
// throwing one are not called for this raise.
template <class I, class F>
void GameEventSystem::RaiseUnguarded(F&& call) {
  if (eventDict[static_cast<size_t>(I::kKind)].empty()) return;
  const ListenerList snapshot = Snapshot(I::kKind);
  for (const Listener& entry : snapshot) {
    if (!entry.Alive()) continue;
    engine::Pin<engine::Object> keep(entry.tracked ? entry.life.Get() : nullptr);
    call(*static_cast<I*>(entry.face));
  }
}

void GameEventSystem::OnWaveStart() {
  Raise<IWaveStart>([](IWaveStart& l) { l.OnWaveStart(); });
}
void GameEventSystem::OnMoveToNextWave() {
  Raise<IMoveToNextWave>([](IMoveToNextWave& l) { l.OnMoveToNextWave(); });
}
void GameEventSystem::OnBattleStart() {
  Raise<IBattleStart>([](IBattleStart& l) { l.OnBattleStart(); });
}
void GameEventSystem::OnEndGame() {
  Raise<IEndGame>([](IEndGame& l) { l.OnEndGame(); });
}
void GameEventSystem::OnStartRound() {
  Raise<IStartRound>([](IStartRound& l) { l.OnStartRound(); });
}
void GameEventSystem::OnStartRoundAfterOrderList() {
  Raise<IStartRoundAfterOrderList>([](IStartRoundAfterOrderList& l) { l.OnStartRoundAfterOrderList(); });
}
void GameEventSystem::OnAfterDefaultActOrderReset() {
  Raise<IAfterDefaultActOrderReset>([](IAfterDefaultActOrderReset& l) { l.OnAfterDefaultActOrderReset(); });
}
void GameEventSystem::OnEndRound() {
  Raise<IEndRound>([](IEndRound& l) { l.OnEndRound(); });
}
void GameEventSystem::OnCharacterTurnStart(CharacterUnitBase* charUnit) {
  Raise<ICharacterTurnStart>([&](ICharacterTurnStart& l) { l.OnCharacterTurnStart(charUnit); });
}
void GameEventSystem::OnCharacterTurnEnd(CharacterUnitBase* charUnit) {
  Raise<ICharacterTurnEnd>([&](ICharacterTurnEnd& l) { l.OnCharacterTurnEnd(charUnit); });
}
void GameEventSystem::OnPause() {
  Raise<IPauseGame>([](IPauseGame& l) { l.OnPauseGame(); });
}
void GameEventSystem::OnSkillPreActivate(QvActiveSkill* skill) {
  Raise<ISkillPreActivate>([&](ISkillPreActivate& l) { l.OnSkillPreActivate(skill); });
}
void GameEventSystem::OnBeforeCastSkill(CharacterActiveSkillEvent* skillEvent) {
  Raise<IBeforeCastSkill>([&](IBeforeCastSkill& l) { l.OnBeforeCastSkill(skillEvent); });
}
// The target list is passed by reference through the whole walk, so a change made by one listener
// is seen by the next and by the caller.
void GameEventSystem::OnTargetSelectDone(QvSkill* skill, UnitList& target) {
  Raise<ITargetSelectDone>([&](ITargetSelectDone& l) { l.OnTargetSelectDone(skill, target); });
}
void GameEventSystem::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  Raise<ISkillActive>([&](ISkillActive& l) { l.OnSkillActive(skill, target); });
}
void GameEventSystem::OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                                           const engine::SkeletonAnimation* animation) {
  Raise<IPlaySkillAnimation>([&](IPlaySkillAnimation& l) { l.OnPlaySkillAnimation(caster, targets, animation); });
}

void GameEventSystem::OnSkillEnd(QvActiveSkill* skill, UnitList& target) {
  // The ending cast leaves the head of its wait lists: the first entry of the ending skill itself, so
  // that the skip of one unit never removes another unit's waiting cast.
  if (BattleManager* director = _director.Get(); director && skill) {
    using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
    // Rage casts wait in a single list of the director. Soul skill casts are taken out of two: the
    // queue of the owner's team and the director's shared list. Other skill types have nothing to
    // remove here.
    if (skill->skillType == SkillType::Rage) {
      RemoveFirstOfSkill(director->skillWaitingToExecuteList, skill);
    } else if (skill->skillType == SkillType::SoulSkill) {
      CharacterUnitBase* owner = skill->owner();
      // The team is found by looking the owner up in the slots. If neither side holds the owner,
      // or there is none, only the director's list is changed.
      if (SideHolds(director->playerTeam.Get(), owner)) {
        RemoveFirstOfSkill(director->playerTeam->soulSkillQueue, skill);
      } else if (SideHolds(director->enemyTeam.Get(), owner)) {
        RemoveFirstOfSkill(director->enemyTeam->soulSkillQueue, skill);
      }
      RemoveFirstOfSkill(director->soulSkillWaitingToExecuteList, skill);
    }
  }
  Raise<ISkillEnd>([&](ISkillEnd& l) { l.OnSkillEnd(skill, target); });
}

void GameEventSystem::OnAttackTrigger(QvAttackSkill* atkSkill) {
  Raise<IAttackTrigger>([&](IAttackTrigger& l) { l.OnAttackTrigger(atkSkill); });
}
void GameEventSystem::OnAttackStart(QvAttackSkill* atkSkill) {
  Raise<IAttackStart>([&](IAttackStart& l) { l.OnAttackStart(atkSkill); });
}
void GameEventSystem::OnAttackHit(QvAttackSkill* atkSkill) {
  Raise<IAttackHit>([&](IAttackHit& l) { l.OnAttackHit(atkSkill); });
}
bool GameEventSystem::OnAttackEndBefore(QvAttackSkill* atkSkill) {
  bool any = false;
  // The call stands left of the || on purpose: with the operands swapped, the first true would
  // short-circuit and later listeners would not run. Answers of true, then false give false ||
  // true, so the result stays true.
  RaiseUnguarded<IAttackEndBefore>([&](IAttackEndBefore& l) { any = l.OnAttackEndBefore(atkSkill) || any; });
  return any;
}
void GameEventSystem::OnAttackEnd(QvAttackSkill* atkSkill) {
  Raise<IAttackEnd>([&](IAttackEnd& l) { l.OnAttackEnd(atkSkill); });
}
void GameEventSystem::OnDamageBeforeDefend(QvDamageData& qvDmgs) {
  Raise<IDamageBeforeDefend>([&](IDamageBeforeDefend& l) { l.OnDamageBeforeDefend(qvDmgs); });
}
void GameEventSystem::OnDamageBefore(QvDamageData& qvDmgs) {
  Raise<IDamageBefore>([&](IDamageBefore& l) { l.OnDamageBefore(qvDmgs); });
}
// The defence value is handed on from listener to listener. If the first lowers 100 to 80, the
// second starts from 80, so the outcome can depend on registration order.
void GameEventSystem::OnIgnoreSomeDef(QvDamageData& qvDamageData, float& defendValue) {
  Raise<IIgnoreSomeDef>([&](IIgnoreSomeDef& l) { l.OnIgnoreSomeDef(qvDamageData, defendValue); });
}
void GameEventSystem::OnDamageAfter(QvDamageData& qvDamageData) {
  Raise<IDamageAfter>([&](IDamageAfter& l) { l.OnDamageAfter(qvDamageData); });
}
// Listeners adjust critScale in turn through the reference. If one throws, the changes made before
// it remain in the caller's variable.
void GameEventSystem::OnTakeCritDmg(QvDamageData& dmgData, float& critScale) {
  RaiseUnguarded<ITakeCritDmg>([&](ITakeCritDmg& l) { l.OnTakeCritDmg(dmgData, critScale); });
}
void GameEventSystem::OnDodgeSuccess(QvDamageData& damageData) {
  Raise<IDodgeSuccess>([&](IDodgeSuccess& l) { l.OnDodgeSuccess(damageData); });
}
void GameEventSystem::OnShowDamageText(CharacterUnitBase* victim, QvActiveSkill* skill) {
  Raise<IShowDamageText>([&](IShowDamageText& l) { l.OnShowDamageText(victim, skill); });
}
void GameEventSystem::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  Raise<IPlayHitVFX>([&](IPlayHitVFX& l) { l.OnPlayHitVFX(caster, skill); });
}
void GameEventSystem::OnHPChanged(CharacterUnitBase* target) {
  Raise<ICharacterHPChange>([&](ICharacterHPChange& l) { l.OnCharacterHPChange(target); });
}
void GameEventSystem::OnHeal(QvHealData& healData) {
  Raise<IHeal>([&](IHeal& l) { l.OnHeal(healData); });
}
void GameEventSystem::OnExtraHPChange(CharacterUnitBase* charUnit, QvStatusBase* statusSrc) {
  Raise<IExtraHPChange>([&](IExtraHPChange& l) { l.OnExtraHPChange(charUnit, statusSrc); });
}
void GameEventSystem::OnArmorGainFromZero(CharacterUnitBase* unit, float gainAmount) {
  Raise<IArmorGainFromZero>([&](IArmorGainFromZero& l) { l.OnArmorGainFromZero(unit, gainAmount); });
}
void GameEventSystem::OnArmorGain(CharacterUnitBase* unit, float gainAmount) {
  Raise<IArmorGain>([&](IArmorGain& l) { l.OnArmorGain(unit, gainAmount); });
}
void GameEventSystem::OnArmorReduce(CharacterUnitBase* unit, float reduceAmount) {
  Raise<IArmorReduce>([&](IArmorReduce& l) { l.OnArmorReduce(unit, reduceAmount); });
}
void GameEventSystem::OnArmorUpdate(CharacterUnitBase* target, float armor) {
  Raise<IArmorUpdate>([&](IArmorUpdate& l) { l.OnArmorUpdate(target, armor); });
}
void GameEventSystem::OnArmorCompleteBreak(CharacterUnitBase* unit) {
  Raise<IArmorCompleteBreak>([&](IArmorCompleteBreak& l) { l.OnArmorCompleteBreak(unit); });
}
void GameEventSystem::OnShieldBreak(QvShieldStatus* shield) {
  Raise<IShieldBreak>([&](IShieldBreak& l) { l.OnShieldBreak(shield); });
}
void GameEventSystem::OnRageValueChange(CharacterUnitBase* characterUnitBase, float oriRageVal, float addVal) {
  Raise<IRageValueChange>([&](IRageValueChange& l) { l.OnRageValueChange(characterUnitBase, oriRageVal, addVal); });
}
void GameEventSystem::OnSoulValueChange(CharacterUnitBase* characterUnitBase) {
  Raise<ISoulValueChange>([&](ISoulValueChange& l) { l.OnSoulValueChange(characterUnitBase); });
}
void GameEventSystem::OnSoulSkillSelectingTarget(CharacterUnitBase* owner) {
  // Set before the raise, so listeners that read the flag already find the targeting phase open.
  // The matching end operation likewise clears it before notifying.
  if (BattleManager* director = _director.Get()) director->isSoulSkillTargetingTime = true;
  Raise<ISoulSkillSelectingTarget>([&](ISoulSkillSelectingTarget& l) { l.OnSoulSkillSelectingTarget(owner); });
}
void GameEventSystem::OnSoulSkillSelectingTargetEnd(CharacterUnitBase* owner) {
  if (BattleManager* director = _director.Get()) director->isSoulSkillTargetingTime = false;
  Raise<ISoulSkillSelectTargetEnd>([&](ISoulSkillSelectTargetEnd& l) { l.OnSoulSkillSelectTargetEnd(owner); });
}
void GameEventSystem::OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  Raise<IStatusAdd>([&](IStatusAdd& l) { l.OnStatusAdd(characterUnit, status); });
}
void GameEventSystem::OnStatusRemove(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  Raise<IStatusRemove>([&](IStatusRemove& l) { l.OnStatusRemove(characterUnit, status); });
}
// Only notifies. The unit's waiting casts are still in their lists at this point and are removed
// in OnCharacterDeath.
void GameEventSystem::BeforeCharacterDie(CharacterUnitBase* charUnit, CharacterUnitBase* killer) {
  Raise<ICharacterDeathBefore>([&](ICharacterDeathBefore& l) { l.OnCharacterDeathBefore(charUnit, killer); });
}
void GameEventSystem::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) {
  if (BattleManager* director = _director.Get()) {
    // All four wait lists are swept before the raise, so a death listener cannot find a cast of
    // the dead unit there. The sweep also takes out waiting casts of other units that are dead by
    // now.
    RemoveCastsOf(director->skillWaitingToExecuteList, deadUnit);
    RemoveCastsOf(director->soulSkillWaitingToExecuteList, deadUnit);
    if (director->playerTeam) RemoveCastsOf(director->playerTeam->soulSkillQueue, deadUnit);
    if (director->enemyTeam) RemoveCastsOf(director->enemyTeam->soulSkillQueue, deadUnit);
  }
  Raise<ICharacterDeath>([&](ICharacterDeath& l) { l.OnCharacterDeath(deadUnit, atkUnit); });
}
void GameEventSystem::OnCharacterInitAfter(CharacterUnitBase* charUnit) {
  Raise<ICharacterInitAfter>([&](ICharacterInitAfter& l) { l.OnCharacterInitAfter(charUnit); });
}
void GameEventSystem::OnSummonAfter(UnitList& summonList) {
  Raise<ISummonAfter>([&](ISummonAfter& l) { l.OnSummonAfter(summonList); });
}
void GameEventSystem::OnTenacityBroken(QvTenacity* tenacity, CharacterUnitBase* atkSrc,
                                       const ForceColorList& brokenColorList) {
  Raise<ITenacityBroken>([&](ITenacityBroken& l) { l.OnTenacityBroken(tenacity, atkSrc, brokenColorList); });
}
void GameEventSystem::OnTenacityRecovered(QvTenacity* tenacity, CharacterUnitBase* atkSrc,
                                          const ForceColorList& recoverColorList) {
  Raise<ITenacityRecover>([&](ITenacityRecover& l) { l.OnTenacityRecover(tenacity, atkSrc, recoverColorList); });
}
void GameEventSystem::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                         const ForceColorList& brokenColorList) {
  Raise<ITenacityV2Broken>([&](ITenacityV2Broken& l) { l.OnTenacityV2Broken(tenacity, atkSrc, brokenColorList); });
}
void GameEventSystem::OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                              const ForceColorList& brokenColorList, int breakCount, bool forceBreak,
                                              const std::string& skillSourceName) {
  Raise<ITenacityV2ReduceCount>([&](ITenacityV2ReduceCount& l) {
    l.OnTenacityV2ReduceCount(tenacity, atkSrc, brokenColorList, breakCount, forceBreak, skillSourceName);
  });
}
void GameEventSystem::OnTenacityV2Recovered(QvTenacityV2* tenacity) {
  Raise<ITenacityV2Recover>([&](ITenacityV2Recover& l) { l.OnTenacityV2Recover(tenacity); });
}
void GameEventSystem::OnCutInPlay() {
  Raise<ICutInPlay>([](ICutInPlay& l) { l.OnCutInPlay(); });
}
void GameEventSystem::OnCutInEnd() {
  Raise<ICutInEnd>([](ICutInEnd& l) { l.OnCutInEnd(); });
}

// Gathers the survivors of both sides into one list. Without a director the list is empty.
UnitList GameEventSystem::GetEventCharList(CharacterUnitBase* charUnit) const {
  BattleManager* director = _director.Get();
  if (!director) return {};
  // A null unit and a unit without a team both fall back to the player's side.
  TeamController* own = charUnit && charUnit->team() ? charUnit->team() : director->playerTeam.Get();
  TeamController* other = director->GetOppositeTeam(own);
  UnitList units = own ? own->GetSurviveCharacters(nullptr, false) : UnitList{};
  if (other) {
    UnitList rest = other->GetSurviveCharacters(nullptr, false);
    units.insert(units.end(), rest.begin(), rest.end());
  }
  // Brings the unit to the front and keeps the relative order of the others. With own side A, B,
  // C, other side D, E and the unit B, the result is B, A, C, D, E. A unit that is not among the
  // survivors is not added.
  std::stable_partition(units.begin(), units.end(), [charUnit](const auto& unit) { return unit.Is(charUnit); });
  return units;
}

// Discards the previous result and writes one record per kind that has ever had a listener, in
// order of first registration. The records are plain strings and do not follow later changes, so
// this has to be called again for a current view.
void GameEventSystem::RenewBattleEventDataManager() {
  battleEvents.clear();
  for (BattleEventKind kind : keyOrder) {
    QvBattleEventDataCollect collect;
    // Only an initial capacity; longer lists still grow past it.
    collect.skillEvent.reserve(32);
    for (const KindInfo& info : kKinds) {
      if (info.kind == kind) collect.eventName = info.name;
    }
    for (const Listener& entry : eventDict[static_cast<size_t>(kind)]) {
      // Dead entries are passed over but left in the list, so a kind can yield a record with a
      // name and no listeners.
      if (!entry.Alive()) continue;
      auto* object = entry.tracked ? entry.life.Get() : nullptr;
      // Engine objects are shown by their path. For the rest, typeid on the dereferenced pointer
      // gives the listener's actual class, in a spelling that depends on the compiler.
      collect.skillEvent.push_back(object ? object->Path() : std::string(typeid(*entry.identity).name()));
    }
    battleEvents.push_back(std::move(collect));
  }
}

DEFINE_DESCRIPTION(GameEventSystem)
