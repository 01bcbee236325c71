// The player record and the account: creating or loading it, the name, the tutorials, linked ids.
#include <algorithm>

#include "platform/base/Random.h"
#include "rules/player/PlayerUtils.h"
#include "server/PlayerStore.h"
#include "server/functions/Call.h"
#include "server/functions/NewPlayer.h"
#include "server/functions/PlayerOps.h"
#include "server/functions/StartingPlayer.h"

namespace Ulmar::Korvex::Server {

namespace {

using AuthTypes = PC::AuthType;

// The text has to equal an enum entry's name exactly, case included. A value that is not a string
// and a name that is not listed both come back as nullopt, so callers have one failure to test
// for.
std::optional<AuthTypes> AuthTypeOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const engine::EnumInfo& kinds = DescribeEnum(static_cast<AuthTypes*>(nullptr));
  for (const auto& entry : kinds.entries) {
    if (entry.name == value.get<std::string>()) return static_cast<AuthTypes>(entry.value);
  }
  return std::nullopt;
}

// Signs the session in to its player record and returns the whole record. The id sent is compared
// with the one the session's account holds for that sign-in kind, and a mismatch refuses the call
// before any record is created or loaded.
Json InitPlayerData(Call& call) {
  auto authType = AuthTypeOf(call.Raw("authType"));
  // Refuse never returns, which is what makes the dereference of authType below valid.
  if (!authType) Call::Refuse(PC::ErrorCode::InvalidAuthType, "Error_InvalidAuthType");
  // The key holds the sign-in id, which must be this session's own.
  const std::string signInId = call.Text("playerId");
  switch (*authType) {
    case AuthTypes::Guest:
      if (signInId != call.account.customId)
        Call::Refuse(PC::ErrorCode::SessionTokenInvalid, "Error_SessionTokenInvalid");
      break;
    case AuthTypes::GooglePlayGameServices:
      if (signInId != call.account.gameServicesId)
        Call::Refuse(PC::ErrorCode::SessionTokenInvalid, "Error_SessionTokenInvalid");
      break;
    case AuthTypes::None:
      if (signInId != call.account.playerId)
        Call::Refuse(PC::ErrorCode::SessionTokenInvalid, "Error_SessionTokenInvalid");
      break;
    default:
      Call::Refuse(PC::ErrorCode::InvalidAuthType, "Error_InvalidAuthType");
  }
  if (call.account.playerId.empty()) {
    // The new id goes into the call's own copy of the account as well as into the database, so the
    // two setup steps that follow already see an account with a player.
    call.account.playerId = engine::NewGuidText();
    call.database.SetAccountPlayer(call.account.masterId, call.account.playerId);
    StartNewPlayer(call);
    GiveStartingPlayer(call);
  } else {
    PlayerStore existing(call.database, call.account.playerId);
    existing.Load();
    // call.player is a reference, so this assignment fills the record that the call's transaction
    // saves at its end.
    call.player = existing.Player();
  }
  // From here on a new and an existing player take the same path.
  call.player.playfabMasterId = call.account.masterId;
  RollPeriodsOver(call);
  CountLoginDay(call);
  return ToJsonValue(call.player);
}

Json SetPlayerName(Call& call) {
  std::string name = call.Text("playerName");
  // npos means that the name is empty or made only of spaces. The 48 limit counts bytes, not
  // characters: 16 characters of three UTF-8 bytes each just fit.
  const size_t trimmed = name.find_first_not_of(' ');
  if (trimmed == std::string::npos || name.size() > 48 || name.find_first_of("<>{}\n\r\t") != std::string::npos ||
      !IsShowableName(name)) {
    Call::Refuse(PC::ErrorCode::PlayerNameNotValid, "Error_PlayerNameNotValid");
  }
  call.player.playerName = name;
  call.player.isRenamed = true;
  return Json{{"result", "ok"}};
}

// Merges the sent list into the stored one, keeping the stored order. With a and b stored, sending
// b and c leaves a, b, c; sending the same list again changes nothing.
Json UpdatePlayerTutorial(Call& call) {
  auto tutorial = call.Record<PlayfabPlayer::Tutorial>("tutorial");
  if (!call.player.tutorial) call.player.tutorial = std::make_shared<PlayfabPlayer::Tutorial>();
  auto& completed = call.player.tutorial->tutiorialCompleted;
  // Tutorials are only ever completed: the list grows, never shrinks.
  for (auto& id : tutorial.tutiorialCompleted) {
    // An overlong id may come after others that were already appended; the rollback of a refused
    // call drops those too.
    if (id.size() > 64) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
    if (std::find(completed.begin(), completed.end(), id) == completed.end()) completed.push_back(id);
  }
  return Json{{"result", "ok"}};
}

// Records a linked identity on the player and returns the link record. An unreadable authType is
// nullopt, which compares unequal to the one accepted kind and so ends in the same refusal as an
// unsupported kind.
Json LinkPlayerAccount(Call& call) {
  auto authType = AuthTypeOf(call.Raw("authType"));
  const std::string id = call.Text("thirdPartyId");
  if (!call.player.thirdPartyAuthInfo) {
    call.player.thirdPartyAuthInfo = std::make_shared<Message::ThirdPartyAuthInfo>();
    call.player.thirdPartyAuthInfo->customId = call.account.customId;
  }
  if (authType == AuthTypes::GooglePlayGameServices) {
    // Only the identity that the backend linked to this account can be recorded.
    auto linked = call.database.FindAccount(call.account.masterId);
    // An account with no linked id is refused explicitly, as otherwise an empty thirdPartyId would
    // equal the empty stored one.
    if (!linked || linked->gameServicesId.empty() || linked->gameServicesId != id) {
      Call::Refuse(PC::ErrorCode::InvalidAuthType, "Error_InvalidAuthType");
    }
    call.player.thirdPartyAuthInfo->googlePlayGameServicesId = id;
  } else {
    Call::Refuse(PC::ErrorCode::InvalidAuthType, "Error_InvalidAuthType");
  }
  return ToJsonValue(*call.player.thirdPartyAuthInfo);
}

// Lifts the player's level cap once the level stands at it, for the step's items and currencies.
Json PlayerLvBreakthrough(Call& call) {
  ::PlayfabPlayer view = PlayerView(call.player);
  const auto* requirement = PlayerUtils::GetCurLvBreakthroughRequirement(&view, &call.pool);
  // No requirement means that there is no further step to take.
  if (!requirement) Call::Refuse(PC::ErrorCode::PlayerReachMaxBreakthough, "Error_PlayerReachMaxBreakthough");
  // The level must have reached the cap of the current step: with a cap of 40, level 39 is refused
  // and level 40 goes on to pay.
  if (PlayerUtils::GetPlayerLv(view, call.pool) < requirement->lvCap)
    Call::Refuse(PC::ErrorCode::PlayerLvBreakthroughCapNotReached, "Error_PlayerLvBreakthroughCapNotReached");
  for (const auto& line : requirement->enchantments) {
    if (line.value < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_DataOperationError");
    if (line.itemType == PC::ItemType::Item) {
      SpendItem(call.player, line.itemId, line.value);
    } else if (line.itemType == PC::ItemType::Currency) {
      SpendCurrency(call, line.itemId, line.value);
    }
  }
  const int32_t done = call.player.playerBreakthroughLv + 1;
  call.player.playerBreakthroughLv = done;
  return Json{{"playerBreakthroughLv", done}};
}

// Constructing these entries during static initialization puts the functions into the registry. A
// function added to this file can be found by name only once it has an entry here.
const FunctionRegistration registered[] = {
    {"PlayerLvBreakthrough", PlayerLvBreakthrough},
    {"InitPlayerData", InitPlayerData},
    {"SetPlayerName", SetPlayerName},
    {"UpdatePlayerTutorial", UpdatePlayerTutorial},
    {"LinkPlayerAccount", LinkPlayerAccount},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
