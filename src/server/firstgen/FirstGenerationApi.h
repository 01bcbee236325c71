// The first-generation HTTP API of the local services: the identity provider's actions under "identity/"
// and one route per operation under "lambda/Dev/" of the route listener (whose base address "lambda/" tells),
// each reached with a valid id token of the provider in the "Authorization" header. A route's reply is the API's
// envelope {"statusCode": number, "body": JSON text}; a request without a valid token gets the gateway's own refusal
// (HTTP 401, no envelope). Each account's first-generation state is one JSON document in a SQLite file of the home
// folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace SQLite {
class Database;
}
namespace engine {
class LanguageSource;
}
namespace Ulmar::Korvex::StaticData {
class PlayfabStaticDataPool;
}

namespace Ulmar::Korvex::Server {

class Database;
class HttpServer;
class IdentityProvider;

class FirstGenerationApi {
 public:
  // `game`: the game's own accounts, whose characters and gear the growth routes change (none: those routes
  // refuse). `texts`: the game's texts, from which the mails are written (none: their terms are sent).
  FirstGenerationApi(const std::filesystem::path& home, const StaticData::PlayfabStaticDataPool& pool,
                     Database* game = nullptr, std::shared_ptr<const engine::LanguageSource> texts = nullptr);
  ~FirstGenerationApi();

  IdentityProvider& identity() { return *identity_; }
  // One route call: the HTTP status and body.
  std::pair<int, std::string> HandleRoute(const std::string& route, const std::string& authorization,
                                          const std::string& body, int64_t now);
  // The stored state of an account (empty text when it has none), for tests and tools.
  std::string StateOf(const std::string& subject);

  // Serves "identity/<action>" and "lambda/Dev/<route>" on the server, whose host the route listener
  // shares; the handlers share this object. Throws std::runtime_error when the listener cannot start.
  static void Install(HttpServer& http, std::shared_ptr<FirstGenerationApi> api, const std::string& host);

 private:
  std::unique_ptr<IdentityProvider> identity_;
  const StaticData::PlayfabStaticDataPool& pool_;
  std::filesystem::path home_;
  Database* game_ = nullptr;
  std::shared_ptr<const engine::LanguageSource> texts_;
  std::unique_ptr<SQLite::Database> db_;
  std::mutex mutex_;
};

}  // namespace Ulmar::Korvex::Server
