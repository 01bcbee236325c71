/*
 * Checks how the sheet importers turn CSV text into records: defaults for empty cells, rows that
 * are skipped, cells that end the import, and lists that are split or padded. Imported covers the
 * normal path, header first and then Parser, and hands back the importer with its results for the
 * test to inspect. Tests that expect Parser to throw make the same two calls themselves, because
 * they look at what the importer still holds after the failure.
 */
#include <gtest/gtest.h>

#include "tools/importers/SheetImporters.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The importer type has to be named at the call, since it appears only in the return type; the
// arguments for Parser are deduced and may be left out.
template <class Importer, class... Args>
Importer Imported(const std::string& sheet, Args... args) {
  Importer importer;
  importer.ParseHeader(sheet, true, 0);
  importer.Parser(args...);
  return importer;
}

TEST(CharacterSheet, EmptyCellsTakeTheSheetDefaults) {
  auto importer = Imported<ExCSVCharStatsParser>(
      "CharacterID,Playable,Hp,Class,TenacityColor,Affiliation\n"
      "Char_1,,,,,\n"
      ",TRUE,,,,\n"
      "Char_2,TRUE,900.5,tank,\"g,Y\",\"Char_3,Char_4\"\n"
      "Char_3,,,,\"G, Y\",\n");
  ASSERT_EQ(importer.renewDataList.size(), 3u);  // the row without a key is skipped
  const auto& plain = *importer.renewDataList[0];
  EXPECT_FALSE(plain.playable);
  EXPECT_EQ(plain.characterClass, PC::Duty::Attacker);
  // Forcecolor, morality, rarity and the other fields without a column in this sheet take their
  // defaults as well: an absent column reads like an empty cell.
  EXPECT_EQ(plain.forceColor, PC::ForceColor::Red);
  EXPECT_EQ(plain.morality, PC::Morality::Evil);
  EXPECT_EQ(plain.rarity, PC::Rarity::R);
  EXPECT_EQ(plain.organization, PC::Organization::Korvex);
  EXPECT_EQ(plain.backgroundIndex, 1);
  EXPECT_EQ(plain.tenacityColors, std::vector<PC::ForceColor>{PC::ForceColor::Red});
  EXPECT_EQ(plain.tenacityCount, 2);
  EXPECT_EQ(plain.initialStats.hp, 250);
  EXPECT_EQ(plain.initialStats.maxSoulSkillValue, 5);
  EXPECT_EQ(plain.minorStats.hitChance, 1);
  EXPECT_TRUE(plain.affiliation.empty());

  const auto& filled = *importer.renewDataList[1];
  EXPECT_TRUE(filled.playable);
  // 900.5 has an exact float value, so plain equality holds.
  EXPECT_EQ(filled.initialStats.hp, 900.5f);
  EXPECT_EQ(filled.characterClass, PC::Duty::Tank);
  EXPECT_EQ(filled.tenacityColors, (std::vector<PC::ForceColor>{PC::ForceColor::Green, PC::ForceColor::Yellow}));
  ASSERT_EQ(filled.affiliation.size(), 2u);
  EXPECT_EQ(filled.affiliation[1].conditionTarget, "Char_4");
  // The space matters: "g,Y" gives Green and Yellow, but "G, Y" gives Green and None.
  EXPECT_EQ(importer.renewDataList[2]->tenacityColors,
            (std::vector<PC::ForceColor>{PC::ForceColor::Green, PC::ForceColor::None}));
}

TEST(CharacterSheet, ABadCellEndsTheImportAndKeepsTheRowsBefore) {
  // Held here and not made by Imported, which would lose the importer and its finished rows when
  // Parser throws.
  ExCSVCharStatsParser importer;
  importer.ParseHeader("CharacterID,Playable\nChar_1,TRUE\nChar_2,true\nChar_3,TRUE\n", true, 0);
  try {
    importer.Parser();
    FAIL() << "lower-case true must not convert";
  } catch (const SheetError& error) {
    EXPECT_STREQ(error.what(), "line 3: Playable: \"true\" does not convert");
  }
  ASSERT_EQ(importer.renewDataList.size(), 1u);
  EXPECT_EQ(importer.renewDataList[0]->characterId, "Char_1");
}

TEST(ItemSheet, SixEmptyKeysInARowEndTheImport) {
  std::string sheet = "ID,Consume,Rarity\n";
  // Five empty keys do not end the sheet, so I100001 after them is read. The six further down do,
  // which keeps the well-formed I100004 out.
  for (int i = 0; i < 5; ++i) sheet += ",,\n";
  sheet += "I100001,TRUE,SR\ni100002,TRUE,SR\nI100003,,SR\n";
  for (int i = 0; i < 6; ++i) sheet += ",,\n";
  sheet += "I100004,FALSE,R\n";
  auto importer = Imported<ExCSVItemParser>(sheet);
  ASSERT_EQ(importer.renewDataList.size(), 1u);  // lower-case i and an empty Consume are skipped
  EXPECT_EQ(importer.renewDataList[0]->itemId, "I100001");
  EXPECT_TRUE(importer.renewDataList[0]->consume);
  EXPECT_EQ(importer.renewDataList[0]->rarity, PC::Rarity::SR);
}

TEST(QuestSheet, RewardLinesOfFourPartsBecomeRewards) {
  // A comma separates rewards and a bar separates the parts of one, so the cell needs quotes.
  // I100001|Item|3|50 has four parts and gives item, type and amount 3; CUR00001|9 has two and is
  // left out without an error.
  auto importer = Imported<ExCSVQuestTaskParser>(
      "taskId,point,achievementType,targetAmount,RewardItem\n"
      "T1,10,,3,\"I100001|Item|3|50,CUR00001|9\"\n"
      "T2,,,,\n");
  ASSERT_EQ(importer.questTaskStaticDatas.size(), 2u);
  const auto& task = *importer.questTaskStaticDatas[0];
  EXPECT_EQ(task.point, 10);
  EXPECT_EQ(task.targetAmount, 3);
  ASSERT_EQ(task.reward.size(), 1u);
  EXPECT_EQ(task.reward[0].itemId, "I100001");
  EXPECT_EQ(task.reward[0].itemType, PC::ItemType::Item);
  EXPECT_EQ(task.reward[0].amount, 3);
  EXPECT_EQ(task.reward[0].probability, 1.0f);
  EXPECT_TRUE(importer.questTaskStaticDatas[1]->reward.empty());
}

TEST(MythosSheet, AStatNeedsBothBoundsAndOneOfThemNotZero) {
  // In M1 the attack is 0 to 0 and the defence lacks its upper bound, so neither counts; hp from 0
  // to 5 does. Mxxx2 has a complete attack pair, yet its row gives no record.
  auto importer = Imported<ExCSVMythosStatsParser>(
      "MythosID,Rarity,MinAtk,MaxAtk,MinDef,MaxDef,MinHp,MaxHp\n"
      "M1,SSR,0,0,5,,0,5\n"
      "Mxxx2,SSR,1,2,,,,\n");
  ASSERT_EQ(importer.renewDataList.size(), 1u);
  const auto& mythos = *importer.renewDataList[0];
  EXPECT_EQ(mythos.rarity, PC::Rarity::SSR);
  EXPECT_EQ(mythos.color, PC::ForceColor::Red);
  ASSERT_EQ(mythos.constantStats.size(), 1u);
  EXPECT_EQ(mythos.constantStats[0].stat, PC::GearStatsType::hp);
  EXPECT_EQ(mythos.constantStats[0].maxVal, 5);
}

TEST(ValueSheets, ListsArePaddedWithTheirLastValue) {
  // Parser takes the length to pad to, 5, and the number of Parms columns, 2. An empty column adds
  // no list, so the values of S2 from Parms2 stand at index 0: a list's position is not its column
  // number.
  auto skills = Imported<ExCSVSkillValueParser>("SkillId,Parms1,Parms2\nS1,\"1,2\",\nS2,,3\n", 5, 2);
  EXPECT_EQ(skills.parsedData.at("S1").parms, (std::vector<std::vector<float>>{{1, 2, 2, 2, 2}}));
  EXPECT_EQ(skills.parsedData.at("S2").parms, (std::vector<std::vector<float>>{{3, 3, 3, 3, 3}}));

  ExCSVSkillValueParser repeated;
  repeated.ParseHeader("SkillId,Parms1\nS1,1\nS1,2\n", true, 0);
  // The second S1 is an error here, while the first one stays in parsedData.
  EXPECT_THROW(repeated.Parser(5, 1), SheetError);
  EXPECT_TRUE(repeated.parsedData.contains("S1"));

  // The first row gives two lists and the second row a third. Lists shorter than five are padded,
  // 7 becoming five sevens, but the list of six keeps its length.
  auto mythos =
      Imported<ExCSVMythosSkillsValueParser>("MythosId,Parms1,Parms2\nM1,\"0.1,0.2,0.3\",\"1,2,3,4,5,6\"\nM1,7,\n");
  const auto& values = mythos.idAndSkillValue.at("M1");
  ASSERT_EQ(values.size(), 3u);  // a repeated id appends to its list
  EXPECT_EQ(values[0].parm, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.3f, 0.3f}));
  EXPECT_EQ(values[1].parm.size(), 6u);
  EXPECT_EQ(values[2].parm, (std::vector<float>{7, 7, 7, 7, 7}));
}

}  // namespace
