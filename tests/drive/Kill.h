// korvex-drive kill: the game and its services killed at random moments of play. Each round starts the
// game on one home folder under the monkey, lets it play for a random while and ends it with SIGKILL; then
// the database must hold exactly what had been written when a reply could last have gone out (the journal
// the monkey keeps through `--journal`), and the next round must start and play on it. A last short round
// plays to its end. A round that ends by itself before its kill fails the run.
//
// With `--server` the services run apart, in a korvex-server with a journal of its own, and only the server is
// killed: one game plays on against it through every kill, meets the server gone for a few seconds, and must
// play on when it is back; after each kill the server's database must hold what the journal says had been
// written, and at the end the game must have ended its run by itself with no crash, stall or unexpected error,
// and a new game must start and play cleanly on the same device and server.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace drive {

struct KillOptions {
  uint32_t seed = 1;
  int rounds = 20;
  // Each round plays for a random while between these (seconds).
  double shortest = 2;
  double longest = 20;
  std::string player = "new";
  std::filesystem::path home;
  // Kill a separate server alone.
  bool server = false;
  std::filesystem::path serverProgram;
};

// 0 when every round passed; 1 with the report on standard error.
int RunKills(const KillOptions& options);
int RunServerKills(const KillOptions& options);

// Appends the database's digest to the journal, on disk before it returns.
void JournalDigest(const std::filesystem::path& journal, uint64_t digest);

}  // namespace drive
