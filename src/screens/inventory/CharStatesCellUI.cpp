#include "screens/inventory/CharStatesCellUI.h"

#include <cmath>
#include <vector>

#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GeneralUtils.h"
#include "views/localization/LocalizationUtils.h"

namespace {
constexpr float kLeastShownChange = 0.1f;

void Show(engine::ui::Label* label, bool shown) {
  if (label) label->GetNode()->SetActive(shown);
}
}  // namespace

Ulmar::Korvex::PlayfabConstants::GearStatsType CharStatesCellUI::GearStatOf(CharacterStatesType type) {
  switch (type) {
    case CharacterStatesType::Attack:
      return PC::GearStatsType::atk;
    case CharacterStatesType::Defend:
      return PC::GearStatsType::def;
    case CharacterStatesType::HP:
      return PC::GearStatsType::hp;
    case CharacterStatesType::Speed:
      return PC::GearStatsType::spd;
    case CharacterStatesType::CritDmg:
      return PC::GearStatsType::critDmgP;
    case CharacterStatesType::CritChance:
      return PC::GearStatsType::critChanceP;
  }
  return PC::GearStatsType::atk;
}

std::string CharStatesCellUI::FormatValue(float value, bool isPercentage, int digit) {
  if (value == 0) return "-";
  if (value >= GeneralUtils::ThousandRepresentationAmount) return GeneralUtils::GetStringRepresentation(value);
  if (isPercentage) return engine::FormatValue(value, "P" + std::to_string(digit));
  if (digit >= 1) return engine::FormatValue(value, "0." + std::string(static_cast<size_t>(digit), '#'));
  return engine::FormatValue(value, "N0");
}

void CharStatesCellUI::SetStateVal(const std::string& text) {
  sFinalString = text;
  if (txtVal) txtVal->SetText(text);
}

void CharStatesCellUI::SetStateVal(float value, bool isPercentage, int digit, bool useDefaultSignHandle) {
  if (value == 0) {
    SetStateVal(std::string("-"));
    return;
  }
  std::string text = FormatValue(value, isPercentage, digit);
  if (useDefaultSignHandle && txtVal) {
    if (value > 0) {
      text = "+" + text;
      txtVal->color = engine::Color::Hex(kIncrease);
    } else {
      txtVal->color = engine::Color::Hex(kDecrease);
    }
  }
  SetStateVal(text);
}

void CharStatesCellUI::SetStateVal(float value, engine::Color color, bool isPercentage, int digit,
                                   bool useDefaultSignHandle) {
  SetStateVal(value, isPercentage, digit, useDefaultSignHandle);
  if (txtVal) txtVal->color = color;
}

void CharStatesCellUI::SetStateIcon() {
  if (static_cast<int>(statesType) > static_cast<int>(CharacterStatesType::CritChance)) return;
  SetStatsImage(GearStatOf(statesType));
}

void CharStatesCellUI::SetStatsImage(PC::GearStatsType type) {
  gearStatsType = type;
  if (!imgIcon) return;
  const std::string* sprite = nullptr;
  switch (type) {
    case PC::GearStatsType::hp:
      sprite = &sHp;
      break;
    case PC::GearStatsType::hpP:
      sprite = &sHpP;
      break;
    case PC::GearStatsType::atk:
      sprite = &sAtk;
      break;
    case PC::GearStatsType::atkP:
      sprite = &sAtkP;
      break;
    case PC::GearStatsType::critChanceP:
      sprite = &sCritRate;
      break;
    case PC::GearStatsType::healBonusP:
      sprite = &sHealBonus;
      break;
    case PC::GearStatsType::critDmgP:
      sprite = &sCritDmg;
      break;
    case PC::GearStatsType::spd:
      sprite = &sSpd;
      break;
    case PC::GearStatsType::def:
      sprite = &sDef;
      break;
    case PC::GearStatsType::defP:
      sprite = &sDefP;
      break;
  }
  if (sprite) imgIcon->sprite = *sprite;
  imgIcon->GetNode()->SetActive(true);
}

// A change too small to read (below 0.1, or 0.1 percentage points) is hidden rather than shown as 0.
void CharStatesCellUI::ShowChange(float change, bool isPercentage, int digit, bool showIndicator, bool increase) {
  if (!txtChange) return;
  const float magnitude = std::abs(isPercentage ? change * 100 : change);
  if (change == 0 || magnitude < kLeastShownChange) {
    Show(txtChange.Get(), false);
    return;
  }
  std::string text = engine::FormatValue(change, isPercentage ? "P" + std::to_string(digit) : std::string("F0"));
  if (showIndicator) text = std::string(increase ? "\u25B2 " : "\u25BC ") + text;
  txtChange->SetText(text);
  txtChange->color = engine::Color::Hex(increase ? kIncrease : kDecrease);
  Show(txtChange.Get(), true);
}

void CharStatesCellUI::ShowIncreaseVal(float increaseVal, bool isPercentage, int digit, bool showIndicator) {
  ShowChange(increaseVal, isPercentage, digit, showIndicator, true);
}

void CharStatesCellUI::ShowDecreaseVal(float decreaseVal, bool isPercentage, int digit, bool showIndicator) {
  ShowChange(decreaseVal, isPercentage, digit, showIndicator, false);
}

void CharStatesCellUI::DisableText() {
  Show(txtChange.Get(), false);
}

void CharStatesCellUI::ShowHyphen() {
  if (!txtChange) return;
  txtChange->SetText("-");
  txtChange->color = engine::Color::White();
}

void CharStatesCellUI::ChangeStatsValueColor(float diff) {
  if (!txtVal) return;
  txtVal->color = diff > 0   ? engine::Color::Hex(kIncrease)
                  : diff < 0 ? engine::Color::Hex(kDecrease)
                             : engine::Color::White();
}

void CharStatesCellUI::InitGearStats(PC::GearStatsType statType, float value, float different, bool isPercentage,
                                     int digit, bool changeColorInstead, bool showIndicator,
                                     bool showhyphenWhenNoChange) {
  InitGearStats(statType, value, isPercentage, digit);
  if (changeColorInstead) {
    ChangeStatsValueColor(different);
    if (different == 0) DisableText();
    return;
  }
  if (different > 0) {
    ShowIncreaseVal(different, isPercentage, digit, showIndicator);
  } else if (different < 0) {
    ShowDecreaseVal(different, isPercentage, digit, showIndicator);
  } else if (showhyphenWhenNoChange) {
    ShowHyphen();
    Show(txtChange.Get(), true);
  } else {
    DisableText();
  }
}

void CharStatesCellUI::InitGearStats(PC::GearStatsType statType, float value, bool isPercentage, int digit) {
  // The gear panels name the stat beside its icon.
  if (txtStatName) txtStatName->SetText(LocalizationUtils::Direct(LocalizationUtils::GetGeartatsTerms(statType)));
  SetStatsImage(statType);
  SetStateVal(value, isPercentage, digit, false);
}

void CharStatesCellUI::SetNull() {
  if (imgIcon) imgIcon->GetNode()->SetActive(false);
  if (txtVal) txtVal->SetText("0000");
}

void CharStatesCellUI::StartTypeTextEffect() {
  if (txtVal) txtVal->SetText("");
  if (GetNode()->ActiveInHierarchy()) StartRoutine(TypeTextEffect());
}

engine::Routine CharStatesCellUI::TypeTextEffect() {
  if (sFinalString.empty()) co_return;
  // Steps go by character, not by byte: an arrow or a percent sign of another script is one step.
  std::vector<size_t> starts;
  for (size_t k = 0; k < sFinalString.size(); ++k) {
    if ((static_cast<unsigned char>(sFinalString[k]) & 0xC0) != 0x80) starts.push_back(k);
  }
  starts.push_back(sFinalString.size());
  for (size_t step = 0; step + 1 < starts.size(); ++step) {
    // Only the character of this step is transparent: the text keeps its width while it is typed.
    const size_t at = starts[step], length = starts[step + 1] - at;
    if (txtVal) {
      txtVal->SetText(sFinalString.substr(0, at) + "<alpha=#00>" + sFinalString.substr(at, length) + "<alpha=#FF>" +
                      sFinalString.substr(at + length));
    }
    co_await engine::Seconds{typeTextSpeed};
  }
  if (txtVal) txtVal->SetText(sFinalString);
}

DEFINE_DESCRIPTION(CharStatesCellUI)
