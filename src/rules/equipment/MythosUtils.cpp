/*
 * Computes mythos levels, stats, skill text and costs from the pool's tables and the player's
 * records, keeping no state of its own beyond a default config. Levels follow a square-root curve:
 * GetLvByExp and GetExpByLv are two directions of the same formula, so a change to one needs the
 * matching change in the other. Cap-raise costs flow from the config row through
 * LVBreakThroughRequirement and GetMythosLvBreakCostItemList to the check against the player's
 * holdings. A mythos without a static record throws where its rarity or stats are needed, while
 * the skill text merely keeps its placeholders.
 */
#include "rules/equipment/MythosUtils.h"

#include <cmath>

#include "core/character/CharacterMythos.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/RulesClient.h"

using engine::ReplaceAll;
using PC = Ulmar::Korvex::PlayfabConstants;
using Mythos = MythosUtils::Mythos;
using MythosConfig = MythosUtils::MythosConfig;
using CostLine = MythosUtils::CostLine;
using Pool = MythosUtils::Pool;

namespace {

// A pool without a config yields default values, so callers need no null check. The reference may
// point into the pool and must not outlive its config.
const MythosConfig& Config(const Pool& pool) {
  static const MythosConfig defaults;
  const auto& config = pool.StaticMythosConfig();
  return config ? *config : defaults;
}

PC::Rarity RarityOf(const Mythos& mythos, const Pool& pool) {
  const auto* record = pool.StaticMythoses().Find(mythos.mythosId);
  if (!record || !*record) throw std::out_of_range("no static mythos " + mythos.mythosId);
  return (*record)->rarity;
}

CostLine Cost(const std::string& itemId, PC::ItemType itemType, int32_t value) {
  CostLine line;
  line.itemId = itemId;
  line.itemType = itemType;
  line.value = value;
  return line;
}

}  // namespace

float MythosUtils::RequiredExpOfRarity(PC::Rarity rarity, const MythosConfig& config) {
  switch (rarity) {
    case PC::Rarity::SR:
      return config.mythosRequiredExpSR;
    case PC::Rarity::SSR:
      return config.mythosRequiredExpSSR;
    // Every rarity other than SR and SSR, C included, uses the R amount.
    default:
      return config.mythosRequiredExpR;
  }
}

int MythosUtils::GetLvByExp(PC::Rarity rarity, float exp, const Pool& pool) {
  const MythosConfig& config = Config(pool);
  // Written as a negated comparison so that NaN also ends at level 1, along with zero and negative
  // experience.
  if (!(exp > 0)) return 1;
  const float root = static_cast<float>(std::sqrt(static_cast<double>(exp / RequiredExpOfRarity(rarity, config))));
  // The fraction is cut off on return. With mythosMaxLv 9 and 1600 required, 400 experience gives
  // root 0.5 and level 5, 500 gives 5.47 and still level 5, and 1600 gives level 9. Nothing caps
  // the result: 6400 gives 17, so callers compare with mythosMaxLv themselves.
  const float level = root * static_cast<float>(config.mythosMaxLv - 1) + 1;
  return std::max(1, static_cast<int>(level));
}

float MythosUtils::GetExpByLv(PC::Rarity rarity, int lv, const Pool& pool) {
  const MythosConfig& config = Config(pool);
  // Capping the ratio at 1 keeps the result from passing the full required amount. With
  // mythosMaxLv 9 and 1600 required, lv 4 gives 0.5 squared times 1600, which is 400, the start of
  // level 5.
  const float x = std::min(static_cast<float>(lv) / static_cast<float>(config.mythosMaxLv - 1), 1.0f);
  return static_cast<float>(static_cast<int>(std::ceil(RequiredExpOfRarity(rarity, config) * (x * x))));
}

// GetExpByLv takes the level before the one it opens, so the reached level gives the upper bound
// and the level below it the lower one. With mythosMaxLv 9 and 1600 required, 500 experience is
// level 5 between 400 and 625, a fill of 100 / 225, about 0.44.
float MythosUtils::ExpBarFillAmount(const Mythos& mythos, float extraExp, const Pool& pool) {
  const PC::Rarity rarity = RarityOf(mythos, pool);
  const float exp = mythos.exp + extraExp;
  const int level = GetLvByExp(rarity, exp, pool);
  const float high = GetExpByLv(rarity, level, pool);
  const float low = GetExpByLv(rarity, std::clamp(level - 1, 0, 99999), pool);
  // From the top level on both bounds are equal, so this return also prevents a division by zero.
  if (level >= Config(pool).mythosMaxLv || high <= low) return 1;
  return (exp - low) / (high - low);
}

float MythosUtils::GetExpRequiredToNextLv(const Mythos& mythos, const Pool& pool) {
  const PC::Rarity rarity = RarityOf(mythos, pool);
  const int level = GetLvByExp(rarity, mythos.exp, pool);
  if (level >= Config(pool).mythosMaxLv) return 0;
  return GetExpByLv(rarity, level + 1, pool) - mythos.exp;
}

float MythosUtils::GetMaxExp(const Mythos& mythos, const Pool& pool) {
  return RequiredExpOfRarity(RarityOf(mythos, pool), Config(pool));
}

float MythosUtils::GetStatValue(const MythosStaticData& mythosData, int level, PC::GearStatsType statType,
                                const Pool& pool) {
  const MythosStaticData::MythosStats* row = nullptr;
  for (const auto& stats : mythosData.constantStats) {
    // The loop runs on after a match, so the last row wins when a stat is listed twice.
    if (stats.stat == statType) row = &stats;
  }
  if (!row) return 0;
  const float maxLevel = static_cast<float>(Config(pool).mythosMaxLv);
  return row->minVal + static_cast<float>(level - 1) / maxLevel * (row->maxVal - row->minVal);
}

// All six types are present in the result, with 0 for a stat the mythos has no row for. The level
// comes from the mythos's own experience and is not capped.
engine::OrderedMap<PC::GearStatsType, float> MythosUtils::GetMythosStatsValueDict(const Mythos& mythos,
                                                                                  const Pool& pool) {
  const auto* record = pool.StaticMythoses().Find(mythos.mythosId);
  if (!record || !*record) throw std::out_of_range("no static mythos " + mythos.mythosId);
  const int level = GetLvByExp((*record)->rarity, mythos.exp, pool);
  engine::OrderedMap<PC::GearStatsType, float> values;
  for (PC::GearStatsType type : {PC::GearStatsType::hp, PC::GearStatsType::atk, PC::GearStatsType::def,
                                 PC::GearStatsType::spd, PC::GearStatsType::critChanceP, PC::GearStatsType::critDmgP}) {
    values.insert_or_assign(type, GetStatValue(**record, level, type, pool));
  }
  return values;
}

GearStats MythosUtils::ConvertMythosStatsValueDictToGearStats(
    const engine::OrderedMap<PC::GearStatsType, float>& values) {
  GearStats stats;
  for (const auto& [type, value] : values) {
    // The heal bonus is never taken over, so gHealBonus keeps its 0 even if the map holds a value
    // for it.
    if (type == PC::GearStatsType::healBonusP) continue;
    if (float* field = stats.Field(type)) *field = value;
  }
  return stats;
}

std::string MythosUtils::GetMythosSkillDesc(const Mythos& mythos, int extraBreakLv, std::string_view colorCode,
                                            const Pool& pool) {
  const std::string text = RulesClient::Current().GetLocaleByTerm("MythosSkillDesc/" + mythos.mythosId);
  // The colour tags go around the placeholders before formatting, because the braces that mark the
  // numbers are gone afterwards: {0} becomes <color=#FF0000>{0}</color> for the code FF0000.
  const std::string coloured =
      ReplaceAll(ReplaceAll(text, "{", "<color=#" + std::string(colorCode) + ">{"), "}", "}</color>");
  const auto* record = pool.StaticMythoses().Find(mythos.mythosId);
  if (!record || !*record) return coloured;
  const int level = extraBreakLv + mythos.breakthroughLv;
  std::vector<engine::FormatArg> values;
  for (const auto& row : (*record)->skillValue) {
    // Each skill row supplies its entry for this level: breakthroughLv 2 with extraBreakLv 1 reads
    // parm[3]. Rows too short for the level add no value.
    if (level >= 0 && static_cast<size_t>(level) < row.parm.size()) values.emplace_back(row.parm[size_t(level)]);
  }
  // Without values the text is returned unformatted, with its placeholders still in it.
  if (values.empty()) return coloured;
  return engine::FormatWith(coloured, values);
}

std::vector<std::string> MythosUtils::GetLVBreakThroughRequirementColorItemId(PC::ForceColor color) {
  switch (color) {
    case PC::ForceColor::Red:
      return {PC::ItemId_Mythos_lvOneRed, PC::ItemId_Mythos_lvTwoRed, PC::ItemId_Mythos_lvThreeRed};
    case PC::ForceColor::Blue:
      return {PC::ItemId_Mythos_lvOneBlue, PC::ItemId_Mythos_lvTwoBlue, PC::ItemId_Mythos_lvThreeBlue};
    case PC::ForceColor::Green:
      return {PC::ItemId_Mythos_lvOneGreen, PC::ItemId_Mythos_lvTwoGreen, PC::ItemId_Mythos_lvThreeGreen};
    case PC::ForceColor::Yellow:
      return {PC::ItemId_Mythos_lvOneYellow, PC::ItemId_Mythos_lvTwoYellow, PC::ItemId_Mythos_lvThreeYellow};
    case PC::ForceColor::Purple:
      return {PC::ItemId_Mythos_lvOnePurple, PC::ItemId_Mythos_lvTwoPurple, PC::ItemId_Mythos_lvThreePurple};
    default:
      // LVBreakThroughRequirement takes the empty list as no coloured costs, while
      // GetRequiredEnchantmentsFromLvLimitBreakCost rejects it.
      return {};
  }
}

std::vector<CostLine> MythosUtils::LVBreakThroughRequirement(int lvBreakCount, std::string_view mythosId,
                                                             const MythosConfig& config, const Pool& pool) {
  // The row read is one past the raises already made: 0 raises reads row 1, and with five rows the
  // last valid count is 3. The sign is tested separately below because a negative number turns
  // huge as size_t.
  const size_t index = static_cast<size_t>(lvBreakCount + 1);
  if (lvBreakCount + 1 < 0 || index >= config.lvLimitBreakCost.size()) {
    DebugUtils::LogError(engine::Format("<color=red>Error</color> no level-cap raise after {0} raises", lvBreakCount));
    throw std::out_of_range(engine::Format("no level-cap raise after {0} raises", lvBreakCount));
  }
  const auto& row = config.lvLimitBreakCost[index];
  const auto* record = pool.StaticMythoses().Find(std::string(mythosId));
  if (!record || !*record) throw std::out_of_range("no static mythos " + std::string(mythosId));
  const std::vector<std::string> colourItems = GetLVBreakThroughRequirementColorItemId((*record)->color);

  // The gold line is present even at cost 0, whereas material and dust lines appear only for
  // positive costs.
  std::vector<CostLine> lines{Cost(PC::CurrencyId_CoinGold, PC::ItemType::Currency, row.coinCost)};
  const int32_t gradeCosts[] = {row.levelOneCost, row.levelTwoCost, row.levelThreeCost};
  // Grade costs and items pair up by index, so both lists must stay in grade order. The item list
  // has three entries or none, which keeps the index inside gradeCosts.
  for (size_t grade = 0; grade < colourItems.size(); ++grade) {
    if (gradeCosts[grade] > 0) lines.push_back(Cost(colourItems[grade], PC::ItemType::Item, gradeCosts[grade]));
  }
  if (row.dustCost > 0) lines.push_back(Cost(PC::ItemId_Mythos_dust, PC::ItemType::Item, row.dustCost));
  return lines;
}

std::optional<std::vector<CostLine>> MythosUtils::GetMythosLvBreakCostItemList(const Mythos& mythos, const Pool& pool) {
  const MythosConfig& config = Config(pool);
  // Tests the same bound as LVBreakThroughRequirement beforehand, so a mythos at its last raise
  // gives nothing instead of an error line and an exception.
  if (static_cast<size_t>(mythos.lvBreakthroughCount + 1) >= config.lvLimitBreakCost.size()) return std::nullopt;
  return LVBreakThroughRequirement(mythos.lvBreakthroughCount, mythos.mythosId, config, pool);
}

// Unlike LVBreakThroughRequirement, this returns five lines in a fixed order, zero costs included,
// so a position identifies its material.
std::vector<CostLine> MythosUtils::GetRequiredEnchantmentsFromLvLimitBreakCost(
    const MythosConfig::LvLimitBreakCost& cost, PC::ForceColor color) {
  const std::vector<std::string> colourItems = GetLVBreakThroughRequirementColorItemId(color);
  if (colourItems.size() != 3) throw std::invalid_argument("no level-cap materials of that colour");
  return {Cost(PC::CurrencyId_CoinGold, PC::ItemType::Currency, cost.coinCost),
          Cost(colourItems[0], PC::ItemType::Item, cost.levelOneCost),
          Cost(colourItems[1], PC::ItemType::Item, cost.levelTwoCost),
          Cost(colourItems[2], PC::ItemType::Item, cost.levelThreeCost),
          Cost(PC::ItemId_Mythos_dust, PC::ItemType::Item, cost.dustCost)};
}

// Stops at the first shortage in cost order: gold, then the coloured grades, then dust. An unknown
// mythos id still throws if a further raise exists.
std::pair<bool, std::string> MythosUtils::CheckEnoughLvBreakthroughResource(const Mythos& mythos,
                                                                            const PlayfabPlayer& player,
                                                                            const Pool& pool) {
  const auto costs = GetMythosLvBreakCostItemList(mythos, pool);
  if (!costs || costs->empty()) return {false, "max lv break through"};
  for (const CostLine& line : *costs) {
    // A free line must not fail for lack of a record, since an absent record counts as -1 held.
    if (line.value < 1) continue;
    int64_t held = -1;
    if (line.itemType == PC::ItemType::Currency) {
      const auto* record = player.Currencies().Find(line.itemId);
      if (record && *record) held = (*record)->amount;
    } else if (line.itemType == PC::ItemType::Item) {
      const auto* record = player.Inventories().Find(line.itemId);
      if (record && *record) held = (*record)->amount;
    } else {
      continue;
    }
    if (held < line.value) return {false, line.itemId};
  }
  return {true, "success"};
}

int MythosUtils::GetConsumingExp(const Mythos& mythos, const Pool& pool) {
  const auto& reference = pool.StaticMythosUpgradeExpReferences();
  if (!reference) return 0;
  const int rarity = static_cast<int>(RarityOf(mythos, pool));
  for (const auto& row : reference->mythosExpProvided) {
    // The first row of the rarity counts, and the converted part is cut to a whole number: base
    // 100, experience 255 and rate 0.5 give 100 + 127 = 227.
    if (row.rarity == rarity) return row.baseExp + static_cast<int>(mythos.exp * row.conversionRate);
  }
  return 0;
}

engine::OrderedMap<std::string, int> MythosUtils::GetExpSourceByExp(int exp) {
  engine::OrderedMap<std::string, int> counts;
  // Walks the table from its last entry to its first, which relies on the items being ordered by
  // rising experience. If they gave 100 and 1000, an exp of 2350 would take two of the larger and
  // three of the smaller, and the remaining 50 would be dropped.
  for (auto item = PC::ItemId_MythosExp.end(); item != PC::ItemId_MythosExp.begin();) {
    --item;
    const int count = exp / item->second;
    if (count < 1) continue;
    counts.insert_or_assign(item->first, count);
    exp %= item->second;
  }
  return counts;
}
// The holder is never null: when no record matches, the miss is logged and the holder returned
// without a mythos. The search compares each record's own instanceId, not the map key.
std::shared_ptr<CharacterMythos> MythosUtils::GetCharacterMythosByInstanceId(std::string_view instanceId,
                                                                             const PlayfabPlayer& player) {
  auto holder = std::make_shared<CharacterMythos>();
  for (const auto& [id, mythos] : player.Mythoses()) {
    if (mythos && mythos->instanceId == instanceId) {
      holder->EquipMythos(mythos);
      return holder;
    }
  }
  DebugUtils::Log("Mythos not found : " + std::string(instanceId));
  return holder;
}
