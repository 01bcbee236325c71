// korvex-drive monkey: random play of the real game. From a seed it taps whatever takes a touch, presses the back
// key, drags across lists, types into fields and takes back what it typed, and waits, through the same pointer events
// as a script; the run fails on a logged error, on a game that shows nothing to touch for two minutes, on a run shut in
// one place that the back key and every tap leave there, on a client whose copy of the player drifted from the stored
// one, and (as a crash) on anything that ends the process. A failure names the seed, the action and the last actions
// before it, so that it can be played again, with the open views and the loading overlay's state and the action that
// last put the overlay up. A restart of the game's own (the notice after a refused call) is named as it happens, with
// the actions before it and the words of the message shown, and the run goes on. A run that passes ends with its wall
// time, the player's time and its peak resident memory.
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
  // When above 0, a line every this many actions with the resident memory, the player's time and the wall time, what
  // the allocator holds in use, the nodes of every scene, the assets cached and the open views.
  int memoryEvery = 0;
  // At the first moment the lobby shows alone with no call on its way, and again at the first such moment after
  // every this many actions, the client's copy of the player must match the stored one (runs that allow errors
  // skip it, unless `driftAfterFaults`). 0: never.
  int driftEvery = 250;
  // With it, a run that allows errors checks the drift too, once no fault put into the services is left to fall:
  // the recovery after a fault must leave the client's copy of the player as it is stored.
  bool driftAfterFaults = false;
  // When not empty, a drift of this kind (see `PlantDrift`) is made just before the first check, which must then
  // fail the run (or pass it, for "refilled", which is no drift): the check's own test.
  std::string plantDrift;
  // A run shut in one place (see `Stay` in Monkey.cpp) for at least this many actions and this many minutes of the
  // player's time fails as a dead end. Honest play over ten seeds of 10,000 actions stayed at most 253 actions and
  // three minutes in one view through no more than the places of a dead end: a fourth and a third of these.
  int shutActions = 1000;
  double shutMinutes = 10;
  // When set, a dead end is made at the first moment the lobby shows alone with no call on its way, which must
  // then fail the run: the check's own test.
  bool plantDeadEnd = false;
  // With it, the planted dead end's back key opens a question over it (whose buttons close it), as a page that
  // asks before it lets the player go and then never does.
  bool deadEndAsks = false;
  // When above 0, the run ends after this much wall time even before its actions are done.
  double wallMinutes = 0;
  // A player who never starts the game again: the settings' sign-out and delete-downloads buttons (each ends in a
  // restart, which mounts the content again) are never tapped, and a quit ends the run instead of a relaunch.
  bool neverRestart = false;
};

// 0 when every action passed; 1 with the report on standard error when one failed.
int RunMonkey(Driver& driver, Game& game, const MonkeyOptions& options);

}  // namespace drive
