#include "server/LocalServer.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/localization/LanguageSource.h"
#include "platform/services/GameServices.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "server/ClientJson.h"
#include "server/HttpServer.h"
#include "server/PlayerCache.h"
#include "server/PlayerStore.h"
#include "server/Seasons.h"
#include "server/firstgen/FirstGenerationApi.h"
#include "server/functions/Call.h"
#include "server/functions/StartingPlayer.h"
#include "server/gateway/Gateway.h"

namespace Ulmar::Korvex::Server {

namespace {

constexpr size_t kMaximumBody = 1 << 20;
constexpr size_t kWorkers = 64;
constexpr size_t kConnectionThreads = 4;
// Players whose decoded records are kept between their calls: more than play on one machine at once.
constexpr size_t kPlayersKept = 256;
// The backend's own codes.
constexpr int32_t kFunctionRefused = 1100;
constexpr int32_t kNotAuthenticated = 1074;
constexpr int32_t kInvalidRequest = 1000;
constexpr int32_t kFunctionTimeLimit = 1206;
constexpr int32_t kLinkedToAnother = 1012;

LocalServer::Answer ErrorAnswer(int status, int32_t code, const std::string& message, const std::string& report) {
  Json body{{"code", code}, {"errorMessage", message}, {"report", report}};
  return {status, body.dump()};
}

// A body that does not read as an object, or nests deeper than the services read.
LocalServer::Answer UnreadableAnswer(bool tooDeep) {
  if (tooDeep) return ErrorAnswer(400, kInvalidRequest, "The request nests too deeply", "too deep");
  return ErrorAnswer(400, kInvalidRequest, "The request cannot be read", "bad body");
}

// A yes-or-no field of a request, false when absent; a field of another type is not read as either.
std::optional<bool> FlagOf(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return false;
  if (!found->is_boolean()) return std::nullopt;
  return found->get<bool>();
}

// What a client sees of a call whose connection failed before the reply: no body at all.
LocalServer::Answer LostReplyAnswer() {
  return {503, "", "text/plain"};
}

// The error body of a refused function: {errorCode, errorMessage} inside the message text.
LocalServer::Answer RefusalAnswer(const Refusal& refusal) {
  Json inner{{"errorCode", static_cast<int32_t>(refusal.code)}, {"errorMessage", refusal.message}};
  return ErrorAnswer(400, kFunctionRefused, "The cloud function refused the call: " + inner.dump(),
                     "refused with " + std::to_string(static_cast<int32_t>(refusal.code)));
}

bool SameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string TextOf(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::shared_ptr<Pool> LoadTables(const std::filesystem::path& folder) {
  auto pool = std::make_shared<Pool>();
  StaticData::TitleDataTexts texts;
  const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
  for (const auto& entry : kinds.entries) {
    if (auto text = engine::ReadFile(folder / (std::string(entry.name) + ".json"))) {
      texts.insert_or_assign(static_cast<PC::TitleDataType>(entry.value), *text);
    }
  }
  pool->SetTitleData(texts, engine::WallClock::NowSeconds());
  return pool;
}

// The game's texts in every language it has, from the content's table of terms; none when the content has no
// such table or it cannot be read.
std::shared_ptr<const engine::LanguageSource> LoadTexts(const std::filesystem::path& file) {
  const std::optional<std::string> csv = engine::ReadFile(file);
  if (!csv) return nullptr;
  auto texts = std::make_shared<engine::LanguageSource>("services");
  try {
    texts->ImportCsv(*csv);
  } catch (const std::invalid_argument& error) {
    engine::Log::Error("the texts " + file.string() + " cannot be read: " + error.what());
    return nullptr;
  }
  return texts;
}

// A forced link took an account from the player who held it: that player's record of linked ids no longer names
// it. Inside the link's transaction.
void ForgetMovedLink(Database& database, const Account& from,
                     std::string PlayfabPlayer::PlayerData::ThirdPartyAuthInfo::* field, const std::string& id) {
  if (from.playerId.empty()) return;
  PlayerStore held(database, from.playerId);
  held.Load();
  auto& info = held.Player().thirdPartyAuthInfo;
  if (!info || (*info).*field != id) return;
  ((*info).*field).clear();
  held.Save(from.playerId);
}

}  // namespace

LocalServer::LocalServer(ServerOptions options) : options_(std::move(options)) {
  players_ = std::make_unique<PlayerCache>(kPlayersKept);
  database_ = std::make_unique<Database>(options_.home);
  database_->SetPlayerRowWritten(
      [players = players_.get()](const std::string& playerId) { players->Forget(playerId); });
  pool_ = LoadTables(options_.tables);
  // The shipped content keeps its starting player beside the tables.
  UseStartingPlayer(pool_.get(), options_.tables.parent_path() / "players" / "new.json");
  // And its texts, from which the services write what they send in words.
  texts_ = LoadTexts(options_.tables.parent_path() / "text" / "Terms.csv");
  gateway_ = std::make_unique<Gateway>(options_.content, options_.tables, options_.docVersion, options_.abVersion);
  // The sample world's schedules roll on seasons that the packed content names; content without them (a
  // test's) keeps the table's own windows.
  if (std::optional<std::string> seasons = gateway_->ReadPacked(Seasons::kAddress)) {
    try {
      seasons_ = std::make_shared<const Seasons>(Seasons::Read(*seasons));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(std::string("the content's seasons cannot be read: ") + error.what());
    }
    gateway_->UseSeasons(seasons_);
  }
  apiKey_ = engine::NewGuidText();
}

LocalServer::~LocalServer() {
  Stop();
  ForgetStartingPlayer(pool_.get());
}

std::string LocalServer::Origin() const {
  return "http://" + host_ + ":" + std::to_string(port_) + "/";
}

std::string LocalServer::Start(const std::string& host, int port) {
  HttpServer::Limits limits;
  limits.maximumBody = kMaximumBody;
  // A request has ten seconds from its first byte to its last, however slowly they come. A connection waits as
  // long for its next request, and for its first: a client busy for a moment between connecting and sending (a
  // long frame) lost a one-second wait, and its request, never repeated since it may change the player, ended on
  // a network error. Connections waiting idle are closed early when many are open and another connects.
  limits.requestTime = std::chrono::seconds(10);
  limits.idleTime = std::chrono::seconds(10);
  // Handlers run beside the connections, which hold no worker: enough of them for every player at once.
  limits.workers = kWorkers;
  // The reading calls are answered on these threads: enough of them for the reads of every player at once.
  limits.connectionThreads = kConnectionThreads;
  http_ = std::make_unique<HttpServer>(limits);
  // A handler that fails on what it was sent answers as a refusal of the request; one that fails inside says
  // only that: no exception text leaves the services.
  http_->SetExceptionHandler(
      [](const HttpServer::Request& request, HttpServer::Response& response, std::exception_ptr failure) {
        Answer refused = ErrorAnswer(500, kInvalidRequest, "The services failed", "internal error");
        try {
          std::rethrow_exception(failure);
        } catch (const nlohmann::json::exception& error) {
          engine::Log::Debug("unreadable request to " + request.path + ": " + error.what());
          refused = ErrorAnswer(400, kInvalidRequest, "The request cannot be read", "bad body");
        } catch (const std::exception& error) {
          engine::Log::Error("the request to " + request.path + " failed: " + error.what());
        } catch (...) {
          engine::Log::Error("the request to " + request.path + " failed");
        }
        response.status = refused.status;
        response.set_content(refused.body, refused.contentType);
      });
  auto answer = [](HttpServer::Response& response, Answer a) {
    response.status = a.status;
    response.set_content(std::move(a.body), std::move(a.contentType));
  };
  http_->Post("/gateway/Entry", [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
    answer(response, HandleEntry(request.body));
  });
  http_->Post("/gateway/CheckServerState", [answer](const HttpServer::Request&, HttpServer::Response& response) {
    answer(
        response,
        {200,
         R"({"maintenanceStartTimestamp":null,"maintenanceEndTimestamp":null,"shortNotice":"","locTitleKey":"","locContentKey":""})"});
  });
  http_->Post(R"(/backend/([^/]+)/login/([a-z-]+))",
              [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
                if (request.matches[1] != options_.titleId)
                  return answer(response, ErrorAnswer(404, kInvalidRequest, "Unknown title", "unknown title"));
                answer(response, HandleLogin(request.matches[2], request.body));
              });
  http_->Post(R"(/backend/([^/]+)/link/game-services)",
              [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
                answer(response, HandleLink(request.body));
              });
  http_->Post(R"(/backend/([^/]+)/title-data)",
              [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
                if (request.matches[1] != options_.titleId)
                  return answer(response, ErrorAnswer(404, kInvalidRequest, "Unknown title", "unknown title"));
                answer(response, HandleTitleData(request.body));
              });
  http_->Post(R"(/backend/([^/]+)/function)",
              [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
                if (request.matches[1] != options_.titleId)
                  return answer(response, ErrorAnswer(404, kInvalidRequest, "Unknown title", "unknown title"));
                answer(response, HandleFunction(request.body, request.get_header_value("Idempotency-Key")));
              });
  // Answered on the connection's own thread: it reads what is committed from memory (a player not read lately
  // from a reading connection, which never waits for a write), and waits for nothing else.
  http_->Post(
      "/api/GetPlayerDataAZ",
      [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
        answer(response, HandleGetPlayerData(request.get_param_value("code"), request.body));
      },
      HttpServer::Run::OnConnection);
  http_->Get(R"(/cdn/(.+))", [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
    Gateway::Reply reply = gateway_->Download(request.matches[1]);
    answer(response, {reply.status, std::move(reply.body), std::move(reply.contentType)});
  });
  http_->Get(R"(/notice_main/([^/]*)/?)",
             [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
               Gateway::Reply reply = gateway_->NoticePage(request.matches[1]);
               answer(response, {reply.status, std::move(reply.body), std::move(reply.contentType)});
             });
  http_->Get(R"(/content/(.+))", [this, answer](const HttpServer::Request& request, HttpServer::Response& response) {
    answer(response, HandleDownload(request.matches[1]));
  });
  // The first-generation API and its identity provider.
  try {
    FirstGenerationApi::Install(
        *http_, std::make_shared<FirstGenerationApi>(options_.home, *pool_, database_.get(), texts_), host);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  host_ = host;
  std::string why;
  port_ = http_->Bind(host, port, &why);
  if (port_ < 0) {
    port_ = 0;
    if (port == 0) return "cannot listen on " + host + ": no free port";
    return "cannot listen on " + host + ":" + std::to_string(port) + ": the port is busy or not allowed";
  }
  http_->Start();
  return {};
}

void LocalServer::Stop() {
  // Ends every connection at once, kept-alive ones too, after the handlers running have answered.
  if (http_) http_->Stop();
  http_.reset();
}

void LocalServer::InjectFault(Fault fault) {
  std::lock_guard lock(faultsMutex_);
  faults_.push_back(std::move(fault));
}

void LocalServer::ClearFaults() {
  std::lock_guard lock(faultsMutex_);
  faults_.clear();
}

bool LocalServer::FaultsPending() {
  std::lock_guard lock(faultsMutex_);
  return !faults_.empty();
}

void LocalServer::KeepCallNames(bool keep) {
  std::lock_guard lock(faultsMutex_);
  keepCallNames_ = keep;
  if (!keep) callNames_.clear();
}

std::vector<std::string> LocalServer::CallNames() {
  std::lock_guard lock(faultsMutex_);
  return callNames_;
}

bool LocalServer::TakeFault(const std::string& function, Fault& taken) {
  ++callsSeen_;
  std::lock_guard lock(faultsMutex_);
  if (keepCallNames_) callNames_.push_back(function);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!it->function.empty() && it->function != function) continue;
    if (it->skip > 0) {
      --it->skip;
      continue;
    }
    taken = *it;
    if (--it->count <= 0) faults_.erase(it);
    return true;
  }
  return false;
}

LocalServer::Answer LocalServer::HandleEntry(const std::string&) {
  Gateway::Reply reply = gateway_->Entry(Origin(), options_.titleId, apiKey_);
  return {reply.status, std::move(reply.body), std::move(reply.contentType)};
}

LocalServer::Answer LocalServer::HandleLogin(const std::string& kind, const std::string& body) {
  bool tooDeep = false;
  Json request = ParseClientJson(body, &tooDeep);
  if (!request.is_object()) return UnreadableAnswer(tooDeep);
  Fault fault;
  const bool faulted = TakeFault("login/" + kind, fault);
  if (faulted && fault.kind == Fault::Kind::Error) {
    return ErrorAnswer(400, kInvalidRequest, "The log-in failed", "injected fault");
  }
  if (faulted && fault.kind == Fault::Kind::Delay) {
    std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMilliseconds));
  }
  const std::optional<bool> create = FlagOf(request, "createAccount");
  if (!create) return ErrorAnswer(400, kInvalidRequest, "createAccount is not true or false", "bad body");
  std::optional<Account> account;
  bool created = false;
  try {
    database_->Transaction([&] {
      if (kind == "custom-id") {
        const std::string customId = TextOf(request, "customId");
        if (customId.size() < 8 || customId.size() > 128)
          throw Refusal(PC::ErrorCode::InvalidAuthType, "invalid custom id");
        account = database_->FindAccountByCustomId(customId);
        if (!account && *create) {
          account = database_->CreateAccount(customId, "");
          created = true;
        }
      } else if (kind == "game-services") {
        auto identity =
            engine::LocalGameServicesSignIn::RedeemServerAuthCode(options_.home, TextOf(request, "serverAuthCode"));
        if (!identity) throw Refusal(PC::ErrorCode::InvalidAuthType, "invalid server code");
        account = database_->FindAccountByGameServicesId(*identity);
        if (!account && *create) {
          account = database_->CreateAccount("", *identity);
          created = true;
        }
      } else {
        throw Refusal(PC::ErrorCode::InvalidAuthType, "this kind of log-in is not available");
      }
    });
  } catch (const Refusal& refusal) {
    return ErrorAnswer(400, kInvalidRequest, refusal.message, "log-in refused");
  }
  if (!account) return ErrorAnswer(400, kInvalidRequest, "The account does not exist", "no such account");
  Session session;
  database_->Transaction(
      [&] { session = database_->CreateSession(account->masterId, engine::WallClock::NowSeconds()); });
  // The account's identities; the game-services record only when a game-services account is linked.
  Json info{{"customId", account->customId}, {"appleSubjectId", ""}};
  if (!account->gameServicesId.empty()) {
    const auto profile = engine::LocalGameServicesSignIn::DescribePlayer(account->gameServicesId);
    info["gameServicesInfo"] = {
        {"avatarUrl", profile.avatarUrl}, {"displayName", profile.displayName}, {"playerId", profile.playerId}};
  }
  Json reply{{"sessionTicket", session.ticket},
             {"playFabId", account->masterId},
             {"newlyCreated", created},
             {"entity", {{"id", account->masterId}, {"type", "title_player_account"}}},
             {"accountInfo", std::move(info)}};
  if (faulted && fault.kind == Fault::Kind::LostReply) return LostReplyAnswer();
  return {200, reply.dump()};
}

LocalServer::Answer LocalServer::HandleLink(const std::string& body) {
  bool tooDeep = false;
  Json request = ParseClientJson(body, &tooDeep);
  if (!request.is_object()) return UnreadableAnswer(tooDeep);
  const std::optional<bool> force = FlagOf(request, "forceLink");
  if (!force) return ErrorAnswer(400, kInvalidRequest, "forceLink is not true or false", "bad body");
  auto session = database_->FindSession(TextOf(request, "sessionTicket"), engine::WallClock::NowSeconds());
  if (!session) return ErrorAnswer(401, kNotAuthenticated, "Not logged in", "no session");
  auto identity =
      engine::LocalGameServicesSignIn::RedeemServerAuthCode(options_.home, TextOf(request, "serverAuthCode"));
  if (!identity) return ErrorAnswer(400, kInvalidRequest, "Invalid server code", "invalid server code");
  Answer answer{200, "{}"};
  database_->Transaction([&] {
    auto other = database_->FindAccountByGameServicesId(*identity);
    if (other && other->masterId != session->masterId) {
      if (!*force) {
        answer =
            ErrorAnswer(400, kLinkedToAnother, "The account is already linked to another player", "linked elsewhere");
        return;
      }
      database_->ClearGameServicesId(*identity);
      ForgetMovedLink(*database_, *other, &PlayfabPlayer::PlayerData::ThirdPartyAuthInfo::googlePlayGameServicesId,
                      *identity);
    }
    database_->SetGameServicesId(session->masterId, *identity);
  });
  return answer;
}

LocalServer::Answer LocalServer::HandleFunction(const std::string& body, const std::string& requestId) {
  const auto started = std::chrono::steady_clock::now();
  bool tooDeep = false;
  Json request = ParseClientJson(body, &tooDeep);
  if (!request.is_object() || !request.contains("functionParameter") || !request["functionParameter"].is_object()) {
    return UnreadableAnswer(tooDeep);
  }
  const std::string name = TextOf(request, "functionName");
  const Json& parameters = request["functionParameter"];
  const std::string ticket = TextOf(request, "sessionTicket");
  const int64_t now = engine::WallClock::NowSeconds();
  auto session = database_->ReadSession(ticket, now);
  if (!session || !SameSecret(TextOf(parameters, "sessionToken"), ticket)) {
    return RefusalAnswer(Refusal(PC::ErrorCode::SessionTokenInvalid, "Error_SessionTokenInvalid"));
  }
  const Function* function = FindFunction(name);
  if (!function) return ErrorAnswer(400, kInvalidRequest, "Unknown cloud function", "unknown function " + name);

  Fault fault;
  if (TakeFault(name, fault)) {
    switch (fault.kind) {
      case Fault::Kind::Error:
        return RefusalAnswer(Refusal(PC::ErrorCode::DataOperationError, "Error_InjectedFault"));
      case Fault::Kind::TimeLimit:
        return ErrorAnswer(400, kFunctionTimeLimit, "The cloud function took too long", "time limit exceeded");
      case Fault::Kind::TooLarge:
        return {200, Json{{"functionName", name},
                          {"functionResult", nullptr},
                          {"executionTimeMilliseconds", 0},
                          {"functionResultTooLarge", true}}
                         .dump()};
      case Fault::Kind::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMilliseconds));
        break;
      case Fault::Kind::Unreadable:
      case Fault::Kind::LostReply:
        break;  // after the call
    }
  }

  Json result;
  try {
    std::optional<PlayerStore> store;
    bool keep = false;
    // The copy of the player's kept records is made before the writer's turn; it is taken in the turn only when
    // no commit has replaced them since.
    std::optional<PlayerCache::Prepared> prepared;
    if (name != "InitPlayerData") prepared = players_->Prepare(TextOf(parameters, "playerId"));
    // The player the call's save is under.
    std::string savedId;
    // Transactions of one account queue behind each other's saves (see Database::Transaction).
    database_->Transaction(
        session->masterId,
        [&] {
          auto account = database_->FindAccount(session->masterId);
          if (!account) throw Refusal(PC::ErrorCode::PlayerNotFound, "Error_PlayerNotFound");
          // A call sent again after its reply was lost: its answer, not a second run. In the write transaction,
          // so that a repeat arriving while the first is carried out waits for it.
          if (!requestId.empty()) {
            if (auto answered = database_->AnsweredCall(account->masterId, requestId, name)) {
              result = Json::parse(*answered, nullptr, false);
              return;
            }
          }
          store.emplace(*database_, account->playerId);
          // The player's records as the last commit left them: kept from that call, else read from the rows.
          // Creating or loading the player reads and writes them all itself.
          const bool starting = name == "InitPlayerData";
          if (!starting) {
            if (account->playerId.empty() || !SameSecret(TextOf(parameters, "playerId"), account->playerId)) {
              throw Refusal(PC::ErrorCode::SessionTokenInvalid, "Error_SessionTokenInvalid");
            }
            if (!players_->Take(*store, prepared)) store->Load();
          }
          const uint64_t writesBefore = database_->PlayerRowWrites();
          Call call(parameters, *account, store->Player(), *pool_, *database_, now, options_.home);
          call.seasons = seasons_.get();
          result = (*function)(call);
          savedId = call.account.playerId;
          if (!requestId.empty()) database_->KeepAnswer(account->masterId, requestId, name, result.dump());
          // Kept only when this call's own save writes every row that changed in it.
          keep = !starting && database_->PlayerRowWrites() == writesBefore;
        },
        // The save's compare and the JSON of what changed, outside the writer's turn; then its rows, in it.
        [&] {
          if (store) store->Decide(savedId);
        },
        [&] {
          if (store) store->Write();
        },
        [&] {
          if (keep) players_->Keep(*store);
        });
  } catch (const Refusal& refusal) {
    return RefusalAnswer(refusal);
  } catch (const std::exception& error) {
    engine::Log::Error("The cloud function " + name + " failed: " + error.what());
    // A disk with no space left is told as such: the call changed nothing, and will pass once there is room.
    const auto* stored = dynamic_cast<const SQLite::Exception*>(&error);
    if (stored && stored->getErrorCode() == SQLITE_FULL)
      return RefusalAnswer(Refusal(PC::ErrorCode::DataOperationError, "Error_NoSpaceLeft"));
    return RefusalAnswer(Refusal(PC::ErrorCode::DataOperationError, "Error_DataOperationError"));
  }
  if (fault.kind == Fault::Kind::LostReply) return LostReplyAnswer();
  if (fault.kind == Fault::Kind::Unreadable) result = Json("the reply was damaged on its way");
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  Json reply{{"functionName", name},
             {"functionResult", std::move(result)},
             {"executionTimeMilliseconds", elapsed},
             {"functionResultTooLarge", false}};
  return {200, reply.dump()};
}

LocalServer::Answer LocalServer::HandleGetPlayerData(const std::string& code, const std::string& body) {
  if (!SameSecret(code, apiKey_)) return ErrorAnswer(401, kNotAuthenticated, "Invalid function key", "bad key");
  // Only the three texts are taken from the request, without building it as a value: this is the call made most.
  static const std::vector<std::string_view> kFields = {"sessionToken", "playerId", "keys"};
  std::vector<std::string> fields;
  bool tooDeep = false;
  if (!ReadClientFields(body, kFields, fields, &tooDeep)) return UnreadableAnswer(tooDeep);
  auto session = database_->ReadSession(fields[0], engine::WallClock::NowSeconds());
  auto account = session ? database_->ReadAccount(session->masterId) : std::nullopt;
  const std::string& playerId = fields[1];
  if (!account || account->playerId.empty() || !SameSecret(playerId, account->playerId)) {
    Json inner{{"errorCode", static_cast<int32_t>(PC::ErrorCode::SessionTokenInvalid)},
               {"errorMessage", "Error_SessionTokenInvalid"}};
    return {401, inner.dump()};
  }
  std::vector<std::string> wanted;
  if (!ReadClientTexts(fields[2], wanted)) {
    Json inner{{"errorCode", static_cast<int32_t>(PC::ErrorCode::DataOperationError)},
               {"errorMessage", "Error_InvalidParameter"}};
    return {400, inner.dump()};
  }
  // On a reading connection, beside any write in progress.
  return {200, PlayerMessage(*database_->ReadPlayerRows(playerId), wanted)};
}

LocalServer::Answer LocalServer::HandleTitleData(const std::string& body) {
  constexpr size_t kMaximumKeys = PC::TitleDataTypeCount;
  bool tooDeep = false;
  Json request = ParseClientJson(body, &tooDeep);
  if (!request.is_object()) return UnreadableAnswer(tooDeep);
  if (!database_->FindSession(TextOf(request, "sessionTicket"), engine::WallClock::NowSeconds()))
    return ErrorAnswer(401, kNotAuthenticated, "Not logged in", "no session");
  auto keys = request.find("keys");
  if (keys == request.end() || !keys->is_array() || keys->size() > kMaximumKeys)
    return ErrorAnswer(400, kInvalidRequest, "The keys cannot be read", "bad keys");
  Fault fault;
  const bool faulted = TakeFault("title-data", fault);
  if (faulted && fault.kind == Fault::Kind::Error)
    return ErrorAnswer(400, kInvalidRequest, "The title data cannot be read", "injected fault");
  if (faulted && fault.kind == Fault::Kind::Delay) {
    std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMilliseconds));
  }
  // Only the names of table kinds are looked up, so a key never names a file of its own.
  const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
  Json data = Json::object();
  for (const auto& key : *keys) {
    if (!key.is_string()) return ErrorAnswer(400, kInvalidRequest, "The keys cannot be read", "bad keys");
    for (const auto& entry : kinds.entries) {
      if (entry.name != key.get<std::string>()) continue;
      if (auto text = engine::ReadFile(options_.tables / (std::string(entry.name) + ".json"))) {
        if (seasons_ && entry.value == static_cast<int32_t>(PC::TitleDataType::OpsScheduleStatic))
          *text = seasons_->Roll(*text, engine::WallClock::NowSeconds());
        data[std::string(entry.name)] = std::move(*text);
      }
    }
  }
  if (fault.kind == Fault::Kind::LostReply) return LostReplyAnswer();
  return {200, Json{{"data", data}}.dump()};
}

LocalServer::Answer LocalServer::HandleDownload(const std::string& path) {
  std::error_code error;
  const auto root = std::filesystem::weakly_canonical(options_.content, error);
  const auto file = std::filesystem::weakly_canonical(options_.content / path, error);
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (error || rootEnd != root.end() || file == root) return {404, "not found", "text/plain"};
  if (!std::filesystem::is_regular_file(file, error)) return {404, "not found", "text/plain"};
  auto content = engine::ReadFile(file);
  if (!content) return {404, "not found", "text/plain"};
  return {200, std::move(*content), "application/octet-stream"};
}

}  // namespace Ulmar::Korvex::Server
