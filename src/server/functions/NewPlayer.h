// A new player's starting state, and what each log-in renews: the quest periods and the count of login days.
#pragma once

#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {

// Characters, currencies, refresh records, a record for every store item, a dispatch board and quest
// records, from the static tables.
void StartNewPlayer(Call& call);
// Starts new daily, weekly and monthly quest periods (GMT+8) when the held ones have ended.
void RollPeriodsOver(Call& call);
// The first log-in of each GMT+8 calendar day adds one to `loginDay`; every log-in stamps
// `lastLoginTimestamp`. A clock set back counts no day.
void CountLoginDay(Call& call);

}  // namespace Ulmar::Korvex::Server
