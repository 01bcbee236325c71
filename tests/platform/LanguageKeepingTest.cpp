// The chosen language kept across runs: a choice is written, a preview is not, the next run starts in the kept
// language, and a kept language that no source has (a damaged or outdated file) leaves the game in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/localization/LanguageKeeping.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class LanguageKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("korvex-language-" + engine::NewGuidText());
    fs::create_directories(folder);
    store = std::make_unique<engine::SettingsStore>(folder / "settings");
    LoadTexts();
  }
  void TearDown() override {
    engine::LanguageKeeping::End();
    engine::Localization::Main().Reset();
    store.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static void LoadTexts() {
    auto source = std::make_shared<engine::LanguageSource>("built-in");
    source->ImportCsv(
        "Key,Type,Desc,English [en],Chinese (Traditional) [zh-HK]\n"
        "Menu/Language_Text,Text,,Language,語言\n");
    engine::Localization::Main().AddSource(source);
  }

  // A new run: the texts loaded again and the settings read again from the file.
  bool Relaunch() {
    engine::LanguageKeeping::End();
    engine::Localization::Main().Reset();
    LoadTexts();
    store->Reload();
    return engine::LanguageKeeping::Begin(*store);
  }

  fs::path folder;
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(LanguageKeepingTest, AChosenLanguageIsTheNextRunsLanguage) {
  auto& localization = engine::Localization::Main();
  EXPECT_FALSE(engine::LanguageKeeping::Begin(*store));
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");

  ASSERT_TRUE(localization.SetLanguage("Chinese (Traditional)"));
  EXPECT_EQ(store->GetText(engine::LanguageKeeping::kKey), "zh-HK");

  EXPECT_TRUE(Relaunch());
  EXPECT_EQ(localization.CurrentLanguageCode(), "zh-HK");
  EXPECT_EQ(localization.Translate("Menu/Language_Text"), "語言");

  // Back to English is a choice like any other.
  ASSERT_TRUE(localization.SetLanguage("en"));
  EXPECT_TRUE(Relaunch());
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");
}

TEST_F(LanguageKeepingTest, APreviewIsShownButNotKept) {
  auto& localization = engine::Localization::Main();
  engine::LanguageKeeping::Begin(*store);
  ASSERT_TRUE(localization.PreviewLanguage("zh-HK"));
  EXPECT_EQ(localization.CurrentLanguageCode(), "zh-HK");
  EXPECT_FALSE(store->Has(engine::LanguageKeeping::kKey));
  EXPECT_FALSE(Relaunch());
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");
}

TEST_F(LanguageKeepingTest, NothingIsKeptOutsideARun) {
  auto& localization = engine::Localization::Main();
  engine::LanguageKeeping::Begin(*store);
  engine::LanguageKeeping::End();
  ASSERT_TRUE(localization.SetLanguage("zh-HK"));
  EXPECT_FALSE(store->Has(engine::LanguageKeeping::kKey));
}

TEST_F(LanguageKeepingTest, AnUnknownKeptLanguageLeavesEnglishQuietly) {
  for (const char* kept : {"tlh", "", "Klingon"}) {
    SCOPED_TRACE(kept);
    store->SetText(engine::LanguageKeeping::kKey, kept);
    engine::LogCapture log;
    EXPECT_FALSE(Relaunch());
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "en");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
  }
}

}  // namespace
