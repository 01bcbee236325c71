/*
 * Plays batches of battles and turns their outcomes into printed summaries and exit codes.
 * RunBattles plays the same seeds twice and compares a hash over the battle digests, so behaviour
 * that depends on anything but the seed shows up as a difference. RunStageBattles plays one stage
 * with a player's file, one seed after another. Both capture the log while playing and fail on
 * logged errors, with a filter on top that downgrades one expected message.
 */
#include "Battles.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleRunner.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/TeamController.h"
#include "platform/base/Log.h"

namespace drive {
namespace {

// Mixes one byte at a time by XOR and multiplication, so the order of the bytes matters. The
// arithmetic is unsigned and wraps at 64 bits. Reading the bytes as unsigned char keeps values
// above 127 from being sign-extended.
uint64_t Fnv(const std::string& text) {
  uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// A cast queued before the last unit of its target side fell finds nobody left to hit. The rules log that
// as a failure ("No target selected"), but it is the rules' case, not a fault of the run: while it lasts, such
// a line reaches the capture as a warning, and every other error still counts.
class PassCastsThatOutlivedTheirTargets {
 public:
  PassCastsThatOutlivedTheirTargets() {
    // The sink needs the previous one, which is known only once SetSink returns. The shared holder
    // is therefore captured first and filled by the assignment; sharing it also keeps it alive for
    // as long as the lambda exists.
    auto previous = _previous;
    *_previous = engine::Log::SetSink([previous](const engine::LogRecord& record) {
      if (!OutlivedItsTargets(record)) return (*previous)(record);
      // The record arrives as const, so the level is changed on a copy.
      engine::LogRecord passed = record;
      passed.level = engine::LogLevel::Warning;
      (*previous)(passed);
    });
  }
  // Puts back the sink found at construction. Declare this object after the LogCapture, as the
  // callers here do, so that it is destroyed first and the sinks come off in reverse order.
  ~PassCastsThatOutlivedTheirTargets() { engine::Log::SetSink(*_previous); }
  PassCastsThatOutlivedTheirTargets(const PassCastsThatOutlivedTheirTargets&) = delete;
  PassCastsThatOutlivedTheirTargets& operator=(const PassCastsThatOutlivedTheirTargets&) = delete;

 private:
  // The running cast is the queue's current event; its target side is gone.
  static bool OutlivedItsTargets(const engine::LogRecord& record) {
    // Level and text must match exactly; rewording the message in the rules would make it count as
    // an error again.
    if (record.level != engine::LogLevel::Error || record.text != "No target selected") return false;
    BattleManager* director = BattleManager::instance();
    // Each step may come up empty: no director, no queue, a current event that is not a skill
    // cast, or no target team. Then the answer is false and the error stays an error.
    CharacterEventManager* queue = director ? director->charEventManager.Get() : nullptr;
    auto* cast = queue ? dynamic_cast<CharacterActiveSkillEvent*>(queue->CurrentEvent()) : nullptr;
    TeamController* aimed = cast ? cast->TargetTeam() : nullptr;
    return aimed && aimed->IsAnnihilation();
  }
  std::shared_ptr<engine::LogSink> _previous = std::make_shared<engine::LogSink>();
};

// Totals of one batch, summed over its battles.
struct Run {
  uint64_t digest = 0;
  int stalled = 0, won = 0, lost = 0, rounds = 0, turns = 0, hits = 0, errors = 0;
  double seconds = 0, cpuSeconds = 0;
  // With kits: every shipped kit, the ones that fought on each side, and the player units' gear and mythos.
  std::vector<std::string> kits;
  // Sets, because the same character can fight in many battles but counts once for coverage.
  std::set<std::string> playerSide, enemySide;
  int playerUnits = 0, geared = 0, withMythos = 0;
};

// User and system time of the process so far.
double ProcessCpuSeconds() {
  // Covers all threads of the process, so the difference of two readings can exceed the elapsed
  // time.
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Plays count battles and gathers their totals. A battle that does not end is counted as stalled,
// neither won nor lost, and the batch goes on.
Run Once(int count, int seed, bool kits) {
  Run run;
  engine::LogCapture capture;
  PassCastsThatOutlivedTheirTargets outlived;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuSeconds();
  std::string all;
  for (int i = 0; i < count; ++i) {
    // Seed 2 and battle 5 give 2 * 1000003 + 5 = 2000011. Batches of neighbouring seeds do not
    // overlap while count stays at or below 1000003. Widening before the multiplication avoids int
    // overflow.
    BattleRunner runner(static_cast<uint64_t>(seed) * 1000003ULL + static_cast<uint64_t>(i), 0, 2, kits);
    const BattleRunner::Result result = runner.Play();
    const std::string& digest = result.digest;
    const int rounds = result.rounds;
    const bool won = result.won;
    const bool ended = result.ended;
    if (!ended) {
      ++run.stalled;
      std::fprintf(stderr, "korvex-drive: battle %d of seed %d did not end after %d rounds (%zu hits)\n", i, seed,
                   rounds, digest.size());
    } else if (won) {
      ++run.won;
    } else {
      ++run.lost;
    }
    run.rounds += rounds;
    run.turns += result.turns;
    run.hits += result.hits;
    // Digests are joined in playing order and hashed once at the end, so a change in any single
    // battle changes the result.
    all += digest;
    if (kits) {
      // The list of kits is taken from the first runner only.
      if (run.kits.empty()) run.kits = runner.KitCharacters();
      run.playerSide.insert(result.playerCharacters.begin(), result.playerCharacters.end());
      run.enemySide.insert(result.enemyCharacters.begin(), result.enemyCharacters.end());
      run.playerUnits += static_cast<int>(result.playerCharacters.size());
      run.geared += result.geared;
      run.withMythos += result.withMythos;
    }
  }
  // Both times are taken before the errors are printed, so that output is not measured.
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = ProcessCpuSeconds() - cpuStart;
  run.errors = capture.Count(engine::LogLevel::Error);
  for (const auto& record : capture.Records()) {
    if (record.level == engine::LogLevel::Error)
      std::fprintf(stderr, "korvex-drive: error: %s (%s)\n", record.text.c_str(), record.objectPath.c_str());
  }
  run.digest = Fnv(all);
  return run;
}

// The kits that did not fight on a side, by character id.
std::string Missing(const std::vector<std::string>& kits, const std::set<std::string>& fought) {
  // Names come out in the order of kits, separated by commas; an empty text means that all of them
  // fought.
  std::string missing;
  for (const std::string& id : kits) {
    if (!fought.contains(id)) missing += (missing.empty() ? "" : ", ") + id;
  }
  return missing;
}

// Prints which kits fought on each side; false when one of them never fought on a side.
bool ReportKits(const Run& run) {
  std::printf(
      "korvex-drive: %zu kits: %zu fought on the player's side, %zu on the enemy side; %d player units, %d with gear, "
      "%d with a mythos, every potential unlocked\n",
      run.kits.size(), run.playerSide.size(), run.enemySide.size(), run.playerUnits, run.geared, run.withMythos);
  const std::string player = Missing(run.kits, run.playerSide);
  const std::string enemy = Missing(run.kits, run.enemySide);
  if (!player.empty()) std::printf("korvex-drive: never on the player's side: %s\n", player.c_str());
  if (!enemy.empty()) std::printf("korvex-drive: never on the enemy side: %s\n", enemy.c_str());
  return player.empty() && enemy.empty();
}

}  // namespace

// Returns 0 only if neither run stalled or logged an error, both digests agree and the required
// coverage was reached. Lost battles do not count as failures.
int RunBattles(int count, int seed, bool kits, bool everyKit) {
  const Run first = Once(count, seed, kits);
  const Run second = Once(count, seed, kits);
  for (const Run* run : {&first, &second}) {
    std::printf(
        "korvex-drive: %d battles of seed %d: %d won, %d lost, %d stalled, %d rounds, %d turns, %d hits, %d errors, "
        "digest %016llx (%.1f s, %.2f s of CPU: %.0f turns and %.0f hits a second of CPU)\n",
        count, seed, run->won, run->lost, run->stalled, run->rounds, run->turns, run->hits, run->errors,
        static_cast<unsigned long long>(run->digest), run->seconds, run->cpuSeconds,
        run->cpuSeconds > 0 ? run->turns / run->cpuSeconds : 0.0,
        run->cpuSeconds > 0 ? run->hits / run->cpuSeconds : 0.0);
  }
  // The order matters: with kits on, ReportKits runs and prints even when everyKit is off and gaps
  // are tolerated. Without kits nothing is reported.
  const bool covered = !kits || ReportKits(first) || !everyKit;
  const bool same = first.digest == second.digest;
  if (!same) std::fprintf(stderr, "korvex-drive: the two runs differ\n");
  if (!covered) std::fprintf(stderr, "korvex-drive: a kit did not fight on both sides\n");
  return first.stalled == 0 && second.stalled == 0 && first.errors == 0 && second.errors == 0 && same && covered ? 0
                                                                                                                 : 1;
}

// Reads the summary out of the digest itself: entries closed by semicolons, then an outcome
// letter, the round count and one closing character. For "a;b;W12." that gives 2 hits, the tail
// "W12.", a win and 12 rounds.
std::string BattleLine(int seed, const std::string& digest) {
  const size_t hits = static_cast<size_t>(std::count(digest.begin(), digest.end(), ';'));
  // Without any semicolon the whole digest is taken as the tail.
  const size_t end = digest.find_last_of(";");
  const std::string tail = digest.substr(end == std::string::npos ? 0 : end + 1);
  // An empty tail is reported as not ended, with 0 rounds.
  const char outcome = tail.empty() ? 'S' : tail[0];
  // Drops the outcome letter and the closing character; the size check keeps the subtraction from
  // wrapping below zero.
  const std::string rounds = tail.size() > 1 ? tail.substr(1, tail.size() - 2) : "0";
  char line[200];
  std::snprintf(line, sizeof(line), "battle seed %d: %s in %s rounds, %zu hits, digest %016llx", seed,
                outcome == 'W' ? "won" : (outcome == 'L' ? "lost" : "not ended"), rounds.c_str(), hits,
                static_cast<unsigned long long>(Fnv(digest)));
  return line;
}

// Returns 2 if the player file cannot be opened, 1 if a battle did not end or an error was logged,
// and 0 otherwise.
int RunStageBattles(const std::string& stageId, const std::string& playerFile, const std::string& teamId, int count,
                    int seed) {
  std::ifstream file(playerFile);
  if (!file) {
    std::fprintf(stderr, "korvex-drive: cannot read %s\n", playerFile.c_str());
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  engine::LogCapture capture;
  PassCastsThatOutlivedTheirTargets outlived;
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    // A new runner for each battle; the seed goes to PlayStage, so seed 7 with count 3 plays seeds
    // 7, 8 and 9.
    BattleRunner runner(0);
    const BattleRunner::Result result = runner.PlayStage(text.str(), teamId, stageId, seed + i);
    // Adds one for a battle that did not end; a loss is a valid outcome.
    failed += !result.ended;
    std::printf("korvex-drive: %s %s\n", stageId.c_str(), BattleLine(seed + i, result.digest).c_str());
  }
  for (const auto& record : capture.Records()) {
    if (record.level == engine::LogLevel::Error)
      std::fprintf(stderr, "korvex-drive: error: %s (%s)\n", record.text.c_str(), record.objectPath.c_str());
  }
  return failed == 0 && capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace drive
