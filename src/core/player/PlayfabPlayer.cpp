/*
 * Fills, empties and reads the client's player state. SetPlayerData merges a whole message and
 * hands each record list to LoadList, which rebuilds one map, while the four store methods adjust
 * the stores map record by record. Maps hold shared pointers to the records they are given, not
 * copies. Lv and LvRaw work the level out from exp and a static-data pool on each call, so there
 * is no stored level to keep in step.
 */
#include "core/player/PlayfabPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/player/GameDataRoot.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace {

namespace Records = Ulmar::Korvex::PlayfabPlayer;
using Ulmar::Korvex::PlayfabConstants;

// Empties the map and adds the list's records under their keys; a repeated key keeps the first record.
// A record without its key (a key absent from the text reads as empty) cannot be stored and stops the merge.
template <class T>
void LoadList(PlayfabPlayer::RecordMap<T>& map, const std::vector<std::shared_ptr<T>>& list) {
  // Cleared before the entries are checked, so a throw below leaves the map with just the records
  // that came before the bad one.
  map.clear();
  for (const auto& record : list) {
    if (!record) throw std::invalid_argument("a " + std::string(T::StaticType().name) + " list holds no record");
    const std::string key = record->ID();
    if (key.empty()) throw std::invalid_argument("a " + std::string(T::StaticType().name) + " record has no key");
    if (!map.try_emplace(key, record).second) {
      engine::Log::Warning(engine::Format("Unable to add {0}, type : {1}", key, std::string(T::StaticType().name)));
    }
  }
}

// An absent list leaves the map alone; a list that is present but empty clears it.
template <class T>
void LoadListWhenPresent(PlayfabPlayer::RecordMap<T>& map, const std::optional<std::vector<std::shared_ptr<T>>>& list) {
  if (list) LoadList(map, *list);
}

// Empty text counts as not given, so a message cannot blank a string that is already held.
void CopyWhenGiven(std::string& target, const std::string& text) {
  if (!text.empty()) target = text;
}

const std::string kStoreTypeName = "Ulmar.Korvex.PlayfabPlayer.Store";

}  // namespace

// Fields merge in the order written, with no rollback: a bad gear record throws after the identity
// strings and unique items have changed, while teams and everything below keep their old content.
void PlayfabPlayer::SetPlayerData(Records::PlayerData& data) {
  CopyWhenGiven(playerId, data.playerId);
  CopyWhenGiven(playfabMasterId, data.playfabMasterId);
  CopyWhenGiven(playerName, data.playerName);
  CopyWhenGiven(playerDisplayId, data.playerDisplayId);
  if (data.thirdPartyAuthInfo) thirdPartyAuthInfo = data.thirdPartyAuthInfo;
  LoadListWhenPresent(uniqueItems, data.uniqueItem);
  LoadListWhenPresent(gears, data.gear);
  LoadListWhenPresent(teams, data.team);
  LoadListWhenPresent(characters, data.character);
  // Numbers are tested for presence, not value, so a sent 0 does overwrite, unlike an empty
  // string.
  if (data.exp) exp = *data.exp;
  LoadListWhenPresent(currencies, data.currency);
  LoadListWhenPresent(buffs, data.buff);
  LoadListWhenPresent(secretaries, data.secretary);
  LoadListWhenPresent(dungeonCompleteds, data.dungeonCompleted);
  LoadListWhenPresent(dungeonRunHistories, data.dungeonRunHistories);
  LoadListWhenPresent(currentDungeons, data.currentDungeon);
  if (data.dispatchMission) dispatchMission = data.dispatchMission;
  LoadListWhenPresent(shielders, data.shielder);
  LoadListWhenPresent(mails, data.mail);
  if (data.lastLoginTimestamp) lastLoginTimestamp = *data.lastLoginTimestamp;
  if (data.loginDay) loginDay = *data.loginDay;
  LoadListWhenPresent(loginBonus, data.loginBonus);
  LoadListWhenPresent(missions, data.mission);
  LoadListWhenPresent(stores, data.store);
  LoadListWhenPresent(missionPrimeAccess, data.missionPrimeAccesses);
  LoadListWhenPresent(gachaHistories, data.gachaHistory);
  LoadListWhenPresent(dungeonHistories, data.dungeonHistory);
  LoadListWhenPresent(inventories, data.inventory);
  LoadListWhenPresent(mythoses, data.mythos);
  LoadListWhenPresent(refreshItemRecords, data.refreshItemRecords);
  if (data.isRenamed) isRenamed = *data.isRenamed;
  // A partial message (the gacha history alone) must not wipe the quest progress: the held record stays,
  // and an empty one is made only when neither the message nor the state has one.
  if (data.questAchievement) {
    _questAchievement = data.questAchievement;
  } else if (!_questAchievement) {
    _questAchievement = std::make_shared<Records::QuestAchievement>();
  }
  if (data.tutorial) tutorial = data.tutorial;
}

void PlayfabPlayer::ResetData() {
  isRenamed = false;
  thirdPartyAuthInfo.reset();
  playerName.clear();
  playerId.clear();
  playerDisplayId.clear();
  playfabMasterId.clear();
  exp = 0;
  lastExp = 0;
  lastLoginTimestamp = 0;
  loginDay = 0;
  // Null from here on, whereas a new PlayfabPlayer starts with a default-made DispatchMission;
  // readers must allow for both.
  dispatchMission.reset();
  // QuestAchievement() then returns null until a merge gets as far as installing the message's
  // record or an empty one.
  _questAchievement.reset();
  tutorial.reset();
  uniqueItems.clear();
  gears.clear();
  teams.clear();
  characters.clear();
  currencies.clear();
  buffs.clear();
  secretaries.clear();
  dungeonCompleteds.clear();
  currentDungeons.clear();
  shielders.clear();
  mails.clear();
  loginBonus.clear();
  missions.clear();
  stores.clear();
  missionPrimeAccess.clear();
  gachaHistories.clear();
  dungeonHistories.clear();
  inventories.clear();
  mythoses.clear();
  dungeonRunHistories.clear();
}

int32_t PlayfabPlayer::LvRaw(const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& pool) const {
  const auto& levels = pool.StaticPlayerLvReferences();
  const int32_t maxLv = levels ? levels->maxLv : 0;
  // The level grows with the square root of the experience. With maxLv 100 and a quarter of the
  // cap, the share is 0.5, 0.5 * 99 is 49.5, and the result is 50. No experience gives 0, which Lv
  // lifts to 1.
  const float share = std::sqrt(static_cast<float>(exp) / PlayfabConstants::PlayerExpCap);
  return static_cast<int32_t>(std::ceil(share * static_cast<float>(maxLv - 1)));
}

int32_t PlayfabPlayer::Lv(const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& pool) const {
  const auto& levels = pool.StaticPlayerLvReferences();
  const int32_t maxLv = levels ? levels->maxLv : 0;
  // The upper bound is applied last, so without a level table, where maxLv is 0, the result is 0
  // and not 1. std::clamp would not do here, as it requires the low bound not to exceed the high
  // one.
  return std::min(std::max(LvRaw(pool), 1), maxLv);
}

int32_t PlayfabPlayer::LvRaw() const {
  if (const auto* pool = Ulmar::Korvex::GameDataRoot::Pool()) return LvRaw(*pool);
  // The temporary pool lives until the return expression is done, long enough for the reference
  // passed on.
  return LvRaw(Ulmar::Korvex::StaticData::PlayfabStaticDataPool());
}

int32_t PlayfabPlayer::Lv() const {
  if (const auto* pool = Ulmar::Korvex::GameDataRoot::Pool()) return Lv(*pool);
  return Lv(Ulmar::Korvex::StaticData::PlayfabStaticDataPool());
}

// A store already held is the normal case here, so it keeps its object and nothing is logged. The
// store methods key by storeId while LoadList keys by ID(); the two must agree for merged stores
// to be found.
void PlayfabPlayer::AddNoChangeStores(const List<Records::Store>& list) {
  for (const auto& store : list) {
    if (store) stores.try_emplace(store->storeId, store);
  }
}

void PlayfabPlayer::AddNewStore(const List<Records::Store>& list) {
  for (const auto& store : list) {
    if (!store) continue;
    if (!stores.try_emplace(store->storeId, store).second) {
      engine::Log::Warning(engine::Format("Unable to add {0}, type : {1}", store->storeId, kStoreTypeName));
    }
  }
}

void PlayfabPlayer::UpdateRefreshedStore(const List<Records::Store>& list) {
  for (const auto& store : list) {
    if (!store) continue;
    // Replaces the pointer, not the object's contents, so a holder of the old store goes on seeing
    // the old values.
    if (auto* held = stores.Find(store->storeId)) {
      *held = store;
    } else {
      engine::Log::Warning("Unable to update " + store->storeId);
    }
  }
}

// Matches by storeId alone and ignores the other fields. Because it runs last, a store listed both
// as refreshed and as expired ends up removed.
void PlayfabPlayer::RemoveExpiredStore(const List<Records::Store>& list) {
  for (const auto& store : list) {
    if (!store) continue;
    if (!stores.erase(store->storeId)) engine::Log::Warning("Unable to remove " + store->storeId);
  }
}
