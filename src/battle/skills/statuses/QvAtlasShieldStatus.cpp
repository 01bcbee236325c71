/*
 * Runs a stackable shield buff that cancels the damage of rage and soul skills, together with the
 * figure shown on its holder. The status absorbs a hit in OnDamageBefore and pays a stack at the
 * next OnPlayHitVFX, while the controller follows the holder's animation, colour and layer. The
 * two meet through shieldVFX, one figure that several shields on a holder can share. When the last
 * shield is removed or the holder dies, the controller plays a closing animation and then switches
 * the figure off.
 */
#include "battle/skills/statuses/QvAtlasShieldStatus.h"

#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/core/WorldSorting.h"

namespace {
constexpr const char* kShieldFigure = "VFX/StatusVFX/VFX_AtlasShield.prefab";
constexpr double kSortingSettle = 0.15;  // real seconds after an animation starts
constexpr double kCloseTime = 1.0;       // real seconds "shield_off" gets before the figure goes

// Uses the unit's own director if there is a unit. The fallback to the global one lets Dismiss
// still reach a bus when its owner is gone.
GameEventSystem* BusOf(CharacterUnitBase* unit) {
  BattleManager* director = unit ? unit->gameSystem() : BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

void QvAtlasShieldStatus::StatusSetup(const std::any& data) {
  QvStatusBase::StatusSetup(data);
  isPlural = false;
  isPermanent = true;
  isStack = true;
  overrideIconName = "DefUp";
  statusType = StatusType::Buff;
  status = StatusEnum::AtlasShield;
  applyVFX = kShieldFigure;
}

std::vector<QvAtlasShieldStatus*> QvAtlasShieldStatus::HolderShields() const {
  CharacterUnitBase* holder = Holder();
  return holder ? holder->GetQvStatusListWithType<QvAtlasShieldStatus>(StatusType::Buff)
                : std::vector<QvAtlasShieldStatus*>{};
}

// A shield merged into one the holder already has did its work by adding its stacks.
void QvAtlasShieldStatus::SetHolder(CharacterUnitBase* holder, int turn) {
  QvStatusBase::SetHolder(holder, turn);
  // A merged shield must stay off the bus too, or it would answer the same hits as the shield that
  // took its stacks.
  if (!IsFiled()) return;
  SpawnShield();
  RegisterOnBus();
}

void QvAtlasShieldStatus::SpawnShield() {
  if (applyVFX.empty()) return;
  for (QvAtlasShieldStatus* other : HolderShields()) {
    engine::Node* figure = other->shieldVFX.Get();
    auto* controller = figure ? figure->GetComponent<AtlasShieldController>() : nullptr;
    // A figure that is already closing is passed over: it is switched off after kCloseTime and
    // would leave the new shield without a picture.
    if (figure && !(controller && controller->IsDismissed())) {
      shieldVFX = figure;
      return;
    }
  }
  SpawnNewAtlasShield();
}

void QvAtlasShieldStatus::SpawnNewAtlasShield() {
  CharacterUnitBase* holder = Holder();
  BattleManager* director = BattleManager::instance();
  if (!holder || !director || !director->vfxManager) return;
  // The figure may arrive later, so the callback holds references it can test instead of bare
  // pointers.
  engine::Ref<QvAtlasShieldStatus> self(this);
  engine::Ref<CharacterUnitBase> on(holder);
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(holder->characterBattleId, applyVFX, holder->GetNode(),
                                                            true, false, true, false),
                       // A status gone before its figure arrived still leaves the figure on its holder.
                       [self, on](engine::Node* figure) {
                         CharacterUnitBase* unit = on.Get();
                         if (!figure || !unit) return;
                         VFXManager::LayerOnUnit(figure, unit);
                         if (QvAtlasShieldStatus* status = self.Get()) status->shieldVFX = figure;
                         figure->localPosition = {0, 0, 0};
                         figure->localRotation = {1, 0, 0, 0};
                         if (auto* controller = figure->GetComponent<AtlasShieldController>())
                           controller->ShieldSetup(unit);
                       });
}

// Rage and soul skills land on the shield; the stack is paid at the next hit effect.
void QvAtlasShieldStatus::OnDamageBefore(QvDamageData& record) {
  CharacterUnitBase* holder = Holder();
  CharacterUnitBase* target = record.target.Get();
  QvSkill* skill = record.skill.Get();
  if (!holder || !target || !skill || target->characterBattleId != holder->characterBattleId) return;
  if (skill->skillType != QvSkill::SkillType::Rage && skill->skillType != QvSkill::SkillType::SoulSkill) return;
  if (stackCount < 1) return;
  // The damage goes now but the stack only in OnPlayHitVFX, so several records before that effect
  // cost one stack together: with 2 stacks, three such records leave 1.
  record.finalReceiveDamage = 0;
  shouldRemoveStackOnPlayHitVFX = true;
}

void QvAtlasShieldStatus::OnPlayHitVFX(CharacterUnitBase*, QvActiveSkill*) {
  if (!shouldRemoveStackOnPlayHitVFX) return;
  // Cleared before the stack is paid, so further hit effects cost nothing until another hit is
  // absorbed.
  shouldRemoveStackOnPlayHitVFX = false;
  ReduceStack(1);
}

// The figure is dealt with before the base call, while this shield can still be in the holder's
// list; that is why a count of one means no other shield needs it.
void QvAtlasShieldStatus::RemoveStatus() {
  if (IsFiled() && HolderShields().size() <= 1) {
    engine::Node* figure = shieldVFX.Get();
    if (auto* controller = figure ? figure->GetComponent<AtlasShieldController>() : nullptr) {
      controller->TryRemoveByShieldStatus(this);
    }
  }
  UnregisterFromBus();
  QvStatusBase::RemoveStatus();
}

// ---- The figure ------------------------------------------------------------------------------------------

void AtlasShieldController::ShieldSetup(CharacterUnitBase* unit) {
  owner = unit;
  _dismissed = false;
  if (!unit) return;
  Follow(true);
  if (GameEventSystem* bus = BusOf(unit)) bus->RegisterEvent(this);
  ApplySorting();
}

void AtlasShieldController::Follow(bool follow) {
  CharacterUnitBase* unit = owner.Get();
  if (!unit) return;
  // Old handlers go first, so a second Follow(true) does not run each handler twice. Follow(false)
  // is just this removal.
  unit->OnPlayAnimation.RemoveOwner(this);
  unit->m_OnAlphaChanges.RemoveOwner(this);
  unit->m_OnLayerChange.RemoveOwner(this);
  if (!follow) return;
  unit->OnPlayAnimation.Add(this, [this](std::string name, bool loop) { PlayShieldAnimation(name, loop); });
  unit->m_OnAlphaChanges.Add(this, [this](engine::Color colour) { OnOwnerAlphaChange(colour); });
  unit->m_OnLayerChange.Add(this, [this](int layer) { OnOwnerChangeLayer(layer); });
}

// Just above the holder, on the holder's own layer.
void AtlasShieldController::ApplySorting() {
  CharacterUnitBase* unit = owner.Get();
  engine::ui::SortingGroup* group = sortingGp.Get();
  if (!unit || !group) return;
  group->sortingLayer = UnitLayerName(unit);
  // A unit at order 40 puts its shield at 41.
  group->sortingOrder = unit->SortOrder() + 1;
}

void AtlasShieldController::OnOwnerAlphaChange(const engine::Color& colour) {
  engine::Node* node = GetNode();
  if (!node) return;
  // The holder's whole colour is copied, not its alpha alone, so the shield takes on tints as well
  // as fades.
  for (auto* figure : node->GetComponentsInChildren<engine::SkeletonAnimation>(true)) figure->tint = colour;
  for (auto* emitter : node->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->tint = colour;
}

void AtlasShieldController::OnOwnerChangeLayer(int) {
  ApplySorting();
}

void AtlasShieldController::OnSkillEnd(QvActiveSkill*, UnitList&) {
  ApplySorting();
}

void AtlasShieldController::PlayShieldAnimation(const std::string& animeName, bool isLoop) {
  engine::SkeletonAnimation* figure = skl_anime.Get();
  engine::Node* node = GetNode();
  if (figure && node && node->ActiveInHierarchy() && figure->HasAnimation(animeName)) {
    // Searched from the back, so the last entry wins when a clip name is listed twice. An
    // animation without an entry plays with no sound.
    for (auto entry = audioClipAndNames.rbegin(); entry != audioClipAndNames.rend(); ++entry) {
      if (entry->ClipName != animeName) continue;
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SoundManager::LoadClip(entry->clip), 0, true);
      break;
    }
    figure->SetAnimation(animeName, isLoop);
  }
  // Scheduled even when the figure lacks the animation, since the order to match is the holder's
  // and not the figure's.
  engine::Scheduler::Main().Delay(this, kSortingSettle, [this] { ApplySorting(); }, true);
}

void AtlasShieldController::Dismiss() {
  // The flag stops SpawnShield from reusing this figure, and Follow(false) has to come before
  // "shield_off", or the holder's next animation could replace it.
  _dismissed = true;
  Follow(false);
  PlayShieldAnimation("shield_off", false);
  engine::Scheduler::Main().Delay(
      this, kCloseTime,
      [this] {
        if (engine::Node* node = GetNode()) node->SetActive(false);
      },
      true);
  if (GameEventSystem* bus = BusOf(owner.Get())) bus->UnregisterEvent(this);
}

// The caller may still be in the holder's list, so a list with it alone counts as empty, while any
// other shield keeps the figure up. If the holder is gone, the list is empty and the figure
// closes.
void AtlasShieldController::TryRemoveByShieldStatus(QvAtlasShieldStatus* caller) {
  CharacterUnitBase* unit = owner.Get();
  const auto shields = unit ? unit->GetQvStatusListWithType<QvAtlasShieldStatus>(BattleViewEnum::StatusType::Buff)
                            : std::vector<QvAtlasShieldStatus*>{};
  if (shields.empty() || (shields.size() == 1 && shields.front() == caller)) Dismiss();
}

// The holder's death closes the figure directly, whatever shield statuses it still has.
void AtlasShieldController::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* holder = owner.Get();
  if (unit && holder && unit->characterBattleId == holder->characterBattleId) Dismiss();
}

DEFINE_DESCRIPTION(QvAtlasShieldStatus)
DEFINE_DESCRIPTION(AtlasShieldController::AudioClipAndName)
DEFINE_DESCRIPTION(AtlasShieldController)
