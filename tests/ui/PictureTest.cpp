// Builds a small screen in code, draws it headless at two window shapes and saves the pictures under the build
// folder ("pictures/ui-*.png") for a person to look at. The checks read a few pixels back.
#include <filesystem>

#include "UiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"

namespace uitest {
namespace {

std::string PicturePath(const std::string& name) {
  std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

const Color kGround = Color::Hex(0x0B1426);
const Color kPanel = Color::Hex(0x1B2A49, 0.82f);
const Color kEdge = Color::Hex(0x6F8FC7, 0.7f);
const Color kText = Color::Hex(0xEEF1F6);
const Color kAccent = Color::Hex(0xFFB454);

Label* AddLabel(Node* parent, std::string name, AnchorPreset anchor, Vector2 at, Vector2 size, std::string text,
                float fontSize, std::string font = "Inter") {
  Node* node = UiTest::Box(parent, std::move(name), anchor, at, size);
  Label* label = node->AddComponent<Label>();
  label->text = std::move(text);
  label->size = fontSize;
  label->font = std::move(font);
  label->color = kText;
  return label;
}

Panel* AddPanel(Node* parent, std::string name, AnchorPreset anchor, Vector2 at, Vector2 size, Color fill) {
  Node* node = UiTest::Box(parent, std::move(name), anchor, at, size);
  Panel* panel = node->AddComponent<Panel>();
  panel->color = fill;
  return panel;
}

class PictureTest : public UiTest {
 protected:
  // The screen: a ground, a roster panel with a title in English and Chinese, a bar and a chart line.
  void BuildScreen() {
    Panel* ground = AddPanel(canvasNode, "Ground", AnchorPreset::Stretch, {0, 0}, {0, 0}, Color::Hex(0x16264A));
    ground->fillBottom = kGround;
    ground->raycastTarget = false;

    Panel* panel = AddPanel(canvasNode, "Roster", AnchorPreset::TopLeft, {48, -48}, {760, 560}, kPanel);
    panel->edge = kEdge;
    panel->cuts = {0, 40, 0, 0};
    Node* body = panel->GetNode();
    AddLabel(body, "Title", AnchorPreset::TopLeft, {32, -24}, {600, 56}, "Squad roster", 44, "Play");
    AddLabel(body, "TitleZh", AnchorPreset::TopLeft, {32, -88}, {600, 40}, "队伍编成 · 第三章", 30);
    AddLabel(body, "Body", AnchorPreset::TopLeft, {32, -148}, {696, 120},
             "Ayla leads the <color=#FFB454>vanguard</color>; her shield holds the line while the others "
             "charge their <b>Soul</b> skills.",
             26);

    Node* barBack = Box(body, "BarBack", AnchorPreset::TopLeft, {32, -300}, {696, 24});
    barBack->AddComponent<Image>()->color = Color::Hex(0x0B1426, 0.9f);
    Node* bar = Box(barBack, "Fill", AnchorPreset::Stretch, {0, 0}, {0, 0});
    Image* fill = bar->AddComponent<Image>();
    fill->color = kAccent;
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.62f;

    Node* chart = Box(body, "Chart", AnchorPreset::TopLeft, {32, -360}, {696, 160});
    LineGraphic* line = chart->AddComponent<LineGraphic>();
    line->color = Color::Hex(0x6FD3FF);
    line->width = 4;
    line->points = {{0, -150}, {120, -90}, {240, -110}, {360, -40}, {480, -70}, {600, -10}, {690, -30}};

    Panel* action = AddPanel(canvasNode, "Start", AnchorPreset::BottomRight, {-48, 48}, {360, 96}, kAccent);
    action->cuts = {0, 0, 24, 0};
    Label* start =
        AddLabel(action->GetNode(), "Text", AnchorPreset::Stretch, {0, 0}, {0, 0}, "Start mission", 36, "Play");
    start->align = TextAlign::Center;
    start->color = Color::Hex(0x1A1206);
  }

  void Draw(glm::ivec2 size, const std::string& name) {
    Window window(WindowOptions{.size = size, .headless = true, .vsync = false, .resizable = false});
    Renderer renderer(window);
    UiSystem::Main().Attach(&window, &renderer);
    BuildScreen();
    Step();
    path = PicturePath(name);
    UiSystem::Main().SavePicture(path);
    picture = engine::Image::Load(path);
    UiSystem::Main().Attach(nullptr, nullptr);
  }

  std::string path;
  engine::Image picture;
};

TEST_F(PictureTest, ScreenAt16By9) {
  Draw({1280, 720}, "ui-core-1280x720.png");
  ASSERT_EQ(picture.width, 1280);
  // The start button sits in the bottom-right corner, in the accent colour.
  const Color8 button = picture.At(1280 - 32 - 230, 720 - 32 - 32);  // beside the caption
  EXPECT_GT(button.r, 200);
  EXPECT_GT(button.g, 140);
}

TEST_F(PictureTest, ScreenAt21By9) {
  Draw({2560, 1080}, "ui-core-2560x1080.png");
  ASSERT_EQ(picture.width, 2560);
  const Color8 button = picture.At(2560 - 48 - 345, 1080 - 48 - 48);
  EXPECT_GT(button.r, 200);
}

}  // namespace
}  // namespace uitest
