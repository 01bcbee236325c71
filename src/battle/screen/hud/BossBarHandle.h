// The first-generation boss bar: a boss's HP with its effect trail, its maximum HP, its HP and armour as
// seven-digit counters, and the places where its statuses and passive skills show. It takes the place of
// the boss's own small bar. The current screen uses BossBarV2; this one is kept for the earlier layout.
#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace engine::ui
class BarMaskEx;
class EnemyUnit;
class NumberTextAnimation;

class BossBarHandle : public engine::Component {
 public:
  static constexpr const char* kPassiveSkillBarResource = "battle/PassiveSkillBarBoss";
  static constexpr const char* kCounterFormat = "0000000";

  // Takes a boss (anything else is left alone): hides its own bar, follows its HP, maximum HP and armour.
  void BossHpBarSetup(EnemyUnit* unit);
  void HpUIUpdate(bool animate);
  void HPMaxUpdate(bool animate);
  void ArmorUIUpdate(bool animate);

  engine::Ref<EnemyUnit> boss;
  engine::Ref<engine::ui::CanvasGroup> bossHpBarGroup;
  engine::Ref<BarMaskEx> bossHpBar;
  engine::Ref<BarMaskEx> bossExtraHpBar;
  engine::Ref<BarMaskEx> bossHpEffectBar;
  engine::Ref<BarMaskEx> bossPreviewHealBar;
  engine::Ref<BarMaskEx> bossPreviewDamageBar;
  engine::Ref<BarMaskEx> bossDamageCoverBar;
  engine::Ref<NumberTextAnimation> bossHpText;
  engine::Ref<NumberTextAnimation> bossArmorText;
  engine::Ref<engine::ui::Label> bossActionCDText;
  engine::Ref<engine::Node> bossStatusIconRoot;
  engine::Ref<engine::Node> bossPassiveSkillBarRoot;
  engine::Ref<engine::ui::RectTransform> _rectTrans;
  // The boss's passive-skill bar template as loaded from its resource; empty when there is none.
  std::string passiveSkillBarTemplate;

  DESCRIBE(BossBarHandle, engine::Component, bossHpBarGroup, bossHpBar, bossExtraHpBar, bossHpEffectBar,
           bossPreviewHealBar, bossPreviewDamageBar, bossDamageCoverBar, bossHpText, bossArmorText, bossActionCDText,
           bossStatusIconRoot, bossPassiveSkillBarRoot)

 protected:
  void OnDestroy() override;

 private:
  void Unbind();
};
