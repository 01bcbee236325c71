// The base of every record of the player's progress as the backend keeps it. A record answers the key it
// is stored under in the player state and its own JSON text.
#pragma once

#include <string>

#include "platform/reflect/Describe.h"

namespace Ulmar::Korvex::PlayfabPlayer {

class PlayfabCommonDynamicData {
 public:
  virtual ~PlayfabCommonDynamicData() = default;
  // The key of the record in the player state; empty for records kept once per player.
  virtual std::string ID() const { return {}; }
  // The record's JSON text, in the form it is read in.
  virtual std::string ToJson() const;

#pragma clang diagnostic push

#pragma clang diagnostic ignored "-Wunused-local-typedef"

  DESCRIBE(PlayfabCommonDynamicData, void)  // no fields of its own

#pragma clang diagnostic pop
};

}  // namespace Ulmar::Korvex::PlayfabPlayer
