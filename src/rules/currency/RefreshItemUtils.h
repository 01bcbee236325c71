// How much of a self-refilling resource (resin, forging energy) the player gains by now, from the
// resource's refresh rule and the player's refresh record. A grant stamps the record with now; crediting
// the currency is the caller's.
#pragma once

#include <cstdint>

#include "core/player/PlayerRecords.h"
#include "core/static_data/ShopStaticData.h"

class RefreshItemUtils {
 public:
  using Rule = Ulmar::Korvex::StaticData::RefreshItemStaticData;
  using Record = Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord;

  // 0 once the rule has expired; else the form of its interval type.
  static int32_t HandleAutoRefreshItemUpdate(const Rule& rule, Record& record);
  static int32_t HandleAutoRefreshItemUpdate(const Rule& rule, Record& record, int64_t now);
  // Steps of refreshInterval minutes since the last grant.
  static int32_t HandleAutoRefreshItemUpdateInMinute(const Rule& rule, Record& record, int64_t now);
  // Whole days since the last grant, once a day from the rule's start hour (GMT+8).
  static int32_t HandleAutoRefreshItemUpdateInDay(const Rule& rule, Record& record, int64_t now);
};
