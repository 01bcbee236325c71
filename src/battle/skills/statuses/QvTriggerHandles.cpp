/*
 * Deals the damage of round-based statuses through queued battle events. ActiveStatus queues an
 * event that calls the class's TriggerStatus, which hands its settings to the shared Trigger; when
 * that event ends, onActionEnd empties the table. Trigger leaves the death checks to a later
 * event, so holders fall after the hits. Detonation is a separate path: it reads the statuses from
 * the given units, not from charStatus, and deals the damage at once. Both paths use isWaited to
 * queue their closing delay only once.
 */
#include "battle/skills/statuses/QvTriggerHandles.h"

#include <algorithm>

#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/statuses/QvDamageStatuses.h"

namespace {
// Either callback may be null; with both null the event is a plain delay. Without a battle
// director or its event manager the callbacks are dropped, so `end` is not certain to run.
void Queue(CharacterActionEvent::Action action, float delay, std::function<void()> end) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->charEventManager) return;
  auto event = engine::New<CharacterActionEvent>(nullptr, std::move(action), delay, std::move(end));
  director->PinForBattle(event.get());
  director->charEventManager->AddEvent(event.get(), false);
}
}  // namespace

// Filing the same status twice keeps two entries, and Trigger counts both.
void QvStatusTriggerHandleBase::AddStatus(QvStatusBase* status) {
  if (!status) return;
  CharacterUnitBase* holder = status->Holder();
  for (auto& [unit, list] : charStatus) {
    if (unit.Is(holder)) {
      list.emplace_back(status);
      return;
    }
  }
  charStatus.emplace_back(engine::Ref<CharacterUnitBase>(holder), std::vector<engine::Pin<QvStatusBase>>{});
  charStatus.back().second.emplace_back(status);
}

// The group is found by the status's current holder, so removal has to happen while the status
// still reports the holder it was filed under.
void QvStatusTriggerHandleBase::RemoveStatus(QvStatusBase* status) {
  if (!status) return;
  for (auto& [unit, list] : charStatus) {
    if (!unit.Is(status->Holder())) continue;
    auto it = std::find_if(list.begin(), list.end(), [status](const auto& entry) { return entry.get() == status; });
    if (it != list.end()) list.erase(it);
    return;
  }
}

void QvStatusTriggerHandleBase::ActiveStatus() {
  if (charStatus.empty()) return;
  // The weak pointer keeps the queued event from holding the handle alive; if the handle is gone
  // by then, both callbacks do nothing. shared_from_this needs a handle owned by a shared_ptr.
  std::weak_ptr<QvStatusTriggerHandleBase> self =
      std::static_pointer_cast<QvStatusTriggerHandleBase>(shared_from_this());
  Queue(
      [self](CharacterActionEvent* event) {
        if (auto live = self.lock()) live->TriggerStatus(event);
      },
      1.0f,
      [self] {
        if (auto live = self.lock()) live->onActionEnd();
      });
}

// Shows nothing itself: its one effect is to take a turn off when reduceTurn is set.
void QvStatusTriggerHandleBase::PlayImmuneVfx(QvStatusBase* status, bool reduceTurn) {
  if (status && reduceTurn) status->ReduceTurn(1);
}

// A holder with several statuses dies once: its death steps have run after the first check.
void QvStatusTriggerHandleBase::QueueDeathCheck(std::shared_ptr<std::vector<QvDamageDataPtr>> records) {
  Queue(nullptr, 0.5f, [records = std::move(records)] {
    for (const auto& record : *records) {
      CharacterUnitBase* target = record ? record->target.Get() : nullptr;
      if (target && !target->DeathHandled()) target->CheckDead(record->atkSrc.Get());
    }
  });
}

// Lets each status of class T write into its holder's record, deals that record as a single hit
// and collects the statuses whose turns have run out. With casterFromSkill the attacker is the
// owner of the causing skill, set after SetDamage; otherwise it is the status's caster, set both
// before and after it.
template <class Handle, class T>
void QvStatusTriggerHandleBase::Trigger(StatuTriggerTime entry, bool ignoreArmor, bool trueDamage, bool enableModify,
                                        BattleViewEnum::HitType hitType, const char* displayName, const char* detail,
                                        bool casterFromSkill) {
  isWaited = false;
  std::vector<engine::Pin<QvStatusBase>> finished;
  // Shared with the death check, which is queued right after the first holder: records added for
  // later holders still reach it.
  auto hits = std::make_shared<std::vector<QvDamageDataPtr>>();
  // The loop walks a copy, since a status filed or removed while the hits land changes charStatus
  // and would break iteration over it.
  const auto table = charStatus;
  for (const auto& [holderRef, statuses] : table) {
    auto record = std::make_shared<QvDamageData>();
    record->ignoreArmor = ignoreArmor;
    record->isTrueDamage = trueDamage;
    record->enableModify = enableModify;
    record->hitType = hitType;
    record->recordDisplayName = displayName;
    record->target = holderRef;
    bool first = true;
    for (const auto& entry : statuses) {
      auto* status = dynamic_cast<T*>(entry.get());
      if (!status) continue;
      if (casterFromSkill) {
        status->SetDamage(*record);
        if (first) status->PlayTriggerVFX();
        record->skill = status->causeSkill;
        QvSkill* skill = status->causeSkill.Get();
        record->atkSrc = skill ? skill->ownerRef() : engine::Ref<CharacterUnitBase>();
      } else {
        record->skill = status->causeSkill;
        record->atkSrc = status->CasterRef();
        status->SetDamage(*record);
        if (first) {
          status->PlayTriggerVFX();
          status->ReduceTurn(1);
        }
        record->atkSrc = status->CasterRef();
      }
      first = false;
      hits->push_back(record);
      if (status->RemainTurns() == 0) finished.push_back(entry);
    }
    // A holder already dead takes nothing, but its record still joins the death check below.
    CharacterUnitBase* holder = holderRef.Get();
    if (holder && !holder->IsDead() && holder->hp() > 0) {
      record->AddModiyContent(detail, record->finalReceiveDamage);
      record->target = holder;
      holder->ReceiveDamage(record, true);
      holder->PlayHurtAnimation();
    }
    if (!isWaited) {
      QueueDeathCheck(hits);
      isWaited = true;
    }
  }
  // Finished statuses leave only after the last holder is handled, and the pins in `finished` keep
  // them until then. Here `entry` is the parameter again, not the status of the inner loop.
  if (BattleManager* director = BattleManager::instance()) {
    for (const auto& status : finished) director->RemoveStatusHandle<Handle>(entry, status.get());
  }
}

void QvFireblightTriggerHandle::TriggerStatus(CharacterActionEvent*) {
  Trigger<QvFireblightTriggerHandle, QvFireblightStatus>(StatuTriggerTime::RoundEnd, true, true, false,
                                                         BattleViewEnum::HitType::Normal, "Fireblight Damage",
                                                         "Fireblight Damage : {0}", true);
}

void QvFireCurseTriggerHandle::TriggerStatus(CharacterActionEvent*) {
  Trigger<QvFireCurseTriggerHandle, QvFireCurseStatus>(StatuTriggerTime::RoundEnd, true, true, false,
                                                       BattleViewEnum::HitType::Normal, "FireCurse Damage",
                                                       "FireCurse Damage : {0}", true);
}

void QvPoisonHandle::TriggerStatus(CharacterActionEvent*) {
  Trigger<QvPoisonHandle, QvPoisonStatus>(StatuTriggerTime::RoundStart, true, true, false,
                                          BattleViewEnum::HitType::Effective, "Poison Damage", "Poison Damage : {0}",
                                          false);
}

// Unlike the other three kinds, tear sets neither ignoreArmor nor trueDamage and turns
// enableModify on.
void QvTearHandle::TriggerStatus(CharacterActionEvent*) {
  Trigger<QvTearHandle, QvTearStatus>(StatuTriggerTime::RoundEnd, false, false, true, BattleViewEnum::HitType::Normal,
                                      "Tear Damage", "Tear Damage : {0}", false);
}

namespace {
template <class Handle, class T>
void Detonate(const UnitList& units, BattleViewEnum::StatusEnum kind, bool& waited) {
  waited = false;
  std::vector<QvStatusBase*> detonated;
  for (const auto& entry : units) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit) continue;
    auto record = std::make_shared<QvDamageData>();
    record->ignoreArmor = true;
    record->isTrueDamage = true;
    bool first = true;
    for (QvStatusBase* held : unit->GetStatuses(kind)) {
      auto* status = dynamic_cast<T*>(held);
      if (!status) continue;
      engine::Pin<QvStatusBase> keep(status);
      status->Detonate(*record);
      detonated.push_back(status);
      // The unit's statuses share one record, so the first one's caster stands as attacker for the
      // whole hit.
      if (first) {
        record->atkSrc = status->CasterRef();
        status->PlayTriggerVFX();
      }
      first = false;
    }
    // No damage calculation runs here: the amount the Detonate calls left in originDamage is taken
    // as the final damage.
    record->finalReceiveDamage = record->originDamage;
    record->target = unit;
    unit->ReceiveDamage(record, true);
    unit->PlayHurtAnimation();
    if (!waited) {
      Queue(nullptr, 0.5f, nullptr);
      waited = true;
    }
  }
  // RoundEnd has to match the moment both fire handles pass to Trigger, because the statuses are
  // removed from the handles filed under it.
  if (BattleManager* director = BattleManager::instance()) {
    for (QvStatusBase* status : detonated) director->RemoveStatusHandle<Handle>(StatuTriggerTime::RoundEnd, status);
  }
}
}  // namespace

void QvFireblightTriggerHandle::DetonateStatus(const UnitList& units) {
  Detonate<QvFireblightTriggerHandle, QvFireblightStatus>(units, BattleViewEnum::StatusEnum::Fireblight, isWaited);
}

void QvFireCurseTriggerHandle::DetonateStatus(const UnitList& units) {
  Detonate<QvFireCurseTriggerHandle, QvFireCurseStatus>(units, BattleViewEnum::StatusEnum::FireCurse, isWaited);
}
