#include "server/PlayerCache.h"

#include <algorithm>
#include <atomic>

#include "platform/reflect/Copy.h"

namespace Ulmar::Korvex::Server {

// A deep copy: a function changes the records it is given, and may let two of them share one record,
// which a copy read from the rows would not.
// The copies are made outside the lock: the entry they copy is never changed, only replaced.
bool PlayerCache::Fill(PlayerStore& store) {
  std::shared_ptr<PlayfabPlayer::PlayerData> entry;
  std::shared_ptr<const PlayerStore::Rows> rows;
  std::vector<bool> left;
  {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(store.PlayerId());
    if (found == entries_.end()) return false;
    found->second.lastUse = ++uses_;
    entry = found->second.player;
    rows = found->second.rows;
    left = found->second.left;
  }
  store.Start(engine::DeepCopy(*entry), *rows, std::move(entry), std::move(left));
  return true;
}

// From the entry's spare when the last call's store has let go of it: only the fields that differ are copied.
std::optional<PlayerCache::Prepared> PlayerCache::Prepare(const std::string& playerId) {
  std::shared_ptr<PlayfabPlayer::PlayerData> entry;
  std::shared_ptr<const PlayerStore::Rows> rows;
  std::vector<bool> left;
  std::shared_ptr<PlayfabPlayer::PlayerData> spare;
  std::vector<bool> refresh;
  {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(playerId);
    if (found == entries_.end()) return std::nullopt;
    entry = found->second.player;
    rows = found->second.rows;
    left = found->second.left;
    spare = std::move(found->second.spare);
    refresh = std::move(found->second.refresh);
  }
  // Held elsewhere, it may still be read: only a spare held here alone is changed.
  if (spare && spare.use_count() == 1) {
    std::atomic_thread_fence(std::memory_order_acquire);
    size_t index = 0;
    engine::reflect::OpsOf<PlayfabPlayer::PlayerData>().Record().ForEachField([&](const engine::FieldInfo& field) {
      if (refresh[index++]) engine::DeepCopyValue(*field.type, field.address(spare.get()), field.Get(entry.get()));
    });
    return Prepared{entry, std::move(left), std::move(*spare), *rows};
  }
  return Prepared{entry, std::move(left), engine::DeepCopy(*entry), *rows};
}

bool PlayerCache::Take(PlayerStore& store, std::optional<Prepared>& prepared) {
  if (prepared) {
    std::unique_lock lock(mutex_);
    auto found = entries_.find(store.PlayerId());
    if (found != entries_.end() && found->second.player == prepared->entry) {
      found->second.lastUse = ++uses_;
      lock.unlock();
      store.Start(std::move(prepared->player), std::move(prepared->rows), std::move(prepared->entry),
                  std::move(prepared->entryLeft));
      prepared.reset();
      return true;
    }
  }
  return Fill(store);
}

// An entry that leaves is let go of after the lock: the last hold of a record frees all of it.
void PlayerCache::Keep(PlayerStore& store) {
  const std::string& playerId = store.PlayerId();
  if (playerId.empty()) return;
  if (!store.MatchesRows()) {
    Forget(playerId);
    return;
  }
  Entry kept;
  kept.player = std::make_shared<PlayfabPlayer::PlayerData>(std::move(store.Player()));
  kept.rows = std::make_shared<const PlayerStore::Rows>(std::move(store.StoredRows()));
  kept.left = store.Changed();
  // The record the store was compared with differs from the kept one in the fields the store found changed; the
  // fields that the call before left as they were are copied afresh too.
  const std::vector<bool>& baseLeft = store.BaseLeft();
  if (store.Base() && !kept.left.empty()) {
    kept.spare = store.Base();
    kept.refresh = kept.left;
    for (size_t i = 0; i < baseLeft.size() && i < kept.refresh.size(); ++i)
      kept.refresh[i] = kept.refresh[i] || baseLeft[i];
  }
  Entry left;
  std::lock_guard lock(mutex_);
  auto found = entries_.find(playerId);
  if (found == entries_.end() && entries_.size() >= capacity_) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    left = std::move(oldest->second);
    entries_.erase(oldest);
  }
  if (found == entries_.end()) found = entries_.try_emplace(playerId).first;
  if (found->second.player) left = std::move(found->second);
  kept.lastUse = ++uses_;
  found->second = std::move(kept);
}

void PlayerCache::Forget(const std::string& playerId) {
  Entry left;
  std::lock_guard lock(mutex_);
  auto found = entries_.find(playerId);
  if (found == entries_.end()) return;
  left = std::move(found->second);
  entries_.erase(found);
}

size_t PlayerCache::Size() {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace Ulmar::Korvex::Server
