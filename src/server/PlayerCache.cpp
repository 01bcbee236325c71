#include "server/PlayerCache.h"

#include <algorithm>

#include "platform/reflect/Copy.h"

namespace Ulmar::Korvex::Server {

// A deep copy: a function changes the records it is given, and may let two of them share one record,
// which a copy read from the rows would not.
bool PlayerCache::Fill(PlayerStore& store) {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(store.PlayerId());
  if (found == entries_.end()) return false;
  found->second.lastUse = ++uses_;
  store.Start(engine::DeepCopy(*found->second.player), found->second.rows, found->second.player);
  return true;
}

// The copy is made outside the lock: the entry it copies is never changed, only replaced.
std::optional<PlayerCache::Prepared> PlayerCache::Prepare(const std::string& playerId) {
  std::shared_ptr<const PlayfabPlayer::PlayerData> entry;
  PlayerStore::Rows rows;
  {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(playerId);
    if (found == entries_.end()) return std::nullopt;
    entry = found->second.player;
    rows = found->second.rows;
  }
  return Prepared{entry, engine::DeepCopy(*entry), std::move(rows)};
}

bool PlayerCache::Take(PlayerStore& store, std::optional<Prepared>& prepared) {
  if (prepared) {
    std::unique_lock lock(mutex_);
    auto found = entries_.find(store.PlayerId());
    if (found != entries_.end() && found->second.player == prepared->entry) {
      found->second.lastUse = ++uses_;
      lock.unlock();
      store.Start(std::move(prepared->player), std::move(prepared->rows), std::move(prepared->entry));
      prepared.reset();
      return true;
    }
  }
  return Fill(store);
}

void PlayerCache::Keep(PlayerStore& store) {
  std::lock_guard lock(mutex_);
  const std::string& playerId = store.PlayerId();
  if (playerId.empty()) return;
  if (!store.MatchesRows()) {
    entries_.erase(playerId);
    return;
  }
  if (!entries_.contains(playerId) && entries_.size() >= capacity_) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    entries_.erase(oldest);
  }
  Entry& entry = entries_[playerId];
  entry.player = std::make_shared<const PlayfabPlayer::PlayerData>(std::move(store.Player()));
  entry.rows = std::move(store.StoredRows());
  entry.lastUse = ++uses_;
}

void PlayerCache::Forget(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  entries_.erase(playerId);
}

size_t PlayerCache::Size() {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace Ulmar::Korvex::Server
