/*
 * Keeps the break bar as a single count beside a list of weak-point colours, and gives the owner a
 * damage modifier for each of the five colours that is not a weak point at set-up. Damage reaches
 * BreakTenacity through OnDamageAfter, and at 0 the exhaust debuff is applied; RegainTenacity and
 * ResetTenacityCount raise the count and end that debuff. SkillSetup must run first, as it fills
 * the count, the colours and the exhaust action. Limits and bonuses are read from the owner's
 * modifier table at each use, so they follow its current modifiers. Changes of the count go to the
 * bus first and then to the bar's own listeners.
 */
#include "battle/skills/statuses/QvTenacityV2.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/passives/QvAdaptabilityModifiers.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace {
using ForceColor = QvTenacityV2::ForceColor;
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
bool Contains(const QvTenacityV2::ColorList& list, ForceColor color) {
  return std::find(list.begin(), list.end(), color) != list.end();
}
// Sums a modifier kind of the owner's table; negative sums count as 0.
int PositiveSum(CharacterUnitBase* unit, ModifierKind kind) {
  if (!unit) return 0;
  float sum = 0;
  for (const auto& entry : unit->qvModifyDict.Read(kind)) sum += entry.modifier->GetModifyValue(kind);
  // The fraction is cut from the whole sum, not from each entry: 0.5 and 0.6 give 1.
  return static_cast<int>(std::max(0.0f, sum));
}
}  // namespace

void QvTenacityV2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (owner && owner->charData && owner->charData->staticData) {
    // The character's colours and count each replace the configured value only when present, so
    // one can come from the character and the other from the configuration.
    if (!owner->charData->StaticTenacityColor().empty()) oriWeakPointColors = owner->charData->StaticTenacityColor();
    if (owner->charData->tenacityCount() > 0) oriTenacityCount = owner->charData->tenacityCount();
  }
  dmgModifierForNonWeakPointColors = oriDmgModifierForNonWeakPointColors;
  weakPointColors = oriWeakPointColors;
  tenacityCount = GetMaxTenacityCount();
  curTurn = 0;
  resetTurn = oriResetTurn;
  // Must follow the lines that set the weak points and the modifier value, because it reads both.
  SetupForceColorDamageModifier();
  if (owner) {
    engine::Ref<QvTenacityV2> self(this);
    owner->GetTenacityV2 = [self] { return self.Get(); };
  }
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IDamageAfter*>(this));
  addStatusAction = SetupTenacityExhaustAction(static_cast<QvSkill*>(this));
}

void QvTenacityV2::ResetForceColorDamageModifier() {
  CharacterUnitBase* unit = owner();
  for (auto& [color, list] : dmgFromEnemyModifierDict) {
    for (auto& modifier : list) {
      // Unregistered while the dictionary still holds the modifiers; clearing it first would lose
      // the pointers this call needs.
      if (unit) unit->UnregisterModifier(modifier.get());
    }
  }
  dmgFromEnemyModifierDict.clear();
}

void QvTenacityV2::SetupForceColorDamageModifier() {
  // Drops the modifiers of an earlier set-up so that a second one does not add to them.
  ResetForceColorDamageModifier();
  CharacterUnitBase* unit = owner();
  for (ForceColor color :
       {ForceColor::Red, ForceColor::Blue, ForceColor::Green, ForceColor::Purple, ForceColor::Yellow}) {
    // Every colour gets an entry, weak points an empty list, so back() below is always the current
    // colour. With red and blue as weak points, green, purple and yellow hold one modifier each.
    dmgFromEnemyModifierDict.emplace_back(color, std::vector<engine::Pin<PSAdaptabilityModifierBase>>{});
    if (Contains(weakPointColors, color)) continue;
    engine::Pin<PSAdaptabilityModifierBase> made;
    IModifier* modifier = nullptr;
    // Runs while the concrete type is still known: it takes the IModifier pointer for registration
    // and a pin to the common base that keeps the object alive.
    auto make = [&](auto pin) {
      pin->val = dmgModifierForNonWeakPointColors;
      modifier = pin.get();
      made = engine::Pin<PSAdaptabilityModifierBase>(pin.get());
    };
    switch (color) {
      case ForceColor::Red:
        make(engine::New<PSAdaptabilityDamageFromRedModifier>());
        break;
      case ForceColor::Blue:
        make(engine::New<PSAdaptabilityDamageFromBlueModifier>());
        break;
      case ForceColor::Green:
        make(engine::New<PSAdaptabilityDamageFromGreenModifier>());
        break;
      case ForceColor::Purple:
        make(engine::New<PSAdaptabilityDamageFromPurpleModifier>());
        break;
      // Yellow is the only colour of the loop that reaches this case.
      default:
        make(engine::New<PSAdaptabilityDamageFromYellowModifier>());
        break;
    }
    if (unit) unit->RegisterModify(modifier);
    // The pin moves into the dictionary, which keeps the registered modifier alive and lets
    // ResetForceColorDamageModifier find it.
    dmgFromEnemyModifierDict.back().second.push_back(std::move(made));
  }
}

int QvTenacityV2::GetMaxTenacityCount() {
  int extra = 0;
  if (CharacterUnitBase* unit = owner()) {
    for (const auto& entry : unit->qvModifyDict.Read(ModifierKind::TenacityV2MaxCount)) {
      // Each entry is cut to a whole number before adding, so 1.5 and 1.5 give 2. The sum is not
      // held at 0, so negative modifiers lower the maximum.
      extra += static_cast<int>(entry.modifier->GetModifyValue(ModifierKind::TenacityV2MaxCount));
    }
  }
  return oriTenacityCount + extra;
}

int QvTenacityV2::GetReduceTenacityBreakCount() {
  return PositiveSum(owner(), ModifierKind::TenacityV2ReduceCount);
}

int QvTenacityV2::RecoverCoverCount() {
  return PositiveSum(owner(), ModifierKind::TenacityV2RecoverCover);
}

bool QvTenacityV2::BreakTenacity(CharacterUnitBase* atkSrc, int breakCount) {
  // Passing all five colours makes any weak point among them match. With no weak points left the
  // break is refused, unless the unit has the status that forces it.
  return BreakTenacity(atkSrc,
                       {ForceColor::Red, ForceColor::Blue, ForceColor::Green, ForceColor::Yellow, ForceColor::Purple},
                       breakCount, false, "");
}

bool QvTenacityV2::BreakTenacity(CharacterUnitBase* atkSrc, const ColorList& brokenColorList, int breakCount,
                                 bool forceBreak, const std::string& skillSourceName) {
  // An empty bar ignores further hits, so the broken event and the debuff do not come again until
  // it has recovered.
  if (tenacityCount <= 0) return false;
  CharacterUnitBase* unit = owner();
  // With this debuff on the unit, a hit counts whatever its colours are.
  const bool forced = forceBreak || (unit && unit->HasQvStatus<QvHackerStatus>(BattleViewEnum::StatusType::Debuff));
  if (!forced && std::none_of(brokenColorList.begin(), brokenColorList.end(),
                              [this](ForceColor color) { return Contains(weakPointColors, color); })) {
    return false;
  }
  const int mod = GetReduceTenacityBreakCount();
  // The modifier adds to the break and is never negative. A count of 5 hit for 2 with a modifier
  // of 1 drops to 2, and the same hit again stops at 0.
  tenacityCount = std::max(0, tenacityCount - (breakCount + mod));
  engine::Log::Debug("break bar reduced", Path());
  // Listeners run several times below and could let go of the bar, so it is pinned until the last
  // of them has returned.
  engine::Pin<QvTenacityV2> keep(this);
  if (GameEventSystem* events = Bus()) {
    events->OnTenacityV2ReduceCount(this, atkSrc, brokenColorList, breakCount, forced, skillSourceName);
  }
  // The count is read again after the event, so a listener that has restored some of it prevents
  // the break.
  if (tenacityCount < 1) {
    if (GameEventSystem* events = Bus()) events->OnTenacityV2Broken(this, atkSrc, brokenColorList);
    // A stored status means the exhaust is already running and is not applied twice.
    if (!qvTenacityExhaustStatus && addStatusAction && unit) {
      addStatusAction->Active(unit);
      if (auto* exhaust = unit->GetQvStatusWithType<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff)) {
        qvTenacityExhaustStatus = exhaust;
        exhaust->StatusValueSetup(additionalDmg);
      }
    }
  }
  // These listeners get the amount with the modifier, while the bus event above got the plain
  // breakCount: 3 against 2 for a hit of 2 with a modifier of 1. Neither is limited to what the
  // bar still had.
  OnTenacityReduceCount.Raise(this, atkSrc, brokenColorList, std::max(0, breakCount + mod));
  return true;
}

// A preview that changes nothing. Only an attack skill with a break addition can pass, and the
// colours are those the addition gives for this owner. The forced case of BreakTenacity is not
// considered.
bool QvTenacityV2::CanBeReduceTenacityBy(QvActiveSkill* skill) {
  if (IsAllBroken() || !skill) return false;
  QvBreakTenacityAddition* breaker = nullptr;
  if (auto* attack = dynamic_cast<QvAttackSkill*>(skill)) breaker = attack->GetBreakTenacity();
  if (!breaker) return false;
  const ColorList colours = breaker->GetTargetForceColor(owner());
  return std::any_of(colours.begin(), colours.end(),
                     [this](ForceColor color) { return Contains(weakPointColors, color); });
}

bool QvTenacityV2::CanBeBreakTenacityBy(QvActiveSkill* skill, int breakCount) {
  // Uses the same sum as BreakTenacity: with 3 left, a break of 2 and a modifier of 1 reach 0, so
  // the answer is true.
  return CanBeReduceTenacityBy(skill) && tenacityCount - (breakCount + GetReduceTenacityBreakCount()) < 1;
}

void QvTenacityV2::RegainTenacity(int regainCount) {
  // The bonus joins the amount before the cap. At 4 of 5, regaining 2 with a bonus of 1 fills the
  // bar to 5, and the listeners are told 3. The round count towards the next reset goes on
  // unchanged.
  const int amount = std::max(0, regainCount + RecoverCoverCount());
  tenacityCount = std::clamp(tenacityCount + amount, 0, GetMaxTenacityCount());
  // Any count above 0 ends the exhaust, and dropping the reference allows the next break to apply
  // it again.
  if (tenacityCount > 0 && qvTenacityExhaustStatus) {
    qvTenacityExhaustStatus->RemoveStatus();
    qvTenacityExhaustStatus = nullptr;
  }
  if (GameEventSystem* events = Bus()) events->OnTenacityV2Recovered(this);
  OnTenacityRegain.Raise(this, amount);
}

void QvTenacityV2::ResetTenacityCount() {
  const int mod = RecoverCoverCount();
  // Here the bonus goes on top of the maximum: a maximum of 5 with a bonus of 2 starts the bar at
  // 7.
  tenacityCount = std::max(0, GetMaxTenacityCount() + mod);
  if (tenacityCount > 0 && qvTenacityExhaustStatus) {
    qvTenacityExhaustStatus->RemoveStatus();
    qvTenacityExhaustStatus = nullptr;
  }
  // A reset from any caller starts the wait for the next one afresh.
  curTurn = 0;
  if (GameEventSystem* events = Bus()) events->OnTenacityV2Recovered(this);
  OnTenacityReset.Raise(this, GetMaxTenacityCount() + mod);
}

void QvTenacityV2::OnDamageAfter(QvDamageData& record) {
  CharacterUnitBase* unit = owner();
  if (!record.atkSrc || !unit || !record.target.Is(unit)) return;
  BreakTenacity(record.atkSrc.Get(), record.breakTenacityColor, record.breakTenacityCount, false, "");
}

void QvTenacityV2::OnEndRound() {
  curTurn += 1;
  // With a resetTurn of 3, the third round end after the last reset refills the bar.
  if (curTurn == resetTurn) ResetTenacityCount();
}

void QvTenacityV2::AddTenacityWeakPoint(const ColorList& colours) {
  bool changed = false;
  for (ForceColor color : colours) {
    // Skipping known colours keeps the list free of repeats here, and a call that adds nothing
    // raises no event.
    if (Contains(weakPointColors, color)) continue;
    weakPointColors.push_back(color);
    changed = true;
  }
  if (changed) OnTenacityWeakPointChange.Raise(this);
}

void QvTenacityV2::RemoveTenacityWeakPoint(const ColorList& colours) {
  bool changed = false;
  for (ForceColor color : colours) {
    auto it = std::find(weakPointColors.begin(), weakPointColors.end(), color);
    if (it == weakPointColors.end()) continue;
    // The remaining colours keep their order, which matters to the changes by position in
    // ChangeTenacityWeakPoint.
    weakPointColors.erase(it);
    changed = true;
  }
  if (changed) OnTenacityWeakPointChange.Raise(this);
}

void QvTenacityV2::ChangeTenacityWeakPoint(const std::vector<std::pair<ForceColor, ForceColor>>& pairs) {
  bool changed = false;
  size_t position = 0;
  for (const auto& [from, to] : pairs) {
    // None as the old colour means replace by position, and each such pair takes the next slot. On
    // red, blue, the pairs None to green and None to yellow give green, yellow; a third such pair
    // is ignored.
    if (from == ForceColor::None) {
      if (position < weakPointColors.size()) {
        weakPointColors[position++] = to;
        changed = true;
      }
      continue;
    }
    // A named colour is replaced only if it is present and the new one is not. The new colour goes
    // to the end: red to green on red, blue gives blue, green.
    if (Contains(weakPointColors, from) && !Contains(weakPointColors, to)) {
      weakPointColors.erase(std::find(weakPointColors.begin(), weakPointColors.end(), from));
      weakPointColors.push_back(to);
      changed = true;
    }
  }
  // Raised once after all pairs, so listeners see the finished list and not the steps between.
  if (changed) OnTenacityWeakPointChange.Raise(this);
}

DEFINE_DESCRIPTION(QvTenacityV2)
