/*
 * Draws a random chain of animations for one attack and plays the effects that match it.
 * SkillActive refills the pool and rewinds both effect cursors, CasterPlayAnimation draws the
 * chain into animeQueue, and the two effect methods walk that queue by name, so they need it
 * filled first.
 */
#include "battle/characters/char_010/char_010.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

// Both lists are emptied first, so a repeated call leaves no effect listed twice.
void char_010_testAtk::PrepareActions() {
  castVfx.clear();
  hitVfx.clear();
  for (auto* content : GetNode()->GetComponentsInChildren<QvSkillVfxContent>()) {
    if (content->triggerType == BattleViewEnum::VfxTriggerType::Casting) castVfx.emplace_back(content);
    if (content->triggerType == BattleViewEnum::VfxTriggerType::Hitting) hitVfx.emplace_back(content);
  }
}

void char_010_testAtk::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  animePool = extraAnime;
  curHitIndex = 0;
  curCastIndex = 0;
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_010_testAtk::CasterPlayAnimation() {
  QvAttackSkill::CasterPlayAnimation();
  animeQueue.clear();
  std::vector<std::string> recent;
  engine::Random& random = engine::Random::Global();
  const int steps = random.Range(3, 6);
  // The last name drawn waits in recent and returns to the pool only after the next pick, so it
  // misses one draw. From A, B, C: A is drawn, leaving B, C; then B is drawn, A goes back, and C,
  // A remain. A pool of one entry runs dry after one step.
  for (int step = 1; step <= steps && !animePool.empty(); ++step) {
    const int pick = random.Range(0, static_cast<int>(animePool.size()));
    // Copied, because the push and erase below shift the pool's storage.
    const std::string name = animePool[static_cast<size_t>(pick)];
    if (!recent.empty()) {
      const int back = random.Range(0, static_cast<int>(recent.size()));
      animePool.push_back(recent[static_cast<size_t>(back)]);
      recent.erase(recent.begin() + back);
    }
    animePool.erase(std::find(animePool.begin(), animePool.end(), name));
    recent.push_back(name);
    animeQueue.push_back(name);
    kit::QueueAnimation(owner(), name, step == 1 ? 0.2f : 0.4f);
  }
  // The closing animation stays out of animeQueue, so it has no effect looked up and is not
  // counted below.
  kit::QueueAnimation(owner(), "skill1.5", 0.4f);
  owner()->showFloatingTextCount = static_cast<int>(animeQueue.size());
}

void char_010_testAtk::PlayEffect(const std::vector<engine::Ref<QvSkillVfxContent>>& effects, const std::string& name,
                                  const UnitList& where) {
  for (const auto& entry : effects) {
    QvSkillVfxContent* content = entry.Get();
    if (!content || content->vfxName != name) continue;
    for (const auto& unit : where) {
      if (unit) kit::SpawnSkillEffect(*this, content->vfxName, content->isParent, unit->GetNode(), nullptr);
    }
    return;
  }
}

void char_010_testAtk::PlayCastVFX() {
  QvAttackSkill::PlayCastVFX();
  // One call plays the effects of the whole chain; the cursor then stands at its end, so a second
  // call in the same cast adds none.
  while (curCastIndex < static_cast<int>(animeQueue.size())) {
    PlayEffect(castVfx, animeQueue[static_cast<size_t>(curCastIndex)], {owner()});
    ++curCastIndex;
  }
}

void char_010_testAtk::PlayHitVFX() {
  while (curHitIndex < static_cast<int>(animeQueue.size())) {
    PlayEffect(hitVfx, animeQueue[static_cast<size_t>(curHitIndex)] + "_hit", *targetList);
    ++curHitIndex;
  }
}

DEFINE_DESCRIPTION(char_010_testAtk)
DEFINE_DESCRIPTION(char_100010_basicAttack)
DEFINE_DESCRIPTION(char_100010_rage)
DEFINE_DESCRIPTION(char_100010_soulSkill)
DEFINE_DESCRIPTION(char_100010_CorePassive)
DEFINE_DESCRIPTION(char_100010_passive2)
DEFINE_DESCRIPTION(char_100010_passive4)
