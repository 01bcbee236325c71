// The rules of mythos: the level of an experience amount and the experience of a level by rarity, the
// fill of the experience bar, the stats at a level, the skill text with its numbers, the costs of raising
// the level cap and whether the player can pay them, and the experience that mythos-experience items give.
// Table rules take the pool they read (the client's by default), so the local server computes the same.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/MythosStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"

class CharacterMythos;

class MythosUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  using MythosStaticData = Ulmar::Korvex::StaticData::MythosStaticData;
  using MythosConfig = Ulmar::Korvex::StaticData::MythosConfigStaticData;
  using CostLine = MythosStaticData::RequiredEnchantment;
  using Pool = GameState::Pool;

  // ---- Levels ------------------------------------------------------------------------------------------
  // Unbounded above: the top level's experience gives the top level, more gives more.
  static int GetLvByExp(PC::Rarity rarity, float exp, const Pool& pool = GameState::CurrentPool());
  // The experience at which level lv + 1 begins.
  static float GetExpByLv(PC::Rarity rarity, int lv, const Pool& pool = GameState::CurrentPool());
  // The fill of the bar within the level reached by exp + extraExp; a full bar at the top level.
  static float ExpBarFillAmount(const Mythos& mythos, float extraExp, const Pool& pool = GameState::CurrentPool());
  // The experience still needed for the next level; 0 at the top level.
  static float GetExpRequiredToNextLv(const Mythos& mythos, const Pool& pool = GameState::CurrentPool());
  static float GetMaxExp(const Mythos& mythos, const Pool& pool = GameState::CurrentPool());
  static float RequiredExpOfRarity(PC::Rarity rarity, const MythosConfig& config);

  // ---- Stats -------------------------------------------------------------------------------------------
  static float GetStatValue(const MythosStaticData& mythosData, int level, PC::GearStatsType statType,
                            const Pool& pool = GameState::CurrentPool());
  static engine::OrderedMap<PC::GearStatsType, float> GetMythosStatsValueDict(
      const Mythos& mythos, const Pool& pool = GameState::CurrentPool());
  static GearStats ConvertMythosStatsValueDictToGearStats(const engine::OrderedMap<PC::GearStatsType, float>& values);
  // The skill text with its numbers at the mythos's breakthrough level plus extraBreakLv, each number in
  // the colour given.
  static std::string GetMythosSkillDesc(const Mythos& mythos, int extraBreakLv, std::string_view colorCode,
                                        const Pool& pool = GameState::CurrentPool());

  // ---- Level-cap raise ------------------------------------------------------------------------------------
  // The three coloured materials of a colour, grade one first; empty outside Red..Purple.
  static std::vector<std::string> GetLVBreakThroughRequirementColorItemId(PC::ForceColor color);
  static std::vector<std::string> GetMythosBreakThroughItemId(PC::ForceColor color) {
    return GetLVBreakThroughRequirementColorItemId(color);
  }
  // The cost of the raise after lvBreakCount raises. Throws std::out_of_range past the last row.
  static std::vector<CostLine> LVBreakThroughRequirement(int lvBreakCount, std::string_view mythosId,
                                                         const MythosConfig& config,
                                                         const Pool& pool = GameState::CurrentPool());
  // Nothing when the cap cannot be raised further.
  static std::optional<std::vector<CostLine>> GetMythosLvBreakCostItemList(const Mythos& mythos,
                                                                           const Pool& pool = GameState::CurrentPool());
  // Throws std::invalid_argument for a colour outside Red..Purple.
  static std::vector<CostLine> GetRequiredEnchantmentsFromLvLimitBreakCost(const MythosConfig::LvLimitBreakCost& cost,
                                                                           PC::ForceColor color);
  // (true, "success"), or false with the item id that falls short ("max lv break through" at the last raise).
  static std::pair<bool, std::string> CheckEnoughLvBreakthroughResource(
      const Mythos& mythos, const PlayfabPlayer& player = GameState::CurrentPlayer(),
      const Pool& pool = GameState::CurrentPool());

  // ---- Experience items ---------------------------------------------------------------------------------------
  // The experience that consuming this mythos gives; 0 when the reference has no row for its rarity.
  static int GetConsumingExp(const Mythos& mythos, const Pool& pool = GameState::CurrentPool());
  // Exp-source lines are any records with sourceId and amount.
  template <class Line>
  static bool CheckValidExpSource(const std::vector<Line>& sources) {
    for (const Line& line : sources) {
      if (!PC::ItemId_MythosExp.contains(line.sourceId)) return false;
    }
    return true;
  }
  template <class Line>
  static int GetExpProvidedByExpSource(const std::vector<Line>& sources) {
    int total = 0;
    for (const Line& line : sources) {
      if (const int32_t* exp = PC::ItemId_MythosExp.Find(line.sourceId)) total += *exp * line.amount;
    }
    return total;
  }
  // The fewest experience items that give exp, largest first.
  static engine::OrderedMap<std::string, int> GetExpSourceByExp(int exp);
  // Empties the three lists: a breakthrough's sources are checked by the backend.
  template <class Line, class Mythoses, class Inventories, class Currencies>
  static bool CheckValidBreakthroughSource(const std::vector<Line>&, const Mythos&, const MythosStaticData&,
                                           const MythosConfig&, const Mythoses&, const Inventories&, const Currencies&,
                                           std::vector<std::string>& consumedMythos,
                                           std::vector<std::string>& consumedItems,
                                           std::vector<std::string>& consumedCurrencies) {
    consumedMythos.clear();
    consumedItems.clear();
    consumedCurrencies.clear();
    return true;
  }

  // A mythos holder for battle, wearing the player's mythos of that instance id when there is one.
  static std::shared_ptr<CharacterMythos> GetCharacterMythosByInstanceId(
      std::string_view instanceId, const PlayfabPlayer& player = GameState::CurrentPlayer());
};
