// The first-generation screens and their client against the real local services: the screens' harness
// (a guest signed in to the current backend, the interface root) with the first-generation managers placed
// and, when asked, the device account signed in at the local identity provider.
#pragma once

#include "../screens/ScreensHarness.h"

#include "app/saves/DeviceSaves.h"
#include "app/start/MainGameManager.h"
#include "app/ui/Dialogs.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/AuthenticationManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/base/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Label.h"

namespace legacytest {

using namespace screenstest;

class LegacyTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    MainGameManager::GATE_URL = server->GatewayUrl();
    sink = engine::Log::SetSink([this](const engine::LogRecord& record) { lines.push_back(record.text); });
  }
  void TearDown() override {
    engine::Log::SetSink(sink);
    ScreensTest::TearDown();
  }

  // The managers, and the device account signed in with its profile read.
  bool SignInDevice() {
    legacy::FirstGenerationServices::Place();
    return Await(legacy::FirstGenerationServices::Ready());
  }
  // The managers without a session.
  void PlaceWithoutSession() {
    engine::Node* node = engine::World::Main().PersistentScene()->AddRoot("Legacy");
    node->AddComponent<GameSaveManager>();
    node->AddComponent<legacy::AuthenticationManager>();
    node->AddComponent<legacy::AWSLambdaManager>();
    GameSaveManager::instance->playerProfile = std::make_shared<legacy::PlayerProfile>();
  }

  // The open first-generation message dialogs.
  std::vector<CommonDialog*> Dialogs() {
    std::vector<CommonDialog*> found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (auto* dialog = node->GetComponent<CommonDialog>()) found.push_back(dialog);
      for (const auto& child : node->Children()) walk(child.get());
    };
    for (const auto& top : scene->Roots()) walk(top.get());
    return found;
  }
  std::string DialogText(CommonDialog* dialog) {
    return dialog && dialog->contentLabel ? std::string(dialog->contentLabel->Text()) : std::string();
  }
  // The body of the last request sent to the route, as the client logged it.
  std::string SentBody(const std::string& route) {
    const std::string marker = "SendWebRequestSendWebRequest ";
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (line->rfind(marker, 0) != 0) continue;
      const size_t lineBreak = line->find('\n');
      const std::string url = line->substr(marker.size(), lineBreak - marker.size());
      if (url.size() >= route.size() && url.compare(url.size() - route.size(), route.size(), route) == 0)
        return line->substr(lineBreak + 1);
    }
    return {};
  }

  // A route's answer, once it came.
  struct Answer {
    bool came = false;
    bool success = false;
    engine::Json node;
  };
  legacy::AWSLambdaManager::Callback Into(Answer& answer) {
    return [&answer](bool success, const legacy::JsonNode& node) { answer = {true, success, node.value}; };
  }

  engine::LogSink sink;
  std::vector<std::string> lines;
};

// The same, drawn at the window shapes a player meets; a suite of it is instantiated with
// LEGACY_PICTURE_SHAPES and saves its pictures with the shape in their names.
class LegacyPicture : public LegacyTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = {float(GetParam().first), float(GetParam().second)};
    LegacyTest::SetUp();
  }
  std::string Shape() const { return std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
};

inline std::string ShapeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
  return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

#define LEGACY_PICTURE_SHAPES(Suite)                                                                     \
  INSTANTIATE_TEST_SUITE_P(Shapes, Suite, ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}), \
                           ::legacytest::ShapeName)

}  // namespace legacytest
