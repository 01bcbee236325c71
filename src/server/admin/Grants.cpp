/*
 * Puts one gift on a stored player record, or says in words why it could not. The amount and the
 * id are checked before the transaction opens; inside it the player is loaded, changed through a
 * Call and saved. A failure inside leaves its reason in problem and skips the save.
 */
#include "server/admin/Grants.h"

#include "platform/time/Clock.h"
#include "rules/character/CharacterUtils.h"
#include "server/PlayerStore.h"
#include "server/functions/Call.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

// What kind of line the id names in the tables, or nothing.
std::optional<PC::ItemType> KindOf(const Pool& pool, const std::string& id) {
  if (pool.StaticCharacters().Find(id)) return PC::ItemType::Character;
  if (pool.StaticInventories().Find(id)) return PC::ItemType::Item;
  // Pieces count as an item only if the character they convert to exists.
  if (CharacterUtils::IsCharacterPieceId(id) &&
      pool.StaticCharacters().Find(CharacterUtils::ConvertCharacterPieceIdToCharacterId(id))) {
    return PC::ItemType::Item;
  }
  // An id that starts with "CUR" passes as a currency even without a refresh item of that name.
  if (pool.StaticRefreshItems().Find(id) || id.rfind("CUR", 0) == 0) return PC::ItemType::Currency;
  return std::nullopt;
}

}  // namespace

std::string GrantToPlayer(LocalServer& server, const std::string& playerId, const std::string& itemId, int64_t amount) {
  if (amount < 1) return "a gift is of 1 or more";
  const auto kind = KindOf(server.pool(), itemId);
  if (!kind) return itemId + " names no item, currency or character";
  // AddCharacter takes no amount, so a larger one is refused here.
  if (*kind == PC::ItemType::Character && amount != 1) return "a character is given once";
  std::string problem;
  try {
    server.database().Transaction([&] {
      auto account = server.database().FindAccountByPlayerId(playerId);
      if (!account || playerId.empty()) {
        problem = "no player " + playerId;
        return;
      }
      PlayerStore store(server.database(), playerId);
      // Load comes before the Call is built, because the Call works on the store's player.
      store.Load();
      Call call(Json::object(), *account, store.Player(), server.pool(), server.database(),
                engine::WallClock::NowSeconds(), server.options().home);
      if (*kind == PC::ItemType::Character) {
        if (!AddCharacter(call, itemId)) {
          problem = itemId + " is already owned";
          return;
        }
      } else {
        GrantLine(call, itemId, *kind, amount);
      }
      store.Save(playerId);
    });
  } catch (const Refusal& refusal) {
    // A Refusal thrown while granting becomes the returned reason; other exceptions go on to the
    // caller.
    problem = "refused: " + refusal.message;
  }
  return problem;
}

}  // namespace Ulmar::Korvex::Server
