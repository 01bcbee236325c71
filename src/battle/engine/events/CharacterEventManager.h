// The action-event queue: waiting battle events in four first-in-first-out lists, started one at a time
// by a fixed priority (top actions, actions, top skill casts, skill casts). A skill cast's cost is checked
// again when it would start. An event ends itself (`EndEvent`), and the director's pump then starts the next.
#pragma once

#include <array>
#include <vector>

#include "platform/object/Object.h"
#include "platform/scene/Component.h"

class BattleManager;
class CharacterEvent;
class CharacterUnitBase;

enum class CharacterEventType : int32_t {
  None = 0,
  actionEvent = 1,
  topActionEvent = 2,
  activeSkillEvents = 3,
  topActiveSkillEvents = 4
};
DESCRIBE_ENUM(CharacterEventType, None, actionEvent, topActionEvent, activeSkillEvents, topActiveSkillEvents)

class CharacterEventManager : public engine::Component {
 public:
  using EventList = std::vector<engine::Pin<CharacterEvent>>;

  void Setup(BattleManager* gameSystem);
  void AddEvent(CharacterEvent* charEvent, bool topPriority);
  void CheckStatus(bool onlyActivateAction);
  void ActiveEvent(bool onlyActivateAction);
  bool SetCurrentEvent(CharacterEventType eventType);
  void EndEvent();
  int EventCount(bool onlyCountAction) const;
  bool HasEvent(bool onlyCountAction) const { return EventCount(onlyCountAction) > 0; }
  bool HadEvent(bool onlyCountAction) const { return _currentEvent || HasEvent(onlyCountAction); }
  void RemoveEvent(CharacterEventType enumType, CharacterEvent* charEvent);
  void RemoveEvents(CharacterEventType enumType, CharacterEvent* charEvent);
  void RemoveEvent(CharacterUnitBase* charUnit);
  void RemoveSoulSkillEvents();
  void RemoveAllEvents();
  bool ContainCurrentEvent(CharacterUnitBase* charUnit) const;
  bool ContainEvent(CharacterUnitBase* charUnit) const;
  void SetStartCheckEventTime(float addValue);

  CharacterEvent* CurrentEvent() const { return _currentEvent.get(); }
  const EventList& List(CharacterEventType type) const { return charEventDict[static_cast<size_t>(type)]; }

  DESCRIBE(CharacterEventManager, engine::Component)

 private:
  EventList& ListOf(CharacterEventType type) { return charEventDict[static_cast<size_t>(type)]; }
  // The four waiting lists, by kind (the entry of None stays empty).
  std::array<EventList, 5> charEventDict;
  engine::Pin<CharacterEvent> _currentEvent;
  engine::Ref<BattleManager> gameSystem;
};
