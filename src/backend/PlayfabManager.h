// The backend client of a run of the game: it owns the player state and the static tables, and carries
// one asynchronous operation per cloud function. Each operation sends its parameters through the pipeline,
// reads the reply into its record, writes it into the player state and completes with it; without a reply
// it completes with null (or false) and writes nothing. A reply that cannot be read or applied is logged
// and handled like a backend error.
//
// A screen awaits an operation from a coroutine of its own:
//   auto reply = co_await PlayfabManager::Instance()->Gacha(poolId, 10);
//   if (!reply) co_return;  // the pipeline has already shown the error
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/pipeline/FunctionParameters.h"
#include "backend/pipeline/PlayfabManagerBase.h"
#include "backend/records/BackendRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/object/Event.h"
#include "platform/reflect/Json.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

class PlayfabManager : public PlayfabManagerBase {
 public:
  using Pool = StaticData::PlayfabStaticDataPool;
  using PlayerMessage = PlayfabPlayer::PlayerData;
  template <class T>
  using Reply = engine::Task<std::shared_ptr<T>>;

  // ---- The route table ----------------------------------------------------------------------------------
  static constexpr const char* APIInitPlayerData = "InitPlayerData";
  static constexpr const char* APIBuyStoreItem = "BuyStoreItem";
  static constexpr const char* APICancelDispatchMission = "CancelDispatchMission";
  static constexpr const char* APICharacterBreakThrough = "CharacterBreakThrough";
  static constexpr const char* APICharacterSkillLvUp = "CharacterSkillLvUp";
  static constexpr const char* APICharacterSkillLvReset = "CharacterSkillLvReset";
  static constexpr const char* APICharacterSkillExtraMaxLevel = "CharacterSkillExtraMaxLevel";
  static constexpr const char* APICharacterPotentialUpdate = "CharacterClassPotentialUpdate";
  static constexpr const char* APIClaimDispatchMissionReward = "ClaimDispatchMissionReward";
  static constexpr const char* APIDailyRefresh = "DailyRefresh";
  static constexpr const char* APIEditTeam = "EditTeam";
  static constexpr const char* APIEditTeamName = "EditTeamName";
  static constexpr const char* APIEquipTeamGears = "EquipTeamGears";
  static constexpr const char* APIEnterDungeon = "EnterDungeon";
  static constexpr const char* APIEquipGear = "EquipGear";
  static constexpr const char* APIFinishDungeon = "FinishDungeon";
  static constexpr const char* APIGacha = "Gacha";
  static constexpr const char* APIGetPlayerData = "GetPlayerData";
  static constexpr const char* APISetPlayerName = "SetPlayerName";
  static constexpr const char* APIGetTitleDataReflectedName = "GetTitleDataReflectedName";
  static constexpr const char* APIManualRefreshDispatchMission = "ManualRefreshDispatchMission";
  static constexpr const char* APIManualRefreshStoreItem = "ManualRefreshStoreItem";
  static constexpr const char* APIRefreshDispatchMission = "RefreshDispatchMission";
  static constexpr const char* APIRefreshStore = "RefreshStore";
  static constexpr const char* APIStartDispatchMission = "StartDispatchMission";
  static constexpr const char* APIUpdateRefreshItem = "UpdateRefreshItem";
  static constexpr const char* APIUpgradeGear = "UpgradeGear";
  static constexpr const char* APISwapAllGear = "SwapAllGear";
  static constexpr const char* APIRaidDungeon = "RaidDungeon";
  static constexpr const char* APIUnlockCharacter = "UnlockCharacter";
  static constexpr const char* APIForgingItem = "ForgingItem";
  static constexpr const char* APIForgingGear = "ForgingGear";
  static constexpr const char* APIRefreshQuest = "RefreshQuest";
  static constexpr const char* APIUpdateQuestAchievementProgress = "UpdateQuestAchievementProgress";
  static constexpr const char* APIClaimQuestPoints = "ClaimQuestPoints";
  static constexpr const char* APIClaimQuestBonusReward = "ClaimQuestBonusReward";
  static constexpr const char* APIClaimAchievementReward = "ClaimAchievementReward";
  static constexpr const char* APIRefreshLoginBonus = "RefreshLoginBonus";
  static constexpr const char* APIClaimLoginBonus = "ClaimLoginBonus";
  static constexpr const char* APIRemedyLoginBonus = "RemedyLoginBonus";
  static constexpr const char* APIUpgradeMythosLv = "UpgradeMythosLv";
  static constexpr const char* APIMythosBreakthrough = "MythosBreakthrough";
  static constexpr const char* APIMythosLvBreakthrough = "MythosLvBreakthrough";
  static constexpr const char* APIPlayerLvBreakthrough = "PlayerLvBreakthrough";
  static constexpr const char* APIClaimMailReward = "ClaimMailReward";
  static constexpr const char* APIRemoveExpiredMail = "RemoveExpiredMail";
  static constexpr const char* APIUpdatePlayerTutorial = "UpdatePlayerTutorial";
  static constexpr const char* APIFinishDungeonRun = "FinishDungeonRun";
  static constexpr const char* APIResetDungeonRunScore = "ResetDungeonRunScore";
  static constexpr const char* APILinkPlayerAccount = "LinkPlayerAccount";
  static constexpr const char* APIBuyStoreItemIAP = "BuyStoreItemIAP";

  // The running game's client, or null.
  static PlayfabManager* Instance();

  std::string playfabTitleId;
  // The application's version text, sent as "version".
  static std::string ApplicationVersion() { return "0.1.0"; }

  ::PlayfabPlayer& Player() { return *playfabPlayer; }
  Pool& StaticDataPool() { return *playfabStaticDataPool; }
  const std::shared_ptr<::PlayfabPlayer>& SharedPlayer() const { return playfabPlayer; }
  // A new empty player state and static pool, installed for the rules.
  void InitPlayfabManager();

  bool IsLoginPlayfab() const;
  void SetPlayfabTitleId(std::string titleId);
  // Takes the gateway's reply: the title, the serverless functions' address and key, and the backend's root
  // (the same host as the serverless functions).
  void UseEntry(const EntryResponse& entry);
  std::string SessionTicket() const override;

  // ---- Log-in and account (backend library calls) ------------------------------------------------------
  void LoginWithCustomId(std::string customId, std::function<void(const LoginResult&)> success,
                         std::function<void(const BackendError&)> failure);
  void LoginWithGooglePlayGameServices(std::string serverAuthCode, std::function<void(const LoginResult&)> success,
                                       std::function<void(const BackendError&)> failure);
  void LoginWithSignInWithApple(std::string identityToken, std::function<void(const LoginResult&)> success,
                                std::function<void(const BackendError&)> failure);
  void LinkGooglePlayGameServices(bool forceLink, std::function<void()> success, std::function<void()> failure);
  // The Apple sign-in, then the link by its identity token; a token whose account another player holds asks
  // before it is forced, by sending the same request again. This platform has no Apple sign-in, so the link
  // fails at once and sends nothing.
  void LinkSignInWithApple(bool forceLink, std::function<void()> success, std::function<void()> failure);
  // Fetches title data by table kind: each kind's key in the static pool's key table, else its name.
  void GetTitleData(std::vector<PlayfabConstants::TitleDataType> titleDataTypes,
                    std::function<void(const StaticData::TitleDataReply&)> success,
                    std::function<void(const BackendError&)> failure, bool sync = false);

  // ---- Account operations ---------------------------------------------------------------------------------
  Reply<PlayerMessage> InitPlayerData(PlayfabConstants::AuthType authType, Failure failure = {}, bool sync = false);
  Reply<PlayerMessage> GetPlayerDataAZ(std::vector<std::string> keys, TextFailure onFailure = {});
  engine::Task<bool> SetPlayerName(std::string playerName, Failure failure = {}, bool sync = false);
  Reply<GeneralResponse> UpdatePlayerTutorial(std::string tutorialId, Failure failure = {}, bool sync = false);
  Reply<PlayerLvBreakthroughResponse> PlayerLvBreakthrough(Failure failure = {}, bool sync = false);
  Reply<PlayerMessage::ThirdPartyAuthInfo> LinkThirdPartyAccountToPlayerData(std::string thirdPartyId,
                                                                             PlayfabConstants::AuthType authType,
                                                                             Failure failure = {}, bool sync = false);

  // ---- Stores, refreshes and reward lines ------------------------------------------------------------------
  // The caller applies the four store lists of the reply.
  Reply<RefreshStoreResponse> RefreshShop(Failure failure = {}, bool sync = false);
  Reply<UpdateRefreshItemResponse> UpdateRefreshItem(Failure failure = {}, bool sync = false);
  Reply<BuyItemFromStoreResponse> BuyStoreItem(std::string storeId, std::string storeItemId, int32_t numOfPurchase,
                                               Failure failure = {}, bool sync = false);
  Reply<BuyItemFromIAPResponse> BuyStoreItemIAP(std::string storeId, std::string storeItemId,
                                                PlayfabConstants::IAPPlatform platform, std::string payload,
                                                Failure failure = {}, bool sync = false);
  Reply<ManualRefreshStoreItemResponse> ManualRefreshStoreItem(std::string storeId, Failure failure = {},
                                                               bool sync = false);
  // Adds reward lines to the player state by item type; an absent list adds nothing.
  void HandleRewardData(const std::optional<std::vector<RewardItem>>& lines);

  // ---- Stages and gacha ----------------------------------------------------------------------------------
  // Raised after every FinishDungeon reply, won or lost, before the caller resumes.
  engine::Event<const std::string&, const FinishDungeonResponse&> OnFinishDungeonSuccess;
  Reply<EnterDungeonResponse> EnterDungeon(std::string dungeonId, std::shared_ptr<PlayfabPlayer::Team> team,
                                           Failure failure = {}, bool sync = false);
  Reply<FinishDungeonResponse> FinishDungeon(std::string dungeonId, std::string dungeonInstanceId,
                                             FinishDungeonResult finishResult, Failure failure = {}, bool sync = false);
  Reply<RaidDungeonResponse> RaidDungeon(std::string dungeonId, int32_t numOfRaid, Failure failure = {},
                                         bool sync = false);
  Reply<GachaResponse> Gacha(std::string poolId, int32_t numOfDraw, Failure failure = {}, bool sync = false);
  // Raised after the reply to a won dungeon-run battle, before the caller resumes.
  engine::Event<const FinishDungeonRunResponse&> OnFinishDungeonRunSuccess;
  // The score is the battle's number of turns. Both run operations take the general error path.
  Reply<FinishDungeonRunResponse> FinishDungeonRun(std::string dungeonId, int32_t score,
                                                   FinishDungeonResult finishDungeonResult);
  Reply<ResetDungeonRunScoreResponse> ResetDungeonRunScore(std::string dungeonGroupId);

  // ---- Teams, mythos, forging, mail, dispatch, login bonuses ------------------------------------------------
  engine::Task<bool> EditTeam(std::shared_ptr<PlayfabPlayer::Team> team, Failure failure = {}, bool sync = false);
  // True when the backend accepted; the mythos screens set the wearer themselves.
  engine::Task<bool> EquipMythos(std::string charId, std::string mythosInstanceId, Failure failure = {},
                                 bool sync = false);
  Reply<GeneralResponse> ForgingItem(std::string forgingId, int32_t numToForge, Failure failure = {},
                                     bool sync = false);
  // ---- Gear and mythos ---------------------------------------------------------------------------------------
  // Raised by UpgradeGear once the upgrade is in the player state, with the gear's id and the sources sent.
  engine::Event<const std::string&, const std::vector<UpgradeGearExpSource>&> OnGearUpgrade;
  engine::Task<bool> EquipGear(std::string teamId, int32_t teamPos, std::string gearInstanceId, Failure failure = {},
                               bool sync = false);
  engine::Task<bool> SwapAllGear(std::string teamid, int32_t swapPosA, int32_t swapPosB, Failure failure = {},
                                 bool sync = false);
  Reply<EquipTeamGearsResponse> EquipTeamGears(std::string teamId,
                                               std::vector<PlayfabPlayer::Team::GearEquipped> gearEquippeds,
                                               Failure failure = {}, bool sync = false);
  // Besides the sent sources, the upgrade's coin (cost per experience point of the sources) is subtracted.
  Reply<UpgradeGearResponse> UpgradeGear(std::string gearInstanceId, std::vector<UpgradeGearExpSource> expSource,
                                         Failure failure = {}, bool sync = false);
  // Besides the consumed gears, the recipe's cost is subtracted once per new gear.
  Reply<ForgingGearResponse> ForgingGear(std::string forgingId, std::string gearId,
                                         std::vector<std::string> consumedGearInstanceIds, Failure failure = {},
                                         bool sync = false);
  Reply<UpgradeMythosLvResponse> UpgradeMythosLv(std::string mythosInstanceId,
                                                 std::vector<UpgradeGearExpSource> expSource, Failure failure = {},
                                                 bool sync = false);
  Reply<MythosBreakthroughResponse> MythosBreakthrough(std::string mythosInstanceId,
                                                       std::vector<UpgradeGearExpSource> source, Failure failure = {},
                                                       bool sync = false);
  Reply<MythosBreakthroughResponse> MythosLvBreakthrough(std::string mythosInstanceId, Failure failure = {},
                                                         bool sync = false);
  Reply<ClaimMailRewardResponse> ClaimMailReward(std::vector<std::string> mails, Failure failure = {},
                                                 bool sync = false);
  Reply<ClaimMailRewardResponse> ClaimMailReward(std::string mail, Failure failure = {}, bool sync = false);
  // Chosen mails go through RemoveExpiredMail with their ids.
  Reply<RemoveExpiredMailResponse> RemoveMail(std::vector<std::string> mails, Failure failure = {}, bool sync = false);
  Reply<RemoveExpiredMailResponse> RemoveMail(std::string mail, Failure failure = {}, bool sync = false);
  // Without ids the backend removes the expired mails; with ids, those mails.
  Reply<RemoveExpiredMailResponse> RemoveExpiredMail(std::optional<std::vector<std::string>> mails,
                                                     Failure failure = {}, bool sync = false);
  Reply<RefreshDispatchMissionResponse> RefreshDispatchMission(Failure failure = {}, bool sync = false);
  Reply<StartDispatchMissionResponse> StartDispatchMission(std::string dispatchMissionInfoId,
                                                           std::vector<std::string> characterId, int64_t curr,
                                                           Failure failure = {}, bool sync = false);
  Reply<ClaimDispatchMissionRewardResponse> ClaimDispatchMission(std::string dispatchMissionInfoId,
                                                                 Failure failure = {}, bool sync = false);
  // The map, from dispatch mission info id to the dispatch screen's state of its slot
  // (`DispatchMissionListItemController::DispatchMissionState`), stays here: it only tells the write path which
  // slots take the new missions.
  template <class MissionStateMap>
  Reply<ManualRefreshDispatchMissionResponse> ManualRefreshDispatchMission(MissionStateMap missionStateDict,
                                                                           Failure failure = {}, bool sync = false);
  Reply<RefreshLoginBonusResponse> RefreshLoginBonus(Failure failure = {}, bool sync = false);
  Reply<ClaimLoginBonusResponse> ClaimLoginBonus(std::string loginBonusId, Failure failure = {}, bool sync = false);
  // The same as ClaimLoginBonus.
  Reply<ClaimLoginBonusResponse> RefreshLoginBonus(std::string loginBonusId, Failure failure = {}, bool sync = false);
  Reply<RemedyLoginBonusResponse> RemedyLoginBonus(std::string loginBonusId, Failure failure = {}, bool sync = false);
  Reply<GeneralResponse> CancelDispatchMission(std::string dispatchMissionInfoId, Failure failure = {},
                                               bool sync = false);
  Reply<ClaimAchievementRewardResponse> ClaimAchievementReward(std::vector<std::string> taskIds, Failure failure = {},
                                                               bool sync = false);
  Reply<ClaimQuestPointsResponse> ClaimQuestPoints(std::vector<std::string> taskIds, Failure failure = {},
                                                   bool sync = false);
  Reply<ClaimQuestBonusRewardResponse> ClaimQuestBonusReward(std::string questId, Failure failure = {},
                                                             bool sync = false);

  // ---- Quests -----------------------------------------------------------------------------------------------
  Reply<RefreshQuestResponse> RefreshQuest(Failure failure = {}, bool sync = false);
  // Reports a new total of an achievement kind; the answer carries the server's own counts.
  Reply<RefreshQuestResponse> UpdateQuestAchievementProgress(
      engine::OrderedMap<PlayfabConstants::AchievementType, int64_t> tasks, Failure failure = {}, bool sync = false);

  // ---- Character growth ------------------------------------------------------------------------------------
  Reply<PlayfabPlayer::Character> CharacterBreakThrough(std::string charID, Failure failure = {}, bool sync = false);
  engine::Task<bool> UnLockCharacter(std::string charID,
                                     std::function<void(std::shared_ptr<PlayfabPlayer::Character>)> successCallBack,
                                     Failure failure = {}, bool sync = false);
  Reply<PlayfabPlayer::Character> CharacterSkillLevelUp(std::string charID, std::string skillID,
                                                        std::vector<QvRequirementItemData> costs, Failure failure = {},
                                                        bool sync = false);
  Reply<PlayfabPlayer::Character> CharacterSkillLevelReset(std::string charID, std::vector<std::string> skillIDs,
                                                           std::vector<QvRequirementItemData> costs,
                                                           Failure failure = {}, bool sync = false);
  // Spends nothing locally: the character screen subtracts the chips it confirmed.
  Reply<PlayfabPlayer::Character> CharacterSkillExtraMaxLevel(std::string charID, Failure failure = {},
                                                              bool sync = false);
  // Unlocks, switches on or switches off one slot of the mind tree; true when the character's model took
  // the reply's lists.
  engine::Task<bool> PotentialDataUpdate(std::string charID, int32_t potentialIndex, bool active, Failure failure = {},
                                         bool sync = false);

  // The parameters every operation starts with: "playerId" and "version".
  std::shared_ptr<FunctionParameters> Params() const;

  // Sends a cloud function and reads its reply as T. A reply that cannot be read goes to the failure
  // handler, or the general error path, and gives null.
  template <class T>
  Reply<T> Call(std::string functionName, std::shared_ptr<FunctionParameters> parameters, Failure failure, bool sync);
  // Runs the steps that write a reply into the player state; a failure among them is logged and handled
  // like a backend error. False when they failed.
  bool Apply(const std::string& functionName, const Failure& failure, const std::function<void()>& steps);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<std::shared_ptr<std::string>> CallText(std::string functionName,
                                                      std::shared_ptr<FunctionParameters> parameters, Failure failure,
                                                      bool sync);
  void ApplyQuestRefresh(const RefreshQuestResponse& reply);
  void SubtractCurrencies(const RecordList<PlayfabPlayer::Currency>& cost);
  void SpendCostLines(const std::vector<QvRequirementItemData>& costs);
  void ReportUnreadableReply(const std::string& functionName, const std::string& what, const Failure& failure);
  engine::Task<void> LinkGameServicesFlow(bool forceLink, std::function<void()> success, std::function<void()> failure);
  engine::Task<void> LinkIdentityTokenFlow(std::string appleUserId, std::string identityToken, bool forceLink,
                                           std::function<void()> success, std::function<void()> failure);

  std::shared_ptr<::PlayfabPlayer> playfabPlayer;
  std::shared_ptr<Pool> playfabStaticDataPool;
  std::vector<std::shared_ptr<engine::HttpOperation>> libraryCalls_;

  DESCRIBE(PlayfabManager, PlayfabManagerBase)
};

template <class T>
PlayfabManager::Reply<T> PlayfabManager::Call(std::string functionName, std::shared_ptr<FunctionParameters> parameters,
                                              Failure failure, bool sync) {
  std::shared_ptr<std::string> text = co_await CallText(functionName, std::move(parameters), failure, sync);
  if (!text) co_return nullptr;
  auto reply = std::make_shared<T>();
  try {
    engine::ReadJson(*reply, *text);
  } catch (const std::exception& error) {
    ReportUnreadableReply(functionName, error.what(), failure);
    co_return nullptr;
  }
  co_return reply;
}

template <class MissionStateMap>
PlayfabManager::Reply<ManualRefreshDispatchMissionResponse> PlayfabManager::ManualRefreshDispatchMission(
    MissionStateMap missionStateDict, Failure failure, bool sync) {
  auto reply =
      co_await Call<ManualRefreshDispatchMissionResponse>(APIManualRefreshDispatchMission, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIManualRefreshDispatchMission, failure, [&] {
    PlayerUtils::UpdateManualRefreshDispatchMission(missionStateDict, *reply, Player(), StaticDataPool());
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
