// The statuses a unit holds: filing with the stacking rules, removal, lookups and counts.
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "rules/general/EnumText.h"

namespace {
// Exactly the same class, not a subclass.
bool SameClass(const QvStatusBase* a, const QvStatusBase* b) {
  // The dereference matters: typeid(*a) gives the runtime class, while typeid(a) would give the
  // same pointer type for every status. Both pointers must be non-null.
  return typeid(*a) == typeid(*b);
}
}  // namespace

// An incoming status takes one of three routes: merge its stacks into a held one, renew the turns
// of held ones of its class, or be filed as a new entry. OnStatusAdd goes out on each route with
// the incoming status, even when a held one absorbed it.
void CharacterUnitBase::AddStatus(QvStatusBase* status) {
  if (!status || IsDead()) return;
  if (BattleManager* director = gameSystem()) director->PinForBattle(status);
  GameEventSystem* events = bus();
  StatusList* typeList = qvStatus.Find(status->statusType);
  if (status->isStack && typeList) {
    for (const auto& held : *typeList) {
      if (!SameClass(held.get(), status)) continue;
      bool match;
      // A shared skill name settles the match before casters are compared. With both flags set,
      // the same skill from two different casters still stacks; a different skill then needs the
      // same caster.
      if (status->isStackWithCasueSkill && status->castSkillName == held->castSkillName) {
        match = true;
      } else {
        match = !status->isStackWithCaster || held->CasterRef() == status->CasterRef();
      }
      if (!match) continue;
      held->AddStack(status->stackCount);
      if (events) events->OnStatusAdd(this, status);
      return;
    }
  }
  // A status is filed only under a type the unit keeps a list for (Buff, Debuff, Neutral).
  bool file = false;
  // A stackable status that matched nothing also arrives here. If plural, it gets its own entry
  // beside the others; if not, it only renews held statuses of its class, whoever cast them.
  if (status->isPlural) {
    file = typeList != nullptr;
  } else if (typeList) {
    bool renewed = false;
    // The loop walks a copy, so a change to the unit's list during RenewTurn cannot invalidate the
    // iteration.
    for (const auto& held : StatusList(*typeList)) {
      if (!SameClass(held.get(), status)) continue;
      held->RenewTurn(status->remainTurns);
      renewed = true;
    }
    file = !renewed;
  }
  // file is true only when typeList is non-null. The status must enter both lists, because
  // RemoveStatus finds it through the type list and GetStatuses(All) hands out the flat one.
  if (file) {
    status->PlayApplyVFX();
    status->MarkFiled();
    typeList->push_back(engine::Pin<QvStatusBase>(status));
    statusList.push_back(engine::Pin<QvStatusBase>(status));
    if (status->showIcon) StatusRefresh.Raise();
  }
  if (events) events->OnStatusAdd(this, status);
}

// Compares by identity, so another status of the same class does not count.
bool CharacterUnitBase::HoldsStatus(const QvStatusBase* status) const {
  for (const auto& held : statusList) {
    if (held.get() == status) return true;
  }
  return false;
}

void CharacterUnitBase::RemoveStatus(QvStatusBase* status) {
  if (!status) return;
  StatusList* typeList = qvStatus.Find(status->statusType);
  if (!typeList) return;
  // Holds on to the status while both lists drop their entries, since the removal event below
  // still passes the pointer.
  engine::Pin<QvStatusBase> keep(status);
  auto held =
      std::find_if(typeList->begin(), typeList->end(), [status](const auto& entry) { return entry.get() == status; });
  if (held != typeList->end()) {
    engine::Log::Debug("status removed", Path());
    typeList->erase(held);
    std::erase_if(statusList, [status](const auto& entry) { return entry.get() == status; });
  }
  if (GameEventSystem* events = bus()) events->OnStatusRemove(this, status);
  StatusRefresh.Raise();
}

// Only the first match is reduced, searching Buff, then Debuff, then Neutral, and within a type in
// filing order. The copied list keeps its entry while ReduceStack runs.
void CharacterUnitBase::ReduceStatus(StatusType, StatusEnum statusEnum, int reduceCount) {
  for (StatusType type : {StatusType::Buff, StatusType::Debuff, StatusType::Neutral}) {
    const StatusList* list = qvStatus.Find(type);
    if (!list) continue;
    for (const auto& status : StatusList(*list)) {
      if (status->status != statusEnum) continue;
      status->ReduceStack(reduceCount);
      return;
    }
  }
}

void CharacterUnitBase::RemoveAllStatus() {
  for (StatusType type : {StatusType::Buff, StatusType::Debuff, StatusType::Neutral}) RemoveAllStatus(type);
}

void CharacterUnitBase::RemoveAllStatus(StatusType statusType) {
  const StatusList* list = qvStatus.Find(statusType);
  if (!list) return;
  // Each status is asked to remove itself, which may take entries out of the list, hence the copy.
  for (const auto& status : StatusList(*list)) status->RemoveStatus();
}

void CharacterUnitBase::RemoveAllStatus(StatusEnum statusEnum) {
  for (StatusType type : {StatusType::Buff, StatusType::Debuff, StatusType::Neutral}) {
    const StatusList* list = qvStatus.Find(type);
    if (!list) continue;
    for (const auto& status : StatusList(*list)) {
      if (status->status == statusEnum) status->RemoveStatus();
    }
  }
}

// Draws indexes without putting them back until one is dispellable, so the loop ends after at most
// one try per status. With three held and only index 2 dispellable, picks might go 0, 1, 2; if
// none is, nothing is removed.
void CharacterUnitBase::RemoveRandomStatus(StatusType statusType) {
  const StatusList* list = qvStatus.Find(statusType);
  if (!list || list->empty()) return;
  const StatusList statuses = *list;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < statuses.size(); ++i) candidates.push_back(i);
  while (!candidates.empty()) {
    const int pick = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
    QvStatusBase* status = statuses[candidates[static_cast<size_t>(pick)]].get();
    candidates.erase(candidates.begin() + pick);
    if (status->isDispelled) {
      engine::Log::Debug("random status dispelled", Path());
      status->RemoveStatus();
      return;
    }
  }
}

// Returns the unit's own list, not a copy, so it changes as statuses come and go. Callers must
// handle null, which comes back for None and for a type without a list.
CharacterUnitBase::StatusList* CharacterUnitBase::GetStatuses(StatusType statusType) {
  if (statusType == StatusType::All) return &statusList;
  if (statusType == StatusType::None) {
    engine::Log::Debug(engine::Format("{0} is wrong input", EnumText(statusType)), Path());
    return nullptr;
  }
  return qvStatus.Find(statusType);
}

// Returns a separate vector, so the caller can loop over it while statuses are removed, but its
// raw pointers do not keep the statuses alive.
std::vector<QvStatusBase*> CharacterUnitBase::GetStatuses(StatusEnum statusEnum) const {
  std::vector<QvStatusBase*> found;
  for (const auto& [type, list] : qvStatus) {
    for (const auto& status : list) {
      if (status->status == statusEnum) found.push_back(status.get());
    }
  }
  return found;
}

// Counts entries, not stacks: one buff with five stacks counts as 1.
int CharacterUnitBase::GetBuffCount() const {
  const StatusList* list = qvStatus.Find(StatusType::Buff);
  return list ? static_cast<int>(list->size()) : 0;
}
int CharacterUnitBase::GetDebuffCount() const {
  const StatusList* list = qvStatus.Find(StatusType::Debuff);
  return list ? static_cast<int>(list->size()) : 0;
}
int CharacterUnitBase::GetNeutralCount() const {
  const StatusList* list = qvStatus.Find(StatusType::Neutral);
  return list ? static_cast<int>(list->size()) : 0;
}
