// korvex-drive monkey: random play of the real game. From a seed it taps whatever takes a touch, presses the back
// key, drags across lists and waits, through the same pointer events as a script; the run fails on a logged error,
// on a game that shows nothing to touch for two minutes, and (as a crash) on anything that ends the process.
// A failure names the seed, the action and the last actions before it, so that it can be played again, with the
// open views and the loading overlay's state and the action that last put the overlay up. A run that passes
// ends with its wall time and peak resident memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drive {

class Driver;
class Game;

struct MonkeyOptions {
  uint32_t seed = 1;
  int actions = 2000;
  // Errors logged on purpose (a fault put into the services) do not end the run.
  bool allowErrors = false;
  // When not empty, the run fails unless one of these views showed at some point.
  std::vector<std::string> mustSee;
};

// 0 when every action passed; 1 with the report on standard error when one failed.
int RunMonkey(Driver& driver, Game& game, const MonkeyOptions& options);

}  // namespace drive
