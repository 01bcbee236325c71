// Every character with a kit fights a whole battle on either side with the shipped tables' values: the
// battle ends, and nothing is logged as an error.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KitBattle.h"
#include "platform/base/Log.h"

namespace kit_test {
namespace {

using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

// Returns the raw JSON, because the pool takes its tables as text. A file that can't be opened
// gives an empty string here and no error, so the failure shows only in the code that uses the
// text.
std::string ShippedTable() {
  std::ifstream file(engine::Assets::DefaultFolder() / "tables" / "CharacterStatic.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<CharacterStaticData> ShippedCharacters() {
  return engine::FromJson<std::vector<CharacterStaticData>>(ShippedTable());
}

// The characters whose kits have templates.
std::vector<int> KitNumbers() {
  std::vector<int> numbers;
  const std::filesystem::path folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "content/templates/characters";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The number follows the five characters of the prefix, and stoi drops leading zeros:
    // "char_014" gives 14. Other entries in the folder are skipped, but a name with the prefix and
    // no digits after it would throw.
    if (name.starts_with("char_")) numbers.push_back(std::stoi(name.substr(5)));
  }
  // Directory iteration has no fixed order; sorting keeps the order of the generated tests stable.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The parameter is the character's number and whether its kit fights on the enemy side.
class EveryKitTest : public KitBattle, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EveryKitTest, FightsAWholeBattleWithoutAnError) {
  const auto [number, enemySide] = GetParam();
  // Capturing starts before the battle is built, so errors logged during the setup count as well.
  engine::LogCapture log;
  // The character's number is the seed, so each character repeats the same battle from run to run.
  MakeKitBattle(number);
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic, ShippedTable());
  pool->SetTitleData(tables);
  for (auto& record : ShippedCharacters()) {
    auto shared = std::make_shared<CharacterStaticData>(record);
    statics[record.characterId] = shared;
    for (const auto& skill : shared->skill) specs[skill.skillId] = {};
  }
  // A template folder without a row in the table stops here with a clear message instead of
  // failing somewhere in the setup.
  ASSERT_TRUE(statics.contains("Char_" + std::to_string(number))) << "the tables hold character " << number;
  Character(90, 3000, 60, 20, 95);
  auto kit = [&] { return Enemy(number); };
  auto dummies = [&] { return Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}}); };
  if (enemySide) {
    SetUpBattle(dummies(), {Side({{kit(), 0}, {kit(), 4}})});
  } else {
    SetUpBattle(Side({{kit(), 0}, {kit(), 4}}), {dummies()});
  }
  director->InitNewGame();
  EXPECT_TRUE(RunToEnd(900)) << "the battle ends";
  // Only records at Error level fail the test; the text of each one is printed.
  for (const auto& record : log.Records()) {
    EXPECT_NE(record.level, engine::LogLevel::Error) << record.text;
  }
}

// Two of character 014 against two more harden and heal faster than they hurt each other: nothing decides
// the battle, and the round limit ends it as the player's loss.
class MirrorTest : public KitBattle {};

TEST_F(MirrorTest, FourteenAgainstItselfEndsAtTheRoundLimit) {
  MakeKitBattle(1);
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic, ShippedTable());
  pool->SetTitleData(tables);
  for (auto& record : ShippedCharacters()) statics[record.characterId] = std::make_shared<CharacterStaticData>(record);
  auto pair = [&] { return Side({{Enemy(14), 0}, {Enemy(14), 1}}); };
  SetUpBattle(pair(), {pair()});
  // Set before the game starts, and low enough for the limit to be reached within the steps that
  // RunToEnd is given.
  director->roundLimit = 8;
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd(900)) << "the battle ends";
  EXPECT_EQ(director->roundCount, 8) << "at the limit, with both sides standing";
  EXPECT_EQ(director->outcome->dungeonResult, PC::DungeonResult::lose);
}

// Every number is paired with false and true. KitNumbers runs while the tests are being
// registered, before any fixture exists, so it can rely only on the source folder, and a missing
// folder throws there.
INSTANTIATE_TEST_SUITE_P(Kits, EveryKitTest, ::testing::Combine(::testing::ValuesIn(KitNumbers()), ::testing::Bool()),
                         [](const auto& info) {
                           // Gives names such as Char14AsEnemy. GoogleTest needs them unique and
                           // free of punctuation, which is why the side is part of the name.
                           return "Char" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "AsEnemy" : "AsPlayer");
                         });

}  // namespace
}  // namespace kit_test
