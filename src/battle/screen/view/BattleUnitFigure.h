// A battle unit's figure on the staged field: the cut-out figure of its character played through the skeleton
// runtime (the unit's `charSpine`, which the unit's set-up loads, mirrors for the enemy side and hears the keys
// of), tinted and faded with the unit's colour, drawn in its slot's order.
#pragma once

#include <string>

#include "battle/engine/units/UnitFigure.h"

namespace engine {
class SkeletonAnimation;
}
class CharacterUnitBase;

class BattleUnitFigure : public UnitFigure {
 public:
  bool HasAnimation(const std::string& name) const override;
  float Duration(const std::string& name) const override;
  int CountEvents(const std::string& name, const std::string& eventName) const override;
  void SetAnimation(const std::string& name, bool loop) override;
  void AddAnimation(const std::string& name, bool loop, float delay) override;
  void QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) override;

  // The figure's own animation for a name the battle asks for: the name itself when the figure has it, else
  // the figure's move for the cast's role ("attack", "rage", "soul"), else the name unchanged.
  std::string FigureAnimation(const std::string& name) const;
  // The animation track 0 plays now ("" when none).
  std::string Playing() const;
  engine::SkeletonAnimation* Skeleton() const { return skeleton.Get(); }
  // The figure's height in world units (its "character size" box), for the centre and the over-head bar.
  float Height() const;

  engine::Ref<engine::SkeletonAnimation> skeleton;
  // World units per figure unit.
  float figureScale = 0.014f;

  DESCRIBE(BattleUnitFigure, UnitFigure, skeleton, figureScale)

 protected:
  // The figure takes its scale at once, so that what sizes itself from it at the unit's set-up (the unit's
  // collider) sees it before the first frame.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ApplyScale();
};
