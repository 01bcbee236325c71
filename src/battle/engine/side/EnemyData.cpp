/*
 * Answers each stat query of an enemy from one of two sources: the attached override record if
 * there is one, otherwise the static data or a fixed default. Nothing is cached, so an override
 * attached after construction takes effect at the next query. HP and attack are also multiplied by
 * the stage's scale factors, whichever source they came from. Of the static values, only HP,
 * attack, defence and speed pass through the level computation.
 */
#include "battle/engine/side/EnemyData.h"

#include "rules/character/CharacterUtils.h"

namespace Data {

EnemyData::EnemyData(std::shared_ptr<CharacterStaticData> charData, const DungeonStaticData::Enemy& enemyData,
                     std::shared_ptr<Character> playerRecord)
    : CharacterBaseData(std::move(charData), std::move(playerRecord)),
      _level(enemyData.level),
      isBoss(enemyData.battleRank == BattleRank::Boss) {
  // A stage without factors leaves the default record in place, so the pointer is never null after
  // construction and the getters can use it unchecked.
  if (enemyData.statsScaleFactor) statsScaleFactor = enemyData.statsScaleFactor;
}

// Passing null takes the override off again, and the getters go back to the computed values.
void EnemyData::OverrideState(std::shared_ptr<DungeonStaticData::EnemyOverrideStats> overrideStats) {
  overrideState = std::move(overrideStats);
}

float EnemyData::GetScaleFactor(BattleViewEnum::CharacterFullStats stats) const {
  if (stats == BattleViewEnum::CharacterFullStats::Attack) return statsScaleFactor->atk;
  if (stats == BattleViewEnum::CharacterFullStats::HP) return statsScaleFactor->hp;
  return 1;
}

float EnemyData::WithLevel(float value, PC::CharacterInitStatsType kind) const {
  return CharacterUtils::GetStatsWithLevel(this, value, kind);
}

// An override replaces the level computation but not the scaling: an overrideHp of 1000 with an hp
// factor of 1.5 gives 1500.
float EnemyData::hp() const {
  if (overrideState) return overrideState->overrideHp * statsScaleFactor->hp;
  return WithLevel(staticData->initialStats.hp, PC::CharacterInitStatsType::hp) * statsScaleFactor->hp;
}
float EnemyData::attack() const {
  if (overrideState) return overrideState->overrideAtk * statsScaleFactor->atk;
  return WithLevel(staticData->initialStats.atk, PC::CharacterInitStatsType::atk) * statsScaleFactor->atk;
}
// Defence has no stage factor, in line with GetScaleFactor returning 1 for it; the same holds for
// speed below.
float EnemyData::defend() const {
  return overrideState ? overrideState->overrideDef
                       : WithLevel(staticData->initialStats.def, PC::CharacterInitStatsType::def);
}
float EnemyData::speed() const {
  return overrideState ? overrideState->overrideSpd
                       : WithLevel(staticData->initialStats.spd, PC::CharacterInitStatsType::spd);
}
// Critical chance and damage come straight from the initial stats, so the enemy's level does not
// change them.
float EnemyData::critChance() const {
  return overrideState ? overrideState->overrideCritRateP : staticData->initialStats.critChance;
}
float EnemyData::critDmg() const {
  return overrideState ? overrideState->overrideCritDmgP : staticData->initialStats.critDmg;
}
// From here to healBonus the static data is not asked: without an override each value is a neutral
// constant, 0 for all but the hit chance.
float EnemyData::critResistance() const {
  return overrideState ? overrideState->overrideCritResistance : 0;
}
float EnemyData::effectiveness() const {
  return overrideState ? overrideState->overrideEffectiveness : 0;
}
float EnemyData::resistance() const {
  return overrideState ? overrideState->overrideResistance : 0;
}
// The default is 1 and not 0, which sets this getter apart from its neighbours.
float EnemyData::hitChance() const {
  return overrideState ? overrideState->overrideHitChance : 1;
}
float EnemyData::evadeChance() const {
  return overrideState ? overrideState->overrideEvadeChance : 0;
}
float EnemyData::receivesChance() const {
  return overrideState ? overrideState->overrideReceivesChance : 0;
}
float EnemyData::dmgIncrease() const {
  return overrideState ? overrideState->overrideDmgIncrease : 0;
}
float EnemyData::dmgReduction() const {
  return overrideState ? overrideState->overrideDmgReduction : 0;
}
float EnemyData::penetrate() const {
  return overrideState ? overrideState->overrideDmgPenetrate : 0;
}
float EnemyData::healBonus() const {
  return overrideState ? overrideState->overrideHealBonusP : 0;
}

// Each use defines one getter that reads the field of the same name from the override or from the
// static minor stats, so the getter's name must match a field in both records.
#define KX_ADAPT(Name)                                                        \
  float EnemyData::Name() const {                                             \
    return overrideState ? overrideState->Name : staticData->minorStats.Name; \
  }
KX_ADAPT(damageFromRedAdapt)
KX_ADAPT(damageToRedAdapt)
KX_ADAPT(damageFromBlueAdapt)
KX_ADAPT(damageToBlueAdapt)
KX_ADAPT(damageFromGreenAdapt)
KX_ADAPT(damageToGreenAdapt)
KX_ADAPT(damageFromPurpleAdapt)
KX_ADAPT(damageToPurpleAdapt)
KX_ADAPT(damageFromYellowAdapt)
KX_ADAPT(damageToYellowAdapt)
#undef KX_ADAPT

int32_t EnemyData::GetLevel(int32_t) const {
  // The extra experience argument is ignored: an enemy's level is fixed by the stage or its
  // override.
  return overrideState ? overrideState->overrideLv : _level;
}

}  // namespace Data
