// One stat line of the gear and mythos panels: the stat's name (or icon), its value, and either the value
// coloured by a change or the change itself after an arrow.
#pragma once

#include "core/constants/PlayfabConstants.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class CharStatesCellUI : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  static constexpr uint32_t kIncrease = 0x99FF3F;
  static constexpr uint32_t kDecrease = 0xFF6340;

  engine::Ref<engine::ui::Image> imgIcon;
  engine::Ref<engine::ui::Label> txtStatName, txtVal, txtChange;

  // "-" for 0; percentages as "P{digits}", else whole numbers with large values shortened. With
  // `colourInstead` the value takes the colour of the difference's sign; otherwise the difference is shown
  // after an arrow ("-" when unchanged and `hyphenWhenNoChange`, hidden otherwise).
  void InitGearStats(PC::GearStatsType statType, float value, float difference = 0, bool isPercentage = false,
                     int digits = 0, bool colourInstead = false, bool showIndicator = true,
                     bool hyphenWhenNoChange = false);
  void SetStateVal(const std::string& text);
  void ChangeStatsValueColor(float difference);
  void ShowIncreaseVal(float value, bool isPercentage, int digits, bool showIndicator);
  // The value as the cell writes it.
  static std::string FormatValue(float value, bool isPercentage, int digits);

  DESCRIBE(CharStatesCellUI, engine::Component, imgIcon, txtStatName, txtVal, txtChange)
};
