// A player's record inside one call: read from the database's rows (one per key of the player-data
// message, each the JSON of one field of the record), changed by the function, and written back key by key
// where it changed. The record as its rows stand is kept beside it, so that a field the call left as it was is
// known by comparing values, without writing it out as JSON.
#pragma once

#include <map>
#include <memory>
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
  // Starts from a record read before and the rows it stands for, instead of reading them again. `base` is that
  // record as the rows stand (not changed by anyone while the store uses it); none: every field is written out
  // and compared with its row. `baseLeft`: the fields of `base` as a call left them (see PlayerCache).
  void Start(PlayfabPlayer::PlayerData player, Rows rows, std::shared_ptr<PlayfabPlayer::PlayerData> base = nullptr,
             std::vector<bool> baseLeft = {});
  PlayfabPlayer::PlayerData& Player() { return player_; }
  // Writes the keys that changed since Load, under the given player id.
  void Save(const std::string& playerId);
  // Save in two steps: Decide compares the record with the one it started from and writes out as JSON the fields
  // that differ from their rows, touching no database (it may run outside the writer's turn); Write writes them.
  void Decide(const std::string& playerId);
  void Write();
  // After Save: whether the record reads back from its rows as it stands. Not when a field was emptied
  // while its row holds a value: an empty field is never written, so the row keeps it.
  bool MatchesRows() const { return matchesRows_; }
  // Rows written by Save.
  size_t Writes() const { return writes_; }
  // Fields that Save wrote out as JSON to compare with their rows.
  size_t Written() const { return written_; }
  // After Save: by the index of each field of the record (in the order of its description), whether it differed
  // from the record it was compared with, `Base()`; every field when there was none or it was saved under
  // another id.
  const std::vector<bool>& Changed() const { return changed_; }
  // The record as the rows stood, read into a copy of its own or given to Start; and the fields of it that a
  // call left as they are (a call may let two places share one record), none for a copy of its own.
  const std::shared_ptr<PlayfabPlayer::PlayerData>& Base() const { return base_; }
  const std::vector<bool>& BaseLeft() const { return baseLeft_; }
  const std::string& PlayerId() const { return playerId_; }
  // The rows as they stand after Load or Save, by key.
  Rows& StoredRows() { return loaded_; }

 private:
  Database& database_;
  std::string playerId_;
  PlayfabPlayer::PlayerData player_;
  std::shared_ptr<PlayfabPlayer::PlayerData> base_;
  std::vector<bool> baseLeft_;
  Rows loaded_;
  bool matchesRows_ = true;
  size_t writes_ = 0;
  size_t written_ = 0;
  std::vector<bool> changed_;
  std::string savedId_;
  std::vector<std::pair<std::string, std::string>> decided_;
};

// Whether two described values are the same, field by field and element by element (shared records by their
// values): the same values write the same JSON. Two values that write the same JSON may still differ here
// (0.0 and -0.0), which costs only a comparison of their texts.
bool SameValue(const engine::TypeOps& type, const void* a, const void* b);

// The player-data message for the asked keys (names of the player-data kinds) from the player's rows, as
// the JSON text of one object: the name and id fields always, then the asked ones in the order asked.
std::string PlayerMessage(const std::vector<std::pair<std::string, std::string>>& rows,
                          const std::vector<std::string>& keys);

}  // namespace Ulmar::Korvex::Server
