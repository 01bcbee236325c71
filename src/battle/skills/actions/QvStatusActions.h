// The status side actions: add a status of a kind to the receivers (made by its class name, then rolled
// for debuffs against chance, crowd-control immunity and resistance), and remove statuses by type.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/actions/QvAdditionAction.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/reflect/OrderedMap.h"

class QvAddStatusAction : public QvAdditionAction {
 public:
  void AdditionActionSetup(QvSkill* skill) override;
  using QvAdditionAction::AdditionActionSetup;
  void Active(SharedUnitList targets) override;
  void Active(CharacterUnitBase* target);

  // A new status of the kind (null when the kind has no class).
  engine::Pin<QvStatusBase> CreateStatus(BattleViewEnum::StatusEnum kind);
  // The debuff roll; true when the status lands on the receiver.
  bool LandingRoll(QvStatusBase& status, CharacterUnitBase* receiver);
  // The hit filter: one entry per non-evaded damage record of each unit (attack skills only).
  UnitList AttackSkillHandle(const UnitList& hitTargetList, const UnitList& curTargetList);

  BattleViewEnum::StatusEnum addedstatus = static_cast<BattleViewEnum::StatusEnum>(0);
  BattleViewEnum::StatusReduceTiming statusReduceTiming = BattleViewEnum::StatusReduceTiming::HolderCharacterEnd;
  std::vector<QvImmuneStatusData> statusResistanceLists;
  int statusTurn = 0;
  int statusStack = 1;
  float addChance = 1;
  bool ignoreResistance = false;
  bool randomAddStatus = false;
  std::vector<BattleViewEnum::StatusEnum> randomStatus;
  bool overiderTarget = false;
  BattleViewEnum::TeamSide overriderTeamSide = BattleViewEnum::TeamSide::None;
  BattleViewEnum::TargetSelection overriderTargetSelection = BattleViewEnum::TargetSelection::None;
  BattleViewEnum::TargetSelectionCondition overrideSelectCondition = BattleViewEnum::TargetSelectionCondition::None;
  int targetAmount = 0;
  bool useSkillLevel = false;
  std::vector<float> addChancePreLv;
  std::vector<float> statusValuePreLv;
  bool freeSetting = false;
  int freeSettingIndex = 0;
  std::vector<float> statusValueSetting;
  bool OverrideStatus = false;
  std::optional<StatusOverrideData> overrideData;
  bool freeData = false;
  std::vector<bool> freeDataBool;
  std::vector<float> freeDataFloat;
  std::vector<std::string> freeDataString;
  std::vector<std::any> freeDataObject;
  // Per receiver, added to the resisting value of the roll (filled by skill code before firing).
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, float>> chanceModify;

  DESCRIBE(QvAddStatusAction, QvAdditionAction, addedstatus, statusReduceTiming, statusResistanceLists, statusTurn,
           statusStack, addChance, ignoreResistance, randomAddStatus, randomStatus, overiderTarget, overriderTeamSide,
           overriderTargetSelection, overrideSelectCondition, targetAmount, useSkillLevel, addChancePreLv,
           statusValuePreLv, freeSetting, freeSettingIndex, statusValueSetting, OverrideStatus, overrideData, freeData,
           freeDataFloat, freeDataString)

 protected:
  UnitList OverriderTargetHandle();
  void StatusValueSetup(QvStatusBase& status, float value) { status.StatusValueSetup(value); }
  float ChanceModifyOf(const CharacterUnitBase* receiver) const;
};

class QvRemoveStatusAction : public QvAdditionAction {
 public:
  void Active(SharedUnitList targets) override;
  bool RemoveChanceHandle();

  BattleViewEnum::StatusType removeType = BattleViewEnum::StatusType::None;
  int removeCount = 0;
  float removeStatusChance = 1;
  bool overiderTarget = false;
  BattleViewEnum::TeamSide teamSide = BattleViewEnum::TeamSide::None;
  BattleViewEnum::TargetSelection targetSelection = BattleViewEnum::TargetSelection::None;
  BattleViewEnum::TargetSelectionCondition selectCondition = BattleViewEnum::TargetSelectionCondition::None;
  int targetAmount = 0;

  DESCRIBE(QvRemoveStatusAction, QvAdditionAction, removeType, removeCount, removeStatusChance, overiderTarget,
           teamSide, targetSelection, selectCondition, targetAmount)
};

// The action that gives a broken bar's unit the exhaust debuff: the bar object's own add-status action,
// or a default one that ignores resistance (for 99 turns); set up for the bar's skill.
QvAddStatusAction* SetupTenacityExhaustAction(QvSkill* bar);
