/*
 * Changes or deals damage through statuses held by a unit. Received-damage multipliers register
 * with the holder and scale finalReceiveDamage in the record they are handed; shield, dodge and
 * gut guard the holder in their own ways. Bleed and the damage-over-time statuses do not strike
 * inside OnEndRound: bleed queues an event that later builds its own damage record, the others
 * queue a trigger handle, and their SetDamage adds a share to a record passed in. Overrides of
 * RemoveStatus that undo something on the holder depend on whether the status was filed.
 */
#include "battle/skills/statuses/QvDamageStatuses.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/statuses/QvTriggerHandles.h"

namespace {
using Type = BattleViewEnum::StatusType;
using Kind = BattleViewEnum::StatusEnum;
using Timing = BattleViewEnum::StatusReduceTiming;
constexpr const char* kBuffVfx = "VFX/BattleVFX/vfx_Buff.prefab";
constexpr const char* kDebuffVfx = "VFX/BattleVFX/vfx_Debuff.prefab";

void Kind_(QvStatusBase& status, Type type, Kind kind, const char* icon = nullptr) {
  status.statusType = type;
  status.status = kind;
  if (icon) status.overrideIconName = icon;
}
// One path serves both moments, so a status that needs different effects must set the two fields
// itself.
void Effects(QvStatusBase& status, const char* path) {
  status.applyVFX = status.triggerVFX = path;
}
}  // namespace

// ---- Received-damage multipliers ------------------------------------------------------------------------

void QvReceiveDamageStatusBase::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  // Registered only once filed; otherwise a refused status would still scale the holder's damage.
  if (IsFiled() && holder) holder->RegisterModify(this);
}

void QvReceiveDamageStatusBase::RemoveStatus() {
  // Mirrors SetHolder and comes before the base removal, while Holder and IsFiled still describe
  // the filed status. Left registered, the modifier would go on scaling damage after the status
  // had ended.
  if (CharacterUnitBase* holder = Holder(); holder && IsFiled()) holder->UnregisterModifier(this);
  QvStatusBase::RemoveStatus();
}

void QvExhaustStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Exhaust);
}
void QvExhaustStatus::ReceiveDamageModify(QvDamageData& record) {
  const float before = record.finalReceiveDamage;
  // increaseDmg is a fraction: 0.2 turns 100 into 120. Multipliers work on the running value, so
  // they compound: a second one of 0.2 gives 144, not 140.
  record.finalReceiveDamage *= 1 + increaseDmg;
  // The placeholders are out of order on purpose of the text: {1} is the result and {2} the rate,
  // so the arguments must stay as before, after, rate.
  record.AddModiyContent("ExhaustStatus damage mod : {0} * (1 + {2}) = {1}", before, record.finalReceiveDamage,
                         increaseDmg);
}

void QvTenacityExhaustStatus::StatusSetup(const std::any&) {
  // Shows the Exhaust icon but has its own kind, so removing or counting Kind::Exhaust does not
  // touch it.
  Kind_(*this, Type::Debuff, Kind::TenacityExhaust, "Exhaust");
  isPermanent = true;
  isUnique = true;
  isNotDispellable = true;
  Effects(*this, "VFX/StatusVFX/VFX_poison.prefab");
}
void QvTenacityExhaustStatus::ReceiveDamageModify(QvDamageData& record) {
  const float before = record.finalReceiveDamage;
  record.finalReceiveDamage *= 1 + increaseDmg;
  record.AddModiyContent("QvTenacityExhaustStatus damage mod : {0} * (1 + {2}) = {1}", before,
                         record.finalReceiveDamage, increaseDmg);
}

// A maximum of 1 stack: a repeat leaves the debuff in place (override data may still change it).
void QvVulnerableStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Vulnerable);
  isStack = true;
  isPlural = true;
  maxStackCount = 1;
  Effects(*this, "VFX/StatusVFX/VFX_Ignite.prefab");
}
void QvVulnerableStatus::ReceiveDamageModify(QvDamageData& record) {
  // stackCount plays no part in the factor. Raising the maximum through override data therefore
  // adds stacks but no damage.
  record.finalReceiveDamage *= 1 + takeMoreDamage;
}

void QvReceiveDamageIncreaseStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::ReceiveDamageIncrease);
  isPlural = true;
  Effects(*this, kDebuffVfx);
}
void QvReceiveDamageIncreaseStatus::ReceiveDamageModify(QvDamageData& record) {
  const float before = record.finalReceiveDamage;
  record.finalReceiveDamage *= 1 + increaseVal;
  record.AddModiyContent("Receive Dmg increase Status : {0} * {1} = {2}", before, 1 + increaseVal,
                         record.finalReceiveDamage);
}

void QvReceiveDamageDecreaseStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::ReceiveDamageDecrease);
  isPlural = true;
  Effects(*this, "VFX/BattleVFX/vfx_buff.asset");
}
void QvReceiveDamageDecreaseStatus::ReceiveDamageModify(QvDamageData& record) {
  const float before = record.finalReceiveDamage;
  // decreaseVal is meant to lie between 0 and 1: 0.3 turns 100 into 70, and 1 leaves nothing.
  // Nothing is clamped here, so a value above 1 would make the damage negative.
  record.finalReceiveDamage *= 1 - decreaseVal;
  record.AddModiyContent("Receive Dmg Decrease Status : {0} * {1} = {2}", before, 1 - decreaseVal,
                         record.finalReceiveDamage);
}

// ---- Shield -------------------------------------------------------------------------------------------

void QvShieldStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Shield);
  isPlural = true;
  applyVFX = kBuffVfx;
}

void QvShieldStatus::StatusFreeBoolSetup(const std::vector<bool>& values) {
  // Only the first value counts, and an empty list keeps the current setting. SetHolder reads the
  // flag, so this has to run before it.
  if (!values.empty()) shouldShowArmorTextOnStart = values.front();
}

void QvShieldStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (!holder || !IsFiled()) return;
  // The holder's shield modifiers are applied once, at filing. Later changes to them do not alter
  // this shield, and rawShieldValue stays as given.
  shieldValue = holder->GetModifiedShieldAmount(rawShieldValue);
  holder->IncreaseArmor(shieldValue, this, shouldShowArmorTextOnStart);
}

void QvShieldStatus::ReduceShieldValue(float amount) {
  // The value may drop below zero: 30 left and 50 taken gives -20. The status is removed and the
  // excess is not reported back to the caller.
  shieldValue -= amount;
  if (shieldValue <= 0) RemoveStatus();
}

void QvShieldStatus::RemoveStatus() {
  // Read once before the base removal, so that the event and the armor refresh below rest on the
  // same answer.
  const bool filed = IsFiled();
  if (filed) {
    if (GameEventSystem* events = BattleManager::instance() ? BattleManager::instance()->gameEvent.Get() : nullptr) {
      // Raised while the shield is still filed, and on every filed removal, not only when it is
      // used up. A listener that cares about the difference has to look at shieldValue.
      events->OnShieldBreak(this);
    }
  }
  QvStatusBase::RemoveStatus();
  // Comes after the base removal, so the armor is not refreshed while this shield still counts as
  // filed. The argument is true when the shield went with value left, as when it is taken off
  // early, and false when damage used it up.
  if (CharacterUnitBase* holder = Holder(); holder && filed) holder->RefreshArmor(shieldValue > 0);
}

// ---- Dodge --------------------------------------------------------------------------------------------

void QvDodgeStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Dodge);
  isPermanent = true;
  isStack = true;
  maxStackCount = 8;
}

void QvDodgeStatus::StatusFreeObjSetup(const std::vector<std::any>& values) {
  if (values.empty()) return;
  // A value that is not exactly a BattleTag is ignored without notice and the filter stays as it
  // was.
  if (const auto* tag = std::any_cast<BattleTag>(&values.front())) filter = *tag;
}

float QvDodgeStatus::GetDodgeChance(BattleTag skillTag) const {
  // The chance is per stack: 0.05 with 8 stacks gives 0.4. It is not capped here, so dodgeChance
  // has to be chosen with the maximum stack count in mind.
  return IsSameTag(skillTag) ? dodgeChance * static_cast<float>(stackCount) : 0.0f;
}

bool QvDodgeStatus::IsSameTag(BattleTag tag) const {
  // A filter of None stands for every skill, not for no skill.
  return filter == BattleTag::None || HasTag(filter, tag);
}

// ---- Gut ----------------------------------------------------------------------------------------------

void QvGutStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Buff, Kind::Gut, "Gut");
  isPlural = true;
  stackCount = 1;
  applyVFX = kBuffVfx;
}

void QvGutStatus::RemoveStatus() {
  QvStatusBase::RemoveStatus();
}

// HP falls by the damage rounded up, so the rounded damage is what must not reach the HP.
void QvGutStatus::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* holder = Holder();
  CharacterUnitBase* target = record.target.Get();
  // Compares battle ids rather than pointers; damage to another unit passes through unchanged.
  if (!holder || !target || target->characterBattleId != holder->characterBattleId) return;
  // With 50 HP, damage of 49.2 rounds up to 50 and is caught, then cut to 49 so that 1 HP remains;
  // 49.0 passes untouched. After the cut the rounded damage is below the HP, so a second gut
  // handed the same record does nothing and is not marked.
  if (std::ceil(record.finalReceiveDamage) < holder->hp()) return;
  // Only marks the status; it goes in OnShowDamageText. Until then it still guards, so a further
  // blow at 1 HP is cut to 0.
  shouldRemoveGut = true;
  record.finalReceiveDamage = holder->hp() - 1;
  if (holder->CharacterID() == "Char_4") isChar4 = true;
}

void QvGutStatus::OnShowDamageText(CharacterUnitBase*, QvActiveSkill*) {
  CharacterUnitBase* holder = Holder();
  if (!holder) return;
  QvSkill* cause = causeSkill.Get();
  // Healing needs the mark from OnDamageBefore and a cause skill that is not disabled. Without
  // them the heal is skipped, but the gut is still used up below.
  if (isChar4 && cause && !cause->IsThisSkillDisable()) {
    for (const auto& [slot, entry] : holder->passiveSkills) {
      QvPassiveSkill* passive = entry.Get();
      auto* healer = dynamic_cast<IGutHealPassive*>(passive);
      // The null test must stay first, as the later conditions call into the passive. The cast
      // finds passives that can supply a heal record, and the class name narrows them to one.
      if (!passive || !healer || passive->ClassName() != "char_004_passive4" || passive->IsThisSkillDisable()) continue;
      QvHealDataPtr record = healer->GetHealData();
      if (!record) break;
      holder->Heal(record, false, 0);
      HpVarietyText::CreateHealText(holder->CenterPoint(), record->GetFinalHealValue(), 1, 0);
      // Cleared only after a heal has been given, so later damage texts do not heal again for the
      // same rescue.
      isChar4 = false;
      // StatusSetup gives gut no trigger effect, so the path is set just before it is played.
      triggerVFX = "VFX/BattleVFX/VFX_Heal.prefab";
      PlayTriggerVFX();
      break;
    }
  }
  // Removes by kind, so one prevented death uses up all guts of the holder. This status is among
  // them, which is why it is the last step, after the heal and its effect.
  if (shouldRemoveGut) holder->RemoveAllStatus(Kind::Gut);
}

// ---- Bleed --------------------------------------------------------------------------------------------

void QvBleedStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Bleed, "Bleed");
  isPlural = false;
  statusReduceTiming = Timing::HolderCharacterEnd;
  // One is the resting count, not a counted action; OnEndRound subtracts it again.
  stackCount = 1;
  Effects(*this, "VFX/StatusVFX/VFX_Bleed.prefab");
}

void QvBleedStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (IsFiled()) PlayApplyVFX();
}

void QvBleedStatus::RemoveStatus() {
  QvStatusBase::RemoveStatus();
}

void QvBleedStatus::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  CharacterUnitBase* holder = Holder();
  if (!skill || !holder || holder->IsDead() || !skill->ownerRef().Is(holder)) return;
  // Only the holder's own basic attacks and rage skills add to the bleed; skills of other types
  // leave the count alone.
  if (skill->skillType == QvSkill::SkillType::BasicAttack || skill->skillType == QvSkill::SkillType::Rage) {
    stackCount += 1;
  }
}

void QvBleedStatus::OnEndRound() {
  if (stackCount < 2) return;
  // One basic attack and one rage skill bring the count from 1 to 3, so extra is 2. With no
  // counted action the count is still 1 and the round ends without bleeding.
  const int extra = stackCount - 1;
  // Reset before the event runs, and `extra` is captured by value. Actions that finish in between
  // therefore count toward the next round and do not change this tick.
  stackCount = 1;
  BattleManager* director = BattleManager::instance();
  if (!director || !director->charEventManager) return;
  // The event runs later, when the bleed may be gone; the callback asks the reference again and
  // does nothing in that case.
  engine::Ref<QvBleedStatus> self(this);
  auto event = engine::New<CharacterActionEvent>(
      nullptr,
      [self, extra](CharacterActionEvent*) {
        if (QvBleedStatus* live = self.Get()) live->BleedDamage(extra);
      },
      0.5f, nullptr);
  // The local pointer ends with this method and AddEvent is given only a raw pointer, so the event
  // is pinned before it is queued.
  director->PinForBattle(event.get());
  director->charEventManager->AddEvent(event.get(), false);
}

// A tick that kills is followed by the holder's death check.
void QvBleedStatus::BleedDamage(int extra) {
  CharacterUnitBase* holder = Holder();
  if (!holder) return;
  auto record = std::make_shared<QvDamageData>();
  record->skill = causeSkill;
  record->atkSrc = CasterRef();
  record->target = holder;
  record->hitType = BattleViewEnum::HitType::Normal;
  record->damageType = BattleViewEnum::DamageType::Normal;
  record->breakTenacityCount = 0;
  record->recordDisplayName = holder->characterName() + "_Bleed";
  // One percent of maximum HP per counted action: 2400 HP and an extra of 2 give 48. Both fields
  // are set because the record is built by hand here, with no attack calculation to fill them.
  record->originDamage = record->finalReceiveDamage = holder->GetHpMax() * 0.01f * static_cast<float>(extra);
  // Taken before the damage, since afterwards a holder killed by this tick looks the same as one
  // already dead. Together with DeathHandled it keeps the death check from running for a death
  // dealt with earlier.
  const bool wasAlive = !holder->IsDead();
  holder->ReceiveDamage(record, true);
  holder->PlayHurtAnimation();
  PlayTriggerVFX();
  if (wasAlive && !holder->DeathHandled()) holder->CheckDead(Caster());
}

void QvBleedStatus::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* holder = Holder();
  // Leaves the event bus without removing the status, so a dying holder gathers no more actions
  // and has no further tick. `unit` is compared because the call comes before the death shows in
  // IsDead.
  if (!holder || holder->IsDead() || HolderRef().Is(unit)) UnregisterFromBus();
}

// ---- Damage over time ---------------------------------------------------------------------------------

void QvDotStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  // Called for its side effect: it stores the caster's attack now, in case the caster is gone by
  // the time damage is worked out.
  CasterAttack();
}
float QvDotStatus::CasterAttack() {
  // Follows the caster's current attack while it can be reached, then keeps the last value read. A
  // change that happened between the last call and the caster's disappearance is not seen.
  if (CharacterUnitBase* caster = Caster()) _lastCasterAttack = caster->GetAttack();
  return _lastCasterAttack;
}

void QvFireblightStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Fireblight, "Burn");
  isPlural = true;
  Effects(*this, "VFX/StatusVFX/VFX_Ignite.prefab");
}
void QvFireblightStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (holder) _castAtk = holder->GetAttack();
}
void QvFireblightStatus::OnEndRound() {
  if (BattleManager* director = BattleManager::instance()) {
    director->AddStatusHandle<QvFireblightTriggerHandle>(StatuTriggerTime::RoundEnd, this);
  }
}
void QvFireblightStatus::SetDamage(QvDamageData& record) {
  CharacterUnitBase* holder = Holder();
  if (!holder) return;
  record.atkSrc = CasterRef();
  // The limit of 1000 applies per stack, before the multiplication. With 50000 maximum HP and a
  // _multi of 0.05, 2500 is cut to 1000, and two stacks add 2000.
  record.originDamage += std::clamp(holder->GetHpMax() * _multi, 0.0f, 1000.0f) * static_cast<float>(stackCount);
  // originDamage is a running sum, so several statuses can share one record; each copies the total
  // so far, not just its own part.
  record.finalReceiveDamage = record.originDamage;
}
void QvFireblightStatus::Detonate(QvDamageData& record) {
  // Adds one share with neither the limit nor the stack count of SetDamage, and leaves
  // finalReceiveDamage as it was.
  if (CharacterUnitBase* holder = Holder()) record.originDamage += holder->GetHpMax() * _multi;
  RemoveStatus();
}
// Playing the effect also spends a turn, so it must not be called just for show. The qualified
// calls go straight to the base versions.
void QvFireblightStatus::PlayTriggerVFX() {
  QvStatusBase::PlayTriggerVFX();
  QvStatusBase::ReduceTurn(1);
}
void QvFireblightStatus::RemoveStatus() {
  UnregisterFromBus();
  QvStatusBase::RemoveStatus();
}

void QvFireCurseStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::FireCurse, "FireCurse");
  isPlural = true;
  isPermanent = true;
  Effects(*this, "VFX/StatusVFX/VFX_FireCurse.prefab");
  vfxContent = std::make_shared<VFXContent>();
  // Copies applyVFX, so this has to come after Effects has set it.
  vfxContent->vfxName = applyVFX;
  vfxContent->anchorsPoint = BattleViewEnum::VFXAnchors::Root;
  vfxContent->isParent = true;
}
void QvFireCurseStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  if (holder) _casterAtk = holder->GetAttack();
}
void QvFireCurseStatus::OnEndRound() {
  if (BattleManager* director = BattleManager::instance()) {
    director->AddStatusHandle<QvFireCurseTriggerHandle>(StatuTriggerTime::RoundEnd, this);
  }
}
void QvFireCurseStatus::SetDamage(QvDamageData& record) {
  CharacterUnitBase* holder = Holder();
  if (!holder) return;
  record.atkSrc = CasterRef();
  // Neither a limit nor the stack count applies: 1000 maximum HP with a _multi of 0.1 adds 100.
  record.originDamage += holder->GetHpMax() * _multi;
  record.finalReceiveDamage = record.originDamage;
}
void QvFireCurseStatus::Detonate(QvDamageData& record) {
  if (CharacterUnitBase* holder = Holder()) record.originDamage += holder->GetHpMax() * _multi;
  RemoveStatus();
}
void QvFireCurseStatus::PlayTriggerVFX() {
  QvStatusBase::PlayTriggerVFX();
  QvStatusBase::ReduceTurn(1);
}

void QvPoisonStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Poison);
  statusReduceTiming = Timing::None;
  isStack = true;
  isStackWithCaster = true;
  isStackWithCasueSkill = true;
  isPlural = true;
  maxStackCount = 3;
  Effects(*this, "VFX/StatusVFX/VFX_poison.prefab");
}
void QvPoisonStatus::OnEndRound() {
  if (BattleManager* director = BattleManager::instance()) {
    // Queued when a round ends but under RoundStart, while the handles of the fire statuses and
    // tear go under RoundEnd.
    director->AddStatusHandle<QvPoisonHandle>(StatuTriggerTime::RoundStart, this);
  }
}
void QvPoisonStatus::SetDamage(QvDamageData& record) {
  CharacterUnitBase* holder = Holder();
  if (!holder) return;
  // The limit per stack is three times the caster's attack. With an attack of 200, a share of 1000
  // is cut to 600, and two stacks add 1200. std::clamp needs its lower bound not to exceed the
  // upper, so the attack must not be negative.
  const float cap = CasterAttack() * 3;
  record.originDamage += std::clamp(holder->GetHpMax() * _multi, 0.0f, cap) * static_cast<float>(stackCount);
  record.finalReceiveDamage = record.originDamage;
  // Counts statuses, not stacks: a poison with three stacks still adds one source.
  record.numOfSources += 1;
}

void QvTearStatus::StatusSetup(const std::any&) {
  Kind_(*this, Type::Debuff, Kind::Tear);
  statusReduceTiming = Timing::RoundStart;
  isPlural = true;
  isStack = true;
  isStackWithCaster = true;
  maxStackCount = 5;
  Effects(*this, "VFX/StatusVFX/VFX_poison.prefab");
}
void QvTearStatus::OnEndRound() {
  if (BattleManager* director = BattleManager::instance()) {
    director->AddStatusHandle<QvTearHandle>(StatuTriggerTime::RoundEnd, this);
  }
}
void QvTearStatus::SetDamage(QvDamageData& record) {
  // Rests on the caster's attack alone, so no holder is looked up: an attack of 300 with a _multi
  // of 0.2 adds 60. CasterAttack falls back on the stored value once the caster is gone.
  record.originDamage += CasterAttack() * _multi;
  record.finalReceiveDamage = record.originDamage;
  record.numOfSources += 1;
}

// The shared bases are described as well as the statuses built on them.
DEFINE_DESCRIPTION(QvReceiveDamageStatusBase)
DEFINE_DESCRIPTION(QvExhaustStatus)
DEFINE_DESCRIPTION(QvTenacityExhaustStatus)
DEFINE_DESCRIPTION(QvVulnerableStatus)
DEFINE_DESCRIPTION(QvReceiveDamageIncreaseStatus)
DEFINE_DESCRIPTION(QvReceiveDamageDecreaseStatus)
DEFINE_DESCRIPTION(QvShieldStatus)
DEFINE_DESCRIPTION(QvDodgeStatus)
DEFINE_DESCRIPTION(QvGutStatus)
DEFINE_DESCRIPTION(QvBleedStatus)
DEFINE_DESCRIPTION(QvDotStatus)
DEFINE_DESCRIPTION(QvFireblightStatus)
DEFINE_DESCRIPTION(QvFireCurseStatus)
DEFINE_DESCRIPTION(QvPoisonStatus)
DEFINE_DESCRIPTION(QvTearStatus)
