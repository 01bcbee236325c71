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

// A value with a getter and a setter: the live value, for reading and for replacing.
#define KX_PLAYER_PROPERTY(Type, Name, field) \
  const Type& Name() const {                  \
    return field;                             \
  }                                           \
  Type& Name() {                              \
    return field;                             \
  }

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

  // Every value and map of the state, read and, by the write path, changed through these.
  KX_PLAYER_PROPERTY(std::string, PlayerId, playerId)
  KX_PLAYER_PROPERTY(std::string, PlayerDisplayId, playerDisplayId)
  KX_PLAYER_PROPERTY(std::string, PlayfabMasterId, playfabMasterId)
  KX_PLAYER_PROPERTY(std::shared_ptr<Message::ThirdPartyAuthInfo>, ThirdPartyAuthInfo, thirdPartyAuthInfo)
  KX_PLAYER_PROPERTY(std::string, PlayerName, playerName)
  KX_PLAYER_PROPERTY(bool, IsRenamed, isRenamed)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::UniqueItem>, UniqueItems, uniqueItems)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Gear>, Gears, gears)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Team>, Teams, teams)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Character>, Characters, characters)
  KX_PLAYER_PROPERTY(int32_t, Exp, exp)
  KX_PLAYER_PROPERTY(int32_t, LastExp, lastExp)
  KX_PLAYER_PROPERTY(int32_t, PlayerLvBreakthrough, playerLvBreakthrough)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Currency>, Currencies, currencies)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Buff>, Buffs, buffs)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Secretary>, Secretaries, secretaries)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonCompleted>, DungeonCompleteds, dungeonCompleteds)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::CurrentDungeon>, CurrentDungeons, currentDungeons)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory>, DungeonRunHistories,
                     dungeonRunHistories)
  KX_PLAYER_PROPERTY(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::DispatchMission>, DispatchMission, dispatchMission)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Shielder>, Shielders, shielders)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Mail>, Mails, mails)
  KX_PLAYER_PROPERTY(int64_t, LastLoginTimestamp, lastLoginTimestamp)
  KX_PLAYER_PROPERTY(int32_t, LoginDay, loginDay)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::LoginBonus>, LoginBonus, loginBonus)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Mission>, Missions, missions)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Store>, Stores, stores)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::MissionPrimeAccess>, MissionPrimeAccess,
                     missionPrimeAccess)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::GachaHistory>, GachaHistories, gachaHistories)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::DungeonHistory>, DungeonHistories, dungeonHistories)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Inventory>, Inventories, inventories)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::Mythos>, Mythoses, mythoses)
  KX_PLAYER_PROPERTY(RecordMap<Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord>, RefreshItemRecords, refreshItemRecords)
  const std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::QuestAchievement>& QuestAchievement() const {
    return _questAchievement;
  }
  KX_PLAYER_PROPERTY(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Tutorial>, Tutorial, tutorial)

 private:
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
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::QuestAchievement> _questAchievement;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Tutorial> tutorial;

 public:
  // The reply of the stage entered last: its property has the field's own name, so the field is it.
  std::shared_ptr<Ulmar::Korvex::EnterDungeonResponse> curDungeon;
};

#undef KX_PLAYER_PROPERTY
