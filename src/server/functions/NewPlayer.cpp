#include "server/functions/NewPlayer.h"

#include <algorithm>

#include "platform/base/Random.h"
#include "rules/general/GeneralUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

// What every new player starts with besides the self-refilling currencies.
constexpr int kStartingCharacters = 3;
constexpr const char* kStartingName = "Commander";
constexpr int kStartingTeams = 5;
const std::pair<const char*, int64_t> kStartingCurrencies[] = {
    {"CUR00001", 20000}, {"CUR00002", 1000}, {"CUR00005", 4000}};

std::string DisplayId() {
  engine::Random random(engine::NextShuffleSeed());
  std::string id;
  for (int i = 0; i < 8; ++i) id += static_cast<char>('0' + random.Below(10));
  return id;
}

}  // namespace

void StartNewPlayer(Call& call) {
  Message& player = call.player;
  player = Message{};
  player.playerId = call.account.playerId;
  player.playerDisplayId = DisplayId();
  player.playerName = kStartingName;
  player.isRenamed = false;
  player.exp = 0;
  player.playerBreakthroughLv = 0;

  // Made as the client makes a new character.
  ListOf(player.character);
  int starting = 0;
  for (const auto& [id, record] : call.pool.StaticCharacters()) {
    if (starting++ >= kStartingCharacters) break;
    AddCharacter(call, id);
  }

  ListOf(player.currency);
  for (const auto& [id, amount] : kStartingCurrencies) AddCurrency(player, id, amount);
  auto& refreshRecords = ListOf(player.refreshItemRecords);
  for (const auto& [id, item] : call.pool.StaticRefreshItems()) {
    AddCurrency(player, id, item->initialValue);
    auto record = std::make_shared<PlayfabPlayer::RefreshItemRecord>();
    record->itemId = id;
    record->lastAutoRefreshDate = call.now;
    refreshRecords.push_back(record);
  }

  auto& stores = ListOf(player.store);
  for (const auto& [id, store] : call.pool.StaticStores()) {
    auto record = std::make_shared<PlayfabPlayer::Store>();
    record->storeId = id;
    record->storeType = store->storeType;
    record->lastAutoRefreshDate = call.now;
    record->numOfManualRefresh = 0;
    for (const auto& item : store->item) record->storeItem.push_back({item.storeItemId, item.itemId, 0});
    stores.push_back(record);
  }

  ListOf(player.inventory);
  // One gear of every type of the first gear family.
  ListOf(player.gear);
  if (!call.pool.StaticGears().empty()) {
    const auto& [gearId, first] = *call.pool.StaticGears().begin();
    if (first && call.pool.StaticGearStats()) {
      for (auto type : first->gearType) MakeGear(call, gearId, type);
    }
  }
  ListOf(player.mythos);
  // The five team slots, named in order.
  auto& teams = ListOf(player.team);
  for (int slot = 0; slot < kStartingTeams; ++slot) {
    auto team = std::make_shared<PlayfabPlayer::Team>();
    team->teamId = std::to_string(slot);
    team->teamName = "Team " + std::to_string(slot + 1);
    teams.push_back(team);
  }
  // The mails of the table greet a new player.
  auto& mails = ListOf(player.mail);
  for (const auto& [id, mail] : call.pool.StaticMails()) {
    auto sent = std::make_shared<PlayfabPlayer::Mail>();
    sent->mailId = Call::NewInstanceId();
    sent->mailTemplateId = id;
    sent->sendDate = call.now;
    if (mail->expireDays) sent->expireDate = call.now + static_cast<int64_t>(*mail->expireDays) * 86400;
    mails.push_back(sent);
  }
  ListOf(player.dungeonCompleted);
  ListOf(player.currentDungeon);
  ListOf(player.gachaHistory);
  ListOf(player.loginBonus);
  // No tutorial is done yet: the first one starts at the first log-in.
  player.tutorial = nullptr;
  player.dispatchMission = std::make_shared<PlayfabPlayer::DispatchMission>();
  player.questAchievement = std::make_shared<PlayfabPlayer::QuestAchievement>();
}

void RollPeriodsOver(Call& call) {
  auto& quests = call.player.questAchievement;
  if (!quests) quests = std::make_shared<PlayfabPlayer::QuestAchievement>();
  using Task = PlayfabPlayer::QuestAchievement::RefreshableRecord;
  struct Period {
    PC::QuestType kind;
    PC::ShopAutoRefreshType reset;
    std::vector<std::shared_ptr<Task>>* records;
    int32_t* points;
    std::optional<int64_t>* date;
  };
  const Period periods[] = {
      {PC::QuestType::Daily, PC::ShopAutoRefreshType::Daily, &quests->dailyQuestRecords, &quests->dailyRewardBonusPoint,
       &quests->dailyQuestLastRefreshDate},
      {PC::QuestType::Week, PC::ShopAutoRefreshType::Weekly, &quests->weeklyQuestRecords,
       &quests->weeklyRewardBonusPoint, &quests->weeklyQuestLastRefreshDate},
      {PC::QuestType::Month, PC::ShopAutoRefreshType::Monthly, &quests->monthlyQuestRecords,
       &quests->monthlyRewardBonusPoint, &quests->monthlyQuestLastRefreshDate},
  };
  auto recordOf = [&](const std::string& taskId) {
    auto task = std::make_shared<Task>();
    task->taskId = taskId;
    if (const auto* found = call.pool.StaticQuestTask().Find(taskId); found && *found) {
      task->achievementType = (*found)->achievementType;
    }
    task->lastUpdateDate = call.now;
    return task;
  };
  for (const Period& period : periods) {
    const StaticData::QuestStaticData* first = nullptr;
    for (const auto& [id, quest] : call.pool.StaticQuest()) {
      if (quest->questType == period.kind && !first) first = quest.get();
    }
    if (!first) continue;
    const int day =
        period.kind == PC::QuestType::Week ? first->startOfWeek.value_or(1) : first->daysInMonth.value_or(1);
    const int64_t start = PeriodStart(period.reset, first->startAtTime, day, call.now);
    if (period.date->has_value() && **period.date >= start) continue;
    period.records->clear();
    for (const auto& [id, quest] : call.pool.StaticQuest()) {
      if (quest->questType != period.kind) continue;
      for (const auto& taskId : quest->taskList) period.records->push_back(recordOf(taskId));
    }
    *period.points = 0;
    *period.date = call.now;
  }
  // What a held task counts is its table's: a record kept from before its task changed kind counts the new kind,
  // from the count it had.
  for (auto* list : {&quests->dailyQuestRecords, &quests->weeklyQuestRecords, &quests->monthlyQuestRecords}) {
    for (auto& task : *list) {
      const auto* found = call.pool.StaticQuestTask().Find(task->taskId);
      if (found && *found) task->achievementType = (*found)->achievementType;
    }
  }
  // The commander's level counts as reached, not added up: its running total is the level.
  const int64_t level = PlayerView(call.player).Lv(call.pool);
  std::shared_ptr<PlayfabPlayer::QuestAchievement::AccumulatedRecord> reached;
  for (auto& total : quests->accumulatedRecords) {
    if (total->achievementType == PC::AchievementType::PlayerLv) reached = total;
  }
  if (!reached) {
    reached = std::make_shared<PlayfabPlayer::QuestAchievement::AccumulatedRecord>(PC::AchievementType::PlayerLv);
    quests->accumulatedRecords.push_back(reached);
  }
  if (reached->accumulatedAmount < level) {
    reached->accumulatedAmount = level;
    reached->lastUpdateDate = call.now;
  }
  // An achievement has a record from its claim on: until then the running total of its kind stands for it (the
  // refresh reply carries the totals, not achievement records). A record of an unclaimed achievement that an
  // older save keeps says nothing the total does not, and goes.
  std::erase_if(quests->achievementRecords, [](const std::shared_ptr<Task>& task) { return !task->completeData; });
}

void CountLoginDay(Call& call) {
  const engine::TimeZone zone = GeneralUtils::GetGMT8TimeZoneInfo();
  auto dayOf = [&](int64_t unixSeconds) {
    engine::CivilTime date = zone.ToCivil(unixSeconds);
    date.hour = date.minute = date.second = date.millisecond = 0;
    return date.ToUnixSecondsAsUtc() / 86400;
  };
  const int64_t last = call.player.lastLoginTimestamp.value_or(0);
  if (last <= 0 || dayOf(call.now) > dayOf(last)) {
    call.player.loginDay = call.player.loginDay.value_or(0) + 1;
    // A day's first log-in counts toward the tasks of days logged in (after the periods have rolled over).
    CountProgress(call, PC::AchievementType::LoginAccumulate, 1);
    // A run of days in a row starts again after a day without a log-in.
    if (last > 0 && dayOf(call.now) > dayOf(last) + 1 && call.player.questAchievement) {
      for (auto& total : call.player.questAchievement->accumulatedRecords) {
        if (total->achievementType == PC::AchievementType::LoginContinuous) total->accumulatedAmount = 0;
      }
    }
    CountProgress(call, PC::AchievementType::LoginContinuous, 1);
  }
  // The day's tasks turn over at their own hour, not at midnight: a log-in in a fresh daily list has logged in
  // on that list's day.
  if (auto& quests = call.player.questAchievement) {
    for (auto& task : quests->dailyQuestRecords) {
      if (task->achievementType != PC::AchievementType::LoginAccumulate || task->completeData) continue;
      if (task->currentAmount < 1) {
        task->currentAmount = 1;
        task->lastUpdateDate = call.now;
      }
    }
  }
  call.player.lastLoginTimestamp = std::max(last, call.now);
}

}  // namespace Ulmar::Korvex::Server
