// One call of the first-generation API as its routes see it: the caller's subject (from a verified id
// token), the request body, the caller's first-generation state (a JSON document saved when the route
// answers 200), the static tables and the clock. A route answers a status code and a body; a refusal is
// a status 400 whose body names a text term in "message". Only the route files include this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/static_data/PlayfabStaticDataPool.h"

namespace engine {
class LanguageSource;
}
namespace Ulmar::Korvex::Server {
class Database;
}

namespace Ulmar::Korvex::Server::FirstGeneration {

using Json = nlohmann::ordered_json;

struct RouteCall {
  const std::string& subject;
  const Json& body;
  Json& state;
  const StaticData::PlayfabStaticDataPool& pool;
  int64_t now;
  // The services' home folder (the local store's purchase tokens live there), and the single use of a
  // purchase token across every account: false when it was used before. Both are given by the API.
  const std::filesystem::path* home = nullptr;
  std::function<bool(const std::string& token)> useTokenOnce{};
  // The game's own accounts (for the routes that grow its characters and gear); may be none.
  Database* game = nullptr;
  // The game's texts, for what the services write in words (a mail's title, sender and text); may be none.
  const engine::LanguageSource* texts = nullptr;

  // Body values: a missing or mistyped one refuses the call.
  int Int(const char* key) const;
  std::string Text(const char* key) const;
  std::vector<int> Ints(const char* key) const;
  std::vector<std::string> Texts(const char* key) const;
};

struct RouteAnswer {
  int statusCode = 200;
  Json body = Json::object();
};

// A refusal: the route's answer is statusCode 400 with {"message": term}; the state is not saved.
struct RouteRefusal : std::exception {
  explicit RouteRefusal(std::string term, int code = 400) : term(std::move(term)), statusCode(code) {}
  const char* what() const noexcept override { return term.c_str(); }
  std::string term;
  int statusCode;
};

using Route = std::function<RouteAnswer(RouteCall&)>;
bool AddRoute(const char* name, Route route);
const Route* FindRoute(const std::string& name);
// The names of every route, in name order.
std::vector<std::string> RouteNames();

// The state of a new first-generation account.
Json NewState(const StaticData::PlayfabStaticDataPool& pool, int64_t now);

// A reward line of the first-generation replies ({"itemID", "itemType", "quantity"}) from a table's reward
// ("CUR00005" is item 5 of type Currency); the state's wallet and items take it in.
Json RewardLine(const std::string& itemId, int itemType, int amount);
// A table's reward in the first generation's own kinds, as its client and its wallet read them: coins and
// crystals, and an inventory item as the upgrade item or material its table makes it ("I100003", an upgrade
// item, is item 100003 of type UpgradeItem). A kind the first generation has no form of (an echo, a character)
// keeps its current type.
Json RewardLine(const StaticData::PlayfabStaticDataPool& pool, const std::string& itemId,
                PlayfabConstants::ItemType itemType, int amount);
PlayfabConstants::ItemType FirstGenerationKind(const StaticData::PlayfabStaticDataPool& pool, const std::string& itemId,
                                               PlayfabConstants::ItemType itemType);
void Grant(Json& state, const Json& rewardLine);

// What one upgrade item of the first-generation item table gives a character and costs, by its number
// (100001 for "I100001"); both 0 for a number that is no upgrade item.
struct UpgradeItemGrowth {
  int exp = 0;
  int coinCost = 0;
};
UpgradeItemGrowth GrowthOfUpgradeItem(const StaticData::PlayfabStaticDataPool& pool, int number);

// The boosting items of the dispatch board, as item-table records.
Json BoostingItemTable();
// The account's characters ({"id", "level"}), given the starting roster when it has none yet.
Json AccountCharacters(Json& state);

#define KX_LEGACY_CONCAT_(a, b) a##b
#define KX_LEGACY_CONCAT(a, b) KX_LEGACY_CONCAT_(a, b)
#define LEGACY_ROUTE(name, function)                                \
  static const bool KX_LEGACY_CONCAT(kxLegacyRoute_, __COUNTER__) = \
      ::Ulmar::Korvex::Server::FirstGeneration::AddRoute(name, function);

}  // namespace Ulmar::Korvex::Server::FirstGeneration
