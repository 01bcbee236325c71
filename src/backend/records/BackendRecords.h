// The records that travel between the client and its backends as JSON: what the cloud functions answer
// (names ending in Response), the body of a backend error, the battle outcome and the material lines that
// requests carry, and the records of the gateway and of the player-data function. Field names are the
// JSON keys; a key that is missing keeps the constructor's value, an unknown key is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/pipeline/BackendService.h"
#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerData.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/reflect/OrderedMap.h"

namespace Ulmar::Korvex {

namespace Records = PlayfabPlayer;
using PC = PlayfabConstants;
using RewardLines = std::optional<std::vector<RewardItem>>;
// Absence can occur at two levels here: the whole list may be missing, which differs from an empty
// list, and an entry may be a null pointer. Test both before reading a record. Copying the list
// shares its records instead of duplicating them.
template <class T>
using RecordList = std::optional<std::vector<std::shared_ptr<T>>>;
// Here only the list itself can be missing, as the entries are held by value. Copying the list
// copies its entries, so a change to one copy does not show in the other.
template <class T>
using ValueList = std::optional<std::vector<T>>;

// ---- What the client sends ----------------------------------------------------------------------------

// The outcome of a stage battle, sent as the text of the parameter "result".
struct FinishDungeonResult {
  std::optional<std::string> dungeonId;  // left absent: the stage travels in its own parameter
  // A record whose sender leaves this alone reports a win, so any other outcome has to be set
  // explicitly.
  PC::DungeonResult dungeonResult = PC::DungeonResult::win;
  bool normalOneTimeRewarded = false;
  bool achievement1Achieved = false;
  bool achievement2Achieved = false;
  bool achievement3Achieved = false;
  // Null until the sender assigns a team; the pointer is shared, so later changes to that team
  // show here until the record is turned into text.
  std::shared_ptr<Records::Team> team;
  std::string snapshot;
  // Absent and empty are different states here, whereas the list of the same name in
  // FinishDungeonResponseExtraData is a plain vector and cannot tell them apart.
  ValueList<std::string> chosenStoryLines;
  // Since these names are the JSON keys, renaming a member changes the text that is exchanged and
  // has to be matched on the other side.
  DESCRIBE_STRUCT(FinishDungeonResult, dungeonId, dungeonResult, normalOneTimeRewarded, achievement1Achieved,
                  achievement2Achieved, achievement3Achieved, team, snapshot, chosenStoryLines)
};

// One material of a gear or mythos upgrade.
struct UpgradeGearExpSource {
  std::string sourceId;
  PC::ItemType sourceType = PC::ItemType::None;
  // A line with only its id and type set counts as one piece; five pieces of the same material fit
  // in one line with 5 here.
  int32_t amount = 1;
  DESCRIBE_STRUCT(UpgradeGearExpSource, sourceId, sourceType, amount)
};

// ---- Gateway -------------------------------------------------------------------------------------------

struct EntryResponse {
  std::string pfId;
  // A reply without this key reads as no forced update.
  bool forceUpdate = false;
  // The text fields of this reply are plain strings, so a key that was left out and one sent empty
  // look the same to the reader.
  std::string docVersion;
  std::string abVersion;
  std::string docUrl;
  std::string apiUrl;
  std::string apiKey;
  std::string abUrl;
  std::string locUrl;
  DESCRIBE_STRUCT(EntryResponse, pfId, forceUpdate, docVersion, abVersion, docUrl, apiUrl, apiKey, abUrl, locUrl)
};

struct CheckServerStateResponse {
  // Start and end are optional independently, so a reply can hold both, one or neither. Test each
  // before comparing it with a clock, and do not read an absent one as time 0.
  std::optional<int64_t> maintenanceStartTimestamp;
  std::optional<int64_t> maintenanceEndTimestamp;
  std::string shortNotice;
  std::string locTitleKey;
  std::string locContentKey;
  DESCRIBE_STRUCT(CheckServerStateResponse, maintenanceStartTimestamp, maintenanceEndTimestamp, shortNotice,
                  locTitleKey, locContentKey)
};

struct GatewayConstants {
  // The first code is 0, so 0 is a real error here and cannot double as "no error".
  enum class ErrorCode : int32_t { EntryInvalid = 0, CheckServerStateInvalid = 1 };
  // The enumerators are listed again for reflection, so a new one has to be added in both places.
  DESCRIBE_NESTED_ENUM(ErrorCode, EntryInvalid, CheckServerStateInvalid)
};

// ---- Errors and the generic reply ----------------------------------------------------------------------

struct GeneralErrorResponse {
  // An object without this key still yields a record: the text "{}" gives code 0 and no message,
  // not an empty result. A present record therefore does not prove that a code was sent.
  int32_t errorCode = 0;
  std::optional<std::string> errorMessage;
  DESCRIBE_STRUCT(GeneralErrorResponse, errorCode, errorMessage)

  // The first JSON object in the text (from its first "{" to its last "}"); nothing when there is none
  // or it is not such a record.
  static std::optional<GeneralErrorResponse> CreateGeneralErrorResponseFromPlayFabError(
      std::optional<std::string_view> text);
  // The same, from the message of a backend error.
  static std::optional<GeneralErrorResponse> CreateGeneralErrorResponseFromPlayFabError(const BackendError& error);
};

struct GeneralResponse {
  std::string result;
  DESCRIBE_STRUCT(GeneralResponse, result)
};

// ---- Cloud-function replies ----------------------------------------------------------------------------

class BuyItemFromStoreResponse {
 public:
  // Lets a BuyItemFromIAPResponse be destroyed through a pointer to this class. Declaring it also
  // suppresses the implicit move operations, so std::move on an object of this class copies its
  // strings and lists.
  virtual ~BuyItemFromStoreResponse() = default;
  std::string storeId;
  std::string storeItemId;
  RecordList<Records::Currency> cost;
  std::string itemId;
  // A missing type is an empty optional, which is distinct from a type that is present and equal
  // to None; the same goes for an absent amount and an amount of 0.
  std::optional<PC::ItemType> itemType;
  std::optional<int32_t> amount;
  std::string extraData;
  // The entries use the shop table's own Gift type, so a change to that type's fields also changes
  // what this reply reads.
  ValueList<StaticData::StoreStaticData::Gift> gifts;
  // The void stands where a described base would be named. BuyItemFromIAPResponse names this class
  // there and so lists only its own two fields.
  DESCRIBE(BuyItemFromStoreResponse, void, storeId, storeItemId, cost, itemId, itemType, amount, extraData, gifts)
};

class BuyItemFromIAPResponse : public BuyItemFromStoreResponse {
 public:
  // Together with the inherited storeId and storeItemId this gives the three ids that an IAPItem
  // also holds. The reply has no instanceId, which is what IAPItem compares by, so matching the
  // two has to go through these ids.
  std::string storePackageId;
  // Stays false when the reply lacks the key, so a missing flag reads the same as a request that
  // is not new.
  bool newRequest = false;
  DESCRIBE(BuyItemFromIAPResponse, BuyItemFromStoreResponse, storePackageId, newRequest)
};

struct ClaimAchievementRewardResponse {
  ValueList<Records::QuestAchievement::RefreshableRecord> claimedAchievements;
  // One list serves the whole claim; no field ties a reward line to the achievement it came from.
  RewardLines rewards;
  DESCRIBE_STRUCT(ClaimAchievementRewardResponse, claimedAchievements, rewards)
};

struct ClaimDispatchMissionRewardResponse {
  std::string newDispatchMissionInfoId;
  RewardLines normalReward;
  // Separate from the normal reward and optional on its own, so the presence of one list says
  // nothing about the other.
  RewardLines bonusReward;
  DESCRIBE_STRUCT(ClaimDispatchMissionRewardResponse, newDispatchMissionInfoId, normalReward, bonusReward)
};

struct ClaimLoginBonusResponse {
  RewardLines rewards;
  // Null when the reply does not carry the record; check it before replacing the player's stored
  // login bonus.
  std::shared_ptr<Records::LoginBonus> updatedLoginBonus;
  DESCRIBE_STRUCT(ClaimLoginBonusResponse, rewards, updatedLoginBonus)
};

struct ClaimMailRewardResponse {
  ValueList<std::string> claimedMailIds;
  RewardLines rewards;
  DESCRIBE_STRUCT(ClaimMailRewardResponse, claimedMailIds, rewards)
};

struct ClaimQuestBonusRewardResponse {
  RewardLines rewards;
  // An absent value differs from 0 points used, so test it before subtracting it from a balance.
  std::optional<int32_t> pointUsed;
  DESCRIBE_STRUCT(ClaimQuestBonusRewardResponse, rewards, pointUsed)
};

struct ClaimQuestPointsResponse {
  // The three periods are independent: each has its own list and its own point value below, while
  // the rewards are pooled in one list.
  ValueList<Records::QuestAchievement::RefreshableRecord> claimedDailyQuests;
  ValueList<Records::QuestAchievement::RefreshableRecord> claimedWeeklyQuests;
  ValueList<Records::QuestAchievement::RefreshableRecord> claimedMonthlyQuests;
  RewardLines rewards;
  std::optional<int32_t> claimedDailyQuestRewardPoint;
  std::optional<int32_t> claimedWeeklyQuestRewardPoint;
  std::optional<int32_t> claimedMonthlyQuestRewardPoint;
  DESCRIBE_STRUCT(ClaimQuestPointsResponse, claimedDailyQuests, claimedWeeklyQuests, claimedMonthlyQuests, rewards,
                  claimedDailyQuestRewardPoint, claimedWeeklyQuestRewardPoint, claimedMonthlyQuestRewardPoint)
};

// A gear made in the inventory: its table id, its instance id and the record.
struct CreatePlayerGearInventoryResponse {
  // Declaring the constructor below would otherwise remove this one, and a record read from JSON
  // with missing keys keeps the empty values it leaves.
  CreatePlayerGearInventoryResponse() = default;
  // The arguments are taken by value and moved into place, so a caller that passes temporaries
  // avoids copies. The gear record itself stays shared with any other holder of the pointer.
  CreatePlayerGearInventoryResponse(std::string gearId, std::string itemInstanceId, std::shared_ptr<Records::Gear> gear)
      : gearId(std::move(gearId)), itemInstanceId(std::move(itemInstanceId)), gear(std::move(gear)) {}
  std::string gearId;
  std::string itemInstanceId;
  std::shared_ptr<Records::Gear> gear;
  DESCRIBE_STRUCT(CreatePlayerGearInventoryResponse, gearId, itemInstanceId, gear)
};

struct DailyRefreshResponse {
  // The lists are sorted by what happened to a record. Stores can be refreshed, new or expired,
  // dispatch missions only refreshed or new, and currency and inventory appear only as expired.
  // Expired entries are full records, not bare ids.
  RecordList<Records::DispatchMission> refreshedDispatchMission;
  RecordList<Records::Store> refreshedStore;
  RecordList<Records::DispatchMission> newDispatchMission;
  RecordList<Records::Store> newStore;
  RecordList<Records::Currency> expiredCurrency;
  RecordList<Records::Inventory> expiredInventory;
  RecordList<Records::Store> expiredStore;
  DESCRIBE_STRUCT(DailyRefreshResponse, refreshedDispatchMission, refreshedStore, newDispatchMission, newStore,
                  expiredCurrency, expiredInventory, expiredStore)
};

struct EnterDungeonResponse {
  std::string dungeonId;
  // FinishDungeonResponse carries a field of the same name, so the two replies can be matched by
  // it; FinishDungeonRunResponse has only the dungeon id.
  std::string dungeonInstanceId;
  std::shared_ptr<Records::Team> teamUpdated;
  DESCRIBE_STRUCT(EnterDungeonResponse, dungeonId, dungeonInstanceId, teamUpdated)
};

struct EquipTeamGearsResponse {
  // Neither member is optional, so a missing key and an empty answer both show as an empty
  // container. SwapAllGearResponse holds the same two types under other names, which makes the
  // JSON of the two replies not interchangeable.
  std::vector<Records::Team::GearEquipped> gearEquippeds;
  engine::OrderedMap<std::string, std::string> updatedGearDict;
  DESCRIBE_STRUCT(EquipTeamGearsResponse, gearEquippeds, updatedGearDict)
};

struct FinishDungeonResponseExtraData {
  // These flags only describe the rewards; the lines themselves are in FinishDungeonResponse. A
  // flag whose key is missing reads as false.
  bool containOneStarAchievementReward = false;
  bool containTwoStarAchievementReward = false;
  bool containThreeStarAchievementReward = false;
  bool containFirstClearReward = false;
  bool containNormalReward = false;
  std::vector<std::string> chosenStoryLines;
  DESCRIBE_STRUCT(FinishDungeonResponseExtraData, containOneStarAchievementReward, containTwoStarAchievementReward,
                  containThreeStarAchievementReward, containFirstClearReward, containNormalReward, chosenStoryLines)
};

struct FinishDungeonResponse {
  std::string dungeonId;
  // Starts as a win, so a reply without the key cannot be told from a reported win.
  PC::DungeonResult result = PC::DungeonResult::win;
  RewardLines reward;
  std::string dungeonInstanceId;
  // Gears arrive as full records here, next to the reward lines, so code that shows or stores
  // everything gained has to look at both lists.
  RecordList<Records::Gear> gear;
  // Null when the reply has no such object, so check it before reading the flags.
  std::shared_ptr<FinishDungeonResponseExtraData> extraData;
  DESCRIBE_STRUCT(FinishDungeonResponse, dungeonId, result, reward, dungeonInstanceId, gear, extraData)
};

struct FinishDungeonRunResponse {
  std::string dungeonId;
  PC::DungeonResult result = PC::DungeonResult::win;
  // Null when absent. Unlike FinishDungeonResponse, this reply has no separate gear list.
  std::shared_ptr<Records::DungeonRunHistory> updatedDungeonRunHistory;
  RewardLines reward;
  DESCRIBE_STRUCT(FinishDungeonRunResponse, dungeonId, result, updatedDungeonRunHistory, reward)
};

struct ForgingGearResponse {
  RecordList<Records::Gear> newGears;
  // Plain strings, while the new gears above are full records, so an entry here has no gear data
  // of its own to read.
  ValueList<std::string> excessGears;
  DESCRIBE_STRUCT(ForgingGearResponse, newGears, excessGears)
};

struct GachaResponse {
  using Result = GachaResponseResult;
  std::string poolId;
  int32_t numOfDraw = 0;
  std::string currencyId;
  // A plain number that goes with currencyId above; other replies, such as
  // RemedyLoginBonusResponse, give their cost as a list of currency records instead.
  int32_t cost = 0;
  // Nothing here ties the length of this list to numOfDraw, so loop over the list itself and not
  // up to the count.
  std::vector<Result> result;
  std::shared_ptr<Records::GachaHistory> gachaHistory;
  DESCRIBE_STRUCT(GachaResponse, poolId, numOfDraw, currencyId, cost, result, gachaHistory)
};

struct ManualRefreshDispatchMissionResponse {
  ValueList<Records::DispatchMission::CurrentDispatchMission> manualRefreshedMissions;
  // Reads as 0 when the key is missing. The counter of the same name in
  // RefreshDispatchMissionResponse is optional, so only there can a missing count be noticed.
  int32_t numOfManualRefresh = 0;
  RecordList<Records::Currency> cost;
  DESCRIBE_STRUCT(ManualRefreshDispatchMissionResponse, manualRefreshedMissions, numOfManualRefresh, cost)
};

struct ManualRefreshStoreItemResponse {
  // The reply brings the counter and the cost but no store items, so the refreshed items have to
  // come from elsewhere.
  int32_t numOfManualRefresh = 0;
  RecordList<Records::Currency> cost;
  DESCRIBE_STRUCT(ManualRefreshStoreItemResponse, numOfManualRefresh, cost)
};

struct MythosBreakthroughResponse {
  std::shared_ptr<Records::Mythos> mythosUpgraded;
  DESCRIBE_STRUCT(MythosBreakthroughResponse, mythosUpgraded)
};

struct PlayerLvBreakthroughResponse {
  int32_t playerBreakthroughLv = 0;
  DESCRIBE_STRUCT(PlayerLvBreakthroughResponse, playerBreakthroughLv)
};

class RaidDungeonResponse {
 public:
  // One entry keeps its reward lines and its gears together, and either list may be absent. The
  // struct stands before raidReward because that list holds it by value.
  struct RaidReward {
    RewardLines reward;
    RecordList<Records::Gear> gear;
    DESCRIBE_STRUCT(RaidReward, reward, gear)
  };
  std::string raidCurrencyId;
  std::optional<int32_t> raidCost;
  // The number of raids and the length of raidReward are separate values, and the list may be
  // missing even when this is above 0.
  int32_t numOfRaid = 0;
  ValueList<RaidReward> raidReward;
  DESCRIBE_STRUCT(RaidDungeonResponse, raidCurrencyId, raidCost, numOfRaid, raidReward)
};

struct RefreshDispatchMissionResponse {
  // Every field of this reply is optional, so apply only those that are present; writing a default
  // over stored data would lose the earlier value.
  std::optional<int64_t> lastAutoRefreshDate;
  std::optional<int32_t> numOfManualRefresh;
  ValueList<Records::DispatchMission::CurrentDispatchMission> newCurrentDispatchMission;
  DESCRIBE_STRUCT(RefreshDispatchMissionResponse, lastAutoRefreshDate, numOfManualRefresh, newCurrentDispatchMission)
};

struct RefreshLoginBonusResponse {
  // The entries in all three lists are shared records that may be null, the expired ones included.
  RecordList<Records::LoginBonus> updatedLoginBonus;
  RecordList<Records::LoginBonus> newLoginBonus;
  RecordList<Records::LoginBonus> expiredLoginBonus;
  DESCRIBE_STRUCT(RefreshLoginBonusResponse, updatedLoginBonus, newLoginBonus, expiredLoginBonus)
};

struct RefreshQuestResponse {
  using Refreshable = Records::QuestAchievement::RefreshableRecord;
  using Accumulated = Records::QuestAchievement::AccumulatedRecord;
  // These entries are pointers, whereas ClaimQuestPointsResponse holds the same record type by
  // value, so passing quests from one reply to the other needs a dereference or a new shared
  // record.
  RecordList<Refreshable> refreshedDailyQuests;
  RecordList<Refreshable> refreshedWeeklyQuests;
  RecordList<Refreshable> refreshedMonthlyQuests;
  RecordList<Accumulated> refreshedAccumulatedRecords;
  // Each period has its own date, so one can be present without the others; an absent date is not
  // the same as 0.
  std::optional<int64_t> dailyQuestLastRefreshDate;
  std::optional<int64_t> weeklyQuestLastRefreshDate;
  std::optional<int64_t> monthlyQuestLastRefreshDate;
  DESCRIBE_STRUCT(RefreshQuestResponse, refreshedDailyQuests, refreshedWeeklyQuests, refreshedMonthlyQuests,
                  refreshedAccumulatedRecords, dailyQuestLastRefreshDate, weeklyQuestLastRefreshDate,
                  monthlyQuestLastRefreshDate)
};

struct RefreshStoreResponse {
  // Lists stores that stayed as they were, a group that DailyRefreshResponse does not have.
  RecordList<Records::Store> noChangeStore;
  RecordList<Records::Store> refreshedStore;
  RecordList<Records::Store> newStore;
  RecordList<Records::Store> expiredStore;
  DESCRIBE_STRUCT(RefreshStoreResponse, noChangeStore, refreshedStore, newStore, expiredStore)
};

struct RemedyLoginBonusResponse {
  // The first two fields match ClaimLoginBonusResponse, but the types are unrelated, so code
  // written for one does not accept the other.
  RewardLines rewards;
  std::shared_ptr<Records::LoginBonus> updatedLoginBonus;
  RecordList<Records::Currency> cost;
  DESCRIBE_STRUCT(RemedyLoginBonusResponse, rewards, updatedLoginBonus, cost)
};

struct RemoveExpiredMailResponse {
  ValueList<std::string> removed;
  DESCRIBE_STRUCT(RemoveExpiredMailResponse, removed)
};

struct ResetDungeonRunScoreResponse {
  std::shared_ptr<Records::DungeonRunHistory> updatedDungeonRunHistory;
  DESCRIBE_STRUCT(ResetDungeonRunScoreResponse, updatedDungeonRunHistory)
};

struct StartDispatchMissionResponse {
  // Holds 0 when the key is missing, which a plain comparison with the current time would take for
  // a mission long finished.
  int64_t completeDate = 0;
  DESCRIBE_STRUCT(StartDispatchMissionResponse, completeDate)
};

struct SwapAllGearResponse {
  engine::OrderedMap<std::string, std::string> updatedInstanceIdEquipDict;
  std::vector<Records::Team::GearEquipped> updatedGearEquipped;
  DESCRIBE_STRUCT(SwapAllGearResponse, updatedInstanceIdEquipDict, updatedGearEquipped)
};

struct UpdateRefreshItemResponse {
  // Currencies and refresh item records go through the same three groups, new, updated and
  // expired, and each of the six lists can be absent on its own.
  RecordList<Records::Currency> newCurrencies;
  RecordList<Records::Currency> updatedCurrencies;
  RecordList<Records::Currency> expiredCurrencies;
  RecordList<Records::RefreshItemRecord> newRefreshItemRecords;
  RecordList<Records::RefreshItemRecord> updatedRefreshItemRecords;
  RecordList<Records::RefreshItemRecord> expiredRefreshItemRecords;
  DESCRIBE_STRUCT(UpdateRefreshItemResponse, newCurrencies, updatedCurrencies, expiredCurrencies, newRefreshItemRecords,
                  updatedRefreshItemRecords, expiredRefreshItemRecords)
};

struct UpgradeGearResponse {
  std::shared_ptr<Records::Gear> gearUpgraded;
  DESCRIBE_STRUCT(UpgradeGearResponse, gearUpgraded)
};

struct UpgradeMythosLvResponse {
  std::shared_ptr<Records::Mythos> mythosUpgraded;
  // Refunded materials come as inventory records; MythosBreakthroughResponse returns the upgraded
  // mythos alone, with no refund.
  RecordList<Records::Inventory> expSourceRefund;
  DESCRIBE_STRUCT(UpgradeMythosLvResponse, mythosUpgraded, expSourceRefund)
};

}  // namespace Ulmar::Korvex

// The gateway's request: the application's version, which a new request already holds.
struct EntryRequest {
  // Defined in the source file, which keeps PlayfabManager out of this header.
  EntryRequest();
  // Explicit, so that a bare string is not silently turned into a request.
  explicit EntryRequest(std::string version) : appVersion(std::move(version)) {}
  std::string appVersion;
  DESCRIBE_STRUCT(EntryRequest, appVersion)
};

// The player-data function's request: a player id and the wanted keys as the JSON text of their list.
struct GetPlayerDataAZRequest {
  GetPlayerDataAZRequest() = default;
  GetPlayerDataAZRequest(std::string playerId, const std::vector<std::string>& keys);
  std::string playerId;
  // Already JSON text, so as a string inside the request's own JSON its quotes are escaped, and
  // the receiver has to parse it a second time to get the list. An empty list is still sent as the
  // text "[]".
  std::string keys;
  DESCRIBE_STRUCT(GetPlayerDataAZRequest, playerId, keys)
};

struct GetTitleDataReflectedNameResponse {
  // A missing key leaves an empty map, so the map can be searched without a presence test.
  engine::OrderedMap<std::string, std::string> reflectedPairs;
  DESCRIBE_STRUCT(GetTitleDataReflectedNameResponse, reflectedPairs)
};
