#include "Kill.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "Children.h"
#include "server/Database.h"

namespace drive {
namespace {

using Ulmar::Korvex::Server::Database;

std::vector<uint64_t> ReadJournal(const std::filesystem::path& journal) {
  std::vector<uint64_t> digests;
  std::ifstream in(journal);
  std::string line;
  // A line cut short by the kill was never finished, so the transaction after it never committed.
  while (std::getline(in, line)) {
    if (!in.eof() && !line.empty()) digests.push_back(std::stoull(line, nullptr, 16));
  }
  return digests;
}

// Starts this program's monkey on the home folder; its output goes to the file.
std::optional<pid_t> StartMonkey(const KillOptions& options, uint32_t seed, int actions,
                                 const std::filesystem::path& output) {
  return SpawnSelf(
      {"monkey", "--seed", std::to_string(seed), "--actions", std::to_string(actions), "--player", options.player,
       "--home", options.home.string(), "--journal", (options.home / "journal.txt").string()},
      output);
}

// Whether the database holds the journal's last state, or the one before it when the kill fell between
// a journal line and its commit (that change was never acknowledged).
bool DatabaseMatchesJournal(const KillOptions& options, std::string* why) {
  const std::vector<uint64_t> digests = ReadJournal(options.home / "journal.txt");
  uint64_t digest = 0;
  try {
    Database database(options.home);
    digest = database.ContentHash();
  } catch (const std::exception& error) {
    *why = std::string("the database cannot be opened: ") + error.what();
    return false;
  }
  const size_t n = digests.size();
  if (n >= 1 && digests[n - 1] == digest) return true;
  if (n >= 2 && digests[n - 2] == digest) return true;
  std::ostringstream text;
  text << "the database (" << std::hex << digest << ") holds neither of the journal's last two states";
  if (n >= 1) text << " (" << digests[n - 1] << (n >= 2 ? ", " : "");
  if (n >= 2) text << digests[n - 2];
  if (n >= 1) text << ")";
  *why = text.str();
  return false;
}

}  // namespace

void JournalDigest(const std::filesystem::path& journal, uint64_t digest) {
  const int file = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%llx\n", static_cast<unsigned long long>(digest));
  if (::write(file, line, static_cast<size_t>(length)) == length) ::fsync(file);
  ::close(file);
}

int RunKills(const KillOptions& options) {
  std::mt19937 random(options.seed);
  std::uniform_real_distribution<double> playFor(options.shortest, options.longest);
  // The journal starts from the database as it stands before any play.
  try {
    Database database(options.home);
    JournalDigest(options.home / "journal.txt", database.ContentHash());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvex-drive kill: %s\n", error.what());
    return 2;
  }
  for (int round = 0; round <= options.rounds; ++round) {
    const bool last = round == options.rounds;
    const auto output = options.home / ("round-" + std::to_string(round) + ".log");
    const uint32_t seed = options.seed * 1000 + static_cast<uint32_t>(round);
    auto child = StartMonkey(options, seed, last ? 200 : 1000000, output);
    if (!child) {
      std::fprintf(stderr, "korvex-drive kill: cannot start the game\n");
      return 2;
    }
    const double seconds = last ? 1200 : playFor(random);
    std::optional<int> ended = WaitFor(*child, seconds);
    if (last) {
      if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
        if (!ended) ::kill(*child, SIGKILL), ::waitpid(*child, nullptr, 0);
        std::fprintf(stderr, "korvex-drive kill: the last round (seed %u) %s:\n%s", seed,
                     ended ? DescribeStatus(*ended).c_str() : "did not end", TailOf(output, 30).c_str());
        return 1;
      }
      break;
    }
    if (ended) {
      std::fprintf(stderr, "korvex-drive kill: round %d (seed %u) %s before its kill:\n%s", round, seed,
                   DescribeStatus(*ended).c_str(), TailOf(output, 30).c_str());
      return 1;
    }
    ::kill(*child, SIGKILL);
    ::waitpid(*child, nullptr, 0);
    std::string why;
    if (!DatabaseMatchesJournal(options, &why)) {
      std::fprintf(stderr, "korvex-drive kill: after round %d (seed %u, killed at %.1f s): %s\n%s", round, seed,
                   seconds, why.c_str(), TailOf(output, 30).c_str());
      return 1;
    }
    std::printf("round %d: killed at %.1f s, the database matches the journal\n", round, seconds);
    std::fflush(stdout);
  }
  std::printf("korvex-drive kill: %d rounds, every start worked and nothing acknowledged was lost\n", options.rounds);
  return 0;
}

}  // namespace drive
