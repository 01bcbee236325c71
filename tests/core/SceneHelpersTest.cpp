/*
 * Exercises the scene helpers against real engine objects: colour and vector arithmetic, canvas
 * scaling, lookup and reparenting of nodes, transform edits and folder handling. Marker is a bare
 * component that gives the lookups something to find. The screen size, the world and the temp
 * directory outlive a single test, so each test that touches one of them puts it back or removes
 * what it made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/scene_helpers/EditorTools.h"
#include "core/scene_helpers/ExColor.h"
#include "core/scene_helpers/ExSceneObject.h"
#include "core/scene_helpers/ExScreen.h"
#include "core/scene_helpers/ExVector.h"
#include "core/scene_helpers/TransformExtension.h"
#include "platform/object/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/world/SpriteRenderer.h"

namespace {

class Marker : public engine::Component {
 public:
  DESCRIBE(Marker, engine::Component)
};
DEFINE_DESCRIPTION(Marker)

TEST(SceneHelpers, Colours) {
  const engine::Color white = ExColor::Color32ToColor("FFFFFF", 1);
  EXPECT_EQ(white, engine::Color::White());
  // The hex pairs are red, green and blue: DF is 223, 4B is 75 and 11 is 17, each divided by 255.
  // Alpha comes from the second argument.
  const engine::Color ember = ExColor::Color32ToColor("DF4B11", 0.5f);
  EXPECT_FLOAT_EQ(ember.r, 223 / 255.0f);
  EXPECT_FLOAT_EQ(ember.g, 75 / 255.0f);
  EXPECT_FLOAT_EQ(ember.b, 17 / 255.0f);
  EXPECT_FLOAT_EQ(ember.a, 0.5f);
  // This text has the right length of six but holds a character that is not a hex digit; the next
  // one has valid digits but is too short.
  EXPECT_THROW(ExColor::Color32ToColor("#FFFFF", 1), std::invalid_argument);
  EXPECT_THROW(ExColor::Color32ToColor("FFF", 1), std::invalid_argument);
  // 0.5 * 255 is 127.5 and comes out as 7F (127), so the conversion truncates; rounding up would
  // give 80. Alpha is not written.
  EXPECT_EQ(ExColor::ConvertColor32({1, 0.5f, 0, 1}), "FF7F00");
  // Division is per channel and not clamped: 0.5 / 0.25 gives 2. The zero alpha divisor yields 1
  // instead of infinity.
  EXPECT_EQ(ExColor::ColorDivide({0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 1, 0.25f, 0}), (engine::Color{1, 0.5f, 2, 1}));
  EXPECT_EQ(ExColor::SetColorAlpha({1, 1, 1, 1}, 3).a, 1);
  EXPECT_EQ(ExColor::SetGrayValue({1, 0, 0, 0.3f}, 0.5f), (engine::Color{0.5f, 0.5f, 0.5f, 0.3f}));
  EXPECT_TRUE(ExColor::isContainZero({1, 1, 0, 1}));
  EXPECT_FALSE(ExColor::isContainZero({1, 1, 0.01f, 1}));
  EXPECT_EQ(ExVector::x_z(engine::Vector2(1, 2)), engine::Vector3(1, 0, 2));
  EXPECT_EQ(ExVector::Subyz({1, 2, 3}, 1), engine::Vector3(1, 1, 2));
  EXPECT_FLOAT_EQ(ExVector::SumXYZ({1, 2, 3}), 6);
}

TEST(SceneHelpers, ScreenAgainstTheReferenceCanvas) {
  auto& ui = engine::ui::UiSystem::Main();
  // The screen size belongs to the shared UI system, so it is restored at the end of the test.
  const engine::Vector2 before = ui.ScreenSize();
  // A wider screen scales the reference width by 1080 / height, a narrower one the reference height by
  // 1920 / width; neither reads the other side of the screen.
  const struct {
    // Worked rows: 3440x1440 is wider than 16:9, so the width becomes 1920 * 1080 / 1440 = 1440;
    // 1024x768 is narrower, so the height becomes 1080 * 1920 / 1024 = 2025.
    engine::Vector2 screen;
    int type;
    engine::Vector2 canvas;
  } screens[] = {{{2400, 1080}, 1, {1920, 1080}},
                 {{3440, 1440}, 1, {1440, 1080}},
                 {{1440, 1080}, -1, {1920, 1440}},
                 {{1024, 768}, -1, {1920, 2025}},
                 {{1280, 720}, 0, {1920, 1080}}};
  for (const auto& [screen, type, canvas] : screens) {
    ui.SetScreenSize(screen);
    EXPECT_EQ(ExScreen::ScreenRatioType(), type) << screen.x << "x" << screen.y;
    EXPECT_FLOAT_EQ(ExScreen::CanvasSize().x, canvas.x) << screen.x << "x" << screen.y;
    EXPECT_FLOAT_EQ(ExScreen::CanvasSize().y, canvas.y) << screen.x << "x" << screen.y;
  }
  ui.SetScreenSize({3840, 2160});
  EXPECT_EQ(ExScreen::ScreenRatioType(), 0);
  EXPECT_FLOAT_EQ(ExScreen::ScreenRatioX(), 0.5f);
  ui.SetScreenSize(before);
}

TEST(SceneHelpers, NodesByPathAndPlace) {
  engine::Scene* scene = engine::World::Main().NewScene("SceneHelpersTest");
  engine::Node* root = scene->AddRoot("Root");
  engine::Node* panel = root->AddChild("Panel");
  panel->AddChild("Icon")->AddComponent<Marker>();
  for (const char* name : {"A", "B", "C"}) root->AddChild(name);
  EXPECT_NE(ExSceneObject::FindChildWithComponent<Marker>(root, "Panel/Icon"), nullptr);
  EXPECT_EQ(ExSceneObject::FindChildWithComponent<Marker>(root, "Panel/Missing"), nullptr);
  EXPECT_EQ(ExSceneObject::FindChildWithComponent<Marker>(root, "Nope/Icon"), nullptr);

  engine::Node* moved = root->AddChild("Moved");
  moved->localPosition = {5, 0, 0};
  // Index 99 is far beyond the panel's children; the node must land last instead of failing.
  ExSceneObject::SetParentWithSibling(*moved, panel, 99);
  EXPECT_EQ(panel->Child(panel->ChildCount() - 1), moved);
  ExSceneObject::SetParentWithSibling(*moved, root, 0);
  EXPECT_EQ(root->Child(0), moved);
  EXPECT_FALSE(ExSceneObject::isNull(moved));

  TransformExtension::SetLocalEulerAngleZ(*moved, 90);
  TransformExtension::SetLocalScaleY(*moved, 2);
  TransformExtension::SetWorldY(*moved, 7);
  EXPECT_NEAR(moved->WorldPosition().y, 7, 1e-5);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(moved->localRotation)).z, 90, 1e-3);
  TransformExtension::InitializeTransform(*moved);
  EXPECT_EQ(moved->localScale, engine::Vector3(1));

  // The renderer of a node, asked by the node or by any of its components; none on a node that draws nothing.
  engine::Node* drawn = root->AddChild("Drawn");
  // The marker is added before the sprite, so asking through it shows that the lookup goes by way
  // of the node.
  auto* marker = drawn->AddComponent<Marker>();
  auto* sprite = drawn->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(TransformExtension::GetRenderer(drawn), sprite);
  EXPECT_EQ(TransformExtension::GetRenderer(marker), sprite);
  EXPECT_EQ(TransformExtension::GetRenderer(panel), nullptr);
  // The cast gives the null a node type, since a bare nullptr does not say whether a node or a
  // component is meant.
  EXPECT_EQ(TransformExtension::GetRenderer(static_cast<const engine::Node*>(nullptr)), nullptr);
  engine::World::Main().UnloadScene(scene);
  engine::Lifetime::EndFrame();
}

TEST(SceneHelpers, FolderChores) {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "korvex-core-folders";
  // The path is fixed, so leftovers of an interrupted run would otherwise spoil the checks.
  std::filesystem::remove_all(base);
  ExAssetDatabase::CheckDirectory((base / "a/b/c").string());
  EXPECT_TRUE(std::filesystem::is_directory(base / "a/b/c"));
  std::ofstream(base / "a/keep.txt") << "x";
  // Subfolders go, but a file lying directly in the folder stays, and so does the folder that
  // holds it.
  ExAssetDatabase::DeleteFolder((base / "a").string());
  EXPECT_FALSE(std::filesystem::exists(base / "a/b"));
  EXPECT_TRUE(std::filesystem::exists(base / "a/keep.txt"));
  // A folder that does not exist must be passed over without an exception.
  ExAssetDatabase::DeleteFolder((base / "none").string());
  std::filesystem::remove_all(base);
}

}  // namespace
