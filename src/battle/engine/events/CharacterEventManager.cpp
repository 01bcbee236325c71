/*
 * Queues battle events and runs them one at a time. CheckStatus() starts the next one when none is
 * current, taking actions before skill casts and, within each kind, the top list before the plain
 * one. A started event stays in its list until EndEvent() clears the current slot and removes it.
 * EndEvent() does not start a successor itself; that takes another CheckStatus() or ActiveEvent().
 */
#include "battle/engine/events/CharacterEventManager.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/object/Failure.h"
#include "rules/general/EnumText.h"

void CharacterEventManager::Setup(BattleManager* director) {
  gameSystem = director;
  _currentEvent.reset();
}

// Only appends to a list; the event starts in a later CheckStatus() or ActiveEvent(). Top events
// keep their order of arrival and do not interrupt the running one. A null pointer fails both
// casts and ends in the throw.
void CharacterEventManager::AddEvent(CharacterEvent* charEvent, bool topPriority) {
  if (dynamic_cast<CharacterActionEvent*>(charEvent)) {
    ListOf(topPriority ? CharacterEventType::topActionEvent : CharacterEventType::actionEvent)
        .push_back(engine::Pin<CharacterEvent>(charEvent));
  } else if (dynamic_cast<CharacterActiveSkillEvent*>(charEvent)) {
    ListOf(topPriority ? CharacterEventType::topActiveSkillEvents : CharacterEventType::activeSkillEvents)
        .push_back(engine::Pin<CharacterEvent>(charEvent));
  } else {
    // An event of neither family has no list: its kind is None.
    const std::string message = engine::Format("Event Key {0} do not contain", EnumText(CharacterEventType::None));
    engine::Log::Error(message, Path());
    throw std::invalid_argument(message);
  }
}

void CharacterEventManager::CheckStatus(bool onlyActivateAction) {
  if (!_currentEvent && EventCount(onlyActivateAction) > 0) ActiveEvent(onlyActivateAction);
}

void CharacterEventManager::ActiveEvent(bool onlyActivateAction) {
  if (_currentEvent) return;
  // Casts get a turn only when both action lists are empty, the one case in which this call
  // returns false for actions.
  if (!SetCurrentEvent(CharacterEventType::actionEvent) && !onlyActivateAction) {
    SetCurrentEvent(CharacterEventType::activeSkillEvents);
  }
}

namespace {
using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

// A missing skill or owner passes, as there is nothing to compare. Soul skills compare the owner's
// soul with the skill's cost (29 against 30 fails, 30 passes), while rage skills need a fixed 1000
// whatever their cost.
bool CostSuffices(CharacterActiveSkillEvent* skillEvent) {
  QvActiveSkill* skill = skillEvent->activeSkill();
  CharacterUnitBase* owner = skillEvent->owner();
  if (!skill || !owner) return true;
  if (HasTag(skill->battleTag, BattleTag::NoCheckCost)) return true;
  if (skill->skillType == SkillType::SoulSkill) return owner->SoulValue() >= skill->cost;
  if (skill->skillType == SkillType::Rage) return owner->rageValue() >= 1000;
  return true;
}

// A cast dropped by the cost check also leaves the wait lists, so it does not block later casts.
void DropFromWaitLists(BattleManager* director, CharacterActiveSkillEvent* skillEvent) {
  if (!director) return;
  auto isIt = [skillEvent](const engine::Pin<CharacterActiveSkillEvent>& entry) { return entry.get() == skillEvent; };
  std::erase_if(director->skillWaitingToExecuteList, isIt);
  std::erase_if(director->soulSkillWaitingToExecuteList, isIt);
  for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
    if (side) std::erase_if(side->soulSkillQueue, isIt);
  }
  QvActiveSkill* skill = skillEvent->activeSkill();
  CharacterUnitBase* owner = skillEvent->owner();
  if (owner && skill && skill->skillType == SkillType::SoulSkill) {
    // Only the first matching entry goes; if the same skill is armed twice, the second entry
    // stays.
    auto armed = std::find_if(owner->preActiveSoulSkills.begin(), owner->preActiveSoulSkills.end(),
                              [skill](const auto& entry) { return entry.Is(skill); });
    if (armed != owner->preActiveSoulSkills.end()) owner->preActiveSoulSkills.erase(armed);
  }
}
}  // namespace

bool CharacterEventManager::SetCurrentEvent(CharacterEventType eventType) {
  // The enum must place each top type directly after its plain one; RemoveEvents() relies on this
  // too.
  const auto top = static_cast<CharacterEventType>(static_cast<int>(eventType) + 1);
  EventList& topList = ListOf(top);
  EventList& plainList = ListOf(eventType);
  if (topList.empty() && plainList.empty()) return false;
  EventList& from = topList.empty() ? plainList : topList;
  _currentEvent = from.front();
  if (auto* skillEvent = dynamic_cast<CharacterActiveSkillEvent*>(_currentEvent.get())) {
    if (!CostSuffices(skillEvent)) {
      engine::Pin<CharacterEvent> keep = _currentEvent;
      // The cast leaves the list before EndEvent(), because callbacks run there may change the
      // list and begin() could then be another event. Active() is never called for this cast, yet
      // its callbacks still run.
      from.erase(from.begin());
      DropFromWaitLists(gameSystem.Get(), skillEvent);
      EndEvent();
      return false;
    }
  }
  // A failure inside the activation still ends the event, so the pump never waits for it.
  engine::Pin<CharacterEvent> started = _currentEvent;
  // Activation may already finish the event, as a step with no delay does, so the pin keeps it
  // alive and the code below asks whether it is still current.
  if (!engine::Guarded("battle event activation", started.get(), [&] { started->Active(); })) {
    if (_currentEvent.get() == started.get()) {
      if (auto* skillEvent = dynamic_cast<CharacterActiveSkillEvent*>(started.get())) {
        // Activation may have failed before the state was set, so it is set ahead of End().
        skillEvent->state = CharacterEvent::State::Active;
        skillEvent->End();
      }
      if (_currentEvent.get() == started.get()) EndEvent();
    }
  }
  return true;
}

void CharacterEventManager::EndEvent() {
  if (!_currentEvent) {
    engine::Log::Warning("currentEvent is null, end event failed", Path());
    return;
  }
  // The slot is emptied first, so a repeated EndEvent() from a callback finds no current event and
  // only warns. The cast itself is still listed while its callbacks run.
  engine::Pin<CharacterEvent> ending = std::move(_currentEvent);
  _currentEvent.reset();
  engine::Guarded("battle event end", ending.get(), [&] {
    if (dynamic_cast<CharacterActionEvent*>(ending.get())) {
      RemoveEvents(CharacterEventType::actionEvent, ending.get());
    } else if (auto* skillEvent = dynamic_cast<CharacterActiveSkillEvent*>(ending.get())) {
      skillEvent->RunCallbacks();
      RemoveEvents(CharacterEventType::activeSkillEvents, ending.get());
    }
  });
}

int CharacterEventManager::EventCount(bool onlyCountAction) const {
  if (onlyCountAction) return static_cast<int>(List(CharacterEventType::actionEvent).size());
  int count = 0;
  // Index 0 is the None type, which AddEvent() never fills. A running event is still listed and so
  // is counted.
  for (size_t i = 1; i < charEventDict.size(); ++i) count += static_cast<int>(charEventDict[i].size());
  return count;
}

void CharacterEventManager::RemoveEvent(CharacterEventType enumType, CharacterEvent* charEvent) {
  EventList& list = ListOf(enumType);
  // An event that is not listed is no error: SetCurrentEvent() has already erased an unaffordable
  // cast when EndEvent() asks again.
  auto it = std::find_if(list.begin(), list.end(), [charEvent](const auto& entry) { return entry.get() == charEvent; });
  if (it != list.end()) list.erase(it);
}

void CharacterEventManager::RemoveEvents(CharacterEventType enumType, CharacterEvent* charEvent) {
  RemoveEvent(enumType, charEvent);
  RemoveEvent(static_cast<CharacterEventType>(static_cast<int>(enumType) + 1), charEvent);
}

void CharacterEventManager::RemoveEvent(CharacterUnitBase* charUnit) {
  for (size_t i = 1; i < charEventDict.size(); ++i) {
    // Matches are collected first, since ending a pick may change these lists while erase_if is
    // still walking them. The current slot is not touched, so a running event of this unit still
    // needs its own EndEvent().
    std::vector<engine::Pin<CharacterEvent>> dropped;
    std::erase_if(charEventDict[i], [&](const engine::Pin<CharacterEvent>& entry) {
      if (!entry->ownerRef().Is(charUnit)) return false;
      dropped.push_back(entry);
      return true;
    });
    // A dropped pick of a soul cast ends as a cancelled one, so the battle is not left waiting for it.
    for (auto& entry : dropped) {
      if (auto* action = dynamic_cast<CharacterActionEvent*>(entry.get())) {
        if (CharacterActiveSkillEvent* pick = action->pickFor.Get()) pick->OnSelectTargetEnd();
      }
    }
  }
}

// Goes by skillClass, where the cost check goes by skillType. A cast whose skill is gone stays,
// and the removed ones do not get their callbacks run here.
void CharacterEventManager::RemoveSoulSkillEvents() {
  for (CharacterEventType type : {CharacterEventType::topActiveSkillEvents, CharacterEventType::activeSkillEvents}) {
    std::erase_if(ListOf(type), [](const engine::Pin<CharacterEvent>& entry) {
      auto* skillEvent = dynamic_cast<CharacterActiveSkillEvent*>(entry.get());
      return skillEvent && skillEvent->activeSkill() &&
             skillEvent->activeSkill()->skillClass == BattleViewEnum::SkillType::SoulSkill;
    });
  }
}

// A running event stays current and blocks the next start until EndEvent() is called for it.
void CharacterEventManager::RemoveAllEvents() {
  for (auto& list : charEventDict) list.clear();
}

bool CharacterEventManager::ContainCurrentEvent(CharacterUnitBase* charUnit) const {
  return _currentEvent && _currentEvent->ownerRef().Is(charUnit);
}

bool CharacterEventManager::ContainEvent(CharacterUnitBase* charUnit) const {
  for (size_t i = 1; i < charEventDict.size(); ++i) {
    for (const auto& entry : charEventDict[i]) {
      if (entry->ownerRef().Is(charUnit)) return true;
    }
  }
  return false;
}

void CharacterEventManager::SetStartCheckEventTime(float) {
  engine::Log::Warning("SetStartCheckEventTime is deprecated", Path());
}

DEFINE_DESCRIPTION(CharacterEventManager)
