// The client of the first-generation HTTP API: one route per operation, each sent with the id token of the
// signed-in account (AuthenticationManager). Every operation builds a small JSON body, sends it, reads the
// reply envelope, shows the server's message in a first-generation message dialog when there is one, and
// answers the caller once through a callback of (success, reply node). Failures never restart the game.
//
//   AWSLambdaManager::instance->GetMails([](bool ok, const legacy::JsonNode& reply) { ... });
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "legacy/model/LegacyJson.h"
#include "platform/async/Routine.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

namespace legacy {

enum class CurrencyType : int32_t;

class AWSLambdaManager : public engine::Component {
 public:
  // Success, and the reply body on success or the error body on failure. May be empty: then it is skipped.
  using Callback = std::function<void(bool success, const JsonNode& node)>;

  static inline engine::Ref<AWSLambdaManager> instance;

  // The one send path of every route: "{}" for a null body.
  void SendLogEventRequest(const std::string& functionName, const JsonNode* body, Callback callback, bool showLoading);
  // The text to show for a reply body: its "message" (translated when it is a term), else its "error"
  // ("timeout" as the network text), else the default.
  static std::string GetRequestMessage(const JsonNode* data, const std::string& defaultErrorMsg);
  // The request text as it may be written to the log: a purchase receipt's value is left out.
  static std::string LoggableBody(const std::string& bodyText);
  // Signs up and logs in the device's own account; the answer says whether it is signed in.
  void CreateUnregisterPlayer(std::function<void(bool)> onPlayerRegistered);
  // The device account's user name: "KorvexDev1-A" + platform + "-" + device identifier.
  static std::string DeviceUserName();

  // The routes, in the order of the API's table.
  void ChangeDisplayName(const std::string& name, Callback callback);
  void SaveDungeonMapProgress(const std::string& mapJson, Callback callback);
  void CreateDungeonMap(const std::string& mapJson, const JsonNode& charData, const JsonNode& gearData,
                        const JsonNode& teamData, const JsonNode& rewardData, Callback callback);
  void GetConfigData(Callback callback);
  void GetPlayerInfo(Callback callback);
  void GetDungeonMapProgress(Callback callback);
  void GetItemData(Callback callback);
  void GetCharacterBaseData(Callback callback);
  void GetBaseCardData(Callback callback);
  void GetReferenceGearData(Callback callback);
  void GetGearBaseData(Callback callback);
  void GetMails(Callback callback);
  void GetBonusLoginData(Callback callback);
  void GetStageData(Callback callback);
  void GetChapterData(Callback callback);
  void GetShopData(const std::vector<std::string>& ids, Callback callback);
  void GetDispatchMissionData(Callback callback);
  void GetDispatchMissionConfigData(Callback callback);
  void CheckNewDateLogin(Callback callback);
  void StartBattle(const JsonNode& teamJson, const std::string& teamID, const std::string& battleID, Callback callback);
  void EndBattle(const std::string& battleID, int result, int mode, Callback callback);
  void EndDungeonBattle(const std::string& battleID, int result, const JsonNode& charHpsData, Callback callback);
  void EnterDungeonStage(const std::string& stageID, Callback callback);
  void SaveTeam(const JsonNode& teamJson, Callback callback);
  void CharacterAddExp(int characterID, const engine::OrderedMap<int, int>& itemDict, Callback callback);
  void CharacterLimitBreak(int characterID, Callback callback);
  void CharacterCardLevelUp(int characterID, int cardID, Callback callback);
  void ClaimGift(const std::vector<int>& idList, const std::vector<int>& idList_userGift, Callback callback);
  void GetAnnouncementList(Callback callback);
  void SetCharacterGears(int charId, const std::vector<std::string>& charGearIds,
                         const std::vector<std::string>& modifiedGearIds,
                         const std::vector<std::string>& lockingGearIds,
                         const std::vector<std::string>& unlockingGearIds, Callback callback);
  void SaveGearsLocking(const std::vector<std::string>& lockingGearIds,
                        const std::vector<std::string>& unlockingGearIds, Callback callback);
  void GearAddExp(const std::string& gearId, const std::vector<std::string>& lvUpConsumingGearIdList,
                  Callback callback);
  void UpdateTutorialStep(int step, Callback callback);
  void ClaimChapterReward(const std::string& chapterID, const std::string& rewardID, Callback callback);
  void SetPlayerSetting(int gearAutoLock, Callback callback);
  void ShopRefresh(const std::string& id, bool isRewardAD, Callback callback);
  void ShopPurchaseProduct(const std::string& recordID, const std::string& shopID, const std::string& productID,
                           CurrencyType currencyType, int currencyID, Callback callback);
  void ShopIAPPurchaseProduct(const std::string& recordID, const std::string& shopID, const std::string& productID,
                              const std::string& productIdentifier, const std::string& transactionIdentifier,
                              const std::string& transactionReceipt, Callback callback);
  void CancelDispatchMission(int missionId, Callback callback);
  void RefreshDispatchMission(int missionId, Callback callback);
  void FinishDispatchMission(int missionId, Callback callback);
  void StartDispatchMission(int missionId, const std::vector<int>& characterIds, const std::vector<int>& itemUsedIds,
                            Callback callback);

  DESCRIBE(AWSLambdaManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Sends a body given as JSON text ("{}" when there is none).
  void Send(const std::string& functionName, std::string bodyText, Callback callback, bool showLoading);
  engine::Routine SendMessageToServerlessAsync(std::string url, std::string bodyText, Callback callback,
                                               bool showLoading, bool dismissLoading);
};

// The empty manager of an earlier cloud backend: it keeps its first instance and destroys later copies.
class LegacyBackendManager : public engine::Component {
 public:
  static inline engine::Ref<LegacyBackendManager> instance;
  DESCRIBE(LegacyBackendManager, engine::Component)

 protected:
  void Awake() override;
};

}  // namespace legacy
