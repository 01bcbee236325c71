// The localization helpers: hot-patched and direct lookups, key formats and enumerations, and a missing term
// that gives the empty text.
#include <gtest/gtest.h>

#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "views/localization/LocalizationUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Every test starts from the same small term table. Localization::Main() is shared by the whole
// process, so both the sources and the chosen language would otherwise carry over from one test to
// the next.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Localization::Main().Reset();
    auto source = std::make_shared<engine::LanguageSource>("terms");
    // The empty cells matter: Char_1002 has a patch with no Japanese text and Char_1003 a patch
    // with no English text, so each language meets one patch that applies and one that doesn't.
    // Filling them in would make the per-language test fail.
    source->ImportCsv(
        "Key,Type,Desc,English [en],Japanese [ja]\n"
        "Character/Char_1001,Text,,Ayla,アイラ\n"
        "HotPatchLoc/Char_1002,Text,,Kain (new),\n"
        "Character/Char_1002,Text,,Kain,カイン\n"
        "HotPatchLoc/Char_1003,Text,,,ミラ（改）\n"
        "Character/Char_1003,Text,,Mira,ミラ\n"
        "Item/I100001,Text,,Resin,\n"
        "HotPatchLoc/I100001,Text,,Patched resin,\n"
        "SkillKeyword/PassiveNumber_Text,Text,,Passive {0},\n"
        "SkillKeyword/Passive_Text,Text,,Passive,\n"
        "SkillKeyword/CorePassive_Text,Text,,Core passive,\n"
        "StatsDesc/Stats_CritDmg_Descrease,Text,,Crit damage down,\n"
        "StatsDesc/Stats_Hp_Increase,Text,,HP up,\n"
        "MazeName/Resource_Collective,Text,,Collective,\n"
        "Gear/G1_2,Text,,Coin of Ash,\n"
        "Chapter/Chapter_GearMaze_coins_Desc,Text,,Coins maze,\n"
        "Shop/Soldout_Text,Text,,Sold out,\n");
    engine::Localization::Main().AddSource(source);
  }
  void TearDown() override { engine::Localization::Main().Reset(); }
};

TEST_F(LocalizationTest, HotPatchTermsWinOnlyForTheHotPatchedLookups) {
  // Char_1002 has a row under HotPatchLoc and one under Character, and the patch wins. Char_1001
  // has only the Character row, so the lookup falls back to it.
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1002"), "Kain (new)");
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1001"), "Ayla");
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_9999"), "");
  EXPECT_EQ(LocalizationUtils::GetItemName("I100001"), "Resin");  // item names are never hot-patched
  // The table has no Menu/I100001. The part after the slash is looked up under HotPatchLoc
  // instead, which finds HotPatchLoc/I100001.
  EXPECT_EQ(LocalizationUtils::GetHotPatchLoc("Menu/I100001"), "Patched resin");
  EXPECT_EQ(LocalizationUtils::GetHotPatchLoc("I100001"), "");  // a key without a category is looked up alone
  EXPECT_EQ(LocalizationUtils::GetCharacterName(1001), "Ayla");
}

TEST_F(LocalizationTest, TheCurrentLanguageIsReadAtEveryCall) {
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("ja"));
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1001"), "アイラ");
  EXPECT_EQ(LocalizationUtils::GetI2CurrenctLanguageCode(), "ja");
}

// A patch counts only in the languages it was written for: English never stands in for a Japanese text.
TEST_F(LocalizationTest, AHotPatchReplacesOnlyTheLanguagesItHolds) {
  // The patch row exists but its English cell is empty, so the name comes from
  // Character/Char_1003.
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1003"), "Mira");
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("ja"));
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1002"), "カイン");
  EXPECT_EQ(LocalizationUtils::GetCharacterName("Char_1003"), "ミラ（改）");
}

TEST_F(LocalizationTest, KeysFollowTheirFormats) {
  // Numbered passives share one term, PassiveNumber_Text: Passive3 puts 3 into "Passive {0}". The
  // plain Passive_Text row would give no number.
  EXPECT_EQ(LocalizationUtils::GetSkillType(PC::SkillType::Passive3), "Passive 3");
  EXPECT_EQ(LocalizationUtils::GetSkillType(PC::SkillType::CorePassive), "Core passive");
  EXPECT_EQ(LocalizationUtils::GetSkillType(PC::SkillType::ExtraAction1), "");
  // The modify type picks the key's ending: Subtract reads Stats_CritDmg_Descrease, spelled just
  // so in the table, and Update below reads Stats_Hp_Increase.
  EXPECT_EQ(LocalizationUtils::GetGearStatsText(PC::GearStatsType::critDmgP, PC::ModifyType::Subtract),
            "Crit damage down");
  EXPECT_EQ(LocalizationUtils::GetGearStatsText(PC::GearStatsType::hp, PC::ModifyType::Update), "HP up");
  // Terms are compared here, not texts: the table has no defence rows to tell the two apart.
  EXPECT_NE(LocalizationUtils::GetGeartatsTerms(PC::GearStatsType::def),
            LocalizationUtils::GetGeartatsTerms(PC::GearStatsType::defP));
  EXPECT_EQ(LocalizationUtils::GetResourceDungeonGroupName("I300001"), "Collective");
  EXPECT_EQ(LocalizationUtils::GetResourceDungeonGroupName("X"), "Collective");
  // The key joins the id and the type's number, so G1 with coins gives Gear/G1_2.
  EXPECT_EQ(LocalizationUtils::GetGearName("G1", PC::GearType::coins), "Coin of Ash");
  // A gear's item id carries its type: the name is found with the type named once.
  EXPECT_EQ(LocalizationUtils::GetNameByItemType("G1_2", PC::ItemType::Gear), "Coin of Ash");
  // Here the key holds the type's name, coins, not its number.
  EXPECT_EQ(LocalizationUtils::GetMazeGearTypeDesc(PC::GearType::coins), "Coins maze");
  EXPECT_EQ(LocalizationUtils::GetShopLocalizedText("Soldout_Text"), "Sold out");
  EXPECT_EQ(LocalizationUtils::GetShopLocalizedText("Shop/Soldout_Text"), "Sold out");
  EXPECT_EQ(LocalizationUtils::GetLanguageCode(static_cast<LanguageCode>(9)), "en");
  EXPECT_EQ(LocalizationUtils::GetLanguageCode(LanguageCode::zhHK), "zh-HK");
  // The constant is the key itself, so it needs no row in the table.
  EXPECT_EQ(LocalizationUtils::TERMS_Confirm, "Menu/Confirm_Text");
}

}  // namespace
