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
  std::string player;  // "new", "veteran" or empty (a fresh device)
  std::vector<std::string> kinds = {"error", "lost", "delay", "unreadable"};
  int recover = 150;  // random actions after the fault
  int every = 1;      // fault every n-th call only
};

// 0 when the player got back every time; 1 with the failures on standard error.
int RunFaults(const FaultOptions& options);

}  // namespace drive
