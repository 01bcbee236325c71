// The other side actions: gain rage, heal by damage dealt, summon, move the owner, change speed and turn
// order, choose the colours a hit breaks, dim the scene, shift the grids, move the camera, play a sound and
// flip the owner's alternate flag.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/skills/actions/QvAdditionAction.h"
#include "core/character/Modifiers.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/async/Task.h"
#include "platform/scene/Vectors.h"

// A forward declaration is enough here because the summon action just keeps an engine::Ref to the
// team; a source file that calls into the team has to include its full header.
class TeamController;

class QvGainRageAction : public QvAdditionAction {
 public:
  // Overriding one overload hides the base's others from name lookup. The using-declaration that
  // follows brings them back, so a call with a plain QvSkill still resolves on this type.
  void AdditionActionSetup(QvActiveSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;

  int gainRageValue = 0;
  float gainRagePercentage = 0;
  bool AccordingSkillLevel = false;
  std::vector<float> gainRagePercentageLV;
  std::vector<int> gainRageValLV;
  DESCRIBE(QvGainRageAction, QvAdditionAction, gainRageValue, gainRagePercentage, AccordingSkillLevel,
           gainRagePercentageLV, gainRageValLV)
};

class QvVampAction : public QvAdditionAction {
 public:
  void AdditionActionSetup(QvSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;
  void SetVampValPerLevel(std::vector<float> values, QvSkill* skill);
  // Writes the described field itself, replacing the authored value. It neither clamps the number
  // nor touches vampVal_lv.
  void SetVampVal(float value) { vampVal = value; }

  std::vector<float> vampVal_lv;
  float vampVal = 0;
  DESCRIBE(QvVampAction, QvAdditionAction, vampVal_lv, vampVal)
};

class QvSummonAction : public QvAdditionAction {
 public:
  // Carries a description of its own because the action's described list summonDatas is made of
  // these records. A field added here has to be added to DESCRIBE_STRUCT as well.
  struct SummonData {
    int characterID = 0;
    int pos = 0;
    DESCRIBE_STRUCT(SummonData, characterID, pos)
  };

  void AdditionActionSetup(QvSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  // Returns nothing to wait on. A caller that needs the units in place has to await the task from
  // Summon instead.
  void Active(SharedUnitList targets) override;
  // The summon itself; finishes once the units stand.
  engine::Task<> Summon();
  // The static record of a character id; none when the character table is empty or lacks it.
  static std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> GetStaticData(const std::string& charID);

  std::vector<SummonData> summonDatas;
  BattleViewEnum::TeamSide summonTeamSide = BattleViewEnum::TeamSide::None;
  // Run-time state, like spawnedUnits and targetTeam, and so left out of the description. It is
  // empty until code assigns it, and calling an empty std::function throws, so it needs a test
  // before use.
  std::function<void(const UnitList&)> afterSpawnAction;
  UnitList spawnedUnits;
  engine::Ref<TeamController> targetTeam;
  DESCRIBE(QvSummonAction, QvAdditionAction, summonDatas, summonTeamSide)
};

class QvSwapPositionAddition : public QvAdditionAction {
 public:
  void Active(SharedUnitList targets) override;
  DESCRIBE(QvSwapPositionAddition, QvAdditionAction)
};

// The action object is itself the speed modifier. Whoever asks it for a value reads slowPercentage
// as it stands at that moment, not a copy taken when the action fired.
class QvSpeedModifyAddition : public QvAdditionAction, public ISpeedMultipleModifier {
 public:
  void Active(SharedUnitList targets) override;
  void End() override;
  // Ignores the kind asked for and passes the field on with its sign and scale unchanged: -0.2
  // comes back as -0.2, so both are up to whoever sets the field.
  float GetModifyValue(ModifierKind) override { return slowPercentage; }

  float slowPercentage = 0;
  // End receives no targets, so units that matter after Active have to be remembered in the
  // object. This list is run-time state and stays out of the description.
  UnitList targetList;
  DESCRIBE(QvSpeedModifyAddition, QvAdditionAction, slowPercentage)
};

class QvActionOrderModifyAddition : public QvAdditionAction {
 public:
  void Active(SharedUnitList targets) override;
  int modifyValue = 0;
  // Starts at 0, unlike addChance of the add-status action, which starts at 1; data that leaves it
  // out keeps 0.
  float chance = 0;
  DESCRIBE(QvActionOrderModifyAddition, QvAdditionAction, modifyValue, chance)
};

// Declares no Active of its own. It takes effect by being asked: other code calls
// GetTargetForceColor for a unit and gets the colours back.
class QvBreakTenacityAddition : public QvAdditionAction {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  enum class BreakTenacityType : int32_t { None = 0, Broken = 1, BrokenAll = 2, Random = 3 };
  DESCRIBE_NESTED_ENUM(BreakTenacityType, None, Broken, BrokenAll, Random)

  // The colours a hit of the owning skill breaks on the unit.
  std::vector<ForceColor> GetTargetForceColor(CharacterUnitBase* unit);

  BreakTenacityType breakTenacityType = BreakTenacityType::None;
  std::vector<ForceColor> specifyBreakColor;
  int randomCount = 0;
  DESCRIBE(QvBreakTenacityAddition, QvAdditionAction, breakTenacityType, specifyBreakColor, randomCount)
};

// Holds the settings shared by QvSkillDim and QvSkillCounterpoint, which name it as the base in
// their own descriptions. It has no Active override.
class QvDimAction : public QvAdditionAction {
 public:
  bool dim = true;
  float dimLevel = 1;
  DESCRIBE(QvDimAction, QvAdditionAction, dim, dimLevel)
};

class QvSkillDim : public QvDimAction {
 public:
  enum class DimTargetType : int32_t { Caster = 0, Targets = 1, All = 2, Relative = 3 };
  DESCRIBE_NESTED_ENUM(DimTargetType, Caster, Targets, All, Relative)

  void AdditionActionSetup(QvActiveSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;
  void OnAnimationEnd();

  DimTargetType dimTargetType = DimTargetType::Caster;
  UnitList relateChars;
  DESCRIBE(QvSkillDim, QvDimAction, dimTargetType)
};

class QvSkillCounterpoint : public QvDimAction {
 public:
  enum class CounterpintType : int32_t { Both = 0, Self = 1, AutoV2_Style1 = 2, AutoV2_Style2 = 3 };
  DESCRIBE_NESTED_ENUM(CounterpintType, Both, Self, AutoV2_Style1, AutoV2_Style2)

  void AdditionActionSetup(QvActiveSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;
  void End() override;
  void OnAnimationEnd();
  void ResumePosition();

  CounterpintType counterpintType = CounterpintType::Both;
  UnitList relateChars;
  float delayFadeOut = 0;
  bool resumeTriggerBySkeletonEvent = false;
  // Both callbacks are left out of the description and stay empty until code assigns them, so test
  // them before calling.
  std::function<void()> OnShiftOwnerTeamGridStart;
  std::function<void()> OnShiftOwnerTeamGridEnd;
  DESCRIBE(QvSkillCounterpoint, QvDimAction, counterpintType, delayFadeOut, resumeTriggerBySkeletonEvent)
};

class QvSkillCameraControl : public QvAdditionAction {
 public:
  // Caster, Targets and Relative have the same numbers as in QvSkillDim's DimTargetType, where 2
  // is All. Here 2 has no name, so code must not walk or cast the range 0 to 12 without a check.
  enum class ZoomTargetType : int32_t {
    Caster = 0,
    Targets = 1,
    Relative = 3,
    Caster_Pan = 4,
    Caster_ZoomIn = 5,
    Caster_ZoomOut = 6,
    Targets_Pan = 7,
    Targets_ZoomIn = 8,
    Targets_ZoomOut = 9,
    Relative_Pan = 10,
    Relative_ZoomIn = 11,
    Relative_ZoomOut = 12
  };
  DESCRIBE_NESTED_ENUM(ZoomTargetType, Caster, Targets, Relative, Caster_Pan, Caster_ZoomIn, Caster_ZoomOut,
                       Targets_Pan, Targets_ZoomIn, Targets_ZoomOut, Relative_Pan, Relative_ZoomIn, Relative_ZoomOut)

  void Active(SharedUnitList targets) override;
  // Takes a plain reference, not the shared list. Code that defers this call has to keep the list
  // alive until it runs.
  void Zoom(const UnitList& targets);

  ZoomTargetType zoomTargetType = ZoomTargetType::Caster;
  engine::Vector3 camOffset{0, 0, 0};
  float zoomSpeed = 0;
  bool UseDelay = false;
  float delayTime = 0;
  DESCRIBE(QvSkillCameraControl, QvAdditionAction, zoomTargetType, camOffset, zoomSpeed, UseDelay, delayTime)
};

class QvSkillSound : public QvAdditionAction {
 public:
  // castTime is inherited, so it cannot stand in this class's initialiser list and is assigned in
  // the body. A value set after construction still replaces it.
  QvSkillSound() { castTime = AdditionCastTime::OnAnimationPlay; }
  void Active(SharedUnitList targets) override;
  std::string clip;
  float playTime = 0;
  DESCRIBE(QvSkillSound, QvAdditionAction, clip, playTime)
};

class QvAlterAction : public QvAdditionAction {
 public:
  void Active(SharedUnitList targets) override;
  DESCRIBE(QvAlterAction, QvAdditionAction)
};

// Lifts the caster (and with `isAllTarget` its targets) to another sorting layer or drawing order while
// the skill plays, the caster in front of its targets; locks the caster's sorting, and a set time after
// the skill's end puts every unit it moved back.
class QvOverrideSortLayer : public QvAdditionAction {
 public:
  void AdditionActionSetup(QvActiveSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;
  void OnAnimationEnd();

  bool isOverriderOrder = false;
  bool isOverriderLayer = false;
  bool isAllTarget = false;
  int AddlayerOrder = 0;
  BattleViewEnum::BattleLayerEnum overriderlayer = BattleViewEnum::BattleLayerEnum::SkillView;
  int overriderlayerOrder = 0;
  // OnAnimationEnd is called without arguments, so the units to put back have to be kept in the
  // object between the two calls.
  UnitList relateChars;
  float delayEndTime = 0;
  DESCRIBE(QvOverrideSortLayer, QvAdditionAction, isOverriderOrder, isOverriderLayer, isAllTarget, AddlayerOrder,
           overriderlayer, overriderlayerOrder, delayEndTime)
};
