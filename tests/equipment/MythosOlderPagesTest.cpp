// The older pages of the mythos family over the veteran: the compare sub page (the worn relic against a chosen
// one, with the stat changes, and wearing the chosen one), the level-limit cost panel, the warehouse page that
// opens on its mythos, and view 1020; with their pictures.
#include "MythosFixture.h"

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/MythosUtils.h"
#include "screens/equipment/mythos/MythosDetailPages.h"
#include "screens/equipment/mythos/MythosSubPanels.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/items/RewardItemController.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Stat = CharacterStatesType;

class MythosOlderPagesTest : public MythosFixture {
 protected:
  std::shared_ptr<Mythos> FreeOtherThan(const std::string& mythosId) {
    for (const auto& [id, mythos] : Player().Mythoses()) {
      if (mythos->mythosId != mythosId && mythos->equipmentBy.empty()) return mythos;
    }
    return nullptr;
  }
  template <class T>
  static T* In(MythosDetailView_V3* view) {
    return view->GetNode()->GetComponentInChildren<T>(true);
  }
};

TEST_F(MythosOlderPagesTest, TheComparePageSetsTheChosenRelicAgainstTheWornOneAndWearsIt) {
  auto* view = Open("Char_47");
  ASSERT_NE(view, nullptr);
  auto* compare = In<MD_CompareDetailPanel>(view);
  ASSERT_NE(compare, nullptr);
  auto worn = view->m_CurEquipMythos;
  ASSERT_NE(worn, nullptr);
  compare->MythosDetailSetUp(worn);
  ASSERT_TRUE(compare->GetNode()->ActiveInHierarchy());
  EXPECT_EQ(compare->mythosNameText_A->Text(), LocalizationUtils::GetMythosName(worn->mythosData->mythosId));
  EXPECT_EQ(compare->lvText_A->Text(), "LV" + std::to_string(worn->mythosData->level()));
  for (size_t i = 0; i < compare->mythosBreakThrough_A.size(); ++i) {
    const bool lit = static_cast<int>(i) < worn->mythosData->breakthroughLv;
    EXPECT_EQ(compare->mythosBreakThrough_A[i]->color.g, lit ? 1.0f : 0.5f) << i;
  }
  // Nothing chosen: side B is empty, the stats are the worn relic's with no change, and the button waits.
  EXPECT_EQ(compare->mythosNameText_B->Text(), "No Data");
  EXPECT_EQ(compare->lvText_B->Text(), "LV0");
  EXPECT_FALSE(compare->changeButton->IsInteractable());
  EXPECT_FLOAT_EQ(compare->changeStatsDict.at(Stat::Attack), 0);

  const auto chosen = FreeOtherThan(worn->mythosData->mythosId);
  ASSERT_NE(chosen, nullptr);
  compare->OnSelectMythos(chosen);
  EXPECT_EQ(compare->mythosNameText_B->Text(), LocalizationUtils::GetMythosName(chosen->mythosId));
  EXPECT_TRUE(compare->changeButton->IsInteractable());
  CharacterMythos expected;
  expected.EquipMythos(chosen);
  EXPECT_FLOAT_EQ(compare->changeStatsDict.at(Stat::Attack), expected.mythosAtk - worn->mythosAtk);
  EXPECT_FLOAT_EQ(compare->changeStatsDict.at(Stat::HP), expected.mythosHp - worn->mythosHp);
  EXPECT_EQ(compare->skillDescriptionTMP->Text(), MythosUtils::GetMythosSkillDesc(*chosen, 0, "FFA500"));
  // The same relic again, or the worn one, empties side B.
  compare->OnSelectMythos(chosen);
  EXPECT_EQ(compare->changeMythos, nullptr);
  EXPECT_FALSE(compare->changeButton->IsInteractable());
  compare->OnSelectMythos(worn->mythosData);
  EXPECT_EQ(compare->changeMythos, nullptr);

  // Wearing the chosen one: the records follow, the screen goes back to the worn relic and the services agree.
  // Nothing lists the compare page among the open sub pages, so going back leaves it as it is.
  compare->OnSelectMythos(chosen);
  const std::string wornId = worn->mythosData->instanceId;
  auto wear = compare->ChangeEquipMythos();
  ASSERT_TRUE(StepUntil([&] { return wear.IsDone(); }));
  StepSeconds(0.6);
  EXPECT_EQ(chosen->equipmentBy, "Char_47");
  EXPECT_TRUE(Player().Mythoses().at(wornId)->equipmentBy.empty());
  EXPECT_TRUE(view->m_UnitEquipedMythosPanel->GetNode()->ActiveSelf());
  EXPECT_TRUE(compare->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->subPageObj.empty());
  SignIn();
  EXPECT_EQ(Player().Characters().at("Char_47")->mythosEquiped, chosen->instanceId);
}

TEST_F(MythosOlderPagesTest, TheCostPanelListsTheNextRaiseAndItsStars) {
  auto* view = Open("Char_47");
  ASSERT_NE(view, nullptr);
  auto* panel = In<MD_BreakthroughCostPanel>(view);
  ASSERT_NE(panel, nullptr);
  auto worn = view->m_CurEquipMythos;
  panel->Init(worn);
  ASSERT_TRUE(panel->BreakthroughCostPanel->ActiveSelf());
  const auto& config = *GameState::CurrentPool().StaticMythosConfig();
  const auto& row = config.lvLimitBreakCost.at(static_cast<size_t>(worn->mythosData->breakthroughLv) + 1);
  // The coins always have a cell, a colour material only when the raise takes some.
  int lines = 1;
  for (int cost : {row.levelOneCost, row.levelTwoCost, row.levelThreeCost}) lines += cost > 0 ? 1 : 0;
  std::vector<RewardItemController*> cells;
  for (auto* cell : panel->m_ItemCellParent->GetComponentsInChildren<RewardItemController>()) cells.push_back(cell);
  ASSERT_EQ(static_cast<int>(cells.size()), lines);
  // The coin comes first, as a currency.
  EXPECT_EQ(cells[0]->GetNode()->GetComponentInChildren<engine::ui::Label>() != nullptr, true);
  for (size_t i = 0; i < panel->m_AllStars.size(); ++i) {
    const auto* star = panel->m_AllStars[i]->GetComponent<engine::ui::Graphic>();
    const bool lit = static_cast<int>(i) < worn->mythosData->breakthroughLv;
    EXPECT_EQ(star->color, lit ? panel->m_ActiveStarColor : panel->m_DeactiveStarColor) << i;
  }
  // A second set-up replaces the cells rather than adding to them; a raise that costs no coins still lists them.
  auto& editable = GameState::CurrentPool().StaticMythosConfig()->lvLimitBreakCost.at(
      static_cast<size_t>(worn->mythosData->breakthroughLv) + 1);
  const int coins = editable.coinCost;
  editable.coinCost = 0;
  panel->Init(worn);
  editable.coinCost = coins;
  const auto again = panel->m_ItemCellParent->GetComponentsInChildren<RewardItemController>();
  ASSERT_EQ(static_cast<int>(again.size()), lines);
  EXPECT_EQ(again[0]->itemId, PC::CurrencyId_CoinGold);
  panel->OnLevelUpButton();
  EXPECT_TRUE(panel->levelingPopUpPanel->ActiveSelf());
  panel->CloseLevelPopUpPanel();
  EXPECT_FALSE(panel->levelingPopUpPanel->ActiveSelf());
  EXPECT_FALSE(panel->levelPopUpCalled);
  panel->OnClickCloseBtn();
  EXPECT_FALSE(panel->BreakthroughCostPanel->ActiveSelf());
}

// The page opens on its mythos grid alone; its back is the warehouse's, which closes the warehouse (view 1009).
TEST_F(MythosOlderPagesTest, TheWarehouseMythosPageOpensOnTheFirstMythosAndItsBackClosesTheWarehouse) {
  ASSERT_NE(OpenStatic<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2), nullptr);
  StepSeconds(0.6);
  auto* page = OpenStatic<MythosDetailViewV3Controller>(MythosDetailViewV3Controller::kViewId);
  ASSERT_NE(page, nullptr);
  StepSeconds(0.6);
  EXPECT_EQ(page->currentPanel, Inventory_View_V2::Panel::Mythos);
  EXPECT_TRUE(page->inventoryMythosScrollView->GetNode()->ActiveSelf());
  EXPECT_FALSE(page->inventoryItemScrollView->GetNode()->ActiveSelf());
  // The grid is unfiltered: every mythos, padded to 30 cells.
  const auto& rows = page->inventoryDataStore->inventoryMythosDatas;
  EXPECT_GE(rows.size(), std::max<size_t>(30, Player().Mythoses().size()));
  EXPECT_TRUE(page->inventoryMythosPanelController->GetNode()->ActiveSelf());
  // The item and gear grids are not filled.
  EXPECT_TRUE(page->inventoryDataStore->inventoryItemDatas.empty());
  EXPECT_TRUE(page->inventoryDataStore->inventoryGearDatas.empty());
  page->BackButtonClick();
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetStaticView<Inventory_View_V2>(ViewIdentifier::Inventory_View_V2), nullptr);
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

class MythosOlderPicture : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
  std::string Size() const { return std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)); }
};

TEST_P(MythosOlderPicture, ComparePageCostPanelAndTheOlderPages) {
  auto model = *QvGameDataManager::Instance()->GameCharacterData().Find("Char_47");
  auto* view = OpenStatic<MythosDetailView_V3>(ViewIdentifier::MythosDetail_View_V3, ViewData(model));
  ASSERT_NE(view, nullptr);
  StepSeconds(2);
  auto* compare = view->GetNode()->GetComponentInChildren<MD_CompareDetailPanel>(true);
  view->m_UnitEquipedMythosPanel->GetNode()->SetActive(false);
  compare->MythosDetailSetUp(view->m_CurEquipMythos);
  for (const auto& [id, mythos] : Player().Mythoses()) {
    if (mythos->equipmentBy.empty() && mythos->mythosId != view->m_CurEquipMythos->mythosData->mythosId) {
      compare->OnSelectMythos(mythos);
      break;
    }
  }
  StepSeconds(0.8);
  Save("mythos-compare-" + Size());
  compare->Dismiss();
  view->m_UnitEquipedMythosPanel->GetNode()->SetActive(true);
  view->GetNode()->GetComponentInChildren<MD_BreakthroughCostPanel>(true)->Init(view->m_CurEquipMythos);
  StepSeconds(0.8);
  Save("mythos-costpanel-" + Size());
  ViewController::CloseStaticView(ViewIdentifier::MythosDetail_View_V3);
  StepSeconds(1);
  ASSERT_NE(OpenStatic<MythosDetailViewV3Controller>(MythosDetailViewV3Controller::kViewId), nullptr);
  StepSeconds(2);
  Save("mythos-warehouse-page-" + Size());
  ViewController::CloseStaticView(MythosDetailViewV3Controller::kViewId);
  StepSeconds(1);
  ASSERT_NE(OpenStatic<MythosDetailView_V2>(ViewIdentifier::MythosDetail_View_V2), nullptr);
  StepSeconds(1.5);
  Save("mythos-detail-v2-" + Size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MythosOlderPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
