// Builds a small screen in code, draws it headless at two window shapes and saves the pictures under the build
// folder ("pictures/ui-*.png") for a person to look at. The checks read a few pixels back.
#include <filesystem>

#include "UiFixture.h"
#include "platform/input/Physics.h"
#include "platform/render/Atlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/WorldSorting.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/lists/RecycledList.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TextField.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/world/SpriteRenderer.h"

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

// Pictures made in code: an emblem whose top half is red and bottom half blue (so that a flipped drawing shows),
// and a frame with 16-pixel borders for slicing.
std::shared_ptr<Atlas> TestAtlas() {
  engine::Image emblem(64, 96);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = (x - 31.5f) / 32, dy = (y - 47.5f) / 48;
      if (dx * dx + dy * dy > 1) continue;
      emblem.Set(x, y, y < 48 ? Color8{230, 70, 80, 255} : Color8{70, 140, 235, 255});
    }
  }
  engine::Image frame(48, 48, Color8{20, 30, 50, 200});
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (x < 4 || y < 4 || x >= 44 || y >= 44) frame.Set(x, y, Color8{255, 180, 84, 255});
    }
  }
  AtlasBuilder builder(256);
  builder.Add("emblem", emblem);
  builder.Add("frame", frame, {0.5f, 0.5f}, Insets{16, 16, 16, 16});
  return builder.Build();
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

// A picture in a frame with a cut corner: the frame's mask takes the panel's outline, so the picture stops at
// the slant (fading over the panel's feather) a padding inside it, and the pointer passes through the corner.
// Mirrored, the corner stands on the other side and the cut follows it.
TEST_F(PictureTest, AMaskOnACutPanelCutsItsPictureAlongTheSlant) {
  for (const float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    Window window(WindowOptions{.size = {1920, 1080}, .headless = true, .vsync = false, .resizable = false});
    Renderer renderer(window);
    UiSystem::Main().Attach(&window, &renderer);
    Panel* ground = AddPanel(canvasNode, "Ground", AnchorPreset::Stretch, {0, 0}, {0, 0}, Color::Hex(0x0B1426));
    Panel* frame = AddPanel(canvasNode, "Frame", AnchorPreset::Center, {0, 0}, {800, 400}, kPanel);
    frame->cuts = {0, 120, 0, 0};
    frame->GetNode()->localScale.x = mirror;
    frame->GetNode()->AddComponent<RectMask>()->padding = {8, 8, 8, 8};
    Node* pictureNode = Box(frame->GetNode(), "Picture", AnchorPreset::Stretch, {0, 0}, {0, 0});
    pictureNode->AddComponent<Image>()->color = Color::White();
    Step();
    const engine::Image drawn = UiSystem::Main().CaptureScreen();
    UiSystem::Main().Attach(nullptr, nullptr);

    // The frame spans 560..1360 by 340..740; its cut corner runs from (1240, 340) to (1360, 460) unmirrored.
    // Along the corner's diagonal, the slant 8 units in lies 8 * sqrt(2) from the corner's line.
    auto at = [&](float fromCorner, float down) {
      const float x = 1360 - fromCorner;
      return glm::vec2(mirror > 0 ? x : 1920 - x, 340 + down);
    };
    auto white = [&](glm::vec2 p) { return drawn.At(int(p.x), int(p.y)).g > 230; };
    EXPECT_FALSE(white(at(30, 30))) << "the picture pokes through the cut corner";
    EXPECT_FALSE(white(at(64, 64))) << "the picture reaches past the slant's padding";
    EXPECT_TRUE(white(at(70, 70)));
    EXPECT_TRUE(white(at(400, 200)));
    EXPECT_TRUE(white(at(20, 200)));  // the side under the corner is cut by the rectangle alone
    EXPECT_FALSE(white(at(4, 200)));
    // A touch on the corner reaches what lies under the frame; inside, the picture takes it.
    const auto hits = [&](glm::vec2 p) { return UiSystem::Main().RaycastAll(Vector2(p.x, p.y)); };
    ASSERT_FALSE(hits(at(70, 70)).empty());
    EXPECT_EQ(hits(at(70, 70)).front().node, pictureNode);
    ASSERT_FALSE(hits(at(30, 30)).empty());
    EXPECT_EQ(hits(at(30, 30)).front().node, ground->GetNode());
    World::Main().Clear();
    scene = World::Main().NewScene("Ui");
    canvasNode = scene->AddRoot("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
  }
}

// A canvas that stands in the world draws among the world's figures of its layer by its sorting order: a mark on
// the ground (a sorting group at order 1) under the figure that stands on it (order 1000), a flag at order 2000
// over it. A screen canvas of the layer still covers them all.
TEST_F(PictureTest, AWorldCanvasDrawsAmongTheFiguresOfItsLayerByItsOrder) {
  Window window(WindowOptions{.size = {640, 360}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  UiSystem::Main().Attach(&window, &renderer);
  UiSystem::Main().SetScreenSize({640, 360});
  Camera camera;
  camera.position = {0, 0, -10};
  camera.screen = {640, 360};
  UiSystem::Main().SetWorldCamera(camera);
  // A world canvas of 4 by 4 world units round a point, filled with one colour.
  auto plate = [&](const char* name, Vector3 at, int order, Color color) {
    Node* node = scene->AddRoot(name);
    node->AddComponent<SortingGroup>()->sortingOrder = order;
    Node* board = node->AddChild("Board");
    board->localPosition = at;
    auto* world = board->AddComponent<Canvas>();
    world->space = CanvasSpace::World;
    RectOf(board)->size = {4, 4};
    board->AddComponent<Image>()->color = color;
    return node;
  };
  plate("Mark", {0, 0, 0}, 1, Color::Hex(0xFF0000));
  plate("Flag", {3, 0, 0}, 2000, Color::Hex(0x0000FF));
  // The figure: a white box drawn as a world item at order 1000, from world x -1.5 to 2 (over the mark, and
  // under the flag's left part).
  auto screenX = [&](float x) { return camera.WorldToScreen({x, 0, 0}).x; };
  const float middle = camera.WorldToScreen({0, 0, 0}).y;
  Node* figure = scene->AddRoot("Figure");
  const uint64_t collector = AddWorldCollector([&](int layer, std::vector<WorldItem>& items) {
    const WorldSortKey key = SortKeyOf(figure, "Default", 1000);
    if (key.layer != layer) return;
    const Rect box{screenX(-1.5f), middle - 15, screenX(2) - screenX(-1.5f), 30};
    items.push_back({key, [box](Renderer& into) { into.FillRect(box, Color::White()); }});
  });
  ASSERT_GT(screenX(1.5f) - screenX(-1), 20);
  Step();
  engine::Image drawn = UiSystem::Main().CaptureScreen();
  const Color8 onFigureOverMark = drawn.At(int(screenX(-1)), int(middle));
  const Color8 onFigureUnderFlag = drawn.At(int(screenX(1.5f)), int(middle));
  EXPECT_GT(onFigureOverMark.r, 240);
  EXPECT_GT(onFigureOverMark.b, 240) << "the ground mark is drawn over the figure";
  EXPECT_LT(onFigureUnderFlag.r, 20) << "the flag is drawn under the figure";
  EXPECT_GT(onFigureUnderFlag.b, 240);
  EXPECT_GT(drawn.At(int(screenX(-1.8f)), int(middle)).r, 240);  // the mark itself, beside the figure
  // A screen canvas of the same layer covers the world.
  Box(canvasNode, "Popup", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<Image>()->color = Color::Black();
  Step();
  drawn = UiSystem::Main().CaptureScreen();
  EXPECT_LT(drawn.At(int(screenX(-1)), int(middle)).r, 20);
  EXPECT_LT(drawn.At(int(screenX(1.5f)), int(middle)).b, 20);
  RemoveWorldCollector(collector);
  UiSystem::Main().ClearWorldCamera();
  UiSystem::Main().Attach(nullptr, nullptr);
}

// Sprites and colliders placed inside a screen canvas belong to it, as a node map inside a panel: the canvas
// draws the sprites where their nodes stand among its nodes, by their sorting order, under its mask and its
// group's fade, and hits the colliders across their faces; the world camera sees neither.
TEST_F(PictureTest, SpritesAndCollidersInsideAScreenCanvasBelongToIt) {
  Window window(WindowOptions{.size = {640, 360}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  UiSystem::Main().Attach(&window, &renderer);
  UiSystem::Main().SetScreenSize({640, 360});
  Camera camera;
  camera.position = {0, 0, -10};
  camera.screen = {640, 360};
  UiSystem::Main().SetWorldCamera(camera);
  // A masked area of 600 by 300 canvas units (200 by 100 pixels) in the middle, and a holder of 30 units to one
  // map unit in it.
  Node* area = Box(canvasNode, "Area", AnchorPreset::Center, {0, 0}, {600, 300});
  area->AddComponent<RectMask>();
  Node* holder = area->AddChild("Holder");
  holder->localScale = {30, 30, 1};
  auto sprite = [&](const char* name, Vector3 at, float size, int order, Color color) {
    Node* node = holder->AddChild(name);
    node->localPosition = at;
    auto* picture = node->AddComponent<SpriteRenderer>();
    picture->size = {size, size};
    picture->sortingOrder = order;
    picture->color = color;
    return node;
  };
  // Made first, drawn last: the red stop over the blue ground round it. The green one lies past the area's edge.
  sprite("Stop", {0, 0, 0}, 4, 2, Color::Hex(0xFF0000));
  sprite("Ground", {0, 0, 0}, 6, 1, Color::Hex(0x0000FF));
  sprite("Far", {15, 0, 0}, 4, 0, Color::Hex(0x00FF00));
  Node* touch = holder->AddChild("Touch");
  touch->localPosition = {-7, 0, 0};
  touch->AddComponent<BoxCollider>()->size = {2, 2, 1};
  Step();
  engine::Image drawn = UiSystem::Main().CaptureScreen();
  const Color8 middle = drawn.At(320, 180);
  EXPECT_GT(middle.r, 240);
  EXPECT_LT(middle.b, 20) << "the ground is drawn over the stop";
  EXPECT_GT(drawn.At(320 + 25, 180).b, 240) << "the ground round the stop";  // 25 px: past the stop, on the ground
  EXPECT_LT(drawn.At(320 + 150, 180).g, 100) << "the mask lets the far stop through";
  // The world camera sees nothing of it: the world's middle is the canvas's middle here, 30 px a unit away.
  holder->localScale = {1, 1, 1};
  Step();
  drawn = UiSystem::Main().CaptureScreen();
  EXPECT_LT(drawn.At(320 + 20, 180).r, 20);
  holder->localScale = {30, 30, 1};
  // The group's fade reaches the sprites.
  area->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Step();
  drawn = UiSystem::Main().CaptureScreen();
  EXPECT_NEAR(drawn.At(320, 180).r, 0.5f * 255 + 0.5f * kGround.ToBytes().r, 12);

  // The collider: 20 pixels wide, 70 pixels left of the middle.
  const std::vector<UiHit> hits = UiSystem::Main().RaycastAll({320 - 70, 180});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().node, touch);
  EXPECT_TRUE(UiSystem::Main().RaycastAll({320 - 85, 180}).empty());
  EXPECT_EQ(EventSystem::Main().Hit({320 - 70, 180}), touch);
  // Moved past the area's edge it is cut off with the drawing; and the world's rays never see it.
  touch->localPosition = {-12, 0, 0};
  EXPECT_TRUE(UiSystem::Main().RaycastAll({320 - 120, 180}).empty());
  touch->localPosition = {-7, 0, 0};
  EXPECT_TRUE(Physics::RaycastAll(camera.ScreenPointToRay({320 - 70, 180})).empty());
  touch->SetParent(nullptr, false);
  touch->localPosition = {0, 0, 0};
  EXPECT_FALSE(Physics::RaycastAll(camera.ScreenPointToRay({320, 180})).empty()) << "a box in the world is seen";
  UiSystem::Main().ClearWorldCamera();
  UiSystem::Main().Attach(nullptr, nullptr);
}

// A backdrop over the whole window keeps its picture's shape when it envelopes: a 2:1 picture of a disc shows a
// round disc on a 4:3 and on a 21:9 window (cropped at the sides or at the top and bottom), where a stretched one
// draws an ellipse.
TEST_F(PictureTest, AnEnvelopingBackdropKeepsItsPictureRoundOnEveryWindowShape) {
  engine::Image discPicture(200, 100, Color8{40, 60, 200, 255});
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const float dx = x + 0.5f - 100, dy = y + 0.5f - 50;
      if (dx * dx + dy * dy <= 45 * 45) discPicture.Set(x, y, Color8{220, 60, 60, 255});
    }
  }
  AtlasBuilder builder(256);
  builder.Add("disc", discPicture);
  const std::shared_ptr<Atlas> atlas = builder.Build();
  struct Shape {
    glm::ivec2 size;
    float radius;  // of the disc on screen: 45 picture pixels at the enveloping scale
  };
  for (const Shape shape : {Shape{{1024, 768}, 45 * 7.68f}, Shape{{2520, 1080}, 45 * 12.6f}}) {
    for (const bool envelope : {true, false}) {
      SCOPED_TRACE(testing::Message() << shape.size.x << "x" << shape.size.y
                                      << (envelope ? " enveloped" : " stretched"));
      Window window(WindowOptions{.size = shape.size, .headless = true, .vsync = false, .resizable = false});
      Renderer renderer(window);
      UiSystem::Main().Attach(&window, &renderer);
      Image* backdrop = Box(canvasNode, "Backdrop", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<Image>();
      backdrop->SetSprite(atlas->Find("disc"));
      backdrop->envelopeAspect = envelope;
      Step();
      const engine::Image drawn = UiSystem::Main().CaptureScreen();
      UiSystem::Main().Attach(nullptr, nullptr);
      const glm::vec2 centre = glm::vec2(shape.size) * 0.5f;
      auto red = [&](glm::vec2 offset) {
        const glm::vec2 p = centre + offset;
        return drawn.At(int(p.x), int(p.y)).r > 150;
      };
      const float inside = std::min(shape.radius * 0.9f, centre.y - 4), outside = shape.radius * 1.1f;
      bool round = red({inside, 0}) && red({-inside, 0}) && red({0, inside}) && red({0, -inside}) &&
                   !red({outside, 0}) && !red({-outside, 0});
      if (outside < centre.y) round = round && !red({0, outside});
      EXPECT_EQ(round, envelope);
      World::Main().Clear();
      scene = World::Main().NewScene("Ui");
      canvasNode = scene->AddRoot("Canvas");
      canvas = canvasNode->AddComponent<Canvas>();
    }
  }
}

// A row of the mission list: a label that shows its item.
struct MissionRow {
  std::string title, detail;
};
struct MissionCell : RecycledCell {
  Ref<Label> title, detail;
  void UpdateContent(int) override {
    const MissionRow& row = Item<MissionRow>();
    title->SetText(row.title);
    detail->SetText(row.detail);
  }
  DESCRIBE(MissionCell, RecycledCell, title, detail)
};
DEFINE_DESCRIPTION(MissionCell)

Button* KitButton(Node* parent, std::string name, Vector2 at, std::string caption, Color fill, Color text) {
  Panel* back = AddPanel(parent, std::move(name), AnchorPreset::TopLeft, at, {280, 88}, fill);
  back->cuts = {0, 0, 18, 0};
  Label* label =
      AddLabel(back->GetNode(), "Text", AnchorPreset::Stretch, {0, 0}, {0, 0}, std::move(caption), 32, "Play");
  label->align = TextAlign::Center;
  label->color = text;
  auto* button = back->GetNode()->AddComponent<Button>();
  button->greyWhenDisabled = true;
  return button;
}

// A frame that is not drawn (headless, between pictures) takes no picture of its own: a blurred backdrop has it
// drawn off screen and takes its picture of what lies beneath it there, and says so in the next frame. With no
// renderer nothing is ever drawn, and it is shown with no picture.
TEST_F(PictureTest, ABlurredBackdropTakesItsPictureInAFrameThatIsNotDrawn) {
  Window window(WindowOptions{.size = {640, 360}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  UiSystem::Main().Attach(&window, &renderer);
  Panel* ground = AddPanel(canvasNode, "Ground", AnchorPreset::Stretch, {0, 0}, {0, 0}, Color::Hex(0xD02020));
  Node* popup = scene->AddRoot("Popup");
  popup->AddComponent<Canvas>()->sortingOrder = 10;
  auto* blur = Box(popup, "Blur", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<BlurredBackdrop>();
  int shown = 0;
  blur->shown.Add(popup, [&shown] { ++shown; });
  Step();
  EXPECT_TRUE(blur->Ready());
  EXPECT_EQ(shown, 0);
  Step();
  EXPECT_EQ(shown, 1);
  Step(3);
  EXPECT_EQ(shown, 1);
  // The picture is the one taken then: the ground since turned green still shows red through the backdrop.
  ground->color = Color::Hex(0x20D020);
  path = PicturePath("ui-backdrop-undrawn-640x360.png");
  UiSystem::Main().SavePicture(path);
  const Color8 middle = engine::Image::Load(path).At(320, 180);
  EXPECT_GT(middle.r, 150) << "the backdrop took no picture of the undrawn frame";
  EXPECT_LT(middle.g, 100);

  UiSystem::Main().Attach(nullptr, nullptr);
  auto* bare = Box(popup, "Bare", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<BlurredBackdrop>();
  int bareShown = 0;
  bare->shown.Add(popup, [&bareShown] { ++bareShown; });
  Step();
  EXPECT_EQ(bareShown, 0);
  Step();
  EXPECT_EQ(bareShown, 1);
  EXPECT_FALSE(bare->Ready());
  Step(3);
  EXPECT_EQ(bareShown, 1);
}

class KitPictureTest : public PictureTest {
 protected:
  // The kit on one screen: buttons in three states, tabs, a slider, a recycled list, English and Chinese.
  void BuildKit() {
    Panel* ground = AddPanel(canvasNode, "Ground", AnchorPreset::Stretch, {0, 0}, {0, 0}, Color::Hex(0x16264A));
    ground->fillBottom = kGround;
    ground->raycastTarget = false;
    AddLabel(canvasNode, "Title", AnchorPreset::TopLeft, {64, -40}, {900, 64}, "Operations", 52, "Play");
    AddLabel(canvasNode, "TitleZh", AnchorPreset::TopLeft, {64, -108}, {900, 44}, "作战任务 · 第七区", 32);

    // Tabs: a toggle group in a row.
    Node* tabs = Box(canvasNode, "Tabs", AnchorPreset::TopLeft, {64, -180}, {840, 80});
    auto* row = tabs->AddComponent<HorizontalLayout>();
    row->spacing = 8;
    row->controlWidth = row->forceExpandWidth = row->controlHeight = row->forceExpandHeight = true;
    auto* group = tabs->AddComponent<ToggleGroup>();
    const char* names[] = {"Story", "Daily", "Events"};
    for (int i = 0; i < 3; ++i) {
      Panel* tab = AddPanel(tabs, names[i], AnchorPreset::TopLeft, {0, 0}, {0, 0}, kPanel);
      tab->edge = kEdge;
      Node* mark = Box(tab->GetNode(), "Mark", AnchorPreset::BottomStretch, {0, 0}, {0, 0});
      RectOf(mark)->height = 6;
      auto* markImage = mark->AddComponent<Image>();
      markImage->color = kAccent;
      Label* caption = AddLabel(tab->GetNode(), "Text", AnchorPreset::Stretch, {0, 0}, {0, 0}, names[i], 30);
      caption->align = TextAlign::Center;
      auto* toggle = tab->GetNode()->AddComponent<Toggle>();
      toggle->checkGraphic = markImage;
      toggle->SetGroup(group);
      toggle->SetIsOn(i == 1);
    }

    // The mission list: a recycled list in a masked scroll area.
    Panel* frame = AddPanel(canvasNode, "Missions", AnchorPreset::TopLeft, {64, -284}, {840, 520}, kPanel);
    frame->edge = kEdge;
    frame->cuts = {0, 32, 0, 0};
    Node* area = Box(frame->GetNode(), "Scroll", AnchorPreset::Stretch, {0, 0}, {0, 0});
    RectOf(area)->offsetMin = Vector2(16, 16);
    RectOf(area)->offsetMax = Vector2(-16, -16);
    area->AddComponent<Image>()->color = Color::Clear();
    area->AddComponent<RectMask>()->softness = {0, 24};
    auto* scroll = area->AddComponent<ScrollArea>();
    scroll->content = RectOf(Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 0}));
    Node* prototype = Box(area, "Row", AnchorPreset::Center, {0, 0}, {0, 112});
    Panel* rowBack = prototype->AddComponent<Panel>();
    rowBack->color = Color::Hex(0x26385E, 0.85f);
    rowBack->radius = 6;
    auto* cell = prototype->AddComponent<MissionCell>();
    cell->title = AddLabel(prototype, "Title", AnchorPreset::TopLeft, {24, -14}, {700, 44}, "", 32);
    cell->detail = AddLabel(prototype, "Detail", AnchorPreset::TopLeft, {24, -62}, {760, 36}, "", 24);
    cell->detail->color = Color::Hex(0xA9B6CC);
    prototype->SetActive(false);
    auto* list = area->AddComponent<RecycledList>();
    list->cellSize = {0, 112};
    list->spacing = {0, 12};
    list->cellPrototype = prototype;
    list->SetItems(std::vector<MissionRow>{
        {"1-1  Outskirts at night", "Recommended power 1,200 · 3 waves"},
        {"1-2  The flooded depot", "Recommended power 1,450 · 嘉奖: 水晶 ×40"},
        {"1-3  Signal in the rain", "Recommended power 1,700 · boss: Warden Mk II"},
        {"1-4  Rooftop chase", "Recommended power 1,950 · 4 waves"},
        {"1-5  Lights out", "Recommended power 2,200 · boss: Night Heron"},
        {"1-6  Last train", "Recommended power 2,500 · 5 waves"},
    });
    list->SetScrollOffset(56);  // part way down: rows fade at the mask's edges

    // The side panel: a slider and the three button states.
    Panel* side = AddPanel(canvasNode, "Side", AnchorPreset::TopRight, {-64, -180}, {720, 624}, kPanel);
    side->edge = kEdge;
    Node* sideNode = side->GetNode();
    AddLabel(sideNode, "VolumeLabel", AnchorPreset::TopLeft, {32, -32}, {400, 40}, "Music volume  音量", 28);
    Node* track = Box(sideNode, "Volume", AnchorPreset::TopLeft, {32, -96}, {656, 24});
    track->AddComponent<Panel>()->color = Color::Hex(0x0B1426, 0.9f);
    Node* fill = Box(track, "Fill", AnchorPreset::Stretch, {0, 0}, {0, 0});
    fill->AddComponent<Panel>()->color = kAccent;
    Node* handle = Box(track, "Handle", AnchorPreset::Left, {0, 0}, {40, 56});
    RectOf(handle)->pivot = Vector2(0.5f, 0.5f);
    Panel* knob = handle->AddComponent<Panel>();
    knob->color = kText;
    knob->radius = 8;
    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = RectOf(fill);
    slider->handleRect = RectOf(handle);
    slider->SetValue(0.65f);

    AddLabel(sideNode, "States", AnchorPreset::TopLeft, {32, -176}, {600, 40}, "Normal · pressed · disabled", 26)
        ->color = Color::Hex(0xA9B6CC);
    normal = KitButton(sideNode, "Deploy", {32, -232}, "Deploy", kAccent, Color::Hex(0x1A1206));
    pressed = KitButton(sideNode, "Pressed", {32, -340}, "Deploy", kAccent, Color::Hex(0x1A1206));
    disabled = KitButton(sideNode, "Disabled", {32, -448}, "出击", kAccent, Color::Hex(0x1A1206));
    disabled->SetInteractable(false);
    KitButton(sideNode, "Details", {344, -232}, "Details", Color::Hex(0x33496F), kText);

    // A sliced frame holding an emblem that keeps its shape, and a cool-down pie over it.
    atlas = TestAtlas();
    Node* slot = Box(sideNode, "Slot", AnchorPreset::TopLeft, {344, -340}, {200, 200});
    Image* frameImage = slot->AddComponent<Image>();
    frameImage->SetSprite(atlas->Find("frame"));
    frameImage->type = ImageType::Sliced;
    Node* emblemNode = Box(slot, "Emblem", AnchorPreset::Stretch, {0, 0}, {0, 0});
    RectOf(emblemNode)->offsetMin = Vector2(24, 24);
    RectOf(emblemNode)->offsetMax = Vector2(-24, -24);
    emblem = emblemNode->AddComponent<Image>();
    emblem->SetSprite(atlas->Find("emblem"));
    emblem->preserveAspect = true;
    Node* pie = Box(slot, "Cooldown", AnchorPreset::Stretch, {0, 0}, {0, 0});
    RectOf(pie)->offsetMin = Vector2(120, 120);
    RectOf(pie)->offsetMax = Vector2(-8, -8);
    Image* pieImage = pie->AddComponent<Image>();
    pieImage->color = Color::Black().WithAlpha(0.6f);
    pieImage->type = ImageType::Filled;
    pieImage->fillMethod = FillMethod::Radial360;
    pieImage->fillOrigin = 2;
    pieImage->fillAmount = 0.7f;
  }

  void DrawKit(glm::ivec2 size, const std::string& name) {
    Window window(WindowOptions{.size = size, .headless = true, .vsync = false, .resizable = false});
    Renderer renderer(window);
    UiSystem::Main().Attach(&window, &renderer);
    BuildKit();
    Step();
    Press(ScreenCenter(pressed->GetNode()));  // held down while the picture is taken
    path = PicturePath(name);
    UiSystem::Main().SavePicture(path);
    picture = engine::Image::Load(path);
    for (Button* button : {normal, pressed, disabled}) {
      const glm::vec4 box = ScreenBox(button->GetNode());
      corners.push_back(picture.At(int(box.x) + 6, int(box.y) + 6));  // inside, clear of the caption
    }
    emblemBox = ScreenBox(emblem->GetNode());
    UiSystem::Main().Attach(nullptr, nullptr);
  }

  std::vector<Color8> corners;  // normal, pressed, disabled
  std::shared_ptr<Atlas> atlas;
  Image* emblem = nullptr;
  glm::vec4 emblemBox{};
  Button *normal = nullptr, *pressed = nullptr, *disabled = nullptr;
};

TEST_F(KitPictureTest, KitAt16By9) {
  DrawKit({1280, 720}, "ui-kit-1280x720.png");
  // The pressed button is darker than the normal one, the disabled one grey.
  const Color8 up = corners[0], down = corners[1], off = corners[2];
  EXPECT_GT(up.r, down.r + 30);
  EXPECT_LT(std::abs(int(off.r) - int(off.g)), 16);  // grey, not amber
  EXPECT_LT(off.r, up.r);
  // The emblem stands upright: red above, blue below.
  const int middle = int((emblemBox.x + emblemBox.z) / 2);
  const Color8 top = picture.At(middle, int(emblemBox.y + (emblemBox.w - emblemBox.y) * 0.3f));
  const Color8 bottom = picture.At(middle, int(emblemBox.y + (emblemBox.w - emblemBox.y) * 0.7f));
  EXPECT_GT(top.r, top.b);
  EXPECT_GT(bottom.b, bottom.r);
}

TEST_F(KitPictureTest, KitAt21By9) {
  DrawKit({2560, 1080}, "ui-kit-2560x1080.png");
  EXPECT_EQ(picture.width, 2560);
}

TEST_F(KitPictureTest, PopupOverABlurredScreen) {
  Window window(WindowOptions{.size = {1280, 720}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  UiSystem::Main().Attach(&window, &renderer);
  BuildKit();

  Node* popup = scene->AddRoot("Popup");
  popup->AddComponent<Canvas>()->sortingOrder = 10;
  auto* blur = Box(popup, "Blur", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<BlurredBackdrop>();
  int shown = 0;
  blur->shown.Add(popup, [&shown] { ++shown; });
  AddPanel(popup, "Dim", AnchorPreset::Stretch, {0, 0}, {0, 0}, Color::Black().WithAlpha(0.35f));
  Panel* frame = AddPanel(popup, "Frame", AnchorPreset::Center, {0, 0}, {880, 560}, Color::Hex(0x1B2A49, 0.96f));
  frame->edge = kEdge;
  frame->cuts = {32, 0, 0, 0};
  Node* body = frame->GetNode();
  AddLabel(body, "Title", AnchorPreset::Top, {0, -32}, {800, 56}, "Rename squad", 44, "Play")->align =
      TextAlign::Center;
  Panel* fieldBack = AddPanel(body, "Name", AnchorPreset::TopLeft, {48, -128}, {784, 88}, Color::Hex(0x0B1426, 0.9f));
  fieldBack->edge = kEdge;
  auto* field = fieldBack->GetNode()->AddComponent<TextField>();
  field->textLabel = AddLabel(fieldBack->GetNode(), "Text", AnchorPreset::Stretch, {0, 0}, {0, 0}, "", 32);
  field->textLabel->align = TextAlign::Left;
  RectOf(field->textLabel->GetNode())->offsetMin = Vector2(24, 0);
  field->characterLimit = 15;
  field->SetText("Night Herons 夜鹭");
  AddLabel(body, "SortLabel", AnchorPreset::TopLeft, {48, -248}, {300, 40}, "Sort members by", 28);
  Panel* sortBack = AddPanel(body, "Sort", AnchorPreset::TopLeft, {48, -296}, {400, 72}, Color::Hex(0x26385E));
  sortBack->edge = kEdge;
  auto* dropdown = sortBack->GetNode()->AddComponent<Dropdown>();
  dropdown->captionLabel = AddLabel(sortBack->GetNode(), "Caption", AnchorPreset::Stretch, {0, 0}, {0, 0}, "", 30);
  dropdown->captionLabel->align = TextAlign::Center;
  dropdown->options = {"Power", "Level", "Rarity"};
  dropdown->SetValue(1);
  KitButton(body, "Confirm", {552, -440}, "Confirm", kAccent, Color::Hex(0x1A1206));
  Step();
  dropdown->Show();
  Step();
  path = PicturePath("ui-popup-1280x720.png");
  UiSystem::Main().SavePicture(path);
  Step();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(field->Text(), "Night Herons 夜鹭");
  UiSystem::Main().Attach(nullptr, nullptr);
}

}  // namespace
}  // namespace uitest
