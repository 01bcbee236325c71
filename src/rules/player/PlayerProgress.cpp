/*
 * Works out the player's level progress, applies quest replies to the player state, and answers
 * the new marks of drawn things. Level figures derive from one experience curve whose thresholds
 * are recomputed on each call from the level table in the static data pool. Quest updates write
 * into the player's quest record and, when a QvGameDataManager exists, put the same record into
 * its lookup tables, so lists and lookups agree. Without a quest record the quest updates log a
 * warning and change nothing.
 */
#include <algorithm>
#include <cmath>

#include "core/indexes/QvGameDataManager.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "rules/player/PlayerUtils.h"
#include "rules/progress/QuestUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using QuestType = PC::QuestType;

namespace {

// A pool without the level table gives 0, and IsReachMaxLvOrLvCap then counts any level from 0 up
// as the maximum.
int MaxLevel(const GameState::Pool& pool) {
  const auto& levels = pool.StaticPlayerLvReferences();
  return levels ? levels->maxLv : 0;
}

}  // namespace

// ---- Player level -----------------------------------------------------------------------------------------

int PlayerUtils::GetPlayerLv(const PlayfabPlayer& player, const Pool& pool) {
  return player.Lv(pool);
}

int PlayerUtils::GetPlayerTotalExp(const PlayfabPlayer& player) {
  return player.Exp();
}

// The total experience at which a level begins grows with the square of the progress through the
// levels: level 1 starts at 0 and maxLv at PlayerExpCap. With maxLv 101, level 51 is halfway, so
// it starts at a quarter of the cap. It needs a maxLv above 1.
int32_t PlayerUtils::LevelStartExp(int level, int maxLv) {
  const float q = static_cast<float>(level - 1) / static_cast<float>(maxLv - 1);
  // The steps are kept in separate floats on purpose of the result: regrouping them or using
  // double can change the last bits, and ceil can turn that into a threshold that is one point
  // off.
  const float s = q * q;
  const float t = PC::PlayerExpCap * s;
  return static_cast<int32_t>(std::ceil(t));
}

// Gives the threshold at which the current level began. Levels below 2 begin at 0 and need no
// curve.
int PlayerUtils::GetPreviousLvExp(const PlayfabPlayer& player, const Pool& pool) {
  const int level = player.Lv(pool);
  return level < 2 ? 0 : LevelStartExp(level, MaxLevel(pool));
}

// Gives the total experience at which the next level begins, not the amount still missing.
int PlayerUtils::GetCurrentLvExp(const PlayfabPlayer& player, const Pool& pool) {
  return LevelStartExp(player.Lv(pool) + 1, MaxLevel(pool));
}

// Together with GetNextLvExp this feeds a progress display. If the level starts at 400 and the
// next at 900, a player with 650 has 250 of 500.
int PlayerUtils::GetPlayerExpInCurrentLevel(const PlayfabPlayer& player, const Pool& pool) {
  return player.Exp() - GetPreviousLvExp(player, pool);
}

int PlayerUtils::GetNextLvExp(const PlayfabPlayer& player, const Pool& pool) {
  return GetCurrentLvExp(player, pool) - GetPreviousLvExp(player, pool);
}

bool PlayerUtils::IsReachMaxLvOrLvCap(const PlayfabPlayer& player, const Pool& pool) {
  return player.Lv(pool) >= MaxLevel(pool);
}

const PlayerUtils::LvBreakthroughRequirement* PlayerUtils::GetCurLvBreakthroughRequirement(const PlayfabPlayer* player,
                                                                                           const Pool* pool) {
  if (!player || !pool || !pool->StaticPlayerLvReferences()) return nullptr;
  const auto& requirements = pool->StaticPlayerLvReferences()->lvBreakthroughRequirements;
  // The number of breakthroughs done is also the index of the next one: after 2, entry 2 is the
  // third requirement. Null means that all are done, or that the player, the pool or the level
  // table is absent. The pointer leads into the pool's data and must not outlive it.
  const int done = player->PlayerLvBreakthrough();
  if (done < 0 || static_cast<size_t>(done) >= requirements.size()) return nullptr;
  return &requirements[static_cast<size_t>(done)];
}

const PlayerUtils::LvBreakthroughRequirement* PlayerUtils::GetCurLvBreakthroughRequirement() {
  return GetCurLvBreakthroughRequirement(Ulmar::Korvex::GameDataRoot::Player(), Ulmar::Korvex::GameDataRoot::Pool());
}

bool PlayerUtils::CheckEnoughLvBreakthroughResource(const PlayfabPlayer& player, const Pool& pool) {
  const LvBreakthroughRequirement* requirement = GetCurLvBreakthroughRequirement(&player, &pool);
  // False also covers the case of no breakthrough being left, so it doesn't by itself mean that
  // the player is short of something.
  if (!requirement) return false;
  // Each cost is compared with the full amount held, and holding exactly the value is enough. A
  // requirement without costs passes.
  for (const auto& enchantment : requirement->enchantments) {
    if (enchantment.itemType == PC::ItemType::Item) {
      const auto* held = player.Inventories().Find(enchantment.itemId);
      if (!held || !*held || (*held)->amount < enchantment.value) return false;
    } else if (enchantment.itemType == PC::ItemType::Currency) {
      const auto* held = player.Currencies().Find(enchantment.itemId);
      if (!held || !*held || (*held)->amount < enchantment.value) return false;
    }
  }
  return true;
}

// ---- Quest records ------------------------------------------------------------------------------------------

namespace {

using RefreshableRecord = PlayerUtils::RefreshableRecord;
using RecordList = std::vector<std::shared_ptr<RefreshableRecord>>;
using RecordIndex = engine::OrderedMap<std::string, std::shared_ptr<RefreshableRecord>>;

// Keeps one record per task id. A known task is replaced at its place, so the order of the list
// stays as it was, and a new one goes to the end. The record must not be null, which the caller
// checks.
void Merge(RecordList& list, const std::shared_ptr<RefreshableRecord>& record) {
  for (auto& held : list) {
    if (held && held->taskId == record->taskId) {
      held = record;
      return;
    }
  }
  list.push_back(record);
}

// The state holds a quest record from the first player-data message on.
std::shared_ptr<PlayerUtils::QuestAchievement> QuestRecordOf(PlayfabPlayer& player) {
  // The pointer is returned by value, so the record stays alive during an update even if the
  // player state swaps it out.
  const auto& quests = player.QuestAchievement();
  if (!quests) engine::Log::Warning("PlayerUtils: the player state holds no quest record; the quest reply is skipped");
  return quests;
}

}  // namespace

void PlayerUtils::UpdateQuestAchievementRefreshableRecord(
    const std::vector<std::shared_ptr<RefreshableRecord>>& records, QuestType questType, PlayfabPlayer& player) {
  const auto quests = QuestRecordOf(player);
  if (!quests) return;
  // The lookup tables are optional: without an instance the lists in the player state are still
  // updated.
  QvGameDataManager* indexes = QvGameDataManager::Instance();
  for (const auto& record : records) {
    if (!record) continue;
    if (questType == QuestType::Other) questType = QuestUtils::GetQuestTaskQuestType(record->taskId);
    RecordList* list = nullptr;
    RecordIndex* index = nullptr;
    switch (questType) {
      case QuestType::Daily:
        list = &quests->dailyQuestRecords;
        index = indexes ? &indexes->dailyQuestDict : nullptr;
        break;
      case QuestType::Week:
        list = &quests->weeklyQuestRecords;
        index = indexes ? &indexes->weeklyQuestDict : nullptr;
        break;
      case QuestType::Month:
        list = &quests->monthlyQuestRecords;
        index = indexes ? &indexes->monthlyQuestDict : nullptr;
        break;
      case QuestType::Achievement:
        // Achievements have no lookup table here, so index stays null and the list alone is
        // updated.
        list = &quests->achievementRecords;
        break;
      default:
        continue;
    }
    Merge(*list, record);
    // List and table share the same object. Updating just one of them would leave readers of the
    // other with the old record.
    if (index) index->insert_or_assign(record->taskId, record);
  }
}

void PlayerUtils::UpdateQuestBonusPoint(QuestType questType, int32_t point, ModifyType modifyType,
                                        PlayfabPlayer& player) {
  // Any other modify type must stop here, because the sum at the end treats everything that isn't
  // Add as a subtraction.
  if (modifyType != ModifyType::Add && modifyType != ModifyType::Subtract) return;
  const auto quests = QuestRecordOf(player);
  if (!quests) return;
  // Points into the quest record, which the local shared pointer keeps alive. The sign comes from
  // modifyType, so point is passed as a plain size: Subtract with 20 takes 50 to 30.
  int32_t* pool = nullptr;
  switch (questType) {
    case QuestType::Daily:
      pool = &quests->dailyRewardBonusPoint;
      break;
    case QuestType::Week:
      pool = &quests->weeklyRewardBonusPoint;
      break;
    case QuestType::Month:
      pool = &quests->monthlyRewardBonusPoint;
      break;
    default:
      return;
  }
  *pool += modifyType == ModifyType::Add ? point : -point;
}

// Finds the quest type in the static data and hands over to the overload above. An unknown quest
// id leaves the points untouched.
void PlayerUtils::UpdateQuestBonusPoint(const std::string& questId, int32_t point, ModifyType modifyType,
                                        PlayfabPlayer& player, const Pool& pool) {
  const auto* quest = pool.StaticQuest().Find(questId);
  if (!quest || !*quest) {
    engine::Log::Warning("PlayerUtils: bonus points of the quest group " + questId + ", which has no record; skipped");
    return;
  }
  UpdateQuestBonusPoint((*quest)->questType, point, modifyType, player);
}

// Keeps one accumulated record per achievement type. The incoming record replaces the held one as
// a whole and nothing is added up, so it has to carry the full total.
void PlayerUtils::UpdateQuestAchievementAccumulatedRecord(
    const std::vector<std::shared_ptr<AccumulatedRecord>>& records, PlayfabPlayer& player) {
  const auto quests = QuestRecordOf(player);
  if (!quests) return;
  QvGameDataManager* indexes = QvGameDataManager::Instance();
  for (const auto& record : records) {
    if (!record) continue;
    auto& held = quests->accumulatedRecords;
    const auto at = std::find_if(held.begin(), held.end(), [&](const auto& entry) {
      return entry && entry->achievementType == record->achievementType;
    });
    // The cast to void gives both branches of the conditional the same type, since push_back
    // returns nothing.
    at != held.end() ? void(*at = record) : held.push_back(record);
    if (indexes) indexes->accumulatedRecordDict.insert_or_assign(record->achievementType, record);
  }
}

// ---- New marks ---------------------------------------------------------------------------------------------

bool PlayerUtils::IsNewPlayerItemByType(const std::string& itemId, PC::ItemType itemType, PC::GearType gearType,
                                        const PlayfabPlayer& player) {
  switch (itemType) {
    case PC::ItemType::Item:
      return IsNewItem(itemId, player);
    case PC::ItemType::Gear:
      return IsNewGear(itemId, gearType);
    case PC::ItemType::Character:
      return IsNewCharacter(itemId, player);
    default:
      return false;
  }
}

bool PlayerUtils::IsNewItem(const std::string& itemId, const PlayfabPlayer& player) {
  // Tests for the key alone, so a record with amount 0 still counts as held. The answer depends on
  // the moment: it has to be asked before the item is added to the inventory.
  return !player.Inventories().contains(itemId);
}

bool PlayerUtils::IsNewGear(const std::string& gearId, PC::GearType gearType) {
  QvGameDataManager* indexes = QvGameDataManager::Instance();
  // Without the lookup tables nothing is known to be held, so every gear counts as new. With them,
  // a gear is new until its id is present with this very type, so owning another type of the same
  // id doesn't count.
  if (!indexes) return true;
  const auto* group = indexes->gearInstanceInTypeDict.Find(gearId);
  return !group || !group->typeDict.contains(gearType);
}

// The draw's reply is applied before the summary asks, so a drawn character is held by then.
bool PlayerUtils::IsNewCharacter(const std::string& characterId, const PlayfabPlayer& player) {
  return player.Characters().contains(characterId);
}
