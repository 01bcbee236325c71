// The tutorial manager and its deck popup: when a tutorial template should start, what starting and completing
// one does to the manager and the player's completed list, paging through a deck that must be seen whole (both
// ways of paging), and the step tables of the first tutorial.
#include "screens/ScreensHarness.h"

#include <functional>

#include "core/player/PlayerRecords.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/lists/SnapPager.h"
#include "platform/ui/widgets/Button.h"
#include "screens/tutorial/ShowTutorialDeck_PopupView_V2.h"
#include "screens/tutorial/TutorialStepData.h"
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
    if (!Player().Tutorial()) Player().Tutorial() = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Tutorial>();
    Player().Tutorial()->tutiorialCompleted.push_back(id);
  }
  ShowTutorialDeck_PopupView_V2* Deck() {
    return ViewController::GetPopupView<ShowTutorialDeck_PopupView_V2>(ViewIdentifier::ShowTutorialDeck_PopupView_V2);
  }
  // The lobby tutorial's deck of three pages, to be seen whole; `closed` counts its close callbacks.
  ShowTutorialDeck_PopupView_V2* OpenLobbyDeck(int& closed) {
    BaseTutorial* lobby = Prototype("views/around/tutorials/Lobby");
    if (!lobby) return nullptr;
    lobby->ShowDeck(0, {}, [&closed] { ++closed; });
    StepUntil([&] { return Deck() != nullptr; });
    StepSeconds(0.6);
    return Deck();
  }
  static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button->GetNode()->ActiveSelf(); }
  TutorialManagerV2* manager = nullptr;
};

TEST_F(TutorialTest, TriggerRuleFollowsTheCompletedList) {
  BaseTutorial* lobby = Prototype("views/around/tutorials/Lobby");
  BaseTutorial* naming = Prototype("views/around/tutorials/Naming");
  ASSERT_TRUE(lobby && naming);
  ASSERT_FALSE(Player().Tutorial() && !Player().Tutorial()->tutiorialCompleted.empty());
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
  ASSERT_TRUE(Player().Tutorial());
  EXPECT_EQ(Player().Tutorial()->tutiorialCompleted, std::vector<std::string>{"EnterName"});
  manager->TutorialComplete(tutorial);
  StepSeconds(1);
  EXPECT_EQ(Player().Tutorial()->tutiorialCompleted, std::vector<std::string>{"EnterName"});
  // The server keeps it: after a fresh read of the player data the tutorial does not trigger again.
  auto data = Await(client->GetPlayerDataAZ({"tutorial"}));
  ASSERT_TRUE(data);
  EXPECT_FALSE(Prototype("views/around/tutorials/Naming")->ShouldTutorialTrigger(true));
}

TEST_F(TutorialTest, ADeckToBeSeenWholeShowsCloseOnlyOnItsLastPage) {
  int closed = 0;
  auto* deck = OpenLobbyDeck(closed);
  ASSERT_NE(deck, nullptr);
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
  Prototype("views/around/tutorials/Lobby")->ShowDeck(5, {}, [&] { ++closed; });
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

// Switches the deck popup's template to the older paging while it lives.
class OlderPaging {
 public:
  OlderPaging() {
    auto made = engine::Template::Find("views/ShowTutorialDeck_PopupView_V2");
    popup_ = made->Prototype()->GetComponent<ShowTutorialDeck_PopupView_V2>();
    popup_->useV3SnapPage = false;
  }
  ~OlderPaging() { popup_->useV3SnapPage = true; }

 private:
  ShowTutorialDeck_PopupView_V2* popup_;
};

// Drags across the pager by a share of its width (negative: to the left, towards the next page).
void DragPager(engine::ui::SnapPager* pager, float share, int frames, const std::function<void()>& step) {
  engine::ui::RectTransform* rect = engine::ui::RectOf(pager->GetNode());
  const float width = rect->Size().x;
  const auto screen = rect->ToScreen();
  engine::ui::PointerEvent event;
  event.pressPosition = event.position = screen.Apply({0, 0});
  pager->OnBeginDrag(event);
  for (int i = 1; i <= frames; ++i) {
    event.position = screen.Apply({share * width * float(i) / float(frames), 0});
    pager->OnDrag(event);
    step();
  }
  pager->OnEndDrag(event);
}

// Templates without a controller: with decks the tutorial counts as done once its first deck is up; with
// neither it is done at once. A start while another runs takes its place without completing it.
TEST_F(TutorialTest, TutorialsWithoutAControllerCompleteAndAStartReplacesTheRunningOne) {
  auto* plain = root->AddChild("Plain")->AddComponent<BaseTutorial>();
  plain->tutorialId = "Plain";
  auto* decked = root->AddChild("Decked")->AddComponent<BaseTutorial>();
  decked->tutorialId = "Decked";
  decked->deckCollections = Prototype("views/around/tutorials/Lobby")->deckCollections;

  decked->TutorialStarted();
  EXPECT_EQ(manager->currentTutorial.Get(), decked);
  plain->TutorialStarted();  // replaces the running one, and completes at once
  EXPECT_FALSE(manager->currentTutorial);
  ASSERT_TRUE(Player().Tutorial());
  EXPECT_EQ(Player().Tutorial()->tutiorialCompleted, std::vector<std::string>{"Plain"});
  ASSERT_TRUE(StepUntil([&] { return Deck() != nullptr; }));
  StepSeconds(0.6);
  // The deck is on screen: the tutorial is done before its pages are seen.
  EXPECT_EQ(Player().Tutorial()->tutiorialCompleted, (std::vector<std::string>{"Plain", "Decked"}));
  EXPECT_EQ(decked->GetNode()->Parent(), manager->GetNode());
}

// Lifting controls above the blocker: each gets a canvas one order above the blocker's, a control with a
// canvas of its own stays beneath, and the restore takes the lifted canvases away with the blocker.
TEST_F(TutorialTest, LiftedControlsAreDrawnAboveTheBlockerUntilRestored) {
  auto made = engine::Template::Find("views/around/tutorials/FirstBattle");
  ASSERT_TRUE(made);
  auto* tutorial = made->Instantiate(root)->GetComponent<BaseTutorial>();
  ASSERT_TRUE(tutorial && tutorial->goUIBlocker);
  const engine::ui::Canvas* blockerCanvas = tutorial->cBlockerCanvas.Get();
  ASSERT_EQ(blockerCanvas, tutorial->goUIBlocker->GetComponent<engine::ui::Canvas>());
  ASSERT_NE(blockerCanvas, nullptr);
  engine::Node* card = root->AddChild("Card");
  engine::Node* own = root->AddChild("OwnCanvas");
  auto* ownCanvas = own->AddComponent<engine::ui::Canvas>();
  ownCanvas->sortingOrder = -3;
  tutorial->SetForceFocusUI({card, own});
  EXPECT_TRUE(tutorial->goUIBlocker->ActiveSelf());
  auto* lifted = card->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting);
  EXPECT_EQ(lifted->sortingLayer, blockerCanvas->sortingLayer);
  EXPECT_EQ(lifted->sortingOrder, blockerCanvas->sortingOrder + 1);
  EXPECT_EQ(ownCanvas->sortingOrder, -3);
  ASSERT_EQ(tutorial->curForceUIs.size(), 1u);
  tutorial->RestoreForceFocusUI();
  Step();
  EXPECT_EQ(card->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(own->GetComponent<engine::ui::Canvas>(), ownCanvas);
  EXPECT_TRUE(tutorial->curForceUIs.empty());
  EXPECT_FALSE(tutorial->goUIBlocker->ActiveSelf());
}

TEST_F(TutorialTest, TheOlderPagingLaysPagesSideBySideAndTheDeckFollowsItsPager) {
  OlderPaging older;
  int closed = 0;
  auto* deck = OpenLobbyDeck(closed);
  ASSERT_NE(deck, nullptr);
  engine::ui::SnapPager* pager = deck->horizontalScrollSnap.Get();
  ASSERT_TRUE(pager && deck->deckList);
  EXPECT_TRUE(pager->GetNode()->ActiveSelf());
  EXPECT_FALSE(deck->sharpCutDeckList->ActiveSelf());
  ASSERT_EQ(deck->deckList->ChildCount(), 3u);
  const float width = engine::ui::RectOf(pager->GetNode())->Size().x;
  ASSERT_GT(width, 0);
  for (size_t i = 0; i < 3; ++i) {
    engine::Node* page = deck->deckList->Child(i);
    EXPECT_TRUE(page->ActiveSelf());  // every page stays shown; the pager moves them
    EXPECT_FLOAT_EQ(engine::ui::RectOf(page)->OffsetMin().x, float(i) * width);
  }
  // Next steps the pager, whose move the deck follows.
  deck->btnNext->Press();
  StepSeconds(0.5);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(pager->Position(), 1);
  EXPECT_EQ(deck->curIndex, 1);
  EXPECT_FLOAT_EQ(engine::ui::RectOf(deck->deckList.Get())->AnchoredPosition().x, -width);
  EXPECT_FALSE(Shown(deck->btnPrev));
  EXPECT_FALSE(Shown(deck->btnClose));
  // A drag of most of a page to the left settles on the last page: close appears.
  DragPager(pager, -0.7f, 6, [&] { Step(); });
  StepSeconds(0.5);
  EXPECT_EQ(deck->curIndex, 2);
  EXPECT_FLOAT_EQ(pager->Position(), 2);
  EXPECT_TRUE(Shown(deck->btnClose));
  EXPECT_FALSE(Shown(deck->btnNext));
  // A short slow drag back springs back to where it was; past the last page it cannot go.
  DragPager(pager, 0.2f, 30, [&] { Step(); });
  StepSeconds(0.5);
  EXPECT_EQ(deck->curIndex, 2);
  deck->btnNext->Press();
  EXPECT_EQ(pager->CurrentPage(), 2);
  deck->btnPrev->Press();
  StepSeconds(0.5);
  EXPECT_EQ(deck->curIndex, 1);
  EXPECT_TRUE(Shown(deck->btnClose));  // seen whole: close stays
  deck->btnClose->Press();
  StepSeconds(0.5);
  EXPECT_EQ(closed, 1);
}

TEST_F(TutorialTest, StepTablesReadEveryStepAndAMissingTableIsNone) {
  const auto data = engine::FromJson<TutorialStepData>(R"({
    "tutorialDataDict": {
      "3": {"overlayTemplate": "views/around/tutorials/Overlay", "battleStep": "UseCard", "allowUseCardIndex": [0],
            "dialogueBeforeImage": [{"id": "T_1", "item": {"bgType": "Clear", "position": "Narrator",
                                     "textList": ["Tap the card."], "flashOnScreen": {"isActivate": true, "maxAlpha": 0.5}}}],
            "imageFrameDataList": [{"imageFrameTitleKey": "A", "imageFrameDescKey": "B", "imageFrameImageKey": "C"}]},
      "1": {"uploadToServer": true}
    },
    "topCardList": [2]})");
  ASSERT_EQ(data.tutorialDataDict.size(), 2u);
  EXPECT_EQ(data.tutorialDataDict.begin()->first, 3);  // kept in the order written
  const TutorialStep* step = data.Step(3);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->battleStep, TutorialBattleStep::UseCard);
  EXPECT_EQ(step->overlayTemplate, "views/around/tutorials/Overlay");
  ASSERT_EQ(step->dialogueBeforeImage.size(), 1u);
  EXPECT_EQ(step->dialogueBeforeImage[0].item.position, DialogueItem::DialogueCharPosition::Narrator);
  EXPECT_EQ(step->dialogueBeforeImage[0].item.bgType, BGType::Clear);
  EXPECT_FLOAT_EQ(step->dialogueBeforeImage[0].item.flashOnScreen.maxAlpha, 0.5f);
  EXPECT_EQ(step->dialogueBeforeImage[0].item.flashOnScreen.loopCount, 1);
  ASSERT_EQ(step->imageFrameDataList.size(), 1u);
  EXPECT_EQ(step->imageFrameDataList[0].imageFrameImageKey, "C");
  EXPECT_TRUE(data.Step(1)->uploadToServer);
  EXPECT_TRUE(data.Step(1)->allowUseCardIndex.empty());
  EXPECT_EQ(data.Step(2), nullptr);
  EXPECT_EQ(data.topCardList, std::vector<int32_t>{2});
  EXPECT_EQ(TutorialStepData::Load("NoSuchTutorial"), nullptr);
}

class TutorialPicture : public ShapedPicture {
 protected:
  void SetUp() override {
    ShapedPicture::SetUp();
    managers->AddRoot("TutorialManagerV2")->AddComponent<TutorialManagerV2>();
  }
};

TEST_P(TutorialPicture, LobbyDeck) {
  auto made = engine::Template::Find("views/around/tutorials/Lobby");
  ASSERT_TRUE(made && made->Prototype());
  made->Prototype()->GetComponent<BaseTutorial>()->ShowDeck(0, {}, {});
  StepSeconds(1);
  Save("around-" + Shape() + "-tutorial-deck");
  // Back on the middle page once every page was seen: both arrows and the close button, none over another.
  auto* deck =
      ViewController::GetPopupView<ShowTutorialDeck_PopupView_V2>(ViewIdentifier::ShowTutorialDeck_PopupView_V2);
  ASSERT_NE(deck, nullptr);
  deck->btnNext->Press();
  deck->btnNext->Press();
  deck->btnPrev->Press();
  StepSeconds(0.5);
  const auto next = engine::ui::RectOf(deck->btnNext->GetNode())->WorldCorners();
  for (const auto& other : {deck->btnPrev, deck->btnClose}) {
    ASSERT_TRUE(other->GetNode()->ActiveSelf());
    const auto corners = engine::ui::RectOf(other->GetNode())->WorldCorners();
    EXPECT_TRUE(corners[2].x <= next[0].x || corners[0].x >= next[2].x) << other->GetNode()->Name();
  }
  Save("around-" + Shape() + "-tutorial-deck-middle");
}

TEST_P(TutorialPicture, LobbyDeckPagedTheOlderWay) {
  OlderPaging older;
  auto made = engine::Template::Find("views/around/tutorials/Lobby");
  ASSERT_TRUE(made && made->Prototype());
  made->Prototype()->GetComponent<BaseTutorial>()->ShowDeck(0, {}, {});
  StepSeconds(1);
  auto* deck =
      ViewController::GetPopupView<ShowTutorialDeck_PopupView_V2>(ViewIdentifier::ShowTutorialDeck_PopupView_V2);
  ASSERT_NE(deck, nullptr);
  // Caught half-way through a drag to the second page.
  engine::ui::SnapPager* pager = deck->horizontalScrollSnap.Get();
  engine::ui::RectTransform* rect = engine::ui::RectOf(pager->GetNode());
  engine::ui::PointerEvent event;
  event.pressPosition = event.position = rect->ToScreen().Apply({0, 0});
  pager->OnBeginDrag(event);
  event.position = rect->ToScreen().Apply({-0.4f * rect->Size().x, 0});
  pager->OnDrag(event);
  Step();
  Save("around-" + Shape() + "-tutorial-deck-older-paging");
  pager->OnEndDrag(event);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
