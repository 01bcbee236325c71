// Quests and achievements, login bonuses and the dispatch board: the refreshes the game makes at each
// start, and the claims. The server counts quest progress itself; a claim pays once.
#include <algorithm>
#include <set>

#include "rules/general/GeneralUtils.h"
#include "server/functions/NewPlayer.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Quests = PlayfabPlayer::QuestAchievement;
using Task = Quests::RefreshableRecord;

// Hands back the player's own list, not a copy, so records added or changed through the pointer
// are the player's. A kind outside the four gives null, and Claim dereferences the result without
// a test, so its callers may pass only these four kinds.
std::vector<std::shared_ptr<Task>>* ListOfKind(Quests& quests, PC::QuestType kind) {
  switch (kind) {
    case PC::QuestType::Daily:
      return &quests.dailyQuestRecords;
    case PC::QuestType::Week:
      return &quests.weeklyQuestRecords;
    case PC::QuestType::Month:
      return &quests.monthlyQuestRecords;
    case PC::QuestType::Achievement:
      return &quests.achievementRecords;
    default:
      return nullptr;
  }
}

Json Records(const std::vector<std::shared_ptr<Task>>& tasks) {
  Json list = Json::array();
  for (const auto& task : tasks) list.push_back(ToJsonValue(*task));
  return list;
}

// A missing date travels as null and not as 0, so the reader can tell "never refreshed" from a
// date.
Json DateOf(const std::optional<int64_t>& date) {
  return date ? Json(*date) : Json(nullptr);
}

// Builds the reply shared by both refresh calls. It reads the records as they stand, so
// RollPeriodsOver has to run first or the reply would describe the state before the rollover.
// Achievement records are not listed; their progress shows through the accumulated totals.
Json QuestState(Call& call) {
  const Quests& quests = *call.player.questAchievement;
  Json accumulated = Json::array();
  for (const auto& record : quests.accumulatedRecords) accumulated.push_back(ToJsonValue(*record));
  return Json{{"refreshedDailyQuests", Records(quests.dailyQuestRecords)},
              {"refreshedWeeklyQuests", Records(quests.weeklyQuestRecords)},
              {"refreshedMonthlyQuests", Records(quests.monthlyQuestRecords)},
              {"refreshedAccumulatedRecords", accumulated},
              {"dailyQuestLastRefreshDate", DateOf(quests.dailyQuestLastRefreshDate)},
              {"weeklyQuestLastRefreshDate", DateOf(quests.weeklyQuestLastRefreshDate)},
              {"monthlyQuestLastRefreshDate", DateOf(quests.monthlyQuestLastRefreshDate)}};
}

Json RefreshQuest(Call& call) {
  RollPeriodsOver(call);
  return QuestState(call);
}

// The client's totals are not trusted: the answer is the server's own count.
Json UpdateQuestAchievementProgress(Call& call) {
  call.JsonText("tasks");
  RollPeriodsOver(call);
  return QuestState(call);
}

// Both the lookup and the entry it finds may be null, so both are tested before the reference is
// made. The reference points into the static tables and is not a copy.
const StaticData::QuestTaskStaticData& TaskOf(Call& call, const std::string& taskId) {
  const auto* task = call.pool.StaticQuestTask().Find(taskId);
  if (!task || !*task) Call::Refuse(PC::ErrorCode::QuestDataNotFound, "Error_QuestDataNotFound");
  return **task;
}

// Reads the ids to claim: an array of at most 100 distinct strings. One bad entry refuses the
// whole request before Claim touches a record; an empty array passes and ends as a claim with no
// rewards.
std::vector<std::string> TaskIds(Call& call) {
  Json ids = call.JsonText("taskIds");
  if (!ids.is_array() || ids.size() > 100) {
    Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
  }
  std::vector<std::string> list;
  std::set<std::string> seen;
  for (const auto& id : ids) {
    // The type test comes first because get<std::string> throws on other JSON types. The insert
    // reports false for an id seen before, so ["a", "b", "a"] is refused at its third entry.
    if (!id.is_string() || !seen.insert(id.get<std::string>()).second) {
      Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
    }
    list.push_back(id.get<std::string>());
  }
  return list;
}

// Marks finished tasks as claimed and pays their rewards; `kinds` are where the tasks may stand.
Json Claim(Call& call, const std::vector<PC::QuestType>& kinds, Json& claimedByKind, Json& points) {
  // The rollover comes before the search, so that tasks are judged by the records it leaves and
  // not by those of a period that has ended.
  RollPeriodsOver(call);
  Quests& quests = *call.player.questAchievement;
  Json rewards = Json::array();
  for (const std::string& id : TaskIds(call)) {
    const auto& task = TaskOf(call, id);
    std::shared_ptr<Task> held;
    PC::QuestType where = PC::QuestType::Other;
    // The search runs through all the given kinds and does not stop at a hit, so if an id stood in
    // two lists the last one would win. `where` must stay in step with `held`, as it chooses the
    // reply slot and the points bar below.
    for (PC::QuestType kind : kinds) {
      for (const auto& record : *ListOfKind(quests, kind)) {
        if (record->taskId == id) {
          held = record;
          where = kind;
        }
      }
    }
    // An achievement is judged by its kind's running total; its record is made when it is claimed, at that total.
    const bool achievement = std::find(kinds.begin(), kinds.end(), PC::QuestType::Achievement) != kinds.end();
    // Only an achievement claim may make a record, and only for a task that has an achievement
    // type. With a running total of 50, a task with a target of 40 gets a record at 50 and passes
    // the check below; a target of 60 is refused.
    if (!held && achievement && task.achievementType != PC::AchievementType{}) {
      held = std::make_shared<Task>();
      held->taskId = id;
      held->achievementType = task.achievementType;
      held->lastUpdateDate = call.now;
      for (const auto& total : quests.accumulatedRecords) {
        if (total->achievementType == task.achievementType) held->currentAmount = total->accumulatedAmount;
      }
      where = PC::QuestType::Achievement;
      quests.achievementRecords.push_back(held);
    }
    // A task claimed already (a second tap, or claim-all after a single claim) pays nothing and is no error.
    if (held && held->completeData) continue;
    if (!held || held->currentAmount < task.targetAmount) {
      Call::Refuse(PC::ErrorCode::QuestDataNotFound, "Error_QuestNotClaimable");
    }
    // Both dates are set before the record is written to the reply, so that the client receives
    // the task already marked as claimed.
    held->completeData = call.now;
    held->lastUpdateDate = call.now;
    // The kind's numeric value is the index into both reply arrays, so callers must pass arrays
    // with a slot for every kind they allow.
    claimedByKind[static_cast<int>(where)].push_back(ToJsonValue(*held));
    for (const auto& line : task.reward) rewards.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
    // The slot must already hold a number, since get<int32_t> throws on null; that is why callers
    // fill it with zeros. Two daily tasks worth 10 and 20 take the daily slot from 0 to 10 to 30.
    points[static_cast<int>(where)] = points[static_cast<int>(where)].get<int32_t>() + task.point;
    // Counted once for each daily task newly claimed: three daily ids of which one was claimed
    // earlier add 2 to FinishDailyMission. The bonus points gathered here and in the next two
    // lines are what ClaimQuestBonusReward spends.
    if (where == PC::QuestType::Daily) {
      quests.dailyRewardBonusPoint += task.point;
      CountProgress(call, PC::AchievementType::FinishDailyMission, 1);
    }
    if (where == PC::QuestType::Week) quests.weeklyRewardBonusPoint += task.point;
    if (where == PC::QuestType::Month) quests.monthlyRewardBonusPoint += task.point;
  }
  return rewards;
}

// Claims daily, weekly and monthly tasks in one request. The reply reads slots 0, 1 and 2 as day,
// week and month, so it depends on the numeric values of those three QuestType members.
Json ClaimQuestPoints(Call& call) {
  Json claimed = Json::array({Json::array(), Json::array(), Json::array()});
  Json points = Json::array({0, 0, 0});
  Json rewards = Claim(call, {PC::QuestType::Daily, PC::QuestType::Week, PC::QuestType::Month}, claimed, points);
  return Json{{"claimedDailyQuests", claimed[0]},           {"claimedWeeklyQuests", claimed[1]},
              {"claimedMonthlyQuests", claimed[2]},         {"rewards", rewards},
              {"claimedDailyQuestRewardPoint", points[0]},  {"claimedWeeklyQuestRewardPoint", points[1]},
              {"claimedMonthlyQuestRewardPoint", points[2]}};
}

// The same claim, limited to achievements. Five slots are made because Claim indexes by the kind's
// value, so that of Achievement has to stay below 5. The points array is there for Claim to write
// to and is not part of the reply.
Json ClaimAchievementReward(Call& call) {
  Json claimed = Json::array({Json::array(), Json::array(), Json::array(), Json::array(), Json::array()});
  Json points = Json::array({0, 0, 0, 0, 0});
  Json rewards = Claim(call, {PC::QuestType::Achievement}, claimed, points);
  return Json{{"claimedAchievements", claimed[static_cast<int>(PC::QuestType::Achievement)]}, {"rewards", rewards}};
}

// The bonus of a quest's points bar, once a period.
Json ClaimQuestBonusReward(Call& call) {
  const std::string questId = call.Text("questId");
  const auto* found = call.pool.StaticQuest().Find(questId);
  if (!found || !*found) Call::Refuse(PC::ErrorCode::QuestDataNotFound, "Error_QuestDataNotFound");
  const auto& quest = **found;
  RollPeriodsOver(call);
  Quests& quests = *call.player.questAchievement;
  // The quest's kind picks both the points to spend and the refresh date that names the period.
  // Both are read after the rollover, so they belong together.
  int32_t* points = nullptr;
  std::optional<int64_t> period;
  switch (quest.questType) {
    case PC::QuestType::Daily:
      points = &quests.dailyRewardBonusPoint;
      period = quests.dailyQuestLastRefreshDate;
      break;
    case PC::QuestType::Week:
      points = &quests.weeklyRewardBonusPoint;
      period = quests.weeklyQuestLastRefreshDate;
      break;
    case PC::QuestType::Month:
      points = &quests.monthlyRewardBonusPoint;
      period = quests.monthlyQuestLastRefreshDate;
      break;
    // Other kinds, achievements among them, have no points bar. Refuse must not return here, as
    // `points` is still null and is dereferenced next.
    default:
      Call::Refuse(PC::ErrorCode::QuestDataNotFound, "Error_QuestDataNotFound");
  }
  // Points are checked before the token is used; the other way round, a player who is short would
  // use up the period's one claim and get nothing. With 120 points and 100 required, the claim
  // leaves 20 on the bar.
  if (*points < quest.bonusPointsRequired)
    Call::Refuse(PC::ErrorCode::QuestBonusPointNotEnough, "Error_QuestBonusPointNotEnough");
  // The token joins the quest and the period's refresh date: quest "q" in a period refreshed at
  // 5000 gives "q@5000". A second claim finds that token used, while the next refresh date makes a
  // new one. A missing date counts as 0.
  if (!call.database.UseToken(call.account.playerId, "quest-bonus",
                              questId + "@" + std::to_string(period.value_or(0)))) {
    Call::Refuse(PC::ErrorCode::QuestBonusPointNotEnough, "Error_QuestBonusAlreadyClaimed");
  }
  *points -= quest.bonusPointsRequired;
  Json rewards = Json::array();
  for (const auto& line : quest.bonusRewards)
    rewards.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
  return Json{{"rewards", rewards}, {"pointUsed", quest.bonusPointsRequired}};
}

// Login bonuses of the schedule: one record each while its window is open. A record last renewed before the
// bonus's current run opened (an earlier season of it) starts again from its first day.
Json RefreshLoginBonus(Call& call) {
  Json updated = Json::array(), fresh = Json::array(), expired = Json::array();
  auto& held = ListOf(call.player.loginBonus);
  // Gathers the bonuses whose window is open now. A held record whose id is not in here at the end
  // is expired.
  std::set<std::string> open;
  for (const auto& [id, schedule] : call.pool.StaticLoginBonusSchedules()) {
    // A schedule whose bonus is not in the table is passed over before it is noted as open, so a
    // record held for it goes out with the expired ones.
    if (!call.pool.StaticLoginBonus().Find(schedule.loginBonusId)) continue;
    // The start belongs to the window and the end does not: from 100 to 200, the bonus is open at
    // 100 and closed at 200. An end date of 0 means no end.
    if (schedule.startDate > call.now || (schedule.endDate != 0 && schedule.endDate <= call.now)) continue;
    open.insert(schedule.loginBonusId);
    auto record = FindRecord(call.player.loginBonus, schedule.loginBonusId);
    const int64_t dayStart = GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(0, call.now);
    const int64_t opened =
        call.OpenedAt("loginBonusSchedule", schedule.loginBonusId, schedule.startDate, schedule.endDate);
    // Tested before the new-day case, because a record from an earlier run is usually older than
    // today as well and would then go on from its old day count. With the run opened at 5000, a
    // record renewed at 3000 starts over. A missing renewal date counts as 0. A record already
    // renewed today matches none of the three cases and is left out of the reply.
    if (record && record->lastRenewDate.value_or(0) < opened) {
      record->numOfClaimed = 0;
      record->numCanClaim = 1;
      record->lastClaimDate = 0;
      record->lastRenewDate = call.now;
      updated.push_back(ToJsonValue(*record));
    } else if (!record) {
      record = std::make_shared<PlayfabPlayer::LoginBonus>();
      record->loginBonusId = schedule.loginBonusId;
      record->numCanClaim = 1;
      record->lastRenewDate = call.now;
      held.push_back(record);
      fresh.push_back(ToJsonValue(*record));
    } else if (record->lastRenewDate.value_or(0) < dayStart) {
      // A new day: today's day may be claimed, while the bonus has days left. The count is of the days
      // claimable now, beside the days claimed, as the panel reads it; a missed day is bought back.
      const auto& bonus = **call.pool.StaticLoginBonus().Find(schedule.loginBonusId);
      const int32_t days = static_cast<int32_t>(bonus.reward.size());
      // Set and not added to, so a player who stays away for three days still finds one claim. In
      // a bonus of 7 days, 3 claimed gives 1 and 7 claimed gives 0.
      record->numCanClaim = record->numOfClaimed < days ? 1 : 0;
      // This date closes the new-day case until the next midnight (GMT+8). Without it, a refresh
      // after today's claim would set the allowance back to 1 and the next day's reward could be
      // taken at once.
      record->lastRenewDate = call.now;
      updated.push_back(ToJsonValue(*record));
    }
  }
  // The ids are gathered first and removed in a second loop, since removing records while walking
  // `held` would upset the iteration.
  std::vector<std::string> gone;
  for (const auto& record : held) {
    if (!open.contains(record->loginBonusId)) gone.push_back(record->loginBonusId);
  }
  for (const auto& id : gone) {
    // The record is written to the reply before it is removed, as it can no longer be found
    // afterwards.
    expired.push_back(ToJsonValue(*FindRecord(call.player.loginBonus, id)));
    RemoveRecord(call.player.loginBonus, id);
  }
  return Json{{"updatedLoginBonus", updated}, {"newLoginBonus", fresh}, {"expiredLoginBonus", expired}};
}

// Takes the next day's reward. The record and its allowance come from RefreshLoginBonus, so a
// bonus that was not refreshed into the player's list cannot be claimed.
Json ClaimLoginBonus(Call& call) {
  const std::string id = call.Text("loginBonusId");
  auto record = FindRecord(call.player.loginBonus, id);
  const auto* bonus = call.pool.StaticLoginBonus().Find(id);
  // The last test keeps the index into the reward list in range: a bonus with 7 days claimed out
  // of 7 is refused even if the allowance is still above zero.
  if (!record || !bonus || !*bonus || record->numCanClaim < 1 ||
      record->numOfClaimed >= static_cast<int32_t>((*bonus)->reward.size())) {
    Call::Refuse(PC::ErrorCode::ClaimLoginBonusInvalid, "Error_ClaimLoginBonusInvalid");
  }
  Json rewards = Json::array();
  // The number of days claimed doubles as the index of the next one: 0 claimed pays reward[0], the
  // first day. It must therefore be raised only after this loop.
  for (const auto& line : (*bonus)->reward[record->numOfClaimed]) {
    rewards.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
  }
  ++record->numOfClaimed;
  --record->numCanClaim;
  record->lastClaimDate = call.now;
  return Json{{"rewards", rewards}, {"updatedLoginBonus", ToJsonValue(*record)}};
}

// Makes up a missed day of a bonus that allows it: today's claim must be taken, and the bonus must have
// run for more days than were claimed. The day's rewards cost the bonus's remedy price.
Json RemedyLoginBonus(Call& call) {
  const std::string id = call.Text("loginBonusId");
  auto record = FindRecord(call.player.loginBonus, id);
  const auto* bonus = call.pool.StaticLoginBonus().Find(id);
  const auto* schedule = call.pool.StaticLoginBonusSchedules().Find(id);
  // A bonus that does not say it can be remedied counts as one that cannot. A missing cost counts
  // as 0, which is allowed and makes the remedy free; a negative cost is refused.
  if (!record || !bonus || !*bonus || !schedule || !(*bonus)->canRemedy.value_or(false) ||
      (*bonus)->remedyCurrencyId.empty() || (*bonus)->remedyCost.value_or(0) < 0) {
    Call::Refuse(PC::ErrorCode::RemedyLoginBonusInvalid, "Error_RemedyLoginBonusInvalid");
  }
  const int32_t days = static_cast<int32_t>((*bonus)->reward.size());
  // Both moments are brought back to midnight (GMT+8), so whole calendar days are counted and not
  // spans of 24 hours from the opening time.
  const int64_t firstDay = GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(
      0, call.OpenedAt("loginBonusSchedule", id, schedule->startDate, schedule->endDate));
  const int64_t today = GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(0, call.now);
  // The opening day counts as day 1, hence the added one. Opened on one day and asked three days
  // later, the difference is 259200 / 86400 = 3, so 4 days have run. The bonus's length caps the
  // result.
  const int64_t elapsed = std::min<int64_t>(days, (today - firstDay) / 86400 + 1);
  // With 4 days run and 2 claimed, today's among them, two days can be bought back, one for each
  // call. Once 4 are claimed nothing is missing and the call is refused.
  if (record->numCanClaim > 0 || record->numOfClaimed >= elapsed || record->numOfClaimed >= days) {
    Call::Refuse(PC::ErrorCode::RemedyLoginBonusInvalid, "Error_RemedyLoginBonusInvalid");
  }
  const int32_t price = (*bonus)->remedyCost.value_or(0);
  // The price is taken before the rewards are granted, so a payment that is refused has given
  // nothing away.
  SpendCurrency(call, (*bonus)->remedyCurrencyId, price);
  Json rewards = Json::array();
  for (const auto& line : (*bonus)->reward[record->numOfClaimed]) {
    rewards.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
  }
  // The allowance is not touched here: it is 0 already, and a bought day must not use up or give
  // back a daily claim.
  ++record->numOfClaimed;
  record->lastClaimDate = call.now;
  Json cost = Json::array();
  // A free remedy reports an empty cost list and not a line with amount 0.
  if (price > 0) cost.push_back(Json{{"currencyId", (*bonus)->remedyCurrencyId}, {"amount", price}, {"expireDate", 0}});
  return Json{{"rewards", rewards}, {"updatedLoginBonus", ToJsonValue(*record)}, {"cost", cost}};
}

// The dispatch board: missions of each kind, refreshed once a day.
Json RefreshDispatchMission(Call& call) {
  auto& board = call.player.dispatchMission;
  if (!board) board = std::make_shared<PlayfabPlayer::DispatchMission>();
  Json missions = Json::array();
  const auto& rules = call.pool.StaticDispatchMissions();
  // The board renews at the latest of its refresh hours (GMT+8) that has passed.
  int64_t lastReset = 0;
  // Without automatic refresh the reset stays 0. No stored date from 0 up lies before that, so the
  // board is then filled only when it is empty.
  if (rules && rules->willAutoRefresh) {
    for (int32_t hour : rules->autoRefreshWhen) {
      lastReset = std::max(lastReset, GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(hour, call.now));
    }
  }
  // An empty board is filled at any time; one with missions waits for a reset later than its last
  // refresh. Without rules the board is answered as it stands.
  if (rules && (board->currentDispatchMissions.empty() || board->lastAutoRefreshDate.value_or(0) < lastReset)) {
    std::vector<PlayfabPlayer::DispatchMission::CurrentDispatchMission> kept;
    for (const auto& mission : board->currentDispatchMissions) {
      if (mission.completeDate) kept.push_back(mission);  // running or to be claimed
    }
    // Seeded with the missions that stay, so that none of them is put on the board a second time.
    std::set<std::string> listed;
    for (const auto& mission : kept) listed.insert(mission.dispatchMissionInfoId);
    for (const auto& kind : rules->missionInfos) {
      // A board made from the general list takes its missions from that list alone, so that the other ids stay
      // free for claims and manual refreshes.
      if (rules->useGeneralList && kind.dispatchMissionType != rules->generalDispatchMissionType) continue;
      int32_t added = 0;
      for (const auto& id : kind.dispatchMissionInfoId) {
        // The limit counts new missions only, and those kept come on top: with a limit of 3 and
        // two kept of this kind, the board may hold five of it.
        if (added >= rules->numOfMissionOfEachClass) break;
        // An id already listed is passed over without using up the limit. With A kept, the list A,
        // B, C, D and a limit of 2, B and C are added. The choice follows the table's order.
        if (!listed.insert(id).second) continue;
        kept.push_back({kind.dispatchMissionType, id, {}, std::nullopt, std::nullopt});
        ++added;
      }
    }
    board->currentDispatchMissions = kept;
    // Stamping the refresh with the present time stops the next call from refilling before another
    // reset has passed. The manual refresh count starts again with the new board.
    board->lastAutoRefreshDate = call.now;
    board->numOfManualRefresh = 0;
  }
  // The whole board is sent at every call, whether or not it was renewed just now.
  for (const auto& mission : board->currentDispatchMissions) missions.push_back(ToJsonValue(mission));
  return Json{{"lastAutoRefreshDate", board->lastAutoRefreshDate.value_or(0)},
              {"numOfManualRefresh", board->numOfManualRefresh.value_or(0)},
              {"newCurrentDispatchMission", missions}};
}

// Pairs the name of each call with its handler. The handlers have internal linkage, so a new one
// can be reached from outside only if it is entered here.
const FunctionRegistration registered[] = {
    {"RefreshQuest", RefreshQuest},
    {"UpdateQuestAchievementProgress", UpdateQuestAchievementProgress},
    {"ClaimQuestPoints", ClaimQuestPoints},
    {"ClaimAchievementReward", ClaimAchievementReward},
    {"ClaimQuestBonusReward", ClaimQuestBonusReward},
    {"RefreshLoginBonus", RefreshLoginBonus},
    {"ClaimLoginBonus", ClaimLoginBonus},
    {"RemedyLoginBonus", RemedyLoginBonus},
    {"RefreshDispatchMission", RefreshDispatchMission},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
