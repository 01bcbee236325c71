// A player's record inside one call: read from the database's rows (one per key of the player-data
// message), changed by the function, and written back key by key where it changed.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/player/PlayerData.h"
#include "server/Database.h"

namespace Ulmar::Korvex::Server {

class PlayerStore {
 public:
  PlayerStore(Database& database, std::string playerId) : database_(database), playerId_(std::move(playerId)) {}

  void Load();
  PlayfabPlayer::PlayerData& Player() { return player_; }
  // Writes the keys that changed since Load, under the given player id.
  void Save(const std::string& playerId);
  // The message for the asked keys (names of the player-data kinds), as JSON text fields of one object.
  nlohmann::ordered_json Message(const std::vector<std::string>& keys);

 private:
  Database& database_;
  std::string playerId_;
  PlayfabPlayer::PlayerData player_;
  std::map<std::string, std::string> loaded_;
};

}  // namespace Ulmar::Korvex::Server
