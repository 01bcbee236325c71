#include "battle/skills/QvHealSkill.h"

#include "battle/engine/units/CharacterUnitBase.h"

// Additive and multiplier terms are added alike for a heal.
void QvHealSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  if (!targets) targets = NewUnitList();
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  healDict.clear();
  CharacterUnitBase* caster = owner();
  const UnitList listed = *targets;
  for (const auto& target : listed) {
    CharacterUnitBase* unit = target.Get();
    if (!unit) continue;
    float base = 0;
    for (const auto& entry : valueBases) {
      if (QvSkillValueBase* term = entry.Get()) base += term->GetValue(GetValueBaseUnit(term, unit));
    }
    auto record = std::make_shared<QvHealData>(caster, unit, base);
    unit->Heal(record, false, 0);
    healDict.emplace_back(target, record);
  }
}

// One number for each heal of a unit (a unit listed twice was healed twice): the amount after the
// caster's modifiers, an over-heal included.
void QvHealSkill::TextDisplay(int) {
  for (const auto& [target, record] : healDict) {
    CharacterUnitBase* unit = target.Get();
    if (!unit || !record) continue;
    unit->OnShowHealNumber.Raise(*record, record->healValueModded, 0.0f);
    unit->HpUIUpdate(true);
    unit->PlayCommonEffect(CharacterUnitBase::CommonEffect::Heal);
  }
}

DEFINE_DESCRIPTION(QvNonAttackSkill)
DEFINE_DESCRIPTION(QvHealSkill)
