// Dispatch missions: the daily refresh, starting, claiming, cancelling and refreshing by hand.
#include "backend/PlayfabManager.h"
#include "backend/operations/ReplyLists.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

// The board is built anew from the reply and handed over whole; no mission of the old board is
// merged in here.
PlayfabManager::Reply<RefreshDispatchMissionResponse> PlayfabManager::RefreshDispatchMission(Failure failure,
                                                                                             bool sync) {
  auto reply = co_await Call<RefreshDispatchMissionResponse>(APIRefreshDispatchMission, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshDispatchMission, failure, [&] {
    PlayfabPlayer::DispatchMission board;
    board.lastAutoRefreshDate = reply->lastAutoRefreshDate;
    board.numOfManualRefresh = reply->numOfManualRefresh;
    // A reply without a mission list gives an empty list, not the old one: the decltype only names
    // the list's type for that default.
    board.currentDispatchMissions =
        reply->newCurrentDispatchMission.value_or(decltype(board.currentDispatchMissions){});
    PlayerUtils::UpdateRefreshedDispatchMission(board, Player());
  });
  co_return applied ? reply : nullptr;
}

// The two dates have different sources: the start is the caller's curr, the end comes from the
// reply. They must be in the same unit and clock for a remaining time to make sense.
PlayfabManager::Reply<StartDispatchMissionResponse> PlayfabManager::StartDispatchMission(
    std::string dispatchMissionInfoId, std::vector<std::string> characterId, int64_t curr, Failure failure, bool sync) {
  auto parameters = Params();
  // The character list travels as JSON text in a single field, so ids a and b become ["a","b"].
  // The string behind the view is a temporary that lives only until this statement ends.
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId)
      .Add("characterId", std::string_view(engine::ToJson(characterId)));
  auto reply = co_await Call<StartDispatchMissionResponse>(APIStartDispatchMission, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIStartDispatchMission, failure, [&] {
    auto& board = Player().DispatchMission();
    if (!board) throw std::runtime_error("no dispatch board");
    // The loop takes references, so the assignments reach the player's own board; a copy would
    // lose them.
    for (auto& mission : board->currentDispatchMissions) {
      if (mission.dispatchMissionInfoId != dispatchMissionInfoId) continue;
      mission.enterDate = curr;
      mission.completeDate = reply->completeDate;
      mission.characterId = characterId;
      // This leaves only the lambda, as a success, after the first matching mission. Running past
      // the loop means that no mission matched, and the throw makes that a failure.
      return;
    }
    throw std::runtime_error("no mission " + dispatchMissionInfoId + " on the board");
  });
  co_return applied ? reply : nullptr;
}

// A claim does two things in order: the finished mission is replaced by the new one named in the
// reply, then the rewards are handed out.
PlayfabManager::Reply<ClaimDispatchMissionRewardResponse> PlayfabManager::ClaimDispatchMission(
    std::string dispatchMissionInfoId, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId);
  auto reply =
      co_await Call<ClaimDispatchMissionRewardResponse>(APIClaimDispatchMissionReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimDispatchMissionReward, failure, [&] {
    // The new mission is looked up before anything is written, so an id unknown to the tables
    // leaves both the board and the rewards untouched.
    const auto* info = StaticDataPool().StaticDispatchMissionInfos().Find(reply->newDispatchMissionInfoId);
    if (!info || !*info) {
      throw std::runtime_error("the new dispatch mission " + reply->newDispatchMissionInfoId + " is not in the tables");
    }
    PlayerUtils::UpdateNewDispatchMission(dispatchMissionInfoId, reply->newDispatchMissionInfoId, Player(),
                                          StaticDataPool());
    // Normal and bonus rewards are independent; either may be missing from the reply without
    // failing the claim.
    if (Present(reply->normalReward)) HandleRewardData(reply->normalReward);
    if (Present(reply->bonusReward)) HandleRewardData(reply->bonusReward);
  });
  co_return applied ? reply : nullptr;
}

// The reply carries no board data that is used here. The change is worked out locally from the
// mission id that was sent.
PlayfabManager::Reply<GeneralResponse> PlayfabManager::CancelDispatchMission(std::string dispatchMissionInfoId,
                                                                             Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId);
  auto reply = co_await Call<GeneralResponse>(APICancelDispatchMission, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APICancelDispatchMission, failure, [&] {
    if (!Player().DispatchMission()) throw std::runtime_error("no dispatch board");
    // The board is searched first, so that an id that is not on it fails with a clear message and
    // does not reach the update. Once a match is found, held stays true for the rest of the loop.
    bool held = false;
    for (const auto& mission : Player().DispatchMission()->currentDispatchMissions) {
      held = held || mission.dispatchMissionInfoId == dispatchMissionInfoId;
    }
    if (!held) throw std::runtime_error("no mission " + dispatchMissionInfoId + " on the board");
    PlayerUtils::UpdateCancelDispatchMission(dispatchMissionInfoId, Player());
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
