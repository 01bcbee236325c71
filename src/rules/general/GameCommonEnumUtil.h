// Presentation values of the shared enumerations: the colour and glow frame of a rarity, the colour of a
// force colour, the drop-rate band of a probability, the duty a dispatch mission favours, and whether a
// target selection hits a single unit.
#pragma once

#include <string>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/render/Color.h"

enum class DropRate { FixedDrop = 0, HighDropRate = 1, MidDropRate = 2, LowDropRate = 3, Rare = 4 };

class GameCommonEnumUtil {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  static std::string GetRarityGlowSpriteName(PC::Rarity rarity);
  // By the rarity's number; 2 has a row of its own (the colour of R).
  static engine::Color GetRarityColor(int rarity);
  static engine::Color GetRarityColor(PC::Rarity rarity) { return GetRarityColor(static_cast<int>(rarity)); }
  // The colour of emblems and frames.
  static engine::Color GetFroceColor(PC::ForceColor forceColor);
  static PC::Duty DispatchMissionDutyRelatedConvert(PC::DispatchMissionType type);
  // A probability above 1 is read as a percentage.
  static DropRate GetDropRateFromProbability(float probability);
  static bool IsSingleTraget(BattleViewEnum::TargetSelection targetSelection);
};
