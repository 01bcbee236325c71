// The battle's effects: every effect template builds and emits, and a picture shows them over figures at the
// battle's scale (figures in the world, 0.014 world units to a figure unit).
#include <gtest/gtest.h>

#include "../render/PictureSupport.h"
#include "FigureSupport.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"

namespace {

using namespace engine;

// Collects the field effects from the mounted catalogue, plays each one over a figure in a single
// world scene, and counts the live particles under each effect's root. The catalogue must be
// mounted before it is read, which the fixture does once for the suite. The test then attaches a
// window and renderer to the shared UI system, builds a grid of figures and effects, steps the
// world and saves a picture. The UI system and the world outlast the test, so teardown detaches
// the one and clears the other.
std::vector<std::string> EffectAddresses() {
  std::vector<std::string> effects;
  for (const auto& [address, entry] : Assets::Main().GetCatalogue().entries) {
    // The interface's own effects (VFX/UIVFX/) are drawn pictures on a canvas, not emitters over the field.
    if (entry.kind == "template" && address.rfind("VFX/", 0) == 0 && address.rfind("VFX/UIVFX/", 0) != 0) {
      effects.push_back(address);
    }
  }
  return effects;
}

// Walks the whole subtree, because an effect's emitters may sit on nodes below its root. A node
// without an emitter adds nothing itself, but its children are still counted.
int Particles(Node* node) {
  int count = 0;
  if (auto* emitter = node->GetComponent<ParticleEmitter>()) count += emitter->ParticleCount();
  for (const auto& child : node->Children()) count += Particles(child.get());
  return count;
}

class EffectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { arttest::MountContent(); }
  void TearDown() override {
    ui::UiSystem::Main().Attach(nullptr, nullptr);
    World::Main().Clear();
  }
};

TEST_F(EffectTest, EveryEffectEmitsOverTheFigures) {
  const std::vector<std::string> effects = EffectAddresses();
  ASSERT_GE(effects.size(), 20u);
  for (const char* needed : {"VFX/BattleVFX/VFX_Heal", "VFX/BattleVFX/vfx_D4Rage", "VFX/BattleVFX/vfx_TenacityBreak",
                             "VFX/BattleVFX/vfx_Buff", "VFX/BattleVFX/vfx_Debuff", "VFX/StatusVFX/VFX_Ignite",
                             "VFX/StatusVFX/VFX_003_Skill4_Light", "VFX/BattleVFX/VFX_158_DefendShadow"}) {
    EXPECT_NE(std::find(effects.begin(), effects.end(), needed), effects.end()) << needed;
  }
  auto window = PictureWindow({1280, 720});
  Renderer renderer(*window);
  ui::UiSystem::Main().Attach(window.get(), &renderer);
  Camera camera;
  camera.kind = Camera::Kind::Orthographic;
  camera.orthographicSize = 5;
  ui::UiSystem::Main().SetWorldCamera(camera);
  ui::UiSystem::Main().SetSortingLayers({"Bg", "Default"});
  Scene* scene = World::Main().NewScene("Effects");
  Node* back = scene->AddRoot("Backdrop");
  back->AddComponent<ui::Canvas>()->sortingLayer = "Bg";
  Node* ground = back->AddChild("Ground");
  ui::RectOf(ground)->anchor = ui::AnchorPreset::Stretch;
  ground->AddComponent<ui::Image>()->color = Color::Hex(0x14244A);

  const std::vector<std::string> numbers = arttest::FigureNumbers();
  std::vector<Node*> made;
  const int columns = 9;
  for (size_t i = 0; i < effects.size(); ++i) {
    SCOPED_TRACE(effects[i]);
    // Nine columns centred on zero: column 0 stands at -7.6, column 4 at 0, column 8 at 7.6. The
    // row comes from an integer division made before the cast, so effect 10 is column 1, row 1, at
    // x -5.7 with its feet at -1.2.
    const float x = -7.6f + 1.9f * static_cast<float>(i % columns);
    const float feet = 2.0f - 3.2f * static_cast<float>(i / columns);
    Node* unit = scene->AddRoot("Unit");
    unit->localPosition = {x, feet, 0};
    unit->localScale = {0.01f, 0.01f, 0.01f};
    auto* figure = unit->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonData(LoadSkeletonAsset("art/characters/Character_" + numbers[i % numbers.size()] +
                                              "/@SDSpine/char_" + numbers[i % numbers.size()] + "/char_" +
                                              numbers[i % numbers.size()] + "_SkeletonData"));
    figure->SetAnimation("idle", true);
    // A root of its own rather than a child of the unit, so that the effect does not take on the
    // figure's 0.01 scale.
    Node* centre = scene->AddRoot("Centre");
    centre->localPosition = {x, feet + 0.95f, 0};
    const auto effect = Template::Find(effects[i]);
    ASSERT_TRUE(effect);
    // Kept in the order of `effects`, so that one index later finds both the node and its name.
    made.push_back(effect->Instantiate(centre));
    ASSERT_TRUE(made.back());
  }
  // The count is taken after 0.2 seconds and the picture after 0.4, so an effect that has died
  // down by the picture still passes.
  for (int frame = 0; frame < 4; ++frame) World::Main().Step(0.05);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_GT(Particles(made[i]), 0) << effects[i];
  for (int frame = 0; frame < 4; ++frame) World::Main().Step(0.05);
  const std::string path = PicturePath("art-effects-1280x720.png");
  ui::UiSystem::Main().SavePicture(path);
  EXPECT_EQ(Image::Load(path).Size(), glm::ivec2(1280, 720));
  // The layer list belongs to the shared UI system, so it is set back for whatever runs next.
  ui::UiSystem::Main().SetSortingLayers({"Default"});
}

}  // namespace
