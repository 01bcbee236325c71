// A player's record inside one call: read from the database's rows (one per key of the player-data
// message, each the JSON of one field of the record), changed by the function, and written back key by key
// where it changed.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/player/PlayerData.h"
#include "server/Database.h"

namespace Ulmar::Korvex::Server {

class PlayerStore {
 public:
  using Rows = std::map<std::string, std::string>;

  PlayerStore(Database& database, std::string playerId) : database_(database), playerId_(std::move(playerId)) {}

  void Load();
  // Starts from a record read before and the rows it stands for, instead of reading them again.
  void Start(PlayfabPlayer::PlayerData player, Rows rows);
  PlayfabPlayer::PlayerData& Player() { return player_; }
  // Writes the keys that changed since Load, under the given player id.
  void Save(const std::string& playerId);
  // After Save: whether the record reads back from its rows as it stands. Not when a field was emptied
  // while its row holds a value: an empty field is never written, so the row keeps it.
  bool MatchesRows() const { return matchesRows_; }
  // Rows written by Save.
  size_t Writes() const { return writes_; }
  const std::string& PlayerId() const { return playerId_; }
  // The rows as they stand after Load or Save, by key.
  Rows& StoredRows() { return loaded_; }

 private:
  Database& database_;
  std::string playerId_;
  PlayfabPlayer::PlayerData player_;
  Rows loaded_;
  bool matchesRows_ = true;
  size_t writes_ = 0;
};

// The player-data message for the asked keys (names of the player-data kinds) from the player's rows, as
// the JSON text of one object: the name and id fields always, then the asked ones in the order asked.
std::string PlayerMessage(const std::vector<std::pair<std::string, std::string>>& rows,
                          const std::vector<std::string>& keys);

}  // namespace Ulmar::Korvex::Server
