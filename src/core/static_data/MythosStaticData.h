// The static records of mythos: pieces, their skills, the level and breakthrough rules, and the upgrade
// experience record that no table fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

class MythosStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct MythosStats {
    PC::GearStatsType stat = PC::GearStatsType::hp;
    float minVal = 0;
    float maxVal = 1;
    DESCRIBE_STRUCT(MythosStats, stat, minVal, maxVal)
  };
  struct SkillValue {
    std::vector<float> parm;
    DESCRIBE_STRUCT(SkillValue, parm)
  };
  struct RequiredEnchantment {
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    int32_t value = 0;
    DESCRIBE_STRUCT(RequiredEnchantment, itemId, itemType, value)
  };
  struct BreakthroughRequirement {
    int32_t breakthroughLv = 0;
    std::vector<RequiredEnchantment> enchantments;
    DESCRIBE_STRUCT(BreakthroughRequirement, breakthroughLv, enchantments)
  };
  struct LvSkillValue {
    std::string name;
    std::vector<float> val;
    DESCRIBE_STRUCT(LvSkillValue, name, val)
  };

  std::string mythosId;
  bool isPremium = false;
  PC::Rarity rarity = PC::Rarity::C;
  PC::ForceColor color = PC::ForceColor::None;
  std::vector<MythosStats> constantStats;
  std::vector<SkillValue> skillValue;

  std::string _UID() const override { return mythosId; }
  DESCRIBE(MythosStaticData, PlayfabCommonStaticData, mythosId, isPremium, rarity, color, constantStats, skillValue)
};

class MythosSkillStaticData : public PlayfabCommonStaticData {
 public:
  std::string mythosSkillId;
  std::vector<std::vector<float>> val;

  std::string _UID() const override { return mythosSkillId; }
  DESCRIBE(MythosSkillStaticData, PlayfabCommonStaticData, mythosSkillId, val)
};

// Mythos levels and level-cap raises (single object). The table's rows come after the eight built-in ones.
class MythosConfigStaticData : public PlayfabCommonStaticData {
 public:
  struct LvLimitBreakCost {
    // The level cap reached.
    int32_t lvCap = 0;
    int32_t coinCost = 0;
    // Level-cap items of grade One, Two and Three.
    int32_t levelOneCost = 0;
    int32_t levelTwoCost = 0;
    int32_t levelThreeCost = 0;
    // Mythos dust.
    int32_t dustCost = 0;
    DESCRIBE_STRUCT(LvLimitBreakCost, lvCap, coinCost, levelOneCost, levelTwoCost, levelThreeCost, dustCost)
  };

  int32_t initBreakthrough = 0;
  int32_t maxBreakthrough = 4;
  float mythosRequiredExpR = 600000;
  float mythosRequiredExpSR = 800000;
  float mythosRequiredExpSSR = 1000000;
  int32_t mythosMaxLv = 80;
  std::vector<LvLimitBreakCost> lvLimitBreakCost{
      {10, 0, 0, 0, 0, 0},       {20, 10000, 4, 0, 0, 0},   {30, 15000, 12, 0, 0, 4},   {40, 25000, 0, 4, 0, 12},
      {50, 50000, 0, 12, 0, 16}, {60, 100000, 0, 0, 4, 20}, {70, 150000, 0, 0, 12, 24}, {80, 250000, 0, 0, 20, 32}};

  DESCRIBE(MythosConfigStaticData, PlayfabCommonStaticData, initBreakthrough, maxBreakthrough, mythosRequiredExpR,
           mythosRequiredExpSR, mythosRequiredExpSSR, mythosMaxLv, lvLimitBreakCost)
};

// Experience given to mythos by mythos and items consumed; no table fills it.
class MythosUpgradeExpReferenceStaticData : public PlayfabCommonStaticData {
 public:
  struct MythosExpProvided {
    int32_t rarity = 0;
    int32_t baseExp = 0;
    float conversionRate = 0;
    DESCRIBE_STRUCT(MythosExpProvided, rarity, baseExp, conversionRate)
  };
  struct ItemExpProvided {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-local-typedef"
    DESCRIBE_STRUCT(ItemExpProvided)  // no fields of its own
#pragma clang diagnostic pop
  };

  std::vector<MythosExpProvided> mythosExpProvided;
  std::vector<ItemExpProvided> itemExpProvided;

  DESCRIBE(MythosUpgradeExpReferenceStaticData, PlayfabCommonStaticData, mythosExpProvided, itemExpProvided)
};

}  // namespace Ulmar::Korvex::StaticData
