/*
 * Kills the game or its server with SIGKILL at random moments and checks that the database on disk
 * still agrees with a journal of content digests. In `RunKills` the killed process is the game
 * itself, started anew on the same home each round. In `RunServerKills` one game runs on while the
 * server under it is killed and brought back on the same port. Both write the database's starting
 * digest to the journal before any play, and both read the database only once the process using it
 * has been killed and reaped. They return 0 when all held, 2 when the database or a first process
 * could not be set up, and 1 when a round failed.
 */
#include "Kill.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "Children.h"
#include "server/Database.h"

namespace drive {
namespace {

using Ulmar::Korvex::Server::Database;

// The digests, oldest first; a journal that cannot be opened gives an empty list.
std::vector<uint64_t> ReadJournal(const std::filesystem::path& journal) {
  std::vector<uint64_t> digests;
  std::ifstream in(journal);
  std::string line;
  // A line cut short by the kill was never finished, so the transaction after it never committed.
  while (std::getline(in, line)) {
    // `getline` sets eof when it runs out of text before a newline, which is how a cut line is
    // told from a finished one: "1a\n2b" gives only 0x1a, "1a\n2b\n" gives both.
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
bool DatabaseMatchesJournal(const std::filesystem::path& home, const std::filesystem::path& journal, std::string* why) {
  // An empty journal matches nothing, so callers need at least one digest written before the first
  // kill.
  const std::vector<uint64_t> digests = ReadJournal(journal);
  uint64_t digest = 0;
  try {
    // The database lives only inside this block, so it is closed again before the caller starts
    // the next process on the same home.
    Database database(home);
    digest = database.ContentHash();
  } catch (const std::exception& error) {
    *why = std::string("the database cannot be opened: ") + error.what();
    return false;
  }
  const size_t n = digests.size();
  // With digests A, B, C the database may hold C (committed) or B (killed before C's commit); A
  // would mean that B, already followed by another transaction, was lost.
  if (n >= 1 && digests[n - 1] == digest) return true;
  if (n >= 2 && digests[n - 2] == digest) return true;
  std::ostringstream text;
  text << "the database (" << std::hex << digest << ") holds neither of the journal's last two states";
  // The newest digest comes first: a database at 3c after 1a and 2b reads "(3c) holds neither of
  // the journal's last two states (2b, 1a)".
  if (n >= 1) text << " (" << digests[n - 1] << (n >= 2 ? ", " : "");
  if (n >= 2) text << digests[n - 2];
  if (n >= 1) text << ")";
  *why = text.str();
  return false;
}

// A loopback port free now, for a server that must come back on the same one.
int FreePort() {
  // The port in `address` stays 0, so `bind` lets the kernel choose one and `getsockname` reads it
  // back. The port is not held after the close; 0 is returned when a call fails.
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (probe >= 0) ::close(probe);
  return port;
}

// Makes a real TCP connection and drops it at once, so the server sees one short, empty connection
// from a successful probe.
bool Listening(int port) {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return connected;
}

// The server and the game of a run with the server apart; whatever still runs is killed when it ends.
struct ServerRun {
  // A reference: the options must outlive the run. The fields are filled by position in
  // `RunServerKills`, so their order matters.
  const KillOptions& options;
  std::filesystem::path serverHome, gameHome, journal;
  int port = 0;
  int starts = 0;
  std::optional<pid_t> server, game;

  ~ServerRun() {
    // Covers the early returns. A child already reaped must have been reset before this, or the
    // signal would go to a process id that may since belong to another process.
    for (auto* child : {&server, &game}) {
      if (*child) ::kill(**child, SIGKILL), ::waitpid(**child, nullptr, 0);
    }
  }

  // Named by the current count of starts, so each start keeps its own log: the first is
  // server-1.log.
  std::filesystem::path ServerLog() const { return options.home / ("server-" + std::to_string(starts) + ".log"); }

  // Starts the server on the run's port and waits until it takes connections.
  bool StartServer(std::string* why) {
    // Counted before the spawn because `ServerLog` uses it, both for the output here and for the
    // tail in the error below.
    ++starts;
    server = Spawn(
        options.serverProgram,
        {"--listen", "127.0.0.1:" + std::to_string(port), "--home", serverHome.string(), "--journal", journal.string()},
        ServerLog());
    if (!server) {
      *why = "cannot start " + options.serverProgram.string();
      return false;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
      if (Listening(port)) return true;
      // The short wait is also the pause between two probes, and it notices a server that ended
      // instead of listening, without sitting out the full minute.
      if (auto ended = WaitFor(*server, 0.05)) {
        server.reset();
        *why = "the server " + DescribeStatus(*ended) + ":\n" + TailOf(ServerLog(), 20);
        return false;
      }
    }
    *why = "the server did not listen within a minute";
    return false;
  }

  // Needs a running server. The `waitpid` returns only when the process is gone, so the database
  // can be opened right after.
  void KillServer() {
    ::kill(*server, SIGKILL);
    ::waitpid(*server, nullptr, 0);
    server.reset();
  }
};

}  // namespace

int RunServerKills(const KillOptions& options) {
  std::mt19937 random(options.seed);
  std::uniform_real_distribution<double> playFor(options.shortest, options.longest);
  std::uniform_real_distribution<double> awayFor(0.5, 4);
  KillOptions named = options;
  // The default goes into a copy that `run` refers to; it is declared before `run` and so outlives
  // it.
  if (named.serverProgram.empty()) named.serverProgram = OwnFolder() / "korvex-server";
  ServerRun run{named, options.home / "server", options.home / "game", options.home / "server-journal.txt", 0, 0, {},
                {}};
  run.port = FreePort();
  std::error_code ignored;
  std::filesystem::create_directories(run.serverHome, ignored);
  std::filesystem::create_directories(run.gameHome, ignored);
  try {
    Database database(run.serverHome);
    JournalDigest(run.journal, database.ContentHash());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvex-drive kill: %s\n", error.what());
    return 2;
  }
  // Each round's play and the time the server stays away after its kill, drawn up front: the game's run
  // lasts them all and a last stretch of play with the server back.
  std::vector<std::pair<double, double>> rounds;
  // Seconds. With two rounds of 10 + 2 and 6 + 1 the total is 20 + 15 + 10 = 45, handed to the
  // game as 0.75 minutes.
  double total = 20;
  for (int round = 0; round < options.rounds; ++round) {
    rounds.emplace_back(playFor(random), awayFor(random));
    total += rounds.back().first + rounds.back().second + 3;
  }
  std::string why;
  if (!run.StartServer(&why)) {
    std::fprintf(stderr, "korvex-drive kill: %s\n", why.c_str());
    return 2;
  }
  const std::string gateway = "http://127.0.0.1:" + std::to_string(run.port) + "/gateway/";
  auto playArguments = [&](uint32_t seed, int actions, double minutes) {
    std::vector<std::string> words = {"monkey",
                                      "--seed",
                                      std::to_string(seed),
                                      "--actions",
                                      std::to_string(actions),
                                      "--player",
                                      options.player,
                                      "--home",
                                      run.gameHome.string(),
                                      "--gateway",
                                      gateway};
    // Without a time limit the run is bounded by its number of actions alone, as in the last start
    // below.
    if (minutes > 0) words.insert(words.end(), {"--minutes", std::to_string(minutes)});
    return words;
  };
  const auto gameLog = options.home / "game.log";
  // So many actions that the time limit, not the count, is meant to end this run.
  run.game = SpawnSelf(playArguments(options.seed, 10000000, total / 60), gameLog);
  if (!run.game) {
    std::fprintf(stderr, "korvex-drive kill: cannot start the game\n");
    return 2;
  }
  for (int round = 0; round < options.rounds; ++round) {
    const auto [seconds, away] = rounds[static_cast<size_t>(round)];
    // The wait is the round's play time: running out of it is the expected case, and a game that
    // ends within it fails the round.
    if (auto ended = WaitFor(*run.game, seconds)) {
      run.game.reset();
      std::fprintf(stderr, "korvex-drive kill: round %d: the game %s before the server's kill:\n%s", round,
                   DescribeStatus(*ended).c_str(), TailOf(gameLog, 40).c_str());
      return 1;
    }
    run.KillServer();
    // Must come before the restart, while nothing writes to the database or the journal.
    if (!DatabaseMatchesJournal(run.serverHome, run.journal, &why)) {
      std::fprintf(stderr, "korvex-drive kill: after round %d (the server killed at %.1f s): %s\n", round, seconds,
                   why.c_str());
      return 1;
    }
    // The game keeps running through this gap with no server to answer it.
    std::this_thread::sleep_for(std::chrono::duration<double>(away));
    if (!run.StartServer(&why)) {
      std::fprintf(stderr, "korvex-drive kill: after round %d: %s\n", round, why.c_str());
      return 1;
    }
    std::printf("round %d: the server killed at %.1f s, its database matches the journal, back after %.1f s\n", round,
                seconds, away);
    std::fflush(stdout);
  }
  // The game plays on with the server back until its time is up, and must end by itself, cleanly.
  auto ended = WaitFor(*run.game, total + 600);
  run.game.reset();
  if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
    std::fprintf(stderr, "korvex-drive kill: the game that played through the kills %s:\n%s",
                 ended ? DescribeStatus(*ended).c_str() : "did not end", TailOf(gameLog, 40).c_str());
    return 1;
  }
  std::printf("the game that played through the kills: %s", TailOf(gameLog, 1).c_str());
  // A new start on the same device and server.
  const auto lastLog = options.home / "last.log";
  // A seed apart from the long run's: for 7 it is 7999. 200 actions and no time limit, on the home
  // folder the long run left behind.
  run.game = SpawnSelf(playArguments(options.seed * 1000 + 999, 200, 0), lastLog);
  ended = run.game ? WaitFor(*run.game, 1200) : std::nullopt;
  run.game.reset();
  if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0) {
    std::fprintf(stderr, "korvex-drive kill: the next start %s:\n%s",
                 ended ? DescribeStatus(*ended).c_str() : "did not end", TailOf(lastLog, 40).c_str());
    return 1;
  }
  ::kill(*run.server, SIGTERM);
  ::waitpid(*run.server, nullptr, 0);
  // Already reaped, so the destructor must not signal it again.
  run.server.reset();
  if (!DatabaseMatchesJournal(run.serverHome, run.journal, &why)) {
    std::fprintf(stderr, "korvex-drive kill: after the server stopped: %s\n", why.c_str());
    return 1;
  }
  std::printf(
      "korvex-drive kill: the server killed %d times, the game played on and started again, nothing "
      "acknowledged was lost\n",
      options.rounds);
  return 0;
}

// Appends one line, so digests from successive processes on the same home add up in order. The
// newline goes out last in the same write and marks the line as complete for `ReadJournal`;
// `fsync` pushes it to storage before the caller goes on.
void JournalDigest(const std::filesystem::path& journal, uint64_t digest) {
  const int file = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  // A 64-bit digest takes at most 16 hex digits, so with the newline and the terminator 18 bytes
  // are enough.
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
  // One pass more than `rounds`: with 3, rounds 0 to 2 are killed and round 3 plays 200 actions to
  // its own end, showing that the home still works after the last kill.
  for (int round = 0; round <= options.rounds; ++round) {
    const bool last = round == options.rounds;
    const auto output = options.home / ("round-" + std::to_string(round) + ".log");
    // Each round plays differently yet can be repeated: seed 7 gives 7000, 7001 and so on.
    const uint32_t seed = options.seed * 1000 + static_cast<uint32_t>(round);
    auto child = StartMonkey(options, seed, last ? 200 : 1000000, output);
    if (!child) {
      std::fprintf(stderr, "korvex-drive kill: cannot start the game\n");
      return 2;
    }
    // For the last round this is a limit, for the others the moment of the kill.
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
    // With a million actions to do, a game that ends before its kill has stopped too early,
    // whatever its exit status.
    if (ended) {
      std::fprintf(stderr, "korvex-drive kill: round %d (seed %u) %s before its kill:\n%s", round, seed,
                   DescribeStatus(*ended).c_str(), TailOf(output, 30).c_str());
      return 1;
    }
    ::kill(*child, SIGKILL);
    ::waitpid(*child, nullptr, 0);
    std::string why;
    if (!DatabaseMatchesJournal(options.home, options.home / "journal.txt", &why)) {
      std::fprintf(stderr, "korvex-drive kill: after round %d (seed %u, killed at %.1f s): %s\n%s", round, seed,
                   seconds, why.c_str(), TailOf(output, 30).c_str());
      return 1;
    }
    std::printf("round %d: killed at %.1f s, the database matches the journal\n", round, seconds);
    // Shows each round as it passes even when the output goes to a pipe or file, where it would
    // otherwise be buffered.
    std::fflush(stdout);
  }
  std::printf("korvex-drive kill: %d rounds, every start worked and nothing acknowledged was lost\n", options.rounds);
  return 0;
}

}  // namespace drive
