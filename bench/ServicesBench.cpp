// The local services under 32 players at once over loopback, on the shipped tables: reading calls (the
// player-data function) and writing calls (a cloud function that changes and commits the player's record),
// each reported as calls a second with the median and 99th-percentile latency. Beside them, SQLite's own
// commit rate on the same disk with the same durability, which bounds the writing calls; at the end of a run
// that measured both, the line "writes against raw SQLite: R", R the writing calls a second over those commits.
//   build/release/bin/korvex-bench-services
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Random.h"
#include "platform/storage/Paths.h"
#include "server/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 32;
constexpr double kSeconds = 3.0;

// What this run measured, for the closing ratio: the writing calls a second, and raw SQLite's commits a second
// in the services' own durability.
double measuredWrites = 0;
double measuredCommits = 0;

fs::path ShippedTables() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "tables";
}

struct Player {
  std::unique_ptr<httplib::Client> http;
  std::string ticket, playerId;
};

// One server and its players for the whole run.
struct Services {
  Services() {
    home = fs::temp_directory_path() / ("korvex-bench-" + std::to_string(::getpid()));
    static_cast<void>(engine::Paths::UseHome(home));
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = home;
    options.tables = ShippedTables();
    options.content = home / "content";
    server = std::make_unique<Ulmar::Korvex::Server::LocalServer>(options);
    if (!server->Start("127.0.0.1", 0).empty()) throw std::runtime_error("the services did not start");
    httplib::Client gateway("127.0.0.1", server->Port());
    auto entry = gateway.Post("/gateway/Entry", R"({"appVersion":"0.1.0"})", "application/json");
    Json reply = Json::parse(entry->body);
    title = reply["pfId"].get<std::string>();
    apiKey = reply["apiKey"].get<std::string>();
    for (int i = 0; i < kPlayers; ++i) {
      Player player;
      player.http = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
      player.http->set_keep_alive(true);
      // As the game's HTTP client does by default.
      player.http->set_tcp_nodelay(true);
      const std::string customId = "bench-" + engine::NewGuidText();
      auto login = player.http->Post("/backend/" + title + "/login/custom-id",
                                     Json{{"customId", customId}, {"createAccount", true}}.dump(), "application/json");
      player.ticket = Json::parse(login->body)["sessionTicket"].get<std::string>();
      auto init =
          Function(player, "InitPlayerData", Json{{"playerId", customId}, {"version", "0.1.0"}, {"authType", "Guest"}});
      player.playerId = Json::parse(init->body)["functionResult"]["playerId"].get<std::string>();
      players.push_back(std::move(player));
    }
  }
  ~Services() {
    players.clear();
    server.reset();
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }

  httplib::Result Function(Player& player, const std::string& name, Json parameters) {
    parameters["sessionToken"] = player.ticket;
    Json body{{"sessionTicket", player.ticket},
              {"entity", {{"id", "bench"}, {"type", "title_player_account"}}},
              {"functionName", name},
              {"functionParameter", parameters},
              {"generatePlayStreamEvent", false}};
    return player.http->Post("/backend/" + title + "/function", body.dump(), "application/json");
  }
  httplib::Result Read(Player& player) {
    Json body{{"playerId", player.playerId},
              {"version", "0.1.0"},
              {"keys", R"(["currency","inventory","character","team"])"},
              {"sessionToken", player.ticket}};
    return player.http->Post("/api/GetPlayerDataAZ?code=" + apiKey, body.dump(), "application/json");
  }
  httplib::Result Write(Player& player, int n) {
    return Function(
        player, "SetPlayerName",
        Json{{"playerId", player.playerId}, {"version", "0.1.0"}, {"playerName", "Bench " + std::to_string(n)}});
  }

  fs::path home;
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> server;
  std::string title, apiKey;
  std::vector<Player> players;
};

Services& Shared() {
  static Services services;
  return services;
}

// Every player calls as fast as its answers come, for a while; the latencies of all calls together.
template <class CallOnce>
void RunPlayers(benchmark::State& state, CallOnce call) {
  Services& services = Shared();
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(kPlayers);
    std::atomic<int> failures{0};
    const auto until = Clock::now() + std::chrono::duration<double>(kSeconds);
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
      threads.emplace_back([&, i] {
        for (int n = 0; Clock::now() < until; ++n) {
          const auto sent = Clock::now();
          auto result = call(services, services.players[i], n);
          if (!result || result->status != 200) ++failures;
          latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
      });
    }
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double fraction) {
      return all.empty() ? 0.0 : all[static_cast<size_t>(fraction * (all.size() - 1))];
    };
    state.counters["calls_per_s"] = static_cast<double>(all.size()) / elapsed;
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["failures"] = failures.load();
  }
}

void BM_Services_Reading(benchmark::State& state) {
  RunPlayers(state, [](Services& services, Player& player, int) { return services.Read(player); });
}
BENCHMARK(BM_Services_Reading)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_Services_Writing(benchmark::State& state) {
  RunPlayers(state, [](Services& services, Player& player, int n) { return services.Write(player, n); });
  measuredWrites = state.counters["calls_per_s"];
}
BENCHMARK(BM_Services_Writing)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// One small row per transaction on the same disk, in the services' journal mode and durability (the log
// reaches the disk at its checkpoints: flushed 0), and with every commit flushed to the disk (flushed 1).
void BM_Services_SQLiteCommits(benchmark::State& state) {
  const bool flushed = state.range(0) != 0;
  const fs::path file = fs::temp_directory_path() / ("korvex-bench-commits-" + std::to_string(::getpid()) + ".sqlite3");
  {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec(flushed ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    db.exec("CREATE TABLE rows (key TEXT PRIMARY KEY, json TEXT NOT NULL)");
    SQLite::Statement insert(db, "INSERT OR REPLACE INTO rows (key, json) VALUES (?, ?)");
    int64_t commits = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
      SQLite::Transaction transaction(db);
      insert.bind(1, "player-" + std::to_string(commits % kPlayers));
      insert.bind(2, R"({"playerName":"Bench )" + std::to_string(commits) + R"("})");
      insert.exec();
      insert.reset();
      transaction.commit();
      ++commits;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    if (!flushed && elapsed > 0) measuredCommits = static_cast<double>(commits) / elapsed;
    state.counters["commits_per_s"] = benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kIsRate);
  }
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
}
BENCHMARK(BM_Services_SQLiteCommits)->ArgName("flushed")->Arg(0)->Arg(1)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (measuredWrites > 0 && measuredCommits > 0)
    std::printf("writes against raw SQLite: %.3f\n", measuredWrites / measuredCommits);
  return 0;
}
