// The settings popup over the game-flow and sound managers: every change applies at once and is stored where
// the next start reads it; reset restores the defaults and leaves the language alone.
#include "screens/ScreensHarness.h"

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/lobby/GameSettingMenu_PopupView_V2.h"
#include "screens/settings/GameSettingPopUp_V2.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/Toggles.h"

namespace screenstest {
namespace {

class SettingsTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    engine::Node* node = managers->AddRoot("GameManagers");
    game = node->AddComponent<MainGameManager>();
    sound = node->AddComponent<SoundManager>();
    Step(2);
  }
  GameSettingPopUp_V2* Open() { return OpenPopup<GameSettingPopUp_V2>(ViewIdentifier::GameSettingPopupView_V2); }
  template <class Page>
  Page* PageOf(GameSettingPopUp_V2* popup) {
    for (auto& page : popup->settingContent) {
      if (auto* found = dynamic_cast<Page*>(page.Get())) return found;
    }
    return nullptr;
  }
  engine::SettingsStore& Stored() { return engine::SettingsStore::Shared(); }
  MainGameManager* game = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SettingsTest, SoundPageShowsFirstAndVolumesApplyAtOnceAndAreStoredOnClose) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  auto* soundPage = PageOf<GS_Sound>(popup);
  ASSERT_NE(soundPage, nullptr);
  EXPECT_TRUE(soundPage->GetNode()->ActiveSelf());
  EXPECT_FALSE(PageOf<GS_Game>(popup)->GetNode()->ActiveSelf());
  EXPECT_EQ(soundPage->bgmVolText->Text(), "50%");

  soundPage->BGMSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(sound->bgmVol(), 0.25f);
  EXPECT_EQ(soundPage->bgmVolText->Text(), "25%");
  // Switching effects off empties its slider and volume, and stores the switch at once.
  soundPage->SFXToggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(sound->sfxVol(), 0);
  EXPECT_FALSE(soundPage->SFXSlider->interactable);
  EXPECT_EQ(Stored().GetInt("enableSfx", 1), 0);
  popup->BackButtonClick();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Stored().GetFloat("bgmVol", -1), 0.25f);
  EXPECT_FLOAT_EQ(Stored().GetFloat("sfxVol", -1), 0);
}

// The battle menu's generic reader gives what the sound manager stored under the setting's name, a kind's default for
// an absent key, and nothing (with an error) for a kind the store does not keep.
TEST_F(SettingsTest, TheGenericReaderReadsASettingByItsName) {
  Stored().Delete("bgmVol");
  Stored().Delete("enableVo");
  Stored().Delete("language");
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<float>(GameSetting::bgmVol), "0.0");
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<int>(GameSetting::enableVo), "0");
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<std::string>(GameSetting::language), "");
  sound->bgmVol(0.75f);
  sound->SaveSoundVol();
  sound->enableVO(false);
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<float>(GameSetting::bgmVol), "0.75");
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<int>(GameSetting::enableVo), "0");
  sound->enableVO(true);
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<int>(GameSetting::enableVo), "1");
  engine::LogCapture log;
  EXPECT_EQ(GameSettingMenu_PopupView_V2::GetSetting<double>(GameSetting::bgmVol), "");
  EXPECT_TRUE(log.Contains("wrong type"));
}

TEST_F(SettingsTest, FrameRateAndLanguageApplyAndResetRestoresEverythingButTheLanguage) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  popup->tabButon[0]->Press();
  StepSeconds(0.2);
  auto* gamePage = PageOf<GS_Game>(popup);
  ASSERT_TRUE(gamePage->GetNode()->ActiveSelf());
  EXPECT_TRUE(gamePage->frameRateBtns[0]->IsOn());
  int clicks = 0;
  ViewServices::Main().playSound = [&](UiSound played) { clicks += played == UiSound::Click; };
  gamePage->frameRateBtns[1]->SetIsOn(true);
  EXPECT_EQ(game->frameRate(), 60);
  EXPECT_EQ(Stored().GetInt("_frameRate", 0), 60);
  EXPECT_EQ(clicks, 2);  // the toggle turned off and the one turned on
  // The new language re-localizes every text once.
  int localized = 0;
  const auto counting = engine::Localization::Main().onLocalize.Add(popup, [&] { ++localized; });
  gamePage->languageBtns[1]->SetIsOn(true);
  engine::Localization::Main().onLocalize.Remove(counting);
  EXPECT_EQ(localized, 1);
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  EXPECT_EQ(engine::Localization::Main().Translate("Settings/Title_Text"), "設定");
  gamePage->gameSpdToggle->SetIsOn(true);
  gamePage->autoBattlToggle->SetIsOn(true);
  EXPECT_TRUE(game->auto2xSpd());
  EXPECT_TRUE(game->autoBattle());
  PageOf<GS_Graphic>(popup)->tgPostProcessing->SetIsOn(true);
  EXPECT_TRUE(game->graphicPostProcessing());

  popup->resetBtn->Press();
  EXPECT_EQ(game->frameRate(), 30);
  EXPECT_EQ(Stored().GetInt("_frameRate", 0), 30);
  EXPECT_FALSE(game->auto2xSpd());
  EXPECT_FALSE(game->autoBattle());
  EXPECT_FALSE(game->graphicPostProcessing());
  EXPECT_FLOAT_EQ(sound->bgmVol(), 0.5f);
  EXPECT_TRUE(sound->enableBGM());
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  engine::Localization::Main().SetLanguage("English");

  // The next start reads what was stored.
  game->frameRate(60);
  engine::Node* again = managers->AddRoot("Again");
  auto* fresh = again->AddComponent<MainGameManager>();
  Step(2);
  EXPECT_EQ(fresh->frameRate(), 60);
}

// The game-services group shows its link button until the log-in names a linked account, then the bound one
// only; no Apple linking is offered.
TEST_F(SettingsTest, ALinkedAccountShowsOnlyTheBoundButton) {
  account->playfabLoginResult->gameServicesInfo.reset();
  account->playfabLoginResult->appleSubjectId = "001apple";
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  auto* accountPage = PageOf<GS_Account>(popup);
  EXPECT_TRUE(accountPage->goGoogle->ActiveSelf());
  EXPECT_TRUE(accountPage->btnGoogle->GetNode()->ActiveSelf());
  EXPECT_FALSE(accountPage->btnGoogleBound->GetNode()->ActiveSelf());
  EXPECT_FALSE(accountPage->goApple) << "the page has no Apple group";

  account->playfabLoginResult->gameServicesInfo = Ulmar::Korvex::GameServicesAccountInfo{"", "Player G1", "g-1"};
  accountPage->ContentSetup();
  EXPECT_TRUE(accountPage->btnGoogleBound->GetNode()->ActiveSelf());
  EXPECT_FALSE(accountPage->btnGoogle->GetNode()->ActiveSelf());
}

// With the game's asset manager, through which localized pictures load.
class SettingsWithAssets : public SettingsTest {
 protected:
  void SetUp() override {
    gameAssets = true;
    SettingsTest::SetUp();
  }
};

// The crest of the settings follows the language at once: the shipped English plate, the Chinese seal once
// Chinese is chosen, the plate again after. Each picture is a load of the asset manager's general cache, and the
// closed popup gives every one of them back.
TEST_F(SettingsWithAssets, TheCrestIsThePictureOfTheLanguageShown) {
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  engine::Node* crest = popup->GetNode()->FindDeep("Crest");
  ASSERT_NE(crest, nullptr);
  auto* image = crest->GetComponent<engine::ui::Image>();
  ASSERT_NE(image, nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(image->sprite, "art/loc/en/SettingsCrest");
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("zh-HK"));
  StepSeconds(0.2);
  EXPECT_EQ(image->sprite, "art/loc/zh-HK/SettingsCrest");
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("en"));
  StepSeconds(0.2);
  EXPECT_EQ(image->sprite, "art/loc/en/SettingsCrest");
  const std::string english = engine::Format(assets->LanguagePackSpritePath, "en", "SettingsCrest");
  const std::string chinese = engine::Format(assets->LanguagePackSpritePath, "zh-HK", "SettingsCrest");
  EXPECT_TRUE(assets->assetDict_V2.contains(english));
  EXPECT_TRUE(assets->assetDict_V2.contains(chinese));
  popup->GetNode()->DestroyNow();
  EXPECT_FALSE(assets->assetDict_V2.contains(english));
  EXPECT_FALSE(assets->assetDict_V2.contains(chinese));
}

class SettingsPicture : public ShapedPicture {
 protected:
  void SetUp() override {
    ShapedPicture::SetUp();
    engine::Node* node = managers->AddRoot("GameManagers");
    node->AddComponent<MainGameManager>();
    node->AddComponent<SoundManager>();
  }
};

TEST_P(SettingsPicture, SoundAndGamePages) {
  auto* popup = OpenPopup<GameSettingPopUp_V2>(ViewIdentifier::GameSettingPopupView_V2);
  ASSERT_NE(popup, nullptr);
  StepSeconds(0.5);
  Save("around-" + Shape() + "-settings-sound");
  popup->tabButon[0]->Press();
  StepSeconds(0.5);
  Save("around-" + Shape() + "-settings-game");
  popup->tabButon[3]->Press();
  StepSeconds(0.5);
  Save("around-" + Shape() + "-settings-account");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SettingsPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
