// The lobby opened as the start-up road opens it: filled from the signed-in player, its banners from the
// schedule table, and its buttons each leading to their page.
#include "ScreensHarness.h"
#include "app/assets/AssetManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Timeline.h"
#include "platform/localization/Localization.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/items/ResinController.h"
#include "screens/lobby/LobbyBanner.h"
#include "screens/lobby/LobbyEventEntry.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/lobby/NoticeAnnouncement_View_V2.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/visuals/SmallVisuals.h"

namespace screenstest {
namespace {

class LobbyTest : public ScreensTest {};

// The banners and the lobby character come through the asset manager.
class LobbyWithAssets : public LobbyTest {
 protected:
  LobbyWithAssets() { gameAssets = true; }
};

TEST_F(LobbyWithAssets, ShowsThePlayerAndOnlyTheBannersInTheirWindow) {
  Player().PlayerName() = "Ann_B";
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  PlayerInfoBlock* info = lobby->GetPlayerInfoBlock();
  EXPECT_EQ(info->_textPlayerName->Text(), "Ann_B");
  EXPECT_EQ(info->_textPlayerId->Text(), "ID: " + Player().PlayerDisplayId());
  EXPECT_EQ(info->_txtPlayerLv->Text(), "01");
  // Two banners of three are in their window (the third starts in the future); one dot each.
  EXPECT_EQ(lobby->bannerDatas.size(), 3u);
  EXPECT_EQ(lobby->lobbyBannerScrollViewV4->ShownCount(), 2);
  EXPECT_EQ(lobby->dotController->dotItemControllers.size(), 2u);
  // Their pictures are the asset manager's, in the language shown.
  EXPECT_TRUE(
      AssetManager::Instance()->bannerDict.contains(LocalizationUtils::GetI2CurrenctLanguageCode() + "/Banner_Story"));
  EXPECT_TRUE(lobby->bannerDatas[0].bannerSprite);
  // The default lobby character, and the first entrance ran to its end.
  EXPECT_EQ(lobby->_displayCharacterId, "045");
  EXPECT_TRUE(lobby->isFirstTimeOpened);
  // Resin with no record shows its cap; free crystal shows the player's amount and no maximum.
  EXPECT_EQ(lobby->resinController->txtResin->Text(), std::to_string(lobby->resinController->curAmount));
  EXPECT_EQ(lobby->CUR00003Controller->curCurrencyId, "CUR00003");
}

TEST_F(LobbyTest, MailMarkFollowsUnrewardedMail) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  for (auto& [id, mail] : Player().Mails()) mail->rewarded = true;
  lobby->RefreshNotice();
  EXPECT_FALSE(lobby->imgMailBoxAlert->ActiveSelf());
  auto mail = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mail>();
  mail->mailId = "M1";
  Player().Mails().insert_or_assign("M1", mail);
  // Re-enabled after the first entrance, the lobby recomputes the mark.
  lobby->GetNode()->SetActive(false);
  lobby->GetNode()->SetActive(true);
  EXPECT_TRUE(lobby->imgMailBoxAlert->ActiveSelf());
}

// Back from a page that changed a balance, the lobby's counters show it at once.
TEST_F(LobbyTest, BackFromAPageTheCountersShowTheBalancesNow) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  auto& crystals = Player().Currencies()["CUR00003"];
  ASSERT_TRUE(crystals);
  const int64_t before = crystals->amount;
  lobby->GetNode()->SetActive(false);
  crystals->amount = before + 50;
  lobby->GetNode()->SetActive(true);
  EXPECT_EQ(lobby->CUR00003Controller->txtResin->Text(), std::to_string(before + 50));
}

// Over the game's asset manager: the lobby shown again under a closed page lets go of the atlases the pages
// loaded.
// The entrances are the template's timelines: the flash-in fades the panels in while the character slides in
// from the right and settles, and ends in the first-entrance hook; the fade-in without the character's move
// fades the panels alone and leaves the first entrance to the flash-in.
TEST_F(LobbyTest, TheEntrancesAreTheTemplatesTimelines) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  ASSERT_NE(lobby->playableDirector, nullptr);
  StepSeconds(1);  // the entrance of its opening has played
  engine::Node* content = lobby->GetNode()->Find("Content");
  ASSERT_NE(content, nullptr);
  auto* panels = content->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(panels, nullptr);
  auto* figure = engine::ui::RectOf(lobby->goCharacter.Get());
  auto* skeleton = engine::ui::RectOf(lobby->goSkeleton.Get());
  const float figureRest = figure->at.x, skeletonRest = skeleton->at.x;

  // As a fresh lobby, asked for the entrance without the move: the character stays, the hook does not run.
  lobby->isFirstTimeOpened = false;
  lobby->PlayShowLobbyAnimationWithoutCharacterMove();
  ASSERT_NE(lobby->playableDirector->Asset(), nullptr);
  EXPECT_EQ(lobby->playableDirector->Asset()->Data().name, "LobbyV3FadeInWithoutCharacterMove");
  StepSeconds(0.3);
  EXPECT_GT(panels->alpha, 0.1f);
  EXPECT_LT(panels->alpha, 0.9f);
  EXPECT_FLOAT_EQ(figure->at.x, figureRest);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(panels->alpha, 1);
  EXPECT_FALSE(lobby->playableDirector->IsPlaying());
  EXPECT_FALSE(lobby->isFirstTimeOpened);

  lobby->PlayShowLobbyAnimation();
  EXPECT_EQ(lobby->playableDirector->Asset()->Data().name, "LobbyV3FlashInAllOpen");
  StepSeconds(0.2);
  EXPECT_LT(panels->alpha, 0.9f);
  EXPECT_GT(figure->at.x, figureRest + 1) << "the character comes in from the right";
  EXPECT_GT(skeleton->at.x, skeletonRest + 1);
  EXPECT_FALSE(lobby->isFirstTimeOpened);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panels->alpha, 1);
  EXPECT_FLOAT_EQ(figure->at.x, figureRest);
  EXPECT_FLOAT_EQ(skeleton->at.x, skeletonRest);
  EXPECT_TRUE(lobby->isFirstTimeOpened);
}

TEST_F(LobbyWithAssets, ShownAgainTheLobbyLetsGoOfLoadedAtlases) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  ASSERT_TRUE(Await(assets->GetSpriteAtlas("Tenacity")));
  EXPECT_FALSE(assets->spriteAtlasDict.empty());
  lobby->GetNode()->SetActive(false);
  lobby->GetNode()->SetActive(true);
  EXPECT_TRUE(assets->spriteAtlasDict.empty());
  // An atlas asked for again is loaded again.
  EXPECT_TRUE(Await(assets->GetSpriteAtlas("Tenacity")));
}

// The lobby stands on the story background "022" through the asset manager, and hands the notice popup the
// address of the notice page.
TEST_F(LobbyWithAssets, TheLobbyStandsOnTheDefaultStoryBackground) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  ASSERT_TRUE(lobby->_backgroundHandler && lobby->_backgroundHandler->_imgBackground);
  EXPECT_EQ(lobby->_backgroundHandler->_backgroundID, "022");
  EXPECT_TRUE(lobby->_backgroundHandler->_imgBackground->IsEnabled());
  EXPECT_EQ(lobby->_backgroundHandler->_imgBackground->sprite, "art/dialogue/022");
  EXPECT_EQ(lobby->noticeUrl, NoticeAnnouncement_View_V2::DefaultUrl());
  EXPECT_NE(lobby->noticeUrl.find("notice_main/"), std::string::npos);
}

// Without a lobby character stored, character 045 stands in the lobby, loaded through the asset manager (its
// animated portrait, else its still one).
TEST_F(LobbyWithAssets, TheLobbyCharacterIsLoadedThroughTheAssetManager) {
  engine::SettingsStore::Shared().Delete("LobbyCharacter");
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  EXPECT_EQ(lobby->_displayCharacterId, "045");
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  const bool animated = lobby->goSkeleton && lobby->goSkeleton->ActiveSelf();
  if (animated) {
    EXPECT_TRUE(assets->characterPortraitSpineDict.contains("0450"));
    ASSERT_TRUE(lobby->spCharacter);
    EXPECT_NE(lobby->spCharacter->Data(), nullptr);
    EXPECT_FALSE(lobby->goCharacter->ActiveSelf());
  } else {
    ASSERT_TRUE(lobby->goCharacter && lobby->goCharacter->ActiveSelf());
    EXPECT_TRUE(lobby->imgCharacter->IsEnabled());
  }
}

TEST_F(LobbyTest, ComingSoonButtonsNeverOpenTheirPages) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  int clicks = 0;
  ViewServices::Main().playSound = [&](UiSound sound) { clicks += sound == UiSound::Click; };
  for (auto* button : {lobby->btnQuest.Get(), lobby->btnReward.Get(), lobby->btnExpand.Get(), lobby->btnForge.Get()}) {
    button->Press();
    StepSeconds(0.6);
    EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2));
    ViewController::CloseAllPopUpView();
    StepSeconds(0.5);
  }
  EXPECT_EQ(clicks, 4);
}

// Over the shipped world and its texts.
class ShippedLobbyTest : public LobbyTest {
 protected:
  ShippedLobbyTest() { shippedWorld = true; }
};

// Every word of the event entry follows the language, its kind as well as its name.
TEST_F(ShippedLobbyTest, TheEventEntryReadsInTheLanguageShown) {
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("zh-HK"));
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  ASSERT_TRUE(lobby->eventController);
  engine::Node* kind = lobby->eventController->GetNode()->FindDeep("Kind");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetComponent<engine::ui::Label>()->Text(), "活動");
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("en"));
  EXPECT_EQ(kind->GetComponent<engine::ui::Label>()->Text(), "Event");
}

class LobbyPicture : public ScreensPicture {
 protected:
  LobbyPicture() { gameAssets = true; }
};

TEST_F(LobbyPicture, Lobby) {
  Player().PlayerName() = "Ann";
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  StepSeconds(1.5);
  Save("lobby");
}

}  // namespace
}  // namespace screenstest
