// One stat row of the character, gear and mythos widgets: the stat's icon, its value, and either the value
// coloured by a change or the change itself after an arrow.
#pragma once

#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "screens/character/PortfolioWidgets.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class CharStatesCellUI : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  static constexpr uint32_t kIncrease = 0x99FF3F;
  static constexpr uint32_t kDecrease = 0xFF6340;

  CharacterStatesType statesType = CharacterStatesType::Attack;
  PC::GearStatsType gearStatsType = PC::GearStatsType::hp;
  engine::Ref<engine::ui::Label> statesValText, increaseValText;
  engine::Ref<engine::ui::Image> imgStatsIcon;
  // The icon of each gear stat.
  std::string sHp = "art/atlases/StatsIcon/UIChar_hp", sHpP = "art/atlases/StatsIcon/UIChar_hp",
              sAtk = "art/atlases/StatsIcon/UIChar_atk", sAtkP = "art/atlases/StatsIcon/UIChar_atk",
              sDef = "art/atlases/StatsIcon/UIChar_def", sDefP = "art/atlases/StatsIcon/UIChar_def",
              sSpd = "art/atlases/StatsIcon/UIChar_spd", sHealBonus = "art/atlases/StatsIcon/UIChar_heal",
              sCritRate = "art/atlases/StatsIcon/UIChar_critR", sCritDmg = "art/atlases/StatsIcon/UIChar_critDmg";
  // Seconds per step of the type-on effect.
  float typeTextSpeed = 0.1f;
  // What the value label was last given.
  std::string sFinalString;

  void SetStateVal(const std::string& text);
  // "-" for 0; 100,000 and more shortened; percentages as "P{digit}", else "0.##.." or "N0". With
  // `useDefaultSignHandle` a positive value gets "+" and the increase colour, a negative one the decrease colour.
  void SetStateVal(float value, bool isPercentage, int digit, bool useDefaultSignHandle);
  void SetStateVal(float value, engine::Color color, bool isPercentage, int digit, bool useDefaultSignHandle);
  // The icon of the row's own kind.
  void SetStateIcon();
  void SetStatsImage(PC::GearStatsType type);
  void ShowIncreaseVal(float increaseVal, bool isPercentage, int digit, bool showIndicator);
  void ShowDecreaseVal(float decreaseVal, bool isPercentage, int digit, bool showIndicator);
  void DisableText();
  void ShowHyphen();
  void ChangeStatsValueColor(float diff);
  // A gear stat with its change: the value coloured by the change (`changeColorInstead`), or the change shown
  // after an arrow ("-" when unchanged and `showhyphenWhenNoChange`, hidden otherwise).
  void InitGearStats(PC::GearStatsType statType, float value, float different, bool isPercentage, int digit,
                     bool changeColorInstead = false, bool showIndicator = true, bool showhyphenWhenNoChange = false);
  void InitGearStats(PC::GearStatsType statType, float value, bool isPercentage, int digit);
  void SetNull();
  // Clears the value and types it in again, one character a step.
  void StartTypeTextEffect();

  // The gear stat that a row kind shows.
  static PC::GearStatsType GearStatOf(CharacterStatesType type);
  static bool IsPercentageRow(CharacterStatesType type) {
    return type == CharacterStatesType::CritDmg || type == CharacterStatesType::CritChance;
  }
  // The value as a row writes it, before any sign.
  static std::string FormatValue(float value, bool isPercentage, int digit);

  DESCRIBE(CharStatesCellUI, engine::Component, statesType, statesValText, increaseValText, imgStatsIcon, sHp, sHpP,
           sAtk, sAtkP, sDef, sDefP, sSpd, sHealBonus, sCritRate, sCritDmg, typeTextSpeed)

 private:
  void ShowChange(float change, bool isPercentage, int digit, bool showIndicator, bool increase);
  engine::Routine TypeTextEffect();
};
