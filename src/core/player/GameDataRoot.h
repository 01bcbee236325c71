// The player state and the static tables of the running game. The backend client object makes both when
// it starts and installs them here; models and rules read them at each call, so a restart's new objects
// are picked up at once.
#pragma once

#include <memory>

#include "platform/object/Event.h"

class PlayfabPlayer;
namespace Ulmar::Korvex::StaticData {
class PlayfabStaticDataPool;
}

namespace Ulmar::Korvex {

class GameDataRoot {
 public:
  // Null before anything is installed.
  static ::PlayfabPlayer* Player() { return player_.get(); }
  static StaticData::PlayfabStaticDataPool* Pool() { return pool_.get(); }

  static void Install(std::shared_ptr<::PlayfabPlayer> player,
                      std::shared_ptr<StaticData::PlayfabStaticDataPool> pool) {
    player_ = std::move(player);
    pool_ = std::move(pool);
  }
  static void Clear() {
    player_.reset();
    pool_.reset();
  }

  // Raised by the application frame once each game initialisation has completed (log-in, static data,
  // player data); the run-time indexes build themselves from it.
  static inline engine::Event<> onGameInitializeCompleted;

  // The view framework's test mode: while it is on, records make no look-ups in the pool.
  static inline bool testMode = false;

 private:
  static inline std::shared_ptr<::PlayfabPlayer> player_;
  static inline std::shared_ptr<StaticData::PlayfabStaticDataPool> pool_;
};

}  // namespace Ulmar::Korvex
