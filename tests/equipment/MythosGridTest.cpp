// The mythos grid of the change page over the veteran: each cell shows its mythos's level, resonance numeral
// and wearer's head (or none), an empty slot shows its marker alone, and a cell that is reused for another entry
// draws that entry, its selection edge included; a long press is not taken as a click; the columns count a
// cell with the spacing between rows.
#include "MythosFixture.h"

#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GeneralUtils.h"
#include "screens/equipment/mythos/ChangeMythosScrollView.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using Detail = MythosDetailView_V3::MythosDetailType;

class MythosGridTest : public MythosFixture {
 protected:
  static ChangeMythosScrollViewCell* Cell(ChangeMythosScrollView* grid, int index) {
    return dynamic_cast<ChangeMythosScrollViewCell*>(grid->CellFor(index));
  }
  // What a cell shows of a mythos entry.
  static void ExpectDrawn(ChangeMythosScrollViewCell* cell, Mythos& mythos) {
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->emptyTextObject->ActiveSelf());
    EXPECT_TRUE(cell->itemImage->IsEnabled());
    EXPECT_TRUE(cell->resonateObject->ActiveSelf());
    EXPECT_EQ(cell->resonateLevel->Text(), GeneralUtils::m_RomanNumeralst.at(mythos.breakthroughLv + 1));
    EXPECT_EQ(cell->levelText->Text(),
              engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), mythos.level()));
    EXPECT_EQ(cell->characterIconImageParent->ActiveSelf(), !mythos.equipmentBy.empty()) << mythos.instanceId;
    EXPECT_EQ(cell->levelBg->color, cell->cNormalAmoungBg);
  }
  static void ExpectEmpty(ChangeMythosScrollViewCell* cell) {
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->emptyTextObject->ActiveSelf());
    EXPECT_FALSE(cell->itemImage->IsEnabled());
    EXPECT_FALSE(cell->resonateObject->ActiveSelf());
    EXPECT_FALSE(cell->characterIconImageParent->ActiveSelf());
    EXPECT_FALSE(cell->selectEdgeObject->ActiveSelf());
    EXPECT_EQ(cell->levelBg->color, cell->cEmptyAmoungBg);
  }
};

TEST_F(MythosGridTest, CellsDrawTheirEntryAndAReusedCellDrawsItsNewOne) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.8);
  auto* owned = view->changeEquipPanel->ownMythos.Get();
  ASSERT_NE(owned, nullptr);
  auto* grid = owned->m_ChangeMythosScrollView.Get();
  auto& items = owned->mythosItemDatas;
  ASSERT_GE(items.size(), 30u);
  // Every mythos of the player, then empty slots.
  size_t mythoses = 0;
  while (mythoses < items.size() && items[mythoses].m_Mythos) ++mythoses;
  ASSERT_EQ(mythoses, Player().Mythoses().size());
  ASSERT_LT(mythoses, items.size());
  bool sawWorn = false, sawFree = false;
  for (size_t i = 0; i < mythoses && Cell(grid, int(i)); ++i) {
    ExpectDrawn(Cell(grid, int(i)), *items[i].m_Mythos);
    (items[i].m_Mythos->equipmentBy.empty() ? sawFree : sawWorn) = true;
  }
  EXPECT_TRUE(sawWorn && sawFree) << "the veteran's first row holds worn and free relics";
  ExpectEmpty(Cell(grid, int(mythoses)));
  // The selection edge stands on the selected entry only.
  const int selected = owned->GetTargetCellWithMythos(Model("Char_127")->equipedMythosId());
  ASSERT_GE(selected, 0);
  for (size_t i = 0; i < items.size() && Cell(grid, int(i)); ++i) {
    EXPECT_EQ(Cell(grid, int(i))->selectEdgeObject->ActiveSelf(), int(i) == selected) << i;
  }

  // The entries move: an empty slot comes first and the rest shift one place. The cells now showing them draw
  // the empty slot, and the mythos and selection that moved in.
  items.insert(items.begin(), ChangeMythosScrollViewItemData{});
  grid->UpdateContents(items);
  StepSeconds(0.2);
  ExpectEmpty(Cell(grid, 0));
  ExpectDrawn(Cell(grid, 1), *items[1].m_Mythos);
  for (size_t i = 0; i < items.size() && Cell(grid, int(i)); ++i) {
    EXPECT_EQ(Cell(grid, int(i))->selectEdgeObject->ActiveSelf(), int(i) == selected + 1) << i;
  }
  // A change of selection redraws the edge of the cell that shows the entry.
  items[size_t(selected) + 1].setIsSelected(false);
  items[1].setIsSelected(true);
  EXPECT_TRUE(Cell(grid, 1)->selectEdgeObject->ActiveSelf());
  if (selected + 1 != 1) EXPECT_FALSE(Cell(grid, selected + 1)->selectEdgeObject->ActiveSelf());
}

TEST_F(MythosGridTest, AReleasedLongPressIsNotAClick) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.8);
  auto* grid = view->changeEquipPanel->ownMythos->m_ChangeMythosScrollView.Get();
  int clicks = 0;
  grid->OnCellClicked([&](int, ChangeMythosScrollViewCell*) { ++clicks; });
  auto* cell = Cell(grid, 0);
  ASSERT_NE(cell, nullptr);
  cell->fullCellBtn->longPresscasted = true;
  cell->fullCellBtn->Press();
  EXPECT_EQ(clicks, 0);
  cell->fullCellBtn->longPresscasted = false;
  cell->fullCellBtn->Press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(MythosGridTest, ColumnsAreTheRoomOverACellAndTheSpacingBetweenRows) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.8);
  auto* grid = view->changeEquipPanel->ownMythos->m_ChangeMythosScrollView.Get();
  // The room is the width less the head and tail paddings (a vertical grid's top and bottom); the side paddings
  // are set apart from them, so that a count by the side paddings would differ.
  const float width = engine::ui::RectOf(grid->GetNode())->Size().x;
  grid->padding.left = grid->padding.right = 0;
  grid->padding.top = grid->padding.bottom = grid->cellSize.x;
  const float room = width - grid->padding.top - grid->padding.bottom;
  // Spacings far apart, so that a count over the spacing within a row would differ.
  ASSERT_NE(int(room / (grid->cellSize.x + 4)), int(room / (grid->cellSize.x + 120)));
  ASSERT_NE(int(room / (grid->cellSize.x + 4)), int(width / (grid->cellSize.x + 4)));
  for (const auto& [x, y] : {std::pair{4, 120}, std::pair{120, 4}}) {
    grid->SetSpacing(x, y);
    EXPECT_EQ(grid->spacing.x, float(x));
    EXPECT_EQ(grid->spacing.y, float(y));
    EXPECT_EQ(grid->perLine, std::max(1, int(room / (grid->cellSize.x + float(y))))) << x << ", " << y;
  }
}

}  // namespace
}  // namespace equipmenttest
