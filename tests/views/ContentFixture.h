// The real content packed once for the suite, the interface root of the main scene built from its template,
// and the texts the popups need in two languages.
#pragma once

#include <gtest/gtest.h>

#include "PackedContent.h"

#include <unistd.h>
#include <filesystem>

#include "packer/Packer.h"
#include "platform/assets/Assets.h"
#include "platform/input/EventSystem.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace viewtest {

namespace fs = std::filesystem;

// The mounted content is shared by the whole suite, while the scene, texts, input state and view
// services are set up anew for each test.
class ContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    output = testcontent::Packed();
    // Mounting has to come before the first SetUp, which looks up views/ViewRoot in this content.
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(output, &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    // Drops the loaded templates along with the content they came from, so a later suite does not
    // meet them.
    engine::Template::ForgetAll();
  }
  void SetUp() override {
    engine::ui::EventSystem::Main().Reset();
    engine::ui::EventSystem::Main().SetInputEnabled(true);
    engine::ui::UiSystem::Main().SetScreenSize({1920, 1080});
    ViewServices::Main().Reset();
    auto texts = std::make_shared<engine::LanguageSource>("menu");
    texts->ImportCsv(
        "Key,Type,Desc,English [en],Chinese [zh-HK]\n"
        "Menu/Confirm_Text,Text,,Confirm,確認\n"
        "Menu/Cancel_Text,Text,,Cancel,取消\n"
        "Menu/Notice_Text,Text,,Notice,通知\n");
    engine::Localization::Main().Reset();
    engine::Localization::Main().AddSource(texts);
    scene = engine::World::Main().NewScene("MainScene");
    root = engine::Template::Find("views/ViewRoot")->Instantiate(nullptr, scene);
    // Both instances are read after Instantiate, since the objects behind them are built with the
    // root.
    controller = ViewController::instance.Get();
    loading = LoadingLayer::instance.Get();
  }
  void TearDown() override {
    // The objects go first and the frame is ended for them; the texts and services they may use
    // until then are reset afterwards.
    engine::World::Main().Clear();
    engine::Lifetime::EndFrame();
    engine::Localization::Main().Reset();
    ViewServices::Main().Reset();
    engine::ui::EventSystem::Main().SetInputEnabled(true);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(1.0 / 60);
  }
  // Rounds to whole frames at 60 a second: 0.4 gives 24. The 0.5 keeps a product that lands just
  // under a whole number from losing a frame.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  static inline fs::path output;
  engine::Scene* scene = nullptr;
  engine::Node* root = nullptr;
  ViewController* controller = nullptr;
  LoadingLayer* loading = nullptr;
};

}  // namespace viewtest
