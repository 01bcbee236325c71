// The reads answered from memory: what they give is what was committed, never an older value once a write was
// acknowledged, and never a write that was rolled back.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Random.h"
#include "server/Database.h"
#include "server/ReadCache.h"

namespace Ulmar::Korvex::Server {
namespace {

class ReadCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-reads-" + engine::NewGuidText());
    database = std::make_unique<Database>(home);
  }
  void TearDown() override {
    database.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  // The row's JSON as a read gives it; empty when the player has no such row.
  std::string Row(const std::string& playerId, const std::string& key) {
    const auto rows = database->ReadPlayerRows(playerId);
    for (const auto& [name, json] : *rows) {
      if (name == key) return json;
    }
    return {};
  }

  std::filesystem::path home;
  std::unique_ptr<Database> database;
};

// Each kind of write, read once before it (so that the cache holds the key) and once after: a committed write is
// read back at once, one rolled back never is.
TEST_F(ReadCacheTest, AWriteIsReadOnceCommittedAndNeverWhenRolledBack) {
  struct Case {
    const char* what;
    std::function<void(Database&, const Account&)> write;
    std::function<std::string(Database&, const Account&)> read;
  };
  const std::vector<Case> cases = {
      {"a row changed", [](Database& db, const Account&) { db.SetPlayerRow("P1", "playerName", R"("after")"); },
       [](Database& db, const Account&) {
         const auto rows = db.ReadPlayerRows("P1");
         for (const auto& [key, json] : *rows)
           if (key == "playerName") return json;
         return std::string();
       }},
      {"a row added", [](Database& db, const Account&) { db.SetPlayerRow("P1", "currency", "[1]"); },
       [](Database& db, const Account&) {
         std::string keys;
         const auto rows = db.ReadPlayerRows("P1");
         for (const auto& [key, json] : *rows) keys += key + "=" + json + ";";
         return keys;
       }},
      {"the account's player",
       [](Database& db, const Account& account) { db.SetAccountPlayer(account.masterId, "P2"); },
       [](Database& db, const Account& account) { return db.ReadAccount(account.masterId)->playerId; }},
      {"the account's game-services id",
       [](Database& db, const Account& account) { db.SetGameServicesId(account.masterId, "gs-2"); },
       [](Database& db, const Account& account) { return db.ReadAccount(account.masterId)->gameServicesId; }},
      {"the game-services id taken from the account",
       [](Database& db, const Account&) { db.ClearGameServicesId("gs-1"); },
       [](Database& db, const Account& account) { return db.ReadAccount(account.masterId)->gameServicesId; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    TearDown();
    SetUp();
    Account account;
    database->Transaction([&] {
      account = database->CreateAccount("custom-0001", "gs-1");
      database->SetAccountPlayer(account.masterId, "P1");
      database->SetPlayerRow("P1", "playerName", R"("before")");
    });
    const std::string before = test.read(*database, account);
    EXPECT_THROW(database->Transaction([&] {
      test.write(*database, account);
      throw std::runtime_error("the call failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(test.read(*database, account), before);
    database->Transaction([&] { test.write(*database, account); });
    const std::string after = test.read(*database, account);
    EXPECT_NE(after, before);
    // And as the database holds it, read afresh.
    database.reset();
    database = std::make_unique<Database>(home);
    EXPECT_EQ(test.read(*database, account), after);
  }
}

// Outside a transaction a write commits at once, and so reaches the reads at once.
TEST_F(ReadCacheTest, AWriteOutsideATransactionIsReadAtOnce) {
  database->SetPlayerRow("P1", "playerName", R"("one")");
  EXPECT_EQ(Row("P1", "playerName"), R"("one")");
  database->SetPlayerRow("P1", "playerName", R"("two")");
  EXPECT_EQ(Row("P1", "playerName"), R"("two")");
}

// A session read once stays readable, and ends when it expires, however long it has been kept.
TEST_F(ReadCacheTest, AKeptSessionStillExpires) {
  Session session;
  database->Transaction([&] { session = database->CreateSession("M1", 1000); });
  ASSERT_TRUE(database->ReadSession(session.ticket, 1000));
  EXPECT_EQ(database->ReadSession(session.ticket, 1000)->masterId, "M1");
  EXPECT_EQ(database->ReadSession(session.ticket, 1000)->ticket, session.ticket);
  EXPECT_FALSE(database->ReadSession(session.ticket, 1000 + 24 * 3600 + 1));
  EXPECT_FALSE(database->ReadSession(session.ticket + "x", 1000));
  // One not found yet is found once it is committed.
  Session later;
  database->Transaction([&] { later = database->CreateSession("M2", 1000); });
  EXPECT_TRUE(database->ReadSession(later.ticket, 1000));
}

// Writers commit new values of many players while readers read them, more players than the cache holds, so that
// reads from the database race the commits: no read that begins after a write was acknowledged gives an older
// value.
TEST_F(ReadCacheTest, NoReadAfterAnAcknowledgedWriteSeesTheValueBefore) {
  constexpr int kPlayers = 300;
  constexpr int kRounds = 40;
  std::vector<std::atomic<int>> acknowledged(kPlayers);
  for (int p = 0; p < kPlayers; ++p) {
    database->SetPlayerRow("P" + std::to_string(p), "playerName", "0");
    acknowledged[p] = 0;
  }
  std::atomic<bool> writing{true};
  std::atomic<int> stale{0}, reads{0};
  std::thread writer([&] {
    for (int round = 1; round <= kRounds; ++round) {
      for (int p = 0; p < kPlayers; ++p) {
        database->Transaction(
            [&] { database->SetPlayerRow("P" + std::to_string(p), "playerName", std::to_string(round)); });
        acknowledged[p] = round;
      }
    }
    writing = false;
  });
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&, r] {
      std::mt19937 random(static_cast<unsigned>(r));
      while (writing) {
        const int p = static_cast<int>(random() % kPlayers);
        const int before = acknowledged[p];
        const int seen = std::stoi(Row("P" + std::to_string(p), "playerName"));
        ++reads;
        if (seen < before) ++stale;
      }
    });
  }
  writer.join();
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(stale.load(), 0) << "of " << reads.load() << " reads";
  for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(Row("P" + std::to_string(p), "playerName"), std::to_string(kRounds));
}

// The map's own rule: a read that began before a commit of its key is not kept, one that began after is.
TEST(CommittedMapTest, AReadOverlappingACommitOfItsKeyIsNotKept) {
  CommittedMap<int> map(2);
  uint64_t ticket = 0;
  EXPECT_FALSE(map.Find("a", &ticket));
  map.Update("a", [](int&) { return true; });  // a commit while the read is on its way
  map.Fill("a", ticket, 1);
  EXPECT_FALSE(map.Find("a", &ticket));
  map.Fill("a", ticket, 2);
  EXPECT_EQ(map.Find("a", &ticket), 2);
  // A later read of the same key takes over from an earlier one still on its way.
  uint64_t first = 0, second = 0;
  EXPECT_FALSE(map.Find("b", &first));
  EXPECT_FALSE(map.Find("b", &second));
  map.Fill("b", first, 1);
  map.Fill("b", second, 2);
  EXPECT_EQ(map.Find("b", &ticket), 2);
  // Past its capacity the key used longest ago goes.
  EXPECT_FALSE(map.Find("c", &ticket));
  map.Fill("c", ticket, 3);
  EXPECT_EQ(map.Size(), 2u);
  EXPECT_FALSE(map.Find("a", &ticket));
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
