// The stats-exchange potential: each pair of its template raises one stat of its owner and lowers another
// (the lowering value is stored negative) for the whole battle, while the slot is unlocked and switched on.
// The run-time indexes read the same pairs from the template for the character screens.
#pragma once

#include <vector>

#include "battle/skills/passives/QvMindSkill.h"
#include "core/character/Modifiers.h"
#include "core/character/StatsExchange.h"
#include "platform/object/Object.h"
#include "platform/reflect/OrderedMap.h"

// One side of an exchange pair, filed in the owner's modifier table.
class PSStatsExchangeModifierBase : public engine::Object, public virtual IModifier {
 public:
  float GetModifyValue(ModifierKind) override { return val; }
  float val = 0;
};

template <class Interface>
class PSStatsExchangeModifier : public PSStatsExchangeModifierBase, public Interface {};

using PSStatsExchangeHPModifier = PSStatsExchangeModifier<IMaxHpMultipleModifier>;
using PSStatsExchangeAtkModifier = PSStatsExchangeModifier<IAttackMultipleModifier>;
using PSStatsExchangeDefModifier = PSStatsExchangeModifier<IDefendMultipleModifier>;
using PSStatsExchangeSpdModifier = PSStatsExchangeModifier<ISpeedMultipleModifier>;
using PSStatsExchangeCritChanceModifier = PSStatsExchangeModifier<ICritChanceContantModifier>;
using PSStatsExchangeCritDmgModifier = PSStatsExchangeModifier<ICritDmgContantModifier>;
using PSStatsExchangeCritResistanceModifier = PSStatsExchangeModifier<ICritResistanceContantModifier>;
using PSStatsExchangeEffectivenesModifier = PSStatsExchangeModifier<IEffectivenessModifier>;
using PSStatsExchangeAddResistanceModifier = PSStatsExchangeModifier<IAddResistanceModifier>;
using PSStatsExchangeReduceResistanceModifier = PSStatsExchangeModifier<IReduceResistanceModifier>;
using PSStatsExchangeHitChanceModifier = PSStatsExchangeModifier<IHitChanceModifier>;
using PSStatsExchangeEvadeChanceModifier = PSStatsExchangeModifier<IEvadeChanceModifier>;
using PSStatsExchangeDmgIncreaseModifier = PSStatsExchangeModifier<IFinalDamageIncreaseModifier>;
using PSStatsExchangeDmgReduceModifier = PSStatsExchangeModifier<IFinalDamageReduceModifier>;
using PSStatsExchangeHealBonusModifier = PSStatsExchangeModifier<IHealMultipleModifier>;

class QvPSCommonStatsExchange : public QvMindSkill {
 public:
  using Stat = Ulmar::Korvex::PlayfabConstants::CharacterFullStats;

  // Registers the pairs' modifiers when the skill is effective.
  void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                      int slot) override;
  // For each pair in order: the modifier of `statsBecome`, then that of `statsToChange`, on the owner only.
  void RegisterModifier();

  std::vector<PSStatsExchangePair> exChangePairs;
  engine::OrderedMap<Stat, std::vector<engine::Pin<PSStatsExchangeModifierBase>>> exChangeModifierDict;

  DESCRIBE(QvPSCommonStatsExchange, QvMindSkill, exChangePairs)

 private:
  void AddModifier(Stat stat, float value);
};
