// Developer tools for a running battle, placed in development layouts and bound to buttons: heal, rage, soul
// and a status for chosen sides; stepping the battle one forced skill at a time, full or empty bars, enemies
// at 1 HP, camera tests and printouts; a per-slot button that casts a player unit's soul skill at once; and
// the hook of the unit debugger. The game's own flow opens none of them; each does nothing without a battle.
#pragma once

#include <functional>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
class BattleManager;
class CharacterUnitBase;
class QvAddStatusAction;
class TeamController;

class BattleCheater : public engine::Component {
 public:
  void HealCharacters();
  void AddRageAmount();
  void AddSoulAmount();
  void AddStateDamageReduce();
  // The units the tools act on: the player side's, then the enemy side's, as chosen.
  std::vector<CharacterUnitBase*> Selected() const;

  bool _enemy = true;
  bool _self = true;
  int _healAmount = 1000;
  bool _autoHeal = true;
  int _rageAmount = 1000;
  int _soulAmount = 10;
  engine::Ref<QvAddStatusAction> _addStatus;
  bool _startHeal = false;
  float _nextHealTime = 0;

  DESCRIBE(BattleCheater, engine::Component, _enemy, _self, _healAmount, _autoHeal, _rageAmount, _soulAmount,
           _addStatus)
  OPERATIONS(BattleCheater, HealCharacters, AddRageAmount, AddSoulAmount, AddStateDamageReduce)

 protected:
  void Update() override;
};

class TestBattleManager : public engine::Component, public ISkillEnd {
 public:
  void PauseGame(bool pause);
  void SetFrameRate(int frameRate);
  void TestTeam1Skill(int pos, int skillType);
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void SelfTeamFullSoul();
  void SelfTeamFullRage();
  void SelfTeamFullHP();
  void SelfTeamFullTenacity();
  void SelfTeamEmptyTenacity();
  void PrintTeamRegisterModifier();
  void PrintTeamStats();
  void EnemyTeamFullSoul();
  void SetAllEnemyHp1();
  void PrintEnemyRegisterModifier();
  void ForceSelfSoulSkill(int selfPosIdx, bool force);
  void TestCameraPan(int panTo, int panLevel, float duration);
  void TestCameraPanAndZoom(int panTo, int panLevel, int zoomLevel, float panDur, float zoomDur);
  void ReleaseCamera();

  bool pauseGameWhenStart = false;
  engine::Ref<CharacterUnitBase> curChar;
  engine::Ref<CharacterUnitBase> owner;
  std::vector<engine::Ref<CharacterUnitBase>> targets;
  DESCRIBE(TestBattleManager, engine::Component, pauseGameWhenStart)
  OPERATIONS(TestBattleManager, PauseGame, SetFrameRate, SelfTeamFullSoul, SelfTeamFullRage, SelfTeamFullHP,
             SelfTeamFullTenacity, SelfTeamEmptyTenacity, PrintTeamRegisterModifier, PrintTeamStats, EnemyTeamFullSoul,
             SetAllEnemyHp1, PrintEnemyRegisterModifier, ReleaseCamera)

 protected:
  void Awake() override;

 private:
  static void ForEach(bool enemy, const std::function<void(CharacterUnitBase*)>& action);
  UnitList Targets() const;
};

// A per-slot button that fills a player unit's soul and casts its soul skill at once.
class TestCastSoulSkillItemController : public engine::Component,
                                        public IBattleStart,
                                        public ISkillActive,
                                        public ISoulValueChange,
                                        public ICharacterHPChange,
                                        public IMoveToNextWave,
                                        public IEndGame,
                                        public ICharacterTurnStart,
                                        public ISoulSkillSelectingTarget,
                                        public ISoulSkillSelectTargetEnd {
 public:
  void OnBattleStart() override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  void OnSoulValueChange(CharacterUnitBase* unit) override;
  void OnCharacterHPChange(CharacterUnitBase* unit) override;
  void OnMoveToNextWave() override;
  void OnEndGame() override;
  void OnCharacterTurnStart(CharacterUnitBase* unit) override;
  void OnSoulSkillSelectingTarget(CharacterUnitBase* unit) override;
  void OnSoulSkillSelectTargetEnd(CharacterUnitBase* unit) override;
  void Cast();

  engine::Ref<engine::ui::Image> imgHeadIcon;
  engine::Ref<engine::ui::Image> imgStatus;
  engine::Ref<engine::ui::Button> btnCastSoulSkillItem;
  engine::Ref<CharacterUnitBase> charUnit;
  CastSoulSkillItemStatus status = CastSoulSkillItemStatus::Inactive;
  bool block = false;
  int charIdx = 0;
  engine::Color cNotReady{0.5f, 0.5f, 0.5f, 1};
  engine::Color cReady{0, 1, 0, 1};
  engine::Color cWaitingToCast{0, 0, 1, 1};
  engine::Ref<BattleManager> battleManager;
  engine::Ref<TeamController> teamController;

  DESCRIBE(TestCastSoulSkillItemController, engine::Component, imgHeadIcon, imgStatus, btnCastSoulSkillItem, charIdx)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Look(CastSoulSkillItemStatus next, bool enabled);
  engine::Task<> LoadHeadIcon(std::string characterId);
};

// The hook a unit debugger would fill; the unit pointer handler asks it, and nothing sets it.
class CharacterDebugger : public engine::Component {
 public:
  static inline engine::Ref<CharacterDebugger> instance;
  static void ShowDebugger(CharacterUnitBase*) {}
  static void HideDebugger() {}
  engine::Ref<CharacterUnitBase> charUnit;
  DESCRIBE(CharacterDebugger, engine::Component)
};
