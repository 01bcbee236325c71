// The queued battle events: everything a unit does runs as one of these, one at a time, in the
// action-event queue. A skill event casts one active skill; an action event runs one scripted step.
// Events are engine objects held by the queue and the wait lists, so a late reference reads as missing.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Routine.h"
#include "platform/object/Object.h"

class BattleManager;
class CharacterUnitBase;
class QvActiveSkill;
class TeamController;
class TeamGridCollider;

class CharacterEvent : public engine::Object {
 public:
  enum class State { Idle = 0, Active = 1, End = 2 };

  explicit CharacterEvent(CharacterUnitBase* owner);
  virtual void Active();
  virtual void End();

  CharacterUnitBase* owner() const { return _owner.Get(); }
  const engine::Ref<CharacterUnitBase>& ownerRef() const { return _owner; }
  bool HasOwner() const { return !_owner.IsNull(); }
  const std::string& gId() const { return _gId; }
  State state = State::Idle;

  DESCRIBE(CharacterEvent, engine::Object)

 protected:
  // The director's acting-unit marker goes under the unit, or away for none.
  void MarkActingUnit(CharacterUnitBase* unit);
  engine::Ref<CharacterUnitBase> _owner;
  engine::Ref<BattleManager> gameSystem;
  std::string _gId;
};

// A scripted step: runs its action and ends, at once, on the next frame or after a delay.
class CharacterActionEvent : public CharacterEvent {
 public:
  using Action = std::function<void(CharacterActionEvent*)>;

  CharacterActionEvent(CharacterUnitBase* charUnit, Action action, float delayEndTime, std::function<void()> endAction);
  void Active() override;
  // Ends the event through the queue, running `endAction` first.
  void EndEvent();
  void ForceEnd() { forceEnd = true; }

  Action action;
  float delayEndTime = 0;
  bool forceEnd = false;
  std::function<void()> endAction;
  // Set while this event runs a soul skill's player pick (its end then also ends the pick).
  engine::Ref<class CharacterActiveSkillEvent> pickFor;

  DESCRIBE(CharacterActionEvent, CharacterEvent)

 private:
  bool _ended = false;
};

// One cast of one active skill by one unit.
class CharacterActiveSkillEvent : public CharacterEvent, public IMoveToNextWave, public IEndGame {
 public:
  using Callback = std::function<void(CharacterActiveSkillEvent*)>;
  struct CallbackEntry {
    uint64_t id;
    Callback function;
    const void* owner = nullptr;  // who added it, so that it can take its handler off again
  };

  CharacterActiveSkillEvent(CharacterUnitBase* owner, QvActiveSkill* activeSkill, SharedUnitList targets, bool delay,
                            bool isExtraAction);

  void Active() override;
  void End() override;
  void ActiveSkill();
  void ActiveSkillTargetHandle();
  void SkillActive();

  // The end callback: handlers run once when the event leaves the queue.
  uint64_t AddCallback(Callback callback, const void* owner = nullptr);
  void RemoveCallback(uint64_t id);
  // Takes off every handler that `owner` added.
  void RemoveCallback(const void* owner);
  void RunCallbacks();

  // The player's pick (a soul skill whose target or cell the player chooses).
  void SelectTargetHandle(bool includeStealthUnit, CharacterActionEvent* actionEvent);
  void SelectPositionHandle(CharacterActionEvent* actionEvent);
  void SelectTarget(CharacterUnitBase* selectedTarget);
  void ComfirmSelectTarget();
  void SelectPosition(TeamGridCollider* selectGrid);
  void SelectPosition(int slot);
  void ComfirmSelectPosition();
  // Ends the pick: confirmed (a target or cell chosen) or cancelled.
  void OnSelectTargetEnd();
  void EndTargetSelection();
  engine::Routine WaitForSelectTarget();
  // The chance shown on the target line: the attacker's hit chance on what the target does not evade.
  static float HitChanceOn(CharacterUnitBase* attacker, CharacterUnitBase* target);

  void OnMoveToNextWave() override;
  void OnEndGame() override;

  QvActiveSkill* activeSkill() const { return _activeSkill.Get(); }
  TeamController* TargetTeam() const { return _targetTeam.Get(); }

  SharedUnitList targets;
  engine::Ref<CharacterUnitBase> selectTarget;
  int selectPosition = -1;
  bool delay = false;
  bool isExtraAction = false;
  bool isSelectTarget = false;
  bool includeStealth = false;
  // A free tag for whoever made the cast; false until someone sets it. The battle itself never does.
  std::any source = false;

  DESCRIBE(CharacterActiveSkillEvent, CharacterEvent)

 private:
  void FinishEnd();
  void BeginPickStaging();
  void Highlight(UnitList* units);
  void BindPickButtons(std::function<void()> confirm);
  engine::Ref<QvActiveSkill> _activeSkill;
  engine::Ref<TeamController> _targetTeam;
  std::vector<CallbackEntry> _callbacks;
  uint64_t _lastCallbackId = 0;
  bool _pickConfirmed = false;
  bool _ended = false;
  // A pick the player makes on the field (not the auto mode's): its handlers and lights are undone at its end.
  bool _staged = false;
};
