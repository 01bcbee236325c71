/*
 * Files the stat changes of an exchange potential in its owner's modifier table. SetupMindSkill
 * stores the slot's state and, if the skill is effective, RegisterModifier walks the pairs and
 * hands both sides of each to AddModifier. That asks MakeModifier for the type matching the stat,
 * gives it the value and registers it. The pins are kept in exChangeModifierDict, grouped by stat.
 */
#include "battle/skills/passives/QvStatsExchangePotential.h"

#include "battle/engine/units/CharacterUnitBase.h"

namespace {

using Stat = QvPSCommonStatsExchange::Stat;

// The modifier of one stat; none for the stats the exchange cannot change.
engine::Pin<PSStatsExchangeModifierBase> MakeModifier(Stat stat) {
  // The branches make different template types; this brings them to the one base pin that the
  // function returns.
  auto as = [](auto pin) { return engine::Pin<PSStatsExchangeModifierBase>(pin.get()); };
  switch (stat) {
    case Stat::hp:
      return as(engine::New<PSStatsExchangeHPModifier>());
    case Stat::attack:
      return as(engine::New<PSStatsExchangeAtkModifier>());
    case Stat::defend:
      return as(engine::New<PSStatsExchangeDefModifier>());
    case Stat::speed:
      return as(engine::New<PSStatsExchangeSpdModifier>());
    case Stat::critChance:
      return as(engine::New<PSStatsExchangeCritChanceModifier>());
    case Stat::critDmg:
      return as(engine::New<PSStatsExchangeCritDmgModifier>());
    case Stat::critResistance:
      return as(engine::New<PSStatsExchangeCritResistanceModifier>());
    case Stat::effectiveness:
      return as(engine::New<PSStatsExchangeEffectivenesModifier>());
    case Stat::resistance:
      return as(engine::New<PSStatsExchangeAddResistanceModifier>());
    case Stat::hitChance:
      return as(engine::New<PSStatsExchangeHitChanceModifier>());
    case Stat::evadeChance:
      return as(engine::New<PSStatsExchangeEvadeChanceModifier>());
    case Stat::dmgIncrease:
      return as(engine::New<PSStatsExchangeDmgIncreaseModifier>());
    case Stat::dmgReduction:
      return as(engine::New<PSStatsExchangeDmgReduceModifier>());
    case Stat::healBonus:
      return as(engine::New<PSStatsExchangeHealBonusModifier>());
    default:
      return {};
  }
}

}  // namespace

void QvPSCommonStatsExchange::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                             bool activated, int slot) {
  QvMindSkill::SetupMindSkill(owner, std::move(skillId), level, unlocked, activated, slot);
  // Checked once, after the base call has set the flags. UnlockSkill and ActivateSkill only change
  // flags, so a slot switched on later does not register its modifiers through them.
  if (IsEffective()) RegisterModifier();
}

void QvPSCommonStatsExchange::RegisterModifier() {
  for (const PSStatsExchangePair& pair : exChangePairs) {
    // A pair of attack 0.2 and defend -0.1 files two separate modifiers, 0.2 on attack and -0.1 on
    // defence.
    AddModifier(pair.statsBecome, pair.statsBecomeVal);
    AddModifier(pair.statsToChange, pair.statsToChangeVal);
  }
}

void QvPSCommonStatsExchange::AddModifier(Stat stat, float value) {
  auto& made = exChangeModifierDict[stat];
  engine::Pin<PSStatsExchangeModifierBase> modifier = MakeModifier(stat);
  if (!modifier) return;
  // Set before registration, so the table cannot read the initial 0.
  modifier->val = value;
  if (CharacterUnitBase* unit = owner()) unit->RegisterModify(modifier.get());
  // Keeps the modifier pinned here, as the table was handed a plain pointer. A second call for the
  // same stat adds another modifier beside the first.
  made.push_back(std::move(modifier));
}

DEFINE_DESCRIPTION(QvPSCommonStatsExchange)
