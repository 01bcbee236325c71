// The identity provider and the first-generation API of the local services, called over HTTP as the
// first-generation client calls them.
#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>

#include "ServerHarness.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"
#include "rules/character/ExperienceCap.h"
#include "server/identity/IdentityProvider.h"

namespace Ulmar::Korvex::Server {
namespace {

// The identity calls of these tests send this as ClientId. Another id is refused with
// ResourceNotFoundException, so a change here must match what the services accept.
constexpr const char* kClient = "k0rvex1stgen0c11ent0000000";

// Drives the services over HTTP the way the client does: sign up, log in for tokens, then send the
// id token with each route call. Identity calls go to the main server, route calls to a second
// listener whose port the main server tells. Most tests read an account before and after a call
// and compare, and some open the SQLite files under `home` to see what was stored.
class FirstGenerationTest : public ServerHarness {
 protected:
  Reply Identity(const std::string& action, const TestJson& body) { return Post("/identity/" + action, body); }

  Reply SignUp(const std::string& user, const std::string& password) {
    return Identity("SignUp", {{"ClientId", kClient}, {"Username", user}, {"Password", password}});
  }
  Reply PasswordAuth(const std::string& user, const std::string& password) {
    return Identity("InitiateAuth", {{"ClientId", kClient},
                                     {"AuthFlow", "USER_PASSWORD_AUTH"},
                                     {"AuthParameters", {{"USERNAME", user}, {"PASSWORD", password}}}});
  }
  // Same InitiateAuth action as the password log-in. AuthFlow chooses between them, and
  // AuthParameters then carries a refresh token in place of a name and password.
  Reply RefreshAuth(const std::string& refreshToken) {
    return Identity("InitiateAuth", {{"ClientId", kClient},
                                     {"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                     {"AuthParameters", {{"REFRESH_TOKEN", refreshToken}}}});
  }
  // A signed-up and logged-in user's tokens.
  TestJson NewUser(const std::string& user = "KorvexDev1-ALinuxPlayer-" + engine::NewGuidText()) {
    // These are EXPECT checks because a function that returns a value cannot use GoogleTest's
    // ASSERT macros. After a failed sign-up or log-in the function still runs on and returns
    // whatever the reply held, so read the first failure reported, not the later ones. The GUID in
    // the default name lets one test make several users without a name clash.
    EXPECT_EQ(SignUp(user, "s3cretpassw0").status, 200);
    Reply auth = PasswordAuth(user, "s3cretpassw0");
    EXPECT_EQ(auth.status, 200) << auth.body.dump();
    return auth.body["AuthenticationResult"];
  }

  // A route as the client sends it: a GET with a body and the id token as it is.
  struct RouteReply {
    // The HTTP status, which stays 0 when no answer came at all. It is not the route's own result:
    // a refused purchase has `statusCode` 400 in the envelope, while a bad token shows here as
    // 401.
    int status = 0;
    TestJson envelope;
    // The envelope carries the route's answer as JSON text inside a string, hence the second
    // parse. Call this only on a reply whose envelope has a string `body`. It returns a new value
    // each time, so keep the result in a variable before holding references into it.
    TestJson Body() const { return TestJson::parse(envelope["body"].get<std::string>()); }
  };
  // Sends one route call and returns both layers of its answer. The request is built by hand so
  // that a GET can carry a JSON body, and the token goes into Authorization without a scheme word
  // before it.
  RouteReply Route(const std::string& route, const std::string& token, const TestJson& body = TestJson::object()) {
    httplib::Headers headers{{"Authorization", token}};
    httplib::Request request;
    request.method = "GET";
    request.path = "/lambda/Dev/" + route;
    request.headers = headers;
    request.body = body.dump();
    request.set_header("Content-Type", "application/json");
    // The main server tells where the route listener is.
    auto told = http->Get("/lambda/");
    // With no answer from the main server the port is unknown, so the caller gets a reply of
    // status 0 and a null envelope, the same as when the route listener itself does not answer
    // below.
    if (!told) return {};
    const std::string base = TestJson::parse(told->body)["apiBase"].get<std::string>();
    // The last colon is the one before the port, so an earlier colon in the text does no harm: a
    // base ending in ":8123" gives 8123. std::stoi stops at the first character that is not a
    // digit.
    const size_t colon = base.rfind(':');
    httplib::Client client("127.0.0.1", std::stoi(base.substr(colon + 1)));
    auto result = client.send(request);
    if (!result) return {};
    // Parsing with exceptions off turns a body that is not JSON into a discarded value instead of
    // a throw, so a test can still check the status of such a reply.
    return {result->status, TestJson::parse(result->body, nullptr, false)};
  }
  // What an account holds, as the routes tell it: its wallet and items, and its record of shop S00001.
  std::string Snapshot(const std::string& token) {
    // Two snapshots are compared as text to show that a refused call changed nothing. Only what
    // these two routes report is covered, and the account must be able to see shop S00001, since
    // the first entry of the list is read without a check.
    return Route("GetPlayerInfo", token).Body().dump() +
           Route("GetShopData", token, {{"shopIDs", {"S00001"}}}).Body()["shopDatas"][0]["record"].dump();
  }
};

// Checks the refusals through the service first, then opens the pool's database file to see what a
// sign-up leaves on disk.
TEST_F(FirstGenerationTest, SignUpKeepsOnlyASaltedSlowHashAndRefusesTakenOrWeakNames) {
  Reply made = SignUp("pilot", "correct-horse");
  ASSERT_EQ(made.status, 200) << made.body.dump();
  EXPECT_FALSE(made.body["UserSub"].get<std::string>().empty());
  EXPECT_EQ(SignUp("pilot", "another-password").body["__type"], "UsernameExistsException");
  // Seven characters are too few for a password. The name is a fresh one, so the refusal cannot
  // come from a name already taken.
  EXPECT_EQ(SignUp("short", "1234567").body["__type"], "InvalidPasswordException");
  // The password is long enough here, which leaves the space in the name as the reason for the
  // refusal.
  EXPECT_EQ(SignUp("has space", "long-enough").body["__type"], "InvalidParameterException");
  EXPECT_EQ(Identity("SignUp", {{"ClientId", "other"}, {"Username", "x"}, {"Password", "long-enough"}}).body["__type"],
            "ResourceNotFoundException");

  // SQLiteCpp opens a database read-only unless told otherwise, so this look into the running
  // server's file cannot change it.
  SQLite::Database pool((home / "identity-pool.sqlite3").string());
  SQLite::Statement row(pool, "SELECT salt, hash, iterations FROM users WHERE user_name = 'pilot'");
  ASSERT_TRUE(row.executeStep());
  // The lengths fit a salt of 16 bytes and a hash of 32 bytes written in hex, the same form as the
  // row inserted by the next test.
  EXPECT_EQ(row.getColumn(0).getString().size(), 32u);
  EXPECT_EQ(row.getColumn(1).getString().size(), 64u);
  // A lower bound, so raising the number of rounds keeps the test passing and lowering it below
  // 100000 fails it.
  EXPECT_GE(row.getColumn(2).getInt(), 100000);
  // Looks for the password as a piece of either column, so a hash or salt that merely had the
  // password joined to it would be found too.
  SQLite::Statement plain(pool,
                          "SELECT count(*) FROM users WHERE hash LIKE '%correct-horse%' OR salt LIKE "
                          "'%correct-horse%'");
  ASSERT_TRUE(plain.executeStep());
  EXPECT_EQ(plain.getColumn(0).getInt(), 0);
}

// A user that an earlier build stored, with its salt, hash and count of rounds as they stand in the pool, still
// logs in with its password and no other.
TEST_F(FirstGenerationTest, AUserStoredBeforeLogsInWithItsPassword) {
  // A sign-up that went through proves that the pool's file and its users table exist. The insert
  // below needs both, because OPEN_READWRITE without OPEN_CREATE does not make a missing file.
  ASSERT_EQ(SignUp("opener", "opens-the-pool").status, 200);
  {
    // The inner block closes this connection before the log-ins, so the test holds nothing open on
    // the file while the server reads the new row.
    SQLite::Database pool((home / "identity-pool.sqlite3").string(), SQLite::OPEN_READWRITE);
    // The row has 1000 rounds where a new sign-up has at least 100000. Logging in therefore works
    // only if the check uses the count stored with the user and not the present one.
    pool.exec(
        "INSERT INTO users (user_name, subject, salt, hash, iterations) VALUES ('veteran', "
        "'0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0', '00112233445566778899aabbccddeeff', "
        "'9c18e959af46def075c1d9ff8822bfaa290aaab5d407b80b9fbe911b7a633cdb', 1000)");
  }
  EXPECT_EQ(PasswordAuth("veteran", "stored-before-2026").status, 200);
  EXPECT_EQ(PasswordAuth("veteran", "stored-before-2025").body["__type"], "NotAuthorizedException");
}

// Follows one subject from sign-up to GetUser, and shows that the tokens are not interchangeable.
TEST_F(FirstGenerationTest, PasswordLogInGivesThreeTokensAndTheSubjectThroughTheAccessToken) {
  const std::string sub = SignUp("pilot", "correct-horse").body["UserSub"].get<std::string>();
  EXPECT_EQ(PasswordAuth("pilot", "wrong-horse").body["__type"], "NotAuthorizedException");
  // An unknown user gets the same answer as a wrong password.
  EXPECT_EQ(PasswordAuth("nobody", "correct-horse").body, PasswordAuth("pilot", "wrong-horse").body);

  Reply auth = PasswordAuth("pilot", "correct-horse");
  ASSERT_EQ(auth.status, 200);
  const TestJson tokens = auth.body["AuthenticationResult"];
  for (const char* key : {"IdToken", "AccessToken", "RefreshToken"})
    EXPECT_FALSE(tokens[key].get<std::string>().empty());

  // GetUser takes no user name: the access token alone tells whose attributes to return, and the
  // `sub` found must be the UserSub that sign-up gave.
  Reply user = Identity("GetUser", {{"AccessToken", tokens["AccessToken"]}});
  ASSERT_EQ(user.status, 200);
  EXPECT_EQ(user.body["UserAttributes"][0]["Name"], "sub");
  EXPECT_EQ(user.body["UserAttributes"][0]["Value"], sub);
  // The id token is not an access token, nor the other way round.
  EXPECT_EQ(Identity("GetUser", {{"AccessToken", tokens["IdToken"]}}).body["__type"], "NotAuthorizedException");
  // The access token is genuine, yet the route answers 401 as HTTP status, which is where a failed
  // token check shows, and not as a statusCode in the envelope.
  EXPECT_EQ(Route("GetPlayerInfo", tokens["AccessToken"].get<std::string>()).status, 401);
}

// A refresh replaces the refresh token as well. A client must store the new one, since the old one
// is refused from then on.
TEST_F(FirstGenerationTest, ARefreshTokenIsGoodForOneRefreshThatGivesAllThreeTokens) {
  const TestJson first = NewUser();
  Reply renewed = RefreshAuth(first["RefreshToken"].get<std::string>());
  ASSERT_EQ(renewed.status, 200) << renewed.body.dump();
  const TestJson second = renewed.body["AuthenticationResult"];
  EXPECT_NE(second["RefreshToken"], first["RefreshToken"]);
  // The renewed id token is tried on a real route, because a token that is merely different would
  // not prove that it is accepted.
  EXPECT_EQ(Route("GetPlayerInfo", second["IdToken"].get<std::string>()).envelope["statusCode"], 200);
  // The first token was good a moment ago, so this refusal comes from its having been used.
  EXPECT_EQ(RefreshAuth(first["RefreshToken"].get<std::string>()).body["__type"], "NotAuthorizedException");
  EXPECT_EQ(RefreshAuth("").body["__type"], "NotAuthorizedException");
}

// Separates two kinds of failure: a bad token stops the call at the HTTP level, while a good token
// with an unknown route name gets a normal envelope that says 404.
TEST_F(FirstGenerationTest, EveryRouteChecksTheIdToken) {
  const TestJson tokens = NewUser();
  for (const std::string& token :
       {std::string(), std::string("forged.123.abc"), tokens["IdToken"].get<std::string>() + "x"}) {
    // The tokens tried are none at all, an invented one, and a real one with a single character
    // added, which shows that a token is not accepted for a good beginning.
    RouteReply reply = Route("GetMails", token);
    EXPECT_EQ(reply.status, 401) << token;
    EXPECT_FALSE(reply.envelope.contains("statusCode"));
  }
  RouteReply unknown = Route("NoSuchRoute", tokens["IdToken"].get<std::string>());
  EXPECT_EQ(unknown.status, 200);
  EXPECT_EQ(unknown.envelope["statusCode"], 404);
  EXPECT_TRUE(unknown.envelope["body"].is_string());
}

// Claims a mail twice and follows the wallet: the first claim pays and marks the mail as received,
// and the second succeeds but pays nothing.
TEST_F(FirstGenerationTest, MailsListTheTableAndEachPaysOnce) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const TestJson before = Route("GetPlayerInfo", token).Body();
  TestJson mails = Route("GetMails", token).Body()["publicMails"];
  ASSERT_FALSE(mails.empty());
  EXPECT_EQ(mails[0]["id"], 1);
  EXPECT_FALSE(mails[0]["isReceived"].get<bool>());
  // A mail is sent in words, the game's English texts of its terms (the services know no account's language);
  // a term the texts lack is sent as it stands.
  EXPECT_EQ(mails[0]["title"], "Welcome, Commander");
  EXPECT_EQ(mails[0]["description"], "Your first supplies.");
  EXPECT_EQ(mails[0]["sender"], "Mail/MailSender_Mail/Sender_Command");
  // A mail of several rewards names the pack among the item icons.
  EXPECT_EQ(mails[0]["icon"], "ItemIcon_Pack");

  // Id 999 is sent along with a real one. The reply lists only mail 1 as received, so an id that
  // cannot be claimed is left out and does not fail the whole claim.
  RouteReply claim = Route("ClaimGift", token, {{"GIFTIDLIST", {1, 999}}, {"USERGIFTIDLIST", TestJson::array()}});
  ASSERT_EQ(claim.envelope["statusCode"], 200) << claim.envelope.dump();
  const TestJson paid = claim.Body();
  EXPECT_EQ(paid["receivedGiftIDList"], TestJson::array({1}));
  // The welcome mail carries 300 paid crystals and 30000 coins.
  EXPECT_EQ(paid["newDiamond"], before["playerCrystal"].get<int>() + 300);
  EXPECT_EQ(paid["newCoin"], before["playerCoin"].get<int>() + 30000);
  // In these replies itemType 1 is crystals, 2 is coins, 4 is a material and 7 a boosting item.
  // The wallet's `items` are keyed by type and number, as in "4:100001".
  EXPECT_EQ(paid["rewards"][0]["itemType"], 1);
  EXPECT_TRUE(Route("GetMails", token).Body()["publicMails"][0]["isReceived"].get<bool>());

  // A repeated claim is not an error: it gives an empty list and the unchanged wallet. A client
  // that lost the first reply can ask again without being paid twice.
  const TestJson again = Route("ClaimGift", token, {{"GIFTIDLIST", {1}}, {"USERGIFTIDLIST", TestJson::array()}}).Body();
  EXPECT_TRUE(again["receivedGiftIDList"].empty());
  EXPECT_EQ(again["newDiamond"], paid["newDiamond"]);
  // The id list must be an array. Text that looks like an id is refused with 400 in the envelope.
  EXPECT_EQ(Route("ClaimGift", token, {{"GIFTIDLIST", "1"}}).envelope["statusCode"], 400);
}

// Two accounts are used so that a value kept for the whole server instead of per account would
// show up in the second one.
TEST_F(FirstGenerationTest, SettingsTutorialAndGearLocksAreKeptPerAccount) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const std::string other = NewUser()["IdToken"].get<std::string>();
  EXPECT_EQ(Route("SetPlayerSetting", token, {{"gearAutoLock", 1}}).envelope["statusCode"], 200);
  // A value the setting does not take is refused, and the 1 set before it is still there when
  // GetPlayerInfo is read below.
  EXPECT_EQ(Route("SetPlayerSetting", token, {{"gearAutoLock", 7}}).envelope["statusCode"], 400);
  EXPECT_EQ(Route("SetTutorialState", token, {{"step", 3}}).envelope["statusCode"], 200);
  RouteReply locks =
      Route("SaveGearsLocking", token, {{"lockingGearIds", {"G1", "G2"}}, {"unlockingGearIds", TestJson::array()}});
  EXPECT_EQ(locks.Body()["lockedGearIds"], TestJson::array({"G1", "G2"}));
  // Each call changes the stored set and does not replace it: with G1 and G2 locked, unlocking G1
  // leaves G2, although G2 is not named in this call.
  locks = Route("SaveGearsLocking", token, {{"lockingGearIds", TestJson::array()}, {"unlockingGearIds", {"G1"}}});
  EXPECT_EQ(locks.Body()["lockedGearIds"], TestJson::array({"G2"}));

  const TestJson info = Route("GetPlayerInfo", token).Body();
  EXPECT_EQ(info["gearAutoLock"], 1);
  EXPECT_EQ(info["tutorialStep"], 3);
  EXPECT_EQ(Route("GetPlayerInfo", other).Body()["tutorialStep"], 0);
}

// A piece of gear has one wearer at a time. Putting it on another character takes it from the one
// before, and the reply's `characterGears` shows both sides of the move.
TEST_F(FirstGenerationTest, ACharactersWornGearLeavesOtherCharactersAndBadListsAreRefused) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  auto wear = [&](int charId, TestJson worn) {
    return Route("SetCharacterGears", token,
                 {{"charId", charId},
                  {"charGearIds", worn},
                  {"modifiedGearIds", worn},
                  {"lockingGearIds", {"G9"}},
                  {"unlockingGearIds", TestJson::array()}});
  };
  EXPECT_EQ(wear(45, {"G1", "G2"}).Body()["charGearIds"], TestJson::array({"G1", "G2"}));
  const TestJson moved = wear(47, {"G2"}).Body();
  // Both calls so far asked to lock G9, and the list still holds it once.
  EXPECT_EQ(moved["lockedGearIds"], TestJson::array({"G9"}));
  // G2 left character 45 for 47.
  EXPECT_EQ(moved["characterGears"]["45"], TestJson::array({"G1"}));
  EXPECT_EQ(moved["characterGears"]["47"], TestJson::array({"G2"}));
  // The lists are a repeated id, five ids, and one id of 80 characters. Character 45 took a list
  // before, so it is the list that is refused.
  for (const TestJson& bad : {TestJson::array({"G1", "G1"}), TestJson::array({"A", "B", "C", "D", "E"}),
                              TestJson::array({std::string(80, 'x')})}) {
    EXPECT_EQ(wear(45, bad).envelope["statusCode"], 400) << bad.dump();
  }
  // The list is a good one, so the refusal comes from the character id 0.
  EXPECT_EQ(wear(0, {"G1"}).envelope["statusCode"], 400);
}

// Positions in the list are checked as well as values, so adding a material to the sample tables
// shifts the entries and needs changes here.
TEST_F(FirstGenerationTest, TheItemTableListsTheTablesMaterialsAndUpgradeItemsAndANewAccountHoldsSome) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const TestJson table = Route("GetItemData", token).Body()["itemDataList"];
  // The fixture's two materials, under their numbers, with no growth of their own, then the four boosting
  // items of the dispatch board.
  ASSERT_EQ(table.size(), 6u) << table.dump();
  EXPECT_EQ(table[2]["type"], 7);
  EXPECT_FLOAT_EQ(table[2]["dispatchTime"].get<float>(), 0.15f);
  // The first generation numbers its items: the table's I100001 becomes id 100001, while the icon
  // keeps the full name.
  EXPECT_EQ(table[0]["id"], 100001);
  EXPECT_EQ(table[0]["type"], 4);
  EXPECT_EQ(table[0]["icon"], "I100001");
  EXPECT_EQ(table[0]["rarity"], 3);
  EXPECT_FALSE(table[0].contains("exp"));
  EXPECT_FALSE(Route("GetPlayerInfo", token).Body()["items"].empty());
}

// The clock is frozen half an hour before midnight GMT+8, so one hour forward crosses into the
// next day. Reading the bonus is also what claims it: GetBonusLoginData counts the day and pays,
// so the wallet must be read before its first call.
TEST_F(FirstGenerationTest, TheLoginBonusCountsEachDayOncePaysItAndStartsANewWeekAfterTheSeventh) {
  // 2025-12-28 23:30 GMT+8.
  engine::WallClock::Freeze(int64_t(1766935800) * 1000);
  const std::string user = "KorvexDev1-ALinuxPlayer-" + engine::NewGuidText();
  ASSERT_EQ(SignUp(user, "s3cretpassw0").status, 200);
  // Logs in again and returns a fresh id token. It is called after each jump of the clock, so that
  // the test does not depend on how long a token lasts.
  auto token = [&] {
    return PasswordAuth(user, "s3cretpassw0").body["AuthenticationResult"]["IdToken"].get<std::string>();
  };
  std::string id = token();
  const TestJson before = Route("GetPlayerInfo", id).Body();
  const int coinBefore = before["playerCoin"].get<int>(), crystalBefore = before["playerCrystal"].get<int>();

  TestJson first = Route("GetBonusLoginData", id).Body();
  ASSERT_TRUE(first.contains("todayClaimBonusData")) << first.dump();
  EXPECT_EQ(first["receivedBonusData"], TestJson::array({"2025-12-28"}));
  ASSERT_EQ(first["bonusLoginData"]["rewards"].size(), 7u);
  // Kept from the first reply to check that the second day pays what was announced for it.
  const TestJson dayTwo = first["bonusLoginData"]["rewards"]["2"]["reward"];
  ASSERT_FALSE(dayTwo.empty());
  EXPECT_EQ(first["todayClaimBonusData"]["reward"], first["bonusLoginData"]["rewards"]["1"]["reward"]);

  // Asked again the same day: counted already, nothing more to take.
  TestJson again = Route("GetBonusLoginData", id).Body();
  EXPECT_FALSE(again.contains("todayClaimBonusData"));
  EXPECT_EQ(again["receivedBonusData"].size(), 1u);

  // Past midnight GMT+8 the next day is counted and paid.
  engine::WallClock::AdvanceHours(1);
  id = token();
  TestJson second = Route("GetBonusLoginData", id).Body();
  EXPECT_EQ(second["receivedBonusData"], TestJson::array({"2025-12-28", "2025-12-29"}));
  EXPECT_EQ(second["todayClaimBonusData"]["reward"], dayTwo);
  // The wallet took day 1's and day 2's coins and crystals.
  int coins = 0, crystals = 0;
  // Adds up both days, counting only coin and crystal lines, because those are the ones that land
  // in the two wallet fields compared below.
  for (const TestJson& day : {first["todayClaimBonusData"]["reward"], dayTwo}) {
    for (const TestJson& line : day) {
      if (line["itemType"] == 2) coins += line["quantity"].get<int>();
      if (line["itemType"] == 1) crystals += line["quantity"].get<int>();
    }
  }
  const TestJson after = Route("GetPlayerInfo", id).Body();
  EXPECT_EQ(after["playerCoin"].get<int>(), coinBefore + coins);
  EXPECT_EQ(after["playerCrystal"].get<int>(), crystalBefore + crystals);
  // Each reply tells the wallet after its pay, as the gift claim does.
  EXPECT_EQ(second["newCoin"], after["playerCoin"]);
  EXPECT_EQ(second["newDiamond"], after["playerCrystal"]);
  // Asked again the same day, nothing more was paid.
  EXPECT_EQ(again["newCoin"], first["newCoin"]);
  EXPECT_EQ(again["newDiamond"], first["newDiamond"]);
  // If neither day paid coins or crystals, the wallet checks above would hold with nothing proved.
  // This makes sure there was something to pay.
  EXPECT_GT(coins + crystals, 0);

  // Runs through the rest of the week and one day beyond. The list of received days grows to 7 on
  // day 7, and on day 8 it holds 1 again, because a new week has begun.
  for (int day = 3; day <= 8; ++day) {
    engine::WallClock::AdvanceHours(24);
    id = token();
    // Read before the bonus call, which pays at once. An account without the material has no such
    // key, so the default 0 stands in for it.
    const int materialsBefore = Route("GetPlayerInfo", id).Body()["items"].value("4:100001", 0);
    TestJson reply = Route("GetBonusLoginData", id).Body();
    EXPECT_TRUE(reply.contains("todayClaimBonusData"));
    EXPECT_EQ(reply["receivedBonusData"].size(), day <= 7 ? size_t(day) : 1u) << day;
    if (day != 3) continue;
    // Day 3's five of I100001 come as the first generation holds them, material 100001, and go to that stock.
    const TestJson line = reply["todayClaimBonusData"]["reward"][0];
    EXPECT_EQ(line["itemType"], 4) << line.dump();
    EXPECT_EQ(line["itemID"], 100001);
    EXPECT_EQ(reply["bonusLoginData"]["rewards"]["3"]["reward"][0]["itemType"], 4);
    EXPECT_EQ(Route("GetPlayerInfo", id).Body()["items"].value("4:100001", 0), materialsBefore + 5);
  }
  // The frozen clock is static state shared by the whole process, so the tests that run after this
  // one need the system time back.
  engine::WallClock::UseSystem();
}

// The first-generation shops come from the store tables: the fixture's S00001 sells 10 of material I100001 for
// 100 coins (5 a period) and 60 of currency CUR80001 for 50 crystals (2 a period), refreshed for 10, then 20.
TEST_F(FirstGenerationTest, AShopListsItsProductsWithTheirPricesLimitsRewardsAndRecord) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  // An empty list of ids asks for all shops.
  const TestJson shops = Route("GetShopData", token, {{"shopIDs", TestJson::array()}}).Body()["shopDatas"];
  // The other first-generation shops are not in the fixture's tables.
  ASSERT_EQ(shops.size(), 1u) << shops.dump();
  const TestJson& shop = shops[0];
  EXPECT_EQ(shop["shopID"], "S00001");
  EXPECT_EQ(shop["bundleShop"], 0);
  EXPECT_EQ(shop["payRefreshLimit"], 3);
  // The price of a paid refresh is the base plus the step for each refresh already made: 10, then
  // 20, then 30, with `payRefreshLimit` allowing three.
  EXPECT_EQ(shop["refreshPriceBase"], 10);
  EXPECT_EQ(shop["refreshPricePerCount"], 10);
  EXPECT_GT(shop["nextRefreshTime"].get<int64_t>(), engine::WallClock::NowSeconds());
  EXPECT_EQ(shop["record"]["recordID"], shop["recordID"]);
  ASSERT_EQ(shop["product"].size(), 2u);
  const TestJson& material = shop["product"][0];
  EXPECT_EQ(material["productID"], "S00001_1");
  EXPECT_EQ(material["amount"], 5);
  EXPECT_EQ(material["price"], TestJson::array({{{"currency", 2}, {"id", 0}, {"price", 100}}}));
  // The material as the first generation holds it: type Material, its number.
  EXPECT_EQ(material["reward"][0]["itemType"], 4);
  EXPECT_EQ(material["reward"][0]["itemID"], 100001);
  EXPECT_EQ(material["reward"][0]["quantity"], 10);
  // Currency 1 is crystals and 2 is coins, the same numbers as the itemType of rewards.
  EXPECT_EQ(shop["product"][1]["price"][0]["currency"], 1);
  // Shops the tables lack are left out of the answer without a refusal, so a request of nothing
  // but unknown ids gets an empty list.
  EXPECT_EQ(Route("GetShopData", token, {{"shopIDs", {"S00020", "nope"}}}).Body()["shopDatas"], TestJson::array());
}

// One product is priced in coins and limited to 5 a period, the other in crystals and limited to
// 2. The test buys both up to their limits and checks that refusals in between cost nothing.
TEST_F(FirstGenerationTest, APurchasePaysItsPriceGrantsItsRewardsAndCountsToItsLimit) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const TestJson shop = Route("GetShopData", token, {{"shopIDs", {"S00001"}}}).Body()["shopDatas"][0];
  const std::string recordID = shop["recordID"].get<std::string>();
  // Buys one unit. With no record given it uses the shop's current one, and the refusal cases
  // below pass another to stand for a page that is out of date.
  auto buy = [&](const std::string& product, int currency, const std::string& record = "") {
    return Route("ShopPurchaseProduct", token,
                 {{"recordID", record.empty() ? recordID : record},
                  {"shopID", "S00001"},
                  {"productID", product},
                  {"currencyType", currency},
                  {"currencyID", 0}});
  };
  const TestJson before = Route("GetPlayerInfo", token).Body();
  RouteReply bought = buy("S00001_1", 2);
  ASSERT_EQ(bought.envelope["statusCode"], 200) << bought.envelope.dump();
  TestJson paid = bought.Body();
  EXPECT_EQ(paid["playerCoin"], before["playerCoin"].get<int>() - 100);
  EXPECT_EQ(paid["playerCrystal"], before["playerCrystal"]);
  // One purchase grants ten of the material, since the product's reward has quantity 10. The limit
  // counts purchases and not units, so the record's count is 1.
  EXPECT_EQ(paid["items"]["4:100001"], before["items"].value("4:100001", 0) + 10);
  EXPECT_EQ(paid["rewards"][0]["quantity"], 10);
  EXPECT_EQ(paid["record"]["record"]["S00001_1"]["count"], 1);
  // The record is the shop's own: the page reads the count back.
  EXPECT_EQ(Route("GetShopData", token, {{"shopIDs", {"S00001"}}})
                .Body()["shopDatas"][0]["record"]["record"]["S00001_1"]["count"],
            1);

  // Refusals change nothing.
  const std::string held = Snapshot(token);
  struct Refused {
    std::string product;
    int currency;
    std::string record;
    const char* term;
  };
  // Each case has one thing wrong: crystals offered for a product sold for coins, a record that is
  // not the current one, and a product the shop does not have.
  for (const Refused& refused : {Refused{"S00001_1", 1, "", "Error_InvalidCurrency"},
                                 Refused{"S00001_1", 2, "S00001@1", "Error_ShopRecordExpired"},
                                 Refused{"S00001_9", 2, "", "Error_ProductNotFound"}}) {
    RouteReply reply = buy(refused.product, refused.currency, refused.record);
    EXPECT_EQ(reply.envelope["statusCode"], 400) << refused.term;
    EXPECT_EQ(reply.Body()["message"], refused.term);
  }
  EXPECT_EQ(Snapshot(token), held);

  // Two of the crystal product a period: the third is over the limit.
  ASSERT_EQ(buy("S00001_2", 1).envelope["statusCode"], 200);
  // Two purchases at 50 crystals each make the 100 missing from the wallet.
  paid = buy("S00001_2", 1).Body();
  EXPECT_EQ(paid["playerCrystal"], before["playerCrystal"].get<int>() - 100);
  EXPECT_EQ(buy("S00001_2", 1).Body()["message"], "Error_PurchaseLimit");
  // Coins run out: 10000 pays for the first five, the limit stops the sixth before the price does.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(buy("S00001_1", 2).envelope["statusCode"], 200);
  EXPECT_EQ(buy("S00001_1", 2).Body()["message"], "Error_PurchaseLimit");
}

// A paid refresh starts a new record for the shop: the purchases are cleared, but the count of
// refreshes goes on and sets the next price.
TEST_F(FirstGenerationTest, APaidRefreshCostsMoreEachTimeEmptiesThePurchasesAndStopsAtItsLimit) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const TestJson shop = Route("GetShopData", token, {{"shopIDs", {"S00001"}}}).Body()["shopDatas"][0];
  // Something must have been bought first, or the empty purchase record after the refresh would
  // prove nothing.
  ASSERT_EQ(Route("ShopPurchaseProduct", token,
                  {{"recordID", shop["recordID"]},
                   {"shopID", "S00001"},
                   {"productID", "S00001_2"},
                   {"currencyType", 1},
                   {"currencyID", 0}})
                .envelope["statusCode"],
            200);
  // Read after the purchase, so that the differences below are the refresh prices alone.
  const int crystal = Route("GetPlayerInfo", token).Body()["playerCrystal"].get<int>();
  TestJson refreshed = Route("ShopRefresh", token, {{"shopID", "S00001"}, {"rewardAD", 0}}).Body();
  EXPECT_EQ(refreshed["playerCrystal"], crystal - 10);
  EXPECT_EQ(refreshed["shopData"]["record"]["refreshCount"], 1);
  EXPECT_TRUE(refreshed["shopData"]["record"]["record"].empty());
  refreshed = Route("ShopRefresh", token, {{"shopID", "S00001"}, {"rewardAD", 0}}).Body();
  // The differences are totals from the same starting amount: 10, then 10 + 20 = 30, then 10 + 20
  // + 30 = 60.
  EXPECT_EQ(refreshed["playerCrystal"], crystal - 30);
  refreshed = Route("ShopRefresh", token, {{"shopID", "S00001"}, {"rewardAD", 0}}).Body();
  EXPECT_EQ(refreshed["playerCrystal"], crystal - 60);
  const std::string held = Snapshot(token);
  // Three refreshes were paid, which is the shop's limit, so the fourth is refused for the limit.
  EXPECT_EQ(Route("ShopRefresh", token, {{"shopID", "S00001"}, {"rewardAD", 0}}).Body()["message"],
            "Error_RefreshLimit");
  EXPECT_EQ(Route("ShopRefresh", token, {{"shopID", "S00020"}, {"rewardAD", 0}}).Body()["message"],
            "Error_ShopNotFound");
  EXPECT_EQ(Snapshot(token), held);
}

TEST_F(FirstGenerationTest, AStorePurchaseWithAReceiptTheStoreDidNotIssueIsRefused) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  const TestJson shop = Route("GetShopData", token, {{"shopIDs", {"S00001"}}}).Body()["shopDatas"][0];
  // Taken after GetShopData has been called once, so anything that call sets up for the account is
  // already in the snapshot.
  const std::string held = Snapshot(token);
  const TestJson data = {{"purchaseToken", "made-up"}};
  // The receipt is nested as text: the purchase data is dumped into the payload, and the payload
  // is dumped into the receipt. Each layer needs its own dump, because the outer one holds a
  // string and not an object.
  const TestJson payload = {{"json", data.dump()}, {"signature", ""}};
  const TestJson receipt = {{"Store", "GooglePlay"}, {"TransactionID", "T1"}, {"Payload", payload.dump()}};
  // A product sold for currency is not sold in the store, and a receipt must come from the store.
  RouteReply reply = Route("ShopIAPPurchaseProduct", token,
                           {{"recordID", shop["recordID"]},
                            {"shopID", "S00001"},
                            {"productID", "S00001_1"},
                            {"productIdentifier", "S00001_1"},
                            {"transactionIdentifier", "T1"},
                            {"transactionReceipt", receipt.dump()}});
  EXPECT_EQ(reply.Body()["message"], "Error_InvalidIAP");
  EXPECT_EQ(Snapshot(token), held);
}

// The growth routes change the game account's characters and gear; the first-generation account pays for
// experience. Over the sample tables with an upgrade item and card skills of the game's naming.
class FirstGenerationGrowthTest : public FirstGenerationTest {
 protected:
  // Starts the harness twice. The base SetUp supplies `home` and `options`, then the tables are
  // copied and edited, and a second server runs on the copy. The session, user, characters and
  // gear must come after that restart, since they are made through the second server.
  void SetUp() override {
    FirstGenerationTest::SetUp();
    const auto tables = home / "tables";
    // The edits go to a copy under the test's own home, so the sample tables that other tests read
    // stay as they are.
    std::filesystem::copy(options.tables, tables);
    // Reads one table, lets the caller change it and writes it back. The input stream is a
    // temporary that closes at the end of its statement, before the output stream empties the same
    // file.
    auto rewrite = [&](const char* file, const std::function<void(TestJson&)>& change) {
      TestJson json = TestJson::parse(std::ifstream(tables / file));
      change(json);
      std::ofstream(tables / file) << json.dump();
    };
    rewrite("InventoryStatic.json", [](TestJson& items) {
      // Adds the item that the experience tests spend. On the first-generation side it is upgrade
      // item 100003, held under the key "3:100003".
      items.push_back({{"itemId", "I100003"}, {"itemType", "UpgradeItem"}, {"rarity", 3}, {"consume", true}});
    });
    rewrite("CharacterStatic.json",
            [](TestJson& characters) { characters[0]["skill"][0]["skillId"] = "char_1_BasicAttack"; });
    // The running server is destroyed first, because the new one works on the same home folder.
    server.reset();
    options.tables = tables;
    StartServer();
    LogIn();
    token = NewUser()["IdToken"].get<std::string>();
    // The character list is replaced, so Char_1 is the player's one character and stands at index
    // 0, where the later tests change it. Its 150 experience is the start of the sums in the
    // experience test.
    Seed([](PlayfabPlayer::PlayerData& player) {
      auto character = std::make_shared<PlayfabPlayer::Character>();
      character->characterId = "Char_1";
      character->exp = 150;
      player.character.emplace();
      player.character->push_back(character);
      auto gear = [](const char* id, bool locked) {
        auto made = std::make_shared<PlayfabPlayer::Gear>();
        made->instanceId = id;
        made->gearId = "G0001";
        made->gearSetId = "GS0001";
        made->gearType = PlayfabConstants::GearType::sword;
        made->rarity = PlayfabConstants::Rarity::SR;
        made->lv = 1;
        made->locked = locked;
        return made;
      };
      player.gear.emplace();
      // Three pieces with a part each: "target" takes experience, "food" is consumed, and "kept"
      // is locked and must be refused as food.
      for (auto& made : {gear("target", false), gear("food", false), gear("kept", true)}) player.gear->push_back(made);
      for (auto& currency : ListOfCurrencies(player)) {
        if (currency->currencyId == "CUR00001") currency->amount = 100000;
      }
    });
    // Ten are exactly enough for the first limit break and too few for the second, which takes 20.
    GiveItem("I900001", 10);
  }
  // Returns the player's own list, so a change made through the reference changes the player. It
  // first makes sure that the list exists and has a coin entry, because the caller only sets
  // amounts on entries it finds.
  static std::vector<std::shared_ptr<PlayfabPlayer::Currency>>& ListOfCurrencies(PlayfabPlayer::PlayerData& player) {
    if (!player.currency) player.currency.emplace();
    if (std::none_of(player.currency->begin(), player.currency->end(),
                     [](const auto& currency) { return currency && currency->currencyId == "CUR00001"; })) {
      auto coin = std::make_shared<PlayfabPlayer::Currency>();
      coin->currencyId = "CUR00001";
      player.currency->push_back(coin);
    }
    return *player.currency;
  }
  // Items put straight into the first-generation account's stored state.
  void GiveFirstGeneration(const std::string& key, int count) {
    // Asking for the player's info first makes sure the account has a stored row to edit.
    ASSERT_EQ(Route("GetPlayerInfo", token).status, 200);
    SQLite::Database accounts((home / "first-generation.sqlite3").string(), SQLite::OPEN_READWRITE);
    // No subject is asked for, so the first row is taken. That is right while the test has a
    // single first-generation account; a second NewUser in a growth test would need a WHERE here.
    SQLite::Statement row(accounts, "SELECT subject, state FROM accounts");
    ASSERT_TRUE(row.executeStep());
    const std::string subject = row.getColumn(0).getString();
    TestJson state = TestJson::parse(row.getColumn(1).getString());
    // Ends the reading statement so that it no longer holds the table while the update below runs
    // on the same connection.
    row.reset();
    // Sets the count and does not add to it: giving 3 to an account that holds 2 leaves 3.
    state["items"][key] = count;
    SQLite::Statement save(accounts, "UPDATE accounts SET state = ? WHERE subject = ?");
    save.bind(1, state.dump());
    save.bind(2, subject);
    save.exec();
  }
  // A growth call names two accounts. The id token belongs to the first-generation account, while
  // `playerId` and `sessionToken` belong to the game account whose characters and gear change.
  RouteReply Grow(const std::string& route, TestJson body) {
    body["playerId"] = playerId;
    body["sessionToken"] = ticket;
    return Route(route, token, body);
  }
  // The game account's stored Char_1.
  TestJson Character() {
    // Reads what is stored and not what a route replied, so a change that was answered but not
    // saved is noticed. The result is null if the player has no Char_1.
    TestJson found;
    server->database().Transaction([&] {
      PlayerStore store(server->database(), playerId);
      store.Load();
      for (const auto& character : *store.Player().character) {
        if (character->characterId == "Char_1") found = TestJson::parse(engine::ToJson(*character));
      }
    });
    return found;
  }
  std::string token;
};

// The cost and the gain fall on different accounts: items and coins leave the first-generation
// wallet, and the experience goes to the game account's character.
TEST_F(FirstGenerationGrowthTest, AddingExperiencePaysTheItemsAndCoinsOfTheFirstGenerationAccountAndRaisesTheLevel) {
  const TestJson before = Route("GetPlayerInfo", token).Body();
  // A new account holds 20 of 100001 (no upgrade item here) and 2 of 100003, an R upgrade item.
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 3}}}}).Body()["message"],
            "Error_ItemNotEnough");
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100001", 1}}}}).Body()["message"],
            "Error_InvalidParameter");

  // Given three, two of them are spent: 2 x 500 experience for 2 x 250 coins.
  GiveFirstGeneration("3:100003", 3);
  RouteReply grown = Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 2}}}});
  ASSERT_EQ(grown.envelope["statusCode"], 200) << grown.envelope.dump();
  const TestJson body = grown.Body();
  // 150 seeded and 2 x 500 added make 1150.
  EXPECT_EQ(body["character"]["exp"], 1150);
  // The levels come from the rules' own function, so the test does not fix which level a given
  // experience stands for.
  EXPECT_EQ(body["oldLevel"], CharacterUtils::GetLvByExp(150));
  EXPECT_EQ(body["newLevel"], CharacterUtils::GetLvByExp(1150));
  EXPECT_EQ(body["levelMax"], CharacterUtils::MaxLevel);
  EXPECT_EQ(body["playerCoin"], before["playerCoin"].get<int>() - 500);
  EXPECT_EQ(Character()["exp"], 1150);
  const TestJson after = Route("GetPlayerInfo", token).Body();
  EXPECT_EQ(after["playerCoin"], before["playerCoin"].get<int>() - 500);
  // Three were given and two spent, so one is left for the refusals below. Without it they could
  // fail for want of an item instead of for the reason being tested.
  EXPECT_EQ(after["items"]["3:100003"], 1);

  // Another player's session, a character the player lacks, a count of nothing: each refused, nothing spent.
  const std::string mine = ticket;
  ticket = "not-a-session";
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 1}}}}).Body()["message"],
            "Error_SessionTokenInvalid");
  ticket = mine;
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 2}, {"items", {{"100003", 1}}}}).Body()["message"],
            "Error_CharacterDataNotFound");
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 0}}}}).Body()["message"],
            "Error_InvalidParameter");
  EXPECT_EQ(Route("GetPlayerInfo", token).Body(), after);
  EXPECT_EQ(Character()["exp"], 1150);
}

TEST_F(FirstGenerationGrowthTest, ExperienceStopsAtTheTopLevelAndATopCharacterTakesNoMore) {
  // The next two checks pin down the cap: it is the lowest experience that reaches the top level,
  // since one point less is still a level below.
  const int cap = CharacterExperience::Cap();
  ASSERT_EQ(CharacterUtils::GetLvByExp(cap), CharacterUtils::MaxLevel);
  ASSERT_LT(CharacterUtils::GetLvByExp(cap - 1), CharacterUtils::MaxLevel);
  Seed([&](PlayfabPlayer::PlayerData& player) { (*player.character)[0]->exp = cap - 10; });
  GiveFirstGeneration("3:100003", 2);
  // The item is worth 500 but the character is 10 short of the cap. The experience stops at the
  // cap and the surplus is lost.
  const TestJson body = Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 1}}}}).Body();
  EXPECT_EQ(body["character"]["exp"], cap);
  EXPECT_EQ(body["newLevel"], CharacterUtils::MaxLevel);
  EXPECT_EQ(Grow("CharacterAddExp", {{"characterID", 1}, {"items", {{"100003", 1}}}}).Body()["message"],
            "Error_CharacterOperationFail");
  // Two were given. The first call spent one although most of its worth was cut off, and the
  // refused second call spent none.
  EXPECT_EQ(Route("GetPlayerInfo", token).Body()["items"]["3:100003"], 1);
}

// Unlike added experience, a limit break is paid from the game account's items, which Item reads.
TEST_F(FirstGenerationGrowthTest, ALimitBreakPaysTheTablesStepAndStopsAtTheMaximum) {
  // Step 1 takes 10 of I900001, step 2 takes 20: with 10 held only the first goes through.
  RouteReply first = Grow("CharacterLimitBreak", {{"characterID", 1}});
  ASSERT_EQ(first.envelope["statusCode"], 200) << first.envelope.dump();
  EXPECT_EQ(first.Body()["character"]["breakThroughLevel"], 1);
  EXPECT_EQ(Item("I900001"), 0);
  // None are left after the first step, so the refusal is for items, and the level stays at 1.
  EXPECT_EQ(Grow("CharacterLimitBreak", {{"characterID", 1}}).Body()["message"], "Error_ItemNotEnough");
  EXPECT_EQ(Character()["breakThroughLevel"], 1);
  // At the table's last step the character is at its maximum.
  Seed([](PlayfabPlayer::PlayerData& player) { (*player.character)[0]->breakThroughLevel = 3; });
  // Plenty of the item is given, so that only the maximum can be the reason for the refusal.
  GiveItem("I900001", 100);
  EXPECT_EQ(Grow("CharacterLimitBreak", {{"characterID", 1}}).Body()["message"], "Error_CharacterOperationFail");
  EXPECT_EQ(Item("I900001"), 100);
}

// The cost comes from the game account: the first raise takes 1000 coins and 2 of I100001, the
// second 2000 coins.
TEST_F(FirstGenerationGrowthTest, ACardLevelPaysTheSkillsNextLevelAndStopsAtItsLast) {
  GiveItem("I100001", 2);
  const int64_t coins = Currency("CUR00001");
  // Char_1 has no card that 2 could name here, while 1 leads to the skill whose id was rewritten
  // in SetUp.
  EXPECT_EQ(Grow("CharacterCardLevelUp", {{"characterID", 1}, {"cardID", 2}}).Body()["message"],
            "Error_InvalidParameter");
  RouteReply raised = Grow("CharacterCardLevelUp", {{"characterID", 1}, {"cardID", 1}});
  ASSERT_EQ(raised.envelope["statusCode"], 200) << raised.envelope.dump();
  // The seeded character has no skill data at all. A skill without an entry counts as level 1, so
  // the first raise gives 2.
  EXPECT_EQ(raised.Body()["character"]["skillData"][0]["lv"], 2);
  EXPECT_EQ(Currency("CUR00001"), coins - 1000);
  EXPECT_EQ(Item("I100001"), 0);
  // No I100001 is left by now, so this second raise going through shows that it does not ask for
  // that item.
  ASSERT_EQ(Grow("CharacterCardLevelUp", {{"characterID", 1}, {"cardID", 1}}).envelope["statusCode"], 200);
  EXPECT_EQ(Currency("CUR00001"), coins - 3000);
  // Level 3 is the table's last.
  EXPECT_EQ(Grow("CharacterCardLevelUp", {{"characterID", 1}, {"cardID", 1}}).Body()["message"],
            "Error_CharacterOperationFail");
  EXPECT_EQ(Character()["skillData"][0]["lv"], 3);
  EXPECT_EQ(Currency("CUR00001"), coins - 3000);
}

TEST_F(FirstGenerationGrowthTest, AGearTakesTheExperienceOfTheGearsItConsumesWhichLeaveTheirWearer) {
  // The gear to be consumed is put on Char_1, so that the test can see it taken off when it is
  // used up.
  Seed([](PlayfabPlayer::PlayerData& player) {
    PlayfabPlayer::Character::GearEquipped worn;
    worn.gearInstanceId = "food";
    (*player.character)[0]->gearEquipped = {worn};
  });
  const int64_t coins = Currency("CUR00001");
  // In order: a locked gear, the target itself, the same gear twice, a gear the player lacks, and
  // nothing at all. The coins checked after the loop show that none of these was charged.
  for (const auto& [consumed, refusal] :
       std::vector<std::pair<TestJson, std::string>>{{TestJson::array({"kept"}), "Error_GearOperationInvalid"},
                                                     {TestJson::array({"target"}), "Error_GearOperationInvalid"},
                                                     {TestJson::array({"food", "food"}), "Error_InvalidParameter"},
                                                     {TestJson::array({"gone"}), "Error_GearDataNotFound"},
                                                     {TestJson::array(), "Error_InvalidParameter"}}) {
    EXPECT_EQ(Grow("GearAddExp", {{"gearId", "target"}, {"consumingGearIds", consumed}}).Body()["message"], refusal)
        << consumed.dump();
  }
  EXPECT_EQ(Currency("CUR00001"), coins);

  RouteReply fed = Grow("GearAddExp", {{"gearId", "target"}, {"consumingGearIds", {"food"}}});
  ASSERT_EQ(fed.envelope["statusCode"], 200) << fed.envelope.dump();
  const TestJson gear = fed.Body()["gear"];
  EXPECT_GT(gear["exp"].get<int>(), 0);
  EXPECT_EQ(fed.Body()["consumedGearIds"], TestJson::array({"food"}));
  // Feeding costs two coins for each point of experience gained. The amount is taken from the
  // reply, so the test does not fix how much one gear is worth.
  EXPECT_EQ(Currency("CUR00001"), coins - 2 * gear["exp"].get<int64_t>());
  // Three pieces were seeded and "food" is gone, which leaves "target" and "kept".
  EXPECT_EQ(PlayerData({"gear"})["gear"].size(), 2u);
  const TestJson wearer = Character();
  // Character() gives null when nothing was found, and this stops the test before a field of it is
  // read.
  ASSERT_TRUE(wearer.is_object());
  EXPECT_TRUE(wearer["gearEquipped"].empty());
}

// The dispatch board: four missions, sent with owned characters who are not away, the team's level and the
// boosting items held; a mission pays once it has run its time and makes room for a new one.
TEST_F(FirstGenerationTest, TheDispatchBoardStartsChecksAndPaysMissions) {
  // 2025-12-29 10:00 GMT+8.
  engine::WallClock::Freeze(int64_t(1766973600) * 1000);
  const std::string user = "KorvexDev1-ALinuxPlayer-" + engine::NewGuidText();
  ASSERT_EQ(SignUp(user, "s3cretpassw0").status, 200);
  auto token = [&] {
    return PasswordAuth(user, "s3cretpassw0").body["AuthenticationResult"]["IdToken"].get<std::string>();
  };
  std::string id = token();
  const TestJson info = Route("GetPlayerInfo", id).Body();
  ASSERT_EQ(info["characters"].size(), 8u);
  EXPECT_EQ(info["characters"][0], TestJson({{"id", 47}, {"level", 18}}));

  const TestJson first = Route("GetDispatchMissionData", id).Body();
  const TestJson board = first["playerDispatchMissionData"];
  ASSERT_EQ(board["mission"].size(), 4u);
  EXPECT_EQ(board["noOfRefresh"], 0);
  // The next 04:00 GMT+8: tomorrow's.
  EXPECT_EQ(board["nextRefreshTimestamp"], 1767038400);
  // Gathers the ids in a set, so that two missions sharing an id would leave fewer than four.
  std::set<int> ids;
  for (const TestJson& mission : board["mission"]) {
    EXPECT_EQ(mission["startingTimestamp"], -1);
    ids.insert(mission["missionData"]["id"].get<int>());
  }
  EXPECT_EQ(ids.size(), 4u);
  // The board is made once; the account got boosting items with it.
  EXPECT_EQ(Route("GetDispatchMissionData", id).Body()["playerDispatchMissionData"], board);
  EXPECT_EQ(Route("GetPlayerInfo", id).Body()["items"]["7:700001"], 3);

  // A mission that three of the starting characters can take: level B (10), A (25) or S (45).
  TestJson mission;
  // Takes the first mission of level 3 or less. The team sent later has 54 levels in all, which
  // meets the 45 that level 3 asks for.
  for (const TestJson& candidate : board["mission"]) {
    if (candidate["missionData"]["level"].get<int>() <= 3) {
      mission = candidate;
      break;
    }
  }
  ASSERT_FALSE(mission.is_null()) << board.dump();
  const int missionId = mission["missionData"]["id"].get<int>();
  const int level = mission["missionData"]["level"].get<int>();
  // Captures the token by reference, so the calls made after a new log-in would use the new token.
  auto start = [&](TestJson characters, TestJson items, int missionNumber) {
    return Route("StartDispatchMission", id,
                 {{"missionId", missionNumber}, {"characterIds", characters}, {"itemUsedIds", items}});
  };
  const std::string before = Route("GetDispatchMissionData", id).envelope.dump();
  // A null `term` means that the case does not apply to the mission that was picked, and the loop
  // skips it.
  struct Refused {
    TestJson characters, items;
    int mission;
    const char* term;
  };
  // Each case differs from a good call in one way: a character not owned, one sent twice, no one,
  // four characters, more of a boosting item than is held, an item that does not boost, an unknown
  // mission, and a team too weak. The last case is dropped for a level 1 mission, which asks for
  // only 10.
  const Refused refusals[] = {
      {TestJson::array({63}), TestJson::array(), missionId, "Error_CharacterNotOwned"},
      {TestJson::array({3, 3}), TestJson::array(), missionId, "Error_InvalidParameter"},
      {TestJson::array(), TestJson::array(), missionId, "Error_InvalidParameter"},
      {TestJson::array({3, 47, 14, 4}), TestJson::array(), missionId, "Error_InvalidParameter"},
      {TestJson::array({3, 47, 14}), TestJson::array({700003, 700003}), missionId, "Error_ItemNotEnough"},
      {TestJson::array({3, 47, 14}), TestJson::array({100001}), missionId, "Error_InvalidParameter"},
      {TestJson::array({3, 47, 14}), TestJson::array(), 999, "Error_DispatchMissionNotFound"},
      {TestJson::array({26}), TestJson::array(), missionId, level == 1 ? nullptr : "Error_TeamLevelNotEnough"},
  };
  for (const Refused& refusal : refusals) {
    if (!refusal.term) continue;
    const RouteReply reply = start(refusal.characters, refusal.items, refusal.mission);
    EXPECT_EQ(reply.envelope["statusCode"], 400) << refusal.characters.dump();
    EXPECT_EQ(reply.Body()["message"], refusal.term) << refusal.characters.dump();
  }
  // Refusals change nothing.
  EXPECT_EQ(Route("GetDispatchMissionData", id).envelope.dump(), before);

  // 20 + 18 + 16 levels, a ration (-15 % time) and a charm (+5 %).
  const RouteReply started = start({3, 47, 14}, {700001, 700002}, missionId);
  ASSERT_EQ(started.envelope["statusCode"], 200) << started.Body().dump();
  EXPECT_FALSE(started.Body()["timeRefresh"].get<bool>());
  TestJson sent;
  // Body() returns a temporary. Looping straight over a part of it would leave the loop with a
  // reference into a destroyed value, so the whole answer is kept in a variable first.
  const TestJson startedBody = started.Body();
  for (const TestJson& candidate : startedBody["playerDispatchMissionData"]["mission"]) {
    if (candidate["missionData"]["id"] == missionId) sent = candidate;
  }
  ASSERT_FALSE(sent.is_null()) << started.Body().dump();
  // Indexed by the mission's level, with index 0 unused: the team levels needed, and below them
  // the hours a mission takes before any shortening.
  const int required[] = {0, 10, 25, 45};
  const float hours[] = {0, 1, 2, 4};
  EXPECT_EQ(sent["startingTimestamp"], 1766973600);
  EXPECT_EQ(sent["characterIds"], TestJson::array({3, 47, 14}));
  // The fixture's characters carry no class that matches: only the ration shortens the mission.
  EXPECT_EQ(sent["finishingTimestamp"].get<int64_t>(), 1766973600 + std::lround(0.85 * hours[level] * 3600));
  // The chance is the charm's 5 % and one more for each team level above the need. For a level 2
  // mission that is 0.05 + 0.01 x (54 - 25) = 0.34.
  EXPECT_NEAR(sent["greatSuccessChance"].get<float>(), 0.05f + 0.01f * (54 - required[level]), 1e-5);
  // The ration is used up at the start: three came with the board, and two are left.
  EXPECT_EQ(Route("GetPlayerInfo", id).Body()["items"]["7:700001"], 2);

  // A character away cannot go on another mission; neither can the same mission start twice.
  int otherId = 0;
  // Looks for another mission that needs a team level of 25 at most. The board may have none, and
  // then the next check is skipped.
  for (const TestJson& candidate : board["mission"]) {
    if (candidate["missionData"]["id"] != missionId && candidate["missionData"]["level"].get<int>() <= 2)
      otherId = candidate["missionData"]["id"].get<int>();
  }
  if (otherId != 0) {
    EXPECT_EQ(start({47, 4}, TestJson::array(), otherId).Body()["message"], "Error_CharacterDispatching");
  }
  // Characters 4 and 5 are both at home, so the refusal is for the mission, which is already under
  // way.
  EXPECT_EQ(start({4, 5}, TestJson::array(), missionId).Body()["message"], "Error_DispatchMissionStarted");
  EXPECT_EQ(Route("FinishDispatchMission", id, {{"missionId", missionId}}).Body()["message"],
            "Error_DispatchMissionNotFinished");

  // Its time run, it pays once and a mission with a new id takes its place.
  engine::WallClock::AdvanceHours(4);
  id = token();
  // Read after the clock has moved and before the claim, so the difference is the mission's pay
  // alone.
  const int coinBefore = Route("GetPlayerInfo", id).Body()["playerCoin"].get<int>();
  const RouteReply finished = Route("FinishDispatchMission", id, {{"missionId", missionId}});
  ASSERT_EQ(finished.envelope["statusCode"], 200) << finished.Body().dump();
  const TestJson paid = finished.Body();
  int coins = 0;
  for (const TestJson& line : paid["rewards"]) {
    if (line["itemType"] == 2) coins += line["quantity"].get<int>();
  }
  // The mission's listed rewards are the least that must be paid, and extra lines are allowed.
  EXPECT_GE(paid["rewards"].size(), mission["missionData"]["rewardDatas"].size());
  EXPECT_EQ(paid["playerCoin"].get<int>(), coinBefore + coins);
  std::set<int> after;
  for (const TestJson& candidate : paid["playerDispatchMissionData"]["mission"])
    after.insert(candidate["missionData"]["id"].get<int>());
  EXPECT_EQ(after.count(missionId), 0u);
  EXPECT_EQ(after.size(), 4u);
  // The set is in order, so its last element is the highest id: the fifth mission made for this
  // account has id 5.
  EXPECT_EQ(*after.rbegin(), 5);
  EXPECT_EQ(Route("FinishDispatchMission", id, {{"missionId", missionId}}).Body()["message"],
            "Error_DispatchMissionNotFound");
  engine::WallClock::UseSystem();
}

// Goes through one day of the board on a frozen clock: refreshes until the crystals are gone, a
// mission sent, cancelled and sent again, and then the daily change.
TEST_F(FirstGenerationTest, DispatchRefreshesCostMoreEachTimeCancelsFreeTheTeamAndTheDayRefreshesTheBoard) {
  // 2025-12-29 10:00 GMT+8.
  engine::WallClock::Freeze(int64_t(1766973600) * 1000);
  const std::string user = "KorvexDev1-ALinuxPlayer-" + engine::NewGuidText();
  ASSERT_EQ(SignUp(user, "s3cretpassw0").status, 200);
  auto token = [&] {
    return PasswordAuth(user, "s3cretpassw0").body["AuthenticationResult"]["IdToken"].get<std::string>();
  };
  std::string id = token();
  TestJson board = Route("GetDispatchMissionData", id).Body()["playerDispatchMissionData"];
  const int crystal = Route("GetPlayerInfo", id).Body()["playerCrystal"].get<int>();
  // Free, then 20, 40, 60, 80, 100: the 300 crystals of a new account.
  ASSERT_EQ(crystal, 300);
  // Together these make exactly 300, so the sixth refresh leaves the wallet empty and a seventh
  // cannot be paid.
  const int costs[] = {0, 20, 40, 60, 80, 100};
  int spent = 0;
  int lastId = 0;
  for (int cost : costs) {
    // The second slot is refreshed each time, which leaves the others as they were for the checks
    // further down.
    const int target = board["mission"][1]["missionData"]["id"].get<int>();
    const RouteReply refreshed = Route("RefreshDispatchMission", id, {{"missionId", target}});
    ASSERT_EQ(refreshed.envelope["statusCode"], 200) << refreshed.Body().dump();
    spent += cost;
    EXPECT_EQ(refreshed.Body()["updatedCurrency"], crystal - spent);
    const TestJson next = refreshed.Body()["playerDispatchMissionData"];
    // Only the refreshed slot changed, to an id never seen on the board.
    EXPECT_EQ(next["mission"][0], board["mission"][0]);
    EXPECT_GT(next["mission"][1]["missionData"]["id"].get<int>(), std::max(target, lastId));
    lastId = next["mission"][1]["missionData"]["id"].get<int>();
    // The next round compares with this board and takes its target from it, since the id just
    // replaced is no longer there.
    board = next;
  }
  EXPECT_EQ(board["noOfRefresh"], 6);
  // The next costs 100 (the cap) and none are left: refused, nothing spent.
  const RouteReply shortOf = Route("RefreshDispatchMission", id, {{"missionId", lastId}});
  EXPECT_EQ(shortOf.Body()["message"], "Shop/CurrencyNotEnough_Text");
  EXPECT_EQ(Route("GetPlayerInfo", id).Body()["playerCrystal"], crystal - spent);

  // Sent, then cancelled: the characters are free again.
  const int first = board["mission"][0]["missionData"]["id"].get<int>();
  const int level = board["mission"][0]["missionData"]["level"].get<int>();
  // The team has 54 levels, enough for missions up to level 3. For a harder one the list stays
  // empty, the block below is skipped, and the check after the daily change takes that into
  // account.
  const TestJson team = level <= 3 ? TestJson::array({3, 47, 14}) : TestJson::array();
  if (!team.empty()) {
    ASSERT_EQ(Route("StartDispatchMission", id,
                    {{"missionId", first}, {"characterIds", team}, {"itemUsedIds", TestJson::array()}})
                  .envelope["statusCode"],
              200);
    EXPECT_EQ(Route("RefreshDispatchMission", id, {{"missionId", first}}).Body()["message"],
              "Error_DispatchMissionStarted");
    const RouteReply cancelled = Route("CancelDispatchMission", id, {{"missionId", first}});
    ASSERT_EQ(cancelled.envelope["statusCode"], 200);
    EXPECT_EQ(cancelled.Body()["playerDispatchMissionData"]["mission"][0]["startingTimestamp"], -1);
    EXPECT_EQ(cancelled.Body()["playerDispatchMissionData"]["mission"][0]["characterIds"], TestJson::array());
    // The same characters can be sent again, which shows that the cancel freed them. The mission
    // is left under way on purpose, for the daily change below.
    ASSERT_EQ(Route("StartDispatchMission", id,
                    {{"missionId", first}, {"characterIds", team}, {"itemUsedIds", TestJson::array()}})
                  .envelope["statusCode"],
              200);
  }
  EXPECT_EQ(
      Route("CancelDispatchMission", id, {{"missionId", board["mission"][2]["missionData"]["id"]}}).Body()["message"],
      "Error_DispatchMissionNotStarted");

  // At 04:00 GMT+8 the not-started missions are replaced, the count starts again, and the call that found the
  // refresh due does nothing else.
  engine::WallClock::AdvanceHours(18);
  id = token();
  // The fourth slot has been neither refreshed nor started, so naming it would be a normal refresh
  // on any other call.
  const int untouched = board["mission"][3]["missionData"]["id"].get<int>();
  const RouteReply day = Route("RefreshDispatchMission", id, {{"missionId", untouched}});
  ASSERT_EQ(day.envelope["statusCode"], 200);
  EXPECT_TRUE(day.Body()["timeRefresh"].get<bool>());
  // The call was spent on the daily change, so it reports no payment, and the crystals at the end
  // of the test confirm that none was made.
  EXPECT_FALSE(day.Body().contains("updatedCurrency"));
  const TestJson renewed = day.Body()["playerDispatchMissionData"];
  EXPECT_EQ(renewed["noOfRefresh"], 0);
  EXPECT_EQ(renewed["nextRefreshTimestamp"], 1767038400 + 86400);
  // Both sides are yes or no: the first slot keeps its mission exactly when it was sent out. A
  // team under way is not lost at the daily change, even when its time has long run out.
  EXPECT_EQ(renewed["mission"][0]["missionData"]["id"] == first, !team.empty());
  for (size_t slot = 1; slot < 4; ++slot)
    EXPECT_NE(renewed["mission"][slot]["missionData"], board["mission"][slot]["missionData"]);
  EXPECT_EQ(Route("GetPlayerInfo", id).Body()["playerCrystal"], crystal - spent);
  engine::WallClock::UseSystem();
}

// The routes that the first-generation screens send and no test above sends by itself: each answers, keeps
// what it changes for the account, and refuses what it must while changing nothing.
TEST_F(FirstGenerationTest, TheLobbyTeamAndDispatchSetUpRoutesAnswerKeepAndRefuse) {
  const std::string token = NewUser()["IdToken"].get<std::string>();
  // Asks the server anew at each call, so the checks see what was kept and not only what the route
  // replied.
  auto info = [&] { return Route("GetPlayerInfo", token).Body(); };
  const TestJson roster = info()["characters"];
  ASSERT_GE(roster.size(), 2u);
  const int first = roster[0]["id"].get<int>(), second = roster[1]["id"].get<int>();
  auto member = [](int position, int character) {
    return TestJson{{"position", position}, {"characterId", character}};
  };

  // `check` receives the route's answer after a call that succeeded. It may call routes itself, so
  // it can also look at what the account holds afterwards.
  struct Case {
    const char* route;
    TestJson body;
    std::function<void(const TestJson& answer)> check;
    TestJson refused;  // a body that is refused; null: the route refuses nothing
  };
  const std::vector<Case> cases = {
      {"ChangeDisplayName",
       {{"displayName", "Aster"}},
       [&](const TestJson& answer) {
         EXPECT_EQ(answer["displayName"], "Aster");
         EXPECT_EQ(info()["playerName"], "Aster");
       },
       {{"displayName", std::string(16, 'x')}}},
      {"CheckNewDateLogin", TestJson::object(),
       [&](const TestJson& answer) {
         EXPECT_EQ(answer["isNewDate"], true);
         // Asking is what marks the day as seen, so the answer changes from true to false with the
         // second call.
         EXPECT_EQ(Route("CheckNewDateLogin", token).Body()["isNewDate"], false);  // the same day again
       },
       nullptr},
      {"GetAnnouncementList", TestJson::object(),
       [](const TestJson& answer) {
         ASSERT_EQ(answer["announcementList"].size(), 2u);
         for (const TestJson& notice : answer["announcementList"]) {
           // rfind with position 0 can only match at the very start, so this tests for the prefix.
           EXPECT_EQ(notice["url"].get<std::string>().rfind("notice_main/", 0), 0u) << notice.dump();
           EXPECT_FALSE(notice["title"].get<std::string>().empty());
         }
       },
       nullptr},
      {"GetDispatchMissionConfigData", TestJson::object(),
       [](const TestJson& answer) {
         const TestJson& config = answer["dispatchMissionConfig"];
         for (const char* table : {"timePerLevel", "teamLevelRequiredPerLevel", "timeDecreaseRateByType"})
           EXPECT_EQ(config[table].size(), 4u) << table;
       },
       nullptr},
      {"SaveTeam",
       {{"playerTeam", {{"1", {member(0, first), member(2, second)}}}}},
       [&](const TestJson& answer) {
         // Positions 0 and 2 are filled and 1 is left out, so the gap must be kept as sent and not
         // closed up.
         const TestJson team = TestJson::array({member(0, first), member(2, second)});
         EXPECT_EQ(answer["teams"]["1"], team);
         EXPECT_EQ(info()["teams"]["1"], team);
       },
       // A character the account does not have.
       {{"playerTeam", {{"1", {member(0, 999999)}}}}}},
  };
  for (const Case& c : cases) {
    // Adds the route's name to any failure inside the loop, including those from the `check`
    // functions, which do not name it themselves.
    SCOPED_TRACE(c.route);
    RouteReply reply = Route(c.route, token, c.body);
    ASSERT_EQ(reply.envelope["statusCode"], 200) << reply.envelope.dump();
    c.check(reply.Body());
    if (c.refused.is_null()) continue;
    // Read after the accepted call, so a refused body that undid or overwrote the accepted change
    // would show in the comparison.
    const TestJson before = info();
    EXPECT_EQ(Route(c.route, token, c.refused).envelope["statusCode"], 400);
    EXPECT_EQ(info(), before);
  }
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
