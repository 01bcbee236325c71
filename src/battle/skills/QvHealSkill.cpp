#include "battle/skills/QvHealSkill.h"

#include <map>

#include "battle/engine/effects/CharacterCommonVFX.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/HpVarietyText.h"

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

// For each target in the skill's target list: its number (the amount after the caster's modifiers, an
// over-heal included), its HP bar and its own heal effect. A unit listed twice was healed twice: its k-th
// listing shows its k-th record.
void QvHealSkill::TextDisplay(int) {
  if (!targetList) return;
  const UnitList listed = *targetList;
  std::map<const CharacterUnitBase*, size_t> shown;
  for (const auto& target : listed) {
    CharacterUnitBase* unit = target.Get();
    if (!unit) continue;
    size_t& next = shown[unit];
    size_t seen = 0;
    for (const auto& [healed, record] : healDict) {
      if (!record || !healed.Is(unit)) continue;
      if (seen++ == next) {
        HpVarietyText::CreateHealText(unit->CenterPoint(), record->healValueModded, 1, 0);
        break;
      }
    }
    ++next;
    unit->HpUIUpdate(true);
    if (CharacterCommonVFX* effects = unit->commonVFX.Get()) effects->PlayVFX(CommonVFX::Heal, 0, "VFX", 0, 1);
  }
}

DEFINE_DESCRIPTION(QvNonAttackSkill)
DEFINE_DESCRIPTION(QvHealSkill)
