// A skeleton holds still while a popup over it asks the game to pause skeletons, and moves again after;
// a hidden one is left as it is, and a destroyed one no longer listens.
#include <gtest/gtest.h>

#include "app/start/MainGameManager.h"
#include "battle/engine/units/QvSpineEventReceiver.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace {

class SpineReceiverTest : public ::testing::Test {
 protected:
  ~SpineReceiverTest() override { engine::World::Main().Clear(); }
  engine::Scene* scene = engine::World::Main().NewScene("Popups");
};

TEST_F(SpineReceiverTest, PauseAndResumeReachEveryShownSkeletonOfItsObject) {
  auto* game = scene->AddRoot("Game")->AddComponent<MainGameManager>();
  engine::Node* figure = scene->AddRoot("Figure");
  auto* animation = figure->AddComponent<engine::SkeletonAnimation>();
  auto* graphic = figure->AddComponent<engine::SkeletonGraphic>();
  figure->AddComponent<QvSpineEventReceiver>();
  engine::Node* hidden = scene->AddRoot("Hidden");
  auto* asleep = hidden->AddComponent<engine::SkeletonAnimation>();
  hidden->AddComponent<QvSpineEventReceiver>();
  hidden->SetActive(false);

  game->PauseSpineAnimation();
  EXPECT_EQ(animation->timeScale, 0);
  EXPECT_EQ(graphic->timeScale, 0);
  EXPECT_EQ(asleep->timeScale, 1);
  game->ResumeSpineAnimation();
  EXPECT_EQ(animation->timeScale, 1);
  EXPECT_EQ(graphic->timeScale, 1);

  figure->Destroy();
  engine::World::Main().Step(1.0 / 30);
  game->PauseSpineAnimation();  // nobody left to hear it but the hidden one
  EXPECT_EQ(asleep->timeScale, 1);
}

TEST_F(SpineReceiverTest, WithoutAGameManagerItListensToNothing) {
  engine::Node* figure = scene->AddRoot("Figure");
  auto* animation = figure->AddComponent<engine::SkeletonAnimation>();
  auto* receiver = figure->AddComponent<QvSpineEventReceiver>();
  EXPECT_FALSE(receiver->skeletonAnimation);
  auto* game = scene->AddRoot("Game")->AddComponent<MainGameManager>();
  game->PauseSpineAnimation();
  EXPECT_EQ(animation->timeScale, 1);
}

}  // namespace
