// The mythos a character wears and the seven stat bonuses it gives at its level.
#pragma once

#include <memory>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"

class CharacterMythos {
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  using GearStatsType = Ulmar::Korvex::PlayfabConstants::GearStatsType;

 public:
  // Holds the mythos and recomputes the bonuses.
  void EquipMythos(std::shared_ptr<Mythos> mythos);
  // Holds the player's mythos of that instance id and recomputes; throws std::out_of_range when the
  // player has none. In the view framework's test mode the held mythos stays.
  void EquipMythos(const std::string& instanceId);
  void RenewStats();
  void RemoveMythos();
  // The bonus of one stat at the held mythos's level; 0 without a mythos.
  float ConstantStatsHandle(GearStatsType statsType);
  float StatsHandle(GearStatsType statsType) { return ConstantStatsHandle(statsType); }
  // The bonus at the level reached by the mythos's experience, times the given stat; 0 without a mythos.
  float MultiplyStatsHandle(GearStatsType statsType, float characterStat);

  std::shared_ptr<Mythos> mythosData;
  float mythosAtk = 0;
  float mythosDef = 0;
  float mythosHp = 0;
  float mythosSpd = 0;
  float mythosCritRate = 0;
  float mythosCritDmg = 0;
  float mythosHeal = 0;
};
