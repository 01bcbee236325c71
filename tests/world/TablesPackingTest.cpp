// The table step itself, on small content folders: patterns, the roster expansion, the checks through
// the data model, and the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "packer/tables/Tables.h"
#include "platform/reflect/JsonTree.h"
#include "platform/storage/Files.h"

namespace {

namespace fs = std::filesystem;

// Runs the table builder on throwaway content folders and checks the JSON, the terms sheet and the
// problems it hands back. The fixture's tests write a few YAML files below content_, call
// BuildTables on that folder, then parse one table out of the result or read its problems as text.
// The last two tests start from a copy of the shipped tables and players, change one value and
// expect exactly one problem. Files have to be in place before BuildTables is called, since the
// assertions read only what it returned.
class TablesPacking : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture don't share a folder.
    root_ = fs::temp_directory_path() /
            ("korvex-tables-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short can leave its folder behind; old files in it would join this build.
    fs::remove_all(root_);
    content_ = root_ / "content";
  }
  void TearDown() override { fs::remove_all(root_); }

  // The path is relative to content_, and missing parent folders are made on the way. Writing the
  // same path twice replaces the first text.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((content_ / relative).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a build can read it.
    std::ofstream(content_ / relative) << text;
  }
  // Gives the problems as text, in the builder's order. Reports of unwritten tables are dropped
  // unless missingTables is true, because a fixture that writes one table would otherwise drown in
  // them.
  std::vector<std::string> Problems(const packer::BuiltTables& built, bool missingTables = false) {
    std::vector<std::string> texts;
    for (const auto& problem : built.problems) {
      // The fixtures write only the tables they are about.
      if (!missingTables && problem.message.find("is not written") != std::string::npos) continue;
      texts.push_back(problem.Text());
    }
    return texts;
  }

  // TearDown deletes root_ with everything below it; content_ is the folder inside it that the
  // builder is given.
  fs::path root_;
  fs::path content_;
};

TEST_F(TablesPacking, PatternsMergeAndTheRowWins) {
  // The base pattern sits in a shared file and weekly in the table's own file, so the chain S1,
  // weekly, base crosses from one file to the other.
  Write("tables/patterns/shared.yaml", "base: {storeType: NormalS, willAutoRefresh: true, autoRefreshWhen: [4]}\n");
  Write("tables/StoreStatic.yaml",
        "patterns:\n"
        "  weekly: {use: base, shopAutoRefreshType: Weekly}\n"
        "rows:\n"
        "  - {storeId: S1, use: weekly, autoRefreshWhen: [5]}\n");
  packer::BuiltTables built = packer::BuildTables(content_);
  EXPECT_TRUE(Problems(built).empty()) << ::testing::PrintToString(Problems(built));
  engine::Json store = engine::Json::parse(built.tables.at("StoreStatic"))[0];
  EXPECT_EQ(store["storeType"], "NormalS");
  EXPECT_EQ(store["willAutoRefresh"], true);
  EXPECT_EQ(store["shopAutoRefreshType"], 2);  // enumerations come out as numbers
  // The row's list replaces the pattern's list as a whole. Joined lists would give [4, 5] here.
  EXPECT_EQ(store["autoRefreshWhen"], engine::Json::array({5}));
  // "use" is an instruction to the builder and must not reach the data.
  EXPECT_FALSE(store.contains("use"));
  // Defaults the author left out stay out: a reader appends to lists.
  EXPECT_FALSE(store.contains("costForManualRefresh"));
}

TEST_F(TablesPacking, MistakesAreReportedWithFileAndLine) {
  // Each row takes one line, so the row's position is also the line expected in its report: an
  // unknown field on 1, an unknown enumeration name on 2, an unknown pattern on 3.
  Write("tables/StoreStatic.yaml",
        "- {storeId: S1, storeTyp: NormalS}\n"
        "- {storeId: S2, shopAutoRefreshType: Hourly}\n"
        "- {storeId: S3, use: nowhere}\n");
  // Two patterns that use each other: the build has to end with a report, which is expected at the
  // inventory row that asks for "a" and not in loop.yaml.
  Write("tables/patterns/loop.yaml", "a: {use: b}\nb: {use: a}\n");
  Write("tables/InventoryStatic.yaml", "- {itemId: I1, use: a}\n");
  Write("tables/Nonsense.yaml", "[]\n");
  const std::vector<std::string> problems = Problems(packer::BuildTables(content_));
  // Looks for a fragment in any of the problems, so neither their order nor further problems
  // matter to the checks below.
  auto has = [&](const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& text) { return text.find(fragment) != std::string::npos; });
  };
  EXPECT_TRUE(has("content/tables/StoreStatic.yaml:1: $: StoreStaticData has no field \"storeTyp\""))
      << ::testing::PrintToString(problems);
  // Only the place is fixed here; the wording of the message is left free.
  EXPECT_TRUE(has("content/tables/StoreStatic.yaml:2: ")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(has("content/tables/StoreStatic.yaml:3: no pattern named \"nowhere\""));
  EXPECT_TRUE(has("content/tables/InventoryStatic.yaml:1: pattern \"a\" uses itself"));
  EXPECT_TRUE(has("content/tables/Nonsense.yaml:1: no table kind is named \"Nonsense\""));
}

TEST_F(TablesPacking, EveryTableMustBeWritten) {
  Write("tables/EventStatic.yaml", "- {eventId: E1}\n");
  packer::BuiltTables built = packer::BuildTables(content_);
  // Passing true turns the filter off, so 27 counts all the problems of this build. The number has
  // to follow when a table kind is added or dropped.
  EXPECT_EQ(Problems(built, true).size(), 27u);
}

TEST_F(TablesPacking, ARosterRowGrowsItsSkillsCostsAndSteps) {
  // The kit shows each way to write a value: a pair is a range over the levels, a single number
  // stays constant, and "levels" lists one value per level. An empty list still makes a skill,
  // while null leaves the slot out, so two skills come of three entries.
  Write("tables/CharacterStatic.yaml",
        "- {characterId: Char_7, characterClass: Ranger, forceColor: Red, rarity: SSR,\n"
        "   kit: {Rage: [[2.0, 2.6], 3, {levels: [1, 1, 2, 2, 3, 4, 4]}], Passive1: [], BasicAttack: null}}\n");
  packer::BuiltTables built = packer::BuildTables(content_);
  EXPECT_TRUE(Problems(built).empty()) << ::testing::PrintToString(Problems(built));
  engine::Json character = engine::Json::parse(built.tables.at("CharacterStatic"))[0];
  ASSERT_EQ(character["skill"].size(), 2u);
  const engine::Json& rage = character["skill"][0];
  EXPECT_EQ(rage["skillId"], "char_007_Rage");
  ASSERT_EQ(rage["lvUpRequirement"].size(), 7u);
  for (int level = 1; level <= 7; ++level) EXPECT_EQ(rage["lvUpRequirement"][level - 1]["toLv"], level);
  EXPECT_EQ(rage["lvUpRequirement"][0]["skillVals"], engine::Json::parse("[2.0, 3.0, 1.0]"));
  // The range rises in five equal steps from level 1 to level 6: at level 4 it is 2.0 + 0.6 * 3 /
  // 5 = 2.36. The last value is the fourth entry of the list.
  EXPECT_EQ(rage["lvUpRequirement"][3]["skillVals"], engine::Json::parse("[2.36, 3.0, 2.0]"));
  // The range tops out at level 6; level 7 repeats it, since a level-7 skill fights with the list under 6.
  EXPECT_EQ(rage["lvUpRequirement"][5]["skillVals"], engine::Json::parse("[2.6, 3.0, 4.0]"));
  EXPECT_EQ(rage["lvUpRequirement"][6]["skillVals"], engine::Json::parse("[2.6, 3.0, 4.0]"));
  // An entry holds the price of reaching its own level, so level 1 is free and the entry at index
  // 1 is the step to level 2.
  EXPECT_TRUE(rage["lvUpRequirement"][0]["enchantment"].empty());
  // A red character pays red emblems and coins, and the first red tier of the attack materials.
  const engine::Json& cost = rage["lvUpRequirement"][1]["enchantment"];
  ASSERT_EQ(cost.size(), 3u);
  EXPECT_EQ(cost[0]["itemId"], "I100015");
  EXPECT_EQ(cost[0]["value"], 2);
  EXPECT_EQ(cost[1]["itemId"], "CUR00001");
  EXPECT_EQ(cost[1]["value"], 7500);
  EXPECT_EQ(cost[2]["itemId"], "I200001");
  EXPECT_EQ(character["initialSkill"], engine::Json::parse(R"(["char_007_Rage", "char_007_Passive1"])"));
  // SSR: five steps of pieces and crowns, levels 2 to 6.
  ASSERT_EQ(character["breakThrough"].size(), 5u);
  EXPECT_EQ(character["breakThrough"][0]["breakThroughLevel"], 2);
  // The piece's id ends in the character's number: Char_7 gives I900007.
  EXPECT_EQ(character["breakThrough"][0]["enchantment"][0]["itemId"], "I900007");
  EXPECT_EQ(character["maxBreakThroughLevel"], 6);
  ASSERT_EQ(character["potentialSkill"].size(), 5u);
  EXPECT_EQ(character["potentialSkill"][2]["potentialSkillDatas"][0]["skillId"], "PS_Ranger_RageGain1");
  // The roster adds the skill records and the character's pieces.
  EXPECT_EQ(engine::Json::parse(built.tables.at("SkillStatic")).size(), 2u);
  // No inventory file was written in this test, so the row can only come from the roster.
  EXPECT_EQ(engine::Json::parse(built.tables.at("InventoryStatic"))[0]["itemId"], "I900007");
}

TEST_F(TablesPacking, TermsBecomeOneSheetWithEnglishAsTheFallback) {
  Write("text/languages.yaml", "en: English\nzh-TW: Chinese\n");
  Write("text/en/menu.yaml", "Menu:\n  Confirm_Text: OK\n  Quote_Text: 'He said, \"Go.\"'\n");
  Write("text/zh-TW/menu.yaml", "Menu:\n  Confirm_Text: 確認\n  Stray_Text: 多餘\n");
  packer::BuiltTables built = packer::BuildTables(content_);
  // Rows follow the English file. A text with a comma or quotes is quoted and its inner quotes
  // doubled, and a missing translation leaves its cell empty.
  EXPECT_EQ(built.terms,
            "Key,Type,Desc,English [en],Chinese [zh-TW]\n"
            "Menu/Confirm_Text,Text,,OK,確認\n"
            "Menu/Quote_Text,Text,,\"He said, \"\"Go.\"\"\",\n");
  // The list is counted unfiltered: a folder with no tables at all is expected to bring no report
  // of unwritten tables.
  ASSERT_EQ(built.problems.size(), 1u);
  EXPECT_EQ(built.problems[0].Text(), "content/text/zh-TW/menu.yaml:3: Menu/Stray_Text has no English text");
}

}  // namespace

namespace {

// A copy of the shipped tables and players, to break one thing in.
fs::path CopyOfShippedTables(const std::string& name) {
  const fs::path source = fs::path(KORVEX_SOURCE_DIR) / "content";
  // The process id keeps runs at the same time apart, and the name keeps the tests of one run
  // apart. The caller deletes the parent of the returned folder.
  const fs::path copy =
      fs::temp_directory_path() / ("korvex-tables-" + name + "-" + std::to_string(::getpid())) / "content";
  fs::remove_all(copy.parent_path());
  // The copies below make only the last folder of their target, so the folder above it must exist
  // first.
  fs::create_directories(copy);
  fs::copy(source / "tables", copy / "tables", fs::copy_options::recursive);
  fs::copy(source / "players", copy / "players", fs::copy_options::recursive);
  return copy;
}

// The shipped content with one id broken: the check names the record that holds it.
TEST(TablesChecking, ADanglingIdIsReportedWhereItIsWritten) {
  const fs::path copy = CopyOfShippedTables("dangling");
  const fs::path chapters = copy / "tables/MainQuestDungeonStatic/Chapters.yaml";
  std::string text = engine::ReadFile(chapters).value();
  // Takes the first match in the file, which has to lie in stage M1101 for the message expected
  // below.
  const size_t at = text.find("enemyId: Char_41");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 16, "enemyId: Char_404");
  std::ofstream(chapters) << text;
  // Newlines before the match plus one give its line. The offset still holds after the
  // replacement, because the text before it is unchanged.
  const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;

  packer::BuiltTables built = packer::BuildTables(copy);
  // Deleted before the assertions, so one that ends the test leaves no folder behind.
  fs::remove_all(copy.parent_path());
  ASSERT_EQ(built.problems.size(), 1u);
  // The stage's row starts a few lines above its enemies.
  EXPECT_EQ(built.problems[0].file, "content/tables/MainQuestDungeonStatic/Chapters.yaml");
  EXPECT_LE(built.problems[0].line, line);
  EXPECT_GT(built.problems[0].line, line - 20);
  EXPECT_EQ(built.problems[0].message, "M1101: no character Char_404");
}

// A story stage numbered with an episode of an earlier chapter would share its number ("1-8") with a stage of
// that chapter: the check names it.
TEST(TablesChecking, AnEpisodeOfAnotherChapterIsReported) {
  const fs::path copy = CopyOfShippedTables("episode");
  const fs::path chapters = copy / "tables/MainQuestDungeonStatic/Chapters.yaml";
  std::string text = engine::ReadFile(chapters).value();
  // Finds the row first and searches for the episode from there, since an earlier row may hold the
  // same episode text.
  const size_t row = text.find("dungeonId: M3108");
  ASSERT_NE(row, std::string::npos);
  const size_t at = text.find("episode: '4'", row);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "episode: '1'");
  std::ofstream(chapters) << text;

  packer::BuiltTables built = packer::BuildTables(copy);
  fs::remove_all(copy.parent_path());
  ASSERT_EQ(built.problems.size(), 1u);
  EXPECT_EQ(built.problems[0].message, "M3108: episode 1 of chapter 3 is already an episode of chapter 1");
}

}  // namespace
