/*
 * Runs a round schedule kept in triggerRound and answers deaths and incoming damage through event
 * hooks. The second and fourth passives meet through the Taunt status alone: one lays it on a
 * killer, the other looks for it on the attacker, whoever laid it.
 */
#include "battle/characters/char_084/char_084.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/skills/QvSkillTargetHandle.h"

using StatusEnum = BattleViewEnum::StatusEnum;

void char_084_corePassive::DriveSiblings() {
  if (QvActiveSkill* extra = owner()->GetActiveSkill(SkillType::ExtraAction1)) extra->SetLevel(skillLevel());
  triggerRound = startRound;
}

void char_084_corePassive::OnStartRound() {
  BattleManager* director = battleManagerOrNull();
  if (!director || director->roundCount < triggerRound) return;
  CharacterUnitBase* weakest = QvSkillTargetHandle::GetTargetWithCondition(
      BattleViewEnum::TargetSelectionCondition::LeastCurHP, owner()->team(), owner(), nullptr, "");
  UnitList targets;
  // Without a weakest unit the owner is still added, so the cast has a target.
  if (weakest) targets.emplace_back(weakest);
  targets.emplace_back(owner());
  owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList(targets), false, false, false);
  // Counted from the last due round: defaults 2 and 3 give rounds 2, 5 and 8.
  triggerRound += repeatTurn;
}

void char_084_passive2::PrepareActions() {
  addTauntStatus->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_084_passive2::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) {
  if (!deadUnit || deadUnit->team() != owner()->team()) return;
  // Gains add up, three deaths at 0.12 giving 0.36, and need no known killer.
  totalGainAtk += gainAtkAllyDefeat;
  if (atkUnit) kit::ApplyStatus(addTauntStatus.Get(), atkUnit);
}

void char_084_passive4::ReceiveDamageModify(QvDamageData& dmgData) {
  CharacterUnitBase* attacker = dmgData.atkSrc.Get();
  if (!attacker || attacker->GetStatuses(StatusEnum::Taunt).empty()) return;
  const float before = dmgData.finalReceiveDamage;
  // The factor is the share kept: at 0.4, 100 damage becomes 40.
  dmgData.finalReceiveDamage *= reduceDmgFormTaunt;
  dmgData.AddModiyContent("Char4 Passive4 : {0} * {1} = {2}", before, reduceDmgFormTaunt, dmgData.finalReceiveDamage);
}

DEFINE_DESCRIPTION(char_084_corePassive)
DEFINE_DESCRIPTION(char_084_passive2)
DEFINE_DESCRIPTION(char_084_passive4)
