/*
 * Handles the battle behaviour of one unit's skills and of the shield effect tied to them. The
 * passives register as event listeners during setup and then act from damage and attack callbacks;
 * the core passive gathers damage over an attack and settles it when the attack ends. The rage
 * skill spawns the shield effect at setup and later sizes a shield status from the damage its cast
 * dealt. The effect keeps its own open and dismissed flags, driven by attack end, armour, shield
 * break and death events, and their order matters when it closes.
 */
#include "battle/characters/char_999/char_999.h"

#include <algorithm>
#include <functional>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"

namespace kit {
// The level is used directly as a zero-based index and held inside the list: with five entries,
// level 2 reads the third and level 7 reads the fifth. An empty list gives 0, which callers here
// treat as a share of nothing.
float AtLevel(const std::vector<float>& byLevel, int level) {
  if (byLevel.empty()) return 0;
  return byLevel[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(byLevel.size()) - 1))];
}
}  // namespace kit

void char_999_CorePassive::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  kit::RegisterScript(*this);
}

// Moves part of an ally's hit into a running total by shrinking the record in place. With a share
// of 0.3, a hit of 1000 leaves 700 for the ally and adds 300 to the total.
void char_999_CorePassive::OnDamageBefore(QvDamageData& dmgData) {
  auto* attack = dynamic_cast<QvAttackSkill*>(dmgData.skill.Get());
  CharacterUnitBase* target = dmgData.target.Get();
  // The owner's own hits stay whole, and a record that already carries transferDamage is left
  // alone, so moved damage is not moved a second time. Damage from a skill that is not an attack
  // is skipped because the share depends on how the attack selects its targets.
  if (!dmgData.skill || !target || target->team() != owner()->team() || owner()->armor() <= 0 ||
      kit::SameUnit(target, owner()) || dmgData.finalReceiveDamage <= 0 || dmgData.transferDamage > 0 || !attack)
    return;
  const bool single = attack->targetSelection == BattleViewEnum::TargetSelection::Single;
  const float share = kit::AtLevel(single ? singleTransferDmgP : aoeTransferDmgP, skillLevel());
  const float taken = dmgData.finalReceiveDamage * share;
  dmgData.finalReceiveDamage -= taken;
  totalTransferredDmg += taken;
  dmgData.AddModiyContent("Damage transfered : {0}, finalReceiveDamage : {1}", taken, dmgData.finalReceiveDamage);
}

// Settles the total from several hits as one record against the owner. Armour is not tested again
// here, so damage taken over earlier in the attack is still suffered if the armour has since gone.
void char_999_CorePassive::OnAttackEnd(QvAttackSkill*) {
  if (totalTransferredDmg <= 0) return;
  auto record = std::make_shared<QvDamageData>();
  record->recordDisplayName = "999 Transfer Damage";
  record->atkSrc = owner();
  record->target = owner();
  record->hitType = BattleViewEnum::HitType::Normal;
  record->transferDamage = totalTransferredDmg;
  owner()->ReceiveDamage(record, false);
  owner()->PlayHurtAnimation();
  owner()->CheckDead(owner());
  // Clearing the total keeps the next attack's end from charging the same damage again.
  totalTransferredDmg = 0;
}

void char_999_Passive2::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  if (!triggerHpP.empty())
    currentTriggerHpP =
        triggerHpP[static_cast<size_t>(std::clamp(_skillLevel, 0, static_cast<int>(triggerHpP.size()) - 1))];
  // Highest first, so a falling HP share spends the thresholds from the top down whatever order
  // the template lists them in.
  std::sort(currentTriggerHpP.vals.begin(), currentTriggerHpP.vals.end(), std::greater<>());
  kit::RegisterScript(*this);
}

// Spends at most one threshold per damage event. With 0.6, 0.4 and 0.2, a hit that leaves the HP
// share at 0.3 spends 0.6; the next hit at that share spends 0.4, while 0.2 stays unspent.
void char_999_Passive2::OnDamageAfter(QvDamageData& damageData) {
  // While the rage-blocking debuff is on the owner nothing is marked as spent, so a threshold
  // passed in that time can still fire on a later hit.
  if (!kit::SameUnit(damageData.target.Get(), owner()) ||
      owner()->HasQvStatus<QvDeactivateRageStatus>(BattleViewEnum::StatusType::Debuff))
    return;
  const float share = owner()->curHpPercentage();
  for (float threshold : currentTriggerHpP.vals) {
    if (threshold < share) continue;
    if (canTriggerEachOnceOnly) {
      // Spent thresholds are matched by value, so equal entries in the list count as one.
      if (std::find(triggeredHpP.begin(), triggeredHpP.end(), threshold) != triggeredHpP.end()) continue;
      triggeredHpP.push_back(threshold);
    }
    // The soul point comes first, and the rage is asked for only when it can be cast: a refused
    // rage cast would otherwise spend the threshold and block the soul gain.
    owner()->AddSoulValue(1);
    if (owner()->GetCanUseRageSkill()) owner()->team()->TryCastRageSkill(owner());
    return;
  }
}

void char_999_Passive4::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  kit::RegisterScript(*this);
}

// The hit must be strictly greater than the share of maximum HP: at 0.7 and 10000 HP, 7000 does
// nothing and 7001 triggers. The gain goes to the rage value, despite the name of the field it
// comes from.
void char_999_Passive4::OnDamageAfter(QvDamageData& damageData) {
  if (kit::SameUnit(damageData.target.Get(), owner()) &&
      damageData.finalReceiveDamage > owner()->GetHpMax() * kit::AtLevel(dmgP, skillLevel()))
    owner()->AddRageValue(static_cast<float>(soulPointGain), true);
}

void char_999_Rage::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvAttackSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  QvSkillVfxContent* content = shieldVfxContent.Get();
  if (!content) return;
  // The callback may outlive this call, so it holds references it can test instead of raw pointers
  // to the skill, unit and content.
  engine::Ref<char_999_Rage> self(this);
  engine::Ref<CharacterUnitBase> unit(owner);
  engine::Ref<QvSkillVfxContent> entry(content);
  kit::SpawnSkillEffect(*this, content->vfxName, content->isParent, owner->GetNode(),
                        [self, unit, entry](engine::Node* made) {
                          char_999_Rage* skill = self.Get();
                          // The spawn helper passes null when it has no effect to make, and then
                          // the shield reference stays as it was.
                          if (!made || !skill || !unit) return;
                          skill->shield = made->GetComponent<char_999_Shield>();
                          if (skill->shield) skill->shield->ShieldSetUp(unit.Get());
                          if (auto* control = made->GetComponent<VFXControl>(); control && entry)
                            control->SetVFXLayer(skill, entry.Get());
                        });
}

// The base cast runs first because the shield is sized from the damage records read after it.
// Records of 400 and 600 with a share of 0.5 give a status value of 500.
void char_999_Rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
  float dealt = 0;
  for (const auto& record : GetAllDamageData()) dealt += record->finalReceiveDamage;
  if (QvAddStatusAction* action = addShildAction.Get()) {
    // Only the first value is replaced; the slot is created if the list is empty, and later values
    // are kept.
    if (action->statusValueSetting.empty()) action->statusValueSetting.push_back(0);
    action->statusValueSetting[0] = dealt * kit::AtLevel(shieldBuffP, skillLevel());
  }
}

// Flat terms are summed and multiplier terms are added to a base of 1: flat 300 and 200 with a
// multiplier term of 0.5 give 500 * 1.5 = 750. The armour bonus is then applied before the unit
// computes the final damage.
float char_999_SoulSkill::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  float sum = 0, multiplier = 1;
  for (const auto& term : valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    CharacterUnitBase* base = GetValueBaseUnit(value, target);
    (value->isMulti ? multiplier : sum) += value->GetValue(base);
    dmgCtx.AddModiyContent("{4} BaseOn {0} {1}: Damage : {2}  Scale {3}", base ? base->characterName() : "",
                           EnumText(value->refValueType), sum, multiplier, SkillName());
  }
  // A multiplier pushed below zero counts as zero, so it cannot turn the damage negative.
  float damage = sum * std::max(0.0f, multiplier);
  CharacterUnitBase* unit = owner();
  if (unit->armor() > 0) {
    // With the default fields, 5% armour gives 0.05 / 0.01 * 0.1 = 0.5, turning 750 into 1125. The
    // cap of 1 is reached at 10% armour, and more armour adds nothing.
    const float bonus =
        std::min(maxAdditionAttackVal, unit->armor() / unit->maxArmor() / perArmor * multiplierPerArmorP);
    dmgCtx.AddModiyContent("Origin Damage : {0}, Processed armorP : {1}, Modified Damager : {2}", damage, bonus,
                           damage * (1 + bonus));
    damage *= 1 + bonus;
  }
  dmgCtx.originDamage = damage;
  dmgCtx.finalReceiveDamage = damage;
  return static_cast<float>(unit->GetFinalDamage(target, dmgCtx));
}

void char_999_Shield::ShieldSetUp(CharacterUnitBase* charUnit) {
  owner = charUnit;
  if (!charUnit) return;
  // The subscription is keyed by this component, which is how Dismiss can remove it later.
  charUnit->OnPlayAnimation.Add(this, [this](std::string name, bool loop) { PlayShieldAnimation(name, loop); });
  if (BattleManager* director = charUnit->gameSystem()) director->gameEvent->RegisterEvent(this);
  dissmissed = false;
}

void char_999_Shield::OnAttackEnd(QvAttackSkill* atkSkill) {
  CharacterUnitBase* unit = owner.Get();
  if (!atkSkill || !unit || !kit::SameUnit(atkSkill->owner(), unit)) return;
  // The animation name for the unit's effect group wins over the skill's general one, so the
  // trigger is compared with the name that applies to this unit.
  const auto* set = atkSkill->animNameDictionary.Find(unit->vfxGroup);
  const std::string& name = set ? set->animName : atkSkill->animName;
  if (name != triggerAnimationName) return;
  engine::SkeletonAnimation* figure = skl_anime.Get();
  // Dismiss switches this node off after its delay, so it has to be switched on again before the
  // opening animation.
  if (figure && !figure->GetNode()->ActiveInHierarchy()) figure->GetNode()->SetActive(true);
  shieldEnabled = true;
  dissmissed = false;
  if (figure && figure->HasAnimation(openShieldAnimationName)) figure->SetAnimation(openShieldAnimationName, false);
}

// Does nothing until the shield has been opened. The effect layer is set again on each call, and
// an animation the shield figure lacks is ignored, leaving the current one in place.
void char_999_Shield::PlayShieldAnimation(const std::string& animeName, bool isLoop) {
  if (!shieldEnabled) return;
  CharacterUnitBase* unit = owner.Get();
  QvActiveSkill* rage = unit ? unit->GetActiveSkill(kit::SkillType::Rage) : nullptr;
  if (VFXControl* control = vfxControl.Get(); control && rage)
    control->SetVFXLayer(rage, rage->GetNode()->GetComponentInChildren<QvSkillVfxContent>(true));
  engine::SkeletonAnimation* figure = skl_anime.Get();
  if (figure && figure->HasAnimation(animeName)) figure->SetAnimation(animeName, isLoop);
}

void char_999_Shield::OnArmorUpdate(CharacterUnitBase* target, float armor) {
  if (kit::SameUnit(target, owner.Get()) && armor <= 0) Dismiss();
}

void char_999_Shield::OnShieldBreak(QvShieldStatus* shieldStatus) {
  CharacterUnitBase* unit = owner.Get();
  // Taking the armour away below raises this event again while the broken shield is still listed.
  if (_breaking || !shieldStatus || !unit || !kit::SameUnit(shieldStatus->Holder(), unit)) return;
  _breaking = true;
  // A broken shield takes all remaining armour with it. If the armour event already dismissed the
  // effect, the call below returns at once.
  if (unit->armor() > 0) unit->ReduceArmor(unit->armor());
  Dismiss();
  _breaking = false;
}

void char_999_Shield::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (kit::SameUnit(deadUnit, owner.Get())) Dismiss();
}

// Closes the effect once per opening. Unsubscribing comes first so that the owner's next animation
// cannot replace the closing one, and shieldEnabled is cleared last because PlayShieldAnimation
// refuses to play without it.
void char_999_Shield::Dismiss() {
  if (dissmissed) return;
  if (CharacterUnitBase* unit = owner.Get()) unit->OnPlayAnimation.RemoveOwner(this);
  PlayShieldAnimation(dismissAnimationName, false);
  // The delay leaves time for the closing animation, and the figure may be destroyed meanwhile, so
  // the callback checks a reference.
  engine::Ref<engine::SkeletonAnimation> figure = skl_anime;
  engine::Scheduler::Main().Delay(
      this, 1.0,
      [figure] {
        if (engine::SkeletonAnimation* live = figure.Get()) live->GetNode()->SetActive(false);
      },
      true);
  dissmissed = true;
  shieldEnabled = false;
}

// Takes the listener off the bus so that no event reaches a destroyed component. The battle
// manager is looked up globally, which works even when the owner is already gone.
void char_999_Shield::OnDestroy() {
  if (BattleManager* director = BattleManager::instance(); director && director->gameEvent)
    director->gameEvent->UnregisterEvent(this);
}

DEFINE_DESCRIPTION(char_999_CorePassive)
DEFINE_DESCRIPTION(char_999_Passive2::Data)
DEFINE_DESCRIPTION(char_999_Passive2)
DEFINE_DESCRIPTION(char_999_Passive4)
DEFINE_DESCRIPTION(char_999_Rage)
DEFINE_DESCRIPTION(char_999_SoulSkill)
DEFINE_DESCRIPTION(char_999_Shield)
