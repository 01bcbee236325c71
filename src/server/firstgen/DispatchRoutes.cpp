// The first-generation dispatch board: four missions drawn from a catalogue, each sent with up to three of the
// account's characters and up to three boosting items. A mission's length and great-success chance follow the
// dispatch configuration (the same figures the client previews); a finished mission pays its rewards, and its
// great-success rewards on a roll of its chance, and a new mission takes its place. Not-started missions are
// replaced every day at 04:00 GMT+8, and a mission may be replaced by hand at a crystal price that rises with
// each refresh of the day. A route that finds the daily refresh due applies it, answers "timeRefresh" true
// and does nothing else: the mission it was asked about may no longer be on the board.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "rules/general/GameCommonEnumUtil.h"
#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;

constexpr size_t kBoardSize = 4;
constexpr size_t kTeamSlots = 3;
constexpr size_t kItemSlots = 3;
constexpr int64_t kZoneSeconds = 8 * 3600;
constexpr int64_t kRefreshHour = 4;
constexpr int64_t kDay = 86400;
constexpr int kBoostingItemType = static_cast<int>(PC::ItemType::DispatchMissionBoostingItem);

// The dispatch configuration, served as it stands by "GetDispatchMissionConfigData".
const Json& Config() {
  static const Json config = {// Mission level (B 1, A 2, S 3, SS 4) to hours and to the team level it needs.
                              {"timePerLevel", {{"1", 1}, {"2", 2}, {"3", 4}, {"4", 8}}},
                              {"teamLevelRequiredPerLevel", {{"1", 10}, {"2", 25}, {"3", 45}, {"4", 70}}},
                              // A character whose class matches the mission's shortens it by this share.
                              {"timeDecreaseRateByType", {{"1", 0.1}, {"2", 0.1}, {"3", 0.15}, {"4", 0.1}}},
                              {"greatSuccessChanceIncreasePerLevelExceed", 0.01},
                              {"greatSuccessChanceLimit", 0.8},
                              {"timeDecreaseLimit", 0.5},
                              {"refreshIncrementalCrystalCost", 20},
                              {"crystalCostLimit", 100}};
  return config;
}

float ConfigFloat(const char* table, int key) {
  const Json& entries = Config()[table];
  auto found = entries.find(std::to_string(key));
  return found == entries.end() ? 0.f : found->get<float>();
}

// The boosting items: what they take off a mission's time and add to its great-success chance.
struct BoostingItem {
  int id;
  int rarity;
  float dispatchTime;
  float dispatchGreatSuccess;
};
constexpr BoostingItem kBoostingItems[] = {
    {700001, static_cast<int>(PC::Rarity::R), 0.15f, 0.f},
    {700002, static_cast<int>(PC::Rarity::R), 0.f, 0.05f},
    {700003, static_cast<int>(PC::Rarity::SR), -0.2f, 0.15f},
    {700004, static_cast<int>(PC::Rarity::SSR), 0.1f, 0.1f},
};

const BoostingItem* FindBoostingItem(int id) {
  for (const BoostingItem& item : kBoostingItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The account's characters (number and level) until the account has a roster of its own.
constexpr std::pair<int, int> kStartingRoster[] = {{47, 18}, {4, 15}, {5, 12},  {12, 12},
                                                   {10, 10}, {3, 20}, {14, 16}, {26, 9}};

// A mission of the catalogue: its level, type and reward lines.
struct MissionTemplate {
  int level;
  PC::DispatchMissionType type;
  Json rewards;
  Json greatSuccessRewards;
};

Json Line(int itemType, int itemId, int quantity) {
  return {{"itemID", itemId}, {"itemType", itemType}, {"quantity", quantity}};
}

const std::vector<MissionTemplate>& Catalogue() {
  using T = PC::DispatchMissionType;
  constexpr int kCrystal = static_cast<int>(PC::ItemType::Crystal);
  constexpr int kCoin = static_cast<int>(PC::ItemType::Coin);
  constexpr int kUpgrade = static_cast<int>(PC::ItemType::UpgradeItem);
  constexpr int kMaterial = static_cast<int>(PC::ItemType::Material);
  static const std::vector<MissionTemplate> catalogue = {
      {1, T::Assistance, Json::array({Line(kCoin, 0, 1500)}), Json::array({Line(kCoin, 0, 1500)})},
      {1, T::Chase, Json::array({Line(kUpgrade, 100001, 3)}), Json::array({Line(kCrystal, 0, 10)})},
      {1, T::Investigation, Json::array({Line(kMaterial, 200001, 2)}), Json::array({Line(kMaterial, 200001, 2)})},
      {1, T::Protection, Json::array({Line(kCoin, 0, 1200), Line(kUpgrade, 100001, 2)}), Json::array()},
      {2, T::Assistance, Json::array({Line(kCoin, 0, 3000)}), Json::array({Line(kBoostingItemType, 700001, 1)})},
      {2, T::Chase, Json::array({Line(kUpgrade, 100002, 2)}), Json::array({Line(kCrystal, 0, 20)})},
      {2, T::Investigation, Json::array({Line(kMaterial, 200002, 2), Line(kCoin, 0, 1000)}),
       Json::array({Line(kMaterial, 200002, 1)})},
      {2, T::Protection, Json::array({Line(kCoin, 0, 2500)}), Json::array({Line(kBoostingItemType, 700002, 1)})},
      {3, T::Assistance, Json::array({Line(kCoin, 0, 6000), Line(kUpgrade, 100002, 3)}),
       Json::array({Line(kCrystal, 0, 40)})},
      {3, T::Investigation, Json::array({Line(kMaterial, 200003, 2)}),
       Json::array({Line(kBoostingItemType, 700003, 1)})},
      {3, T::Protection, Json::array({Line(kUpgrade, 100003, 1)}), Json::array({Line(kCoin, 0, 5000)})},
      {4, T::Chase, Json::array({Line(kCrystal, 0, 60), Line(kUpgrade, 100003, 2)}),
       Json::array({Line(kBoostingItemType, 700004, 1)})},
  };
  return catalogue;
}

// The first instant after now that is 04:00 GMT+8.
int64_t NextRefresh(int64_t now) {
  const int64_t local = now + kZoneSeconds;
  int64_t next = (local / kDay) * kDay + kRefreshHour * 3600;
  if (next <= local) next += kDay;
  return next - kZoneSeconds;
}

Json& Roster(Json& state) {
  Json& roster = state["characters"];
  if (!roster.is_array()) {
    roster = Json::array();
    for (const auto& [id, level] : kStartingRoster) roster.push_back({{"id", id}, {"level", level}});
    // A few boosting items to try the board with.
    for (const BoostingItem& item : kBoostingItems) {
      if (item.rarity <= static_cast<int>(PC::Rarity::SR))
        Grant(state, Line(kBoostingItemType, item.id, item.rarity == static_cast<int>(PC::Rarity::R) ? 3 : 1));
    }
  }
  return roster;
}

int LevelOf(Json& state, int id) {
  for (const Json& character : Roster(state)) {
    if (character.value("id", 0) == id) return character.value("level", 0);
  }
  return -1;
}

// A not-started mission of the catalogue (the one given, else one drawn) under an id that no mission on the
// board has, nor had before.
Json NewMission(Json& board, std::mt19937& random, std::optional<size_t> entry = std::nullopt) {
  const auto& catalogue = Catalogue();
  std::uniform_int_distribution<size_t> pick(0, catalogue.size() - 1);
  const MissionTemplate& chosen = catalogue[entry ? *entry % catalogue.size() : pick(random)];
  const int id = board.value("nextMissionId", 1);
  board["nextMissionId"] = id + 1;
  return {{"startingTimestamp", -1},
          {"finishingTimestamp", -1},
          {"greatSuccessChance", 0},
          {"timeDecreaseRate", 0},
          {"characterIds", Json::array()},
          {"itemUsedIds", Json::array()},
          {"missionData",
           {{"id", id},
            {"level", chosen.level},
            {"type", static_cast<int>(chosen.type)},
            {"rewardDatas", chosen.rewards},
            {"greatSuccessRewardDatas", chosen.greatSuccessRewards}}}};
}

std::mt19937 RandomFor(const RouteCall& call, int64_t salt) {
  std::seed_seq seed{static_cast<uint32_t>(std::hash<std::string>{}(call.subject)), static_cast<uint32_t>(call.now),
                     static_cast<uint32_t>(salt)};
  return std::mt19937(seed);
}

bool Started(const Json& mission) {
  return mission.value("startingTimestamp", int64_t(-1)) != -1;
}

// The board of the account, made at first use, and refreshed when its day
// has turned: every not-started mission is replaced and the refresh count starts again. True when it refreshed.
bool Board(RouteCall& call, Json*& out) {
  Json& board = call.state["dispatch"];
  bool refreshed = false;
  if (!board.is_object()) {
    board = {{"mission", Json::array()},
             {"nextRefreshTimestamp", NextRefresh(call.now)},
             {"noOfRefresh", 0},
             {"nextMissionId", 1}};
    // A new account's first board is the catalogue's four B missions, one of each type.
    auto random = RandomFor(call, 0);
    for (size_t i = 0; i < kBoardSize; ++i) board["mission"].push_back(NewMission(board, random, i));
    Roster(call.state);
  } else if (call.now >= board.value("nextRefreshTimestamp", int64_t(0))) {
    auto random = RandomFor(call, board.value("nextMissionId", 1));
    for (Json& mission : board["mission"]) {
      if (!Started(mission)) mission = NewMission(board, random);
    }
    board["noOfRefresh"] = 0;
    board["nextRefreshTimestamp"] = NextRefresh(call.now);
    refreshed = true;
  }
  out = &board;
  return refreshed;
}

// What the client reads: the board without its bookkeeping.
Json Shown(const Json& board) {
  return {{"mission", board["mission"]},
          {"nextRefreshTimestamp", board["nextRefreshTimestamp"]},
          {"noOfRefresh", board["noOfRefresh"]}};
}

Json& MissionOn(Json& board, int missionId) {
  for (Json& mission : board["mission"]) {
    if (mission["missionData"].value("id", 0) == missionId) return mission;
  }
  throw RouteRefusal("Error_DispatchMissionNotFound");
}

int RefreshCost(const Json& board) {
  return std::min(board.value("noOfRefresh", 0) * Config().value("refreshIncrementalCrystalCost", 0),
                  Config().value("crystalCostLimit", 0));
}

PC::Duty DutyOf(const RouteCall& call, int id) {
  const auto* found = call.pool.StaticCharacters().Find("Char_" + std::to_string(id));
  return found && *found ? (*found)->characterClass : PC::Duty::None;
}

Json Answer(const Json& board, bool timeRefresh) {
  return {{"playerDispatchMissionData", Shown(board)}, {"timeRefresh", timeRefresh}};
}

RouteAnswer GetDispatchMissionData(RouteCall& call) {
  Json* board = nullptr;
  const bool refreshed = Board(call, board);
  return {200, Answer(*board, refreshed)};
}

RouteAnswer GetDispatchMissionConfigData(RouteCall& call) {
  static_cast<void>(call);
  return {200, {{"dispatchMissionConfig", Config()}}};
}

RouteAnswer StartDispatchMission(RouteCall& call) {
  const int missionId = call.Int("missionId");
  const std::vector<int> characterIds = call.Ints("characterIds");
  const std::vector<int> itemUsedIds = call.Ints("itemUsedIds");
  Json* board = nullptr;
  if (Board(call, board)) return {200, Answer(*board, true)};
  Json& mission = MissionOn(*board, missionId);
  if (Started(mission)) throw RouteRefusal("Error_DispatchMissionStarted");

  if (characterIds.empty() || characterIds.size() > kTeamSlots ||
      std::set<int>(characterIds.begin(), characterIds.end()).size() != characterIds.size())
    throw RouteRefusal("Error_InvalidParameter");
  // A character sent on a mission stays away until that mission is collected or cancelled.
  std::set<int> away;
  for (const Json& other : (*board)["mission"]) {
    if (Started(other)) {
      for (const Json& id : other["characterIds"]) away.insert(id.get<int>());
    }
  }
  const Json& data = mission["missionData"];
  const int level = data.value("level", 0);
  const auto type = static_cast<PC::DispatchMissionType>(data.value("type", 0));
  int teamLevel = 0;
  float characterTime = 0;
  const auto& rates = Config()["timeDecreaseRateByType"];
  for (int id : characterIds) {
    const int characterLevel = LevelOf(call.state, id);
    if (characterLevel < 0) throw RouteRefusal("Error_CharacterNotOwned");
    if (away.count(id)) throw RouteRefusal("Error_CharacterDispatching");
    teamLevel += characterLevel;
    const PC::Duty duty = DutyOf(call, id);
    if (duty == GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(type) &&
        rates.contains(std::to_string(static_cast<int>(duty))))
      characterTime += ConfigFloat("timeDecreaseRateByType", static_cast<int>(duty));
  }
  const int required = static_cast<int>(ConfigFloat("teamLevelRequiredPerLevel", level));
  if (teamLevel < required) throw RouteRefusal("Error_TeamLevelNotEnough");

  if (itemUsedIds.size() > kItemSlots) throw RouteRefusal("Error_InvalidParameter");
  std::map<int, int> uses;
  float itemTime = 0, itemGreat = 0;
  for (int id : itemUsedIds) {
    const BoostingItem* item = FindBoostingItem(id);
    if (!item) throw RouteRefusal("Error_InvalidParameter");
    ++uses[id];
    itemTime += item->dispatchTime;
    itemGreat += item->dispatchGreatSuccess;
  }
  Json& items = call.state["items"];
  if (!items.is_object()) items = Json::object();
  for (const auto& [id, count] : uses) {
    const std::string key = std::to_string(kBoostingItemType) + ":" + std::to_string(id);
    if (items.value(key, 0) < count) throw RouteRefusal("Error_ItemNotEnough");
  }
  for (const auto& [id, count] : uses) {
    const std::string key = std::to_string(kBoostingItemType) + ":" + std::to_string(id);
    items[key] = items.value(key, 0) - count;
  }

  const float levelBonus = teamLevel > required ? Config().value("greatSuccessChanceIncreasePerLevelExceed", 0.f) *
                                                      static_cast<float>(teamLevel - required)
                                                : 0.f;
  const float timeCut = std::min(characterTime + itemTime, Config().value("timeDecreaseLimit", 0.f));
  const float hours = (1 - std::max(timeCut, 0.f)) * ConfigFloat("timePerLevel", level);
  const float chance = std::max(std::min(itemGreat + levelBonus, Config().value("greatSuccessChanceLimit", 0.f)), 0.f);
  mission["startingTimestamp"] = call.now;
  mission["finishingTimestamp"] = call.now + static_cast<int64_t>(std::lround(hours * 3600.0));
  mission["greatSuccessChance"] = chance;
  mission["timeDecreaseRate"] = std::max(timeCut, 0.f);
  mission["characterIds"] = characterIds;
  mission["itemUsedIds"] = itemUsedIds;
  return {200, Answer(*board, false)};
}

RouteAnswer RefreshDispatchMission(RouteCall& call) {
  const int missionId = call.Int("missionId");
  Json* board = nullptr;
  if (Board(call, board)) return {200, Answer(*board, true)};
  Json& mission = MissionOn(*board, missionId);
  if (Started(mission)) throw RouteRefusal("Error_DispatchMissionStarted");
  const int cost = RefreshCost(*board);
  const int crystal = call.state.value("crystal", 0);
  if (crystal < cost) throw RouteRefusal("Shop/CurrencyNotEnough_Text");
  call.state["crystal"] = crystal - cost;
  (*board)["noOfRefresh"] = board->value("noOfRefresh", 0) + 1;
  auto random = RandomFor(call, board->value("nextMissionId", 1));
  mission = NewMission(*board, random);
  Json answer = Answer(*board, false);
  answer["updatedCurrency"] = call.state["crystal"];
  return {200, answer};
}

RouteAnswer CancelDispatchMission(RouteCall& call) {
  const int missionId = call.Int("missionId");
  Json* board = nullptr;
  if (Board(call, board)) return {200, Answer(*board, true)};
  Json& mission = MissionOn(*board, missionId);
  if (!Started(mission)) throw RouteRefusal("Error_DispatchMissionNotStarted");
  if (call.now >= mission.value("finishingTimestamp", int64_t(0))) throw RouteRefusal("Error_DispatchMissionFinished");
  // The characters come back; the boosting items were spent when the mission started.
  mission["startingTimestamp"] = -1;
  mission["finishingTimestamp"] = -1;
  mission["greatSuccessChance"] = 0;
  mission["timeDecreaseRate"] = 0;
  mission["characterIds"] = Json::array();
  mission["itemUsedIds"] = Json::array();
  return {200, Answer(*board, false)};
}

RouteAnswer FinishDispatchMission(RouteCall& call) {
  const int missionId = call.Int("missionId");
  Json* board = nullptr;
  const bool refreshed = Board(call, board);
  Json& mission = MissionOn(*board, missionId);
  if (!Started(mission)) throw RouteRefusal("Error_DispatchMissionNotStarted");
  if (call.now < mission.value("finishingTimestamp", int64_t(0)))
    throw RouteRefusal("Error_DispatchMissionNotFinished");
  // The roll is drawn from the mission itself, so asking again cannot change it.
  std::seed_seq seed{static_cast<uint32_t>(std::hash<std::string>{}(call.subject)),
                     static_cast<uint32_t>(mission.value("startingTimestamp", int64_t(0))),
                     static_cast<uint32_t>(missionId)};
  std::mt19937 roll(seed);
  const float chance = mission.value("greatSuccessChance", 0.f);
  const bool greatSuccess = std::uniform_real_distribution<float>(0.f, 1.f)(roll) < chance;
  Json rewards = Json::array();
  const Json& data = mission["missionData"];
  for (const Json& line : data["rewardDatas"]) rewards.push_back(line);
  if (greatSuccess) {
    for (const Json& line : data["greatSuccessRewardDatas"]) rewards.push_back(line);
  }
  for (const Json& line : rewards) Grant(call.state, line);
  auto random = RandomFor(call, board->value("nextMissionId", 1));
  mission = NewMission(*board, random);
  Json answer = Answer(*board, refreshed);
  answer["rewards"] = rewards;
  answer["greatSuccess"] = greatSuccess;
  answer["playerCrystal"] = call.state.value("crystal", 0);
  answer["playerCoin"] = call.state.value("coin", 0);
  return {200, answer};
}

LEGACY_ROUTE("GetDispatchMissionData", GetDispatchMissionData)
LEGACY_ROUTE("GetDispatchMissionConfigData", GetDispatchMissionConfigData)
LEGACY_ROUTE("StartDispatchMission", StartDispatchMission)
LEGACY_ROUTE("RefreshDispatchMission", RefreshDispatchMission)
LEGACY_ROUTE("CancelDispatchMission", CancelDispatchMission)
LEGACY_ROUTE("FinishDispatchMission", FinishDispatchMission)

}  // namespace

Json BoostingItemTable() {
  Json list = Json::array();
  for (const BoostingItem& item : kBoostingItems) {
    char icon[16];
    std::snprintf(icon, sizeof(icon), "I%06d", item.id);
    list.push_back({{"id", item.id},
                    {"type", kBoostingItemType},
                    {"icon", icon},
                    {"rarity", item.rarity},
                    {"dispatchTime", item.dispatchTime},
                    {"dispatchGreatSuccess", item.dispatchGreatSuccess}});
  }
  return list;
}

Json AccountCharacters(Json& state) {
  return Roster(state);
}

}  // namespace Ulmar::Korvex::Server::FirstGeneration
