#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/base/Log.h"
#include "platform/reflect/Copy.h"
#include "platform/storage/Files.h"
#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"
#include "server/PlayerStore.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class ServicesTest : public ServerHarness {};

TEST_F(ServicesTest, ASecondServerOnTheSameHomeIsRefusedWithASentence) {
  try {
    LocalServer second(options);
    FAIL() << "a second server opened the same home";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("already using the home folder"), std::string::npos) << error.what();
  }
}

// The home's lock file stands while the services run and goes with a clean stop; the home can be opened again.
TEST_F(ServicesTest, TheLockFileGoesWithACleanStop) {
  const std::filesystem::path lock = options.home / "services.lock";
  EXPECT_TRUE(std::filesystem::exists(lock));
  server.reset();
  EXPECT_FALSE(std::filesystem::exists(lock));
  StartServer();
  EXPECT_TRUE(std::filesystem::exists(lock));
}

// A driven run's accounts take their ids from the run's own sequence, so that its pictures repeat; without one
// they come from the system's secure source.
TEST_F(ServicesTest, NewAccountIdsComeFromTheGivenSourceElseFromTheSecureOne) {
  Database database(home / "ids");
  const std::string secure = database.CreateAccount("guest-a", "").masterId;
  EXPECT_EQ(secure.size(), 16u);
  int next = 0;
  database.SetAccountIdSource([&next] { return "00000000000000A" + std::to_string(next++); });
  EXPECT_EQ(database.CreateAccount("guest-b", "").masterId, "00000000000000A0");
  ASSERT_TRUE(database.FindAccountByCustomId("guest-b"));
  EXPECT_EQ(database.FindAccountByCustomId("guest-b")->masterId, "00000000000000A0");
  database.SetAccountIdSource({});
  const std::string again = database.CreateAccount("guest-c", "").masterId;
  EXPECT_EQ(again.size(), 16u);
  EXPECT_NE(again, "00000000000000A1");
  EXPECT_NE(again, secure);
}

TEST_F(ServicesTest, ABusyPortIsNamed) {
  ServerOptions other = options;
  other.home = home / "other";
  LocalServer second(other);
  const std::string error = second.Start("127.0.0.1", server->Port());
  EXPECT_NE(error.find("busy"), std::string::npos) << error;
}

TEST_F(ServicesTest, ADamagedOrNewerDatabaseIsRefusedAndLeftAsItIs) {
  ServerOptions damaged = options;
  damaged.home = home / "damaged";
  ASSERT_TRUE(engine::WriteFileAtomically(damaged.home / "services.sqlite3", std::string(4096, 'x')).ok());
  try {
    LocalServer opened(damaged);
    FAIL() << "a damaged database was opened";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("is damaged"), std::string::npos) << error.what();
  }
  EXPECT_EQ(engine::ReadFile(damaged.home / "services.sqlite3"), std::string(4096, 'x'));

  ServerOptions newer = options;
  newer.home = home / "newer";
  engine::CreatePrivateFolders(newer.home);
  sqlite3* db = nullptr;
  sqlite3_open((newer.home / "services.sqlite3").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE kept (x); PRAGMA user_version = 99;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  try {
    LocalServer opened(newer);
    FAIL() << "a newer database was opened";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
  }
}

TEST_F(ServicesTest, CallsOutsideTheirSessionAreRefused) {
  LogIn();
  const std::string mine = playerId;
  const std::string myTicket = ticket;
  LogIn();  // a second player
  // The second player's session, the first player's id.
  Reply stolen = Function("SetPlayerName", TestJson{{"playerId", mine}, {"playerName", "Thief"}});
  EXPECT_EQ(stolen.RefusalCode(), static_cast<int>(PC::ErrorCode::SessionTokenInvalid));
  ticket = "not-a-ticket";
  EXPECT_EQ(Function("SetPlayerName", TestJson{{"playerName", "X"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::SessionTokenInvalid));
  ticket = myTicket;
  playerId = mine;
  EXPECT_EQ(PlayerData({"playerName"})["playerName"], "Commander");
}

TEST_F(ServicesTest, BodiesAreLimitedAndDownloadsStayInTheContentFolder) {
  LogIn();
  auto large = http->Post("/gateway/Entry", std::string(2 << 20, ' '), "application/json");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413);

  ASSERT_TRUE(engine::WriteFileAtomically(home / "content" / "data" / "1.zip", "zip").ok());
  ASSERT_TRUE(engine::WriteFileAtomically(home / "secret.txt", "secret").ok());
  auto inside = http->Get("/content/data/1.zip");
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->status, 200);
  EXPECT_EQ(inside->body, "zip");
  for (const char* path : {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content/data/../../secret.txt",
                           "/content/../services.sqlite3"}) {
    auto outside = http->Get(path);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404) << path;
  }
}

// A client that connects and sends its request a few seconds later (a long frame in between) still gets
// its answer: the connection is not closed under it while it has sent nothing yet.
TEST_F(ServicesTest, ARequestSentAWhileAfterConnectingIsAnswered) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server->Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const std::string request =
      "POST /gateway/CheckServerState HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}";
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[4096];
  while (reply.find("maintenanceStartTimestamp") == std::string::npos) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    reply.append(buffer, static_cast<size_t>(count));
  }
  ::close(socket);
  EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK") << reply;
}

// A client that keeps its connection open after a call (the game's own does) does not hold up a stop: the server
// closes its side, where its worker would otherwise wait out the keep-alive time of ten seconds.
TEST_F(ServicesTest, AStopClosesAKeptConnectionInsteadOfWaitingForItsNextRequest) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(server->Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string request =
      "POST /gateway/CheckServerState HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}";
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[4096];
  while (reply.find("maintenanceStartTimestamp") == std::string::npos) {
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) break;
    reply.append(buffer, static_cast<size_t>(count));
  }
  ASSERT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK") << reply;
  ASSERT_EQ(reply.find("Connection: close"), std::string::npos) << "the reply did not keep the connection";

  const auto started = std::chrono::steady_clock::now();
  server->Stop();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 5.0) << "the stop waited for the kept connection";
  // The connection is closed from the server's side: the client reads its end.
  EXPECT_EQ(::recv(socket, buffer, sizeof buffer, 0), 0);
  ::close(socket);
}

// A refusal's message is what the "Notice" popup shows: each key a player's call can meet has a written text
// in both languages, and an unreadable parameter, whichever it is, answers with the one key for that.
TEST_F(ServicesTest, EveryRefusalOfAPlayersCallHasAWrittenText) {
  LogIn();
  const auto texts = std::filesystem::path(KORVEX_SOURCE_DIR) / "content/text";
  const std::string english = "\n" + engine::ReadFile(texts / "en/interface.yaml").value_or("");
  const std::string chinese = "\n" + engine::ReadFile(texts / "zh-HK/interface.yaml").value_or("");
  const std::vector<std::pair<std::string, TestJson>> refused = {
      {"ForgingItem", {{"forgingId", "FI00001"}, {"numToForge", "many"}}},
      {"EquipTeamGears", {{"teamId", "T1"}, {"gearEquippeds", "{}"}}},
      {"ClaimMailReward", {{"mailIds", "{}"}}},
      {"ClaimQuestPoints", {{"taskIds", "[\"QT00002\"]"}}},
      {"UpgradeGear", {{"gearInstanceId", "nothing"}, {"expSource", "[]"}}},
  };
  for (const auto& [name, parameters] : refused) {
    const Reply reply = Function(name, parameters);
    ASSERT_EQ(reply.status, 400) << name << ": " << reply.body.dump();
    const std::string key = reply.Refusal()["errorMessage"].get<std::string>();
    EXPECT_NE(english.find("\n" + key + ":"), std::string::npos) << name << " refuses with " << key;
    EXPECT_NE(chinese.find("\n" + key + ":"), std::string::npos) << name << " refuses with " << key;
  }
  EXPECT_EQ(Function("ForgingItem", {{"forgingId", "FI00001"}, {"numToForge", -3}}).Refusal()["errorMessage"],
            "Error_InvalidParameter");
}

// A record parameter of another shape (found by the server's fuzz target) is an unreadable parameter like any
// other: refused with its key, the player unchanged, and nothing logged as a failure of the services.
TEST_F(ServicesTest, ARecordParameterOfTheWrongShapeIsRefusedAsUnreadable) {
  LogIn();
  const TestJson before = PlayerData({"team", "currentDungeon"});
  const std::vector<std::pair<std::string, TestJson>> refused = {
      {"EditTeam", {{"team", "[{\"teamId\":\"T1\"}]"}}},
      {"EditTeam", {{"team", "{\"teamId\":\"T1\",\"formation\":7}"}}},
      {"EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", "[1,2]"}}},
      {"EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", "{\"teamId\":\"T1\",\"formation\":\"x\"}"}}},
  };
  for (const auto& [name, parameters] : refused) {
    engine::LogCapture log;
    const Reply reply = Function(name, parameters);
    ASSERT_EQ(reply.status, 400) << name << ": " << reply.body.dump();
    EXPECT_EQ(reply.Refusal()["errorMessage"], "Error_InvalidParameter") << name << " " << parameters.dump();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << name << " " << parameters.dump();
  }
  EXPECT_EQ(PlayerData({"team", "currentDungeon"}), before);
}

TEST_F(ServicesTest, ANewPlayerStartsWithCharactersCurrenciesAndEveryStoreItem) {
  LogIn();
  TestJson data = PlayerData({"character", "currency", "store", "refreshItemRecords", "questAchievement"});
  EXPECT_EQ(data["character"].size(), 3u);
  EXPECT_EQ(Currency("CUR00001"), 20000);
  EXPECT_EQ(Currency("CUR80001"), 120);
  size_t items = 0;
  for (auto& store : data["store"]) items += store["storeItem"].size();
  EXPECT_EQ(items, 3u);
  EXPECT_EQ(data["refreshItemRecords"].size(), 1u);
  EXPECT_TRUE(data["questAchievement"].is_object());
}

// A held store lacking an item that its table lists (the table gained it in an update) gets it at the next
// refresh, with the counts of the others kept, and the client is sent the whole record.
TEST_F(ServicesTest, ARefreshGivesAHeldStoreTheItemsItsTableGained) {
  LogIn();
  Result("BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 2}});
  server->database().Transaction([&] {
    PlayerStore store(server->database(), playerId);
    store.Load();
    for (auto& record : *store.Player().store) {
      std::erase_if(record->storeItem, [](const auto& item) { return item.storeItemId == "S00001_2"; });
    }
    store.Save(playerId);
  });
  TestJson reply = Result("RefreshStore", TestJson::object());
  ASSERT_EQ(reply["refreshedStore"].size(), 1u) << reply.dump();
  std::map<std::string, int> bought;
  for (auto& item : reply["refreshedStore"][0]["storeItem"])
    bought[item["storeItemId"].get<std::string>()] = item["numOfBought"].get<int>();
  EXPECT_EQ(bought["S00001_1"], 2);
  EXPECT_EQ(bought["S00001_2"], 0);
  EXPECT_EQ(Result("RefreshStore", TestJson::object())["refreshedStore"].size(), 0u) << "once only";
}

struct PurchaseCase {
  const char* name;
  TestJson parameters;
  int refusal;  // 0: accepted
};

TEST_F(ServicesTest, PurchasesAreCheckedAndARefusalChangesNothing) {
  LogIn();
  const PurchaseCase cases[] = {
      {"three of ten items", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 3}}, 0},
      {"over the limit",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 3}},
       static_cast<int>(PC::ErrorCode::StoreItemPurchaseLimit)},
      {"a count whose sum with those bought passes the largest count",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", std::numeric_limits<int32_t>::max()}},
       static_cast<int>(PC::ErrorCode::StoreItemPurchaseLimit)},
      {"a negative count",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", -1}},
       static_cast<int>(PC::ErrorCode::DataOperationError)},
      {"a count as text",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", "1"}},
       static_cast<int>(PC::ErrorCode::DataOperationError)},
      {"an unknown item",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_9"}, {"numOfPurchase", 1}},
       static_cast<int>(PC::ErrorCode::StoreItemNotFound)},
      {"a paid product with game currency",
       {{"storeId", "S00020"}, {"storeItemId", "S00020_1"}, {"numOfPurchase", 1}},
       static_cast<int>(PC::ErrorCode::InvalidIAP)},
      {"more crystals than held", {{"storeId", "S00001"}, {"storeItemId", "S00001_2"}, {"numOfPurchase", 2}}, 0},
      {"the limit reached",
       {{"storeId", "S00001"}, {"storeItemId", "S00001_2"}, {"numOfPurchase", 1}},
       static_cast<int>(PC::ErrorCode::StoreItemPurchaseLimit)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TestJson before = PlayerData({"currency", "inventory", "store"});
    Reply reply = Function("BuyStoreItem", c.parameters);
    if (c.refusal) {
      EXPECT_EQ(reply.RefusalCode(), c.refusal) << reply.body.dump();
      EXPECT_EQ(PlayerData({"currency", "inventory", "store"}), before);
    } else {
      EXPECT_EQ(reply.status, 200) << reply.body.dump();
    }
  }
  // Three of ten items and a crystal each as a gift; 2 x 60 resin for 2 x 50 crystals.
  EXPECT_EQ(Item("I100001"), 30);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 300);
  EXPECT_EQ(Currency("CUR00002"), 1000 + 3 - 100);
  EXPECT_EQ(Currency("CUR80001"), 120 + 120);
}

// A call sent again with the request id of one already carried out (its reply was lost) gets the same answer
// and changes nothing, after a restart of the services too; a refused call is kept by no id, and only the
// account's last answers are kept. The file of the version before, without the answers, gains them.
TEST_F(ServicesTest, ACallSentAgainWithItsRequestIdIsAnsweredAgainAndCarriedOutOnce) {
  LogIn();
  server.reset();
  sqlite3* db = nullptr;
  sqlite3_open((home / "services.sqlite3").c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE answered_calls; PRAGMA user_version = 2;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  StartServer();
  const TestJson buy{{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 1}};
  Reply first = Function("BuyStoreItem", buy, "call-1");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  Reply again = Function("BuyStoreItem", buy, "call-1");
  EXPECT_EQ(again.body["functionResult"], first.body["functionResult"]);
  server.reset();
  StartServer();
  EXPECT_EQ(Function("BuyStoreItem", buy, "call-1").body["functionResult"], first.body["functionResult"]);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 100);

  // The same id for another function, or no id, is a call of its own.
  EXPECT_EQ(Function("SetPlayerName", TestJson{{"playerName", "Aster"}}, "call-1").status, 200);
  EXPECT_EQ(PlayerData({"playerName"})["playerName"], "Aster");
  EXPECT_EQ(Function("BuyStoreItem", buy).status, 200);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 200);

  // Refused over the limit: sent again after the limit was raised by a refresh, it is carried out.
  const TestJson many{{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 4}};
  EXPECT_EQ(Function("BuyStoreItem", many, "call-2").RefusalCode(),
            static_cast<int>(PC::ErrorCode::StoreItemPurchaseLimit));
  Result("ManualRefreshStoreItem", {{"storeId", "S00001"}});
  EXPECT_EQ(Function("BuyStoreItem", many, "call-2").status, 200);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 600);

  // The oldest answers are forgotten: so long after, the id is a new call.
  for (int call = 0; call < Database::kAnswersKept; ++call) {
    const std::string id = "T_" + std::to_string(call);
    Function("UpdatePlayerTutorial", TestJson{{"tutorial", TestJson{{"tutiorialCompleted", {id}}}.dump()}}, id);
  }
  EXPECT_EQ(Function("BuyStoreItem", buy, "call-1").status, 200);
  EXPECT_EQ(Currency("CUR00001"), 20000 - 700);
}

TEST_F(ServicesTest, ManualRefreshCostsTheNextPriceAndZeroesTheCounts) {
  LogIn();
  Result("BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_1"}, {"numOfPurchase", 5}});
  TestJson first = Result("ManualRefreshStoreItem", {{"storeId", "S00001"}});
  EXPECT_EQ(first["numOfManualRefresh"], 1);
  EXPECT_EQ(first["cost"][0]["amount"], 10);
  EXPECT_EQ(Result("ManualRefreshStoreItem", {{"storeId", "S00001"}})["cost"][0]["amount"], 20);
  EXPECT_EQ(Result("ManualRefreshStoreItem", {{"storeId", "S00001"}})["cost"][0]["amount"], 40);
  EXPECT_EQ(Function("ManualRefreshStoreItem", {{"storeId", "S00001"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::StoreNotAbleToManualRefresh));
  const TestJson stores = PlayerData({"store"});
  for (auto& store : stores["store"]) {
    if (store["storeId"] != "S00001") continue;
    for (auto& item : store["storeItem"]) EXPECT_EQ(item["numOfBought"], 0);
  }
  // 5 gifts, 70 for the refreshes.
  EXPECT_EQ(Currency("CUR00002"), 1000 + 5 - 70);
}

TEST_F(ServicesTest, RefillsFollowTheClockUpToTheCap) {
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  LogIn();
  Result("BuyStoreItem", {{"storeId", "S00001"}, {"storeItemId", "S00001_2"}, {"numOfPurchase", 1}});
  // 180 resin is above the cap of 120: nothing refills.
  engine::WallClock::AdvanceHours(1);
  EXPECT_EQ(Result("UpdateRefreshItem", TestJson::object())["updatedCurrencies"].size(), 0u);
  EXPECT_EQ(Currency("CUR80001"), 180);
  engine::WallClock::UseSystem();
}

TEST_F(ServicesTest, TheFirstLogInOfEachGmt8DayCountsADay) {
  // 23:30 in GMT+8; the day turns over at 16:00 UTC.
  const engine::CivilTime evening{2026, 12, 29, 15, 30};
  engine::WallClock::Freeze(evening.ToUnixSecondsAsUtc() * 1000);
  const std::string guest = "guest-" + engine::NewGuidText();
  int64_t stamp = 0;
  auto days = [&] {
    LogIn(guest);
    const TestJson data = PlayerData({"loginDay", "lastLoginTimestamp"});
    EXPECT_EQ(data["lastLoginTimestamp"].get<int64_t>(), std::max(engine::WallClock::NowSeconds(), stamp));
    stamp = data["lastLoginTimestamp"].get<int64_t>();
    return data["loginDay"].get<int32_t>();
  };
  EXPECT_EQ(days(), 1);  // a new player's first day
  engine::WallClock::AdvanceHours(0.25);
  EXPECT_EQ(days(), 1);  // again the same day
  engine::WallClock::AdvanceHours(0.5);
  EXPECT_EQ(days(), 2);  // 00:15 of the next day
  engine::WallClock::AdvanceHours(23.5);
  EXPECT_EQ(days(), 2);  // 23:45 of that day, 23.5 hours on: still the same day
  engine::WallClock::AdvanceHours(0.5);
  EXPECT_EQ(days(), 3);
  engine::WallClock::AdvanceHours(-72);
  EXPECT_EQ(days(), 3);  // a clock set back counts nothing and keeps the latest stamp
  engine::WallClock::UseSystem();
}

// The tasks that count days logged in move with the first log-in of each day, and only with it.
TEST_F(ServicesTest, EachDaysFirstLogInCountsTowardTheLoginTasks) {
  const engine::CivilTime evening{2026, 12, 29, 15, 30};  // 23:30 in GMT+8
  engine::WallClock::Freeze(evening.ToUnixSecondsAsUtc() * 1000);
  const std::string guest = "guest-" + engine::NewGuidText();
  const auto amount = [&](const char* list, const char* taskId) {
    const TestJson reply = Result("RefreshQuest", TestJson::object());
    for (const auto& record : reply[list]) {
      if (record["taskId"] == taskId) return record["currentAmount"].get<int64_t>();
    }
    return int64_t{-1};
  };
  LogIn(guest);
  EXPECT_EQ(amount("refreshedDailyQuests", "QT00003"), 1);
  EXPECT_EQ(amount("refreshedMonthlyQuests", "QT20001"), 1);
  LogIn(guest);  // the same day again
  EXPECT_EQ(amount("refreshedDailyQuests", "QT00003"), 1);
  EXPECT_EQ(amount("refreshedMonthlyQuests", "QT20001"), 1);
  engine::WallClock::AdvanceHours(1);  // 00:30 of the next day
  LogIn(guest);
  EXPECT_EQ(amount("refreshedDailyQuests", "QT00003"), 1);  // the new day's list, counted once
  EXPECT_EQ(amount("refreshedMonthlyQuests", "QT20001"), 2);
  engine::WallClock::AdvanceHours(24);
  LogIn(guest);
  EXPECT_EQ(amount("refreshedMonthlyQuests", "QT20001"), 3);
  // Days in a row: three so far; a day missed starts the run again.
  const auto inARow = [&] {
    const TestJson reply = Result("RefreshQuest", TestJson::object());
    for (const auto& total : reply["refreshedAccumulatedRecords"]) {
      const TestJson& type = total["achievementType"];
      if (type == static_cast<int>(PC::AchievementType::LoginContinuous) || type == "LoginContinuous") {
        return total["accumulatedAmount"].get<int64_t>();
      }
    }
    return int64_t{-1};
  };
  EXPECT_EQ(inARow(), 3);
  engine::WallClock::AdvanceHours(48);
  LogIn(guest);
  EXPECT_EQ(inARow(), 1);
  engine::WallClock::UseSystem();
}

// The commander's level is counted as the level reached.
TEST_F(ServicesTest, TheLevelAchievementsCountTheLevelReached) {
  LogIn();
  const TestJson reply = Result("RefreshQuest", TestJson::object());
  int64_t reached = -1;
  for (const auto& total : reply["refreshedAccumulatedRecords"]) {
    const TestJson& type = total["achievementType"];
    if (type == static_cast<int>(PC::AchievementType::PlayerLv) || type == "PlayerLv") {
      reached = total["accumulatedAmount"].get<int64_t>();
    }
  }
  EXPECT_EQ(reached, 1);  // a new commander is level 1
}

// The services keep each caller's decoded records between calls: the next call must start from what the
// last commit left, whether the write went through them, round them or was refused half-way.
TEST_F(ServicesTest, TheRecordsKeptBetweenCallsFollowEveryCommitAndNothingElse) {
  LogIn();
  auto tutorial = [](std::vector<std::string> ids) {
    return TestJson{{"tutorial", TestJson{{"tutiorialCompleted", std::move(ids)}}.dump()}};
  };
  auto completed = [&] { return PlayerData({"tutorial"})["tutorial"]["tutiorialCompleted"]; };
  Result("UpdatePlayerTutorial", tutorial({"T_First"}));

  // Written round the calls, as a grant or a seeded account is: the next call sees it and keeps it.
  Seed([](PlayfabPlayer::PlayerData& player) { player.tutorial->tutiorialCompleted.push_back("T_Seeded"); });
  Result("UpdatePlayerTutorial", tutorial({"T_Second"}));
  EXPECT_EQ(completed(), TestJson::array({"T_First", "T_Seeded", "T_Second"}));

  // Refused after the function had already added the first id: nothing of it stays for the next call.
  Reply refused = Function("UpdatePlayerTutorial", tutorial({"T_Lost", std::string(65, 'x')}));
  EXPECT_EQ(refused.RefusalCode(), static_cast<int>(PC::ErrorCode::DataOperationError));
  Result("UpdatePlayerTutorial", tutorial({"T_Third"}));
  EXPECT_EQ(completed(), TestJson::array({"T_First", "T_Seeded", "T_Second", "T_Third"}));

  // What the calls left reads back from the rows alone, after a restart.
  server.reset();
  StartServer();
  EXPECT_EQ(completed(), TestJson::array({"T_First", "T_Seeded", "T_Second", "T_Third"}));
}

// Saving compares each field with the record as its rows stand, and writes out as JSON only the fields that differ:
// a change of one field writes one row, having turned only that field into JSON, and reads back after a restart.
TEST_F(ServicesTest, ASaveWritesOutOnlyTheFieldsThatDiffer) {
  LogIn();
  Result("UpdatePlayerTutorial", {{"tutorial", TestJson{{"tutiorialCompleted", {"T_First"}}}.dump()}});
  struct Case {
    const char* name;
    std::function<void(PlayfabPlayer::PlayerData&)> change;
    size_t written;  // fields written out and rows written
  };
  const Case cases[] = {
      {"nothing", [](PlayfabPlayer::PlayerData&) {}, 0},
      {"the name", [](PlayfabPlayer::PlayerData& player) { player.playerName = "Renamed"; }, 1},
      {"an element deep inside a list",
       [](PlayfabPlayer::PlayerData& player) { player.tutorial->tutiorialCompleted.push_back("T_Deep"); }, 1},
      {"a record replaced by an equal one",
       [](PlayfabPlayer::PlayerData& player) {
         player.tutorial = std::make_shared<PlayfabPlayer::Tutorial>(*player.tutorial);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->database().Transaction([&] {
      PlayerStore store(server->database(), playerId);
      store.Load();
      c.change(store.Player());
      store.Save(playerId);
      EXPECT_EQ(store.Written(), c.written);
      EXPECT_EQ(store.Writes(), c.written);
    });
  }
  // Under another id every field is written.
  server->database().Transaction([&] {
    PlayerStore store(server->database(), playerId);
    store.Load();
    store.Save(playerId + "-copy");
    EXPECT_GT(store.Writes(), 10u);
  });
  server.reset();
  StartServer();
  EXPECT_EQ(PlayerData({"playerName"})["playerName"], "Renamed");
  EXPECT_EQ(PlayerData({"tutorial"})["tutorial"]["tutiorialCompleted"].back(), "T_Deep");
}

// Two described values are the same exactly when every part is, shared records compared by their values.
TEST(SameValueTest, EveryPartOfARecordCounts) {
  using Data = PlayfabPlayer::PlayerData;
  Data first;
  first.playerName = "Ada";
  first.tutorial = std::make_shared<PlayfabPlayer::Tutorial>();
  first.tutorial->tutiorialCompleted = {"T_1", "T_2"};
  const auto& type = engine::reflect::OpsOf<Data>();
  struct Case {
    const char* name;
    std::function<void(Data&)> change;
    bool same;
  };
  const Case cases[] = {
      {"a deep copy", [](Data&) {}, true},
      {"a shared record replaced by an equal one",
       [](Data& data) { data.tutorial = std::make_shared<PlayfabPlayer::Tutorial>(*data.tutorial); }, true},
      {"a text", [](Data& data) { data.playerName = "Bea"; }, false},
      {"a list element", [](Data& data) { data.tutorial->tutiorialCompleted[1] = "T_3"; }, false},
      {"a list grown", [](Data& data) { data.tutorial->tutiorialCompleted.push_back("T_3"); }, false},
      {"a shared record gone", [](Data& data) { data.tutorial = nullptr; }, false},
  };
  for (const Case& c : cases) {
    Data second = engine::DeepCopy(first);
    c.change(second);
    EXPECT_EQ(SameValue(type, &first, &second), c.same) << c.name;
  }
}

// Write transactions wait for their turn in order; one begun inside another on the same thread is refused
// at once (it would otherwise wait for itself).
TEST_F(ServicesTest, ATransactionBegunInsideAnotherIsRefusedNotAwaited) {
  Database& database = server->database();
  EXPECT_THROW(database.Transaction([&] { database.Transaction([] {}); }), std::exception);
  bool ran = false;
  database.Transaction([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// Makes each call on a thread of its own, all of them queued behind a transaction that holds the writer until
// they wait, so that their transactions run as one group. Each call's failure, or none.
std::vector<std::string> CallTogether(Database& database, const std::vector<std::function<void()>>& calls) {
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false;
  bool release = false;
  std::thread holder([&] {
    try {
      database.Transaction([&] {
        std::unique_lock lock(mutex);
        holding = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
      });
    } catch (const std::exception&) {
      // Only the works' own failures are asked about.
    }
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return holding; });
  }
  std::vector<std::string> failures(calls.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < calls.size(); ++i) {
    threads.emplace_back([&, i] {
      try {
        calls[i]();
      } catch (const std::exception& error) {
        failures[i] = error.what();
      }
    });
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (database.WaitingTransactions() < calls.size() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(database.WaitingTransactions(), calls.size());
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  holder.join();
  for (auto& thread : threads) thread.join();
  return failures;
}

std::vector<std::string> RunTogether(Database& database, const std::vector<std::function<void()>>& works) {
  std::vector<std::function<void()>> calls;
  for (const auto& work : works) calls.push_back([&database, &work] { database.Transaction(work); });
  return CallTogether(database, calls);
}

std::map<std::string, std::string> RowsOf(Database& database, const std::string& playerId) {
  std::map<std::string, std::string> rows;
  for (auto& [key, json] : database.PlayerRows(playerId)) rows[key] = json;
  return rows;
}

// Transactions that wait together are committed together, each inside a savepoint of its own: a work that fails
// takes back what it wrote and nothing of the others, and only a commit that fails fails them all.
TEST_F(ServicesTest, TransactionsThatWaitTogetherCommitOnceAndFailAlone) {
  Database database(home / "group");
  int commits = 0;
  bool failCommit = false;
  database.SetBeforeCommit([&] {
    ++commits;
    if (failCommit) throw std::runtime_error("the commit failed");
  });
  auto write = [&database](const std::string& player, bool fails) {
    return [&database, player, fails] {
      database.SetPlayerRow(player, "playerName", "\"" + player + "\"");
      if (fails) throw std::runtime_error(player + " refused");
    };
  };
  // The reading calls hold the three players' rows (none yet) in memory: what the group commits reaches them.
  for (const char* player : {"P1", "P2", "P3"}) EXPECT_TRUE(database.ReadPlayerRows(player)->empty());
  std::vector<std::string> failures =
      RunTogether(database, {write("P1", false), write("P2", true), write("P3", false)});
  EXPECT_EQ(failures, (std::vector<std::string>{"", "P2 refused", ""}));
  EXPECT_EQ(commits, 2);  // the holder's and the group's
  EXPECT_EQ(RowsOf(database, "P1")["playerName"], "\"P1\"");
  EXPECT_TRUE(RowsOf(database, "P2").empty());
  EXPECT_EQ(RowsOf(database, "P3")["playerName"], "\"P3\"");
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(*database.ReadPlayerRows("P1"), (Rows{{"playerName", "\"P1\""}}));
  EXPECT_TRUE(database.ReadPlayerRows("P2")->empty());
  EXPECT_EQ(*database.ReadPlayerRows("P3"), (Rows{{"playerName", "\"P3\""}}));

  // The holder's commit fails too, and takes its own empty work; the group's takes every work of it.
  failCommit = true;
  failures = RunTogether(database, {write("P4", false), write("P5", false)});
  EXPECT_EQ(failures, (std::vector<std::string>{"the commit failed", "the commit failed"}));
  EXPECT_TRUE(RowsOf(database, "P4").empty());
  EXPECT_TRUE(RowsOf(database, "P5").empty());
  EXPECT_TRUE(database.ReadPlayerRows("P4")->empty());
  failCommit = false;
  bool committed = false;
  database.Transaction([&] { database.SetPlayerRow("P6", "exp", "1"); }, [&] { committed = true; });
  EXPECT_TRUE(committed);
  EXPECT_EQ(RowsOf(database, "P6")["exp"], "1");
}

// A work's part apart runs on its caller's thread outside the writer's turn, and what it decided is written before
// the next work of the same key and before the commit: a count raised by two calls of one key in one group, each
// reading it in its work and deciding the new count apart, is raised twice. A part apart that fails fails the
// whole group, whose earlier works the transaction already holds.
TEST_F(ServicesTest, APartDoneApartIsWrittenBeforeTheNextWorkOfItsKey) {
  Database database(home / "apart");
  auto count = [&database](const std::string& player) {
    for (auto& [key, json] : database.PlayerRows(player))
      if (key == "exp") return std::stoi(json);
    return 0;
  };
  std::mutex mutex;
  int apartOnOwnThread = 0;
  auto raise = [&](const std::string& player, bool fails) {
    return [&database, &count, &mutex, &apartOnOwnThread, player, fails] {
      const std::thread::id caller = std::this_thread::get_id();
      int read = 0;
      int decided = 0;
      database.Transaction(
          player, [&] { read = count(player); },
          [&] {
            if (fails) throw std::runtime_error("the part apart failed");
            decided = read + 1;
            std::lock_guard lock(mutex);
            if (std::this_thread::get_id() == caller) ++apartOnOwnThread;
          },
          [&] { database.SetPlayerRow(player, "exp", std::to_string(decided)); }, {});
    };
  };
  std::vector<std::string> failures =
      CallTogether(database, {raise("P1", false), raise("P2", false), raise("P1", false), raise("P1", false)});
  EXPECT_EQ(failures, std::vector<std::string>(4));
  EXPECT_EQ(count("P1"), 3);
  EXPECT_EQ(count("P2"), 1);
  EXPECT_EQ(apartOnOwnThread, 4);

  failures = CallTogether(database, {raise("P1", false), raise("P2", true)});
  EXPECT_EQ(failures, std::vector<std::string>(2, "the part apart failed"));
  EXPECT_EQ(count("P1"), 3);
  EXPECT_EQ(count("P2"), 1);
}

// The writer makes no checkpoints of its own: the log is folded into the file beside it while the database stays
// open, so the file grows and the log does not without end.
TEST_F(ServicesTest, TheLogIsFoldedIntoTheFileWhileTheDatabaseIsOpen) {
  Database database(home / "log");
  const std::filesystem::path file = home / "log" / "services.sqlite3";
  const uintmax_t before = std::filesystem::file_size(file);
  const std::string row = "\"" + std::string(3000, 'x') + "\"";
  for (int i = 0; i < 1500; ++i) {
    database.Transaction([&] { database.SetPlayerRow("P" + std::to_string(i), "playerName", row); });
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::filesystem::file_size(file) < before + 1000 * 3000 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(std::filesystem::file_size(file), before + 1000 * 3000);
}

// The process dies the moment a write has been answered: the answered write is in the database when it is
// opened again.
TEST_F(ServicesTest, AWriteAnsweredJustBeforeTheProcessIsKilledIsKept) {
  // The child that is killed runs this test again from the start: it finds the parent's folder here.
  constexpr const char* kKilledHome = "KORVEX_TEST_KILLED_HOME";
  const char* inherited = std::getenv(kKilledHome);
  const std::filesystem::path killedHome = inherited ? std::filesystem::path(inherited) : home / "killed";
  ::setenv(kKilledHome, killedHome.c_str(), 1);
  const std::string customId = "killed-guest-" + killedHome.parent_path().filename().string();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        server.reset();
        std::filesystem::remove_all(home);
        options.home = killedHome;
        StartServer();
        LogIn(customId);
        if (Function("SetPlayerName", TestJson{{"playerName", "Kept"}}).status == 200) ::kill(::getpid(), SIGKILL);
        std::_Exit(1);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  ::unsetenv(kKilledHome);

  Database database(killedHome);
  auto account = database.FindAccountByCustomId(customId);
  ASSERT_TRUE(account);
  std::map<std::string, std::string> rows;
  for (auto& [key, json] : database.PlayerRows(account->playerId)) rows[key] = json;
  EXPECT_EQ(rows["playerName"], "\"Kept\"");
  EXPECT_EQ(rows["isRenamed"], "true");
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
