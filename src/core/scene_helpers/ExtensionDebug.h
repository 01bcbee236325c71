// Readable dumps of a few records, written to the debug log.
#pragma once

#include <memory>

#include "core/character/CharacterData.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/reflect/OrderedMap.h"

class ExtensionDebug {
 public:
  static void DebugLog(const Ulmar::Korvex::PlayfabPlayer::Team& team);
  // Team position to the character standing there.
  static void DebugLog(const engine::OrderedMap<int, std::shared_ptr<Data::CharacterData>>& selected);
  static void DebugLog(const Ulmar::Korvex::StaticData::DungeonStaticData::EnemyFormation& formation);
};
