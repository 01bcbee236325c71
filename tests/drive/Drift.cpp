#include "Drift.h"

#include <map>
#include <set>

#include "Game.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/reflect/Json.h"
#include "server/LocalServer.h"
#include "server/PlayerStore.h"
#include "server/admin/Grants.h"

namespace drive {
namespace {

std::string Shortened(const std::string& text) {
  constexpr size_t kLongest = 400;
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// The stored list against the client's map of one kind of record.
template <class T>
std::string Compare(const char* kind, const std::optional<std::vector<std::shared_ptr<T>>>& stored,
                    const engine::OrderedMap<std::string, std::shared_ptr<T>>& held) {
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
    if (!server.contains(id)) return std::string(kind) + " " + id + " is held but not stored: " + Shortened(json);
  }
  return {};
}

}  // namespace

std::string PlayerDrift(Game& game) {
  auto* services = game.Services();
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!services || !backend || !backend->SharedPlayer() || backend->Player().playerId.empty()) return {};
  const ::PlayfabPlayer& held = backend->Player();
  Ulmar::Korvex::Server::PlayerStore store(services->database(), held.playerId);
  store.Load();
  const auto& stored = store.Player();
  for (const std::string& drift : {
           Compare("currency", stored.currency, held.currencies),
           Compare("character", stored.character, held.characters),
           Compare("gear", stored.gear, held.gears),
           Compare("item", stored.inventory, held.inventories),
           Compare("mythos", stored.mythos, held.mythoses),
           Compare("unique item", stored.uniqueItem, held.uniqueItems),
           Compare("team", stored.team, held.teams),
       }) {
    if (!drift.empty()) return drift;
  }
  return {};
}

std::string PlantDrift(Game& game, const std::string& kind) {
  auto* services = game.Services();
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!services || !backend || !backend->SharedPlayer() || backend->Player().playerId.empty()) {
    return "no signed-in player over local services";
  }
  ::PlayfabPlayer& held = backend->Player();
  if (held.currencies.empty() || held.characters.empty()) return "the player holds no currency or no character";
  if (kind == "held") {
    // A copy, as a reply would bring it: screens may hold the old record.
    auto& slot = held.currencies.begin()->second;
    auto changed = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>(*slot);
    changed->amount += 7;
    slot = std::move(changed);
    return {};
  }
  if (kind == "missing") {
    held.characters.erase(held.characters.begin()->first);
    return {};
  }
  if (kind == "stored") {
    return Ulmar::Korvex::Server::GrantToPlayer(*services, held.playerId, held.currencies.begin()->first, 7);
  }
  return "no such drift: " + kind;
}

}  // namespace drive
