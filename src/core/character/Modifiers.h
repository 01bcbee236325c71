// Stat modifiers: objects that feed one term of a stat. A modifier implements IModifier and the
// sub-interfaces naming the terms it feeds; a modifier table files it under each of them, and the stat
// getters combine what is filed under the interfaces they read.
#pragma once

#include <typeindex>
#include <vector>

#include "platform/reflect/OrderedMap.h"

class QvDamageData;

class IModifier {
 public:
  virtual ~IModifier() = default;
  virtual float GetModifyValue() = 0;
};

class IMaxHpConstantModifier : public virtual IModifier {};
class IMaxHpMultipleModifier : public virtual IModifier {};
class IAttackConstantModifier : public virtual IModifier {};
class IAttackMultipleModifier : public virtual IModifier {};
class IDefendConstantModifier : public virtual IModifier {};
class IDefendMultipleModifier : public virtual IModifier {};
class ISpeedMultipleModifier : public virtual IModifier {};
class IReceiveDamageModifier : public virtual IModifier {
 public:
  // Changes a hit on the holder before armour and defence (the battle's receiver side).
  virtual void ReceiveDamageModify(QvDamageData& record) = 0;
};
class IFinalDamageIncreaseModifier : public virtual IModifier {};
class IFinalDamageReductionIncreaseModifier : public virtual IModifier {};

// The modifiers filed under each modifier interface, in filing order. The owner of a table keeps its
// modifiers alive while they are filed.
using ModifierTable = engine::OrderedMap<std::type_index, std::vector<IModifier*>>;

// The modifiers filed under T, or null.
template <class T>
const std::vector<IModifier*>* ModifiersOf(const ModifierTable& table) {
  return table.Find(std::type_index(typeid(T)));
}
