// Character 084, a protector: on a fixed round schedule it casts its extra action on the weakest ally and
// itself, it taunts whoever fells an ally and grows stronger with every fallen ally, and it takes less
// from taunted attackers.
#pragma once

#include "battle/characters/common/Kit.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/Modifiers.h"

// Every few rounds from a given round on: the extra action on the weakest ally and the owner.
class char_084_corePassive : public KitPassive, public IStartRound {
 public:
  void OnStartRound() override;

  int startRound = 2;
  int repeatTurn = 3;
  int triggerRound = 2;

 protected:
  void DriveSiblings() override;

  DESCRIBE(char_084_corePassive, KitPassive, startRound, repeatTurn)
};

// A fallen ally taunts its killer and adds to the owner's attack.
class char_084_passive2 : public KitPassive, public ICharacterDeath, public IAttackMultipleModifier {
 public:
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  float GetModifyValue(ModifierKind) override { return totalGainAtk; }

  float gainAtkAllyDefeat = 0.12f;
  float totalGainAtk = 0;
  engine::Ref<QvAddStatusAction> addTauntStatus;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_084_passive2, KitPassive, gainAtkAllyDefeat, addTauntStatus)
};

// Less damage from a taunted attacker.
class char_084_passive4 : public KitPassive, public IReceiveDamageModifier {
 public:
  void ReceiveDamageModify(QvDamageData& dmgData) override;
  float GetModifyValue(ModifierKind) override { return 0; }

  float reduceDmgFormTaunt = 0.4f;

  DESCRIBE(char_084_passive4, KitPassive, reduceDmgFormTaunt)
};
