// The services' database: accounts, sessions, each player's records (one row per player-data key, as
// JSON), and the tokens that have already paid (stage instances, purchases, mails, quests). One file in the
// home folder, opened by one process at a time; a damaged or newer file is refused, never overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace Ulmar::Korvex::Server {

struct Account {
  std::string masterId;  // the backend's account id
  std::string playerId;  // the game's player id; empty until the player record exists
  std::string customId;
  std::string gameServicesId;
};

struct Session {
  std::string ticket;
  std::string masterId;
  int64_t expires = 0;
};

class Database {
 public:
  static constexpr int kSchemaVersion = 2;

  // Opens (or creates) the database in the folder and takes the folder's lock. Throws std::runtime_error
  // with a sentence for the player: another process holds the folder, or the file is damaged or newer.
  explicit Database(const std::filesystem::path& home);
  ~Database();

  // Runs the work in one write transaction, committed (and on disk) when it returns; a throw rolls it back.
  // Calls are serialised.
  void Transaction(const std::function<void()>& work);
  // Runs the work under the lock without a transaction (reads).
  void Read(const std::function<void()>& work);
  // Called in each write transaction of `Transaction` after its work, just before the commit (the test
  // driver journals what had been written whenever a reply could go out). Empty: none.
  void SetBeforeCommit(std::function<void()> hook);
  // A digest of every stored row, for comparing what is on disk with what was written.
  uint64_t ContentHash();

  std::optional<Account> FindAccountByCustomId(const std::string& customId);
  std::optional<Account> FindAccountByGameServicesId(const std::string& id);
  std::optional<Account> FindAccount(const std::string& masterId);
  std::optional<Account> FindAccountByPlayerId(const std::string& playerId);
  Account CreateAccount(const std::string& customId, const std::string& gameServicesId);
  void SetAccountPlayer(const std::string& masterId, const std::string& playerId);
  void SetGameServicesId(const std::string& masterId, const std::string& id);
  void ClearGameServicesId(const std::string& id);
  // Accounts reached by a verified identity token's subject.
  std::optional<Account> FindAccountByIdentity(const std::string& subject);
  void SetIdentity(const std::string& masterId, const std::string& subject);

  Session CreateSession(const std::string& masterId, int64_t now);
  std::optional<Session> FindSession(const std::string& ticket, int64_t now);

  // The player's rows: key to JSON.
  std::vector<std::pair<std::string, std::string>> PlayerRows(const std::string& playerId);
  void SetPlayerRow(const std::string& playerId, const std::string& key, const std::string& json);

  // Records a token as used; false when it already was.
  bool UseToken(const std::string& playerId, const std::string& kind, const std::string& token);

 private:
  std::unique_ptr<SQLite::Database> db_;
  std::recursive_mutex mutex_;
  std::function<void()> beforeCommit_;
  int lockFile_ = -1;
};

}  // namespace Ulmar::Korvex::Server
