// Rage, soul points and the readiness of a unit to act.
#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/CharacterUnitHPBar.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/view/BattleScreen.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

// The amount passes through the modifier tables in fixed stages, then setRageValue clamps and
// announces the result. A dead unit, or one with canGainRage off, ignores losses as well as gains,
// while silence below stops gains only.
void CharacterUnitBase::AddRageValue(float value, bool caseRageSkill) {
  if (IsDead() || !canGainRage) return;
  if (value > 0 && HasQvStatus<QvSilenceStatus>(StatusType::Debuff)) {
    engine::Log::Debug("silenced: no rage gain", Path());
    return;
  }
  float factor = 0;
  for (const auto& entry : qvModifyDict.Read(ModifierKind::Rage))
    factor += entry.modifier->GetModifyValue(ModifierKind::Rage);
  for (const auto& entry : qvModifyDict.Read(ModifierKind::RageReduce)) {
    factor -= entry.modifier->GetModifyValue(ModifierKind::RageReduce);
  }
  // Rounded up here before the final stages, and again when added. With Rage 0.5, RageReduce 0.25
  // and a value of 50, 62.5 becomes 63; a RageFinal of 0.5 makes it 94.5, a total multiplier of
  // 0.5 makes it 47.25, and 48 is added.
  float gain = std::ceil((1 + factor) * value);
  // Entries compound here: two of 0.5 give 1.5 * 1.5 = 2.25, whereas two Rage entries of 0.5 sum
  // to a factor of 2.
  for (const auto& entry : qvModifyDict.Read(ModifierKind::RageFinal)) {
    gain = gain * (1 + entry.modifier->GetModifyValue(ModifierKind::RageFinal));
  }
  // These values are whole factors, not increments: 1 changes nothing and 0 cancels the gain.
  for (const auto& entry : qvModifyDict.Read(ModifierKind::RageGainTotalMultiply)) {
    gain = gain * entry.modifier->GetModifyValue(ModifierKind::RageGainTotalMultiply);
  }
  setRageValue(_rageValue + static_cast<float>(static_cast<int>(std::ceil(gain))));
  // GetCanUseRageSkill may itself queue the rage-for-soul exchange, so without caseRageSkill this
  // step neither casts nor trades a full bar.
  if (caseRageSkill && GetCanUseRageSkill()) {
    if (TeamController* side = team()) side->TryCastRageSkill(this);
  }
}

// Keeps _rageValue between 0 and _maxRage. The bar, the action and the event are notified even
// when the value stays the same.
void CharacterUnitBase::setRageValue(float value) {
  const float old = _rageValue;
  _rageValue = value > _maxRage ? _maxRage : (value <= 0 ? 0 : value);
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->RenewRageBar();
  OnRageUIUpdateAction.Raise();
  if (GameEventSystem* events = bus()) {
    // The reported change is measured after clamping: at 980 of 1000, a request for 1050 reports
    // 20, not 70.
    events->OnRageValueChange(this, old, static_cast<float>(static_cast<int>(std::ceil(_rageValue - old))));
  }
}

// More than a query: a full unit that has no rage skill gets its exchange queued here, and
// CheckCanAction can lift a faint.
bool CharacterUnitBase::GetCanUseRageSkill() {
  const bool full = _rageValue >= _maxRage;
  const bool deactivated = HasQvStatus<QvDeactivateRageStatus>(StatusType::Debuff);
  const bool hasRageSkill = GetActiveSkill(SkillType::Rage) != nullptr;
  // CheckCanAction comes last so that its side effects happen only when the other conditions
  // already hold.
  if (!deactivated && full && hasRageSkill && CheckCanAction(BattleViewEnum::SkillType::Rage)) return true;
  // The deactivating status is not consulted here, so it blocks a rage cast but not the trade for
  // a soul point.
  if (full && !hasRageSkill && CheckCanAction(BattleViewEnum::SkillType::Rage)) QueueRageToSoulExchange();
  return false;
}

// A unit that fills its rage without a rage skill trades it for a soul point: the rage goes 0.4 s into
// one queued step, the point comes when a second ends. One pair at a time: while it waits or runs, a
// further call queues nothing, so one filling pays one point.
void CharacterUnitBase::RageTriggerVFX() {
  BattleManager* director = gameSystem();
  if (!director || !director->vfxManager) return;
  engine::Ref<CharacterUnitBase> self(this);
  engine::Ref<BattleManager> battle(director);
  // The callback may get no effect, or run once the unit or the battle is gone, so it holds weak
  // handles and tests all three before use.
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(characterBattleId, "VFX/BattleVFX/vfx_D4Rage.prefab",
                                                            CenterPoint(), true, false, true, false),
                       [self, battle](engine::Node* effect) {
                         if (!effect || !self || !battle) return;
                         VFXManager::LayerOnUnit(effect, self.Get());
                         if (auto* particles = effect->GetComponent<engine::ParticleEmitter>()) particles->Play();
                         engine::Ref<engine::Node> made(effect);
                         // The effect is removed after 4 seconds through a weak handle, since
                         // something else may have destroyed it by then.
                         engine::Scheduler::Main().Delay(battle.Get(), 4.0, [made] {
                           if (engine::Node* live = made.Get()) live->Destroy();
                         });
                       });
}

void CharacterUnitBase::QueueRageToSoulExchange() {
  BattleManager* director = gameSystem();
  if (!director || !director->charEventManager || _rageExchangeQueued) return;
  // Raised before anything is queued, so a call made again while the rage still reads full returns
  // at the test above.
  _rageExchangeQueued = true;
  RageTriggerVFX();
  engine::Ref<CharacterUnitBase> self(this);
  auto resetRage = engine::New<CharacterActionEvent>(
      nullptr, [](CharacterActionEvent*) {}, 0.4f,
      [self] {
        if (CharacterUnitBase* unit = self.Get()) {
          // The rage is emptied before the flag drops. In the other order, a listener could meet a
          // full bar with the flag down and queue a second pair.
          unit->setRageValue(0);
          unit->_rageExchangeQueued = false;
          unit->OnRageUIUpdateAction.Raise();
        }
      });
  auto addSoul = engine::New<CharacterActionEvent>(
      nullptr, [](CharacterActionEvent*) {}, 0.7f,
      [self] {
        if (CharacterUnitBase* unit = self.Get()) {
          // The point goes through AddSoulValue, so canGainSoul and the soul multipliers apply to
          // it too, and a multiplier below 1 leaves nothing of it.
          unit->AddSoulValue(1);
          unit->OnSoulValueUpdateAction.Raise();
        }
      });
  director->charEventManager->AddEvent(resetRage.get(), false);
  director->charEventManager->AddEvent(addSoul.get(), false);
}

bool CharacterUnitBase::TryCastRageSkill() {
  if (!GetCanUseRageSkill()) return false;
  TeamController* side = team();
  return side && side->TryCastRageSkill(this);
}

// A negative value spends points. Both directions are refused for a dead unit or while canGainSoul
// is off.
void CharacterUnitBase::AddSoulValue(int value) {
  if (IsDead() || !canGainSoul) return;
  float gain = static_cast<float>(value);
  for (const auto& entry : qvModifyDict.Read(ModifierKind::SoulGainTotalMultiply)) {
    gain = gain * entry.modifier->GetModifyValue(ModifierKind::SoulGainTotalMultiply);
  }
  // The fraction is cut toward zero before adding: 3 points at a multiplier of 0.5 give 1, and -3
  // give -1. The total stays between 0 and _maxSoulValue.
  _soulValue = std::clamp(_soulValue + static_cast<int>(std::trunc(gain)), 0, _maxSoulValue);
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->RenewActiveBar();
  OnSoulValueUpdateAction.Raise();
  if (GameEventSystem* events = bus()) events->OnSoulValueChange(this);
}

bool CharacterUnitBase::GetCanCastSoulSkill() {
  if (HasQvStatus<QvDeactivateSoulStatus>(StatusType::Debuff)) return false;
  QvActiveSkill* soul = GetActiveSkill(SkillType::SoulSkill);
  if (!soul) {
    if (_rageValue >= _maxRage) CheckCanAction(BattleViewEnum::SkillType::SoulSkill);
    return false;
  }
  // Armed casts have not been paid for yet, so their costs are held back. With 5 points and an
  // armed cast costing 3, a skill costing 3 is refused because only 2 are free.
  int reserved = 0;
  for (const auto& armed : preActiveSoulSkills) {
    if (QvActiveSkill* skill = armed.Get()) reserved += skill->cost;
  }
  return _soulValue - reserved >= soul->cost;
}

bool CharacterUnitBase::TryCastSoulSkill() {
  if (!GetCanCastSoulSkill()) return false;
  TeamController* side = team();
  return side && side->TryCastSoulSkill(this);
}

// Sets only the flag that marks the unit as armed; the reserved costs come from
// preActiveSoulSkills, which is not changed here.
void CharacterUnitBase::SetPreActiveSoulSkill(bool isUseSoulSkill, QvActiveSkill*) {
  if (IsDead()) return;
  engine::Log::Debug(characterBattleId + (isUseSoulSkill ? " arms" : " disarms") + " its soul skill", Path());
  preActiveSoul = isUseSoulSkill;
  if (CharacterUnitHPBar* bar = CharacterUnitHPBar::Shown(charUnitHpBar)) bar->RenewActiveBar();
}

// In auto mode the unit presses its own soul button, as the player would (the button shows the cast as
// ready and plays its sound). A unit without a card (one summoned after the cards were made) has no button
// and presses nothing. A battle played without its screen (the headless battles) casts straight away.
void CharacterUnitBase::TryAutoCastSoulSkill() {
  BattleManager* director = gameSystem();
  if (!director || !director->IsAutoOn() || !IsSelfTeam()) return;
  if (!BattleScreen::instance()) {
    TryCastSoulSkill();
    return;
  }
  if (CharacterHUD_V2* hud = director->GetCharacterHUDByCharacterId(characterBattleId)) {
    if (CharacterHUD_V2_SoulSkillGroupController* button = hud->soulSkillGroupController.Get())
      button->OnBtnCastSoulSkillClick();
  }
}

bool CharacterUnitBase::TryCastBasicAction() {
  TeamController* side = team();
  return side && side->TryCastBasicAction(this);
}

// Call this only when an action is really about to be tried: it can remove a faint and can use up
// one step of a basic attack lock. Stun is tested first, so a stunned unit keeps its faint.
bool CharacterUnitBase::CheckCanAction(BattleViewEnum::SkillType type) {
  if (IsDead() || HasQvStatus<QvStunStatus>(StatusType::Debuff)) return false;
  // A faint lasts until the unit's own turn: then it is removed and the checks go on, while on
  // another unit's turn the action is refused.
  if (HasQvStatus<QvFaintStatus>(StatusType::Debuff)) {
    BattleManager* director = gameSystem();
    if (!director || !director->currentTurnCharacter.Is(this)) return false;
    RemoveAllStatus(StatusEnum::Faint);
  }
  if (CharacterID() == "Char_36" && type == BattleViewEnum::SkillType::BasicAttack) {
    if (auto* core = dynamic_cast<QvBasicAttackLockPassive*>(GetPassiveSkill(SkillType::CorePassive))) {
      // Each refused check takes one off the counter. From 2, two checks are refused, leaving 1
      // and then 0, and the third is allowed. A disabled passive lets the attack through and
      // leaves the counter alone.
      if (core->IsThisSkillDisable() || core->cannotBasicAttackTurnLeft <= 0) return true;
      core->cannotBasicAttackTurnLeft -= 1;
      return false;
    }
  }
  // This limit is a fixed 1000, while GetCanUseRageSkill compares with _maxRage, so a rage cast
  // has to meet both.
  if (type == BattleViewEnum::SkillType::Rage && _rageValue < 1000) return false;
  return true;
}

void CharacterUnitBase::OnSkillEnd(QvActiveSkill* skill, UnitList& targets) {
  if (!skill) return;
  // The caster is paid in soul points, for basic attacks and rage skills only. Since this branch
  // comes first, a caster who is among its own targets gains no rage from the hit.
  if (skill->owner() == this) {
    if (skill->skillType == SkillType::BasicAttack || skill->skillType == SkillType::Rage) AddSoulValue(_soulGainValue);
  } else if (dynamic_cast<QvAttackSkill*>(skill) && ListContains(targets, this)) {
    // Passing true lets a target whose bar is filled by this hit go straight on to its rage skill.
    AddRageValue(_rageGainValueWhenReceiveDamage, true);
  }
  // Tried after the gains above, so a point just earned can already pay for the cast. It also runs
  // for units the skill did not involve.
  TryAutoCastSoulSkill();
}

// Rebuilds the reservation that GetCanCastSoulSkill subtracts, taking it from the team's queue
// instead of trusting the old list.
void CharacterUnitBase::OnMoveToNextWave() {
  preActiveSoul = false;
  preActiveSoulSkills.clear();
  // The reset before the change has already dropped every cast of the earlier wave; a soul cast ordered during
  // the change itself is still waiting and plays in the new wave, so its cost stays reserved until then.
  if (TeamController* side = team()) {
    for (const auto& queued : side->soulSkillQueue) {
      QvActiveSkill* skill = queued ? queued->activeSkill() : nullptr;
      // Only this unit's casts that have not started are reserved again.
      if (skill && queued->owner() == this && queued->state == CharacterEvent::State::Idle)
        preActiveSoulSkills.emplace_back(skill);
    }
  }
}
