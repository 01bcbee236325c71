// The round banner and the mark of a skill in action that it waits on: set when a cast is announced,
// cleared when a skill ends with no event left.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
namespace ui {
class Label;
}  // namespace ui
}  // namespace engine

class BattleRoundPreform : public engine::Component, public ISkillPreActivate, public ISkillEnd {
 public:
  // Waits while a skill is in action, then (unless a side is gone) shows the round for 1.25 s when the
  // director's `showRoundBarAnimation` is on, or waits 0.2 s, divided by the battle time scale. The wait also ends,
  // clearing the mark, once the queue and both wait lists are empty, so a dropped cast never holds the battle.
  engine::Routine PlayBattleRound(int roundCount);

  void OnSkillPreActivate(QvActiveSkill* skill) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& target) override;

  bool skillInAction = false;
  bool isPrePlayAnimation = false;
  bool isPlayingAnimation = false;
  // The banner's object (shown for the banner's time) and its round number.
  engine::Ref<engine::Animator> roundAnimator;
  engine::Ref<engine::ui::Label> roundText;

  DESCRIBE(BattleRoundPreform, engine::Component, roundAnimator, roundText)

 protected:
  // Joins the battle's event bus when made, and leaves it when destroyed while the director is still there.
  void Awake() override;
  void OnDestroy() override;
};
