// The battle field's own markers: the ring under the acting unit (or under a slot the player picks), the
// slot markers that open one row after another while a soul skill's target is picked, each slot's
// turn-order label, and the wave banner that the director awaits at each wave start.
#pragma once

#include <functional>
#include <string>

#include "platform/async/Routine.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
class SortingGroup;
class Label;
}  // namespace ui
}  // namespace engine

class CharacterUnitBase;
class NumberTextAnimation;
class TeamController;
class TeamGridCollider;

// The ring lying flat under the acting unit; it shows only while the director's `showActiveGrid` is on.
class BattleCharActiveGrid : public engine::Component {
 public:
  // Under the unit's slot (mirrored on the player's side), or hidden for none.
  void SetActiveUnitUIPos(CharacterUnitBase* unit);
  // Under a picked cell of a side, or hidden for none.
  void SetTeamPosition(TeamGridCollider* grid, TeamController* team);
  void SetVisualize(bool value);
  // A slot marker's opening and closing during a pick, after `delay` seconds.
  engine::Routine PlayBattleFieldOpenAnimation(float delay);
  engine::Routine PlayBattleFieldCloseAnimation(float delay);

  static constexpr const char* sOpen = "Open";
  static constexpr const char* sClose = "Close";
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::SortingGroup> sortingGp;
  bool isShowing = false;

  DESCRIBE(BattleCharActiveGrid, engine::Component, animator, sortingGp)

 protected:
  void Start() override;

 private:
  static bool Shown();
  void PlaceUnder(engine::Node* parent, bool mirrored);
};

// A slot's place in the turn order, written by the director as the order changes.
class CharacterActionOrder : public engine::Component {
 public:
  void SetAlpha(float alpha);
  // Kept for the slot prefab's callers; the label has no highlighted look.
  void SetHighLight(bool isHighLight);

  engine::Ref<engine::ui::Label> orderText;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  DESCRIBE(CharacterActionOrder, engine::Component, orderText, canvasGroup)
};

// On each wave banner object: passes the banner animation's two events on to whoever plays the banner.
class BattleWave : public engine::Component {
 public:
  void OnNextBattleAnimationFinished();
  void PlayNumberAnimation();

  std::function<void()> NextBattleAnimationFinished;
  std::function<void()> PlayBattleNumberAnimation;

  DESCRIBE(BattleWave, engine::Component)
  OPERATIONS(BattleWave, OnNextBattleAnimationFinished, PlayNumberAnimation)
};

// Plays the wave banner: the total as "/NN", the normal or the boss banner, the wave number rolled in on
// the animation's cue, and the wait for its end.
class BattleWavePerform : public engine::Component {
 public:
  struct AnimationArgs {
    AnimationArgs(bool isBossWave, int currentWaveIndex, int totalWaveCount)
        : IsBossWave(isBossWave), CurrentWaveIndex(currentWaveIndex), TotalWaveCount(totalWaveCount) {}
    bool IsBossWave = false;
    int CurrentWaveIndex = 0;
    int TotalWaveCount = 0;
  };

  engine::Routine PlayNextBattleAnimation(AnimationArgs args);

  engine::Ref<NumberTextAnimation> curWaveText;
  engine::Ref<engine::ui::Label> totalWaveText;
  engine::Ref<BattleWave> waveGameObj;
  engine::Ref<BattleWave> bossWaveGameObj;

  DESCRIBE(BattleWavePerform, engine::Component, curWaveText, totalWaveText, waveGameObj, bossWaveGameObj)

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<BattleWave> _hooked;
};
