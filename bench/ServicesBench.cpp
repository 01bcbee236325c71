// The local services under 32 players at once over loopback, on the shipped tables: reading calls (the
// player-data function) and writing calls (a cloud function that changes and commits the player's record),
// each reported as calls a second with the median and 99th-percentile latency. Both go over a keep-alive
// connection of the benchmark's own, which sends each request whole in one write and reads the answer by its
// length: a general client polls and writes several times a call, and on the cores the services share with
// their 32 callers its own work was as much as theirs. Beside them, SQLite's own
// commit rate on the same disk with the same durability, which bounds the writing calls, and its read rate of the
// rows a reading call asks for; at the end of a run that measured both of a kind, the lines "reads against raw
// SQLite: R" and "writes against raw SQLite: R", R the calls a second over SQLite's reads or commits a second.
//   build/release/bin/korvex-bench-services
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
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

// What this run measured, for the closing ratios: the reading and the writing calls a second, raw SQLite's reads
// of a reading call's rows a second, and its commits a second in the services' own durability.
double measuredReads = 0;
double measuredRawReads = 0;
double measuredWrites = 0;
double measuredCommits = 0;

// The rows a reading call asks for.
constexpr const char* kReadKeys[] = {"currency", "inventory", "character", "team"};

fs::path ShippedTables() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "tables";
}

// One keep-alive HTTP/1.1 connection that sends a request made beforehand and reads its answer whole.
class Connection {
 public:
  explicit Connection(int port) : port_(port) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Close(); }

  // The answer's status, its body in `body`; 0 when the connection failed (it connects again next time).
  int Send(const std::string& request, std::string& body) {
    if (socket_ < 0 && !Open()) return 0;
    for (size_t sent = 0; sent < request.size();) {
      const ssize_t wrote = ::send(socket_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) return Fail();
      sent += static_cast<size_t>(wrote);
    }
    size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Receive()) return Fail();
    }
    const std::string_view head(buffer_.data(), headEnd);
    int status = 0;
    if (head.size() < 12 || !head.starts_with("HTTP/1.1 ") ||
        std::from_chars(head.data() + 9, head.data() + 12, status).ec != std::errc())
      return Fail();
    size_t length = 0;
    bool close = false;
    for (size_t line = head.find("\r\n"); line != std::string_view::npos;) {
      const size_t next = head.find("\r\n", line + 2);
      const std::string_view field = head.substr(line + 2, next == std::string_view::npos ? next : next - line - 2);
      const size_t colon = field.find(':');
      if (colon != std::string_view::npos) {
        std::string name(field.substr(0, colon));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string_view value = field.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        if (name == "content-length") std::from_chars(value.data(), value.data() + value.size(), length);
        if (name == "connection" && value == "close") close = true;
      }
      line = next;
    }
    const size_t total = headEnd + 4 + length;
    while (buffer_.size() < total) {
      if (!Receive()) return Fail();
    }
    body.assign(buffer_, headEnd + 4, length);
    buffer_.erase(0, total);
    if (close) Close();
    return status;
  }

 private:
  bool Open() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) return false;
    const int on = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      Close();
      return false;
    }
    return true;
  }
  bool Receive() {
    char chunk[16384];
    const ssize_t read = ::recv(socket_, chunk, sizeof chunk, 0);
    if (read <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(read));
    return true;
  }
  int Fail() {
    Close();
    return 0;
  }
  void Close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    buffer_.clear();
  }

  int port_;
  int socket_ = -1;
  std::string buffer_;
};

struct Player {
  std::unique_ptr<httplib::Client> http;
  std::unique_ptr<Connection> connection;
  std::string ticket, playerId;
  // The reading call, as the bytes sent.
  std::string readRequest;
};

// What RunPlayers counts of a call.
struct Answer {
  int status = 0;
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
      Json keys = Json::array();
      for (const char* key : kReadKeys) keys.push_back(key);
      const std::string body = Json{
          {"playerId", player.playerId},
          {"version", "0.1.0"},
          {"keys", keys.dump()},
          {"sessionToken",
           player.ticket}}.dump();
      player.readRequest = "POST /api/GetPlayerDataAZ?code=" + apiKey +
                           " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port()) +
                           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\n\r\n" + body;
      player.connection = std::make_unique<Connection>(server->Port());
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
  // The answer's body is read whole (and dropped).
  Answer Read(Player& player) {
    thread_local std::string body;
    return {player.connection->Send(player.readRequest, body)};
  }
  // A new name each call, so that each writes its row.
  Answer Write(Player& player, int n) {
    thread_local std::string body;
    const std::string call = Json{
        {"sessionTicket", player.ticket},
        {"entity", {{"id", "bench"}, {"type", "title_player_account"}}},
        {"functionName", "SetPlayerName"},
        {"functionParameter",
         {{"playerId", player.playerId},
          {"version", "0.1.0"},
          {"playerName", "Bench " + std::to_string(n)},
          {"sessionToken", player.ticket}}},
        {"generatePlayStreamEvent",
         false}}.dump();
    const std::string request =
        "POST /backend/" + title + "/function HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server->Port()) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(call.size()) + "\r\n\r\n" + call;
    return {player.connection->Send(request, body)};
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

// User and system time of the process so far.
double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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
    const double cpuBefore = ProcessCpuSeconds();
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
      threads.emplace_back([&, i] {
        for (int n = 0; Clock::now() < until; ++n) {
          const auto sent = Clock::now();
          const Answer answer = call(services, services.players[i], n);
          if (answer.status != 200) ++failures;
          latencies[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
      });
    }
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    std::vector<double> all;
    for (const auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double fraction) {
      return all.empty() ? 0.0 : all[static_cast<size_t>(fraction * (all.size() - 1))];
    };
    state.counters["calls_per_s"] = static_cast<double>(all.size()) / elapsed;
    // The whole process's, callers' included: what a call costs the cores, whatever else the machine runs.
    state.counters["calls_per_cpu_s"] = cpu > 0 ? static_cast<double>(all.size()) / cpu : 0.0;
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["failures"] = failures.load();
  }
}

void BM_Services_Reading(benchmark::State& state) {
  RunPlayers(state, [](Services& services, Player& player, int) { return services.Read(player); });
  measuredReads = state.counters["calls_per_s"];
}
BENCHMARK(BM_Services_Reading)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The rows a reading call asks for, read from SQLite itself on the same disk: a table of the services' row shape
// holding the benchmark's players' rows as the services stored them, and as many reading threads as the services
// have callers, each with a connection of its own and a prepared SELECT by key, one row after another for each
// key of a call. One read is the rows of one call, so that the rate stands beside the reading calls a second.
void BM_Services_SQLiteReading(benchmark::State& state) {
  Services& services = Shared();
  const fs::path file = fs::temp_directory_path() / ("korvex-bench-reads-" + std::to_string(::getpid()) + ".sqlite3");
  {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = NORMAL");
    db.exec(
        "CREATE TABLE player_rows (player_id TEXT NOT NULL, key TEXT NOT NULL, json TEXT NOT NULL, "
        "PRIMARY KEY (player_id, key))");
    SQLite::Database stored((services.home / "services.sqlite3").string(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(stored, "SELECT player_id, key, json FROM player_rows");
    SQLite::Statement insert(db, "INSERT INTO player_rows (player_id, key, json) VALUES (?, ?, ?)");
    SQLite::Transaction copy(db);
    while (rows.executeStep()) {
      for (int column = 0; column < 3; ++column) insert.bind(column + 1, rows.getColumn(column).getString());
      insert.exec();
      insert.reset();
    }
    copy.commit();
  }
  for (auto _ : state) {
    std::vector<int64_t> reads(kPlayers, 0);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    const auto started = Clock::now();
    const auto until = started + std::chrono::duration<double>(kSeconds);
    const double cpuBefore = ProcessCpuSeconds();
    for (int i = 0; i < kPlayers; ++i) {
      threads.emplace_back([&, i] {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        SQLite::Statement select(db, "SELECT json FROM player_rows WHERE player_id = ? AND key = ?");
        const std::string& playerId = services.players[i].playerId;
        std::string json;
        while (Clock::now() < until) {
          for (const char* key : kReadKeys) {
            select.bind(1, playerId);
            select.bind(2, key);
            if (select.executeStep())
              benchmark::DoNotOptimize(json = select.getColumn(0).getString());
            else
              ++failures;
            select.reset();
          }
          ++reads[i];
        }
      });
    }
    for (auto& thread : threads) thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    int64_t total = 0;
    for (int64_t n : reads) total += n;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    measuredRawReads = static_cast<double>(total) / elapsed;
    state.counters["reads_per_s"] = measuredRawReads;
    state.counters["reads_per_cpu_s"] = cpu > 0 ? static_cast<double>(total) / cpu : 0.0;
    state.counters["failures"] = failures.load();
  }
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
}
BENCHMARK(BM_Services_SQLiteReading)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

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
  if (measuredReads > 0 && measuredRawReads > 0)
    std::printf("reads against raw SQLite: %.3f\n", measuredReads / measuredRawReads);
  if (measuredWrites > 0 && measuredCommits > 0)
    std::printf("writes against raw SQLite: %.3f\n", measuredWrites / measuredCommits);
  return 0;
}
