#include "Drift.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "Game.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"
#include "rules/currency/RefreshItemUtils.h"
#include "server/LocalServer.h"
#include "server/PlayerStore.h"
#include "server/admin/Grants.h"

namespace drive {
namespace {

// A stage's preset team: the team page adds it to the client's copy when it opens on such a stage, and it is
// stored only when the page saves it (on its back button, or a launch, when it changed).
bool IsPresetTeam(const std::string& id) {
  constexpr std::string_view kSuffix = "_presetTeam";
  return id.size() > kSuffix.size() && id.ends_with(kSuffix);
}

std::string Shortened(const std::string& text) {
  constexpr size_t kLongest = 400;
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// The stored list against the client's map of one kind of record. `mayBeUnstored` names the records that the
// client may hold before any call has stored them.
template <class T>
std::string Compare(const char* kind, const std::optional<std::vector<std::shared_ptr<T>>>& stored,
                    const engine::OrderedMap<std::string, std::shared_ptr<T>>& held,
                    bool (*mayBeUnstored)(const std::string& id) = nullptr) {
  std::map<std::string, std::string> server, client;
  if (stored) {
    for (const auto& record : *stored) {
      if (record) server[record->ID()] = engine::ToJson(*record);
    }
  }
  for (const auto& [id, record] : held) {
    if (record) client[id] = engine::ToJson(*record);
  }
  for (const auto& [id, json] : server) {
    auto found = client.find(id);
    if (found == client.end()) return std::string(kind) + " " + id + " is stored but not held: " + Shortened(json);
    if (found->second != json) {
      return std::string(kind) + " " + id + " differs: stored " + Shortened(json) + ", held " +
             Shortened(found->second);
    }
  }
  for (const auto& [id, json] : client) {
    if (server.contains(id) || (mayBeUnstored && mayBeUnstored(id))) continue;
    return std::string(kind) + " " + id + " is held but not stored: " + Shortened(json);
  }
  return {};
}

using Currency = Ulmar::Korvex::PlayfabPlayer::Currency;
using RefreshRecord = Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;

// A currency that refills by itself (resin), as its refills would count it at `now` from its own refresh record:
// the services add refills only when a call reads the currency, the client every minute, so the stored amount
// and the held one are compared as each side would count them at the same moment (the services' one refill
// ahead let pass, below). Any other currency as it is.
std::shared_ptr<Currency> CountedUp(const Pool& pool, const std::shared_ptr<Currency>& currency,
                                    const RefreshRecord* record, int64_t now) {
  const auto* rule = pool.StaticRefreshItems().Find(currency->currencyId);
  if (!rule || !*rule || !record) return currency;
  RefreshRecord copy = *record;
  const int32_t gained = RefreshItemUtils::HandleAutoRefreshItemUpdate(**rule, copy, now);
  // Refills stop at the cap; what is above it stays (bought or granted).
  const int64_t cap = (*rule)->maxValue.value_or(std::numeric_limits<int32_t>::max());
  const int64_t before = currency->amount;
  const int64_t after = before >= cap ? before : std::min<int64_t>(before + gained, cap);
  if (after == before) return currency;
  auto counted = std::make_shared<Currency>(*currency);
  counted->amount = after;
  return counted;
}

}  // namespace

std::string PlayerDrift(Game& game) {
  auto* services = game.Services();
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!services || !backend || !backend->SharedPlayer() || backend->Player().PlayerId().empty()) return {};
  const ::PlayfabPlayer& held = backend->Player();
  Ulmar::Korvex::Server::PlayerStore store(services->database(), held.PlayerId());
  store.Load();
  const auto& stored = store.Player();
  const Pool& pool = backend->StaticDataPool();
  const int64_t now = engine::WallClock::NowSeconds();
  std::optional<std::vector<std::shared_ptr<Currency>>> storedCurrencies;
  if (stored.currency) {
    storedCurrencies.emplace();
    for (const auto& currency : *stored.currency) {
      const RefreshRecord* record = nullptr;
      if (currency && stored.refreshItemRecords) {
        for (const auto& candidate : *stored.refreshItemRecords) {
          if (candidate && candidate->itemId == currency->currencyId) record = candidate.get();
        }
      }
      storedCurrencies->push_back(currency ? CountedUp(pool, currency, record, now) : currency);
    }
  }
  engine::OrderedMap<std::string, std::shared_ptr<Currency>> heldCurrencies;
  for (const auto& [id, currency] : held.Currencies()) {
    const auto* record = held.RefreshItemRecords().Find(id);
    heldCurrencies[id] =
        currency ? CountedUp(pool, currency, record && *record ? record->get() : nullptr, now) : currency;
  }
  // The client stamps its record with the moment of each grant and drops the part of an interval that had
  // passed; the services carry it over, so they may stand one refill ahead of the client, never behind.
  if (storedCurrencies) {
    for (const auto& currency : *storedCurrencies) {
      if (!currency || !pool.StaticRefreshItems().Find(currency->currencyId)) continue;
      auto* mine = heldCurrencies.Find(currency->currencyId);
      if (mine && *mine && (*mine)->amount + 1 == currency->amount) *mine = currency;
    }
  }
  for (const std::string& drift : {
           Compare("currency", storedCurrencies, heldCurrencies),
           Compare("character", stored.character, held.Characters()),
           Compare("gear", stored.gear, held.Gears()),
           Compare("item", stored.inventory, held.Inventories()),
           Compare("mythos", stored.mythos, held.Mythoses()),
           Compare("unique item", stored.uniqueItem, held.UniqueItems()),
           Compare("team", stored.team, held.Teams(), IsPresetTeam),
       }) {
    if (!drift.empty()) return drift;
  }
  return {};
}

std::string PlantDrift(Game& game, const std::string& kind) {
  auto* services = game.Services();
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!services || !backend || !backend->SharedPlayer() || backend->Player().PlayerId().empty()) {
    return "no signed-in player over local services";
  }
  ::PlayfabPlayer& held = backend->Player();
  if (held.Currencies().empty() || held.Characters().empty()) return "the player holds no currency or no character";
  if (kind == "held") {
    // A copy, as a reply would bring it: screens may hold the old record.
    auto& slot = held.Currencies().begin()->second;
    auto changed = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>(*slot);
    changed->amount += 7;
    slot = std::move(changed);
    return {};
  }
  if (kind == "missing") {
    held.Characters().erase(held.Characters().begin()->first);
    return {};
  }
  if (kind == "stored") {
    return Ulmar::Korvex::Server::GrantToPlayer(*services, held.PlayerId(), held.Currencies().begin()->first, 7);
  }
  if (kind == "preset-team") {
    // A stage's preset team as the team page leaves it in the client's copy when the player backs out.
    auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
    team->teamId = "M1105_presetTeam";
    team->formation.emplace_back(held.Characters().begin()->first, 3);
    const std::string id = team->teamId;
    held.Teams().insert_or_assign(id, std::move(team));
    return {};
  }
  if (kind == "ahead") {
    // The stored player one refill of resin ahead of the client's copy, as the services keep it once the client
    // has dropped the part of an interval that had passed at its own grant.
    const Pool& pool = backend->StaticDataPool();
    std::string problem = "the player holds no currency that refills by the minute";
    services->database().Transaction([&] {
      Ulmar::Korvex::Server::PlayerStore store(services->database(), held.PlayerId());
      store.Load();
      auto& stored = store.Player();
      if (!stored.currency) return;
      for (const auto& currency : *stored.currency) {
        const auto* rule = currency ? pool.StaticRefreshItems().Find(currency->currencyId) : nullptr;
        if (!rule || !*rule || (*rule)->intervalType != Ulmar::Korvex::PlayfabConstants::IntervalType::Minute ||
            (*rule)->add.value_or(0) != 1 || currency->amount + 1 > (*rule)->maxValue.value_or(0)) {
          continue;
        }
        currency->amount += 1;
        store.Save(held.PlayerId());
        problem.clear();
        return;
      }
    });
    return problem;
  }
  if (kind == "refilled") {
    // The stored player one refill behind the client's copy, as the services leave it when the client has
    // counted a refill that no call has read yet: its amount one less and its last refill one interval earlier.
    const Pool& pool = backend->StaticDataPool();
    std::string problem = "the player holds no currency that refills by the minute";
    services->database().Transaction([&] {
      Ulmar::Korvex::Server::PlayerStore store(services->database(), held.PlayerId());
      store.Load();
      auto& stored = store.Player();
      if (!stored.currency || !stored.refreshItemRecords) return;
      for (const auto& currency : *stored.currency) {
        const auto* rule = currency ? pool.StaticRefreshItems().Find(currency->currencyId) : nullptr;
        if (!rule || !*rule || (*rule)->intervalType != Ulmar::Korvex::PlayfabConstants::IntervalType::Minute ||
            (*rule)->add.value_or(0) != 1 || currency->amount < 1) {
          continue;
        }
        for (const auto& record : *stored.refreshItemRecords) {
          if (!record || record->itemId != currency->currencyId || !record->lastAutoRefreshDate) continue;
          currency->amount -= 1;
          *record->lastAutoRefreshDate -= static_cast<int64_t>((*rule)->refreshInterval) * 60;
          store.Save(held.PlayerId());
          problem.clear();
          return;
        }
      }
    });
    return problem;
  }
  return "no such drift: " + kind;
}

}  // namespace drive
