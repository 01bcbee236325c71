// The records of the players who called lately, decoded, beside the rows they stand for: a writing call
// starts from a copy of them instead of reading and decoding every row again. An entry is what the database
// held at a commit; any later write of one of the player's rows drops it (see Database::SetPlayerRowWritten),
// so a write that goes round the cache is read from the rows next time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/PlayerStore.h"

namespace Ulmar::Korvex::Server {

class PlayerCache {
 public:
  explicit PlayerCache(size_t capacity) : capacity_(capacity) {}

  // Starts the store from the player's entry (a copy that shares nothing with it); false when there is none.
  bool Fill(PlayerStore& store);
  // After the store's Save has been committed: its record becomes the player's entry (moved out of the store).
  // A record that does not read back from its rows as it stands is dropped instead.
  void Keep(PlayerStore& store);
  void Forget(const std::string& playerId);
  size_t Size();

 private:
  struct Entry {
    PlayfabPlayer::PlayerData player;
    PlayerStore::Rows rows;
    uint64_t lastUse = 0;
  };

  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  size_t capacity_;
  uint64_t uses_ = 0;
};

}  // namespace Ulmar::Korvex::Server
