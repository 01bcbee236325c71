// The gear a player unit wears: the stat bonuses of its pieces and the gear-set skills they unlock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/object/Object.h"
#include "platform/reflect/OrderedMap.h"

namespace Data {
class CharacterData;
}
class CharacterUnitBase;
class QvPassiveSkill;

class CharacterEquippedGearHandle {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using GearStatsType = Ulmar::Korvex::PlayfabConstants::GearStatsType;
  using GearType = Ulmar::Korvex::PlayfabConstants::GearType;

  // Takes the worn gear from the player state by instance id and sums its bonuses. No ids: nothing.
  void SetUpCharacterEquippedGear(std::shared_ptr<Data::CharacterData> charData, CharacterUnitBase* charUnit,
                                  const std::vector<std::string>* gearIds);
  // The sum of one stat type over the worn gear (main stat, then the first sub-stat of the type).
  float GearStatsHandle(GearStatsType type) const;
  void SetGearAtk();
  void SetGearDefend();
  void SetGearHp();
  void SetGearSpeed() { gearSpd = GearStatsHandle(GearStatsType::spd); }
  void SetGearCritDmg() { gearCritDmg = GearStatsHandle(GearStatsType::critDmgP); }
  void SetGearCritChance() { gearCritChance = GearStatsHandle(GearStatsType::critChanceP); }
  void SetUpEquippedGearTypeCount();
  void SetUpGearSkill();
  std::shared_ptr<Gear> GearExistWithType(GearType type) const;
  int GetEquippedGearCount(const std::string& gearId) const;

  float gearSpd = 0;
  float gearHp = 0;
  float gearAtk = 0;
  float gearDefend = 0;
  float gearCritChance = 0;
  float gearCritDmg = 0;
  float gearResistance = 0;
  std::vector<std::shared_ptr<Gear>> equippedGearList;
  engine::OrderedMap<std::string, int> gearEquippedDict;
  std::vector<engine::Ref<QvPassiveSkill>> activeGearSkill;
  std::shared_ptr<Data::CharacterData> ownerData;
  engine::Ref<CharacterUnitBase> ownerUnit;
};
