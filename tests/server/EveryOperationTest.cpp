// Every operation the services answer, sent over HTTP once: each cloud function and each first-generation
// route has a call here with the parameters it reads, and a function or route registered without one fails.
// A call counts as answered when the operation itself replied: a result, or a refusal of its own past the
// reading of its parameters (the guest here owns little, so many refuse for want of something). The other
// tests of this folder and of tests/backend check what each one does.
#include <set>

#include "ServerHarness.h"
#include "server/firstgen/LegacyRoutes.h"
#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {
namespace {

constexpr const char* kFirstGenerationClient = "k0rvex1stgen0c11ent0000000";

struct Operation {
  const char* name;
  TestJson parameters;
  // The refusal expected of a call that the new guest cannot make (a missing instance, a stage without enemies
  // in the sample tables), or empty: a result, or a refusal other than an unreadable parameter.
  const char* refusal = "";
};

// One call of every cloud function, on the sample tables, for the guest signed in as `customId`. Ids of things a new
// guest does not hold
// ("M_none", "gear_none") are refused by the function that looks them up.
std::vector<Operation> CloudFunctionCalls(const std::string& customId) {
  const TestJson team{{"teamId", "0"}, {"teamName", ""}, {"teamMembers", TestJson::array()}};
  const TestJson tutorial{{"tutorialId", "T_First"}, {"isFinished", true}};
  return {
      {"BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 1}}},
      {"BuyStoreItemIAP",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"platform", "GooglePlay"}, {"payload", "unsold"}}},
      {"CancelDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}}},
      {"CharacterBreakThrough", {{"characterId", "Char_1"}}},
      {"CharacterClassPotentialUpdate", {{"characterId", "Char_1"}, {"potentialLevel", 1}, {"potentialActive", true}}},
      {"CharacterSkillExtraMaxLevel", {{"characterId", "Char_1"}}},
      {"CharacterSkillLvReset", {{"characterId", "Char_1"}, {"skillIds", {"char_1_Basic"}}}},
      {"CharacterSkillLvUp", {{"characterId", "Char_1"}, {"skillId", "char_1_Basic"}}},
      {"ClaimAchievementReward", {{"questId", "Q00001"}}, "Error_InvalidParameter"},  // a quest, not an achievement
      {"ClaimDispatchMissionReward", {{"dispatchMissionInfoId", "DMI00001"}}},
      {"ClaimLoginBonus", {{"loginBonusId", "LB00001"}}},
      {"ClaimMailReward", {{"mailIds", TestJson::array({"mail_none"}).dump()}}},
      {"ClaimQuestBonusReward", {{"questId", "Q00001"}}},
      {"ClaimQuestPoints", {{"taskIds", TestJson::array({"QT00001"}).dump()}}},
      {"EditTeam", {{"team", team.dump()}}},
      {"EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", ""}}},
      {"EquipGear", {{"teamId", "0"}, {"teamPos", 2}, {"gearInstanceId", "gear_none"}}},
      {"EquipMythos", {{"characterId", "Char_1"}, {"mythosInstanceId", "M_none"}}, "Error_InvalidParameter"},
      {"EquipTeamGears", {{"teamId", "0"}, {"gearEquippeds", TestJson::array().dump()}}},
      {"FinishDungeon",
       {{"dungeonInstanceId", "dungeon_none"}, {"result", TestJson::object().dump()}},
       "Error_InvalidParameter"},
      {"FinishDungeonRun",
       {{"dungeonId", "DR_1_1"}, {"score", 9}, {"result", TestJson::object().dump()}},
       "Error_InvalidParameter"},  // never entered
      {"ForgingGear",
       {{"forgingId", "FG00001"}, {"gearId", "G0002"}, {"consumedGearInstanceIds", "[]"}},
       "Error_InvalidParameter"},  // nothing consumed
      {"ForgingItem", {{"forgingId", "FI00001"}, {"numToForge", 1}}},
      {"Gacha", {{"poolId", "G00001"}, {"numOfDraw", 1}}},
      {"InitPlayerData", {{"playerId", customId}, {"authType", "Guest"}}},
      {"LinkPlayerAccount", {{"authType", "GooglePlayGames"}, {"thirdPartyId", "nobody"}}},
      {"ManualRefreshDispatchMission", TestJson::object()},
      {"ManualRefreshStoreItem", {{"storeId", "S00001"}}},
      {"MythosBreakthrough", {{"mythosInstanceId", "M_none"}, {"consumedMythosInstanceIds", "[]"}}},
      {"MythosLvBreakthrough", {{"mythosInstanceId", "M_none"}}},
      {"PlayerLvBreakthrough", TestJson::object()},
      {"RaidDungeon", {{"dungeonId", "MQ_1_1_1"}, {"numOfRaid", 1}}},
      {"RefreshDispatchMission", TestJson::object()},
      {"RefreshLoginBonus", TestJson::object()},
      {"RefreshQuest", TestJson::object()},
      {"RefreshStore", TestJson::object()},
      {"RemedyLoginBonus", {{"loginBonusId", "LB00001"}}},
      {"RemoveExpiredMail", {{"mailIds", "null"}}},
      {"ResetDungeonRunScore", {{"dungeonGroupId", "DR01"}}},
      {"SetPlayerName", {{"playerName", "Vesper"}}},
      {"StartDispatchMission", {{"dispatchMissionInfoId", "DMI00001"}, {"characterId", "[\"Char_1\"]"}}},
      {"SwapAllGear", {{"teamId", "0"}, {"swapPosA", 2}, {"swapPosB", 4}}},
      {"UnlockCharacter", {{"characterId", "Char_4"}}},
      {"UpdatePlayerTutorial", {{"tutorial", tutorial.dump()}}},
      {"UpdateQuestAchievementProgress", {{"tasks", TestJson{{"FinishAnyDungeon", 1}}.dump()}}},
      {"UpdateRefreshItem", TestJson::object()},
      {"UpgradeGear", {{"gearInstanceId", "gear_none"}, {"consumedItems", "[]"}}},
      {"UpgradeMythosLv", {{"mythosInstanceId", "M_none"}, {"consumedItems", "[]"}}},
  };
}

// One call of every first-generation route, as its client sends it; `character` is one of the account's.
std::vector<Operation> RouteCalls(int character) {
  const TestJson none = TestJson::array();
  return {
      {"CancelDispatchMission", {{"missionId", 1}}},
      {"ChangeDisplayName", {{"displayName", "Vesper"}}},
      {"CharacterAddExp",
       {{"characterID", 1}, {"items", {{"100003", 3}}}},
       "Error_InvalidParameter"},  // no game character linked
      {"CharacterCardLevelUp", {{"characterID", 1}, {"cardID", 1}}, "Error_InvalidParameter"},
      {"CharacterLimitBreak", {{"characterID", 1}}},
      {"CheckNewDateLogin", TestJson::object()},
      {"ClaimGift", {{"GIFTIDLIST", {1}}, {"USERGIFTIDLIST", none}}},
      {"EnterDungeonStage", {{"stageID", "MQ_1_1_1"}}, "Error_InvalidParameter"},  // no enemies in the sample tables
      {"FinishDispatchMission", {{"missionId", 1}}},
      {"GearAddExp", {{"gearId", "gear_none"}, {"consumingGearIds", {"gone"}}}},
      {"GetAnnouncementList", TestJson::object()},
      {"GetBonusLoginData", TestJson::object()},
      {"GetDispatchMissionConfigData", TestJson::object()},
      {"GetDispatchMissionData", TestJson::object()},
      {"GetItemData", TestJson::object()},
      {"GetMails", TestJson::object()},
      {"GetPlayerInfo", TestJson::object()},
      {"GetShopData", {{"shopIDs", {"S00001"}}}},
      {"RefreshDispatchMission", {{"missionId", 1}}},
      {"SaveGearsLocking", {{"lockingGearIds", none}, {"unlockingGearIds", none}}},
      {"SaveTeam", {{"playerTeam", {{"1", {{{"position", 0}, {"characterId", character}}}}}}}},
      {"SetCharacterGears",
       {{"charId", 1},
        {"charGearIds", none},
        {"modifiedGearIds", none},
        {"lockingGearIds", none},
        {"unlockingGearIds", none}}},
      {"SetPlayerSetting", {{"gearAutoLock", 1}}},
      {"SetTutorialState", {{"step", 1}}},
      {"ShopIAPPurchaseProduct",
       {{"recordID", "R_none"},
        {"shopID", "S00001"},
        {"productID", "P_none"},
        {"productIdentifier", "none"},
        {"transactionIdentifier", "none"},
        {"transactionReceipt", "none"}}},
      {"ShopPurchaseProduct",
       {{"recordID", "R_none"}, {"shopID", "S00001"}, {"productID", "P_none"}, {"currencyType", 1}, {"currencyID", 1}}},
      {"ShopRefresh", {{"shopID", "S00001"}, {"rewardAD", 0}}},
      {"StartDispatchMission", {{"missionId", 1}, {"characterIds", {1}}, {"itemUsedIds", none}}},
  };
}

// The names registered but not in the calls, and the calls of names not registered.
std::string Unmatched(const std::vector<std::string>& registered, const std::vector<Operation>& calls) {
  std::set<std::string> called;
  for (const Operation& call : calls) called.insert(call.name);
  std::string unmatched;
  for (const std::string& name : registered) {
    if (!called.erase(name)) unmatched += " registered without a call: " + name + ";";
  }
  for (const std::string& name : called) unmatched += " a call of no registered operation: " + name + ";";
  return unmatched;
}

class EveryOperationTest : public ServerHarness {};

TEST_F(EveryOperationTest, EveryCloudFunctionAnswersACallWithTheParametersItReads) {
  const std::string customId = "guest-" + engine::NewGuidText();
  const std::vector<Operation> calls = CloudFunctionCalls(customId);
  EXPECT_EQ(Unmatched(FunctionNames(), calls), "");
  LogIn(customId);
  for (const Operation& call : calls) {
    const Reply reply = Function(call.name, call.parameters);
    const TestJson refusal = reply.Refusal();
    if (refusal.is_null()) {
      EXPECT_EQ(reply.status, 200) << call.name << ": " << reply.body.dump();
      EXPECT_FALSE(reply.body["functionResult"].is_null()) << call.name << ": " << reply.body.dump();
    } else if (*call.refusal) {
      EXPECT_EQ(refusal.value("errorMessage", ""), call.refusal) << call.name << ": " << refusal.dump();
    } else {
      EXPECT_NE(refusal.value("errorMessage", ""), "Error_InvalidParameter") << call.name << ": " << refusal.dump();
      EXPECT_NE(refusal.value("errorCode", 0), static_cast<int>(PC::ErrorCode::SessionTokenInvalid))
          << call.name << ": " << refusal.dump();
    }
    if (refusal.is_null() && *call.refusal) ADD_FAILURE() << call.name << " was to be refused with " << call.refusal;
  }
}

TEST_F(EveryOperationTest, EveryFirstGenerationRouteAnswersACallWithTheBodyItReads) {
  // The routes that grow the game's characters and gear name its player and session, as the client sends them.
  LogIn();
  const std::string user = "KorvexDev1-EveryRoute-" + engine::NewGuidText();
  ASSERT_EQ(
      Post("/identity/SignUp", {{"ClientId", kFirstGenerationClient}, {"Username", user}, {"Password", "s3cretpassw0"}})
          .status,
      200);
  const Reply auth =
      Post("/identity/InitiateAuth", {{"ClientId", kFirstGenerationClient},
                                      {"AuthFlow", "USER_PASSWORD_AUTH"},
                                      {"AuthParameters", {{"USERNAME", user}, {"PASSWORD", "s3cretpassw0"}}}});
  ASSERT_EQ(auth.status, 200) << auth.body.dump();
  const std::string token = auth.body["AuthenticationResult"]["IdToken"].get<std::string>();
  // The main server tells where the route listener is.
  auto told = http->Get("/lambda/");
  ASSERT_TRUE(told);
  const std::string base = TestJson::parse(told->body)["apiBase"].get<std::string>();
  httplib::Client routes("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto send = [&](const std::string& name, TestJson body) {
    body["playerId"] = playerId;
    body["sessionToken"] = ticket;
    httplib::Request request;
    request.method = "GET";
    request.path = "/lambda/Dev/" + name;
    request.set_header("Authorization", token);
    request.set_header("Content-Type", "application/json");
    request.body = body.dump();
    return routes.send(request);
  };
  auto info = send("GetPlayerInfo", TestJson::object());
  ASSERT_TRUE(info);
  const TestJson roster = TestJson::parse(TestJson::parse(info->body)["body"].get<std::string>())["characters"];
  ASSERT_FALSE(roster.empty());
  const std::vector<Operation> calls = RouteCalls(roster[0]["id"].get<int>());
  EXPECT_EQ(Unmatched(FirstGeneration::RouteNames(), calls), "");
  for (const Operation& call : calls) {
    auto result = send(call.name, call.parameters);
    ASSERT_TRUE(result) << call.name;
    ASSERT_EQ(result->status, 200) << call.name << ": " << result->body;
    const TestJson envelope = TestJson::parse(result->body);
    EXPECT_NE(envelope["statusCode"], 404) << call.name << ": " << result->body;
    const TestJson body = TestJson::parse(envelope["body"].get<std::string>());
    if (*call.refusal) {
      EXPECT_EQ(body.value("message", ""), call.refusal) << call.name << ": " << result->body;
    } else {
      EXPECT_NE(body.value("message", ""), "Error_InvalidParameter") << call.name << ": " << result->body;
    }
  }
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
