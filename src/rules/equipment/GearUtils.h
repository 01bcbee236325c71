// The gear tables turned into numbers: a gear's level from its experience, its main and sub stat values,
// the experience it gives when fed to another, the preview of an upgrade, the set skills a worn
// combination activates and the stats that gear adds to a character; and the text forms of gear ids and
// the lookups of where a gear is worn. Every table rule takes the pool it reads (the client's by
// default), so the local server computes the same levels and previews.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/GearStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/general/GameState.h"

// The stat totals of a set of gears.
struct GearStats {
  float gHp = 0, gHpP = 0, gDef = 0, gDefP = 0, gAtk = 0, gAtkP = 0, gSpd = 0, gCritRate = 0, gCritDmg = 0,
        gHealBonus = 0;
  // The field of a stat type, or null for a value outside the enumeration.
  float* Field(Ulmar::Korvex::PlayfabConstants::GearStatsType type);
};

// A character's stats with gear.
struct ModifiedStats {
  float mHp = 0, mDef = 0, mAtk = 0, mSpd = 0, mCritRate = 0, mCritDmg = 0;
};

// What feeding experience to a gear would do.
struct GearUpgradePreview {
  int32_t expProvided = 0;
  int32_t currentExp = 0;
  int32_t lvAfterUpgrade = 0;
  int32_t numOfTotalSubStatsInLvAfterUpgrade = 0;
  int32_t numOfSubStatsUpgraded = 0;
  int32_t numOfSubStatsShouldBeAdded = 0;
  int32_t exceedExp = 0;
  std::string ToString() const;
};

class GearUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using Pool = GameState::Pool;
  using GearList = std::vector<std::shared_ptr<Gear>>;

  // ---- Levels and experience ---------------------------------------------------------------------------
  static int GetLvByExp(PC::Rarity rarity, int32_t exp, const Pool& pool = GameState::CurrentPool());
  static int GetExpPerLv(PC::Rarity rarity, const Pool& pool = GameState::CurrentPool());
  // The experience at which the top level begins.
  static int GetMaxExp(const Gear& gear, const Pool& pool = GameState::CurrentPool());
  // 0 at the top level.
  static int GetExpRequiredToNextLv(const Gear& gear, const Pool& pool = GameState::CurrentPool());
  // The experience the gear gives when consumed as material.
  static int GetConsumingExp(const Gear& gear, const Pool& pool = GameState::CurrentPool());
  static GearUpgradePreview GetGearUpgradeData(const Gear& gear, int32_t expProvided,
                                               const Pool& pool = GameState::CurrentPool());

  // ---- Stat values -----------------------------------------------------------------------------------------
  // lv -1 takes the level of the gear's experience.
  static float GetGearMainStatsValue(const Gear& gear, int lv, const Pool& pool = GameState::CurrentPool());
  static engine::OrderedMap<PC::GearStatsType, float> GetGearSubStatsValueDict(
      const Gear& gear, const Pool& pool = GameState::CurrentPool());
  static void HandleGearStatsSetup(const Gear& gear, GearStats& stats, const Pool& pool = GameState::CurrentPool());
  static GearStats GetAllGearStatsValue(const GearList& gears, const Pool& pool = GameState::CurrentPool());
  static ModifiedStats GetPureModifiedStats(const GearStats& stats, float baseHp, float baseDef, float baseAtk,
                                            float baseSpd, float baseCritRate, float baseCritDmg);
  static ModifiedStats UpdateModifedStats(const GearStats& stats, float baseHp, float baseDef, float baseAtk,
                                          float baseSpd, float baseCritRate, float baseCritDmg);
  static ModifiedStats GetModifiedStatsDifferent(const ModifiedStats& m1, const ModifiedStats& m2);
  static bool IsPercentage(PC::GearStatsType type);
  static bool CheckIsPType(PC::GearStatsType type) { return IsPercentage(type); }

  // ---- Sets and skills -------------------------------------------------------------------------------------
  // Effect id to the piece threshold met, for every set skill the gears activate.
  static engine::OrderedMap<std::string, int> GetActiveGearSkill(const GearList& gears,
                                                                 const Pool& pool = GameState::CurrentPool());
  static engine::OrderedMap<std::string, engine::OrderedMap<std::string, int>> GetActiveGearSkillGroupBySetId(
      const GearList& gears, const Pool& pool = GameState::CurrentPool());
  static std::string GetGearSetIdFromGearSetSkill(std::string_view gearSetSkillId);
  static std::string GetGearSetIdFromId(std::string_view gearId);
  static std::vector<std::string> GetGearSetIds(const PlayfabPlayer& player = GameState::CurrentPlayer());
  static GearList GetGearsBySet(std::string_view setId, const PlayfabPlayer& player = GameState::CurrentPlayer());
  static GearList GetGearsByType(PC::GearType gearType, const PlayfabPlayer& player = GameState::CurrentPlayer());

  // ---- Ids ---------------------------------------------------------------------------------------------------
  static std::string GetGearIdWithType(std::string_view gearId, PC::GearType gearType);
  static PC::GearType GetGearTypeFromId(std::string_view gearIdWithType);
  static std::string GetGearIdFromGearIdWithType(std::string_view gearIdWithType);

  // ---- Where a gear is worn ------------------------------------------------------------------------------------
  // Team id to the formation position where the team equips the gear.
  static engine::OrderedMap<std::string, int32_t> GetGearEquipmentPositionList(
      std::string_view gearInstanceId, const std::vector<std::shared_ptr<Team>>& teams);
  static int32_t GetGearEquipmentPositionInTeam(std::string_view gearInstanceId, const Team& team);
  static std::optional<std::string> GetFirstCharacterIdOfGearEquipped(
      std::string_view instanceId, const PlayfabPlayer& player = GameState::CurrentPlayer());
  static bool TryGetEquippedCharacter(std::string_view gearId, std::string& characterId,
                                      const PlayfabPlayer& player = GameState::CurrentPlayer());
};
