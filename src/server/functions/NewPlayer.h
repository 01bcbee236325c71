// A new player's starting state, and the roll-over of quest periods at each log-in.
#pragma once

#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {

// Characters, currencies, refresh records, a record for every store item, a dispatch board and quest
// records, from the static tables.
void StartNewPlayer(Call& call);
// Starts new daily, weekly and monthly quest periods (GMT+8) when the held ones have ended.
void RollPeriodsOver(Call& call);

}  // namespace Ulmar::Korvex::Server
