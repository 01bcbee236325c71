/*
 * Gives battle events their identity, state and acting-unit marker, and runs scripted steps from
 * start to finish. The event manager calls Active(); a step checks its owner, runs its action,
 * then reaches EndEvent() at once or through a scheduler delay. EndEvent() runs the closing
 * callback and hands control back to the manager, which drops the event from its lists.
 */
#include "battle/engine/events/CharacterEvent.h"

#include <fmt/format.h>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/object/Failure.h"

namespace {
// Event identities: unique per event and the same in every run of a battle.
std::string NextEventId() {
  static uint64_t counter = 0;
  ++counter;
  // The last group carries the low 48 bits of the counter, so the first event gets
  // 00000000-0000-4000-8000-000000000001.
  return fmt::format("{:08x}-0000-4000-8000-{:012x}", static_cast<uint32_t>(counter >> 32),
                     counter & 0xffffffffffffULL);
}
}  // namespace

CharacterEvent::CharacterEvent(CharacterUnitBase* owner)
    : _owner(owner), gameSystem(BattleManager::instance()), _gId(NextEventId()) {}

void CharacterEvent::Active() {
  if (CharacterUnitBase* unit = owner()) MarkActingUnit(unit);
  state = State::Active;
}

void CharacterEvent::End() {
  state = State::End;
  MarkActingUnit(nullptr);
}

void CharacterEvent::MarkActingUnit(CharacterUnitBase* unit) {
  BattleManager* director = gameSystem.Get();
  if (BattleCharActiveGrid* marker = director ? director->activeGrid.Get() : nullptr) marker->SetActiveUnitUIPos(unit);
}

CharacterActionEvent::CharacterActionEvent(CharacterUnitBase* charUnit, Action action, float delayEndTime,
                                           std::function<void()> endAction)
    : CharacterEvent(charUnit),
      action(std::move(action)),
      delayEndTime(delayEndTime),
      endAction(std::move(endAction)) {}

void CharacterActionEvent::Active() {
  CharacterUnitBase* unit = owner();
  // An event built without an owner still runs; one whose owner has since gone does not.
  const bool ownerGone = HasOwner() && !unit;
  if (!ownerGone && (!unit || unit->CheckCanAction(BattleViewEnum::SkillType::None))) {
    if (action) engine::Guarded("battle action", this, [&] { action(this); });
    // Tested after the action, which may call ForceEnd() on the event. A delay of -1 becomes 0 but
    // still goes through the scheduler, while 0 ends within this call.
    if (delayEndTime != 0 && !forceEnd) {
      BattleManager* director = gameSystem.Get();
      engine::Ref<CharacterActionEvent> self(this);
      auto end = [self] {
        if (CharacterActionEvent* live = self.Get()) live->EndEvent();
      };
      if (director) {
        engine::Scheduler::Main().Delay(director, delayEndTime < 0 ? 0.0 : delayEndTime, end);
      } else {
        EndEvent();
      }
      return;
    }
  } else if (CharacterActiveSkillEvent* pick = pickFor.Get()) {
    // A pick whose owner cannot act ends as a cancelled one: the flag clears and the cast is dropped.
    pick->OnSelectTargetEnd();
  }
  EndEvent();
}

void CharacterActionEvent::EndEvent() {
  // An early end can come before the delay timer fires; the timer's call then stops here, so
  // endAction runs once.
  if (_ended) return;
  _ended = true;
  // Leaving the queue can release the last hold on this event, so it is pinned until the return.
  engine::Pin<CharacterActionEvent> keep(this);
  if (endAction) engine::Guarded("battle action end", this, [&] { endAction(); });
  BattleManager* director = gameSystem.Get();
  CharacterEventManager* queue = director ? director->charEventManager.Get() : nullptr;
  if (!queue) return;
  if (queue->CurrentEvent() == this) {
    queue->EndEvent();
  } else {
    queue->RemoveEvents(CharacterEventType::actionEvent, this);
  }
}

DEFINE_DESCRIPTION(CharacterEvent)
DEFINE_DESCRIPTION(CharacterActionEvent)
DEFINE_DESCRIPTION(CharacterActiveSkillEvent)
