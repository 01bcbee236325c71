// What the reading calls look up, kept in memory beside the database: sessions by their ticket, accounts by
// their id and each player's rows. An entry holds only what was committed: the writes of a transaction reach it
// when the transaction commits (under the writer's lock, before the call that made them is answered) and never
// when it rolls back, so a read that begins after a write was acknowledged sees that write. A miss is read from
// the database and kept, unless a commit touched the same key while it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/Database.h"

namespace Ulmar::Korvex::Server {

// Values by key, at most `capacity` of them (the one used longest ago goes first). A key being read from the
// database holds a placeholder with the read's ticket; a commit that touches the key drops it, so the read's
// result, which may be older than that commit, is not kept.
template <class Value>
class CommittedMap {
 public:
  explicit CommittedMap(size_t capacity) : capacity_(capacity) {}

  // The key's value; none, and a ticket for `Fill`, when it is not held.
  std::optional<Value> Find(const std::string& key, uint64_t* ticket) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(key);
    if (found != entries_.end() && found->second.value) {
      found->second.lastUse = ++uses_;
      return found->second.value;
    }
    if (found == entries_.end()) {
      MakeRoom();
      found = entries_.emplace(key, Entry{}).first;
    }
    // A later read of the same key takes over: an earlier one may have begun before a commit it does not see.
    found->second.filling = ++tickets_;
    found->second.lastUse = ++uses_;
    *ticket = found->second.filling;
    return std::nullopt;
  }
  // Keeps what a read found for the ticket, unless a commit touched the key since it was handed out.
  void Fill(const std::string& key, uint64_t ticket, Value value) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(key);
    if (found == entries_.end() || found->second.value || found->second.filling != ticket) return;
    found->second.value = std::move(value);
    found->second.filling = 0;
  }
  // A read that found nothing: its placeholder goes (nothing is kept for a key that does not exist).
  void Abandon(const std::string& key, uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(key);
    if (found != entries_.end() && !found->second.value && found->second.filling == ticket) entries_.erase(found);
  }
  // At a commit that wrote the key: a held value is changed in place (false from `change`: dropped), and a read
  // in progress is not kept.
  template <class Change>
  void Update(const std::string& key, Change&& change) {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    if (!found->second.value || !change(*found->second.value)) entries_.erase(found);
  }
  void Drop(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
  }
  void DropAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }
  size_t Size() {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  struct Entry {
    std::optional<Value> value;
    uint64_t filling = 0;
    uint64_t lastUse = 0;
  };
  void MakeRoom() {
    if (entries_.size() < capacity_) return;
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    entries_.erase(oldest);
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
  size_t capacity_;
  uint64_t uses_ = 0;
  uint64_t tickets_ = 0;
};

class ReadCache {
 public:
  using Rows = std::vector<std::pair<std::string, std::string>>;
  using SharedRows = std::shared_ptr<const Rows>;

  // What one transaction wrote that the cache holds, noted as it is written and applied when it commits.
  struct Changes {
    struct Row {
      std::string playerId, key, json;
    };
    std::vector<Row> rows;
    std::vector<std::string> accounts;
    // An account changed that is known only by another of its ids: every kept account goes.
    bool allAccounts = false;
    bool Empty() const { return rows.empty() && accounts.empty() && !allAccounts; }
  };

  ReadCache(size_t players, size_t accounts, size_t sessions)
      : rows_(players), accounts_(accounts), sessions_(sessions) {}

  CommittedMap<SharedRows>& rows() { return rows_; }
  CommittedMap<Account>& accounts() { return accounts_; }
  // By the ticket; a session never changes once committed.
  CommittedMap<Session>& sessions() { return sessions_; }

  // What the open transaction has written so far; under the writer's lock.
  Changes& Pending() { return pending_; }
  // Under the writer's lock: once the transaction has committed, what it wrote reaches the entries; when it
  // rolled back, nothing does.
  void Commit() { Apply(pending_); }
  void Discard() { pending_ = {}; }
  void Apply(Changes& changes);

 private:
  Changes pending_;
  CommittedMap<SharedRows> rows_;
  CommittedMap<Account> accounts_;
  CommittedMap<Session> sessions_;
};

}  // namespace Ulmar::Korvex::Server
