// The services against a client that sends what the game never would: values nested past any record,
// fields of the wrong type. Each is refused with a short reason, and the next call is answered as usual.
#include <string>

#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "server/ClientJson.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class HostileClientTest : public ServerHarness {};

std::string NestedArrays(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A record parameter of 200,000 nested arrays (400 KB, under the body limit) is refused as unreadable: the
// services used to write it back out as text before reading it, recursing once a level until the stack gave
// out. The same inside the request body itself is refused before any function runs.
TEST_F(HostileClientTest, ValuesNestedPastAnyRecordAreRefusedAndTheNextCallIsAnswered) {
  LogIn();
  const std::string deep = NestedArrays(200000);
  const std::vector<std::pair<std::string, TestJson>> calls = {
      {"UpdatePlayerTutorial", {{"tutorial", deep}}},
      {"EditTeam", {{"team", deep}}},
      {"EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", deep}}},
      {"EquipTeamGears", {{"teamId", "T1"}, {"gearEquippeds", deep}}},
  };
  for (const auto& [name, parameters] : calls) {
    const Reply reply = Function(name, parameters);
    ASSERT_EQ(reply.status, 400) << name;
    EXPECT_EQ(reply.Refusal()["errorMessage"], "Error_InvalidParameter") << name;
    EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":["T_1"]})"}}).status, 200)
        << "after " << name;
  }

  // Nesting within the bound still reads: an unknown field the record skips.
  const std::string shallow = R"({"tutiorialCompleted":["T_2"],"extra":)" + NestedArrays(kMaximumNesting - 2) + "}";
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", shallow}}).status, 200);
  const std::string over = R"({"tutiorialCompleted":["T_3"],"extra":)" + NestedArrays(kMaximumNesting) + "}";
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", over}}).Refusal()["errorMessage"], "Error_InvalidParameter");
  EXPECT_EQ(PlayerData({"tutorial"})["tutorial"]["tutiorialCompleted"], TestJson::array({"T_1", "T_2"}));

  // In the body: as a raw parameter value, and in a log-in.
  const std::string body = R"({"sessionTicket":")" + ticket + R"(","functionName":"UpdatePlayerTutorial",)" +
                           R"("functionParameter":{"sessionToken":")" + ticket + R"(","playerId":")" + playerId +
                           R"(","tutorial":)" + deep + "}}";
  auto function = http->Post("/backend/" + title + "/function", body, "application/json");
  ASSERT_TRUE(function);
  EXPECT_EQ(function->status, 400);
  EXPECT_EQ(TestJson::parse(function->body)["errorMessage"], "The request nests too deeply");
  auto login =
      http->Post("/backend/" + title + "/login/custom-id",
                 R"({"customId":"guest-deep-0001","createAccount":true,"x":)" + deep + "}", "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
  EXPECT_EQ(TestJson::parse(login->body)["errorMessage"], "The request nests too deeply");
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":[]})"}}).status, 200);
}

// A field of the wrong type is a 400 with a short reason, never a 500 that carries the exception's text.
TEST_F(HostileClientTest, AFieldOfTheWrongTypeIsABadRequestWithAShortReason) {
  LogIn();
  const std::vector<std::pair<std::string, TestJson>> requests = {
      {"/backend/" + title + "/login/custom-id", {{"customId", "guest-typed-0001"}, {"createAccount", "yes"}}},
      {"/backend/" + title + "/login/custom-id", {{"customId", "guest-typed-0001"}, {"createAccount", 1}}},
      {"/backend/" + title + "/link/game-services",
       {{"sessionTicket", ticket}, {"serverAuthCode", "x"}, {"forceLink", "true"}}},
  };
  for (const auto& [path, body] : requests) {
    auto result = http->Post(path, body.dump(), "application/json");
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 400) << path << " " << body.dump();
    EXPECT_FALSE(result->has_header("EXCEPTION_WHAT")) << path;
    const TestJson answer = TestJson::parse(result->body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << result->body;
    EXPECT_EQ(answer["code"], 1000);
    EXPECT_EQ(answer["errorMessage"].get<std::string>().find("json"), std::string::npos) << answer.dump();
  }
  // Absent, the flag is false: the log-in finds no account and makes none.
  auto absent = http->Post("/backend/" + title + "/login/custom-id", TestJson{{"customId", "guest-typed-0002"}}.dump(),
                           "application/json");
  ASSERT_TRUE(absent);
  EXPECT_EQ(TestJson::parse(absent->body)["errorMessage"], "The account does not exist");
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
