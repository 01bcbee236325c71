// The records that travel between the client and its backends: what a reply that names few keys reads
// as, and how the records the client sends are written.
#include <gtest/gtest.h>

#include "backend/PlayfabManager.h"
#include "backend/records/BackendRecords.h"
#include "platform/reflect/Json.h"

namespace Ulmar::Korvex {
namespace {

TEST(BackendRecordsTest, AReplyWithoutKeysReadsAsTheConstructorsValues) {
  // An extra key reads as if it were not there.
  const std::string empty = R"({"unknownKey": [1, 2, 3]})";
  auto gacha = engine::FromJson<GachaResponse>(empty);
  // Containers come out empty, while gachaHistory is a pointer and comes out null, so code that
  // reads a reply has to test it first.
  EXPECT_TRUE(gacha.result.empty());
  EXPECT_EQ(gacha.gachaHistory, nullptr);
  auto gears = engine::FromJson<EquipTeamGearsResponse>(empty);
  EXPECT_TRUE(gears.gearEquippeds.empty());
  EXPECT_TRUE(gears.updatedGearDict.empty());
  auto swap = engine::FromJson<SwapAllGearResponse>(empty);
  EXPECT_TRUE(swap.updatedGearEquipped.empty());
  EXPECT_TRUE(swap.updatedInstanceIdEquipDict.empty());
  auto finish = engine::FromJson<FinishDungeonResponseExtraData>(empty);
  EXPECT_TRUE(finish.chosenStoryLines.empty());
  auto bought = engine::FromJson<BuyItemFromIAPResponse>(empty);
  // The optional fields keep a missing key apart from a key with an empty list. The purchase
  // handling relies on this for a reply without its cost.
  EXPECT_FALSE(bought.cost.has_value());
  EXPECT_FALSE(bought.gifts.has_value());
  EXPECT_FALSE(bought.amount.has_value());
  EXPECT_FALSE(bought.newRequest);
  EXPECT_FALSE(engine::FromJson<RaidDungeonResponse>(empty).raidReward.has_value());
  EXPECT_FALSE(engine::FromJson<RefreshQuestResponse>(empty).dailyQuestLastRefreshDate.has_value());
  // The default is the constructor's 1, not the zero a plain number would suggest.
  EXPECT_EQ(engine::FromJson<UpgradeGearExpSource>(empty).amount, 1);
}

TEST(BackendRecordsTest, AListReadsAsExactlyTheEntriesItHolds) {
  auto reply = engine::FromJson<EquipTeamGearsResponse>(
      R"({"gearEquippeds": [{"pos": 1, "gearInstanceId": "G-1", "gearType": 0},
                            {"pos": 4, "gearInstanceId": "G-2", "gearType": 1}],
          "updatedGearDict": {"G-1": "T1"}})");
  // The size is checked because entries must replace, not follow, whatever a list starts with.
  ASSERT_EQ(reply.gearEquippeds.size(), 2u);
  EXPECT_EQ(reply.gearEquippeds[0].gearInstanceId, "G-1");
  EXPECT_EQ(reply.gearEquippeds[1].pos, 4);
  EXPECT_EQ(reply.updatedGearDict.size(), 1u);
}

// A won battle on a stage of two achievements, the first met, no story choice.
TEST(BackendRecordsTest, TheBattleOutcomeIsWrittenInDeclarationOrder) {
  FinishDungeonResult result;
  result.dungeonResult = PlayfabConstants::DungeonResult::win;
  result.normalOneTimeRewarded = true;
  result.achievement1Achieved = true;
  result.team = std::make_shared<PlayfabPlayer::Team>();
  result.team->teamId = "T1";
  // The team's own text is spliced into the expected string, so this test depends only on the
  // order of the result's fields.
  const std::string team = engine::ToJson(*result.team);
  // The enum is written as its number, here win as 0. The unset dungeonId and story lines are
  // written as null, whereas the unset snapshot is an empty string.
  EXPECT_EQ(engine::ToJson(result),
            R"({"dungeonId":null,"dungeonResult":0,"normalOneTimeRewarded":true,"achievement1Achieved":true,)"
            R"("achievement2Achieved":false,"achievement3Achieved":false,"team":)" +
                team + R"(,"snapshot":"","chosenStoryLines":null})");
}

TEST(BackendRecordsTest, TheRequestsTheClientBuildsHoldTheirValues) {
  // The request fills in the application's version by itself.
  EXPECT_EQ(engine::ToJson(EntryRequest()), R"({"appVersion":")" + PlayfabManager::ApplicationVersion() + R"("})");

  GetPlayerDataAZRequest request("P-1", {"gachaHistory", "team"});
  EXPECT_EQ(request.playerId, "P-1");
  // The keys go in as a list but are held as one JSON text, which is how they are sent.
  EXPECT_EQ(request.keys, R"(["gachaHistory","team"])");

  auto gear = std::make_shared<PlayfabPlayer::Gear>();
  CreatePlayerGearInventoryResponse made("G00001", "G-9", gear);
  EXPECT_EQ(made.gearId, "G00001");
  EXPECT_EQ(made.itemInstanceId, "G-9");
  // This compares pointers: the response holds the same gear object, not a copy.
  EXPECT_EQ(made.gear, gear);
}

TEST(BackendRecordsTest, TheErrorBodyIsReadFromABackendErrorsMessage) {
  // The JSON body sits behind a plain-text prefix, so the reader must find the object inside the
  // message before parsing it.
  BackendError error{2001, R"(Cloud script error: {"errorCode": 2001, "errorMessage": "Error_CurrencyNotEnough"})",
                     "report"};
  auto body = GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(error);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->errorCode, 2001);
  EXPECT_EQ(body->errorMessage, "Error_CurrencyNotEnough");
  // An empty message holds no body, so the result is null and callers must test it.
  EXPECT_FALSE(GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(BackendError{0, "", "no reply"}));
  // Both braces are present but in the wrong order, so there is no span between them to parse.
  EXPECT_FALSE(GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError("} only a closing brace {"));
}

}  // namespace
}  // namespace Ulmar::Korvex
