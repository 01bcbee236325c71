// korvex-drive faults: a journey played again and again with one of its requests failed in turn. A first
// run counts the log-ins and cloud-function calls the journey makes; then, for each of them and each kind
// of fault (an error reply, a reply lost on a dropped connection, a long delay, a reply that does not
// read), a fresh game plays the journey until that fault has fallen, and random play must then bring the
// player back to the title or the lobby with nothing stuck or crashed.
#pragma once

#include <string>
#include <vector>

namespace drive {

struct FaultOptions {
  std::string script;
  // "new", "veteran", "ungrown" or empty: the journey's own "#!" line, else a fresh device. The journey's other
  // options on that line (its team, its battles' seed, its window size) are played too.
  std::string player;
  std::vector<std::string> kinds = {"error", "lost", "delay", "unreadable"};
  int recover = 150;  // random actions after the fault
  int every = 1;      // fault every n-th call only
  // Fault only the calls whose names begin so ("login", "title-data", a cloud function's name); empty: all.
  std::vector<std::string> only;
  int from = 0;  // the first call to fault (the calls before it are let through)
};

// 0 when the player got back every time; 1 with the failures on standard error.
int RunFaults(const FaultOptions& options);

}  // namespace drive
