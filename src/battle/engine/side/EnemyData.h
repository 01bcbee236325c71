// The character model of an enemy: the stage's level, an optional stat override and HP and attack
// scale factors replace the player-side stat computation.
#pragma once

#include <memory>

#include "core/character/CharacterBaseData.h"
#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/DungeonStaticData.h"

namespace Data {

class EnemyData : public CharacterBaseData {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

  EnemyData(std::shared_ptr<CharacterStaticData> charData, const DungeonStaticData::Enemy& enemyData,
            std::shared_ptr<Character> playerRecord);

  // Attaches the record itself: the stage's record is shared, not copied.
  void OverrideState(std::shared_ptr<DungeonStaticData::EnemyOverrideStats> overrideStats);
  // The stage's factor of a stat: attack and HP have theirs, every other stat 1.
  float GetScaleFactor(BattleViewEnum::CharacterFullStats stats) const;

  float hp() const override;
  float attack() const override;
  float defend() const override;
  float speed() const override;
  float critChance() const override;
  float critDmg() const override;
  float critResistance() const override;
  float effectiveness() const override;
  float resistance() const override;
  float hitChance() const override;
  float evadeChance() const override;
  float receivesChance() const override;
  float dmgIncrease() const override;
  float dmgReduction() const override;
  float penetrate() const override;
  float healBonus() const override;
  float damageFromRedAdapt() const override;
  float damageToRedAdapt() const override;
  float damageFromBlueAdapt() const override;
  float damageToBlueAdapt() const override;
  float damageFromGreenAdapt() const override;
  float damageToGreenAdapt() const override;
  float damageFromPurpleAdapt() const override;
  float damageToPurpleAdapt() const override;
  float damageFromYellowAdapt() const override;
  float damageToYellowAdapt() const override;
  int32_t GetLevel(int32_t extraExp = 0) const override;

  int32_t _level = 0;
  // Optional initial values of a stage's enemy; 0 unless set, and no battle step reads them.
  float initHp = 0, initArmor = 0, initHpPercent = 0, initArmorPercent = 0, initSpeed = 0;
  bool isBoss = false;
  std::shared_ptr<DungeonStaticData::EnemyOverrideStats> overrideState;
  // 1 and 1 unless the stage gives its own record, which is then shared.
  std::shared_ptr<DungeonStaticData::StatsScaleFactor> statsScaleFactor =
      std::make_shared<DungeonStaticData::StatsScaleFactor>();

 private:
  float WithLevel(float value, PC::CharacterInitStatsType kind) const;
};

}  // namespace Data
