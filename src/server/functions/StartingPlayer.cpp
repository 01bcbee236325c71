/*
 * Keeps one parsed starting player for each pool and lays it over a new account's player.
 * UseStartingPlayer fills the shared map, ForgetStartingPlayer empties a pool's entry, and
 * GiveStartingPlayer takes the entry of the call's pool; a mutex guards the map in all three. The
 * stored player is const and serves many accounts, so records are copied before they enter an
 * account. Gear and mythos are copied before characters and teams, because the latter name them by
 * ids that change on the way.
 */
#include "server/functions/StartingPlayer.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/storage/Files.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

std::mutex startingMutex;
// Returns the map itself, so a caller must hold startingMutex for as long as it uses the result.
std::map<const Pool*, std::shared_ptr<const Message>>& Starting() {
  static std::map<const Pool*, std::shared_ptr<const Message>> players;
  return players;
}

// Records of `from` replace those of `into` with the same key; the others are added.
template <class T, class Key>
void Replace(std::optional<std::vector<std::shared_ptr<T>>>& into, const std::vector<std::shared_ptr<T>>& from,
             Key key) {
  auto& list = ListOf(into);
  for (const auto& record : from) {
    // Copied, because the source record goes on to serve later accounts and must not change with
    // this one.
    auto copy = std::make_shared<T>(*record);
    auto held = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return key(*entry) == key(*copy); });
    if (held != list.end()) {
      *held = copy;
    } else {
      list.push_back(copy);
    }
  }
}

}  // namespace

void UseStartingPlayer(const Pool* pool, const std::filesystem::path& file) {
  // The file is read before the lock is taken, so that a slow disk does not hold up others who
  // need the map.
  std::optional<std::string> text = engine::ReadFile(file);
  std::lock_guard lock(startingMutex);
  if (!text) {
    // A missing file also clears what an earlier call loaded for this pool.
    Starting().erase(pool);
    return;
  }
  try {
    // The right side is evaluated before the map is touched, so a file that fails to parse leaves
    // the pool's former entry in place.
    Starting()[pool] = std::make_shared<const Message>(engine::FromJson<Message>(*text));
  } catch (const std::exception& error) {
    throw std::runtime_error("The starting player " + file.string() + " cannot be read: " + error.what());
  }
}

void ForgetStartingPlayer(const Pool* pool) {
  std::lock_guard lock(startingMutex);
  Starting().erase(pool);
}

void GiveStartingPlayer(Call& call) {
  std::shared_ptr<const Message> start;
  {
    // The lock covers only the lookup. The shared pointer keeps the player alive even if the
    // pool's entry is replaced or forgotten while this account is being filled.
    std::lock_guard lock(startingMutex);
    auto found = Starting().find(&call.pool);
    if (found == Starting().end()) return;
    start = found->second;
  }
  Message& player = call.player;
  if (!start->playerName.empty()) player.playerName = start->playerName;
  if (start->exp) player.exp = start->exp;
  // The days it had signed in before; this first sign-in counts one more.
  if (start->loginDay) player.loginDay = start->loginDay;
  if (start->isRenamed) player.isRenamed = start->isRenamed;
  // This level is a plain number, so zero stands for "not given" and keeps the new player's own.
  if (start->playerBreakthroughLv > 0) player.playerBreakthroughLv = start->playerBreakthroughLv;
  if (start->secretary) {
    auto& secretaries = ListOf(player.secretary);
    secretaries.clear();
    for (const auto& secretary : *start->secretary)
      secretaries.push_back(std::make_shared<PlayfabPlayer::Secretary>(*secretary));
  }
  // Mails come on top of the welcome mails, each under a fresh id.
  if (start->mail) {
    auto& mails = ListOf(player.mail);
    for (const auto& mail : *start->mail) {
      auto copy = std::make_shared<PlayfabPlayer::Mail>(*mail);
      copy->mailId = Call::NewInstanceId();
      mails.push_back(copy);
    }
  }
  if (start->tutorial) player.tutorial = std::make_shared<PlayfabPlayer::Tutorial>(*start->tutorial);

  // Fresh instance ids, so that no two accounts share one; what names the old ids follows.
  std::map<std::string, std::string> renamed;
  // Gives a new id and remembers it under the old one. An old id "g1" worn by a character is later
  // looked up here.
  auto fresh = [&](const std::string& old) { return renamed[old] = Call::NewInstanceId(); };
  if (start->gear) {
    auto& gears = ListOf(player.gear);
    for (const auto& gear : *start->gear) {
      auto copy = std::make_shared<PlayfabPlayer::Gear>(*gear);
      copy->instanceId = fresh(gear->instanceId);
      gears.push_back(copy);
    }
  }
  if (start->mythos) {
    auto& mythos = ListOf(player.mythos);
    for (const auto& piece : *start->mythos) {
      auto copy = std::make_shared<PlayfabPlayer::Mythos>(*piece);
      copy->instanceId = fresh(piece->instanceId);
      mythos.push_back(copy);
    }
  }
  // An id that no copied piece had is left as it is.
  auto follow = [&](std::string& id) {
    if (auto found = renamed.find(id); found != renamed.end()) id = found->second;
  };
  if (start->character) {
    auto& characters = ListOf(player.character);
    characters.clear();
    for (const auto& character : *start->character) {
      auto copy = std::make_shared<PlayfabPlayer::Character>(*character);
      follow(copy->mythosEquiped);
      for (auto& worn : copy->gearEquipped) follow(worn.gearInstanceId);
      characters.push_back(copy);
    }
  }
  if (start->team) {
    // The ids are corrected in copies first, since the stored teams are const; Replace then lays
    // the finished teams over the account's.
    std::vector<std::shared_ptr<PlayfabPlayer::Team>> teams;
    for (const auto& team : *start->team) {
      auto copy = std::make_shared<PlayfabPlayer::Team>(*team);
      for (auto& worn : copy->equippedGearList) follow(worn.gearInstanceId);
      teams.push_back(copy);
    }
    Replace(player.team, teams, [](const PlayfabPlayer::Team& team) { return team.teamId; });
  }
  // Amounts are replaced and not added: a default of 100 and a starting 500 give 500.
  if (start->currency)
    Replace(player.currency, *start->currency, [](const PlayfabPlayer::Currency& entry) { return entry.currencyId; });
  if (start->inventory)
    Replace(player.inventory, *start->inventory, [](const PlayfabPlayer::Inventory& entry) { return entry.itemId; });
  if (start->dungeonCompleted) {
    Replace(player.dungeonCompleted, *start->dungeonCompleted,
            [](const PlayfabPlayer::DungeonCompleted& entry) { return entry.dungeonId; });
  }
}

}  // namespace Ulmar::Korvex::Server
