// A scene stepped with a fixed delta, for the animation tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace animtest {

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Main().SetTimeScale(1);
    // Long frames are part of what is tested: let them through whole.
    engine::World::Main().Clock().maximumDeltaTime = 1000;
    scene = engine::World::Main().NewScene("Test");
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::World::Main().Step(0);
    engine::World::Main().Clear();
    engine::World::Main().SetTimeScale(1);
  }
  void Step(int frames = 1, double delta = 0.1) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(delta);
  }
  engine::Node* Root(const char* name = "Root") { return scene->AddRoot(name); }
  engine::Scene* scene = nullptr;
};

}  // namespace animtest
