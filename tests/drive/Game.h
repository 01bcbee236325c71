// The game under the driver: the local services in this process, the start-up road, and the steps that need
// them: `wait VIEW`, `open VIEW`, `relaunch`, and the services' switches (`fail CALL [KIND]`,
// `switch force-update|download on|off`), the stand-in store's next answer (`purchase deliver|cancel|decline|defer`),
// `give ITEM [COUNT]` and `quits` (the game asked to end).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Driver.h"

namespace Ulmar::Korvex::Server {
class LocalServer;
}

namespace drive {

class Game {
 public:
  // `gateway` empty: the local services run here. `player`: "new", "veteran" or empty (a fresh device).
  Game(Driver& driver, std::string gateway, std::string player);
  ~Game();

  // Starts the services and the game; false with the reason when the services cannot start.
  bool Start(std::string* error);
  void Stop();
  // Adds the game's steps to the driver.
  void AddSteps();
  Ulmar::Korvex::Server::LocalServer* Services() { return services_.get(); }
  // Whether the game asked to end; `Relaunch` starts it again on the same device.
  bool HasQuit() const { return quit_; }
  StepResult Relaunch();

 private:
  StepResult Wait(const std::string& view, double seconds);
  StepResult Open(const std::string& view);
  StepResult Fail(const std::string& line);
  StepResult Switch(const std::string& line);
  // What the stand-in store does with the next in-app purchase: deliver, cancel, decline or defer.
  StepResult Purchase(const std::string& line);
  // `give ITEM [COUNT]`: an item, currency or character added to the signed-in player's stored record, as a
  // game master's tool does; the game sees it at its next load of the player's data (a `relaunch`).
  StepResult Give(const std::string& line);
  void Launch();
  bool SeedPlayer(std::string* error);

  Driver& driver_;
  std::string gateway_;
  std::string player_;
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> services_;
  bool quit_ = false;
};

// Whether a view with this id or name is open and shown (the main view, a static view or a popup).
bool ViewIsShown(int id);

}  // namespace drive
