// The skill bases the battle engine drives: every skill of a unit is a component under the unit, bound
// to its owner with an id and a level (`SkillSetup`). Passives listen on the bus and file modifiers;
// `Unregister` undoes exactly what their set-up registered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/engine/skill/BattleTag.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

class CharacterUnitBase;
class BattleManager;

class QvSkill : public engine::Component {
 public:
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

  // Binds the skill: owner, id, level (plus level bonuses, held to 1..7) and the per-level value lists.
  virtual void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel);
  // True when the owner's disabled-skill flags contain the flag of this skill's slot kind.
  virtual bool IsThisSkillDisable();

  // Tuning value `index` of the skill's level (0 without values).
  float GetSkillValue(int index) const;
  void SetLevel(int level) { _skillLevel = level; }

  CharacterUnitBase* owner() const { return _owner.Get(); }
  const engine::Ref<CharacterUnitBase>& ownerRef() const { return _owner; }
  int skillLevel() const { return _skillLevel; }
  const std::string& SkillID();
  BattleManager* battleManagerOrNull() const { return battleManager.Get(); }

  SkillType skillType = SkillType::None;
  BattleViewEnum::SkillType skillClass = BattleViewEnum::SkillType::None;
  int cost = 5;
  BattleTag battleTag = BattleTag::None;
  engine::OrderedMap<int, std::vector<float>> skillLvAndValue;
  // Level-bonus providers: the last one's answer is added at set-up.
  std::vector<std::function<int()>> m_SkillLvAction;

  DESCRIBE(QvSkill, engine::Component, skillType, skillClass, cost, battleTag)

 protected:
  engine::Ref<CharacterUnitBase> _owner;
  engine::Ref<BattleManager> battleManager;
  std::string _skillID;
  int _skillLevel = 1;
};

class QvPassiveSkill : public QvSkill {
 public:
  // Undoes the passive's registrations on the bus and on units.
  virtual void Unregister() {}

  DESCRIBE(QvPassiveSkill, QvSkill)
};
