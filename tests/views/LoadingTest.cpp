// The loading overlay: each mode blocks input while it is up, callbacks run when it covers the screen, and a
// dismissal runs its callbacks in order, also when one of them shows the overlay again.
#include "ViewFixture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace viewtest {
namespace {

class LoadingTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Node* percent = loading->loadingPage->AddChild("Percent");
    percent->AddComponent<ui::Label>()->text = "0";
    loading->progressText = percent->AddComponent<NumberTextAnimation>();
    Node* bar = loading->loadingPage->AddChild("Bar");
    auto* fill = bar->AddComponent<ui::Image>();
    fill->type = ui::ImageType::Filled;
    loading->progressBar = bar->AddComponent<BarEx>();
    loading->progressBar->front = fill;
    loading->progressBar->lerpUp = true;
  }
  bool InputOn() const { return ui::EventSystem::Main().InputEnabled(); }
};

TEST_F(LoadingTest, TheSpinnerBlocksInputUntilDismissedAndASecondShowIsIgnored) {
  loading->ShowLitteLoading();
  EXPECT_TRUE(loading->isShowing());
  EXPECT_FALSE(InputOn());
  EXPECT_TRUE(loading->blocker->ActiveSelf());
  bool called = false;
  loading->ShowFullLoading([&] { called = true; });  // ignored, callback and all
  StepSeconds(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::Little);
  loading->Dismiss();
  EXPECT_FALSE(loading->isShowing());
  EXPECT_TRUE(InputOn());
  EXPECT_FALSE(loading->blocker->ActiveSelf());
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::None);
}

// A restart cuts every tween: forcing the overlay down must take a curtain caught half-faded with it, or it
// would cover the new run and take every touch.
TEST_F(LoadingTest, AForcedDismissalTakesDownTheBlackCurtainMidFade) {
  Node* black = Layer(loading->GetNode(), "Black");
  black->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0};
  loading->simpleBlackFadeInOutController = black->AddComponent<SimpleBlackFadeInOutController>();
  loading->simpleBlackFadeInOutController->imgBackground = black->GetComponent<ui::Image>();
  black->SetActive(false);
  loading->ShowSimpleLoading({});
  StepSeconds(0.2);
  ASSERT_TRUE(black->ActiveSelf());
  engine::Tweens::KillAll();
  loading->ForceDismiss();
  EXPECT_FALSE(black->ActiveSelf());
  EXPECT_FALSE(loading->isShowing());
  EXPECT_TRUE(InputOn());
  // The next show fades it in again and a dismissal takes it away as usual.
  bool covered = false;
  loading->ShowSimpleLoading([&] { covered = true; });
  StepSeconds(0.6);
  EXPECT_TRUE(covered);
  loading->Dismiss();
  StepSeconds(0.6);
  EXPECT_FALSE(black->ActiveSelf());
}

TEST_F(LoadingTest, TheFullPageCoversFirstAndFinishesItsProgressWithADismissal) {
  bool covered = false;
  loading->ShowFullLoading([&] { covered = true; });
  EXPECT_FALSE(covered);
  StepSeconds(0.45);
  EXPECT_TRUE(covered);
  loading->ProgressUpdate(1, 0.2f, false, false);  // no dismissal asked
  StepSeconds(1);
  EXPECT_TRUE(loading->isShowing());
  EXPECT_EQ(loading->progressText->numberText->Text(), "100");
  loading->ProgressUpdate(1.5f);  // stored as given; only the property clamps
  StepSeconds(0.45);
  EXPECT_TRUE(loading->isShowing());  // dismissal starts 0.5 s later
  StepSeconds(0.15);
  EXPECT_TRUE(loading->isClosing());
  StepSeconds(0.5);
  EXPECT_FALSE(loading->isShowing());
  EXPECT_FALSE(loading->loadingPage->ActiveSelf());
}

// The percentage and the bar tell one progress: on every frame of a move, short frames and long ones (a battle
// being set up), the label reads the bar's fill, trailing it at most by the one frame that the count, stepped at
// the end of each frame, comes after the drawn bar.
TEST_F(LoadingTest, TheLabelReadsTheBarsFillOnEveryFrameOfAMove) {
  // The page's own bar: rises animated over 0.2 s at once, falls at once.
  loading->progressBar->lerpDuration = 0.2f;
  loading->progressBar->holdDuration = 0;
  loading->progressBar->front->fillAmount = 0;
  loading->ShowFullLoading();
  StepSeconds(0.5);
  const auto shown = [&] { return std::stof(loading->progressText->numberText->Text()); };
  const auto fill = [&] { return loading->progressBar->front->fillAmount * 100; };
  for (const double frame : {1.0 / 60, 0.07, 0.15}) {
    SCOPED_TRACE(frame);
    loading->ProgressUpdate(0, -1, true, false);
    Step();
    loading->ProgressUpdate(0.5f, 0.2f, false, false);
    for (int i = 0; i < 20; ++i) {
      Step(1, frame);
      const float step = static_cast<float>(frame / 0.2 * 50);
      EXPECT_LE(std::abs(shown() - fill()), step + 1) << "frame " << i;
    }
    EXPECT_EQ(loading->progressText->numberText->Text(), "50");
  }
}

TEST_F(LoadingTest, DismissCallbacksRunOnceInOrder) {
  std::vector<std::string> order;
  LoadingLayer::onLoadingDismissed.Add(controller, [&] { order.push_back("event"); });
  loading->ShowFullLoading();
  StepSeconds(0.5);
  loading->SetExtraDismissCallback([&] { order.push_back("extra"); });
  loading->SetProgressEnd([&] { order.push_back("end"); });
  StepSeconds(1.5);
  EXPECT_EQ(order, (std::vector<std::string>{"end", "event", "extra"}));
  loading->ShowLitteLoading();
  loading->Dismiss();
  EXPECT_EQ(order.size(), 4u);  // the event again, the one-shot callbacks not
  LoadingLayer::onLoadingDismissed.RemoveOwner(controller);
}

TEST_F(LoadingTest, AnOverlayShownFromADismissCallbackKeepsItsModeAndIsDismissedNormally) {
  loading->ShowLitteLoading();
  loading->SetExtraDismissCallback([this] { loading->ShowFullLoading(); });
  loading->Dismiss();
  EXPECT_TRUE(loading->isShowing());
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::FullPage);
  StepSeconds(0.5);
  loading->Dismiss();
  StepSeconds(0.5);
  EXPECT_FALSE(loading->isShowing());
  EXPECT_FALSE(loading->loadingPage->ActiveSelf());
  EXPECT_TRUE(InputOn());
}

TEST_F(LoadingTest, EachAnimatedModeWaitsForItsAuthoredClip) {
  const struct {
    LoadingLayer::LoadingMode mode;
    double show, close;  // the lengths of the clips it waits for
  } modes[] = {{LoadingLayer::LoadingMode::FullPage, 0.4, 0.4},
               {LoadingLayer::LoadingMode::Short, 0.25, 0.2},
               {LoadingLayer::LoadingMode::OrganizationFadeInOut, 0.5, 0.5}};
  for (const auto& m : modes) {
    bool covered = false;
    const auto cover = [&covered] { covered = true; };
    if (m.mode == LoadingLayer::LoadingMode::FullPage) loading->ShowFullLoading(cover);
    if (m.mode == LoadingLayer::LoadingMode::Short) loading->ShowShortLoading(cover);
    if (m.mode == LoadingLayer::LoadingMode::OrganizationFadeInOut) loading->ShowOrganizationFadeIn(cover);
    EXPECT_FLOAT_EQ(loading->aniTime, static_cast<float>(m.show));
    StepSeconds(m.show - 0.05);
    EXPECT_FALSE(covered);
    StepSeconds(0.1);
    EXPECT_TRUE(covered);
    loading->Dismiss();
    StepSeconds(m.close - 0.05);
    EXPECT_TRUE(loading->isClosing());
    StepSeconds(0.1);
    EXPECT_FALSE(loading->isShowing());
  }
}

TEST_F(LoadingTest, TheLoadingPagePlaysItsFadeInForwardThenIdlesAndClosesBackwards) {
  engine::Animator* page = loading->animator.Get();
  loading->ShowFullLoading();
  Step();
  EXPECT_EQ(page->CurrentState().name, "FadeIn");
  EXPECT_EQ(page->GetFloat("direction"), 1);
  StepSeconds(0.5);
  EXPECT_EQ(page->CurrentState().name, "Idle");
  loading->Dismiss();
  Step();
  EXPECT_EQ(page->CurrentState().name, "FadeIn");
  EXPECT_EQ(page->GetFloat("direction"), -1);
  EXPECT_GT(page->CurrentState().normalizedTime, 0.9f);  // from its end, backwards
  // A mode animator that has no such clip waits nothing.
  StepSeconds(0.5);
  loading->loadingShort->SetController(
      engine::AnimatorController::Parse(R"({"layers": [{"states": [{"name": "A"}]}]})"));
  bool covered = false;
  loading->ShowShortLoading([&] { covered = true; });
  EXPECT_EQ(loading->aniTime, 0);
  Step();
  EXPECT_TRUE(covered);
}

TEST_F(LoadingTest, TheSwitchPageBlocksOnlyWhileItsCallbackRuns) {
  bool blockedInside = false;
  loading->ShowSwitchPageLoading([&] { blockedInside = !InputOn() && loading->isShowing(); });
  EXPECT_TRUE(blockedInside);
  EXPECT_FALSE(loading->isShowing());
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::None);
}

TEST_F(LoadingTest, ShowingAViewEndsTheOverlay) {
  templates["views/Background_View"] = R"({"Background_View": {"components": {"Background_View": {}}}})";
  loading->ShowLitteLoading();
  (void)ViewController::ShowPopupView(ViewIdentifier::Background_View);
  Step(3);
  EXPECT_FALSE(loading->isShowing());
}

}  // namespace
}  // namespace viewtest
