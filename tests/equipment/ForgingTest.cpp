// Forging (view 1500) over the veteran: the tabs switch pages, a full group of three gears becomes a new gear and
// the grid is rebuilt, a gear picked again leaves its cell, an item recipe forges up to what the materials
// allow, the forge button waits for a recipe, and the pictures.
#include "EquipmentHarness.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"
#include "screens/equipment/forging/Forger_View_V2.h"
#include "screens/inventory/InventoryScrollView.h"
#include "views/panels/Panels.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Page = FG_subPage::ForgerPageName;

class ForgingTest : public EquipmentTest {
 protected:
  Forger_View_V2* Open() {
    auto* view = OpenStatic<Forger_View_V2>(ViewIdentifier::Forger_View_V2);
    StepSeconds(0.3);
    return view;
  }
  template <class P>
  P* PageOf(Forger_View_V2* view) {
    for (auto& page : view->subPage) {
      if (auto* found = dynamic_cast<P*>(page.Get())) return found;
    }
    return nullptr;
  }
  int RowOf(Forger_View_V2* view, const std::string& id) {
    for (size_t i = 0; i < view->gearsItemDatas.size(); ++i) {
      if (view->gearsItemDatas[i].sortedGearMythosData.instanceId == id) return static_cast<int>(i);
    }
    return -1;
  }
  // Unworn gears of one type.
  std::vector<std::string> Spare(PC::GearType type) {
    std::vector<std::string> ids;
    for (const auto& [id, gear] : Player().Gears()) {
      if (gear->gearType == type && GearUtils::GetFirstCharacterIdOfGearEquipped(id).value_or("").empty()) {
        ids.push_back(id);
      }
    }
    return ids;
  }
};

TEST_F(ForgingTest, AFullGroupOfGearsBecomesANewGear) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = PageOf<FG_GearSynthesisPage>(view);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->synthesisMaterialList.size(), 2u);
  EXPECT_FALSE(view->forgerButton->interactable);
  // The page opens on the choice of a target: the list stands over the synthesis panel, which has none yet.
  engine::Node* list = page->GearSynthesisLeftPanel.Get();
  engine::Node* synthesis = page->SynthesisGearContent.Get();
  ASSERT_TRUE(list && synthesis && list->Parent() == synthesis->Parent());
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_GT(list->SiblingIndex(), synthesis->SiblingIndex());
  const auto coins = Spare(PC::GearType::coins);
  ASSERT_GE(coins.size(), 3u);
  const auto& target = *GameState::CurrentPool().StaticGears().begin()->second;
  page->OnSynthesisListCelClick(target.gearId, 10, engine::Sprite{});
  ASSERT_TRUE(view->SVGear->GetNode()->ActiveSelf());
  // Worn gears come last and refuse selection.
  bool wornSeen = false;
  for (const auto& item : view->gearsItemDatas) {
    if (item.isLockSelect) wornSeen = true;
    if (wornSeen) EXPECT_TRUE(item.isLockSelect);
  }
  for (int i = 0; i < 3; ++i) page->OnPlayerGearListCellClick(RowOf(view, coins[i]), nullptr);
  EXPECT_EQ(page->synthesisCount->Text(), "1");
  EXPECT_EQ(page->totalResourceCount->Text(), "10");
  EXPECT_TRUE(view->forgerButton->interactable);
  // Picking one again takes it back out; the hole is filled by the next pick.
  page->OnPlayerGearListCellClick(RowOf(view, coins[1]), nullptr);
  EXPECT_EQ(page->synthesisCount->Text(), "0");
  EXPECT_FALSE(view->forgerButton->interactable);
  page->OnPlayerGearListCellClick(RowOf(view, coins[1]), nullptr);
  EXPECT_EQ(page->synthesisGearList.size(), 3u);
  const size_t before = Player().Gears().size();
  const int64_t coinsBefore = CurrencyUtils::GetCurrencyAmount("CUR00001");
  auto forge = page->GearSynthesis();
  ASSERT_TRUE(StepUntil([&] { return forge.IsDone(); }));
  for (const auto& id : coins) {
    if (id == coins[0] || id == coins[1] || id == coins[2]) EXPECT_FALSE(Player().Gears().contains(id));
  }
  // One full group: one new gear for its three, at the recipe's cost of one synthesis.
  EXPECT_EQ(Player().Gears().size(), before - 3 + 1);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00001"), coinsBefore - 10);
  EXPECT_TRUE(page->synthesisGearList.empty());
  EXPECT_EQ(RowOf(view, coins[0]), -1);
  SignIn();
  EXPECT_FALSE(Player().Gears().contains(coins[0]));
}

// A filter rebuilds the grid's rows in a new list while cells still show the old rows: the cells redraw from the
// new rows without reaching into the old ones (which the sanitizers report as freed), and a choice on a new row
// reaches the cell that shows it.
TEST_F(ForgingTest, AFilterRedrawsTheGearGridFromItsNewRows) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = PageOf<FG_GearSynthesisPage>(view);
  const auto& target = *GameState::CurrentPool().StaticGears().begin()->second;
  page->OnSynthesisListCelClick(target.gearId, 10, engine::Sprite{});
  StepSeconds(0.3);
  auto* grid = view->SVGear.Get();
  ASSERT_NE(grid->CellFor(0), nullptr);
  // A tapped cell's index keeps the highlight: the rebuilt rows start unchosen, the grid's selection stays.
  grid->GetContext().OnCellClicked(0, static_cast<InventoryScrollViewCell*>(grid->CellFor(0)));
  ASSERT_EQ(grid->GetContext().SelectedIndex, 0);
  for (int pass = 0; pass < 2; ++pass) {
    FilterSortingConfig chalices;
    chalices.filterSortingType = FilterSortingType::Gear;
    FilterSortingOptionData option;
    option.optionVal = pass == 0 ? "chalice" : "sword";
    chalices.selectedFilterOptions[FilterOptions::GearType] = {option};
    view->OnFilterConfirmClick(chalices);
    StepSeconds(0.3);
    ASSERT_FALSE(view->gearsItemDatas.empty());
    EXPECT_EQ(grid->GetContext().SelectedIndex, 0);
    auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->itemData, &view->gearsItemDatas[0]);
    view->gearsItemDatas[0].setIsSelected(true);
    EXPECT_TRUE(cell->goSelectEdge->ActiveSelf());
    view->gearsItemDatas[0].setIsSelected(false);
    EXPECT_FALSE(cell->goSelectEdge->ActiveSelf());
  }
}

// The bar shows which page is open: the gear tab at opening, the item tab once it is tapped.
TEST_F(ForgingTest, TheTabOfTheShownPageIsLit) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto tab = [&](const char* name) {
    engine::Node* node = view->bottomTab->GetNode()->Find(name);
    return node ? node->GetComponent<GeneralBottomButton>() : nullptr;
  };
  GeneralBottomButton* gear = tab("GearTab");
  GeneralBottomButton* item = tab("ItemTab");
  ASSERT_TRUE(gear && item && gear->txtTitle && item->txtTitle);
  EXPECT_EQ(gear->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(gear->txtTitle->color, gear->cHighlight);
  EXPECT_EQ(item->txtTitle->color, item->cNormal);
  item->btnBottomButton->Press();
  StepSeconds(0.3);
  EXPECT_EQ(item->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(item->txtTitle->color, item->cHighlight);
  EXPECT_EQ(gear->txtTitle->color, gear->cNormal);
}

TEST_F(ForgingTest, AnItemRecipeForgesUpToWhatTheMaterialsAllow) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  // The bar's item tab switches the page, as a tap on it does.
  engine::Node* tab = view->bottomTab->GetNode()->Find("ItemTab");
  ASSERT_NE(tab, nullptr);
  auto* gearTab = view->bottomTab->GetNode()->Find("GearTab")->GetComponent<GeneralBottomButton>();
  EXPECT_EQ(gearTab->currentState, GeneralBottomButton::State::Hightlight);
  tab->GetComponent<engine::ui::Button>()->Press();
  StepSeconds(0.3);
  ASSERT_EQ(view->curPage, Page::ItemSynthesis);
  EXPECT_EQ(tab->GetComponent<GeneralBottomButton>()->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(gearTab->currentState, GeneralBottomButton::State::Normal);
  auto* page = PageOf<FG_ItemSynthesisPage>(view);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(view->SVGear->GetNode()->ActiveSelf());
  // The forge button waits for a recipe.
  EXPECT_FALSE(view->forgerButton->interactable);
  std::shared_ptr<Ulmar::Korvex::StaticData::ForgingItemStaticData> chosen;
  int expected = INT32_MAX;
  for (const auto& [id, recipe] : GameState::CurrentPool().StaticForgingItems()) {
    int most = INT32_MAX;
    for (const auto& material : recipe->requiredMaterials) {
      const int held = material.itemType == PC::ItemType::Item
                           ? InventoryUtils::GetItemAmount(material.itemId)
                           : static_cast<int>(CurrencyUtils::GetCurrencyAmount(material.itemId));
      if (material.amount > 0) most = std::min(most, held / material.amount);
    }
    if (most >= 2 && most < 1000) {
      chosen = recipe;
      expected = most;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr);
  page->OnItemSynthesisListCellClick(chosen, engine::Sprite{});
  StepSeconds(0.3);
  EXPECT_EQ(page->maxSynthesisAmount, expected);
  EXPECT_EQ(page->synthesisAmount(), 1);
  EXPECT_TRUE(view->forgerButton->interactable);
  page->setSynthesisAmount(expected + 5);
  EXPECT_EQ(page->synthesisAmount(), expected);
  page->setSynthesisAmount(-1);
  EXPECT_EQ(page->synthesisAmount(), 0);
  EXPECT_FALSE(view->forgerButton->interactable);
  page->setSynthesisAmount(2);
  const int productBefore = InventoryUtils::GetItemAmount(chosen->itemId);
  auto forge = page->ItemSynthesis();
  ASSERT_TRUE(StepUntil([&] { return forge.IsDone(); }));
  EXPECT_EQ(InventoryUtils::GetItemAmount(chosen->itemId), productBefore + 2 * chosen->amount);
  EXPECT_LE(page->synthesisAmount(), page->maxSynthesisAmount);
  SignIn();
  EXPECT_EQ(InventoryUtils::GetItemAmount(chosen->itemId), productBefore + 2 * chosen->amount);
}

TEST_F(ForgingTest, TheItemTabLocksTheForgeButtonThatAFullGearGroupLeftUsable) {
  // The two pages share one forge button: a full gear group makes it usable, and the item page must not send a
  // forge without a recipe through it.
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* gears = PageOf<FG_GearSynthesisPage>(view);
  auto* items = PageOf<FG_ItemSynthesisPage>(view);
  ASSERT_NE(gears, nullptr);
  ASSERT_NE(items, nullptr);
  const auto coins = Spare(PC::GearType::coins);
  ASSERT_GE(coins.size(), 3u);
  gears->OnSynthesisListCelClick(GameState::CurrentPool().StaticGears().begin()->second->gearId, 10, engine::Sprite{});
  for (int i = 0; i < 3; ++i) gears->OnPlayerGearListCellClick(RowOf(view, coins[i]), nullptr);
  ASSERT_TRUE(view->forgerButton->interactable);
  view->OnBottomTabClick(static_cast<int>(Page::ItemSynthesis));
  StepSeconds(0.3);
  EXPECT_TRUE(items->curSynthesisItemId.empty());
  EXPECT_FALSE(view->forgerButton->interactable);
  // Back on the gear tab the groups are empty and the button waits for a full one again.
  view->OnBottomTabClick(static_cast<int>(Page::GearSynthesis));
  StepSeconds(0.3);
  EXPECT_TRUE(gears->synthesisGearList.empty());
  EXPECT_FALSE(view->forgerButton->interactable);
}

// A requirement cell takes its pictures through the asset manager (a currency on the top rarity's frame of the
// inventory atlas) and its amounts once they have come; an empty one fades and shows nothing.
TEST_F(ForgingTest, ARequirementCellShowsItsPicturesThenItsAmounts) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = PageOf<FG_ItemSynthesisPage>(view);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->cellPool.size(), 3u);
  FG_ItemRequireMaterialCell* cell = page->cellPool[0].Get();
  const auto same = [](const engine::Sprite& a, const engine::Sprite& b) {
    return a && a.texture == b.texture && a.pixels.x == b.pixels.x && a.pixels.y == b.pixels.y;
  };
  auto* assets = AssetManager::Instance();
  const std::string item =
      GameState::CurrentPool().StaticForgingItems().begin()->second->requiredMaterials.at(0).itemId;

  auto renewed = cell->RenewData(item, 3, 12345, PC::ItemType::Item, 2);
  ASSERT_TRUE(StepUntil([&] { return renewed.IsDone(); }));
  const auto icon = Await(assets->GetItemIcon(item));
  ASSERT_TRUE(icon);
  EXPECT_TRUE(same(cell->ItemIcon->GetSprite(), *icon));
  EXPECT_EQ(cell->reqText->Text(), "12K/6");
  EXPECT_EQ(cell->totalReqAmount(), 6);
  EXPECT_EQ(cell->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);

  renewed = cell->RenewData("CUR00001", 10, 500, PC::ItemType::Currency, 1);
  ASSERT_TRUE(StepUntil([&] { return renewed.IsDone(); }));
  const auto coin = Await(assets->GetCurrencyIcon("CUR00001"));
  ASSERT_TRUE(coin);
  EXPECT_TRUE(same(cell->ItemIcon->GetSprite(), *coin));
  const auto atlas = Await(assets->GetSpriteAtlas(std::string(InventoryUtils::RarityFrameAtlas)));
  ASSERT_TRUE(atlas);
  const auto frame = atlas->GetSprite(GameCommonEnumUtil::GetRarityGlowSpriteName(PC::Rarity::SSR));
  ASSERT_TRUE(frame);
  EXPECT_TRUE(same(cell->rarityImg->GetSprite(), *frame));
  EXPECT_EQ(cell->reqText->Text(), "500/10");

  renewed = cell->RenewData("", 0, 0, PC::ItemType::Item, 1);
  ASSERT_TRUE(renewed.IsDone());
  EXPECT_EQ(cell->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(cell->ItemIcon->GetNode()->ActiveSelf());
  EXPECT_FALSE(cell->rarityImg->GetNode()->ActiveSelf());
  EXPECT_EQ(cell->reqText->Text(), "");
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

class ForgingPictureTest : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
};

TEST_P(ForgingPictureTest, BothPages) {
  auto* view = OpenStatic<Forger_View_V2>(ViewIdentifier::Forger_View_V2);
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  Save("forge-targets-" + size);
  FG_GearSynthesisPage* gears = nullptr;
  FG_ItemSynthesisPage* items = nullptr;
  for (auto& page : view->subPage) {
    if (!gears) gears = dynamic_cast<FG_GearSynthesisPage*>(page.Get());
    if (!items) items = dynamic_cast<FG_ItemSynthesisPage*>(page.Get());
  }
  const auto& target = *GameState::CurrentPool().StaticGears().begin()->second;
  gears->OnSynthesisListCelClick(target.gearId, 10, engine::Sprite{});
  StepSeconds(0.5);
  for (int row : {0, 1, 2, 3}) {
    view->SVGear->GetContext().OnCellClicked(row, static_cast<InventoryScrollViewCell*>(view->SVGear->CellFor(row)));
  }
  StepSeconds(0.8);
  Save("forge-gear-" + size);
  view->OnBottomTabClick(2);
  StepSeconds(0.5);
  // The first recipe's row, tapped: its icon is the product's.
  FG_ItemSynthesisListCell* first = nullptr;
  for (auto* row : items->cellContainer->GetComponentsInChildren<FG_ItemSynthesisListCell>(false)) {
    if (!first) first = row;
  }
  ASSERT_NE(first, nullptr);
  first->callBtn->Press();
  StepSeconds(1);
  Save("forge-item-" + size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ForgingPictureTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
