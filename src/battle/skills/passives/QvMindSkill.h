// A potential (mind) skill: a passive bound to a slot of the character's potential tree, locked until the
// player unlocks the slot and idle while the player switches it off. Effective only when both flags hold.
#pragma once

#include <string>

#include "battle/skills/QvSkill.h"

class QvMindSkill : public QvPassiveSkill {
 public:
  // Stores the flags and the slot, then binds the skill.
  virtual void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                              int slot);
  virtual void UnlockSkill() { isUnlock = true; }
  virtual void ActivateSkill() { isActivated = true; }
  bool IsEffective() const { return isUnlock && isActivated; }

  bool isUnlock = false;
  bool isActivated = false;
  int slotId = 0;

  DESCRIBE(QvMindSkill, QvPassiveSkill)
};
