// The screens of the road from the lobby to a battle, against the real local services: the content packed once
// for the suite, the interface root built from its template, a guest signed in with the sample campaign's tables
// loaded and the run-time indexes built, as the start-up road leaves the game. With `Picture` the frames are
// drawn headless and saved under the build folder (pictures/screens-*.png) for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include "PackedContent.h"
#include "PumpReplies.h"

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/GameDataRoot.h"
#include "packer/Packer.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/input/EventSystem.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/net/Http.h"
#include "platform/reflect/Json.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "server/LocalServer.h"
#include "server/PlayerStore.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace screenstest {

namespace fs = std::filesystem;
using namespace Ulmar::Korvex;

inline fs::path Fixtures() {
  return fs::path(KORVEX_SOURCE_DIR) / "tests/screens/fixtures";
}

class ScreensTest : public ::testing::Test {
 protected:
  // The content as the build packed it, mounted once for the whole program.
  static void SetUpTestSuite() {
    if (!packed.empty()) return;
    packed = testcontent::Packed();
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(packed, &error)) << error;
  }

  // Set before SetUp to draw, and to play the shipped world (tables and texts) instead of the sample campaign.
  bool drawing = false;
  bool shippedWorld = false;
  // Views, scripts and pictures read through the game's asset manager, as the running game reads them.
  bool gameAssets = false;
  AssetManager* assets = nullptr;
  // The game-flow manager, for screens that answer through it (the character pickers' answer slot).
  bool gameManager = false;
  MainGameManager* gameFlow = nullptr;
  engine::Vector2 windowSize{1920, 1080};

  void SetUp() override {
    if (drawing) {
      window = std::make_unique<engine::Window>(engine::WindowOptions{
          .size = {int(windowSize.x), int(windowSize.y)}, .headless = true, .vsync = false, .resizable = false});
      renderer = std::make_unique<engine::Renderer>(*window);
      engine::ui::UiSystem::Main().Attach(window.get(), renderer.get());
    }
    engine::ui::EventSystem::Main().Reset();
    engine::ui::EventSystem::Main().SetInputEnabled(true);
    engine::ui::UiSystem::Main().SetScreenSize(windowSize);
    ViewServices::Main().Reset();
    if (shippedWorld) {
      LoadTexts(packed / "text/Terms.csv");
    } else {
      LoadTexts(Fixtures() / "texts.csv");
    }

    home = fs::temp_directory_path() / ("korvex-screens-home-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    Server::ServerOptions options;
    options.home = home;
    options.tables = Tables();
    // The shipped world also serves the packed content: the notice pages are among it.
    options.content = shippedWorld ? packed : home / "content";
    server = std::make_unique<Server::LocalServer>(options);
    ASSERT_EQ(server->Start("127.0.0.1", 0), "");

    managers = engine::World::Main().NewScene("Managers");
    engine::Node* node = managers->AddRoot("Managers");
    client = node->AddComponent<PlayfabManager>();
    account = node->AddComponent<AccountManager>();
    gameData = node->AddComponent<QvGameDataManager>();
    if (gameManager) gameFlow = managers->AddRoot("Game")->AddComponent<MainGameManager>();
    auto entry =
        engine::HttpClient::Shared().Post(server->GatewayUrl() + "Entry", engine::ToJson(EntryRequest{"0.1.0"}));
    ASSERT_TRUE(Pump([&] { return entry->done(); }));
    ASSERT_TRUE(entry->succeeded()) << entry->error();
    client->UseEntry(engine::FromJson<EntryResponse>(entry->body()));
    SignIn();

    scene = engine::World::Main().NewScene("MainScene");
    root = engine::Template::Find("views/ViewRoot")->Instantiate(nullptr, scene);
    controller = ViewController::instance.Get();
    loading = LoadingLayer::instance.Get();
    if (gameAssets) assets = managers->AddRoot("Assets")->AddComponent<AssetManager>();
  }

  void TearDown() override {
    if (assets) {
      assets->GetNode()->DestroyNow();
      assets = nullptr;
      // The manager had the views read through it: the later tests of this program read them from the content.
      ViewController::SetViewSource([](const std::string& name) { return engine::Template::Find("views/" + name); });
    }
    engine::World::Main().Clear();
    engine::Lifetime::EndFrame();
    engine::Localization::Main().Reset();
    ViewServices::Main().Reset();
    engine::ui::EventSystem::Main().SetInputEnabled(true);
    server.reset();
    if (drawing) engine::ui::UiSystem::Main().Attach(nullptr, nullptr);
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }

  fs::path Tables() const { return shippedWorld ? packed / "tables" : Fixtures() / "tables"; }

  static void LoadTexts(const fs::path& file) {
    auto texts = std::make_shared<engine::LanguageSource>("screens");
    texts->ImportCsv(engine::ReadFile(file).value_or(""));
    engine::Localization::Main().Reset();
    engine::Localization::Main().AddSource(texts);
  }

  // A guest's log-in, the player record, the sample tables and the run-time indexes, in start-up order.
  void SignIn() {
    bool ended = false;
    account->LoginWithCustomId([&](const LoginResult&, bool) { ended = true; },
                               [&](const BackendError& error) {
                                 ended = true;
                                 ADD_FAILURE() << "log-in failed: " << error.report;
                               });
    ASSERT_TRUE(Pump([&] { return ended; }));
    ASSERT_TRUE(Await(account->InitPlayerData(PlayfabConstants::AuthType::Guest, {})));
    StaticData::TitleDataTexts texts;
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<PlayfabConstants::TitleDataType*>(nullptr));
    for (const auto& kind : kinds.entries) {
      if (auto text = engine::ReadFile(Tables() / (std::string(kind.name) + ".json"))) {
        texts.insert_or_assign(static_cast<PlayfabConstants::TitleDataType>(kind.value), *text);
      }
    }
    client->StaticDataPool().SetTitleData(texts, engine::WallClock::NowSeconds());
    Rebuild();
  }

  // The run-time indexes again, as after a start-up.
  void Rebuild() { Await(gameData->OnGameInitializeCompleted()); }

  ::PlayfabPlayer& Player() { return client->Player(); }

  // An amount of a currency in the player's record on this side only.
  void SetCurrency(const std::string& id, int64_t amount) {
    auto currency = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
    currency->currencyId = id;
    currency->amount = amount;
    Player().Currencies().insert_or_assign(id, currency);
  }
  // The same amount on the server's record and the player's, so that a purchase there sees it.
  void Grant(const std::string& id, int64_t amount) {
    server->database().Transaction([&] {
      Server::PlayerStore store(server->database(), Player().PlayerId());
      store.Load();
      auto& currencies = store.Player().currency;
      if (!currencies) currencies.emplace();
      std::erase_if(*currencies, [&](const auto& currency) { return currency && currency->currencyId == id; });
      auto currency = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
      currency->currencyId = id;
      currency->amount = amount;
      currencies->push_back(currency);
      store.Save(Player().PlayerId());
    });
    SetCurrency(id, amount);
  }

  // Frames, with the HTTP client polled between them, so that replies land while the game runs.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::HttpClient::Shared().Poll();
      engine::World::Main().Step(1.0 / 60);
    }
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames until `done` (or ten seconds of wall time).
  template <class Done>
  bool StepUntil(Done done, double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }

  template <class Done>
  bool Pump(Done done, double seconds = 10) {
    return PumpReplies(done, seconds);
  }
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(StepUntil([&] { return task.IsDone(); })) << "the operation did not end";
    if constexpr (!std::is_void_v<T>) return task.Result();
  }

  // A view of the given id once its set-up has run and it shows.
  template <class V>
  V* OpenStatic(int id, ViewData data = {}) {
    (void)ViewController::ShowStaticView(id, std::move(data));
    StepUntil([id] { return ViewController::GetStaticView<V>(id) != nullptr; });
    StepSeconds(0.8);
    return ViewController::GetStaticView<V>(id);
  }
  template <class V>
  V* OpenPopup(int id, ViewData data = {}) {
    (void)ViewController::ShowPopupView(id, std::move(data));
    StepUntil([id] { return ViewController::GetPopupView<V>(id) != nullptr; });
    StepSeconds(0.8);
    return ViewController::GetPopupView<V>(id);
  }

  // A node's box on the screen, in pixels, with `min` at its top-left.
  static engine::ui::UiRect OnScreen(engine::Node* node) {
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect local = rect->Rect();
    const engine::Affine2 toScreen = rect->ToScreen();
    const engine::Vector2 a = toScreen.Apply(local.min), b = toScreen.Apply(local.Max());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(a.x - b.x), std::abs(a.y - b.y)}};
  }

  engine::Image Save(const std::string& name) {
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
    fs::create_directories(folder);
    const std::string path = (folder / ("screens-" + name + ".png")).string();
    engine::ui::UiSystem::Main().SavePicture(path);
    return engine::Image::Load(path);
  }

  static inline fs::path packed;
  fs::path home;
  std::unique_ptr<Server::LocalServer> server;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Scene* managers = nullptr;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;
  PlayfabManager* client = nullptr;
  AccountManager* account = nullptr;
  QvGameDataManager* gameData = nullptr;
  ViewController* controller = nullptr;
  LoadingLayer* loading = nullptr;
};

// The same, drawn.
class ScreensPicture : public ScreensTest {
 protected:
  void SetUp() override {
    drawing = true;
    ScreensTest::SetUp();
  }
};

// The shipped world drawn at the window shape the test is given (`INSTANTIATE_TEST_SUITE_P` names the shapes);
// `Shape()` names it in the pictures' file names ("1280x720").
class ShapedPicture : public ScreensTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    shippedWorld = true;
    windowSize = GetParam();
    ScreensTest::SetUp();
  }
  std::string Shape() const { return std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)); }
};

}  // namespace screenstest
