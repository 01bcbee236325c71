// The backend client is reached through its class-wide instance, found in the loaded scenes when none is
// recorded yet.
#include <gtest/gtest.h>

#include "backend/PlayfabManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {

using Ulmar::Korvex::PlayfabManager;

TEST(PlayfabManagerInstance, IsFoundInTheLoadedScenesBeforeItHasStartedAndGoneWithIt) {
  EXPECT_EQ(PlayfabManager::Instance(), nullptr);
  engine::Scene* scene = engine::World::Main().NewScene("Managers");
  engine::Node* node = scene->AddRoot("Managers");
  node->SetActive(false);
  auto* manager = node->AddComponent<PlayfabManager>();
  // Its node is inactive, so it has not recorded itself: the search finds it.
  EXPECT_EQ(PlayfabManager::Instance(), manager);
  node->SetActive(true);
  EXPECT_EQ(PlayfabManager::Instance(), manager);
  engine::World::Main().Clear();
  EXPECT_EQ(PlayfabManager::Instance(), nullptr);
}

}  // namespace
