// The static record of a character: class, colour, rarity, base stats, skills with their level-up costs,
// breakthrough steps and mind-potential groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// Holds one character as plain data: nested structs model the parts, and the DESCRIBE lists name
// the members that make up the record's description. Level-ups, breakthrough steps and potential
// unlocks state their costs with the same RequiredEnchantment type, and they refer to skills by id
// text. The smaller records that follow hold the exchange rules, the growth per class and the
// player-level curve. None of them checks its values or resolves its ids, so code that reads them
// has to allow for empty lists and unknown ids.
class CharacterStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct Stats {
    float hp = 250;
    float atk = 10;
    float def = 10;
    float spd = 10;
    float critChance = 0.05f;
    float critDmg = 1.5f;
    float healBonus = 0;
    int32_t maxSoulSkillValue = 5;
    DESCRIBE_STRUCT(Stats, hp, atk, def, spd, critChance, critDmg, healBonus, maxSoulSkillValue)
  };
  struct MinorStats {
    float critResistance = 0;
    float effectiveness = 0;
    float resistance = 0;
    // Starts at 1 where the other members here start at 0, so clearing the whole struct to zero is
    // not the same as resetting it to its defaults.
    float hitChance = 1;
    float evadeChance = 0;
    float receivesChance = 0;
    float dmgIncrease = 0;
    float dmgReduction = 0;
    float dmgTransfer = 0;
    float penetrate = 0;
    float healTargetBonus = 0;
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
    DESCRIBE_STRUCT(MinorStats, critResistance, effectiveness, resistance, hitChance, evadeChance, receivesChance,
                    dmgIncrease, dmgReduction, dmgTransfer, penetrate, healTargetBonus, damageFromRedAdapt,
                    damageToRedAdapt, damageFromBlueAdapt, damageToBlueAdapt, damageFromGreenAdapt, damageToGreenAdapt,
                    damageFromPurpleAdapt, damageToPurpleAdapt, damageFromYellowAdapt, damageToYellowAdapt)
  };
  struct Affiliation {
    std::string condition;
    std::string conditionTarget;
    // Kept as text, so a reader that needs a number has to convert it and handle text that is not
    // one.
    std::string conditionValue;
    DESCRIBE_STRUCT(Affiliation, condition, conditionTarget, conditionValue)
  };
  struct BreakThroughState {
    // A default entry already names a stat, with value 0, so the type alone does not show whether
    // the entry was filled.
    PC::BreakThroughStatsType statsType = PC::BreakThroughStatsType::hp;
    float value = 0;
    DESCRIBE_STRUCT(BreakThroughState, statsType, value)
  };
  // One item of a cost. A cost is a list of these, so a step that needs two kinds of item has two
  // entries, each with its own value and its own stat gains.
  struct RequiredEnchantment {
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    int32_t value = 0;
    // Stats gained with this part of a breakthrough step.
    std::vector<BreakThroughState> breakThroughStates;
    DESCRIBE_STRUCT(RequiredEnchantment, itemId, itemType, value, breakThroughStates)
  };
  struct SkillLvUpRequirement {
    // The level this step leads to. It is stored with the step, so look a step up by this number
    // and not by its place in the list.
    int32_t toLv = 0;
    std::vector<float> skillVals;
    std::vector<RequiredEnchantment> enchantment;
    DESCRIBE_STRUCT(SkillLvUpRequirement, toLv, skillVals, enchantment)
  };
  struct Skill {
    std::string skillId;
    // Text id of the enhancement description.
    std::string enchanceDescID;
    std::vector<SkillLvUpRequirement> lvUpRequirement;
    DESCRIBE_STRUCT(Skill, skillId, enchanceDescID, lvUpRequirement)
  };
  struct BreakThrough {
    int32_t breakThroughLevel = 0;
    std::vector<RequiredEnchantment> enchantment;
    // Skill ids gained.
    std::vector<std::string> skill;
    DESCRIBE_STRUCT(BreakThrough, breakThroughLevel, enchantment, skill)
  };
  struct PotentialSkillData {
    std::string skillId;
    int32_t slot = 0;
    // The unlock cost.
    std::vector<RequiredEnchantment> enchantment;
    DESCRIBE_STRUCT(PotentialSkillData, skillId, slot, enchantment)
  };
  struct PotentialSkill {
    PC::CharacterPotentialType potentialType = PC::CharacterPotentialType::StatsExchange;
    // A limit separate from the number of skills listed below; it starts at 0, whatever the list
    // holds.
    int32_t maxSkillActivated = 0;
    std::vector<PotentialSkillData> potentialSkillDatas;
    DESCRIBE_STRUCT(PotentialSkill, potentialType, maxSkillActivated, potentialSkillDatas)
  };

  std::string characterId;
  PC::Duty characterClass = PC::Duty::None;
  PC::ForceColor forceColor = PC::ForceColor::None;
  PC::Morality morality = PC::Morality::Good;
  PC::Rarity rarity = PC::Rarity::C;
  PC::Organization organization = PC::Organization::Crows;
  bool playable = true;
  bool isPremium = false;
  int32_t backgroundIndex = 0;
  int32_t initialBreakThroughLevel = 1;
  // Starts at 0, below the initial level of 1, until the record is filled; a loop from the initial
  // level to this one does nothing before then.
  int32_t maxBreakThroughLevel = 0;
  Stats initialStats;
  MinorStats minorStats;
  std::vector<PC::ForceColor> tenacityColors;
  // Not the size of tenacityColors: it starts at 2 while that list is still empty.
  int32_t tenacityCount = 2;
  std::vector<Affiliation> affiliation;
  // Ids only, whereas the next list holds full skill entries; nothing here checks that an id has
  // an entry there.
  std::vector<std::string> initialSkill;
  std::vector<Skill> skill;
  std::vector<BreakThrough> breakThrough;
  std::vector<PotentialSkill> potentialSkill;
  // Each entry is a complete Stats. A new entry starts from the defaults of that struct, not from
  // initialStats.
  std::vector<Stats> statsPerLevel;
  std::vector<std::string> skinId;

  // Fixed by the record: the table cannot change them.
  int32_t skillMaxLevelBase() const { return skillMaxLevelBase_; }
  int32_t skillExtraMaxLevelLimit() const { return skillExtraMaxLevelLimit_; }

  // Empty until characterId is filled, so a record should not be filed under this key before that.
  std::string _UID() const override { return characterId; }

  // Lists the base class first and then the members by name. The two skill level limits are left
  // out on purpose of being fixed, and a new member has to be added here as well to be described.
  DESCRIBE(CharacterStaticData, PlayfabCommonStaticData, characterId, characterClass, forceColor, morality, rarity,
           organization, playable, isPremium, backgroundIndex, initialBreakThroughLevel, maxBreakThroughLevel,
           initialStats, minorStats, tenacityColors, tenacityCount, affiliation, initialSkill, skill, breakThrough,
           potentialSkill, statsPerLevel, skinId)

 private:
  // Private and reachable only through a getter that returns a copy, so every record reports 25
  // here and 7 for the extra limit.
  int32_t skillMaxLevelBase_ = 25;
  int32_t skillExtraMaxLevelLimit_ = 7;
};

// The stats-exchange rules of the class potential (single object).
enum class StatsExchangeType : int32_t { AtkToHp = 0 };
// The enumerators are repeated by hand, so a new one has to go into both the enum and this list.
DESCRIBE_ENUM(StatsExchangeType, AtkToHp)

struct StatsExchangeData {
  StatsExchangeType statsExchangeType = StatsExchangeType::AtkToHp;
  // The two amounts are independent and both start at 0; nothing ties the gain to the loss.
  float inc = 0;
  float dec = 0;
  DESCRIBE_STRUCT(StatsExchangeData, statsExchangeType, inc, dec)
};

// Does not override _UID, as a single object needs no key of its own to be told from others.
class ClassPotentialStaticData : public PlayfabCommonStaticData {
 public:
  std::vector<StatsExchangeData> statsExchangeDatas;
  DESCRIBE(ClassPotentialStaticData, PlayfabCommonStaticData, statsExchangeDatas)
};

// How hit points and attack grow with the player level, per character class.
class StatsReferenceStaticData : public PlayfabCommonStaticData {
 public:
  struct StatsReference {
    // The level is part of the row, so rows can skip levels: with rows at 1 and 20, no row carries
    // level 10 itself.
    int32_t startFromLv = 0;
    // The name of a CharacterStatsModifierReference member.
    std::string hpModifier;
    int32_t hpModifyValue = 0;
    // A member name held as text, like the one for hit points; the compiler cannot catch a
    // misspelling, so a lookup by this name has to handle a miss.
    std::string attModifier;
    int32_t attModifyValue = 0;
    DESCRIBE_STRUCT(StatsReference, startFromLv, hpModifier, hpModifyValue, attModifier, attModifyValue)
  };

  // The name of the Duty member the row applies to.
  std::string characterClass;
  std::vector<StatsReference> stats;

  // The class name serves as the key, so two rows for the same class would share one key; further
  // levels belong in the stats list of the same row.
  std::string _UID() const override { return characterClass; }
  DESCRIBE(StatsReferenceStaticData, PlayfabCommonStaticData, characterClass, stats)
};

// The player-level curve (single object).
class PlayerLvReferenceStaticData : public PlayfabCommonStaticData {
 public:
  // Has no stat gains, unlike the struct of the same name in CharacterStaticData. The two are
  // unrelated types and cannot be assigned to each other.
  struct RequiredEnchantment {
    std::string itemId;
    PlayfabConstants::ItemType itemType = PlayfabConstants::ItemType::None;
    int32_t value = 0;
    DESCRIBE_STRUCT(RequiredEnchantment, itemId, itemType, value)
  };
  struct LvBreakthroughRequirement {
    // The level cap lifted.
    int32_t lvCap = 0;
    std::vector<RequiredEnchantment> enchantments;
    DESCRIBE_STRUCT(LvBreakthroughRequirement, lvCap, enchantments)
  };

  // Carried for the content that uses them; the client does not read them.
  std::string fx;
  std::string cap;
  std::string magic;
  // The top player level.
  int32_t maxLv = 0;
  // Each entry pairs a cap with its whole cost, so the entry for a cap is found by comparing
  // lvCap, not by using the level as an index.
  std::vector<LvBreakthroughRequirement> lvBreakthroughRequirements;

  DESCRIBE(PlayerLvReferenceStaticData, PlayfabCommonStaticData, fx, cap, magic, maxLv, lvBreakthroughRequirements)
};

}  // namespace Ulmar::Korvex::StaticData
