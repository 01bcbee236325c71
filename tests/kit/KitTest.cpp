// The kit drawn whole: every piece in each state at the window shapes the game supports. The pictures land
// in the build folder (pictures/kit-WxH.png) to be looked at; the test checks the parts that carry meaning.
#include <gtest/gtest.h>

#include "PackedContent.h"

#include <filesystem>

#include "packer/Packer.h"
#include "platform/assets/Assets.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;

class KitTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  static void SetUpTestSuite() {
    output = testcontent::Packed();
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(output, &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }
  void TearDown() override { engine::World::Main().Clear(); }

  // Instantiates the gallery on a screen canvas of the given window size and saves its picture.
  engine::Image Draw(glm::ivec2 size, Node** gallery) {
    engine::Window window({.size = size, .headless = true, .vsync = false, .resizable = false});
    engine::Renderer renderer(window);
    engine::ui::UiSystem::Main().Attach(&window, &renderer);
    engine::Scene* scene = engine::World::Main().NewScene("Kit");
    Node* root = scene->AddRoot("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    *gallery = engine::Template::Find("kit/Gallery")->Instantiate(root);
    engine::World::Main().Step(1.0 / 60);
    fs::create_directories("pictures");
    const std::string path = "pictures/kit-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    engine::ui::UiSystem::Main().SavePicture(path);
    engine::ui::UiSystem::Main().Attach(nullptr, nullptr);
    return engine::Image::Load(path);
  }

  static inline fs::path output;
};

TEST_P(KitTest, EveryPieceIsDrawnAndWired) {
  Node* gallery = nullptr;
  const engine::Image picture = Draw(GetParam(), &gallery);
  ASSERT_EQ(picture.Size(), GetParam());
  ASSERT_NE(gallery, nullptr);
  // The one main action stands out in the accent; the disabled one does not take input.
  auto* disabled = gallery->Find("Content/PrimaryDisabled")->GetComponent<engine::ui::Button>();
  EXPECT_FALSE(disabled->IsInteractable());
  // Tabs: one group, the first one on.
  Node* tabs = gallery->Find("Content/Tabs");
  EXPECT_TRUE(tabs->Find("First")->GetComponent<engine::ui::Toggle>()->IsOn());
  EXPECT_FALSE(tabs->Find("Second")->GetComponent<engine::ui::Toggle>()->IsOn());
  EXPECT_TRUE(tabs->Find("Second")->GetComponent<engine::ui::Toggle>()->group);
  // The grid puts its cells side by side in one row; the list stacks its rows 8 apart at its full width.
  auto corner = [&](const char* path) {
    return gallery->Find(path)->GetComponent<engine::ui::RectTransform>()->WorldCorners();
  };
  const auto firstCell = corner("Content/ItemGrid/Cells/ItemN");
  const auto secondCell = corner("Content/ItemGrid/Cells/ItemR");
  EXPECT_NEAR(secondCell[1].y, firstCell[1].y, 0.5f);
  EXPECT_GT(secondCell[1].x, firstCell[2].x);
  const auto firstRow = corner("Content/Rewards/Rows/Gold");
  const auto secondRow = corner("Content/Rewards/Rows/Crystal");
  const auto list = corner("Content/Rewards");
  EXPECT_NEAR(firstRow[1].y, list[1].y, 0.5f);
  EXPECT_NEAR(firstRow[2].x - firstRow[1].x, list[2].x - list[1].x, 0.5f);
  EXPECT_NEAR(firstRow[0].y - secondRow[1].y, 8 * (firstRow[1].y - firstRow[0].y) / 72, 0.5f);
  // The middle of the top bar is not the bare ground: the title is drawn there.
  int lit = 0;
  for (int x = 0; x < picture.width / 3; ++x) lit += picture.At(x, picture.height * 60 / 1080).r > 200;
  EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, KitTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080), glm::ivec2(1024, 768),
                                           glm::ivec2(2560, 1080)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
