// Bars and counting numbers: animated rises, immediate updates that stop an older animation, counts that end
// on their target, and hidden labels that take the target at once.
#include "PlayedSounds.h"
#include "ViewFixture.h"
#include "platform/base/Random.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"
#include "views/widgets/SetClick.h"

namespace viewtest {
namespace {

class WidgetTest : public ViewTest {
 protected:
  BarEx* MakeBar() {
    Node* node = Layer(controller->UIRoot.Get(), "Bar");
    auto* fill = node->AddComponent<ui::Image>();
    fill->type = ui::ImageType::Filled;
    fill->fillAmount = 0;
    auto* bar = node->AddComponent<BarEx>();
    bar->front = fill;
    bar->fullImage = node->AddChild("Full");
    bar->fullImage->SetActive(false);
    return bar;
  }
  NumberTextAnimation* MakeNumber(const std::string& shown) {
    Node* node = Layer(controller->UIRoot.Get(), "Number");
    node->AddComponent<ui::Label>()->text = shown;
    return node->AddComponent<NumberTextAnimation>();
  }
};

TEST_F(WidgetTest, ABarHoldsThenFillsAndShowsItsFullImage) {
  BarEx* bar = MakeBar();
  bar->lerpUp = true;
  bar->ValueUpdate(1.4f, false, 0);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 0);  // still holding
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 1);
  EXPECT_TRUE(bar->fullImage->ActiveSelf());
  // A fall with lerpDown clear is drawn at once.
  bar->ValueUpdate(0.2f);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 0.2f);
}

TEST_F(WidgetTest, AnImmediateUpdateStopsTheRunningAnimation) {
  BarEx* bar = MakeBar();
  bar->lerpUp = true;
  bar->ValueUpdate(0.9f);
  StepSeconds(0.4);
  bar->ValueUpdate(0.1f, true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0.1f);
  EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(WidgetTest, ASecondAnimatedUpdateJumpsToTheFirstTarget) {
  BarEx* bar = MakeBar();
  bar->lerpUp = true;
  bar->ValueUpdate(0.5f);
  Step();
  bar->ValueUpdate(0.8f);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 0.5f);
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(bar->front->fillAmount, 0.8f);
}

TEST_F(WidgetTest, ANumberCountsToItsTargetAndShowsZeroForNegatives) {
  NumberTextAnimation* number = MakeNumber("1000");
  number->SetNum(1500, "0", -1, 0);
  StepSeconds(0.25);
  const double halfway = *NumberTextAnimation::ParseNumber(number->numberText->Text());
  EXPECT_GT(halfway, 1000);
  EXPECT_LT(halfway, 1500);
  StepSeconds(0.4);
  EXPECT_EQ(number->numberText->Text(), "1500");

  NumberTextAnimation* falling = MakeNumber("10");
  falling->SetNum(-5, "0", 0.3f, 0);
  StepSeconds(0.25);
  StepSeconds(0.2);
  EXPECT_EQ(falling->numberText->Text(), "0");
}

TEST_F(WidgetTest, AHiddenNumberTakesItsTargetAtOnce) {
  NumberTextAnimation* number = MakeNumber("42");
  number->GetNode()->SetActive(false);
  number->SetNum(77, "0", -1, 0);
  number->GetNode()->SetActive(true);
  EXPECT_EQ(number->numberText->Text(), "77");
}

// A count reads the number the label shows: a label with other text fails the call and nothing changes.
TEST_F(WidgetTest, ACountOnALabelThatHoldsNoNumberFailsAndChangesNothing) {
  NumberTextAnimation* number = MakeNumber("--");
  number->ForceSetNum(5, "0");
  number->numberText->SetText("--");
  EXPECT_THROW(number->SetNum(9, "0", -1, 0), std::invalid_argument);
  EXPECT_THROW(number->AddNum(1, "0", -1), std::invalid_argument);
  EXPECT_THROW(number->SetNumRandomAnim(9, "0", 0, 9, 0.3f), std::invalid_argument);
  StepSeconds(0.6);
  EXPECT_EQ(number->numberText->Text(), "--");
  EXPECT_EQ(number->desNum, 5);
  EXPECT_EQ(number->curNum, 5);
}

TEST_F(WidgetTest, AForcedNumberDuringACountBecomesTheCountsTarget) {
  NumberTextAnimation* number = MakeNumber("0");
  number->SetNum(100, "0", 1, 0);
  StepSeconds(0.5);
  number->ForceSetNum(0, "0");  // as the loading page's reset does while an older count runs
  EXPECT_EQ(number->numberText->Text(), "0");
  StepSeconds(0.6);
  EXPECT_EQ(number->numberText->Text(), "0");  // counted towards the new target, not back to 100
  EXPECT_EQ(number->curNum, 0);
}

// The rolled digits are looks: a battle seeds the rules' generator, and a roll must not move its draws.
TEST_F(WidgetTest, ARollingNumberLeavesTheRulesDrawsAlone) {
  engine::Random::Global().Seed(7);
  engine::Random same(7);
  NumberTextAnimation* number = MakeNumber("3");
  number->SetNumRandomAnim(5, "0", 0, 99, 0.3f);
  StepSeconds(0.5);
  EXPECT_EQ(number->numberText->Text(), "5");
  EXPECT_EQ(engine::Random::Global().NextUInt(), same.NextUInt());
}

TEST(NumberFormatTest, PatternsFormatAndReadBack) {
  struct Case {
    double value;
    const char* format;
    const char* shown;
  };
  for (const Case& c : {Case{7.4, "00", "07"}, Case{1234.5, "0", "1235"}, Case{3.14159, "0.0", "3.1"},
                        Case{2.5, "F2", "2.50"}, Case{-3.2, "0", "-3"}}) {
    EXPECT_EQ(NumberTextAnimation::FormatNumber(c.value, c.format), c.shown) << c.format;
    EXPECT_NEAR(*NumberTextAnimation::ParseNumber(c.shown), std::stod(c.shown), 1e-9);
  }
  EXPECT_FALSE(NumberTextAnimation::ParseNumber("Lv. 7"));
}

TEST_F(WidgetTest, AButtonExRunsItsActionOnceForADoubleTap) {
  Node* node = Layer(controller->UIRoot.Get(), "Button");
  node->AddComponent<ui::Image>();
  auto* button = node->AddComponent<ButtonEx>();
  int first = 0, second = 0;
  button->Setup([&] { ++first; });
  button->Setup([&] { ++second; });  // replaces the first action
  button->Press();
  button->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(node->localScale.x, 0.9f, 1e-5);
  StepSeconds(0.35);
  button->Press();
  EXPECT_EQ(second, 2);
  StepSeconds(1);
  EXPECT_NEAR(node->localScale.x, 1.0f, 1e-3);
}

// A click set from code replaces the listeners added before, plays its sound before the action and goes with
// its owner.
TEST_F(WidgetTest, SetClickReplacesTheListenersAndPlaysItsSoundFirst) {
  Node* node = Layer(controller->UIRoot.Get(), "Button");
  node->AddComponent<ui::Image>();
  auto* button = node->AddComponent<ui::Button>();
  Node* owner = Layer(controller->UIRoot.Get(), "Owner");
  std::vector<std::string> ran;
  button->clicked.Add(owner, [&] { ran.push_back("older"); });
  SetClick(*button, owner, [&] { ran.push_back("plain"); });
  SetClick(*button, owner, UiSound::ConfirmClick, [&] { ran.push_back("sounded"); });
  const std::vector<UiSound> sounds = PlayedSounds([&] { button->Press(); });
  EXPECT_EQ(ran, std::vector<std::string>{"sounded"});
  EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::ConfirmClick});

  SetClick(*button, owner, [&] { ran.push_back("quiet"); });
  EXPECT_TRUE(PlayedSounds([&] { button->Press(); }).empty());
  EXPECT_EQ(ran.back(), "quiet");

  owner->Destroy();
  Step(1);
  ran.clear();
  button->Press();
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace viewtest
