/*
 * Places, shows and animates the field's markers through scene nodes, sorting layers and animator
 * triggers. The ring is hidden by its sorting layer, not by its node, so each placement hides it
 * first, moves it under the new parent and shows it again, and stops halfway when there is nothing
 * to mark. The wave banner is a coroutine that hands two callbacks to a banner object and then
 * polls a shared flag each frame until the animation's end event sets it. Objects can be destroyed
 * during a wait, so the coroutines keep a Ref to themselves and test it before they touch a member
 * again.
 */
#include "battle/engine/field/BattleFieldMarkers.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/WorldSorting.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/NumberTextAnimation.h"

bool BattleCharActiveGrid::Shown() {
  BattleManager* director = BattleManager::instance();
  return director && director->showActiveGrid;
}

// The node goes off once, here; the opening animation can switch it on again, since that one obeys
// a different setting of the director.
void BattleCharActiveGrid::Start() {
  if (!Shown()) node().SetActive(false);
}

void BattleCharActiveGrid::SetActiveUnitUIPos(CharacterUnitBase* unit) {
  if (!Shown()) return;
  SetVisualize(false);
  if (!unit) return;
  TeamController* side = unit->team();
  // A unit without a side, or whose side has no cell at its position, is marked under its own
  // node's parent instead.
  engine::Node* cell = side ? side->Grid(unit->teamPos) : nullptr;
  PlaceUnder(cell ? cell : unit->node().Parent(), unit->IsSelfTeam());
  SetVisualize(true);
}

void BattleCharActiveGrid::SetTeamPosition(TeamGridCollider* grid, TeamController* team) {
  if (!Shown()) return;
  SetVisualize(false);
  if (!grid) return;
  PlaceUnder(&grid->node(), team && !team->isOpposite);
  SetVisualize(true);
}

// Lying flat on the cell, facing the other side.
void BattleCharActiveGrid::PlaceUnder(engine::Node* parent, bool mirrored) {
  node().SetParent(parent, false);
  // Position, rotation and scale are all rewritten after the move, so no offset or flip from the
  // previous cell carries over.
  node().localPosition = engine::Vector3(0, 0, 0);
  node().localRotation = glm::angleAxis(glm::radians(90.0f), engine::Vector3(1, 0, 0));
  node().localScale = engine::Vector3(mirrored ? -1 : 1, 1, 1);
}

void BattleCharActiveGrid::SetVisualize(bool value) {
  if (!Shown()) return;
  // Without a sorting group nothing changes on screen, yet isShowing still follows the requested
  // value.
  if (engine::ui::SortingGroup* group = sortingGp.Get()) {
    group->sortingLayer = value ? "BattleView" : "Bg";
    group->sortingOrder = value ? 1 : -10;
  }
  isShowing = value;
}

engine::Routine BattleCharActiveGrid::PlayBattleFieldOpenAnimation(float delay) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->showGridWhenSoulSkillSelectingTarget) co_return;
  engine::Ref<BattleCharActiveGrid> self(this);
  if (delay > 0) co_await engine::Seconds{delay};
  if (!self) co_return;
  node().SetActive(true);
  if (engine::Animator* open = animator.Get()) open->SetTrigger(sOpen);
}

// Unlike the opening, this asks no setting and leaves the node active after the trigger.
engine::Routine BattleCharActiveGrid::PlayBattleFieldCloseAnimation(float delay) {
  engine::Ref<BattleCharActiveGrid> self(this);
  if (delay > 0) co_await engine::Seconds{delay};
  if (!self) co_return;
  if (engine::Animator* close = animator.Get()) close->SetTrigger(sClose);
}

void CharacterActionOrder::SetAlpha(float alpha) {
  if (!canvasGroup) canvasGroup = node().GetComponent<engine::ui::CanvasGroup>();
  if (engine::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void CharacterActionOrder::SetHighLight(bool) {}

void BattleWave::OnNextBattleAnimationFinished() {
  if (NextBattleAnimationFinished) NextBattleAnimationFinished();
}

void BattleWave::PlayNumberAnimation() {
  if (PlayBattleNumberAnimation) PlayBattleNumberAnimation();
}

engine::Routine BattleWavePerform::PlayNextBattleAnimation(AnimationArgs args) {
  engine::Ref<BattleWavePerform> self(this);
  if (engine::ui::Label* total = totalWaveText.Get()) total->SetText(fmt::format("/{:02}", args.TotalWaveCount));
  // The first wave, index 0, starts its banner at once; later ones wait a second, with the total
  // already written.
  if (args.CurrentWaveIndex > 0) co_await engine::Seconds{1};
  if (!self) co_return;
  BattleWave* shown = (args.IsBossWave ? bossWaveGameObj : waveGameObj).Get();
  BattleWave* other = (args.IsBossWave ? waveGameObj : bossWaveGameObj).Get();
  if (shown) shown->node().SetActive(true);
  if (other) other->node().SetActive(false);
  if (!shown) co_return;
  // The end callback shares ownership of the flag, so an event that fires after this coroutine has
  // ended still writes to valid memory.
  auto done = std::make_shared<bool>(false);
  // Indices count from 0: index 2 of 5 waves rolls in 3 beside "/05".
  const int number = args.CurrentWaveIndex + 1;
  shown->PlayBattleNumberAnimation = [self, number] {
    if (BattleWavePerform* live = self.Get(); live && live->curWaveText)
      live->curWaveText->SetNumRandomAnim(static_cast<float>(number), "00", 0, 99, 0.25f);
  };
  shown->NextBattleAnimationFinished = [done] { *done = true; };
  _hooked = shown;
  while (!*done) {
    co_await engine::NextFrame{};
    // A banner destroyed in the middle of its animation would never send its end event, so its
    // loss ends the wait too.
    if (!self || !_hooked) co_return;
  }
  if (BattleWave* live = _hooked.Get()) {
    live->node().SetActive(false);
    live->NextBattleAnimationFinished = nullptr;
    live->PlayBattleNumberAnimation = nullptr;
  }
  _hooked = nullptr;
}

// The banners are components of their own and may outlive this one, so the callbacks are taken off
// both, whichever was playing.
void BattleWavePerform::OnDestroy() {
  for (BattleWave* banner : {waveGameObj.Get(), bossWaveGameObj.Get()}) {
    if (!banner) continue;
    banner->NextBattleAnimationFinished = nullptr;
    banner->PlayBattleNumberAnimation = nullptr;
  }
}

DEFINE_DESCRIPTION(BattleCharActiveGrid)
DEFINE_DESCRIPTION(CharacterActionOrder)
DEFINE_DESCRIPTION(BattleWave)
DEFINE_DESCRIPTION(BattleWavePerform)
