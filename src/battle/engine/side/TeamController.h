// One side of a battle: six unit slots (0-2 the front column, 3-5 the back; the row of slot s is s mod
// 3), the units in them, the side's soul-skill queue, the single gate of every cast of its units, and the
// grid queries that skills and the director ask.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/units/UnitList.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace Data {
class BattleTeamData;
class CharacterBaseData;
}  // namespace Data
namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine
class BattleCharActiveGrid;
class BattleManager;
class CharacterActionOrder;
class CharacterActionEvent;
class CharacterActiveSkillEvent;
class CharacterUnitBase;
class TeamGrid;
class TeamGridCollider;

// The living units of a run of a side's slots, read while it is walked: each slot is looked at when the walk
// reaches it, so a unit that dies or moves meanwhile is seen as it then stands.
class LivingUnits {
 public:
  class iterator {
   public:
    using value_type = CharacterUnitBase*;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const TeamController* side, int slot, int end) : _side(side), _slot(slot), _end(end) { Seek(); }
    CharacterUnitBase* operator*() const { return _unit; }
    iterator& operator++() {
      ++_slot;
      Seek();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const { return _slot == other._slot; }

   private:
    void Seek();
    const TeamController* _side = nullptr;
    int _slot = 0;
    int _end = 0;
    CharacterUnitBase* _unit = nullptr;
  };
  LivingUnits(const TeamController* side, int start, int count) : _side(side), _start(start), _end(start + count) {}
  iterator begin() const { return iterator(_side, _start, _end); }
  iterator end() const { return iterator(_side, _end, _end); }

 private:
  const TeamController* _side;
  int _start;
  int _end;
};

class TeamController : public engine::Component, public ICharacterTurnStart {
 public:
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
  static constexpr int NUM_TEAM_CHAR = 6;

  // Set-up: files the data, creates the side's units and joins the bus.
  engine::Task<> Setup(std::shared_ptr<Data::BattleTeamData> teamData, bool isMine);
  engine::Task<> SetupCharacters();
  // Creates one unit in a slot; none when its creation or set-up fails (the slot is then left empty).
  engine::Task<CharacterUnitBase*> InitCharacter(std::shared_ptr<Data::CharacterBaseData> charData, int teamPos);
  engine::Task<> LoadData(std::shared_ptr<Data::BattleTeamData> teamData, bool isMine);
  void PreLoadData(std::shared_ptr<Data::BattleTeamData> teamData, bool isMine);
  void SetupOriPos();
  // The gear instance ids bound to a slot in the side's team record; null without a record.
  std::unique_ptr<std::vector<std::string>> GetPosGear(int pos) const;
  engine::Vector3 teamCenter() const;

  // Grid queries.
  // Walked lazily (see `LivingUnits`); the range stays within slots 0 to 5.
  LivingUnits SurviveCharacters(int start, int numOfChar) const;
  UnitList GetSurviveCharacters(const UnitList* ignoreTarget, bool includeStealth) const;
  bool IsAnnihilation() const;
  bool IsCharacterLife(int slot) const;
  static bool IsCharacterLife(const CharacterUnitBase* unit);
  bool isCharacterExist(int pos) const;
  UnitList GetTeamCharacter() const;
  std::optional<UnitList> GetColumnCharacter(int columnIndex, bool includeStealth) const;
  std::optional<UnitList> GetRowCharacter(int chaPos, bool includeStealth) const;
  std::optional<UnitList> GetNeighboringCharacters(int slot, bool includeSelf) const;
  UnitList GetNeighboringCharacters(CharacterUnitBase* unit, bool includeSelf) const;
  CharacterUnitBase* GetDefaultTarget(int attkerPos, bool isfont) const;
  CharacterUnitBase* GetRandomTarget(bool includeStealth, const UnitList* notInclude) const;
  CharacterUnitBase* UnitAt(int slot) const;
  // Units that stealth hides from targeting (a stealth buff).
  static bool IsHiddenByBuff(const CharacterUnitBase* unit);
  static bool IsHiddenByStatusKind(const CharacterUnitBase* unit);

  // Casting.
  bool CheckSkillActive(CharacterUnitBase* unit, SkillType skillType, SharedUnitList targets, bool topPriority,
                        bool isExtra, bool justCheck);
  bool CastSkill(CharacterUnitBase* unit, SkillType skillType, SharedUnitList targets, bool topPriority,
                 bool isExtraAction, bool justCheck) {
    return CheckSkillActive(unit, skillType, std::move(targets), topPriority, isExtraAction, justCheck);
  }
  bool TryCastBasicAction(CharacterUnitBase* unit);
  bool TryCastRageSkill(CharacterUnitBase* unit);
  bool TryCastSoulSkill(CharacterUnitBase* unit);
  bool RestoreRageSkillEvent();
  // A debug entry: casts the unit's skill of that type at once; a soul skill first goes straight to the event
  // queue, at the unit's living action target when it has one.
  void TestSKill(CharacterUnitBase* unit, SkillType skillType);
  // The same for the editor's test values: the skill of slot `TestSkillIndex` of the unit in `TestSkillCharPos`.
  void TestSkill();
  bool dev = false;
  int TestSkillCharPos = 0;
  SkillType TestSkillIndex = SkillType::BasicAttack;
  void OnSelectedTarget(CharacterActiveSkillEvent* skillEvent);
  void OnSelectPosition(CharacterActiveSkillEvent* skillEvent);
  void OnCharacterTurnStart(CharacterUnitBase* unit) override;
  // Ends every waiting rage, soul and pick routine of the side (a wave reset).
  void StopCastRoutines();
  // A new wave disarms soul casts: a soul cast still waiting for the player's pick (one ordered during the
  // wave change) is dropped with its routines and its queued pick, so none opens or is cast in the new wave
  // without its soul reserved.
  void DisarmSoulPicks();

  // The cell of a slot (null when the side has no grid), and the side's effect anchor moved to the middle
  // of its grid.
  engine::Node* Grid(int slot) const;
  engine::Node* GetVFXRoot();
  engine::Vector3 GridCentre() const;
  // Shifts the whole grid (or the cells of the given units) toward a point; a point within 0.1 of the origin
  // takes the grid back to its phase's offset. A side without a grid layout stays as it is.
  void ShiftTeamGird(engine::Vector3 shiftPos, bool ignoreNumOfTarget);
  void ShiftSingleTeammateGrid(engine::Vector3 shiftPos, const UnitList& targets);
  // Moves a living unit to another slot, swapping with the unit there.
  void ChangeCharacterTeamPos(CharacterUnitBase* fromTarget, int toPos);

  // Slot picking: every slot collider of the side takes taps for `act` (lit and hit-tested) until
  // unregistered; the side's units stop catching taps meanwhile (`SwitchCharacterInputEnable`).
  void RegisterGridPointerAction(std::function<void(TeamGridCollider*)> act);
  void UnRegisterGridPointerAction();
  void SwitchCharacterInputEnable(bool val);
  // The collider of a slot, and the slot of a collider (-1 for one of another side).
  TeamGridCollider* GetGridWithPosition(int pos) const;
  int SlotOf(const TeamGridCollider* collider) const;
  // A unit dragged over a slot: the unit standing there steps to the dragged unit's slot, faded.
  void OnUnitEnterGrid(TeamGridCollider* col, int fromPos);
  void OnUnitExitGrid(TeamGridCollider* col);
  void EnableGridCollider(CharacterUnitBase* unit);
  void DisableGridCollider();
  // The slot colliders, each with its slot: on the slot anchor or on its parent.
  struct GridColliderEntry {
    engine::Ref<TeamGridCollider> collider;
    int slot = 0;
  };
  std::vector<GridColliderEntry> gridColliderDict;
  int ChangeFromPos = -1;
  int ChangeToPos = -1;

  engine::Ref<BattleManager> battleManager;
  std::shared_ptr<Data::BattleTeamData> teamData;
  std::vector<engine::Ref<engine::Node>> grids;
  // Per slot: the field marker that opens while a soul skill's target is picked, and the turn-order label.
  std::vector<engine::Ref<BattleCharActiveGrid>> fixedActiveGrids;
  std::vector<engine::Ref<CharacterActionOrder>> charOrderList;
  // The slot markers open (close) row by row: slots 0 and 3 at once, 1 and 4 after 0.2 s, the rest 0.4 s.
  void PlayActiveGridBattleFieldOpenAnimation();
  void PlayActiveGridBattleFieldCloseAnimation();
  // Shows or hides the turn-order labels of the side's active slots.
  void SetGridVisual(bool isShow);
  static float FieldMarkerDelay(int slot);
  std::array<engine::Ref<CharacterUnitBase>, NUM_TEAM_CHAR> characterUnits;
  // The unit templates (addresses): owned characters stand in `charUnitPrefab`, every other model in
  // `enemyUnitPrefab`.
  std::string charUnitPrefab = "battle/CharacterUnit";
  std::string enemyUnitPrefab = "battle/EnemyUnit";
  bool isOpposite = false;
  std::vector<engine::Pin<CharacterActiveSkillEvent>> soulSkillQueue;
  std::vector<std::function<bool()>> unitTurnStartAction;
  int characterCount = 0;
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, engine::Vector3>> charsPosDict;
  // The grid layout on the side's object, and every sprite renderer below it (both taken at set-up).
  engine::Ref<TeamGrid> teamGrid;
  std::vector<engine::Ref<engine::SpriteRenderer>> gridsRenderer;

  DESCRIBE(TeamController, engine::Component, isOpposite, grids, fixedActiveGrids, charOrderList, charUnitPrefab,
           enemyUnitPrefab, dev, TestSkillCharPos, TestSkillIndex)

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine IERageSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent);
  engine::Routine IESoulSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent);
  engine::Routine IESoulSkillQueue(engine::Pin<CharacterActiveSkillEvent> skillEvent,
                                   engine::Pin<CharacterActionEvent> selectAction, bool topPriority);
  engine::Routine IETriggerSoulSkillSelectTargetPhase(engine::Pin<CharacterActionEvent> selectAction, bool topPriority);
  void EnsureGrids();
  void WireGridColliders();
  std::vector<engine::RoutineId> _castRoutines;
  std::vector<engine::RoutineId> _pickRoutines;
  // The soul casts that asked the player for a pick, whose routines are `_pickRoutines`.
  std::vector<engine::Ref<CharacterActiveSkillEvent>> _pickEvents;
};
