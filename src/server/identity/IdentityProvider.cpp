/*
 * Keeps a user pool in one SQLite file and answers its sign-up, sign-in and user calls as JSON.
 * Handle reads the request, picks the method by action name and turns the returned Outcome into a
 * status and body; an Outcome without a value carries the reason in its failure part. Passwords
 * are stored as salted PBKDF2 hashes and refresh tokens as SHA-256 hashes, while ID and access
 * tokens come from IdentityTokens and are verified without the pool's tables. After construction,
 * mutex_ guards the shared connection, and the slow password hashing runs outside it.
 */
#include "server/identity/IdentityProvider.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/base/Digest.h"
#include "platform/base/Random.h"
#include "platform/storage/Files.h"
#include "server/ClientJson.h"
#include "server/Database.h"
#include "server/IdentityTokens.h"

namespace Ulmar::Korvex::Server {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
constexpr size_t kRefreshBytes = 32;
// Token subjects of this pool, apart from any other signer's subjects.
constexpr const char* kIdPrefix = "pool-id:";
// The differing prefixes keep the two kinds of token apart: an access token handed to
// VerifyIdToken is refused, although IdentityTokens issues both.
constexpr const char* kAccessPrefix = "pool-access:";
constexpr const char* kNotAuthorized = "NotAuthorizedException";
constexpr const char* kWrongCredentials = "Incorrect username or password.";

// The salt is stored as hex and used as that text; the hash is stored as hex.
std::string PasswordHash(const std::string& password, const std::string& salt, int iterations) {
  // The iteration count is a parameter because each user's row keeps its own. A new
  // kHashIterations therefore applies to new users and leaves the old hashes checkable.
  const std::optional<std::string> hash = engine::Pbkdf2Sha256(password, salt, iterations, kHashBytes);
  if (!hash) throw std::runtime_error("the password cannot be hashed");
  return engine::HexText(*hash);
}

// Accepts bytes from 0x21 to 0x7e, the printable ASCII characters without the space, so a letter
// that UTF-8 writes in several bytes is refused.
bool ValidUserName(const std::string& name) {
  if (name.empty() || name.size() > IdentityProvider::kMaximumUserName) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

// Gives the bare subject only when the token verifies at `now` and carries the wanted prefix:
// "pool-id:abc" with the prefix "pool-id:" becomes "abc".
std::optional<std::string> SubjectOf(const std::filesystem::path& home, const std::string& token,
                                     const std::string& prefix, int64_t now) {
  auto subject = IdentityTokens::Verify(home, token, now);
  if (!subject || subject->rfind(prefix, 0) != 0) return std::nullopt;
  return subject->substr(prefix.size());
}

// A missing key, a value that is not a string, or an `object` that is some other kind of JSON
// gives an empty text instead of an exception.
std::string TextOf(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::pair<int, std::string> FailureReply(const IdentityProvider::Failure& failure) {
  return {400, Json{{"__type", failure.type}, {"message", failure.message}}.dump()};
}

Json TokensJson(const IdentityProvider::Tokens& tokens) {
  return {{"AuthenticationResult",
           {{"IdToken", tokens.idToken},
            {"AccessToken", tokens.accessToken},
            {"RefreshToken", tokens.refreshToken},
            {"ExpiresIn", IdentityTokens::kLifetimeSeconds},
            {"TokenType", "Bearer"}}}};
}

}  // namespace

IdentityProvider::IdentityProvider(const std::filesystem::path& home, std::string appClientId)
    : home_(home), appClientId_(std::move(appClientId)) {
  if (auto made = engine::CreatePrivateFolders(home); !made) throw std::runtime_error(made.error);
  const auto file = home / "identity-pool.sqlite3";
  // The folder and the database file are made private first, before SQLite opens the file and any
  // hash is written to it.
  if (auto made = engine::MakeDatabasePrivate(file); !made) throw std::runtime_error(made.error);
  try {
    db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Waits up to 5 seconds for a lock held by another connection before a statement fails as
    // busy.
    db_->exec("PRAGMA busy_timeout = 5000");
    db_->exec(
        "CREATE TABLE IF NOT EXISTS users (user_name TEXT PRIMARY KEY, subject TEXT UNIQUE NOT NULL, "
        "salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS refresh_tokens (token_hash TEXT PRIMARY KEY, subject TEXT NOT NULL, "
        "expires INTEGER NOT NULL);");
  } catch (const SQLite::Exception& error) {
    // Read before the reset closes the connection and its handle. db_ is still null when opening
    // itself failed, hence the 0.
    const int systemError = db_ ? sqlite3_system_errno(db_->getHandle()) : 0;
    db_.reset();
    if (std::string full = NoSpaceLeftFor(file, error.getErrorCode(), systemError); !full.empty())
      throw std::runtime_error(full);
    throw std::runtime_error("the identity pool " + file.string() + " cannot be opened (" + error.what() + ")");
  }
}

IdentityProvider::~IdentityProvider() = default;

// The password is hashed before the lock is taken, so that other calls need not wait for it. The
// outcome's value is the new subject, a GUID that the tokens carry instead of the user name.
IdentityProvider::Outcome<std::string> IdentityProvider::SignUp(const std::string& clientId,
                                                                const std::string& userName,
                                                                const std::string& password) {
  if (!engine::SameSecret(clientId, appClientId_))
    return {std::nullopt, {"ResourceNotFoundException", "No such app client."}};
  if (!ValidUserName(userName))
    return {std::nullopt, {"InvalidParameterException", "The user name is empty, too long or has spaces."}};
  if (password.size() < kMinimumPassword || password.size() > kMaximumPassword)
    return {std::nullopt, {"InvalidPasswordException", "The password must have 8 to 256 characters."}};
  auto salt = engine::SecureRandomHex(kSaltBytes);
  if (!salt) return {std::nullopt, {"InternalErrorException", "No salt could be made."}};
  const std::string hash = PasswordHash(password, *salt, kHashIterations);
  const std::string subject = engine::NewGuidText();
  std::lock_guard lock(mutex_);
  // Look-up and insert share one lock, so two sign-ups through this object cannot both find the
  // name free. The primary key would refuse the second too, but as an exception rather than this
  // reply.
  SQLite::Statement exists(*db_, "SELECT 1 FROM users WHERE user_name = ?");
  exists.bind(1, userName);
  if (exists.executeStep()) return {std::nullopt, {"UsernameExistsException", "User already exists."}};
  SQLite::Statement insert(*db_, "INSERT INTO users (user_name, subject, salt, hash, iterations) VALUES (?,?,?,?,?)");
  insert.bind(1, userName);
  insert.bind(2, subject);
  insert.bind(3, *salt);
  insert.bind(4, hash);
  insert.bind(5, kHashIterations);
  insert.exec();
  return {subject, {}};
}

// The caller must hold mutex_, since this writes through the shared connection without locking. It
// throws when any of the three tokens is missing, before a row is written.
IdentityProvider::Tokens IdentityProvider::IssueTokens(const std::string& subject, int64_t now) {
  Tokens tokens;
  tokens.idToken = IdentityTokens::Issue(home_, kIdPrefix + subject, now);
  tokens.accessToken = IdentityTokens::Issue(home_, kAccessPrefix + subject, now);
  auto refresh = engine::SecureRandomHex(kRefreshBytes);
  if (tokens.idToken.empty() || tokens.accessToken.empty() || !refresh)
    throw std::runtime_error("no tokens could be made");
  tokens.refreshToken = *refresh;
  SQLite::Statement insert(*db_, "INSERT INTO refresh_tokens (token_hash, subject, expires) VALUES (?,?,?)");
  // Only the hash is stored; RefreshAuth hashes what the client sends to find the row again, so
  // the plain token cannot be read back from the table.
  insert.bind(1, engine::Sha256Hex(tokens.refreshToken));
  insert.bind(2, subject);
  insert.bind(3, static_cast<int64_t>(now + kRefreshLifetimeSeconds));
  insert.exec();
  return tokens;
}

IdentityProvider::Outcome<IdentityProvider::Tokens> IdentityProvider::PasswordAuth(const std::string& clientId,
                                                                                   const std::string& userName,
                                                                                   const std::string& password,
                                                                                   int64_t now) {
  if (!engine::SameSecret(clientId, appClientId_))
    return {std::nullopt, {"ResourceNotFoundException", "No such app client."}};
  std::string subject, salt, hash;
  int iterations = kHashIterations;
  {
    // The block ends the lock and the statement before the slow hash; the lock is taken again to
    // store the new refresh token.
    std::lock_guard lock(mutex_);
    SQLite::Statement find(*db_, "SELECT subject, salt, hash, iterations FROM users WHERE user_name = ?");
    find.bind(1, userName);
    if (find.executeStep()) {
      subject = find.getColumn(0).getString();
      salt = find.getColumn(1).getString();
      hash = find.getColumn(2).getString();
      iterations = find.getColumn(3).getInt();
    }
  }
  // An unknown user costs the same hash as a known one and gets the same answer.
  const std::string tried =
      PasswordHash(password, subject.empty() ? std::string(kSaltBytes * 2, '0') : salt, iterations);
  if (subject.empty() || !engine::SameSecret(tried, hash)) return {std::nullopt, {kNotAuthorized, kWrongCredentials}};
  std::lock_guard lock(mutex_);
  return {IssueTokens(subject, now), {}};
}

// A refresh token works once: its row is deleted and a new set of tokens issued in one
// transaction. If issuing throws, the transaction rolls back as it goes out of scope and the old
// token stays usable.
IdentityProvider::Outcome<IdentityProvider::Tokens> IdentityProvider::RefreshAuth(const std::string& clientId,
                                                                                  const std::string& refreshToken,
                                                                                  int64_t now) {
  if (!engine::SameSecret(clientId, appClientId_))
    return {std::nullopt, {"ResourceNotFoundException", "No such app client."}};
  std::lock_guard lock(mutex_);
  SQLite::Transaction transaction(*db_);
  SQLite::Statement find(*db_, "SELECT subject, expires FROM refresh_tokens WHERE token_hash = ?");
  find.bind(1, engine::Sha256Hex(refreshToken));
  if (refreshToken.empty() || !find.executeStep()) return {std::nullopt, {kNotAuthorized, "Invalid Refresh Token"}};
  const std::string subject = find.getColumn(0).getString();
  const int64_t expires = find.getColumn(1).getInt64();
  // The row's values are copied out first; the reset then ends the read before the same table is
  // changed.
  find.reset();
  // Also sweeps out the expired tokens of all users. A token whose expiry is 1000 already counts
  // as expired when `now` is 1000, the same bound as in the check below.
  SQLite::Statement drop(*db_, "DELETE FROM refresh_tokens WHERE token_hash = ? OR expires <= ?");
  drop.bind(1, engine::Sha256Hex(refreshToken));
  drop.bind(2, now);
  drop.exec();
  if (expires <= now) {
    // Committed although the call fails, or the deletion of the expired rows would be rolled back.
    transaction.commit();
    return {std::nullopt, {kNotAuthorized, "Refresh Token has expired"}};
  }
  Tokens tokens = IssueTokens(subject, now);
  transaction.commit();
  return {tokens, {}};
}

IdentityProvider::Outcome<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
IdentityProvider::GetUser(const std::string& accessToken, int64_t now) {
  // A verified token is not enough: its subject must still have a row in the users table, which
  // also supplies the name.
  auto subject = SubjectOf(home_, accessToken, kAccessPrefix, now);
  if (!subject) return {std::nullopt, {kNotAuthorized, "Invalid Access Token"}};
  std::lock_guard lock(mutex_);
  SQLite::Statement find(*db_, "SELECT user_name FROM users WHERE subject = ?");
  find.bind(1, *subject);
  if (!find.executeStep()) return {std::nullopt, {"UserNotFoundException", "User does not exist."}};
  return {std::make_pair(find.getColumn(0).getString(),
                         std::vector<std::pair<std::string, std::string>>{{"sub", *subject}}),
          {}};
}

std::optional<std::string> IdentityProvider::VerifyIdToken(const std::string& idToken, int64_t now) const {
  return SubjectOf(home_, idToken, kIdPrefix, now);
}

// Refusals come back as 400 with "__type" and "message". Exceptions from hashing, token making or
// SQLite are not turned into replies here; they pass to the caller.
std::pair<int, std::string> IdentityProvider::Handle(const std::string& action, const std::string& body, int64_t now) {
  Json request = ParseClientJson(body);
  if (!request.is_object()) return FailureReply({"InvalidParameterException", "The request cannot be read."});
  if (action == "SignUp") {
    auto outcome = SignUp(TextOf(request, "ClientId"), TextOf(request, "Username"), TextOf(request, "Password"));
    if (!outcome.value) return FailureReply(outcome.failure);
    return {200, Json{{"UserConfirmed", true}, {"UserSub", *outcome.value}}.dump()};
  }
  if (action == "InitiateAuth") {
    const std::string flow = TextOf(request, "AuthFlow");
    // Absent parameters become an empty object, so their fields read as empty texts and the chosen
    // flow refuses them.
    const Json parameters = request.value("AuthParameters", Json::object());
    const std::string clientId = TextOf(request, "ClientId");
    Outcome<Tokens> outcome;
    if (flow == "USER_PASSWORD_AUTH") {
      outcome = PasswordAuth(clientId, TextOf(parameters, "USERNAME"), TextOf(parameters, "PASSWORD"), now);
    } else if (flow == "REFRESH_TOKEN_AUTH") {
      outcome = RefreshAuth(clientId, TextOf(parameters, "REFRESH_TOKEN"), now);
    } else {
      return FailureReply({"InvalidParameterException", "Unknown authentication flow."});
    }
    if (!outcome.value) return FailureReply(outcome.failure);
    return {200, TokensJson(*outcome.value).dump()};
  }
  if (action == "GetUser") {
    auto outcome = GetUser(TextOf(request, "AccessToken"), now);
    if (!outcome.value) return FailureReply(outcome.failure);
    Json attributes = Json::array();
    for (const auto& [name, value] : outcome.value->second) attributes.push_back({{"Name", name}, {"Value", value}});
    return {200, Json{{"Username", outcome.value->first}, {"UserAttributes", attributes}}.dump()};
  }
  // Reached only with a readable request: a body that is not a JSON object gets 400 first,
  // whatever the action.
  return {404, Json{{"__type", "UnknownOperationException"}, {"message", "Unknown action."}}.dump()};
}

}  // namespace Ulmar::Korvex::Server
