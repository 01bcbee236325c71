#include "screens/inventory/CharStatesCellUI.h"

#include <cmath>

#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GeneralUtils.h"
#include "views/localization/LocalizationUtils.h"

std::string CharStatesCellUI::FormatValue(float value, bool isPercentage, int digits) {
  if (value == 0) return "-";
  if (isPercentage) return engine::Format("{0:P" + std::to_string(digits) + "}", value);
  const float whole = std::round(value);
  return std::abs(whole) >= 10000 ? GeneralUtils::GetStringRepresentation(whole)
                                  : std::to_string(static_cast<int64_t>(whole));
}

void CharStatesCellUI::InitGearStats(PC::GearStatsType statType, float value, float difference, bool isPercentage,
                                     int digits, bool colourInstead, bool showIndicator, bool hyphenWhenNoChange) {
  if (txtStatName) txtStatName->SetText(LocalizationUtils::Direct(LocalizationUtils::GetGeartatsTerms(statType)));
  SetStateVal(FormatValue(value, isPercentage, digits));
  if (colourInstead) {
    ChangeStatsValueColor(difference);
    if (txtChange) txtChange->GetNode()->SetActive(false);
    return;
  }
  if (txtVal) txtVal->color = engine::Color::White();
  if (!txtChange) return;
  if (difference == 0) {
    txtChange->GetNode()->SetActive(hyphenWhenNoChange);
    txtChange->color = engine::Color::White();
    txtChange->SetText("-");
    return;
  }
  const std::string amount = FormatValue(std::abs(difference), isPercentage, digits);
  const bool up = difference > 0;
  txtChange->GetNode()->SetActive(true);
  txtChange->color = engine::Color::Hex(up ? kIncrease : kDecrease, 1);
  txtChange->SetText(showIndicator ? std::string(up ? "\u25B2 " : "\u25BC ") + amount : amount);
}

void CharStatesCellUI::SetStateVal(const std::string& text) {
  if (txtVal) txtVal->SetText(text);
}

void CharStatesCellUI::ChangeStatsValueColor(float difference) {
  if (!txtVal) return;
  txtVal->color = difference > 0   ? engine::Color::Hex(kIncrease, 1)
                  : difference < 0 ? engine::Color::Hex(kDecrease, 1)
                                   : engine::Color::White();
}

void CharStatesCellUI::ShowIncreaseVal(float value, bool isPercentage, int digits, bool showIndicator) {
  if (!txtChange) return;
  const float least = isPercentage ? 0.001f : 0.1f;
  if (value <= 0 || value < least) {
    txtChange->GetNode()->SetActive(false);
    return;
  }
  txtChange->GetNode()->SetActive(true);
  txtChange->color = engine::Color::Hex(kIncrease, 1);
  const std::string amount =
      isPercentage ? FormatValue(value, true, digits) : std::to_string(static_cast<int64_t>(std::round(value)));
  txtChange->SetText(showIndicator ? "\u25B2 " + amount : amount);
}
