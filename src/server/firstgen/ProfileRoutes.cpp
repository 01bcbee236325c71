// The first-generation account: its state, its wallet and items, and the routes that read or set them.
#include <cctype>

#include "server/firstgen/LegacyRoutes.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;

// NewState writes this name into each new account, and GetPlayerInfo falls back to it when the
// state holds none.
constexpr const char* kStartingName = "Commander";
constexpr int kStartingCrystal = 300;
constexpr int kStartingCoin = 10000;
// Counted in bytes, as std::string::size gives it.
constexpr size_t kMaximumName = 15;
constexpr size_t kMaximumLockedGears = 2000;

// The number at the end of an id ("CUR00005" is 5, "Char_63" is 63); 0 without one.
int TrailingNumber(const std::string& id) {
  // The scan runs backwards and stops at the last character that is not a digit. "Char_63" ends
  // with start at 5, so the number is read from "63".
  size_t start = id.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(id[start - 1]))) --start;
  // Nine digits always fit an int, while std::stoi throws on a value beyond its range. A longer
  // run of digits therefore gives 0, as an id without a number does.
  if (start == id.size() || id.size() - start > 9) return 0;
  return std::stoi(id.substr(start));
}

RouteAnswer GetPlayerInfo(RouteCall& call) {
  Json& state = call.state;
  // Every field below has a default, so a state that lacks one still gets an answer. These
  // defaults are not the starting stock: a missing "crystal" reads as 0, not 300.
  const Json characters = AccountCharacters(state);
  return {200,
          {{"playerInGameID", state.value("inGameId", 0)},
           {"playerName", state.value("name", std::string(kStartingName))},
           {"playerEXP", state.value("exp", 0)},
           {"playerCrystal", state.value("crystal", 0)},
           {"playerCoin", state.value("coin", 0)},
           {"tutorialStep", state.value("tutorialStep", 0)},
           {"gearAutoLock", state.value("gearAutoLock", 0)},
           {"items", state.value("items", Json::object())},
           {"characters", characters},
           {"teams", state.value("teams", Json::object())}}};
}

RouteAnswer ChangeDisplayName(RouteCall& call) {
  const std::string name = call.Text("displayName");
  // All checks come before the write, so a refused name leaves the old one in place.
  if (name.empty() || name.size() > kMaximumName || !IsShowableName(name)) throw RouteRefusal("Error_InvalidName");
  call.state["name"] = name;
  return {200, {{"displayName", name}}};
}

RouteAnswer SetPlayerSetting(RouteCall& call) {
  const int gearAutoLock = call.Int("gearAutoLock");
  if (gearAutoLock != 0 && gearAutoLock != 1) throw RouteRefusal("Error_InvalidParameter");
  call.state["gearAutoLock"] = gearAutoLock;
  return {200, {{"gearAutoLock", gearAutoLock}}};
}

RouteAnswer SetTutorialState(RouteCall& call) {
  const int step = call.Int("step");
  // Only negative steps are refused. A step lower than the stored one is accepted and replaces it.
  if (step < 0) throw RouteRefusal("Error_InvalidParameter");
  call.state["tutorialStep"] = step;
  return {200, {{"step", step}}};
}

// Locks and unlocks gear by id; an id in both lists ends locked.
RouteAnswer SaveGearsLocking(RouteCall& call) {
  Json& locked = call.state["lockedGears"];
  if (!locked.is_array()) locked = Json::array();
  const auto unlocking = call.Texts("unlockingGearIds");
  const auto locking = call.Texts("lockingGearIds");
  // The new list is built apart from the stored one. With "a" and "b" locked, unlocking "a" and
  // "c" while locking "c" first keeps "b", then adds "c". Locks are applied last, which is why
  // they win.
  Json kept = Json::array();
  for (const Json& id : locked) {
    if (std::find(unlocking.begin(), unlocking.end(), id.get<std::string>()) == unlocking.end()) kept.push_back(id);
  }
  for (const std::string& id : locking) {
    // Skips ids that are already locked, and also an id named twice in the request.
    if (std::find(kept.begin(), kept.end(), Json(id)) == kept.end()) kept.push_back(id);
  }
  // The limit applies to the result, so a full list can still swap gear by unlocking as many as it
  // locks. The stored ids are replaced only after this check.
  if (kept.size() > kMaximumLockedGears) throw RouteRefusal("Error_InvalidParameter");
  locked = std::move(kept);
  return {200, {{"lockedGearIds", locked}}};
}

// The new-day check of the lobby: the day (GMT+8) of the last log-in is kept.
RouteAnswer CheckNewDateLogin(RouteCall& call) {
  constexpr int64_t kZoneSeconds = 8 * 3600;
  // Shifting before the division makes the day number change at 16:00 UTC, which is midnight in
  // GMT+8: 57599 gives day 0 and 57600 gives day 1.
  const int64_t today = (call.now + kZoneSeconds) / 86400;
  // The default of -1 matches no present day, so an account's first check counts as a new day. The
  // comparison must come before today is stored.
  const bool newDay = call.state.value("lastLoginDay", int64_t(-1)) != today;
  call.state["lastLoginDay"] = today;
  return {200, {{"isNewDate", newDay}}};
}

LEGACY_ROUTE("GetPlayerInfo", GetPlayerInfo)
LEGACY_ROUTE("ChangeDisplayName", ChangeDisplayName)
LEGACY_ROUTE("SetPlayerSetting", SetPlayerSetting)
LEGACY_ROUTE("SetTutorialState", SetTutorialState)
LEGACY_ROUTE("SaveGearsLocking", SaveGearsLocking)
LEGACY_ROUTE("CheckNewDateLogin", CheckNewDateLogin)

}  // namespace

// The in-game id is the last eight decimal digits of the creation time, so 1712345678 gives
// 12345678. "createdAt" is also the moment from which the mailbox counts a mail's expiry. The item
// keys are "kind:number", the form that Grant builds.
Json NewState(const StaticData::PlayfabStaticDataPool& pool, int64_t now) {
  static_cast<void>(pool);
  return {{"inGameId", static_cast<int>(now % 100000000)},
          {"createdAt", now},
          {"name", kStartingName},
          {"exp", 0},
          {"crystal", kStartingCrystal},
          {"coin", kStartingCoin},
          {"tutorialStep", 0},
          {"gearAutoLock", 0},
          // A new commander's stock: character experience and a few materials.
          {"items",
           {{"3:100001", 20},
            {"3:100002", 8},
            {"3:100003", 2},
            {"4:100009", 3},
            {"4:100015", 12},
            {"4:100020", 40},
            {"4:200001", 6}}},
          {"receivedGifts", Json::array()},
          {"lockedGears", Json::array()}};
}

Json RewardLine(const std::string& itemId, int itemType, int amount) {
  PC::ItemType type = static_cast<PC::ItemType>(itemType);
  // The first generation counts coins and crystals as kinds of their own.
  if (type == PC::ItemType::Currency) {
    if (itemId == PC::CurrencyId_CoinGold) {
      type = PC::ItemType::Coin;
    } else if (itemId == PC::CurrencyId_PaidCrystal || itemId == PC::CurrencyId_FreeCrystal ||
               itemId == PC::CurrencyId_CombinedCrystal) {
      type = PC::ItemType::Crystal;
    }
  }
  // Coins and crystals live in wallet fields of their own and need no number. Every other kind
  // carries the number of its id, and "sourceId" keeps the full id.
  const int id = type == PC::ItemType::Coin || type == PC::ItemType::Crystal ? 0 : TrailingNumber(itemId);
  return {{"itemID", id}, {"itemType", static_cast<int>(type)}, {"quantity", amount}, {"sourceId", itemId}};
}

// Refines only the general Item kind, by the type the inventory table gives it. An id missing from
// the table, or of another type there, stays an Item.
PC::ItemType FirstGenerationKind(const StaticData::PlayfabStaticDataPool& pool, const std::string& itemId,
                                 PC::ItemType itemType) {
  if (itemType != PC::ItemType::Item) return itemType;
  const auto* record = pool.StaticInventories().Find(itemId);
  if (!record || !*record) return itemType;
  if ((*record)->itemType == "UpgradeItem") return PC::ItemType::UpgradeItem;
  if ((*record)->itemType == "Material") return PC::ItemType::Material;
  return itemType;
}

// The kind is settled first because Grant makes it part of the key an item is stored under: the
// same id under another kind would be a separate stock.
Json RewardLine(const StaticData::PlayfabStaticDataPool& pool, const std::string& itemId, PC::ItemType itemType,
                int amount) {
  return RewardLine(itemId, static_cast<int>(FirstGenerationKind(pool, itemId, itemType)), amount);
}

// Expects a line made by RewardLine and only ever adds; a missing, zero or negative quantity
// changes nothing.
void Grant(Json& state, const Json& rewardLine) {
  const auto type = static_cast<PC::ItemType>(rewardLine.value("itemType", 0));
  const int quantity = rewardLine.value("quantity", 0);
  if (quantity <= 0) return;
  if (type == PC::ItemType::Crystal) {
    state["crystal"] = state.value("crystal", 0) + quantity;
  } else if (type == PC::ItemType::Coin) {
    state["coin"] = state.value("coin", 0) + quantity;
  } else {
    Json& items = state["items"];
    if (!items.is_object()) items = Json::object();
    const std::string key =
        std::to_string(rewardLine.value("itemType", 0)) + ":" + std::to_string(rewardLine.value("itemID", 0));
    // A first grant starts from 0. Twelve held under "4:100015" and a quantity of 5 make 17.
    items[key] = items.value(key, 0) + quantity;
  }
}

}  // namespace Ulmar::Korvex::Server::FirstGeneration
