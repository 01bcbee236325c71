/*
 * Routes register themselves by name in a process-wide table, and an HTTP front looks them up and
 * runs them. A call passes token check, route lookup and body parsing, then runs under one mutex
 * and one SQLite transaction in which the handler edits the account's JSON state in memory. Only
 * an answer of 200 writes that state back and commits; other outcomes leave the database as it
 * was. Installing wires the identity actions to the main server and the routes to a listener on
 * another port.
 */
#include "server/firstgen/FirstGenerationApi.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <map>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "server/ClientJson.h"
#include "server/Database.h"
#include "server/HttpServer.h"
#include "server/firstgen/LegacyRoutes.h"
#include "server/firstgen/RouteListener.h"
#include "server/identity/IdentityProvider.h"

namespace Ulmar::Korvex::Server {

namespace FirstGeneration {

namespace {

// Built on first use, because routes are added while static objects of other source files
// initialize, in an order the language does not fix.
std::map<std::string, Route>& Routes() {
  static std::map<std::string, Route> routes;
  return routes;
}

// Gives a shared null for a non-object body or an absent key, so the callers' one type check
// refuses missing and mistyped values alike.
const Json& Value(const Json& body, const char* key) {
  static const Json missing;
  if (!body.is_object()) return missing;
  auto found = body.find(key);
  return found == body.end() ? missing : *found;
}

}  // namespace

// A name already present keeps its first handler, since emplace does not overwrite. The constant
// true only gives the registration macro a static to initialize.
bool AddRoute(const char* name, Route route) {
  Routes().emplace(name, std::move(route));
  return true;
}

// The pointer stays valid as more routes are added: map nodes do not move and no entry is erased.
const Route* FindRoute(const std::string& name) {
  auto found = Routes().find(name);
  return found == Routes().end() ? nullptr : &found->second;
}

std::vector<std::string> RouteNames() {
  std::vector<std::string> names;
  for (const auto& [name, route] : Routes()) names.push_back(name);
  return names;
}

int RouteCall::Int(const char* key) const {
  const Json& value = Value(body, key);
  if (!value.is_number_integer()) throw RouteRefusal("Error_InvalidParameter");
  // Read wide first, so that 2147483648 is refused here rather than narrowed to a negative int.
  const int64_t number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) throw RouteRefusal("Error_InvalidParameter");
  return static_cast<int>(number);
}

std::string RouteCall::Text(const char* key) const {
  const Json& value = Value(body, key);
  if (!value.is_string()) throw RouteRefusal("Error_InvalidParameter");
  return value.get<std::string>();
}

std::vector<int> RouteCall::Ints(const char* key) const {
  const Json& value = Value(body, key);
  if (!value.is_array()) throw RouteRefusal("Error_InvalidParameter");
  std::vector<int> numbers;
  for (const Json& element : value) {
    if (!element.is_number_integer()) throw RouteRefusal("Error_InvalidParameter");
    numbers.push_back(element.get<int>());
  }
  return numbers;
}

std::vector<std::string> RouteCall::Texts(const char* key) const {
  const Json& value = Value(body, key);
  if (!value.is_array()) throw RouteRefusal("Error_InvalidParameter");
  std::vector<std::string> texts;
  for (const Json& element : value) {
    if (!element.is_string()) throw RouteRefusal("Error_InvalidParameter");
    texts.push_back(element.get<std::string>());
  }
  return texts;
}

}  // namespace FirstGeneration

namespace {

using FirstGeneration::Json;

constexpr const char* kAppClientId = "k0rvex1stgen0c11ent0000000";
// In bytes: a body of exactly 1048576 still passes, one more gets 413.
constexpr size_t kMaximumBody = 1 << 20;

// The inner body is dumped to text first, so it travels as a JSON string and the client has to
// parse twice.
std::string Envelope(int statusCode, const Json& body) {
  return Json{{"statusCode", statusCode}, {"body", body.dump()}}.dump();
}

}  // namespace

// The pool is held by reference and the game database by plain pointer, so both must outlive this
// object.
FirstGenerationApi::FirstGenerationApi(const std::filesystem::path& home, const StaticData::PlayfabStaticDataPool& pool,
                                       Database* game, std::shared_ptr<const engine::LanguageSource> texts)
    : identity_(std::make_unique<IdentityProvider>(home, kAppClientId)),
      pool_(pool),
      home_(home),
      game_(game),
      texts_(std::move(texts)) {
  const auto file = home / "first-generation.sqlite3";
  if (auto made = engine::MakeDatabasePrivate(file); !made) throw std::runtime_error(made.error);
  try {
    db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db_->exec("PRAGMA busy_timeout = 5000");
    db_->exec("CREATE TABLE IF NOT EXISTS accounts (subject TEXT PRIMARY KEY, state TEXT NOT NULL)");
    // The primary key is the token alone, not token and subject, which makes a token single-use
    // across accounts.
    db_->exec("CREATE TABLE IF NOT EXISTS purchase_tokens (token TEXT PRIMARY KEY, subject TEXT NOT NULL)");
  } catch (const SQLite::Exception& error) {
    // When opening itself threw, db_ is still null and there is no handle to ask for a system
    // error.
    const int systemError = db_ ? sqlite3_system_errno(db_->getHandle()) : 0;
    if (std::string full = NoSpaceLeftFor(file, error.getErrorCode(), systemError); !full.empty())
      throw std::runtime_error(full);
    throw std::runtime_error("the first-generation accounts " + file.string() + " cannot be opened (" + error.what() +
                             ")");
  }
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// forward-declares them.
FirstGenerationApi::~FirstGenerationApi() = default;

std::string FirstGenerationApi::StateOf(const std::string& subject) {
  std::lock_guard lock(mutex_);
  SQLite::Statement find(*db_, "SELECT state FROM accounts WHERE subject = ?");
  find.bind(1, subject);
  return find.executeStep() ? find.getColumn(0).getString() : std::string();
}

std::pair<int, std::string> FirstGenerationApi::HandleRoute(const std::string& route, const std::string& authorization,
                                                            const std::string& body, int64_t now) {
  auto subject = identity_->VerifyIdToken(authorization, now);
  if (!subject) return {401, Json{{"message", "Unauthorized"}}.dump()};
  const FirstGeneration::Route* handler = FirstGeneration::FindRoute(route);
  // From here on the HTTP status is 200 and the real outcome sits in the envelope's statusCode.
  if (!handler) return {200, Envelope(404, Json{{"error", "no such route"}})};
  Json request = body.empty() ? Json::object() : ParseClientJson(body);
  if (!request.is_object()) return {200, Envelope(400, Json{{"message", "Error_InvalidParameter"}})};

  std::lock_guard lock(mutex_);
  // Rolls back in its destructor unless committed, so each early return below undoes the call's
  // writes.
  SQLite::Transaction transaction(*db_);
  Json state;
  {
    SQLite::Statement find(*db_, "SELECT state FROM accounts WHERE subject = ?");
    find.bind(1, *subject);
    // Parsing with exceptions off yields a discarded value for bad text. Like a missing row, that
    // is no object, and the account starts from a new state.
    if (find.executeStep()) state = Json::parse(find.getColumn(0).getString(), nullptr, false);
  }
  if (!state.is_object()) state = FirstGeneration::NewState(pool_, now);
  // Inside the call's transaction: a refused call gives its token back.
  auto useTokenOnce = [this, &subject](const std::string& token) {
    SQLite::Statement use(*db_, "INSERT OR IGNORE INTO purchase_tokens (token, subject) VALUES (?, ?)");
    use.bind(1, token);
    use.bind(2, *subject);
    // One changed row means the token was new; an ignored duplicate changes none and gives false.
    return use.exec() == 1;
  };
  // The handler gets the local state by reference, so its edits reach the database only through
  // the save below.
  FirstGeneration::RouteCall call{*subject, request, state, pool_, now, &home_, useTokenOnce, game_, texts_.get()};
  FirstGeneration::RouteAnswer answer;
  try {
    answer = (*handler)(call);
  } catch (const FirstGeneration::RouteRefusal& refusal) {
    return {200, Envelope(refusal.statusCode, Json{{"message", refusal.term}})};
  } catch (const std::exception& error) {
    // The detail goes to the log only; the client sees a general term.
    engine::Log::Error("the first-generation route " + route + " failed: " + error.what());
    return {200, Envelope(500, Json{{"message", "Error_DataOperationError"}})};
  }
  // A handler may also return another code without throwing; its state edits and used tokens are
  // then dropped as well.
  if (answer.statusCode == 200) {
    SQLite::Statement save(*db_, "INSERT OR REPLACE INTO accounts (subject, state) VALUES (?, ?)");
    save.bind(1, *subject);
    save.bind(2, state.dump());
    save.exec();
    transaction.commit();
  }
  return {200, Envelope(answer.statusCode, answer.body)};
}

void FirstGenerationApi::Install(HttpServer& http, std::shared_ptr<FirstGenerationApi> api, const std::string& host) {
  http.Post(R"(/identity/([A-Za-z]+))", [api](const HttpServer::Request& request, HttpServer::Response& response) {
    if (request.body.size() > kMaximumBody) {
      response.status = 413;
      return;
    }
    auto [status, body] = api->identity().Handle(request.matches[1], request.body, engine::WallClock::NowSeconds());
    response.status = status;
    response.set_content(body, "application/json");
  });
  // The routes are GET requests with a body, which the main server does not read: the route listener, on
  // a port of its own, serves them, and the main server tells where it is.
  auto listener = std::make_shared<RouteListener>([api](const RouteListener::Request& request) {
    const std::string prefix = "/lambda/Dev/";
    // Searching backwards from position 0 can match only there, so this tests that the path starts
    // with the prefix.
    if (request.method != "GET" || request.path.rfind(prefix, 0) != 0)
      return RouteListener::Response{404, R"({"message":"Not Found"})"};
    // "/lambda/Dev/GetItemData" reaches the table as "GetItemData".
    auto [status, body] = api->HandleRoute(request.path.substr(prefix.size()), request.authorization, request.body,
                                           engine::WallClock::NowSeconds());
    return RouteListener::Response{status, std::move(body)};
  });
  // Started before the address is published, so a failed start throws instead of leaving clients a
  // port nobody serves.
  if (std::string error = listener->Start(host); !error.empty()) throw std::runtime_error(error);
  // This handler's copy of the shared pointer keeps the listener alive after Install returns.
  http.Get("/lambda/", [listener, host](const HttpServer::Request&, HttpServer::Response& response) {
    const std::string base = "http://" + host + ":" + std::to_string(listener->Port()) + "/lambda/Dev/";
    response.set_content(Json{{"apiBase", base}}.dump(), "application/json");
  });
}

}  // namespace Ulmar::Korvex::Server
