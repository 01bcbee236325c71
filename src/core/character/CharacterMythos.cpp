/*
 * Keeps one equipped mythos and caches seven stat bonuses worked out from its static data and
 * level. Both ways of equipping end in RenewStats, which fills the cached fields through
 * ConstantStatsHandle. The fields are snapshots, so a later change to the held mythos shows only
 * after another RenewStats.
 */
#include "core/character/CharacterMythos.h"

#include <stdexcept>

#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "rules/equipment/MythosUtils.h"

// A null mythos is accepted: every bonus then becomes 0, as after RemoveMythos.
void CharacterMythos::EquipMythos(std::shared_ptr<Mythos> mythos) {
  mythosData = std::move(mythos);
  RenewStats();
}

void CharacterMythos::EquipMythos(const std::string& instanceId) {
  if (!Ulmar::Korvex::GameDataRoot::testMode) {
    const ::PlayfabPlayer* player = Ulmar::Korvex::GameDataRoot::Player();
    const auto* mythos = player ? player->Mythoses().Find(instanceId) : nullptr;
    // Thrown before mythosData is assigned, so a failed lookup leaves the previous mythos and its
    // bonuses as they were.
    if (!mythos) throw std::out_of_range("the player has no mythos " + instanceId);
    mythosData = *mythos;
  }
  RenewStats();
}

void CharacterMythos::RenewStats() {
  mythosAtk = ConstantStatsHandle(GearStatsType::atk);
  mythosDef = ConstantStatsHandle(GearStatsType::def);
  mythosHp = ConstantStatsHandle(GearStatsType::hp);
  mythosSpd = ConstantStatsHandle(GearStatsType::spd);
  mythosCritRate = ConstantStatsHandle(GearStatsType::critChanceP);
  mythosCritDmg = ConstantStatsHandle(GearStatsType::critDmgP);
  mythosHeal = ConstantStatsHandle(GearStatsType::healBonusP);
}

void CharacterMythos::RemoveMythos() {
  mythosData.reset();
  mythosAtk = mythosDef = mythosHp = mythosSpd = mythosCritRate = mythosCritDmg = mythosHeal = 0;
}

float CharacterMythos::ConstantStatsHandle(GearStatsType statsType) {
  if (!mythosData) return 0;
  const auto staticData = mythosData->mythosStaticData();
  if (!staticData) return 0;
  return MythosUtils::GetStatValue(*staticData, mythosData->level(), statsType);
}

// Computed on each call and not cached; a stat value of 0.1 with a characterStat of 2000 gives
// 200.
float CharacterMythos::MultiplyStatsHandle(GearStatsType statsType, float characterStat) {
  if (!mythosData) return 0;
  const auto staticData = mythosData->mythosStaticData();
  if (!staticData) return 0;
  const int level = MythosUtils::GetLvByExp(staticData->rarity, mythosData->exp);
  return MythosUtils::GetStatValue(*staticData, level, statsType) * characterStat;
}
