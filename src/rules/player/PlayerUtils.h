// The one write path from the backend's replies into the player state, and the player's progress rules.
// The backend is the authority: after a reply the backend client calls these, in its own order, to mirror
// the change locally, and the run-time indexes are kept in step for characters, gears, stage unlocks and
// quests. Records handed in are stored as they are, not copied.
//
// A change that cannot be applied (an entry that must exist and does not, a key already held, a gear or
// mythos text that does not read) is logged and skipped; the other changes of the same reply still apply.
//
// Operations that take a backend reply are templates over the reply's type, so that the rules need not
// know the backend's message records; each reads only the fields its description names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerData.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/general/GameState.h"

class PlayerUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using ModifyType = PC::ModifyType;
  using Pool = GameState::Pool;
  using RewardItem = Ulmar::Korvex::RewardItem;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using Store = Ulmar::Korvex::PlayfabPlayer::Store;
  using RefreshItemRecord = Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord;
  using LoginBonus = Ulmar::Korvex::PlayfabPlayer::LoginBonus;
  using GachaHistory = Ulmar::Korvex::PlayfabPlayer::GachaHistory;
  using DungeonRunHistory = Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory;
  using DispatchMission = Ulmar::Korvex::PlayfabPlayer::DispatchMission;
  using CurrentDispatchMission = DispatchMission::CurrentDispatchMission;
  using QuestAchievement = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;
  using RefreshableRecord = QuestAchievement::RefreshableRecord;
  using AccumulatedRecord = QuestAchievement::AccumulatedRecord;
  using ThirdPartyAuthInfo = Ulmar::Korvex::PlayfabPlayer::PlayerData::ThirdPartyAuthInfo;
  using LvBreakthroughRequirement = Ulmar::Korvex::StaticData::PlayerLvReferenceStaticData::LvBreakthroughRequirement;

  // ---- Amounts: items and currencies ---------------------------------------------------------------------
  // Add and Update create a missing entry; Subtract has no lower bound; Remove deletes a currency.
  // An expiry date above 0 is given to an entry created here.
  static void UpdatePlayerInventortData(const std::string& itemId, int32_t amount, ModifyType modifyType,
                                        int64_t expireDate = 0, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdatePlayerCurrencyData(const std::string& currencyId, int32_t amount, ModifyType modifyType,
                                       int64_t expireDate = 0, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdatePlayerCharacterPiecesAmount(const std::string& characterId, int32_t amount, ModifyType modifyType,
                                                PlayfabPlayer& player = GameState::CurrentPlayer());
  static int64_t GetPlayerTotalNumberOfCrystal(const PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- Characters, gears, mythoses, teams, profile ----------------------------------------------------------
  // A character already held keeps its record and its model.
  static void AddNewCharacter(const std::string& characterId, PlayfabPlayer& player = GameState::CurrentPlayer(),
                              const Pool& pool = GameState::CurrentPool());
  static void AddNewGear(std::shared_ptr<Gear> gear, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void AddNewMythos(std::shared_ptr<Mythos> mythos, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateCharacter(std::shared_ptr<Character> character, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateGear(std::shared_ptr<Gear> gear, PlayfabPlayer& player = GameState::CurrentPlayer());
  // Also takes the gear off every team that equips it (the first listing in each).
  static void RemoveGear(const Gear& gear, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateMythos(std::shared_ptr<Mythos> mythos, PlayfabPlayer& player = GameState::CurrentPlayer());
  // Also takes the mythos off its wearer.
  static void RemoveMythos(const Mythos& mythos, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateTeam(std::shared_ptr<Team> team, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateTeamGearEquip(const std::string& teamId, std::vector<Team::GearEquipped> gearEquippeds,
                                  PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdatePlayerName(std::string playerName, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateThirdPartyAuthInfo(std::shared_ptr<ThirdPartyAuthInfo> thirdPartyAuthInfo,
                                       PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- Reward lines --------------------------------------------------------------------------------------------
  // Applies one granted line by its item type: items and currencies are added `times` times over; a gear
  // or mythos is read from the line's item data and added once; a character is added.
  static void ApplyRewardLine(const RewardItem& line, int32_t times = 1,
                              PlayfabPlayer& player = GameState::CurrentPlayer(),
                              const Pool& pool = GameState::CurrentPool());

  // ---- Store ------------------------------------------------------------------------------------------------
  // Grants a store purchase (the bought item and its gifts); a repeated in-app purchase grants nothing.
  template <class BuyResponse>
  static void HandleBuyItemAndGifts(const BuyResponse& response, int32_t numOfPurchase, bool isNewRequest,
                                    PlayfabPlayer& player = GameState::CurrentPlayer(),
                                    const Pool& pool = GameState::CurrentPool()) {
    std::vector<Gift> gifts;
    for (const auto& gift : Items(response.gifts)) {
      gifts.push_back({Deref(gift).itemId, Deref(gift).itemType, Deref(gift).amount, Deref(gift).extraData});
    }
    GrantPurchase(response.storeId, response.storeItemId, response.extraData, gifts, numOfPurchase, isNewRequest,
                  player, pool);
  }
  // Add or Update the bought count of a store item; the changed entry, or null.
  static Store::StoreItem* UpdatePlayerStoreItemStatusData(const std::string& storeId, const std::string& storeItemId,
                                                           int32_t numOfBought, ModifyType modifyType,
                                                           PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateStoreWhenManualRefresh(const std::string& storeId, int32_t numOfManualRefresh,
                                           PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- Other records ------------------------------------------------------------------------------------------
  static void UpdateRefreshItemRecord(std::shared_ptr<RefreshItemRecord> refreshItemRecord, bool isRemove,
                                      PlayfabPlayer& player = GameState::CurrentPlayer());
  // Adds num products of the recipe and takes num times its materials.
  static void UpdateForgingItemResult(const std::string& forgingId, int32_t num,
                                      PlayfabPlayer& player = GameState::CurrentPlayer(),
                                      const Pool& pool = GameState::CurrentPool());
  static void UpdateLoginBonus(const std::vector<std::shared_ptr<LoginBonus>>& loginBonus,
                               PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateGachaHistroy(std::shared_ptr<GachaHistory> gachaHistory,
                                 PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateClaimedMail(const std::vector<std::string>& mailIds,
                                PlayfabPlayer& player = GameState::CurrentPlayer());
  static void RemoveMail(const std::vector<std::string>& mails, PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateDungeonRunData(std::shared_ptr<DungeonRunHistory> dungeonRunHistory,
                                   PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- Stages ----------------------------------------------------------------------------------------------
  template <class EnterResponse>
  static void UpdateEnterDungeon(std::shared_ptr<EnterResponse> enterDungeonResponse,
                                 PlayfabPlayer& player = GameState::CurrentPlayer()) {
    if (!enterDungeonResponse) return;
    if (AddCurrentDungeon(enterDungeonResponse->dungeonId, enterDungeonResponse->dungeonInstanceId, player)) {
      player.OnEnterDungeon(std::move(enterDungeonResponse));
    }
  }
  // The completion record of a won stage: flags once set stay set; a result without story choices keeps
  // the choices already held.
  template <class FinishResult>
  static void UpdateDungeonCompleteData(const std::string& dungeonID, const FinishResult& finishReult,
                                        PlayfabPlayer& player = GameState::CurrentPlayer()) {
    RecordWin(dungeonID, WinOf(finishReult), player);
  }
  // The unlock flags of the run-time indexes after a won stage.
  template <class FinishResult>
  static void UpdateDungeonUnlockData(const std::string& dungeonID, const FinishResult& finishReult,
                                      const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                      const Pool& pool = GameState::CurrentPool()) {
    if (WinOf(finishReult).won) UnlockAfterWin(dungeonID, player, pool);
  }

  // ---- Dispatch missions ------------------------------------------------------------------------------------
  static void UpdateRefreshedDispatchMission(const DispatchMission& refreshedDispatchMission,
                                             PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateNewDispatchMission(const std::string& oldDispatchMissionInfoId,
                                       const std::string& newDispatchMissionInfoId,
                                       PlayfabPlayer& player = GameState::CurrentPlayer(),
                                       const Pool& pool = GameState::CurrentPool());
  static void UpdateCurrentDispatchMission(const std::string& targetDispatchMissionInfoId,
                                           const std::string& newDispatchMissionInfoId,
                                           PlayfabPlayer& player = GameState::CurrentPlayer(),
                                           const Pool& pool = GameState::CurrentPool());
  // Appends a fresh mission of that info id unless one is already listed.
  static void AddCurrentDispatchMission(const std::string& dispatchMissionInfoId,
                                        PlayfabPlayer& player = GameState::CurrentPlayer(),
                                        const Pool& pool = GameState::CurrentPool());
  static void UpdateCancelDispatchMission(const std::string& dispatchMissionInfoId,
                                          PlayfabPlayer& player = GameState::CurrentPlayer());
  // Fills the Available slots, in the map's order, with the reply's unfinished missions; slots left over
  // keep their mission. Then pays the reply's cost and stores its refresh count. The map is the dispatch
  // screen's, from mission info id to its slot's state (`DispatchMissionListItemController::DispatchMissionState`,
  // a type of the screen that the rules do not see).
  template <class MissionStateMap, class ManualRefreshResponse>
  static void UpdateManualRefreshDispatchMission(const MissionStateMap& missionStateDict,
                                                 const ManualRefreshResponse& response,
                                                 PlayfabPlayer& player = GameState::CurrentPlayer(),
                                                 const Pool& pool = GameState::CurrentPool()) {
    std::vector<std::string> available;
    for (const auto& [infoId, state] : missionStateDict) {
      if (state == std::decay_t<decltype(state)>::Available) available.push_back(infoId);
    }
    std::vector<std::string> fresh;
    for (const auto& mission : Items(response.manualRefreshedMissions)) {
      if (!Deref(mission).completeDate) fresh.push_back(Deref(mission).dispatchMissionInfoId);
    }
    std::vector<std::pair<std::string, int64_t>> cost;
    for (const auto& line : Items(response.cost)) cost.emplace_back(Deref(line).currencyId, Deref(line).amount);
    ApplyManualDispatchRefresh(available, fresh, cost, response.numOfManualRefresh, player, pool);
  }

  // ---- Player level -------------------------------------------------------------------------------------------
  static int GetPlayerLv(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                         const Pool& pool = GameState::CurrentPool());
  static int GetPlayerTotalExp(const PlayfabPlayer& player = GameState::CurrentPlayer());
  // Total experience at which a level starts: ceil(cap x ((level - 1) / (maxLv - 1))^2) in 32-bit floats.
  static int32_t LevelStartExp(int level, int maxLv);
  // Where the current level starts (0 below level 2) and where the next one starts.
  static int GetPreviousLvExp(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                              const Pool& pool = GameState::CurrentPool());
  static int GetCurrentLvExp(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                             const Pool& pool = GameState::CurrentPool());
  static int GetPlayerExpInCurrentLevel(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                        const Pool& pool = GameState::CurrentPool());
  // The experience span of the current level.
  static int GetNextLvExp(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                          const Pool& pool = GameState::CurrentPool());
  static bool IsReachMaxLvOrLvCap(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                  const Pool& pool = GameState::CurrentPool());
  // The requirement of the next level-cap raise, or nothing when none is left.
  static const LvBreakthroughRequirement* GetCurLvBreakthroughRequirement(const PlayfabPlayer* player,
                                                                          const Pool* pool);
  static const LvBreakthroughRequirement* GetCurLvBreakthroughRequirement();
  static bool CheckEnoughLvBreakthroughResource(const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                                const Pool& pool = GameState::CurrentPool());

  // ---- Quest records --------------------------------------------------------------------------------------------
  static void UpdateQuestAchievementRefreshableRecord(const std::vector<std::shared_ptr<RefreshableRecord>>& records,
                                                      PC::QuestType questType,
                                                      PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateQuestBonusPoint(PC::QuestType questType, int32_t point, ModifyType modifyType,
                                    PlayfabPlayer& player = GameState::CurrentPlayer());
  static void UpdateQuestBonusPoint(const std::string& questId, int32_t point, ModifyType modifyType,
                                    PlayfabPlayer& player = GameState::CurrentPlayer(),
                                    const Pool& pool = GameState::CurrentPool());
  // Replaces or appends each record by kind, in the player's records and in the index the screens read.
  static void UpdateQuestAchievementAccumulatedRecord(const std::vector<std::shared_ptr<AccumulatedRecord>>& records,
                                                      PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- New marks on drawn rewards -----------------------------------------------------------------------------
  static bool IsNewPlayerItemByType(const std::string& itemId, PC::ItemType itemType, PC::GearType gearType,
                                    const PlayfabPlayer& player = GameState::CurrentPlayer());
  static bool IsNewItem(const std::string& itemId, const PlayfabPlayer& player = GameState::CurrentPlayer());
  static bool IsNewGear(const std::string& gearId, PC::GearType gearType);
  static bool IsNewCharacter(const std::string& characterId, const PlayfabPlayer& player = GameState::CurrentPlayer());

 private:
  struct Gift {
    std::string itemId;
    PC::ItemType itemType;
    int32_t amount;
    std::string extraData;
  };
  struct Win {
    bool won = false;
    bool normal = false, oneStar = false, twoStars = false, threeStars = false;
    std::optional<std::vector<std::string>> chosenStoryLines;
  };

  template <class T>
  static const T& Deref(const T& value) {
    return value;
  }
  template <class T>
  static const T& Deref(const std::shared_ptr<T>& value) {
    return *value;
  }
  template <class List>
  static const List& Items(const List& list) {
    return list;
  }
  template <class List>
  static const List& Items(const std::optional<List>& list) {
    static const List none;
    return list ? *list : none;
  }
  template <class List>
  static const List& Items(const std::shared_ptr<List>& list) {
    static const List none;
    return list ? *list : none;
  }
  template <class FinishResult>
  static Win WinOf(const FinishResult& result) {
    Win win;
    win.won = result.dungeonResult == PC::DungeonResult::win;
    win.normal = result.normalOneTimeRewarded;
    win.oneStar = result.achievement1Achieved;
    win.twoStars = result.achievement2Achieved;
    win.threeStars = result.achievement3Achieved;
    if (result.chosenStoryLines) win.chosenStoryLines = std::vector<std::string>(*result.chosenStoryLines);
    return win;
  }

  static void GrantPurchase(const std::string& storeId, const std::string& storeItemId, const std::string& extraData,
                            const std::vector<Gift>& gifts, int32_t numOfPurchase, bool isNewRequest,
                            PlayfabPlayer& player, const Pool& pool);
  static bool AddCurrentDungeon(const std::string& dungeonId, const std::string& instanceId, PlayfabPlayer& player);
  static void RecordWin(const std::string& dungeonID, const Win& win, PlayfabPlayer& player);
  static void UnlockAfterWin(const std::string& dungeonID, const PlayfabPlayer& player, const Pool& pool);
  // The Available slots' mission info ids, in the map's order.
  static void ApplyManualDispatchRefresh(const std::vector<std::string>& availableMissionInfoIds,
                                         const std::vector<std::string>& freshMissionIds,
                                         const std::vector<std::pair<std::string, int64_t>>& cost,
                                         std::optional<int32_t> numOfManualRefresh, PlayfabPlayer& player,
                                         const Pool& pool);
};
