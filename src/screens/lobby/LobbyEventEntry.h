// The lobby's entry of the current event dungeon: a button whose look comes from the event's own template,
// chosen from the event-dungeon schedules; it leads to the event catalog.
#pragma once

#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

// The authored asset of one event dungeon ("events/dungeons/<id>/EventDungeonAsset"): the template of its lobby
// entry.
struct EventDungeonAsset {
  std::string eventDungeonId;
  std::string goLobbyEntry;
  DESCRIBE_STRUCT(EventDungeonAsset, eventDungeonId, goLobbyEntry)
};

class Lobby_V3_EventController : public engine::Component {
 public:
  engine::Ref<engine::Node> content;
  std::string eventDungeonId;

  engine::Task<void> InitController();

  DESCRIBE(Lobby_V3_EventController, engine::Component, content)

 private:
  bool comingSoon_ = false;
};
