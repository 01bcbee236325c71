// The tutorial manager and its deck popup: when a tutorial template should start, what starting and completing
// one does to the manager and the player's completed list, and paging through a deck that must be seen whole.
#include "screens/ScreensHarness.h"

#include "core/player/PlayerRecords.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "screens/tutorial/ShowTutorialDeck_PopupView_V2.h"
#include "screens/tutorial/Tutorials.h"

namespace screenstest {
namespace {

class TutorialTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    manager = managers->AddRoot("TutorialManagerV2")->AddComponent<TutorialManagerV2>();
  }
  BaseTutorial* Prototype(const std::string& address) {
    auto made = engine::Template::Find(address);
    return made && made->Prototype() ? made->Prototype()->GetComponent<BaseTutorial>() : nullptr;
  }
  void Complete(const std::string& id) {
    if (!Player().tutorial) Player().tutorial = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Tutorial>();
    Player().tutorial->tutiorialCompleted.push_back(id);
  }
  ShowTutorialDeck_PopupView_V2* Deck() {
    return ViewController::GetPopupView<ShowTutorialDeck_PopupView_V2>(ViewIdentifier::ShowTutorialDeck_PopupView_V2);
  }
  static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button->GetNode()->ActiveSelf(); }
  TutorialManagerV2* manager = nullptr;
};

TEST_F(TutorialTest, TriggerRuleFollowsTheCompletedList) {
  BaseTutorial* lobby = Prototype("views/around/tutorials/Lobby");
  BaseTutorial* naming = Prototype("views/around/tutorials/Naming");
  ASSERT_TRUE(lobby && naming);
  ASSERT_FALSE(Player().tutorial && !Player().tutorial->tutiorialCompleted.empty());
  // A new player: the default-timed one triggers, the one that waits for the first battle does not.
  EXPECT_TRUE(lobby->ShouldTutorialTrigger(false));
  EXPECT_FALSE(naming->ShouldTutorialTrigger(false));
  EXPECT_TRUE(naming->ShouldTutorialTrigger(true));  // as a follow-up it runs whatever its timing
  Complete("FirstBattle");
  EXPECT_TRUE(naming->ShouldTutorialTrigger(false));
  Complete("EnterName");
  EXPECT_FALSE(naming->ShouldTutorialTrigger(false));
  EXPECT_FALSE(naming->ShouldTutorialTrigger(true));
  // The view framework asks through the hooks the manager installed.
  EXPECT_TRUE(ViewServices::Main().tutorials.shouldTrigger(lobby->GetNode()));
}

TEST_F(TutorialTest, CompletingReportsOnceAndLeavesTheManagerIdle) {
  auto made = engine::Template::Find("views/around/tutorials/Naming");
  ASSERT_TRUE(made);
  engine::Node* tutorialObject = made->Instantiate(root);
  auto* tutorial = tutorialObject->GetComponent<BaseTutorial>();
  manager->TutorialStart(tutorialObject);
  EXPECT_EQ(manager->currentTutorial.Get(), tutorial);
  EXPECT_EQ(tutorialObject->Parent(), manager->GetNode());
  manager->TutorialComplete(tutorial);
  EXPECT_FALSE(manager->currentTutorial);
  ASSERT_TRUE(Player().tutorial);
  EXPECT_EQ(Player().tutorial->tutiorialCompleted, std::vector<std::string>{"EnterName"});
  manager->TutorialComplete(tutorial);
  StepSeconds(1);
  EXPECT_EQ(Player().tutorial->tutiorialCompleted, std::vector<std::string>{"EnterName"});
  // The server keeps it: after a fresh read of the player data the tutorial does not trigger again.
  auto data = Await(client->GetPlayerDataAZ({"tutorial"}));
  ASSERT_TRUE(data);
  EXPECT_FALSE(Prototype("views/around/tutorials/Naming")->ShouldTutorialTrigger(true));
}

TEST_F(TutorialTest, ADeckToBeSeenWholeShowsCloseOnlyOnItsLastPage) {
  BaseTutorial* lobby = Prototype("views/around/tutorials/Lobby");
  ASSERT_TRUE(lobby);
  int closed = 0;
  lobby->ShowDeck(0, {}, [&] { ++closed; });
  ASSERT_TRUE(StepUntil([&] { return Deck() != nullptr; }));
  StepSeconds(0.6);
  auto* deck = Deck();
  EXPECT_EQ(deck->totalDeck, 3);
  EXPECT_FALSE(Shown(deck->btnClose));
  EXPECT_FALSE(Shown(deck->btnPrev));
  EXPECT_TRUE(Shown(deck->btnNext));
  deck->btnNext->Press();
  EXPECT_FALSE(Shown(deck->btnPrev));  // only forward until the last page was reached
  deck->btnNext->Press();
  EXPECT_EQ(deck->curIndex, 2);
  EXPECT_TRUE(Shown(deck->btnClose));
  EXPECT_FALSE(Shown(deck->btnNext));
  deck->btnPrev->Press();
  EXPECT_TRUE(Shown(deck->btnClose));
  EXPECT_TRUE(Shown(deck->btnPrev));
  deck->btnClose->Press();
  StepSeconds(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Deck(), nullptr);
  // An index past the decks opens nothing.
  lobby->ShowDeck(5, {}, [&] { ++closed; });
  StepSeconds(0.5);
  EXPECT_EQ(Deck(), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(TutorialTest, AMismatchedDeckClosesAndStillLetsTheTutorialGoOn) {
  BaseTutorial::DeckCollection deck;
  deck.decks = {"art/backgrounds/BG_001", "art/backgrounds/BG_022"};
  deck.i2LocTutorialTitle = {"Lobby_1"};
  deck.i2LocTutorialDesc = {"Lobby_1"};
  int closed = 0;
  (void)ViewController::ShowPopupView(
      ViewIdentifier::ShowTutorialDeck_PopupView_V2,
      ShowTutorialDeck_PopupView_V2::ShowTutorialDeck_PopupView_V2_Data(deck, {}, [&] { ++closed; }));
  StepSeconds(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Deck(), nullptr);
}

class TutorialPicture : public ScreensTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    shippedWorld = true;
    windowSize = GetParam();
    ScreensTest::SetUp();
    managers->AddRoot("TutorialManagerV2")->AddComponent<TutorialManagerV2>();
  }
  std::string Shape() const { return std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)); }
};

TEST_P(TutorialPicture, LobbyDeck) {
  auto made = engine::Template::Find("views/around/tutorials/Lobby");
  ASSERT_TRUE(made && made->Prototype());
  made->Prototype()->GetComponent<BaseTutorial>()->ShowDeck(0, {}, {});
  StepSeconds(1);
  Save("around-" + Shape() + "-tutorial-deck");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
