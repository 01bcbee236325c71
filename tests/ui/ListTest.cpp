#include "UiFixture.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/lists/Carousel.h"
#include "platform/ui/lists/RecycledList.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"

namespace uitest {
namespace {

struct Row {
  std::string name;
};
struct PickContext {
  int selected = -1;
};

// Writes down its hooks, and counts how often it was made.
struct RowCell : RecycledCell {
  static inline int made = 0;
  static inline std::vector<std::string>* calls = nullptr;
  std::string shown;
  float position = -1;
  void Initialize() override { ++made; }
  void UpdateContent(int index) override {
    shown = View()->ItemCount() > 0 ? Item<Row>().name : "";
    if (calls) calls->push_back("content " + std::to_string(index));
  }
  void UpdatePosition(float at) override {
    position = at;
    if (calls) calls->push_back("position " + std::to_string(Index()));
  }
  DESCRIBE(RowCell, RecycledCell)
};
DEFINE_DESCRIPTION(RowCell)

class ListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RowCell::made = 0;
    RowCell::calls = nullptr;
  }
  // A cell prototype: an inactive child with an image and a RowCell.
  Node* Prototype(Node* parent, Vector2 size) {
    Node* cell = Box(parent, "CellPrototype", AnchorPreset::Center, {0, 0}, size);
    cell->AddComponent<Image>();
    cell->AddComponent<Button>();
    cell->AddComponent<RowCell>();
    cell->SetActive(false);
    return cell;
  }
  static std::vector<Row> Rows(int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back({"row " + std::to_string(i)});
    return rows;
  }
};

TEST_F(ListTest, RowsAndGridsPlaceActiveChildren) {
  Node* row = Box(canvasNode, "Row", AnchorPreset::TopLeft, {0, 0}, {500, 100});
  auto* horizontal = row->AddComponent<HorizontalLayout>();
  horizontal->padding = {10, 10, 5, 5};
  horizontal->spacing = 20;
  horizontal->childAlignment = ChildAlignment::Center;
  Node* a = Box(row, "A", AnchorPreset::Center, {0, 0}, {100, 40});
  Node* hidden = Box(row, "Hidden", AnchorPreset::Center, {0, 0}, {100, 40});
  Node* b = Box(row, "B", AnchorPreset::Center, {0, 0}, {60, 40});
  hidden->SetActive(false);
  Step();
  // 100 + 20 + 60 = 180 wide, centred in 480 of room: starts at 10 + 150.
  EXPECT_NEAR(RectOf(a)->node().localPosition.x - RectOf(a)->Size().x / 2, 160, 1e-3);
  EXPECT_NEAR(RectOf(b)->node().localPosition.x - RectOf(b)->Size().x / 2, 280, 1e-3);

  // Expanding with control shares the room out.
  horizontal->controlWidth = horizontal->forceExpandWidth = true;
  horizontal->MarkDirty();
  Step();
  EXPECT_NEAR(RectOf(a)->Size().x, (480 - 20) / 2.0f, 1e-3);
  EXPECT_NEAR(RectOf(b)->Size().x, (480 - 20) / 2.0f, 1e-3);

  // A grid fits as many columns as its width holds; a fitter takes its height from the rows.
  Node* grid = Box(canvasNode, "Grid", AnchorPreset::TopLeft, {0, -200}, {350, 0});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 10};
  grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<Node*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Box(grid, "Cell", AnchorPreset::Center, {0, 0}, {1, 1}));
  Step();
  EXPECT_EQ(layout->Columns(7, 350), 3);
  EXPECT_NEAR(RectOf(grid)->Size().y, 3 * 50 + 2 * 10, 1e-3);
  EXPECT_NEAR(RectOf(cells[4])->Size().x, 100, 1e-3);
  const UiRect fifth = RectOf(cells[4])->Rect();
  EXPECT_NEAR(cells[4]->localPosition.x + fifth.min.x, 110, 1e-3);
  EXPECT_NEAR(cells[4]->localPosition.y + fifth.Max().y, -60, 1e-3);  // second row, from the top edge
}

// Rows that may grow share the parent's height up to their limit; more rows than fit keep the cell's height.
TEST_F(ListTest, GridRowsGrowToFillTheirParentUpToTheirLimit) {
  Node* view = Box(canvasNode, "View", AnchorPreset::TopLeft, {0, 0}, {350, 400});
  Node* grid = Box(view, "Grid", AnchorPreset::TopStretch, {0, 0}, {0, 0});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 10};
  layout->maxRowHeight = 150;
  grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<Node*> cells;
  const auto addCells = [&](int count) {
    for (int i = 0; i < count; ++i) cells.push_back(Box(grid, "Cell", AnchorPreset::Center, {0, 0}, {1, 1}));
    layout->MarkDirty();
    Step();
  };
  struct Case {
    int cells;
    float rowHeight;
  };
  // 3 columns: one row stops at its limit, three share 400 less two gaps, eight rows keep 50.
  for (const Case& c : {Case{2, 150}, Case{7, (400 - 2 * 10) / 3.0f}, Case{24, 50}}) {
    addCells(c.cells - int(cells.size()));
    SCOPED_TRACE(c.cells);
    EXPECT_NEAR(RectOf(cells.back())->Size().y, c.rowHeight, 1e-3);
    EXPECT_NEAR(RectOf(cells.front())->Size().x, 100, 1e-3);
    const int rows = (c.cells + 2) / 3;
    EXPECT_NEAR(RectOf(grid)->Size().y, rows * c.rowHeight + (rows - 1) * 10, 1e-3);
  }
}

// Cells that all stand in one row share its width up to their limit, left to right in their order; a second
// row puts every cell back to its own width.
TEST_F(ListTest, GridCellsOfOneRowWidenToFillItUpToTheirLimit) {
  Node* view = Box(canvasNode, "View", AnchorPreset::TopLeft, {0, 0}, {350, 400});
  Node* grid = Box(view, "Grid", AnchorPreset::TopStretch, {0, 0}, {0, 0});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 10};
  layout->maxCellWidth = 200;
  grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  std::vector<Node*> cells;
  struct Case {
    int cells;
    float cellWidth;
  };
  // 3 columns of 350: one cell stops at its limit, two share 350 less a gap, three share it less two, four
  // make two rows.
  for (const Case& c : {Case{1, 200}, Case{2, (350 - 10) / 2.0f}, Case{3, (350 - 20) / 3.0f}, Case{4, 100}}) {
    while (int(cells.size()) < c.cells) cells.push_back(Box(grid, "Cell", AnchorPreset::Center, {0, 0}, {1, 1}));
    layout->MarkDirty();
    Step();
    SCOPED_TRACE(c.cells);
    const float gridLeft = RectOf(grid)->Rect().min.x;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_NEAR(RectOf(cells[i])->Size().x, c.cellWidth, 1e-3) << i;
      if (c.cells < 4) {
        const UiRect box = RectOf(cells[i])->Rect();
        EXPECT_NEAR(cells[i]->localPosition.x + box.min.x - gridLeft, float(i) * (c.cellWidth + 10), 1e-3) << i;
      }
    }
    EXPECT_NEAR(RectOf(cells.front())->Size().y, 50, 1e-3);
  }
}

// A window fitted to what its scroll area holds is as big as the content, up to its largest size and its
// parent's room, and then the content scrolls. Asked at its largest width, a grid counts the columns that width
// holds, so a few cells make a narrow window and many a wide one, whatever width the window had before.
TEST_F(ListTest, AFitterWithALargestSizeFollowsScrolledContentThenLetsItScroll) {
  Node* screen = Box(canvasNode, "Screen", AnchorPreset::Center, {0, 0}, {1000, 700});
  Node* window = Box(screen, "Window", AnchorPreset::Center, {0, 0}, {800, 100});
  auto* frame = window->AddComponent<VerticalLayout>();
  frame->padding = {20, 20, 50, 30};
  frame->controlWidth = frame->controlHeight = frame->forceExpandWidth = frame->forceExpandHeight = true;
  auto* fitter = window->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
  fitter->maxWidth = 600;
  fitter->maxHeight = 500;
  Node* area = Box(window, "Area", AnchorPreset::Stretch, {0, 0}, {0, 0});
  auto* scroll = area->AddComponent<ScrollArea>();
  scroll->horizontal = false;
  scroll->sizeToContent = true;
  Node* grid = Box(area, "Grid", AnchorPreset::TopStretch, {0, 0}, {0, 0});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 10};
  grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  scroll->content = RectOf(grid);
  struct Case {
    int cells;
    float parentMargin;
    Vector2 window;
  };
  // Up to 5 columns in 600 less 40; a row is 60 high with its gap. 40 cells make 8 rows (470 high): the window
  // stops at 500, or at 700 less twice 150 with the parent's margin.
  for (const Case& c : {Case{1, -1, {140, 130}}, Case{4, -1, {470, 130}}, Case{12, -1, {580, 250}},
                        Case{40, -1, {580, 500}}, Case{40, 150, {580, 400}}, Case{2, 150, {250, 130}}}) {
    SCOPED_TRACE(c.cells);
    for (auto& child : grid->Children()) child->Destroy();
    for (int i = 0; i < c.cells; ++i) Box(grid, "Cell", AnchorPreset::Center, {0, 0}, {1, 1});
    fitter->parentMargin = c.parentMargin;
    Step(2);
    EXPECT_NEAR(RectOf(window)->Size().x, c.window.x, 1e-3);
    EXPECT_NEAR(RectOf(window)->Size().y, c.window.y, 1e-3);
    EXPECT_NEAR(RectOf(area)->Size().y, c.window.y - 80, 1e-3);
    // The content keeps its own height, and scrolls where it is taller than the area.
    const int rows = (c.cells + 4) / 5;
    EXPECT_NEAR(RectOf(grid)->Size().y, rows * 60 - 10, 1e-3);
  }
  // Without `sizeToContent` the area asks for nothing: the window is its padding alone.
  scroll->sizeToContent = false;
  RectOf(window)->MarkLayoutDirty();
  Step(2);
  EXPECT_NEAR(RectOf(window)->Size().y, 80, 1e-3);
}

// A row asks each child for its height at the child's own width, and sets the heights once the widths are set:
// wrapped text in a narrow cell of a wide row is as tall as its lines there, and the row with it.
TEST_F(ListTest, ARowSizesWrappedTextAtItsCellsWidth) {
  Node* row = Box(canvasNode, "Row", AnchorPreset::TopLeft, {0, 0}, {900, 0});
  auto* layout = row->AddComponent<HorizontalLayout>();
  layout->controlWidth = layout->controlHeight = true;
  layout->spacing = 20;
  row->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Node* cell = Box(row, "Cell", AnchorPreset::Center, {0, 0}, {0, 0});
  auto* text = cell->AddComponent<Label>();
  text->text = "Words enough to wrap onto several lines in a narrow cell";
  text->wrap = true;
  cell->AddComponent<LayoutElement>()->preferredWidth = 200;
  Node* mark = Box(row, "Mark", AnchorPreset::Center, {0, 0}, {0, 0});
  mark->AddComponent<LayoutElement>()->preferredWidth = 60;
  Step(2);
  const float lines = text->GetLayoutSizes(200).preferred.y;
  ASSERT_GT(lines, text->GetLayoutSizes(900).preferred.y) << "the words do not wrap more in the narrow cell";
  EXPECT_NEAR(RectOf(cell)->Size().x, 200, 1e-3);
  EXPECT_NEAR(RectOf(cell)->Size().y, lines, 1e-3);
  EXPECT_NEAR(RectOf(row)->Size().y, lines, 1e-3);
}

// A wrapped text that prefers more than the row's room is cut back to the room, and the row is as tall as its
// lines at that width, not at its one unwrapped line.
TEST_F(ListTest, ARowSizesTextCutBackToItsRoomAtThatWidth) {
  Node* row = Box(canvasNode, "Row", AnchorPreset::TopLeft, {0, 0}, {300, 0});
  auto* layout = row->AddComponent<HorizontalLayout>();
  layout->controlWidth = layout->controlHeight = true;
  layout->padding = {10, 10, 0, 0};
  row->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Node* cell = Box(row, "Cell", AnchorPreset::Center, {0, 0}, {0, 0});
  auto* text = cell->AddComponent<Label>();
  text->text = "Words enough to wrap onto several lines in a row narrower than their one line";
  text->wrap = true;
  Step(2);
  ASSERT_GT(text->GetLayoutSizes(0).preferred.x, 280) << "the words fit the row unwrapped";
  const float lines = text->GetLayoutSizes(280).preferred.y;
  ASSERT_GT(lines, text->GetLayoutSizes(0).preferred.y) << "the words do not wrap in the row";
  EXPECT_NEAR(RectOf(cell)->Size().x, 280, 1e-3);
  EXPECT_NEAR(RectOf(cell)->Size().y, lines, 1e-3);
  EXPECT_NEAR(RectOf(row)->Size().y, lines, 1e-3) << "the row is one line tall under wrapped words";
}

TEST_F(ListTest, VerticalLayoutWithFitterFollowsWrappedLabels) {
  Node* column = Box(canvasNode, "Column", AnchorPreset::TopLeft, {0, 0}, {300, 0});
  auto* layout = column->AddComponent<VerticalLayout>();
  layout->controlWidth = layout->controlHeight = true;
  layout->forceExpandWidth = true;
  layout->spacing = 8;
  column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* first = Box(column, "First", AnchorPreset::Center, {0, 0}, {0, 0})->AddComponent<Label>();
  first->text = "One line";
  auto* second = Box(column, "Second", AnchorPreset::Center, {0, 0}, {0, 0})->AddComponent<Label>();
  second->text = "A longer text that wraps over several lines at this width, as mail bodies do.";
  Step();
  // A change read back at once: the rebuild leaves nothing for the frame's layout.
  second->SetText("A longer text that wraps over several lines at this width, as the bodies of mails do.");
  UiSystem::Main().RebuildNow(RectOf(second->GetNode()));
  const float one = first->PreferredHeight(), many = second->PreferredHeight();
  EXPECT_GT(many, one * 2);
  EXPECT_NEAR(RectOf(column)->Size().y, one + 8 + many, 0.5f);
  EXPECT_NEAR(RectOf(second->GetNode())->Size().x, 300, 1e-3);
  EXPECT_FALSE(UiSystem::Main().LayoutPending());
}

TEST_F(ListTest, ScrollAreaNormalizedPositionReadsAndWritesAndSpringsBack) {
  Node* area = Box(canvasNode, "Area", AnchorPreset::TopLeft, {0, 0}, {400, 300});
  area->AddComponent<Image>();
  area->AddComponent<RectMask>();
  auto* scroll = area->AddComponent<ScrollArea>();
  Node* content = Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 900});
  scroll->content = RectOf(content);
  std::vector<Vector2> seen;
  scroll->changed.Add(area, [&seen](Vector2 at) { seen.push_back(at); });
  Step();
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 600, 1e-3);
  EXPECT_NEAR(seen.back().y, 0, 1e-5);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 300, 1e-3);

  // Dragged past the top it springs back once released.
  scroll->SetVerticalNormalizedPosition(1);
  Press({200, 100});
  Move({200, 140});
  Move({200, 260});
  EXPECT_LT(RectOf(content)->AnchoredPosition().y, 0);
  Release({200, 260});
  Step(60);
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 0, 0.05f);
}

TEST_F(ListTest, RecycledListReusesCellsAndScrollsToItems) {
  Node* area = Box(canvasNode, "List", AnchorPreset::TopLeft, {0, 0}, {400, 300});
  area->AddComponent<Image>();
  area->AddComponent<RectMask>();
  auto* scroll = area->AddComponent<ScrollArea>();
  scroll->content = RectOf(Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 0}));
  auto* list = area->AddComponent<RecycledList>();
  list->cellSize = {0, 100};
  list->spacing = {0, 10};
  list->cellPrototype = Prototype(area, {400, 100});
  std::vector<std::string> calls;
  RowCell::calls = &calls;

  // Filled while inactive: content, then position, on each visible cell.
  area->SetActive(false);
  list->SetItems(Rows(100));
  EXPECT_EQ(calls, (std::vector<std::string>{"content 0", "content 1", "content 2", "position 0", "position 1",
                                             "position 2"}));
  area->SetActive(true);
  EXPECT_EQ(list->VisibleCells().size(), 3u);

  // Scrolling through a hundred rows makes no more cells than can be seen at once.
  for (int index = 0; index < 100; index += 7) list->JumpTo(index, 0);
  EXPECT_LE(RowCell::made, 4);
  list->JumpTo(50, 0);
  ASSERT_TRUE(list->CellFor(50));
  EXPECT_EQ(static_cast<RowCell*>(list->CellFor(50))->shown, "row 50");
  EXPECT_NEAR(list->ScrollOffset(), 50 * 110, 1e-3);

  // A timed scroll with alignment: item 80 in the middle of the view.
  list->ScrollTo(80, 0.3f, Ease::OutCubic, 0.5f);
  Step(30);
  EXPECT_NEAR(list->ScrollOffset(), 80 * 110 - 0.5f * (300 - 100), 1e-2);
  EXPECT_FALSE(list->Scrolling());

  // The context is one object shared by the view and its cells.
  list->Context<PickContext>().selected = 80;
  EXPECT_EQ(list->CellFor(80)->Context<PickContext>().selected, 80);

  // Refresh shows new data in the same cells.
  const int before = RowCell::made;
  std::vector<Row> renamed = Rows(100);
  renamed[80].name = "renamed";
  list->SetItems(renamed);
  EXPECT_EQ(static_cast<RowCell*>(list->CellFor(80))->shown, "renamed");
  EXPECT_EQ(RowCell::made, before);
}

TEST_F(ListTest, RecycledGridPutsAsManyCellsOnALineAsTheWidthHolds) {
  Node* area = Box(canvasNode, "Grid", AnchorPreset::TopLeft, {0, 0}, {420, 300});
  auto* scroll = area->AddComponent<ScrollArea>();
  scroll->content = RectOf(Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 0}));
  auto* grid = area->AddComponent<RecycledList>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->perLine = 0;
  grid->cellPrototype = Prototype(area, {100, 100});
  area->SetActive(false);  // laid out while parked
  grid->SetItems(Rows(10));
  EXPECT_EQ(grid->PerLine(), 3);
  EXPECT_EQ(grid->LineCount(), 4);
  RecycledCell* fifth = grid->CellFor(4);
  ASSERT_TRUE(fifth);
  // Second line, second column, from the content's top-left corner.
  const UiRect r = RectOf(fifth->GetNode())->Rect();
  const UiRect content = scroll->content->Rect();
  EXPECT_NEAR(fifth->node().localPosition.x + r.min.x - content.min.x, 110, 1e-3);
  EXPECT_NEAR(fifth->node().localPosition.y + r.Max().y - content.Max().y, -110, 1e-3);

  // Aligned to the middle across: the three columns (320 of 420) stand 50 in, a short last line starting with
  // them; two items alone on their line stand in the middle of it.
  grid->acrossAlignment = 0.5f;
  area->SetActive(true);
  auto leftOf = [&](int index) {
    RecycledCell* cell = grid->CellFor(index);
    EXPECT_TRUE(cell) << index;
    if (!cell) return -1.0f;
    return cell->node().localPosition.x + RectOf(cell->GetNode())->Rect().min.x - scroll->content->Rect().min.x;
  };
  grid->SetItems(Rows(10));
  EXPECT_NEAR(leftOf(0), 50, 1e-3);
  EXPECT_NEAR(leftOf(4), 160, 1e-3);
  grid->JumpTo(9);
  EXPECT_NEAR(leftOf(9), 50, 1e-3);
  grid->SetItems(Rows(2));
  grid->JumpTo(0);
  EXPECT_NEAR(leftOf(0), 105, 1e-3);
  EXPECT_NEAR(leftOf(1), 215, 1e-3);
}

TEST_F(ListTest, TheWheelScrollsAndADetachedScrollbarFollowsNoMore) {
  Node* area = Box(canvasNode, "Area", AnchorPreset::TopLeft, {0, 0}, {400, 300});
  area->AddComponent<Image>();
  auto* scroll = area->AddComponent<ScrollArea>();
  scroll->movement = ScrollMovement::Clamped;
  Node* content = Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 900});
  scroll->content = RectOf(content);
  Node* barNode = Box(canvasNode, "Bar", AnchorPreset::TopLeft, {400, 0}, {20, 300});
  barNode->AddComponent<Image>();
  Node* handle = Box(barNode, "Handle", AnchorPreset::Stretch, {0, 0}, {0, 0});
  auto* bar = barNode->AddComponent<Scrollbar>();
  bar->handleRect = RectOf(handle);
  scroll->SetVerticalScrollbar(bar);
  Step();
  EXPECT_NEAR(bar->size, 300.0f / 900, 1e-5);
  EXPECT_NEAR(bar->value, 1, 1e-5);

  // Turning the wheel towards the player shows what is below; the bar follows.
  InputEvent wheel;
  wheel.kind = InputKind::Wheel;
  wheel.delta = {0, -3};
  Move({200, 150});
  EventSystem::Main().Handle(wheel);
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 3 * scroll->scrollSensitivity, 1e-3);
  EXPECT_LT(bar->value, 1);
  for (int i = 0; i < 20; ++i) EventSystem::Main().Handle(wheel);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);  // clamped at the bottom

  // Dragging the bar scrolls the area; once detached it does not.
  bar->SetValue(1);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);
  scroll->SetVerticalScrollbar(nullptr);
  bar->SetValue(0.5f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-5);
}

// Content that grows after the area started moves its bar, and a bar that hides while all shows stands only once
// part of the content is out of view; short content of an area that centres it rests in the middle at once, and
// once it outgrows the view it scrolls from its top as any other.
TEST_F(ListTest, ABarFollowsGrowingContentAndHidesWhileAllShowsAndShortContentMayRestInTheMiddle) {
  Node* area = Box(canvasNode, "Area", AnchorPreset::TopLeft, {0, 0}, {400, 300});
  area->AddComponent<Image>();
  auto* scroll = area->AddComponent<ScrollArea>();
  scroll->centreShortContent = true;
  Node* content = Box(area, "Content", AnchorPreset::TopStretch, {0, 0}, {0, 100});
  RectOf(content)->SetPivot({0.5f, 1});
  scroll->content = RectOf(content);
  Node* barNode = Box(canvasNode, "Bar", AnchorPreset::TopLeft, {400, 0}, {20, 300});
  barNode->AddComponent<Image>();
  Node* handle = Box(barNode, "Handle", AnchorPreset::Stretch, {0, 0}, {0, 0});
  auto* bar = barNode->AddComponent<Scrollbar>();
  bar->handleRect = RectOf(handle);
  bar->hideWhenAllShown = true;
  scroll->SetVerticalScrollbar(bar);
  Step();
  EXPECT_FALSE(barNode->ActiveSelf()) << "all of the content shows";
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, -100, 1e-3) << "100 tall in the middle of 300";

  RectOf(content)->SetHeight(900);
  Step();
  EXPECT_TRUE(barNode->ActiveSelf());
  EXPECT_NEAR(bar->size, 300.0f / 900, 1e-5);
  Step(60);
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, 0, 0.05f) << "a long content springs back to its top";

  RectOf(content)->SetHeight(200);
  Step();
  EXPECT_FALSE(barNode->ActiveSelf());
  EXPECT_NEAR(RectOf(content)->AnchoredPosition().y, -50, 1e-3);
}

class CarouselTest : public ListTest {
 protected:
  Carousel* Make(int count, bool loop = false) {
    Node* node = Box(canvasNode, "Carousel", AnchorPreset::TopLeft, {0, 0}, {1000, 300});
    node->AddComponent<Image>();
    carousel = node->AddComponent<Carousel>();
    carousel->cellInterval = 0.25f;
    carousel->loop = loop;
    carousel->cellPrototype = Prototype(node, {200, 280});
    carousel->selectionChanged.Add(node, [this](int index) { selections.push_back(index); });
    carousel->scrollCompleted.Add(node, [this] { ++completed; });
    carousel->SetItems(Rows(count));
    return carousel;
  }
  RowCell* Centre() {
    for (RecycledCell* cell : carousel->VisibleCells()) {
      if (std::abs(carousel->CellPosition(cell) - 0.5f) < 0.1f) return static_cast<RowCell*>(cell);
    }
    return nullptr;
  }
  Carousel* carousel = nullptr;
  std::vector<int> selections;
  int completed = 0;
};

TEST_F(CarouselTest, ASnapReportsItsDestinationAtItsStartAndEndsExactlyInTheMiddle) {
  Make(8);
  carousel->JumpTo(2);
  EXPECT_EQ(selections, (std::vector<int>{2}));
  selections.clear();
  // Drag a little less than one and a half items to the left, slowly, and let go.
  const float step = 1000 * 0.25f;
  Press({500, 150});
  for (int i = 1; i <= 14; ++i) {
    Move({500 - step * 0.1f * i, 150});
    Step();
  }
  Step(20);  // held still: no flick
  EXPECT_TRUE(selections.empty());
  Release({500 - step * 1.4f, 150});
  EXPECT_EQ(selections, (std::vector<int>{3}));  // at the start of the snap, before any frame
  EXPECT_EQ(completed, 1);                       // the jump's
  Step(30);
  EXPECT_EQ(completed, 2);
  ASSERT_TRUE(Centre());
  EXPECT_NEAR(carousel->CellPosition(Centre()), 0.5f, 1e-6);
  EXPECT_EQ(Centre()->shown, "row 3");

  // A scroll to the item already selected still reports it.
  carousel->ScrollTo(3, 0.2f);
  EXPECT_EQ(selections, (std::vector<int>{3, 3}));
}

// A long, fast swipe carries a carousel several items on; one that moves one item a swipe stops at the next.
TEST_F(CarouselTest, ALongSwipeMovesOneItemWhenItMovesOneASwipe) {
  for (bool one : {false, true}) {
    Make(8);
    carousel->onePerSwipe = one;
    carousel->JumpTo(2);
    selections.clear();
    // Three and a half items to the left in a few frames: a flick.
    const float step = 1000 * 0.25f;
    Press({900, 150});
    for (int i = 1; i <= 5; ++i) {
      Move({900 - step * 0.7f * float(i), 150});
      Step();
    }
    if (one) EXPECT_LE(carousel->Position(), 3.0f);
    Release({900 - step * 3.5f, 150});
    ASSERT_EQ(selections.size(), 1u) << "one " << one;
    if (one) {
      EXPECT_EQ(selections.front(), 3);
    } else {
      EXPECT_GE(selections.front(), 5);
    }
    Step(30);
    ASSERT_TRUE(Centre());
    EXPECT_EQ(Centre()->shown, "row " + std::to_string(selections.front()));
    // Backwards during the snap: one item back from where the snap was going.
    if (one) {
      carousel->ScrollTo(5, 0.3f);
      selections.clear();
      Press({100, 150});
      for (int i = 1; i <= 5; ++i) {
        Move({100 + step * 0.7f * float(i), 150});
        Step();
      }
      Release({100 + step * 3.5f, 150});
      EXPECT_EQ(selections, (std::vector<int>{4}));
    }
    carousel->GetNode()->Destroy();
    Step();
  }
}

TEST_F(CarouselTest, ADragDoesNotClickACellAndATapDoes) {
  Make(5);
  carousel->JumpTo(0);
  int clicks = 0;
  for (RecycledCell* cell : carousel->VisibleCells()) {
    cell->GetComponent<Button>()->clicked.Add(cell, [&clicks] { ++clicks; });
  }
  Press({500, 150});
  Move({400, 150});
  Move({300, 150});
  Release({300, 150});
  EXPECT_EQ(clicks, 0);
  Step(30);
  Tap({500, 150});
  EXPECT_EQ(clicks, 1);

  // Not draggable: a drag leaves it where it is.
  carousel->draggable = false;
  const float before = carousel->Position();
  Press({500, 150});
  Move({300, 150});
  Release({300, 150});
  Step(30);
  EXPECT_EQ(carousel->Position(), before);
}

TEST_F(CarouselTest, LoopingWrapsTheShortWayAndAutoAdvanceMovesOn) {
  Make(5, true);
  carousel->JumpTo(0);
  carousel->ScrollTo(4, 0.2f);  // one step back round the end, not four forward
  Step(20);
  EXPECT_EQ(carousel->SelectedIndex(), 4);
  EXPECT_NEAR(carousel->CellPosition(Centre()), 0.5f, 1e-6);
  EXPECT_EQ(Centre()->shown, "row 4");

  carousel->autoAdvance = true;
  carousel->advanceSeconds = 1;
  selections.clear();
  Step(61);
  EXPECT_EQ(selections, (std::vector<int>{0}));  // from the last item round to the first
  Step(30);
  EXPECT_EQ(Centre()->shown, "row 0");

  // A scroll asked while inactive waits for the carousel to be active.
  carousel->GetNode()->SetActive(false);
  carousel->autoAdvance = false;
  carousel->ScrollTo(2, 0.2f);
  Step(30);
  EXPECT_TRUE(carousel->Scrolling());
  carousel->GetNode()->SetActive(true);
  Step(30);
  EXPECT_FALSE(carousel->Scrolling());
  EXPECT_EQ(Centre()->shown, "row 2");
}

}  // namespace
}  // namespace uitest
