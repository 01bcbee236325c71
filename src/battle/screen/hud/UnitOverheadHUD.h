// The small display over a unit on the field: its HP bar with the trail, armour and rage, its soul pips,
// its break emblem and weak-point colours and its status row. Every enemy but a boss carries one (player units too when
// the battle asks for it). It follows its unit's head across the battle canvas and fades with the unit's HUD.
#pragma once

#include "platform/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
}
class CharacterUnitBase;
class CharacterHUD_V2_BarGroupController;
class CharacterHUD_V2_ExternalSoulSkillBarController;
class CharacterHUD_V2_TenacityV2GroupController;
class CharacterStatusHandle;
class CharacterTenacityControl;

class UnitOverheadHUD : public engine::Component {
 public:
  void InitGroup(CharacterUnitBase* unit);

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<CharacterHUD_V2_BarGroupController> charUnitHpBarV2;
  engine::Ref<CharacterHUD_V2_ExternalSoulSkillBarController> charUnitSoulSkillBarV2;
  engine::Ref<CharacterTenacityControl> characterTenacityControlV2;
  engine::Ref<CharacterHUD_V2_TenacityV2GroupController> tenacityV2GroupController;
  engine::Ref<CharacterStatusHandle> statusHandleV2;
  engine::Ref<CharacterUnitBase> unit;
  // Canvas units above the figure's head.
  float headroom = 36;

  DESCRIBE(UnitOverheadHUD, engine::Component, canvasGroup, charUnitHpBarV2, charUnitSoulSkillBarV2,
           characterTenacityControlV2, tenacityV2GroupController, statusHandleV2, headroom)

 protected:
  void LateUpdate() override;
};
