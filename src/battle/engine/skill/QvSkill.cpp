/*
 * Binds a skill to its owner, id and level and looks up its tuning values. SkillSetup must run
 * first, as it loads the per-level lists that GetSkillValue reads. Mind skills go through the same
 * set-up after storing their own slot state.
 */
#include "battle/engine/skill/QvSkill.h"

#include "battle/engine/skill/QvMindSkill.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"

namespace {
constexpr int kMaxSkillLv = 7;
}

void QvSkill::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  int bonus = 0;
  for (auto& provider : m_SkillLvAction) {
    // Each answer replaces the one before, so bonuses do not add up.
    if (provider) bonus = provider();
  }
  _skillID = std::move(skillID);
  _owner = owner;
  // Level 6 with bonus 3 is held to 7, and 0 without a bonus becomes 1.
  _skillLevel = std::clamp(skillLevel + bonus, 1, kMaxSkillLv);
  battleManager = BattleManager::instance();
  // Lists already present are kept, so a repeated set-up changes the level but does not reload the
  // values.
  if (!owner || !owner->charData || !skillLvAndValue.empty()) return;
  const auto* record = owner->charData->GetStaticSkill(_skillID);
  if (!record) return;
  for (const auto& requirement : record->lvUpRequirement) {
    skillLvAndValue.insert_or_assign(requirement.toLv, requirement.skillVals);
  }
}

bool QvSkill::IsThisSkillDisable() {
  CharacterUnitBase* unit = owner();
  if (!unit) return false;
  using PC = Ulmar::Korvex::PlayfabConstants;
  const auto flag = PC::FlagOfSkillType(skillType);
  const auto disabled = static_cast<int32_t>(unit->skillDisable);
  // Adding the flag changes nothing if it is already contained: 6 | 2 stays 6, so disabled, but 6
  // | 1 gives 7, so not.
  return (disabled | static_cast<int32_t>(flag)) == disabled;
}

// The list under the level (capped at 7); without one, the nearest lower key; else the lowest key.
float QvSkill::GetSkillValue(int index) const {
  if (skillLvAndValue.empty()) return 0;
  const int level = std::min(_skillLevel, kMaxSkillLv);
  const std::vector<float>* values = skillLvAndValue.Find(level);
  if (!values) {
    // With keys 1, 3 and 6, level 5 uses 3; with keys 4 and 6, level 2 uses 4.
    int best = 0;
    int lowest = 0;
    bool haveBest = false, haveLowest = false;
    for (const auto& [key, list] : skillLvAndValue) {
      if (!haveLowest || key < lowest) {
        lowest = key;
        haveLowest = true;
      }
      if (key < level && (!haveBest || key > best)) {
        best = key;
        haveBest = true;
      }
    }
    values = skillLvAndValue.Find(haveBest ? best : lowest);
  }
  if (!values || values->empty()) return 0;
  // An index past the end gives the last value, a negative one the first.
  const int at = std::clamp(index, 0, static_cast<int>(values->size()) - 1);
  return (*values)[static_cast<size_t>(at)];
}

const std::string& QvSkill::SkillID() {
  if (_skillID.empty()) _skillID = "null";
  return _skillID;
}
void QvMindSkill::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                 bool activated, int slot) {
  // Stored before SkillSetup, which is virtual, so an override can already read them.
  isUnlocked = unlocked;
  isActivated = activated;
  mindSlot = slot;
  SkillSetup(owner, std::move(skillId), level);
}
