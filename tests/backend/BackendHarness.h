// A game client against the real local services over loopback HTTP: a fresh home folder, the services on
// a free port with the sample tables, the backend client and account manager on a node, and helpers that
// pump the HTTP client until a task ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "PumpReplies.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Random.h"
#include "platform/net/Http.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"
#include "server/LocalServer.h"

namespace Ulmar::Korvex {

class BackendHarness : public ::testing::Test {
 public:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-backend-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    Server::ServerOptions options;
    options.home = home;
    options.tables = std::filesystem::path(KORVEX_SOURCE_DIR) / "tests/server/fixtures/tables";
    options.content = home / "content";
    server = std::make_unique<Server::LocalServer>(options);
    ASSERT_EQ(server->Start("127.0.0.1", 0), "");
    StartClient();
  }

  void TearDown() override {
    engine::World::Main().Clear();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  // The managers of a run of the game, with the gateway's reply taken.
  void StartClient() {
    scene = engine::World::Main().NewScene("Managers");
    engine::Node* node = scene->AddRoot("Managers");
    client = node->AddComponent<PlayfabManager>();
    account = node->AddComponent<AccountManager>();
    auto entry =
        engine::HttpClient::Shared().Post(server->GatewayUrl() + "Entry", engine::ToJson(EntryRequest{"0.1.0"}));
    ASSERT_TRUE(Pump([&] { return entry->done(); }));
    ASSERT_TRUE(entry->succeeded()) << entry->error();
    client->UseEntry(engine::FromJson<EntryResponse>(entry->body()));
  }

  template <class Done>
  bool Pump(Done done, double seconds = 10) {
    return PumpReplies(done, seconds);
  }

  // Frames as well as replies, for flows that go on in a later frame (sign-ins, the purchase store).
  template <class Done>
  bool PumpWorld(Done done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) {
      engine::World::Main().Step(1.0 / 60);
      engine::HttpClient::Shared().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(Pump([&] { return task.IsDone(); })) << "the operation did not end";
    return task.Result();
  }

  // Guest log-in and the player record, as the start-up flow does them.
  void LogInAsGuest() {
    bool ended = false;
    account->LoginWithCustomId([&](const LoginResult&, bool) { ended = true; },
                               [&](const BackendError& error) {
                                 ended = true;
                                 ADD_FAILURE() << "log-in failed: " << error.report;
                               });
    ASSERT_TRUE(Pump([&] { return ended; }));
    ASSERT_TRUE(Await(account->InitPlayerData(PlayfabConstants::AuthType::Guest, {})));
  }

  // The sample tables into the client's pool, as the start-up flow loads the static data.
  void LoadSampleTables() {
    StaticData::TitleDataTexts texts;
    const auto folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "tests/server/fixtures/tables";
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<PlayfabConstants::TitleDataType*>(nullptr));
    for (const auto& entry : kinds.entries) {
      if (auto text = engine::ReadFile(folder / (std::string(entry.name) + ".json"))) {
        texts.insert_or_assign(static_cast<PlayfabConstants::TitleDataType>(entry.value), *text);
      }
    }
    client->StaticDataPool().SetTitleData(texts, engine::WallClock::NowSeconds());
  }

  std::filesystem::path home;
  std::unique_ptr<Server::LocalServer> server;
  engine::Scene* scene = nullptr;
  PlayfabManager* client = nullptr;
  AccountManager* account = nullptr;
};

}  // namespace Ulmar::Korvex
