// The holdings store of a list screen over the signed-in player's state: the combined crystal row, hidden empty
// holdings, the gear exp stack, padding, patching after an upgrade, and copies that never reach the player.
#include "screens/ScreensHarness.h"

#include "core/player/PlayfabPlayer.h"
#include "rules/general/GameState.h"
#include "screens/inventory/InventoryDataStore.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::PlayfabPlayer::Currency;
using Ulmar::Korvex::PlayfabPlayer::Gear;
using Ulmar::Korvex::PlayfabPlayer::Inventory;
using Ulmar::Korvex::PlayfabPlayer::Mythos;
using Source = Ulmar::Korvex::UpgradeGearExpSource;

// Fixture over a store with nothing held: each test puts its own holdings straight into the
// current player, calls a Setup method so the store takes them in, and then reads the rows that
// the FilterSort methods return.
class InventoryDataStoreTest : public ScreensTest {
 protected:
  // Set in the constructor because that runs before SetUp, so the flag already stands when the
  // base class's SetUp runs.
  InventoryDataStoreTest() { shippedWorld = true; }

  // The base SetUp goes first; clearing afterwards removes whatever holdings the player has by
  // then, so the exact row counts below depend only on what a test adds.
  void SetUp() override {
    ScreensTest::SetUp();
    store = scene->AddRoot("Store")->AddComponent<InventoryDataStore>();
    auto& player = GameState::CurrentPlayer();
    player.Currencies().clear();
    player.Inventories().clear();
    player.Gears().clear();
    player.Mythoses().clear();
    player.Teams().clear();
  }

  // Holding the same id again replaces the entry, and an amount of 0 keeps an entry with nothing
  // in it instead of erasing it. The tests need both: to change a holding later and to check that
  // empty ones give no row.
  static void Hold(const std::string& currencyId, int64_t amount) {
    auto c = std::make_shared<Currency>();
    c->currencyId = currencyId;
    c->amount = amount;
    GameState::CurrentPlayer().Currencies().insert_or_assign(currencyId, c);
  }
  static void HoldItem(const std::string& itemId, int32_t amount) {
    auto i = std::make_shared<Inventory>();
    i->itemId = itemId;
    i->amount = amount;
    GameState::CurrentPlayer().Inventories().insert_or_assign(itemId, i);
  }
  // The gears differ only in their instance id, which is also their key in the player's map.
  // Experience is not set, which the copy check further down relies on when it expects 0.
  static void HoldGear(const std::string& instanceId) {
    auto g = std::make_shared<Gear>();
    g->instanceId = instanceId;
    g->gearId = "G0001";
    g->gearSetId = "GS0001";
    g->rarity = PC::Rarity::SR;
    GameState::CurrentPlayer().Gears().insert_or_assign(instanceId, g);
  }

  // Null until SetUp adds the component to its own root node.
  InventoryDataStore* store = nullptr;
};

// Five holdings with an amount become three rows: 5 of CUR00002 and 3 of CUR00003 merge into one
// CUR00004 row of 8, while the two holdings of 0 drop out.
TEST_F(InventoryDataStoreTest, ItemRowsCombineTheCrystalsAndSkipEmptyHoldings) {
  Hold("CUR00002", 5);
  Hold("CUR00003", 3);
  Hold("CUR00001", 0);
  Hold("CUR80001", 40);
  HoldItem("I100001", 0);
  HoldItem("I100002", 4);
  store->SetupItemData();
  auto& rows = store->FilterSortItemData(nullptr);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].sortedGearMythosData.itemId, "CUR00004");
  EXPECT_EQ(rows[0].sortedGearMythosData.amount, 8);
  EXPECT_EQ(rows[1].sortedGearMythosData.itemId, "CUR80001");
  EXPECT_EQ(rows[2].sortedGearMythosData.itemId, "I100002");
  EXPECT_TRUE(store->isItemInit && store->isCurrencyInit);

  // No crystal held: no crystal row; an ignored prefix hides its currencies.
  Hold("CUR00002", 0);
  Hold("CUR00003", 0);
  store->ignoreCurrencyIdPrefixs = {"CUR8"};
  store->SetupItemData();
  ASSERT_EQ(store->FilterSortItemData(nullptr).size(), 1u);
  EXPECT_EQ(store->inventoryItemDatas[0].sortedGearMythosData.itemId, "I100002");
}

// Follows one list through its whole life. The rows variable is a reference to the store's own
// list, so every later call shows through it without being fetched again.
TEST_F(InventoryDataStoreTest, GearRowsLeadWithTheExpStackPadAndPatchAfterAnUpgrade) {
  for (int i = 0; i < 12; ++i) HoldGear("g" + std::to_string(i));
  HoldItem("I000001", 250);
  store->SetupGearData(false, false);
  auto& rows = store->FilterSortGearData(nullptr, true, false);
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0].sortedGearMythosData.itemId, "I000001");
  EXPECT_EQ(rows[0].sortedGearMythosData.amount, 250);
  EXPECT_EQ(rows[0].sortedGearMythosData.rarity, PC::Rarity::SSR);
  EXPECT_TRUE(rows[0].allowStack && rows[0].allowMultiSelect);
  EXPECT_FALSE(rows[1].allowStack);
  EXPECT_EQ(store->FilterSortGearData(nullptr, false, true).size(), 12u) << "exp material left out";

  // Filtered again with the exp material let in, because the call just above left the stack out;
  // without this the rows would be one short and the indexes below would shift.
  store->FilterSortGearData(nullptr, false, false);
  // The argument is the total to reach, not the number to add: 13 rows get 17 empty ones. Row 12
  // is the last real gear and row 13 the first padding row, told apart by its amount of 0.
  store->AddEmptyGear(30);
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows[12].sortedGearMythosData.amount, 1);
  EXPECT_EQ(rows[13].sortedGearMythosData.amount, 0);
  // A total below the present size changes nothing; the list is never cut.
  store->AddEmptyGear(20);
  EXPECT_EQ(rows.size(), 30u);

  // 50 of the 250 and gear g3 consumed: the stack shrinks with its selection cleared, g3 goes.
  rows[0].selectedAmount = 50;
  rows[0].inPreview = rows[0].inMultiSelect = true;
  engine::OrderedMap<std::string, Ulmar::Korvex::UpgradeGearExpSource> used;
  used.insert_or_assign("I000001", Source{"I000001", PC::ItemType::Item, 50});
  used.insert_or_assign("g3", Source{"g3", PC::ItemType::Gear, 1});
  // A currency among the used sources matches no gear row, so only g3 leaves and 30 rows become
  // 29.
  used.insert_or_assign("CUR00001", Source{"CUR00001", PC::ItemType::Currency, 9});
  store->RemoveFromGear(used);
  EXPECT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[0].sortedGearMythosData.amount, 200);
  EXPECT_EQ(rows[0].selectedAmount, 0);
  EXPECT_FALSE(rows[0].inPreview || rows[0].inMultiSelect);
  EXPECT_TRUE(
      std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.sortedGearMythosData.instanceId == "g3"; }));
  used.clear();
  used.insert_or_assign("I000001", Source{"I000001", PC::ItemType::Item, 200});
  // Uses up exactly the 200 that were left, and the stack's row goes away instead of staying with
  // an amount of 0.
  store->RemoveFromGear(used);
  EXPECT_NE(rows[0].sortedGearMythosData.itemId, "I000001");

  // No exp items held: no stack row.
  HoldItem("I000001", 0);
  EXPECT_NE(store->FilterSortGearData(nullptr, false, false)[0].sortedGearMythosData.itemId, "I000001");
}

TEST_F(InventoryDataStoreTest, WornGearsCanBeLeftOutAndCopiesStayLocal) {
  HoldGear("worn");
  HoldGear("free");
  auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
  team->teamId = "T1";
  // A gear counts as worn through a team's list; nothing on the gear itself is set here.
  team->equippedGearList = {{0, "worn", PC::GearType::sword}};
  GameState::CurrentPlayer().Teams().insert_or_assign("T1", team);
  store->SetupGearData(true, true);
  ASSERT_EQ(store->gearItems.size(), 1u);
  EXPECT_EQ(store->gearItems[0]->instanceId, "free");
  // Written through the store and then read from the player, so a shared object would show up as
  // 999.
  store->gearItems[0]->exp = 999;
  EXPECT_EQ((*GameState::CurrentPlayer().Gears().Find("free"))->exp, 0) << "a deep copy";
  store->SetupGearDataExcludeSelectedGear("worn");
  ASSERT_EQ(store->gearItems.size(), 1u);
  store->RemoveGearFromData("free");
  EXPECT_TRUE(store->gearItems.empty());

  auto m = std::make_shared<Mythos>();
  m->instanceId = "m1";
  m->mythosId = "SN000018";
  GameState::CurrentPlayer().Mythoses().insert_or_assign("m1", m);
  store->SetupMythosData();
  ASSERT_EQ(store->FilterSortMythosData(nullptr, true).size(), 1u);
  // The setup call takes no flag for copying, so the check holds m, the very object in the
  // player's map, and expects its wearer to stay empty.
  store->mythosItems[0]->equipmentBy = "045";
  EXPECT_EQ(m->equipmentBy, "") << "mythos are always copies";
  EXPECT_TRUE(store->inventoryMythosDatas[0].allowMultiSelect);
}

}  // namespace
}  // namespace screenstest
