// The records of the player's progress that the backend keeps and the client mirrors: one class per kind,
// each stored in the player state under its key (ID). Field names are the JSON keys. The same records
// travel in the player-data message and inside the backend's replies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayfabCommonDynamicData.h"

namespace Ulmar::Korvex::StaticData {
// Declared only, since Mythos merely holds a shared pointer to it. Code that reads its members, as
// the level computation does, must include the full definition.
class MythosStaticData;
}

namespace Ulmar::Korvex {

// One drawn line of a gacha reply; the backend's GachaResponse names it Result.
struct GachaResponseResult {
  std::string itemId;
  PlayfabConstants::ItemType itemType = PlayfabConstants::ItemType::None;
  int32_t amount = 0;
  // Starts as main, so a line without this field counts as a main reward.
  PlayfabConstants::GachaRewardType rewardType = PlayfabConstants::GachaRewardType::main;
  int32_t tier = 0;
  std::string message;
  // The JSON text of a new mythos record, for a mythos drawn.
  std::string additionalData;

  DESCRIBE_STRUCT(GachaResponseResult, itemId, itemType, amount, rewardType, tier, message, additionalData)
};

}  // namespace Ulmar::Korvex

namespace Ulmar::Korvex::PlayfabPlayer {

using PC = PlayfabConstants;

// Keyed by itemId although it also carries an instance id, so two instances of the same item share
// one key.
class UniqueItem : public PlayfabCommonDynamicData {
 public:
  std::string itemId;
  std::string itemInstanceId;
  std::string itemType;
  int32_t amount = 0;
  int64_t expireDate = 0;

  std::string ID() const override { return itemId; }
  DESCRIBE(UniqueItem, PlayfabCommonDynamicData, itemId, itemInstanceId, itemType, amount, expireDate)
};

// Keyed by instance, so two pieces with the same gearId are separate records. The record holds
// only level, rarity and which stats it has; the numbers come from the static table through the
// getters below.
class Gear : public PlayfabCommonDynamicData {
 public:
  // Holds a stat and a position rather than a value, so a change of the static table changes the
  // value of gear already owned.
  struct SubStats {
    PC::GearStatsType stats = PC::GearStatsType::hp;
    // Position in that stat's value list.
    int32_t valLv = 0;
    DESCRIBE_STRUCT(SubStats, stats, valLv)
  };

  std::string instanceId;
  std::string gearId;
  std::string gearSetId;
  PC::GearType gearType = PC::GearType::sword;
  // Both 0 and 1 count as the base level for the main stat.
  int32_t lv = 0;
  int32_t exp = 0;
  PC::Rarity rarity = PC::Rarity::C;
  bool locked = false;
  bool pinned = false;
  // Its number is used directly as the position in the table's row for the rarity, so the enum's
  // order and the table's order must agree.
  PC::GearStatsType mainStats = PC::GearStatsType::hp;
  std::vector<SubStats> subStats;

  std::string ID() const override { return instanceId; }
  // gearId, "_" and the number of gearType.
  std::string TypeID() const;
  // The main stat's value at the gear's level; -1 when the gear-stats table has no value for it.
  float GetGearMainStatsVal() const;
  // Each sub-stat with its value, in order; nothing when the gear-stats table has no details for the
  // gear's rarity. A sub-stat whose value the table lacks is left out.
  std::optional<std::vector<std::pair<SubStats, float>>> GetGearSubStatsVal() const;

  DESCRIBE(Gear, PlayfabCommonDynamicData, instanceId, gearId, gearSetId, gearType, lv, exp, rarity, locked, pinned,
           mainStats, subStats)
};

// Who stands where and what is worn where are two separate lists, joined only by the position
// number. Moving a character to another position leaves the gear at the old one unless
// equippedGearList is changed as well: with "a" at 1 and "b" at 2, swapping only the formation
// gives each the other's gear.
class Team : public PlayfabCommonDynamicData {
 public:
  struct Formation {
    Formation() = default;
    Formation(std::string id, int32_t pos) : characterId(std::move(id)), position(pos) {}
    std::string characterId;
    // A number to match on, not an index into formation; the list may be in another order or have
    // gaps.
    int32_t position = 0;
    DESCRIBE_STRUCT(Formation, characterId, position)
  };
  // Belongs to a position, so it names no character; compare the entry of the same name in
  // Character.
  struct GearEquipped {
    int32_t pos = 0;
    std::string gearInstanceId;
    // Kept beside the instance id so that a slot can be found by type without looking up the gear
    // record.
    PC::GearType gearType = PC::GearType::sword;
    DESCRIBE_STRUCT(GearEquipped, pos, gearInstanceId, gearType)
  };

  std::string teamId;
  std::string teamName;
  std::vector<Formation> formation;
  std::vector<GearEquipped> equippedGearList;

  std::string ID() const override { return teamId; }
  // The gear instance ids equipped at a team position, in list order.
  std::vector<std::string> GetEquippedGearIDs(int32_t pos) const;
  // Null when no entry matches, for this overload and the next; the overloads differ only in what
  // they match, the position number or the character id.
  Formation* GetFormation(int32_t pos);
  Formation* GetFormation(const std::string& characterId);
  // Null when nothing of that type is worn at the position.
  GearEquipped* GetGear(int32_t pos, PC::GearType gearType);
  // The character at the position where the gear is equipped; nothing when the gear is not equipped or
  // nobody stands there.
  std::optional<std::string> GetCharacterIdOfGearEquipped(const std::string& gearInstanceId) const;

  DESCRIBE(Team, PlayfabCommonDynamicData, teamId, teamName, formation, equippedGearList)
};

// Keyed by characterId, so there is one key per character. Its own gear is listed with instance
// ids, separately from the gear that a Team keeps for its positions; changing one list does not
// touch the other.
class Character : public PlayfabCommonDynamicData {
 public:
  struct SkillData {
    SkillData() = default;
    // The parameters bear the members' names: in each initialiser the name outside the brackets is
    // the member and the one inside is the parameter.
    SkillData(std::string skillId, int32_t lv) : skillId(std::move(skillId)), lv(lv) {}
    std::string skillId;
    int32_t lv = 0;
    DESCRIBE_STRUCT(SkillData, skillId, lv)
  };
  // Has no position, since it belongs to this character, and holds the type as a plain number.
  // Comparing it with a PC::GearType needs a cast.
  struct GearEquipped {
    std::string gearInstanceId;
    // A GearType number.
    int32_t gearType = 0;
    DESCRIBE_STRUCT(GearEquipped, gearInstanceId, gearType)
  };
  // The mind slots unlocked and switched off.
  struct ClassPotential {
    ClassPotential() = default;
    // The argument is ignored: the result equals a default-built object, with both lists empty.
    // The constructor is explicit, so a bare number does not turn into a ClassPotential by
    // accident.
    explicit ClassPotential(int32_t /*level*/) {}
    std::vector<int32_t> unlockList;
    std::vector<int32_t> disableIndex;
    DESCRIBE_STRUCT(ClassPotential, unlockList, disableIndex)
  };

  std::string characterId;
  int32_t exp = 0;
  int32_t breakThroughLevel = 0;
  int32_t breakThroughStage = 0;
  int32_t rarityBreakThroughLevel = 0;
  // A skill missing from this list is not an error: GetSkillLevel reads it as level 1.
  std::vector<SkillData> skillData;
  std::vector<GearEquipped> gearEquipped;
  std::vector<std::string> skinUnlocked;
  // Instance id of the equipped mythos.
  std::string mythosEquiped;
  // GetSkillLevel does not read this; its upper bound is 5 whatever is held here.
  int32_t skillExtraMaxLevel = 0;
  std::string currenctSkinId;
  int32_t friendship = 0;
  // Absent until given.
  std::shared_ptr<ClassPotential> classPotential;

  std::string ID() const override { return characterId; }
  // The level of a skill, held to 1..5; 1 for a skill the character lacks.
  int32_t GetSkillLevel(const std::string& skillId) const;
  // The part of the id between the first and the second "_" (the whole id when it has no "_").
  std::string GetCharacerMainId() const;
  // The first equipped gear of a GearType number, or null.
  bool TryGetGaerEquipped(int32_t gearType, GearEquipped*& entry);

  DESCRIBE(Character, PlayfabCommonDynamicData, characterId, exp, breakThroughLevel, breakThroughStage,
           rarityBreakThroughLevel, skillData, gearEquipped, skinUnlocked, mythosEquiped, skillExtraMaxLevel,
           currenctSkinId, friendship, classPotential)
};

// The amount has 64 bits, while the Inventory amount has 32. Passing it through an int32_t would
// lose any amount above 2,147,483,647.
class Currency : public PlayfabCommonDynamicData {
 public:
  std::string currencyId;
  int64_t amount = 0;
  int64_t expireDate = 0;

  std::string ID() const override { return currencyId; }
  DESCRIBE(Currency, PlayfabCommonDynamicData, currencyId, amount, expireDate)
};

// Keyed by buffId, so two buffs with the same id cannot be told apart by key, even with different
// values or expiry dates.
class Buff : public PlayfabCommonDynamicData {
 public:
  std::string buffId;
  float effectValue = 0;
  int64_t expireDate = 0;

  std::string ID() const override { return buffId; }
  DESCRIBE(Buff, PlayfabCommonDynamicData, buffId, effectValue, expireDate)
};

// The key is the character, so choosing another character yields a record with another key, not a
// new value under the old one.
class Secretary : public PlayfabCommonDynamicData {
 public:
  std::string characterId;
  std::string skinId;

  std::string ID() const override { return characterId; }
  DESCRIBE(Secretary, PlayfabCommonDynamicData, characterId, skinId)
};

// Four separate flags, with none derived from another: setting the three-star flag does not set
// the lower ones, so code that grants several rewards must set each.
class DungeonCompleted : public PlayfabCommonDynamicData {
 public:
  std::string dungeonId;
  bool threeStarOneTimeRewarded = false;
  bool twoStarOneTimeRewarded = false;
  bool oneStarOneTimeRewarded = false;
  bool normalOneTimeRewarded = false;
  int64_t completeDate = 0;
  std::vector<std::string> chosenStoryLine;

  std::string ID() const override { return dungeonId; }
  DESCRIBE(DungeonCompleted, PlayfabCommonDynamicData, dungeonId, threeStarOneTimeRewarded, twoStarOneTimeRewarded,
           oneStarOneTimeRewarded, normalOneTimeRewarded, completeDate, chosenStoryLine)
};

// One record per dungeon group, with its stages held by value inside. Scores exist both here and
// in each stage, and nothing in these classes keeps the two in step.
class DungeonRunHistory : public PlayfabCommonDynamicData {
 public:
  struct DungeonRunStage {
    std::string dungeonId;
    int32_t stage = 0;
    bool clear = false;
    int32_t personalBestScore = 0;
    int32_t currentScore = 0;
    // Null by default. Copying a stage copies only the pointer, so both copies then share one
    // completion record and a write through either is seen in both.
    std::shared_ptr<DungeonCompleted> dungeonCompleted;
    DESCRIBE_STRUCT(DungeonRunStage, dungeonId, stage, clear, personalBestScore, currentScore, dungeonCompleted)
  };

  std::string dungeonGroupId;
  PC::DungeonType dungeonType = PC::DungeonType::MainQuest;
  int32_t personalBestScore = 0;
  int32_t currentScore = 0;
  int32_t currentStage = 0;
  int32_t clearCount = 0;
  std::vector<DungeonRunStage> dungeonRunStages;

  std::string ID() const override { return dungeonGroupId; }
  DESCRIBE(DungeonRunHistory, PlayfabCommonDynamicData, dungeonGroupId, dungeonType, personalBestScore, currentScore,
           currentStage, clearCount, dungeonRunStages)
};

// Keyed by the run's instance id, so two runs of the same dungeon have different keys, in contrast
// to DungeonHistory below.
class CurrentDungeon : public PlayfabCommonDynamicData {
 public:
  std::string dungeonId;
  // A pointer to a whole team record, null by default; check it before use. A copy of this record
  // shares the same team object.
  std::shared_ptr<Team> team;
  int64_t enterDate = 0;
  std::string instanceId;

  std::string ID() const override { return instanceId; }
  DESCRIBE(CurrentDungeon, PlayfabCommonDynamicData, dungeonId, team, enterDate, instanceId)
};

// The production is a single object, not a list, so a shielder has at most one at a time.
class Shielder : public PlayfabCommonDynamicData {
 public:
  struct Production {
    std::string itemId;
    bool started = false;
    int64_t startDate = 0;
    int32_t productionTargetNum = 0;
    int32_t productionCompletedNum = 0;
    DESCRIBE_STRUCT(Production, itemId, started, startDate, productionTargetNum, productionCompletedNum)
  };

  std::string shielderId;
  int32_t lv = 0;
  bool unlocked = false;
  // Null by default, so test the pointer before reading started or the counts inside.
  std::shared_ptr<Production> production;

  std::string ID() const override { return shielderId; }
  DESCRIBE(Shielder, PlayfabCommonDynamicData, shielderId, lv, unlocked, production)
};

// Keyed by mailId, not by template, so many mails can be made from one template and still be
// separate records.
class Mail : public PlayfabCommonDynamicData {
 public:
  std::string mailId;
  bool rewarded = false;
  std::string mailTemplateId;
  // For this and the two strings below, "no text given" and "empty text given" look the same,
  // since they are plain strings.
  std::string overridedTitle;
  std::string overridedSender;
  std::string overridedBody;
  std::vector<RewardItem> overridedRewardItems;
  int64_t sendDate = 0;
  // Absent is distinct from a date of 0; test has_value() before comparing it with the clock,
  // because an empty optional compares less than any number.
  std::optional<int64_t> expireDate;

  std::string ID() const override { return mailId; }
  DESCRIBE(Mail, PlayfabCommonDynamicData, mailId, rewarded, mailTemplateId, overridedTitle, overridedSender,
           overridedBody, overridedRewardItems, sendDate, expireDate)
};

class LoginBonus : public PlayfabCommonDynamicData {
 public:
  std::string loginBonusId;
  int64_t lastClaimDate = 0;
  int32_t numOfClaimed = 0;
  int32_t numCanClaim = 0;
  // Optional, while lastClaimDate starts at 0: the two mark "none yet" differently.
  std::optional<int64_t> lastRenewDate;

  std::string ID() const override { return loginBonusId; }
  DESCRIBE(LoginBonus, PlayfabCommonDynamicData, loginBonusId, lastClaimDate, numOfClaimed, numCanClaim, lastRenewDate)
};

// Carries two separate expiry dates, one for the mission and one for its experience, so passing
// one says nothing of the other.
class Mission : public PlayfabCommonDynamicData {
 public:
  struct MissionSubTask {
    std::string subTaskId;
    int32_t progress = 0;
    bool complete = false;
    DESCRIBE_STRUCT(MissionSubTask, subTaskId, progress, complete)
  };

  std::string missionId;
  int32_t exp = 0;
  bool premiumUnlock = false;
  int32_t premiumLv = 0;
  std::vector<int32_t> stage;
  // Progress and completion are stored separately for each sub-task; complete is not computed from
  // progress here.
  std::vector<MissionSubTask> missionSubTasks;
  int64_t missionExpireDate = 0;
  int64_t expExpireDate = 0;
  std::vector<std::string> activatedPrimeAccessId;

  std::string ID() const override { return missionId; }
  DESCRIBE(Mission, PlayfabCommonDynamicData, missionId, exp, premiumUnlock, premiumLv, stage, missionSubTasks,
           missionExpireDate, expExpireDate, activatedPrimeAccessId)
};

// Dates and the manual refresh count are optional, so a store without a time limit can be told
// from one whose date is 0.
class Store : public PlayfabCommonDynamicData {
 public:
  struct StoreItem {
    // Names the line in the store, while itemId names what the line sells; one item can stand on
    // several lines, each with its own count.
    std::string storeItemId;
    std::string itemId;
    int32_t numOfBought = 0;
    DESCRIBE_STRUCT(StoreItem, storeItemId, itemId, numOfBought)
  };

  std::string storeId;
  std::string storeType;
  std::vector<StoreItem> storeItem;
  std::optional<int64_t> startTime;
  std::optional<int64_t> endTime;
  std::optional<int64_t> expireDate;
  std::optional<int64_t> lastAutoRefreshDate;
  std::optional<int64_t> lastManualRefreshDate;
  std::optional<int32_t> numOfManualRefresh;

  std::string ID() const override { return storeId; }
  DESCRIBE(Store, PlayfabCommonDynamicData, storeId, storeType, storeItem, startTime, endTime, expireDate,
           lastAutoRefreshDate, lastManualRefreshDate, numOfManualRefresh)
};

class MissionPrimeAccess : public PlayfabCommonDynamicData {
 public:
  std::string primeAccessId;
  int32_t primeAccessLv = 0;
  int64_t startDate = 0;
  int64_t expireDate = 0;

  std::string ID() const override { return primeAccessId; }
  DESCRIBE(MissionPrimeAccess, PlayfabCommonDynamicData, primeAccessId, primeAccessLv, startDate, expireDate)
};

// One record per pool: the drawn counts of different pools are never added together here.
class GachaHistory : public PlayfabCommonDynamicData {
 public:
  std::string poolId;
  int64_t expireDate = 0;
  int32_t drawn = 0;
  int32_t tier0Promise = 0;
  int32_t tier1Promise = 0;
  int32_t tier0TotalDrawn = 0;
  int32_t tier1TotalDrawn = 0;
  // Two levels deep: each outer entry is itself a list of lines, so the number of lines is the sum
  // of the inner sizes. Outer lists of 10 and 1 lines hold 11 lines while results.size() is 2.
  std::vector<std::vector<GachaResponseResult>> results;

  std::string ID() const override { return poolId; }
  DESCRIBE(GachaHistory, PlayfabCommonDynamicData, poolId, expireDate, drawn, tier0Promise, tier1Promise,
           tier0TotalDrawn, tier1TotalDrawn, results)
};

// Keyed by dungeonId although it carries the run's instance id, so a later run of the same dungeon
// has the same key as the earlier one.
class DungeonHistory : public PlayfabCommonDynamicData {
 public:
  struct Reward {
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    // A free string here, where the drawn gacha line has an enum of its own for its rewardType.
    std::string rewardType;
    int32_t amount = 0;
    DESCRIBE_STRUCT(Reward, itemId, itemType, rewardType, amount)
  };

  std::string dungeonId;
  std::string dungeonInstanceId;
  std::string dungeonResult;
  std::shared_ptr<Reward> reward;
  std::string record;

  std::string ID() const override { return dungeonId; }
  DESCRIBE(DungeonHistory, PlayfabCommonDynamicData, dungeonId, dungeonInstanceId, dungeonResult, reward, record)
};

class Inventory : public PlayfabCommonDynamicData {
 public:
  std::string itemId;
  int32_t amount = 0;
  // Optional, unlike the expiry dates of Currency and Buff, which are plain numbers starting at 0.
  std::optional<int64_t> expireDate;

  std::string ID() const override { return itemId; }
  DESCRIBE(Inventory, PlayfabCommonDynamicData, itemId, amount, expireDate)
};

// Keyed by instance, so several copies of one mythosId can be held, each with its own experience.
class Mythos : public PlayfabCommonDynamicData {
 public:
  std::string instanceId;
  std::string mythosId;
  // A float, which above 16,777,216 no longer represents every whole number, so adding 1 beyond
  // that point may leave it unchanged.
  float exp = 0;
  int32_t breakthroughLv = 0;
  // Level-cap raises done.
  int32_t lvBreakthroughCount = 0;
  // The character wearing it.
  std::string equipmentBy;
  bool locked = false;
  bool pinned = false;

  std::string ID() const override { return instanceId; }
  // The static record of mythosId, looked up once and kept; null while it is missing.
  std::shared_ptr<StaticData::MythosStaticData> mythosStaticData();
  // The level reached by the experience, computed once per record; -1 while the static record is missing.
  int32_t level();

  DESCRIBE(Mythos, PlayfabCommonDynamicData, instanceId, mythosId, exp, breakthroughLv, lvBreakthroughCount,
           equipmentBy, locked, pinned)

 private:
  // The value -1 means not computed yet. Once set, it stays for the life of the object even if exp
  // changes. Neither this nor the pointer below is in the description, so they are not part of the
  // described data.
  int32_t level_ = -1;
  std::shared_ptr<StaticData::MythosStaticData> staticData_;
};

class RefreshItemRecord : public PlayfabCommonDynamicData {
 public:
  std::string itemId;
  // Starts as Currency, not None as in the other records here that hold an item type.
  PC::ItemType itemType = PC::ItemType::Currency;
  std::optional<int64_t> lastAutoRefreshDate;

  std::string ID() const override { return itemId; }
  DESCRIBE(RefreshItemRecord, PlayfabCommonDynamicData, itemId, itemType, lastAutoRefreshDate)
};

// Kept once per player.
class DispatchMission : public PlayfabCommonDynamicData {
 public:
  // Start and completion dates are both optional, so each needs its own has_value() test before
  // any time arithmetic.
  struct CurrentDispatchMission {
    std::string dispatchMissionType;
    std::string dispatchMissionInfoId;
    // The characters sent.
    std::vector<std::string> characterId;
    std::optional<int64_t> enterDate;
    std::optional<int64_t> completeDate;
    DESCRIBE_STRUCT(CurrentDispatchMission, dispatchMissionType, dispatchMissionInfoId, characterId, enterDate,
                    completeDate)
  };

  // A list, so several missions can run at once; the refresh dates and count below belong to the
  // record as a whole.
  std::vector<CurrentDispatchMission> currentDispatchMissions;
  std::optional<int64_t> lastAutoRefreshDate;
  std::optional<int64_t> lastManualRefreshDate;
  std::optional<int32_t> numOfManualRefresh;

  DESCRIBE(DispatchMission, PlayfabCommonDynamicData, currentDispatchMissions, lastAutoRefreshDate,
           lastManualRefreshDate, numOfManualRefresh)
};

// Kept once per player.
class QuestAchievement : public PlayfabCommonDynamicData {
 public:
  // The same type serves daily, weekly, monthly, achievement and period tasks. Nothing in the
  // record tells which; only the list that holds it does.
  struct RefreshableRecord {
    std::string taskId;
    PC::AchievementType achievementType = PC::AchievementType::Other;
    int64_t currentAmount = 0;
    int64_t lastUpdateDate = 0;
    // When the task was completed.
    std::optional<int64_t> completeData;
    DESCRIBE_STRUCT(RefreshableRecord, taskId, achievementType, currentAmount, lastUpdateDate, completeData)
  };
  struct AccumulatedRecord {
    AccumulatedRecord() = default;
    // Starts a total at zero for one type; explicit, so a type alone is not taken for a record.
    explicit AccumulatedRecord(PC::AchievementType achievementType) : achievementType(achievementType) {}
    // Starts at the enum's zero value, whereas RefreshableRecord starts at Other.
    PC::AchievementType achievementType = PC::AchievementType{};
    int64_t accumulatedAmount = 0;
    int64_t lastUpdateDate = 0;
    DESCRIBE_STRUCT(AccumulatedRecord, achievementType, accumulatedAmount, lastUpdateDate)
  };

  // Records are shared with the quest indexes, which hold the same objects.
  std::vector<std::shared_ptr<RefreshableRecord>> dailyQuestRecords;
  // Writing through a pointer in these lists is seen by the index at once; putting a new object in
  // a list is not, until the index is given that object too.
  std::vector<std::shared_ptr<RefreshableRecord>> weeklyQuestRecords;
  std::vector<std::shared_ptr<RefreshableRecord>> monthlyQuestRecords;
  std::vector<std::shared_ptr<RefreshableRecord>> achievementRecords;
  // Indexed by achievementType rather than by task id, since these records have none.
  std::vector<std::shared_ptr<AccumulatedRecord>> accumulatedRecords;
  int32_t dailyRewardBonusPoint = 0;
  int32_t weeklyRewardBonusPoint = 0;
  int32_t monthlyRewardBonusPoint = 0;
  std::optional<int64_t> dailyQuestLastRefreshDate;
  std::optional<int64_t> weeklyQuestLastRefreshDate;
  std::optional<int64_t> monthlyQuestLastRefreshDate;
  // Has no map of its own in QvGameDataManager, so a task here is found by going through the list.
  std::vector<std::shared_ptr<RefreshableRecord>> periodQuestRecords;
  std::optional<int64_t> periodQuestLastRefreshDate;

  DESCRIBE(QuestAchievement, PlayfabCommonDynamicData, dailyQuestRecords, weeklyQuestRecords, monthlyQuestRecords,
           achievementRecords, accumulatedRecords, dailyRewardBonusPoint, weeklyRewardBonusPoint,
           monthlyRewardBonusPoint, dailyQuestLastRefreshDate, weeklyQuestLastRefreshDate, monthlyQuestLastRefreshDate,
           periodQuestRecords, periodQuestLastRefreshDate)
};

// Kept once per player.
class Tutorial : public PlayfabCommonDynamicData {
 public:
  // Ids of the finished tutorials.
  std::vector<std::string> tutiorialCompleted;
  DESCRIBE(Tutorial, PlayfabCommonDynamicData, tutiorialCompleted)
};

// Kept once per player.
class PlayerJournal : public PlayfabCommonDynamicData {
 public:
  // One string rather than a list; this class neither splits nor checks it.
  std::string accumulatedOwnedGear;
  DESCRIBE(PlayerJournal, PlayfabCommonDynamicData, accumulatedOwnedGear)
};

}  // namespace Ulmar::Korvex::PlayfabPlayer

using GachaHistory = Ulmar::Korvex::PlayfabPlayer::GachaHistory;
