// An enemy unit: a boss flag, an entrance, and the fall of its whole side when its last boss dies.
#pragma once

#include "battle/engine/units/CharacterUnitBase.h"

class EnemyUnit : public CharacterUnitBase {
 public:
  engine::Task<> CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                    int teamPos) override;
  // Starts the entrance and returns at once; `isAppeared` is set when it has run.
  void Appear();
  void Dead(CharacterUnitBase* srcUnit, bool forceDead, bool hasEvent) override;

  bool isBoss = false;
  bool isAppeared = false;

  DESCRIBE(EnemyUnit, CharacterUnitBase, isBoss)

 private:
  engine::Routine AppearEffect();
};
