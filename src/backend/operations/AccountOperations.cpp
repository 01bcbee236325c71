// Creating or loading the player record, fetching player data, and the small account operations.
#include <algorithm>

#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "rules/general/DebugUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using AuthTypes = PlayfabConstants::AuthType;

namespace {
// An enumeration in a log line is its member's name.
std::string AuthTypeName(AuthTypes type) {
  // The null pointer is never read; its type alone selects the description of the enumeration.
  return std::string(DescribeEnum(static_cast<AuthTypes*>(nullptr)).NameOf(static_cast<int64_t>(type)));
}
}  // namespace

// Sends the id that belongs to the sign-in kind and puts the returned record into the player data.
// The result is null both when the call gives no reply and when the reply cannot be applied, so a
// caller that gets a message can rely on the player data being filled.
PlayfabManager::Reply<PlayfabManager::PlayerMessage> PlayfabManager::InitPlayerData(AuthTypes authType, Failure failure,
                                                                                    bool sync) {
  std::string playerId;
  auto* account = AccountManager::Instance();
  if (account) {
    const auto& result = account->PlayfabLoginResult();
    // Only None takes the id kept by the account manager; the other kinds read it from the log-in
    // result. With a Guest sign-in and a customId of "abc", "abc" is sent. A missing log-in
    // result, or one without game-services info for that kind, gives an empty id.
    switch (authType) {
      case AuthTypes::None:
        playerId = account->GetPlayerId();
        break;
      case AuthTypes::Guest:
        playerId = result ? result->customId : std::string();
        break;
      case AuthTypes::GooglePlayGameServices:
        playerId = result && result->gameServicesInfo ? result->gameServicesInfo->playerId : std::string();
        break;
      case AuthTypes::SignInWithApple:
        playerId = result ? result->appleSubjectId : std::string();
        break;
      default:
        break;
    }
  }
  // A blank id changes only the log line: the request still goes out and carries the id as it is.
  if (playerId.find_first_not_of(" \t") == std::string::npos) {
    DebugUtils::Log("PlayerId not set");
  } else {
    DebugUtils::Log(
        engine::Format("Get player data by playerId : {0} , AuthType :{1}", playerId, AuthTypeName(authType)));
  }
  auto parameters = std::make_shared<FunctionParameters>();
  parameters->Add("version", ApplicationVersion());
  parameters->Add("playerId", playerId);
  parameters->AddRawJson("authType", engine::ToJson(authType));
  auto message = co_await Call<PlayerMessage>(APIInitPlayerData, parameters, failure, sync);
  if (!message) co_return nullptr;
  if (!Apply(APIInitPlayerData, failure, [&] { Player().SetPlayerData(*message); })) co_return nullptr;
  co_return message;
}

// Unlike the operations built on Call, this one receives plain text, so it parses the reply and
// handles its errors itself.
PlayfabManager::Reply<PlayfabManager::PlayerMessage> PlayfabManager::GetPlayerDataAZ(std::vector<std::string> keys,
                                                                                     TextFailure onFailure) {
  auto body = std::make_shared<FunctionParameters>();
  body->Add("playerId", Player().PlayerId());
  body->Add("version", ApplicationVersion());
  // The list is first written as JSON text and then added as one string, for example ["a","b"],
  // whereas AddRawJson is used elsewhere for a value that is already JSON.
  body->Add("keys", std::string_view(engine::ToJson(keys)));
  std::optional<std::string> text = co_await ExecuteAZFunction(APIGetPlayerData, body, onFailure);
  // A blank reply also ends in null, without a call to onFailure from here.
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) co_return nullptr;
  auto message = std::make_shared<PlayerMessage>();
  try {
    // The text is read into a separate message first, so a reply that cannot be parsed leaves the
    // player data as it was. An exception from SetPlayerData takes the same way out.
    engine::ReadJson(*message, *text);
    Player().SetPlayerData(*message);
  } catch (const std::exception& error) {
    // A reply that cannot be used is a failure like a refused one: the caller's handler, else the notice.
    if (!onFailure) {
      ReportUnreadableReply(APIGetPlayerData, error.what(), {});
      co_return nullptr;
    }
    const std::string what = "The reply of " + std::string(APIGetPlayerData) + " cannot be used: " + error.what();
    engine::Log::Error(what);
    onFailure(what);
    co_return nullptr;
  }
  co_return message;
}

engine::Task<bool> PlayfabManager::SetPlayerName(std::string playerName, Failure failure, bool sync) {
  auto parameters = std::make_shared<FunctionParameters>();
  parameters->Add("playerId", Player().PlayerId());
  parameters->Add("playerName", playerName);
  parameters->Add("version", ApplicationVersion());
  auto reply = co_await CallText(APISetPlayerName, parameters, failure, sync);
  if (!reply) co_return false;
  // The local name changes only after the backend has replied, and it is the name that was sent;
  // the reply's text is not read. After a failure the old name stays.
  PlayerUtils::UpdatePlayerName(playerName, Player());
  co_return true;
}

PlayfabManager::Reply<GeneralResponse> PlayfabManager::UpdatePlayerTutorial(std::string tutorialId, Failure failure,
                                                                            bool sync) {
  auto& player = Player();
  // The local record is changed before the call, because the request carries the whole tutorial
  // state and not just the new id. When the call fails the id stays in the list and goes out again
  // with the next update.
  if (!player.Tutorial()) player.Tutorial() = std::make_shared<PlayfabPlayer::Tutorial>();
  auto& completed = player.Tutorial()->tutiorialCompleted;
  // An id already in the list is not added twice, but the request is still sent.
  if (std::find(completed.begin(), completed.end(), tutorialId) == completed.end()) completed.push_back(tutorialId);
  auto parameters = Params();
  parameters->Add("tutorial", std::string_view(player.Tutorial()->ToJson()));
  co_return co_await Call<GeneralResponse>(APIUpdatePlayerTutorial, parameters, failure, sync);
}

PlayfabManager::Reply<PlayerLvBreakthroughResponse> PlayfabManager::PlayerLvBreakthrough(Failure failure, bool sync) {
  auto reply = co_await Call<PlayerLvBreakthroughResponse>(APIPlayerLvBreakthrough, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIPlayerLvBreakthrough, failure, [&] {
    auto& player = Player();
    // The step just made, whose items and currencies the backend took.
    player.PlayerLvBreakthrough() = reply->playerBreakthroughLv - 1;
    const auto* step = PlayerUtils::GetCurLvBreakthroughRequirement(&player, &StaticDataPool());
    // Put back before the test for a missing step, so the new level stands even when no
    // requirement is found and nothing is subtracted.
    player.PlayerLvBreakthrough() = reply->playerBreakthroughLv;
    if (!step) return;
    // The costs come from the static data and not from the reply; lines that are neither an item
    // nor a currency are passed over.
    for (const auto& line : step->enchantments) {
      if (line.itemType == PlayfabConstants::ItemType::Item) {
        PlayerUtils::UpdatePlayerInventortData(line.itemId, line.value, PlayfabConstants::ModifyType::Subtract, 0,
                                               player);
      } else if (line.itemType == PlayfabConstants::ItemType::Currency) {
        PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.value, PlayfabConstants::ModifyType::Subtract, 0,
                                              player);
      }
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<PlayfabManager::PlayerMessage::ThirdPartyAuthInfo>
PlayfabManager::LinkThirdPartyAccountToPlayerData(std::string thirdPartyId, AuthTypes authType, Failure failure,
                                                  bool sync) {
  DebugUtils::Log(engine::Format("PlayerId : {0}, ThirdPartyId : {1}, AuthType : {2}", Player().PlayerId(),
                                 thirdPartyId, AuthTypeName(authType)));
  auto parameters = Params();
  parameters->AddRawJson("authType", engine::ToJson(authType));
  parameters->Add("thirdPartyId", thirdPartyId);
  auto info = co_await Call<PlayerMessage::ThirdPartyAuthInfo>(APILinkPlayerAccount, parameters, failure, sync);
  // The player data takes the info that the backend returned, not the arguments that were sent;
  // without a reply it stays unchanged.
  if (info) PlayerUtils::UpdateThirdPartyAuthInfo(info, Player());
  co_return info;
}

}  // namespace Ulmar::Korvex
