// The services' database: accounts, sessions, each player's records (one row per player-data key, as
// JSON), the tokens that have already paid (stage instances, purchases, mails, quests) and the answers of
// each account's last calls by their request ids. One file in the
// home folder, opened by one process at a time; a damaged or newer file is refused, never overwritten.
// One connection writes, under a lock; a few more read what was committed beside it (write-ahead log).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace Ulmar::Korvex::Server {

class ReadCache;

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
  static constexpr int kSchemaVersion = 4;
  // The answers kept for each account: a call is sent again only just after it was answered.
  static constexpr int kAnswersKept = 32;

  // Opens (or creates) the database in the folder and takes the folder's lock. Throws std::runtime_error
  // with a sentence for the player: another process holds the folder, or the file is damaged or newer.
  explicit Database(const std::filesystem::path& home);
  ~Database();

  // Runs the work in a write transaction, committed (and on disk) when it returns; a throw rolls back what the
  // work wrote and nothing else, and is thrown again here. Works run one at a time, in the order they came. The
  // works that wait while another runs are run together by one of their threads and committed at once, each
  // inside a savepoint of its own; none returns before the commit that holds it. A commit that fails, or a
  // failure that takes the whole transaction with it (a full disk), fails every work of it. `committed` runs
  // after the commit, still under the lock. One begun inside a work is refused at once.
  void Transaction(const std::function<void()>& work, const std::function<void()>& committed = {});
  // The same for a work that leaves a part to be done outside the writer's turn: once `work` has run, `apart`
  // runs on the caller's own thread while the group's next works run, and `finish` runs back in the transaction
  // (what `apart` decided, written), before the next work of the same `key` and before the commit. A work with no
  // key (the other form) waits for every part left before it. A failure of `apart` or `finish` fails every work
  // of the transaction, whose earlier works it may already hold.
  void Transaction(const std::string& key, const std::function<void()>& work, const std::function<void()>& apart,
                   const std::function<void()>& finish, const std::function<void()>& committed);
  // Runs the work under the lock without a transaction (reads).
  void Read(const std::function<void()>& work);
  // Called in each write transaction of `Transaction` after its work, just before the commit (the test
  // driver journals what had been written whenever a reply could go out). Empty: none.
  void SetBeforeCommit(std::function<void()> hook);
  // Called whenever a row of a player's records is written, under the lock (a copy of the records kept
  // elsewhere is then out of date). Empty: none.
  void SetPlayerRowWritten(std::function<void(const std::string& playerId)> hook);
  // Write transactions waiting for the one running to end.
  size_t WaitingTransactions();
  // How many rows of players' records have been written since the database was opened.
  uint64_t PlayerRowWrites();
  // A digest of every stored row, for comparing what is on disk with what was written.
  uint64_t ContentHash();

  std::optional<Account> FindAccountByCustomId(const std::string& customId);
  std::optional<Account> FindAccountByGameServicesId(const std::string& id);
  std::optional<Account> FindAccount(const std::string& masterId);
  std::optional<Account> FindAccountByPlayerId(const std::string& playerId);
  Account CreateAccount(const std::string& customId, const std::string& gameServicesId);
  // Where a new account's id (eight bytes as hex) comes from: the system's secure random source, unless a
  // source is given (the test driver's fixed sequence, so that a journey's pictures repeat). Empty: the system's.
  void SetAccountIdSource(std::function<std::string()> source);
  void SetAccountPlayer(const std::string& masterId, const std::string& playerId);
  void SetGameServicesId(const std::string& masterId, const std::string& id);
  void ClearGameServicesId(const std::string& id);

  Session CreateSession(const std::string& masterId, int64_t now);
  std::optional<Session> FindSession(const std::string& ticket, int64_t now);

  // The player's rows: key to JSON.
  std::vector<std::pair<std::string, std::string>> PlayerRows(const std::string& playerId);
  void SetPlayerRow(const std::string& playerId, const std::string& key, const std::string& json);

  // Records a token as used; false when it already was.
  bool UseToken(const std::string& playerId, const std::string& kind, const std::string& token);

  // The result a call of the account with this request id and function was answered with, if it was.
  std::optional<std::string> AnsweredCall(const std::string& masterId, const std::string& requestId,
                                          const std::string& function);
  // Keeps the call's result by its request id, inside the call's own transaction, and forgets all but the
  // account's last `kAnswersKept`.
  void KeepAnswer(const std::string& masterId, const std::string& requestId, const std::string& function,
                  const std::string& result);

  // Reads that do not wait for a write in progress: each gives what was committed when it began, never what an
  // open transaction has written, so none is for use inside `Transaction`. They are answered from memory where
  // the cache holds the key (see ReadCache), else on a reading connection.
  std::optional<Session> ReadSession(const std::string& ticket, int64_t now);
  std::optional<Account> ReadAccount(const std::string& masterId);
  std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> ReadPlayerRows(const std::string& playerId);

 private:
  struct Reader;
  struct Waiting;
  // The writer's statement for the text, prepared once (callers hold the lock).
  SQLite::Statement& Prepared(const std::string& sql);
  void Execute(const std::string& sql);
  // Runs the works of a group in one transaction and commits it, under the lock; each failure is left with
  // its work.
  void RunGroup(const std::vector<Waiting*>& group);
  void Queue(Waiting& self);
  template <class Work>
  auto WithReader(Work&& work);

  // Notes a write for the read cache: kept for the commit inside a transaction, applied at once outside one.
  template <class Note>
  void Noted(Note&& note);
  static int LogGrown(void* database, sqlite3* connection, const char* name, int pages);
  void Checkpoints();

  std::unique_ptr<SQLite::Database> db_;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::atomic<size_t> nextReader_ = 0;
  // Write transactions queue here in turn; the thread that leads a group holds the lock of the writing
  // connection while it runs the group's works.
  std::mutex groupMutex_;
  std::deque<Waiting*> waiting_;
  bool leading_ = false;
  std::atomic<std::thread::id> turnHolder_;
  // Told when a part done apart has ended (under the group mutex).
  std::condition_variable apartEnded_;
  std::recursive_mutex mutex_;
  std::function<void()> beforeCommit_;
  std::function<std::string()> accountIdSource_;
  std::function<void(const std::string&)> rowWritten_;
  std::unique_ptr<ReadCache> cache_;
  // Whether a transaction of `Transaction` is open, whose writes reach the cache when it commits.
  bool inTransaction_ = false;
  uint64_t rowWrites_ = 0;
  // The write-ahead log's checkpoints, on a connection and a thread of their own.
  std::unique_ptr<SQLite::Database> checkpointing_;
  std::thread checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointDue_;
  bool checkpointAsked_ = false;
  bool stopping_ = false;
  std::filesystem::path lockPath_;
  int lockFile_ = -1;
};

// What a player is told when a database in `file`'s folder could not be opened or set up because that disk is
// full (the failure's SQLite result code and system error number); empty when the disk is not full.
std::string NoSpaceLeftFor(const std::filesystem::path& file, int resultCode, int systemError);

}  // namespace Ulmar::Korvex::Server
