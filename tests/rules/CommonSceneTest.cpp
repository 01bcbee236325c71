/*
 * Drives the Common helpers that act on scene nodes, tweens and input through the engine's main
 * world, which the tests step by hand with chosen deltas. The fixture builds a scene with one root
 * node for each test; after stepping, a test reads the node's alpha or the values its callbacks
 * captured. The main world is shared between the tests, so tear-down has to leave no tween or
 * scene behind.
 */
#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/Common.h"

namespace {

class CommonScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Main().SetTimeScale(1);
    // A single step as long as the 2 used below has to reach the tweens whole, so the frame cap is
    // set far above it.
    engine::World::Main().Clock().maximumDeltaTime = 1000;
    scene = engine::World::Main().NewScene("CommonScene");
    node = scene->AddRoot("Panel");
  }
  void TearDown() override {
    // Tweens go first: their callbacks hold references to locals of a test body that has already
    // returned, so they must not run in the step that follows.
    engine::Tweens::KillAll();
    engine::World::Main().Step(0);
    engine::World::Main().Clear();
  }
  void Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(delta);
  }
  // SetUp adds no CanvasGroup, so this may be called only after a Common helper has run on the
  // node.
  float Alpha() { return node->GetComponent<engine::ui::CanvasGroup>()->alpha; }

  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;
};

TEST_F(CommonScene, ShowHideAndFlash) {
  Common::HideObject(node);
  EXPECT_EQ(Alpha(), 0);
  Common::ShowObject(node);
  EXPECT_EQ(Alpha(), 1);

  // The delay of 0.5 is used up by 0.4 + 0.1, which leaves 0.05 of the second step, the length of
  // one pass.
  Common::ObjectFlashIn(node, 0.5f);
  EXPECT_EQ(Alpha(), 0);
  Step(1, 0.4);
  EXPECT_EQ(Alpha(), 0);  // still in its delay
  Step(1, 0.1 + 0.05);    // the first pass
  EXPECT_NEAR(Alpha(), 1, 1e-4f);
  Step(1, 0.05);  // and back
  EXPECT_NEAR(Alpha(), 0, 1e-4f);
  Step(10, 0.05);
  EXPECT_EQ(Alpha(), 1);  // five passes end shown
  Common::ObjectFlashOut(node, 0);
  Step(10, 0.05);
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(CommonScene, ValueTweens) {
  std::vector<float> seen;
  bool done = false;
  Common::TweenChange(node, 1, [&](float v) { seen.push_back(v); }, [&] { done = true; });
  Step(1, 0.5);
  ASSERT_FALSE(seen.empty());
  // The curve is 1 - 2^(-10t), and at t = 0.5 that is 1 - 1/32 = 0.96875.
  EXPECT_NEAR(seen.back(), 0.96875f, 1e-4f);  // exponential ease-out at half time
  // 0.5 + 0.6 overshoots the duration of 1, yet the last value must be exactly 1.
  Step(1, 0.6);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_TRUE(done);

  float shown = -1;
  bool back = false;
  Common::TweenPingPongOnce(node, 1, 10, 20, [&](float v) { shown = v; }, [&] { back = true; });
  Step(1, 0.02);
  EXPECT_GT(shown, 10);
  Step(1, 2);
  EXPECT_EQ(shown, 10);  // there and back once
  EXPECT_TRUE(back);

  float looped = 0;
  Common::TweenChange(node, 1, 0, 0, 4, TweenLoopType::PingPong, engine::Ease::Linear, [&](float v) { looped = v; });
  // One leg from 0 to 4 lasts 1, so at 1.5 the value has fallen half the way back, to 2.
  Step(1, 1.5);
  EXPECT_NEAR(looped, 2, 1e-4f);  // on its way back
}

TEST_F(CommonScene, TintsAndInput) {
  auto* image = scene->AddRoot("Icon")->AddComponent<engine::ui::Image>();
  auto* label = scene->AddRoot("Name")->AddComponent<engine::ui::Label>();
  const engine::Color red = engine::Color::Hex(0xFF0000);
  // The null entry must be skipped, and the colour must reach both an Image and a Label.
  Common::SetObjsColor({&image->node(), &label->node(), nullptr}, red);
  EXPECT_EQ(image->color, red);
  EXPECT_EQ(label->color, red);

  Common::BlockInput();
  EXPECT_FALSE(engine::ui::EventSystem::Main().InputEnabled());
  // TearDown has no call that restores input, so the test itself must leave it enabled for those
  // that follow.
  Common::UnblockInput();
  EXPECT_TRUE(engine::ui::EventSystem::Main().InputEnabled());
}

}  // namespace
