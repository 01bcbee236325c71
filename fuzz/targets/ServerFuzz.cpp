// The local services' cloud-function dispatch, with a signed-in player: the input is the body of a
// function call. When it is a JSON object with a parameter object, what it leaves out of the session
// ("sessionTicket", "sessionToken", "playerId") is filled in with the signed-in player's, so that the
// calls reach the functions themselves; the player's state carries over from one input to the next.
// The tables are the packed content's (KORVEX_FUZZ_TABLES, else the build's default). A function that
// fails inside with an error it did not expect (logged, and answered as a data-operation error) counts
// as a finding when KORVEX_FUZZ_STRICT is set; the log is quiet otherwise.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "fuzz/FuzzTarget.h"
#include "platform/base/Log.h"
#include "platform/storage/Paths.h"
#include "server/LocalServer.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Ulmar::Korvex::Server::LocalServer;

struct SignedIn {
  SignedIn() {
    static const bool strict = std::getenv("KORVEX_FUZZ_STRICT") != nullptr;
    engine::Log::SetSink([](const engine::LogRecord& record) {
      if (strict && record.level == engine::LogLevel::Error) {
        engine::Log::WriteToStandardError(record);
        std::abort();
      }
    });
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    home = base / ("korvex-fuzz-server-" + std::to_string(::getpid()));
    std::error_code ignored;
    fs::remove_all(home, ignored);
    static_cast<void>(engine::Paths::UseHome(home));
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = home;
    const char* tables = std::getenv("KORVEX_FUZZ_TABLES");
    options.tables = tables ? fs::path(tables) : fs::path(KORVEX_FUZZ_TABLES_DEFAULT);
    options.content = home / "content";
    server = std::make_unique<LocalServer>(options);
    const std::string customId = "fuzz-player-0001";
    auto login = server->HandleLogin("custom-id", Json{{"customId", customId}, {"createAccount", true}}.dump());
    ticket = Json::parse(login.body).at("sessionTicket").get<std::string>();
    auto init = server->HandleFunction(
        Body("InitPlayerData", Json{{"version", "0.1.0"}, {"playerId", customId}, {"authType", "Guest"}}).dump());
    playerId = Json::parse(init.body).at("functionResult").at("playerId").get<std::string>();
  }
  ~SignedIn() {
    server.reset();
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  Json Body(const std::string& name, Json parameters) const {
    parameters["sessionToken"] = ticket;
    return Json{{"sessionTicket", ticket},
                {"entity", {{"id", "fuzz"}, {"type", "title_player_account"}}},
                {"functionName", name},
                {"functionParameter", std::move(parameters)}};
  }

  fs::path home;
  std::unique_ptr<LocalServer> server;
  std::string ticket, playerId;
};

SignedIn& Services() {
  static SignedIn* services = [] {
    auto* made = new SignedIn();
    std::atexit([] { delete &Services(); });
    return made;
  }();
  return *services;
}
}  // namespace

KORVEX_FUZZ_TARGET(server) {
  SignedIn& services = Services();
  std::string body(korvex::fuzz::Text(data, size));
  Json request = Json::parse(body, nullptr, false);
  if (request.is_object() && request.contains("functionParameter") && request["functionParameter"].is_object()) {
    if (!request.contains("sessionTicket")) request["sessionTicket"] = services.ticket;
    Json& parameters = request["functionParameter"];
    if (!parameters.contains("sessionToken")) parameters["sessionToken"] = services.ticket;
    if (!parameters.contains("playerId")) parameters["playerId"] = services.playerId;
    body = request.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  const LocalServer::Answer answer = services.server->HandleFunction(body);
  if (answer.status == 500) std::abort();  // the services failed inside rather than refusing
  return 0;
}
