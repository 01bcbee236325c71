// The profile over the lobby, and renaming from it: the warnings that keep the input open, the name on both
// screens after a rename, and the limits of the name-entry page.
#include "screens/ScreensHarness.h"

#include "server/Database.h"

#include "app/assets/AssetManager.h"
#include "platform/animation/Timeline.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/settings/AccountProfile_View_V2.h"
#include "screens/settings/PlayerNaming.h"
#include "screens/story/StoryDialogManager.h"
#include "screens/story/StoryDialog_View_V2.h"
#include "screens/team/widgets/CharacterPortraitController.h"
#include "views/panels/Panels.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

class ProfileTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
  }
  GeneralInput_Popup_View_V2* Input() {
    return ViewController::GetPopupView<GeneralInput_Popup_View_V2>(ViewIdentifier::GeneralInput_Popup_View_V2);
  }
  // Types a name into the open rename popup and confirms it.
  void Submit(const std::string& name) {
    ASSERT_NE(Input(), nullptr);
    Input()->_inputField->text = name;
    Input()->_btnConfirm->Press();
    StepSeconds(0.8);
  }
  std::string WarningText() {
    auto* warning = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
    return warning ? warning->_message->Text() : std::string();
  }
};

TEST_F(ProfileTest, ShowsTheCountsAndDashesForTheArena) {
  Player().LoginDay() = 3;
  auto* profile = OpenPopup<AccountProfile_View_V2>(ViewIdentifier::AccountProfile_View_V2);
  ASSERT_NE(profile, nullptr);
  auto* record = profile->_playerAchievementBlock.Get();
  EXPECT_EQ(record->_textTeam->Text(), std::to_string(Player().Characters().size()));
  EXPECT_EQ(record->_textActiveDay->Text(), "3");
  EXPECT_EQ(record->_textStage->Text(), "-");
  for (auto* text : {&profile->_playerPvpInfoBlock->_textRank, &profile->_playerPvpInfoBlock->_textWinRate}) {
    EXPECT_EQ((*text)->Text(), "-");
  }
  auto* emblem = profile->_playerPvpInfoBlock->playerPvpRankImage.Get();
  EXPECT_EQ(emblem->GetRankImage(3), "art/around/rank_3");
  EXPECT_EQ(emblem->GetRankImage(9), "art/around/rank_3");  // none of that level: the last
  EXPECT_TRUE(profile->_playerInfoBlock->_changeIcon->ActiveSelf());
  // The card fades in on its timeline.
  ASSERT_TRUE(profile->_director && profile->_director->Asset());
  EXPECT_EQ(profile->_director->Asset()->Data().name, "AccountProfileFadeIn");
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(profile->GetNode()->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
}

TEST_F(ProfileTest, RenameWarnsKeepsTheTextAndThenRenamesBothScreens) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  auto* profile = OpenPopup<AccountProfile_View_V2>(ViewIdentifier::AccountProfile_View_V2);
  ASSERT_NE(profile, nullptr);
  profile->_playerInfoBlock->_btnIcon->Press();
  StepSeconds(0.8);

  Submit("");
  EXPECT_EQ(WarningText(), "Please enter a name.");
  ASSERT_NE(Input(), nullptr);
  EXPECT_TRUE(Input()->_btnConfirm->interactable);
  ViewController::ClosePopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  StepSeconds(0.5);
  Submit("ABCDEFGHIJKLMNOP");  // 16 units
  EXPECT_FALSE(WarningText().empty());
  ASSERT_NE(Input(), nullptr);
  EXPECT_EQ(Input()->_inputField->text, "ABCDEFGHIJKLMNOP");
  ViewController::ClosePopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  StepSeconds(0.5);

  Submit("Commander Rook7");  // 15 units pass, and the default name is no obstacle here
  ASSERT_TRUE(StepUntil([&] { return Input() == nullptr; }));
  EXPECT_EQ(Player().PlayerName(), "Commander Rook7");
  EXPECT_EQ(profile->_playerInfoBlock->_textPlayerName->Text(), "Commander Rook7");
  EXPECT_EQ(lobby->GetPlayerInfoBlock()->_textPlayerName->Text(), "Commander Rook7");
  EXPECT_TRUE(profile->_playerNamingAction->OnSuccessfulEvent.empty());
  // The server keeps it.
  bool stored = false;
  for (const auto& [key, value] : server->database().PlayerRows(Player().PlayerId())) {
    stored |= value.find("Commander Rook7") != std::string::npos;
  }
  EXPECT_TRUE(stored);

  // Back: the card fades out on its timeline, the lobby's fade-in without the character's move starts at once,
  // and the profile closes a second later.
  profile->BackButtonClick();
  ASSERT_TRUE(lobby->playableDirector && lobby->playableDirector->Asset());
  EXPECT_EQ(lobby->playableDirector->Asset()->Data().name, "LobbyV3FadeInWithoutCharacterMove");
  EXPECT_TRUE(lobby->playableDirector->IsPlaying());
  ASSERT_TRUE(profile->_director && profile->_director->Asset());
  EXPECT_EQ(profile->_director->Asset()->Data().name, "AccountProfileFadeOut");
  StepSeconds(0.5);
  auto* card = profile->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(card, nullptr);
  EXPECT_GT(card->alpha, 0.1f);
  EXPECT_LT(card->alpha, 0.9f);
  StepSeconds(0.2);
  EXPECT_FALSE(lobby->playableDirector->IsPlaying()) << "the lobby's fade-in has ended";
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::AccountProfile_View_V2));
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::AccountProfile_View_V2));
}

// The story beneath plays the shipped script, which it loads through the game's asset manager.
class ProfileStoryTest : public ProfileTest {
 protected:
  void SetUp() override {
    gameAssets = true;
    ProfileTest::SetUp();
  }
};

TEST_F(ProfileStoryTest, TheNameEntryPageNamesTheStoryBeneathAndThePlayer) {
  StroyViewData story(StoryChapter::Chapter1, "Story_1_1_3_before_0", nullptr);
  auto* dialog = OpenPopup<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2, story);
  ASSERT_TRUE(dialog && dialog->storyManager);
  int ended = 0;
  auto* page =
      OpenPopup<EnterName_View>(ViewIdentifier::EnterName_View, EnterName_View::EnterNameViewData{[&] { ++ended; }});
  ASSERT_NE(page, nullptr);
  // Nothing typed yet: the page opens with its confirm disabled.
  EXPECT_FALSE(page->ComfirmButton->interactable);
  page->tmp_inputField->SetText("Commander");
  EXPECT_FALSE(page->ComfirmButton->interactable);
  page->tmp_inputField->SetText("Vesper");
  ASSERT_TRUE(page->ComfirmButton->interactable);
  page->ComfirmButton->Press();
  EXPECT_EQ(dialog->storyManager->PlayerName(), "Vesper");
  ASSERT_TRUE(StepUntil([&] { return ended == 1; }));
  EXPECT_EQ(Player().PlayerName(), "Vesper");
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::EnterName_View));
}

// The card stands on the story background "022", loaded through the asset manager.
TEST_F(ProfileStoryTest, TheCardStandsOnTheDefaultStoryBackground) {
  auto* profile = OpenPopup<AccountProfile_View_V2>(ViewIdentifier::AccountProfile_View_V2);
  ASSERT_NE(profile, nullptr);
  StepSeconds(0.5);
  ASSERT_TRUE(profile->_backgroundHandler && profile->_backgroundHandler->_imgBackground);
  EXPECT_EQ(profile->_backgroundHandler->_backgroundID, "022");
  EXPECT_TRUE(profile->_backgroundHandler->_imgBackground->IsEnabled());
  EXPECT_EQ(profile->_backgroundHandler->_imgBackground->sprite, "art/dialogue/022");
}

TEST(NameLimits, TheTwoFlowsCountUtf16Units) {
  EXPECT_EQ(Utf16Length("Ann"), 3u);
  EXPECT_EQ(Utf16Length("指揮官"), 3u);
  EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji, a surrogate pair
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"", false}, {"Commander", false}, {"commander", true}, {"ABCDEFGHIJKLMN", true}, {"ABCDEFGHIJKLMNO", false}};
  for (const auto& c : cases) EXPECT_EQ(EnterName_View::IsAcceptableName(c.name), c.accepted) << c.name;
}

class ProfilePicture : public ShapedPicture {
 protected:
  void SetUp() override {
    // The portrait loads the lobby character's figure through the game's asset manager.
    gameAssets = true;
    ShapedPicture::SetUp();
  }
};

TEST_P(ProfilePicture, ProfileAndRename) {
  Player().PlayerName() = "Rook";
  auto* profile = OpenPopup<AccountProfile_View_V2>(ViewIdentifier::AccountProfile_View_V2);
  ASSERT_NE(profile, nullptr);
  StepSeconds(1);
  // The lobby character moves: its figure is shown, not the still picture.
  EXPECT_TRUE(profile->_characterPortrait->spCharacter->GetNode()->ActiveSelf());
  EXPECT_FALSE(profile->_characterPortrait->_charPortraitImg->GetNode()->ActiveSelf());
  Save("around-" + Shape() + "-profile");
  profile->_playerInfoBlock->_btnIcon->Press();
  StepSeconds(1);
  Save("around-" + Shape() + "-rename");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProfilePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
