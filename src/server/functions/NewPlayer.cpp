#include "server/functions/NewPlayer.h"

#include "platform/base/Random.h"
#include "rules/general/GeneralUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

// What every new player starts with besides the self-refilling currencies.
constexpr int kStartingCharacters = 3;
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
  player.playerName = "";
  player.isRenamed = false;
  player.exp = 0;
  player.playerBreakthroughLv = 0;

  auto& characters = ListOf(player.character);
  for (const auto& [id, record] : call.pool.StaticCharacters()) {
    if (static_cast<int>(characters.size()) >= kStartingCharacters) break;
    auto character = std::make_shared<PlayfabPlayer::Character>();
    character->characterId = id;
    character->classPotential = std::make_shared<PlayfabPlayer::Character::ClassPotential>();
    characters.push_back(character);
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
  ListOf(player.gear);
  ListOf(player.mythos);
  ListOf(player.team);
  ListOf(player.mail);
  ListOf(player.dungeonCompleted);
  ListOf(player.currentDungeon);
  ListOf(player.gachaHistory);
  ListOf(player.loginBonus);
  player.tutorial = std::make_shared<PlayfabPlayer::Tutorial>();
  player.dispatchMission = std::make_shared<PlayfabPlayer::DispatchMission>();
  player.questAchievement = std::make_shared<PlayfabPlayer::QuestAchievement>();
}

void RollPeriodsOver(Call& call) {
  auto& quests = call.player.questAchievement;
  if (!quests) quests = std::make_shared<PlayfabPlayer::QuestAchievement>();
  // A period began at the last daily reset (GMT+8 05:00 is not used: resets are at midnight GMT+8).
  const int64_t dayStart = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(0, call.now);
  if (!quests->dailyQuestLastRefreshDate || *quests->dailyQuestLastRefreshDate < dayStart) {
    quests->dailyQuestRecords.clear();
    quests->dailyRewardBonusPoint = 0;
    quests->dailyQuestLastRefreshDate = call.now;
  }
}

}  // namespace Ulmar::Korvex::Server
