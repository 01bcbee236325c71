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
#include "platform/reflect/Json.h"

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
  static std::string ApplicationVersion();

  ::PlayfabPlayer& Player() { return *playfabPlayer_; }
  Pool& StaticDataPool() { return *playfabStaticDataPool_; }
  const std::shared_ptr<::PlayfabPlayer>& SharedPlayer() const { return playfabPlayer_; }
  const std::shared_ptr<Pool>& SharedPool() const { return playfabStaticDataPool_; }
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

  // ---- Account operations ---------------------------------------------------------------------------------
  Reply<PlayerMessage> InitPlayerData(PlayfabConstants::AuthType authType, Failure failure = {}, bool sync = false);
  Reply<PlayerMessage> GetPlayerDataAZ(std::vector<std::string> keys, TextFailure onFailure = {});
  engine::Task<bool> SetPlayerName(std::string playerName, Failure failure = {}, bool sync = false);
  Reply<GeneralResponse> UpdatePlayerTutorial(std::string tutorialId, Failure failure = {}, bool sync = false);
  Reply<PlayerLvBreakthroughResponse> PlayerLvBreakthrough(Failure failure = {}, bool sync = false);
  Reply<PlayerMessage::ThirdPartyAuthInfo> LinkThirdPartyAccountToPlayerData(std::string thirdPartyId,
                                                                             PlayfabConstants::AuthType authType,
                                                                             Failure failure = {}, bool sync = false);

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
  void ReportUnreadableReply(const std::string& functionName, const std::string& what, const Failure& failure);
  engine::Task<void> LinkGameServicesFlow(bool forceLink, std::function<void()> success, std::function<void()> failure);

  std::shared_ptr<::PlayfabPlayer> playfabPlayer_;
  std::shared_ptr<Pool> playfabStaticDataPool_;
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

}  // namespace Ulmar::Korvex
