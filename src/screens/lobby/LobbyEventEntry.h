// The lobby's entry of the current event dungeon: a button whose look comes from the event's own template,
// chosen from the event-dungeon schedules; it leads to the event catalog.
#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

class Lobby_V3_EventController : public engine::Component {
 public:
  engine::Ref<engine::Node> content;
  std::string eventDungeonId;

  engine::Task<void> InitController();
  // Where an event's lobby entry is authored.
  static std::string EntryTemplate(const std::string& eventDungeonId) {
    return "events/" + eventDungeonId + "/LobbyEntry";
  }

  DESCRIBE(Lobby_V3_EventController, engine::Component, content)

 private:
  bool comingSoon_ = false;
};
