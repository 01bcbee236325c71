/*
 * Gives side actions their shared binding to a skill, its owner and the director, and an effect
 * that only logs.
 */
#include "battle/skills/actions/QvAdditionAction.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/base/Log.h"

void QvAdditionAction::AdditionActionSetup(QvSkill* skill) {
  owner = skill ? skill->owner() : nullptr;
  ownSkill = skill;
  gameSystem = BattleManager::instance();
}

void QvAdditionAction::AdditionActionSetup(QvActiveSkill* skill) {
  // The cast selects the QvSkill overload; without it this function would call itself endlessly.
  AdditionActionSetup(static_cast<QvSkill*>(skill));
}

void QvAdditionAction::AdditionActionSetup(QvPassiveSkill* skill) {
  AdditionActionSetup(static_cast<QvSkill*>(skill));
}

void QvAdditionAction::Active(SharedUnitList) {
  engine::Log::Debug("side action without an effect of its own", Path());
}

void QvAdditionAction::OverrideSkill(QvSkill* skill) {
  ownSkill = skill;
}

DEFINE_DESCRIPTION(QvAdditionAction)
