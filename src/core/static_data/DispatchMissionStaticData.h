// The dispatch-mission board's rules (single object) and the missions it offers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// Describes the mission board in one object and each mission in a record of its own. The board
// groups mission ids by mission type, and an id leads to the record whose _UID equals it, where
// the duration and rewards are. The link is plain text that nothing here checks, so a lookup can
// fail.
class DispatchMissionStaticData : public PlayfabCommonStaticData {
 public:
  struct DispatchMissionInfo {
    std::string dispatchMissionType;
    // Holds several ids despite its singular name; the list may be empty.
    std::vector<std::string> dispatchMissionInfoId;
    DESCRIBE_STRUCT(DispatchMissionInfo, dispatchMissionType, dispatchMissionInfoId)
  };

  bool useGeneralList = false;
  std::string generalDispatchMissionType;
  std::vector<std::string> dispatchMissionType;
  std::vector<DispatchMissionInfo> missionInfos;
  int32_t numOfMissionOfEachClass = 0;
  // Missions that may run at once.
  int32_t maxDispatchMissionExecute = 0;
  int32_t minTeamMember = 0;
  int32_t maxTeamMember = 0;
  int32_t maxTeamDispatch = 0;
  bool autoFillSupportCharacter = false;
  bool allowSameCharacterInDifferentMissions = false;
  bool willAutoRefresh = false;
  // Independent of the flag above: a filled list can stand beside a false willAutoRefresh, so read
  // both.
  std::vector<int32_t> autoRefreshWhen;
  bool canManualRefresh = false;
  // No value and a limit of 0 are different states; check that a value is present before reading
  // it.
  std::optional<int32_t> manualRefreshLimit;
  // Currency and cost of each manual refresh, in order.
  std::vector<std::string> currencyIdForManualRefresh;
  // Paired by index with the currency list. With currencies {A, B} and costs {50, 100}, the second
  // refresh costs 100 of B. Nothing keeps the lengths equal, so check the index against both
  // lists.
  std::vector<int32_t> costForManualRefresh;

  DESCRIBE(DispatchMissionStaticData, PlayfabCommonStaticData, useGeneralList, generalDispatchMissionType,
           dispatchMissionType, missionInfos, numOfMissionOfEachClass, maxDispatchMissionExecute, minTeamMember,
           maxTeamMember, maxTeamDispatch, autoFillSupportCharacter, allowSameCharacterInDifferentMissions,
           willAutoRefresh, autoRefreshWhen, canManualRefresh, manualRefreshLimit, currencyIdForManualRefresh,
           costForManualRefresh)
};

class DispatchMissionInfoStaticData : public PlayfabCommonStaticData {
 public:
  struct Reward {
    std::string itemId;
    PlayfabConstants::ItemType itemType = PlayfabConstants::ItemType::None;
    int32_t amount = 0;
    DESCRIBE_STRUCT(Reward, itemId, itemType, amount)
  };
  // The bonus is held by pointer, unlike the normal rewards, so test it for null first. Copies of
  // this struct share the same bonus object.
  struct PreferCharacter {
    std::string characterId;
    // Extra reward when that character is sent; absent unless the table gives one.
    std::shared_ptr<Reward> bonusReward;
    DESCRIBE_STRUCT(PreferCharacter, characterId, bonusReward)
  };

  std::string dispatchMissionInfoId;
  std::string dispatchMissionType;
  // Whole hours only: a mission of 90 minutes cannot be expressed.
  int32_t hourRequired = 0;
  std::vector<Reward> normalReward;
  std::vector<PreferCharacter> preferCharacters;

  std::string _UID() const override { return dispatchMissionInfoId; }
  DESCRIBE(DispatchMissionInfoStaticData, PlayfabCommonStaticData, dispatchMissionInfoId, dispatchMissionType,
           hourRequired, normalReward, preferCharacters)
};

}  // namespace Ulmar::Korvex::StaticData
