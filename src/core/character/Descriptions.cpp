// The descriptions of the classes that this folder's headers declare without a source of their own.
#include "core/character/StatsExchange.h"

DEFINE_DESCRIPTION(PSStatsExchangePair)
