// Teams, stages, raids and gacha pulls.
#include "backend/PlayfabManager.h"
#include "rules/general/DebugUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;
using ItemType = PlayfabConstants::ItemType;

namespace {

// A new gear or mythos of a reply whose instance id the player already holds cannot be added: the operation ends.
template <class Map>
void RequireNotHeld(const Map& held, const std::string& instanceId, std::string_view kind) {
  // Callers run this inside Apply and before the add, so the entry already held is not replaced by
  // the new one.
  if (held.contains(instanceId))
    throw std::runtime_error("the " + std::string(kind) + " " + instanceId + " is already held");
}

void AddNewGears(const std::optional<std::vector<std::shared_ptr<PlayfabPlayer::Gear>>>& gears,
                 ::PlayfabPlayer& player) {
  // A reply without a gear list counts as an empty list. value_or returns a vector by value, and
  // the loop keeps that copy alive until it ends.
  for (const auto& gear : gears.value_or(std::vector<std::shared_ptr<PlayfabPlayer::Gear>>{})) {
    if (gear) RequireNotHeld(player.Gears(), gear->instanceId, "gear");
    PlayerUtils::AddNewGear(gear, player);
  }
}

}  // namespace

PlayfabManager::Reply<EnterDungeonResponse> PlayfabManager::EnterDungeon(std::string dungeonId,
                                                                         std::shared_ptr<PlayfabPlayer::Team> team,
                                                                         Failure failure, bool sync) {
  // No team is sent as an empty string here, while EditTeam writes the word null.
  const std::string teamText = team ? engine::ToJson(*team) : std::string();
  DebugUtils::Log("Enter dungeon, team : \n" + teamText);
  auto parameters = Params();
  parameters->Add("dungeonId", dungeonId).Add("team", teamText);
  auto reply = co_await Call<EnterDungeonResponse>(APIEnterDungeon, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIEnterDungeon, failure, [&] {
    // The check comes before the update, so an instance id that is already among the current
    // stages ends the operation with those entries unchanged.
    RequireNotHeld(Player().CurrentDungeons(), reply->dungeonInstanceId, "entered stage");
    PlayerUtils::UpdateEnterDungeon(reply, Player());
  });
  co_return applied ? reply : nullptr;
}

// The backend is told only the instance id and the result. dungeonId stays on the client, where it
// finds the stage's cost, marks the completion and goes out with the event.
PlayfabManager::Reply<FinishDungeonResponse> PlayfabManager::FinishDungeon(std::string dungeonId,
                                                                           std::string dungeonInstanceId,
                                                                           FinishDungeonResult finishResult,
                                                                           Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dungeonInstanceId", dungeonInstanceId).AddJsonText("result", finishResult);
  auto reply = co_await Call<FinishDungeonResponse>(APIFinishDungeon, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIFinishDungeon, failure, [&] {
    // The reply's result decides here, not the finishResult that was sent. Any other outcome
    // leaves the player data alone but is no failure: the event below is still raised and the
    // reply returned.
    if (reply->result != PlayfabConstants::DungeonResult::win) return;
    const auto* stage = StaticDataPool().StaticDungeons().Find(dungeonId);
    // Thrown before the first change, so an unknown stage costs nothing and gives nothing.
    if (!stage || !*stage) throw std::runtime_error("no stage " + dungeonId);
    // A cost below 1 or an empty currency id means that nothing is subtracted.
    if ((*stage)->cost >= 1 && !(*stage)->currencyId.empty()) {
      PlayerUtils::UpdatePlayerCurrencyData((*stage)->currencyId, (*stage)->cost, ModifyType::Subtract, 0, Player());
    }
    HandleRewardData(reply->reward);
    AddNewGears(reply->gear, Player());
    PlayerUtils::UpdateDungeonCompleteData(dungeonId, finishResult, Player());
    PlayerUtils::UpdateDungeonUnlockData(dungeonId, finishResult, Player(), StaticDataPool());
  });
  if (!applied) co_return nullptr;
  // Raised after the changes have been applied, so listeners read the updated player data. They
  // must look at the reply's result themselves, since a stage that was not won arrives here too.
  OnFinishDungeonSuccess.Raise(dungeonId, *reply);
  co_return reply;
}

// Applies several raids of one stage from a single reply: the cost is worked out here from the
// static data, the rewards come from the backend.
PlayfabManager::Reply<RaidDungeonResponse> PlayfabManager::RaidDungeon(std::string dungeonId, int32_t numOfRaid,
                                                                       Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dungeonId", dungeonId).Add("numOfRaid", numOfRaid);
  auto reply = co_await Call<RaidDungeonResponse>(APIRaidDungeon, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRaidDungeon, failure, [&] {
    const auto* stage = StaticDataPool().StaticDungeons().Find(dungeonId);
    if (!stage || !*stage) throw std::runtime_error("no stage " + dungeonId);
    if ((*stage)->raidCost >= 1 && !(*stage)->raidCurrencyId.empty()) {
      // The price of the whole batch is taken in one step: a raidCost of 5 with a numOfRaid of 3
      // subtracts 15.
      PlayerUtils::UpdatePlayerCurrencyData((*stage)->raidCurrencyId, (*stage)->raidCost * numOfRaid,
                                            ModifyType::Subtract, 0, Player());
    }
    // A missing list is an error, while an empty one passes and adds nothing.
    if (!reply->raidReward) throw std::runtime_error("the raid reply has no rewards");
    for (const auto& raid : *reply->raidReward) {
      HandleRewardData(raid.reward);
      AddNewGears(raid.gear, Player());
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<GachaResponse> PlayfabManager::Gacha(std::string poolId, int32_t numOfDraw, Failure failure,
                                                           bool sync) {
  auto parameters = Params();
  parameters->Add("poolId", poolId).Add("numOfDraw", numOfDraw);
  auto reply = co_await Call<GachaResponse>(APIGacha, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIGacha, failure, [&] {
    auto& player = Player();
    // The drawn lines are added first, then the history is updated and the price taken last. An
    // exception in the loop therefore skips the remaining lines, the history and the price.
    for (const auto& line : reply->result) {
      switch (line.itemType) {
        case ItemType::Item:
          PlayerUtils::UpdatePlayerInventortData(line.itemId, line.amount, ModifyType::Add, 0, player);
          break;
        case ItemType::Currency:
          PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.amount, ModifyType::Add, 0, player);
          break;
        case ItemType::Character:
          PlayerUtils::AddNewCharacter(line.itemId, player, StaticDataPool());
          break;
        case ItemType::Mythos: {
          // A mythos has data of its own, sent as JSON in additionalData. Its instance id comes
          // from there, and the line's itemId and amount are not used.
          auto mythos =
              std::make_shared<PlayfabPlayer::Mythos>(engine::FromJson<PlayfabPlayer::Mythos>(line.additionalData));
          RequireNotHeld(player.Mythoses(), mythos->instanceId, "mythos");
          PlayerUtils::AddNewMythos(std::move(mythos), player);
          break;
        }
        default:
          break;
      }
    }
    PlayerUtils::UpdateGachaHistroy(reply->gachaHistory, player);
    // Currency and cost are the reply's own and are subtracted once as they stand: a cost of 300
    // for 10 draws takes 300, without multiplying by numOfDraw.
    PlayerUtils::UpdatePlayerCurrencyData(reply->currencyId, reply->cost, ModifyType::Subtract, 0, player);
  });
  co_return applied ? reply : nullptr;
}

// Takes no failure callback, so Call and Apply get an empty one and the caller learns of a failure
// only by the null result.
PlayfabManager::Reply<FinishDungeonRunResponse> PlayfabManager::FinishDungeonRun(
    std::string dungeonId, int32_t score, FinishDungeonResult finishDungeonResult) {
  auto parameters = Params();
  parameters->Add("dungeonId", dungeonId).Add("score", score).AddJsonText("result", finishDungeonResult);
  auto reply = co_await Call<FinishDungeonRunResponse>(APIFinishDungeonRun, parameters, {}, false);
  if (!reply) co_return nullptr;
  // The result that was sent decides; the reply's own result is not read.
  if (finishDungeonResult.dungeonResult != PlayfabConstants::DungeonResult::win) co_return reply;
  // Reached only for a win that was sent. For another result the reply has already been returned,
  // with no change to the run history, no reward and no event.
  bool applied = Apply(APIFinishDungeonRun, {}, [&] {
    PlayerUtils::UpdateDungeonRunData(reply->updatedDungeonRunHistory, Player());
    // The reward is optional: an absent or empty one skips the reward handling, and the event
    // still follows.
    if (reply->reward && !reply->reward->empty()) HandleRewardData(reply->reward);
    // Comes last inside the applied step, so listeners find the new history and reward in the
    // player data, and an exception in either update keeps the event from being raised.
    OnFinishDungeonRunSuccess.Raise(*reply);
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ResetDungeonRunScoreResponse> PlayfabManager::ResetDungeonRunScore(std::string dungeonGroupId) {
  auto parameters = Params();
  parameters->Add("dungeonGroupId", dungeonGroupId);
  auto reply = co_await Call<ResetDungeonRunScoreResponse>(APIResetDungeonRunScore, parameters, {}, false);
  if (!reply) co_return nullptr;
  // The history from the reply is applied as the backend sent it; no score is reset by hand here.
  bool applied = Apply(APIResetDungeonRunScore, {},
                       [&] { PlayerUtils::UpdateDungeonRunData(reply->updatedDungeonRunHistory, Player()); });
  co_return applied ? reply : nullptr;
}

engine::Task<bool> PlayfabManager::EditTeam(std::shared_ptr<PlayfabPlayer::Team> team, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("team", std::string_view(team ? engine::ToJson(*team) : std::string("null")));
  auto reply = co_await CallText(APIEditTeam, parameters, failure, sync);
  if (!reply) co_return false;
  // The local team changes only after the backend has accepted the new one, so a refused edit
  // leaves the old team in place.
  co_return Apply(APIEditTeam, failure, [&] {
    // A null team is still sent, as the text null; if a reply comes back, this throw ends the
    // operation before UpdateTeam can receive a null pointer.
    if (!team) throw std::runtime_error("no team was sent");
    PlayerUtils::UpdateTeam(team, Player());
  });
}

}  // namespace Ulmar::Korvex
