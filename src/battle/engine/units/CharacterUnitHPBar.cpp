/*
 * Draws a unit's HP, armour and rage by moving each bar's pivot, and passes soul and tenacity
 * display to their own components. CommonSetup comes first, since it binds the unit that the later
 * calls read or switches the whole bar off through showHUD. HP and armour jump to their new shares
 * while the preview bar follows late, and rage glides at once.
 */
#include "battle/engine/units/CharacterUnitHPBar.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"

void CharacterUnitHPBar::CommonSetup(CharacterUnitBase* owner) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->showPlayerTeamCharHUDV1 || !owner) {
    // Nothing else here sets showHUD back to true, so later refreshes stay no-ops even if the node
    // is activated again.
    showHUD = false;
    node().SetActive(false);
    return;
  }
  charBase = owner;
  if (CharacerUnitSoulBar* pips = soulBar.Get()) pips->Setup(owner);
  if (CharacterStatusHandle* row = statusHandle.Get()) row->CharacterStatusHandleSetup(owner);
}

void CharacterUnitHPBar::TenacitySetup() {
  CharacterUnitBase* owner = charBase.Get();
  // Relies on the unit bound by CommonSetup, and leaves the cells untouched for a unit without the
  // tenacity passive.
  if (!showHUD || !owner || !owner->GetPassiveSkill<QvTenacityV2>()) return;
  if (CharacterTenacityControl* cells = tenacityControl.Get())
    static_cast<void>(cells->CharacterTenacityUISetup(owner));
}

CharacterUnitHPBar* CharacterUnitHPBar::Shown(const engine::Ref<CharacterUnitHPBar>& bar) {
  CharacterUnitHPBar* live = bar.Get();
  return live && live->node().ActiveInHierarchy() ? live : nullptr;
}

float CharacterUnitHPBar::totalHpBarValue() const {
  CharacterUnitBase* owner = charBase.Get();
  return owner ? owner->GetHpMax() + owner->armor() : 0;
}

void CharacterUnitHPBar::RenewHpBar() {
  if (!showHUD) return;
  // Ends a preview glide still running, so two routines never pull the same bar towards different
  // pivots; a new change therefore restarts the wait.
  StopAllRoutines();
  CharacterUnitBase* owner = charBase.Get();
  if (!owner || !node().ActiveInHierarchy()) return;
  const float total = totalHpBarValue();
  // Avoids dividing by zero; the bars keep their last shares.
  if (total == 0) return;
  // With 600 HP of 800 and 200 armour the total is 1000, so the shares are 0.6 and 0.2 and the
  // pivots 0.4 and 0.8.
  hpBarValue = owner->hp() / total;
  armorBarValue = owner->armor() / total;
  RenewHpBarVisual();
  // The HP bar was already placed above, so its pivot is the new target for the preview.
  if (hpBar && previewHpBar) StartRoutine(LerpBar(previewHpBar, hpBar->Pivot(), kPreviewWait));
}

void CharacterUnitHPBar::RenewHpBarVisual() {
  if (!showHUD) return;
  auto place = [](engine::ui::RectTransform* bar, float share) {
    if (!bar) return;
    bar->SetPivot(PivotFor(share));
    bar->SetAnchoredPosition(engine::Vector2(0, 0));
  };
  place(hpBar.Get(), hpBarValue);
  place(armorBar.Get(), armorBarValue);
  place(extraHpBar.Get(), armorBarValue);
}

void CharacterUnitHPBar::RenewRageBar() {
  if (!showHUD) return;
  StopAllRoutines();
  CharacterUnitBase* owner = charBase.Get();
  if (!owner) return;
  // A unit without a rage maximum shows an empty bar; 300 of 1000 gives 0.3, hence pivot 0.7.
  rageBarValue = owner->maxRage() > 0 ? owner->rageValue() / owner->maxRage() : 0;
  if (rageBar) StartRoutine(LerpBar(rageBar, PivotFor(rageBarValue), 0));
}

void CharacterUnitHPBar::RenewActiveBar() {
  CharacerUnitSoulBar* pips = soulBar.Get();
  CharacterUnitBase* owner = charBase.Get();
  if (!showHUD || !pips || !owner || !pips->node().ActiveInHierarchy()) return;
  pips->RenewActiveUI(owner->SoulValue());
}

void CharacterUnitHPBar::HpUIUpdate(bool) {
  if (showHUD) RenewHpBar();
}
void CharacterUnitHPBar::HPMaxUpdate(bool) {
  if (showHUD) RenewHpBar();
}
void CharacterUnitHPBar::ArmorUIUpdate(bool) {
  if (showHUD) RenewHpBar();
}
void CharacterUnitHPBar::ShowHpBarPreview(int) {
  if (showHUD) RenewHpBar();
}
void CharacterUnitHPBar::ShowArmorBarPreview(int) {
  if (showHUD) RenewHpBar();
}

engine::Routine CharacterUnitHPBar::LerpBar(engine::Ref<engine::ui::RectTransform> bar, engine::Vector2 pivot,
                                            float waitForSec) {
  if (!showHUD) co_return;
  if (waitForSec > 0) co_await engine::Seconds{waitForSec};
  // The bar may be destroyed while the routine is suspended, so it is tested again after each
  // wait.
  if (!bar) co_return;
  // Read after the wait, so the glide starts from where the bar stands then.
  const engine::Vector2 startPivot = bar->Pivot();
  const engine::Vector2 startPosition = bar->AnchoredPosition();
  float elapsed = 0;
  while (elapsed < kLerpSeconds) {
    // Halfway, at 0.25 s, t is 0.5: a pivot going from 1 to 0.4 stands at 0.7, and the offset has
    // shrunk to half.
    const float t = std::clamp(elapsed / kLerpSeconds, 0.0f, 1.0f);
    bar->SetPivot(startPivot + (pivot - startPivot) * t);
    bar->SetAnchoredPosition(startPosition - startPosition * t);
    co_await engine::NextFrame{};
    if (!bar) co_return;
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  // The loop ends without drawing t = 1, so the exact end state is set here.
  bar->SetPivot(pivot);
  bar->SetAnchoredPosition(engine::Vector2(0, 0));
}

DEFINE_DESCRIPTION(CharacterUnitHPBar)
