/*
 * Holds back a round's start until no skill is in action, then shows the round banner or makes a
 * short pause. BattleManager::StartRound awaits PlayBattleRound; meanwhile the skill handlers set
 * and clear skillInAction, which the wait reads once a frame. isPrePlayAnimation is true during
 * that wait and isPlayingAnimation during the banner or pause.
 */
#include "battle/engine/director/BattleRoundPreform.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Label.h"

namespace {
bool NothingWaits(BattleManager* director) {
  return !director->charEventManager->HadEvent(false) && director->skillWaitingToExecuteList.empty() &&
         director->soulSkillWaitingToExecuteList.empty();
}
}  // namespace

engine::Routine BattleRoundPreform::PlayBattleRound(int roundCount) {
  BattleManager* director = BattleManager::instance();
  if (!director) co_return;
  engine::Ref<BattleRoundPreform> self(this);
  isPrePlayAnimation = true;
  while (skillInAction) {
    // OnSkillEnd leaves the mark set while an event is still pending, so the loop looks at the
    // queue itself instead of relying on another skill end.
    if (NothingWaits(director)) {
      skillInAction = false;
      break;
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  isPrePlayAnimation = false;
  // The teams are looked at only after the wait, because the skill waited for may have wiped out a
  // side.
  if (director->playerTeam->IsAnnihilation() || director->enemyTeam->IsAnnihilation()) {
    isPlayingAnimation = false;
    co_return;
  }
  isPlayingAnimation = true;
  // A pause that stopped time leaves the scale at 0: the banner then waits its time once time runs again.
  const float scale = director->timeScale > 0 ? director->timeScale : 1.0f;
  if (director->showRoundBarAnimation) {
    if (engine::ui::Label* text = roundText.Get()) text->SetText(std::to_string(roundCount));
    if (engine::Animator* banner = roundAnimator.Get()) banner->node().SetActive(true);
    // At a battle time scale of 2 this comes to 0.625, and the short pause below to 0.1.
    co_await engine::Seconds{1.25f / scale};
    if (!self) co_return;
    if (engine::Animator* banner = roundAnimator.Get()) banner->node().SetActive(false);
  } else {
    co_await engine::Seconds{0.2f / scale};
    if (!self) co_return;
  }
  isPlayingAnimation = false;
}

void BattleRoundPreform::Awake() {
  if (BattleManager* director = BattleManager::instance(); director && director->gameEvent)
    director->gameEvent->RegisterEvent(static_cast<ISkillEnd*>(this));
}

void BattleRoundPreform::OnDestroy() {
  // The cast matches the one in Awake, so the bus is given the same pointer for leaving as for
  // joining.
  if (BattleManager* director = BattleManager::instance(); director && director->gameEvent)
    director->gameEvent->UnregisterEvent(static_cast<ISkillEnd*>(this));
}

void BattleRoundPreform::OnSkillPreActivate(QvActiveSkill*) {
  skillInAction = true;
}

void BattleRoundPreform::OnSkillEnd(QvActiveSkill*, UnitList&) {
  BattleManager* director = BattleManager::instance();
  if (director && !director->charEventManager->HadEvent(false)) skillInAction = false;
}

DEFINE_DESCRIPTION(BattleRoundPreform)
