// The static records of gear: pieces, sets, stat tables and upgrade experience.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

class GearStaticData : public PlayfabCommonStaticData {
 public:
  struct GearSetSkill {
    std::string effectId;
    // Pieces needed.
    int32_t numOfPiece = 0;
    std::vector<float> skillValue;
    DESCRIBE_STRUCT(GearSetSkill, effectId, numOfPiece, skillValue)
  };

  std::string gearId;
  std::string gearSetId;
  std::vector<PlayfabConstants::Rarity> rarity;
  std::vector<PlayfabConstants::GearType> gearType;
  std::vector<GearSetSkill> gearSetSkill;

  std::string _UID() const override { return gearId; }
  DESCRIBE(GearStaticData, PlayfabCommonStaticData, gearId, gearSetId, rarity, gearType, gearSetSkill)
};

class GearSetSkillStaticData : public PlayfabCommonStaticData {
 public:
  struct GearSetSkill {
    std::string skillId;
    bool setValue = false;
    std::vector<float> val;
    DESCRIBE_STRUCT(GearSetSkill, skillId, setValue, val)
  };

  std::string gearSetId;
  std::vector<GearSetSkill> gearSetSkills;

  std::string _UID() const override { return gearSetId; }
  DESCRIBE(GearSetSkillStaticData, PlayfabCommonStaticData, gearSetId, gearSetSkills)
};

// The gear stat tables (single object). The detail lists run from rarity number 1 upward without gaps,
// and each detail lists every GearStatsType in number order: they are read by position.
class GearStatsStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct MainStats {
    // A GearType number.
    int32_t gearType = 0;
    std::vector<PC::GearStatsType> stats;
    DESCRIBE_STRUCT(MainStats, gearType, stats)
  };
  struct SubStats {
    int32_t gearType = 0;
    std::vector<PC::GearStatsType> stats;
    DESCRIBE_STRUCT(SubStats, gearType, stats)
  };
  struct MainStatsValue {
    PC::GearStatsType stats = PC::GearStatsType::hp;
    // The value at level 1.
    float val = 0;
    float gainPerLv = 0;
    DESCRIBE_STRUCT(MainStatsValue, stats, val, gainPerLv)
  };
  struct MainStatsDetail {
    PC::Rarity rarity = PC::Rarity::C;
    int32_t maxLv = 0;
    int32_t expPerLv = 0;
    std::vector<MainStatsValue> statsValue;
    DESCRIBE_STRUCT(MainStatsDetail, rarity, maxLv, expPerLv, statsValue)
  };
  struct SubStatsValue {
    PC::GearStatsType stats = PC::GearStatsType::hp;
    // The value by value level.
    std::vector<float> val;
    DESCRIBE_STRUCT(SubStatsValue, stats, val)
  };
  struct SubStatsDatail {
    PC::Rarity rarity = PC::Rarity::C;
    int32_t minInitSubStats = 0;
    int32_t maxInitSubStats = 0;
    // Levels between sub-stat rolls.
    int32_t interval = 0;
    std::vector<SubStatsValue> subStatsValue;
    DESCRIBE_STRUCT(SubStatsDatail, rarity, minInitSubStats, maxInitSubStats, interval, subStatsValue)
  };

  std::vector<MainStats> mainStats;
  std::vector<SubStats> subStats;
  std::vector<MainStatsDetail> mainStatsDetail;
  std::vector<SubStatsDatail> subStatsDetail;

  DESCRIBE(GearStatsStaticData, PlayfabCommonStaticData, mainStats, subStats, mainStatsDetail, subStatsDetail)
};

// Experience given to gear by gear and items consumed (single object).
class GearUpgradeExpReferenceStaticData : public PlayfabCommonStaticData {
 public:
  struct GearExpProvided {
    PlayfabConstants::Rarity rarity = PlayfabConstants::Rarity::C;
    int32_t baseExp = 0;
    float conversionRate = 0;
    DESCRIBE_STRUCT(GearExpProvided, rarity, baseExp, conversionRate)
  };
  struct ItemExpProvided {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-local-typedef"
    DESCRIBE_STRUCT(ItemExpProvided)  // no fields of its own
#pragma clang diagnostic pop
  };

  int32_t costPerExp = 2;
  std::string currencyId = "CUR00001";
  std::vector<GearExpProvided> gearExpProvided;
  std::vector<ItemExpProvided> itemExpProvided;

  DESCRIBE(GearUpgradeExpReferenceStaticData, PlayfabCommonStaticData, costPerExp, currencyId, gearExpProvided,
           itemExpProvided)
};

}  // namespace Ulmar::Korvex::StaticData
