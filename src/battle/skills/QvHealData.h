// The record of one heal: made from caster, target and base amount, computed once, then handed to the
// target's heal handling. The battle keeps every record a unit received.
#pragma once

#include <memory>
#include <optional>

#include "platform/object/Object.h"

class CharacterUnitBase;

class QvHealData {
 public:
  QvHealData(CharacterUnitBase* caster, CharacterUnitBase* target, float healValueBase);

  // Computes once and returns the amount the target receives before its own heal handling.
  float CalculateHealValue();
  float GetFinalHealValue();

  engine::Ref<CharacterUnitBase> caster;
  engine::Ref<CharacterUnitBase> target;
  float healValueBase = 0;
  float healValueModded = 0;
  std::optional<float> healValueFinal;
  bool isHealOverHeal = false;
};

using QvHealDataPtr = std::shared_ptr<QvHealData>;
