// Readable dumps of a few records, written to the debug log.
#pragma once

#include <memory>

#include "core/character/CharacterData.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/reflect/OrderedMap.h"

namespace Ulmar::Korvex {
struct EntryResponse;
struct IAPItem;
}  // namespace Ulmar::Korvex
class TD_CharTeamDeployCell;

// The records of the backend and the team screen are dumped where they are defined (their layers sit above this
// one); the declarations stay together so that one name finds every dump.
class ExtensionDebug {
 public:
  static void DebugLog(const Ulmar::Korvex::PlayfabPlayer::Team& team);
  // Team position to the character standing there.
  static void DebugLog(const engine::OrderedMap<int, std::shared_ptr<Data::CharacterData>>& selected);
  static void DebugLog(const Ulmar::Korvex::StaticData::DungeonStaticData::EnemyFormation& formation);
  // A cell that holds no character writes nothing. Written to the engine log.
  static void DebugLog(const TD_CharTeamDeployCell& cell);
  // The function key is left out.
  static void DebugLog(const Ulmar::Korvex::EntryResponse& entry);
  static void DebugLog(const Ulmar::Korvex::IAPItem& iapItem);
};
