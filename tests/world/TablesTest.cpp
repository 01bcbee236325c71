// The shipped tables: they build from content/ without a problem, load whole through the data model, and
// every id that one table names exists in the table that holds it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/player/PlayerData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "packer/YamlJson.h"
#include "packer/tables/Tables.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"
#include "platform/storage/Files.h"
#include "tools/importers/ExCSVDialogParser.h"

namespace {

namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::RewardItem;
using PlayerMessage = Ulmar::Korvex::PlayfabPlayer::PlayerData;

// Built once: every test reads the same tables.
struct Shipped {
  // The tables as the builder wrote them, in JSON text; pool holds the same tables after loading,
  // so a test can compare the two.
  packer::BuiltTables built;
  SD::PlayfabStaticDataPool pool;
  // What was logged while the pool loaded. It is kept because the load happens once, inside
  // whichever test asks first.
  std::vector<std::string> logged;

  Shipped() : built(packer::BuildTables(std::filesystem::path(KORVEX_SOURCE_DIR) / "content")) {
    SD::TitleDataTexts texts;
    // The null pointer only picks the enumeration by its type.
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
    for (const auto& entry : kinds.entries) {
      // Table kinds are matched to built tables by name. A kind without a table is passed over
      // here, and the count in the first test catches it.
      if (auto found = built.tables.find(std::string(entry.name)); found != built.tables.end())
        texts.insert_or_assign(static_cast<PC::TitleDataType>(entry.value), found->second);
    }
    // The capture has to exist before the load starts, or the loader's messages would be missed.
    engine::LogCapture capture;
    // The time is a constant and not the clock, so the load gets the same input on every run.
    pool.SetTitleData(texts, 1767225600);  // 2026-01-01
    for (const auto& record : capture.Records()) logged.push_back(record.text);
  }
};

// Builds on the first call and hands out the same object after that. It is const because the tests
// share it: a change made by one would show in the others.
const Shipped& Tables() {
  static const Shipped shipped;
  return shipped;
}

TEST(ShippedTables, BuildWithoutProblemsAndLoadWhole) {
  const Shipped& shipped = Tables();
  // Adds one failure for each problem, so a single run lists them all instead of ending at the
  // first.
  for (const auto& problem : shipped.built.problems) ADD_FAILURE() << problem.Text();
  // Together with the matching by name in Shipped, this shows up a table kind that nobody wrote.
  EXPECT_EQ(shipped.built.tables.size(), static_cast<size_t>(PC::TitleDataTypeCount));
  for (const auto& line : shipped.logged) ADD_FAILURE() << "logged while loading: " << line;
  // Every record of a list arrives under a key of its own.
  auto rows = [&](const char* kind) { return engine::Json::parse(shipped.built.tables.at(kind)).size(); };
  // Two rows with the same id would fall together under one key: three rows with one id repeated
  // would load as two records.
  EXPECT_EQ(shipped.pool.StaticCharacters().size(), rows("CharacterStatic"));
  EXPECT_EQ(shipped.pool.StaticDungeons().size(), rows("MainQuestDungeonStatic"));
  EXPECT_EQ(shipped.pool.StaticInventories().size(), rows("InventoryStatic"));
  EXPECT_EQ(shipped.pool.StaticStores().size(), rows("StoreStatic"));
  EXPECT_EQ(shipped.pool.StaticGachas().size(), rows("GachaStatic"));
  EXPECT_EQ(shipped.pool.StaticQuestTask().size(), rows("QuestTaskStatic"));
}

}  // namespace

namespace {

TEST(ShippedTables, RosterHoldsWhatTheBattleNamesAndKeepsItsShapes) {
  const auto& pool = Tables().pool;
  // The character numbers this test looks up, in no particular order. A number without a record
  // ends the test at the ASSERT below.
  const int kits[] = {1,      3,      4,      5,      6,      10,     12,     13,     14,  15,     16,
                      17,     18,     20,     21,     26,     28,     29,     34,     35,  36,     39,
                      43,     45,     47,     49,     54,     55,     63,     69,     77,  78,     79,
                      84,     106,    120,    124,    125,    127,    149,    158,    999, 100010, 100013,
                      100023, 100028, 100029, 100039, 100071, 100106, 100158, 200158, 37,  38,     40};
  for (int number : kits) {
    const std::string id = "Char_" + std::to_string(number);
    const auto* found = pool.StaticCharacters().Find(id);
    // Has to stop the test, since the next line dereferences the result twice: once for the search
    // result and once for the record it holds.
    ASSERT_TRUE(found) << id;
    const auto& character = **found;
    EXPECT_NE(character.forceColor, PC::ForceColor::None) << id;
    EXPECT_NE(character.characterClass, PC::Duty::None) << id;
    EXPECT_GE(character.backgroundIndex, 1) << id;
    EXPECT_TRUE(character.rarity == PC::Rarity::R || character.rarity == PC::Rarity::SR ||
                character.rarity == PC::Rarity::SSR || character.rarity == PC::Rarity::EX)
        << id;
    // The stats references are keyed by the name of the class, so the enumeration value is turned
    // back into its name for the search.
    EXPECT_TRUE(pool.StaticStatsReferences().Find(std::string(
        DescribeEnum(static_cast<PC::Duty*>(nullptr)).NameOf(static_cast<int64_t>(character.characterClass)))))
        << id;
    ASSERT_FALSE(character.skill.empty()) << id;
    for (const auto& skill : character.skill) {
      // "char_NNN_Slot": the number in at least three digits, the slot a SkillType name.
      const std::string number3 =
          number < 100 ? (number < 10 ? "00" : "0") + std::to_string(number) : std::to_string(number);
      // rfind with position 0 matches only at the start of the id: character 6 needs "char_006_"
      // and character 100010 needs "char_100010_".
      EXPECT_EQ(skill.skillId.rfind("char_" + number3 + "_", 0), 0u) << skill.skillId;
      // An ASSERT, because the loop below indexes the list up to MaxSkillLv.
      ASSERT_EQ(skill.lvUpRequirement.size(), static_cast<size_t>(PC::MaxSkillLv)) << skill.skillId;
      for (int level = 1; level <= PC::MaxSkillLv; ++level) {
        const auto& entry = skill.lvUpRequirement[static_cast<size_t>(level - 1)];
        EXPECT_EQ(entry.toLv, level) << skill.skillId;
        // The first level sets the measure: an index that is valid at one level must be valid at
        // all of them.
        EXPECT_EQ(entry.skillVals.size(), skill.lvUpRequirement.front().skillVals.size()) << skill.skillId;
      }
      // A skill missing from initialSkill would be in the record without the character starting
      // with it.
      EXPECT_TRUE(std::find(character.initialSkill.begin(), character.initialSkill.end(), skill.skillId) !=
                  character.initialSkill.end())
          << skill.skillId;
    }
    if (character.playable) {
      // Breakthrough step k is level k + 2 and costs the rarity's pieces.
      for (size_t k = 0; k < character.breakThrough.size(); ++k)
        EXPECT_EQ(character.breakThrough[k].breakThroughLevel, static_cast<int>(k) + 2) << id;
      // Level 1 needs no step, so the highest level is the number of steps plus one: five steps
      // lead to levels 2 to 6. No steps at all means level 1.
      EXPECT_EQ(character.maxBreakThroughLevel, static_cast<int>(character.breakThrough.size()) + 1) << id;
    }
  }
  // The kits that name a partner find it, under the affiliation skill's own name.
  for (int number : {3, 4, 13, 124}) {
    const auto& character = **pool.StaticCharacters().Find("Char_" + std::to_string(number));
    // Exactly one entry, which also makes the index 0 below valid.
    ASSERT_EQ(character.affiliation.size(), 1u) << number;
    char name[32];
    // Pads to three digits, as the skill ids do: 3 gives char_003_Affiliation and 124 gives
    // char_124_Affiliation.
    std::snprintf(name, sizeof name, "char_%03d_Affiliation", number);
    EXPECT_EQ(character.affiliation[0].conditionValue, name);
    EXPECT_TRUE(pool.StaticCharacters().Find(character.affiliation[0].conditionTarget));
  }
  // This character is in the list above too, but the breakthrough checks pass it over because it
  // isn't playable.
  EXPECT_FALSE((*pool.StaticCharacters().Find("Char_17"))->playable);
  // 100071 acts through its soul skill alone.
  for (const auto& skill : (*pool.StaticCharacters().Find("Char_100071"))->skill)
    EXPECT_NE(skill.skillId, "char_100071_BasicAttack");
}

// Values that kits divide by, or that end a loop, must not be 0 at any level.
TEST(ShippedTables, KitDivisorsAreNeverZero) {
  const auto& pool = Tables().pool;
  // Each pair is a skill and the index, counted from 0, of the value in skillVals that must not
  // vanish. When a kit's values are reordered, the index here has to move with them.
  const std::pair<const char*, size_t> divisors[] = {
      {"char_006_Passive4", 2},    {"char_016_SoulSkill", 1},   {"char_021_CorePassive", 0}, {"char_035_Passive2", 2},
      {"char_035_CorePassive", 3}, {"char_035_CorePassive", 4}, {"char_043_Passive2", 1},    {"char_054_Passive2", 0},
      {"char_124_Passive4", 0},    {"char_125_CorePassive", 1}, {"char_028_CorePassive", 1}};
  for (const auto& [skillId, index] : divisors) {
    // Reads three digits after "char_" and drops the leading zeros: "char_006_Passive4" gives 6
    // and so Char_6. An entry added to the list must therefore have a number of exactly three
    // digits.
    const std::string character = "Char_" + std::to_string(std::stoi(std::string(skillId).substr(5, 3)));
    const auto& record = **pool.StaticCharacters().Find(character);
    auto skill = std::find_if(record.skill.begin(), record.skill.end(),
                              [&](const auto& entry) { return entry.skillId == skillId; });
    ASSERT_NE(skill, record.skill.end()) << skillId;
    for (const auto& level : skill->lvUpRequirement) {
      // Checked before the value is read, so a level with too short a list is reported instead of
      // being read past its end.
      ASSERT_GT(level.skillVals.size(), index) << skillId;
      // The floor is 0.01 and not just above zero, so negative values and tiny ones that would
      // blow up a quotient fail as well.
      EXPECT_GE(level.skillVals[index], 0.01f) << skillId << " value " << index << " at level " << level.toLv;
    }
  }
}

// Whatever the date, every schedule is open.
TEST(ShippedTables, SchedulesStayOpen) {
  const auto& pool = Tables().pool;
  // Too large for a signed 32-bit integer, so the dates are compared in 64 bits.
  constexpr int64_t kLongAfter = 4000000000;  // 2096
  // Open means started at or before the epoch and ending no earlier than kLongAfter. The id goes
  // into the message because one lambda serves all the schedules.
  auto open = [&](int64_t start, int64_t end, const std::string& what) {
    EXPECT_LE(start, 0) << what;
    EXPECT_GE(end, kLongAfter) << what;
  };
  for (const auto& [id, entry] : pool.StaticGachaSchedules()) open(entry.startDate, entry.endDate, id);
  for (const auto& [id, entry] : pool.StaticBannerSchedules()) open(entry.startDate, entry.endDate, id);
  for (const auto& [id, entry] : pool.StaticLoginBonusSchedules()) open(entry.startDate, entry.endDate, id);
  for (const auto& [id, entry] : pool.StaticShopSchedules()) open(entry.startDate, entry.endDate, id);
  for (const auto& [id, entry] : pool.StaticEventSchedules()) open(entry.startDate, entry.endDate, id);
  // Both dates are optional here. A missing start counts as 0 and a missing end as kLongAfter, so
  // a run without dates passes as open.
  for (const auto& [id, entry] : pool.StaticDungeonRunSchedules())
    open(entry.startDate.value_or(0), entry.endDate.value_or(kLongAfter), id);
  EXPECT_EQ(pool.StaticMazeSchedules().size(), 4u);
  // Seven entries are expected, one for each day of the week, so that no day is without its maze.
  for (const auto& [id, entry] : pool.StaticMazeSchedules()) EXPECT_EQ(entry.weekday.size(), 7u) << id;
  for (const auto& [id, store] : pool.StaticStores()) EXPECT_FALSE(store->expireDate) << id;
}

// Every scheduled banner has its picture in every language of the texts, where the lobby asks for it.
TEST(ShippedTables, EveryBannerHasAPictureInEveryLanguage) {
  const std::filesystem::path content = std::filesystem::path(KORVEX_SOURCE_DIR) / "content";
  const auto text = engine::ReadFile(content / "text" / "languages.yaml");
  ASSERT_TRUE(text);
  const auto languages = packer::ParseYaml(*text);
  ASSERT_TRUE(languages.json.is_object());
  // Without this the loops below would pass with nothing to check.
  ASSERT_FALSE(Tables().pool.StaticBannerSchedules().empty());
  for (const auto& [code, name] : languages.json.items()) {
    for (const auto& [id, banner] : Tables().pool.StaticBannerSchedules()) {
      // The folder is named by the language code and the file by the banner's asset, so a language
      // added to languages.yaml needs a picture for each scheduled banner.
      EXPECT_TRUE(std::filesystem::exists(content / "languagepacks" / "Banner" / code / (banner.bannerAsset + ".svg")))
          << banner.bannerAsset << " has no picture in " << code;
    }
  }
}

TEST(ShippedTables, StagesFollowTheRulesTheScreensRelyOn) {
  const auto& pool = Tables().pool;
  const auto& stages = pool.StaticDungeons();
  ASSERT_FALSE(stages.empty());
  // The pool's order matters here: the first stage it yields must be the entry point.
  EXPECT_TRUE(stages.begin()->second->entryPoint) << "the entry point comes first";
  int runStage = 0;
  std::set<std::string> chapters, achievements;
  for (const auto& [id, stage] : stages) {
    if (stage->dungeonType == PC::DungeonType::DungeonRun) {
      // The counter runs on over all dungeon-run stages and never starts again, so in the pool's
      // order they must read "1", "2", "3" without a gap or a repeat.
      EXPECT_EQ(stage->stage, std::to_string(++runStage)) << id;
      EXPECT_EQ(stage->cost, 0) << id;
      EXPECT_FALSE(stage->winConditions.empty()) << id;
      for (const auto& unlock : stage->unlock) EXPECT_NE(unlock.condition, PC::DungeonUnlockCondition::complete) << id;
    }
    if (stage->dungeonType == PC::DungeonType::MainQuest) chapters.insert(stage->chapter);
    if (stage->dungeonType == PC::DungeonType::ResourceQuest) {
      EXPECT_EQ(stage->difficulty, "0") << id;
      // The stage information numbers the group by the sub-group id from its sixth character on.
      const std::string number = stage->dungeonSupGroupId.size() > 5 ? stage->dungeonSupGroupId.substr(5) : "";
      // One or two digits must follow the first five characters: seven characters in all leave two
      // digits and pass, eight leave three and fail. An id of five characters or fewer gives an
      // empty number and fails too.
      EXPECT_TRUE(!number.empty() && number.size() <= 2 && number.find_first_not_of("0123456789") == std::string::npos)
          << id << " " << stage->dungeonSupGroupId;
    }
    EXPECT_LE(stage->achievement.size(), 3u) << id;
    for (const auto& achievement : stage->achievement) achievements.insert(achievement.achievementId);
    size_t enemies = 0;
    // Takes the largest wave and not the sum: waves of four and six enemies count as six, which is
    // just within the limit.
    for (const auto& wave : stage->enemy) enemies = std::max(enemies, wave.enemies.size());
    EXPECT_LE(enemies, 6u) << id;
    for (const auto& story : stage->dungeonStory) {
      // Other story types carry no wave number in their id.
      if (story.storyType != PC::StoryType::Battlewave) continue;
      EXPECT_NE(story.storyId.find("_wave_"), std::string::npos) << id;
      // The marker has six characters, so the number starts right behind it: an id ending in
      // "_wave_2" gives 2. The look-up by that number must then find a story on the same stage.
      EXPECT_TRUE(stage->TryGetDungeonStoryData(PC::StoryType::Battlewave,
                                                std::stoi(story.storyId.substr(story.storyId.find("_wave_") + 6))))
          << story.storyId;
    }
  }
  // The checks inside the loop say nothing if no such stage exists, so a least number is asked
  // for.
  EXPECT_GE(runStage, 2) << "a dungeon run of two or more stages";
  // Compared as a whole set: a missing chapter fails, and so does a new one until it is added
  // here.
  EXPECT_EQ(chapters, (std::set<std::string>{"1", "2", "3"}));
  // Every star condition the battle judges is asked for by some stage.
  EXPECT_EQ(achievements, (std::set<std::string>{"DA00001", "DA00002", "DA00003", "DA10001", "DA20001", "DA30001"}));
}

}  // namespace

namespace {

// Reads one shipped player by name. The function returns a value, so it can't use ASSERT; a
// missing player is recorded as a failure and an empty message is returned, which the callers
// notice when they check its optional parts.
PlayerMessage Player(const std::string& name) {
  const auto& players = Tables().built.players;
  auto found = players.find(name);
  EXPECT_NE(found, players.end()) << name;
  return found == players.end() ? PlayerMessage{} : engine::FromJson<PlayerMessage>(found->second);
}

// The amount of the first record with this id. A player without a currency list, or without that
// currency, holds 0.
int64_t Held(const PlayerMessage& player, const std::string& currency) {
  for (const auto& record : player.currency.value_or(decltype(player.currency)::value_type{}))
    if (record->currencyId == currency) return record->amount;
  return 0;
}

TEST(ShippedPlayers, TheNewCommanderCanFightAndRecruit) {
  const auto player = Player("new");
  ASSERT_TRUE(player.character);
  EXPECT_GE(player.character->size(), 4u);
  const auto& pool = Tables().pool;
  const auto& pool10 = **pool.StaticGachas().Find("Gacha00001");
  // The price is widened before it is multiplied, so ten draws can't overflow a narrower type.
  EXPECT_GE(Held(player, pool10.currencyId), static_cast<int64_t>(pool10.price) * 10) << "a ten-pull";
  ASSERT_TRUE(player.team);
  EXPECT_GE(player.team->front()->formation.size(), 4u);
}

TEST(ShippedPlayers, TheVeteranOwnsSomethingOfEverything) {
  const auto player = Player("veteran");
  ASSERT_TRUE(player.tutorial);
  EXPECT_FALSE(player.tutorial->tutiorialCompleted.empty());
  EXPECT_GE(player.character->size(), 30u);
  std::set<PC::GearType> types;
  std::set<std::string> sets;
  for (const auto& gear : *player.gear) {
    types.insert(gear->gearType);
    sets.insert(gear->gearSetId);
  }
  // Sets hold each value once, so these two lines count different types and gear sets, however
  // many pieces the player owns.
  EXPECT_EQ(types.size(), 4u);
  EXPECT_EQ(sets.size(), Tables().pool.StaticGearSetSkill().size());
  // A spare mythos, and one worn by another character than its twin.
  std::map<std::string, int> copies;
  // A new key starts at 0, so after the loop the map holds the number of pieces per mythos; any
  // count above 1 means a duplicate.
  for (const auto& piece : *player.mythos) ++copies[piece->mythosId];
  EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [](const auto& entry) { return entry.second > 1; }));
  EXPECT_FALSE(player.mail.value_or(decltype(player.mail)::value_type{}).empty());
  EXPECT_GE(player.exp.value_or(0), 300000);
  EXPECT_GT(player.loginDay.value_or(0), 30) << "the profile counts its days";
}

}  // namespace

namespace {

// The terms the tables and the screens name are written, in English, and the interface in Chinese too.
class ShippedTexts : public ::testing::Test {
 protected:
  // Imports the sheet once for the whole suite. The tests look terms up after it has gone through
  // the CSV reader, so a badly quoted row would show up here as well.
  static void SetUpTestSuite() {
    source = std::make_unique<engine::LanguageSource>("shipped");
    source->ImportCsv(Tables().built.terms);
  }
  static void TearDownTestSuite() { source.reset(); }
  // Asks only whether the source gives a value for the term in that language. Use Text where the
  // wording itself matters.
  static bool Has(const std::string& term, const char* language = "en") {
    return source->Find(term, language).has_value();
  }
  // A missing term and an empty text both come back as "", so the checks that count characters
  // also fail on a missing term when they expect at least one.
  static std::string Text(const std::string& term) { return source->Find(term, "en").value_or(""); }
  static inline std::unique_ptr<engine::LanguageSource> source;
};

TEST_F(ShippedTexts, EveryCharacterAndSkillHasItsWords) {
  const auto& pool = Tables().pool;
  for (const auto& [id, character] : pool.StaticCharacters()) {
    EXPECT_TRUE(Has("Character/" + id)) << id;
    EXPECT_TRUE(Has("CharacterIntroduction/" + id)) << id;
    EXPECT_TRUE(Has("EnemyFile/" + id + "_Desc")) << id;
    for (const auto& skill : character->skill) {
      EXPECT_TRUE(Has("CharacterSKill/" + skill.skillId + "_Name")) << skill.skillId;
      // A description shows each value of the skill, no more and no fewer.
      const std::string desc = Text("CharacterSKill/" + skill.skillId + "_Desc");
      // Each opening brace is taken as one placeholder: "{0}" and "{1}" make two and need two
      // values. A placeholder used twice counts twice. The first level stands for the others here.
      EXPECT_EQ(static_cast<size_t>(std::count(desc.begin(), desc.end(), '{')),
                skill.lvUpRequirement.front().skillVals.size())
          << skill.skillId << ": " << desc;
    }
  }
}

// Every playable character speaks its eight lines with captions in both languages, and the sounds are packed.
TEST_F(ShippedTexts, EveryPlayableCharacterHasItsVoiceLines) {
  const auto folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "content/sound/voice";
  int voiced = 0;
  for (const auto& [id, character] : Tables().pool.StaticCharacters()) {
    if (!character->playable) continue;
    ++voiced;
    // The part behind the underscore, without padding: "6" for Char_6.
    const std::string number = id.substr(id.find('_') + 1);
    // File names are padded to three digits: "6" gets two zeros and gives char_006.yaml. The min
    // stops a longer number such as 100010 from taking the unsigned subtraction below zero; it
    // gets no zeros.
    const auto sounds = engine::ReadFile(
        folder / ("char_" + std::string(3 - std::min<size_t>(number.size(), 3), '0') + number + ".yaml"));
    ASSERT_TRUE(sounds) << id << " has no voice file";
    for (const char* kind :
         {"join", "lobbySecretary", "chitchat_0", "chitchat_1", "joinTeam", "victory", "retreat", "soulSkill"}) {
      // The caption terms use the number as it is, unlike the file names: Char_6 has char_006.yaml
      // but CharacterVO/char_6_join.
      const std::string term = "CharacterVO/char_" + number + "_" + kind;
      EXPECT_TRUE(Has(term)) << term;
      EXPECT_TRUE(Has(term, "zh-HK")) << term;
      // The line break, the two spaces and the colon pin the match to a key at that indent.
      // Without the colon, "joinTeam" would also pass for "join".
      EXPECT_NE(sounds->find(std::string("\n  ") + kind + ":"), std::string::npos) << id << " " << kind;
    }
  }
  // Keeps the loop from passing on an empty roster or one where few characters are playable.
  EXPECT_GE(voiced, 45);
}

TEST_F(ShippedTexts, EverythingTheTablesNameHasAName) {
  const auto& pool = Tables().pool;
  for (const auto& [id, item] : pool.StaticInventories()) EXPECT_TRUE(Has("Item/" + id)) << id;
  for (const char* id :
       {"CUR00001", "CUR00002", "CUR00003", "CUR00004", "CUR00005", "CUR00006", "CUR80001", "CUR81001", "CUR90000"})
    EXPECT_TRUE(Has(std::string("Currency/") + id)) << id;
  std::map<std::string, std::string> mythosByLore;  // lore line -> the first mythos that has it
  for (const auto& [id, mythos] : pool.StaticMythoses()) {
    EXPECT_TRUE(Has("MythosName/" + id)) << id;
    const std::string desc = Text("MythosSkillDesc/" + id);
    // The same count of opening braces as for the character skills, held against the number of
    // values of the mythos.
    EXPECT_EQ(static_cast<size_t>(std::count(desc.begin(), desc.end(), '{')), mythos->skillValue.size()) << id;
    // Each relic has a story of its own, not a line shared by all.
    const std::string lore = Text("MythosDesc/" + id);
    EXPECT_FALSE(lore.empty()) << id;
    // emplace leaves an existing entry alone and returns it, so on a repeat "first" points to the
    // mythos that had the story before, and the message can name both.
    const auto [first, added] = mythosByLore.emplace(lore, id);
    EXPECT_TRUE(added) << id << " tells the same story as " << first->second;
  }
  for (const auto& [id, gear] : pool.StaticGears()) {
    EXPECT_TRUE(Has("GearSet/" + gear->gearSetId)) << id;
    // A gear record can cover several types, and each needs its own term, ending in the type's
    // number.
    for (const auto type : gear->gearType)
      EXPECT_TRUE(Has("Gear/" + id + "_" + std::to_string(static_cast<int>(type)))) << id;
    for (const auto& skill : gear->gearSetSkill) EXPECT_TRUE(Has("GearSkillDesc/" + skill.effectId)) << skill.effectId;
  }
  for (const auto& [id, stage] : pool.StaticDungeons()) {
    if (stage->dungeonType == PC::DungeonType::MainQuest || stage->dungeonType == PC::DungeonType::Tutor) {
      // The title is looked up by chapter, episode and stage together: "1", "1" and "8" give
      // ChapterStage_1_1_8.
      EXPECT_TRUE(Has("ChapterStageTitle/ChapterStage_" + stage->chapter + "_" + stage->episode + "_" + stage->stage))
          << id;
      EXPECT_TRUE(Has("Chapter/Chapter_MainQuest_" + stage->chapter + "_Name")) << id;
    }
    for (const auto& achievement : stage->achievement)
      EXPECT_TRUE(Has("ChapterStageAchievement/" + achievement.achievementId)) << id;
  }
  for (const auto& [id, task] : pool.StaticQuestTask()) EXPECT_TRUE(Has("Quest/" + id)) << id;
  for (const auto& [id, mail] : pool.StaticMails()) {
    EXPECT_TRUE(Has("Mail/MailTitle_" + mail->mailTitleId)) << id;
    EXPECT_TRUE(Has("Mail/MailBody_" + mail->mailBodyId)) << id;
    EXPECT_TRUE(Has("Mail/MailSender_" + mail->mailSenderId)) << id;
  }
}

TEST_F(ShippedTexts, TheInterfaceSpeaksBothLanguages) {
  for (const char* term :
       {"Menu/Confirm_Text", "Menu/Cancel_Text", "Menu/CurrencyNotEnough_Text", "Menu/SkipStory_Text",
        "Menu/EmptySlot_Text", "CharacterUI/LV_Text", "Other/Time_Days", "Duty/Tank_Text", "Shop/PurchaseSuccess_Text",
        "Patching/Downloading_Text", "FontMaterial/GeneralGameFont"}) {
    EXPECT_TRUE(Has(term)) << term;
    EXPECT_TRUE(Has(term, "zh-HK")) << term;
  }
  // The label needs a place for the level number; without it the level would have nowhere to go.
  EXPECT_EQ(Text("CharacterUI/LV_Text").find("{0}") != std::string::npos, true);
  // Every refusal the services send reads as a sentence, in both languages.
  const engine::EnumInfo& codes = DescribeEnum(static_cast<PC::ErrorCode*>(nullptr));
  // Walks the enumeration itself, so a new error code fails here until it has a text in both
  // languages.
  for (const auto& entry : codes.entries) {
    EXPECT_TRUE(Has("Error_" + std::string(entry.name))) << entry.name;
    EXPECT_TRUE(Has("Error_" + std::string(entry.name), "zh-HK")) << entry.name;
  }
  // The unit sheet's statuses and the story's speakers too: a Chinese page shows no English line among them.
  int spoken = 0;
  for (const std::string& term : source->Terms()) {
    const bool shown =
        term.starts_with("StatusName/") || term.starts_with("StatusDesc/") || term.starts_with("Story_Character/");
    // Terms outside the three groups are skipped, and so are those with no English text, since
    // there is nothing to translate.
    if (!shown || Text(term).empty()) continue;  // narration has no speaker
    ++spoken;
    EXPECT_TRUE(Has(term, "zh-HK")) << term;
  }
  // The statuses alone give 112 * 2 = 224 terms, so the floor leaves some slack. It also catches a
  // renamed prefix, which would let the loop pass without checking a term.
  EXPECT_GE(spoken, 200);  // 112 statuses, named and described, and the speakers
}

}  // namespace

namespace {

// Every story a stage names is a section of the chapter script it belongs to, and every line has words.
TEST_F(ShippedTexts, EveryStageStoryIsWrittenInItsChapter) {
  std::map<std::string, std::set<std::string>> sections;  // chapter -> section tokens
  const auto folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "content/stories";
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const auto text = engine::ReadFile(file.path());
    ASSERT_TRUE(text);
    ExCSVDialogParser importer;
    // The header has to be read before Parser is called on the same importer, which then returns
    // the script.
    importer.ParseHeader(*text, true, 0);
    const StoryDialogAsset script = importer.Parser();
    // The file's name without its extension is the chapter key that the second half of the test
    // builds from the story ids.
    const std::string chapter = file.path().stem().string();
    for (const auto& section : script.sectionDatas) {
      sections[chapter].insert(section.IDToken);
      for (const auto& line : section.dialogDatas) {
        // A line's id is its section's token with one more part behind the last underscore, so
        // cutting that part must give the token back.
        EXPECT_EQ(line.ID.substr(0, line.ID.rfind('_')), section.IDToken);
        EXPECT_TRUE(Has("StoryScript/" + line.ID)) << line.ID;
        // Narration is let through without a name; any other speaker needs one.
        EXPECT_TRUE(Has("Story_Character/" + line.talkingCharID) || line.talkingCharID == "Story_Narration") << line.ID;
      }
    }
  }
  for (const auto& [id, stage] : Tables().pool.StaticDungeons()) {
    for (const auto& story : stage->dungeonStory) {
      const std::string& storyId = story.storyId;
      // Takes the part between the first and second underscore: in an id shaped like
      // "Story_3_8_start" they stand at 5 and 7, so one character, "3", is cut out.
      const std::string second =
          storyId.substr(storyId.find('_') + 1, storyId.find('_', storyId.find('_') + 1) - storyId.find('_') - 1);
      // Stories whose id starts with "Tutor" belong to one script of that name; the others add the
      // part just cut out, so "3" leads to "Chapter3".
      const std::string chapter = storyId.rfind("Tutor", 0) == 0 ? "Tutor" : "Chapter" + second;
      // The last part of the story id is dropped to get the section's token. For a chapter without
      // a script, the index makes an empty set, so the check fails with the stage's id instead of
      // throwing.
      EXPECT_TRUE(sections[chapter].contains(storyId.substr(0, storyId.rfind('_')))) << id << " " << storyId;
    }
  }
}

}  // namespace

namespace {

// The portfolio splits a profile at "|": eight parts of basic information and six of assessment.
TEST_F(ShippedTexts, ProfilesHaveTheirParts) {
  for (const auto& [id, character] : Tables().pool.StaticCharacters()) {
    std::string key = id;
    // Profile terms use the id in lower case, so Char_6 becomes char_6. The lambda takes an
    // unsigned char because tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [suffix, parts] : {std::pair{"_basicInfo", 8}, std::pair{"_CPExam", 6}}) {
      const std::string text = Text("CharacterProfile/" + key + suffix);
      // Parts are separators plus one: seven bars make eight parts. A missing profile reads as ""
      // and counts as one part, so it fails as well.
      EXPECT_EQ(std::count(text.begin(), text.end(), '|') + 1, parts) << key << suffix << ": " << text;
    }
    for (const char* suffix : {"_MilitaryHistory", "_BodyCheckingReport", "_File1", "_File2", "_File3"})
      EXPECT_TRUE(Has("CharacterProfile/" + key + suffix)) << key << suffix;
  }
}

}  // namespace

namespace {

// The mind tree names each skill it offers.
TEST_F(ShippedTexts, MindSkillsHaveTheirWords) {
  for (const auto& [id, character] : Tables().pool.StaticCharacters()) {
    for (const auto& group : character->potentialSkill) {
      for (const auto& skill : group.potentialSkillDatas) {
        // The same skill can be offered to several characters and is then checked once for each;
        // the character's id in the message tells where it is used.
        EXPECT_TRUE(Has("CharacterSKill/" + skill.skillId + "_Name")) << id << " " << skill.skillId;
        EXPECT_TRUE(Has("CharacterSKill/" + skill.skillId + "_Desc")) << id << " " << skill.skillId;
      }
    }
  }
}

}  // namespace

namespace {

// The skill levels a shipped player holds fit each character's skill budget, as the skill page counts it.
TEST(ShippedPlayers, EverySkillBudgetHoldsItsLevels) {
  // The slots that draw on the budget. A skill with any other ending, such as _Affiliation, is
  // left out of the sum.
  const std::vector<std::string> counted = {"_BasicAttack", "_Rage",     "_SoulSkill", "_CorePassive",
                                            "_Passive1",    "_Passive2", "_Passive3",  "_Passive4"};
  const auto& pool = Tables().pool;
  for (const std::string name : {"new", "veteran"}) {
    const auto player = Player(name);
    ASSERT_TRUE(player.character) << name;
    for (const auto& character : *player.character) {
      const auto record = pool.StaticCharacters().Find(character->characterId);
      ASSERT_TRUE(record) << character->characterId;
      int used = 0;
      for (const auto& skill : character->skillData) {
        const bool shown = std::any_of(counted.begin(), counted.end(),
                                       [&](const std::string& slot) { return skill.skillId.ends_with(slot); });
        // Level 1 is free, so skills at levels 3, 2 and 1 use 2 + 1 + 0 = 3. The max keeps a level
        // of 0 from giving a point back.
        if (shown) used += std::max(0, skill.lv - 1);
      }
      // The budget is the record's base plus the extra levels this player's character has gained,
      // and using it up exactly is allowed.
      EXPECT_LE(used, (*record)->skillMaxLevelBase() + character->skillExtraMaxLevel)
          << name << " " << character->characterId;
    }
  }
}

}  // namespace
