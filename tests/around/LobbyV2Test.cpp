// The second-generation lobby: the player's panel with the level in three digits, its quest and achievement
// buttons opening their pages, a button that is not there yet answering coming soon, and the screen drawn.
#include "screens/ScreensHarness.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/around/Lobby_View_V2.h"
#include "screens/lobby/LobbyBannerScrollView.h"
#include "screens/quests/Achievement_View_V2.h"
#include "screens/quests/Quest_View_V2.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizedImages.h"
#include "views/visuals/SmallVisuals.h"

namespace screenstest {
namespace {

class LobbyV2Test : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    // The banners' pictures come through the asset manager, as in the game.
    gameAssets = true;
    ScreensTest::SetUp();
  }
};

TEST_F(LobbyV2Test, ShowsThePlayerAndLeadsToQuestsAndAchievements) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->txtPlayerName->Text(), Player().PlayerName());
  EXPECT_EQ(lobby->txtId->Text(), Player().PlayerDisplayId());
  EXPECT_EQ(lobby->txtPlayerLv->Text(), "001");
  EXPECT_EQ(lobby->txtClaimP->Text(), "100%");
  // One dot a banner; the first glows, the others stay dim after they started.
  StepSeconds(0.2);
  ASSERT_GE(lobby->bannerDotControllers.size(), 2u);
  const auto color = [&](size_t i) { return lobby->bannerDotControllers[i]->imgDot->color; };
  EXPECT_EQ(color(0), lobby->bannerDotControllers[0]->bannerDotGlowMaterial.color);
  EXPECT_EQ(color(1), lobby->bannerDotControllers[1]->defaultSpriteMaterial.color);
  lobby->UpdateBannerDot(1);
  EXPECT_EQ(color(0), lobby->bannerDotControllers[0]->defaultSpriteMaterial.color);
  EXPECT_EQ(color(1), lobby->bannerDotControllers[1]->bannerDotGlowMaterial.color);

  lobby->btnQuest->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::GetStaticView<Quest_View_V2>(ViewIdentifier::Quest_View_V2); }));
  StepSeconds(1);
  ViewController::GetStaticView<Quest_View_V2>(ViewIdentifier::Quest_View_V2)->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::Quest_View_V2); }));
  StepSeconds(0.5);

  lobby->btnAchievement->Press();
  ASSERT_TRUE(StepUntil(
      [] { return ViewController::GetStaticView<Achievement_View_V2>(ViewIdentifier::Achievement_View_V2); }, 15));
  StepSeconds(1);
  ViewController::GetStaticView<Achievement_View_V2>(ViewIdentifier::Achievement_View_V2)->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::Achievement_View_V2); }));
  StepSeconds(0.5);

  lobby->btnMailBox->Press();
  EXPECT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2); }));
}

// Enabled again, the lobby sets its banners up anew and starts its music with them in place; the dots made the
// first time stay.
TEST_F(LobbyV2Test, ReenabledItSetsTheBannersUpBeforeTheMusic) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  StepSeconds(0.5);
  ASSERT_TRUE(lobby->isBannerInit);
  const size_t dots = lobby->bannerDotControllers.size();
  ASSERT_GE(dots, 2u);
  std::vector<std::pair<std::string, size_t>> played;  // the music, and the banners set up when it started
  ViewServices& services = ViewServices::Main();
  const auto before = services.playMusic;
  services.playMusic = [&](const std::string& music, bool) { played.emplace_back(music, lobby->bannerDatas.size()); };
  lobby->GetNode()->SetActive(false);
  lobby->GetNode()->SetActive(true);
  const bool started = StepUntil([&] { return !played.empty(); });
  services.playMusic = before;
  ASSERT_TRUE(started);
  EXPECT_EQ(played.front().first, "BGM_Lobby");
  EXPECT_GE(played.front().second, 2u);
  EXPECT_EQ(lobby->bannerDotControllers.size(), dots);
}

// The show animation fires the panels' animator trigger "ShowLobby" (they fade in) and plays the entrance
// timeline (Ilse slides in); the hide animation fires "HideLobby", and the panels stay away until shown again.
// The lobby character, always 045, comes through the asset manager as its animated portrait.
TEST_F(LobbyV2Test, TheCharacterIsLoadedThroughTheAssetManager) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  StepSeconds(0.5);
  EXPECT_TRUE(AssetManager::Instance()->characterPortraitSpineDict.contains("0450"));
  ASSERT_TRUE(lobby->spCharacter);
  EXPECT_NE(lobby->spCharacter->Data(), nullptr);
}

TEST_F(LobbyV2Test, ShowAndHideAreTheAnimatorAndTheTimeline) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby && lobby->animator && lobby->playableDirector);
  StepSeconds(1);
  auto* panels = lobby->animator->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(panels, nullptr);
  auto* figure = engine::ui::RectOf(lobby->imgCharacter->GetNode());
  const float rest = figure->at.x;
  EXPECT_FLOAT_EQ(panels->alpha, 1);

  lobby->PlayHideLobbyAnimation();
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panels->alpha, 0);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(panels->alpha, 0) << "hidden until shown again";

  lobby->PlayShowLobbyAnimation();
  ASSERT_NE(lobby->playableDirector->Asset(), nullptr);
  EXPECT_EQ(lobby->playableDirector->Asset()->Data().name, "LobbyV2FlashInAllOpen");
  StepSeconds(0.25);
  EXPECT_GT(panels->alpha, 0.1f);
  EXPECT_LT(panels->alpha, 0.9f);
  EXPECT_GT(figure->at.x, rest + 1) << "Ilse comes in from the right";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panels->alpha, 1);
  EXPECT_FLOAT_EQ(figure->at.x, rest);
}

// The banner strip moves on every five seconds while nobody holds it, wraps from the last banner to the first,
// and keeps the page dots on the banner in the middle; a drag puts the next move off by a whole five seconds.
// The developer's sequence asks for a name on the first generation's popup and ends only once it has closed.
TEST_F(LobbyV2Test, TheDebugSequenceWaitsForTheNamePopupToClose) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  auto sequence = lobby->DebugQueue();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::NameInput_Panel); }));
  StepSeconds(0.5);
  EXPECT_FALSE(sequence.IsDone());
  ViewController::ClosePopupView(ViewIdentifier::NameInput_Panel);
  ASSERT_TRUE(StepUntil([&] { return sequence.IsDone(); }));
}

TEST_F(LobbyV2Test, TheBannerStripMovesOnByItselfAndADragPutsItOff) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  LobbyBannerScrollView* strip = lobby->lobbyBannerScrollView.Get();
  ASSERT_TRUE(strip);
  StepSeconds(0.2);
  strip->_nextBannerTime = 0;
  const int count = strip->ItemCount();
  ASSERT_GE(count, 2);
  EXPECT_TRUE(strip->canvasGroup->interactable);
  // Nothing is selected until the first advance, which selects the banner the strip stands on; every later one
  // moves on.
  EXPECT_EQ(strip->SelectedBanner(), -1);
  const auto glowing = [&] {
    for (size_t i = 0; i < lobby->bannerDotControllers.size(); ++i) {
      const auto& dot = *lobby->bannerDotControllers[i];
      if (dot.imgDot->color == dot.bannerDotGlowMaterial.color) return static_cast<int>(i);
    }
    return -1;
  };
  StepSeconds(4.5);
  EXPECT_EQ(strip->SelectedBanner(), -1);
  StepSeconds(1);
  EXPECT_EQ(strip->SelectedBanner(), 0);
  EXPECT_EQ(strip->Position(), 0);
  EXPECT_EQ(glowing(), 0);
  strip->_nextBannerTime = 0;
  for (int expected = 1; expected <= count; ++expected) {
    StepSeconds(4.5);
    EXPECT_EQ(strip->SelectedBanner(), (expected - 1) % count);
    StepSeconds(1);
    EXPECT_EQ(strip->SelectedBanner(), expected % count) << "after move " << expected;
    EXPECT_EQ(glowing(), expected % count);
  }
  // Held for three seconds and let go: the next move comes five seconds after the release.
  StepSeconds(3);
  strip->dragBegan.Raise();
  StepSeconds(3);
  strip->dragEnded.Raise();
  StepSeconds(4.5);
  EXPECT_EQ(strip->SelectedBanner(), 0);
  StepSeconds(1);
  EXPECT_EQ(strip->SelectedBanner(), 1);
}

// A touch on a recruitment banner opens that pool; a banner for any other page does nothing here.
TEST_F(LobbyV2Test, OnlyARecruitmentBannerLeadsAnywhere) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  LobbyBannerScrollView* strip = lobby->lobbyBannerScrollView.Get();
  StepSeconds(0.2);
  strip->_nextBannerTime = 0;
  ASSERT_GE(strip->ItemCount(), 2);
  const auto pressShown = [&] {
    auto* cell = dynamic_cast<LobbyBannerScrollViewCell*>(strip->CellFor(strip->SelectedBanner()));
    ASSERT_TRUE(cell && cell->button);
    cell->button->Press();
  };
  strip->SelectCell(1);
  StepSeconds(0.5);
  ASSERT_NE(strip->CellFor(1), nullptr);
  EXPECT_EQ(dynamic_cast<LobbyBannerScrollViewCell*>(strip->CellFor(1))
                ->_bannerCellData.bannerData_V2.bannerSchedule.redirectTarget,
            "Mission_DungeonRun");
  pressShown();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Mission_View_V2));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Gacha_View_V2));

  strip->SelectCell(0);
  StepSeconds(0.5);
  pressShown();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::Gacha_View_V2); }));
  // The recruitment page asks for the player's records as it opens: its reply is awaited, not left in flight
  // when the test ends.
  StepSeconds(2);
}

// The login-reward picture's language source, named after its object, joins the sources when the lobby opens.
class LobbyV2Assets : public LobbyV2Test {
 protected:
  void SetUp() override {
    gameAssets = true;
    LobbyV2Test::SetUp();
  }
};

TEST_F(LobbyV2Assets, TheLoginRewardPictureAddsItsLanguageSource) {
  AssetManager* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  auto source = std::make_shared<engine::LanguageSource>("LoginReward");
  assets->i2LanguageSourceDict["LoginReward"] = source;
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_TRUE(lobby);
  ASSERT_TRUE(lobby->imgLoginReward);
  EXPECT_EQ(lobby->imgLoginReward->GetNode()->Name(), "LoginReward");
  const auto& sources = engine::Localization::Main().Sources();
  EXPECT_EQ(std::count(sources.begin(), sources.end(), source), 1);
  // Opened again, it is not added twice.
  ViewController::ForceClearAllView();
  StepSeconds(0.5);
  ASSERT_TRUE(OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2));
  EXPECT_EQ(std::count(sources.begin(), sources.end(), source), 1);
  engine::Localization::Main().RemoveSource(source.get());
}

class LobbyV2Picture : public ShapedPicture {};

TEST_P(LobbyV2Picture, Home) {
  ASSERT_TRUE(OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2));
  StepSeconds(1.5);
  Save("around-" + Shape() + "-lobby-v2");
  // Half-way through the banner strip's move to its next banner.
  LobbyBannerScrollView* strip =
      ViewController::GetStaticView<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2)->lobbyBannerScrollView.Get();
  strip->_nextBannerTime = strip->nextBannerTimer;
  StepSeconds(0.15);
  Save("around-" + Shape() + "-lobby-v2-banner-moving");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LobbyV2Picture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
