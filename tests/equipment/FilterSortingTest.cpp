// The filter-and-sort rules over the shipped tables: item, gear and mythos rows in their default orders, each
// filter and sort choice, and choices the rules do not know.
#include "screens/ScreensHarness.h"

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "rules/general/GameState.h"
#include "screens/inventory/FilterSortingUtils.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Utils = FilterSortingUtils;
using Option = FilterSortingConfig::OptionData;
using Ulmar::Korvex::PlayfabPlayer::Currency;
using Ulmar::Korvex::PlayfabPlayer::Gear;
using Ulmar::Korvex::PlayfabPlayer::Inventory;
using Ulmar::Korvex::PlayfabPlayer::Mythos;
using Ulmar::Korvex::PlayfabPlayer::Team;

// Fixture for the four tests below. SetUp puts one extra item record and one team into the game
// state; the static helpers build input rows by hand, so an expected order depends on the values
// written in each test plus the shipped records for item, mythos and gear ids.
class FilterSortingTest : public ScreensTest {
 protected:
  // The constructor runs before SetUp, so the flag already stands when ScreensTest::SetUp runs.
  FilterSortingTest() { shippedWorld = true; }

  void SetUp() override {
    // The base goes first, so the record and the team below are added to the state it leaves
    // behind.
    ScreensTest::SetUp();
    // A non-consumable item and an item with no record, beside the shipped consumables.
    auto keepsake = std::make_shared<Ulmar::Korvex::StaticData::InventoryStaticData>();
    // The record's own id and its map key are kept equal. I555555, by contrast, is given no record
    // here, which is what the items test relies on.
    keepsake->itemId = "I700001";
    keepsake->rarity = PC::Rarity::R;
    keepsake->consume = false;
    GameState::CurrentPool().StaticInventories().insert_or_assign("I700001", keepsake);
    // Team T1 wears gears "g-on-a" and "g-on-b".
    auto team = std::make_shared<Team>();
    team->teamId = "T1";
    // Each entry is position, gear instance id and gear type. The instance ids and types must
    // match the gears built in GearsDefaultOrderFilterAndStatSort, or those two would no longer
    // sort as equipped.
    team->equippedGearList = {{0, "g-on-a", PC::GearType::sword}, {1, "g-on-b", PC::GearType::chalice}};
    // With other teams gone, T1 alone decides which gears count as worn.
    GameState::CurrentPlayer().Teams().clear();
    GameState::CurrentPlayer().Teams().insert_or_assign("T1", team);
  }

  static std::shared_ptr<Currency> Cur(const std::string& id, int64_t amount) {
    auto c = std::make_shared<Currency>();
    c->currencyId = id;
    c->amount = amount;
    return c;
  }
  static std::shared_ptr<Inventory> Item(const std::string& id, int amount = 1) {
    auto i = std::make_shared<Inventory>();
    i->itemId = id;
    i->amount = amount;
    return i;
  }
  // Gear id and set id are fixed, so gears differ just in what a test passes. A test that needs
  // another gear id overwrites it afterwards, as "d" does in the last test.
  static std::shared_ptr<Gear> MakeGear(const std::string& instance, PC::GearType type, PC::Rarity rarity, int exp,
                                        PC::GearStatsType main = PC::GearStatsType::hp,
                                        std::vector<Gear::SubStats> subs = {}) {
    auto g = std::make_shared<Gear>();
    g->instanceId = instance;
    g->gearId = "G0001";
    g->gearSetId = "GS0001";
    g->gearType = type;
    g->rarity = rarity;
    g->exp = exp;
    g->mainStats = main;
    g->subStats = std::move(subs);
    return g;
  }
  // The wearer goes into equipmentBy as given, so a test can pass an empty or blank string to
  // stand for nobody.
  static std::shared_ptr<Mythos> MakeMythos(const std::string& instance, const std::string& id,
                                            const std::string& wearer = "") {
    auto m = std::make_shared<Mythos>();
    m->instanceId = instance;
    m->mythosId = id;
    m->equipmentBy = wearer;
    return m;
  }
  // Item type filters are told apart by `kind` and leave the text empty; gear type, gear set and
  // stat choices are matched by the text.
  static Option Opt(std::string val, FilterItemOptions kind = FilterItemOptions::None) {
    Option o;
    o.optionVal = std::move(val);
    o.filterItemOptions = kind;
    return o;
  }
  template <class Rows>
  static std::vector<std::string> Ids(const Rows& rows) {
    std::vector<std::string> ids;
    // Gear and mythos rows are named by their instance id. Currency and item rows have none, so
    // they fall back to itemId, and one helper serves all the result lists.
    for (const auto& r : rows) ids.push_back(r.instanceId.empty() ? r.itemId : r.instanceId);
    return ids;
  }
};

TEST_F(FilterSortingTest, ItemsDefaultOrderFiltersAndRaritySort) {
  const Utils::CurrencyList currencies = {Cur("CUR80001", 170), Cur("CUR00004", 3), Cur("CUR00001", 500)};
  // I100004 SSR, I100001 N, I100002 R, I000001 SR, I700001 R (kept), I0X bad tail, I555555 has no record.
  const Utils::InventoryList items = {Item("I100004"), Item("I100001", 7), Item("I555555"),
                                      Item("I100002"), Item("I700001"),    Item("I000001")};
  using V = std::vector<std::string>;
  // A null config and a config with nothing chosen must both mean the default order.
  for (bool emptyConfig : {false, true}) {
    FilterSortingConfig blank;
    const auto rows = Utils::FilterSortItemData(currencies, items, emptyConfig ? &blank : nullptr);
    // Three currencies come first by ascending id, then items by falling rarity: SSR, SR, R, R, N.
    // I555555 is dropped, so 3 currencies and 6 items give 8 rows.
    EXPECT_EQ(Ids(rows),
              (V{"CUR00001", "CUR00004", "CUR80001", "I100004", "I000001", "I100002", "I700001", "I100001"}));
    EXPECT_EQ(rows[0].itemType, PC::ItemType::Currency);
    EXPECT_EQ(rows[0].rarity, PC::Rarity::SSR);
    EXPECT_EQ(rows[0].amount, 500);
    EXPECT_EQ(rows.back().amount, 7);
    EXPECT_TRUE(rows.back().isConsumable);
    // Index 6 is I700001: three currencies, then I100004, I000001 and I100002 stand before it.
    EXPECT_FALSE(rows[6].isConsumable);
  }

  FilterSortingConfig consumable;
  // Consumable removes the currencies as well as I700001.
  consumable.selectedFilterOptions[FilterOptions::ItemType] = {Opt("", FilterItemOptions::Consumable)};
  EXPECT_EQ(Ids(Utils::FilterSortItemData(currencies, items, &consumable)),
            (V{"I100004", "I000001", "I100002", "I100001"}));
  FilterSortingConfig kept;
  // Currencies pass as non-consumable, so they stay beside I700001.
  kept.selectedFilterOptions[FilterOptions::ItemType] = {Opt("", FilterItemOptions::Nonconsumable)};
  EXPECT_EQ(Ids(Utils::FilterSortItemData(currencies, items, &kept)),
            (V{"CUR00001", "CUR00004", "CUR80001", "I700001"}));
  FilterSortingConfig both = consumable;
  // Two choices under one filter widen the result: 4 consumable rows plus 4 non-consumable rows
  // make 8.
  both.selectedFilterOptions[FilterOptions::ItemType].push_back(Opt("", FilterItemOptions::Nonconsumable));
  EXPECT_EQ(Utils::FilterSortItemData(currencies, items, &both).size(), 8u);
  // A filter map without an ItemType entry leaves nothing.
  FilterSortingConfig gearOnly;
  // This differs from the blank config above: the filter map is no longer empty, so the absent
  // ItemType entry now rejects every row.
  gearOnly.selectedFilterOptions[FilterOptions::GearType] = {Opt("sword")};
  EXPECT_TRUE(Utils::FilterSortItemData(currencies, items, &gearOnly).empty());

  // Rarity ascending: lowest first, currencies stay before items of their rarity.
  FilterSortingConfig rarity;
  rarity.sortingOrder = SortingOrder::Ascending;
  rarity.selectedSortingOptions[SortingOptions::Rarity] = {Opt("")};
  rarity.filterSortingType = FilterSortingType::Mythos;  // never read
  // Currencies carry SSR, so ascending order moves them from the front to just before I100004. The
  // two R items keep I100002 ahead of I700001.
  EXPECT_EQ(Ids(Utils::FilterSortItemData(currencies, items, &rarity)),
            (V{"I100001", "I100002", "I700001", "I000001", "CUR00001", "CUR00004", "CUR80001", "I100004"}));
}

TEST_F(FilterSortingTest, GearsDefaultOrderFilterAndStatSort) {
  using GS = PC::GearStatsType;
  const Utils::GearList gears = {
      MakeGear("g-r-sword", PC::GearType::sword, PC::Rarity::R, 0),
      MakeGear("g-ssr-wand", PC::GearType::wand, PC::Rarity::SSR, 10),
      MakeGear("g-on-b", PC::GearType::chalice, PC::Rarity::SR, 0, GS::atkP),
      MakeGear("g-ssr-sword-lo", PC::GearType::sword, PC::Rarity::SSR, 5, GS::hp, {{GS::atkP, 0}}),
      MakeGear("g-ssr-sword-hi", PC::GearType::sword, PC::Rarity::SSR, 50, GS::atkP),
      MakeGear("g-on-a", PC::GearType::sword, PC::Rarity::R, 0, GS::atkP),
  };
  using V = std::vector<std::string>;
  // Default: equipped first, each by rarity down, type up, exp down.
  EXPECT_EQ(Ids(Utils::FilterSortGearData(gears, nullptr)),
            (V{"g-on-b", "g-on-a", "g-ssr-sword-hi", "g-ssr-sword-lo", "g-ssr-wand", "g-r-sword"}));

  FilterSortingConfig swords;
  swords.selectedFilterOptions[FilterOptions::GearType] = {Opt("sword")};
  // An entry with an empty choice list must not restrict anything; if it did, the swords would
  // vanish too.
  swords.selectedFilterOptions[FilterOptions::GearSet] = {};
  // The chalice and the wand drop out. "g-on-a" still leads although it is only R, because being
  // equipped outranks rarity.
  EXPECT_EQ(Ids(Utils::FilterSortGearData(gears, &swords)),
            (V{"g-on-a", "g-ssr-sword-hi", "g-ssr-sword-lo", "g-r-sword"}));
  FilterSortingConfig otherSet;
  otherSet.selectedFilterOptions[FilterOptions::GearSet] = {Opt("GS0002")};
  EXPECT_TRUE(Utils::FilterSortGearData(gears, &otherSet).empty());

  // atkP descending: equipped with atkP by type, rarity, value; then the rest with atkP; then the default order.
  FilterSortingConfig atk;
  atk.selectedSortingOptions[SortingOptions::CharacterStats] = {Opt("atkP")};
  atk.additionalSortingOptions[AdditionalSortingOptions::CurrentTeamId] = {"T1"};
  const auto rows = Utils::FilterSortGearData(gears, &atk);
  // An assertion that stops the test, since fixed indexes up to the sixth row are read below.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].teamId, "T1");
  EXPECT_EQ(rows[0].itemType, PC::ItemType::Gear);
  EXPECT_EQ(rows[0].amount, 1);
  const V order = Ids(rows);
  EXPECT_EQ(V(order.begin(), order.begin() + 2), (V{"g-on-b", "g-on-a"})) << "equipped with atkP first";
  EXPECT_EQ(order[2], "g-ssr-sword-hi") << "the higher atkP value leads the unequipped";
  // Neither of these has atkP, so they fall back to rarity, SSR before R. Index 3 is not checked
  // directly; "g-ssr-sword-lo", whose atkP is a sub stat, is the gear left for it.
  EXPECT_EQ(V(order.begin() + 4, order.end()), (V{"g-ssr-wand", "g-r-sword"}));

  // An empty team entry gives empty team ids; an unknown stat keeps the split but leaves the value order out.
  FilterSortingConfig noTeam;
  noTeam.additionalSortingOptions[AdditionalSortingOptions::CurrentTeamId] = {};
  EXPECT_EQ(Utils::FilterSortGearData(gears, &noTeam)[0].teamId, "");
  FilterSortingConfig unknown;
  // Stat names are matched with their case, so "ATKP" is not "atkP".
  unknown.selectedSortingOptions[SortingOptions::CharacterStats] = {Opt("ATKP")};
  EXPECT_EQ(Ids(Utils::FilterSortGearData(gears, &unknown)), Ids(Utils::FilterSortGearData(gears, nullptr)));
}

TEST_F(FilterSortingTest, MythosEquippedFirstByRarityAndStat) {
  // SN000018 SSR atkP; SN000016 SR atkP; SN000007 SR hpP; SN000001 R critChanceP.
  const Utils::MythosList mythoses = {MakeMythos("m-r", "SN000001"), MakeMythos("m-sr-hp", "SN000007", "045"),
                                      MakeMythos("m-sr-atk", "SN000016"), MakeMythos("m-ssr", "SN000018"),
                                      MakeMythos("m-blank", "SN000016", "  ")};
  using V = std::vector<std::string>;
  const auto rows = Utils::FilterSortMythosData(mythoses, nullptr);
  // "m-sr-hp" is worn by 045 and so passes the SSR one. The wearer of "m-blank" is two spaces and
  // counts as nobody; otherwise it would stand ahead of "m-ssr".
  EXPECT_EQ(Ids(rows), (V{"m-sr-hp", "m-ssr", "m-sr-atk", "m-blank", "m-r"}));
  EXPECT_EQ(rows[1].rarity, PC::Rarity::SSR);
  EXPECT_EQ(rows[1].itemType, PC::ItemType::Mythos);
  EXPECT_EQ(rows[1].teamId, "");

  FilterSortingConfig atk;
  atk.selectedSortingOptions[SortingOptions::CharacterStats] = {Opt("atkP")};
  // Having the stat now outranks being worn: the three atkP mythos lead by rarity, and the worn
  // "m-sr-hp" falls behind them but stays ahead of "m-r".
  EXPECT_EQ(Ids(Utils::FilterSortMythosData(mythoses, &atk)), (V{"m-ssr", "m-sr-atk", "m-blank", "m-sr-hp", "m-r"}));
  FilterSortingConfig unknown;
  unknown.selectedSortingOptions[SortingOptions::CharacterStats] = {Opt("power")};
  EXPECT_EQ(Ids(Utils::FilterSortMythosData(mythoses, &unknown)), Ids(rows));
}

TEST_F(FilterSortingTest, UncalledOrderingsAndSelection) {
  const Utils::GearList gears = {MakeGear("a", PC::GearType::sword, PC::Rarity::R, 100),
                                 MakeGear("b", PC::GearType::sword, PC::Rarity::SSR, 0),
                                 MakeGear("c", PC::GearType::sword, PC::Rarity::R, 0)};
  const std::vector<std::string> ids = {"c"};
  // The pair holds the gears whose ids were asked for, then all the others. A null id list selects
  // nothing and leaves all three in the second part.
  auto [selected, rest] = Utils::SelectGearByInstanceId(gears, &ids);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]->instanceId, "c");
  EXPECT_EQ(rest.size(), 2u);
  EXPECT_EQ(Utils::SelectGearByInstanceId(gears, nullptr).second.size(), 3u);
  // Ordered by the exp a gear gives and then by static id, so the id leads and the exp orders equal ids.
  Utils::GearList byIds = gears;
  byIds.push_back(MakeGear("d", PC::GearType::sword, PC::Rarity::R, 0));
  // The copied list shares its gear objects with `gears`, but "d" was added to the copy alone, so
  // changing its id leaves `gears` as it was.
  byIds.back()->gearId = "G0000";
  // Given exp: "a" 300 + 80, "b" 2000, "c" and "d" 300.
  const auto instances = [](const Utils::GearList& list) {
    std::vector<std::string> ids;
    for (const auto& gear : list) ids.push_back(gear->instanceId);
    return ids;
  };
  // "d" leads through its lower id G0000; the G0001 gears follow by given exp, 2000, 380, 300.
  EXPECT_EQ(instances(Utils::SortGearByExpProvided(byIds, SortingOrder::Descending)),
            (std::vector<std::string>{"d", "b", "a", "c"}));
  // The direction turns only the exp order, to 300, 380, 2000. The ids stay ascending, so "d" is
  // still first.
  EXPECT_EQ(instances(Utils::SortGearByExpProvided(byIds, SortingOrder::Ascending)),
            (std::vector<std::string>{"d", "c", "a", "b"}));
  // Only the front is pinned: "a" leads with exp 100, although "b" and "c" have 0 and the order
  // asked for is ascending.
  EXPECT_EQ(Utils::SortGearByInternalOrder(gears, false, false, SortingOrder::Ascending).front()->instanceId, "a");
}

}  // namespace
}  // namespace screenstest
