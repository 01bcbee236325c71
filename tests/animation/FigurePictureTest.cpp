// Interface figures, particles and a localized label drawn through the canvas, into a picture.
#include <filesystem>

#include "../render/PictureSupport.h"
#include "AnimationTestSupport.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/animation/ParticleGraphic.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace {

using namespace engine;

// A small cut-out figure: legs, body, head, and an arm that swings in "idle".
constexpr const char* kFigure = R"({"name": "guard", "parts": [
  {"name": "legs", "kind": "shape", "vertices": [-30, 0, 30, 0, 24, 90, -24, 90], "color": "#2B3F66"},
  {"name": "body", "kind": "shape", "vertices": [-40, 90, 40, 90, 34, 210, -34, 210], "color": "#3E7BD6"},
  {"name": "head", "kind": "shape", "vertices": [-26, 0, 26, 0, 26, 52, -26, 52], "position": [0, 216], "color": "#F2C9A0"},
  {"name": "arm", "kind": "shape", "vertices": [-10, 0, 10, 0, 10, -110, -10, -110], "position": [48, 200], "color": "#FFB454"},
  {"name": "character size", "kind": "box", "vertices": [-50, 0, 50, 0, 50, 270, -50, 270]}],
 "animations": [{"name": "idle", "duration": 1,
   "parts": [{"part": "arm", "rotation": [{"time": 0, "value": [10]}, {"time": 0.5, "value": [40]}, {"time": 1, "value": [10]}]}]}]})";

class FigurePictureTest : public animtest::SceneFixture {
 protected:
  void TearDown() override {
    ui::UiSystem::Main().Attach(nullptr, nullptr);
    Localization::Main().Reset();
    SceneFixture::TearDown();
  }
  static Node* Box(Node* parent, const char* name, ui::AnchorPreset anchor, Vector2 at, Vector2 size) {
    Node* node = parent->AddChild(name);
    ui::RectTransform* rect = ui::RectOf(node);
    rect->anchor = anchor;
    rect->at = at;
    rect->size = size;
    return node;
  }
};

TEST_F(FigurePictureTest, PortraitParticlesAndLocalizedLabelDraw) {
  Window window(WindowOptions{.size = {1280, 720}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  ui::UiSystem::Main().Attach(&window, &renderer);
  Node* canvas = Root("Canvas");
  canvas->AddComponent<ui::Canvas>();

  Node* portrait = Box(canvas, "Portrait", ui::AnchorPreset::Center, {-300, -200}, {300, 400});
  ui::RectOf(portrait)->pivot = {0.5f, 0};
  auto* figure = portrait->AddComponent<SkeletonGraphic>();
  figure->pixelsPerUnit = 1.4f;
  figure->SetSkeletonData(SkeletonData::Parse(kFigure));  // starts "idle" by itself
  Node* mirrored = Box(canvas, "Enemy", ui::AnchorPreset::Center, {300, -200}, {300, 400});
  ui::RectOf(mirrored)->pivot = {0.5f, 0};
  auto* enemy = mirrored->AddComponent<SkeletonGraphic>();
  enemy->pixelsPerUnit = 1.4f;
  enemy->flipX = true;
  enemy->color = Color::Hex(0xFF6B6B);  // its own tint, the data is the same
  enemy->SetSkeletonData(figure->State().Data());

  Node* sparks = Box(canvas, "Sparks", ui::AnchorPreset::Center, {0, 0}, {10, 10});
  auto* emitter = sparks->AddComponent<ParticleEmitter>();
  emitter->burst = 40;
  emitter->speed = 160;
  emitter->speedVariance = 60;
  emitter->startSize = 18;
  emitter->endSize = 4;
  emitter->startColor = Color::Hex(0xFFD27A);
  emitter->endColor = Color::Hex(0xFF6B6B, 0.2f);
  emitter->Play();
  sparks->AddComponent<ParticleGraphic>();

  auto source = std::make_shared<LanguageSource>();
  source->ImportCsv("Key,English,Chinese [zh]\nBattle/Guard,Vanguard Guard,先锋守卫\n");
  Localization::Main().AddSource(source);
  Node* caption = Box(canvas, "Caption", ui::AnchorPreset::Top, {0, -60}, {800, 60});
  auto* label = caption->AddComponent<ui::Label>();
  label->size = 40;
  label->align = TextAlign::Center;
  caption->AddComponent<LocalizedText>()->SetTerm("Battle/Guard");
  EXPECT_EQ(label->Text(), "Vanguard Guard");
  Localization::Main().SetLanguage("zh");
  EXPECT_EQ(label->Text(), "先锋守卫");

  Step(3, 0.25);  // the arm swings, the sparks fly out
  const std::string path = PicturePath("animation-figures-1280x720.png");
  ui::UiSystem::Main().SavePicture(path);
  const engine::Image picture = engine::Image::Load(path);
  ASSERT_EQ(picture.width, 1280);
  // The left figure's body (blue) stands left of centre; the mirrored one is tinted red. Canvas units are
  // 2/3 of a pixel here: the feet are 200 units below the centre, the body's middle 210 units above them.
  const auto pixel = [](float units) { return static_cast<int>(units * 720 / 1080); };
  const Color8 body = picture.At(640 - pixel(300), pixel(540 + 200 - 210));
  EXPECT_GT(body.b, 150);
  EXPECT_LT(body.r, 120);
  const Color8 enemyBody = picture.At(640 + pixel(300), pixel(540 + 200 - 210));
  EXPECT_GT(enemyBody.r, 40);
  EXPECT_LT(enemyBody.g, 120);
  EXPECT_GT(emitter->ParticleCount(), 0);
}

TEST_F(FigurePictureTest, WorldFiguresDrawBetweenCanvasesByLayer) {
  Window window(WindowOptions{.size = {1280, 720}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  ui::UiSystem::Main().Attach(&window, &renderer);
  ui::UiSystem::Main().SetSortingLayers({"Bg", "Default", "BattleView", "UI"});
  Camera camera;
  camera.kind = Camera::Kind::Orthographic;
  camera.orthographicSize = 5;  // 72 pixels a unit at 720 pixels high
  ui::UiSystem::Main().SetWorldCamera(camera);

  // A backdrop canvas below the figures and a band canvas above them.
  Node* back = Root("Backdrop");
  back->AddComponent<ui::Canvas>()->sortingLayer = "Bg";
  Node* ground = Box(back, "Ground", ui::AnchorPreset::Stretch, {0, 0}, {0, 0});
  ground->AddComponent<ui::Image>()->color = Color::Hex(0x1B2A49);
  Node* front = Root("Hud");
  front->AddComponent<ui::Canvas>()->sortingLayer = "UI";
  Node* band = Box(front, "Band", ui::AnchorPreset::Center, {0, -150}, {1920, 60});
  band->AddComponent<ui::Image>()->color = Color::Hex(0xFFB454);

  Node* unit = Root("Unit");
  unit->localPosition = {-2, -2.5f, 0};
  unit->localScale = {0.02f, 0.02f, 0.02f};
  auto* figure = unit->AddComponent<SkeletonAnimation>();
  figure->sortingLayer = "BattleView";
  figure->SetSkeletonData(SkeletonData::Parse(kFigure));
  figure->SetAnimation("idle", true);
  Node* foe = Root("Foe");
  foe->localPosition = {2, -2.5f, 0};
  foe->localScale = {-0.02f, 0.02f, 0.02f};  // enemies face the other way
  auto* enemy = foe->AddComponent<SkeletonAnimation>();
  enemy->sortingLayer = "BattleView";
  enemy->tint = Color::Hex(0xFF6B6B);
  enemy->SetSkeletonData(figure->SharedData());
  enemy->SetAnimation("idle", true);
  Step(2, 0.25);

  const std::string path = PicturePath("animation-world-figures-1280x720.png");
  ui::UiSystem::Main().SavePicture(path);
  const engine::Image picture = engine::Image::Load(path);
  // The body's middle is 3 units above the feet: at y 0.5, 324 pixels down; x -2 is 496 pixels across.
  const Color8 body = picture.At(640 - 144, 324);
  EXPECT_GT(body.b, 150);
  EXPECT_LT(body.r, 120);
  const Color8 backdrop = picture.At(20, 20);
  EXPECT_EQ(backdrop.b, 0x49);
  // The band of the upper canvas covers the legs.
  const Color8 legs = picture.At(640 - 144, 360 + 100);
  EXPECT_GT(legs.r, 200);
  // On "Default", before the figures' layer, the band still covers them: the interface lies over the whole
  // world. The backdrop, on a layer before Default, stays under them.
  front->GetComponent<ui::Canvas>()->sortingLayer = "Default";
  ui::UiSystem::Main().SavePicture(path);
  const engine::Image again = engine::Image::Load(path);
  EXPECT_GT(again.At(640 - 144, 360 + 100).r, 200);
  EXPECT_GT(again.At(640 - 144, 324).b, 150);
  ui::UiSystem::Main().SetSortingLayers({"Default"});
}

TEST_F(FigurePictureTest, AWorldCameraShowsTheWorldOnlyInsideItsViewport) {
  Window window(WindowOptions{.size = {1280, 720}, .headless = true, .vsync = false, .resizable = false});
  Renderer renderer(window);
  ui::UiSystem::Main().Attach(&window, &renderer);
  Camera camera;
  camera.kind = Camera::Kind::Orthographic;
  camera.orthographicSize = 5;  // 72 pixels a unit; the right half of the window is 8.9 units wide
  camera.viewport = {0.5f, 0, 0.5f, 1};
  ui::UiSystem::Main().SetWorldCamera(camera);
  ui::UiSystem::Main().SetSortingLayers({"Bg", "Default"});
  Node* back = Root("Backdrop");
  back->AddComponent<ui::Canvas>()->sortingLayer = "Bg";
  Box(back, "Ground", ui::AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<ui::Image>()->color =
      Color::Hex(0x1B2A49);

  // A figure on the viewport's left edge: its body reaches 86 pixels to either side of the window's middle.
  Node* unit = Root("Unit");
  unit->localPosition = {-5.0f * 640 / 720, -5, 0};
  unit->localScale = {0.03f, 0.03f, 0.03f};
  auto* figure = unit->AddComponent<SkeletonAnimation>();
  figure->SetSkeletonData(SkeletonData::Parse(kFigure));
  Step(2, 0.25);

  const std::string path = PicturePath("animation-world-viewport-1280x720.png");
  ui::UiSystem::Main().SavePicture(path);
  const engine::Image picture = engine::Image::Load(path);
  // The body's middle stands 0.5 units below the centre, 396 pixels down.
  const Color8 inside = picture.At(640 + 40, 396);
  EXPECT_GT(inside.b, 150);
  EXPECT_LT(inside.r, 120);
  const Color8 outside = picture.At(640 - 40, 396);
  EXPECT_EQ(outside.b, 0x49);
  EXPECT_EQ(outside.r, 0x1B);
  ui::UiSystem::Main().SetSortingLayers({"Default"});
}

}  // namespace
