// The records of the players who called lately, decoded, beside the rows they stand for: a writing call
// starts from a copy of them instead of reading and decoding every row again. An entry is what the database
// held at a commit; any later write of one of the player's rows drops it (see Database::SetPlayerRowWritten),
// so a write that goes round the cache is read from the rows next time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/PlayerStore.h"

namespace Ulmar::Korvex::Server {

class PlayerCache {
 public:
  explicit PlayerCache(size_t capacity) : capacity_(capacity) {}

  // A copy of the player's entry made ahead of a call, outside the writer's turn: the call takes it only when the
  // entry is still the one it was made from (see Take).
  struct Prepared {
    std::shared_ptr<PlayfabPlayer::PlayerData> entry;
    std::vector<bool> entryLeft;
    PlayfabPlayer::PlayerData player;
    PlayerStore::Rows rows;
  };
  std::optional<Prepared> Prepare(const std::string& playerId);
  // Starts the store from a prepared copy when its entry is still the player's, else from the entry as it is now
  // (Fill); false when the player has none.
  bool Take(PlayerStore& store, std::optional<Prepared>& prepared);
  // Starts the store from the player's entry (a copy that shares nothing with it); false when there is none.
  bool Fill(PlayerStore& store);
  // After the store's Save has been committed: its record becomes the player's entry (moved out of the store).
  // A record that does not read back from its rows as it stands is dropped instead.
  void Keep(PlayerStore& store);
  void Forget(const std::string& playerId);
  size_t Size();

 private:
  struct Entry {
    // Never changed while it is the entry: a store compares its own copy with it while a later call may replace
    // it. Both are copied outside the lock, which a call in the writer's turn may be waiting for.
    std::shared_ptr<PlayfabPlayer::PlayerData> player;
    std::shared_ptr<const PlayerStore::Rows> rows;
    uint64_t lastUse = 0;
    // The fields of `player` as the call that kept it left them: that call may have let two places share one
    // record, which a copy does not.
    std::vector<bool> left;
    // The record the kept one was compared with, which shares nothing with it and differs from it only in the
    // fields of `refresh`: once nothing else holds it, the next call's copy is made of it by copying those fields
    // alone.
    std::shared_ptr<PlayfabPlayer::PlayerData> spare;
    std::vector<bool> refresh;
  };

  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  size_t capacity_;
  uint64_t uses_ = 0;
};

}  // namespace Ulmar::Korvex::Server
