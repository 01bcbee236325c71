/*
 * Rewards the owner for being faster than its opponents and for dodging. Damage from a slower
 * attacker wakes the shadow and grants Dodge; a successful dodge casts an extra action that calls
 * back into the second passive, which counts it and turns the count into critical chance. The end
 * of a basic attack sends another extra action at the slower targets. The shadow is spawned once
 * by the core passive, follows the owner's animation event, and plays while shouldPlay is set. The
 * extra actions look up their sibling passives by slot, so those slots must hold the expected
 * types.
 */
#include "battle/characters/char_158/char_158.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/WorldSorting.h"

void char_158_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  m_RemoveSoulChance = Value(1);
  m_SoulRemoveCount = Count(2);
  m_ExtraDmg = Value(3);
}

float char_158_soulSkill::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  const float origin = kit::TermDamage(*this, target, dmgData);
  dmgData.originDamage = origin;
  // The soul points are read before the removal below, so taking a target's last point does not
  // strengthen this same hit. With 0.4 extra, an origin of 100 becomes 140 on a target with none.
  dmgData.finalReceiveDamage = target->SoulValue() < 1 ? origin * (1 + m_ExtraDmg) : origin;
  if (kit::ChanceRoll(m_RemoveSoulChance)) target->AddSoulValue(-m_SoulRemoveCount);
  return static_cast<float>(owner()->GetFinalDamage(target, dmgData));
}

void char_158_passive2::ReadValues() {
  critRateGain = Value(0);
  maxCritRateGain = Value(1);
  rageGain = Value(2);
}

void char_158_passive2::OnDodgeSuccess(QvDamageData& damageData) {
  // The reward is not given here: the extra action calls BuffOnDodge when it is cast, and that is
  // where a disabled passive is caught.
  if (IsOwner(damageData.target.Get())) kit::CastExtra(owner(), SkillType::ExtraAction2, {owner()});
}

void char_158_passive2::BuffOnDodge() {
  ++dodgeCount;
  owner()->AddRageValue(rageGain, true);
}

float char_158_passive2::GetModifyValue(ModifierKind kind) {
  if (IsThisSkillDisable() || kind != ModifierKind::CritChanceContant) return 0;
  // dodgeCount itself has no cap; the sum is capped here. At 0.08 per dodge, three give 0.24, five
  // reach the 0.4 limit and a sixth adds nothing.
  return std::clamp(critRateGain * static_cast<float>(dodgeCount), 0.0f, maxCritRateGain);
}

void char_158_passive4::OnSkillEnd(QvActiveSkill* skill, UnitList& target) {
  // The check for the basic attack also keeps the follow-up's own end from starting another
  // follow-up.
  if (!skill || !IsOwner(skill->owner()) || skill->skillType != SkillType::BasicAttack || IsThisSkillDisable()) return;
  // A copy: later listeners of the same cast end still see all its targets.
  UnitList slower(target);
  const int speed = owner()->GetSpeed();
  // Equal speed does not count as slower: for an owner at 200, a target at 199 stays and one at
  // 200 is dropped. Empty references go too.
  std::erase_if(slower, [speed](const auto& unit) { return !unit || unit->GetSpeed() >= speed; });
  if (!slower.empty()) kit::CastExtra(owner(), SkillType::ExtraAction3, slower);
}

void char_158_corePassive::ReadValues() {
  dodgeChance = Value(0);
}

void char_158_corePassive::PrepareActions() {
  addDodgeAction->freeSetting = true;
  addDodgeAction->statusValueSetting = {dodgeChance};
  addDodgeAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_158_corePassive::DriveSiblings() {
  BattleManager* director = battleManagerOrNull();
  if (!director || !director->vfxManager) return;
  // The callback holds a reference instead of a bare pointer and tests it, since the passive may
  // be gone by the time the effect is made.
  engine::Ref<char_158_corePassive> self(this);
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(owner()->characterBattleId, ShadowTemplateName,
                                                            owner()->GetNode(), true, false, true, false),
                       [self](engine::Node* made) {
                         char_158_corePassive* passive = self.Get();
                         if (!made || !passive) return;
                         passive->SpawnedShadowObject = made;
                         if (auto* shadow = made->GetComponent<VFX_158_DefendShadowController>())
                           shadow->Setup(passive->owner());
                       });
}

void char_158_corePassive::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* attacker = damageData.atkSrc.Get();
  // The attacker must be strictly slower and the hit must have done damage.
  if (!IsOwner(damageData.target.Get()) || !attacker || attacker->GetSpeed() >= owner()->GetSpeed() ||
      damageData.finalReceiveDamage <= 0)
    return;
  if (engine::Node* shadow = SpawnedShadowObject.Get()) {
    // Setting shouldPlay arms the shadow for the owner's "defend" animation; the next skill end
    // disarms it.
    shadow->SetActive(true);
    if (auto* control = shadow->GetComponent<VFX_158_DefendShadowController>()) control->shouldPlay = true;
  }
  // Outside the shadow block, so Dodge does not depend on the effect having been spawned.
  GainDodge();
}

void char_158_corePassive::GainDodge() {
  if (!IsThisSkillDisable()) kit::ApplyStatus(addDodgeAction.Get(), owner());
}

void KitPassiveCall::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The passive's step comes first because its result decides whether the cast goes on.
  if (!CallPassive()) {
    // Without its passive the cast ends here; it must not also run.
    ForceEnd();
    return;
  }
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

bool char_158_extraAction1::CallPassive() {
  auto* core = dynamic_cast<char_158_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  // GainDodge makes the same check but returns nothing, so it is repeated here to tell SkillActive
  // to end the cast.
  if (!core || core->IsThisSkillDisable()) return false;
  core->GainDodge();
  return true;
}

bool char_158_extraAction2::CallPassive() {
  auto* second = dynamic_cast<char_158_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2));
  if (!second || second->IsThisSkillDisable()) return false;
  second->BuffOnDodge();
  return true;
}

bool char_200158_extraAction2::CallPassive() {
  // The variant's own passive derives from char_158_passive2, so this cast finds it.
  auto* second = dynamic_cast<char_158_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2));
  if (!second || second->IsThisSkillDisable()) return false;
  second->BuffOnDodge();
  return true;
}

void char_158_extraAction3::OnSkillEnd(QvActiveSkill*, UnitList&) {
  auto* fourth = dynamic_cast<char_158_passive4*>(owner()->GetPassiveSkill(SkillType::Passive4));
  // Refreshed at skill ends, whichever skill it was. With the passive missing or disabled, the
  // last share set stays.
  if (fourth && !fourth->IsThisSkillDisable()) kit::SetDamageShare(this, fourth->GetExtraDamage());
}

void VFX_158_DefendShadowController::Setup(CharacterUnitBase* charUnit) {
  owner = charUnit;
  if (!charUnit) return;
  engine::Node* node = GetNode();
  // Mirrors the shadow for the enemy side.
  node->localScale.x = charUnit->IsSelfTeam() ? 1 : -1;
  // Registered under this component, the key Dismiss uses to remove it. The lambda holds a bare
  // pointer, so it must not outlive the component.
  charUnit->OnPlayAnimation.Add(this, [this](std::string name, bool loop) { PlayAnimation(name, loop); });
  if (BattleManager* director = charUnit->gameSystem()) director->gameEvent->RegisterEvent(this);
  engine::Node* anchor =
      VFXAnchorsPoint == BattleViewEnum::VFXAnchors::Root ? charUnit->GetNode() : kit::CentrePoint(charUnit);
  // Position and rotation are reset after parenting, so they are relative to the anchor and the
  // shadow sits exactly on it.
  node->SetParent(anchor, false);
  node->localPosition = {0, 0, 0};
  node->localRotation = {1, 0, 0, 0};
  ApplySorting();
}

void VFX_158_DefendShadowController::ApplySorting() {
  CharacterUnitBase* unit = owner.Get();
  engine::ui::SortingGroup* group = sortingGp.Get();
  if (!unit || !group) return;
  group->sortingLayer = UnitLayerName(unit);
  // With the unit at order 10 the shadow gets 11 and draws just in front of it.
  group->sortingOrder = unit->SortOrder() + 1;
}

void VFX_158_DefendShadowController::PlayAnimation(const std::string& animeName, bool isLoop) {
  // shouldPlay is not cleared here, so a second "defend" before the next skill end is answered as
  // well.
  if (animeName != "defend" || !shouldPlay) return;
  // Searched from the back: if the name is listed twice, the later entry wins, and the break keeps
  // it to one sound.
  for (auto entry = audioClipAndNames.rbegin(); entry != audioClipAndNames.rend(); ++entry) {
    if (entry->ClipName == "defend") {
      kit::PlaySound(entry->clip, GetNode());
      break;
    }
  }
  if (engine::SkeletonAnimation* figure = skl_anime.Get()) figure->SetAnimation("defendB", isLoop);
  // Applied again because the owner's layer or order may have changed since Setup.
  ApplySorting();
}

void VFX_158_DefendShadowController::Dismiss() {
  // Undoes both registrations made in Setup, so a dismissed shadow no longer hears animations or
  // battle events. The node is switched off, not destroyed.
  if (CharacterUnitBase* unit = owner.Get()) {
    unit->OnPlayAnimation.RemoveOwner(this);
    if (BattleManager* director = unit->gameSystem()) director->gameEvent->UnregisterEvent(this);
  }
  GetNode()->SetActive(false);
}

void KitOpeningStatus::PrepareActions() {
  addResistControlAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void KitOpeningStatus::Grant() {
  // An enemy does not yet exist when the battle starts: it is granted at its first wave instead.
  if (_granted) return;
  // Set before the status is applied, so a battle or wave start raised during that call cannot
  // grant it twice.
  _granted = true;
  kit::ApplyStatus(addResistControlAction.Get(), owner());
}

DEFINE_DESCRIPTION(char_158_basicAttack)
DEFINE_DESCRIPTION(char_158_rage)
DEFINE_DESCRIPTION(char_158_soulSkill)
DEFINE_DESCRIPTION(char_158_passive2)
DEFINE_DESCRIPTION(char_158_passive3)
DEFINE_DESCRIPTION(char_158_passive4)
DEFINE_DESCRIPTION(char_158_corePassive)
DEFINE_DESCRIPTION(KitPassiveCall)
DEFINE_DESCRIPTION(char_158_extraAction1)
DEFINE_DESCRIPTION(char_158_extraAction2)
DEFINE_DESCRIPTION(char_158_extraAction3)
DEFINE_DESCRIPTION(VFX_158_DefendShadowController::AudioClipAndName)
DEFINE_DESCRIPTION(VFX_158_DefendShadowController)
DEFINE_DESCRIPTION(KitOpeningStatus)
DEFINE_DESCRIPTION(char_200158_basicAttack)
DEFINE_DESCRIPTION(char_200158_rage)
DEFINE_DESCRIPTION(char_200158_soulSkill)
DEFINE_DESCRIPTION(char_200158_passive2)
DEFINE_DESCRIPTION(char_200158_passive3)
DEFINE_DESCRIPTION(char_200158_corePassive)
DEFINE_DESCRIPTION(char_200158_extraAction2)
DEFINE_DESCRIPTION(char_200158_passive4)
DEFINE_DESCRIPTION(char_100158_basicAttack)
DEFINE_DESCRIPTION(char_100158_rage)
DEFINE_DESCRIPTION(char_100158_soulSkill)
DEFINE_DESCRIPTION(char_100158_passive3)
DEFINE_DESCRIPTION(char_100158_passive4)
