// The game under the driver: the local services in this process, the start-up road, and the steps that need
// them: `wait VIEW`, `open VIEW`, `relaunch`, and the services' switches (`fail CALL [KIND]`,
// `switch force-update|download on|off`), the stand-in store's next answer (`purchase deliver|cancel|decline|defer`),
// `give ITEM [COUNT]`, `quits` (the game asked to end), `battle-report`, `battle-replay FILE`,
// `save-player FILE` and `expect-card NAME TEXT` (who stands on a team position).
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
  // The starting player's first team (id "0") instead: "Char_79:0,Char_4:1" (character:position, a list).
  void SetTeam(std::string team) { team_ = std::move(team); }
  // The local services name every call they see (LocalServer::CallNames), from their first.
  void KeepCallNames() { keepCallNames_ = true; }
  // The local services give new accounts ids from one fixed sequence (for a home of the run's own: another
  // process in the same home would repeat them).
  void RepeatAccountIds() { repeatAccountIds_ = true; }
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
  // `open-stage ID`: the stage's team screen, as its popup's play button opens it.
  StepResult OpenStage(const std::string& stageId);
  StepResult Fail(const std::string& line);
  StepResult Switch(const std::string& line);
  // What the stand-in store does with the next in-app purchase: deliver, cancel, decline or defer.
  StepResult Purchase(const std::string& line);
  // `give ITEM [COUNT]`: an item, currency or character added to the signed-in player's stored record, as a
  // game master's tool does; the game sees it at its next load of the player's data (a `relaunch`).
  StepResult Give(const std::string& line);
  // `battle-report`: the ended battle's seed, outcome, rounds and hit digest, as `battles --stage` prints them.
  static StepResult BattleReport();
  // `battle-replay FILE`: plays the ended battle's stage again headless (`battles --stage`) from the player
  // saved in FILE before the launch, with the battle's seed; fails unless both give the same hits and outcome.
  static StepResult BattleReplay(const std::string& line);
  // `save-player FILE`: the signed-in player as the services store it, as JSON (for `battles --stage`); a
  // relative FILE lies in the game's home folder, as for `battle-replay`.
  StepResult SavePlayer(const std::string& line);
  // `wait-hit`, `wait-status`, `wait-no-status`, `wait-fallen`, `wait-last-stand`, `wait-one-hp`, `wait-cast`,
  // `wait-orphan-kill`: a moment of the running battle (see the .cpp).
  StepResult WaitBattle(const std::string& line);
  // `expect-card NAME TEXT`: the team page's formation card at NAME (its content or a part of it) is shown and
  // holds the character TEXT, by its name in the shown language or by its id ("Char_12").
  StepResult ExpectCard(const std::string& line);
  void Launch();
  bool SeedPlayer(std::string* error);
  std::string TeamPlayer(const std::filesystem::path& from, std::filesystem::path* made);

  Driver& driver_;
  std::string gateway_;
  std::string player_;
  std::string team_;
  bool keepCallNames_ = false;
  bool repeatAccountIds_ = false;
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> services_;
  bool quit_ = false;
};

// Whether a view with this id or name is open and shown (the main view, a static view or a popup).
bool ViewIsShown(int id);

}  // namespace drive
