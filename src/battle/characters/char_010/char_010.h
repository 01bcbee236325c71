// Character 010: one attack that strings a random chain of three to five attack animations together,
// never the same one twice in a row, each with its own cast and hit effect. The variant 100010 fights
// with its framework skills unchanged.
#pragma once

#include <string>
#include <vector>

#include "battle/characters/common/Kit.h"

class char_010_testAtk : public KitAttack {
 public:
  // Its damage is the template's value terms as they stand: the chain reads no tuning values.
  char_010_testAtk() { damageShareValue = -1; }
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override;
  void CasterPlayAnimation() override;
  void PlayCastVFX() override;
  void PlayHitVFX() override;

  std::vector<std::string> extraAnime;
  std::vector<engine::Ref<QvSkillVfxContent>> hitVfx;
  std::vector<engine::Ref<QvSkillVfxContent>> castVfx;
  std::vector<std::string> animePool;
  std::vector<std::string> animeQueue;
  int curHitIndex = 0;
  int curCastIndex = 0;

 protected:
  void PrepareActions() override;

  DESCRIBE(char_010_testAtk, KitAttack, extraAnime)

 private:
  void PlayEffect(const std::vector<engine::Ref<QvSkillVfxContent>>& effects, const std::string& name,
                  const UnitList& where);
};

// The variant 100010: its framework skills as they are.
class char_100010_basicAttack : public QvAttackSkill {
  DESCRIBE(char_100010_basicAttack, QvAttackSkill)
};
class char_100010_rage : public QvAttackSkill {
  DESCRIBE(char_100010_rage, QvAttackSkill)
};
class char_100010_soulSkill : public QvAttackSkill {
  DESCRIBE(char_100010_soulSkill, QvAttackSkill)
};
class char_100010_CorePassive : public QvPassiveSkill {
  DESCRIBE(char_100010_CorePassive, QvPassiveSkill)
};
class char_100010_passive2 : public QvPassiveSkill {
  DESCRIBE(char_100010_passive2, QvPassiveSkill)
};
class char_100010_passive4 : public QvPassiveSkill {
  DESCRIBE(char_100010_passive4, QvPassiveSkill)
};
