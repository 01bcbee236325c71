/*
 * Checks the arithmetic and lookups for gear, mythos and inventory items against the static tables
 * of RulesWorld. SrGear and Of build records by hand, so most tests choose an experience value and
 * compare the level, stat, text or cost that follows from it. Tests about ownership first put
 * teams, characters or gears into the player's data. Tests about texts and sprites install a
 * client that answers in the game's place.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "RulesTestSupport.h"
#include "platform/base/Log.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"

using rules_test::PC;
namespace Records = rules_test::Records;
using Stat = PC::GearStatsType;

namespace {

class GearTest : public rules_test::RulesWorld {
 protected:
  // The stored lv and exp are set separately, so a test can give a gear a level that its
  // experience does not match.
  static std::shared_ptr<Records::Gear> SrGear(int32_t exp, int32_t lv = 1, std::string gearId = "G0101",
                                               PC::GearType type = PC::GearType::sword) {
    auto gear = std::make_shared<Records::Gear>();
    // Has to come before gearId is moved from below. Gears with the same id, type and exp share an
    // instance id.
    gear->instanceId = gearId + "#" + std::to_string(static_cast<int>(type)) + "#" + std::to_string(exp);
    gear->gearId = std::move(gearId);
    gear->gearType = type;
    gear->rarity = PC::Rarity::SR;
    gear->exp = exp;
    gear->lv = lv;
    gear->mainStats = Stat::atk;
    // The numbers are not the values themselves: spd 2 comes out as 3 and hpP 0 as 0.01 in the
    // value test.
    gear->subStats = {{Stat::spd, 2}, {Stat::hpP, 0}};
    return gear;
  }
};

TEST_F(GearTest, LevelsAndTheTopLevel) {
  // Each 100 experience is a level, counted from 1: 399 gives 4 and 400 gives 5. Level 5 is the
  // top, so 10'000 stays there.
  const std::pair<int, int> levels[] = {{0, 1}, {99, 1}, {100, 2}, {399, 4}, {400, 5}, {10'000, 5}};
  for (auto [exp, level] : levels) EXPECT_EQ(GearUtils::GetLvByExp(PC::Rarity::SR, exp), level) << exp;
  EXPECT_EQ(GearUtils::GetExpPerLv(PC::Rarity::SR), 100);
  EXPECT_EQ(GearUtils::GetMaxExp(*SrGear(0)), 400);
  // A fully levelled gear needs nothing more: its bar is full.
  const std::pair<int, int> toNext[] = {{0, 100}, {350, 50}, {399, 1}, {400, 0}, {450, 0}};
  for (auto [exp, needed] : toNext) EXPECT_EQ(GearUtils::GetExpRequiredToNextLv(*SrGear(exp)), needed) << exp;
}

TEST_F(GearTest, UpgradePreview) {
  const auto preview = GearUtils::GetGearUpgradeData(*SrGear(0, 1), 250);
  EXPECT_EQ(preview.expProvided, 250);
  EXPECT_EQ(preview.currentExp, 250);
  EXPECT_EQ(preview.lvAfterUpgrade, 3);
  EXPECT_EQ(preview.numOfTotalSubStatsInLvAfterUpgrade, 1);
  EXPECT_EQ(preview.numOfSubStatsUpgraded, 0);
  // What is to be added is the total at the new level less those already counted, 1 - 0. The two
  // entries in subStats play no part in this, as the gear starts at level 1.
  EXPECT_EQ(preview.numOfSubStatsShouldBeAdded, 1);
  EXPECT_EQ(preview.exceedExp, 0);
  // The top level begins at 400, while the excess counts from 5 x 100: between the two it is negative.
  EXPECT_EQ(GearUtils::GetGearUpgradeData(*SrGear(0, 1), 420).lvAfterUpgrade, 5);
  EXPECT_EQ(GearUtils::GetGearUpgradeData(*SrGear(0, 1), 420).exceedExp, -80);
  // 300 + 250 = 550, which is 50 above the 500 that the excess counts from.
  EXPECT_EQ(GearUtils::GetGearUpgradeData(*SrGear(300, 4), 250).exceedExp, 50);
  const auto stored = GearUtils::GetGearUpgradeData(*SrGear(300, 4), 250);
  EXPECT_EQ(stored.lvAfterUpgrade, 5);
  // From level 4 two sub stats are already counted, so reaching level 5 adds none.
  EXPECT_EQ(stored.numOfSubStatsUpgraded, 2);
  EXPECT_EQ(stored.numOfSubStatsShouldBeAdded, 0);
  // The text is compared whole, with its heading, the order of the fields and the newline at the
  // end, so any change to the output must be made here too.
  EXPECT_EQ(preview.ToString(),
            "GearUpgradePreview :\nexpProvided: 250\ncurrentExp: 250\nlvAfterUpgrade: 3\n"
            "numOfTotalSubStatsInLvAfterUpgrade: 1\nnumOfSubStatsUpgraded: 0\nnumOfSubStatsShouldBeAdded: 1\n"
            "exceedExp: 0\n");
}

TEST_F(GearTest, StatValues) {
  EXPECT_FLOAT_EQ(GearUtils::GetGearMainStatsValue(*SrGear(0), 1), 10);
  EXPECT_FLOAT_EQ(GearUtils::GetGearMainStatsValue(*SrGear(0), 2), 12);
  // Passing -1 asks for the level to be worked out: 250 experience is level 3, so the value is 10
  // + 2 x 2 = 14, although the stored lv is 1.
  EXPECT_FLOAT_EQ(GearUtils::GetGearMainStatsValue(*SrGear(250, 1), -1), 14);  // the level of its experience
  const auto subs = GearUtils::GetGearSubStatsValueDict(*SrGear(0));
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs.begin()->first, Stat::spd);
  EXPECT_FLOAT_EQ(subs.at(Stat::spd), 3);
  EXPECT_FLOAT_EQ(subs.at(Stat::hpP), 0.01f);
  EXPECT_EQ(GearUtils::GetConsumingExp(*SrGear(7)), 20 + 3);

  // Main and sub stats of both gears are added up: atk 14 + 10, spd 3 + 3, hpP 0.01 + 0.01.
  const GearStats total = GearUtils::GetAllGearStatsValue({SrGear(250), SrGear(0)});
  EXPECT_FLOAT_EQ(total.gAtk, 14 + 10);
  EXPECT_FLOAT_EQ(total.gSpd, 6);
  EXPECT_FLOAT_EQ(total.gHpP, 0.02f);

  GearStats stats;
  stats.gHp = 10.7f;
  stats.gHpP = 0.05f;
  stats.gDef = 1.5f;
  stats.gAtkP = 0.1f;
  stats.gSpd = 3.5f;
  stats.gCritRate = 0.125f;
  stats.gHealBonus = 0.3f;
  // Flat and percentage parts are added first and the sum is then cut to a whole number: hp is 100
  // + 10.7 + 5 = 115.7, giving 115, and atk 55 + 5.5 gives 60. Speed and the crit values keep
  // their fraction.
  const ModifiedStats with = GearUtils::UpdateModifedStats(stats, 100, 20, 55, 10, 0.05f, 1.5f);
  EXPECT_EQ(with.mHp, 115);
  EXPECT_EQ(with.mDef, 21);
  EXPECT_EQ(with.mAtk, 60);
  EXPECT_FLOAT_EQ(with.mSpd, 13.5f);
  EXPECT_FLOAT_EQ(with.mCritRate, 0.175f);
  EXPECT_FLOAT_EQ(with.mCritDmg, 1.5f);
  // The same sums without the base values: hp 10.7 + 5 gives 15, atk 5.5 gives 5.
  const ModifiedStats pure = GearUtils::GetPureModifiedStats(stats, 100, 20, 55, 10, 0.05f, 1.5f);
  EXPECT_EQ(pure.mHp, 15);
  EXPECT_EQ(pure.mAtk, 5);
  EXPECT_FLOAT_EQ(pure.mSpd, 3.5f);
  // The first argument less the second: 115 - 15.
  EXPECT_FLOAT_EQ(GearUtils::GetModifiedStatsDifferent(with, pure).mHp, 100);
  EXPECT_TRUE(GearUtils::IsPercentage(Stat::defP));
  EXPECT_FALSE(GearUtils::CheckIsPType(Stat::def));
}

TEST_F(GearTest, IdsAndSets) {
  // The type is the number after a single underscore, from 0 to 3. A number out of range, a
  // letter, a second underscore or no suffix at all gives none.
  const std::pair<const char*, PC::GearType> types[] = {
      {"G0101_2", PC::GearType::coins}, {"G0101_0", PC::GearType::sword}, {"G0101_4", PC::GearType::none},
      {"G0101_x", PC::GearType::none},  {"G_1_2", PC::GearType::none},    {"G0101", PC::GearType::none}};
  for (auto [id, type] : types) EXPECT_EQ(GearUtils::GetGearTypeFromId(id), type) << id;
  EXPECT_EQ(GearUtils::GetGearIdWithType("G0101", PC::GearType::wand), "G0101_3");
  EXPECT_EQ(GearUtils::GetGearIdFromGearIdWithType("G0101"), "G0101");
  EXPECT_EQ(GearUtils::GetGearIdFromGearIdWithType("G0101_2"), "G0101");
  // A plain id passes through unchanged, but one with two underscores is refused with an empty
  // string.
  EXPECT_EQ(GearUtils::GetGearIdFromGearIdWithType("a_b_c"), "");
  // Each G in the id becomes GS, not just the leading one.
  EXPECT_EQ(GearUtils::GetGearSetIdFromId("G01G"), "GS01GS");
  EXPECT_EQ(GearUtils::GetGearSetIdFromGearSetSkill("GS0101_4"), "GS0101");

  using T = PC::GearType;
  const GearUtils::GearList four = {SrGear(0, 1, "G0101", T::sword), SrGear(0, 1, "G0101", T::chalice),
                                    SrGear(0, 1, "G0101", T::coins), SrGear(0, 1, "G0101", T::wand)};
  const auto active = GearUtils::GetActiveGearSkill(four);
  ASSERT_EQ(active.size(), 2u);
  // The value is the number of pieces the skill needs, not the number worn: with four pieces on,
  // GS0101_2 still maps to 2 and is active beside GS0101_4.
  EXPECT_EQ(active.at("GS0101_2"), 2);
  EXPECT_EQ(active.at("GS0101_4"), 4);
  EXPECT_TRUE(GearUtils::GetActiveGearSkill({four[0]}).empty());
  auto other = SrGear(0, 1, "G0202");
  other->rarity = PC::Rarity::SSR;
  const auto bySet = GearUtils::GetActiveGearSkillGroupBySetId({four[0], four[1], other});
  ASSERT_EQ(bySet.size(), 2u);
  EXPECT_EQ(bySet.at("GS0101").at("GS0101_2"), 2);
  // This set has a skill that a single piece activates, whereas one piece of G0101 activates
  // nothing.
  EXPECT_EQ(bySet.at("GS0202").at("GS0202_1"), 1);
}

TEST_F(GearTest, WhereAGearIsWorn) {
  // g1 is listed twice, at positions 4 and 2, and the first entry in the list decides. Position 4
  // is also where Char_1 stands in the formation, which links the gear to its wearer.
  auto first = Make<Records::Team>(R"({"teamId": "T1", "formation": [{"characterId": "Char_1", "position": 4}],
    "equippedGearList": [{"pos": 4, "gearInstanceId": "g1"}, {"pos": 2, "gearInstanceId": "g1"}]})");
  auto second = Make<Records::Team>(R"({"teamId": "T2", "equippedGearList": [{"pos": 1, "gearInstanceId": "g2"}]})");
  // GetFirstCharacterIdOfGearEquipped takes no teams as an argument and finds them in the player's
  // data, so both must be stored there.
  player->Teams().insert_or_assign("T1", first);
  player->Teams().insert_or_assign("T2", second);
  const auto positions = GearUtils::GetGearEquipmentPositionList("g1", {first, second});
  // T2 was passed in as well but does not hold g1, so it has no entry instead of one with -1.
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions.at("T1"), 4);
  EXPECT_EQ(GearUtils::GetGearEquipmentPositionInTeam("g9", *first), -1);
  EXPECT_EQ(GearUtils::GetFirstCharacterIdOfGearEquipped("g1"), "Char_1");
  EXPECT_EQ(GearUtils::GetFirstCharacterIdOfGearEquipped("g9"), std::nullopt);

  // This lookup goes by the character's own gearEquipped list: g5 is in no team and is still
  // found.
  player->Characters().insert_or_assign(
      "Char_1", Make<Records::Character>(R"({"characterId": "Char_1", "gearEquipped": [{"gearInstanceId": "g5"}]})"));
  std::string wearer;
  EXPECT_TRUE(GearUtils::TryGetEquippedCharacter("g5", wearer));
  EXPECT_EQ(wearer, "Char_1");
  EXPECT_FALSE(GearUtils::TryGetEquippedCharacter("g6", wearer));

  auto gear = SrGear(0, 1, "G0101", PC::GearType::coins);
  // SrGear leaves the set id unset, and the lookups by set read it from the record.
  gear->gearSetId = "GS0101";
  player->Gears().insert_or_assign(gear->instanceId, gear);
  EXPECT_EQ(GearUtils::GetGearsByType(PC::GearType::coins).size(), 1u);
  EXPECT_TRUE(GearUtils::GetGearsByType(PC::GearType::wand).empty());
  EXPECT_EQ(GearUtils::GetGearSetIds(), (std::vector<std::string>{"GS0101"}));
  EXPECT_EQ(GearUtils::GetGearsBySet("GS0101").size(), 1u);
}

class MythosTest : public rules_test::RulesWorld {
 protected:
  // lvBreakthroughCount selects the row of costs for raising the level cap. It is separate from
  // breakthroughLv, which the second skill text sets to 1.
  static Records::Mythos Of(float exp, int breakthroughLv = 0, int lvBreakthroughCount = 0) {
    Records::Mythos mythos;
    mythos.instanceId = "m1";
    mythos.mythosId = "M001";
    mythos.exp = exp;
    mythos.breakthroughLv = breakthroughLv;
    mythos.lvBreakthroughCount = lvBreakthroughCount;
    return mythos;
  }
};

TEST_F(MythosTest, LevelCurve) {
  // Level 2 begins at 5 experience, and negative experience still counts as level 1. The level is
  // not held at 50 here: 40'000 gives 99.
  const std::pair<float, int> levels[] = {{0, 1}, {-3, 1}, {4, 1}, {5, 2}, {10'000, 50}, {40'000, 99}};
  for (auto [exp, level] : levels) EXPECT_EQ(MythosUtils::GetLvByExp(PC::Rarity::SR, exp), level) << exp;
  EXPECT_EQ(MythosUtils::GetExpByLv(PC::Rarity::SR, 0), 0);
  // GetExpByLv(n) is the experience at which level n + 1 begins, so 1 gives 5 and 49 gives the
  // start of level 50. Beyond that the answer stays at 10'000.
  EXPECT_EQ(MythosUtils::GetExpByLv(PC::Rarity::SR, 1), 5);
  EXPECT_EQ(MythosUtils::GetExpByLv(PC::Rarity::SR, 49), 10'000);
  EXPECT_EQ(MythosUtils::GetExpByLv(PC::Rarity::SR, 60), 10'000);
  EXPECT_EQ(MythosUtils::GetExpByLv(PC::Rarity::SSR, 49), 20'000);
  EXPECT_EQ(MythosUtils::GetMaxExp(Of(0)), 10'000);

  EXPECT_FLOAT_EQ(MythosUtils::ExpBarFillAmount(Of(0), 0), 0);
  // 5 + 6 = 11 experience is in level 2, which runs from 5 to 17, so the bar is half full.
  EXPECT_FLOAT_EQ(MythosUtils::ExpBarFillAmount(Of(5), 6), (11.0f - 5) / (17 - 5));
  EXPECT_FLOAT_EQ(MythosUtils::ExpBarFillAmount(Of(9'000), 1'000), 1);  // the top level shows a full bar
  EXPECT_FLOAT_EQ(MythosUtils::ExpBarFillAmount(Of(40'000), 0), 1);
  // The experience of the level after the next one's start (GetExpByLv of L + 1), less the record's.
  EXPECT_FLOAT_EQ(MythosUtils::GetExpRequiredToNextLv(Of(0)), 17);
  // At level 2 the mark is GetExpByLv(3), which is 38, and 38 - 5 = 33.
  EXPECT_FLOAT_EQ(MythosUtils::GetExpRequiredToNextLv(Of(5)), 33);
  EXPECT_FLOAT_EQ(MythosUtils::GetExpRequiredToNextLv(Of(10'000)), 0);
}

TEST_F(MythosTest, StatsAndSkillText) {
  const auto& record = **pool->StaticMythoses().Find("M001");
  EXPECT_FLOAT_EQ(MythosUtils::GetStatValue(record, 50, Stat::atk), 59);  // the last atk row; never the maximum
  EXPECT_FLOAT_EQ(MythosUtils::GetStatValue(record, 1, Stat::atk), 10);
  // A stat for which the record has no row counts as 0.
  EXPECT_FLOAT_EQ(MythosUtils::GetStatValue(record, 20, Stat::hp), 0);
  // 10'000 experience is level 50, so atk must match the 59 read from the record above.
  const auto values = MythosUtils::GetMythosStatsValueDict(Of(10'000));
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values.begin()->first, Stat::hp);
  EXPECT_FLOAT_EQ(values.at(Stat::atk), 59);
  const GearStats asGear = MythosUtils::ConvertMythosStatsValueDictToGearStats(values);
  EXPECT_FLOAT_EQ(asGear.gAtk, 59);
  EXPECT_FLOAT_EQ(asGear.gHealBonus, 0);

  struct Client : rules_test::RecordingClient {
    std::string GetLocaleByTerm(std::string_view term) override {
      return term == "MythosSkillDesc/M001" ? "Deals {0}% more, heals {1}." : std::string();
    }
  };
  rules_test::InstalledClient<Client> client;
  // Only the number is wrapped in the colour; the % belongs to the pattern and stays outside the
  // tag.
  EXPECT_EQ(MythosUtils::GetMythosSkillDesc(Of(0), 0, "FF0000"),
            "Deals <color=#FF0000>5</color>% more, heals <color=#FF0000>0.5</color>.");
  engine::LogCapture log;  // a placeholder without a number is left as it stands
  // At this step there is a number for {0} alone. The {1} is still wrapped in the colour although
  // nothing replaces it.
  EXPECT_EQ(MythosUtils::GetMythosSkillDesc(Of(0, 1), 1, "00FF00"),
            "Deals <color=#00FF00>7</color>% more, heals <color=#00FF00>{1}</color>.");
  // The numbers are formatted as the pattern says: "P0" writes a percentage with its space.
  struct PercentClient : rules_test::RecordingClient {
    std::string GetLocaleByTerm(std::string_view term) override {
      return term == "MythosSkillDesc/M001" ? "Heals {1:P0} of HP." : std::string();
    }
  };
  // Installed while the first client is still in scope; the newer one answers from here on.
  rules_test::InstalledClient<PercentClient> percent;
  // The format turns 0.5 into 50%, so this time the sign is part of the number and lies inside the
  // colour tag.
  EXPECT_EQ(MythosUtils::GetMythosSkillDesc(Of(0), 0, "FF0000"), "Heals <color=#FF0000>50%</color> of HP.");
}

TEST_F(MythosTest, LevelCapRaise) {
  using Line = MythosUtils::CostLine;
  // Turns cost lines into plain pairs, which can be compared with a literal list and printed when
  // a check fails.
  auto ids = [](const std::vector<Line>& lines) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const Line& line : lines) out.emplace_back(line.itemId, line.value);
    return out;
  };
  const auto& config = *pool->StaticMythosConfig();
  // The eight built-in rows; blue. Costs of 0 are left out.
  using Lines = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(ids(MythosUtils::LVBreakThroughRequirement(0, "M001", config)),
            (Lines{{"CUR00001", 10000}, {"I300004", 4}}));
  EXPECT_EQ(ids(MythosUtils::LVBreakThroughRequirement(2, "M001", config)),
            (Lines{{"CUR00001", 25000}, {"I300005", 4}, {"I100020", 12}}));
  // Rows are numbered from 0, and 7 is already out of range; the row for 6 is checked through the
  // record below.
  EXPECT_THROW(MythosUtils::LVBreakThroughRequirement(7, "M001", config), std::out_of_range);
  EXPECT_EQ(ids(*MythosUtils::GetMythosLvBreakCostItemList(Of(0, 0, 6))),
            (Lines{{"CUR00001", 250000}, {"I300006", 20}, {"I100020", 32}}));
  // The count of 7 that throws above gives an empty optional here, so a caller has to test the
  // result before reading it.
  EXPECT_FALSE(MythosUtils::GetMythosLvBreakCostItemList(Of(0, 0, 7)));
  EXPECT_EQ(
      MythosUtils::GetRequiredEnchantmentsFromLvLimitBreakCost(config.lvLimitBreakCost[1], PC::ForceColor::Red).size(),
      5u);
  // Colours without a list are handled in two ways: None throws here, while Count gives an empty
  // list in the colour lookup below.
  EXPECT_THROW(
      MythosUtils::GetRequiredEnchantmentsFromLvLimitBreakCost(config.lvLimitBreakCost[1], PC::ForceColor::None),
      std::invalid_argument);
  EXPECT_EQ(MythosUtils::GetMythosBreakThroughItemId(PC::ForceColor::Yellow),
            (std::vector<std::string>{"I300013", "I300014", "I300015"}));
  EXPECT_TRUE(MythosUtils::GetLVBreakThroughRequirementColorItemId(PC::ForceColor::Count).empty());

  using Result = std::pair<bool, std::string>;
  // Costs are checked in the order of the list, and the answer names the first that falls short.
  // With nothing held that is the coin.
  EXPECT_EQ(MythosUtils::CheckEnoughLvBreakthroughResource(Of(0)), Result(false, "CUR00001"));
  Hold("CUR00001", PC::ItemType::Currency, 20000);
  Hold("I300004", PC::ItemType::Item, 3);
  // 20000 coins cover the 10000 asked, so the check moves on to the next line, where 3 are held
  // and 4 needed.
  EXPECT_EQ(MythosUtils::CheckEnoughLvBreakthroughResource(Of(0)), Result(false, "I300004"));
  Hold("I300004", PC::ItemType::Item, 4);
  EXPECT_EQ(MythosUtils::CheckEnoughLvBreakthroughResource(Of(0)), Result(true, "success"));
  // Once no raise is left the holdings do not matter, and the second value is a message instead of
  // an item id.
  EXPECT_EQ(MythosUtils::CheckEnoughLvBreakthroughResource(Of(0, 0, 7)), Result(false, "max lv break through"));
}

TEST_F(MythosTest, ExperienceItems) {
  auto counts = [](int exp) {
    const auto map = MythosUtils::GetExpSourceByExp(exp);
    return std::vector<std::pair<std::string, int>>(map.begin(), map.end());
  };
  using Counts = std::vector<std::pair<std::string, int>>;
  // The items are worth 1000, 100, 10 and 1. The largest go first: 1234 takes 1, 2, 3 and 4 of
  // them, and an item that is not needed gets no entry.
  EXPECT_EQ(counts(1234), (Counts{{"I100004", 1}, {"I100003", 2}, {"I100002", 3}, {"I100001", 4}}));
  EXPECT_EQ(counts(999), (Counts{{"I100003", 9}, {"I100002", 9}, {"I100001", 9}}));
  EXPECT_EQ(counts(1000), (Counts{{"I100004", 1}}));
  EXPECT_TRUE(counts(0).empty());

  // A type of the test's own will do, because the functions accept a vector of anything with a
  // sourceId and an amount.
  struct Source {
    std::string sourceId;
    int amount;
  };
  EXPECT_TRUE(MythosUtils::CheckValidExpSource(std::vector<Source>{}));
  EXPECT_TRUE(MythosUtils::CheckValidExpSource(std::vector<Source>{{"I100002", 3}, {"I100004", 1}}));
  // One item that gives no experience makes the whole list invalid, though an empty list is valid.
  EXPECT_FALSE(MythosUtils::CheckValidExpSource(std::vector<Source>{{"I100002", 3}, {"I100020", 1}}));
  // 3 x 10 + 2 x 1000 = 2030. The unknown X adds nothing and is not reported, so the validity
  // check has to be made separately.
  EXPECT_EQ(MythosUtils::GetExpProvidedByExpSource(std::vector<Source>{{"I100002", 3}, {"I100004", 2}, {"X", 9}}),
            2030);
  EXPECT_EQ(MythosUtils::GetConsumingExp(Of(500)), 0);  // no table gives mythos rows
}

class InventoryTest : public rules_test::RulesWorld {};

TEST_F(InventoryTest, ItemAnswers) {
  EXPECT_EQ(InventoryUtils::GetItemExpProvided("I000001"), 1000);
  EXPECT_EQ(InventoryUtils::GetItemExpProvided("I100003"), 100);
  // An existing item that is not an experience source gives 0.
  EXPECT_EQ(InventoryUtils::GetItemExpProvided("I100020"), 0);
  EXPECT_EQ(InventoryUtils::GetItemAmount("I100001"), 0);
  Hold("I100001", PC::ItemType::Item, 12);
  EXPECT_EQ(InventoryUtils::GetItemAmount("I100001"), 12);
  EXPECT_EQ(InventoryUtils::GetItemRarity("I500001"), PC::Rarity::SSR);
  EXPECT_EQ(InventoryUtils::GetItemRaritySpriteName("I500001"), "itemGlowOrangeYellow");
  engine::LogCapture log;
  // An unknown id does not throw: it is logged as an error and treated as rarity C, which also
  // gives it the green frame below.
  EXPECT_EQ(InventoryUtils::GetItemRarity("I777777"), PC::Rarity::C);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("<color=red>Error</color> can not find I777777"));
  EXPECT_EQ(InventoryUtils::GetItemRaritySpriteName("I777777"), "itemGlowGreen");
}

// Serves atlas sprites by hand: the test finishes the atlas load when it likes, or fails it.
class AtlasClient : public rules_test::RecordingClient {
 public:
  engine::Task<std::optional<engine::Sprite>> GetSpriteFromSpriteAtlas(std::string atlasName,
                                                                       std::string spriteName) override {
    asked.push_back(atlasName + "/" + spriteName);
    // All requests share the one task source, so completing or failing it settles each sprite
    // asked of this client.
    return load.GetTask();
  }
  std::vector<std::string> asked;
  engine::TaskSource<std::optional<engine::Sprite>> load;
};

TEST_F(InventoryTest, TheRarityFrameComesFromTheInventoryAtlasOnceItLoads) {
  rules_test::InstalledClient<AtlasClient> client;
  auto frame = InventoryUtils::GetItemRaritySprite("I500001");
  // The request goes out during the call itself, before anything waits on the result.
  ASSERT_EQ(client->asked, std::vector<std::string>{"UIViewAtlas_Inventory/itemGlowOrangeYellow"});
  EXPECT_FALSE(frame.IsDone());  // waits for the atlas
  engine::Sprite sprite;
  sprite.size = {64, 64};
  // Completing the source resumes the waiting operation at once, so it is done on the next line
  // without a frame being stepped.
  client->load.Complete(sprite);
  ASSERT_TRUE(frame.IsDone());
  EXPECT_EQ(frame.Result().value_or(engine::Sprite{}).size, glm::vec2(64, 64));

  // An unknown item takes the lowest frame, and a failed atlas load fails the operation.
  rules_test::InstalledClient<AtlasClient> failing;
  // The second client brings a task source of its own, because the first one has already been
  // completed.
  engine::LogCapture log;
  auto unknown = InventoryUtils::GetItemRaritySprite("I777777");
  EXPECT_EQ(failing->asked, std::vector<std::string>{"UIViewAtlas_Inventory/itemGlowGreen"});
  // The exception is kept in the task and passed on to the operation waiting for it; it is thrown
  // only when Result is called.
  failing->load.Fail(std::make_exception_ptr(std::runtime_error("the atlas is damaged")));
  ASSERT_TRUE(unknown.IsFailed());
  EXPECT_THROW(unknown.Result(), std::runtime_error);
}

}  // namespace
