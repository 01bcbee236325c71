// Teams, worn mythos, forging, the mailbox, dispatch missions, login bonuses and quest claims.
#include "backend/PlayfabManager.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;
using QuestType = PlayfabConstants::QuestType;

namespace {
// A null or absent list and an empty one both give false. The test on list comes first, since
// calling empty() through an absent optional is undefined. After a true result callers dereference
// the list directly.
template <class List>
bool Present(const List& list) {
  return list && !list->empty();
}
}  // namespace

// Sends the whole team as JSON text and, once a reply has come, writes that same team into the
// player's data. The reply's content is not read. A null team goes out as the text null.
engine::Task<bool> PlayfabManager::EditTeam(std::shared_ptr<PlayfabPlayer::Team> team, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("team", std::string_view(team ? engine::ToJson(*team) : std::string("null")));
  auto reply = co_await CallText(APIEditTeam, parameters, failure, sync);
  if (!reply) co_return false;
  co_return Apply(APIEditTeam, failure, [&] {
    // Stops before UpdateTeam is handed a null pointer.
    if (!team) throw std::runtime_error("no team was sent");
    PlayerUtils::UpdateTeam(team, Player());
  });
}

// Reports only whether a reply came. Unlike EditTeam it has no Apply step, so a true result does
// not mean that the player's data here has changed.
engine::Task<bool> PlayfabManager::EquipMythos(std::string charId, std::string mythosInstanceId, Failure failure,
                                               bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charId).Add("mythosId", mythosInstanceId);
  co_return co_await CallText("EquipMythos", parameters, failure, sync) != nullptr;
}

// Applies the forging result first and the currency price after it. A null result means that no
// reply came or that the local update failed; in the second case the server has already answered.
PlayfabManager::Reply<GeneralResponse> PlayfabManager::ForgingItem(std::string forgingId, int32_t numToForge,
                                                                   Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("forgingId", forgingId).Add("numToForge", numToForge);
  auto reply = co_await Call<GeneralResponse>(APIForgingItem, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIForgingItem, failure, [&] {
    PlayerUtils::UpdateForgingItemResult(forgingId, numToForge, Player(), StaticDataPool());
    // The recipe's own price, which the backend takes too.
    const auto* recipe = StaticDataPool().StaticForgingItems().Find(forgingId);
    // Find may yield no entry or an entry with a null pointer, so both are tested. A recipe
    // without a currency, or with an absent or zero cost, takes nothing; the cost test also makes
    // the plain dereference below valid. A cost of 50 with numToForge 3 subtracts 150.
    if (recipe && *recipe && !(*recipe)->currencyId.empty() && (*recipe)->cost.value_or(0) > 0) {
      PlayerUtils::UpdatePlayerCurrencyData((*recipe)->currencyId, numToForge * *(*recipe)->cost, ModifyType::Subtract,
                                            0, Player());
    }
  });
  co_return applied ? reply : nullptr;
}

// The server decides which mails count as claimed. Asked for m1 and m2, a reply whose
// claimedMailIds holds only m1 updates m1 alone. The rewards are applied afterwards, whether or
// not that list came.
PlayfabManager::Reply<ClaimMailRewardResponse> PlayfabManager::ClaimMailReward(std::vector<std::string> mails,
                                                                               Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mailIds", std::string_view(engine::ToJson(mails)));
  auto reply = co_await Call<ClaimMailRewardResponse>(APIClaimMailReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimMailReward, failure, [&] {
    if (Present(reply->claimedMailIds)) PlayerUtils::UpdateClaimedMail(*reply->claimedMailIds, Player());
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// Drops from the player the mails that the reply names in removed, not the ones asked for. Without
// a list the parameter is the text null, which is a different request from a list with no entries.
PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveExpiredMail(
    std::optional<std::vector<std::string>> mails, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mailIds", std::string_view(mails ? engine::ToJson(*mails) : std::string("null")));
  auto reply = co_await Call<RemoveExpiredMailResponse>(APIRemoveExpiredMail, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRemoveExpiredMail, failure, [&] {
    if (Present(reply->removed)) PlayerUtils::RemoveMail(*reply->removed, Player());
  });
  co_return applied ? reply : nullptr;
}

// Builds a fresh board from the reply alone; nothing of the board the player holds is merged in
// here. An absent mission list becomes an empty one.
PlayfabManager::Reply<RefreshDispatchMissionResponse> PlayfabManager::RefreshDispatchMission(Failure failure,
                                                                                             bool sync) {
  auto reply = co_await Call<RefreshDispatchMissionResponse>(APIRefreshDispatchMission, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshDispatchMission, failure, [&] {
    PlayfabPlayer::DispatchMission board;
    board.lastAutoRefreshDate = reply->lastAutoRefreshDate;
    board.numOfManualRefresh = reply->numOfManualRefresh;
    board.currentDispatchMissions =
        reply->newCurrentDispatchMission.value_or(decltype(board.currentDispatchMissions){});
    PlayerUtils::UpdateRefreshedDispatchMission(board, Player());
  });
  co_return applied ? reply : nullptr;
}

// By-value arguments live in the coroutine's frame across co_await, so the lambda can still read
// them after the reply. curr is not sent: it only becomes the local enterDate, while completeDate
// comes from the reply.
PlayfabManager::Reply<StartDispatchMissionResponse> PlayfabManager::StartDispatchMission(
    std::string dispatchMissionInfoId, std::vector<std::string> characterId, int64_t curr, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId)
      .Add("characterId", std::string_view(engine::ToJson(characterId)));
  auto reply = co_await Call<StartDispatchMissionResponse>(APIStartDispatchMission, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIStartDispatchMission, failure, [&] {
    auto& board = Player().dispatchMission;
    if (!board) throw std::runtime_error("no dispatch board");
    for (auto& mission : board->currentDispatchMissions) {
      // Only the first mission with this id is changed, as the return below leaves the lambda at
      // once and so also skips the throw.
      if (mission.dispatchMissionInfoId != dispatchMissionInfoId) continue;
      mission.enterDate = curr;
      mission.completeDate = reply->completeDate;
      mission.characterId = characterId;
      return;
    }
    throw std::runtime_error("no mission " + dispatchMissionInfoId + " on the board");
  });
  co_return applied ? reply : nullptr;
}

// Hands the claimed id and the new id to UpdateNewDispatchMission before applying the rewards; if
// that step throws, neither reward list is applied. Normal and bonus rewards are separate lists,
// and either may be absent.
PlayfabManager::Reply<ClaimDispatchMissionRewardResponse> PlayfabManager::ClaimDispatchMission(
    std::string dispatchMissionInfoId, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId);
  auto reply =
      co_await Call<ClaimDispatchMissionRewardResponse>(APIClaimDispatchMissionReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimDispatchMissionReward, failure, [&] {
    PlayerUtils::UpdateNewDispatchMission(dispatchMissionInfoId, reply->newDispatchMissionInfoId, Player(),
                                          StaticDataPool());
    if (Present(reply->normalReward)) HandleRewardData(reply->normalReward);
    if (Present(reply->bonusReward)) HandleRewardData(reply->bonusReward);
  });
  co_return applied ? reply : nullptr;
}

// missionStateDict is not sent to the server. It waits in the coroutine for the reply and is then
// passed on together with it.
PlayfabManager::Reply<ManualRefreshDispatchMissionResponse> PlayfabManager::ManualRefreshDispatchMission(
    engine::OrderedMap<std::string, DispatchMissionState> missionStateDict, Failure failure, bool sync) {
  auto reply =
      co_await Call<ManualRefreshDispatchMissionResponse>(APIManualRefreshDispatchMission, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIManualRefreshDispatchMission, failure, [&] {
    PlayerUtils::UpdateManualRefreshDispatchMission(missionStateDict, *reply, Player(), StaticDataPool());
  });
  co_return applied ? reply : nullptr;
}

// Applies changed, new and expired bonuses in that order. With a held, new listing a and b, and
// expired listing a, the held a is first left alone, b is added and a is then erased, so only b
// remains.
PlayfabManager::Reply<RefreshLoginBonusResponse> PlayfabManager::RefreshLoginBonus(Failure failure, bool sync) {
  auto reply = co_await Call<RefreshLoginBonusResponse>(APIRefreshLoginBonus, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshLoginBonus, failure, [&] {
    auto& held = Player().loginBonus;
    if (Present(reply->updatedLoginBonus)) PlayerUtils::UpdateLoginBonus(*reply->updatedLoginBonus, Player());
    for (const auto& bonus : reply->newLoginBonus.value_or(std::vector<std::shared_ptr<PlayfabPlayer::LoginBonus>>{})) {
      // An id already held is not replaced, so a new entry cannot undo the update made just above.
      // Null entries are passed over.
      if (bonus && !held.contains(bonus->loginBonusId)) held.insert_or_assign(bonus->loginBonusId, bonus);
    }
    // Runs last, so expiry wins over an entry listed as new or updated.
    for (const auto& bonus :
         reply->expiredLoginBonus.value_or(std::vector<std::shared_ptr<PlayfabPlayer::LoginBonus>>{})) {
      if (bonus) held.erase(bonus->loginBonusId);
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ClaimLoginBonusResponse> PlayfabManager::ClaimLoginBonus(std::string loginBonusId,
                                                                               Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("loginBonusId", loginBonusId);
  auto reply = co_await Call<ClaimLoginBonusResponse>(APIClaimLoginBonus, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimLoginBonus, failure, [&] {
    // The reply carries a single record here, while UpdateLoginBonus takes a list, hence the
    // braces. The test keeps a null entry out of that list.
    if (reply->updatedLoginBonus) PlayerUtils::UpdateLoginBonus({reply->updatedLoginBonus}, Player());
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// Applies a claim in three stages: quest records by period, the rewards, then the points by
// period. A period that the reply leaves out is skipped, so daily data alone does not touch the
// weekly or monthly records.
PlayfabManager::Reply<ClaimQuestPointsResponse> PlayfabManager::ClaimQuestPoints(std::vector<std::string> taskIds,
                                                                                 Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("taskIds", std::string_view(engine::ToJson(taskIds)));
  auto reply = co_await Call<ClaimQuestPointsResponse>(APIClaimQuestPoints, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimQuestPoints, failure, [&] {
    auto& player = Player();
    // Turns the reply's plain records into the shared pointers that the updater takes, copying
    // each into its own object. It dereferences list unchecked, so it may only be called after
    // Present.
    auto records = [](const auto& list) {
      std::vector<std::shared_ptr<PlayfabPlayer::QuestAchievement::RefreshableRecord>> shared;
      for (const auto& record : *list)
        shared.push_back(std::make_shared<PlayfabPlayer::QuestAchievement::RefreshableRecord>(record));
      return shared;
    };
    if (Present(reply->claimedDailyQuests))
      PlayerUtils::UpdateQuestAchievementRefreshableRecord(records(reply->claimedDailyQuests), QuestType::Daily,
                                                           player);
    if (Present(reply->claimedWeeklyQuests))
      PlayerUtils::UpdateQuestAchievementRefreshableRecord(records(reply->claimedWeeklyQuests), QuestType::Week,
                                                           player);
    if (Present(reply->claimedMonthlyQuests))
      PlayerUtils::UpdateQuestAchievementRefreshableRecord(records(reply->claimedMonthlyQuests), QuestType::Month,
                                                           player);
    HandleRewardData(reply->rewards);
    // Tests whether a number came, not whether it is above zero. The value is an increase and not
    // a new total: 20 is passed on as 20 to add.
    if (reply->claimedDailyQuestRewardPoint)
      PlayerUtils::UpdateQuestBonusPoint(QuestType::Daily, *reply->claimedDailyQuestRewardPoint, ModifyType::Add,
                                         player);
    if (reply->claimedWeeklyQuestRewardPoint)
      PlayerUtils::UpdateQuestBonusPoint(QuestType::Week, *reply->claimedWeeklyQuestRewardPoint, ModifyType::Add,
                                         player);
    if (reply->claimedMonthlyQuestRewardPoint)
      PlayerUtils::UpdateQuestBonusPoint(QuestType::Month, *reply->claimedMonthlyQuestRewardPoint, ModifyType::Add,
                                         player);
  });
  co_return applied ? reply : nullptr;
}

// The points are taken through the overload that works from the quest id and the static data, so
// no QuestType is chosen here. Without pointUsed nothing is subtracted, and the rewards are still
// applied.
PlayfabManager::Reply<ClaimQuestBonusRewardResponse> PlayfabManager::ClaimQuestBonusReward(std::string questId,
                                                                                           Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("questId", questId);
  auto reply = co_await Call<ClaimQuestBonusRewardResponse>(APIClaimQuestBonusReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimQuestBonusReward, failure, [&] {
    if (reply->pointUsed)
      PlayerUtils::UpdateQuestBonusPoint(questId, *reply->pointUsed, ModifyType::Subtract, Player(), StaticDataPool());
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// The vector type is spelled out so that the list overload is picked; passing mail itself would
// call this method again without end.
PlayfabManager::Reply<ClaimMailRewardResponse> PlayfabManager::ClaimMailReward(std::string mail, Failure failure,
                                                                               bool sync) {
  co_return co_await ClaimMailReward(std::vector<std::string>{mail}, failure, sync);
}

// Goes through the same server function as RemoveExpiredMail, and nothing here looks at whether a
// mail has expired.
PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveMail(std::vector<std::string> mails,
                                                                            Failure failure, bool sync) {
  co_return co_await RemoveExpiredMail(std::optional<std::vector<std::string>>(std::move(mails)), failure, sync);
}

PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveMail(std::string mail, Failure failure,
                                                                            bool sync) {
  co_return co_await RemoveExpiredMail(std::optional<std::vector<std::string>>(std::vector<std::string>{mail}), failure,
                                       sync);
}

// With an id, this overload claims that one bonus; the overload without an id is the one that
// refreshes the set.
PlayfabManager::Reply<ClaimLoginBonusResponse> PlayfabManager::RefreshLoginBonus(std::string loginBonusId,
                                                                                 Failure failure, bool sync) {
  co_return co_await ClaimLoginBonus(loginBonusId, failure, sync);
}

PlayfabManager::Reply<RemedyLoginBonusResponse> PlayfabManager::RemedyLoginBonus(std::string loginBonusId,
                                                                                 Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("loginBonusId", loginBonusId);
  auto reply = co_await Call<RemedyLoginBonusResponse>(APIRemedyLoginBonus, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRemedyLoginBonus, failure, [&] {
    if (reply->updatedLoginBonus) PlayerUtils::UpdateLoginBonus({reply->updatedLoginBonus}, Player());
    // SubtractCurrencies throws on an absent list, so this test is what lets a reply without a
    // cost go on to its rewards.
    if (Present(reply->cost)) SubtractCurrencies(reply->cost);
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// Confirms that the mission is on the player's board before cancelling it locally. The check
// follows the server's reply, so it does not hold back the request.
PlayfabManager::Reply<GeneralResponse> PlayfabManager::CancelDispatchMission(std::string dispatchMissionInfoId,
                                                                             Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("dispatchMissionInfoId", dispatchMissionInfoId);
  auto reply = co_await Call<GeneralResponse>(APICancelDispatchMission, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APICancelDispatchMission, failure, [&] {
    if (!Player().dispatchMission) throw std::runtime_error("no dispatch board");
    bool held = false;
    for (const auto& mission : Player().dispatchMission->currentDispatchMissions) {
      held = held || mission.dispatchMissionInfoId == dispatchMissionInfoId;
    }
    if (!held) throw std::runtime_error("no mission " + dispatchMissionInfoId + " on the board");
    PlayerUtils::UpdateCancelDispatchMission(dispatchMissionInfoId, Player());
  });
  co_return applied ? reply : nullptr;
}

// Works like the quest claim without a point stage: one list of records, filed under
// QuestType::Achievement, and then the rewards.
PlayfabManager::Reply<ClaimAchievementRewardResponse> PlayfabManager::ClaimAchievementReward(
    std::vector<std::string> taskIds, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("taskIds", std::string_view(engine::ToJson(taskIds)));
  auto reply = co_await Call<ClaimAchievementRewardResponse>(APIClaimAchievementReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimAchievementReward, failure, [&] {
    if (Present(reply->claimedAchievements)) {
      std::vector<std::shared_ptr<PlayfabPlayer::QuestAchievement::RefreshableRecord>> shared;
      for (const auto& record : *reply->claimedAchievements)
        shared.push_back(std::make_shared<PlayfabPlayer::QuestAchievement::RefreshableRecord>(record));
      PlayerUtils::UpdateQuestAchievementRefreshableRecord(shared, QuestType::Achievement, Player());
    }
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
