/*
 * Recovers a structured error from the free text of a backend failure, fills the gateway and
 * player-data requests, and registers the record types with reflection. The overload for a backend
 * error passes its message to the text overload, which cuts out the span between the outermost
 * braces and parses that. Absent text, missing braces and unreadable JSON all come back as an
 * empty optional. The description lines at the end belong to the field lists that the records
 * declare in their own bodies.
 */
#include "backend/records/BackendRecords.h"

#include "backend/PlayfabManager.h"
#include "platform/reflect/Json.h"

namespace Ulmar::Korvex {

// The view is only read during the call, and the result owns its strings, so the caller may drop
// the text afterwards.
std::optional<GeneralErrorResponse> GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(
    std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  // The greedy match of the first "{" through the last "}".
  const size_t first = text->find('{');
  // Searching from the end keeps nested objects whole. In x{"errorCode":7}. the braces sit at 1
  // and 15, so the cut starts at 1 and takes 15 - 1 + 1 = 15 characters.
  const size_t last = text->rfind('}');
  // The order test covers text such as "} {", where the unsigned length computed below would wrap
  // around.
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return std::nullopt;
  try {
    return engine::FromJson<GeneralErrorResponse>(text->substr(first, last - first + 1));
  } catch (const engine::JsonError&) {
    // Only JSON errors become an empty result; any other exception still reaches the caller.
    return std::nullopt;
  }
}

std::optional<GeneralErrorResponse> GeneralErrorResponse::CreateGeneralErrorResponseFromPlayFabError(
    const BackendError& error) {
  return CreateGeneralErrorResponseFromPlayFabError(std::string_view(error.errorMessage));
}

}  // namespace Ulmar::Korvex

// The version is read when the request is built, so a request kept for later holds the value of
// that moment.
EntryRequest::EntryRequest() : appVersion(Ulmar::Korvex::PlayfabManager::ApplicationVersion()) {}

// Inside the initialisers both names mean the parameters, not the members. The list {"a", "b"}
// becomes the single string ["a","b"].
GetPlayerDataAZRequest::GetPlayerDataAZRequest(std::string playerId, const std::vector<std::string>& keys)
    : playerId(std::move(playerId)), keys(engine::ToJson(keys)) {}

// RaidReward has its own line, named through its outer class, and the last three types sit outside
// the namespace.
DEFINE_DESCRIPTION(Ulmar::Korvex::FinishDungeonResult)
DEFINE_DESCRIPTION(Ulmar::Korvex::UpgradeGearExpSource)
DEFINE_DESCRIPTION(Ulmar::Korvex::EntryResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::CheckServerStateResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::GeneralErrorResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::GeneralResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::BuyItemFromStoreResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::BuyItemFromIAPResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimAchievementRewardResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimDispatchMissionRewardResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimLoginBonusResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimMailRewardResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimQuestBonusRewardResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ClaimQuestPointsResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::CreatePlayerGearInventoryResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::DailyRefreshResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::EnterDungeonResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::EquipTeamGearsResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::FinishDungeonResponseExtraData)
DEFINE_DESCRIPTION(Ulmar::Korvex::FinishDungeonResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::FinishDungeonRunResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ForgingGearResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::GachaResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ManualRefreshDispatchMissionResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ManualRefreshStoreItemResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::MythosBreakthroughResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayerLvBreakthroughResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RaidDungeonResponse::RaidReward)
DEFINE_DESCRIPTION(Ulmar::Korvex::RaidDungeonResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RefreshDispatchMissionResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RefreshLoginBonusResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RefreshQuestResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RefreshStoreResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RemedyLoginBonusResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::RemoveExpiredMailResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::ResetDungeonRunScoreResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::StartDispatchMissionResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::SwapAllGearResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::UpdateRefreshItemResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::UpgradeGearResponse)
DEFINE_DESCRIPTION(Ulmar::Korvex::UpgradeMythosLvResponse)
DEFINE_DESCRIPTION(EntryRequest)
DEFINE_DESCRIPTION(GetPlayerDataAZRequest)
DEFINE_DESCRIPTION(GetTitleDataReflectedNameResponse)
