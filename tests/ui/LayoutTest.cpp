#include "UiFixture.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {};

struct AspectCase {
  Vector2 window;
  Vector2 canvasSize;  // the reference grown along one axis
};

TEST_F(LayoutTest, AnchorsPlaceBoxesAtEveryAspect) {
  const AspectCase cases[] = {
      {{1024, 768}, {1920, 1440}},                    // 4:3: width matches, taller canvas
      {{1280, 720}, {1920, 1080}},                    // 16:9: the reference itself
      {{2560, 1080}, {2560 * 1080.0f / 1080, 1080}},  // 21:9: height matches, wider canvas
  };
  Node* topLeft = Box(canvasNode, "TopLeft", AnchorPreset::TopLeft, {48, -32}, {460, 120});
  Node* bottomRight = Box(canvasNode, "BottomRight", AnchorPreset::BottomRight, {-24, 24}, {200, 80});
  Node* bar = Box(canvasNode, "Bar", AnchorPreset::BottomStretch, {0, 0}, {0, 0});
  RectOf(bar)->height = 8;
  Node* inset = canvasNode->AddChild("Inset");
  RectOf(inset)->anchor = AnchorPreset::Stretch;
  RectOf(inset)->offsetMin = Vector2(16, 16);
  RectOf(inset)->offsetMax = Vector2(-16, -16);
  Node* centred = Box(inset, "Centred", AnchorPreset::Center, {0, 0}, {100, 50});

  for (const AspectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    UiSystem::Main().SetScreenSize(c.window);
    const float scale = c.window.x / c.canvasSize.x;
    EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-5);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 1e-2);

    // The box grows from its top-left corner: 48 units right and 32 down of the screen's corner.
    const glm::vec4 box = ScreenBox(topLeft);
    EXPECT_NEAR(box.x, 48 * scale, 1e-3);
    EXPECT_NEAR(box.y, 32 * scale, 1e-3);
    EXPECT_NEAR(box.z, (48 + 460) * scale, 1e-3);
    EXPECT_NEAR(box.w, (32 + 120) * scale, 1e-3);

    const glm::vec4 corner = ScreenBox(bottomRight);
    EXPECT_NEAR(corner.z, c.window.x - 24 * scale, 1e-3);
    EXPECT_NEAR(corner.w, c.window.y - 24 * scale, 1e-3);

    const glm::vec4 strip = ScreenBox(bar);
    EXPECT_NEAR(strip.x, 0, 1e-3);
    EXPECT_NEAR(strip.z, c.window.x, 1e-3);
    EXPECT_NEAR(strip.w - strip.y, 8 * scale, 1e-3);
    EXPECT_NEAR(strip.w, c.window.y, 1e-3);

    EXPECT_NEAR(RectOf(inset)->Size().x, c.canvasSize.x - 32, 1e-2);
    EXPECT_NEAR(RectOf(inset)->Size().y, c.canvasSize.y - 32, 1e-2);
    const glm::vec2 middle = ScreenCenter(centred);
    EXPECT_NEAR(middle.x, c.window.x / 2, 1e-3);
    EXPECT_NEAR(middle.y, c.window.y / 2, 1e-3);
  }
}

// A grid fitted to its rows inside a column whose width it takes: placed at a wider width than it was made at
// (a roster on a 21:9 window), it has fewer rows and is shorter, and the column stacks it at that height, right
// under the caption, with no band between them.
TEST_F(LayoutTest, AFittedGridWiderThanItWasMadeStacksAtItsNewHeight) {
  for (const float width : {1792.0f, 2392.0f}) {
    SCOPED_TRACE(width);
    Node* list = Box(canvasNode, "List", AnchorPreset::TopLeft, {0, 0}, {width, 1000});
    Node* cells = Box(list, "Cells", AnchorPreset::TopStretch, {0, 0}, {0, 100});
    RectOf(cells)->pivot = Vector2(0.5f, 1);
    auto* column = cells->AddComponent<VerticalLayout>();
    column->spacing = 20;
    column->controlWidth = true;
    column->forceExpandWidth = true;
    cells->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Node* caption = Box(cells, "Caption", AnchorPreset::Center, {0, 0}, {600, 48});
    Node* owned = Box(cells, "Owned", AnchorPreset::Center, {0, 0}, {1792, 320});
    auto* grid = owned->AddComponent<GridLayout>();
    grid->cellSize = {232, 320};
    grid->spacing = {24, 24};
    owned->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 25; ++i) Box(owned, "Cell" + std::to_string(i), AnchorPreset::TopLeft, {0, 0}, {10, 10});
    Step();
    // 7 columns in 1792, 9 in 2392: 4 rows or 3.
    const float rows = width > 2000 ? 3 : 4;
    EXPECT_NEAR(RectOf(owned)->Size().y, rows * 320 + (rows - 1) * 24, 0.5f);
    // The canvas draws at its reference size here: a unit is a pixel.
    EXPECT_NEAR(ScreenBox(owned).y - ScreenBox(caption).w, 20, 0.5f) << "a band between the caption and the grid";
    EXPECT_NEAR(ScreenBox(owned->Child(0)).y, ScreenBox(owned).y, 0.5f);
    list->DestroyNow();
  }
}

TEST_F(LayoutTest, OffsetsSizeDeltaAndPositionAgree) {
  Node* node = Box(canvasNode, "Node", AnchorPreset::Center, {10, 20}, {100, 40});
  RectTransform* rect = RectOf(node);
  EXPECT_EQ(rect->OffsetMin(), Vector2(10 - 50, 20 - 20));
  EXPECT_EQ(rect->OffsetMax(), Vector2(10 + 50, 20 + 20));
  rect->SetOffsetMax({100, 100});
  EXPECT_EQ(rect->OffsetMin(), Vector2(-40, 0));
  EXPECT_EQ(rect->SizeDelta(), Vector2(140, 100));
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(30, 50));

  // Changing the pivot keeps the anchored position, so the box moves around its new pivot.
  rect->SetPivot({0, 0});
  EXPECT_EQ(rect->Rect().min, Vector2(0, 0));

  // Anchors as a share of the parent: the right half of the canvas.
  rect->SetAnchors({0.5f, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  EXPECT_EQ(rect->Size(), Vector2(960, 1080));
}

TEST_F(LayoutTest, MovingTheNodeMovesTheAnchoredPositionAndReparentingKeepsTheWorldPlace) {
  Node* panel = Box(canvasNode, "Panel", AnchorPreset::TopLeft, {100, -100}, {400, 400});
  Node* item = Box(panel, "Item", AnchorPreset::Center, {0, 0}, {50, 50});
  const glm::vec2 before = ScreenCenter(item);

  // A tween writes localPosition; the rectangle follows.
  item->localPosition.x += 30;
  EXPECT_EQ(RectOf(item)->AnchoredPosition(), Vector2(30, 0));
  EXPECT_NEAR(ScreenCenter(item).x, before.x + 30 * canvas->ScaleFactor(), 1e-3);

  Node* other = Box(canvasNode, "Other", AnchorPreset::BottomRight, {-50, 50}, {300, 300});
  Step();  // new nodes take their place in the frame's layout
  const glm::vec2 placed = ScreenCenter(item);
  item->SetParent(other, true);
  const glm::vec2 after = ScreenCenter(item);
  EXPECT_NEAR(after.x, placed.x, 1e-2);
  EXPECT_NEAR(after.y, placed.y, 1e-2);
}

// A rectangle stretched over its parent and moved under a larger one keeping its world place keeps its corners:
// its size stays too, not only its centre; moved back without keeping its place, it stretches over the parent it
// goes to with the offsets it took.
TEST_F(LayoutTest, AStretchedRectangleMovedKeepingItsPlaceKeepsItsCorners) {
  Node* cell = Box(canvasNode, "Cell", AnchorPreset::TopLeft, {100, -100}, {480, 256});
  Node* card = cell->AddChild("Card");
  RectOf(card)->anchor = AnchorPreset::Stretch;
  Node* area = Box(canvasNode, "Area", AnchorPreset::Center, {0, 0}, {1600, 900});
  Step();
  const glm::vec4 placed = ScreenBox(card);
  card->SetParent(area, true);
  Step();
  const glm::vec4 moved = ScreenBox(card);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(moved[i], placed[i], 1e-2) << i;
  // Moved while keeping only its local values, nothing is recomputed: the offsets stay as they are.
  const Vector2 offsets = RectOf(card)->SizeDelta();
  card->SetParent(cell, false);
  EXPECT_EQ(RectOf(card)->SizeDelta(), offsets);
}

TEST_F(LayoutTest, ScreenPointToLocalPointOnTheRectangle) {
  UiSystem::Main().SetScreenSize({1280, 720});
  Node* node = Box(canvasNode, "Node", AnchorPreset::TopLeft, {0, 0}, {200, 100});
  RectTransform* rect = RectOf(node);
  // The pivot is the top-left corner; 1280 px show 1920 units.
  const auto local = rect->ScreenToLocal({40, 20});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 60, 1e-3);
  EXPECT_NEAR(local->y, -30, 1e-3);
  EXPECT_TRUE(rect->ContainsScreenPoint({40, 20}));
  EXPECT_FALSE(rect->ContainsScreenPoint({200, 20}));

  // Rotated by a quarter turn the same screen point lands elsewhere on its plane.
  node->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  const auto turned = rect->ScreenToLocal({40, 20});
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned->x, -30, 1e-3);
  EXPECT_NEAR(turned->y, -60, 1e-3);
}

}  // namespace
}  // namespace uitest

#include "platform/ui/layout/SafeArea.h"

namespace uitest {
namespace {

TEST_F(LayoutTest, SafeAreaKeepsItsNodeClearOfCoveredEdges) {
  UiSystem::Main().SetScreenSize({2400, 1080});
  Node* page = canvasNode->AddChild("Page");
  page->AddComponent<SafeArea>();
  Step();
  EXPECT_NEAR(ScreenBox(page).x, 0, 1e-3);
  EXPECT_NEAR(ScreenBox(page).z, 2400, 1e-3);
  // A notch of 80 pixels on the left.
  UiSystem::Main().SetSafeArea(Rect{80, 0, 2320, 1080});
  Step();
  EXPECT_NEAR(ScreenBox(page).x, 80, 1e-3);
  EXPECT_NEAR(ScreenBox(page).z, 2400, 1e-3);
  UiSystem::Main().SetSafeArea(std::nullopt);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(LayoutTest, NegativeScaleMirrorsAndZeroScaleHidesFromThePointer) {
  Node* unit = Box(canvasNode, "Unit", AnchorPreset::Center, {0, 0}, {400, 200});
  Node* weapon = Box(unit, "Weapon", AnchorPreset::Right, {-50, 0}, {100, 100});
  weapon->AddComponent<Image>();
  const glm::vec2 facingRight = ScreenCenter(weapon);
  EXPECT_NEAR(facingRight.x, 960 + 100, 1e-3);  // its right edge 50 in from the unit's
  unit->localScale = {-1, 1, 1};                // an enemy faces the other way
  const glm::vec2 facingLeft = ScreenCenter(weapon);
  EXPECT_NEAR(facingLeft.x, 960 - 100, 1e-3);
  EXPECT_EQ(EventSystem::Main().Hit(facingLeft), weapon);
  EXPECT_EQ(EventSystem::Main().Hit(facingRight), nullptr);
  unit->localScale = {0, 0, 1};
  EXPECT_EQ(EventSystem::Main().Hit(facingLeft), nullptr);
}

}  // namespace
}  // namespace uitest
