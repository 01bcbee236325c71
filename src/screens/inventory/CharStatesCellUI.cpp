/*
 * Fills one stat row: it picks an icon for a stat, turns a number into text, and colours either
 * that text or a separate change label. The longer InitGearStats sets icon and value first and the
 * change after them, so the change step can recolour the value just written. The numeric
 * SetStateVal overloads end in the text one, which also keeps the string in sFinalString. The
 * type-on routine reads that string, so the value has to be set before StartTypeTextEffect is
 * called. Labels and icon are checked before use, so a row that lacks one still updates the
 * others.
 */
#include "screens/inventory/CharStatesCellUI.h"

#include <cmath>
#include <vector>

#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GeneralUtils.h"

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
  // Reached only by a value outside the six cases above, so the caller still gets a usable stat.
  return PC::GearStatsType::atk;
}

std::string CharStatesCellUI::FormatValue(float value, bool isPercentage, int digit) {
  if (value == 0) return "-";
  // The order of these tests matters: zero wins over everything, and shortening wins over the
  // percentage format.
  if (value >= GeneralUtils::ThousandRepresentationAmount) return GeneralUtils::GetStringRepresentation(value);
  if (isPercentage) return engine::FormatValue(value, "P" + std::to_string(digit));
  // A digit of 2 gives "0.##". Zero or a negative digit falls through to "N0", which also keeps a
  // negative number out of the size_t cast.
  if (digit >= 1) return engine::FormatValue(value, "0." + std::string(static_cast<size_t>(digit), '#'));
  return engine::FormatValue(value, "N0");
}

void CharStatesCellUI::SetStateVal(const std::string& text) {
  sFinalString = text;
  if (statesValText) statesValText->SetText(text);
}

void CharStatesCellUI::SetStateVal(float value, bool isPercentage, int digit, bool useDefaultSignHandle) {
  // Zero leaves before the sign step, so the label keeps the colour it had.
  if (value == 0) {
    SetStateVal(std::string("-"));
    return;
  }
  std::string text = FormatValue(value, isPercentage, digit);
  if (useDefaultSignHandle) {
    // Only the plus is added here; the sign of a negative value is left to the formatter.
    if (value > 0) text = "+" + text;
    if (statesValText) {
      statesValText->color = value > 0   ? engine::Color::Hex(kIncrease)
                             : value < 0 ? engine::Color::Hex(kDecrease)
                                         : engine::Color::White();
    }
  }
  SetStateVal(text);
}

void CharStatesCellUI::SetStateVal(float value, engine::Color color, bool isPercentage, int digit,
                                   bool useDefaultSignHandle) {
  SetStateVal(value, isPercentage, digit, useDefaultSignHandle);
  // Set after the call, so the given colour replaces the one chosen by sign and also applies to
  // the "-" of a zero value.
  if (statesValText) statesValText->color = color;
}

void CharStatesCellUI::SetStateIcon() {
  // Relies on the enum's order: kinds after CritChance have no gear stat here, and without this
  // return GearStatOf would give them the attack icon.
  if (static_cast<int>(statesType) > static_cast<int>(CharacterStatesType::CritChance)) return;
  SetStatsImage(GearStatOf(statesType));
}

void CharStatesCellUI::SetStatsImage(PC::GearStatsType type) {
  gearStatsType = type;
  if (!imgStatsIcon) return;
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
  // A stat with no case above leaves the previous sprite in place.
  if (sprite) imgStatsIcon->sprite = *sprite;
  // Undoes the hiding done by SetNull.
  imgStatsIcon->GetNode()->SetActive(true);
}

// A change too small to read (below 0.1, or 0.1 percentage points) is hidden rather than shown as 0.
void CharStatesCellUI::ShowChange(float change, bool isPercentage, int digit, bool showIndicator, bool increase) {
  if (!increaseValText) return;
  // Percentages arrive as fractions and are scaled so that one limit serves both kinds: 0.0005
  // becomes 0.05 and is hidden, 0.002 becomes 0.2 and is shown.
  const float magnitude = std::abs(isPercentage ? change * 100 : change);
  if (change == 0 || magnitude < kLeastShownChange) {
    Show(increaseValText.Get(), false);
    return;
  }
  std::string text = engine::FormatValue(change, isPercentage ? "P" + std::to_string(digit) : std::string("F0"));
  // Arrow and colour follow the flag, not the sign of the change, so the two public wrappers
  // decide the direction.
  if (showIndicator) text = std::string(increase ? "\u25B2 " : "\u25BC ") + text;
  increaseValText->SetText(text);
  increaseValText->color = engine::Color::Hex(increase ? kIncrease : kDecrease);
  Show(increaseValText.Get(), true);
}

void CharStatesCellUI::ShowIncreaseVal(float increaseVal, bool isPercentage, int digit, bool showIndicator) {
  ShowChange(increaseVal, isPercentage, digit, showIndicator, true);
}

void CharStatesCellUI::ShowDecreaseVal(float decreaseVal, bool isPercentage, int digit, bool showIndicator) {
  ShowChange(decreaseVal, isPercentage, digit, showIndicator, false);
}

void CharStatesCellUI::DisableText() {
  Show(increaseValText.Get(), false);
}

// Sets text and colour only; the caller must make the label visible, as InitGearStats does.
void CharStatesCellUI::ShowHyphen() {
  if (!increaseValText) return;
  increaseValText->SetText("-");
  increaseValText->color = engine::Color::White();
}

void CharStatesCellUI::ChangeStatsValueColor(float diff) {
  if (!statesValText) return;
  statesValText->color = diff > 0   ? engine::Color::Hex(kIncrease)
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
  // The hyphen is for a change of exactly 0. A percentage change of 0.0004 takes the increase path
  // and is then hidden by ShowChange.
  if (different > 0) {
    ShowIncreaseVal(different, isPercentage, digit, showIndicator);
  } else if (different < 0) {
    ShowDecreaseVal(different, isPercentage, digit, showIndicator);
  } else if (showhyphenWhenNoChange) {
    ShowHyphen();
    Show(increaseValText.Get(), true);
  } else {
    DisableText();
  }
}

void CharStatesCellUI::InitGearStats(PC::GearStatsType statType, float value, bool isPercentage, int digit) {
  SetStatsImage(statType);
  SetStateVal(value, isPercentage, digit, false);
}

void CharStatesCellUI::SetNull() {
  if (imgStatsIcon) imgStatsIcon->GetNode()->SetActive(false);
  if (statesValText) statesValText->SetText("0000");
}

void CharStatesCellUI::StartTypeTextEffect() {
  // Written straight to the label, because SetStateVal would overwrite the sFinalString that the
  // routine is about to type.
  if (statesValText) statesValText->SetText("");
  if (GetNode()->ActiveInHierarchy()) StartRoutine(TypeTextEffect());
}

engine::Routine CharStatesCellUI::TypeTextEffect() {
  if (sFinalString.empty()) co_return;
  // Steps go by character, not by byte: an arrow or a percent sign of another script is one step.
  std::vector<size_t> starts;
  for (size_t k = 0; k < sFinalString.size(); ++k) {
    // UTF-8 continuation bytes have the form 10xxxxxx and start no character. An arrow (three
    // bytes), a space and "5" give the starts 0, 3 and 4.
    if ((static_cast<unsigned char>(sFinalString[k]) & 0xC0) != 0x80) starts.push_back(k);
  }
  // The end of the string closes the list, so the last character gets its length from the same
  // subtraction as the others.
  starts.push_back(sFinalString.size());
  for (size_t step = 0; step + 1 < starts.size(); ++step) {
    // Only the character of this step is transparent: the text keeps its width while it is typed.
    const size_t at = starts[step], length = starts[step + 1] - at;
    if (statesValText) {
      statesValText->SetText(sFinalString.substr(0, at) + "<alpha=#00>" + sFinalString.substr(at, length) +
                             "<alpha=#FF>" + sFinalString.substr(at + length));
    }
    co_await engine::Seconds{typeTextSpeed};
  }
  // The last step still leaves the final character transparent, so the plain text is written once
  // more without tags.
  if (statesValText) statesValText->SetText(sFinalString);
}

DEFINE_DESCRIPTION(CharStatesCellUI)
