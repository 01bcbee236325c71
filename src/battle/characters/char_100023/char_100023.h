// The variant 100023 fights with what its framework skills and templates give it: its rage and soul
// placeholders are no skills, so it casts neither unless its templates carry a skill beside them.
#pragma once

#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvSkill.h"
#include "platform/scene/Component.h"

class char_100023_basicAttack : public QvAttackSkill {
  DESCRIBE(char_100023_basicAttack, QvAttackSkill)
};
class char_100023_rage : public engine::Component {
  DESCRIBE(char_100023_rage, engine::Component)
};
class char_100023_soulSkill : public engine::Component {
  DESCRIBE(char_100023_soulSkill, engine::Component)
};
class char_100023_passive1 : public QvPassiveSkill {
  DESCRIBE(char_100023_passive1, QvPassiveSkill)
};
class char_100023_passive2 : public QvPassiveSkill {
  DESCRIBE(char_100023_passive2, QvPassiveSkill)
};
class char_100023_passive3 : public QvPassiveSkill {
  DESCRIBE(char_100023_passive3, QvPassiveSkill)
};
class char_100023_passive4 : public QvPassiveSkill {
  DESCRIBE(char_100023_passive4, QvPassiveSkill)
};
class char_100023_CorePassive : public QvPassiveSkill {
  DESCRIBE(char_100023_CorePassive, QvPassiveSkill)
};
