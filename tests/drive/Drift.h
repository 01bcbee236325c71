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

}  // namespace drive
