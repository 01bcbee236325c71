/*
 * Works out a character's final stats from its base stats and the gear on one team position, and
 * hands them to the stat rows. InitPanel stores the base stats and must run first, because
 * UpdateGearEquipped adds gear to whatever base is stored. With a preview gear the rows show the
 * totals after the swap together with the change against the current gear.
 */
#include "screens/team/widgets/CharacterFullStatsController.h"

#include <algorithm>

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "rules/general/GameState.h"
#include "screens/team/widgets/StatLines.h"

namespace {
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

void CharacterFullStatsController::InitPanel(const std::string& characterId, int pos,
                                             const std::vector<GearEquipped>* gearEquippeds) {
  // Clearing first means that a blank id shows the gear's share on a base of zero instead of the
  // previous character's stats.
  baseHp = baseDef = baseAtk = baseSpd = baseCritRate = baseCritDmg = 0;
  if (!Blank(characterId)) {
    QvGameDataManager* data = QvGameDataManager::Instance();
    // The caller names an owned character: one missing from the models is a caller's fault.
    const auto& character = data->gameCharData.at(characterId);
    baseHp = character->hp();
    baseDef = character->defend();
    baseAtk = character->attack();
    baseSpd = character->speed();
    baseCritRate = character->critChance();
    baseCritDmg = character->critDmg();
  }
  UpdateGearEquipped(gearEquippeds, pos, {});
}

// Current and preview totals both pass through here with the same base, so their difference comes
// from the gear alone.
ModifiedStats CharacterFullStatsController::Finals(const GearStats& totals) const {
  return GearUtils::UpdateModifedStats(totals, baseHp, baseDef, baseAtk, baseSpd, baseCritRate, baseCritDmg);
}

void CharacterFullStatsController::UpdateGearEquipped(const std::vector<GearEquipped>* gearEquippeds, int pos,
                                                      const std::string& previewGearInstanceId) {
  const auto& owned = GameState::CurrentPlayer().Gears();
  GearUtils::GearList gears;
  if (gearEquippeds) {
    for (const GearEquipped& entry : *gearEquippeds) {
      // The list covers the whole team; only entries of the wanted position with a gear id count.
      // An id the player does not own is skipped below.
      if (entry.pos != pos || Blank(entry.gearInstanceId)) continue;
      if (auto found = owned.find(entry.gearInstanceId); found != owned.end()) gears.push_back(found->second);
    }
  }
  gearStatsTotal = GearUtils::GetAllGearStatsValue(gears);
  if (Blank(previewGearInstanceId)) {
    modifiedStats = Finals(gearStatsTotal);
    ShowRows(modifiedStats, ModifiedStats{});
    return;
  }
  // Unlike the equipped gear, the preview must be owned: at() throws for an unknown id.
  const auto& preview = owned.at(previewGearInstanceId);
  GearUtils::GearList swapped = gears;
  auto sameType = std::find_if(swapped.begin(), swapped.end(),
                               [&](const auto& gear) { return gear && gear->gearType == preview->gearType; });
  // One gear per type is kept: previewing C, of A's type, over A and B gives C and B. If no worn
  // gear has that type, C is added as a third.
  if (sameType != swapped.end()) {
    *sameType = preview;
  } else {
    swapped.push_back(preview);
  }
  previewGearStatsTotal = GearUtils::GetAllGearStatsValue(swapped);
  // After a preview modifiedStats holds the previewed stats, while gearStatsTotal still describes
  // the gear worn now.
  modifiedStats = Finals(previewGearStatsTotal);
  const ModifiedStats current = Finals(gearStatsTotal);
  ShowRows(modifiedStats, GearUtils::GetModifiedStatsDifferent(modifiedStats, current));
}

void CharacterFullStatsController::ShowRows(const ModifiedStats& shown, const ModifiedStats& change) {
  using Stat = BattleViewEnum::CharacterFullStats;
  struct Row {
    CharacterStatsTextController* row;
    Stat kind;
    float value, change;
    bool percentage;
  };
  const Row rows[] = {
      {hpCharStates.Get(), Stat::HP, shown.mHp, change.mHp, false},
      {defCharStates.Get(), Stat::Defend, shown.mDef, change.mDef, false},
      {atkCharStates.Get(), Stat::Attack, shown.mAtk, change.mAtk, false},
      {spdCharStates.Get(), Stat::Speed, shown.mSpd, change.mSpd, false},
      {critRateCharStates.Get(), Stat::CritChance, shown.mCritRate, change.mCritRate, true},
      {critDmgCharStates.Get(), Stat::CritDmg, shown.mCritDmg, change.mCritDmg, true},
  };
  for (const Row& row : rows) {
    // A row that is not set is skipped, so a panel may show fewer stats. The two crit rows are
    // passed as percentages.
    if (row.row)
      row.row->InitCharacterStatsWithDiff(row.kind, row.value, row.change, row.percentage, row.percentage ? 1 : 0);
  }
}

DEFINE_DESCRIPTION(CharacterFullStatsController)
