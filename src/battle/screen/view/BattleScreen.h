// The battle screen's side of the battle: it gives every enemy (and, when the director asks for it, every player unit)
// its small over-head display, keeps the unit rows current and closes the event log at the end. It sits beside the
// director on the battle's root and lives with it; the screen's parts are the director's references. `instance()` finds
// it through the director; a battle without a screen (the headless battles) has none.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "platform/scene/Component.h"

class CharacterUnitBase;

class BattleScreen : public engine::Component,
                     public ICharacterInitAfter,
                     public IWaveStart,
                     public ISummonAfter,
                     public ICharacterDeath,
                     public IEndGame {
 public:
  // The screen of the running battle: the one beside `BattleManager::instance()`; null outside a battle.
  static BattleScreen* instance();

  // Joins the battle's bus (once) and keeps the unit rows current.
  void BindUnits();
  void OnCharacterInitAfter(CharacterUnitBase* charUnit) override;
  void OnWaveStart() override;
  void OnSummonAfter(UnitList& summonList) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  // The battle is over: the event log closes.
  void OnEndGame() override;

  DESCRIBE(BattleScreen, engine::Component)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _registered = false;
};
