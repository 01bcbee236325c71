// The client's copy of the player against the services' stored player: the same currencies, characters, gear,
// items, mythos and teams, record for record. Between calls, a copy that differs has drifted: a reply written
// in wrongly, a local spend the services did not make, or a change the client never heard of.
#pragma once

#include <string>

namespace drive {

class Game;

// Empty when the two agree (or there is no signed-in player or no local services); else the first record that
// differs, with both sides.
std::string PlayerDrift(Game& game);

// Makes the two differ on purpose, for a run that shows the check above finds it: "held" changes a currency's
// amount in the client's copy, "missing" takes a character out of the client's copy, "stored" grants a currency
// in the stored player that the client never hears of. "refilled" is no drift, and the check must let it pass:
// the stored player is one refill of resin behind the client's copy, as the services keep it until a call reads
// the resin. Empty when planted, else why not.
std::string PlantDrift(Game& game, const std::string& kind);

}  // namespace drive
