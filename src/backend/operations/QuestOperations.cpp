// Quests and achievements: the server's counts and dates, mirrored into the quest record, and their claims.
#include "backend/PlayfabManager.h"
#include "backend/operations/ReplyLists.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using QuestType = PlayfabConstants::QuestType;
using ModifyType = PlayfabConstants::ModifyType;

// Mirrors a quest reply into the player's data, for both RefreshQuest and
// UpdateQuestAchievementProgress. A list that is absent or empty is skipped, so the records held
// for that period stay as they are.
void PlayfabManager::ApplyQuestRefresh(const RefreshQuestResponse& reply) {
  auto& player = Player();
  if (Present(reply.refreshedDailyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedDailyQuests, QuestType::Daily, player);
  }
  if (Present(reply.refreshedWeeklyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedWeeklyQuests, QuestType::Week, player);
  }
  if (Present(reply.refreshedMonthlyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedMonthlyQuests, QuestType::Month, player);
  }
  // Accumulated records have an updater of their own and belong to no period, so no QuestType is
  // passed.
  if (Present(reply.refreshedAccumulatedRecords)) {
    PlayerUtils::UpdateQuestAchievementAccumulatedRecord(*reply.refreshedAccumulatedRecords, player);
  }
  // The dates need a quest record to go into; for a player without one they are dropped. Binding
  // by reference makes the assignments below reach the player's own record.
  if (auto& quests = player.QuestAchievement()) {
    // Each date is tested alone, because assigning an absent one would wipe the date held. A reply
    // with only a daily date leaves the other two as they were.
    if (reply.dailyQuestLastRefreshDate) quests->dailyQuestLastRefreshDate = reply.dailyQuestLastRefreshDate;
    if (reply.weeklyQuestLastRefreshDate) quests->weeklyQuestLastRefreshDate = reply.weeklyQuestLastRefreshDate;
    if (reply.monthlyQuestLastRefreshDate) quests->monthlyQuestLastRefreshDate = reply.monthlyQuestLastRefreshDate;
  }
}

// A null result covers a missing reply and a failed local update alike, so a caller cannot tell
// from it whether the server has acted.
PlayfabManager::Reply<RefreshQuestResponse> PlayfabManager::RefreshQuest(Failure failure, bool sync) {
  auto reply = co_await Call<RefreshQuestResponse>(APIRefreshQuest, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshQuest, failure, [&] { ApplyQuestRefresh(*reply); });
  co_return applied ? reply : nullptr;
}

// Sends the numbers in tasks as JSON text keyed by achievement type. They are not written to the
// player directly: the local records change only by what the reply lists.
PlayfabManager::Reply<RefreshQuestResponse> PlayfabManager::UpdateQuestAchievementProgress(
    engine::OrderedMap<PlayfabConstants::AchievementType, int64_t> tasks, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("tasks", std::string_view(engine::ToJson(tasks)));
  auto reply = co_await Call<RefreshQuestResponse>(APIUpdateQuestAchievementProgress, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIUpdateQuestAchievementProgress, failure, [&] { ApplyQuestRefresh(*reply); });
  co_return applied ? reply : nullptr;
}

// The ids asked for serve only as the request; which records change is read from the reply. A
// claim of two daily tasks answered with one daily record updates that one.
PlayfabManager::Reply<ClaimQuestPointsResponse> PlayfabManager::ClaimQuestPoints(std::vector<std::string> taskIds,
                                                                                 Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("taskIds", std::string_view(engine::ToJson(taskIds)));
  auto reply = co_await Call<ClaimQuestPointsResponse>(APIClaimQuestPoints, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimQuestPoints, failure, [&] {
    auto& player = Player();
    // make_shared copies each record, so what the updater receives does not depend on how long the
    // reply lives. The list given must have passed Present.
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
    // Runs between the records and the points; if a reward line throws, the points below are not
    // added.
    HandleRewardData(reply->rewards);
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

// Subtracts the points that the server says it used, not an amount worked out here. A pointUsed of
// 100 is passed as 100 with ModifyType::Subtract, so the sign is not turned.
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

// Achievement records share the updater of the daily, weekly and monthly quests and are told apart
// by their QuestType. The rewards are applied even when no record came.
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
