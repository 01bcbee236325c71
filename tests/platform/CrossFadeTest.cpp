// A cross-fade to a state: the panels hide by cross-fading to their resting state with no transition time and
// advancing by zero, so the resting pose must be on screen in the same frame, with the state callbacks raised
// once and the other layers left alone. There is no blending: a cross-fade of any length is a cut.
#include <string>
#include <vector>

#include "animation/AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"

namespace {

struct FadingPanel : engine::Component {
  float alpha = 0;
  float glow = 0;
  DESCRIBE(FadingPanel, engine::Component, alpha, glow)
};
DEFINE_DESCRIPTION(FadingPanel)

constexpr const char* kController = R"({
  "name": "Fading",
  "parameters": [{"name": "Show", "type": "trigger"}],
  "clips": [
    {"name": "Fading_Default", "length": 1,
     "curves": [{"component": "FadingPanel", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]}}]},
    {"name": "Fading_Show", "length": 1,
     "curves": [{"component": "FadingPanel", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}]},
    {"name": "Fading_Glow", "length": 2, "loop": true,
     "curves": [{"component": "FadingPanel", "property": "glow", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 2, "value": 2, "inTangent": 1}]}}]}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Default",
     "states": [{"name": "Default", "clip": "Fading_Default"}, {"name": "Show", "clip": "Fading_Show"}],
     "transitions": [{"from": "Default", "to": "Show", "conditions": [{"parameter": "Show", "mode": "if"}]}]},
    {"name": "Glow", "defaultState": "Pulse", "states": [{"name": "Pulse", "clip": "Fading_Glow"}]}
  ]
})";

class CrossFadeTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    node = Root("Panel");
    panel = node->AddComponent<FadingPanel>();
    animator = node->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(kController));
    animator->onStateEnter.Add(node, [this](const std::string& state, int) { calls.push_back("enter " + state); });
    animator->onStateExit.Add(node, [this](const std::string& state, int) { calls.push_back("exit " + state); });
    // Shown, most of the way in. The animator is stepped by hand: the frame loop is not needed here.
    animator->Advance(0.1f);
    animator->SetTrigger("Show");
    for (int i = 0; i < 8; ++i) animator->Advance(0.1f);
    calls.clear();
  }
  engine::Node* node = nullptr;
  FadingPanel* panel = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<std::string> calls;
};

TEST_F(CrossFadeTest, AZeroTimeCrossFadeShowsTheStateInTheSameFrame) {
  ASSERT_EQ(animator->CurrentState().name, "Show");
  ASSERT_GT(panel->alpha, 0.5f);
  const float glow = panel->glow;
  animator->CrossFade("Default", 0);
  animator->Advance(0);
  EXPECT_EQ(animator->CurrentState().name, "Default");
  EXPECT_NEAR(panel->alpha, 0, 1e-5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit Show", "enter Default"}));
  EXPECT_NEAR(panel->glow, glow, 1e-5f);  // another layer is not touched
  // The state stays; it is not entered again on the next frames.
  for (int i = 0; i < 3; ++i) animator->Advance(0.1f);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_NEAR(panel->alpha, 0, 1e-5f);
}

TEST_F(CrossFadeTest, ALongerCrossFadeIsACutAtTheGivenTime) {
  // By layer name and at a normalised time: the pose is the new state's own, not a blend with the old one.
  animator->CrossFade("Base Layer.Show", 0.5f, -1, 0.25f);
  animator->Advance(0);
  EXPECT_NEAR(panel->alpha, 0.25f, 1e-4f);
  EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.25f, 1e-5f);
}

TEST_F(CrossFadeTest, AnUnknownStateIsWarnedAndChangesNothing) {
  const float alpha = panel->alpha;
  engine::LogCapture log;
  animator->CrossFade("Missing", 0);
  animator->Advance(0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(animator->CurrentState().name, "Show");
  EXPECT_NEAR(panel->alpha, alpha, 1e-5f);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
