// The static record of a skill: its script and the additional effects it carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// Holds a skill and, in additionalSkills, the effects that ride on it. The nested structs are
// declared first because AdditionalSkills holds lists of them.
class SkillStaticData : public PlayfabCommonStaticData {
 public:
  struct StatusList {
    // The status name.
    std::string status;
    int32_t stackCount = 0;
    DESCRIBE_STRUCT(StatusList, status, stackCount)
  };
  struct Condition {
    std::string condition;
    // A plain number with no enumeration behind it here, as are checkCaster and the effect's type,
    // so the compiler does not reject an unknown value.
    int32_t compare = 0;
    int32_t count = 0;
    int32_t checkCaster = 0;
    DESCRIBE_STRUCT(Condition, condition, compare, count, checkCaster)
  };
  struct VfxContent {
    BattleViewEnum::VfxTriggerType triggerType = BattleViewEnum::VfxTriggerType::None;
    BattleViewEnum::VfxType vfxType = BattleViewEnum::VfxType::None;
    std::string vfxName;
    BattleViewEnum::VfxPos position = BattleViewEnum::VfxPos::None;
    bool usePosVal = false;
    DESCRIBE_STRUCT(VfxContent, triggerType, vfxType, vfxName, position, usePosVal)
  };
  struct SkillAnimation {
    std::string animationName;
    DESCRIBE_STRUCT(SkillAnimation, animationName)
  };
  struct SkillModifier {
    BattleViewEnum::ModifyReferenceValue modifierValue = BattleViewEnum::ModifyReferenceValue::None;
    BattleViewEnum::ModifyReferenceUnit modifyRef = BattleViewEnum::ModifyReferenceUnit::Deafult;
    std::string condition;
    // The one factor here that starts at 1; pow and baseValue start at 0, so a default modifier is
    // not all zeros.
    float multi = 1;
    float pow = 0;
    float baseValue = 0;
    DESCRIBE_STRUCT(SkillModifier, modifierValue, modifyRef, condition, multi, pow, baseValue)
  };
  // Each effect names a script and target settings of its own, apart from the skill's skillScript.
  // The five lists start empty and are filled independently of each other.
  struct AdditionalSkills {
    std::string skillScript;
    int32_t targetAmount = 0;
    BattleViewEnum::TargetSelection targetSelection = BattleViewEnum::TargetSelection::None;
    BattleViewEnum::TeamSide teamSide = BattleViewEnum::TeamSide::None;
    int32_t type = 0;
    std::vector<StatusList> statusList;
    std::vector<Condition> condition;
    std::vector<VfxContent> vfxContent;
    std::vector<SkillAnimation> skillAnimations;
    std::vector<SkillModifier> skillModifiers;
    DESCRIBE_STRUCT(AdditionalSkills, skillScript, targetAmount, targetSelection, teamSide, type, statusList, condition,
                    vfxContent, skillAnimations, skillModifiers)
  };

  std::string skillId;
  std::string skillName;
  // The skill script's name.
  std::string skillScript;
  std::string skilltype;
  std::vector<AdditionalSkills> additionalSkills;

  // Returns skillId and not skillName, so records that share a name keep separate identities.
  std::string _UID() const override { return skillId; }
  DESCRIBE(SkillStaticData, PlayfabCommonStaticData, skillId, skillName, skillScript, skilltype, additionalSkills)
};

}  // namespace Ulmar::Korvex::StaticData
