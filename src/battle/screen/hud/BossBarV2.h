// The boss bar: a boss carries no over-head display; its HP with the trail, armour, rage, soul pips,
// break cells and statuses show on this single bar at the top of the battle screen. A boss of a later wave
// takes the bar over from the fallen one.
#pragma once

#include "battle/screen/hud/CharacterHUD_V2.h"

class EnemyUnit;
namespace engine::ui {
class Label;
}

class BossBarV2 : public CharacterHUD_V2 {
 public:
  engine::Task<> InitHUD(CharacterUnitBase* unit) override;
  void InitCharacterTouchSurface() override;

  engine::Ref<EnemyUnit> enemyUnit;
  // The boss's name on the bar.

  DESCRIBE(BossBarV2, CharacterHUD_V2)

 private:
  void Unbind();
};
