// korvex-drive kill: the game and its services killed at random moments of play. Each round starts the
// game on one home folder under the monkey, lets it play for a random while and ends it with SIGKILL; then
// the database must hold exactly what had been written when a reply could last have gone out (the journal
// the monkey keeps through `--journal`), and the next round must start and play on it. A last short round
// plays to its end. A round that ends by itself before its kill fails the run.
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
};

// 0 when every round passed; 1 with the report on standard error.
int RunKills(const KillOptions& options);

// Appends the database's digest to the journal, on disk before it returns.
void JournalDigest(const std::filesystem::path& journal, uint64_t digest);

}  // namespace drive
