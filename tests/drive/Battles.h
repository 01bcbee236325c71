// korvex-drive battles: many headless battles between random one-line teams of shipped characters with
// their own kits (or of generic fighters), on the real engine and the skill templates; each must end,
// without a logged error, and the whole run repeats hit for hit.
#pragma once

namespace drive {

// Runs `count` battles from `seed` twice; prints the figures and the digest, and with kits which of them
// fought on each side. 0 when every battle ended, nothing was logged as an error, both runs gave the same
// digest and, with `everyKit`, every kit fought on both sides.
int RunBattles(int count, int seed, bool kits = true, bool everyKit = false);

}  // namespace drive
