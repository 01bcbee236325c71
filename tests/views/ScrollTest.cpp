// Lists with recycled cells show the right item in every reused cell, and the selector's selection rules.
#include <gtest/gtest.h>

#include "ScrollPose.h"
#include "ViewFixture.h"
#include "platform/animation/Animator.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "views/localization/LocalizedImages.h"
#include "views/scroll/CellScroll.h"

namespace viewtest {
namespace {

// Shows the number its item carries.
struct NumberCell : QvCellScrollCell {
  std::string shown;
  // The number comes from the bound item, not from the index passed in, so a cell that was reused
  // without being given its new item would keep a wrong text. The item's first value must be
  // exactly an int: any_cast throws std::bad_any_cast for another type.
  void UpdateContent(int) override { shown = std::to_string(std::any_cast<int>(Item<ScrollCellData>().obj().front())); }
  DESCRIBE(NumberCell, QvCellScrollCell)
};
DEFINE_DESCRIPTION(NumberCell)

std::vector<ScrollCellData> Numbers(int count) {
  std::vector<ScrollCellData> items;
  // Item i carries i * 10, so content and index differ from item 1 on: item 57 must read "570",
  // and a cell that merely printed its index would be caught.
  for (int i = 0; i < count; ++i) items.emplace_back(std::any(i * 10));
  return items;
}

class ScrollTest : public ViewTest {
 protected:
  // Builds the cell prototype under the given parent: 400 by 100, with a button that the cell's
  // own field points to so that a test can press it through the cell. It is left inactive.
  Node* Cell(Node* parent) {
    Node* cell = parent->AddChild("Cell");
    ui::RectOf(cell)->size = {400, 100};
    cell->AddComponent<ui::Image>();
    auto* button = cell->AddComponent<ui::Button>();
    cell->AddComponent<NumberCell>()->button = button;
    cell->SetActive(false);
    return cell;
  }
};

// The view is 300 high and a cell 100, so about three of the hundred items fit at a time and a
// jump to item 57 has to bind cells to items far from the top.
TEST_F(ScrollTest, ARecycledListShowsTheRightItemInEveryReusedCell) {
  Node* area = controller->UIRoot->AddChild("List");
  ui::RectOf(area)->anchor = ui::AnchorPreset::TopLeft;
  ui::RectOf(area)->size = {400, 300};
  auto* scroll = area->AddComponent<ui::ScrollArea>();
  Node* content = area->AddChild("Content");
  ui::RectOf(content)->anchor = ui::AnchorPreset::TopStretch;
  scroll->content = ui::RectOf(content);
  auto* list = area->AddComponent<QvCellScrollRect>();
  list->cellSize = {0, 100};
  list->cellPrototype = Cell(area);
  list->UpdateData(Numbers(100));
  int clicked = -1;
  list->OnCellClicked([&](int index) { clicked = index; });
  list->JumpTo(57, Alignment::Upper);
  Step(2);
  EXPECT_EQ(list->RectContext().SelectedIndex, 57);
  ASSERT_FALSE(list->VisibleCells().empty());
  // Each visible cell is checked against its own index, so the test does not depend on how many
  // cells the list keeps around the view.
  for (engine::ui::RecycledCell* cell : list->VisibleCells()) {
    EXPECT_EQ(static_cast<NumberCell*>(cell)->shown, std::to_string(cell->Index() * 10));
  }
  auto* shown = static_cast<NumberCell*>(list->CellFor(57));
  ASSERT_NE(shown, nullptr);
  // The press goes through the button of the cell found for item 57, and the listener must receive
  // the item's index in the data, not the cell's place among the visible ones.
  shown->button->Press();
  EXPECT_EQ(clicked, 57);
  EXPECT_EQ(list->DataCount(), 100);
}

TEST_F(ScrollTest, ASilentSelectionChangesNeitherCellsNorListeners) {
  Node* area = controller->UIRoot->AddChild("Selector");
  ui::RectOf(area)->size = {1000, 300};
  auto* selector = area->AddComponent<QvCellScrollView>();
  selector->cellPrototype = Cell(area);
  std::vector<int> raised;
  // Listening starts before the data is set, so a selection raised by filling the list would be
  // recorded as well and fail the empty check below.
  selector->OnSelectionChanged = [&](int index) { raised.push_back(index); };
  selector->UpdateData(Numbers(8));
  // Eight items have the indices 0 to 7; -1 and 8 lie just outside either end, and neither may
  // reach the listener.
  selector->SelectCell(-1);
  selector->SelectCell(8);
  Step(2);
  EXPECT_TRUE(raised.empty());
  // With true as second argument the selection moves to 3 without calling the listener. Half a
  // second of frames follows, so a call made late, at the end of a scroll, would show too.
  selector->SelectCell(3, true);
  StepSeconds(0.5);
  EXPECT_EQ(selector->currentSelectIndex(), 3);
  EXPECT_TRUE(raised.empty());
  selector->SelectCell(5);
  StepSeconds(0.5);
  // The list holds 5 alone: the ordinary selection is raised once, and the silent 3 before it was
  // not delivered afterwards.
  EXPECT_EQ(raised, std::vector<int>{5});
  // Hiding the selector clears the selection in the scroll context to -1, while currentSelectIndex
  // keeps 5. The two values are therefore not interchangeable on a hidden selector.
  area->SetActive(false);
  EXPECT_EQ(selector->ScrollContext().SelectedIndex, -1);
  EXPECT_EQ(selector->currentSelectIndex(), 5);
}

// The developer's list check fills its list with the numbers and selects the first; its cells show at once. Off
// the running scene it only says that it works there.
TEST_F(ScrollTest, TheListCheckFillsItsListWithNumbersAndSelectsTheFirst) {
  Node* area = controller->UIRoot->AddChild("Check");
  ui::RectOf(area)->size = {300, 1000};
  auto* selector = area->AddComponent<QvCellScrollView>();
  selector->vertical = true;
  Node* prototype = area->AddChild("Cell");
  ui::RectOf(prototype)->size = {300, 100};
  prototype->AddComponent<QvCellScrollViewItemTemplateVerticalDebugger>();
  prototype->SetActive(false);
  selector->cellPrototype = prototype;
  auto* check = area->AddComponent<QvCellScrollViewTemplateVerticalDebugger>();
  check->scrollView = selector;
  check->numOfCell = 6;
  check->InitScroller();
  StepSeconds(0.5);
  EXPECT_EQ(selector->cellSize(), 6);
  // The check's numbers start at 0, so with six cells the last item, index 5, carries 5.
  EXPECT_EQ(std::any_cast<int>(selector->Item<ScrollCellData>(5).obj()[0]), 5);
  EXPECT_EQ(selector->ScrollContext().SelectedIndex, 0);
  // The prototype is inactive, so finding a cell for item 0 is not enough: it must also be active
  // along with all its parents.
  ASSERT_NE(selector->CellFor(0), nullptr);
  EXPECT_TRUE(selector->CellFor(0)->GetNode()->ActiveInHierarchy());

  // With its node inactive, asking for two cells must leave the six already there untouched.
  area->SetActive(false);
  check->numOfCell = 2;
  check->InitScroller();
  EXPECT_EQ(selector->cellSize(), 6);
}

// Language switching reaches localized pictures and objects through the localize event.
// A cell's pose follows its place across the view through its animator's "scroll" state, held still.
struct SlidingPiece : engine::Component {
  // The field is listed in the description under its name, next to the type's name that is handed
  // to the pose below.
  float shift = 0;
  DESCRIBE(SlidingPiece, engine::Component, shift)
};
DEFINE_DESCRIPTION(SlidingPiece)

TEST_F(ScrollTest, ACellPosesItsScrollStateAtItsPositionAndTheScrollbarHandleStaysSmallest) {
  Node* node = controller->UIRoot->AddChild("Cell");
  auto* piece = node->AddComponent<SlidingPiece>();
  auto* animator = node->AddComponent<engine::Animator>();
  animator->SetController(ShiftingScrollPose("Cell", "SlidingPiece", "scroll"));
  auto* cell = node->AddComponent<QvCellScrollCell>();
  // The position is given before the first frame has run, so the cell has to keep it until its
  // animator can show it. Place 0.25 corresponds to a shift of 25.
  cell->UpdatePosition(0.25f);
  Step(3);
  EXPECT_NEAR(piece->shift, 25, 0.01f);
  // At speed 0 the pose does not play on: after three frames the shift is still the one for 0.25.
  EXPECT_EQ(animator->speed, 0);
  // Enabled again, the cell takes up its stored place.
  animator->Play("scroll", -1, 0.9f);
  // The animator was just moved to 0.9 behind the cell's back. Switching the node off and on must
  // bring back the stored 0.25, so the shift reads 25 again.
  node->SetActive(false);
  node->SetActive(true);
  Step();
  EXPECT_NEAR(piece->shift, 25, 0.01f);

  Node* bar = controller->UIRoot->AddChild("Bar");
  auto* scrollbar = bar->AddComponent<ui::Scrollbar>();
  scrollbar->size = 0.4f;
  bar->AddComponent<ScrollBarFix>()->scrollBar = scrollbar;
  Step();
  EXPECT_EQ(scrollbar->value, 1);
  EXPECT_EQ(scrollbar->size, 0);
  // The size is set a second time to show that the handle is held at 0 on later frames too, not
  // only on the first.
  scrollbar->size = 0.3f;  // as a content change would
  Step();
  EXPECT_EQ(scrollbar->size, 0);
}

// A pack's localized picture load, noting what was asked: there is no Japanese picture in the pack.
Task<std::optional<std::string>> LoadLocalizedPicture(std::vector<std::string>* loads, std::string code,
                                                      std::string name) {
  // The request is noted before the language is looked at, so a load that finds no picture is
  // still in the list. The strings are taken by value and live in the coroutine; the list is only
  // pointed to and must outlive the task.
  loads->push_back(code + "/" + name);
  if (code == "ja") co_return std::nullopt;
  co_return "art/loc/" + code + "/" + name;
}

TEST_F(ScrollTest, ChangingTheLanguageSwapsPicturesAndObjects) {
  auto source = std::make_shared<engine::LanguageSource>("languages");
  source->ImportCsv("Key,Type,Desc,English [en],Japanese [ja]\nMenu/Ok,Text,,OK,OK\n");
  engine::Localization::Main().Reset();
  engine::Localization::Main().AddSource(source);
  std::vector<std::string> loads;
  // The lambda is no coroutine itself: it hands its strings and the list's address to one, so the
  // running load does not depend on the lambda's captures.
  LocalizedSprites::Main().loadLanguageSprite = [&loads](std::string code, std::string name, std::string) {
    return LoadLocalizedPicture(&loads, std::move(code), std::move(name));
  };
  Node* banner = controller->UIRoot->AddChild("Banner");
  auto* image = banner->AddComponent<ui::Image>();
  image->sprite = "art/loc/en/Title";
  auto* loc = banner->AddComponent<QvLocImage>();
  loc->image = image;
  Node* words = controller->UIRoot->AddChild("Words");
  words->AddChild("English");
  words->AddChild("Japanese");
  auto* objects = words->AddComponent<QvLocalSceneObject>();
  objects->objectList = {{LanguageCode::en, "English"}, {LanguageCode::ja, "Japanese"}};
  // The first frame applies the current language: it picks the English object and asks for the
  // picture "en/Title".
  Step();
  EXPECT_TRUE(words->Find("English")->ActiveSelf());
  EXPECT_FALSE(words->Find("Japanese")->ActiveSelf());

  ASSERT_TRUE(engine::Localization::Main().SetLanguage("ja"));
  Step();
  EXPECT_FALSE(words->Find("English")->ActiveSelf());
  EXPECT_TRUE(words->Find("Japanese")->ActiveSelf());
  EXPECT_EQ(image->sprite, "art/loc/en/Title");  // nothing to load: the picture stays
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("en"));
  Step();
  // One request per language applied: en at the start, ja, then en again. The return to English
  // asks anew although that picture was loaded before.
  EXPECT_EQ(loads, (std::vector<std::string>{"en/Title", "ja/Title", "en/Title"}));
  // Three names, so the Japanese request that found nothing is counted as well.
  EXPECT_EQ(loc->loadedSpriteNames.size(), 3u);
  // The loader refers to the local list above, so it must not be called once this test has
  // returned.
  LocalizedSprites::Main().Reset();
  engine::Localization::Main().Reset();
}

// With its table asset the picture comes from the table's row for the language (nothing loads); the switch set
// without an asset loads by path as any other picture.
TEST_F(ScrollTest, APictureWithATableAssetTakesItsRowAndOneWithoutLoadsByPath) {
  auto source = std::make_shared<engine::LanguageSource>("languages");
  source->ImportCsv("Key,Type,Desc,English [en],Japanese [ja]\nMenu/Ok,Text,,OK,OK\n");
  engine::Localization::Main().Reset();
  engine::Localization::Main().AddSource(source);
  std::vector<std::string> loads;
  LocalizedSprites::Main().loadLanguageSprite = [&loads](std::string code, std::string name, std::string) {
    return LoadLocalizedPicture(&loads, std::move(code), std::move(name));
  };
  auto made = [&](const char* name) {
    Node* node = controller->UIRoot->AddChild(name);
    auto* image = node->AddComponent<ui::Image>();
    image->sprite = "art/loc/en/Title";
    auto* loc = node->AddComponent<QvLocImage>();
    loc->image = image;
    // Both pictures have the switch set; only the first is given a table below, which leaves the
    // table as the one difference between them.
    loc->useCustomAssetReference = true;
    return loc;
  };
  QvLocImage* tabled = made("Tabled");
  tabled->qvLocImageCustomRefAsset =
      QvLocImageCustomRefAsset{{{LanguageCode::en, "art/en-plate"}, {LanguageCode::ja, "art/ja-seal"}}};
  QvLocImage* bare = made("Bare");
  Step();
  // The row already applies at the first frame, in place of the "art/loc/en/Title" the image was
  // made with.
  EXPECT_EQ(tabled->image->sprite, "art/en-plate");
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("ja"));
  Step();
  EXPECT_EQ(tabled->image->sprite, "art/ja-seal");
  EXPECT_TRUE(tabled->loadedSpriteNames.empty());
  EXPECT_EQ(loads, (std::vector<std::string>{"en/Title", "ja/Title"})) << "only the one without a table loads";
  EXPECT_EQ(bare->loadedSpriteNames.size(), 2u);
  LocalizedSprites::Main().Reset();
  engine::Localization::Main().Reset();
}

// A picture still loading when its image goes away gives its load back once it has arrived.
bool pictureMayArrive = false;

TEST_F(ScrollTest, APictureLoadThatEndsAfterItsImageWentIsGivenBack) {
  std::vector<std::string> released;
  // The flag lives outside the test, so a repeated run in the same process would otherwise find it
  // true and the load would end at once.
  pictureMayArrive = false;
  // This lambda is itself a coroutine, so it captures nothing and reads the flag from the
  // namespace: captures belong to the lambda object, not to the suspended load. The code and name
  // are by-value parameters and stay valid across the wait.
  LocalizedSprites::Main().loadLanguageSprite = [](std::string code, std::string name,
                                                   std::string) -> Task<std::optional<std::string>> {
    co_await engine::Until{[] { return pictureMayArrive; }};
    co_return "art/loc/" + code + "/" + name;
  };
  LocalizedSprites::Main().releaseLanguageSprite = [&released](const std::string& code, const std::string& name) {
    released.push_back(code + "/" + name);
  };
  Node* banner = controller->UIRoot->AddChild("Banner");
  auto* image = banner->AddComponent<ui::Image>();
  image->sprite = "art/loc/en/Title";
  banner->AddComponent<QvLocImage>()->image = image;
  Step();  // started: its load is on its way
  // The image goes while its load still waits. Nothing may be given back yet, since there is no
  // finished load to return.
  banner->Destroy();
  Step(2);
  EXPECT_TRUE(released.empty());
  pictureMayArrive = true;
  Step(2);
  // Exactly one release, under the same code and name that were asked for.
  EXPECT_EQ(released, (std::vector<std::string>{"en/Title"}));
  LocalizedSprites::Main().Reset();
}

}  // namespace
}  // namespace viewtest
