// Quests and achievements: the server's counts and dates, mirrored into the quest record.
#include "backend/PlayfabManager.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using QuestType = PlayfabConstants::QuestType;

void PlayfabManager::ApplyQuestRefresh(const RefreshQuestResponse& reply) {
  auto& player = Player();
  auto present = [](const auto& list) { return list && !list->empty(); };
  if (present(reply.refreshedDailyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedDailyQuests, QuestType::Daily, player);
  }
  if (present(reply.refreshedWeeklyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedWeeklyQuests, QuestType::Week, player);
  }
  if (present(reply.refreshedMonthlyQuests)) {
    PlayerUtils::UpdateQuestAchievementRefreshableRecord(*reply.refreshedMonthlyQuests, QuestType::Month, player);
  }
  if (present(reply.refreshedAccumulatedRecords)) {
    PlayerUtils::UpdateQuestAchievementAccumulatedRecord(*reply.refreshedAccumulatedRecords, player);
  }
  if (auto& quests = player.QuestAchievement()) {
    if (reply.dailyQuestLastRefreshDate) quests->dailyQuestLastRefreshDate = reply.dailyQuestLastRefreshDate;
    if (reply.weeklyQuestLastRefreshDate) quests->weeklyQuestLastRefreshDate = reply.weeklyQuestLastRefreshDate;
    if (reply.monthlyQuestLastRefreshDate) quests->monthlyQuestLastRefreshDate = reply.monthlyQuestLastRefreshDate;
  }
}

PlayfabManager::Reply<RefreshQuestResponse> PlayfabManager::RefreshQuest(Failure failure, bool sync) {
  auto reply = co_await Call<RefreshQuestResponse>(APIRefreshQuest, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshQuest, failure, [&] { ApplyQuestRefresh(*reply); });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<RefreshQuestResponse> PlayfabManager::UpdateQuestAchievementProgress(
    engine::OrderedMap<PlayfabConstants::AchievementType, int64_t> tasks, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("tasks", std::string_view(engine::ToJson(tasks)));
  auto reply = co_await Call<RefreshQuestResponse>(APIUpdateQuestAchievementProgress, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIUpdateQuestAchievementProgress, failure, [&] { ApplyQuestRefresh(*reply); });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
