/*
 * Runs an Animator on a small JSON controller and checks what it does to a described component, a
 * child node and a call log. The fixture puts the component and the animator on one node with an
 * "Icon" child, and sends state callbacks to the same log the clip events write to, so the order
 * between the two is checked as well. Tests set parameters or call Play, then step the world by
 * fixed deltas; since the moving curves are linear, expected values follow from the time stepped.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Call.h"

namespace {

using engine::Animator;

// Written by the panel's operations and by the fixture's state listeners. It outlives a single
// test, so SetUp empties it.
std::vector<std::string> calls;

// Target of the controller's clips. Curves find its fields and events find its operations by the
// names in the JSON, so a rename here needs the same change in kController. The four operations
// cover an event with no argument, an int, a string and a float.
struct AnimatedPanel : engine::Component {
  float alpha = 0;
  engine::Color tint;
  bool lit = false;
  void OnShown() { calls.push_back("OnShown"); }
  void Cell(int index) { calls.push_back("Cell " + std::to_string(index)); }
  void Say(std::string text) { calls.push_back("Say " + text); }
  // to_string(0.25f) gives "0.250000"; the first four characters leave the "0.25" the tests
  // expect.
  void Fade(float amount) { calls.push_back("Fade " + std::to_string(amount).substr(0, 4)); }
  DESCRIBE(AnimatedPanel, engine::Component, alpha, tint, lit)
  OPERATIONS(AnimatedPanel, OnShown, Cell, Say, Fade)
};
DEFINE_DESCRIPTION(AnimatedPanel)

constexpr const char* kController = R"({
  "name": "Panel",
  "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Open", "type": "bool"},
                 {"name": "direction", "type": "float", "value": 1}, {"name": "level", "type": "int"}],
  "clips": [
    {"name": "Panel_Fade", "length": 1,
     "curves": [{"component": "AnimatedPanel", "property": "alpha", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}},
                {"path": "Icon", "property": "localPosition.x", "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 10}, {"time": 1, "value": 10, "inTangent": 10}]}},
                {"component": "AnimatedPanel", "property": "lit", "curve": {"keys": [{"time": 0, "value": 0, "stepped": true}, {"time": 0.5, "value": 1}]}}],
     "events": [{"time": 1, "function": "OnShown"}, {"time": 0.5, "function": "Cell", "intParameter": 3},
                {"time": 0, "function": "Say", "stringParameter": "begin"}]},
    {"name": "Panel_Spin", "length": 0.5, "loop": true, "events": [{"time": 0, "function": "Fade", "floatParameter": 0.25}]},
    {"name": "Panel_Tint", "length": 1,
     "curves": [{"component": "AnimatedPanel", "property": "tint.r", "curve": {"keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0, "inTangent": -1}]}}]}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Hidden",
     "states": [{"name": "Hidden"}, {"name": "In", "clip": "Panel_Fade", "speedParameter": "direction"},
                {"name": "Idle", "clip": "Panel_Spin"}, {"name": "Out", "clip": "Panel_Fade", "speed": -1}],
     "transitions": [{"from": "Hidden", "to": "In", "conditions": [{"parameter": "Show", "mode": "if"}]},
                     {"from": "In", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                     {"from": "Any", "to": "Out", "conditions": [{"parameter": "level", "mode": "greater", "threshold": 2}]}]},
    {"name": "Overlay", "defaultState": "Off",
     "states": [{"name": "Off"}, {"name": "Pulse", "clip": "Panel_Tint"}],
     "transitions": [{"from": "Off", "to": "Pulse", "conditions": [{"parameter": "Open", "mode": "if"}]}]}
  ]
})";

class AnimatorTest : public animtest::SceneFixture {
 protected:
  // Nothing is stepped here, so a test begins before either layer has entered its default state.
  void SetUp() override {
    SceneFixture::SetUp();
    calls.clear();
    node = Root("Panel");
    icon = node->AddChild("Icon");
    // On the animator's own node, because the curves that name this component have no path; the
    // one with the path "Icon" goes to the child.
    panel = node->AddComponent<AnimatedPanel>();
    animator = node->AddComponent<Animator>();
    animator->SetController(engine::AnimatorController::Parse(kController));
    // The listeners are added before the first step, otherwise the entries into the default states
    // would go unrecorded.
    animator->onStateEnter.Add(node, [](const std::string& state, int layer) {
      calls.push_back("enter " + state + " " + std::to_string(layer));
    });
    animator->onStateExit.Add(node, [](const std::string& state, int) { calls.push_back("exit " + state); });
  }
  // The scene owns the nodes and components; these pointers are good until TearDown clears the
  // world.
  engine::Node* node = nullptr;
  engine::Node* icon = nullptr;
  AnimatedPanel* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersExitTimesEventsAndStateCallbacks) {
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"enter Hidden 0", "enter Off 1"}));
  calls.clear();
  animator->SetTrigger("Show");
  // The step that takes a transition gives none of its time to the new state: In is entered at 0,
  // and its clip first moves on the next step, to 0.25.
  Step(1, 0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit Hidden", "enter In 0"}));
  EXPECT_FALSE(animator->GetBool("Show"));  // a trigger is spent by the transition that takes it
  calls.clear();
  Step(1, 0.25);
  EXPECT_EQ(calls, std::vector<std::string>{"Say begin"});  // the key at 0, on the state's first step
  EXPECT_NEAR(panel->alpha, 0.25f, 1e-4f);
  EXPECT_NEAR(icon->localPosition.x, 2.5f, 1e-4f);
  EXPECT_FALSE(panel->lit);  // stepped key: held until the next one
  Step(1, 0.25);
  EXPECT_TRUE(panel->lit);
  EXPECT_EQ(calls.back(), "Cell 3");
  EXPECT_EQ(animator->CurrentState().name, "In");
  EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 1e-5f);
  calls.clear();
  // Another 0.5 s brings In to normalized time 1. The key at the end fires first, then the
  // exit-time transition is taken within the same step.
  Step(2, 0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"OnShown", "exit In", "enter Idle 0"}));
  calls.clear();
  // Four steps make 1 s, two passes of the 0.5 s clip. Landing exactly on the loop point does not
  // yet fire the next pass's key.
  Step(4, 0.25);  // a looping clip: its key at 0 once a pass
  EXPECT_EQ(calls, (std::vector<std::string>{"Fade 0.25", "Fade 0.25"}));
  // Any state, on a number.
  animator->SetInteger("level", 3);
  calls.clear();
  Step();  // the third pass begins with its key, then the transition is taken
  EXPECT_EQ(calls, (std::vector<std::string>{"Fade 0.25", "exit Idle", "enter Out 0"}));
  // level is still 3, so the condition of the Any transition still holds during this step.
  Step();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "enter Out 0"), 1);  // no transition into the state it is in
}

TEST_F(AnimatorTest, DirectionPlaysBackwardsAndSpeedZeroHoldsAScrubbedPose) {
  Step();
  // Layer -1 leaves the layer to be found from the state's path. The start at 1.0 puts the state
  // at its end, so that a negative speed has the whole clip to run back through.
  animator->Play("Base Layer.In", -1, 1.0f);
  animator->SetFloat("direction", -1);
  calls.clear();
  animator->Advance(0);  // shows the state now, with the key where it starts
  EXPECT_NEAR(panel->alpha, 1, 1e-4f);
  EXPECT_EQ(calls, (std::vector<std::string>{"exit Hidden", "enter In 0", "OnShown"}));
  calls.clear();
  // Two steps go from 1 back to 0.5, exactly onto the Cell key. The key at 1 was fired by
  // Advance(0) and must not come again.
  Step(2, 0.25);
  EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
  EXPECT_EQ(calls, std::vector<std::string>{"Cell 3"});  // keys met backwards, once
  Step(2, 0.25);
  // Backwards, the exit time is met at the start.
  EXPECT_EQ(animator->CurrentState().name, "Idle");

  // With a speed of 0 the state's time stands still, so the start given to Play is the pose
  // itself. The exit time of 1 is not reached either, and In stays current through the five steps.
  animator->SetFloat("direction", 0);
  animator->Play("In", -1, 0.25f);
  animator->Advance(0);
  EXPECT_NEAR(panel->alpha, 0.25f, 1e-4f);
  Step(5);
  EXPECT_NEAR(panel->alpha, 0.25f, 1e-4f);
  EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, LayersRunApart) {
  Step();
  animator->SetBool("Open", true);
  // This step only takes Off to Pulse; the next one plays 0.5 s of the tint curve, from 1 down to
  // 0.5.
  Step(1, 0.5);
  EXPECT_EQ(animator->CurrentState(1).name, "Pulse");
  Step(1, 0.5);
  EXPECT_NEAR(panel->tint.r, 0.5f, 1e-4f);
  EXPECT_EQ(animator->CurrentState(0).name, "Hidden");
  EXPECT_EQ(animator->LayerCount(), 2);
  // A bool is not spent as a trigger is. Left true, it would send Off back to Pulse on the next
  // step.
  animator->SetBool("Open", false);
  animator->Play("Off");  // found on the layer that has it
  Step();
  EXPECT_EQ(animator->CurrentState(1).name, "Off");
}

TEST_F(AnimatorTest, DisableFreezesAndEnableRestarts) {
  animator->SetTrigger("Show");
  Step(3, 0.25);
  const float alpha = panel->alpha;
  EXPECT_GT(alpha, 0);
  // Disabling only the component stops its time and leaves the last pose on the panel.
  animator->SetEnabled(false);
  Step(3, 0.25);
  EXPECT_FLOAT_EQ(panel->alpha, alpha);
  calls.clear();
  // Hiding and showing the node drops the state the animator was in, so the next step starts again
  // from Hidden.
  node->SetActive(false);
  node->SetActive(true);
  animator->SetEnabled(true);
  Step();
  EXPECT_EQ(animator->CurrentState().name, "Hidden");
  EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 1);
}

TEST_F(AnimatorTest, LookupsAndHarmlessCalls) {
  EXPECT_FLOAT_EQ(animator->ClipLength("Panel_Spin"), 0.5f);
  EXPECT_FLOAT_EQ(animator->ClipLength("Tint"), 1.0f);  // by a part of its name
  EXPECT_FLOAT_EQ(animator->ClipLength("Nothing"), 0);
  EXPECT_TRUE(animator->HasState("Pulse"));
  // Pulse is on layer 1; a given layer limits the search to that layer.
  EXPECT_FALSE(animator->HasState("Pulse", 0));
  // An id and a name reach the same parameter: it is set by one here and read by the other.
  animator->SetFloat(Animator::ParameterId("direction"), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 0.5f);

  // Has to exist before Play, since it is what catches the message about the unknown state.
  engine::LogCapture log;
  animator->Play("Missing");
  EXPECT_TRUE(log.Contains("Missing"));
  engine::Node* bare = Root("Bare");
  // Inactive before the animator is added, and given no controller: the calls below must pass
  // without effect, leaving false for the bool and an empty state name.
  bare->SetActive(false);
  auto* idle = bare->AddComponent<Animator>();
  idle->SetTrigger("Show");
  idle->Play("In");
  idle->SetBool("Open", true);
  idle->Advance(1);
  EXPECT_FALSE(idle->GetBool("Open"));
  EXPECT_EQ(idle->CurrentState().name, "");
  // The state names a clip the controller does not define, which Parse refuses when loading.
  EXPECT_THROW(engine::AnimatorController::Parse(R"({"layers": [{"states": [{"name": "A", "clip": "none"}]}]})"),
               std::invalid_argument);
}

}  // namespace
