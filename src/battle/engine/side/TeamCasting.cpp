// The single gate of every cast of a side's units and the queues through which rage and soul casts wait
// their turn.
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/base/Log.h"
#include "rules/general/EnumText.h"

namespace {
using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
}

// Runs in three stages: refusals, then the target list and the event, then the route by skill
// type. True means that the cast was accepted and put on its way, not that it has happened, since
// rage and soul casts may still wait and be dropped in their queues. With justCheck it answers
// before any event is built.
bool TeamController::CheckSkillActive(CharacterUnitBase* unit, SkillType skillType, SharedUnitList targets,
                                      bool topPriority, bool isExtra, bool justCheck) {
  BattleManager* director = BattleManager::instance();
  // A side whose enemies are all down casts nothing more, which also keeps late casts out of the
  // gap after a wave is won.
  if (!director || !director->enemyTeam || director->enemyTeam->IsAnnihilation()) return false;
  if (!unit || unit->IsDead()) return false;
  QvActiveSkill* skill = unit->GetActiveSkill(skillType);
  if (!skill) return false;
  // A unit that is kept from acting does not just fail: the skill's own Skip routine is started in
  // place of the cast.
  if (!unit->CheckCanAction(skill->skillClass)) {
    StartRoutine(skill->Skip());
    return false;
  }
  if (justCheck) {
    if (skillType == SkillType::SoulSkill) return unit->GetCanCastSoulSkill();
    if (skillType == SkillType::Rage) return unit->GetCanUseRageSkill();
    return true;
  }
  // A list handed in by the caller is used as it is, so a dragged target is appended to the
  // caller's own list.
  if (!targets) targets = NewUnitList();
  // The dragged target joins only a cast that picks one unit on that target's side.
  if (CharacterUnitBase* chosen = unit->actionTarget(); chosen && !chosen->IsDead()) {
    TeamController* aimed = director->GetSkillTeam(skill->targetTeamSide, this);
    if (skill->targetSelection == BattleViewEnum::TargetSelection::Single && chosen->team() == aimed) {
      targets->emplace_back(chosen);
    }
  }
  // The extra-action tag stays on the skill while the event is built, routed and announced.
  // Putting back the kept value at the end, rather than clearing the bit, preserves a tag that the
  // skill already had.
  const BattleTag keptTags = skill->battleTag;
  if (isExtra) skill->battleTag = skill->battleTag | BattleTag::ExtraAction;
  auto skillEvent = engine::New<CharacterActiveSkillEvent>(unit, skill, targets, false, isExtra);
  // The event is pinned before it is handed on, because the event queue and the strip are given a
  // bare pointer.
  director->PinForBattle(skillEvent.get());
  GameEventSystem* events = director->gameEvent.Get();
  bool announce = true;
  if (skillType == SkillType::Rage) {
    _castRoutines.push_back(StartRoutine(IERageSkillQueue(skillEvent)));
  } else if (skillType == SkillType::SoulSkill) {
    const bool enemyCaster = unit->team() == director->enemyTeam.Get();
    const bool picks = skill->selectTargetType != SelectTargetType::None;
    const bool fainted = unit->HasQvStatus<QvFaintStatus>(BattleViewEnum::StatusType::Debuff);
    // Four cases follow from who casts, whether the skill picks and whether the caster is fainted.
    // An enemy whose skill picks is queued without the pick phase, and so is any caster whose
    // skill picks nothing and who is not fainted. A fainted caster without a pick is put off to
    // its own turn. What remains is a pick on the player's side, which goes through the selection
    // below.
    if ((enemyCaster && picks) || (!picks && !fainted)) {
      _castRoutines.push_back(StartRoutine(IESoulSkillQueue(skillEvent)));
    } else if (!picks && fainted) {
      engine::Ref<CharacterUnitBase> caster(unit);
      engine::Ref<TeamController> self(this);
      engine::Pin<CharacterActiveSkillEvent> held = skillEvent;
      // Run at every turn start until it returns true. False keeps it for a later turn, so it
      // stays while other units are on turn and is done once the battle id of the unit on turn
      // equals the caster's.
      unitTurnStartAction.push_back([caster, self, held]() mutable {
        BattleManager* battle = BattleManager::instance();
        CharacterUnitBase* turn = battle ? battle->currentTurnCharacter.Get() : nullptr;
        CharacterUnitBase* live = caster.Get();
        TeamController* side = self.Get();
        if (!turn || !live || !side || turn->characterBattleId != live->characterBattleId) return false;
        if (battle->gameEvent) battle->gameEvent->OnSkillPreActivate(held->activeSkill());
        side->_castRoutines.push_back(side->StartRoutine(side->IESoulSkillQueue(held)));
        return true;
      });
      // The deferred action announces the cast when it really enters the queue; announcing it here
      // as well would do so twice.
      announce = false;
    } else {
      engine::Ref<TeamController> self(this);
      if (skill->selectTargetType == SelectTargetType::selectCharacterUnit) {
        // The callback is registered with this side as its key, and the handlers use the same key
        // to take it off again.
        skillEvent->AddCallback(
            [self](CharacterActiveSkillEvent* event) {
              if (TeamController* side = self.Get()) side->OnSelectedTarget(event);
            },
            this);
      } else {
        skillEvent->AddCallback(
            [self](CharacterActiveSkillEvent* event) {
              if (TeamController* side = self.Get()) side->OnSelectPosition(event);
            },
            this);
      }
      engine::Ref<CharacterActiveSkillEvent> target(skillEvent.get());
      const bool includeStealth = skill->includeStealthUnit;
      const bool position = skill->selectTargetType == SelectTargetType::SelectPosition;
      auto selectAction = engine::New<CharacterActionEvent>(
          unit,
          [target, includeStealth, position](CharacterActionEvent* action) {
            if (CharacterActiveSkillEvent* event = target.Get()) {
              if (position) {
                event->SelectPositionHandle(action);
              } else {
                event->SelectTargetHandle(includeStealth, action);
              }
            }
          },
          -1, nullptr);
      // Links the pick to its cast, so that DisarmSoulPicks can find the waiting action when the
      // cast is dropped.
      selectAction->pickFor = skillEvent.get();
      director->PinForBattle(selectAction.get());
      _pickEvents.emplace_back(skillEvent.get());
      // Kept apart from the cast routines, so that picks can be disarmed without stopping casts
      // that need none.
      _pickRoutines.push_back(StartRoutine(IESoulSkillQueue(skillEvent, selectAction, topPriority)));
    }
  } else {
    // Every other skill type skips the waiting lists and goes straight to the event queue; only
    // here does topPriority apply to the cast itself.
    director->charEventManager->AddEvent(skillEvent.get(), topPriority);
    director->DisableSelectedUI();
  }
  if (announce && events) events->OnSkillPreActivate(skill);
  if (isExtra) skill->battleTag = keptTags;
  engine::Log::Debug(unit->characterBattleId + " casts " + EnumText(skillType), Path());
  return true;
}

bool TeamController::TryCastBasicAction(CharacterUnitBase* unit) {
  return CheckSkillActive(unit, SkillType::BasicAttack, nullptr, false, false, false);
}
bool TeamController::TryCastRageSkill(CharacterUnitBase* unit) {
  return CheckSkillActive(unit, SkillType::Rage, nullptr, false, false, false);
}
bool TeamController::TryCastSoulSkill(CharacterUnitBase* unit) {
  return CheckSkillActive(unit, SkillType::SoulSkill, nullptr, false, false, false);
}

// Puts the rage casts of all surviving units that can use theirs back in line, and tells whether
// at least one was accepted.
bool TeamController::RestoreRageSkillEvent() {
  bool any = false;
  for (const auto& unit : GetSurviveCharacters(nullptr, false)) {
    CharacterUnitBase* live = unit.Get();
    // The call stands before "|| any" on purpose: the other way round, the first success would
    // short-circuit and the remaining units would never cast.
    if (live && live->GetCanUseRageSkill())
      any = CheckSkillActive(live, SkillType::Rage, nullptr, false, false, false) || any;
  }
  return any;
}

void TeamController::TestSkill() {
  TestSKill(UnitAt(TestSkillCharPos), TestSkillIndex);
}

void TeamController::TestSKill(CharacterUnitBase* unit, SkillType skillType) {
  BattleManager* director = BattleManager::instance();
  if (!director || !unit) return;
  QvActiveSkill* soul = skillType == SkillType::SoulSkill ? unit->GetActiveSkill(SkillType::SoulSkill) : nullptr;
  if (soul && !unit->IsDead()) {
    auto targets = NewUnitList();
    if (CharacterUnitBase* aimed = unit->actionTarget(); aimed && !aimed->IsDead()) targets->emplace_back(aimed);
    auto skillEvent = engine::New<CharacterActiveSkillEvent>(unit, soul, targets, false, false);
    director->PinForBattle(skillEvent.get());
    director->charEventManager->AddEvent(skillEvent.get(), false);
    director->DisableSelectedUI();
  }
  CheckSkillActive(unit, skillType, nullptr, false, false, false);
}

// Rage casts go one at a time, in the order they joined the list, and only while no soul cast is
// waiting. With A and then B in the list, A passes at once and B waits until A's entry has been
// taken out.
engine::Routine TeamController::IERageSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent) {
  BattleManager* director = BattleManager::instance();
  if (!director) co_return;
  director->skillWaitingToExecuteList.push_back(skillEvent);
  auto ready = [director, event = skillEvent.get()] {
    auto& rage = director->skillWaitingToExecuteList;
    return director->soulSkillWaitingToExecuteList.empty() && (rage.empty() || rage.front()->gId() == event->gId());
  };
  // Testing first lets a cast with a free way go on without suspending.
  if (!ready()) co_await engine::Until{ready};
  CharacterUnitBase* owner = skillEvent->owner();
  if (!owner || owner->IsDead() || director->skillWaitingToExecuteList.empty()) co_return;
  // The state is asked again because it may have changed during the wait. A cast that is no longer
  // possible removes its own entry, as it would otherwise stay at the front and block those behind
  // it.
  if (owner->GetCanUseRageSkill()) {
    director->charEventManager->AddEvent(skillEvent.get(), false);
    director->DisableSelectedUI();
  } else {
    std::erase_if(director->skillWaitingToExecuteList,
                  [event = skillEvent.get()](const auto& entry) { return entry.get() == event; });
  }
}

// The route without a pick: the cast joins the side's queue, waits for the director's permission,
// then goes to the strip and is launched in the same step.
engine::Routine TeamController::IESoulSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent) {
  BattleManager* director = BattleManager::instance();
  CharacterUnitBase* owner = skillEvent->owner();
  if (!director || !owner) co_return;
  owner->preActiveSoulSkills.emplace_back(skillEvent->activeSkill());
  soulSkillQueue.push_back(skillEvent);
  if (!director->CheckSoulSkillReadyToCast(skillEvent.get())) {
    co_await engine::Until{[director, event = skillEvent.get()] { return director->CheckSoulSkillReadyToCast(event); }};
  }
  // The owner is fetched anew, since the unit may have died or gone during the wait.
  owner = skillEvent->owner();
  if (owner && !owner->IsDead() && !soulSkillQueue.empty()) {
    director->AddSkillEvent(skillEvent.get());
    director->OnSoulTimeLaunchButtonClick();
  }
}

engine::Routine TeamController::IESoulSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent,
                                                 engine::Pin<CharacterActionEvent> selectAction, bool topPriority) {
  BattleManager* director = BattleManager::instance();
  CharacterUnitBase* owner = skillEvent->owner();
  if (!director || !owner) co_return;
  owner->preActiveSoulSkills.emplace_back(skillEvent->activeSkill());
  soulSkillQueue.push_back(skillEvent);
  // Waiting a frame even when the way is free puts the readiness check after the CheckSkillActive
  // call that started this routine, including its announcement.
  co_await engine::NextFrame{};
  if (!director->CheckSoulSkillReadyToCast(skillEvent.get())) {
    co_await engine::Until{[director, event = skillEvent.get()] { return director->CheckSoulSkillReadyToCast(event); }};
  }
  owner = skillEvent->owner();
  if (owner && !owner->IsDead() && !soulSkillQueue.empty()) {
    // The selection phase is started as a pick routine too, so disarming also stops one that is
    // still waiting for the event queue.
    _pickRoutines.push_back(StartRoutine(IETriggerSoulSkillSelectTargetPhase(selectAction, topPriority)));
  }
}

// Holds the pick back until the event queue reports no event, then queues the select action and
// tells listeners whose target is being chosen.
engine::Routine TeamController::IETriggerSoulSkillSelectTargetPhase(engine::Pin<CharacterActionEvent> selectAction,
                                                                    bool topPriority) {
  BattleManager* director = BattleManager::instance();
  if (!director) co_return;
  if (director->charEventManager->HadEvent(false)) {
    co_await engine::Until{[director] { return !director->charEventManager->HadEvent(false); }};
  }
  director->charEventManager->AddEvent(selectAction.get(), topPriority);
  if (director->gameEvent) director->gameEvent->OnSoulSkillSelectingTarget(selectAction->owner());
}

// A confirmed pick hands the cast to the cast strip once: the handler takes itself off the event.
void TeamController::OnSelectedTarget(CharacterActiveSkillEvent* skillEvent) {
  // An empty list is no confirmation: the callback stays on, and a later call with a target can
  // still complete the pick.
  if (skillEvent->targets->empty()) return;
  skillEvent->RemoveCallback(this);
  if (CharacterUnitBase* owner = skillEvent->owner()) owner->SetPreActiveSoulSkill(true, skillEvent->activeSkill());
  if (BattleManager* director = BattleManager::instance()) director->AddSkillEvent(skillEvent);
}

void TeamController::OnSelectPosition(CharacterActiveSkillEvent* skillEvent) {
  // A position of -1 counts as nothing chosen yet, and the callback likewise stays for the next
  // attempt.
  if (skillEvent->selectPosition == -1) return;
  skillEvent->RemoveCallback(this);
  if (CharacterUnitBase* owner = skillEvent->owner()) owner->SetPreActiveSoulSkill(true, skillEvent->activeSkill());
  if (BattleManager* director = BattleManager::instance()) director->AddSkillEvent(skillEvent);
}

// The list is moved out first, because an action may add new ones while it runs, which would
// invalidate the loop. Unfinished actions come before newly added ones: if A returns false, B
// returns true and C is added meanwhile, the list ends as A, C.
void TeamController::OnCharacterTurnStart(CharacterUnitBase*) {
  auto actions = std::move(unitTurnStartAction);
  unitTurnStartAction.clear();
  std::vector<std::function<bool()>> kept;
  for (auto& action : actions) {
    if (action && !action()) kept.push_back(std::move(action));
  }
  kept.insert(kept.end(), std::make_move_iterator(unitTurnStartAction.begin()),
              std::make_move_iterator(unitTurnStartAction.end()));
  unitTurnStartAction = std::move(kept);
}

// Stops both kinds of routine and forgets the pending picks, but leaves soulSkillQueue and the
// director's lists untouched.
void TeamController::StopCastRoutines() {
  for (engine::RoutineId id : _castRoutines) StopRoutine(id);
  _castRoutines.clear();
  for (engine::RoutineId id : _pickRoutines) StopRoutine(id);
  _pickRoutines.clear();
  _pickEvents.clear();
}

// Withdraws the soul casts that were ordered with a pick, wherever they have got to: their
// routines, this side's queue, the director's two lists and the event queue. Soul casts without a
// pick stay. The routines are stopped first, so that none can put an entry back while the lists
// are being emptied.
void TeamController::DisarmSoulPicks() {
  for (engine::RoutineId id : _pickRoutines) StopRoutine(id);
  _pickRoutines.clear();
  auto ordered = std::move(_pickEvents);
  _pickEvents.clear();
  BattleManager* director = BattleManager::instance();
  std::vector<engine::Pin<CharacterActiveSkillEvent>> picking;
  std::erase_if(soulSkillQueue, [&picking, &ordered](const engine::Pin<CharacterActiveSkillEvent>& queued) {
    const bool picks = queued && std::any_of(ordered.begin(), ordered.end(),
                                             [&queued](const auto& pick) { return pick.Is(queued.get()); });
    // The pinned copy keeps the event alive for the steps below after its queue entry is erased.
    if (picks) picking.push_back(queued);
    return picks;
  });
  // Without a director the side's own queue has still been cleared; only the shared lists are out
  // of reach.
  if (!director) return;
  CharacterEventManager* events = director->charEventManager.Get();
  for (const auto& skillEvent : picking) {
    const CharacterActiveSkillEvent* dropped = skillEvent.get();
    auto same = [dropped](const auto& entry) { return entry.get() == dropped; };
    std::erase_if(director->soulSkillWaitingToExecuteList, same);
    std::erase_if(director->skillEventList, same);
    if (!events) continue;
    events->RemoveEvents(CharacterEventType::activeSkillEvents, skillEvent.get());
    // Its pick, when already waiting in the queue, goes with it.
    std::vector<CharacterEvent*> picks;
    // Matching actions are collected first and removed afterwards, so no list changes while it is
    // being walked. Both lists are searched, as topPriority may have placed the pick in either.
    for (CharacterEventType type : {CharacterEventType::actionEvent, CharacterEventType::topActionEvent}) {
      for (const auto& entry : events->List(type)) {
        auto* action = dynamic_cast<CharacterActionEvent*>(entry.get());
        if (action && action->pickFor.Is(dropped)) picks.push_back(action);
      }
    }
    for (CharacterEvent* pick : picks) events->RemoveEvents(CharacterEventType::actionEvent, pick);
  }
  // A unit held at 0 HP for a last cast (a brood's parting strike) whose cast was among them will not make
  // it: the cast is ended, which lets its skill finish the stand, and the unit dies rather than linger.
  for (const auto& skillEvent : picking) {
    CharacterUnitBase* caster = skillEvent ? skillEvent->owner() : nullptr;
    // Only a caster whose death is being delayed, with no HP left and its death not yet handled,
    // is finished off here; every other one simply loses its cast.
    if (!caster || !caster->DieDelay() || caster->hp() > 0 || caster->DeathHandled()) continue;
    QvActiveSkill* skill = skillEvent->activeSkill();
    if (skill && caster->curActiveSkill.Is(skill)) continue;  // already casting: its own end finishes it
    if (skill) skill->ForceEnd();
    // Asked a second time because ending the skill may already have carried out the death.
    if (!caster->DeathHandled()) caster->ForceDead();
  }
}
