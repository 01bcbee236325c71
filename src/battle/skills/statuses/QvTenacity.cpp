/*
 * Splits the breaking of coloured cells into two steps: the state changes at once when damage
 * lands, while the report waits for the attacker's hit or the end of a turn. In between, the
 * colours collect in brokenColorList and the latest attacker in breakSrc, and BrokenTenacityVisual
 * sends and clears both. The cells also feed GetModifyValue, which is read as a modifier of the
 * owner. A small passive at the end adjusts its owner's attacks just before they activate.
 */
#include "battle/skills/statuses/QvTenacity.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "rules/general/EnumText.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

void QvTenacity::SkillSetup(CharacterUnitBase* unit, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(unit, std::move(skillID), skillLevel);
  // The character's own colours replace the configured list only when there are some; otherwise
  // the configured list stands.
  if (unit && unit->charData && unit->charData->staticData && !unit->charData->StaticTenacityColor().empty()) {
    tenacityColorList = unit->charData->StaticTenacityColor();
  }
  oriTenacityColorList = tenacityColorList;
  if (perColorDmgReductionVal.empty()) perColorDmgReductionVal = {0.02f, 0.04f, 0.06f, 0.08f, 0.1f};
  curTenacityDatas.clear();
  // Each entry makes its own cell, so a colour listed twice has to be broken twice.
  for (ForceColor color : tenacityColorList) curTenacityDatas.emplace_back(color);
  refreshTurn = 2;
  ResetTanacity();
  if (unit) {
    unit->RegisterModify(this);
    engine::Ref<QvTenacity> self(this);
    // The getter holds a reference and looks it up on each call instead of capturing a raw
    // pointer.
    unit->GetTenacity = [self] { return self.Get(); };
  }
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IDamageAfter*>(this));
  SetupAddStatusAction();
}

// The exhaust debuff is applied as the current bar applies it.
void QvTenacity::SetupAddStatusAction() {
  addStatusAction = SetupTenacityExhaustAction(static_cast<QvSkill*>(this));
}

float QvTenacity::GetModifyValue(ModifierKind) {
  if (perColorDmgReductionVal.empty()) return 0;
  // The level is used directly as the index and held inside the table. With the default table,
  // level 2 gives 0.06 per cell, so 3 intact cells give 0.18; level 7 uses the last entry, 0.1.
  const int at = std::clamp(skillLevel(), 0, static_cast<int>(perColorDmgReductionVal.size()) - 1);
  return perColorDmgReductionVal[static_cast<size_t>(at)] * static_cast<float>(GetTenacityCount());
}

void QvTenacity::OnDamageAfter(QvDamageData& record) {
  CharacterUnitBase* attacker = record.atkSrc.Get();
  // Damage without an attacker breaks nothing.
  if (attacker && record.target.Is(owner())) BreakTenacities(record.breakTenacityColor, attacker);
}

bool QvTenacity::BreakTenacities(const ColorList& colours, CharacterUnitBase* atkSrc) {
  if (IsAllBroken() || colours.empty()) return false;
  return BrokenTenactiy(colours, atkSrc);
}

bool QvTenacity::BrokenTenactiy(const ColorList& colours, CharacterUnitBase* atkSrc) {
  CharacterUnitBase* unit = owner();
  if (!unit || unit->IsDead()) return false;
  breakSrc = atkSrc;
  for (ForceColor color : colours) {
    // Each colour of the hit takes one intact cell. With cells red, red, blue, a hit of red breaks
    // the first red only, and a hit of red, red breaks both. A colour without an intact cell is
    // skipped.
    auto cell = std::find_if(curTenacityDatas.begin(), curTenacityDatas.end(),
                             [color](const TenacityData& data) { return !data.broken && data.tenacityColor == color; });
    if (cell == curTenacityDatas.end()) continue;
    cell->broken = true;
    brokenColorList.push_back(color);
  }
  AddExhaustWhenAllBroken();
  return !brokenColorList.empty();
}

void QvTenacity::AddExhaustWhenAllBroken() {
  CharacterUnitBase* unit = owner();
  // A stored exhaust status means the debuff is already on, so it is not applied a second time
  // before the bar is reset.
  if (!unit || !IsAllBroken() || qvTenacityExhaustStatus || !addStatusAction) return;
  addStatusAction->Active(unit);
  // The action does not hand the status back here, so it is looked up on the unit. If none is
  // found the reference stays empty and no value is set.
  if (auto* exhaust = unit->GetQvStatusWithType<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff)) {
    qvTenacityExhaustStatus = exhaust;
    exhaust->StatusValueSetup(additionalDmg);
  }
}

void QvTenacity::OnAttackHit(QvAttackSkill* atkSkill) {
  // Only a hit by the unit that made the latest break triggers the report here; the rest waits for
  // the end of a turn.
  if (atkSkill && breakSrc && atkSkill->owner() == breakSrc.Get()) BrokenTenacityVisual();
}

void QvTenacity::OnCharacterTurnEnd(CharacterUnitBase*) {
  // Any character's turn end sends what no hit has reported yet.
  BrokenTenacityVisual();
}

void QvTenacity::BrokenTenacityVisual() {
  // Both triggers may come for the same break; the second finds the list empty and does nothing.
  if (brokenColorList.empty()) return;
  for (ForceColor color : brokenColorList) {
    engine::Log::Info("tenacity broken: " + std::string(EnumText(color)), Path());
  }
  if (GameEventSystem* events = Bus()) events->OnTenacityBroken(this, breakSrc.Get(), brokenColorList);
  if (OnTenacityChange) OnTenacityChange(this);
  // Cleared only after the event and the callback, because the event is given this list and
  // breakSrc.
  brokenColorList.clear();
  breakSrc = nullptr;
}

void QvTenacity::OnEndRound() {
  // With refreshTurn 2 the first round end counts to 1 and the second resets the bar.
  // ResetTanacity sets the count back to 0, so a reset from elsewhere also starts a full new wait.
  if (++curTurn == refreshTurn) ResetTanacity();
}

void QvTenacity::ResetTanacity() {
  for (TenacityData& cell : curTenacityDatas) cell.broken = cell.brokenVisual = false;
  brokenColorList.clear();
  if (QvTenacityExhaustStatus* exhaust = qvTenacityExhaustStatus.Get()) exhaust->RemoveStatus();
  // Forgetting the status lets the next complete break apply the debuff again.
  qvTenacityExhaustStatus = nullptr;
  curTurn = 0;
  if (OnTenacityChange) OnTenacityChange(this);
  if (GameEventSystem* events = Bus()) events->OnTenacityRecovered(this, owner(), CellColors());
}

void QvTenacity::BreakAllTenacity() {
  for (TenacityData& cell : curTenacityDatas) {
    cell.broken = true;
    // Each cell's colour is queued for the next report, while OnTenacityChange is raised at once
    // below.
    brokenColorList.push_back(cell.tenacityColor);
  }
  AddExhaustWhenAllBroken();
  if (OnTenacityChange) OnTenacityChange(this);
}

void QvTenacity::ChangeTenacityColor(int count, ForceColor newColor) {
  for (TenacityData& cell : curTenacityDatas) {
    if (count <= 0) break;
    // Cells that already have the colour do not use up the count. Changing 2 cells of red, blue,
    // green to blue skips the middle one and gives blue, blue, blue. Broken cells stay broken.
    if (cell.tenacityColor == newColor) continue;
    cell.tenacityColor = newColor;
    --count;
  }
  if (OnTenacityChange) OnTenacityChange(this);
  if (GameEventSystem* events = Bus()) events->OnTenacityRecovered(this, owner(), CellColors());
}

int QvTenacity::GetTenacityCount() const {
  return static_cast<int>(
      std::count_if(curTenacityDatas.begin(), curTenacityDatas.end(), [](const TenacityData& d) { return !d.broken; }));
}

bool QvTenacity::IsCorrectTenacityColor(ForceColor incomingColor, ForceColor cellColor) const {
  // An incoming Count matches any cell, while None is judged below by the unit's own colour.
  if (incomingColor == cellColor || incomingColor == ForceColor::Count) return true;
  const CharacterUnitBase* unit = owner();
  return incomingColor == ForceColor::None && unit && unit->ForceColor() == cellColor;
}

QvTenacity::ColorList QvTenacity::CellColors() const {
  ColorList colours;
  // Lists broken and intact cells alike, in bar order.
  for (const TenacityData& cell : curTenacityDatas) colours.push_back(cell.tenacityColor);
  return colours;
}

void QvTenacityColorIgnore::SkillSetup(CharacterUnitBase* unit, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(unit, std::move(skillID), skillLevel);
  SetLevel(skillLevel);
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<ISkillPreActivate*>(this));
}

void QvTenacityColorIgnore::Unregister() {
  QvPassiveSkill::Unregister();
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<ISkillPreActivate*>(this));
}

// The owner's attacks break every weak point of the current bar; while the passive is disabled they break
// as their own setting says.
void QvTenacityColorIgnore::OnSkillPreActivate(QvActiveSkill* skill) {
  auto* attack = dynamic_cast<QvAttackSkill*>(skill);
  CharacterUnitBase* unit = owner();
  // The event also arrives for other units' skills, so the owner is compared by battle id.
  if (!attack || !unit || !attack->owner() || attack->owner()->characterBattleId != unit->characterBattleId) return;
  if (IsThisSkillDisable()) {
    attack->isTenacityBreakOverride = false;
  } else {
    attack->isTenacityBreakOverride = true;
    attack->breakType = QvAttackSkill::BreakTenacityType::BrokenAll;
  }
  // Called after the flag and type are written, in both cases, so that the attack's set-up can
  // read the new values.
  attack->BreakTenacitySetup();
}

DEFINE_DESCRIPTION(TenacityData)
DEFINE_DESCRIPTION(QvTenacity)
DEFINE_DESCRIPTION(QvTenacityColorIgnore)
