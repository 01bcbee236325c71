// The client's copy of the player's state: identity, experience and one map per kind of player record,
// each keyed by the record's ID. Filled by merging player-data messages, changed record by record by the
// write path that applies the backend's replies, and emptied when the game initialises again. Records
// are shared: a reply replaces the object in the map while screens may still hold the old one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayerData.h"
#include "core/player/PlayerRecords.h"
#include "platform/reflect/OrderedMap.h"

namespace Ulmar::Korvex {
struct EnterDungeonResponse;
namespace StaticData {
class PlayfabStaticDataPool;
}
}  // namespace Ulmar::Korvex

class PlayfabPlayer {
 public:
  template <class T>
  using RecordMap = engine::OrderedMap<std::string, std::shared_ptr<T>>;
  using Message = Ulmar::Korvex::PlayfabPlayer::PlayerData;
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;

  // Merges a player-data message: what it holds replaces what the state holds, the rest stays.
  // Throws std::invalid_argument at a list entry that holds no record; what was merged before it stays.
  void SetPlayerData(Ulmar::Korvex::PlayfabPlayer::PlayerData& data);
  // Empties the state for a new game initialisation; the refresh-item records, the level-cap raises and
  // the last entered stage stay.
  void ResetData();

  // The player level reached by the experience, unbounded, and held to 1..maxLv.
  int32_t LvRaw() const;
  int32_t Lv() const;
  // Both against an explicit level table.
  int32_t LvRaw(const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& pool) const;
  int32_t Lv(const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& pool) const;

  // Keeps the reply of the stage entered last.
  void OnEnterDungeon(std::shared_ptr<Ulmar::Korvex::EnterDungeonResponse> reply) { curDungeon = std::move(reply); }

  // The four store lists of a shop refresh, applied in this order.
  void AddNoChangeStores(const List<Ulmar::Korvex::PlayfabPlayer::Store>& stores);
  void AddNewStore(const List<Ulmar::Korvex::PlayfabPlayer::Store>& stores);
  void UpdateRefreshedStore(const List<Ulmar::Korvex::PlayfabPlayer::Store>& stores);
  void RemoveExpiredStore(const List<Ulmar::Korvex::PlayfabPlayer::Store>& stores);

  const std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::QuestAchievement>& QuestAchievement() const {
    return _questAchievement;
  }

  std::string playerId;
  std::string playerDisplayId;
  // The backend's own account id.
  std::string playfabMasterId;
  std::shared_ptr<Message::ThirdPartyAuthInfo> thirdPartyAuthInfo;
  std::string playerName;
  bool isRenamed = false;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::UniqueItem> uniqueItems;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Gear> gears;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Team> teams;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Character> characters;
  int32_t exp = 0;
  // The experience before the last experience reward.
  int32_t lastExp = 0;
  // Level-cap raises done.
  int32_t playerLvBreakthrough = 0;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Currency> currencies;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Buff> buffs;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Secretary> secretaries;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonCompleted> dungeonCompleteds;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::CurrentDungeon> currentDungeons;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory> dungeonRunHistories;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::DispatchMission> dispatchMission =
      std::make_shared<Ulmar::Korvex::PlayfabPlayer::DispatchMission>();
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Shielder> shielders;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Mail> mails;
  int64_t lastLoginTimestamp = 0;
  int32_t loginDay = 0;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::LoginBonus> loginBonus;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Mission> missions;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Store> stores;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::MissionPrimeAccess> missionPrimeAccess;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::GachaHistory> gachaHistories;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonHistory> dungeonHistories;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Inventory> inventories;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::Mythos> mythoses;
  RecordMap<Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord> refreshItemRecords;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Tutorial> tutorial;
  // The reply of the stage entered last.
  std::shared_ptr<Ulmar::Korvex::EnterDungeonResponse> curDungeon;

 private:
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::QuestAchievement> _questAchievement;
};
