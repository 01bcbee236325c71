#include "server/ReadCache.h"

#include <algorithm>

namespace Ulmar::Korvex::Server {

// A player's rows are replaced whole, so that a reader holding the rows as they were keeps them unchanged; the
// rows stay in the order of their keys, as the database gives them.
void ReadCache::Apply(Changes& changes) {
  std::stable_sort(changes.rows.begin(), changes.rows.end(),
                   [](const Changes::Row& a, const Changes::Row& b) { return a.playerId < b.playerId; });
  for (auto first = changes.rows.begin(); first != changes.rows.end();) {
    auto last = std::find_if(first, changes.rows.end(),
                             [&](const Changes::Row& row) { return row.playerId != first->playerId; });
    rows_.Update(first->playerId, [&](SharedRows& held) {
      auto rows = std::make_shared<Rows>(*held);
      for (auto row = first; row != last; ++row) {
        auto at = std::lower_bound(rows->begin(), rows->end(), row->key,
                                   [](const auto& stored, const std::string& key) { return stored.first < key; });
        if (at != rows->end() && at->first == row->key) {
          at->second = std::move(row->json);
        } else {
          rows->emplace(at, std::move(row->key), std::move(row->json));
        }
      }
      held = std::move(rows);
      return true;
    });
    first = last;
  }
  if (changes.allAccounts) {
    accounts_.DropAll();
  } else {
    for (const auto& masterId : changes.accounts) accounts_.Drop(masterId);
  }
  changes = {};
}

}  // namespace Ulmar::Korvex::Server
