/*
 * Runs one cast of an active skill from the choice of targets to its end. A player's pick comes
 * first when there is one: it fills the target list while the event stays idle, and the pick's end
 * hands the event on or drops it. Active then checks that the owner can act, completes the
 * targets, announces them and starts the skill, at once or after a cut-in or lead-in. Both ends,
 * normal and refused, meet in FinishEnd, which acts once. Waits, buttons and taps hold a Ref and
 * look the event up again, since it may be gone by then.
 */
#include <algorithm>

#include <fmt/format.h>

// The target line's header needs the node's whole type.
#include "platform/scene/Node.h"

#include "app/sound/SoundManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/cutin/ChainCutInController.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/object/Failure.h"

namespace {
using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

// Gives null without a director, so callers test the bus before raising anything.
GameEventSystem* BusOf(BattleManager* director) {
  return director ? director->gameEvent.Get() : nullptr;
}

// The battle screen's cut-in player, when the skill asks for a cut-in and a screen shows the battle.
ChainCutInController* CutInsFor(QvActiveSkill* skill) {
  // Null here sends the cast down the path without a cut-in, so a battle with no screen still
  // plays its skills.
  if (!skill || !skill->cutIn) return nullptr;
  BattleManager* battle = BattleManager::instance();
  return battle ? battle->chainCutInGroup.Get() : nullptr;
}

// The cast waits, a frame at a time, until the cut-in has played, then `delay` seconds of real time (the
// lead-in of its class over the battle speed at the cast's start), and then plays.
engine::Task<> WaitForCutInEnd(engine::Ref<CharacterActiveSkillEvent> event, engine::Ref<ChainCutInController> cutIns,
                               float delay) {
  while (cutIns && cutIns->isPlay()) co_await engine::NextFrame{};
  // If the player object disappears during the cut-in, the loop above ends as well and the cast
  // goes on instead of hanging.
  if (delay > 0) co_await engine::RealSeconds{delay};
  if (CharacterActiveSkillEvent* live = event.Get()) live->SkillActive();
}

const char* StateName(CharacterEvent::State state) {
  switch (state) {
    case CharacterEvent::State::Idle:
      return "Idle";
    case CharacterEvent::State::Active:
      return "Active";
    case CharacterEvent::State::End:
      return "End";
  }
  return "Idle";
}

// Removes each entry for the event, compared by address. The entries are Pins, so dropping them
// may release the last hold on the event; the caller keeps its own Pin meanwhile.
void DropFrom(std::vector<engine::Pin<CharacterActiveSkillEvent>>& list, const CharacterActiveSkillEvent* event) {
  std::erase_if(list, [event](const engine::Pin<CharacterActiveSkillEvent>& entry) { return entry.get() == event; });
}
}  // namespace

// A null target list is replaced by a new empty one, so the other methods can dereference it
// without a test. Registering on the bus here, not at activation, lets a cast that is still queued
// hear the wave change. FinishEnd and a cancelled pick take the registration back.
CharacterActiveSkillEvent::CharacterActiveSkillEvent(CharacterUnitBase* owner, QvActiveSkill* activeSkill,
                                                     SharedUnitList targets, bool delay, bool isExtraAction)
    : CharacterEvent(owner),
      targets(targets ? std::move(targets) : NewUnitList()),
      delay(delay),
      isExtraAction(isExtraAction),
      _activeSkill(activeSkill) {
  includeStealth = activeSkill && activeSkill->includeStealthUnit;
  BattleManager* director = gameSystem.Get();
  if (director && activeSkill && owner)
    _targetTeam = director->GetSkillTeam(activeSkill->targetTeamSide, owner->team());
  if (GameEventSystem* events = BusOf(director)) events->RegisterEvent(static_cast<IMoveToNextWave*>(this));
}

// The counter only rises, so an id is not given out again after its callback was removed. The
// owner is a plain key for removing callbacks in bulk and is not called or dereferenced.
uint64_t CharacterActiveSkillEvent::AddCallback(Callback callback, const void* owner) {
  _callbacks.push_back({++_lastCallbackId, std::move(callback), owner});
  return _lastCallbackId;
}

void CharacterActiveSkillEvent::RemoveCallback(uint64_t id) {
  std::erase_if(_callbacks, [id](const CallbackEntry& entry) { return entry.id == id; });
}

void CharacterActiveSkillEvent::RemoveCallback(const void* owner) {
  // Callbacks added without an owner carry null; without this test a null argument would remove
  // all of those.
  if (!owner) return;
  std::erase_if(_callbacks, [owner](const CallbackEntry& entry) { return entry.owner == owner; });
}

void CharacterActiveSkillEvent::RunCallbacks() {
  // Runs over a copy, because a callback may add or remove entries and so move the vector. One
  // added during the run waits for the next run; one removed during it is still called this time.
  const auto callbacks = _callbacks;
  for (const auto& entry : callbacks) {
    if (entry.function) engine::Guarded("skill event callback", this, [&] { entry.function(this); });
  }
}

void CharacterActiveSkillEvent::Active() {
  if (state != State::Idle) {
    engine::Log::Warning(fmt::format("Event is not idle, can't active : {} : {}", Path(), StateName(state)), Path());
    return;
  }
  CharacterUnitBase* unit = owner();
  QvActiveSkill* skill = activeSkill();
  // The check comes at activation, not when the cast was queued, because the owner may have lost
  // the ability to act while it waited.
  if (unit && skill && unit->CheckCanAction(skill->skillClass)) {
    // The base step has to precede ActiveSkill: a skill without lead-in reaches SkillActive within
    // the same call, and that returns unless the state is Active.
    CharacterEvent::Active();
    ActiveSkill();
    return;
  }
  // The owner cannot act: the event ends without a cast. A soul cast that was never paid gives up its
  // reserved cost.
  if (unit && skill && skill->skillClass == BattleViewEnum::SkillType::SoulSkill) {
    auto armed = std::find_if(unit->preActiveSoulSkills.begin(), unit->preActiveSoulSkills.end(),
                              [skill](const auto& entry) { return entry.Is(skill); });
    if (armed != unit->preActiveSoulSkills.end()) unit->preActiveSoulSkills.erase(armed);
    unit->preActiveSoul = false;
  }
  // Set directly, because End refuses an event that is not Active and this one never was.
  state = State::End;
  FinishEnd();
  if (skill) {
    if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnSkillEnd(skill, *targets);
  }
}

void CharacterActiveSkillEvent::ActiveSkill() {
  QvActiveSkill* skill = activeSkill();
  skill->charSkillEvent = this;
  // A confirmed pick has already filled the list; the automatic choice is for casts that arrive
  // without targets.
  if (targets->empty()) ActiveSkillTargetHandle();
  if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnTargetSelectDone(skill, *targets);
  if (CharacterUnitBase* caster = owner(); caster && skill->soulSkillVO) {
    auto line = caster->VOs.find(Ulmar::Korvex::PlayfabConstants::CharacterVO::soulSkill);
    if (line != caster->VOs.end() && line->second) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayVO(line->second, 0);
    }
  }
  // Rage, passive and extra-action skills, and any skill cast as an extra action, show the trigger
  // effect and wait 0.7 seconds. The wait is divided by the battle speed: at double speed it is
  // 0.35 seconds. Other casts have no lead-in.
  float lead = 0;
  const auto role = skill->skillClass;
  if (role == BattleViewEnum::SkillType::Rage || role == BattleViewEnum::SkillType::Passive ||
      role == BattleViewEnum::SkillType::ExtraAction || isExtraAction) {
    if (CharacterUnitBase* caster = owner()) caster->PlayTriggerVfx();
    lead = 0.7f;
  }
  BattleManager* director = gameSystem.Get();
  // A speed of zero or less counts as 1, which keeps the division below from failing.
  const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
  // With a cut-in the coroutine takes over both waits and makes the call to SkillActive. The
  // return keeps the lead-in below from starting the skill a second time.
  if (ChainCutInController* cutIns = CutInsFor(skill)) {
    cutIns->Play(skill);
    (void)WaitForCutInEnd(engine::Ref<CharacterActiveSkillEvent>(this), engine::Ref<ChainCutInController>(cutIns),
                          lead / scale);
    return;
  }
  if (lead == 0) {
    SkillActive();
    return;
  }
  engine::Ref<CharacterActiveSkillEvent> self(this);
  // The lead-in runs on the director, so it ends with the battle and never reaches the next one.
  engine::Scheduler::Main().Delay(
      director ? static_cast<engine::Object*>(director) : static_cast<engine::Object*>(this), lead / scale,
      [self] {
        if (CharacterActiveSkillEvent* live = self.Get()) live->SkillActive();
      },
      true);
}

// Tries the sources in order of strength: a taunt, then an override on the owner, then the skill's
// own targeting, then the team's default target. The first two stop the search when they report
// that they handled it. The closing sweep removes null and dead units, the default target
// included, so the list can still end up empty, which SkillActive treats as a failed cast.
void CharacterActiveSkillEvent::ActiveSkillTargetHandle() {
  QvActiveSkill* skill = activeSkill();
  CharacterUnitBase* unit = owner();
  BattleManager* director = gameSystem.Get();
  if (QvSkillTargetHandle::TauntStatusHandle(skill, *targets, TargetTeam())) return;
  if (unit && unit->OverrideTargetAction.Any() && unit->OverrideTargetAction.Ask(this)) return;
  QvSkillTargetHandle::ActiveSkillTargetHandle(this);
  if (targets->empty() && director) {
    if (CharacterUnitBase* fallback = director->GetTeamDefaultTarget(skill, true)) targets->push_back(fallback);
  }
  std::erase_if(*targets, [](const engine::Ref<CharacterUnitBase>& target) { return !target || target->IsDead(); });
}

void CharacterActiveSkillEvent::SkillActive() {
  // Cut-in and lead-in call this later, when the event may already have ended, for instance by a
  // wave change. Such a late call does nothing.
  if (state != State::Active) return;
  QvActiveSkill* skill = activeSkill();
  bool failed = targets->empty() || !skill;
  if (failed) {
    engine::Log::Error("No target selected", Path());
  } else {
    failed = !engine::Guarded("skill cast", this, [&] { skill->SkillActive(targets, delay, isExtraAction); });
  }
  // A cast that started stays Active, and whoever finishes the skill calls End. Only a failed one
  // is ended here, since nothing else would release the queue.
  if (!failed) return;
  End();
  if (skill) {
    if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnSkillEnd(skill, *skill->targetList);
  }
}

void CharacterActiveSkillEvent::End() {
  if (state != State::Active) {
    engine::Log::Warning(fmt::format("Event {} is not active, can't end : {} : {}", Path(), Path(), StateName(state)),
                         Path());
    return;
  }
  CharacterEvent::End();
  FinishEnd();
}

void CharacterActiveSkillEvent::FinishEnd() {
  // End, a refused activation and a cancelled pick can each close the event; this flag lets the
  // closing work happen once.
  if (_ended) return;
  _ended = true;
  // The queue or a callback may release the last hold on the event, and the code below still uses
  // it.
  engine::Pin<CharacterActiveSkillEvent> keep(this);
  BattleManager* director = gameSystem.Get();
  CharacterEventManager* queue = director ? director->charEventManager.Get() : nullptr;
  // For the event being played, the queue is told to finish it. An event that is not current runs
  // its callbacks here and is taken out of the queue's list.
  if (queue && queue->CurrentEvent() == this) {
    queue->EndEvent();
  } else {
    RunCallbacks();
    if (queue) queue->RemoveEvents(CharacterEventType::activeSkillEvents, this);
  }
  if (GameEventSystem* events = BusOf(director)) events->UnregisterEvent(static_cast<IMoveToNextWave*>(this));
}

// The player's pick. In auto mode the default target is taken at once; otherwise the player picks on the
// field: a tap on a lit unit (or cell), then the confirm button when the battle shows launch buttons.
void CharacterActiveSkillEvent::SelectTargetHandle(bool includeStealthUnit, CharacterActionEvent*) {
  isSelectTarget = true;
  _pickConfirmed = false;
  BattleManager* director = gameSystem.Get();
  if (director && director->IsAutoOn()) {
    SelectTarget(director->GetTeamDefaultTarget(activeSkill(), true));
    // A successful automatic pick has already cleared isSelectTarget. If it is still set, there
    // was no living default target, and this ends the pick as a cancel.
    if (isSelectTarget) OnSelectTargetEnd();
    return;
  }
  if (!director) return;
  BeginPickStaging();
  QvActiveSkill* skill = activeSkill();
  CharacterUnitBase* unit = owner();
  TeamController* side = TargetTeam();
  UnitList candidates = side ? side->GetSurviveCharacters(nullptr, includeStealthUnit) : UnitList{};
  UnitList highlight;
  // Candidates can be tapped, highlighted units are merely lit. With two allies as candidates,
  // SelectSelf makes the owner a third one, in both lists; OnlyShow lights the owner too but does
  // not make it tappable.
  const auto self = skill ? skill->selectIncludeSelf : SkillSelfSelection::NotSelection;
  if (unit && self == SkillSelfSelection::SelectSelf && !ListContains(candidates, unit)) candidates.emplace_back(unit);
  if (unit && self == SkillSelfSelection::OnlyShow) highlight.emplace_back(unit);
  highlight.insert(highlight.end(), candidates.begin(), candidates.end());
  engine::Ref<CharacterActiveSkillEvent> ref(this);
  for (const auto& any : director->GetAllCharacters(true)) {
    CharacterUnitBase* live = any.Get();
    if (!live) continue;
    if (ListContains(candidates, live)) {
      if (CharacterPointerHandle* pointer = live->pointerHandle.Get()) {
        pointer->RegisterClickAction(this, [ref](CharacterUnitBase* picked) {
          if (CharacterActiveSkillEvent* event = ref.Get()) event->SelectTarget(picked);
        });
      }
    } else if (auto* box = live->GetComponent<engine::BoxCollider>()) {
      // Units outside the candidates lose their collider so they cannot catch a tap.
      // EndTargetSelection switches the input of both teams back on.
      box->SetEnabled(false);
    }
  }
  Highlight(&highlight);
  BindPickButtons([ref] {
    if (CharacterActiveSkillEvent* event = ref.Get()) event->ComfirmSelectTarget();
  });
  // The routine belongs to the director; it stops by itself once the pick is over or the event is
  // gone.
  director->StartRoutine(WaitForSelectTarget());
}

void CharacterActiveSkillEvent::SelectPositionHandle(CharacterActionEvent*) {
  isSelectTarget = true;
  _pickConfirmed = false;
  BattleManager* director = gameSystem.Get();
  if (director && director->IsAutoOn()) {
    CharacterUnitBase* fallback = director->GetTeamDefaultTarget(activeSkill(), true);
    // Without a default target the pick falls back to slot 0.
    SelectPosition(fallback ? fallback->teamPos : 0);
    if (isSelectTarget) OnSelectTargetEnd();
    return;
  }
  if (!director) return;
  BeginPickStaging();
  UnitList lit;
  if (CharacterUnitBase* unit = owner()) lit.emplace_back(unit);
  Highlight(&lit);
  engine::Ref<CharacterActiveSkillEvent> ref(this);
  if (TeamController* side = TargetTeam()) {
    side->RegisterGridPointerAction([ref](TeamGridCollider* cell) {
      if (CharacterActiveSkillEvent* event = ref.Get()) event->SelectPosition(cell);
    });
  }
  // Units of both sides stop taking input, which leaves the taps to the grid cells.
  for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
    if (side) side->SwitchCharacterInputEnable(false);
  }
  BindPickButtons([ref] {
    if (CharacterActiveSkillEvent* event = ref.Get()) event->ComfirmSelectPosition();
  });
  director->StartRoutine(WaitForSelectTarget());
}

void CharacterActiveSkillEvent::SelectTarget(CharacterUnitBase* selectedTarget) {
  if (!selectedTarget || selectedTarget->IsDead()) return;
  TargetLine* ownLine = owner() ? owner()->targetLine.Get() : nullptr;
  // A second tap on the same unit takes the pick back and clears the target line.
  if (selectTarget.Is(selectedTarget)) {
    if (ownLine) {
      ownLine->ReleaseConflictTarget(true);
      ownLine->SetTarget(nullptr);
    }
    selectTarget = nullptr;
    return;
  }
  selectTarget = selectedTarget;
  BattleManager* director = gameSystem.Get();
  // Without launch buttons, or in auto mode, the first tap is final. The rest of the method only
  // draws the line between the two units.
  if (!director || !director->showLaunchButton || director->IsAutoOn()) {
    ComfirmSelectTarget();
    return;
  }
  BattleManager* battle = BattleManager::instance();
  TargetLine* targetLine = selectedTarget->targetLine.Get();
  if (!battle || !battle->showLine || !ownLine || !targetLine || !owner()) return;
  ownLine->ReleaseConflictTarget(true);
  const float hit = HitChanceOn(owner(), selectedTarget);
  ownLine->conflictValue = hit;
  targetLine->conflictValue = 1 - hit;
  ownLine->SetTarget(targetLine);
  targetLine->SetTarget(ownLine);
  ownLine->ShowInformation(fmt::format("Hit Chance {:.2f}%", hit * 100), false);
}

// The chance not to evade times the attacker's hit chance, held between 0 and 1. With 0.2 evasion
// and 0.9 hit chance it is 0.8 * 0.9 = 0.72, shown as 72.00%, and the target's line gets the
// remaining 0.28. A missing unit gives 0.
float CharacterActiveSkillEvent::HitChanceOn(CharacterUnitBase* attacker, CharacterUnitBase* target) {
  if (!attacker || !target) return 0;
  return std::clamp((1 - target->GetEvadeChance()) * attacker->GetHitChance(), 0.0f, 1.0f);
}

void CharacterActiveSkillEvent::ComfirmSelectTarget() {
  CharacterUnitBase* pick = selectTarget.Get();
  // The unit may have died between the tap and the confirm button; the pick then stays open.
  if (!pick || pick->IsDead()) return;
  if (TargetLine* ownLine = owner() ? owner()->targetLine.Get() : nullptr) {
    ownLine->ReleaseConflictTarget(true);
    ownLine->SetTarget(nullptr);
  }
  targets->push_back(pick);
  // Must be set before the call below, which reads it to tell a confirmation from a cancel.
  _pickConfirmed = true;
  OnSelectTargetEnd();
}

void CharacterActiveSkillEvent::SelectPosition(TeamGridCollider* selectGrid) {
  TeamController* side = TargetTeam();
  const int slot = side ? side->SlotOf(selectGrid) : -1;
  // A cell that is not on the target side has no slot, so the tap is ignored.
  if (slot < 0) return;
  SelectPosition(slot);
}

void CharacterActiveSkillEvent::SelectPosition(int slot) {
  BattleManager* director = gameSystem.Get();
  BattleCharActiveGrid* marker = director ? director->activeGrid.Get() : nullptr;
  TeamController* side = TargetTeam();
  // Slot -1 means nothing is picked. Tapping slot 3 twice sets 3 and then -1 again, and clears the
  // marker.
  if (selectPosition == slot) {
    selectPosition = -1;
    if (marker) marker->SetTeamPosition(nullptr, side);
    return;
  }
  selectPosition = slot;
  if (marker && side) marker->SetTeamPosition(side->GetGridWithPosition(slot), side);
  if (!director || !director->showLaunchButton || director->IsAutoOn()) ComfirmSelectPosition();
}

void CharacterActiveSkillEvent::ComfirmSelectPosition() {
  if (selectPosition == -1) return;
  if (TeamController* side = TargetTeam()) {
    // An empty cell is a valid pick: no unit joins the targets, but the skill still receives the
    // slot.
    if (CharacterUnitBase* unit = side->UnitAt(selectPosition)) targets->push_back(unit);
  }
  if (QvActiveSkill* skill = activeSkill()) skill->selectedPosition = selectPosition;
  _pickConfirmed = true;
  OnSelectTargetEnd();
}

// The end of a pick. Confirmed: the end callback hands the cast on (it stays idle, on the bus) and the
// launch queues it with top priority. Cancelled: the cast is dropped and costs nothing.
void CharacterActiveSkillEvent::OnSelectTargetEnd() {
  // An event that has left Idle and is not picking has nothing to close, so a late button press is
  // ignored.
  if (!isSelectTarget && state != State::Idle) return;
  engine::Pin<CharacterActiveSkillEvent> keep(this);
  BattleManager* director = gameSystem.Get();
  const bool confirmed = _pickConfirmed;
  if (confirmed) {
    // The handlers that hand the cast on run once; those they add (the cast strip's slot) stay for the
    // cast's real end.
    std::vector<uint64_t> handOver;
    // The ids are noted before the run. If callbacks 1 and 2 run and add 3, then 1 and 2 are
    // erased and 3 stays.
    for (const CallbackEntry& entry : _callbacks) handOver.push_back(entry.id);
    RunCallbacks();
    std::erase_if(_callbacks, [&handOver](const CallbackEntry& entry) {
      return std::find(handOver.begin(), handOver.end(), entry.id) != handOver.end();
    });
  }
  EndTargetSelection();
  // The cast has not been activated yet, so its end only warns that it is not active; it stays idle.
  End();
  // A cancel takes the event out of the waiting lists and both teams' queues and disarms the
  // owner's soul skill. It bypasses FinishEnd, so the remaining callbacks do not run; setting
  // _ended keeps a later call from running them.
  if (!confirmed && director) {
    DropFrom(director->soulSkillWaitingToExecuteList, this);
    DropFrom(director->skillEventList, this);
    for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
      if (side) DropFrom(side->soulSkillQueue, this);
    }
    if (CharacterUnitBase* unit = owner()) {
      QvActiveSkill* skill = activeSkill();
      auto armed = std::find_if(unit->preActiveSoulSkills.begin(), unit->preActiveSoulSkills.end(),
                                [skill](const auto& entry) { return entry.Is(skill); });
      if (armed != unit->preActiveSoulSkills.end()) unit->preActiveSoulSkills.erase(armed);
      unit->SetPreActiveSoulSkill(false, skill);
    }
    _ended = true;
    state = State::End;
    if (GameEventSystem* events = BusOf(director)) events->UnregisterEvent(static_cast<IMoveToNextWave*>(this));
  }
  if (BattleManager* battle = BattleManager::instance(); battle && battle->btnHandle)
    battle->btnHandle->HideAllTopRightBtn();
  if (director) director->ActiveSkillCastQueueHandle();
  if (GameEventSystem* events = BusOf(director)) events->OnSoulSkillSelectingTargetEnd(owner());
  // EndTargetSelection leaves _staged set on purpose of this test: the camera and grid go back
  // only if the pick had moved them. It is cleared last.
  if (_staged && director && director->switchCameraAngleWhenSoulSkillSelectingTarget) {
    if (BattleCameraControl* camera = director->battleCamCtrl()) camera->SwitchPhase(BattleCamarePhase::BattlePhase);
    for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
      if (side) side->PlayActiveGridBattleFieldCloseAnimation();
    }
  }
  _staged = false;
}

void CharacterActiveSkillEvent::EndTargetSelection() {
  selectTarget = nullptr;
  selectPosition = -1;
  const bool wasStaged = _staged;
  isSelectTarget = false;
  BattleManager* director = gameSystem.Get();
  // An automatic pick changed no input, taps or lighting, so resetting the pick itself is enough.
  if (!wasStaged || !director) return;
  for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
    if (side) side->SwitchCharacterInputEnable(true);
  }
  // Undoes what the matching pick method registered: cell taps and the marker for a position, unit
  // taps otherwise.
  if (QvActiveSkill* skill = activeSkill(); skill && skill->selectTargetType == SelectTargetType::SelectPosition) {
    if (TeamController* side = TargetTeam()) side->UnRegisterGridPointerAction();
    MarkActingUnit(nullptr);
  } else {
    for (const auto& any : director->GetAllCharacters(false)) {
      if (auto* pointer = any ? any->pointerHandle.Get() : nullptr) pointer->UnregisterClickAction(this);
    }
  }
  Highlight(nullptr);
}

// The lit units, or none (the dimming lifts), through the screen's unit group.
void CharacterActiveSkillEvent::Highlight(UnitList* units) {
  BattleManager* battle = BattleManager::instance();
  if (BattleCharsGroup* group = battle ? battle->battleCharsGroup.Get() : nullptr)
    group->RenewActiveCharacter(units, true, 0.3f);
}

void CharacterActiveSkillEvent::BeginPickStaging() {
  // Marks that there is something to undo, even when the camera setting is off, because the input
  // and highlight changes depend on it too.
  _staged = true;
  BattleManager* director = gameSystem.Get();
  if (director && director->switchCameraAngleWhenSoulSkillSelectingTarget) {
    if (BattleCameraControl* camera = director->battleCamCtrl()) camera->SwitchPhase(BattleCamarePhase::PreparePhase);
    for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
      if (side) side->PlayActiveGridBattleFieldOpenAnimation();
    }
  }
}

void CharacterActiveSkillEvent::BindPickButtons(std::function<void()> confirm) {
  BattleManager* battle = BattleManager::instance();
  if (!battle || !battle->btnHandle) return;
  engine::Ref<CharacterActiveSkillEvent> ref(this);
  battle->btnHandle->RegisterTopRightBtnAction(
      [ref] {
        // The cancel button goes straight to the end of the pick. As _pickConfirmed is still
        // false, that counts as a cancel.
        if (CharacterActiveSkillEvent* event = ref.Get()) event->OnSelectTargetEnd();
      },
      std::move(confirm));
}

// The top-right button follows the pick: cancel while nothing is picked, confirm once something is.
engine::Routine CharacterActiveSkillEvent::WaitForSelectTarget() {
  engine::Ref<CharacterActiveSkillEvent> self(this);
  auto phase = [](TopRightButtonPhase shown) {
    if (BattleManager* battle = BattleManager::instance(); battle && battle->btnHandle)
      battle->btnHandle->ChangeTopRightBtnPhase(shown);
  };
  phase(TopRightButtonPhase::CancelSkill);
  bool picked = false;
  while (true) {
    CharacterActiveSkillEvent* live = self.Get();
    if (!live || !live->isSelectTarget) co_return;
    QvActiveSkill* skill = live->activeSkill();
    bool now = false;
    if (skill && skill->selectTargetType == SelectTargetType::SelectPosition) now = live->selectPosition != -1;
    if (skill && skill->selectTargetType == SelectTargetType::selectCharacterUnit)
      now = static_cast<bool>(live->selectTarget);
    // The button is touched only when the state changes, not each frame. Taking a pick back turns
    // it into cancel again.
    if (now != picked) {
      picked = now;
      phase(picked ? TopRightButtonPhase::SelectTarget : TopRightButtonPhase::CancelSkill);
    }
    co_await engine::NextFrame{};
  }
}

// Every cast still on the bus hears it: the running one ends, one still waiting only warns that it is not
// active (the wave's reset drops it).
void CharacterActiveSkillEvent::OnMoveToNextWave() {
  isSelectTarget = false;
  EndTargetSelection();
  End();
  // Cleared here because a pick cut off by the wave change does not pass through
  // OnSelectTargetEnd.
  if (BattleManager* director = gameSystem.Get()) director->isSoulSkillTargetingTime = false;
}

void CharacterActiveSkillEvent::OnEndGame() {
  OnMoveToNextWave();
}
