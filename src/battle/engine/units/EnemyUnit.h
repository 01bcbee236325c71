// An enemy unit: a boss flag, an entrance, and the fall of its whole side when its last boss dies.
#pragma once

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/scene/Vectors.h"

class BossBarV2;
namespace engine::ui {
class RectTransform;
}

class EnemyUnit : public CharacterUnitBase {
 public:
  engine::Task<> CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                    int teamPos) override;
  // Starts the entrance and returns at once; `isAppeared` is set when it has run.
  void Appear();
  void Dead(CharacterUnitBase* srcUnit, bool forceDead, bool hasEvent) override;
  // The bars of an enemy refresh as any unit's.
  void HpUIUpdate(bool animate) override;
  void HPMaxUpdate(bool animate) override;
  void ArmorUIUpdate(bool animate) override;

  bool isBoss = false;
  bool isAppeared = false;
  // A boss's bar (the battle's boss bar), where its passive icons go and the bar's front position; the last
  // two are set by the first-generation boss bar.
  engine::Ref<BossBarV2> bossBarV2;
  engine::Ref<engine::ui::RectTransform> passiveSkillBarRoot;
  engine::Vector3 previewFrontPos{0, 0, 0};

  DESCRIBE(EnemyUnit, CharacterUnitBase, isBoss, previewFrontPos)

 private:
  engine::Routine AppearEffect();
};
