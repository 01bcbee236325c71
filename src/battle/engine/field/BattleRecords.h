// Plain records of a battle's line-up and draws: the player's units with their break levels and skill
// levels, the gear and class potentials, the stage and the seed. Kept so that a battle can be written
// out; nothing in the battle itself fills or reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/skills/QvSkill.h"
#include "core/player/PlayerRecords.h"
#include "platform/reflect/Describe.h"

struct UnitDetails {
  std::string unitName;
  int32_t breakLevel = 0;
  std::vector<SkillAndSkillLevel> skillAndSkillLevels;
  int32_t pos = 0;
  DESCRIBE_STRUCT(UnitDetails, unitName, breakLevel, skillAndSkillLevels, pos)
};

struct RecordBattlePVEData {
  std::vector<UnitDetails> allPlayerUnitRecord;
  std::vector<Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped> equippedGearList;
  std::vector<Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential> classPotentials;
  std::string dungeonID;
  int32_t playerLevel = 0;
  int32_t randomSeedRecord = 0;
  DESCRIBE_STRUCT(RecordBattlePVEData, allPlayerUnitRecord, equippedGearList, classPotentials, dungeonID, playerLevel,
                  randomSeedRecord)
};

struct RecordBattlePVPData {
  std::vector<UnitDetails> allPlayerUnitRecord;
  std::vector<UnitDetails> allEnemyUnitRecord;
  int32_t playerLevel = 0;
  int32_t enemyPlayerLevel = 1;
  int32_t randomSeedRecord = 0;
  DESCRIBE_STRUCT(RecordBattlePVPData, allPlayerUnitRecord, allEnemyUnitRecord, playerLevel, enemyPlayerLevel,
                  randomSeedRecord)
};
