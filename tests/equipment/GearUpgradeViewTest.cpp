// The gear upgrade page (view 1010) over the veteran: worn gears and the target are never materials, the gear
// exp stack is chosen unit by unit and given back with minus, the level preview promises only what the
// materials reach, and an upgrade confirmed in the popup consumes the materials, charges the coins once, shows
// the gains, and survives a new sign-in.
#include "EquipmentHarness.h"
#include "SetSkillChecks.h"

#include "platform/localization/LocalizedText.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "screens/equipment/gear/GearMythosUpgrade_View_V2.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "screens/items/InventoryRewardItemController.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

class GearUpgradeViewTest : public EquipmentTest {
 protected:
  // A gear no team wears, below its top level.
  std::string SpareGear() {
    for (const auto& [id, gear] : Player().Gears()) {
      bool worn = false;
      for (const auto& [teamId, team] : Player().Teams()) {
        for (const auto& entry : team->equippedGearList) worn = worn || entry.gearInstanceId == id;
      }
      if (!worn && gear->exp < GearUtils::GetMaxExp(*gear)) return id;
    }
    return "";
  }
  GearMythosUpgrade_View_V2* Open(const std::string& id) {
    auto* view = OpenStatic<GearMythosUpgrade_View_V2>(ViewIdentifier::GearMythosUpgrade_View_V2,
                                                       GearMythosUpgrade_View_V2_Data{id});
    StepSeconds(0.3);
    return view;
  }
  void Tap(GearMythosUpgrade_View_V2* view, int row) {
    auto* grid = view->inventoryGearScrollView.Get();
    grid->GetContext().OnCellClicked(row, static_cast<InventoryScrollViewCell*>(grid->CellFor(row)));
    StepSeconds(0.1);
  }
  GearMythosUpgradeLvMaterialController* Materials(GearMythosUpgrade_View_V2* view) {
    return view->gearUpgradePanelController->gearMythosUpgradeLvMaterialController.Get();
  }
};

TEST_F(GearUpgradeViewTest, MaterialsLeaveOutWornGearAndTheTargetAndLeadWithTheExpStack) {
  const std::string target = SpareGear();
  ASSERT_FALSE(target.empty());
  auto* view = Open(target);
  ASSERT_NE(view, nullptr);
  const auto& rows = *view->inventoryGearScrollView->Data();
  ASSERT_GE(rows.size(), 30u);
  EXPECT_EQ(rows[0].sortedGearMythosData.itemId, PC::ItemId_GearExp);
  for (const auto& row : rows) {
    const auto& shown = row.sortedGearMythosData;
    if (shown.itemType != PC::ItemType::Gear) continue;
    EXPECT_NE(shown.instanceId, target);
    for (const auto& [teamId, team] : Player().Teams()) {
      for (const auto& entry : team->equippedGearList) EXPECT_NE(entry.gearInstanceId, shown.instanceId);
    }
  }
}

TEST_F(GearUpgradeViewTest, TheExpStackIsChosenUnitByUnitAndThePreviewFollows) {
  auto* view = Open(SpareGear());
  ASSERT_NE(view, nullptr);
  auto* materials = Materials(view);
  auto* stats = view->gearUpgradePanelController->Stats();
  ASSERT_NE(stats, nullptr);
  // The first tap chooses the stack as the preview; each further tap feeds one unit.
  Tap(view, 0);
  EXPECT_EQ(materials->usedSlotCount, 0);
  Tap(view, 0);
  Tap(view, 0);
  ASSERT_EQ(materials->usedSlotCount, 1);
  EXPECT_EQ(materials->slots[0].amount, 2);
  EXPECT_EQ(materials->cost, materials->costPerExp * 2000);
  EXPECT_TRUE(stats->txtExpIncreaseVal->GetNode()->ActiveSelf());
  EXPECT_GT(stats->imgLvBarAdded->fillAmount, 0);
  // Minus gives units back; with none left the marks are gone and the added bar is empty.
  view->OnGearRightPanelBtnMinusClick(0, 0);
  EXPECT_EQ(materials->slots[0].amount, 1);
  view->OnGearRightPanelBtnMinusClick(0, 0);
  EXPECT_EQ(materials->usedSlotCount, 0);
  EXPECT_FALSE(stats->txtExpIncreaseVal->GetNode()->ActiveSelf());
  EXPECT_EQ(stats->imgLvBarAdded->fillAmount, 0);
  EXPECT_TRUE(view->selectedCellIndex.empty());
}

TEST_F(GearUpgradeViewTest, TheIncreaseMarksFollowTheMaterialsLeftAfterOneIsTakenBack) {
  // The marks of a preview that gained levels go again when the materials left reach no new level, and the
  // added bar empties with no experience, while a material is still chosen.
  const std::string target = SpareGear();
  auto* view = Open(target);
  ASSERT_NE(view, nullptr);
  auto* stats = view->gearUpgradePanelController->Stats();
  ASSERT_NE(stats, nullptr);
  const auto& gear = *Player().Gears().at(target);
  const int level = GearUtils::GetLvByExp(gear.rarity, gear.exp);
  const int needed = GearUtils::GetExpRequiredToNextLv(gear);
  ASSERT_GT(needed, 1);
  stats->HandleExpModify(gear, GearUtils::GetGearUpgradeData(gear, needed));
  ASSERT_GT(GearUtils::GetGearUpgradeData(gear, needed).lvAfterUpgrade, level);
  EXPECT_TRUE(stats->txtExpIncreaseVal->GetNode()->ActiveSelf());
  EXPECT_TRUE(stats->mainStats->increaseValText->GetNode()->ActiveSelf());
  const auto shortOfALevel = GearUtils::GetGearUpgradeData(gear, needed - 1);
  ASSERT_EQ(shortOfALevel.lvAfterUpgrade, level);
  stats->HandleExpModify(gear, shortOfALevel);
  EXPECT_FALSE(stats->txtExpIncreaseVal->GetNode()->ActiveSelf());
  EXPECT_FALSE(stats->mainStats->increaseValText->GetNode()->ActiveSelf());
  EXPECT_GT(stats->imgLvBarAdded->fillAmount, 0);
  stats->HandleExpModify(gear, GearUtils::GetGearUpgradeData(gear, 0));
  EXPECT_EQ(stats->imgLvBarAdded->fillAmount, 0);
}

TEST_F(GearUpgradeViewTest, APreviewedGearKeepsItsPlusLookWhenTheGridRedraws) {
  // A first tap previews a gear material: the plus mark over the chosen-state ground, also after the grid redraws
  // its cells (a scroll or a refresh draws every visible cell again from its row).
  auto* view = Open(SpareGear());
  ASSERT_NE(view, nullptr);
  auto* grid = view->inventoryGearScrollView.Get();
  int row = -1;
  for (size_t i = 0; i < grid->Data()->size() && row < 0; ++i) {
    if ((*grid->Data())[i].sortedGearMythosData.itemType == PC::ItemType::Gear) row = static_cast<int>(i);
  }
  ASSERT_GE(row, 0);
  Tap(view, row);
  ASSERT_TRUE(grid->GetCellData(row)->inPreview);
  grid->RefreshCells();
  StepSeconds(0.1);
  auto* cell = static_cast<InventoryScrollViewCell*>(grid->CellFor(row));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->imgPlus->GetNode()->ActiveSelf());
  EXPECT_TRUE(cell->goSelectedItemBg->ActiveSelf());
}

TEST_F(GearUpgradeViewTest, NothingChosenAsksForAnItemAndSendsNothing) {
  auto* view = Open(SpareGear());
  ASSERT_NE(view, nullptr);
  view->OnGearLvUpgradeClick(Materials(view)->slots);
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View),
            nullptr);
  ASSERT_EQ(LocalizedRules::shortMessages.size(), 1u);
  EXPECT_EQ(LocalizedRules::shortMessages[0], LocalizationUtils::GetLocaleByTerm("Menu/AtLeaseOneItem_Text"));
}

TEST_F(GearUpgradeViewTest, AConfirmedUpgradeConsumesChargesOnceShowsTheGainsAndIsKept) {
  const std::string target = SpareGear();
  auto* view = Open(target);
  ASSERT_NE(view, nullptr);
  const int levelBefore = GearUtils::GetLvByExp(Player().Gears().at(target)->rarity, Player().Gears().at(target)->exp);
  const int heldBefore = InventoryUtils::GetItemAmount(PC::ItemId_GearExp);
  const int64_t coinsBefore = CurrencyUtils::GetCurrencyAmount("CUR00001");
  for (int i = 0; i < 4; ++i) Tap(view, 0);
  auto* materials = Materials(view);
  ASSERT_EQ(materials->slots[0].amount, 3);
  const int32_t cost = materials->cost;
  view->OnGearLvUpgradeClick(materials->slots);
  StepSeconds(0.8);
  auto* confirm = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  ASSERT_NE(confirm, nullptr);
  // The coin line first, then the stack with its amount.
  ASSERT_EQ(confirm->Items().size(), 2u);
  EXPECT_EQ(confirm->Items()[0].itemType, PC::ItemType::Currency);
  EXPECT_EQ(confirm->Items()[0].amount, cost);
  EXPECT_EQ(confirm->Items()[1].amount, 3);
  confirm->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([&] { return InventoryUtils::GetItemAmount(PC::ItemId_GearExp) == heldBefore - 3; }));
  StepSeconds(1);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00001"), coinsBefore - cost);
  const auto& upgraded = *Player().Gears().at(target);
  const int levelAfter = GearUtils::GetLvByExp(upgraded.rarity, upgraded.exp);
  EXPECT_GT(levelAfter, levelBefore);
  auto* gains = ViewController::GetPopupView<GearUpgradePopup_View_V2>(ViewIdentifier::GearUpgradePopup_View_V2);
  ASSERT_NE(gains, nullptr);
  EXPECT_EQ(gains->txtLvFrom->Text(), std::to_string(levelBefore));
  EXPECT_EQ(gains->txtLvTo->Text(), std::to_string(levelAfter));
  // The page starts again from the new state: nothing chosen, the stack smaller, the slot that held the stack
  // as empty to look at as the others.
  EXPECT_EQ(materials->usedSlotCount, 0);
  for (const auto& slot : materials->slots) {
    EXPECT_EQ(slot.rewardItemController->imgItemBg2->color,
              materials->slots.back().rewardItemController->imgItemBg2->color);
  }
  EXPECT_EQ(materials->slots[0].rewardItemController->imgItemBg2->color, RaritySharedAssets::Shared().cRarityEmptyBg2);
  EXPECT_EQ(view->inventoryGearScrollView->GetCellData(0)->sortedGearMythosData.amount, heldBefore - 3);
  // A new sign-in finds the experience, the items and the coins as the page left them.
  const int32_t exp = upgraded.exp;
  SignIn();
  EXPECT_EQ(Player().Gears().at(target)->exp, exp);
  EXPECT_EQ(InventoryUtils::GetItemAmount(PC::ItemId_GearExp), heldBefore - 3);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00001"), coinsBefore - cost);
}

TEST_F(GearUpgradeViewTest, AFullRowOfSlotsOnlyShowsTheNextGearAndATopGearTakesNoMore) {
  const std::string target = SpareGear();
  auto* view = Open(target);
  ASSERT_NE(view, nullptr);
  auto* materials = Materials(view);
  const int slotCount = static_cast<int>(materials->slots.size());
  ASSERT_GT(slotCount, 0);
  // Gear rows follow the stack: a first tap previews a gear, a second feeds it.
  const auto& rows = *view->inventoryGearScrollView->Data();
  std::vector<int> gears;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (rows[i].sortedGearMythosData.itemType == PC::ItemType::Gear) gears.push_back(i);
  }
  ASSERT_GT(static_cast<int>(gears.size()), slotCount);
  for (int k = 0; k < slotCount; ++k) {
    Tap(view, gears[k]);
    Tap(view, gears[k]);
  }
  ASSERT_EQ(materials->usedSlotCount, slotCount);
  // One more gear: its detail shows, but it is not chosen and takes no slot.
  const int next = gears[slotCount];
  Tap(view, next);
  EXPECT_EQ(view->selectedCellIndex.count(next), 0u);
  EXPECT_EQ(materials->usedSlotCount, slotCount);
  EXPECT_TRUE(view->materialDetailPanel->GetNode()->ActiveSelf());
  EXPECT_FALSE(view->inventoryGearScrollView->GetCellData(next)->inMultiSelect);

  // A gear at its top experience: the upgrade button does not take a press.
  auto& record = *Player().Gears().at(target);
  record.exp = GearUtils::GetMaxExp(record);
  view->BackButtonClick();
  StepSeconds(0.5);
  view = Open(target);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->gearUpgradePanelController->btnUpgrade->interactable);
}

TEST_F(GearUpgradeViewTest, TheGainsShowADashForAnUnchangedStatAndForOneThatIsNew) {
  using G = PC::GearStatsType;
  auto before = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>(*Player().Gears().at(SpareGear()));
  before->subStats = {{G::hp, 0}, {G::def, 1}};
  auto after = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>(*before);
  after->exp = before->exp + GearUtils::GetExpPerLv(before->rarity);
  after->subStats = {{G::hp, 0}, {G::def, 2}, {G::spd, 0}};
  auto* gains = OpenPopup<GearUpgradePopup_View_V2>(
      ViewIdentifier::GearUpgradePopup_View_V2, GearUpgradePopup_View_V2::GearUpgradePopup_View_V2Data{before, after});
  ASSERT_NE(gains, nullptr);
  ASSERT_GE(gains->subStatsCells.size(), 3u);
  const auto valuesBefore = GearUtils::GetGearSubStatsValueDict(*before);
  const auto valuesAfter = GearUtils::GetGearSubStatsValueDict(*after);
  const auto cell = [&](size_t i) { return gains->subStatsCells[i].Get(); };
  // Unchanged: the value and a dash; raised: before and after; new: a dash and the new value.
  EXPECT_EQ(cell(0)->statesValText->Text(), CharStatesCellUI::FormatValue(*valuesBefore.Find(G::hp), false, 0));
  EXPECT_EQ(cell(0)->increaseValText->Text(), "-");
  EXPECT_EQ(cell(1)->statesValText->Text(), CharStatesCellUI::FormatValue(*valuesBefore.Find(G::def), false, 0));
  EXPECT_EQ(cell(1)->increaseValText->Text(), CharStatesCellUI::FormatValue(*valuesAfter.Find(G::def), false, 0));
  EXPECT_EQ(cell(2)->statesValText->Text(), "-");
  EXPECT_EQ(cell(2)->increaseValText->Text(), CharStatesCellUI::FormatValue(*valuesAfter.Find(G::spd), false, 0));
  for (size_t i = 3; i < gains->subStatsCells.size(); ++i) EXPECT_FALSE(cell(i)->GetNode()->ActiveSelf());
  EXPECT_EQ(gains->txtLvTo->Text(), std::to_string(GearUtils::GetLvByExp(after->rarity, after->exp)));
  // The window is as tall as the stats shown: Confirm stands just under the last of them.
  StepSeconds(0.2);
  engine::Node* confirm = gains->node().Find("Window/Buttons/BackButton");
  ASSERT_NE(confirm, nullptr);
  const float lastFoot = engine::ui::RectOf(cell(2)->GetNode())->WorldCorners()[0].y;
  const float confirmTop = engine::ui::RectOf(confirm)->WorldCorners()[1].y;
  EXPECT_GE(lastFoot - confirmTop, 16);
  EXPECT_LE(lastFoot - confirmTop, 64) << "a band between the stats and Confirm";
  // The levels stand in the stat lines' columns, the arrow between the two levels' texts.
  const auto right = [](engine::Node* node) { return engine::ui::RectOf(node)->WorldCorners()[2].x; };
  EXPECT_NEAR(right(gains->txtLvFrom->GetNode()), right(cell(1)->statesValText->GetNode()), 1);
  EXPECT_NEAR(right(gains->txtLvTo->GetNode()), right(cell(1)->increaseValText->GetNode()), 1);
  const auto arrow = engine::ui::RectOf(gains->txtLvTo->GetNode()->Parent()->Find("Arrow"))->WorldCorners();
  const float toLeft = right(gains->txtLvTo->GetNode()) - gains->txtLvTo->PreferredWidth();
  EXPECT_GT(arrow[0].x, right(gains->txtLvFrom->GetNode())) << "the arrow over the level before";
  EXPECT_LT(arrow[2].x, toLeft) << "the arrow over the level after";
}

// The Cinder Rite Chalice's two set skills wrap to three lines each in the narrow panel: every line is as tall as
// its text, the four-piece line starts below the two-piece one, and no percentage sign is left alone at the
// start of a line.
TEST_F(GearUpgradeViewTest, LongSetSkillsStackWithoutOverlapAndKeepTheirPercentSigns) {
  std::string chalice;
  for (const auto& [id, gear] : Player().Gears()) {
    if (gear->gearId == "G000005" && gear->gearType == PC::GearType::chalice) chalice = id;
  }
  ASSERT_FALSE(chalice.empty());
  auto* view = Open(chalice);
  ASSERT_NE(view, nullptr);
  StepSeconds(0.3);
  auto* skills = view->gearUpgradePanelController->inventoryGearSkillController.Get();
  ASSERT_NE(skills, nullptr);
  GearSkillDescOneLineController* two = skills->skillDescControllerP2.Get();
  GearSkillDescOneLineController* four = skills->skillDescControllerP4.Get();
  ASSERT_TRUE(two && four);
  ASSERT_TRUE(two->GetNode()->ActiveInHierarchy() && four->GetNode()->ActiveInHierarchy());
  for (GearSkillDescOneLineController* line : {two, four}) {
    engine::ui::Label* text = line->txtDetails.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->PreferredHeight(), 2 * text->size) << text->Text();
    EXPECT_LE(text->PreferredHeight(), engine::ui::RectOf(text->GetNode())->Size().y + 0.5f) << text->Text();
    EXPECT_LE(engine::ui::RectOf(text->GetNode())->Size().y, engine::ui::RectOf(line->GetNode())->Size().y + 0.5f);
  }
  // The percentages are written as the texts give them, the sign against its number.
  EXPECT_NE(two->txtDetails->Text().find("%"), std::string::npos) << two->txtDetails->Text();
  EXPECT_EQ(two->txtDetails->Text().find(" %"), std::string::npos) << two->txtDetails->Text();
  const auto upper = engine::ui::RectOf(two->GetNode())->WorldCorners();
  const auto lower = engine::ui::RectOf(four->GetNode())->WorldCorners();
  EXPECT_LE(lower[1].y, upper[0].y);  // the four-piece line's top at or below the two-piece line's bottom
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

class GearUpgradePictureTest : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
};

TEST_P(GearUpgradePictureTest, ChosenMaterialsAndGains) {
  std::string target;
  for (const auto& [id, gear] : Player().Gears()) {
    bool worn = false;
    for (const auto& [teamId, team] : Player().Teams()) {
      for (const auto& entry : team->equippedGearList) worn = worn || entry.gearInstanceId == id;
    }
    if (!worn && gear->exp < GearUtils::GetMaxExp(*gear)) target = id;
  }
  auto* view = OpenStatic<GearMythosUpgrade_View_V2>(ViewIdentifier::GearMythosUpgrade_View_V2,
                                                     GearMythosUpgrade_View_V2_Data{target});
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  auto* grid = view->inventoryGearScrollView.Get();
  for (int row : {0, 0, 0, 2, 2}) {
    grid->GetContext().OnCellClicked(row, static_cast<InventoryScrollViewCell*>(grid->CellFor(row)));
    StepSeconds(0.2);
  }
  StepSeconds(0.6);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  Save("gear-upgrade-" + size);
  auto* materials = view->gearUpgradePanelController->gearMythosUpgradeLvMaterialController.Get();
  view->OnGearLvUpgradeClick(materials->slots);
  StepSeconds(1);
  Save("gear-upgrade-confirm-" + size);
  ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View)
      ->btnConfirm->Press();
  StepUntil([] {
    return ViewController::GetPopupView<GearUpgradePopup_View_V2>(ViewIdentifier::GearUpgradePopup_View_V2) != nullptr;
  });
  StepSeconds(1);
  Save("gear-upgrade-gains-" + size);
}

// The Cinder Rite Chalice's long set skills on the page and the same set's skills in the chosen material's column
// read at the size of the warehouse's lines or more (they were drawn at 20, about 11 pixels at 1024x768), and
// stand inside their columns above the materials, scrolling there when they run longer.
TEST_P(GearUpgradePictureTest, TheSetSkillsReadAndStayInsideTheirColumns) {
  std::string chalice, material;
  for (const auto& [id, gear] : Player().Gears()) {
    if (gear->gearId == "G000005" && gear->gearType == PC::GearType::chalice) chalice = id;
  }
  ASSERT_FALSE(chalice.empty());
  auto* view = OpenStatic<GearMythosUpgrade_View_V2>(ViewIdentifier::GearMythosUpgrade_View_V2,
                                                     GearMythosUpgrade_View_V2_Data{chalice});
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  auto* page = view->gearUpgradePanelController->inventoryGearSkillController.Get();
  EXPECT_GT(ExpectSetSkillsReadable(page, 24), 0);
  auto* materials = view->gearUpgradePanelController->gearMythosUpgradeLvMaterialController.Get();
  const float materialsTop = engine::ui::RectOf(materials->GetNode())->WorldCorners()[1].y;
  EXPECT_GE(engine::ui::RectOf(page->GetNode())->WorldCorners()[0].y, materialsTop)
      << "the set skills over the materials";
  // The same set's gear chosen as a material shows its skills in the middle column.
  auto* grid = view->inventoryGearScrollView.Get();
  const auto& rows = *grid->Data();
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto& shown = rows[row].sortedGearMythosData;
    if (shown.itemType != PC::ItemType::Gear || shown.instanceId == chalice) continue;
    const auto found = Player().Gears().find(shown.instanceId);
    if (found == Player().Gears().end() || found->second->gearId != "G000005") continue;
    grid->GetContext().OnCellClicked(int(row), static_cast<InventoryScrollViewCell*>(grid->CellFor(int(row))));
    material = shown.instanceId;
    break;
  }
  ASSERT_FALSE(material.empty()) << "the veteran holds no second Cinder Rite gear";
  StepSeconds(0.6);
  engine::Node* column = view->GetNode()->Find("Frame/Content/Middle/Material/Detail");
  ASSERT_NE(column, nullptr);
  auto* chosen = column->GetComponentInChildren<InventoryGearSkillController>();
  ASSERT_NE(chosen, nullptr);
  EXPECT_GT(ExpectSetSkillsReadable(chosen, 24), 0);
  Save("gear-upgrade-set-skills-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GearUpgradePictureTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
