/*
 * Fills in control, marker and immunity statuses: each StatusSetup writes the kind, icon, stacking
 * and duration fields of its own status. Faint, taunt and resistance also act on the battle. Faint
 * moves its holder to the end of the turn order, taunt owns a figure on the holder and ends with
 * either party's death, and resistance lends entries to the holder's immunity list. Where
 * SetHolder is overridden, the base call comes first and the holder is changed only if the status
 * was filed.
 */
#include "battle/skills/statuses/QvControlStatuses.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace {
using Type = BattleViewEnum::StatusType;
using Kind = BattleViewEnum::StatusEnum;
using Timing = BattleViewEnum::StatusReduceTiming;

// Without an icon argument overrideIconName keeps whatever it held; it is not cleared.
void Kind_(QvStatusBase& status, Type type, Kind kind, const char* icon = nullptr) {
  status.statusType = type;
  status.status = kind;
  if (icon) status.overrideIconName = icon;
}
}  // namespace

void QvStunStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Stun, "Stun");
  isPlural = true;
  statusReduceTiming = Timing::HolderCharacterEnd;
  // Or-ing keeps tags that were already set. Stun carries CrowControl besides Control, while faint
  // carries Control alone, so a test for CrowControl tells the two apart.
  battleTag = battleTag | BattleTag::Control | BattleTag::CrowControl;
  loopVFX = "VFX/StatusVFX/VFX_stun.prefab";
}

void QvFaintStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Faint, "Syncope");
  isPermanent = true;
  battleTag = battleTag | BattleTag::Control;
  loopVFX = "VFX/StatusVFX/VFX_stun.prefab";
}

void QvFaintStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  // The base call decides whether the status is filed, so this test has to follow it. A status
  // that was not filed must leave the turn order alone.
  if (!IsFiled()) return;
  if (BattleManager* director = BattleManager::instance()) director->MoveUnitOrderToLast(holder);
}

// A reset to the default order undoes the move made in SetHolder, so the move is made again after
// it.
void QvFaintStatus::OnAfterDefaultActOrderReset() {
  BattleManager* director = BattleManager::instance();
  if (director && Holder()) director->MoveUnitOrderToLast(Holder());
}

void QvFaintStatus::RemoveStatus() {
  QvStatusBase::RemoveStatus();
}

void QvTauntStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Taunt);
  statusReduceTiming = Timing::HolderCharacterEnd;
  applyVFX = "VFX/StatusVFX/VFX_taunt.prefab";
}

void QvTauntStatus::PlayApplyVFX() {
  CharacterUnitBase* holder = Holder();
  BattleManager* director = BattleManager::instance();
  // This return comes before the old figure is destroyed, so a call that cannot spawn a new one
  // leaves the present one standing.
  if (applyVFX.empty() || !holder || !director || !director->vfxManager) return;
  // The callback overwrites tauntVFX, after which the old node could no longer be reached from
  // here; it has to go first.
  if (engine::Node* old = tauntVFX.Get()) old->Destroy();
  // The figure may be handed over after this call has returned. The callback therefore holds
  // references and asks them again, instead of relying on a raw `this` and holder.
  engine::Ref<QvTauntStatus> self(this);
  engine::Ref<CharacterUnitBase> on(holder);
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(holder->characterBattleId, applyVFX, holder->GetNode(),
                                                            true, false, true, false),
                       [self, on](engine::Node* made) {
                         QvTauntStatus* status = self.Get();
                         if (!status || !on) return;
                         status->tauntVFX = made;
                         VFXManager::LayerOnUnit(made, on.Get());
                         if (made) {
                           made->localPosition = {0, 0, 0};
                           made->localRotation = engine::Quaternion(1, 0, 0, 0);
                         }
                       });
}

void QvTauntStatus::ResetLoopVfx() {
  if (engine::Node* old = tauntVFX.Get()) old->Destroy();
  // Cleared by hand because PlayApplyVFX can return early, which would leave the reference on a
  // node already destroyed.
  tauntVFX = nullptr;
  PlayApplyVFX();
}

void QvTauntStatus::RemoveStatus() {
  if (engine::Node* old = tauntVFX.Get()) old->Destroy();
  tauntVFX = nullptr;
  QvStatusBase::RemoveStatus();
}

// Runs before the death takes effect, so the dying unit may not answer IsDead yet; comparing with
// `unit` covers that. If the caster is dying and the holder lives, the last test ends the taunt.
// The death of a third unit changes nothing while holder and caster are both present and alive.
void QvTauntStatus::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* holder = Holder();
  CharacterUnitBase* caster = Caster();
  if (!holder || holder->IsDead() || HolderRef().Is(unit) || !caster || caster->IsDead() || CasterRef().Is(unit)) {
    RemoveStatus();
  }
}

void QvStealthStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Stealth);
}

void QvSilenceStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Silence, "Silence");
  isStack = true;
  isStackWithCasueSkill = true;
}

void QvDeactivateRageStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::DeactivateRage, "DeactivateRage");
}

void QvDeactivateSoulStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::DeactivateSoul, "DeactivateSoul");
}

void QvHackerStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Hacker, "Hacker");
  isPlural = true;
}

void QvImmuneCrowControlStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::ImmuneCrowControl);
}

void QvStatusResistanceStatus::StatusSetup(const std::any& data) {
  Kind_(*this, Type::Buff, Kind::StatusResistance, "Shield");
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it matches
  // only the exact list type. Empty data keeps resistStatuses silently; other data keeps it too,
  // but leaves a log line.
  if (const auto* list = std::any_cast<QvImmuneStatusList>(&data)) {
    resistStatuses = *list;
  } else if (data.has_value()) {
    engine::Log::Debug("status resistance data is no list of immunity entries");
  }
}

void QvStatusResistanceStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (!IsFiled()) return;
  // Entries are appended without looking for duplicates, and RemoveStatus counts on that. If a
  // passive already gave entry A, the list holds A twice, and removal takes one A and leaves the
  // other.
  for (const auto& entry : resistStatuses) holder->immuneList.push_back(entry);
}

// Exactly the entries it added go; entries of passives stay.
void QvStatusResistanceStatus::RemoveStatus() {
  // Asked before the base removal, while the status still answers as filed. One that was never
  // filed added nothing, so it must take nothing out.
  if (CharacterUnitBase* holder = Holder(); holder && IsFiled()) {
    for (const auto& entry : resistStatuses) {
      auto it = std::find(holder->immuneList.begin(), holder->immuneList.end(), entry);
      // The entry may already be gone from the list, and erasing end() is undefined.
      if (it != holder->immuneList.end()) holder->immuneList.erase(it);
    }
  }
  QvStatusBase::RemoveStatus();
}

void QvLifeTrimerStatus::StatusSetup(const std::any&) {
  // The icon name is Poison but the kind is LifeTrimer, so a lookup for Kind::Poison does not find
  // this status.
  Kind_(*this, Type::Debuff, Kind::LifeTrimer, "Poison");
  isStack = false;
  isStackWithCaster = false;
  applyVFX = triggerVFX = "VFX/StatusVFX/VFX_poison.prefab";
}

void QvBlockStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Block, "Block");
  statusReduceTiming = Timing::RoundEnd;
}

void QvBountyStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Bounty, "Bounty");
  isPermanent = true;
  isStack = true;
  maxStackCount = 10;
}

void QvChargeStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Charge, "Charge");
  isStack = true;
  isStackWithCasueSkill = true;
}

void QvChiliStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Chili);
  isPermanent = true;
  isStack = true;
  isStackWithCaster = true;
  maxStackCount = 3;
}

void QvPowerStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Power, "Power");
  isPermanent = true;
  isStack = true;
  maxStackCount = 8;
}

void QvRetaliationStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Retaliation, "Retaliation");
  isStack = true;
  // Starts at one stack. Its OnEndRound removes it outright, whatever turns or stacks are left.
  stackCount = 1;
}

void QvTitanChaosStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::TitanChaos);
  // No maxStackCount is set here, unlike chili, power and bounty, so the ceiling is the one the
  // status already carries.
  isStack = true;
  isStackWithCaster = true;
  isPermanent = true;
  isNotDispellable = true;
}

void QvWolfSmokeStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::WolfSmoke, "WolfSmoke");
  isStack = true;
  isPlural = true;
}

// Pairs with the DESCRIBE in each class of the header, marker classes made by the macro included.
// A new status needs both halves.
DEFINE_DESCRIPTION(QvStunStatus)
DEFINE_DESCRIPTION(QvFaintStatus)
DEFINE_DESCRIPTION(QvTauntStatus)
DEFINE_DESCRIPTION(QvStealthStatus)
DEFINE_DESCRIPTION(QvSilenceStatus)
DEFINE_DESCRIPTION(QvDeactivateRageStatus)
DEFINE_DESCRIPTION(QvDeactivateSoulStatus)
DEFINE_DESCRIPTION(QvHackerStatus)
DEFINE_DESCRIPTION(QvImmuneCrowControlStatus)
DEFINE_DESCRIPTION(QvStatusResistanceStatus)
DEFINE_DESCRIPTION(QvLifeTrimerStatus)
DEFINE_DESCRIPTION(QvBlockStatus)
DEFINE_DESCRIPTION(QvChargeStatus)
DEFINE_DESCRIPTION(QvChiliStatus)
DEFINE_DESCRIPTION(QvPowerStatus)
DEFINE_DESCRIPTION(QvTitanChaosStatus)
DEFINE_DESCRIPTION(QvWolfSmokeStatus)
DEFINE_DESCRIPTION(QvBountyStatus)
DEFINE_DESCRIPTION(QvRetaliationStatus)
DEFINE_DESCRIPTION(QvBasicAttackLockPassive)
