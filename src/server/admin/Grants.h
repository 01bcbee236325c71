// Gifts laid straight on a player's stored record, as a game master's tool gives them: the test driver's
// `give` step. No route of the services reaches this; the player sees the gift at its next load of its data.
#pragma once

#include <cstdint>
#include <string>

#include "server/LocalServer.h"

namespace Ulmar::Korvex::Server {

// Adds `amount` (1 or more) of an item (a character's pieces too), a currency, or a character (amount 1:
// owned as a new one is) to the player's record in one transaction. Empty on success, else why not: no such
// player, an id that names nothing in the tables, a character already owned.
std::string GrantToPlayer(LocalServer& server, const std::string& playerId, const std::string& itemId, int64_t amount);

}  // namespace Ulmar::Korvex::Server
