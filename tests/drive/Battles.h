// korvex-drive battles: many headless battles between random one-line teams of shipped characters with
// their own kits (or of generic fighters), on the real engine and the skill templates; each must end,
// without a logged error, and the whole run repeats hit for hit.
#pragma once

#include <string>

namespace drive {

// Runs `count` battles from `seed` twice; prints the figures and the digest, and with kits which of them
// fought on each side. 0 when every battle ended, nothing was logged as an error, both runs gave the same
// digest and, with `everyKit`, every kit fought on both sides.
int RunBattles(int count, int seed, bool kits = true, bool everyKit = false);

// Plays stage `stageId` headless, as the game sets it up, with team `teamId` of the stored player in
// `playerFile` (JSON, as `save-player` writes it), once for each director seed from `seed` to
// `seed + count - 1`; prints each one's outcome, rounds, hits and digest as the game's `battle-report` does.
// 0 when every battle ended without a logged error.
int RunStageBattles(const std::string& stageId, const std::string& playerFile, const std::string& teamId, int count,
                    int seed);

// "battle seed S: won in R rounds, H hits, digest D" for a battle's seed and its digest.
std::string BattleLine(int seed, const std::string& digest);

}  // namespace drive
