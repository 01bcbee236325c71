/*
 * Sets a potential's lock, switch and slot state before SkillSetup runs, so an override can
 * already read IsEffective.
 */
#include "battle/skills/passives/QvMindSkill.h"

void QvMindSkill::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                 bool activated, int slot) {
  isUnlock = unlocked;
  isActivated = activated;
  slotId = slot;
  SkillSetup(owner, std::move(skillId), level);
}

DEFINE_DESCRIPTION(QvMindSkill)
