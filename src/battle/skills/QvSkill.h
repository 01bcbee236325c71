// The skill bases: every skill of a unit is a component under the unit, bound to its owner with an id and
// a level (`SkillSetup`), reading its tuning numbers from the per-level value lists of its static record.
// Passives listen on the bus and file modifiers; `Unregister` undoes exactly what their set-up registered.
// A value term (`QvSkillValueBase`) is a child of an active skill that turns a unit's stat into a number.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle/skills/BattleTag.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

class CharacterUnitBase;
class BattleManager;

class QvSkill : public engine::Component {
 public:
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
  static constexpr int MaxSkillLv = 7;

  // The caster's animation and sound for one effect group.
  struct AnimGroupAndName {
    AnimGroupAndName() = default;
    AnimGroupAndName(BattleViewEnum::VfxGroup group, std::string animName)
        : group(group), animName(std::move(animName)) {}
    // `clipStartTime` becomes the first audible moment of the clip.
    void SetUpAudioStartTime();

    BattleViewEnum::VfxGroup group = BattleViewEnum::VfxGroup::Default;
    std::string animName;
    std::string audioClip;  // sound address; empty for none
    float clipStartTime = 0;
    std::string description;
    DESCRIBE_STRUCT(AnimGroupAndName, group, animName, audioClip, clipStartTime, description)
  };

  // Binds the skill: owner, id, level (plus level bonuses, held to 1..7) and the per-level value lists.
  virtual void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel);
  // True when the owner's disabled-skill flags contain the flag of this skill's slot kind.
  virtual bool IsThisSkillDisable();

  // Tuning value `index` of the skill's level (0 without values).
  float GetSkillValue(int index) const;
  // The value list of a gear-set skill: the gear's skill entry whose effect id is this skill's id.
  std::vector<float> GetGearSkillValue() const;
  // Value `index` of the owner's equipped mythos at its breakthrough level.
  float GetMythosSkillValue(int index) const;
  void SetLevel(int level) { _skillLevel = level; }

  CharacterUnitBase* owner() const { return _owner.Get(); }
  const engine::Ref<CharacterUnitBase>& ownerRef() const { return _owner; }
  int skillLevel() const { return _skillLevel; }
  const std::string& SkillID();
  // The localized name and description, looked up once.
  const std::string& SkillName();
  const std::string& SkillDesc();
  BattleManager* battleManagerOrNull() const { return battleManager.Get(); }
  // The skill's class name, as statuses record it in `castSkillName`.
  std::string ClassName() const { return std::string(GetType().name); }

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
  std::string _skillname;
  std::string _skillDesc;
  bool _nameLooked = false;
  bool _descLooked = false;
  int _skillLevel = 1;
};

class QvPassiveSkill : public QvSkill {
 public:
  // Undoes the passive's registrations on the bus and on units.
  virtual void Unregister() {}

  int star = 0;
  bool useOverrideDisplayInfo = false;
  std::string overrideSkillNameLocId;
  std::string overrideSkillDescLocId;
  std::string overrideSkillIcon;

  DESCRIBE(QvPassiveSkill, QvSkill, star, useOverrideDisplayInfo, overrideSkillNameLocId, overrideSkillDescLocId,
           overrideSkillIcon)
};

// A passive that works for another skill: value terms and stat modifiers.
class QvModifier : public QvPassiveSkill {
 public:
  virtual void ModifierSetup(QvSkill* skill) { this->skill = skill; }

  engine::Ref<QvSkill> skill;

  DESCRIBE(QvModifier, QvPassiveSkill)
};

// A value term: `percentage` of one stat of a unit, scaled by the stacks of some statuses it holds.
class QvSkillValueBase : public QvModifier {
 public:
  struct QvSkillValueModifier {
    BattleViewEnum::StatusEnum status = static_cast<BattleViewEnum::StatusEnum>(0);
    float percentage = 0.5f;
    bool isMul = false;
    int maxStack = 3;
    DESCRIBE_STRUCT(QvSkillValueModifier, status, percentage, isMul, maxStack)
  };

  void ModifierSetup(QvSkill* skill) override;
  void SetValuePerLevel(std::vector<float> values);
  void SetPercentage(float value) { percentage = value; }
  // The term on `unit` (the caller picks the unit by `refUnit`).
  float GetValue(CharacterUnitBase* unit, bool isDebug = false);
  // A boxed int or float as float; anything else is an error and 0.
  static float TryeParseObject(const std::any& value);

  BattleViewEnum::ModifyReferenceUnit refUnit = BattleViewEnum::ModifyReferenceUnit::Deafult;
  BattleViewEnum::RefCharacterState refValueType = BattleViewEnum::RefCharacterState::hp;
  bool isMulti = false;
  float percentage = 1;
  std::vector<float> valuePerLevel;
  bool isStatusModif = false;
  std::vector<QvSkillValueModifier> qvSkillValueModifiers;

  DESCRIBE(QvSkillValueBase, QvModifier, refUnit, refValueType, isMulti, percentage, valuePerLevel, isStatusModif,
           qvSkillValueModifiers)
};

// A skill name with its level (unit details lists).
struct SkillAndSkillLevel {
  std::string skillName;
  int level = 0;
  DESCRIBE_STRUCT(SkillAndSkillLevel, skillName, level)
};
