// The first-generation bar over a unit's head: HP and armour against their sum, a preview bar that trails
// the HP bar, rage, soul pips, the status row and the break cells. It shows only where the battle asks for
// first-generation bars; otherwise it switches itself off and does nothing.
#pragma once

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

class CharacterUnitBase;
class CharacerUnitSoulBar;
class CharacterStatusHandle;
class CharacterTenacityControl;

class CharacterUnitHPBar : public engine::Component {
 public:
  // Seconds a bar glides to its new length, and the preview bar's wait before it follows.
  static constexpr float kLerpSeconds = 0.5f;
  static constexpr float kPreviewWait = 0.5f;

  void CommonSetup(CharacterUnitBase* owner);
  void TenacitySetup();
  void RenewHpBar();
  void RenewHpBarVisual();
  void RenewRageBar();
  void RenewActiveBar();
  void HpUIUpdate(bool animate);
  void HPMaxUpdate(bool animate);
  void ArmorUIUpdate(bool animate);
  void ShowHpBarPreview(int hpModifyValue);
  void ShowArmorBarPreview(int armorModifyValue);
  // The owner's maximum HP and its armour: the length the full bar stands for.
  float totalHpBarValue() const;
  // The bar when its object is active in the scene (the unit refreshes it only then), else null.
  static CharacterUnitHPBar* Shown(const engine::Ref<CharacterUnitHPBar>& bar);

  engine::Ref<CharacterUnitBase> charBase;
  engine::Ref<engine::ui::RectTransform> hpBar;
  engine::Ref<engine::ui::RectTransform> extraHpBar;
  engine::Ref<engine::ui::RectTransform> previewHpBar;
  engine::Ref<engine::ui::RectTransform> armorBar;
  engine::Ref<engine::ui::RectTransform> rageBar;
  engine::Ref<CharacerUnitSoulBar> soulBar;
  engine::Ref<CharacterStatusHandle> statusHandle;
  engine::Ref<CharacterTenacityControl> tenacityControl;
  float hpBarValue = 1;
  float armorBarValue = 0;
  float rageBarValue = 0;
  bool showHUD = true;

  DESCRIBE(CharacterUnitHPBar, engine::Component, hpBar, extraHpBar, previewHpBar, armorBar, rageBar, soulBar,
           statusHandle, tenacityControl, showHUD)

 private:
  // A bar shows a share f with the horizontal pivot 1 - f inside its mask.
  static engine::Vector2 PivotFor(float share) { return engine::Vector2(1 - share, 0.5f); }
  engine::Routine LerpBar(engine::Ref<engine::ui::RectTransform> bar, engine::Vector2 pivot, float waitForSec);
};
