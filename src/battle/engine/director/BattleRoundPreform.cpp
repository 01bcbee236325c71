#include "battle/engine/director/BattleRoundPreform.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/TeamController.h"

namespace {
bool NothingWaits(BattleManager* director) {
  return !director->charEventManager->HadEvent(false) && director->skillWaitingToExecuteList.empty() &&
         director->soulSkillWaitingToExecuteList.empty();
}
}  // namespace

engine::Routine BattleRoundPreform::PlayBattleRound(int roundCount) {
  BattleManager* director = BattleManager::instance();
  if (!director) co_return;
  while (skillInAction) {
    if (NothingWaits(director)) {
      skillInAction = false;
      break;
    }
    co_await engine::NextFrame{};
  }
  if (director->playerTeam->IsAnnihilation() || director->enemyTeam->IsAnnihilation()) co_return;
  const float scale = director->timeScale > 0 ? director->timeScale : 1.0f;
  if (showRoundBarAnimation) {
    shownRound = roundCount;
    co_await engine::Seconds{1.25f / scale};
  } else {
    co_await engine::Seconds{0.2f / scale};
  }
}

void BattleRoundPreform::OnSkillPreActivate(QvActiveSkill*) {
  skillInAction = true;
}

void BattleRoundPreform::OnSkillEnd(QvActiveSkill*, UnitList&) {
  BattleManager* director = BattleManager::instance();
  if (director && !director->charEventManager->HadEvent(false)) skillInAction = false;
}
