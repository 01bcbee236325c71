/*
 * Takes a status from being given to a unit until it leaves it. Filing puts the status on the
 * battle event bus and on its holder, and removal undoes both, with `_removed` making sure that
 * happens once. The shield adds armour to its holder after filing and announces its break after
 * removal; the dodge pool turns its stack count into a chance for the skills its filter matches.
 */
#include "battle/engine/skill/QvStatusBase.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

void QvStatusBase::SetCaster(CharacterUnitBase* caster) {
  _caster = caster;
}

// The holder files the status, merges it into one it holds, or refuses it. A status it did not file
// leaves the bus again and does nothing more.
void QvStatusBase::SetHolder(CharacterUnitBase* holder, int turns) {
  _holder = holder;
  remainTurns = turns;
  gameSystem = BattleManager::instance();
  auto* listener = dynamic_cast<IBattleEvent*>(this);
  GameEventSystem* events = Bus();
  if (listener && events) events->RegisterEvent(listener);
  if (holder) holder->AddStatus(this);
  if (!holder || !holder->HoldsStatus(this)) {
    if (listener && events) events->UnregisterEvent(listener);
    // Set directly instead of through RemoveStatus, which would ask the holder to drop a status it
    // never filed. QvShieldStatus::SetHolder reads the flag afterwards.
    _removed = true;
  }
}

void QvStatusBase::AddStack(int count) {
  // With the default cap of 99, adding 3 stacks to 98 gives 99.
  stackCount = std::min(stackCount + count, maxStackCount);
}

void QvStatusBase::RenewTurn(int turns) {
  if (turns >= remainTurns) remainTurns = turns;
}

void QvStatusBase::ReduceStack(int count) {
  if (isNotDispellable) return;
  stackCount -= count;
  if (stackCount <= 0) RemoveStatus();
}

void QvStatusBase::RemoveStatus() {
  if (_removed) return;
  // Raised before the bus and the holder are called, so a nested call from either returns at once.
  _removed = true;
  if (auto* listener = dynamic_cast<IBattleEvent*>(this)) {
    if (GameEventSystem* events = Bus()) events->UnregisterEvent(listener);
  }
  if (CharacterUnitBase* holder = _holder.Get()) holder->RemoveStatus(this);
}

QvShieldStatus::QvShieldStatus() {
  statusType = BattleViewEnum::StatusType::Buff;
  status = BattleViewEnum::StatusEnum::Shield;
  isPlural = true;
}

void QvShieldStatus::SetHolder(CharacterUnitBase* holder, int turns) {
  QvStatusBase::SetHolder(holder, turns);
  // A shield that was merged or refused counts as removed here and grants no armour of its own.
  if (!holder || IsRemoved()) return;
  shieldValue = holder->GetModifiedShieldAmount(rawShieldValue);
  holder->IncreaseArmor(shieldValue, this, shouldShowArmorTextOnStart);
}

void QvShieldStatus::ReduceShieldValue(float amount) {
  shieldValue -= amount;
  if (shieldValue <= 0) RemoveStatus();
}

void QvShieldStatus::RemoveStatus() {
  if (IsRemoved()) return;
  // The check above has to come before this call, because the base sets the flag it reads. The
  // break is announced on any removal through here, spent or not.
  QvStatusBase::RemoveStatus();
  if (GameEventSystem* events = Bus()) events->OnShieldBreak(this);
}

QvDodgeStatus::QvDodgeStatus() {
  statusType = BattleViewEnum::StatusType::Buff;
  status = BattleViewEnum::StatusEnum::Dodge;
  isPermanent = true;
  isStack = true;
  maxStackCount = 8;
}

float QvDodgeStatus::GetDodgeChance(BattleTag skillTag) const {
  // With the default chance of 25, three stacks give 75.
  return IsSameTag(skillTag) ? dodgeChance * static_cast<float>(stackCount) : 0.0f;
}

bool QvDodgeStatus::IsSameTag(BattleTag tag) const {
  return filter == BattleTag::None || HasTag(filter, tag);
}
