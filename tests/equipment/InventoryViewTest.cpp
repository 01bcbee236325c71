// The warehouse over the veteran: it opens on items with row 0 chosen, its tabs and filter buttons, the filter
// popup's choice coming back and lighting the button, the gear grid patched after an upgrade, the mythos
// panel's numeral and level over cap, cells that never show another row's picture, and its pictures.
#include "EquipmentHarness.h"

#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Format.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "screens/ScreenArt.h"
#include "screens/inventory/FilterSorting_PopupView_V2.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/inventory/Inventory_View_V2.h"
#include "screens/items/DropLocationItems.h"
#include "screens/items/RewardItemController.h"
#include "screens/team/widgets/StatLines.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/Toggles.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Panel = Inventory_View_V2::Panel;

// Fixture for the warehouse page. Tests drive it through its real buttons or the grid's click
// callback, step the clock so that animations and loads can finish, and then compare the grid's
// rows, its cells and the detail panel with the player's state.
class InventoryViewTest : public EquipmentTest {
 protected:
  // Returns after half a second of stepped time, so callers read a settled page. The result may be
  // null, which is why tests assert it before use.
  Inventory_View_V2* Open(Inventory_View_V2::Inventory_View_V2_Data data = {}) {
    auto* page = OpenStatic<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2, data);
    StepSeconds(0.5);
    return page;
  }
  // The index counts rows of the grid's data, not visible cells, so it also works for rows
  // scrolled out of sight.
  static const FilterSortedInventoryData& Row(InventoryScrollView* grid, int index) {
    return grid->GetCellData(index)->sortedGearMythosData;
  }
  // Runs the asynchronous icon request to its end by stepping frames. The coroutine writes into
  // the local optional through a pointer, so the function must not return before the task is done.
  // No answer gives an empty sprite, which callers have to rule out before comparing.
  engine::Sprite Icon(const std::string& gearId, PC::GearType type) {
    std::optional<engine::Sprite> sprite;
    auto load = [](std::string id, PC::GearType gearType, std::optional<engine::Sprite>* out) -> engine::Task<void> {
      *out = co_await AssetManager::Instance()->GetGearIcon(std::move(id), gearType);
    };
    auto task = load(gearId, type, &sprite);
    StepUntil([&] { return task.IsDone(); });
    return sprite.value_or(engine::Sprite{});
  }
  // Asks for the whole chain of parents, so a part that is active itself but sits under a hidden
  // tab counts as not shown. A null part counts as not shown too.
  static bool Shown(engine::Component* part) { return part && part->GetNode()->ActiveInHierarchy(); }
  // The open look of a tab is its own: its animator draws the underline below it.
  static bool Underlined(QvSwitchButton* tab) {
    // A tab without an Underline child reads as not underlined.
    auto* underline = tab->GetNode()->Find("Underline");
    return underline && underline->ActiveInHierarchy();
  }
};

TEST_F(InventoryViewTest, OpensOnItemsWithRowZeroChosenAndDescribed) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentPanel, Panel::Item);
  EXPECT_TRUE(Underlined(page->itemSwitch.Get()));
  EXPECT_FALSE(Underlined(page->gearSwitch.Get()));
  auto* grid = page->inventoryItemScrollView.Get();
  ASSERT_NE(grid->Data(), nullptr);
  EXPECT_GE(grid->Data()->size(), 30u);
  // Currencies lead; of the crystals only the combined one has a row.
  EXPECT_EQ(Row(grid, 0).itemType, PC::ItemType::Currency);
  // Each comparison adds 0 or 1, so this counts rows of all three crystal ids; exactly one such
  // row may exist, whichever of the ids it carries.
  int crystals = 0;
  for (const auto& row : *grid->Data()) {
    const std::string& id = row.sortedGearMythosData.itemId;
    crystals +=
        id == PC::CurrencyId_CombinedCrystal || id == PC::CurrencyId_PaidCrystal || id == PC::CurrencyId_FreeCrystal;
  }
  EXPECT_EQ(crystals, 1);
  EXPECT_EQ(grid->GetContext().SelectedIndex, 0);
  EXPECT_EQ(page->inventoryItemPanelController->itemId, Row(grid, 0).itemId);
  EXPECT_FALSE(page->inventoryItemPanelController->titleText->Text().empty());
  EXPECT_FALSE(page->inventoryItemPanelController->descriptionText->Text().empty());
  // The chosen cell wears the highlight; the item tab has no filter-sort button.
  auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(0));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->goSelectEdge->ActiveSelf());
  EXPECT_FALSE(Shown(page->btnGearFilterSort.Get()));
  EXPECT_FALSE(Shown(page->btnMythosFilterSort.Get()));
  // Only the open tab's grid and details stand: the page is made with the other tabs hidden.
  EXPECT_TRUE(Shown(grid));
  EXPECT_TRUE(Shown(page->inventoryItemPanelController.Get()));
  EXPECT_FALSE(Shown(page->inventoryGearScrollView.Get()));
  EXPECT_FALSE(Shown(page->inventoryMythosScrollView.Get()));
  EXPECT_FALSE(Shown(page->inventoryGearPanelController.Get()));
  EXPECT_FALSE(Shown(page->inventoryMythosPanelController.Get()));
}

// Walks through the tabs in turn and checks that details, filter button and underline change
// together.
TEST_F(InventoryViewTest, TabsOpenOnTheirRowZeroAndOnlyGearAndMythosFilter) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  // Calls the grid's click callback as a pressed cell would, here without naming a cell.
  page->inventoryItemScrollView->GetContext().OnCellClicked(5, nullptr);
  StepSeconds(0.5);
  // Index 5 is the sixth row, since rows count from 0. It is chosen so that the later return to
  // row 0 is a visible change.
  const std::string fifth = Row(page->inventoryItemScrollView.Get(), 5).itemId;
  EXPECT_EQ(page->inventoryItemPanelController->itemId, fifth);

  page->gearSwitch->Press();
  StepSeconds(0.5);
  EXPECT_EQ(page->currentPanel, Panel::Gear);
  EXPECT_TRUE(Shown(page->btnGearFilterSort.Get()));
  EXPECT_FALSE(Shown(page->inventoryItemScrollView.Get()));
  EXPECT_EQ(page->inventoryGearPanelController->selectedGearInstanceId,
            Row(page->inventoryGearScrollView.Get(), 0).instanceId);
  EXPECT_TRUE(Underlined(page->gearSwitch.Get()));
  EXPECT_FALSE(Underlined(page->itemSwitch.Get()));
  EXPECT_FALSE(page->itemSwitch->isOpen) << "the tab group lets one tab be open";

  // Coming back to the items drops the earlier choice of row 5: the tab starts over at row 0, and
  // the details follow.
  page->itemSwitch->Press();
  StepSeconds(0.5);
  EXPECT_EQ(page->inventoryItemScrollView->GetContext().SelectedIndex, 0);
  EXPECT_EQ(page->inventoryItemPanelController->itemId, Row(page->inventoryItemScrollView.Get(), 0).itemId);

  page->mythosSwitch->Press();
  StepSeconds(0.5);
  EXPECT_TRUE(Shown(page->btnMythosFilterSort.Get()));
  EXPECT_FALSE(Shown(page->btnGearFilterSort.Get()));

  // Covered by a page above and shown again, the open tab keeps its mark.
  page->GetNode()->SetActive(false);
  // One frame passes while the page is hidden, so that it is really switched off and on again and
  // does not just have the flag flipped twice within a frame.
  Step();
  page->GetNode()->SetActive(true);
  StepSeconds(0.5);
  EXPECT_TRUE(page->mythosSwitch->isOpen);
  EXPECT_TRUE(Underlined(page->mythosSwitch.Get()));
  EXPECT_FALSE(Underlined(page->itemSwitch.Get()));
  EXPECT_FALSE(Underlined(page->gearSwitch.Get()));
}

// One round trip of the filter: choose wands, confirm, reopen to find the choice still marked,
// take it back, and confirm with nothing chosen.
TEST_F(InventoryViewTest, AFilterChoiceReordersTheGridLightsTheButtonAndComesBack) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  page->gearSwitch->Press();
  StepSeconds(0.5);
  page->OnBtnFilterClick();
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<FilterSorting_PopupView_V2>(ViewIdentifier::FilterSorting_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->data.filterSortingType, FilterSortingType::Gear);
  ASSERT_EQ(popup->filterControllers.size(), 2u);
  // Wands only: the type group's fourth option.
  auto* types = popup->filterControllers[0].Get();
  // The options are read in child order, so index 3 must be the wand; the value check after
  // reopening confirms that.
  auto options = types->options->GetComponentsInChildren<FilterSortingPopup_OptionItemController>(false);
  ASSERT_EQ(options.size(), 4u);
  options[3]->button->Press();
  popup->OnConfirm();
  StepSeconds(0.8);
  EXPECT_EQ(ViewController::GetPopupView<FilterSorting_PopupView_V2>(ViewIdentifier::FilterSorting_PopupView_V2),
            nullptr);

  auto* grid = page->inventoryGearScrollView.Get();
  int held = 0;
  for (const auto& row : *grid->Data()) {
    // Padding rows have an amount of 0 and no instance behind them; looking one up with at() would
    // throw.
    if (row.sortedGearMythosData.amount <= 0) continue;
    ++held;
    EXPECT_EQ(GameState::CurrentPlayer().Gears().at(row.sortedGearMythosData.instanceId)->gearType, PC::GearType::wand);
  }
  int wands = 0;
  // The rows checked above are all wands; the equal count adds that no wand of the player is
  // missing from the grid.
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) wands += gear->gearType == PC::GearType::wand;
  EXPECT_EQ(held, wands);
  EXPECT_GE(grid->Data()->size(), 30u);
  // State 2 is the lit look and state 1 the dark one; the test ends by expecting 1 again.
  EXPECT_EQ(page->btnGearFilterSort->currentState, 2);
  // The lit state paints the caption in the accent.
  auto* caption = page->btnGearFilterSort->GetNode()->Find("Caption")->GetComponent<engine::ui::Label>();
  EXPECT_EQ(caption->color, page->btnGearFilterSort->color1InState2);
  EXPECT_EQ(page->inventoryGearPanelController->selectedGearInstanceId, Row(grid, 0).instanceId);

  // Reopened, the popup shows the gear tab's last choice.
  page->OnBtnFilterClick();
  StepSeconds(0.8);
  // Fetched anew, because the first popup was closed on confirming and its pointer must not be
  // used any more.
  popup = ViewController::GetPopupView<FilterSorting_PopupView_V2>(ViewIdentifier::FilterSorting_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->filterControllers[0]->selectedOptions.size(), 1u);
  EXPECT_EQ(popup->filterControllers[0]->selectedOptions[0]->optionData.optionVal, "wand");
  // Taken back and confirmed empty: the button goes dark again.
  popup->filterControllers[0]->selectedOptions[0]->button->Press();
  // Confirming without any option is a valid choice and means no filter.
  popup->OnConfirm();
  StepSeconds(0.8);
  EXPECT_EQ(page->btnGearFilterSort->currentState, 1);
  EXPECT_EQ(caption->color, page->btnGearFilterSort->color1InState1);
}

// The upgrade goes through the client while the page is open, so the page has to patch its own
// grid: fed gears out, new level in, and the choice moved to the upgraded gear.
TEST_F(InventoryViewTest, AnUpgradeTakesTheFedGearsOutAndChoosesTheUpgradedOne) {
  auto* page = Open({Panel::Gear});
  ASSERT_NE(page, nullptr);
  page->gearSwitch->Press();
  StepSeconds(0.5);
  auto& player = GameState::CurrentPlayer();
  std::vector<std::string> ids;
  for (const auto& [id, gear] : player.Gears()) ids.push_back(id);
  // Three gears take part, the last as target and the two before it as food. A fourth makes sure
  // that the first gear in the player's map is none of them.
  ASSERT_GE(ids.size(), 4u);
  // The last gear is fed two others; the first cell stays chosen meanwhile.
  const std::string target = ids.back();
  std::vector<Ulmar::Korvex::UpgradeGearExpSource> sources{{ids[ids.size() - 2], PC::ItemType::Gear, 1},
                                                           {ids[ids.size() - 3], PC::ItemType::Gear, 1}};
  // Kept as a plain number before the call, because the upgrade changes the player's gear and the
  // test needs to see that its exp rose.
  const int before = player.Gears().at(target)->exp;
  ASSERT_TRUE(Await(client->UpgradeGear(target, sources)));
  // The awaited call ends with the client's answer; the extra time lets the page carry it over
  // into the grid and the panel.
  StepSeconds(0.8);
  ASSERT_GT(player.Gears().at(target)->exp, before);

  auto* grid = page->inventoryGearScrollView.Get();
  // The target's row is searched for again by instance id, since removing rows and sorting can
  // move it. It stays -1 if the gear was lost from the grid.
  int chosen = -1;
  for (size_t i = 0; i < grid->Data()->size(); ++i) {
    const auto& row = (*grid->Data())[i].sortedGearMythosData;
    EXPECT_NE(row.instanceId, sources[0].sourceId);
    EXPECT_NE(row.instanceId, sources[1].sourceId);
    if (row.instanceId == target) {
      chosen = static_cast<int>(i);
      // The expected level is worked out from rarity and exp, so a row still carrying its level
      // from before the upgrade would fail.
      EXPECT_EQ(row.lv, GearUtils::GetLvByExp(player.Gears().at(target)->rarity, player.Gears().at(target)->exp));
    }
  }
  ASSERT_GE(chosen, 0);
  EXPECT_EQ(grid->GetContext().SelectedIndex, chosen);
  EXPECT_EQ(page->inventoryGearPanelController->selectedGearInstanceId, target);
  // The page remembers the upgraded gear only until it has chosen its row; an id left behind could
  // steer a later refresh.
  EXPECT_TRUE(page->upgradedGearInstanceId.empty());
}

TEST_F(InventoryViewTest, TheMythosPanelShowsNumeralLevelOverCapAndSkill) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  page->mythosSwitch->Press();
  StepSeconds(0.5);
  auto* grid = page->inventoryMythosScrollView.Get();
  auto& player = GameState::CurrentPlayer();
  int index = -1;
  for (size_t i = 0; i < grid->Data()->size(); ++i) {
    const auto& row = (*grid->Data())[i].sortedGearMythosData;
    // The amount is tested first because padding rows name no mythos and at() would throw for
    // them. With several matches the last one is used.
    if (row.amount > 0 && player.Mythoses().at(row.instanceId)->breakthroughLv == 2) index = static_cast<int>(i);
  }
  ASSERT_GE(index, 0) << "the veteran's mythos resonated twice";
  grid->GetContext().OnCellClicked(index, nullptr);
  StepSeconds(0.5);
  auto* skill = page->inventoryMythosPanelController->inventoryMythosSkillController.Get();
  // The panel counts from one where the data counts from zero: a breakthroughLv of 2 reads as III,
  // and the line below it contains a 3.
  EXPECT_EQ(skill->txtResonateSymbol->Text(), "III");
  EXPECT_NE(skill->txtResonate->Text().find('3'), std::string::npos);
  EXPECT_FALSE(skill->txtMythosSkillDesc->Text().empty());
  auto* title = page->inventoryMythosPanelController->inventoryMythosTitleController.Get();
  EXPECT_NE(title->txtLv->Text().find("/"), std::string::npos);
  EXPECT_FALSE(title->txtMythosName->Text().empty());
  // The stats come from the shared mythos stat block, each row by its kind: the relic gives attack.
  auto* stats = page->inventoryMythosPanelController->inventoryMythosStatsController->charStatesUI.Get();
  ASSERT_NE(stats, nullptr);
  const auto rows = stats->Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0]->statesType, CharacterStatesType::Attack);
  EXPECT_NE(rows[0]->statesValText->Text(), "-");
  // The mythos is worn: its cell carries the wearer's head.
  auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(index));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->goCharIcon->ActiveSelf());
}

TEST_F(InventoryViewTest, WithNoMythosHeldTheTabShowsEmptyCellsAndTheEmptyPanel) {
  // Cleared before the page opens, so the grid and the panel are built with no mythos from the
  // start.
  GameState::CurrentPlayer().Mythoses().clear();
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  page->mythosSwitch->Press();
  StepSeconds(0.5);
  auto* grid = page->inventoryMythosScrollView.Get();
  // Exactly the minimum, not at least: with nothing held, every row is padding.
  ASSERT_EQ(static_cast<int>(grid->Data()->size()), page->minItemCount);
  for (const auto& row : *grid->Data()) EXPECT_EQ(row.sortedGearMythosData.amount, 0);
  for (int i = 0; i < 5; ++i) {
    // Checks the first cells one by one, because the usual choice of row 0 must not highlight an
    // empty cell.
    auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(i));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->goSelectEdge->ActiveSelf()) << "cell " << i << " is highlighted";
  }
  auto* panel = page->inventoryMythosPanelController.Get();
  auto* title = panel->inventoryMythosTitleController.Get();
  EXPECT_EQ(title->txtMythosName->Text(), "<size=40>No Mythos</size>");
  // The slash and cap at 0.8 times the level's font size, as that product reads (28.8 for 36).
  const std::string small = engine::Format("{0}", title->txtLv->size * 0.8f);
  EXPECT_NE(title->txtLv->Text().find("-<color=#C0C0C0><size=" + small + ">/-</size></color>"), std::string::npos)
      << title->txtLv->Text();
  EXPECT_EQ(title->imgExpBar->fillAmount, 0);
  for (const auto& star : title->lvBreakthroughStars) EXPECT_EQ(star->color, title->cLvBreakthroughStarInactive);
  EXPECT_FALSE(panel->inventoryMythosSkillController->root->ActiveInHierarchy());
  EXPECT_FALSE(Shown(panel->inventoryMythosStatsController->charStatesUI.Get()));
  EXPECT_TRUE(panel->emptyGO->ActiveSelf());
}

// Adds 300 gears to the veteran's own, jumps through the whole list and then compares every
// visible cell with the row it stands for now.
TEST_F(InventoryViewTest, CellsShowTheirOwnRowAfterFastScrolling) {
  // Hundreds of gears: the grid makes only the cells it can show and each shows its own row's look.
  auto& player = GameState::CurrentPlayer();
  const auto model = player.Gears().begin()->second;
  for (int i = 0; i < 300; ++i) {
    // Copied from a real gear so that the gear id and rarity have a picture and levels. Only the
    // instance id, type and exp change, and the instance id must be unique as it is the key.
    auto copy = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>(*model);
    copy->instanceId = "bulk-" + std::to_string(i);
    // The types cycle through the values 0 to 3, so neighbouring gears call for different pictures
    // and a mixed-up cell can be noticed.
    copy->gearType = static_cast<PC::GearType>(i % 4);
    copy->exp = i * 40;
    player.Gears().insert_or_assign(copy->instanceId, copy);
  }
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  page->gearSwitch->Press();
  StepSeconds(0.5);
  auto* grid = page->inventoryGearScrollView.Get();
  ASSERT_GE(grid->Data()->size(), 300u);
  const size_t cellsAtStart = grid->VisibleCells().size();
  // Jumps to rows 0, 37, 74 and so on with a single frame for each, so cells are handed to new
  // rows in quick succession, perhaps before a picture asked for earlier has arrived.
  for (int index = 0; index < static_cast<int>(grid->Data()->size()); index += 37) {
    grid->JumpTo(index, Alignment::Middle);
    Step();
  }
  StepSeconds(0.3);
  // One more line than at the start is allowed, since a list stopped between two lines can show a
  // part of one at the top and of another at the bottom.
  EXPECT_LE(grid->VisibleCells().size(), cellsAtStart + grid->PerLine());
  for (auto* visible : grid->VisibleCells()) {
    auto* cell = static_cast<InventoryScrollViewCell*>(visible);
    const auto& row = Row(grid, cell->Index());
    // Compares addresses: the cell must point at the grid's own entry for its index, not at one
    // left from an earlier row.
    ASSERT_EQ(cell->itemData, grid->GetCellData(cell->Index()));
    if (row.amount <= 0) continue;
    const auto& gear = player.Gears().at(row.instanceId);
    const engine::Sprite expected = Icon(gear->gearId, gear->gearType);
    // Without this, two empty sprites would compare as equal and the checks below would pass with
    // no picture at all.
    ASSERT_TRUE(expected);
    EXPECT_EQ(cell->imgItem->GetSprite().texture, expected.texture);
    // Pictures can share one texture, so the place within it is what tells two gears apart.
    EXPECT_EQ(cell->imgItem->GetSprite().pixels.x, expected.pixels.x);
    EXPECT_EQ(cell->imgItem->GetSprite().pixels.y, expected.pixels.y);
    EXPECT_EQ(cell->txtLv->Text(), "Lv." + std::to_string(static_cast<int>(row.lv)));
    EXPECT_EQ(cell->goCharIcon->ActiveSelf(), GearUtils::GetFirstCharacterIdOfGearEquipped(row.instanceId).has_value());
  }
}

// Feeds the grid three rows made by hand, so the marks can be checked at exact amounts and at the
// edge between almost all and all units chosen.
TEST_F(InventoryViewTest, CellMarksFollowTheChosenUnits) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* grid = page->inventoryItemScrollView.Get();
  std::vector<InventoryScrollViewItemData> rows(3);
  rows[0].sortedGearMythosData = FilterSortedInventoryData("I000001", PC::ItemType::Item, PC::Rarity::SR, 250, false);
  rows[0].allowStack = true;
  rows[0].selectedAmount = 249;
  rows[1].sortedGearMythosData =
      FilterSortedInventoryData("CUR00001", PC::ItemType::Currency, PC::Rarity::C, 25000, false);
  rows[2].sortedGearMythosData = FilterSortedInventoryData("I100001", PC::ItemType::Item, PC::Rarity::C, 25000, false);
  // The grid works on this vector itself: the test changes rows and only refreshes the cells, and
  // later finds the cell's own change in rows[0]. The vector therefore has to outlive its use by
  // the grid.
  grid->UpdateContents(rows);
  grid->JumpTo(0, Alignment::Upper);
  StepSeconds(0.2);
  // Looks the cell up on every call instead of keeping a pointer, so it does not depend on which
  // cell object shows the row after a refresh.
  auto cell = [&](int index) { return static_cast<InventoryScrollViewCell*>(grid->CellFor(index)); };
  ASSERT_NE(cell(0), nullptr);
  // 249 of 250 chosen: the plus look, the count and one left.
  EXPECT_TRUE(cell(0)->imgPlus->GetNode()->ActiveSelf());
  EXPECT_EQ(cell(0)->txtSelectedItemNum->Text(), "249");
  EXPECT_EQ(cell(0)->txtAmount->Text(), "1");
  EXPECT_FALSE(cell(0)->goOverlay->ActiveSelf());
  // With all 250 chosen nothing is left to add, so the overlay takes the place of the plus.
  rows[0].selectedAmount = 250;
  grid->RefreshCells();
  EXPECT_TRUE(cell(0)->goOverlay->ActiveSelf());
  EXPECT_FALSE(cell(0)->imgPlus->GetNode()->ActiveSelf());
  // Currencies in the short format, items in plain digits.
  EXPECT_EQ(cell(1)->txtAmount->Text(), CurrencyUtils::FormatNumber(25000));
  EXPECT_EQ(cell(2)->txtAmount->Text(), "25000");
  // Taking units back: by item id when no instance is named; an instance id never matches an item row.
  EXPECT_FALSE(cell(0)->MinusItem("I000001", "vet-gear-1", 1));
  EXPECT_FALSE(cell(0)->MinusItem("", " ", 1));
  // Takes one of the 250 chosen units back: 249 stay chosen, one is left again, and the overlay
  // goes without a call to RefreshCells.
  EXPECT_TRUE(cell(0)->MinusItem("I000001", "", 1));
  EXPECT_EQ(rows[0].selectedAmount, 249);
  EXPECT_EQ(cell(0)->txtAmount->Text(), "1");
  EXPECT_FALSE(cell(0)->goOverlay->ActiveSelf());
  // Empty rows take no clicks.
  bool clicked = false;
  grid->OnCellClicked([&](int, InventoryScrollViewCell*) { clicked = true; });
  // The row still exists, but an amount of 0 makes it empty, and pressing its button must not
  // reach the callback.
  rows[2].sortedGearMythosData.amount = 0;
  grid->RefreshCells();
  cell(2)->fullCellBtn->Press();
  EXPECT_FALSE(clicked);
  // Pressing a filled row shows that the callback is wired up, so the silence of the empty row
  // means something.
  cell(1)->fullCellBtn->Press();
  EXPECT_TRUE(clicked);
}

// The index of an item row that drops in the most stages, or -1.
int RowWithMostDrops(InventoryScrollView* grid) {
  auto* indexes = QvGameDataManager::Instance();
  int found = -1;
  size_t most = 0;
  // Without the index object the loop never starts and the answer is -1. The comparison is strict
  // and begins at 0, so an item with an empty drop list is passed over and the first row wins a
  // tie.
  for (size_t row = 0; indexes && row < grid->Data()->size(); ++row) {
    const auto& data = (*grid->Data())[row].sortedGearMythosData;
    const auto* drops = indexes->itemDropLocationDict.Find(data.itemId);
    if (data.itemType == PC::ItemType::Item && drops && drops->dropRateDict.size() > most) {
      most = drops->dropRateDict.size();
      found = static_cast<int>(row);
    }
  }
  return found;
}

TEST_F(InventoryViewTest, AnItemThatDropsListsItsStagesAndACurrencyHidesThem) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* grid = page->inventoryItemScrollView.Get();
  const int row = RowWithMostDrops(grid);
  ASSERT_GE(row, 0) << "the veteran holds an item that a stage drops";
  grid->GetContext().OnCellClicked(row, nullptr);
  StepSeconds(0.5);
  auto* panel = page->inventoryItemPanelController.Get();
  auto* holder = panel->dropLocationItemHolderController.Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(panel->goRightPanel_ItemDrop->ActiveInHierarchy());
  const auto& drops = QvGameDataManager::Instance()->itemDropLocationDict.at(Row(grid, row).itemId).dropRateDict;
  // One entry for each stage that the drop index lists for the item, so the panel neither cuts the
  // list nor keeps entries from an item shown before.
  EXPECT_EQ(holder->dropLocationItemControllers.size(), drops.size());
  for (const auto& entry : holder->dropLocationItemControllers) EXPECT_FALSE(entry->txtChapter->Text().empty());

  // Row 0 is a currency: no drop list.
  grid->GetContext().OnCellClicked(0, nullptr);
  StepSeconds(0.5);
  EXPECT_FALSE(panel->goRightPanel_ItemDrop->ActiveInHierarchy());
}

// The detail's icon is the asset manager's answer for the item, the picture its grid cell shows: the credits and
// a character's fragment alike.
TEST_F(InventoryViewTest, TheDetailShowsTheGridsPictureOfTheChosenItem) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* grid = page->inventoryItemScrollView.Get();
  ASSERT_NE(grid->Data(), nullptr);
  int credits = -1, fragment = -1;
  for (int i = 0; i < static_cast<int>(grid->Data()->size()); ++i) {
    // The first row of each kind is taken. The prefix is matched only at the start of the id,
    // because rfind with position 0 cannot look further in.
    const std::string& id = Row(grid, i).itemId;
    if (id == PC::CurrencyId_CoinGold && credits < 0) credits = i;
    if (id.rfind("I9", 0) == 0 && fragment < 0) fragment = i;
  }
  ASSERT_GE(credits, 0);
  ASSERT_GE(fragment, 0);
  for (const int index : {credits, fragment}) {
    const auto& row = Row(grid, index);
    SCOPED_TRACE(row.itemId);
    // Scrolled into view first, since only rows within sight have a cell to compare with.
    grid->JumpTo(index, Alignment::Middle);
    StepSeconds(0.5);
    auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(index));
    ASSERT_NE(cell, nullptr);
    auto* detail = page->inventoryItemPanelController.Get();
    // Fills the panel directly from the row, so the comparison does not depend on the grid's click
    // handling.
    detail->InitPanel(row.itemId, row.itemType, row.rarity, false, {});
    StepSeconds(0.5);
    const engine::Sprite& shown = detail->rewardItemController->imgItem->GetSprite();
    const engine::Sprite& inGrid = cell->imgItem->GetSprite();
    // Rules out the case where both sides are empty and therefore equal.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.texture, inGrid.texture);
    EXPECT_EQ(shown.pixels.x, inGrid.pixels.x);
    EXPECT_EQ(shown.pixels.y, inGrid.pixels.y);
  }
}

TEST_F(InventoryViewTest, BackClosesThePage) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  page->BackButtonClick();
  // Leaves time for the closing to finish; only then does the controller no longer know the view.
  StepSeconds(1.5);
  EXPECT_EQ(ViewController::GetStaticView<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2), nullptr);
}

// ---- Pictures ---------------------------------------------------------------------------------------------------

class InventoryPictureTest : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  // The size has to be set before the base SetUp runs, so that it already applies to whatever that
  // sets up.
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
};

TEST_P(InventoryPictureTest, EveryTab) {
  auto* page = OpenStatic<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2);
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  // The window size becomes part of each file name, as in inventory-items-1280x720, so the runs at
  // different sizes do not overwrite each other's pictures.
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  Save("inventory-items-" + size);
  // This picture is left out when no held item drops anywhere; the behaviour itself is checked in
  // a test above.
  const int dropping = RowWithMostDrops(page->inventoryItemScrollView.Get());
  if (dropping >= 0) {
    page->inventoryItemScrollView->GetContext().OnCellClicked(dropping, nullptr);
    StepSeconds(0.8);
    Save("inventory-item-drops-" + size);
  }
  page->gearSwitch->Press();
  StepSeconds(0.8);
  Save("inventory-gear-" + size);
  page->mythosSwitch->Press();
  StepSeconds(0.8);
  Save("inventory-mythos-" + size);
  // Back to the gears first, because the filter popup opens for the tab that is open.
  page->gearSwitch->Press();
  StepSeconds(0.5);
  page->OnBtnFilterClick();
  StepSeconds(1);
  Save("inventory-filter-" + size);
}

TEST_P(InventoryPictureTest, NoMythosHeld) {
  // Emptied before the page opens, so the picture shows the tab as a player without any mythos
  // meets it.
  GameState::CurrentPlayer().Mythoses().clear();
  auto* page = OpenStatic<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2);
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  page->mythosSwitch->Press();
  StepSeconds(0.8);
  Save("inventory-no-mythos-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
}

// Each picture test runs once in a wide 16:9 window and once in a 4:3 one, where the layout has
// less width to work with.
INSTANTIATE_TEST_SUITE_P(Sizes, InventoryPictureTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
