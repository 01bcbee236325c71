// The static record of a stage: kind, place in the story, costs, unlock conditions, enemy waves, stories,
// rewards, fixed allies and achievements.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// One unlock condition of a stage or a dungeon run.
class DungeonUnlock : public PlayfabCommonStaticData {
 public:
  PlayfabConstants::DungeonUnlockCondition condition = PlayfabConstants::DungeonUnlockCondition::complete;
  // A plain flag of the condition, not a std::optional; it starts false.
  bool optional = false;
  std::string conditionTarget;
  // Text, unlike the whole number that DungeonStory holds under the same name, so a numeric
  // condition has to be converted by its reader.
  std::string conditionValue;
  DESCRIBE(DungeonUnlock, PlayfabCommonStaticData, condition, optional, conditionTarget, conditionValue)
};

// Describes a whole stage by value: lists of waves, stories, rewards and allies sit inside the
// record, while parts that may be missing are held by shared pointer. Copying a stage therefore
// copies the lists but shares the objects behind the pointers, and a change made through one copy
// shows in the other. The only logic is the story lookup, which depends on the order of the
// stories and on the form of their ids.
class DungeonStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  // Three flags split the values into groups: basic, battle and colour damage. The numbers are
  // plain, so a 0 set by the stage looks the same as one that was never given, and only the flags
  // can tell a group apart from its defaults.
  struct EnemyOverrideStats {
    bool showOverBasicStats = false;
    std::string characterId;
    int32_t overrideLv = 0;
    int32_t overrideBreakThroughLevel = 0;
    int32_t overrideSkillBreakThroughLevel = 0;
    int32_t overrideRarityBreakThroughLevel = 0;
    bool showOverrideBattleStats = false;
    float overrideHp = 0;
    float overrideAtk = 0;
    float overrideCritRateP = 0;
    float overrideCritDmgP = 0;
    float overrideSpd = 0;
    float overrideHealBonusP = 0;
    float overrideDef = 0;
    float overrideCritResistance = 0;
    float overrideEffectiveness = 0;
    float overrideResistance = 0;
    // Starts at 0, whereas hitChance in the character's MinorStats starts at 1, so an unset
    // override is not equal to an unset character value.
    float overrideHitChance = 0;
    float overrideEvadeChance = 0;
    float overrideReceivesChance = 0;
    float overrideDmgIncrease = 0;
    float overrideDmgReduction = 0;
    float overrideDmgPenetrate = 0;
    bool showOverrideColorDamage = false;
    float damageFromRedAdapt = 0;
    float damageToRedAdapt = 0;
    float damageFromBlueAdapt = 0;
    float damageToBlueAdapt = 0;
    float damageFromGreenAdapt = 0;
    float damageToGreenAdapt = 0;
    float damageFromPurpleAdapt = 0;
    float damageToPurpleAdapt = 0;
    float damageFromYellowAdapt = 0;
    float damageToYellowAdapt = 0;
    DESCRIBE_STRUCT(EnemyOverrideStats, showOverBasicStats, characterId, overrideLv, overrideBreakThroughLevel,
                    overrideSkillBreakThroughLevel, overrideRarityBreakThroughLevel, showOverrideBattleStats,
                    overrideHp, overrideAtk, overrideCritRateP, overrideCritDmgP, overrideSpd, overrideHealBonusP,
                    overrideDef, overrideCritResistance, overrideEffectiveness, overrideResistance, overrideHitChance,
                    overrideEvadeChance, overrideReceivesChance, overrideDmgIncrease, overrideDmgReduction,
                    overrideDmgPenetrate, showOverrideColorDamage, damageFromRedAdapt, damageToRedAdapt,
                    damageFromBlueAdapt, damageToBlueAdapt, damageFromGreenAdapt, damageToGreenAdapt,
                    damageFromPurpleAdapt, damageToPurpleAdapt, damageFromYellowAdapt, damageToYellowAdapt)
  };
  // Carries no data; what a stage can express with it is whether the pointer in Enemy is set.
  struct EnemyOverrideSkill {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-local-typedef"
    // An empty field list leaves a type alias of the macro unused, which clang can warn about. The
    // push and pop keep that warning off for this line only.
    DESCRIBE_STRUCT(EnemyOverrideSkill)  // no fields of its own
#pragma clang diagnostic pop
  };
  struct EnemyOverrideAI {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-local-typedef"
    DESCRIBE_STRUCT(EnemyOverrideAI)  // no fields of its own
#pragma clang diagnostic pop
  };
  // Multipliers of an enemy's hit points and attack.
  struct StatsScaleFactor {
    // Both factors start at 1, which leaves the stat unchanged. An attack of 200 with a factor of
    // 1.5 becomes 300, and a factor of 0 would remove the stat altogether.
    float hp = 1;
    float atk = 1;
    DESCRIBE_STRUCT(StatsScaleFactor, hp, atk)
  };
  // One enemy of a wave. The flag isOverride and the override pointers are set independently, so a
  // true flag does not prove that overrideStats exists; test each pointer before use.
  struct Enemy {
    std::string enemyId;
    int32_t position = 0;
    BattleRank battleRank = BattleRank::Minion;
    int32_t level = 0;
    int32_t rank = 0;
    int32_t starBreakthroughLv = 0;
    int32_t rarityBreakthroughLv = 0;
    // Starts at 1, while the other breakthrough levels of an enemy start at 0.
    int32_t skillBreakthroughLv = 1;
    bool isOverride = false;
    // The nested records are absent unless the stage gives them.
    std::shared_ptr<EnemyOverrideStats> overrideStats;
    std::shared_ptr<EnemyOverrideSkill> overrideSkill;
    std::shared_ptr<EnemyOverrideAI> overrideAI;
    std::shared_ptr<StatsScaleFactor> statsScaleFactor;
    DESCRIBE_STRUCT(Enemy, enemyId, position, battleRank, level, rank, starBreakthroughLv, rarityBreakthroughLv,
                    skillBreakthroughLv, isOverride, overrideStats, overrideSkill, overrideAI, statsScaleFactor)
  };
  struct EnemyFormation {
    // Stored with the formation, so the wave number need not equal the formation's index in the
    // stage's list.
    int32_t wave = 0;
    // The battle background.
    std::string bgId;
    std::vector<Enemy> enemies;
    DESCRIBE_STRUCT(EnemyFormation, wave, bgId, enemies)
  };
  struct DungeonStory {
    // For a Battlewave story the id also carries the wave, as there is no field for it: "ev_2_1"
    // belongs to wave 2. Renaming such an id can detach the story from its wave.
    std::string storyId;
    PC::StoryType storyType = PC::StoryType::BeforeBattle;
    // TryGetDungeonStoryData does not look at the condition fields, so a story it returns may
    // still have a condition for the caller to test.
    std::string condition;
    std::string conditionTarget;
    int32_t conditionValue = 0;
    DESCRIBE_STRUCT(DungeonStory, storyId, storyType, condition, conditionTarget, conditionValue)
  };
  struct DungeonReward {
    PC::DungeonRewardType type = PC::DungeonRewardType::OneTime;
    // Stars needed.
    int32_t star = 0;
    std::vector<RewardItem> reward;
    DESCRIBE_STRUCT(DungeonReward, type, star, reward)
  };
  // A fixed ally uses the same Character and Gear types as the player records instead of an id
  // into static data. The character pointer and the entries of the gear list can be null, and a
  // copied teammate shares them with the original.
  struct PresetTeammate {
    std::shared_ptr<PlayfabPlayer::Character> character;
    std::vector<std::shared_ptr<PlayfabPlayer::Gear>> equippedGear;
    int32_t position = 0;
    DESCRIBE_STRUCT(PresetTeammate, character, equippedGear, position)
  };
  struct Achievement {
    std::string achievementId;
    // Text, so an achievement that needs a number leaves the conversion to its reader.
    std::string val;
    DESCRIBE_STRUCT(Achievement, achievementId, val)
  };
  struct WinCondition {
    PC::DungeonRunWinCondition type = PC::DungeonRunWinCondition::Win;
    float value = 0;
    DESCRIBE_STRUCT(WinCondition, type, value)
  };

  std::string dungeonId;
  PC::DungeonType dungeonType = PC::DungeonType::MainQuest;
  bool entryPoint = false;
  bool endPoint = false;
  std::string dungeonGroupId;
  std::string dungeonSupGroupId;
  std::string chapter;
  std::string episode;
  std::string stage;
  std::string difficulty;
  // Paid to enter.
  std::string currencyId;
  // Goes with currencyId only. Raids have a currency and a cost of their own further down, so the
  // two amounts may be in different currencies and must not be added up blindly.
  int32_t cost = 0;
  bool canRaid = false;
  // Paid per raid.
  std::string raidCurrencyId;
  int32_t raidCost = 0;
  bool bossBattle = false;
  std::string tutorId;
  int32_t recommendedLv = 0;
  std::vector<DungeonUnlock> unlock;
  // Despite the singular name this is a list of formations, each with its own enemies. The number
  // of enemies in a stage is the sum over the formations: two waves of 3 and 4 make 7, while
  // size() gives 2.
  std::vector<EnemyFormation> enemy;
  // When present, the stage information lists one more, unknown enemy after the known ones.
  std::shared_ptr<EnemyFormation> unknownEnemey;
  // Order matters: for a kind other than Battlewave the lookup returns the first match, so a
  // second story of that kind is not reached through it.
  std::vector<DungeonStory> dungeonStory;
  std::vector<DungeonReward> dungeonReward;
  std::vector<PresetTeammate> presetTeammate;
  std::vector<Achievement> achievement;
  // May hold several conditions or none; the record does not say how several combine.
  std::vector<WinCondition> winConditions;

  std::string _UID() const override { return dungeonId; }

  // The stage's first story of a kind; a wave story must belong to `wave` (its id's second-to-last
  // "_"-separated part). Null when there is none.
  const DungeonStory* TryGetDungeonStoryData(PC::StoryType storyType, int32_t wave) const;

  // Names the members exactly as declared, including the spelling unknownEnemey, so renaming a
  // member means changing this list too.
  DESCRIBE(DungeonStaticData, PlayfabCommonStaticData, dungeonId, dungeonType, entryPoint, endPoint, dungeonGroupId,
           dungeonSupGroupId, chapter, episode, stage, difficulty, currencyId, cost, canRaid, raidCurrencyId, raidCost,
           bossBattle, tutorId, recommendedLv, unlock, enemy, unknownEnemey, dungeonStory, dungeonReward,
           presetTeammate, achievement, winConditions)
};

}  // namespace Ulmar::Korvex::StaticData
