/*
 * Turns sheet rows into static-data records or entries of a value table, with one loop per sheet:
 * take the key, skip a row without a usable one, then convert the cells. The record readers mostly
 * go through Read, which leaves a field alone when its cell is empty; the two value-table readers
 * split a cell into a list of floats themselves. The item and quest-task readers stop at a long
 * run of empty keys and append to their lists, while the other four clear their result first and
 * read until NextRow fails.
 */
#include "tools/importers/SheetImporters.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "rules/general/DebugUtils.h"

namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// Copies each piece into a string of its own, so callers can move, pad or keep the pieces
// independently of the cell.
std::vector<std::string> Pieces(const std::string& cell, char separator) {
  std::vector<std::string> pieces;
  for (std::string_view piece : engine::Split(cell, separator)) pieces.emplace_back(piece);
  return pieces;
}

// Pieces are not trimmed, and one that matches no letter gives None without an error. The caller
// stores that None too, so the colour list keeps one entry per piece.
PC::ForceColor TenacityLetter(const std::string& piece) {
  if (piece == "R" || piece == "r") return PC::ForceColor::Red;
  if (piece == "B" || piece == "b") return PC::ForceColor::Blue;
  if (piece == "G" || piece == "g") return PC::ForceColor::Green;
  if (piece == "Y" || piece == "y") return PC::ForceColor::Yellow;
  if (piece == "P" || piece == "p") return PC::ForceColor::Purple;
  return PC::ForceColor::None;
}

}  // namespace

bool SheetImporter::EndsAtEmptyKey(const std::string& key, int& numEmpty) const {
  if (!key.empty()) {
    numEmpty = 0;
    return false;
  }
  // The first five empty keys return false, so a caller must still skip the empty key itself.
  return ++numEmpty >= 6;
}

void ExCSVCharStatsParser::Parser() {
  renewDataList = {};
  renewDataList.reserve(128);
  while (NextRow()) {
    const std::string key = GetCell("CharacterID");
    if (key.empty()) continue;
    auto record = std::make_shared<SD::CharacterStaticData>();
    record->initialStats = {};
    record->minorStats = {};
    record->tenacityColors = {};
    record->characterId = key;
    record->playable = false;
    Read("Playable", record->playable);
    SD::CharacterStaticData::Stats& stats = record->initialStats;
    Read("Hp", stats.hp);
    Read("Atk", stats.atk);
    Read("Def", stats.def);
    Read("Spd", stats.spd);
    Read("CritChance", stats.critChance);
    Read("CritDmg", stats.critDmg);
    Read("HealBonus", stats.healBonus);
    // The default has to come before its Read: Read changes the field only when the cell has text,
    // and the reverse order would overwrite the sheet's value.
    record->characterClass = PC::Duty::Attacker;
    Read("Class", record->characterClass);
    record->forceColor = PC::ForceColor::Red;
    Read("Color", record->forceColor);
    record->morality = PC::Morality::Evil;
    Read("Morality", record->morality);
    record->rarity = PC::Rarity::R;
    Read("Rarity", record->rarity);
    record->organization = PC::Organization::Korvex;
    Read("Organization", record->organization);
    record->backgroundIndex = 1;
    Read("Background", record->backgroundIndex);
    DebugUtils::Log(key + " background " + GetCell("Background"));
    if (std::string cell; TryGetCell("Affiliation", cell)) {
      // Only the middle field of an affiliation entry comes from the sheet; the other two are left
      // empty.
      for (std::string& piece : Pieces(cell, ',')) record->affiliation.push_back({{}, std::move(piece), {}});
    }
    if (std::string cell; TryGetCell("TenacityColor", cell)) {
      // "b,R" gives Blue, then Red. The single Red below applies only when there is no cell text
      // at all, not when the letters are unknown.
      for (const std::string& piece : Pieces(cell, ',')) record->tenacityColors.push_back(TenacityLetter(piece));
    } else {
      record->tenacityColors = {PC::ForceColor::Red};
    }
    record->tenacityCount = 2;
    Read("TenacityCount", record->tenacityCount);
    stats.maxSoulSkillValue = 5;
    Read("MaxSoulSkillValue", stats.maxSoulSkillValue);
    SD::CharacterStaticData::MinorStats& minor = record->minorStats;
    // The pointers lead into this row's own record, so the table is built anew for each row. A
    // further float column needs just one more entry here.
    const std::pair<const char*, float*> minorColumns[] = {
        {"CritResistance", &minor.critResistance},
        {"Effectiveness", &minor.effectiveness},
        {"Resistance", &minor.resistance},
        {"HitChance", &minor.hitChance},
        {"EvadeChance", &minor.evadeChance},
        {"ReceivesChance", &minor.receivesChance},
        {"DmgIncrease", &minor.dmgIncrease},
        {"DmgReduction", &minor.dmgReduction},
        {"DmgTransfer", &minor.dmgTransfer},
        {"Penetrate", &minor.penetrate},
        {"DamageFromRedAdapt", &minor.damageFromRedAdapt},
        {"DamageToRedAdapt", &minor.damageToRedAdapt},
        {"DamageFromBlueAdapt", &minor.damageFromBlueAdapt},
        {"DamageToBlueAdapt", &minor.damageToBlueAdapt},
        {"DamageFromGreenAdapt", &minor.damageFromGreenAdapt},
        {"DamageToGreenAdapt", &minor.damageToGreenAdapt},
        {"DamageFromPurpleAdapt", &minor.damageFromPurpleAdapt},
        {"DamageToPurpleAdapt", &minor.damageToPurpleAdapt},
        {"DamageFromYellowAdapt", &minor.damageFromYellowAdapt},
        {"DamageToYellowAdapt", &minor.damageToYellowAdapt},
    };
    for (const auto& [column, field] : minorColumns) Read(column, *field);
    // Added last, so a row whose cell throws leaves no partial record in the list.
    renewDataList.push_back(std::move(record));
  }
}

void ExCSVItemParser::Parser() {
  while (NextRow()) {
    const std::string key = GetCell("ID");
    if (EndsAtEmptyKey(key, numEmpty)) return;
    // The empty test must come first, because front() on an empty string is undefined. A key with
    // another first letter is skipped, but it has already reset the count of empty keys.
    if (key.empty() || key.front() != 'I') continue;
    // Both cells are required; a row lacking either is skipped without an error.
    if (GetCell("Consume").empty() || GetCell("Rarity").empty()) continue;
    auto record = std::make_shared<SD::InventoryStaticData>();
    record->itemId = key;
    Read("Consume", record->consume);
    Read("Rarity", record->rarity);
    renewDataList.push_back(std::move(record));
    DebugUtils::Log(key);
  }
}

void ExCSVQuestTaskParser::Parser() {
  while (NextRow()) {
    const std::string key = GetCell("taskId");
    if (EndsAtEmptyKey(key, numEmpty)) return;
    if (key.empty()) continue;
    auto record = std::make_shared<SD::QuestTaskStaticData>();
    record->taskId = key;
    Read("point", record->point);
    Read("achievementType", record->achievementType);
    Read("targetAmount", record->targetAmount);
    if (std::string cell; TryGetCell("RewardItem", cell)) record->reward = ParseRewards(cell);
    questTaskStaticDatas.push_back(std::move(record));
  }
}

std::vector<Ulmar::Korvex::RewardItem> ExCSVQuestTaskParser::ParseRewards(const std::string& cell) const {
  std::vector<Ulmar::Korvex::RewardItem> rewards;
  rewards.reserve(4);
  for (const std::string& line : Pieces(cell, ',')) {
    // A line is id|type|amount|probability: "A|T|5|0.5" gives item A, amount 5, probability 1. A
    // line with another number of parts is logged and skipped, while an amount that does not
    // convert ends the import.
    const std::vector<std::string> parts = Pieces(line, '|');
    DebugUtils::Log(line + " : " + std::to_string(parts.size()));
    if (parts.size() != 4) continue;
    Ulmar::Korvex::RewardItem reward;
    reward.itemId = parts[0];
    EnumHandle(reward.itemType, parts[1]);
    reward.amount = Convert<int32_t>("RewardItem", parts[2]);
    // Every line carries a probability, but a quest reward is always given.
    reward.probability = 1;
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

void ExCSVMythosStatsParser::Parser() {
  renewDataList = {};
  renewDataList.reserve(128);
  while (NextRow()) {
    const std::string key = GetCell("MythosID");
    // An id with "xxx" anywhere in it is passed over; the match is case-sensitive.
    if (key.empty() || key.find("xxx") != std::string::npos) continue;
    auto record = std::make_shared<SD::MythosStaticData>();
    record->mythosId = key;
    record->rarity = PC::Rarity::R;
    Read("Rarity", record->rarity);
    record->color = PC::ForceColor::Red;
    Read("Color", record->color);
    record->constantStats = {};
    // Each name is joined to "Min" and "Max" to form its columns, such as "MinAtk" and "MaxAtk";
    // the order here is the order of constantStats.
    const std::pair<const char*, PC::GearStatsType> stats[] = {
        {"Atk", PC::GearStatsType::atk}, {"Def", PC::GearStatsType::def}, {"Hp", PC::GearStatsType::hp}};
    for (const auto& [name, type] : stats) {
      // A stat whose bounds are missing, not numbers, or both 0 is left out.
      const auto min = ExReflection::TryParse<float>(GetCell(std::string("Min") + name));
      const auto max = ExReflection::TryParse<float>(GetCell(std::string("Max") + name));
      // Bounds of 0 and 50 are kept. TryParse is used in place of Read so that a bad bound drops
      // one stat and does not end the import.
      if (!min || !max || (*min == 0 && *max == 0)) continue;
      record->constantStats.push_back({type, *min, *max});
    }
    renewDataList.push_back(std::move(record));
  }
}

void ExCSVSkillValueParser::Parser(int maxLv, int maxParms) {
  parsedData = {};
  while (NextRow()) {
    const std::string key = GetCell("SkillId");
    if (key.empty()) continue;
    // Must precede the operator[] below, which would return the earlier entry and let this row
    // append to it.
    if (parsedData.contains(key)) throw SheetError(Where() + "skill id " + key + " is given twice");
    // The entry exists before any cell is converted, so an id with no parameter cells still
    // appears, with an empty list.
    ExCSVSkillValueParserData& data = parsedData[key];
    for (int i = 1; i <= maxParms; ++i) {
      const std::string column = engine::Format("Parms{0}", i);
      std::string cell;
      // A skipped column leaves no gap: with only Parms1 and Parms3 filled, Parms3 lands at index
      // 1.
      if (!TryGetCell(column, cell)) continue;
      // The last value fills the missing levels: "1,2" with maxLv 4 becomes 1, 2, 2, 2. A longer
      // list is not cut.
      std::vector<std::string> pieces = Pieces(cell, ',');
      while (static_cast<int>(pieces.size()) < maxLv) pieces.push_back(pieces.back());
      std::vector<float> values;
      for (const std::string& piece : pieces) values.push_back(Convert<float>(column, piece));
      data.parms.push_back(std::move(values));
    }
  }
}

void ExCSVMythosSkillsValueParser::Parser() {
  idAndSkillValue = {};
  while (NextRow()) {
    const std::string key = GetCell("MythosId");
    if (key.empty()) continue;
    // An id that appears again continues its earlier entry, so its values are appended after those
    // already there.
    auto& values = idAndSkillValue[key];
    for (int i = 1; i <= 8; ++i) {
      const std::string column = engine::Format("Parms{0}", i);
      std::string cell;
      if (!TryGetCell(column, cell)) continue;
      // Padded to at least five values by repeating the last: "3,4" becomes 3, 4, 4, 4, 4.
      std::vector<std::string> pieces = Pieces(cell, ',');
      while (pieces.size() <= 4) pieces.push_back(pieces.back());
      // One filled column makes one SkillValue, whose parm holds the whole list; empty columns add
      // none.
      SD::MythosStaticData::SkillValue value;
      for (const std::string& piece : pieces) value.parm.push_back(Convert<float>(column, piece));
      values.push_back(std::move(value));
    }
  }
}

DEFINE_DESCRIPTION(ExCSVSkillValueParser::ExCSVSkillValueParserData)
