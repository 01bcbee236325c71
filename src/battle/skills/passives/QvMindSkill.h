// A potential (mind) skill: a passive bound to a slot of the character's mind tree, locked until the
// player unlocks the slot and idle while the player disables it.
#pragma once

#include <string>

#include "battle/skills/QvSkill.h"

class QvMindSkill : public QvPassiveSkill {
 public:
  // Binds the skill and records its state; subclasses act only while it is activated.
  virtual void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                              int slot);
  virtual void UnlockSkill() { isUnlocked = true; }
  virtual void ActivateSkill() { isActivated = true; }

  bool isUnlocked = false;
  bool isActivated = false;
  int mindSlot = 0;

  DESCRIBE(QvMindSkill, QvPassiveSkill)
};
