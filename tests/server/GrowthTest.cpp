// Character growth, dungeon runs, login-bonus remedies, dispatch cancels, the player's level cap, and the
// services' refusal of an Apple sign-in.
#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/time/Clock.h"
#include "server/IdentityTokens.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

// Fixture for the growth tests. Tests send calls that should succeed through Result and those that
// should be turned down through Refusal, then read the stored record back to see that both agree.
class GrowthTest : public ServerHarness {
 protected:
  // The wall clock is shared by the whole process, so a test that freezes it would stop time for
  // the tests after it. Restoring it here also covers a test that leaves early on a failed
  // assertion.
  void TearDown() override {
    engine::WallClock::UseSystem();
    ServerHarness::TearDown();
  }
  TestJson CharacterOf(const std::string& id) {
    const TestJson data = PlayerData({"character"});
    for (auto& character : data["character"]) {
      if (character["characterId"] == id) return character;
    }
    return nullptr;
  }
  // Sends Char_1's slot number as potentialLevel and hands back only the classPotential part of
  // the updated record. The same call both unlocks a slot and switches an unlocked one on or off.
  TestJson Potential(int slot, bool active) {
    return Result("CharacterClassPotentialUpdate",
                  {{"characterId", "Char_1"}, {"potentialLevel", slot}, {"potentialActive", active}})["classPotential"];
  }
  int Refusal(const std::string& name, TestJson parameters) {
    return Function(name, std::move(parameters)).RefusalCode();
  }
  // A dungeonResult of 0 is a win and 1 a loss. Callers dump the object because the call takes its
  // result as JSON text, not as a nested object.
  static TestJson RunResult(int result) { return TestJson{{"dungeonResult", result}, {"normalOneTimeRewarded", true}}; }
};

constexpr int kCharacterOperationFail = static_cast<int>(PC::ErrorCode::CharacterOperationFail);

TEST_F(GrowthTest, ExtraSkillPointsCostRisingChipsUpToTheLimit) {
  LogIn();
  GiveItem("I600001", 100);  // Char_1 is red
  // Chips for each purchase in turn. They add up to 98, so the 100 given cover all seven and leave
  // 2.
  const int costs[] = {3, 5, 8, 12, 17, 23, 30};
  int spent = 0;
  for (int bought = 0; bought < 7; ++bought) {
    TestJson record = Result("CharacterSkillExtraMaxLevel", {{"characterId", "Char_1"}});
    EXPECT_EQ(record["skillExtraMaxLevel"], bought + 1);
    // The record carries classPotential as an object although no slot has been unlocked in this
    // test.
    EXPECT_TRUE(record["classPotential"].is_object());
    spent += costs[bought];
    EXPECT_EQ(Item("I600001"), 100 - spent);
  }
  // The eighth purchase reports the limit and not a shortage of chips, though only 2 are left.
  EXPECT_EQ(Refusal("CharacterSkillExtraMaxLevel", {{"characterId", "Char_1"}}), kCharacterOperationFail);
  // Char_2 has no colour: gray chips, of which none are held.
  EXPECT_EQ(Refusal("CharacterSkillExtraMaxLevel", {{"characterId", "Char_2"}}),
            static_cast<int>(PC::ErrorCode::ItemNotEnough));
}

TEST_F(GrowthTest, SkillLevelsStayWithinTheBudgetOfPoints) {
  LogIn();
  // Writes the stored record directly, replacing the whole skill list. A skill's first level is
  // free, so level 26 uses 25 points, and char_1_Basic, now absent from the list, counts as level
  // 1.
  Seed([](PlayfabPlayer::PlayerData& player) {
    for (auto& character : *player.character) {
      if (character->characterId != "Char_1") continue;
      // 25 points in use by other skills: the budget is full.
      character->skillData = {{"char_1_Other", 26}};
    }
  });
  // No I100001 is held yet either, so this code shows that the full budget is reported ahead of
  // the missing material.
  EXPECT_EQ(Refusal("CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}}),
            kCharacterOperationFail);
  // Three chips are exactly the price of the first extra point, which lifts the budget from 25 to
  // 26 and makes room for one more level.
  GiveItem("I600001", 3);
  Result("CharacterSkillExtraMaxLevel", {{"characterId", "Char_1"}});
  GiveItem("I100001", 2);
  TestJson record = Result("CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}});
  // The raised skill had no entry, so it is appended after char_1_Other, at index 1.
  EXPECT_EQ(record["skillData"][1]["lv"], 2);
}

// An extra action's level, which no skill page shows or raises, takes none of the points: a budget the page shows
// as not yet full lets the next level through.
TEST_F(GrowthTest, AnExtraActionsLevelTakesNoSkillPoints) {
  LogIn();
  Seed([](PlayfabPlayer::PlayerData& player) {
    for (auto& character : *player.character) {
      if (character->characterId != "Char_1") continue;
      // Level 25 uses 24 points. Were the extra action's level 4 counted, its 3 points would make
      // 27 and the next level would be refused; left out, one point is still free.
      character->skillData = {{"char_1_Other", 25}, {"char_1_ExtraAction1", 4}};
    }
  });
  GiveItem("I100001", 2);
  TestJson record = Result("CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}});
  EXPECT_EQ(record["skillData"][2]["lv"], 2);
  // Now the 25 points are in use.
  EXPECT_EQ(Refusal("CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}}),
            kCharacterOperationFail);
}

TEST_F(GrowthTest, AMindSlotIsPaidOnceAndAKindHoldsItsNumberOfSlotsSwitchedOn) {
  LogIn();
  GiveItem("I100001", 10);
  const int64_t coin = Currency("CUR00001");
  TestJson potential = Potential(0, true);
  // unlockList holds the slots paid for, disableIndex those among them that are switched off.
  EXPECT_EQ(potential["unlockList"], TestJson::array({0}));
  EXPECT_EQ(potential["disableIndex"], TestJson::array());
  // The first slot costs 2 I100001 and 500 coins.
  EXPECT_EQ(Item("I100001"), 8);
  EXPECT_EQ(Currency("CUR00001"), coin - 500);

  // The rage kind holds one slot switched on: a second unlock comes switched off.
  potential = Potential(1, true);
  EXPECT_EQ(potential["unlockList"], TestJson::array({0, 1}));
  EXPECT_EQ(potential["disableIndex"], TestJson::array({1}));
  // Slot 1 is already paid for, so what stops it is slot 0 still being on. This is why the switch
  // below turns slot 0 off first.
  EXPECT_EQ(Refusal("CharacterClassPotentialUpdate",
                    {{"characterId", "Char_1"}, {"potentialLevel", 1}, {"potentialActive", true}}),
            kCharacterOperationFail);
  // Switching the first off and the second on, as the mind page does, costs nothing more.
  Potential(0, false);
  potential = Potential(1, true);
  EXPECT_EQ(potential["disableIndex"], TestJson::array({0}));
  // 10 - 2 for slot 0 - 1 for slot 1. The second slot was charged although it came switched off,
  // it took no coins, and the switching added nothing.
  EXPECT_EQ(Item("I100001"), 7);
  EXPECT_EQ(Currency("CUR00001"), coin - 500);
  EXPECT_EQ(Refusal("CharacterClassPotentialUpdate",
                    {{"characterId", "Char_1"}, {"potentialLevel", 9}, {"potentialActive", true}}),
            kCharacterOperationFail);
}

TEST_F(GrowthTest, ARunClearsItsStagesInOrderAndAResetKeepsTheBest) {
  LogIn();
  const int64_t gems = Currency("CUR00002");
  // The second stage waits for the first; a run needs no entry before its end.
  EXPECT_EQ(Refusal("EnterDungeon", {{"dungeonId", "DR_1_2"}, {"team", ""}}),
            static_cast<int>(PC::ErrorCode::DungeonConditionNotFulfill));
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "DR_1_1"}, {"team", ""}}).status, 200);
  // A run's end is reported by dungeonId, without the instance id that FinishDungeon needs.
  TestJson lost = Result("FinishDungeonRun", {{"dungeonId", "DR_1_1"}, {"score", 9}, {"result", RunResult(1).dump()}});
  EXPECT_FALSE(lost["updatedDungeonRunHistory"]["dungeonRunStages"][0]["clear"].get<bool>());

  TestJson won = Result("FinishDungeonRun", {{"dungeonId", "DR_1_1"}, {"score", 12}, {"result", RunResult(0).dump()}});
  TestJson history = won["updatedDungeonRunHistory"];
  EXPECT_EQ(history["dungeonGroupId"], "DR01");
  EXPECT_EQ(history["currentStage"], 1);
  // 12 and not 21: the 9 points of the lost attempt are not added.
  EXPECT_EQ(history["currentScore"], 12);
  EXPECT_TRUE(history["dungeonRunStages"][0]["dungeonCompleted"]["normalOneTimeRewarded"].get<bool>());
  // A first win pays the one-time line and the repeatable one.
  EXPECT_EQ(won["reward"].size(), 2u);
  EXPECT_EQ(Currency("CUR00002"), gems + 20);

  history =
      Result("FinishDungeonRun",
             {{"dungeonId", "DR_1_2"}, {"score", 8}, {"result", RunResult(0).dump()}})["updatedDungeonRunHistory"];
  // Stage scores add up, 12 + 8 = 20. Winning the second stage completes the run, so clearCount
  // rises and the sum becomes the personal best.
  EXPECT_EQ(history["currentStage"], 2);
  EXPECT_EQ(history["clearCount"], 1);
  EXPECT_EQ(history["personalBestScore"], 20);

  history = Result("ResetDungeonRunScore", {{"dungeonGroupId", "DR01"}})["updatedDungeonRunHistory"];
  EXPECT_EQ(history["currentStage"], 0);
  EXPECT_EQ(history["currentScore"], 0);
  EXPECT_EQ(history["personalBestScore"], 20);
  // The reset takes back the clear flag but not the memory of the one-time reward, or the next win
  // would pay two lines again.
  EXPECT_FALSE(history["dungeonRunStages"][0]["clear"].get<bool>());
  // A second first clear pays only the repeatable line.
  TestJson again = Result("FinishDungeonRun", {{"dungeonId", "DR_1_1"}, {"score", 5}, {"result", RunResult(0).dump()}});
  EXPECT_EQ(again["reward"].size(), 1u);
  // The further 40 is all that was paid since the first win, by DR_1_2 and the repeated DR_1_1
  // together.
  EXPECT_EQ(Currency("CUR00002"), gems + 20 + 40);
  EXPECT_EQ(PlayerData({"dungeonRunHistories"})["dungeonRunHistories"][0], again["updatedDungeonRunHistory"]);
  EXPECT_EQ(Refusal("FinishDungeonRun", {{"dungeonId", "MQ_1_1_1"}, {"score", 5}, {"result", RunResult(0).dump()}}),
            static_cast<int>(PC::ErrorCode::DungeonOperationInvalid));
}

TEST_F(GrowthTest, AStageGivesItsGearInTheGearListAndPresetsMayJoinItsTeam) {
  LogIn();
  // Plays one stage from entry to victory. The finish call needs the instance id that entering
  // returned.
  auto win = [&](const std::string& stage) {
    TestJson entered = Result("EnterDungeon", {{"dungeonId", stage}, {"team", ""}});
    TestJson result{{"dungeonResult", 0}, {"normalOneTimeRewarded", true}};
    return Result("FinishDungeon", {{"dungeonInstanceId", entered["dungeonInstanceId"]}, {"result", result.dump()}});
  };
  // The second stage stays locked until the first is won.
  win("MQ_1_1_1");
  TestJson reply = win("MQ_1_1_2");
  ASSERT_EQ(reply["gear"].size(), 2u);
  EXPECT_EQ(reply["gear"][0]["gearType"], 0);
  EXPECT_EQ(reply["gear"][1]["gearId"], "G0002");
  // Gear is listed only under gear, so a client adding up both lists does not count a piece twice.
  for (auto& line : reply["reward"]) EXPECT_NE(line["itemType"], static_cast<int>(PC::ItemType::Gear));
  EXPECT_EQ(PlayerData({"gear"})["gear"].size(), 4u + 2u);

  // The scripted first battle fields characters that are not owned yet; other teams may not.
  TestJson tutorial{{"teamId", "TutorialTeam"}, {"formation", {{{"characterId", "Char_4"}, {"position", 0}}}}};
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", tutorial.dump()}}).status, 200);
  tutorial["teamId"] = "0";
  // The formation is unchanged, so the team's id alone decides whether an unowned character
  // passes.
  EXPECT_EQ(Refusal("EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", tutorial.dump()}}),
            static_cast<int>(PC::ErrorCode::EditTeamFail));
  // A stage's preset teammate may join that stage's own team, saved or entered.
  TestJson preset{
      {"teamId", "MQ_1_1_2_presetTeam"},
      {"formation", {{{"characterId", "Char_4"}, {"position", 4}}, {{"characterId", "Char_1"}, {"position", 0}}}}};
  EXPECT_EQ(Function("EditTeam", {{"team", preset.dump()}}).status, 200);
  EXPECT_EQ(Function("EnterDungeon", {{"dungeonId", "MQ_1_1_2"}, {"team", preset.dump()}}).status, 200);
  // Char_4 is a preset of MQ_1_1_2 only; under another stage's team id it is an unowned character
  // again.
  preset["teamId"] = "MQ_1_1_1_presetTeam";
  EXPECT_EQ(Refusal("EditTeam", {{"team", preset.dump()}}), static_cast<int>(PC::ErrorCode::EditTeamFail));
}

TEST_F(GrowthTest, AMissedLoginDayCanBeBoughtOnlyAfterTodaysClaim) {
  // Keeps the refresh, the claim and the remedy on one day, even if the test runs across a change
  // of date.
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  LogIn();
  Result("RefreshLoginBonus", TestJson::object());
  // The bonus began long ago: days were missed.
  EXPECT_EQ(Refusal("RemedyLoginBonus", {{"loginBonusId", "LB00001"}}),
            static_cast<int>(PC::ErrorCode::RemedyLoginBonusInvalid));
  Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}});
  const int64_t gems = Currency("CUR00002");
  TestJson remedy = Result("RemedyLoginBonus", {{"loginBonusId", "LB00001"}});
  EXPECT_EQ(remedy["cost"], TestJson::array({{{"currencyId", "CUR00002"}, {"amount", 50}, {"expireDate", 0}}}));
  EXPECT_EQ(remedy["rewards"][0]["itemId"], "CUR00002");  // the second day's line
  EXPECT_EQ(remedy["updatedLoginBonus"]["numOfClaimed"], 2);
  // Price and reward cancel out here, so the balance alone would not show that either happened;
  // the cost and reward lines are checked above for that.
  EXPECT_EQ(Currency("CUR00002"), gems - 50 + 50);
  EXPECT_EQ(Refusal("RemedyLoginBonus", {{"loginBonusId", "NOPE"}}),
            static_cast<int>(PC::ErrorCode::RemedyLoginBonusInvalid));
}

TEST_F(GrowthTest, ACancelledMissionGivesItsCharactersBack) {
  // With time standing still the mission cannot run to its end before it is cancelled.
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  LogIn();
  Result("RefreshDispatchMission", TestJson::object());
  // A mission that was never started cannot be cancelled.
  EXPECT_EQ(Refusal("CancelDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}}),
            static_cast<int>(PC::ErrorCode::DispatchMissionOperationFail));
  // The characters travel as a JSON array written into a string.
  Result("StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", "[\"Char_1\"]"}});
  Result("CancelDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}});
  TestJson board = PlayerData({"dispatchMission"})["dispatchMission"];
  // The mission stays on the board after a cancel, with no completion date and nobody assigned, so
  // it can be started again.
  EXPECT_TRUE(board["currentDispatchMissions"][0]["completeDate"].is_null());
  EXPECT_EQ(board["currentDispatchMissions"][0]["characterId"], TestJson::array());
  EXPECT_EQ(
      Function("StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", "[\"Char_1\"]"}}).status,
      200);
}

TEST_F(GrowthTest, TheLevelCapRisesAtTheCapForItsStep) {
  LogIn();
  EXPECT_EQ(Refusal("PlayerLvBreakthrough", TestJson::object()),
            static_cast<int>(PC::ErrorCode::PlayerLvBreakthroughCapNotReached));
  // Enough experience to reach the cap. The refusal then changes from the cap to the missing item,
  // which shows the order of the two checks.
  Seed([](PlayfabPlayer::PlayerData& player) { player.exp = 100000; });
  EXPECT_EQ(Refusal("PlayerLvBreakthrough", TestJson::object()), static_cast<int>(PC::ErrorCode::ItemNotEnough));
  GiveItem("I100001", 1);
  const int64_t coin = Currency("CUR00001");
  EXPECT_EQ(Result("PlayerLvBreakthrough", TestJson::object())["playerBreakthroughLv"], 1);
  EXPECT_EQ(Currency("CUR00001"), coin - 500);
  EXPECT_EQ(Item("I100001"), 0);
  EXPECT_EQ(PlayerData({"playerBreakthroughLv"})["playerBreakthroughLv"], 1);
}

// There is no Apple sign-in: no log-in or link by an identity token, not even with a token that the first
// generation's identity provider signed, and no player record or linked id for an Apple subject.
TEST_F(GrowthTest, TheServicesSignNobodyInOrLinkByAnIdentityToken) {
  LogIn();
  const std::string token = IdentityTokens::Issue(home, "001subject1", engine::WallClock::NowSeconds());
  // An empty token would make both rounds of the loop below the same and leave the signed case
  // untested.
  ASSERT_FALSE(token.empty());
  for (const std::string& presented : {token, std::string()}) {
    Reply login = Post("/backend/" + title + "/login/identity-token",
                       TestJson{{"identityToken", presented}, {"createAccount", true}});
    EXPECT_EQ(login.status, 400) << presented;
    EXPECT_FALSE(login.body.contains("sessionTicket"));
  }
  // The session ticket is the logged-in player's own and forceLink is set, so neither a missing
  // session nor an existing link accounts for the refusal.
  Reply link = Post("/backend/" + title + "/link/identity-token",
                    TestJson{{"sessionTicket", ticket}, {"identityToken", token}, {"forceLink", true}});
  EXPECT_NE(link.status, 200);
  TestJson init{{"version", "0.1.0"}, {"playerId", "001subject1"}, {"authType", "SignInWithApple"}};
  EXPECT_EQ(Function("InitPlayerData", init).RefusalCode(), static_cast<int>(PC::ErrorCode::InvalidAuthType));
  Reply record = Function("LinkPlayerAccount", {{"authType", "SignInWithApple"}, {"thirdPartyId", "001subject1"}});
  EXPECT_EQ(record.RefusalCode(), static_cast<int>(PC::ErrorCode::InvalidAuthType));
  const TestJson linked = PlayerData({"thirdPartyAuthInfo"})["thirdPartyAuthInfo"];
  // The record may hold no link object at all or one with an empty id. The type is tested first
  // because value() throws on anything but an object.
  EXPECT_TRUE(!linked.is_object() || linked.value("appleSignInId", "").empty()) << linked.dump();
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
