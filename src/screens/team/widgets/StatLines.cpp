/*
 * Fills rows of stats from several kinds of source and formats the labelled row of the full-stats
 * panel. CharStatesUI collects its usable rows, looks up a number by each row's statesType and
 * hands it to the cell. The mythos fills take the stat stored on the mythos, or one computed from
 * its static record and a level, or set two such numbers against each other.
 * CharacterStatsTextController works apart from these and writes its own labels.
 */
#include "screens/team/widgets/StatLines.h"

#include <cmath>

#include "battle/engine/units/CharacterUnitBase.h"
#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterMythos.h"
#include "core/player/PlayerRecords.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Label.h"
#include "rules/equipment/MythosUtils.h"
#include "views/localization/LocalizationUtils.h"

namespace {
using Type = CharacterStatesType;

// The percentage rows are written "P0", the others "N0", unless a fill says otherwise.
int DigitsOf(Type) {
  return 0;
}

// A plain stat of the full-stats rows. Gear percentages multiplied into a base stat leave float noise in the last
// digits (a speed change of -0.45 is -0.4499969 in single precision), so at most two decimals are written.
std::string PlainStat(float value) {
  return engine::FormatValue(value, "0.##");
}

engine::Color ColourCode(const std::string& code) {
  // The codes are stored without the leading #, which is added here for the parser; a code that
  // cannot be parsed gives white.
  return engine::Color::Parse("#" + code).value_or(engine::Color::White());
}

const engine::Color kMythosBetter{0, 1, 0, 1};
engine::Color MythosWorse() {
  return engine::Color::Parse("#FF6340").value_or(engine::Color{1, 0, 0, 1});
}
}  // namespace

// ---- Block ----------------------------------------------------------------------------------------------------

std::vector<CharStatesCellUI*> CharStatesUI::Rows() {
  // The pointers are borrowed from statesCellList, so the result is for immediate use. Empty
  // references are left out, which is why the callers check no row for null.
  std::vector<CharStatesCellUI*> rows;
  for (const auto& row : statesCellList) {
    if (row) rows.push_back(row.Get());
  }
  return rows;
}

void CharStatesUI::FillStatRows(const std::function<std::optional<float>(CharacterStatesType)>& valueOf) {
  for (CharStatesCellUI* row : Rows()) {
    // A row of any other kind keeps its text.
    if (const auto value = valueOf(row->statesType))
      row->SetStateVal(*value, CharStatesCellUI::IsPercentageRow(row->statesType), 0, false);
  }
}

void CharStatesUI::RenewCharacterStateInfo(const Data::CharacterBaseData& charData) {
  FillStatRows([&charData](Type type) -> std::optional<float> {
    switch (type) {
      case Type::Attack:
        return charData.attack();
      case Type::Defend:
        return charData.defend();
      case Type::HP:
        return charData.hp();
      case Type::Speed:
        return charData.speed();
      case Type::CritDmg:
        return charData.critDmg();
      case Type::CritChance:
        return charData.critChance();
    }
    // Reached for a statesType outside the six above; the empty value makes FillStatRows leave the
    // row alone.
    return std::nullopt;
  });
}

void CharStatesUI::RenewCharacterStateInfo(CharacterUnitBase* charUnit) {
  if (!charUnit) return;
  FillStatRows([charUnit](Type type) -> std::optional<float> {
    switch (type) {
      case Type::Attack:
        return charUnit->GetAttack();
      case Type::Defend:
        return charUnit->GetDefend();
      case Type::HP:
        return charUnit->hp();
      case Type::Speed:
        return static_cast<float>(charUnit->GetSpeed());
      case Type::CritDmg:
        return charUnit->GetCritDmg();
      case Type::CritChance:
        return charUnit->GetCritChance();
    }
    return std::nullopt;
  });
}

void CharStatesUI::RenewMythosStateInfo(const std::shared_ptr<Mythos>& mythos) {
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData> record;
  int level = 0;
  if (mythos) {
    record = mythos->mythosStaticData();
    // This overload derives the level from the stored experience and the record's rarity. It stays
    // 0 without a record, but then no row gets a number.
    if (record) level = MythosUtils::GetLvByExp(record->rarity, mythos->exp);
  }
  for (CharStatesCellUI* row : Rows()) {
    row->SetStateIcon();
    // With no mythos each row gets a dash, so the block does not go on showing the numbers of the
    // one before.
    if (!mythos) {
      row->SetStateVal(std::string("-"));
      continue;
    }
    // A mythos without its static record is a data fault: the fill stops at this row.
    if (!record) return;
    const bool percentage = CharStatesCellUI::IsPercentageRow(row->statesType);
    const float value = MythosUtils::GetStatValue(*record, level, CharStatesCellUI::GearStatOf(row->statesType));
    row->SetStateVal(value, engine::Color::White(), percentage, DigitsOf(row->statesType), false);
  }
}

// Reads the stats already held on the mythos, as opposed to GetStatValue, which computes them for
// a given level. A type outside the six gives 0.
float CharStatesUI::StoredStat(const CharacterMythos& mythos, CharacterStatesType type) {
  switch (type) {
    case Type::Attack:
      return mythos.mythosAtk;
    case Type::Defend:
      return mythos.mythosDef;
    case Type::HP:
      return mythos.mythosHp;
    case Type::Speed:
      return mythos.mythosSpd;
    case Type::CritDmg:
      return mythos.mythosCritDmg;
    case Type::CritChance:
      return mythos.mythosCritRate;
  }
  return 0;
}

// isMythosOld decides on which side of the comparison the mythos as it stands is put. With a
// stored 100 and a projected 120, true writes 100 followed by a green +20, and false writes 120
// followed by a red -20.
void CharStatesUI::RenewMythosStateInfo(const CharacterMythos* mythos, int extraLv, bool isMythosOld) {
  const auto record = mythos && mythos->mythosData ? mythos->mythosData->mythosStaticData() : nullptr;
  for (CharStatesCellUI* row : Rows()) {
    row->SetStateIcon();
    if (!mythos || !mythos->mythosData) {
      row->SetStateVal(std::string("-"));
      continue;
    }
    // A mythos without its static record is a data fault: the fill stops at this row.
    if (!record) return;
    const bool percentage = CharStatesCellUI::IsPercentageRow(row->statesType);
    const float projected = MythosUtils::GetStatValue(*record, mythos->mythosData->level() + extraLv,
                                                      CharStatesCellUI::GearStatOf(row->statesType));
    const float current = StoredStat(*mythos, row->statesType);
    const float oldValue = isMythosOld ? current : projected;
    const float newValue = isMythosOld ? projected : current;
    const float difference = newValue - oldValue;
    const std::string format = percentage ? "P2" : "0.#";
    std::string text;
    if (difference != 0) {
      text = engine::FormatValue(oldValue, format) + (oldValue < newValue ? "<color=green>+" : "<color=red>") +
             engine::FormatValue(difference, format) + "</color>";
    } else {
      // An unchanged stat is written once without colour, and an unchanged zero as a dash.
      text = oldValue == 0 ? "-" : engine::FormatValue(oldValue, format);
    }
    row->SetStateVal(text);
  }
}

// Only the new value is written; the colour alone tells the direction. From 30 to 45 the row shows
// 45 in green, from 45 to 30 it shows 30 in the MythosWorse colour, and equal values are white.
// The comparison uses the unrounded floats.
void CharStatesUI::ShowCompared(CharStatesCellUI& row, float oldValue, float newValue) {
  const bool percentage = CharStatesCellUI::IsPercentageRow(row.statesType);
  const engine::Color colour = oldValue < newValue   ? kMythosBetter
                               : oldValue > newValue ? MythosWorse()
                                                     : engine::Color::White();
  row.SetStateVal(newValue, colour, percentage, 0, false);
}

void CharStatesUI::RenewMythosStateInfoColor(const CharacterMythos* oldMythos, const CharacterMythos* newMythos) {
  for (CharStatesCellUI* row : Rows()) {
    row->SetStateIcon();
    if (!newMythos || !newMythos->mythosData) {
      row->SetStateVal(std::string("-"));
      continue;
    }
    // With no old mythos the comparison is against 0, so any positive stat of the new one counts
    // as better.
    const float oldValue = oldMythos ? StoredStat(*oldMythos, row->statesType) : 0;
    ShowCompared(*row, oldValue, StoredStat(*newMythos, row->statesType));
  }
}

// Compares the mythos with itself extraLv levels on: the stored stat is the old side and the
// computed one the new. Unlike the RenewMythosStateInfo preview, the row shows just the projected
// number.
void CharStatesUI::RenewMythosStateInfoColor(const CharacterMythos* mythos, int extraLv) {
  const auto record = mythos && mythos->mythosData ? mythos->mythosData->mythosStaticData() : nullptr;
  for (CharStatesCellUI* row : Rows()) {
    row->SetStateIcon();
    if (!mythos || !mythos->mythosData) {
      row->SetStateVal(std::string("-"));
      continue;
    }
    // A mythos without its static record is a data fault: the fill stops at this row.
    if (!record) return;
    const float projected = MythosUtils::GetStatValue(*record, mythos->mythosData->level() + extraLv,
                                                      CharStatesCellUI::GearStatOf(row->statesType));
    ShowCompared(*row, StoredStat(*mythos, row->statesType), projected);
  }
}

// A row whose type is missing from the table keeps its value, but its icon is still renewed.
void CharStatesUI::RenewStateInfo(const std::map<CharacterStatesType, float>& statsDict) {
  for (CharStatesCellUI* row : Rows()) {
    if (auto found = statsDict.find(row->statesType); found != statsDict.end()) {
      row->SetStateVal(found->second, CharStatesCellUI::IsPercentageRow(row->statesType), 0, false);
    }
    row->SetStateIcon();
  }
}

void CharStatesUI::ShowStatsChange(const std::map<CharacterStatesType, float>& statsChaneDict) {
  for (CharStatesCellUI* row : Rows()) {
    auto found = statsChaneDict.find(row->statesType);
    // Rows without an entry are skipped, not cleared, so a change shown by an earlier call is not
    // removed here; HideStatsChange is there for that.
    if (found == statsChaneDict.end()) continue;
    const bool percentage = CharStatesCellUI::IsPercentageRow(row->statesType);
    if (found->second >= 0) {
      row->ShowIncreaseVal(found->second, percentage, 0, true);
    } else {
      row->ShowDecreaseVal(found->second, percentage, 0, true);
    }
  }
}

void CharStatesUI::HideStatsChange() {
  for (CharStatesCellUI* row : Rows()) row->DisableText();
}

// ---- Labelled row -------------------------------------------------------------------------------------------

void CharacterStatsTextController::SetStats(CharacterFullStats stats) {
  if (txtStats) txtStats->SetText(LocalizationUtils::GetCharacterStatsText(stats));
}

void CharacterStatsTextController::SetStateVal(float value, bool isPercentage, int digit) {
  if (!txtVal) return;
  // digit counts only for percentages: 0.125 with digit 1 is formatted as P1, 12.5 percent, while
  // a plain value goes through PlainStat whatever digit says.
  txtVal->SetText(isPercentage ? engine::FormatValue(value, "P" + std::to_string(digit)) : PlainStat(value));
}

void CharacterStatsTextController::InitCharacterStats(CharacterFullStats stats, float value, bool isPercentage,
                                                      int digit) {
  SetStats(stats);
  SetStateVal(value, isPercentage, digit);
}

void CharacterStatsTextController::InitCharacterStatsWithDiff(CharacterFullStats stats, float value, float different,
                                                              bool isPercentage, int digit) {
  InitCharacterStats(stats, value, isPercentage, digit);
  // The sign of different picks the arrow and the colour. A 0 must hide the label, or a row used
  // before would keep its last change.
  if (different > 0) {
    ShowIncreaseVal(different, isPercentage, digit);
  } else if (different < 0) {
    ShowDecreaseVal(different, isPercentage, digit);
  } else if (txtIncreaseVal) {
    txtIncreaseVal->GetNode()->SetActive(false);
  }
}

void CharacterStatsTextController::ShowChange(float value, bool isPercentage, int digit, bool increase) {
  if (!txtIncreaseVal) return;
  // Fractions are scaled to percent first so that one threshold of 0.1 fits both kinds: a change
  // of 0.0005 is 0.05 percent and is hidden, while 0.02 is 2 percent and is shown.
  const float magnitude = std::abs(isPercentage ? value * 100 : value);
  if (value == 0 || magnitude < 0.1f) {
    txtIncreaseVal->GetNode()->SetActive(false);
    return;
  }
  const std::string amount = isPercentage ? engine::FormatValue(value, "P" + std::to_string(digit)) : PlainStat(value);
  // The arrow follows increase, not the sign of value, and the amount keeps its own sign: a plain
  // -5 passed to ShowDecreaseVal reads as the down arrow followed by -5.
  txtIncreaseVal->SetText(std::string(increase ? "\u25B2" : "\u25BC") + amount);
  txtIncreaseVal->color = ColourCode(increase ? colorCodeMore : colorCodeLess);
  txtIncreaseVal->GetNode()->SetActive(true);
}

void CharacterStatsTextController::ShowIncreaseVal(float value, bool isPercentage, int digit) {
  ShowChange(value, isPercentage, digit, true);
}

void CharacterStatsTextController::ShowDecreaseVal(float value, bool isPercentage, int digit) {
  ShowChange(value, isPercentage, digit, false);
}

DEFINE_DESCRIPTION(CharStatesUI)
DEFINE_DESCRIPTION(CharacterStatsTextController)
