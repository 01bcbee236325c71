// The colour modifiers: a unit that files a damage-from one takes `val` more (or, negative, less) of the
// damage attackers of that colour deal it; a damage-to one deals `val` more to targets of that colour.
// Break bars and the adaptability potentials use them.
#pragma once

#include "core/character/Modifiers.h"
#include "platform/object/Object.h"

// `val` for whichever interface is asked; each subclass adds the one colour interface it is filed under.
class PSAdaptabilityModifierBase : public engine::Object, public virtual IModifier {
 public:
  float GetModifyValue(ModifierKind) override { return val; }
  float val = 0;
};

template <class Interface>
class PSAdaptabilityModifier : public PSAdaptabilityModifierBase, public Interface {};

using PSAdaptabilityDamageFromRedModifier = PSAdaptabilityModifier<IDamageFromRedMultipleModifier>;
using PSAdaptabilityDamageFromBlueModifier = PSAdaptabilityModifier<IDamageFromBlueMultipleModifier>;
using PSAdaptabilityDamageFromGreenModifier = PSAdaptabilityModifier<IDamageFromGreenMultipleModifier>;
using PSAdaptabilityDamageFromPurpleModifier = PSAdaptabilityModifier<IDamageFromPurpleMultipleModifier>;
using PSAdaptabilityDamageFromYellowModifier = PSAdaptabilityModifier<IDamageFromYellowMultipleModifier>;
using PSAdaptabilityDamageToRedModifier = PSAdaptabilityModifier<IDamageToRedMultipleModifier>;
using PSAdaptabilityDamageToBlueModifier = PSAdaptabilityModifier<IDamageToBlueMultipleModifier>;
using PSAdaptabilityDamageToGreenModifier = PSAdaptabilityModifier<IDamageToGreenMultipleModifier>;
using PSAdaptabilityDamageToPurpleModifier = PSAdaptabilityModifier<IDamageToPurpleMultipleModifier>;
using PSAdaptabilityDamageToYellowModifier = PSAdaptabilityModifier<IDamageToYellowMultipleModifier>;
