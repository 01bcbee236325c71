// The stats exchanges of a mind-potential skill: each pair raises one stat and lowers another (a value
// that lowers a stat is stored negative). The skill's template carries them on its stats-exchange
// component; the character model adds them to its stats while the slot is unlocked and switched on.
#pragma once

#include <vector>

#include "core/constants/PlayfabConstants.h"

struct PSStatsExchangePair {
  using Stat = Ulmar::Korvex::PlayfabConstants::CharacterFullStats;
  Stat statsToChange = Stat::hp;
  float statsToChangeVal = 0;
  Stat statsBecome = Stat::hp;
  float statsBecomeVal = 0;
  DESCRIBE_STRUCT(PSStatsExchangePair, statsToChange, statsToChangeVal, statsBecome, statsBecomeVal)
};

// What the run-time indexes keep of one loaded stats-exchange component.
struct MindStatsExchange {
  std::vector<PSStatsExchangePair> exChangePairs;
};
