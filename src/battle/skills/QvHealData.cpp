/*
 * Scales a base heal by the caster's modifiers, then caps it at the HP the target is missing; the
 * first result is stored, so later changes to HP or modifiers do not alter it.
 */
#include "battle/skills/QvHealData.h"

#include <algorithm>

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Log.h"

QvHealData::QvHealData(CharacterUnitBase* caster, CharacterUnitBase* target, float healValueBase)
    : caster(caster), target(target), healValueBase(healValueBase) {}

float QvHealData::CalculateHealValue() {
  if (healValueFinal) return *healValueFinal;
  float bonus = 0;
  if (CharacterUnitBase* healer = caster.Get()) {
    for (const auto& entry : healer->qvModifyDict.Read(ModifierKind::HealTargetValMultiple)) {
      bonus += entry.modifier->GetModifyValue(ModifierKind::HealTargetValMultiple);
    }
  }
  healValueModded = healValueBase * (1 + bonus);
  float lost = 0;
  if (CharacterUnitBase* healed = target.Get()) lost = healed->GetHpMax() - healed->hp();
  // Base 100 with bonus 0.5 gives 150; at 120 HP missing, 120 is final and the flag is set. An
  // exact fill is no over-heal.
  isHealOverHeal = lost < healValueModded;
  healValueFinal = std::min(healValueModded, lost);
  return *healValueFinal;
}

float QvHealData::GetFinalHealValue() {
  if (!healValueFinal) {
    engine::Log::Warning("GetFinalHealValue() called before CalculateHealValue(), now calling CalculateHealValue()");
    return CalculateHealValue();
  }
  return *healValueFinal;
}
