/*
 * Heals targets, weakens the healing that struck units receive and turns heals into attack. The
 * rage, the soul skill and the emergency heal share one path: SkillActive stores the targets and
 * starts listening for damage keys, a key from that same skill calls AtDamageKey on the stored
 * targets, and SkillEnd stops listening. Damage to a teammate can make passive 2 cast the
 * emergency heal, which asks that passive for its amount when the key arrives. Heals cast by the
 * owner return as events to passive 4, which counts them.
 */
#include "battle/characters/char_005/char_005.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"

engine::Routine char_005_basicAttack::SkillEnd(float delayEndTime) {
  owner()->vfxGroup = BattleViewEnum::VfxGroup::Default;
  co_await QvAttackSkill::SkillEnd(delayEndTime);
}

void char_005_corePassive::ReadValues() {
  m_DebuffChance = Value(0);
  m_HealGetReduce = Value(1);
  m_DebuffDuration = Count(2);
}

// Uses the numbers ReadValues has stored, so the values must be read first.
void char_005_corePassive::PrepareActions() {
  kit::SetStatusValue(m_DebuffAction.Get(), m_HealGetReduce);
  m_DebuffAction->statusTurn = m_DebuffDuration;
  m_DebuffAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

// Only the owner's basic attack counts. Each target gets its own roll, and the loop runs over a
// copy so that changes to the caller's list cannot disturb it.
void char_005_corePassive::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  if (IsThisSkillDisable() || !skill || skill->skillType != SkillType::BasicAttack || !IsOwner(skill->owner())) return;
  for (const auto& unit : UnitList(target)) {
    if (kit::ChanceRoll(m_DebuffChance)) kit::ApplyStatus(m_DebuffAction.Get(), unit.Get());
  }
}

void KitHealAtDamageKey::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // Copied before the pointer is moved into the base call below; a null list becomes an empty one
  // and no key heals anybody.
  _targets = targets ? *targets : UnitList{};
  if (GameEventSystem* events = kit::BusOf(*this)) events->RegisterEvent(static_cast<IShowDamageText*>(this));
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void KitHealAtDamageKey::OnShowDamageText(CharacterUnitBase*, QvActiveSkill* skill) {
  // The event arrives for other skills' damage keys too; only this skill's own keys may heal.
  if (skill != this) return;
  for (const auto& target : UnitList(_targets)) {
    if (CharacterUnitBase* unit = target.Get()) AtDamageKey(unit);
  }
}

engine::Routine KitHealAtDamageKey::SkillEnd(float delayEndTime) {
  // Pairs with the registration in SkillActive and comes before the wait, so keys shown during the
  // base ending no longer heal.
  if (GameEventSystem* events = kit::BusOf(*this)) events->UnregisterEvent(static_cast<IShowDamageText*>(this));
  co_await QvActiveSkill::SkillEnd(delayEndTime);
}

void char_005_extraAction1::AtDamageKey(CharacterUnitBase* target) {
  // The amount is worked out as the heal lands, from the attack at that moment; without the
  // passive it is 0.
  const auto* passive = owner()->GetPassiveSkill<char_005_passive2>();
  kit::Heal(owner(), target, passive ? passive->GetHealAmount() : 0);
}

void char_005_passive2::ReadValues() {
  healthThreshold = Value(0);
  m_AtkToHeal = Value(1);
  maxHealCountPerTurn = Count(2);
}

float char_005_passive2::GetHealAmount() const {
  return m_AtkToHeal * owner()->GetAttack();
}

void char_005_passive2::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* target = damageData.target.Get();
  CharacterUnitBase* attacker = damageData.atkSrc.Get();
  engine::Log::Info("[char_005_passive2] OnDamageAfter: " + (target ? target->characterName() : std::string()) +
                    " is being attacked by " + (attacker ? attacker->characterName() : std::string()));
  // The owner's own wounds do not count, and the round's allowance is refilled by OnEndRound.
  if (!target || target->team() != owner()->team() || IsOwner(target) || IsThisSkillDisable() ||
      _triggeredCountInTurn >= maxHealCountPerTurn)
    return;
  // The limit is inclusive: with a threshold of 0.3, a teammate at exactly 0.3 is healed.
  if (target->curHpPercentage() > healthThreshold) return;
  owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, NewUnitList({target}), true, false, false);
  ++_triggeredCountInTurn;
}

void char_005_passive4::ReadValues() {
  atkBonusPerHeal = Value(0);
  maxAtkBonus = Value(1);
}

void char_005_passive4::OnHeal(QvHealData& healData) {
  if (!IsOwner(healData.caster.Get()) || IsThisSkillDisable()) return;
  owner()->vfxGroup = BattleViewEnum::VfxGroup::B;
  // Counts any heal cast by the owner, whether or not it overfills the target.
  ++_overHealCount;
}

float char_005_passive4::GetModifyValue(ModifierKind kind) {
  if (IsThisSkillDisable() || kind != ModifierKind::AttackMultiple) return 0;
  // With 0.03 per heal and a 0.15 cap, two heals give 0.06 and seven give 0.15 instead of 0.21.
  // Disabling the passive hides the bonus but keeps the count.
  return std::min(atkBonusPerHeal * static_cast<float>(_overHealCount), maxAtkBonus);
}

void char_005_rage::ReadValues() {
  for (size_t i = 0; i < valueBases.size(); ++i) {
    // Value i belongs to term i, so the order of the terms must match the values; an empty slot
    // still uses up its index.
    if (QvSkillValueBase* term = valueBases[i].Get()) term->percentage = Value(static_cast<int>(i));
  }
}

void char_005_rage::AtDamageKey(CharacterUnitBase* target) {
  kit::Heal(owner(), target, kit::TermSum(*this, target));
}

void char_005_soulSkill::PrepareActions() {
  kit::SetStatusValue(highHPStatus.Get(), Value(0));
  highHPStatus->statusTurn = Count(1);
  kit::SetStatusValue(lowHPStatus.Get(), Value(2));
  lowHPStatus->statusTurn = Count(3);
}

void char_005_soulSkill::AtDamageKey(CharacterUnitBase* target) {
  TeamController* opposite = kit::OpposingSide(target);
  CharacterUnitBase* facing = opposite ? opposite->GetDefaultTarget(target->teamPos, true) : nullptr;
  const float mine = target->curHpPercentage();
  const float theirs = facing ? facing->curHpPercentage() : 0;
  // The names describe the facing unit: a target at 0.4 facing one at 0.7 gets highHPStatus. A tie
  // does too, while having nobody opposite leads to lowHPStatus.
  const bool higher = facing && theirs >= mine;
  QvAddStatusAction* chosen = higher ? highHPStatus.Get() : lowHPStatus.Get();
  engine::Log::Info(engine::Format(" {0} : target = {1} , hpIsHigher = {2} ({3}) vs ({4})", target->characterBattleId,
                                   facing ? facing->characterBattleId : std::string(), higher, theirs, mine));
  engine::Log::Info(engine::Format("setting count a: {0} , index : {1}", chosen->statusValueSetting.size(),
                                   chosen->freeSettingIndex));
  chosen->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  kit::ApplyStatus(chosen, target);
}

DEFINE_DESCRIPTION(char_005_basicAttack)
DEFINE_DESCRIPTION(char_005_corePassive)
DEFINE_DESCRIPTION(KitHealAtDamageKey)
DEFINE_DESCRIPTION(char_005_extraAction1)
DEFINE_DESCRIPTION(char_005_extraAction2)
DEFINE_DESCRIPTION(char_005_passive2)
DEFINE_DESCRIPTION(char_005_passive3)
DEFINE_DESCRIPTION(char_005_passive4)
DEFINE_DESCRIPTION(char_005_rage)
DEFINE_DESCRIPTION(char_005_soulSkill)
