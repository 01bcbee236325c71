/*
 * Tests the static helpers that decide whether dungeons unlock, runs advance, raids start,
 * dispatch teams and player teams are valid, and how ids turn into labels and quest kinds. The
 * dungeon cases work on a shared player and a pool of static data, while the others build their
 * records by hand. Calls to the user interface and the backend land in a recording client that
 * appends to one string, so a comparison checks both which calls were made and their order. Within
 * a test the steps build on each other: most expectations rely on state left by the lines above
 * them.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "RulesTestSupport.h"
#include "rules/progress/DispatchMissionUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "rules/progress/QuestUtils.h"
#include "rules/progress/TeamUtils.h"

using rules_test::InstalledClient;
using rules_test::PC;
namespace Records = rules_test::Records;

namespace {

// Adds nothing to the fixture; it only gives the dungeon cases a suite name of their own.
class DungeonTest : public rules_test::RulesWorld {};

TEST_F(DungeonTest, UnlockConditions) {
  EXPECT_TRUE(DungeonUtils::CheckIsStageUnlocked("MQ0101"));  // no conditions
  EXPECT_FALSE(DungeonUtils::CheckIsStageUnlocked("MQ9999"));
  // Required: MQ0101 completed and player level 10.
  EXPECT_FALSE(DungeonUtils::CheckIsStageUnlocked("MQ0102"));
  // From here only the level is missing, so the next refusal can come from nothing but the level
  // condition.
  Complete("MQ0101");
  // The level is derived from experience. Asserting it first stops the test if the level table
  // changes, instead of letting the unlock checks fail for a misleading reason.
  player->Exp() = 64'000;  // level 9 of 51
  ASSERT_EQ(player->Lv(*pool), 9);
  EXPECT_FALSE(DungeonUtils::CheckIsStageUnlocked("MQ0102"));
  player->Exp() = 65'000;
  ASSERT_EQ(player->Lv(*pool), 10);
  EXPECT_TRUE(DungeonUtils::CheckIsStageUnlocked("MQ0102"));
  // Optional only: one of them is enough; a story line counts only when it was chosen.
  EXPECT_FALSE(DungeonUtils::CheckIsStageUnlocked("MQ0103"));
  // Completing the same stage again with other story lines replaces the earlier choice: "mercy"
  // opens MQ0103 here, and the next call without it locks the stage again.
  Complete("MQ0101", R"(["spare", "mercy"])");
  EXPECT_TRUE(DungeonUtils::CheckIsStageUnlocked("MQ0103"));
  Complete("MQ0101", R"(["spare"])");
  EXPECT_FALSE(DungeonUtils::CheckIsStageUnlocked("MQ0103"));
  // The other option is enough by itself, although the recorded story lines of MQ0101 still lack
  // "mercy".
  Complete("MQ0102");
  EXPECT_TRUE(DungeonUtils::CheckIsStageUnlocked("MQ0103"));
}

TEST_F(DungeonTest, DungeonRuns) {
  DungeonUtils::DungeonRunSchedule schedule;
  // Both ends of the schedule are inclusive: 1000 still enters and 1001 does not, just as 500
  // enters below and 499 does not. A start date that was never set holds nobody back.
  schedule.endDate = 1000;
  EXPECT_TRUE(DungeonUtils::IsEnterDungeonRunConditionFulfill(schedule, 1000));
  EXPECT_FALSE(DungeonUtils::IsEnterDungeonRunConditionFulfill(schedule, 1001));
  schedule.startDate = 500;
  EXPECT_FALSE(DungeonUtils::IsEnterDungeonRunConditionFulfill(schedule, 499));
  EXPECT_TRUE(DungeonUtils::IsEnterDungeonRunConditionFulfill(schedule, 500));

  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData>> stages;
  // The ids are listed by stage number (1, 2, 10), which is not their alphabetical order. Each
  // lookup is dereferenced at once, so these ids must exist in the pool.
  for (const char* id : {"DR02", "DR03", "DR01"}) stages.push_back(*pool->StaticDungeons().Find(id));
  auto history = DungeonUtils::InitDungeonRunHistory("RUN1", stages);
  EXPECT_EQ(history.dungeonGroupId, "RUN1");
  EXPECT_EQ(history.dungeonType, PC::DungeonType::DungeonRun);
  ASSERT_EQ(history.dungeonRunStages.size(), 3u);
  EXPECT_EQ(history.dungeonRunStages[2].stage, 10);
  ASSERT_TRUE(history.dungeonRunStages[0].dungeonCompleted);
  EXPECT_EQ(DungeonUtils::GetCurrentDungeonRunStageIndex(&history), 0);
  // A missing history gives the same index as a fresh one, so 0 does not tell the two apart.
  EXPECT_EQ(DungeonUtils::GetCurrentDungeonRunStageIndex(nullptr), 0);

  // With no dates set, only the history decides in the overload that takes a stage: a stage opens
  // once the one before it is cleared.
  DungeonUtils::DungeonRunSchedule open;
  const auto& first = **pool->StaticDungeons().Find("DR02");   // stage 1
  const auto& second = **pool->StaticDungeons().Find("DR03");  // stage 2
  EXPECT_TRUE(DungeonUtils::IsEnterDungeonRunConditionFulfill(open, history, first));
  EXPECT_FALSE(DungeonUtils::IsEnterDungeonRunConditionFulfill(open, history, second));
  history.dungeonRunStages[0].clear = true;
  EXPECT_TRUE(DungeonUtils::IsEnterDungeonRunConditionFulfill(open, history, second));
  EXPECT_EQ(DungeonUtils::GetCurrentDungeonRunStageIndex(&history), 1);
  for (auto& stage : history.dungeonRunStages) stage.clear = true;
  // With all three stages cleared the index goes back to 0 rather than on to 3, so it still points
  // at an existing stage.
  EXPECT_EQ(DungeonUtils::GetCurrentDungeonRunStageIndex(&history), 0);

  // Numeric order of the stage numbers: 1, 2, 10.
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> next;
  // DR03 is stage 2 and its successor is stage 10. Compared as text, "10" would sort before "2"
  // and DR03 would have no next stage.
  EXPECT_TRUE(DungeonUtils::CheckNextStageAvailable("DR03", next));
  EXPECT_EQ(next->dungeonId, "DR01");
  // The last stage has no successor. The output still held DR01 from the call above, so the null
  // check shows that a failed search resets it.
  EXPECT_FALSE(DungeonUtils::CheckNextStageAvailable("DR01", next));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(DungeonUtils::CheckNextStageAvailable("MQ0101", next));
  EXPECT_FALSE(DungeonUtils::CheckNextStageAvailable("DR09", next));
}

TEST(DungeonUtils, Labels) {
  // The type letters and every zero are dropped, so MQ1020 and MQ0102 both become "12". The result
  // is a label and cannot serve as a unique key.
  EXPECT_EQ(DungeonUtils::GetDungeonIdWithoutType("MQ1020"), "12");
  EXPECT_EQ(DungeonUtils::GetDungeonIdWithoutType("MQ0102"), "12");
  EXPECT_EQ(DungeonUtils::GetDungeonIdWithoutType("M"), "");
  EXPECT_EQ(DungeonUtils::GetDungeonTypePrefix(PC::DungeonType::EventQuest), "EQ.");
  EXPECT_EQ(DungeonUtils::GetDungeonTypePrefix(PC::DungeonType::DungeonRun), "Q.");
  EXPECT_EQ(DungeonUtils::GetDungeonTypeColor(PC::DungeonType::MainQuest), engine::Color::Hex(0xFF6C00));
  EXPECT_EQ(DungeonUtils::GetDungeonTypeColor(PC::DungeonType::MazeQuest), engine::Color::White());
  EXPECT_EQ(DungeonUtils::GetMainStoryDialogEnum("1.2"), StoryChapter::Chapter1);
  EXPECT_EQ(DungeonUtils::GetMainStoryDialogEnum("1.5"), StoryChapter::Chapter1_5);
  // A chapter without a match falls back to Chapter0.
  EXPECT_EQ(DungeonUtils::GetMainStoryDialogEnum("7"), StoryChapter::Chapter0);
  EXPECT_EQ(DungeonUtils::GetDifficultyDefaultName("2"), "2");  // no translation
  struct Client : rules_test::RecordingClient {
    std::string GetLocaleByTerm(std::string_view) override { return "Difficulty {0}"; }
  };
  // Installed only now because the check above needs the lookup to find no translation. The stored
  // difficulty counts from zero, so "2" becomes III, and the out-of-range "9" falls back to I.
  InstalledClient<Client> client;
  EXPECT_EQ(DungeonUtils::GetDifficultyDefaultName("2"), "Difficulty III");
  EXPECT_EQ(DungeonUtils::GetDifficultyDefaultName("9"), "Difficulty I");
}

// The raid: the checks, then the popup; the confirmation shows the loading indicator around the backend.
struct RaidClient : rules_test::RecordingClient {
  // Keeps the callback instead of running it, so the test can play the player's confirmation
  // later, with a count of its choice.
  void ShowRaidPopup(const DungeonStaticData& stage, RaidConfirm onConfirm) override {
    opened += "raid-popup:" + stage.dungeonId + ";";
    confirm = std::move(onConfirm);
  }
  void ShowLittleLoading() override { opened += "loading;"; }
  void DismissLoading() override { opened += "dismiss;"; }
  // Answers before returning, which keeps the recorded order fixed. The reply is null until a test
  // sets one.
  void RaidDungeon(std::string dungeonId, int count, std::function<void(RaidReply)> onReply) override {
    opened += "raid:" + dungeonId + "x" + std::to_string(count) + ";";
    onReply(reply);
  }
  void ShowRaidResult(RaidReply, std::function<void()> onShown) override {
    opened += "result;";
    onShown();
  }
  RaidConfirm confirm;
  RaidReply reply;
};

TEST_F(DungeonTest, RaidFlow) {
  InstalledClient<RaidClient> client;
  const auto& stage = **pool->StaticDungeons().Find("MQ0101");  // 10 resin a raid
  DungeonUtils::RaidDungeon(nullptr);
  EXPECT_EQ(client->opened, "");
  // One short of the price. The stage is not completed either, yet only the currency message
  // appears, so the currency check comes first.
  Hold("CUR80001", PC::ItemType::Currency, 9);
  DungeonUtils::RaidDungeon(&stage);
  EXPECT_EQ(client->opened, "message:[Menu/CurrencyNotEnough_Text];");  // and no raid popup
  client->opened.clear();
  Hold("CUR80001", PC::ItemType::Currency, 10);
  DungeonUtils::RaidDungeon(&stage);
  EXPECT_EQ(client->opened, "message:[Menu/RaidStageNotCleared_Text];");  // a message of its own
  client->opened.clear();
  Complete("MQ0101");
  DungeonUtils::RaidDungeon(&stage);
  EXPECT_EQ(client->opened, "raid-popup:MQ0101;");
  ASSERT_TRUE(client->confirm);
  client->opened.clear();
  // A null reply skips the result but still takes the loading indicator down.
  client->confirm(stage, 3, nullptr);  // the backend answers nothing
  EXPECT_EQ(client->opened, "loading;raid:MQ0101x3;dismiss;");
  client->opened.clear();
  // The flow only hands the reply on, so any non-null reply will do.
  auto owner = std::make_shared<int>(0);
  // This aliasing constructor shares ownership with the int but points to it as a response. The
  // pointer is only good for a null test; reading a field through it would be undefined behaviour.
  client->reply = RulesClient::RaidReply(owner, reinterpret_cast<Ulmar::Korvex::RaidDungeonResponse*>(owner.get()));
  client->confirm(stage, 2, nullptr);
  EXPECT_EQ(client->opened, "loading;raid:MQ0101x2;result;dismiss;");
}

TEST(DispatchMissionUtils, TeamValidity) {
  using Character = Records::Character;
  engine::OrderedMap<std::string, std::shared_ptr<Character>> owned;
  for (const char* id : {"Char_1", "Char_2", "Char_3", "Char_4"})
    owned.insert_or_assign(id, std::make_shared<Character>());
  DispatchMissionUtils::DispatchMissionStaticData config;
  config.minTeamMember = 2;
  config.maxTeamMember = 3;
  // An entry counts as dispatched only if it has a completion date. One such entry still fits the
  // limit of 1; a second one exceeds it.
  config.maxTeamDispatch = 1;
  Records::DispatchMission state;
  state.currentDispatchMissions.resize(2);
  state.currentDispatchMissions[0].completeDate = 100;
  state.currentDispatchMissions[0].characterId = {"Char_4"};
  state.currentDispatchMissions[1].characterId = {"Char_3"};  // listed without a date

  using Team = std::vector<std::string>;
  EXPECT_FALSE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1"}, owned, &state, config));
  EXPECT_TRUE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_2"}, owned, &state, config));
  // The size is fine, but Char_3 is listed in another mission, and that blocks it even without a
  // date.
  EXPECT_FALSE(
      DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_2", "Char_3"}, owned, &state, config));
  EXPECT_FALSE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_9"}, owned, &state, config));
  // The flag lifts only the overlap rule; the unowned Char_9 is still refused below.
  config.allowSameCharacterInDifferentMissions = true;
  EXPECT_TRUE(
      DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_2", "Char_3"}, owned, &state, config));
  EXPECT_FALSE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_9"}, owned, &state, config));
  state.currentDispatchMissions[1].completeDate = 200;  // two dispatched, one allowed
  EXPECT_FALSE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_2"}, owned, &state, config));
  // Without a state there are no running missions to count, so the team refused one line above
  // passes.
  EXPECT_TRUE(DispatchMissionUtils::CheckDispatchMissionValid(Team{"Char_1", "Char_2"}, owned, nullptr, config));

  EXPECT_EQ(DispatchMissionUtils::DispatchMissionInfoIdToCharacterId("DMI900007"), "Char_7");
  // No digits are left after the zeros go, so only the bare prefix remains. An id that does not
  // start with DMI comes back unchanged.
  EXPECT_EQ(DispatchMissionUtils::DispatchMissionInfoIdToCharacterId("DMI900000"), "Char_");
  EXPECT_EQ(DispatchMissionUtils::DispatchMissionInfoIdToCharacterId("DM0001"), "DM0001");
}

TEST(QuestUtils, Kinds) {
  using Q = PC::QuestType;
  // The digit right after QT selects the kind, from 0 for Daily to 4 for Achievement; QT9001 ends
  // in 1 like QT0001 but is Other. An id without QT is Other too.
  const std::pair<const char*, Q> tasks[] = {{"QT0001", Q::Daily},  {"QT1002", Q::Week},        {"QT2003", Q::Month},
                                             {"QT3004", Q::Period}, {"QT4005", Q::Achievement}, {"QT9001", Q::Other},
                                             {"Q00001", Q::Other}};
  for (auto [id, kind] : tasks) EXPECT_EQ(QuestUtils::GetQuestTaskQuestType(id), kind) << id;
  // Quest ids go by their last digit instead, where 3 means Month; for tasks Month is 2.
  EXPECT_EQ(QuestUtils::GetQuestQuestType("Q00003"), Q::Month);
  EXPECT_EQ(QuestUtils::GetQuestQuestType("Q00009"), Q::Other);
}

TEST(TeamUtils, EditsAndEquality) {
  using Team = Records::Team;
  Team team;
  team.formation = {{"Char_1", 1}, {"Char_2", 4}};
  team.equippedGearList = {
      {1, "g1", PC::GearType::sword}, {4, "g2", PC::GearType::wand}, {1, "g3", PC::GearType::coins}};
  Team same = team;
  EXPECT_TRUE(TeamUtils::CheckTeamIsEqual(same, team));
  std::swap(same.formation[0], same.formation[1]);
  EXPECT_FALSE(TeamUtils::CheckTeamIsEqual(same, team));  // order matters
  EXPECT_TRUE(TeamUtils::CheckTeamIsEqual(Team{}, Team{}));
  EXPECT_TRUE(TeamUtils::CheckTeamGearEqual(team.equippedGearList, team));
  EXPECT_FALSE(TeamUtils::CheckTeamGearEqual({}, team));

  TeamUtils::ExchangeFormationPosition(team, 1, 5);  // an empty position: the member moves
  EXPECT_EQ(team.formation[0].position, 5);
  // Position 4 is taken by Char_2, so the two members trade positions. Only the position fields
  // change; the entries keep their order in the list.
  TeamUtils::ExchangeFormationPosition(team, 5, 4);
  EXPECT_EQ(team.formation[0].position, 4);
  EXPECT_EQ(team.formation[1].position, 5);

  // Removes both items at position 1, g1 and g3. The exchanges above moved the members but left
  // the gear at its old positions, otherwise nothing would match here.
  TeamUtils::RemoveEquippedGear(team, 1);
  ASSERT_EQ(team.equippedGearList.size(), 1u);
  EXPECT_EQ(team.equippedGearList[0].gearInstanceId, "g2");
  TeamUtils::RemoveAllEquippedGear(team);
  EXPECT_TRUE(team.equippedGearList.empty());

  EXPECT_FALSE(TeamUtils::IsDoubleCharacter(team));
  // The position differs, so the character id alone makes a duplicate.
  team.formation.push_back({"Char_1", 2});
  EXPECT_TRUE(TeamUtils::IsDoubleCharacter(team));

  std::vector<std::shared_ptr<Records::Character>> owned;
  // Seven characters are owned so that the team of seven below fails for its size or position, not
  // for a missing character.
  for (int i = 1; i <= 7; ++i) {
    owned.push_back(std::make_shared<Records::Character>());
    owned.back()->characterId = "Char_" + std::to_string(i);
  }
  Team six;
  for (int i = 1; i <= 6; ++i) six.formation.push_back({"Char_" + std::to_string(i), i});
  EXPECT_TRUE(TeamUtils::CheckTeamValid(six, owned));
  Team seven = six;
  seven.formation.push_back({"Char_7", 7});
  EXPECT_FALSE(TeamUtils::CheckTeamValid(seven, owned));
  // Char_6 now shares position 1 with Char_1. The next edit gives the slot position 6 again, which
  // leaves the unowned Char_99 as the only reason to refuse.
  six.formation[5].position = 1;
  EXPECT_FALSE(TeamUtils::CheckTeamValid(six, owned));
  six.formation[5] = {"Char_99", 6};
  EXPECT_FALSE(TeamUtils::CheckTeamValid(six, owned));
  EXPECT_TRUE(TeamUtils::CheckTeamNameValid(""));
}

}  // namespace
