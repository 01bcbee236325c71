#include "battle/screen/hud/BossBarV2.h"

#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "views/widgets/QvButton.h"

// A boss of a later wave first takes the bar from the previous one: its groups let go of the dead boss
// (whose death froze them) and its pips go, so the bars move again and the pip row is the new boss's own.
void BossBarV2::Unbind() {
  if (barGroupController) barGroupController->UnregisterEvenet();
  if (externalSoulSkillBarController) {
    externalSoulSkillBarController->UnregisterEvent();
    externalSoulSkillBarController->ClearItems();
  }
  if (btnCharacterTouchSurface) btnCharacterTouchSurface->OnLongPressingEvent.RemoveOwner(this);
  UnregisterEvent();
}

engine::Task<> BossBarV2::InitHUD(CharacterUnitBase* unit) {
  Unbind();
  enemyUnit = dynamic_cast<EnemyUnit*>(unit);
  EnemyUnit* boss = enemyUnit.Get();
  if (barGroupController) barGroupController->InitGroup(boss);
  if (characterTenacityControl) static_cast<void>(characterTenacityControl->CharacterTenacityUISetup(boss));
  if (statusHandle) statusHandle->CharacterStatusHandleSetup(boss);
  if (externalSoulSkillBarController) externalSoulSkillBarController->InitGroup(boss);
  InitCharacterTouchSurface();
  if (canvasGroup) canvasGroup->alpha = 1;
  co_await engine::NextFrame{};
  RegisterEvent();
}

void BossBarV2::InitCharacterTouchSurface() {
  if (btnCharacterTouchSurface) {
    btnCharacterTouchSurface->OnLongPressingEvent.Add(this, [] { engine::Log::Debug("Boss bar long touch"); });
  }
}

DEFINE_DESCRIPTION(BossBarV2)
