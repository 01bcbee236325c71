// The damage-from modifiers of one attacker colour: a unit that files one takes `val` more (or, negative,
// less) of the damage attackers of that colour deal it. Break bars and the adaptability potentials use them.
#pragma once

#include "core/character/Modifiers.h"
#include "platform/object/Object.h"

template <class Interface>
class PSAdaptabilityDamageFromModifier : public engine::Object, public Interface {
 public:
  float GetModifyValue(ModifierKind) override { return val; }
  float val = 0;
};

using PSAdaptabilityDamageFromRedModifier = PSAdaptabilityDamageFromModifier<IDamageFromRedMultipleModifier>;
using PSAdaptabilityDamageFromBlueModifier = PSAdaptabilityDamageFromModifier<IDamageFromBlueMultipleModifier>;
using PSAdaptabilityDamageFromGreenModifier = PSAdaptabilityDamageFromModifier<IDamageFromGreenMultipleModifier>;
using PSAdaptabilityDamageFromPurpleModifier = PSAdaptabilityDamageFromModifier<IDamageFromPurpleMultipleModifier>;
using PSAdaptabilityDamageFromYellowModifier = PSAdaptabilityDamageFromModifier<IDamageFromYellowMultipleModifier>;
