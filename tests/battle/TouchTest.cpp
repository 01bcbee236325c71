// The touch effects that follow the player's taps, the component that holds the time scale, and the
// catalogue records of animation events.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "battle/engine/director/TimeScale.h"
#include "battle/engine/effects/ClickVFXController.h"
#include "battle/engine/units/SpineAnimEvents.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "views/framework/ViewController.h"

namespace {
// Drives the shared world by hand in frames of a thirtieth of a second, so fades and time-scale
// corrections can be checked after an exact number of frames. The fixture mounts the packed
// content and makes a scene before each of its tests, then restores the time scale and clears the
// world. The catalogue test needs neither and only parses JSON.
constexpr double kFrame = 1.0 / 30;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failed mount ends SetUp here, and gtest then skips the test body, so scene is not used
    // while still null.
    ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
    scene = engine::World::Main().NewScene("Touch");
  }
  void TearDown() override {
    // The time-scale test leaves the shared world at 2, which must not carry over into the next
    // test.
    engine::World::Main().SetTimeScale(1);
    engine::World::Main().Clear();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(kFrame);
  }
  engine::Scene* scene = nullptr;
};

TEST_F(TouchTest, TenEffectsCycleAndEachHidesItselfWhenItsRingHasFaded) {
  auto* touches = scene->AddRoot("ClickVFXController")->AddComponent<ClickVFXController>();
  Step();
  ASSERT_EQ(touches->goVfxPool.size(), 10u);
  for (const auto& effect : touches->goVfxPool) EXPECT_FALSE(effect->ActiveSelf());
  // The slots a run of taps takes: the first tap slot 1, the tenth slot 0, the eleventh slot 1 again.
  std::vector<int> slots;
  for (int tap = 0; tap < 11; ++tap) slots.push_back(touches->NextIndex());
  EXPECT_EQ(slots.front(), 1);
  EXPECT_EQ(slots[9], 0);
  EXPECT_EQ(slots[10], 1);

  // Without the view controller a tap shows nothing.
  touches->PlayClickVFX({100, 100});
  for (const auto& effect : touches->goVfxPool) EXPECT_FALSE(effect->ActiveSelf());

  // The effect is switched on by hand, since a tap shows nothing here.
  engine::Node* effect = touches->goVfxPool[2].Get();
  effect->SetActive(true);
  // Three frames are 0.1 s, which catches the ring partly faded.
  Step(3);
  auto* group = effect->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GT(group->alpha, 0.3f);
  EXPECT_LT(group->alpha, 1.0f);
  // With these twelve, fifteen frames or 0.5 s have passed, and the effect has switched itself
  // off.
  Step(12);
  EXPECT_FALSE(effect->ActiveSelf());
  effect->SetActive(true);
  touches->StopClickVFX();
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(TouchTest, TheTimeScaleIsSetBackOnlyOnceItDriftsATenthOrMore) {
  auto* holder = scene->AddRoot("Holder")->AddComponent<TimeScale>();
  holder->_targetTimeScale = 2;
  // 1.95 is 0.05 away from the target of 2, below the tenth that triggers a correction, so it
  // stays.
  engine::World::Main().SetTimeScale(1.95f);
  Step();
  EXPECT_FLOAT_EQ(static_cast<float>(engine::World::Main().TimeScale()), 1.95f);
  // Now the gap is 1, and a single frame brings the scale back to 2.
  engine::World::Main().SetTimeScale(1);
  Step();
  EXPECT_FLOAT_EQ(static_cast<float>(engine::World::Main().TimeScale()), 2);
}

TEST(SpineEventCatalogue, AnAnimationsEventsReadFromTheirRecord) {
  const auto catalogue = engine::FromJson<SpineAnimationEventScrObj>(
      R"({"animationEventData": [{"animationName": "skill1", "eventDatas": [
          {"eventName": "event_CameraShake", "time": 0.4, "stringValue": "2,0.3"},
          {"eventName": "event_End", "time": 1.2}]}]})");
  ASSERT_EQ(catalogue.animationEventData.size(), 1u);
  const auto& events = catalogue.animationEventData[0].eventDatas;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].eventName, SpineAnimEvent::CameraShake);
  // The value is kept as raw text; reading the record does not split it at the comma.
  EXPECT_EQ(events[0].stringValue, "2,0.3");
  EXPECT_FLOAT_EQ(events[1].time, 1.2f);
  EXPECT_EQ(events[1].eventName, SpineAnimEvent::EndAnim);
}

}  // namespace
