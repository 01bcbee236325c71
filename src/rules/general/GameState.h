// The tables and the player state that a rule reads when its caller names none: those of the running
// client (installed in the game data root by the backend client). The local server passes its own
// tables and player to the rules explicitly.
#pragma once

class PlayfabPlayer;
namespace Ulmar::Korvex::StaticData {
class PlayfabStaticDataPool;
}

class GameState {
 public:
  using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;

  // Throw std::logic_error when none is installed.
  static Pool& CurrentPool();
  static PlayfabPlayer& CurrentPlayer();
};
