/*
 * Turns gear records and the static gear tables into levels, stat values, upgrade previews and
 * active set skills, and finds where a gear is worn. Level and stat rules begin with a row lookup
 * by rarity and fall back to neutral answers without one. Stats flow from single gears through
 * HandleGearStatsSetup into one GearStats total, which is then combined with a character's base
 * stats. The remaining functions build and split ids and search the player's gears, teams and
 * characters.
 */
#include "rules/equipment/GearUtils.h"

#include <charconv>
#include <cmath>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "rules/general/EnumText.h"

using engine::ReplaceAll;
using engine::Split;
using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::StaticData::GearStatsStaticData;
using Gear = GearUtils::Gear;
using Pool = GearUtils::Pool;

// Maps a stat type to its member so that callers can add to it without a switch of their own. The
// pointer goes into this object, and a type without a field gives null, which callers must test
// for.
float* GearStats::Field(PC::GearStatsType type) {
  switch (type) {
    case PC::GearStatsType::hp:
      return &gHp;
    case PC::GearStatsType::hpP:
      return &gHpP;
    case PC::GearStatsType::atk:
      return &gAtk;
    case PC::GearStatsType::atkP:
      return &gAtkP;
    case PC::GearStatsType::critChanceP:
      return &gCritRate;
    case PC::GearStatsType::healBonusP:
      return &gHealBonus;
    case PC::GearStatsType::critDmgP:
      return &gCritDmg;
    case PC::GearStatsType::spd:
      return &gSpd;
    case PC::GearStatsType::def:
      return &gDef;
    case PC::GearStatsType::defP:
      return &gDefP;
    default:
      return nullptr;
  }
}

std::string GearUpgradePreview::ToString() const {
  return engine::Format(
      "GearUpgradePreview :\nexpProvided: {0}\ncurrentExp: {1}\nlvAfterUpgrade: {2}\n"
      "numOfTotalSubStatsInLvAfterUpgrade: {3}\nnumOfSubStatsUpgraded: {4}\nnumOfSubStatsShouldBeAdded: {5}\n"
      "exceedExp: {6}\n",
      expProvided, currentExp, lvAfterUpgrade, numOfTotalSubStatsInLvAfterUpgrade, numOfSubStatsUpgraded,
      numOfSubStatsShouldBeAdded, exceedExp);
}

namespace {

// The tables are built with the gear records, so a missing row is a broken download: it is reported and
// the rule answers as for a level-1 gear without stats.
template <class Row>
const Row* RowOfRarity(const std::vector<Row>& rows, PC::Rarity rarity, std::string_view table) {
  // The first row of the rarity wins, and the pointer stays inside the pool's table.
  for (const Row& row : rows) {
    if (row.rarity == rarity) return &row;
  }
  engine::Log::Error(engine::Format("The gear table {0} has no row for rarity {1}", table, EnumText(rarity)));
  return nullptr;
}

// A pool without the stats table gives null with no log entry; only a missing row is reported.
const GearStatsStaticData::MainStatsDetail* MainRow(const Pool& pool, PC::Rarity rarity) {
  const auto& stats = pool.StaticGearStats();
  return stats ? RowOfRarity(stats->mainStatsDetail, rarity, "mainStatsDetail") : nullptr;
}

const GearStatsStaticData::SubStatsDatail* SubRow(const Pool& pool, PC::Rarity rarity) {
  const auto& stats = pool.StaticGearStats();
  return stats ? RowOfRarity(stats->subStatsDetail, rarity, "subStatsDetail") : nullptr;
}

}  // namespace

int GearUtils::GetLvByExp(PC::Rarity rarity, int32_t exp, const Pool& pool) {
  const auto* row = MainRow(pool, rarity);
  // Guards the division as well as the missing row. With 100 experience per level and maxLv 20,
  // 250 gives 250 / 100 + 1 = 3, and 5000 is held to 20.
  if (!row || row->expPerLv <= 0) return 1;
  return std::min(row->maxLv, exp / row->expPerLv + 1);
}

int GearUtils::GetExpPerLv(PC::Rarity rarity, const Pool& pool) {
  const auto* row = MainRow(pool, rarity);
  return row ? row->expPerLv : 0;
}

int GearUtils::GetMaxExp(const Gear& gear, const Pool& pool) {
  const auto* row = MainRow(pool, gear.rarity);
  // Levels start at 1, so reaching maxLv takes maxLv - 1 steps: 100 per level and maxLv 20 give
  // 1900.
  return row ? row->expPerLv * (row->maxLv - 1) : 0;
}

// The top level begins at GetMaxExp and has no next level: a fully levelled gear shows a full bar.
int GearUtils::GetExpRequiredToNextLv(const Gear& gear, const Pool& pool) {
  const auto* row = MainRow(pool, gear.rarity);
  if (!row || row->expPerLv <= 0) return 0;
  if (GetLvByExp(gear.rarity, gear.exp, pool) >= row->maxLv) return 0;
  // At 100 per level, 250 experience is 2 full steps, so 300 - 250 = 50 are needed. Exactly on a
  // boundary a whole level is needed: 300 gives 100, so 0 is kept for the top level or a missing
  // row.
  const int32_t steps = gear.exp / row->expPerLv;
  return row->expPerLv * (steps + 1) - gear.exp;
}

int GearUtils::GetConsumingExp(const Gear& gear, const Pool& pool) {
  const auto& reference = pool.StaticGearUpgradeExpReferences();
  if (!reference) return 0;
  const auto* row = RowOfRarity(reference->gearExpProvided, gear.rarity, "gearExpProvided");
  if (!row) return 0;
  // The share of the gear's own experience is cut to a whole number before the base is added: base
  // 50, rate 0.8 and 101 experience give 50 + 80 = 130.
  return row->baseExp + static_cast<int32_t>(row->conversionRate * static_cast<float>(gear.exp));
}

GearUpgradePreview GearUtils::GetGearUpgradeData(const Gear& gear, int32_t expProvided, const Pool& pool) {
  GearUpgradePreview preview;
  preview.expProvided = expProvided;
  preview.currentExp = gear.exp + expProvided;
  const auto* main = MainRow(pool, gear.rarity);
  const auto* sub = SubRow(pool, gear.rarity);
  // Without usable rows the preview carries only the two experience figures; its other fields keep
  // their defaults.
  if (!main || !sub || main->expPerLv <= 0 || sub->interval <= 0) return preview;

  const int32_t steps = preview.currentExp / main->expPerLv;
  // Follows the same curve as GetLvByExp, but from the experience after feeding. A change to one
  // needs the same change in the other.
  preview.lvAfterUpgrade = steps >= main->maxLv ? main->maxLv : steps + 1;
  preview.numOfTotalSubStatsInLvAfterUpgrade = preview.lvAfterUpgrade / sub->interval;
  // The old count comes from the stored gear.lv, while the new one comes from experience, so the
  // two must agree. At an interval of 4, going from level 7 to level 12 means 7 / 4 = 1 and 12 / 4
  // = 3, so 2 sub stats are to be added.
  preview.numOfSubStatsUpgraded = gear.lv / sub->interval;
  preview.numOfSubStatsShouldBeAdded = preview.numOfTotalSubStatsInLvAfterUpgrade - preview.numOfSubStatsUpgraded;
  // Measured from maxLv x expPerLv, past the start of the top level: negative while the top level is not full.
  if (preview.lvAfterUpgrade >= main->maxLv) preview.exceedExp = preview.currentExp - main->maxLv * main->expPerLv;
  return preview;
}

float GearUtils::GetGearMainStatsValue(const Gear& gear, int lv, const Pool& pool) {
  // A level of -1 asks for the level that the gear's own experience gives.
  if (lv == -1) lv = GetLvByExp(gear.rarity, gear.exp, pool);
  const auto* row = MainRow(pool, gear.rarity);
  // The enum's number is the index into statsValue, so the table must list its values in enum
  // order. A negative number turns into a huge size_t and fails the range check.
  const auto position = static_cast<size_t>(gear.mainStats);
  if (!row || position >= row->statsValue.size()) return 0;
  const auto& value = row->statsValue[position];
  // Level 1 and anything below give the plain base value. Above that, val 10 with gainPerLv 2 at
  // level 5 gives 10 + 2 x 4 = 18.
  if (lv < 2) return value.val;
  return value.val + value.gainPerLv * static_cast<float>(lv - 1);
}

engine::OrderedMap<PC::GearStatsType, float> GearUtils::GetGearSubStatsValueDict(const Gear& gear, const Pool& pool) {
  engine::OrderedMap<PC::GearStatsType, float> values;
  const auto* row = SubRow(pool, gear.rarity);
  if (!row) return values;
  for (const auto& subStat : gear.subStats) {
    for (const auto& entry : row->subStatsValue) {
      if (entry.stats != subStat.stats) continue;
      // valLv counts from 0 into the list of values. One outside the list is logged and the stat
      // is left out of the result; a stat type listed twice on the gear keeps the later value.
      if (subStat.valLv >= 0 && static_cast<size_t>(subStat.valLv) < entry.val.size()) {
        values.insert_or_assign(subStat.stats, entry.val[static_cast<size_t>(subStat.valLv)]);
      } else {
        engine::Log::Error(engine::Format("Gear {0} has no value at level {1} for sub stat {2}", gear.instanceId,
                                          subStat.valLv, EnumText(subStat.stats)));
      }
      break;
    }
  }
  return values;
}

// Adds to what stats already holds, so calling it once per gear builds the total and calling it
// twice for one gear counts it twice.
void GearUtils::HandleGearStatsSetup(const Gear& gear, GearStats& stats, const Pool& pool) {
  if (float* field = stats.Field(gear.mainStats)) *field += GetGearMainStatsValue(gear, -1, pool);
  for (const auto& [type, value] : GetGearSubStatsValueDict(gear, pool)) {
    if (float* field = stats.Field(type)) *field += value;
  }
}

GearStats GearUtils::GetAllGearStatsValue(const GearList& gears, const Pool& pool) {
  GearStats stats;
  for (const auto& gear : gears) {
    if (gear) HandleGearStatsSetup(*gear, stats, pool);
  }
  return stats;
}

ModifiedStats GearUtils::GetPureModifiedStats(const GearStats& stats, float baseHp, float baseDef, float baseAtk, float,
                                              float, float) {
  ModifiedStats result;
  result.mHp = std::floor(stats.gHp + stats.gHpP * baseHp);
  result.mDef = std::floor(stats.gDef + stats.gDefP * baseDef);
  result.mAtk = std::floor(stats.gAtk + stats.gAtkP * baseAtk);
  result.mSpd = stats.gSpd;
  result.mCritRate = stats.gCritRate;
  result.mCritDmg = stats.gCritDmg;
  return result;
}

ModifiedStats GearUtils::UpdateModifedStats(const GearStats& stats, float baseHp, float baseDef, float baseAtk,
                                            float baseSpd, float baseCritRate, float baseCritDmg) {
  ModifiedStats result;
  // The floor is taken once, over the whole sum; flooring the parts first could lose a point. Keep
  // the grouping too, since float addition in another order can land on the other side of a whole
  // number.
  result.mHp = std::floor((stats.gHp + baseHp) + stats.gHpP * baseHp);
  result.mDef = std::floor((stats.gDef + baseDef) + stats.gDefP * baseDef);
  result.mAtk = std::floor((stats.gAtk + baseAtk) + stats.gAtkP * baseAtk);
  result.mSpd = stats.gSpd + baseSpd;
  result.mCritRate = stats.gCritRate + baseCritRate;
  result.mCritDmg = stats.gCritDmg + baseCritDmg;
  return result;
}

ModifiedStats GearUtils::GetModifiedStatsDifferent(const ModifiedStats& m1, const ModifiedStats& m2) {
  // Positive numbers mean m1 is higher. The values are matched by position, so their order must
  // follow the members of ModifiedStats.
  return {m1.mHp - m2.mHp,   m1.mDef - m2.mDef,           m1.mAtk - m2.mAtk,
          m1.mSpd - m2.mSpd, m1.mCritRate - m2.mCritRate, m1.mCritDmg - m2.mCritDmg};
}

bool GearUtils::IsPercentage(PC::GearStatsType type) {
  switch (type) {
    case PC::GearStatsType::hpP:
    case PC::GearStatsType::atkP:
    case PC::GearStatsType::critChanceP:
    case PC::GearStatsType::healBonusP:
    case PC::GearStatsType::critDmgP:
    case PC::GearStatsType::defP:
      return true;
    default:
      return false;
  }
}

// Counts the pieces worn per gear id, then collects the set skills for every count reached: with 4
// pieces, skills that need 2 and skills that need 4 are both active.
engine::OrderedMap<std::string, int> GearUtils::GetActiveGearSkill(const GearList& gears, const Pool& pool) {
  engine::OrderedMap<std::string, int> piecesByGearId;
  for (const auto& gear : gears) {
    if (gear) ++piecesByGearId[gear->gearId];
  }
  engine::OrderedMap<std::string, int> active;
  for (const auto& [gearId, pieces] : piecesByGearId) {
    const auto* record = pool.StaticGears().Find(gearId);
    if (!record || !*record) {
      // An id without a static record costs only its own skills; the other sets are still worked
      // out.
      engine::Log::Error("No static gear " + gearId + " for its set skills");
      continue;
    }
    for (int count = 1; count <= pieces; ++count) {
      for (const auto& skill : (*record)->gearSetSkill) {
        if (skill.numOfPiece != count) continue;
        active.insert_or_assign(skill.effectId, skill.numOfPiece);
        // At most one skill per piece count is taken, the first in the record's list.
        break;
      }
    }
  }
  return active;
}

engine::OrderedMap<std::string, engine::OrderedMap<std::string, int>> GearUtils::GetActiveGearSkillGroupBySetId(
    const GearList& gears, const Pool& pool) {
  engine::OrderedMap<std::string, engine::OrderedMap<std::string, int>> bySet;
  for (const auto& [effectId, pieces] : GetActiveGearSkill(gears, pool)) {
    // Skills of one set share the id part before the underscore, and that part is the outer key.
    bySet[GetGearSetIdFromGearSetSkill(effectId)].insert_or_assign(effectId, pieces);
  }
  return bySet;
}

std::string GearUtils::GetGearSetIdFromGearSetSkill(std::string_view gearSetSkillId) {
  // Without an underscore find gives npos, and substr then returns the whole id.
  return std::string(gearSetSkillId.substr(0, gearSetSkillId.find('_')));
}

std::string GearUtils::GetGearSetIdFromId(std::string_view gearId) {
  // Every G is replaced, so G01 becomes GS01; do not pass an id that is already a set id, as its G
  // would be replaced again.
  return ReplaceAll(gearId, "G", "GS");
}

std::vector<std::string> GearUtils::GetGearSetIds(const PlayfabPlayer& player) {
  std::vector<std::string> ids;
  for (const auto& [instanceId, gear] : player.Gears()) {
    // Each set id is listed once, at the place of its first gear.
    if (gear && std::find(ids.begin(), ids.end(), gear->gearSetId) == ids.end()) ids.push_back(gear->gearSetId);
  }
  return ids;
}

GearUtils::GearList GearUtils::GetGearsBySet(std::string_view setId, const PlayfabPlayer& player) {
  GearList found;
  for (const auto& [instanceId, gear] : player.Gears()) {
    if (gear && gear->gearSetId == setId) found.push_back(gear);
  }
  return found;
}

GearUtils::GearList GearUtils::GetGearsByType(PC::GearType gearType, const PlayfabPlayer& player) {
  GearList found;
  for (const auto& [instanceId, gear] : player.Gears()) {
    if (gear && gear->gearType == gearType) found.push_back(gear);
  }
  return found;
}

std::string GearUtils::GetGearIdWithType(std::string_view gearId, PC::GearType gearType) {
  // G01 with a type numbered 2 gives G01_2, the form that GetGearTypeFromId and
  // GetGearIdFromGearIdWithType take apart.
  return engine::Format("{0}_{1}", gearId, static_cast<int32_t>(gearType));
}

PC::GearType GearUtils::GetGearTypeFromId(std::string_view gearIdWithType) {
  const auto parts = Split(gearIdWithType, '_');
  if (parts.size() != 2) return PC::GearType::none;
  int32_t number = 0;
  const auto [at, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), number);
  // The whole second part must be a number: from_chars stops at the x of 2x, and the end check
  // turns that into none.
  if (parts[1].empty() || error != std::errc() || at != parts[1].data() + parts[1].size()) return PC::GearType::none;
  // from_chars accepts a minus sign, so both ends of the range are checked before the number is
  // cast to the enum.
  if (number < 0 || number > 3) return PC::GearType::none;
  return static_cast<PC::GearType>(number);
}

std::string GearUtils::GetGearIdFromGearIdWithType(std::string_view gearIdWithType) {
  const auto parts = Split(gearIdWithType, '_');
  // An id without a type comes back as it is, while one with more than one underscore gives an
  // empty string.
  return parts.size() <= 2 ? std::string(parts[0]) : std::string();
}

engine::OrderedMap<std::string, int32_t> GearUtils::GetGearEquipmentPositionList(
    std::string_view gearInstanceId, const std::vector<std::shared_ptr<Team>>& teams) {
  engine::OrderedMap<std::string, int32_t> positions;
  for (const auto& team : teams) {
    if (!team) continue;
    const int32_t position = GetGearEquipmentPositionInTeam(gearInstanceId, *team);
    // Teams that do not hold the gear are left out, so -1 does not appear among the positions.
    if (position != -1) positions.insert_or_assign(team->teamId, position);
  }
  return positions;
}

int32_t GearUtils::GetGearEquipmentPositionInTeam(std::string_view gearInstanceId, const Team& team) {
  for (const auto& equipped : team.equippedGearList) {
    if (equipped.gearInstanceId == gearInstanceId) return equipped.pos;
  }
  return -1;
}

std::optional<std::string> GearUtils::GetFirstCharacterIdOfGearEquipped(std::string_view instanceId,
                                                                        const PlayfabPlayer& player) {
  for (const auto& [teamId, team] : player.Teams()) {
    if (team && GetGearEquipmentPositionInTeam(instanceId, *team) != -1) {
      // The first team that lists the gear decides, and later teams are not asked.
      return team->GetCharacterIdOfGearEquipped(std::string(instanceId));
    }
  }
  return std::nullopt;
}

// Searches the characters' own equipment, not the teams. gearId is compared with instance ids, so
// a static gear id does not fit here. On false, characterId keeps whatever the caller put in it.
bool GearUtils::TryGetEquippedCharacter(std::string_view gearId, std::string& characterId,
                                        const PlayfabPlayer& player) {
  for (const auto& [id, character] : player.Characters()) {
    if (!character) continue;
    for (const auto& equipped : character->gearEquipped) {
      if (equipped.gearInstanceId != gearId) continue;
      characterId = character->characterId;
      return true;
    }
  }
  return false;
}
