// The player-data message: any subset of the player's records, as the backend sends them for the keys
// asked. A list that is absent leaves the held records alone; a present list (even an empty one)
// replaces them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"

namespace Ulmar::Korvex::PlayfabPlayer {

// Three kinds of field say "not sent" in different ways: lists and some scalars are empty
// optionals, single records are null pointers, and plain strings and numbers have only their
// default value. Code that applies the message has to test each field by its own kind.
class PlayerData : public PlayfabCommonDynamicData {
 public:
  struct ThirdPartyAuthInfo {
    std::string customId;
    std::string googlePlayGameServicesId;
    std::string appleSignInId;
    std::string facebookId;
    DESCRIBE_STRUCT(ThirdPartyAuthInfo, customId, googlePlayGameServicesId, appleSignInId, facebookId)
  };

  // Has three states to tell apart: no value, a value holding an empty list, and a value holding
  // records. Test has_value() before size(), since an empty list is still an instruction to clear.
  // The elements are shared pointers, so a holder can keep the same objects without copying them.
  template <class T>
  using Records = std::optional<std::vector<std::shared_ptr<T>>>;

  std::string playerId;
  std::string playerDisplayId;
  std::string playfabMasterId;
  std::shared_ptr<ThirdPartyAuthInfo> thirdPartyAuthInfo;
  std::string playerName;
  // The optional keeps "not sent" apart from a sent false, so a plain truth test on it asks only
  // whether it was sent.
  std::optional<bool> isRenamed;
  Records<UniqueItem> uniqueItem;
  Records<Gear> gear;
  Records<Team> team;
  Records<Character> character;
  std::optional<int32_t> exp;
  // A plain number, unlike exp above: 0 stands both for a sent zero and for a value left out.
  int32_t playerBreakthroughLv = 0;
  Records<Currency> currency;
  Records<Buff> buff;
  Records<Secretary> secretary;
  Records<DungeonCompleted> dungeonCompleted;
  Records<DungeonRunHistory> dungeonRunHistories;
  Records<CurrentDungeon> currentDungeon;
  std::shared_ptr<DispatchMission> dispatchMission;
  Records<Shielder> shielder;
  Records<Mail> mail;
  std::optional<int64_t> lastLoginTimestamp;
  std::optional<int32_t> loginDay;
  Records<LoginBonus> loginBonus;
  Records<Mission> mission;
  Records<Store> store;
  Records<MissionPrimeAccess> missionPrimeAccesses;
  Records<GachaHistory> gachaHistory;
  Records<DungeonHistory> dungeonHistory;
  Records<Inventory> inventory;
  std::shared_ptr<PlayerJournal> playerJournal;
  Records<Mythos> mythos;
  Records<RefreshItemRecord> refreshItemRecords;
  std::shared_ptr<QuestAchievement> questAchievement;
  std::shared_ptr<Tutorial> tutorial;

  std::string ID() const override { return playerId; }
  // Names each data member of the class; a member added above needs its name here too, or the
  // description does not cover it.
  DESCRIBE(PlayerData, PlayfabCommonDynamicData, playerId, playerDisplayId, playfabMasterId, thirdPartyAuthInfo,
           playerName, isRenamed, uniqueItem, gear, team, character, exp, playerBreakthroughLv, currency, buff,
           secretary, dungeonCompleted, dungeonRunHistories, currentDungeon, dispatchMission, shielder, mail,
           lastLoginTimestamp, loginDay, loginBonus, mission, store, missionPrimeAccesses, gachaHistory, dungeonHistory,
           inventory, playerJournal, mythos, refreshItemRecords, questAchievement, tutorial)
};

}  // namespace Ulmar::Korvex::PlayfabPlayer
