#include "server/Database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "server/ReadCache.h"

namespace Ulmar::Korvex::Server {

namespace {

constexpr int64_t kSessionSeconds = 24 * 3600;
// Reading connections beside the writer: enough for the readers of a busy moment, few enough for a
// machine shared with the game.
constexpr int kReaders = 4;
// What the reading calls find in memory: more players, accounts and sessions than play on one machine at once.
constexpr size_t kPlayersRead = 256;
constexpr size_t kAccountsRead = 1024;
constexpr size_t kSessionsRead = 1024;
// Pages in the write-ahead log past which its checkpoint is due (SQLite's own mark).
constexpr int kCheckpointPages = 1000;

// A prepared statement made ready for its next use when the use ends (which also ends the read it holds
// open, so that the next use sees later commits).
class Reuse {
 public:
  explicit Reuse(SQLite::Statement& statement) : statement_(statement) {}
  ~Reuse() { statement_.tryReset(); }
  Reuse(const Reuse&) = delete;
  Reuse& operator=(const Reuse&) = delete;
  SQLite::Statement* operator->() { return &statement_; }
  SQLite::Statement& operator*() { return statement_; }

 private:
  SQLite::Statement& statement_;
};

Account AccountOfRow(SQLite::Statement& query) {
  return {query.getColumn(0).getString(), query.getColumn(1).getString(), query.getColumn(2).getString(),
          query.getColumn(3).getString()};
}

constexpr const char* kAccountColumns =
    "SELECT master_id, player_id, IFNULL(custom_id, ''), IFNULL(game_services_id, '') FROM accounts WHERE ";
// Sessions are kept by the hash of their ticket: a copy of the database hands out none that is live.
constexpr const char* kSessionQuery = "SELECT master_id, expires FROM session_hashes WHERE ticket_hash = ?";
constexpr const char* kRowsQuery = "SELECT key, json FROM player_rows WHERE player_id = ?";

// The session stored under the ticket's hash, live or not; its ticket is left empty.
std::optional<Session> SessionOfHash(SQLite::Statement& query, const std::string& hash) {
  query.bind(1, hash);
  if (!query.executeStep()) return std::nullopt;
  return Session{{}, query.getColumn(0).getString(), query.getColumn(1).getInt64()};
}

std::optional<Session> SessionOfQuery(SQLite::Statement& query, const std::string& ticket, int64_t now) {
  auto session = SessionOfHash(query, engine::Sha256Hex(ticket));
  if (!session || session->expires < now) return std::nullopt;
  session->ticket = ticket;
  return session;
}

std::vector<std::pair<std::string, std::string>> RowsOfQuery(SQLite::Statement& query, const std::string& playerId) {
  std::vector<std::pair<std::string, std::string>> rows;
  query.bind(1, playerId);
  while (query.executeStep()) rows.emplace_back(query.getColumn(0).getString(), query.getColumn(1).getString());
  return rows;
}

// Whether the disk that holds the folder is full: a write failed on it for want of space, or none is left.
bool DiskFull(const std::filesystem::path& folder, int resultCode, int systemError) {
  if (resultCode == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return true;
  struct statvfs space{};
  constexpr uint64_t kNearlyNothing = 64 * 1024;
  return ::statvfs(folder.c_str(), &space) == 0 &&
         static_cast<uint64_t>(space.f_bavail) * static_cast<uint64_t>(space.f_frsize) < kNearlyNothing;
}

// Why the database did not open, as the player is told it: a full disk and damage are said apart, since the
// advice for damage (move the file away) throws away the progress that a full disk keeps.
std::string OpenFailure(const std::filesystem::path& file, const SQLite::Exception& error, int systemError) {
  const int code = error.getErrorCode();
  if (std::string full = NoSpaceLeftFor(file, code, systemError); !full.empty()) return full;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || std::string(error.what()) == "quick check failed") {
    return "the database " + file.string() + " is damaged (" + error.what() +
           "); it was left as it is: move it away to start afresh";
  }
  return "the database " + file.string() + " cannot be opened (" + error.what() +
         "); it was left as it is: check that the folder can be written, then start again";
}

}  // namespace

std::string NoSpaceLeftFor(const std::filesystem::path& file, int resultCode, int systemError) {
  if (!DiskFull(file.parent_path(), resultCode, systemError)) return {};
  return "no space left on the disk that holds " + file.parent_path().string() +
         ": free some space there and start again (the saved games were left as they are)";
}

// A reading connection and its statements, used by one reader at a time.
struct Database::Reader {
  explicit Reader(const std::filesystem::path& file)
      : db(ReadingConnection(file)),
        session(*db, kSessionQuery),
        account(*db, std::string(kAccountColumns) + "master_id = ?"),
        rows(*db, kRowsQuery) {}
  static std::unique_ptr<SQLite::Database> ReadingConnection(const std::filesystem::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
    db->exec("PRAGMA busy_timeout = 5000");
    db->exec("PRAGMA query_only = 1");
    return db;
  }
  std::mutex mutex;
  std::unique_ptr<SQLite::Database> db;
  SQLite::Statement session, account, rows;
};

// The first reader free, else the next one in turn.
template <class Work>
auto Database::WithReader(Work&& work) {
  const size_t start = nextReader_.fetch_add(1, std::memory_order_relaxed);
  for (size_t i = 0; i < readers_.size(); ++i) {
    Reader& reader = *readers_[(start + i) % readers_.size()];
    std::unique_lock lock(reader.mutex, std::try_to_lock);
    if (lock.owns_lock()) return work(reader);
  }
  Reader& reader = *readers_[start % readers_.size()];
  std::lock_guard lock(reader.mutex);
  return work(reader);
}

Database::Database(const std::filesystem::path& home) {
  if (auto made = engine::CreatePrivateFolders(home); !made) throw std::runtime_error(made.error);
  // The lock file stands while the services run: a clean stop removes it (see the destructor).
  lockPath_ = home / "services.lock";
  for (int attempt = 0;; ++attempt) {
    lockFile_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile_ < 0) throw std::runtime_error("cannot open " + lockPath_.string());
    // One left by an older version, or by services that were killed, may have the umask's mode.
    ::fchmod(lockFile_, 0600);
    if (::flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
      ::close(lockFile_);
      lockFile_ = -1;
      throw std::runtime_error("another game or server is already using the home folder " + home.string() +
                               "; close it first or choose another folder with --home");
    }
    // Locked: unless the file was the one that services stopping just then removed, which locks nothing any more.
    struct stat held{};
    struct stat named{};
    if (::fstat(lockFile_, &held) == 0 && ::stat(lockPath_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      break;
    }
    ::close(lockFile_);
    lockFile_ = -1;
    if (attempt >= 3) throw std::runtime_error("cannot lock " + lockPath_.string());
  }
  const auto file = home / "services.sqlite3";
  if (auto made = engine::MakeDatabasePrivate(file); !made) {
    ::close(lockFile_);
    lockFile_ = -1;
    throw std::runtime_error(made.error);
  }
  try {
    db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db_->exec("PRAGMA busy_timeout = 5000");
    SQLite::Statement check(*db_, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok") throw SQLite::Exception("quick check failed");
  } catch (const SQLite::Exception& error) {
    const int systemError = db_ ? sqlite3_system_errno(db_->getHandle()) : 0;
    db_.reset();
    ::close(lockFile_);
    lockFile_ = -1;
    throw std::runtime_error(OpenFailure(file, error, systemError));
  }
  const int version = db_->execAndGet("PRAGMA user_version").getInt();
  if (version > kSchemaVersion) {
    db_.reset();
    ::close(lockFile_);
    lockFile_ = -1;
    throw std::runtime_error("the database " + file.string() + " was written by a newer version of the services (" +
                             std::to_string(version) + "); it was left as it is");
  }
  // Setting the file up writes to it: a new file on a full disk, or an old one that needs a newer shape, fails
  // here and is told as the open is.
  try {
    // A commit is in the write-ahead log, in the system's hands, before its call is answered: it survives the
    // game or the services being killed at any moment. Only the log's checkpoints wait for the disk, so a
    // power cut or a crash of the whole system may take the last commits back (never half of one).
    db_->exec("PRAGMA journal_mode = WAL");
    db_->exec("PRAGMA synchronous = NORMAL");
    if (version == 0) {
      SQLite::Transaction create(*db_);
      db_->exec(
          "CREATE TABLE accounts (master_id TEXT PRIMARY KEY, player_id TEXT NOT NULL DEFAULT '', custom_id TEXT "
          "UNIQUE, game_services_id TEXT UNIQUE);"
          "CREATE INDEX accounts_player ON accounts(player_id);"
          "CREATE TABLE sessions (ticket TEXT PRIMARY KEY, master_id TEXT NOT NULL, expires INTEGER NOT NULL);"
          "CREATE TABLE player_rows (player_id TEXT NOT NULL, key TEXT NOT NULL, json TEXT NOT NULL, "
          "PRIMARY KEY (player_id, key));"
          "CREATE TABLE used_tokens (player_id TEXT NOT NULL, kind TEXT NOT NULL, token TEXT NOT NULL, "
          "PRIMARY KEY (player_id, kind, token));");
      db_->exec("PRAGMA user_version = 1");
      create.commit();
    }
    if (version < 2) {
      // Version 2 adds the accounts linked to identity-token subjects.
      SQLite::Transaction upgrade(*db_);
      db_->exec("CREATE TABLE IF NOT EXISTS identity_links (subject TEXT PRIMARY KEY, master_id TEXT NOT NULL UNIQUE)");
      db_->exec("PRAGMA user_version = 2");
      upgrade.commit();
    }
    if (version < 3) {
      // Version 3 adds the answers of the last calls by their request ids.
      SQLite::Transaction upgrade(*db_);
      db_->exec(
          "CREATE TABLE IF NOT EXISTS answered_calls (master_id TEXT NOT NULL, request_id TEXT NOT NULL, "
          "function TEXT NOT NULL, result TEXT NOT NULL, PRIMARY KEY (master_id, request_id, function))");
      db_->exec("PRAGMA user_version = 3");
      upgrade.commit();
    }
    if (version < 4) {
      // Version 4 keeps sessions by the hash of their ticket, so that a copy of the file hands out no live one; the
      // tickets kept in clear before stay valid.
      SQLite::Transaction upgrade(*db_);
      db_->exec(
          "CREATE TABLE IF NOT EXISTS session_hashes (ticket_hash TEXT PRIMARY KEY, master_id TEXT NOT NULL, "
          "expires INTEGER NOT NULL)");
      if (db_->tableExists("sessions")) {
        SQLite::Statement clear(*db_, "SELECT ticket, master_id, expires FROM sessions");
        SQLite::Statement hashed(
            *db_, "INSERT OR REPLACE INTO session_hashes (ticket_hash, master_id, expires) VALUES (?, ?, ?)");
        while (clear.executeStep()) {
          hashed.bind(1, engine::Sha256Hex(clear.getColumn(0).getString()));
          hashed.bind(2, clear.getColumn(1).getString());
          hashed.bind(3, clear.getColumn(2).getInt64());
          hashed.exec();
          hashed.reset();
        }
        clear.reset();
        db_->exec("DROP TABLE sessions");
      }
      db_->exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
      upgrade.commit();
    }
    for (int i = 0; i < kReaders; ++i) readers_.push_back(std::make_unique<Reader>(file));
    cache_ = std::make_unique<ReadCache>(kPlayersRead, kAccountsRead, kSessionsRead);
    // The log's checkpoints wait for the disk, for many commits' time: they are made on a connection and a
    // thread of their own, beside the writer, which only tells when one is due.
    checkpointing_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE);
    checkpointing_->exec("PRAGMA busy_timeout = 5000");
    checkpointing_->exec("PRAGMA synchronous = NORMAL");
    sqlite3_wal_hook(db_->getHandle(), &Database::LogGrown, this);
    checkpointer_ = std::thread([this] { Checkpoints(); });
  } catch (const SQLite::Exception& error) {
    const int systemError = sqlite3_system_errno(db_->getHandle());
    checkpointing_.reset();
    readers_.clear();
    statements_.clear();
    db_.reset();
    ::close(lockFile_);
    lockFile_ = -1;
    throw std::runtime_error(OpenFailure(file, error, systemError));
  }
}

Database::~Database() {
  if (checkpointer_.joinable()) {
    {
      std::lock_guard lock(checkpointMutex_);
      stopping_ = true;
    }
    checkpointDue_.notify_one();
    checkpointer_.join();
  }
  // The readers first, so that the writer, closing last, folds the log back into the file.
  checkpointing_.reset();
  readers_.clear();
  statements_.clear();
  db_.reset();
  if (lockFile_ >= 0) {
    // Removed while still locked, so that services starting meanwhile find the file gone and make their own.
    std::error_code ignored;
    std::filesystem::remove(lockPath_, ignored);
    ::close(lockFile_);
  }
}

// After each commit, on the writer's thread: the log holds `pages` pages.
int Database::LogGrown(void* database, sqlite3*, const char*, int pages) {
  if (pages >= kCheckpointPages) {
    auto* self = static_cast<Database*>(database);
    {
      std::lock_guard lock(self->checkpointMutex_);
      self->checkpointAsked_ = true;
    }
    self->checkpointDue_.notify_one();
  }
  return SQLITE_OK;
}

// A passive checkpoint copies what no reader still needs and waits for nobody; one that could not finish is
// made again at the next commit that finds the log long.
void Database::Checkpoints() {
  std::unique_lock lock(checkpointMutex_);
  for (;;) {
    checkpointDue_.wait(lock, [this] { return stopping_ || checkpointAsked_; });
    if (stopping_) return;
    checkpointAsked_ = false;
    lock.unlock();
    const int result =
        sqlite3_wal_checkpoint_v2(checkpointing_->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_BUSY)
      engine::Log::Error(std::string("the database's checkpoint failed: ") + sqlite3_errstr(result));
    lock.lock();
  }
}

SQLite::Statement& Database::Prepared(const std::string& sql) {
  auto& statement = statements_[sql];
  if (!statement) statement = std::make_unique<SQLite::Statement>(*db_, sql);
  return *statement;
}

void Database::Execute(const std::string& sql) {
  Reuse statement(Prepared(sql));
  statement->exec();
}

// A write transaction waiting for its group to run.
struct Database::Waiting {
  Waiting(const std::string& key, const std::function<void()>& work, const std::function<void()>& apart,
          const std::function<void()>& finish, const std::function<void()>& committed)
      : key(key), work(work), apart(apart), finish(finish), committed(committed) {}
  const std::string& key;
  const std::function<void()>& work;
  const std::function<void()>& apart;
  const std::function<void()>& finish;
  const std::function<void()>& committed;
  std::exception_ptr failure;
  std::exception_ptr apartFailure;
  // Under the group mutex: the work's group has ended, or this thread is to lead the next group; its part apart
  // is asked for, begun, ended.
  bool done = false;
  bool leads = false;
  bool apartAsked = false;
  bool apartBegun = false;
  bool apartEnded = false;
  std::condition_variable woken;
};

namespace {
const std::function<void()> kNothing;
const std::string kNoKey;
}  // namespace

void Database::Transaction(const std::function<void()>& work, const std::function<void()>& committed) {
  Waiting self(kNoKey, work, kNothing, kNothing, committed);
  Queue(self);
}

void Database::Transaction(const std::string& key, const std::function<void()>& work,
                           const std::function<void()>& apart, const std::function<void()>& finish,
                           const std::function<void()>& committed) {
  Waiting self(key, work, apart, finish, committed);
  Queue(self);
}

void Database::Queue(Waiting& self) {
  // It would wait for the group it is part of.
  if (turnHolder_.load() == std::this_thread::get_id())
    throw std::logic_error("a write transaction cannot begin inside another");
  std::unique_lock lock(groupMutex_);
  waiting_.push_back(&self);
  if (leading_) {
    for (;;) {
      self.woken.wait(lock, [&] { return self.done || self.leads || (self.apartAsked && !self.apartBegun); });
      if (self.done || self.leads) break;
      // The part apart, on this thread, while the group goes on.
      self.apartBegun = true;
      lock.unlock();
      try {
        self.apart();
      } catch (...) {
        self.apartFailure = std::current_exception();
      }
      lock.lock();
      self.apartEnded = true;
      apartEnded_.notify_all();
    }
  } else {
    leading_ = true;
  }
  if (!self.done) {
    // Every transaction waiting now, in the order they came (this one first).
    std::vector<Waiting*> group(waiting_.begin(), waiting_.end());
    waiting_.clear();
    lock.unlock();
    RunGroup(group);
    lock.lock();
    for (Waiting* member : group) {
      member->done = true;
      if (member != &self) member->woken.notify_one();
    }
    // The next group is led by the first that came meanwhile.
    if (waiting_.empty()) {
      leading_ = false;
    } else {
      waiting_.front()->leads = true;
      waiting_.front()->woken.notify_one();
    }
  }
  lock.unlock();
  if (self.failure) std::rethrow_exception(self.failure);
}

void Database::RunGroup(const std::vector<Waiting*>& group) {
  std::lock_guard lock(mutex_);
  turnHolder_ = std::this_thread::get_id();
  // The works' writes reach the read cache with the commit, and never when they are rolled back.
  inTransaction_ = true;
  struct Release {
    Database& database;
    ~Release() {
      database.turnHolder_ = std::thread::id();
      database.inTransaction_ = false;
      database.cache_->Discard();
    }
  } release{*this};
  ReadCache::Changes& pending = cache_->Pending();
  sqlite3* handle = db_->getHandle();
  // The works carried out so far in the open transaction: what a failure of the whole of it takes back.
  std::vector<Waiting*> carried;
  // Those of them whose part apart is still to be finished, in order.
  std::vector<Waiting*> unfinished;
  auto failAll = [&](std::exception_ptr failure) {
    for (Waiting* member : carried) member->failure = failure;
    carried.clear();
    unfinished.clear();
    cache_->Discard();
  };
  // Finishes the parts left by the works of the key (every key: all of them): each is awaited, done on this thread
  // when it is this thread's own, and what it decided is written. False when that failed the transaction.
  auto finish = [&](const std::string* key) {
    for (auto it = unfinished.begin(); it != unfinished.end();) {
      Waiting* member = *it;
      if (key && member->key != *key) {
        ++it;
        continue;
      }
      try {
        if (member == group.front()) {
          // The leading thread's own part: it is done here.
          member->apart();
        } else {
          std::unique_lock waitLock(groupMutex_);
          apartEnded_.wait(waitLock, [&] { return member->apartEnded; });
          if (member->apartFailure) std::rethrow_exception(member->apartFailure);
        }
        member->finish();
      } catch (...) {
        if (!sqlite3_get_autocommit(handle)) db_->tryExec("ROLLBACK");
        failAll(std::current_exception());
        return false;
      }
      it = unfinished.erase(it);
    }
    return true;
  };
  for (Waiting* member : group) {
    // A work of the same player, or one that may touch any, comes after the parts left before it.
    finish(member->key.empty() ? nullptr : &member->key);
    const size_t rowsBefore = pending.rows.size();
    const size_t accountsBefore = pending.accounts.size();
    const bool allAccountsBefore = pending.allAccounts;
    try {
      if (sqlite3_get_autocommit(handle)) Execute("BEGIN");
      Execute("SAVEPOINT work");
    } catch (...) {
      member->failure = std::current_exception();
      continue;
    }
    try {
      member->work();
      Execute("RELEASE work");
      carried.push_back(member);
      if (member->apart) {
        unfinished.push_back(member);
        if (member != group.front()) {
          std::lock_guard askLock(groupMutex_);
          member->apartAsked = true;
          member->woken.notify_one();
        }
      }
    } catch (...) {
      member->failure = std::current_exception();
      // Some failures (a full disk) end the whole transaction, and what the works before wrote with it.
      if (sqlite3_get_autocommit(handle)) {
        failAll(member->failure);
        continue;
      }
      try {
        Execute("ROLLBACK TO work");
        Execute("RELEASE work");
        pending.rows.erase(pending.rows.begin() + static_cast<std::ptrdiff_t>(rowsBefore), pending.rows.end());
        pending.accounts.erase(pending.accounts.begin() + static_cast<std::ptrdiff_t>(accountsBefore),
                               pending.accounts.end());
        pending.allAccounts = allAccountsBefore;
      } catch (...) {
        if (!sqlite3_get_autocommit(handle)) db_->tryExec("ROLLBACK");
        failAll(std::current_exception());
      }
    }
  }
  finish(nullptr);
  if (sqlite3_get_autocommit(handle)) return;
  if (carried.empty()) {
    db_->tryExec("ROLLBACK");
    return;
  }
  try {
    if (beforeCommit_) beforeCommit_();
    Execute("COMMIT");
  } catch (...) {
    if (!sqlite3_get_autocommit(handle)) db_->tryExec("ROLLBACK");
    failAll(std::current_exception());
    return;
  }
  cache_->Commit();
  inTransaction_ = false;
  for (Waiting* member : carried) {
    if (!member->committed) continue;
    try {
      member->committed();
    } catch (...) {
      member->failure = std::current_exception();
    }
  }
}

template <class Note>
void Database::Noted(Note&& note) {
  note(cache_->Pending());
  if (!inTransaction_) cache_->Commit();
}

void Database::SetPlayerRowWritten(std::function<void(const std::string& playerId)> hook) {
  std::lock_guard lock(mutex_);
  rowWritten_ = std::move(hook);
}

void Database::SetAccountIdSource(std::function<std::string()> source) {
  std::lock_guard lock(mutex_);
  accountIdSource_ = std::move(source);
}

void Database::SetBeforeCommit(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeCommit_ = std::move(hook);
}

size_t Database::WaitingTransactions() {
  std::lock_guard lock(groupMutex_);
  return waiting_.size();
}

uint64_t Database::PlayerRowWrites() {
  std::lock_guard lock(mutex_);
  return rowWrites_;
}

uint64_t Database::ContentHash() {
  std::lock_guard lock(mutex_);
  // FNV-1a over each table's rows in key order, a field's text ended by a zero and a row's by a one.
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](const std::string& text, unsigned char end) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    hash = (hash ^ end) * 1099511628211ull;
  };
  for (const char* table :
       {"accounts", "session_hashes", "player_rows", "used_tokens", "identity_links", "answered_calls"}) {
    mix(table, 1);
    SQLite::Statement count(*db_, std::string("SELECT * FROM ") + table + " LIMIT 0");
    std::string order;
    for (int column = 1; column <= count.getColumnCount(); ++column) {
      order += (column > 1 ? ", " : "") + std::to_string(column);
    }
    SQLite::Statement rows(*db_, std::string("SELECT * FROM ") + table + " ORDER BY " + order);
    while (rows.executeStep()) {
      for (int column = 0; column < rows.getColumnCount(); ++column) mix(rows.getColumn(column).getString(), 0);
      mix("", 1);
    }
  }
  return hash;
}

void Database::Read(const std::function<void()>& work) {
  std::lock_guard lock(mutex_);
  work();
}

static std::optional<Account> FindBy(SQLite::Statement& statement, const std::string& value) {
  if (value.empty()) return std::nullopt;
  Reuse query(statement);
  query->bind(1, value);
  if (!query->executeStep()) return std::nullopt;
  return AccountOfRow(*query);
}

std::optional<Account> Database::FindAccountByCustomId(const std::string& customId) {
  std::lock_guard lock(mutex_);
  return FindBy(Prepared(std::string(kAccountColumns) + "custom_id = ?"), customId);
}
std::optional<Account> Database::FindAccountByGameServicesId(const std::string& id) {
  std::lock_guard lock(mutex_);
  return FindBy(Prepared(std::string(kAccountColumns) + "game_services_id = ?"), id);
}
std::optional<Account> Database::FindAccount(const std::string& masterId) {
  std::lock_guard lock(mutex_);
  return FindBy(Prepared(std::string(kAccountColumns) + "master_id = ?"), masterId);
}
std::optional<Account> Database::FindAccountByPlayerId(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  return FindBy(Prepared(std::string(kAccountColumns) + "player_id = ?"), playerId);
}

Account Database::CreateAccount(const std::string& customId, const std::string& gameServicesId) {
  std::lock_guard lock(mutex_);
  Account account{accountIdSource_ ? accountIdSource_() : engine::NewSecretHex(8), "", customId, gameServicesId};
  for (auto& c : account.masterId) c = static_cast<char>(std::toupper(c));
  SQLite::Statement insert(*db_, "INSERT INTO accounts (master_id, custom_id, game_services_id) VALUES (?, ?, ?)");
  insert.bind(1, account.masterId);
  if (customId.empty())
    insert.bind(2);
  else
    insert.bind(2, customId);
  if (gameServicesId.empty())
    insert.bind(3);
  else
    insert.bind(3, gameServicesId);
  insert.exec();
  Noted([&](ReadCache::Changes& changes) { changes.accounts.push_back(account.masterId); });
  return account;
}

void Database::SetAccountPlayer(const std::string& masterId, const std::string& playerId) {
  std::lock_guard lock(mutex_);
  SQLite::Statement update(*db_, "UPDATE accounts SET player_id = ? WHERE master_id = ?");
  update.bind(1, playerId);
  update.bind(2, masterId);
  update.exec();
  Noted([&](ReadCache::Changes& changes) { changes.accounts.push_back(masterId); });
}

void Database::SetGameServicesId(const std::string& masterId, const std::string& id) {
  std::lock_guard lock(mutex_);
  SQLite::Statement update(*db_, "UPDATE accounts SET game_services_id = ? WHERE master_id = ?");
  update.bind(1, id);
  update.bind(2, masterId);
  update.exec();
  Noted([&](ReadCache::Changes& changes) { changes.accounts.push_back(masterId); });
}

void Database::ClearGameServicesId(const std::string& id) {
  std::lock_guard lock(mutex_);
  SQLite::Statement update(*db_, "UPDATE accounts SET game_services_id = NULL WHERE game_services_id = ?");
  update.bind(1, id);
  update.exec();
  Noted([](ReadCache::Changes& changes) { changes.allAccounts = true; });
}

Session Database::CreateSession(const std::string& masterId, int64_t now) {
  std::lock_guard lock(mutex_);
  Session session{engine::NewSecretHex(32), masterId, now + kSessionSeconds};
  SQLite::Statement insert(*db_, "INSERT INTO session_hashes (ticket_hash, master_id, expires) VALUES (?, ?, ?)");
  insert.bind(1, engine::Sha256Hex(session.ticket));
  insert.bind(2, session.masterId);
  insert.bind(3, static_cast<int64_t>(session.expires));
  insert.exec();
  return session;
}

std::optional<Session> Database::FindSession(const std::string& ticket, int64_t now) {
  if (ticket.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  Reuse query(Prepared(kSessionQuery));
  return SessionOfQuery(*query, ticket, now);
}

std::vector<std::pair<std::string, std::string>> Database::PlayerRows(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  Reuse query(Prepared(kRowsQuery));
  return RowsOfQuery(*query, playerId);
}

void Database::SetPlayerRow(const std::string& playerId, const std::string& key, const std::string& json) {
  std::lock_guard lock(mutex_);
  {
    Reuse upsert(
        Prepared("INSERT INTO player_rows (player_id, key, json) VALUES (?, ?, ?) "
                 "ON CONFLICT (player_id, key) DO UPDATE SET json = excluded.json"));
    upsert->bind(1, playerId);
    upsert->bind(2, key);
    upsert->bind(3, json);
    upsert->exec();
  }
  Noted([&](ReadCache::Changes& changes) { changes.rows.push_back({playerId, key, json}); });
  ++rowWrites_;
  if (rowWritten_) rowWritten_(playerId);
}

bool Database::UseToken(const std::string& playerId, const std::string& kind, const std::string& token) {
  std::lock_guard lock(mutex_);
  Reuse insert(Prepared("INSERT OR IGNORE INTO used_tokens (player_id, kind, token) VALUES (?, ?, ?)"));
  insert->bind(1, playerId);
  insert->bind(2, kind);
  insert->bind(3, token);
  return insert->exec() == 1;
}

std::optional<std::string> Database::AnsweredCall(const std::string& masterId, const std::string& requestId,
                                                  const std::string& function) {
  std::lock_guard lock(mutex_);
  Reuse query(Prepared("SELECT result FROM answered_calls WHERE master_id = ? AND request_id = ? AND function = ?"));
  query->bind(1, masterId);
  query->bind(2, requestId);
  query->bind(3, function);
  if (!query->executeStep()) return std::nullopt;
  return query->getColumn(0).getString();
}

void Database::KeepAnswer(const std::string& masterId, const std::string& requestId, const std::string& function,
                          const std::string& result) {
  std::lock_guard lock(mutex_);
  {
    Reuse insert(Prepared(
        "INSERT OR REPLACE INTO answered_calls (master_id, request_id, function, result) VALUES (?, ?, ?, ?)"));
    insert->bind(1, masterId);
    insert->bind(2, requestId);
    insert->bind(3, function);
    insert->bind(4, result);
    insert->exec();
  }
  Reuse trim(Prepared(
      "DELETE FROM answered_calls WHERE master_id = ?1 AND rowid NOT IN (SELECT rowid FROM answered_calls WHERE "
      "master_id = ?1 ORDER BY rowid DESC LIMIT ?2)"));
  trim->bind(1, masterId);
  trim->bind(2, kAnswersKept);
  trim->exec();
}

// In memory by the ticket itself (only the file keeps their hashes), which spares a digest each call.
std::optional<Session> Database::ReadSession(const std::string& ticket, int64_t now) {
  if (ticket.empty()) return std::nullopt;
  uint64_t filling = 0;
  auto session = cache_->sessions().Find(ticket, &filling);
  if (!session) {
    session = WithReader([&](Reader& reader) {
      Reuse query(reader.session);
      return SessionOfHash(*query, engine::Sha256Hex(ticket));
    });
    if (!session) {
      cache_->sessions().Abandon(ticket, filling);
      return std::nullopt;
    }
    cache_->sessions().Fill(ticket, filling, *session);
  }
  if (session->expires < now) return std::nullopt;
  session->ticket = ticket;
  return session;
}

std::optional<Account> Database::ReadAccount(const std::string& masterId) {
  if (masterId.empty()) return std::nullopt;
  uint64_t filling = 0;
  if (auto account = cache_->accounts().Find(masterId, &filling)) return account;
  auto account = WithReader([&](Reader& reader) { return FindBy(reader.account, masterId); });
  if (account) {
    cache_->accounts().Fill(masterId, filling, *account);
  } else {
    cache_->accounts().Abandon(masterId, filling);
  }
  return account;
}

std::shared_ptr<const std::vector<std::pair<std::string, std::string>>> Database::ReadPlayerRows(
    const std::string& playerId) {
  uint64_t filling = 0;
  if (auto rows = cache_->rows().Find(playerId, &filling)) return *rows;
  auto rows = std::make_shared<ReadCache::Rows>(WithReader([&](Reader& reader) {
    Reuse query(reader.rows);
    return RowsOfQuery(*query, playerId);
  }));
  // In the order of their keys, in which a commit changes them in place.
  std::sort(rows->begin(), rows->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ReadCache::SharedRows shared = std::move(rows);
  cache_->rows().Fill(playerId, filling, shared);
  return shared;
}

}  // namespace Ulmar::Korvex::Server
