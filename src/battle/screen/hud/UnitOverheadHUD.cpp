/*
 * Binds a set of small displays to one unit and keeps them above its head. InitGroup hands the
 * owner to each part that is present, then calls LateUpdate, which also does the placing and
 * fading from then on. The display removes itself once its unit is gone.
 */
#include "battle/screen/hud/UnitOverheadHUD.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

void UnitOverheadHUD::InitGroup(CharacterUnitBase* owner) {
  unit = owner;
  if (charUnitHpBarV2) charUnitHpBarV2->InitGroup(owner);
  if (charUnitSoulSkillBarV2) charUnitSoulSkillBarV2->InitGroup(owner);
  // The returned task is not awaited, so the colour cells may not be ready when InitGroup returns.
  if (characterTenacityControlV2) static_cast<void>(characterTenacityControlV2->CharacterTenacityUISetup(owner));
  if (tenacityV2GroupController) tenacityV2GroupController->InitController(owner);
  if (statusHandleV2) statusHandleV2->CharacterStatusHandleSetup(owner);
  LateUpdate();
}

void UnitOverheadHUD::LateUpdate() {
  CharacterUnitBase* owner = unit.Get();
  BattleManager* battle = BattleManager::instance();
  if (!owner) {
    node().Destroy();
    return;
  }
  if (!battle) return;
  auto* figure = owner->GetComponent<BattleUnitFigure>();
  // Without a figure the head is taken to be 2 world units above the node's position.
  const float height = figure ? figure->Height() : 2.0f;
  const engine::Vector2 at =
      battle->ConvertWorldToCanvasPos(owner->node().WorldPosition() + engine::Vector3(0, height, 0));
  engine::ui::RectOf(&node())->SetAnchoredPosition({at.x, at.y + headroom});
  if (canvasGroup) canvasGroup->alpha = owner->IsDead() ? 0 : owner->hudAlpha();
}

DEFINE_DESCRIPTION(UnitOverheadHUD)
