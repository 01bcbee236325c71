// The real content packed once for the suite, a fresh home per test, the local services on a free loopback
// port, and a headless host that steps the game frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "PackedContent.h"

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/AppScreens.h"
#include "app/GameLaunch.h"
#include "packer/Packer.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SettingsStore.h"
#include "server/LocalServer.h"
#include "server/gateway/Gateway.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace apptest {

namespace fs = std::filesystem;

class AppTest : public ::testing::Test {
 protected:
  // Shared by the tests of the suite: SetUp mounts this folder anew for each, and the services
  // read their tables from it.
  static void SetUpTestSuite() { content = testcontent::Packed(); }
  static void TearDownTestSuite() { engine::Assets::Main().Unmount(); }

  void SetUp() override {
    // The fresh name keeps a test away from files of an earlier or parallel run.
    home = fs::temp_directory_path() / ("korvex-app-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    // The shared store outlives a test, so it must read again from the new home.
    engine::SettingsStore::Shared().Reload();
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(content, &error)) << error;
    engine::Addressables::Main().Reset();
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = home;
    options.content = content;
    options.tables = content / "tables";
    services = std::make_unique<Ulmar::Korvex::Server::LocalServer>(options);
    // Port 0 lets the system pick a free one. Launch asks the services for the resulting address,
    // so it needs them started.
    ASSERT_EQ(services->Start("127.0.0.1", 0), "");
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.size = {1280, 720};
    host = std::make_unique<engine::Host>(hostOptions);
    AppScreens::SetQuitHandler([this] { ++quits; });
    if (std::getenv("KORVEX_VERBOSE")) engine::Log::SetVerbose(true);
  }

  void TearDown() override {
    // The game and its views are taken down while the host and the services they use still exist.
    GameLaunch::Stop();
    ViewServices::Main().Reset();
    // The handler holds a pointer to this fixture, so it must not stay behind.
    AppScreens::SetQuitHandler({});
    host.reset();
    services.reset();
    // With an error code remove_all does not throw on failure; a leftover folder fails no test.
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }

  void Launch() { GameLaunch::Start({services->GatewayUrl(), {}}); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) host->Frame();
  }
  // Frames until the condition holds; false after `seconds` of game time.
  bool Until(const std::function<bool()>& condition, double seconds = 30) {
    // The limit counts the world's time, not the wall clock. The condition is tested first, so one
    // that already holds costs no frame.
    const double end = engine::World::Main().Time() + seconds;
    while (!condition()) {
      if (engine::World::Main().Time() > end) return false;
      host->Frame();
    }
    return true;
  }

  static inline fs::path content;
  fs::path home;
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> services;
  std::unique_ptr<engine::Host> host;
  int quits = 0;
};

}  // namespace apptest
