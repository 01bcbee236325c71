// The local services: the gateway ("Entry", "CheckServerState"), the game backend (accounts, log-ins,
// sessions, cloud functions), the serverless player-data function and the downloads, as one HTTP server
// over one SQLite database. The game starts it inside its own process on a free loopback port;
// korvex-server runs it alone. Faults and the clock are set only through this class, never over HTTP.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class LanguageSource;
}
namespace Ulmar::Korvex::StaticData {
class PlayfabStaticDataPool;
}

namespace Ulmar::Korvex::Server {

class Database;
class Gateway;
class HttpServer;
class PlayerCache;
class Seasons;

struct ServerOptions {
  std::filesystem::path home;     // the database and its lock
  std::filesystem::path tables;   // one JSON file per static table, named after its kind
  std::filesystem::path content;  // what the downloads serve; nothing outside it
  std::string titleId = "K0RVX";
  std::string docVersion = "1";
  std::string abVersion = "1";
};

// A fault for the next calls of one function (empty: any function). Log-ins are named by their route,
// "login/custom-id", "login/game-services".
struct Fault {
  // Error, TimeLimit and TooLarge refuse the call and change nothing; Delay holds it back first.
  // Unreadable carries the call out and answers with a reply that does not read; LostReply carries it
  // out and answers as a connection that failed before its reply.
  enum class Kind { Error, TimeLimit, TooLarge, Delay, Unreadable, LostReply };
  std::string function;
  Kind kind = Kind::Error;
  int count = 1;
  int delayMilliseconds = 0;
  // Matching calls let through before the fault falls.
  int skip = 0;
};

class LocalServer {
 public:
  // Opens the database and loads the tables and the seasons of the packed content; throws std::runtime_error
  // with a sentence for the player.
  explicit LocalServer(ServerOptions options);
  ~LocalServer();

  // Listens on the host and port (0: a free one) on a thread of its own. Empty on success, else why not.
  std::string Start(const std::string& host, int port);
  void Stop();
  int Port() const { return port_; }
  // "http://host:port/"
  std::string Origin() const;
  // The gateway's address, which is all a client is told.
  std::string GatewayUrl() const { return Origin() + "gateway/"; }

  void InjectFault(Fault fault);
  void ClearFaults();
  // Log-ins and cloud-function calls received so far, and faults not yet fallen.
  int CallsSeen() const { return callsSeen_; }
  // What each of them was, in the order received: a log-in's route, "title-data" or the function's name. Kept only
  // once asked for before the calls (a server that runs for days would keep every name it was sent).
  void KeepCallNames(bool keep);
  std::vector<std::string> CallNames();
  bool FaultsPending();

  Database& database() { return *database_; }
  // The gateway and content side: switches for forced updates, downloads and failing calls.
  Gateway& gateway() { return *gateway_; }
  const StaticData::PlayfabStaticDataPool& pool() const { return *pool_; }
  const ServerOptions& options() const { return options_; }

  // Handles one request: used by the HTTP routes. Status and body out.
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };
  // A call with a request id that was answered already gets that answer again and changes nothing.
  Answer HandleFunction(const std::string& body, const std::string& requestId = {});
  Answer HandleLogin(const std::string& kind, const std::string& body);
  Answer HandleLink(const std::string& body);
  Answer HandleGetPlayerData(const std::string& code, const std::string& body);
  // The title data of the session's title: the static tables asked for by their kind's name.
  Answer HandleTitleData(const std::string& body);
  Answer HandleEntry(const std::string& body);
  Answer HandleDownload(const std::string& path);

 private:
  bool TakeFault(const std::string& function, Fault& fault);

  ServerOptions options_;
  // Before the database, which tells it of every write of a player's rows, so that it outlives it.
  std::unique_ptr<PlayerCache> players_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<Gateway> gateway_;
  std::shared_ptr<StaticData::PlayfabStaticDataPool> pool_;
  // What the schedules roll on; the table's own windows stay those of the pool.
  std::shared_ptr<const Seasons> seasons_;
  std::shared_ptr<const engine::LanguageSource> texts_;
  std::unique_ptr<HttpServer> http_;
  std::string host_ = "127.0.0.1";
  int port_ = 0;
  std::string apiKey_;
  std::mutex faultsMutex_;
  std::vector<Fault> faults_;
  bool keepCallNames_ = false;
  std::vector<std::string> callNames_;
  std::atomic<int> callsSeen_ = 0;
};

}  // namespace Ulmar::Korvex::Server
