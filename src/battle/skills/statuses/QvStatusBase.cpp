/*
 * Carries a status from set-up to removal, with its countdown, icon and effects on the side.
 * StatusSetup has to come before SetHolder, because the caster, cause skill and flags must be in
 * place when the holder receives the status. After that the bus drives it: the round and turn
 * handlers lead to ReduceTurn, and the holder's death leads straight to RemoveStatus. Running out
 * of turns or stacks ends in RemoveStatus too, which behaves differently depending on whether the
 * holder has filed the status.
 */
#include "battle/skills/statuses/QvStatusBase.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkill.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "rules/general/EnumText.h"

namespace {
// Null when there is no battle manager or it has no event system, so callers test the result
// before use.
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

QvStatusBase* QvStatusBase::StatusSetup(CharacterUnitBase* caster, QvSkill* skill,
                                        const StatusOverrideData* overrideData, BattleTag tags, const std::any& data) {
  // Checked before any member is written, so a refused set-up leaves the status as it was.
  if (!caster || !skill) {
    engine::Log::Debug("status set up without caster or skill");
    return nullptr;
  }
  battleTag = tags;
  causeSkill = skill;
  castSkillName = skill->ClassName();
  _caster = caster;
  // The kind's set-up runs after the caster and cause skill are stored, so it can read them, and
  // before the overrides, so that those win.
  StatusSetup(data);
  if (overrideData) {
    // Every field is copied, defaults included: override data with an untouched isStack turns off
    // stacking that the kind has just turned on.
    isStack = overrideData->isStack;
    isStackWithCaster = overrideData->isStackWithCaster;
    isStackWithCasueSkill = overrideData->isStackWithCasueSkill;
    isPlural = overrideData->isPlural;
    isPermanent = overrideData->isPermanent;
    isUnique = overrideData->isUnique;
    isDispelled = overrideData->isDispelled;
    isNotDispellable = overrideData->isNotDispellable;
    shouldTriggerOtherSkillWhenActive = overrideData->shouldTriggerOtherSkillWhenActive;
    maxStackCount = overrideData->maxStackCount;
  }
  return this;
}

void QvStatusBase::RegisterOnBus() {
  // The cast goes by way of IEndRound to name one path to IBattleEvent. UnregisterFromBus must use
  // the same path so that both hand the bus the same pointer.
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IBattleEvent*>(static_cast<IEndRound*>(this)));
}

void QvStatusBase::UnregisterFromBus() {
  if (GameEventSystem* events = Bus()) {
    events->UnregisterEvent(static_cast<IBattleEvent*>(static_cast<IEndRound*>(this)));
  }
}

// A status the holder merged, renewed or ignored leaves the bus again at once and does nothing more: the
// holder's own status (or none) carries the effect.
void QvStatusBase::SetHolder(CharacterUnitBase* holder, int turn) {
  // Turns are stored before AddStatus so that the holder can read them while it deals with the
  // status.
  remainTurns = turn;
  gameSystem = BattleManager::instance();
  RegisterOnBus();
  _holder = holder;
  if (holder) holder->AddStatus(this);
  if (!holder || !holder->HoldsStatus(this)) {
    UnregisterFromBus();
    _removed = true;
  }
}

// With 2 turns left, a reduction by 1 leaves 1 and the next reaches 0 and removes the status. The
// callback runs after a removal as well and then finds 0 turns.
void QvStatusBase::ReduceTurn(int value) {
  if (isPermanent) return;
  const int left = remainTurns - value;
  if (left < 0) {
    remainTurns = 0;
    RemoveStatus();
  } else if (left == 0) {
    remainTurns = 0;
    RemoveStatus();
  } else {
    remainTurns = left;
  }
  if (onRemainCDUpdate) onRemainCDUpdate();
}

void QvStatusBase::IncreaseCD(int value) {
  if (isPermanent) return;
  // A negative value shortens the status but does not remove it: 2 turns changed by -5 give 0, and
  // the next ReduceTurn(1) ends it.
  remainTurns = std::max(0, remainTurns + value);
  if (onRemainCDUpdate) onRemainCDUpdate();
}

void QvStatusBase::RenewTurn(int value) {
  // An equal value passes and still raises the callback. Unlike the other two turn changes, this
  // one also applies to a permanent status.
  if (value < remainTurns) return;
  remainTurns = value;
  if (onRemainCDUpdate) onRemainCDUpdate();
}

// A negative count takes stacks away, and reaching 0 removes the status. Growth stops at the
// maximum: 98 stacks plus 5 with a maximum of 99 give 99.
void QvStatusBase::AddStack(int addCount) {
  const int sum = stackCount + addCount;
  if (sum < 0) {
    stackCount = 0;
    RemoveStatus();
    return;
  }
  stackCount = std::min(sum, maxStackCount);
  if (stackCount == 0) RemoveStatus();
}

void QvStatusBase::ReduceStack(int value) {
  // This flag blocks the loss of stacks here only; a negative AddStack does not look at it.
  if (isNotDispellable) return;
  const int left = stackCount - value;
  if (left <= 0) {
    stackCount = 0;
    RemoveStatus();
    return;
  }
  stackCount = left;
}

// Only a status the holder filed goes through the removal; a dropped one already left the bus.
void QvStatusBase::RemoveStatus() {
  if (!_filed) {
    UnregisterFromBus();
    _removed = true;
    return;
  }
  UnregisterFromBus();
  _removed = true;
  if (engine::Node* loop = loopVFXObject.Get()) loop->SetActive(false);
  // Comes last because the holder's lists keep the status alive, so no member should be touched
  // once the holder has let go of it.
  if (CharacterUnitBase* holder = _holder.Get()) holder->RemoveStatus(this);
}

void QvStatusBase::OnStartRound() {
  if (statusReduceTiming == BattleViewEnum::StatusReduceTiming::RoundStart) ReduceTurn(1);
}

void QvStatusBase::OnEndRound() {
  if (statusReduceTiming == BattleViewEnum::StatusReduceTiming::RoundEnd) ReduceTurn(1);
}

void QvStatusBase::OnCharacterTurnStart(CharacterUnitBase* unit) {
  using Timing = BattleViewEnum::StatusReduceTiming;
  if (!unit) return;
  CharacterUnitBase* caster = _caster.Get();
  CharacterUnitBase* holder = _holder.Get();
  // Units are matched by battle id. With AnyCharacterStart every unit's turn counts, so a status
  // of 3 turns ends at the third turn start, whoever takes those turns.
  if (statusReduceTiming == Timing::AnyCharacterStart ||
      (statusReduceTiming == Timing::CasterCharacterStart && caster &&
       unit->characterBattleId == caster->characterBattleId) ||
      (statusReduceTiming == Timing::HolderCharacterStart && holder &&
       unit->characterBattleId == holder->characterBattleId)) {
    ReduceTurn(1);
  }
}

void QvStatusBase::OnCharacterTurnEnd(CharacterUnitBase* unit) {
  using Timing = BattleViewEnum::StatusReduceTiming;
  if (!unit) return;
  if (statusReduceTiming == Timing::AnyCharacterEnd ||
      (statusReduceTiming == Timing::CasterCharacterEnd && _caster.Is(unit)) ||
      (statusReduceTiming == Timing::HolderCharacterEnd && _holder.Is(unit))) {
    ReduceTurn(1);
  }
}

void QvStatusBase::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  // Only the holder's death ends the status; it outlives its caster.
  if (deadUnit && _holder.Is(deadUnit)) RemoveStatus();
}

std::string QvStatusBase::IconName() const {
  return overrideIconName.empty() ? EnumText(status) : overrideIconName;
}

engine::Task<std::optional<engine::Sprite>> QvStatusBase::SetupIcon() {
  if (IconSprite) co_return IconSprite;
  // Keeps the status alive across the co_await, since it may be removed while the icon loads and
  // its member is written afterwards.
  engine::Pin<QvStatusBase> keep(this);
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return std::nullopt;
  auto sprite = co_await assets->GetStatusIcon(IconName(), static_cast<int32_t>(statusType));
  // A failed lookup is not cached, so the next call tries again.
  if (sprite) IconSprite = sprite;
  co_return IconSprite;
}

void QvStatusBase::PlayEffect(const std::string& path, bool loop) {
  if (path.empty()) return;
  CharacterUnitBase* holder = _holder.Get();
  BattleManager* director = BattleManager::instance();
  if (!holder || !director || !director->vfxManager) return;
  VFXManager* effects = director->vfxManager.Get();
  if (vfxContent) {
    // One description serves the apply, trigger and loop effects, so the path is written into it
    // before each play.
    vfxContent->vfxName = path;
    effects->PlayOnTargerVfx(holder, *vfxContent);
    return;
  }
  engine::Ref<QvStatusBase> self(this);
  engine::Ref<CharacterUnitBase> on(holder);
  VFXManager::WhenMade(
      effects->InstantiateVfx(holder->characterBattleId, path, holder->CenterPoint(), true, false, true, loop),
      [self, on, loop](engine::Node* made) {
        // The node may arrive later than this call, so the status and the holder are both checked
        // again.
        QvStatusBase* status = self.Get();
        if (!status || !on) return;
        VFXManager::LayerOnUnit(made, on.Get());
        if (!made) return;
        if (loop) {
          // Remembered so that RemoveStatus can switch the looping effect off.
          status->loopVFXObject = made;
          made->SetActive(true);
        }
        if (auto* particles = made->GetComponent<engine::ParticleEmitter>()) particles->Play();
      });
}

void QvStatusBase::PlayApplyVFX() {
  PlayEffect(applyVFX, false);
}

void QvStatusBase::PlayTriggerVFX() {
  PlayEffect(triggerVFX, false);
}

void QvStatusBase::PlayLoopVFX() {
  PlayEffect(loopVFX, true);
}

DEFINE_DESCRIPTION(StatusOverrideData)
DEFINE_DESCRIPTION(QvImmuneStatusData)
DEFINE_DESCRIPTION(VFXContent)
DEFINE_DESCRIPTION(QvStatusBase)
