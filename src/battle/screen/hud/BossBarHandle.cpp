#include "battle/screen/hud/BossBarHandle.h"

#include "battle/engine/side/EnemyData.h"
#include "battle/engine/units/EnemyUnit.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace {
bool IsBoss(EnemyUnit* unit) {
  if (!unit) return false;
  if (unit->isBoss) return true;
  auto record = std::dynamic_pointer_cast<Data::EnemyData>(unit->characterData());
  return record && record->isBoss;
}

// Where a masked bar stands now: the mask's length past its offset, as a share of the front's length.
float PresentValue(const BarMaskEx& bar) {
  if (!bar.mask || !bar.front) return 0;
  const engine::Vector2 mask = engine::ui::RectOf(bar.mask.Get())->SizeDelta();
  const engine::Vector2 front = engine::ui::RectOf(bar.front.Get())->SizeDelta();
  const float frontLength = bar.isWidth ? front.x : front.y;
  if (frontLength <= 0) return 0;
  return ((bar.isWidth ? mask.x : mask.y) - bar.lengthOffset) / frontLength;
}
}  // namespace

void BossBarHandle::BossHpBarSetup(EnemyUnit* unit) {
  if (!IsBoss(unit)) return;
  Unbind();
  boss = unit;
  _rectTrans = engine::ui::RectOf(&node());
  passiveSkillBarTemplate = engine::Template::Find(kPassiveSkillBarResource) ? kPassiveSkillBarResource : "";
  // The boss's own HP bar group gives way to this one.
  if (engine::ui::CanvasGroup* own = unit->hpBarHUD.Get()) own->node().SetActive(false);
  // The boss's passive icons and the preview of its next hit move to this bar.
  if (bossPassiveSkillBarRoot) unit->passiveSkillBarRoot = engine::ui::RectOf(bossPassiveSkillBarRoot.Get());
  if (bossHpBar && bossHpBar->front) unit->previewFrontPos = bossHpBar->front->WorldPosition();
  if (bossHpBarGroup) bossHpBarGroup->alpha = 1;
  unit->OnHPUIUpdateAction.Add(this, [this] { HpUIUpdate(true); });
  unit->OnHPMaxUpdateAction.Add(this, [this] { HPMaxUpdate(true); });
  unit->OnArmorUIUpdateAction.Add(this, [this] { ArmorUIUpdate(true); });
  HpUIUpdate(false);
  ArmorUIUpdate(false);
}

// The effect bar turns white while HP rises toward it and red while HP falls away from it.
void BossBarHandle::HpUIUpdate(bool animate) {
  EnemyUnit* unit = boss.Get();
  if (!unit) return;
  const float maxHp = unit->GetOriMaxHp();
  const float ratio = maxHp > 0 ? unit->hp() / maxHp : 0;
  if (BarMaskEx* effect = bossHpEffectBar.Get()) {
    if (effect->front) {
      if (auto* image = effect->front->GetComponent<engine::ui::Image>()) {
        image->color = PresentValue(*effect) < ratio ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
      }
    }
    effect->ValueUpdate(ratio, !animate);
  }
  if (bossHpBar) bossHpBar->ValueUpdate(ratio, !animate);
  if (bossHpText) bossHpText->SetNum(unit->hp(), kCounterFormat, animate ? 0.2f : -1);
}

// The maximum HP goes to the bar as it is, above the bar's range, so the bar shows full.
void BossBarHandle::HPMaxUpdate(bool animate) {
  if (EnemyUnit* unit = boss.Get(); unit && bossExtraHpBar) bossExtraHpBar->ValueUpdate(unit->GetHpMax(), !animate);
}

void BossBarHandle::ArmorUIUpdate(bool animate) {
  if (EnemyUnit* unit = boss.Get(); unit && bossArmorText) {
    bossArmorText->SetNum(unit->armor(), kCounterFormat, animate ? 0.2f : -1);
  }
}

void BossBarHandle::Unbind() {
  if (EnemyUnit* unit = boss.Get()) {
    unit->OnHPUIUpdateAction.RemoveOwner(this);
    unit->OnHPMaxUpdateAction.RemoveOwner(this);
    unit->OnArmorUIUpdateAction.RemoveOwner(this);
  }
  boss = nullptr;
}

void BossBarHandle::OnDestroy() {
  Unbind();
}

DEFINE_DESCRIPTION(BossBarHandle)
