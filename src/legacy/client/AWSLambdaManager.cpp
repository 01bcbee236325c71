/*
 * Sends the first generation's requests to the service and hands the answers to callbacks. A route
 * method builds a JSON body and passes it to Send, which needs the id token kept by
 * AuthenticationManager, so a login has to come first. Send starts a coroutine that waits for the
 * answer, shows a message the answer carries, and then calls back with a success flag and either
 * the data or the errors. A missing token or a network error opens a dialog that leads back to the
 * landing view, and the callback is not called.
 */
#include "legacy/client/AWSLambdaManager.h"

#include <memory>
#include <regex>

#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/GoogleSheetUtil.h"
#include "legacy/client/AuthenticationManager.h"
#include "legacy/client/LambdaResponse.h"
#include "legacy/client/ServiceSettings.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/ShopData.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/net/Http.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"

namespace legacy {

namespace {

using engine::Json;

constexpr const char* kMissingToken = "Id Token unavailable";
// Part of the account name that DeviceUserName builds, so changing it makes a device ask for a
// different account.
constexpr const char* kDeviceUserPrefix = "KorvexDev1-A";

// The growth routes change the game's own characters and gear: their bodies name the game session too.
Json WithGameSession(Json body) {
  Ulmar::Korvex::PlayfabManager* manager = Ulmar::Korvex::PlayfabManager::Instance();
  const std::string ticket = manager ? manager->SessionTicket() : std::string();
  // Handed to the log as a secret before the body that carries it is logged; LoggableBody cuts out
  // nothing but the purchase receipt.
  if (!ticket.empty()) engine::Log::AddSecret(ticket);
  // Without a manager or a shared player the field is still sent, as an empty string, so the body
  // keeps the same keys in each case.
  body["playerId"] = manager && manager->SharedPlayer() ? manager->SharedPlayer()->PlayerId() : std::string();
  body["sessionToken"] = ticket;
  return body;
}

// The confirm of the client's failure dialogs: back to the landing view as the main view. The pages and popups
// open over the main view go with it (the first generation's screens open as pages over the current lobby),
// else the title would show under them.
void BackToLanding() {
  // The identifiers are collected first and the pages closed in a second loop, so closing a page
  // cannot disturb the list being walked.
  std::vector<ViewIdentifier> pages;
  for (const auto& page : ViewController::GetAllStaticView()) {
    if (page) pages.push_back(page->viewIdentifier);
  }
  for (ViewIdentifier page : pages) ViewController::CloseStaticView(page, {}, false, false, false);
  ViewController::CloseAllPopUpView();
  ViewController::Show(ViewIdentifier::Landing_View, {}, true, true);
}

// The title is a localization term and is translated here, while the content is shown as given, so
// callers pass text that is ready to read.
void ShowMessage(const std::string& titleTerm, const std::string& content, std::function<void()> confirm) {
  CommonDialog::CreateMessageDialog(Translated(titleTerm), content, OnTopLayer(), "", std::move(confirm));
}

// Pass the flag the request was sent with. A request that opened no overlay then leaves alone one
// that another request has open.
void DismissLoading(bool shown) {
  if (shown && LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

// Starting from an explicit array makes an empty list go out as [] and not as null.
Json TextList(const std::vector<std::string>& values) {
  Json list = Json::array();
  for (const auto& value : values) list.push_back(value);
  return list;
}

Json IntList(const std::vector<int>& values) {
  Json list = Json::array();
  for (int value : values) list.push_back(value);
  return list;
}

}  // namespace

// The first manager stays and a later one removes its own node. A destroyed instance tests false,
// so after a restart the new manager takes its place.
void AWSLambdaManager::Awake() {
  if (instance && instance.Get() != this) {
    // The node goes at once and this component with it, so nothing may touch the object after this
    // call but the return.
    GetNode()->DestroyNow();
    return;
  }
  instance = engine::Ref<AWSLambdaManager>(this);
  engine::World::Main().KeepAcrossScenes(GetNode());
}

void AWSLambdaManager::OnDestroy() {
  // The instance stays named until a restart replaces it; a destroyed one tests false.
}

// Keeps the first instance in the same way as AWSLambdaManager. The return matters: without it the
// duplicate would go on to replace the instance.
void LegacyBackendManager::Awake() {
  if (instance && instance.Get() != this) {
    GetNode()->Destroy();
    return;
  }
  instance = engine::Ref<LegacyBackendManager>(this);
  engine::World::Main().KeepAcrossScenes(GetNode());
}

// A "message" wins over an "error", even when it is empty. An error other than "timeout" is used
// just when no default was given: {"error": "full"} gives "full" with an empty default, but "Try
// again" when that is the default. A null node gives the default.
std::string AWSLambdaManager::GetRequestMessage(const JsonNode* data, const std::string& defaultErrorMsg) {
  std::string found;
  if (data && Has(data->value, "message")) {
    const std::string message = Text(data->value, "message");
    // The message may be a localization term or plain text. With no translation, or an empty one,
    // the text itself is shown.
    auto translation = engine::Localization::Main().Find(message);
    found = translation && !translation->empty() ? *translation : message;
  } else if (data && Has(data->value, "error")) {
    const std::string error = Text(data->value, "error");
    if (error == "timeout") {
      found = Translated("Menu/ConfirmNetwork_Text");
    } else if (defaultErrorMsg.empty()) {
      found = error;
    }
  }
  return found.empty() ? defaultErrorMsg : found;
}

// Works on a copy for the log; the request keeps its receipt. The pattern steps over escaped
// characters, so a quote inside the receipt does not end the match early:
// "transactionReceipt":"a\"b" becomes "transactionReceipt":"(left out)" and the keys after it
// stay.
std::string AWSLambdaManager::LoggableBody(const std::string& bodyText) {
  static const std::regex receipt(R"re(("transactionReceipt"\s*:\s*)"(?:[^"\\]|\\.)*")re");
  return std::regex_replace(bodyText, receipt, "$1\"(left out)\"");
}

// A null body is sent as an empty object, the same text that the routes without parameters send.
void AWSLambdaManager::SendLogEventRequest(const std::string& functionName, const JsonNode* body, Callback callback,
                                           bool showLoading) {
  Send(functionName, body ? body->value.dump() : std::string("{}"), std::move(callback), showLoading);
}

// The common way out for the routes. With a token it starts the coroutine and returns at once, so
// the callback runs later; without one the callback is dropped.
void AWSLambdaManager::Send(const std::string& functionName, std::string bodyText, Callback callback,
                            bool showLoading) {
  if (showLoading && LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  const std::string url = ServiceSettings::ApiBase() + functionName;
  const AuthenticationManager* authentication = AuthenticationManager::instance.Get();
  // The manager, its cache and the token inside can each be missing, and the order of the tests
  // keeps the later ones from reading through null.
  if (authentication && authentication->GetAuthCache() && !authentication->GetAuthCache()->_idToken.empty()) {
    // The overlay flag is passed a second time as dismissLoading: the request that opened the
    // overlay is the one that closes it.
    StartRoutine(SendMessageToServerlessAsync(url, std::move(bodyText), std::move(callback), showLoading, showLoading));
    return;
  }
  DebugUtils::Log(kMissingToken);
  // The overlay goes before the dialog: it blocks every touch, the dialog's confirm too.
  DismissLoading(showLoading);
  ShowMessage("Menu/ErrorMessage_Text", kMissingToken, BackToLanding);
}

// The texts and the callback are taken by value because the coroutine outlives the call that
// started it; references would dangle after the first wait. The overlay was opened in Send, so
// here dismissLoading alone decides whether to close it.
engine::Routine AWSLambdaManager::SendMessageToServerlessAsync(std::string url, std::string bodyText, Callback callback,
                                                               bool showLoading, bool dismissLoading) {
  static_cast<void>(showLoading);
  engine::HttpRequest request;
  request.method = "GET";
  request.url = url;
  const AuthenticationManager* authentication = AuthenticationManager::instance.Get();
  const std::string idToken =
      authentication && authentication->GetAuthCache() ? authentication->GetAuthCache()->_idToken : std::string();
  request.headers = {{"Authorization", idToken}, {"Content-Type", "application/json"}};
  // Copied and not moved, since the log line below still reads bodyText.
  request.body = bodyText;
  request.timeoutSeconds = 0;
  engine::Log::Info("SendWebRequestSendWebRequest " + url + "\n" + LoggableBody(bodyText));
  std::shared_ptr<engine::HttpOperation> operation = engine::HttpClient::Shared().Send(std::move(request));
  co_await GoogleSheetUtil::GetAwaiter(operation);

  // A network failure ends here, before the body is parsed. The dialog's confirm leads to the
  // landing view instead of the callback, so callers must not count on an answer to each request.
  if (!operation->error().empty()) {
    engine::Log::Error("Network error: " + operation->error());
    DismissLoading(dismissLoading);
    ShowMessage("Menu/ErrorMessage_Text", operation->error(), BackToLanding);
    co_return;
  }
  engine::Log::Info("Post request complete :" + operation->body());
  std::shared_ptr<LambdaResponse> response;
  // A body that LambdaResponse rejects with invalid_argument ends the request with the overlay
  // closed, no dialog and no callback.
  try {
    response = std::make_shared<LambdaResponse>(operation->body());
  } catch (const std::invalid_argument&) {
    DismissLoading(dismissLoading);
    co_return;
  }
  const bool success = !response->HasErrors();
  if (!success) engine::Log::Info("Log Event Request Fail");
  // The message is looked for in the part that matches the outcome, so a successful answer can
  // carry a notice as well.
  const JsonNode* node = success ? response->JSONData() : response->Errors();
  const std::string message = GetRequestMessage(node, "");
  // Closed before the answer runs: a callback that sends the next request opens the overlay again,
  // and closing it later would take that one away.
  DismissLoading(dismissLoading);
  // May run long after the coroutine has ended, when the player confirms the dialog. The shared
  // pointer keeps the response alive until then, since the node passed to the callback is read
  // from it.
  auto answer = [response, callback, success] {
    if (callback) callback(success, success ? *response->JSONData() : *response->Errors());
  };
  // Without a message the callback runs at once. With one it waits for the confirm, on success as
  // well as on failure.
  if (message.empty()) {
    answer();
  } else {
    ShowMessage(success ? "Menu/Notice_Text" : "Menu/ErrorMessage_Text", message, answer);
  }
}

// Built anew on each call, so it stays the same just as long as its parts do. Platform "X" and
// identifier "42" give "KorvexDev1-AX-42", with no dash between prefix and platform.
std::string AWSLambdaManager::DeviceUserName() {
  return std::string(kDeviceUserPrefix) + ServiceSettings::PlatformName() + "-" + ServiceSettings::DeviceIdentifier();
}

namespace {

// Fire and forget: a failure inside ends it without an answer.
engine::Task<void> RegisterDevice(std::string username, std::string password,
                                  std::function<void(bool)> onPlayerRegistered) {
  // Without a manager the task ends and onPlayerRegistered is not called, not even with false.
  AuthenticationManager* authentication = AuthenticationManager::instance.Get();
  if (!authentication) co_return;
  // Pinned before the first wait, because the manager is used again once the signup has answered.
  engine::Pin<AuthenticationManager> pinned(authentication);
  const bool signedUp = co_await pinned->Signup(username, password);
  // A failed signup is reported as false and no login is tried.
  if (!signedUp) {
    if (onPlayerRegistered) onPlayerRegistered(false);
    co_return;
  }
  const bool loggedIn = co_await pinned->Login(username, password);
  if (onPlayerRegistered) onPlayerRegistered(loggedIn);
}

}  // namespace

// Signs up under the device's own name and password and then logs in. The task is discarded, so
// the callback is the one way to learn the outcome; true means that both steps worked.
void AWSLambdaManager::CreateUnregisterPlayer(std::function<void(bool)> onPlayerRegistered) {
  static_cast<void>(RegisterDevice(DeviceUserName(), ServiceSettings::DevicePassword(), std::move(onPlayerRegistered)));
}

// The routes. Each writes a plain line naming itself, except the four that the API lists without one.
#define KX_ROUTE_LINE(name) DebugUtils::Log(name)

void AWSLambdaManager::ChangeDisplayName(const std::string& name, Callback callback) {
  Send("ChangeDisplayName", Json{{"displayName", name}}.dump(), std::move(callback), true);
}

// The map is already JSON text and goes out as a string value, not as a nested object: {"a":1}
// travels with its quotes escaped. The route's name differs from the method's.
void AWSLambdaManager::SaveDungeonMapProgress(const std::string& mapJson, Callback callback) {
  KX_ROUTE_LINE("SaveDungeonMapProgress");
  Send("SetCurrentDungeonProgress", Json{{"mapJson", mapJson}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::CreateDungeonMap(const std::string& mapJson, const JsonNode& charData, const JsonNode& gearData,
                                        const JsonNode& teamData, const JsonNode& rewardData, Callback callback) {
  KX_ROUTE_LINE("CreateDungeonMap");
  // The map is a string again, while the other four are nested as JSON trees, although their keys
  // end in Json as well.
  Json body{{"mapJson", mapJson},
            {"playerCharDataJson", charData.value},
            {"playerGearDataJson", gearData.value},
            {"playerTeamDataJson", teamData.value},
            {"rewardJson", rewardData.value}};
  Send("CreateDungeonMap", body.dump(), std::move(callback), true);
}

// Defines a route with an empty body. The log line takes the method's name and the route is given
// separately because the two can differ: GetDungeonMapProgress calls "GetCurrentDungeonProgress".
#define KX_EMPTY_ROUTE(Operation, route)                \
  void AWSLambdaManager::Operation(Callback callback) { \
    KX_ROUTE_LINE(#Operation);                          \
    Send(route, "{}", std::move(callback), true);       \
  }

KX_EMPTY_ROUTE(GetConfigData, "GetConfigData")
KX_EMPTY_ROUTE(GetPlayerInfo, "GetPlayerInfo")
KX_EMPTY_ROUTE(GetDungeonMapProgress, "GetCurrentDungeonProgress")
KX_EMPTY_ROUTE(GetItemData, "GetItemData")
KX_EMPTY_ROUTE(GetCharacterBaseData, "GetCharacterBaseData")
KX_EMPTY_ROUTE(GetBaseCardData, "GetBaseCardData")
KX_EMPTY_ROUTE(GetReferenceGearData, "GetReferenceGearData")
KX_EMPTY_ROUTE(GetGearBaseData, "GetGearBaseData")
KX_EMPTY_ROUTE(GetMails, "GetMails")
KX_EMPTY_ROUTE(GetStageData, "GetStageData")
KX_EMPTY_ROUTE(GetChapterData, "GetChapterData")
KX_EMPTY_ROUTE(GetDispatchMissionData, "GetDispatchMissionData")
KX_EMPTY_ROUTE(GetDispatchMissionConfigData, "GetDispatchMissionConfigData")
KX_EMPTY_ROUTE(GetAnnouncementList, "GetAnnouncementList")
#undef KX_EMPTY_ROUTE

void AWSLambdaManager::GetBonusLoginData(Callback callback) {
  Send("GetBonusLoginData", "{}", std::move(callback), true);
}

// The one route here that always runs without the overlay. A failure still opens the usual dialog.
void AWSLambdaManager::CheckNewDateLogin(Callback callback) {
  Send("CheckNewDateLogin", "{}", std::move(callback), false);
}

void AWSLambdaManager::GetShopData(const std::vector<std::string>& ids, Callback callback) {
  KX_ROUTE_LINE("GetShopData");
  Send("GetShopData", Json{{"shopIDs", TextList(ids)}}.dump(), std::move(callback), true);
}

// Goes out under a route name other than the one it logs. The team is nested under "playerTeam",
// the key that SaveTeam uses too.
void AWSLambdaManager::StartBattle(const JsonNode& teamJson, const std::string& teamID, const std::string& battleID,
                                   Callback callback) {
  KX_ROUTE_LINE("StartBattle");
  Json body{{"battleID", battleID}, {"playerTeam", teamJson.value}, {"teamID", teamID}};
  Send("StartBattleAndSaveTeam", body.dump(), std::move(callback), true);
}

void AWSLambdaManager::EndBattle(const std::string& battleID, int result, int mode, Callback callback) {
  KX_ROUTE_LINE("EndBattle");
  Send("EndBattle", Json{{"battleID", battleID}, {"result", result}, {"mode", mode}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::EndDungeonBattle(const std::string& battleID, int result, const JsonNode& charHpsData,
                                        Callback callback) {
  KX_ROUTE_LINE("EndDungeonBattle");
  Json body{{"battleID", battleID}, {"charHps", charHpsData.value}, {"result", result}};
  Send("EndDungeonBattle", body.dump(), std::move(callback), true);
}

void AWSLambdaManager::EnterDungeonStage(const std::string& stageID, Callback callback) {
  KX_ROUTE_LINE("EnterDungeonStage");
  Send("EnterDungeonStage", Json{{"stageID", stageID}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::SaveTeam(const JsonNode& teamJson, Callback callback) {
  KX_ROUTE_LINE("SaveTeam");
  Send("SaveTeam", Json{{"playerTeam", teamJson.value}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::CharacterAddExp(int characterID, const engine::OrderedMap<int, int>& itemDict,
                                       Callback callback) {
  KX_ROUTE_LINE("CharacterAddExp");
  // JSON object keys are text, so the numeric item ids are converted: item 5 with count 2 becomes
  // {"5": 2}. An empty map still gives {}.
  Json items = Json::object();
  for (const auto& [item, count] : itemDict) items[std::to_string(item)] = count;
  Send("CharacterAddExp", WithGameSession(Json{{"characterID", characterID}, {"items", items}}).dump(),
       std::move(callback), true);
}

// Goes through WithGameSession like the other growth routes; without it the body would lack
// playerId and sessionToken.
void AWSLambdaManager::CharacterLimitBreak(int characterID, Callback callback) {
  KX_ROUTE_LINE("CharacterLimitBreak");
  Send("CharacterLimitBreak", WithGameSession(Json{{"characterID", characterID}}).dump(), std::move(callback), true);
}

void AWSLambdaManager::CharacterCardLevelUp(int characterID, int cardID, Callback callback) {
  KX_ROUTE_LINE("CharacterCardLevelUp");
  Send("CharacterCardLevelUp", WithGameSession(Json{{"characterID", characterID}, {"cardID", cardID}}).dump(),
       std::move(callback), true);
}

// Both lists are sent in each request, an empty one as [], and the two kinds of id stay under
// separate keys.
void AWSLambdaManager::ClaimGift(const std::vector<int>& idList, const std::vector<int>& idList_userGift,
                                 Callback callback) {
  KX_ROUTE_LINE("ClaimGift");
  Json body{{"GIFTIDLIST", IntList(idList)}, {"USERGIFTIDLIST", IntList(idList_userGift)}};
  Send("ClaimGift", body.dump(), std::move(callback), true);
}

// The four lists are passed on as given and not compared, so an id that stands in both the locking
// and the unlocking list is sent in both.
void AWSLambdaManager::SetCharacterGears(int charId, const std::vector<std::string>& charGearIds,
                                         const std::vector<std::string>& modifiedGearIds,
                                         const std::vector<std::string>& lockingGearIds,
                                         const std::vector<std::string>& unlockingGearIds, Callback callback) {
  KX_ROUTE_LINE("SetCharacterGears");
  Json body{{"charId", charId},
            {"charGearIds", TextList(charGearIds)},
            {"modifiedGearIds", TextList(modifiedGearIds)},
            {"lockingGearIds", TextList(lockingGearIds)},
            {"unlockingGearIds", TextList(unlockingGearIds)}};
  Send("SetCharacterGears", body.dump(), std::move(callback), true);
}

void AWSLambdaManager::SaveGearsLocking(const std::vector<std::string>& lockingGearIds,
                                        const std::vector<std::string>& unlockingGearIds, Callback callback) {
  KX_ROUTE_LINE("SaveGearsLocking");
  Json body{{"lockingGearIds", TextList(lockingGearIds)}, {"unlockingGearIds", TextList(unlockingGearIds)}};
  Send("SaveGearsLocking", body.dump(), std::move(callback), true);
}

// Of the gear routes this is the one that adds the game session. The gear to raise and the gears
// it consumes go under separate keys, and gear ids are text where character ids are numbers.
void AWSLambdaManager::GearAddExp(const std::string& gearId, const std::vector<std::string>& lvUpConsumingGearIdList,
                                  Callback callback) {
  KX_ROUTE_LINE("GearAddExp");
  Send("GearAddExp",
       WithGameSession(Json{{"gearId", gearId}, {"consumingGearIds", TextList(lvUpConsumingGearIdList)}}).dump(),
       std::move(callback), true);
}

// Calls "SetTutorialState" and writes no route line of its own.
void AWSLambdaManager::UpdateTutorialStep(int step, Callback callback) {
  Send("SetTutorialState", Json{{"step", step}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::ClaimChapterReward(const std::string& chapterID, const std::string& rewardID,
                                          Callback callback) {
  KX_ROUTE_LINE("ClaimChapterReward");
  Send("ClaimChapterReward", Json{{"chapterID", chapterID}, {"rewardID", rewardID}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::SetPlayerSetting(int gearAutoLock, Callback callback) {
  KX_ROUTE_LINE("SetPlayerSetting");
  Send("SetPlayerSetting", Json{{"gearAutoLock", gearAutoLock}}.dump(), std::move(callback), true);
}

// The flag is sent as the number 1 or 0 and not as a JSON boolean.
void AWSLambdaManager::ShopRefresh(const std::string& id, bool isRewardAD, Callback callback) {
  KX_ROUTE_LINE("ShopRefresh");
  Send("ShopRefresh", Json{{"shopID", id}, {"rewardAD", isRewardAD ? 1 : 0}}.dump(), std::move(callback), true);
}

// The currency type is sent as its enumerator's number, so renumbering CurrencyType changes what
// this request says.
void AWSLambdaManager::ShopPurchaseProduct(const std::string& recordID, const std::string& shopID,
                                           const std::string& productID, CurrencyType currencyType, int currencyID,
                                           Callback callback) {
  KX_ROUTE_LINE("ShopPurchaseProduct");
  Json body{{"recordID", recordID},
            {"shopID", shopID},
            {"productID", productID},
            {"currencyType", static_cast<int>(currencyType)},
            {"currencyID", currencyID}};
  Send("ShopPurchaseProduct", body.dump(), std::move(callback), true);
}

// The receipt is sent in full and left out of the log alone. LoggableBody finds it by the key
// "transactionReceipt", so renaming that key here without changing the pattern there would put
// receipts into the log.
void AWSLambdaManager::ShopIAPPurchaseProduct(const std::string& recordID, const std::string& shopID,
                                              const std::string& productID, const std::string& productIdentifier,
                                              const std::string& transactionIdentifier,
                                              const std::string& transactionReceipt, Callback callback) {
  KX_ROUTE_LINE("ShopIAPPurchaseProduct");
  Json body{{"recordID", recordID},
            {"shopID", shopID},
            {"productID", productID},
            {"productIdentifier", productIdentifier},
            {"transactionIdentifier", transactionIdentifier},
            {"transactionReceipt", transactionReceipt}};
  Send("ShopIAPPurchaseProduct", body.dump(), std::move(callback), true);
}

void AWSLambdaManager::CancelDispatchMission(int missionId, Callback callback) {
  KX_ROUTE_LINE("CancelDispatchMission");
  Send("CancelDispatchMission", Json{{"missionId", missionId}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::RefreshDispatchMission(int missionId, Callback callback) {
  KX_ROUTE_LINE("RefreshDispatchMission");
  Send("RefreshDispatchMission", Json{{"missionId", missionId}}.dump(), std::move(callback), true);
}

void AWSLambdaManager::FinishDispatchMission(int missionId, Callback callback) {
  KX_ROUTE_LINE("FinishDispatchMission");
  Send("FinishDispatchMission", Json{{"missionId", missionId}}.dump(), std::move(callback), true);
}

// Characters and used items go out as number lists, [3, 7] for example; a mission started without
// items sends [] for them.
void AWSLambdaManager::StartDispatchMission(int missionId, const std::vector<int>& characterIds,
                                            const std::vector<int>& itemUsedIds, Callback callback) {
  KX_ROUTE_LINE("StartDispatchMission");
  Json body{{"missionId", missionId}, {"characterIds", IntList(characterIds)}, {"itemUsedIds", IntList(itemUsedIds)}};
  Send("StartDispatchMission", body.dump(), std::move(callback), true);
}

#undef KX_ROUTE_LINE

}  // namespace legacy

// Stands outside the namespace, so both class names are written in full. LegacyBackendManager is
// described here too, as its Awake is defined above.
DEFINE_DESCRIPTION(legacy::AWSLambdaManager)
DEFINE_DESCRIPTION(legacy::LegacyBackendManager)
