/*
 * Checks the character rules: levels from experience, stat multipliers, breakthrough tables,
 * unlock conditions, id conversions and the registry that files modifiers by interface. Tests on
 * the fixture first change the player's or the pool's records and then call the rule, because the
 * rule reads them from there. Tests without it pass in everything the rule needs. Several lookups
 * answer bad input with a fallback value and a logged error, so a log capture is opened before
 * such calls and questioned after them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RulesFixture.h"
#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "rules/character/CharacterUtils.h"

using rules_test::PC;
namespace Records = rules_test::Records;
using Rarity = PC::Rarity;
using Stats = PC::CharacterInitStatsType;

namespace {

// Adds nothing to RulesWorld but a suite name of its own. GoogleTest wants one fixture class for
// each suite, so these tests cannot share the name CharacterUtils with the plain ones.
class CharacterUtilsTest : public rules_test::RulesWorld {};

TEST(CharacterUtils, LevelCurveAtItsEdges) {
  // The upper bound of a level belongs to it: 200 is still level 1 and 201 begins level 2, just as
  // 1800 is level 3 and 1801 level 4. No experience already counts as level 1, and from 1,980,100
  // on the answer stays at 100.
  const std::pair<int, int> cases[] = {{0, 1},    {200, 1},         {201, 2},         {1800, 3},
                                       {1801, 4}, {1'980'100, 100}, {2'000'000, 100}, {3'000'000, 100}};
  for (auto [exp, level] : cases) EXPECT_EQ(CharacterUtils::GetLvByExp(exp), level) << exp;
}

TEST_F(CharacterUtilsTest, MinusOneStandsForThePlayer) {
  player->Exp() = 5000;  // level 3 of the 51-level table
  // The sentinel makes the rule read the player's own experience, so it must be set first. 5000
  // gives level 3 here while 3200 passed in directly gives 4: the two forms do not use the same
  // level scale, and their results must not be compared.
  EXPECT_EQ(CharacterUtils::GetLv(-1), 3);
  EXPECT_EQ(CharacterUtils::GetLv(3200), 4);
}

TEST(CharacterUtils, Multipliers) {
  // Levels 0 and 1 both mean that no breakthrough has happened, so the factor is 1.
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(1, Rarity::SSR), 1);
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(0, Rarity::SR), 1);
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(2, Rarity::SSR), 1.21f);
  // SSR at level 7 gives 1 and does not stay at its highest factor, while R still has a factor of
  // its own at level 8.
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(7, Rarity::SSR), 1);
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(8, Rarity::R), 2.05f);
  EXPECT_FLOAT_EQ(CharacterUtils::BreakThroughMul(3, Rarity::UR), 1.42f);
  EXPECT_FLOAT_EQ(CharacterUtils::OriginRarityMul(Rarity::SR), 1.1f);
  EXPECT_FLOAT_EQ(CharacterUtils::OriginRarityMul(Rarity::EX), 1.25f);
  EXPECT_FLOAT_EQ(CharacterUtils::OriginRarityMul(Rarity::N), 1);

  // The loop multiplies 25 times, five times with each factor, and 1.07 follows once. The product
  // is built step by step in float because the check asks for exact equality, and another order or
  // a power could differ in the last bit.
  float attack = 1;
  for (float factor : {1.02f, 1.03f, 1.04f, 1.05f, 1.06f}) {
    for (int i = 0; i < 5; ++i) attack *= factor;
  }
  attack *= 1.07f;
  EXPECT_EQ(CharacterUtils::EnhanceMul(30, Stats::atk), attack);
  // Hit points grow by one factor to the power of 25 at level 30. The 1.03f is widened to double
  // before the power and the result narrowed again; writing 1.03 as a double could miss the exact
  // match.
  EXPECT_EQ(CharacterUtils::EnhanceMul(30, Stats::hp), static_cast<float>(std::pow(double(1.03f), 25.0)));
  // Defence has no enhancement growth, so the factor stays 1 at any of these levels.
  EXPECT_EQ(CharacterUtils::EnhanceMul(30, Stats::def), 1);
  EXPECT_EQ(CharacterUtils::EnhanceMul(0, Stats::atk), 1);
}

// The record form takes both rarity factors from the character's static record (Char_1 is SR), whatever
// rarity it is given, and looks the record up before it looks at the stat.
TEST_F(CharacterUtilsTest, StatsWithLevel) {
  Records::Character character;
  character.characterId = "Char_1";
  character.skillData = {{"a", 3}, {"b", 1}, {"c", 2}};  // 3 levels above 1
  // Each skill counts its levels above the first: 2 for a, 0 for b and 1 for c.
  EXPECT_EQ(CharacterUtils::GetSkillTotalLv(character), 3);
  // Defence comes back as it went in, despite level 40, breakthrough 3 and the skill levels.
  EXPECT_EQ(CharacterUtils::GetStatsWithLevel(40, Rarity::SSR, 3, 12.5f, Stats::def, character), 12.5f);
  // Level 0: no growth; breakthrough level 1: no breakthrough factor.
  const float base = CharacterUtils::GetStatsWithLevel(0, Rarity::SSR, 1, 100, Stats::hp, character);
  // SSR is passed in, yet the factor is the 1.1 of SR. The 3 skill levels enter as the enhancement
  // level.
  EXPECT_EQ(base, 100 * 1.1f * CharacterUtils::EnhanceMul(3, Stats::hp));
  // Without skills the enhancement factor is 1, which leaves growth, rarity and breakthrough to be
  // checked on their own.
  character.skillData.clear();
  const float grown = CharacterUtils::GetStatsWithLevel(11, Rarity::UR, 2, 100, Stats::atk, character);
  // 1.18 is the SR factor for breakthrough 2, where SSR would have 1.21. The brackets fix the
  // order of the float multiplications, as the comparison is exact.
  EXPECT_EQ(grown, ((CharacterUtils::LevelGrowthMul(11) * 100) * 1.1f) * 1.18f);
  EXPECT_EQ(CharacterUtils::LevelGrowthMul(1), 1);
  // Growth stops at level 101, so a higher level adds nothing more.
  EXPECT_EQ(CharacterUtils::LevelGrowthMul(500), CharacterUtils::LevelGrowthMul(101));

  character.characterId = "Char_404";
  EXPECT_THROW(CharacterUtils::GetStatsWithLevel(1, Rarity::SR, 1, 5, Stats::def, character), std::out_of_range);

  // The model form: a null model and the stats other than hit points and attack pass through.
  EXPECT_EQ(CharacterUtils::GetStatsWithLevel(nullptr, 42, Stats::hp), 42);
  // The model has static data and a null player record, as for a character the player does not
  // own. The rule must then use starting values and not read the record.
  const Data::CharacterBaseData model(*pool->StaticCharacters().Find("Char_1"), nullptr);
  EXPECT_EQ(CharacterUtils::GetStatsWithLevel(&model, 42, Stats::spd), 42);
  EXPECT_EQ(CharacterUtils::GetStatsWithLevel(&model, 100, Stats::hp), 100 * 1.1f);  // level 0, breakthrough 1
}

TEST_F(CharacterUtilsTest, BaseStatsAtThePlayersLevel) {
  player->Exp() = 5000;  // level 3
  const auto attacker = CharacterUtils::GetCharacterStatsBaseOnLv("Char_1");
  ASSERT_EQ(attacker.size(), 7u);
  // Hit points grow by addition, 10 for each of the 3 levels, to 130. Attack on the next line
  // grows by multiplication, 20 times 1.5 three times over, to 67.5.
  EXPECT_FLOAT_EQ(attacker.at(Stats::hp), 100 + 3 * 10);
  EXPECT_FLOAT_EQ(attacker.at(Stats::atk), 20 * 1.5f * 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(attacker.at(Stats::def), 7);
  // The result is ordered by stat and begins with hit points, so code that walks it can count on
  // that order.
  EXPECT_EQ(attacker.begin()->first, Stats::hp);
  const auto tank = CharacterUtils::GetCharacterStatsBaseOnLv("Char_2");
  EXPECT_FLOAT_EQ(tank.at(Stats::hp), 250);  // an unknown modifier leaves the stat
  EXPECT_FLOAT_EQ(tank.at(Stats::atk), 10 + 9);
  EXPECT_THROW(CharacterUtils::GetCharacterStatsBaseOnLv("Char_404"), std::out_of_range);
}

TEST(CharacterUtils, BreakthroughTables) {
  // Opened before the first lookup, so that it can also prove that the valid ones log nothing.
  engine::LogCapture log;
  // The table index is the level minus 1. Level 0 would give -1 but is treated like level 1, and
  // without an error.
  EXPECT_EQ(CharacterUtils::GetBreakthroughPieces(Rarity::SR, 0), 80);
  EXPECT_EQ(CharacterUtils::GetBreakthroughPieces(Rarity::SR, 1), 80);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Level 9 gives index 8, past the end of the table. The error is logged, the index is set to 5,
  // and the entry there, 360, is returned.
  EXPECT_EQ(CharacterUtils::GetBreakthroughPieces(Rarity::SR, 9), 360);
  EXPECT_TRUE(log.Contains("8 is large than BreakthroughPiecesDict count"));
  EXPECT_TRUE(log.Contains("Force set index to 5"));
  // A rarity without a table costs 0 pieces. Zero can therefore mean a failed lookup and not a
  // free step, and the log tells which.
  EXPECT_EQ(CharacterUtils::GetBreakthroughPieces(Rarity::UR, 1), 0);
  EXPECT_TRUE(log.Contains("BreakthroughPiecesDict doesn't contain key: UR"));
  EXPECT_EQ(CharacterUtils::GetBreakthroughRarity(Rarity::EX, 6), Rarity::UR);
  EXPECT_EQ(CharacterUtils::GetBreakthroughRarity(Rarity::UR, 1), Rarity::R);
  EXPECT_EQ(CharacterUtils::GetBreakthroughStar(Rarity::R, 4, "Char_9"), 3);
  // The character id plays no part in the value; it is there to be named in the error.
  EXPECT_EQ(CharacterUtils::GetBreakthroughStar(Rarity::N, 4, "Char_9"), 0);
  EXPECT_TRUE(log.Contains("BreakthroughStarDict doesn't contain key: N , characterId id : Char_9"));
  EXPECT_EQ(CharacterUtils::GetBreakthroughCrownDict().at(Rarity::SSR).at(2), 3);
  EXPECT_EQ(CharacterUtils::GetBreakthroughMaxStarByRarity(Rarity::SR), 4);
  // Compares addresses: the getter must hand out the table itself and not a copy of it.
  EXPECT_EQ(&CharacterUtils::GetBreakthroughPiecesDict(), &CharacterUtils::BreakthroughPiecesDict);
  EXPECT_EQ(CharacterUtils::BreakthroughCrownDict.at(Rarity::R), (std::vector<int32_t>{1, 1, 1, 2, 3, 4, 5}));
}

TEST_F(CharacterUtilsTest, BreakthroughAndUnlockChecks) {
  const auto& staticChar = **pool->StaticCharacters().Find("Char_1");  // three steps, SR
  // Three steps lead from level 1 to level 4, so 3 still has a step ahead and 4 is the end.
  EXPECT_FALSE(CharacterUtils::IsMaxBreakThroughLevel(staticChar, 3));
  EXPECT_TRUE(CharacterUtils::IsMaxBreakThroughLevel(staticChar, 4));

  EXPECT_FALSE(CharacterUtils::CanBreakThrough("Char_1"));  // not owned
  player->Characters().insert_or_assign(
      "Char_1", Make<Records::Character>(R"({"characterId": "Char_1", "breakThroughLevel": 2})"));
  EXPECT_FALSE(CharacterUtils::CanBreakThrough("Char_1"));  // no pieces
  // One piece short of the 120 that an SR character needs at level 2. Together with the next step
  // this pins the comparison: exactly 120 is enough.
  Hold("I900001", PC::ItemType::Item, 119);
  EXPECT_FALSE(CharacterUtils::CanBreakThrough("Char_1"));
  Hold("I900001", PC::ItemType::Item, 120);
  EXPECT_TRUE(CharacterUtils::CanBreakThrough("Char_1"));
  (*player->Characters().Find("Char_1"))->breakThroughLevel = 4;
  EXPECT_FALSE(CharacterUtils::CanBreakThrough("Char_1"));  // at its last level

  // Ownership is read from the run-time character models.
  engine::Scene* scene = engine::World::Main().NewScene("CharacterUtilsTest");
  // The unlock check looks for owned characters in this component's gameCharData, so it has to
  // exist in the world before the calls below.
  auto* indexes = scene->AddRoot("Managers")->AddComponent<QvGameDataManager>();
  // 59 and then 60 pieces test the limit from both sides, as above.
  Hold("I900002", PC::ItemType::Item, 59);
  EXPECT_FALSE(CharacterUtils::CheckAbleToUnlock("Char_2"));
  Hold("I900002", PC::ItemType::Item, 60);
  EXPECT_TRUE(CharacterUtils::CheckAbleToUnlock("Char_2"));
  auto record = Make<Records::Character>(R"({"characterId": "Char_2"})");
  player->Characters().insert_or_assign("Char_2", record);
  EXPECT_TRUE(CharacterUtils::CheckAbleToUnlock("Char_2"));  // in the player's record, not yet a model
  // The same record is now wrapped in a model and indexed, and this alone turns the answer to
  // false. The pieces held are still 60.
  indexes->gameCharData.insert_or_assign(
      "Char_2", std::make_shared<Data::CharacterData>(*pool->StaticCharacters().Find("Char_2"), record));
  EXPECT_FALSE(CharacterUtils::CheckAbleToUnlock("Char_2"));  // already owned
  // Char_3 gets enough pieces, so the refusal cannot come from a shortage.
  Hold("I900003", PC::ItemType::Item, 60);
  EXPECT_FALSE(CharacterUtils::CheckAbleToUnlock("Char_3"));  // not playable
  // The scene was made in the main world, which outlives this test. The manager and the scene are
  // taken out again so that later tests do not find its character models.
  indexes->node().Destroy();
  engine::World::Main().UnloadScene(scene);
  engine::Lifetime::EndFrame();
}

TEST(CharacterUtils, IdConversions) {
  // The part after I9 is read as a number, which drops the leading zeros: 00012 becomes 12.
  EXPECT_EQ(CharacterUtils::ConvertCharacterPieceIdToCharacterId("I900012"), "Char_12");
  EXPECT_EQ(CharacterUtils::ConvertCharacterPieceIdToCharacterId("I900000"), "Char_0");
  EXPECT_EQ(CharacterUtils::ConvertCharacterIdToCharacterPieceId("Char_7"), "I900007");
  // An id with more than two parts does not give its first number but 0, and no empty string
  // either.
  EXPECT_EQ(CharacterUtils::ConvertCharacterIdToCharacterPieceId("Char_1_2"), "I900000");
  // The number is padded to five digits, as in I900007. A longer one is not cut but makes the id
  // longer.
  EXPECT_EQ(CharacterUtils::ConvertCharacterIdToCharacterPieceId("Char_123456"), "I9123456");
  {
    engine::LogCapture log;
    // An id with the wrong prefix gives an empty string and a logged error, so callers have to
    // test for empty before they use the result.
    EXPECT_EQ(CharacterUtils::ConvertCharacterPieceIdToCharacterId("I100001"), "");
    EXPECT_EQ(CharacterUtils::ConvertCharacterIdToCharacterPieceId("Hero_1"), "");
    EXPECT_TRUE(log.Contains("I100001 not  valid piece id"));
    EXPECT_TRUE(log.Contains("Hero_1 not  valid character id"));
  }
  EXPECT_TRUE(CharacterUtils::IsCharacterPieceId("I900001"));
  EXPECT_FALSE(CharacterUtils::IsCharacterPieceId("  "));
  EXPECT_FALSE(CharacterUtils::IsCharacterPieceId("I100001"));
  // The second of the parts between underscores is the id. Text without an underscore comes back
  // whole.
  EXPECT_EQ(CharacterUtils::ConvertCharacterID("A_B_C"), "B");
  EXPECT_EQ(CharacterUtils::ConvertCharacterID("Solo"), "Solo");
  EXPECT_EQ(CharacterUtils::GetCharacterNumID("Char_12"), 12);
  // Unlike the conversions above, this one throws when the part after the underscore is not a
  // number.
  EXPECT_THROW(CharacterUtils::GetCharacterNumID("Char_x"), std::invalid_argument);
  EXPECT_EQ(CharacterUtils::TryParseSkillType("Char_1_Rage"), PC::SkillType::Rage);
  // The skill type is read from the third part, so a known name in second place is not found. An
  // unknown name gives None as well, without an exception.
  EXPECT_EQ(CharacterUtils::TryParseSkillType("Char_Rage"), PC::SkillType::None);
  EXPECT_EQ(CharacterUtils::TryParseSkillType("Char_1_Sneeze"), PC::SkillType::None);
  EXPECT_EQ(CharacterUtils::GetTenacitySpriteName(PC::ForceColor::Green, 1), "TenacityG_Glow");
  EXPECT_EQ(CharacterUtils::GetTenacitySpriteName(PC::ForceColor::Red, 0), "TenacityR");
  EXPECT_EQ(CharacterUtils::GetTenacitySpriteName(PC::ForceColor::None, 1), "");
  EXPECT_EQ(CharacterUtils::GetEmblemColor("I100019"), engine::Color::Hex(0xCD9D01));
  EXPECT_EQ(CharacterUtils::GetEmblemColor("I999999"), engine::Color::Hex(0x65A2FF));
}

TEST_F(CharacterUtilsTest, DefaultRecordOfAnUnownedCharacter) {
  const auto record = CharacterUtils::InitCharacterData("Char_1");
  EXPECT_EQ(record.characterId, "Char_1");
  EXPECT_EQ(record.breakThroughLevel, 1);
  // Stops the test if the count is wrong, since the next lines index the second skill.
  ASSERT_EQ(record.skillData.size(), 2u);
  EXPECT_EQ(record.skillData[1].skillId, "Char_1_1");
  EXPECT_EQ(record.skillData[1].lv, 1);
  EXPECT_EQ(record.skinUnlocked, (std::vector<std::string>{"Skin_1a"}));
  EXPECT_EQ(record.currenctSkinId, "Skin_1a");
  ASSERT_TRUE(record.classPotential);
  // A character whose static data names no skin to start with gets an empty id, which callers must
  // expect.
  EXPECT_EQ(CharacterUtils::InitCharacterData("Char_2").currenctSkinId, "");
}

// A stats reference without rows is a lookup failure, like a missing one.
TEST_F(CharacterUtilsTest, AClassReferenceWithoutRowsIsALookupFailure) {
  // A reference into the pool's own record, so clearing the rows changes what the rule finds. The
  // entry itself stays, which separates this case from a missing one.
  auto& reference = **pool->StaticStatsReferences().Find("Attacker");
  reference.stats.clear();
  EXPECT_THROW(CharacterUtils::GetCharacterStatsBaseOnLv("Char_1"), std::out_of_range);
}

// Implements two modifier interfaces with one function, so a single object belongs in two lists.
struct HpAndAttack : IMaxHpMultipleModifier, IAttackMultipleModifier {
  float GetModifyValue(ModifierKind) override { return 0.1f; }
};
// Belongs in the attack list alone, which lets the test tell the two lists apart.
struct AttackOnly : IAttackMultipleModifier {
  float GetModifyValue(ModifierKind) override { return 0.2f; }
};

// A modifier is filed under each of its interfaces, twice when registered twice; unfiling walks the
// interfaces in filing order and stops at the first list that lacks it.
TEST(CharacterUtils, ModifierRegistry) {
  ModifierTable table;
  HpAndAttack both;
  AttackOnly attack;
  CharacterUtils::RegisterModifier(table, &both);
  CharacterUtils::RegisterModifier(table, &attack);
  // The element type of the vector tells ConvertDictionary which list to read.
  std::vector<IAttackMultipleModifier*> attackers;
  std::vector<IMaxHpMultipleModifier*> hp;
  EXPECT_TRUE(CharacterUtils::ConvertDictionary(table, attackers));
  // The order is that of registration. With two bases the object's address as an attack modifier
  // can differ from its address as a hit-point modifier, so the table must give back a pointer to
  // the right base.
  EXPECT_EQ(attackers, (std::vector<IAttackMultipleModifier*>{&both, &attack}));
  EXPECT_TRUE(CharacterUtils::ConvertDictionary(table, hp));
  EXPECT_EQ(hp, (std::vector<IMaxHpMultipleModifier*>{&both}));

  CharacterUtils::RegisterModifier(table, &both);
  // After the second registration the hit-point list holds the object twice and the attack list
  // has three entries, with the other modifier between the two.
  EXPECT_EQ(table.Count(ModifierKind::MaxHpMultiple), 2u);
  // One call takes one entry out of each list and not every copy: 2 becomes 1 for hit points and 3
  // becomes 2 for attack. Each registration needs its own unregistration.
  CharacterUtils::UnregisterModifier(table, &both);
  EXPECT_EQ(table.Count(ModifierKind::MaxHpMultiple), 1u);
  EXPECT_EQ(table.Count(ModifierKind::AttackMultiple), 2u);
  CharacterUtils::UnregisterModifier(table, &both);
  // With no entries left for the interface the answer is false.
  EXPECT_FALSE(CharacterUtils::ConvertDictionary(table, hp));
  EXPECT_EQ(table.Count(ModifierKind::AttackMultiple), 1u);

  // The hit-point list (filed first) no longer holds it: the attack list is not visited.
  table.Consume(ModifierKind::MaxHpMultiple);
  CharacterUtils::RegisterModifier(table, &both);
  // Empties the hit-point list behind the object's back, while the attack list keeps its two
  // entries. The unregistration below then changes nothing, and the object stays filed for attack.
  table.Consume(ModifierKind::MaxHpMultiple);
  CharacterUtils::UnregisterModifier(table, &both);
  EXPECT_EQ(table.Count(ModifierKind::AttackMultiple), 2u);
}

}  // namespace
