/*
 * Turns the battle's events into heals, counter-strikes, a cleanse and a staged death for one
 * character. Passives read their numbers, load them into status actions and, in DriveSiblings,
 * hand them to the extra-action skills that they later queue with kit::CastExtra. A lethal blow
 * reaches passive4 first, which holds the death back until the queued extraAction2 has run and its
 * Finish ends the owner. The soul skill keeps one light through m_LightVFX, opened as its hit
 * effect plays and dismissed once DebuffLasts turns false or the owner dies; the light's
 * controller then runs its own animations and hides itself.
 */
#include "battle/characters/char_003/char_003.h"

#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Node.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

// The strike's constructor leaves its damageShareValue at -1, so this hand-over is what gives
// extra action 1 its real share.
void char_003_CorePassive::DriveSiblings() {
  kit::SetDamageShare(owner()->GetActiveSkill(SkillType::ExtraAction1), m_Dmg);
}

// Other units' heals arrive here as well, hence the caster check. A heal that fits its target's
// missing HP is not flagged as overheal and queues nothing.
void char_003_CorePassive::OnHeal(QvHealData& healData) {
  if (IsThisSkillDisable() || !IsOwner(healData.caster.Get()) || !healData.isHealOverHeal) return;
  kit::CastExtra(owner(), SkillType::ExtraAction1);
}

// Takes stacks from one debuff drawn at random. The chance is rolled before the caster is checked,
// so ChanceRoll is also called for heals that the owner did not cast.
void char_003_passive2::OnHeal(QvHealData& healData) {
  if (IsThisSkillDisable()) return;
  if (!kit::ChanceRoll(m_Chance) || !IsOwner(healData.caster.Get())) return;
  CharacterUnitBase* healed = healData.target.Get();
  auto* debuffs = healed ? healed->GetStatuses(StatusType::Debuff) : nullptr;
  // An empty list must stop here, because the index below is drawn from its size.
  if (!debuffs || debuffs->empty()) return;
  QvStatusBase* pick = (*debuffs)[kit::RandomIndex(static_cast<int>(debuffs->size()))].get();
  // There is no second draw: when the chosen debuff cannot be dispelled, this heal removes
  // nothing, even if another debuff on the unit could have been reduced.
  if (pick->isNotDispellable) return;
  pick->ReduceStack(m_StackRemove);
}

void char_003_passive4::ReadValues() {
  m_Dmg = Value(0);
  m_FinalDmgReduce = Value(1);
  m_FinalDmgResistReduce = Value(2);
  m_Duration = Count(3);
}

// Both actions share one duration but carry their own value, and both are set up with this passive
// as their source. The cast selects the passive-skill form of AdditionActionSetup; the active
// skills below pass themselves as QvActiveSkill instead.
void char_003_passive4::PrepareActions() {
  const std::pair<QvAddStatusAction*, float> actions[] = {
      {m_AddFinalDmgReduceAction.Get(), m_FinalDmgReduce},
      {m_AddFinalDmgResistReduceAction.Get(), m_FinalDmgResistReduce}};
  for (auto [action, value] : actions) {
    action->statusTurn = m_Duration;
    kit::SetStatusValue(action, value);
    action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  }
}

// The strike receives pointers to the same two action objects that PrepareActions loads, not
// copies, so whatever is set on them here is what the strike later applies.
void char_003_passive4::DriveSiblings() {
  if (auto* strike = dynamic_cast<char_003_extraAction2*>(owner()->GetActiveSkill(SkillType::ExtraAction2))) {
    strike->SetData(m_Dmg, m_FinalDmgReduce, m_FinalDmgResistReduce, m_Duration, m_AddFinalDmgReduceAction.Get(),
                    m_AddFinalDmgResistReduceAction.Get());
  }
}

// The flag is raised before anything else, so a second lethal moment, or an event raised again
// while this one is handled, passes through and the owner dies normally. DelayDead has to come
// before the strike is queued, as the owner must still be there to cast it. A death without a
// killer queues the strike with an empty target list.
void char_003_passive4::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) {
  if (!IsOwner(charUnit) || isCasted) return;
  isCasted = true;
  owner()->DelayDead();
  UnitList targets;
  if (killer) targets.emplace_back(killer);
  if (!kit::CastExtra(owner(), SkillType::ExtraAction2, targets)) {
    // A strike that cannot be queued must not leave its owner lingering at 0 HP.
    if (auto* strike = dynamic_cast<char_003_extraAction2*>(owner()->GetActiveSkill(SkillType::ExtraAction2))) {
      // Going through Finish also marks the strike as done, so a later OnSkillEnd or ForceEnd does
      // not end the owner a second time.
      strike->Finish();
    } else {
      // Without the expected strike skill nothing else would call Finish, so the delayed death is
      // carried out directly.
      owner()->ForceDead();
    }
  }
}

// The two actions already hold their turns and values from passive4; OnSkillEnd applies them as
// they are and does not read the numbers copied here.
void char_003_extraAction2::SetData(float damage, float finalDmgReduce, float finalDmgResistReduce, int duration,
                                    QvAddStatusAction* reduceAction, QvAddStatusAction* resistReduceAction) {
  kit::SetDamageShare(this, damage);
  m_FinalDmgReduce = finalDmgReduce;
  m_FinalDmgResistReduce = finalDmgResistReduce;
  m_Duration = duration;
  m_AddFinalDmgReduceAction = reduceAction;
  m_AddFinalDmgResistReduceAction = resistReduceAction;
}

// Skill ends of other units and of the owner's other skills are filtered out first. The statuses
// go out before Finish, which unregisters this skill and kills the owner from whose side the
// enemies are looked up.
void char_003_extraAction2::OnSkillEnd(QvActiveSkill* skill, UnitList& target) {
  if (!skill || skill->skillType != SkillType::ExtraAction2 || !IsOwner(skill->owner())) return;
  // One target with HP left is enough. An empty list counts as no survivor, so a strike without a
  // killer skips the statuses and goes straight to the owner's death.
  const bool survived =
      std::any_of(target.begin(), target.end(), [](const auto& unit) { return unit && unit->hp() > 0; });
  if (survived) {
    const UnitList enemies = kit::LivingOpponents(owner(), false);
    kit::ApplyStatus(m_AddFinalDmgReduceAction.Get(), enemies);
    kit::ApplyStatus(m_AddFinalDmgResistReduceAction.Get(), enemies);
  }
  Finish();
}

// A strike that is cut short must still release the owner from its delayed death. If OnSkillEnd
// has already done so, _finished turns this call into nothing.
void char_003_extraAction2::ForceEnd() {
  QvAttackSkill::ForceEnd();
  Finish();
}

// The flag is set before Unregister and ForceDead, so a call that comes back here from either of
// them returns at once. DeathHandled keeps an owner that died some other way from dying twice.
void char_003_extraAction2::Finish() {
  if (_finished) return;
  _finished = true;
  Unregister();
  if (CharacterUnitBase* unit = owner(); unit && !unit->DeathHandled()) unit->ForceDead();
}

// Gathers the status actions from the components on its own node, so the statuses to spread are
// chosen by what is attached there and not by named fields.
void char_003_passive4_extra::PrepareActions() {
  for (const auto& component : GetNode()->Components()) {
    auto* action = dynamic_cast<QvAddStatusAction*>(component.get());
    if (!action) continue;
    addStatusAction.emplace_back(action);
    action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  }
}

// Listening starts before the base cast, so a death caused while the cast is already running is
// still heard.
void char_003_passive4_extra::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  if (GameEventSystem* events = kit::BusOf(*this)) events->RegisterEvent(static_cast<ICharacterDeath*>(this));
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

// When one of the strike's targets dies, the living units of the team that targetTeamSide selects,
// seen from the owner's team, become the receivers. For another unit's death the list stays empty
// and the actions are applied to nobody.
void char_003_passive4_extra::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  addStatustargetList.clear();
  if (ListContains(*targetList, deadUnit)) {
    BattleManager* director = battleManagerOrNull();
    TeamController* side = director ? director->GetSkillTeam(targetTeamSide, owner()->team()) : nullptr;
    addStatustargetList = kit::LivingUnits(side, false);
  }
  for (const auto& action : addStatusAction) {
    if (!action) continue;
    action->freeSettingIndex = 1;
    kit::ApplyStatus(action.Get(), addStatustargetList);
  }
  if (GameEventSystem* events = kit::BusOf(*this)) events->UnregisterEvent(static_cast<ICharacterDeath*>(this));
}

// The base ending is awaited first, and only then does the owner die; killing it earlier would
// pull the caster away from a skill that is still winding down.
engine::Routine char_003_passive4_extra::SkillEnd(float delayEndTime) {
  addStatustargetList.clear();
  co_await QvAttackSkill::SkillEnd(delayEndTime);
  if (CharacterUnitBase* unit = owner(); unit && !unit->DeathHandled()) unit->ForceDead();
}

void char_003_rage::ReadValues() {
  m_AtkToHeal = Value(0);
  m_HpCheck = Value(1);
  m_ExtraTotalHeal = Value(2);
}

void char_003_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  // Loops over a copy, so events raised by a heal may change the shared list without disturbing
  // the iteration.
  for (const auto& target : UnitList(*targets)) {
    CharacterUnitBase* unit = target.Get();
    if (!unit) continue;
    float heal = m_AtkToHeal * owner()->GetAttack();
    // HP is read before this heal lands, and a unit exactly at the threshold gets the bonus. With
    // 1000 attack and the header's defaults, a unit at 60% HP is healed by 1000 * 1.2 = 1200, one
    // at 45% by 1200 * 1.3 = 1560.
    if (unit->curHpPercentage() <= m_HpCheck) heal *= 1 + m_ExtraTotalHeal;
    kit::Heal(owner(), unit, heal);
  }
}

void char_003_soulSkill::ReadValues() {
  m_CritDmgReduce = Value(0);
  m_Duration = Count(1);
  m_RageReduce = Value(2);
}

void char_003_soulSkill::PrepareActions() {
  m_AddReduceCritDmgAction->statusTurn = m_Duration;
  m_AddReduceCritDmgAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_003_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  kit::ApplyStatus(m_AddReduceCritDmgAction.Get(), *targets);
}

// A recast while a light still stands reuses it: Setup restarts its opening and no second node is
// made. Otherwise the light is created under the node of the first target's team, so it stands on
// the enemy side and not on a single unit.
void char_003_soulSkill::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!IsOwner(caster) || !IsOwnCast(skill)) return;
  if (engine::Node* light = m_LightVFX.Get()) {
    if (auto* control = light->GetComponent<Skill4_003_VFXController>()) control->Setup(owner());
    return;
  }
  BattleManager* director = battleManagerOrNull();
  VFXManager* effects = director ? director->vfxManager.Get() : nullptr;
  CharacterUnitBase* first = targetList->empty() ? nullptr : targetList->front().Get();
  if (!effects || !first || !first->team()) return;
  // The effect may be finished after this method has returned. The lambda therefore holds a Ref
  // and asks it for the skill again, instead of relying on a raw this.
  engine::Ref<char_003_soulSkill> self(this);
  VFXManager::WhenMade(effects->InstantiateVfx(owner()->characterBattleId, m_ApplyVFX, first->team()->GetNode(), true,
                                               owner()->IsSelfTeam(), true, false),
                       [self](engine::Node* made) {
                         char_003_soulSkill* skill = self.Get();
                         if (!made || !skill) return;
                         skill->m_LightVFX = made;
                         made->localPosition = {0, 0, 0};
                         // The quaternion is written with w first, so this is the identity: no
                         // rotation relative to the team's node.
                         made->localRotation = {1, 0, 0, 0};
                         if (auto* control = made->GetComponent<Skill4_003_VFXController>())
                           control->Setup(skill->owner());
                       });
}

// Only debuffs caused by a soul skill count; the same status from another kind of skill does not
// keep the light or the drain going. The IsRemoved test matters when this runs from
// OnStatusRemove, where the status that is just leaving may still be listed.
bool char_003_soulSkill::DebuffLasts() const {
  for (const auto& enemy : kit::LivingOpponents(owner(), true)) {
    for (QvStatusBase* status : enemy->GetStatuses(StatusEnum::ReduceCritDmg)) {
      if (status->statusType != StatusType::Debuff || status->IsRemoved()) continue;
      QvSkill* cause = status->causeSkill.Get();
      if (cause && cause->skillType == SkillType::SoulSkill) return true;
    }
  }
  return false;
}

// The drain hits all living opponents, not just the one who cast. With m_RageReduce at 100, an
// enemy holding 250 rage is set to 150. The scan in DebuffLasts comes last, after the cheap checks
// have dismissed unrelated casts.
void char_003_soulSkill::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (!skill || skill->skillClass != BattleViewEnum::SkillType::Rage) return;
  CharacterUnitBase* caster = skill->owner();
  if (!caster || !owner() || caster->team() == owner()->team() || !DebuffLasts()) return;
  for (const auto& enemy : kit::LivingOpponents(owner(), false)) {
    enemy->setRageValue(enemy->rageValue() - m_RageReduce);
  }
}

// The reference is dropped while the closing animation still plays, because the controller hides
// the node by itself. A later cast thus creates a new light instead of reviving one that is
// closing.
void char_003_soulSkill::CloseShield() {
  if (engine::Node* light = m_LightVFX.Get()) {
    if (auto* control = light->GetComponent<Skill4_003_VFXController>()) control->Dismiss();
  }
  m_LightVFX = nullptr;
}

// Testing the light first spares the walk over enemy statuses when there is nothing to close.
void char_003_soulSkill::CloseCheck() {
  if (m_LightVFX && !DebuffLasts()) CloseShield();
}

void char_003_soulSkill::OnStatusRemove(CharacterUnitBase*, QvStatusBase* status) {
  if (status && status->status == StatusEnum::ReduceCritDmg) CloseCheck();
}

// Another unit's death can take away the last holder of the debuff, so the light is checked again.
// On the owner's own death the skill stops listening and closes the light whether or not debuffs
// remain.
void char_003_soulSkill::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!IsOwner(charUnit)) {
    CloseCheck();
    return;
  }
  kit::UnregisterScript(*this);
  CloseShield();
}

// Runs for a fresh light and again for one that is reused. The owner is stored first, since
// FollowOwner and RefreshSorting do nothing without it, and m_IsClosing is cleared so that a later
// Dismiss takes effect.
void Skill4_003_VFXController::Setup(CharacterUnitBase* charUnit) {
  owner = charUnit;
  if (!charUnit) return;
  if (BattleManager* director = charUnit->gameSystem()) director->gameEvent->RegisterEvent(this);
  m_IsClosing = false;
  FollowOwner(true);
  RefreshSorting();
  Play("skill4_hit_open", false);
  // Without a front figure or its data the length is 0, and the loop follows without waiting for
  // an opening.
  const float openLength =
      m_FrontSkelet && m_FrontSkelet->Data() ? m_FrontSkelet->Data()->Duration("skill4_hit_open") : 0;
  StartRoutine(OpenThenLoop(openLength));
}

engine::Routine Skill4_003_VFXController::OpenThenLoop(float openLength) {
  co_await engine::Seconds{openLength};
  Play("skill4_hit", true);
}

// The front figure decides: if it is missing, inactive or lacks the animation, the back figure is
// left as it was and no sound plays. Sorting is refreshed in either case.
void Skill4_003_VFXController::Play(const std::string& name, bool loop) {
  engine::SkeletonAnimation* front = m_FrontSkelet.Get();
  if (front && GetNode()->ActiveInHierarchy() && front->HasAnimation(name)) {
    // Searched from the end, so of several entries with the same name the last one wins, and the
    // break keeps it to one sound.
    for (auto entry = audioClipAndNames.rbegin(); entry != audioClipAndNames.rend(); ++entry) {
      if (entry->ClipName != name) continue;
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SoundManager::LoadClip(entry->clip), 0, true);
      break;
    }
    front->ClearTracks();
    front->SetAnimation(name, loop);
    if (engine::SkeletonAnimation* back = m_BackSkelet.Get()) {
      back->ClearTracks();
      // The back figure uses its own variant of the name, for example "skill4_hit_open_behind" for
      // "skill4_hit_open". If it has none, its tracks stay cleared.
      if (back->HasAnimation(name + "_behind")) back->SetAnimation(name + "_behind", loop);
    }
  }
  RefreshSorting();
}

void Skill4_003_VFXController::RefreshSorting() {
  CharacterUnitBase* unit = owner.Get();
  if (!unit) return;
  // One above the owner's order, so with the owner at 12 the light's figures and particles are
  // drawn at 13.
  const int order = unit->SortOrder() + 1;
  for (auto* figure : GetNode()->GetComponentsInChildren<engine::SkeletonAnimation>(true)) figure->sortingOrder = order;
  for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->sortingOrder = order;
}

// The light takes its owner's colour, so it fades as the owner fades.
void Skill4_003_VFXController::TakeColour(const engine::Color& colour) {
  for (auto* figure : GetNode()->GetComponentsInChildren<engine::SkeletonAnimation>(true)) figure->tint = colour;
  for (auto* emitter : GetNode()->GetComponentsInChildren<engine::ParticleEmitter>(true)) emitter->tint = colour;
}

// Old handlers are removed even when following starts, so repeated Setup calls leave one pair and
// not several. The handlers capture this, which is why they must be taken off under the same key
// when the light closes.
void Skill4_003_VFXController::FollowOwner(bool follow) {
  CharacterUnitBase* unit = owner.Get();
  if (!unit) return;
  unit->m_OnLayerChange.RemoveOwner(this);
  unit->m_OnAlphaChanges.RemoveOwner(this);
  if (!follow) return;
  unit->m_OnLayerChange.Add(this, [this](int) { RefreshSorting(); });
  unit->m_OnAlphaChanges.Add(this, [this](engine::Color colour) { TakeColour(colour); });
  // The handlers report only later changes, so the current colour is taken over once by hand.
  TakeColour(unit->SpineColor());
}

void Skill4_003_VFXController::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (kit::SameUnit(charUnit, owner.Get())) Dismiss();
}

// On the owner's death both the soul skill and this controller's own handler may ask for the
// closing; the flag lets the first request through and drops the second.
void Skill4_003_VFXController::Dismiss() {
  if (m_IsClosing) return;
  m_IsClosing = true;
  FollowOwner(false);
  Play("skill4_hit_close", false);
  const float closeLength =
      m_FrontSkelet && m_FrontSkelet->Data() ? m_FrontSkelet->Data()->Duration("skill4_hit_close") : 0;
  StartRoutine(CloseThenHide(closeLength));
}

// The event registration is kept until the closing animation is over, so skill ends still refresh
// the sorting meanwhile. Afterwards the node is hidden, not destroyed.
engine::Routine Skill4_003_VFXController::CloseThenHide(float closeLength) {
  co_await engine::RealSeconds{closeLength};
  if (CharacterUnitBase* unit = owner.Get()) {
    if (BattleManager* director = unit->gameSystem()) director->gameEvent->UnregisterEvent(this);
  }
  GetNode()->SetActive(false);
}

void char_003_affiliation::PrepareActions() {
  skillVFX = GetNode()->GetComponent<QvSkillVfxContent>();
}

// The rage is granted before the effect's checks, so a missing effect or director does not cost
// the owner its 200. The spawned node is kept so that OnEndRound can hide it.
void char_003_affiliation::OnBattleStart() {
  owner()->AddRageValue(200, true);
  QvSkillVfxContent* content = skillVFX.Get();
  BattleManager* director = battleManagerOrNull();
  TeamController* opposite = kit::OpposingSide(owner());
  if (!content || !director || !director->vfxManager || !opposite) return;
  engine::Ref<char_003_affiliation> self(this);
  kit::SpawnSkillEffect(*this, content->vfxName, content->isParent, opposite->GetNode(), [self](engine::Node* made) {
    char_003_affiliation* skill = self.Get();
    if (!skill) return;
    skill->skillVFXObj = made;
    kit::MatchSorting(made, skill->owner());
  });
}

// Returns true only when a rage attack from the owner's own side has charged its living allies 100
// rage; enemy attacks and other skill classes leave rage alone and return false.
bool char_003_affiliation::OnAttackEndBefore(QvAttackSkill* atkSkill) {
  if (!atkSkill || atkSkill->skillClass != BattleViewEnum::SkillType::Rage) return false;
  CharacterUnitBase* caster = atkSkill->owner();
  if (!caster || caster->team() != owner()->team()) return false;
  for (const auto& ally : kit::LivingAllies(owner(), true)) ally->AddRageValue(-100, true);
  return true;
}

// With skillRound at 2, the first round's end lowers it to 1 and returns; the second brings it to
// 0, hides the effect and takes the skill out of the battle.
void char_003_affiliation::OnEndRound() {
  if (--skillRound > 0) return;
  if (engine::Node* effect = skillVFXObj.Get()) effect->SetActive(false);
  LeaveBattle();
}

DEFINE_DESCRIPTION(char_003_CorePassive)
DEFINE_DESCRIPTION(char_003_extraAction1)
DEFINE_DESCRIPTION(char_003_passive2)
DEFINE_DESCRIPTION(char_003_passive3)
DEFINE_DESCRIPTION(char_003_passive4)
DEFINE_DESCRIPTION(char_003_extraAction2)
DEFINE_DESCRIPTION(char_003_passive4_extra)
DEFINE_DESCRIPTION(char_003_rage)
DEFINE_DESCRIPTION(Skill4_003_VFXController::AudioClipAndName)
DEFINE_DESCRIPTION(Skill4_003_VFXController)
DEFINE_DESCRIPTION(char_003_soulSkill)
DEFINE_DESCRIPTION(char_003_affiliation)
