/*
 * Maps rarities, force colours, dispatch missions and drop probabilities to the sprites, colours,
 * duties and bands that stand for them. The functions share no state, and each switch ends in a
 * default, so a value without a row still gets an answer: the green glow, white or Duty::None.
 */
#include "rules/general/GameCommonEnumUtil.h"

using PC = Ulmar::Korvex::PlayfabConstants;

std::string GameCommonEnumUtil::GetRarityGlowSpriteName(PC::Rarity rarity) {
  switch (rarity) {
    case PC::Rarity::R:
      return "itemGlowBlue";
    case PC::Rarity::SR:
      return "itemGlowPurple";
    case PC::Rarity::SSR:
      return "itemGlowOrangeYellow";
    case PC::Rarity::UR:
      return "itemGlowWhite";
    case PC::Rarity::EX:
      return "itemGlowRed";
    default:
      return "itemGlowGreen";
  }
}

engine::Color GameCommonEnumUtil::GetRarityColor(int rarity) {
  switch (rarity) {
    case 1:
      return engine::Color::Hex(0xA6FB7C);
    case 2:
    case 3:
      return engine::Color::Hex(0x7CA6FB);
    case 4:
      return engine::Color::Hex(0xD692FF);
    case 5:
      return engine::Color::Hex(0xFF8200);
    case 7:
      return engine::Color::Hex(0xFF503B);
    default:
      return engine::Color::Hex(0xFFFFFF);
  }
}

// Separate from the palette in Common::GetColor; a change here does not reach the colours there.
engine::Color GameCommonEnumUtil::GetFroceColor(PC::ForceColor forceColor) {
  switch (forceColor) {
    case PC::ForceColor::Red:
      return engine::Color::Hex(0xDF4B11);
    case PC::ForceColor::Blue:
      return engine::Color::Hex(0x0072FF);
    case PC::ForceColor::Green:
      return engine::Color::Hex(0x31780D);
    case PC::ForceColor::Yellow:
      return engine::Color::Hex(0xFFDE00);
    case PC::ForceColor::Purple:
      return engine::Color::Hex(0x9E3CB7);
    default:
      return engine::Color::White();
  }
}

PC::Duty GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(PC::DispatchMissionType type) {
  switch (type) {
    case PC::DispatchMissionType::Assistance:
      return PC::Duty::Attacker;
    case PC::DispatchMissionType::Chase:
      return PC::Duty::Healer;
    case PC::DispatchMissionType::Investigation:
      return PC::Duty::Ranger;
    case PC::DispatchMissionType::Protection:
      return PC::Duty::Tank;
    default:
      return PC::Duty::None;
  }
}

// 30 becomes 0.3 and falls in the middle band. Exactly 1 is not divided and means a certain drop,
// as does 100. The limits are exclusive, so 0.5 itself is MidDropRate.
DropRate GameCommonEnumUtil::GetDropRateFromProbability(float probability) {
  if (probability > 1) probability /= 100;
  if (probability == 1) return DropRate::FixedDrop;
  if (probability > 0.5f) return DropRate::HighDropRate;
  if (probability > 0.25f) return DropRate::MidDropRate;
  if (probability > 0.05f) return DropRate::LowDropRate;
  return DropRate::Rare;
}

// A randomly chosen single target counts as single too.
bool GameCommonEnumUtil::IsSingleTraget(BattleViewEnum::TargetSelection targetSelection) {
  return targetSelection == BattleViewEnum::TargetSelection::Single ||
         targetSelection == BattleViewEnum::TargetSelection::RandomSingle;
}
