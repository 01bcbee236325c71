// The first-generation mode screen and its carousel: what the screen fills, its buttons, the selection, the
// scroll sound at item boundaries, and the middle cell drawn on top at full size.
#include "LegacyHarness.h"
#include "app/legacy/OlderManagers.h"
#include "legacy/model/ChapterData.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/mode/Mode_View_Old.h"
#include "legacy/screens/stage/StageCatalogue.h"
#include "legacy/screens/stage/StoryChapterScreens.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewInfo.h"

namespace legacytest {
namespace {

using legacy::Mode_View_Old;
using legacy::ModeItemData;
using legacy::ModeScrollView;
using legacy::ModeScrollViewCell;

template <class V>
bool CurrentIs() {
  return dynamic_cast<V*>(ViewController::GetCurrentView()) != nullptr;
}

class ModeViewTest : public LegacyTest {
 protected:
  // The screen made from its template over another first-generation screen (nothing in the game opens it),
  // and set up.
  Mode_View_Old* Place(int host = ViewIdentifier::Lobby_View) {
    auto* under = OpenStatic<View>(host);
    auto made = engine::Template::Find("views/legacy/Mode_View_Old");
    if (!under || !made) return nullptr;
    auto* screen = made->Instantiate(under->GetNode())->GetComponent<Mode_View_Old>();
    if (!screen) return nullptr;
    screen->Setup({});
    StepSeconds(0.2);
    return screen;
  }
  // Five modes, the fourth closed; each counts its touches.
  void Fill(ModeScrollView& list) {
    std::vector<ModeItemData> items;
    for (int i = 0; i < 5; ++i) {
      items.emplace_back("art/dialogue/Street_Night", i == 3, "Mode " + std::to_string(i), "First " + std::to_string(i),
                         "Second " + std::to_string(i), [this, i] { ++touched[i]; });
    }
    list.UpdateData(std::move(items));
  }
  ModeScrollViewCell* CellOf(ModeScrollView& list, int item) {
    for (ModeScrollViewCell* cell : list.Cells())
      if (cell->Index() == item) return cell;
    return nullptr;
  }
  int ChildIndex(ModeScrollView& list, ModeScrollViewCell* cell) {
    const auto& children = list.GetNode()->Children();
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].get() == cell->GetNode()) return static_cast<int>(i);
    return -1;
  }
  std::map<int, int> touched;
};

TEST_F(ModeViewTest, TheScreenHasNoViewNumberFillsNoModesAndItsStoryButtonOpensTheStoryChapters) {
  EXPECT_TRUE(ViewInfoOf(Mode_View_Old::StaticType()).empty());
  Mode_View_Old* screen = Place();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->modeScrollView, nullptr);
  EXPECT_EQ(screen->modeScrollView->ItemCount(), 0);
  EXPECT_EQ(screen->modeScrollView->context().SelectedIndex, -1);
  EXPECT_TRUE(screen->modeScrollView->Cells().empty());

  // The story chapters of the older stage manager: those of the main story's stages, and those whose id names the
  // story.
  legacy::StageManager* manager = legacy::StageCatalogue::Ensure();
  ASSERT_NE(manager, nullptr);
  ASSERT_FALSE(manager->chapters.empty());
  const engine::Json empty = engine::Json::object();
  auto story = std::make_shared<legacy::ChapterData>(legacy::JsonNode{empty});
  story->id = "Story_Prologue";
  manager->chapters.push_back(story);

  screen->OnClick_DungeonMode();
  screen->OnClick_StoryMode();
  ASSERT_TRUE(StepUntil([] { return CurrentIs<legacy::Chapter_View>(); }));
  auto* chapters = dynamic_cast<legacy::Chapter_View*>(ViewController::GetCurrentView());
  ASSERT_EQ(chapters->chapters.size(), manager->GetStoryChapters().size());
  ASSERT_EQ(chapters->chapters.size(), 4u);
  EXPECT_EQ(chapters->chapters.front()->id, "1");
  EXPECT_EQ(chapters->chapters.back()->id, "Story_Prologue");
}

TEST_F(ModeViewTest, BackLeadsToTheLobbyWithTheBackKeyBlockedOnTheWay) {
  Mode_View_Old* screen = Place(ViewIdentifier::Chapter_View);
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(CurrentIs<legacy::Lobby_View>());
  screen->BackButtonClick();
  EXPECT_TRUE(BackButtonManager::isBlocked || CurrentIs<legacy::Lobby_View>());
  ASSERT_TRUE(StepUntil([] { return CurrentIs<legacy::Lobby_View>(); }));
  EXPECT_FALSE(BackButtonManager::isBlocked);
}

TEST_F(ModeViewTest, OnlyAnotherModeInTheListIsSelectedAndATouchOnTheChosenOneRunsIt) {
  Mode_View_Old* screen = Place();
  ASSERT_NE(screen, nullptr);
  ModeScrollView& list = *screen->modeScrollView;
  std::vector<int> reported;
  list.OnSelectionChanged([&](int index) { reported.push_back(index); });
  Fill(list);
  for (int outside : {-1, 5}) list.SelectCell(outside);
  EXPECT_EQ(list.context().SelectedIndex, -1);
  EXPECT_TRUE(reported.empty());

  list.SelectCell(2);
  list.SelectCell(2);
  StepSeconds(0.5);
  EXPECT_EQ(reported, std::vector<int>{2});
  EXPECT_NEAR(list.Position(), 2, 1e-3);
  list.SelectNextCell();
  list.SelectPrevCell();
  StepSeconds(0.5);
  EXPECT_EQ(reported, (std::vector<int>{2, 3, 2}));

  // A cell shows its mode; the closed one is veiled; every one carries the badge.
  ModeScrollViewCell* third = CellOf(list, 3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->_modeNameText->Text(), "Mode 3");
  EXPECT_EQ(third->_firstText->Text(), "First 3");
  EXPECT_EQ(third->_secondText->Text(), "Second 3");
  EXPECT_TRUE(third->_disableObj->ActiveSelf());
  EXPECT_TRUE(third->_newLabelObj->ActiveSelf());
  EXPECT_FALSE(CellOf(list, 2)->_disableObj->ActiveSelf());

  // A touch on another cell brings it to the middle; on the chosen one it runs the mode.
  third->_button->clicked.Raise();
  StepSeconds(0.5);
  EXPECT_EQ(list.context().SelectedIndex, 3);
  EXPECT_TRUE(touched.empty());
  CellOf(list, 3)->_button->clicked.Raise();
  EXPECT_EQ(touched[3], 1);
  EXPECT_EQ(list.context().SelectedIndex, 3);
}

TEST_F(ModeViewTest, TheScrollSoundsAtEachBoundaryCrossedAndTheMiddleCellIsDrawnOnTopAtFullSize) {
  Mode_View_Old* screen = Place();
  ASSERT_NE(screen, nullptr);
  ModeScrollView& list = *screen->modeScrollView;
  Fill(list);
  struct Move {
    float from, to;
    int sounds;
  };
  for (const Move& move : {Move{0.9f, 1.1f, 1}, Move{1.1f, 0.9f, 1}, Move{0.2f, 0.8f, 0}, Move{0.8f, 0.2f, 0},
                           Move{0.5f, 2.5f, 1}, Move{1.0f, 1.0f, 0}}) {
    list.UpdatePosition(move.from);
    const int before = list.scrollSounds();
    list.UpdatePosition(move.to);
    EXPECT_EQ(list.scrollSounds() - before, move.sounds) << move.from << " to " << move.to;
  }

  list.SelectCell(2);
  StepSeconds(0.6);
  ModeScrollViewCell* middle = CellOf(list, 2);
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(CellOf(list, 1), nullptr);
  ASSERT_NE(CellOf(list, 3), nullptr);
  // The "scroll" state holds each cell at its place across the strip: the chosen one in the middle.
  EXPECT_NEAR(middle->ScrollTime(), 0.5f, 1e-3);
  EXPECT_NEAR(middle->currentPosition, 0.5f, 1e-3);
  EXPECT_LT(CellOf(list, 1)->ScrollTime(), 0.5f);
  EXPECT_GT(CellOf(list, 3)->ScrollTime(), 0.5f);
  EXPECT_EQ(middle->animator()->speed, 0);
  EXPECT_NEAR(middle->GetNode()->localScale.x, 1, 1e-3);
  EXPECT_LT(CellOf(list, 1)->GetNode()->localScale.x, 0.99f);
  // Drawn nearest last: the middle one over its neighbours, they over the cells further out.
  const int top = ChildIndex(list, middle);
  for (ModeScrollViewCell* cell : list.Cells()) {
    if (cell != middle) EXPECT_LT(ChildIndex(list, cell), top) << cell->Index();
  }
  if (ModeScrollViewCell* far = CellOf(list, 0)) {
    EXPECT_LT(ChildIndex(list, far), ChildIndex(list, CellOf(list, 1)));
    EXPECT_LT(ChildIndex(list, far), ChildIndex(list, CellOf(list, 3)));
  }
}

}  // namespace
}  // namespace legacytest
