/*
 * Finds out at run time which modifier interfaces an object implements and files the object in one
 * list per interface. A single static table links each kind to its interface name and a cast test,
 * and its row order is the filing order that registering, unregistering and the default value
 * follow. Entries whose engine object is gone are skipped when a list is read and erased when
 * something new is filed in that list.
 */
#include "core/character/Modifiers.h"

#include <algorithm>

namespace {

// One row of the kind table; implements tests whether an object has the interface that belongs to
// kind.
struct KindInfo {
  ModifierKind kind;
  const char* name;
  bool (*implements)(IModifier*);
};

// The interfaces derive virtually from IModifier, and C++ allows no static_cast down from a
// virtual base, so the test needs dynamic_cast. A null modifier gives false for each interface.
template <class T>
bool Implements(IModifier* modifier) {
  return dynamic_cast<T*>(modifier) != nullptr;
}

// The kind comes from ModifierKindOf and the name from the stringized argument, so both follow
// from the one interface type given.
#define KX_ENTRY(Interface) KindInfo{ModifierKindOf<Interface>::value, #Interface, &Implements<Interface>},

// The rows stand in the same order as the ModifierKind enumerators. Keep it so when adding a kind,
// because ModifierKindsOf returns kinds in row order.
const KindInfo kKinds[] = {
    KX_ENTRY(IMaxHpConstantModifier) KX_ENTRY(IMaxHpMultipleModifier) KX_ENTRY(IAttackConstantModifier) KX_ENTRY(
        IAttackMultipleModifier) KX_ENTRY(IAttackUpMaxModifier) KX_ENTRY(IAttackDownMaxModifier)
        KX_ENTRY(IDefendConstantModifier) KX_ENTRY(IDefendMultipleModifier) KX_ENTRY(IDefendUpMaxModifier) KX_ENTRY(
            IDefendDownMaxModifier) KX_ENTRY(IDefendFinalConstantModifier) KX_ENTRY(IDefendFinalMultipleModifier)
            KX_ENTRY(ISpeedConstantModifier) KX_ENTRY(ISpeedMultipleModifier) KX_ENTRY(
                ISpeedReduceMultipleModifier) KX_ENTRY(ISpeedUpMaxModifier) KX_ENTRY(ISpeedDownMaxModifier)
                KX_ENTRY(ICritChanceContantModifier) KX_ENTRY(ICritChanceMultipleModifier) KX_ENTRY(
                    ICritChanceContantWithDamageDataModifier) KX_ENTRY(ICritDmgContantModifier)
                    KX_ENTRY(ICritDmgMultipleModifier) KX_ENTRY(ICritResistanceContantModifier) KX_ENTRY(
                        ICritReceiveConstantModifier) KX_ENTRY(ICritReceiveMultipleModifier)
                        KX_ENTRY(IEffectivenessModifier) KX_ENTRY(IAddResistanceModifier) KX_ENTRY(
                            IReduceResistanceModifier) KX_ENTRY(IHitChanceModifier) KX_ENTRY(IEvadeChanceModifier)
                            KX_ENTRY(IReceivesChanceConModifier) KX_ENTRY(IReceivesChanceMulModifier) KX_ENTRY(
                                IDamageFromAllColorMultipleModifier) KX_ENTRY(IDamageFromRedMultipleModifier)
                                KX_ENTRY(IDamageFromBlueMultipleModifier) KX_ENTRY(
                                    IDamageFromGreenMultipleModifier) KX_ENTRY(IDamageFromYellowMultipleModifier)
                                    KX_ENTRY(
                                        IDamageFromPurpleMultipleModifier) KX_ENTRY(IDamageToAllColorMultipleModifier)
                                        KX_ENTRY(IDamageToRedMultipleModifier) KX_ENTRY(
                                            IDamageToBlueMultipleModifier) KX_ENTRY(IDamageToGreenMultipleModifier)
                                            KX_ENTRY(IDamageToYellowMultipleModifier) KX_ENTRY(
                                                IDamageToPurpleMultipleModifier) KX_ENTRY(IAttackDamageModifier)
                                                KX_ENTRY(IFinalDamageIncreaseModifier) KX_ENTRY(
                                                    IFinalDamageReduceModifier)
                                                    KX_ENTRY(IFinalDamageReductionIncreaseModifier) KX_ENTRY(
                                                        IFinalDamageReductionReduceModifier)
                                                        KX_ENTRY(IDamageDataModifier) KX_ENTRY(
                                                            IReceiveDamageModifier) KX_ENTRY(IShieldAmountConstantModifier)
                                                            KX_ENTRY(IShieldAmountMultipleModifier) KX_ENTRY(
                                                                IShieldAmountUpModifier)
                                                                KX_ENTRY(IShieldAmountDownModifier) KX_ENTRY(
                                                                    IHealContantModifier) KX_ENTRY(IHealMultipleModifier)
                                                                    KX_ENTRY(IHealReceiveReduceModifier) KX_ENTRY(
                                                                        IHealTargetValMultipleModifier) KX_ENTRY(IRageModifier)
                                                                        KX_ENTRY(IRageReduceModifier) KX_ENTRY(
                                                                            IRageFinalModifier)
                                                                            KX_ENTRY(IRageGainTotalMultiplyModifier) KX_ENTRY(
                                                                                ISoulGainTotalMultiplyModifier)
                                                                                KX_ENTRY(ISoulGainConstantModifier) KX_ENTRY(
                                                                                    ISoulGainMultiplyModifier)
                                                                                    KX_ENTRY(ITenacityV2MaxCountModifier) KX_ENTRY(
                                                                                        ITenacityV2RecoverCoverModifier)
                                                                                        KX_ENTRY(
                                                                                            ITenacityV2ReduceCountModifier)
                                                                                            KX_ENTRY(
                                                                                                IIgnoreSomeDefModifier)};
#undef KX_ENTRY

// Compares only the number of rows with the number of kinds; a row listed twice in place of
// another, or rows out of order, would still compile.
static_assert(std::size(kKinds) == static_cast<size_t>(ModifierKind::Count), "every modifier kind is listed");

// Searches by kind instead of indexing by its number. A value without a row, such as
// ModifierKind::Count, falls back to the first row, so its name reads IMaxHpConstantModifier.
const KindInfo& Info(ModifierKind kind) {
  for (const KindInfo& info : kKinds) {
    if (info.kind == kind) return info;
  }
  return kKinds[0];
}

}  // namespace

// Runs one dynamic_cast per table row, so the object must still be fully alive: in a base class
// destructor the casts no longer see the interfaces of the derived class. Null gives an empty
// list.
std::vector<ModifierKind> ModifierKindsOf(IModifier* modifier) {
  std::vector<ModifierKind> kinds;
  for (const KindInfo& info : kKinds) {
    if (info.implements(modifier)) kinds.push_back(info.kind);
  }
  return kinds;
}

const char* ModifierKindName(ModifierKind kind) {
  return Info(kind).name;
}

void ModifierTable::Register(IModifier* modifier) {
  if (!modifier) return;
  Entry entry;
  entry.modifier = modifier;
  // IModifier is unrelated to engine::Object, so this is a cross-cast that succeeds only when the
  // object is both. Otherwise the entry stays untracked and Alive is always true for it, so the
  // owner must unregister such a modifier before destroying it.
  if (auto* object = dynamic_cast<engine::Object*>(modifier)) {
    entry.life = engine::Ref<engine::Object>(object);
    entry.tracked = true;
  }
  for (ModifierKind kind : ModifierKindsOf(modifier)) {
    List& list = _lists[static_cast<size_t>(kind)];
    // Clears dead entries only from the lists this modifier is about to join; other lists keep
    // theirs until their next filing, hidden meanwhile by the Alive checks in Read and HasAny.
    std::erase_if(list, [](const Entry& old) { return !old.Alive(); });
    list.push_back(entry);
    // Stays true even when the list later becomes empty through Unregister; only Consume resets
    // it.
    _filed[static_cast<size_t>(kind)] = true;
  }
}

void ModifierTable::Unregister(IModifier* modifier) {
  if (!modifier) return;
  // The interfaces in filing order; the walk ends at the first list that does not hold the modifier.
  for (ModifierKind kind : ModifierKindsOf(modifier)) {
    List& list = _lists[static_cast<size_t>(kind)];
    auto it =
        std::find_if(list.begin(), list.end(), [modifier](const Entry& entry) { return entry.modifier == modifier; });
    if (it == list.end()) return;
    // Erases just the first match, so a modifier registered twice still counts once after one
    // Unregister.
    list.erase(it);
  }
}

// Dead entries are left out of the copy but remain in the table, as the method is const. The copy
// is a snapshot: a modifier filed during the walk is not seen until the next Read.
ModifierTable::List ModifierTable::Read(ModifierKind kind) const {
  List copy;
  for (const Entry& entry : _lists[static_cast<size_t>(kind)]) {
    if (entry.Alive()) copy.push_back(entry);
  }
  return copy;
}

// Stops at the first live entry and copies nothing, which makes it cheaper than Count for a yes or
// no. A list holding only dead entries gives false, though HasList may still be true.
bool ModifierTable::HasAny(ModifierKind kind) const {
  for (const Entry& entry : _lists[static_cast<size_t>(kind)]) {
    if (entry.Alive()) return true;
  }
  return false;
}

size_t ModifierTable::Count(ModifierKind kind) const {
  return Read(kind).size();
}

// First means first in table order, not in the order the class names its bases: an object with
// IAttackMultipleModifier and IMaxHpConstantModifier is asked for its MaxHpConstant value. An
// object with none of the listed interfaces gives 0.
float IModifier::GetModifyValue() {
  const auto kinds = ModifierKindsOf(this);
  return kinds.empty() ? 0.0f : GetModifyValue(kinds.front());
}
