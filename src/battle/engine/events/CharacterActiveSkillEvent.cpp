#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/cutin/ChainCutInController.h"
#include "battle/screen/view/BattleScreen.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/object/Failure.h"

namespace {
using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

GameEventSystem* BusOf(BattleManager* director) {
  return director ? director->gameEvent.Get() : nullptr;
}

// The battle screen's cut-in player, when the skill asks for a cut-in and a screen shows the battle.
ChainCutInController* CutInsFor(QvActiveSkill* skill) {
  if (!skill || !skill->cutIn) return nullptr;
  BattleScreen* screen = BattleScreen::instance();
  return screen ? screen->chainCutInGroup.Get() : nullptr;
}

// The cast waits, a frame at a time, until the cut-in has played, then for the lead-in of its class (in
// battle time), and then plays.
engine::Task<> PerformAfterCutIn(engine::Ref<CharacterActiveSkillEvent> event, engine::Ref<ChainCutInController> cutIns,
                                 float lead) {
  while (cutIns && cutIns->isPlay()) co_await engine::NextFrame{};
  if (lead > 0) {
    BattleManager* director = BattleManager::instance();
    const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
    co_await engine::RealSeconds{lead / scale};
  }
  if (CharacterActiveSkillEvent* live = event.Get()) live->SkillActive();
}

void DropFrom(std::vector<engine::Pin<CharacterActiveSkillEvent>>& list, const CharacterActiveSkillEvent* event) {
  std::erase_if(list, [event](const engine::Pin<CharacterActiveSkillEvent>& entry) { return entry.get() == event; });
}
}  // namespace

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

uint64_t CharacterActiveSkillEvent::AddCallback(Callback callback) {
  _callbacks.push_back({++_lastCallbackId, std::move(callback)});
  return _lastCallbackId;
}

void CharacterActiveSkillEvent::RemoveCallback(uint64_t id) {
  std::erase_if(_callbacks, [id](const CallbackEntry& entry) { return entry.id == id; });
}

void CharacterActiveSkillEvent::RunCallbacks() {
  const auto callbacks = _callbacks;
  for (const auto& entry : callbacks) {
    if (entry.function) engine::Guarded("skill event callback", this, [&] { entry.function(this); });
  }
}

void CharacterActiveSkillEvent::Active() {
  if (state != State::Idle) {
    engine::Log::Warning("Event is not idle, can't active : " + gId(), Path());
    return;
  }
  CharacterUnitBase* unit = owner();
  QvActiveSkill* skill = activeSkill();
  if (unit && skill && unit->CheckCanAction(skill->skillClass)) {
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
  state = State::End;
  FinishEnd();
  if (skill) {
    if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnSkillEnd(skill, *targets);
  }
}

void CharacterActiveSkillEvent::ActiveSkill() {
  QvActiveSkill* skill = activeSkill();
  skill->charSkillEvent = this;
  if (targets->empty()) ActiveSkillTargetHandle();
  if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnTargetSelectDone(skill, *targets);
  float lead = 0;
  const auto role = skill->skillClass;
  if (role == BattleViewEnum::SkillType::Rage || role == BattleViewEnum::SkillType::Passive ||
      role == BattleViewEnum::SkillType::ExtraAction || isExtraAction) {
    lead = 0.7f;
  }
  if (ChainCutInController* cutIns = CutInsFor(skill)) {
    cutIns->Play(skill);
    (void)PerformAfterCutIn(engine::Ref<CharacterActiveSkillEvent>(this), engine::Ref<ChainCutInController>(cutIns),
                            lead);
    return;
  }
  if (lead == 0) {
    SkillActive();
    return;
  }
  BattleManager* director = gameSystem.Get();
  const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
  engine::Ref<CharacterActiveSkillEvent> self(this);
  // The lead-in runs on the director, so it ends with the battle and never reaches the next one.
  engine::Scheduler::Main().Delay(
      director ? static_cast<engine::Object*>(director) : static_cast<engine::Object*>(this), lead / scale,
      [self] {
        if (CharacterActiveSkillEvent* live = self.Get()) live->SkillActive();
      },
      true);
}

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
  if (state != State::Active) return;
  QvActiveSkill* skill = activeSkill();
  bool failed = targets->empty() || !skill;
  if (failed) {
    // A cast queued before the last unit of its target side fell has nobody left: that is play, not a fault.
    TeamController* aimed = TargetTeam();
    if (skill && aimed && aimed->IsAnnihilation()) {
      engine::Log::Warning("No target selected", Path());
    } else {
      engine::Log::Error("No target selected", Path());
    }
  } else {
    failed = !engine::Guarded("skill cast", this, [&] { skill->SkillActive(targets, delay, isExtraAction); });
  }
  if (!failed) return;
  End();
  if (skill) {
    if (GameEventSystem* events = BusOf(gameSystem.Get())) events->OnSkillEnd(skill, *skill->targetList);
  }
}

void CharacterActiveSkillEvent::End() {
  if (state != State::Active) {
    engine::Log::Warning("Event " + gId() + " is not active, can't end", Path());
    return;
  }
  CharacterEvent::End();
  FinishEnd();
}

void CharacterActiveSkillEvent::FinishEnd() {
  if (_ended) return;
  _ended = true;
  engine::Pin<CharacterActiveSkillEvent> keep(this);
  BattleManager* director = gameSystem.Get();
  CharacterEventManager* queue = director ? director->charEventManager.Get() : nullptr;
  if (queue && queue->CurrentEvent() == this) {
    queue->EndEvent();
  } else {
    RunCallbacks();
    if (queue) queue->RemoveEvents(CharacterEventType::activeSkillEvents, this);
  }
  if (GameEventSystem* events = BusOf(director)) events->UnregisterEvent(static_cast<IMoveToNextWave*>(this));
}

// The player's pick. In auto mode, or when the player has no way to pick, the default target is taken.
void CharacterActiveSkillEvent::SelectTargetHandle(bool, CharacterActionEvent*) {
  isSelectTarget = true;
  _pickConfirmed = false;
  BattleManager* director = gameSystem.Get();
  if (director && director->IsAutoOn()) {
    SelectTarget(director->GetTeamDefaultTarget(activeSkill(), true));
    if (isSelectTarget) OnSelectTargetEnd();
  }
}

void CharacterActiveSkillEvent::SelectPositionHandle(CharacterActionEvent*) {
  isSelectTarget = true;
  _pickConfirmed = false;
  BattleManager* director = gameSystem.Get();
  if (director && director->IsAutoOn()) {
    CharacterUnitBase* fallback = director->GetTeamDefaultTarget(activeSkill(), true);
    SelectPosition(fallback ? fallback->teamPos : 0);
    if (isSelectTarget) OnSelectTargetEnd();
  }
}

void CharacterActiveSkillEvent::SelectTarget(CharacterUnitBase* selectedTarget) {
  if (!selectedTarget || selectedTarget->IsDead()) return;
  if (selectTarget.Is(selectedTarget)) {
    selectTarget = nullptr;
    return;
  }
  selectTarget = selectedTarget;
  BattleManager* director = gameSystem.Get();
  if (!director || !director->showLaunchButton || director->IsAutoOn()) ComfirmSelectTarget();
}

void CharacterActiveSkillEvent::ComfirmSelectTarget() {
  CharacterUnitBase* pick = selectTarget.Get();
  if (!pick || pick->IsDead()) return;
  targets->push_back(pick);
  _pickConfirmed = true;
  OnSelectTargetEnd();
}

void CharacterActiveSkillEvent::SelectPosition(int slot) {
  if (selectPosition == slot) {
    selectPosition = -1;
    return;
  }
  selectPosition = slot;
  BattleManager* director = gameSystem.Get();
  if (!director || !director->showLaunchButton || director->IsAutoOn()) ComfirmSelectPosition();
}

void CharacterActiveSkillEvent::ComfirmSelectPosition() {
  if (selectPosition == -1) return;
  if (TeamController* side = TargetTeam()) {
    if (CharacterUnitBase* unit = side->UnitAt(selectPosition)) targets->push_back(unit);
  }
  if (QvActiveSkill* skill = activeSkill()) skill->selectedPosition = selectPosition;
  _pickConfirmed = true;
  OnSelectTargetEnd();
}

// The end of a pick. Confirmed: the end callback hands the cast on (it stays idle, on the bus) and the
// launch queues it with top priority. Cancelled: the cast is dropped and costs nothing.
void CharacterActiveSkillEvent::OnSelectTargetEnd() {
  if (!isSelectTarget && state != State::Idle) return;
  engine::Pin<CharacterActiveSkillEvent> keep(this);
  BattleManager* director = gameSystem.Get();
  const bool confirmed = _pickConfirmed;
  if (confirmed) {
    RunCallbacks();
    _callbacks.clear();
  }
  EndTargetSelection();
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
  if (director) director->ActiveSkillCastQueueHandle();
  if (GameEventSystem* events = BusOf(director)) events->OnSoulSkillSelectingTargetEnd(owner());
}

void CharacterActiveSkillEvent::EndTargetSelection() {
  selectTarget = nullptr;
  selectPosition = -1;
  isSelectTarget = false;
}

void CharacterActiveSkillEvent::OnMoveToNextWave() {
  isSelectTarget = false;
  EndTargetSelection();
  if (state == State::Active) End();
  if (BattleManager* director = gameSystem.Get()) director->isSoulSkillTargetingTime = false;
}

void CharacterActiveSkillEvent::OnEndGame() {
  OnMoveToNextWave();
}
