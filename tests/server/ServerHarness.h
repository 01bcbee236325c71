// The local services on a free loopback port over the sample tables, and a plain HTTP caller that logs in
// as a guest and calls cloud functions as the game would send them.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/base/Random.h"
#include "platform/storage/Paths.h"
#include "server/Database.h"
#include "server/LocalServer.h"
#include "server/PlayerStore.h"

namespace Ulmar::Korvex::Server {

using TestJson = nlohmann::ordered_json;

// One HTTP answer. A status of 0 with a null body means that no answer came at all.
struct Reply {
  int status = 0;
  TestJson body;
  // The {errorCode, errorMessage} inside a refusal's message, or null.
  TestJson Refusal() const {
    if (!body.is_object() || !body.contains("errorMessage")) return nullptr;
    const std::string text = body["errorMessage"].get<std::string>();
    // The inner JSON sits within other text, so it is cut from the first opening brace to the last
    // closing one, which keeps nested objects whole.
    const size_t first = text.find('{'), last = text.rfind('}');
    if (first == std::string::npos) return nullptr;
    return TestJson::parse(text.substr(first, last - first + 1));
  }
  // Gives 0 when there is no refusal to read, which is also what an accepted call gives.
  int RefusalCode() const {
    TestJson inner = Refusal();
    return inner.is_object() ? inner["errorCode"].get<int>() : 0;
  }
};

class ServerHarness : public ::testing::Test {
 protected:
  // Each test gets a home folder of its own under a new id, so runs do not meet each other's
  // database. The options must be complete before StartServer, which builds the server from them.
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-server-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    options.home = home;
    options.tables = std::filesystem::path(KORVEX_SOURCE_DIR) / "tests/server/fixtures/tables";
    options.content = home / "content";
    StartServer();
  }
  void TearDown() override {
    // The server goes before its folder, since it keeps its database and lock file there.
    server.reset();
    std::error_code ignored;
    // The error code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(home, ignored);
  }
  // Also used to restart the services on the same home. The ticket and player id are left alone,
  // so a test can carry on as the same player.
  void StartServer() {
    // The new server is built before the pointer lets go of an old one, and a home in use is
    // refused: a restart must call server.reset() first.
    server = std::make_unique<LocalServer>(options);
    // Port 0 lets the system choose a free port, so the client below is made anew for each start.
    // An empty text means success.
    ASSERT_EQ(server->Start("127.0.0.1", 0), "");
    http = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
    TestJson entry = Post("/gateway/Entry", TestJson{{"appVersion", "0.1.0"}}).body;
    title = entry["pfId"].get<std::string>();
    apiKey = entry["apiKey"].get<std::string>();
  }

  Reply Post(const std::string& path, const TestJson& body, const httplib::Headers& headers = {}) {
    auto result = http->Post(path, headers, body.dump(), "application/json");
    if (!result) return {};
    // Parsed without exceptions: a body that is not JSON becomes a discarded value and the status
    // can still be checked.
    return {result->status, TestJson::parse(result->body, nullptr, false)};
  }

  // A guest log-in and the player record; returns the new player's id.
  std::string LogIn(const std::string& customId = "guest-" + engine::NewGuidText()) {
    Reply login =
        Post("/backend/" + title + "/login/custom-id", TestJson{{"customId", customId}, {"createAccount", true}});
    EXPECT_EQ(login.status, 200) << login.body.dump();
    // Stored before InitPlayerData is called, because Function sends it with the call.
    ticket = login.body["sessionTicket"].get<std::string>();
    // Here playerId carries the custom id. As it is given, Function does not put in the id of a
    // player logged in before; the real one comes from the answer.
    TestJson init{{"version", "0.1.0"}, {"playerId", customId}, {"authType", "Guest"}};
    Reply player = Function("InitPlayerData", init);
    EXPECT_EQ(player.status, 200) << player.body.dump();
    playerId = player.body["functionResult"]["playerId"].get<std::string>();
    return playerId;
  }

  // A cloud function with "sessionToken" appended; "playerId" and "version" are put first unless given.
  // With a request id, as the game sends its calls.
  Reply Function(const std::string& name, TestJson parameters, const std::string& requestId = {}) {
    // The JSON type keeps the order of insertion, so the parameters go out in the order built
    // here. A test that passes its own playerId can pose as another player while the ticket stays
    // its own.
    TestJson ordered = TestJson::object();
    if (!parameters.contains("playerId")) ordered["playerId"] = playerId;
    if (!parameters.contains("version")) ordered["version"] = "0.1.0";
    for (auto& [key, value] : parameters.items()) ordered[key] = value;
    ordered["sessionToken"] = ticket;
    TestJson body{{"sessionTicket", ticket},
                  {"entity", {{"id", "x"}, {"type", "title_player_account"}}},
                  {"functionName", name},
                  {"functionParameter", ordered},
                  {"generatePlayStreamEvent", false}};
    httplib::Headers headers;
    // Without an id no header is sent, and the same call made twice is carried out twice.
    if (!requestId.empty()) headers.emplace("Idempotency-Key", requestId);
    return Post("/backend/" + title + "/function", body, headers);
  }
  TestJson Result(const std::string& name, TestJson parameters) {
    Reply reply = Function(name, std::move(parameters));
    EXPECT_EQ(reply.status, 200) << name << ": " << reply.body.dump();
    return reply.body["functionResult"];
  }

  // A fresh copy of the player's records for the keys.
  TestJson PlayerData(std::vector<std::string> keys) {
    // The keys go as text that holds a JSON array, not as an array: for currency alone the value
    // is the string ["currency"].
    TestJson body{
        {"playerId", playerId}, {"version", "0.1.0"}, {"keys", TestJson(keys).dump()}, {"sessionToken", ticket}};
    // This route takes the API key from the gateway's entry reply in its query.
    auto result = http->Post("/api/GetPlayerDataAZ?code=" + apiKey, body.dump(), "application/json");
    EXPECT_TRUE(result && result->status == 200);
    return result ? TestJson::parse(result->body) : TestJson();
  }
  // Reads through a call, so it sees what was committed. A currency without a record counts as 0.
  int64_t Currency(const std::string& id) {
    const TestJson data = PlayerData({"currency"});
    for (auto& currency : data["currency"]) {
      if (currency["currencyId"] == id) return currency["amount"].get<int64_t>();
    }
    return 0;
  }
  int64_t Item(const std::string& id) {
    const TestJson data = PlayerData({"inventory"});
    for (auto& item : data["inventory"]) {
      if (item["itemId"] == id) return item["amount"].get<int64_t>();
    }
    return 0;
  }

  // Changes the player's stored records directly, as a seeded account would hold them.
  void Seed(const std::function<void(PlayfabPlayer::PlayerData&)>& change) {
    // Load, change and save share one transaction, so no call can write in between. Do not use it
    // inside another transaction on the same thread, which is refused.
    server->database().Transaction([&] {
      PlayerStore store(server->database(), playerId);
      store.Load();
      change(store.Player());
      store.Save(playerId);
    });
  }
  void GiveItem(const std::string& id, int32_t amount) {
    Seed([&](PlayfabPlayer::PlayerData& player) {
      for (auto& held : *player.inventory) {
        if (held->itemId == id) {
          held->amount += amount;
          // Leaves only the change, so Seed still saves. Raising the held record avoids a second
          // one for the item, which Item would never reach.
          return;
        }
      }
      auto item = std::make_shared<PlayfabPlayer::Inventory>();
      item->itemId = id;
      item->amount = amount;
      player.inventory->push_back(item);
    });
  }

  std::filesystem::path home;
  ServerOptions options;
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<httplib::Client> http;
  // StartServer fills the first two and LogIn the last two. Tests may overwrite ticket and
  // playerId to switch between players.
  std::string title, apiKey, ticket, playerId;
};

}  // namespace Ulmar::Korvex::Server
