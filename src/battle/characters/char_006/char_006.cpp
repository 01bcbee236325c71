/*
 * Turns lost HP into damage and extra casts. At round end passive 4 casts the extra attack, which
 * reads its shares, cap and look thresholds back from that passive. Passive 2 watches skill ends
 * and queues a rage cast when HP is under a threshold not yet used; it also lends its vamp action
 * to the rage, which fires it on its own hits. The core passive removes fresh debuffs within a
 * round's allowance, and the soul skill puts two statuses on the owner.
 */
#include "battle/characters/char_006/char_006.h"

#include <algorithm>
#include <functional>

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusType = BattleViewEnum::StatusType;

void char_006_corePassive::ReadValues() {
  extraMaxTenacity = Count(0);
  resistChance = Value(1);
  maxDebuffResistPerTurn = Count(2);
}

void char_006_corePassive::OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) {
  if (IsThisSkillDisable() || !IsOwner(characterUnit) || !status || status->statusType != StatusType::Debuff ||
      status->isNotDispellable || resistCount >= maxDebuffResistPerTurn)
    return;
  // Only a successful roll uses up the allowance; a failed one leaves the debuff on and the count
  // unchanged.
  if (engine::Random::Global().Range(0.0f, 1.0f) < resistChance) {
    ++resistCount;
    status->RemoveStatus();
  }
}

void char_006_passive4::ReadValues() {
  damagePresentage = Value(0);
  extraDamagePresentagePerHpLose = Value(1);
  hpLostSection = Value(2);
  m_MaxExtraDmg = Value(3);
}

void char_006_passive4::OnEndRound() {
  if (IsThisSkillDisable()) return;
  owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, nullptr, false, false, false);
}

const std::vector<float>& char_006_passive4::GetHpPerAnimation() {
  // Sorts the stored list in place, high to low; the extra attack's choice of look depends on that
  // order.
  std::sort(hpPerAnimation.begin(), hpPerAnimation.end(), std::greater<>());
  return hpPerAnimation;
}

char_006_passive4* char_006_extraAction1::Numbers() const {
  return owner()->GetPassiveSkill<char_006_passive4>();
}

// Rewrites the terms at each round start, so a passive that is disabled or absent by then brings
// their share down to 0.
void char_006_extraAction1::OnStartRoundAfterOrderList() {
  char_006_passive4* numbers = Numbers();
  const float share = numbers ? numbers->GetDamagePercentage() : 0;
  for (const auto& term : valueBases) {
    if (QvSkillValueBase* value = term.Get()) value->SetValuePerLevel({share});
  }
}

void char_006_extraAction1::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  if (char_006_passive4* numbers = Numbers()) {
    const std::vector<float>& thresholds = numbers->GetHpPerAnimation();
    const float share = owner()->curHpPercentage();
    for (size_t i = 0; i < thresholds.size(); ++i) {
      // Later matches overwrite earlier ones, so the lowest threshold passed wins: with 0.75 and
      // 0.5, a share of 0.6 picks group 1 and 0.4 picks group 2. At 0.75 or above the look stays
      // as it was.
      if (share < thresholds[i]) owner()->vfxGroup = static_cast<BattleViewEnum::VfxGroup>(i + 1);
    }
  }
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

float char_006_extraAction1::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  float extra = 0;
  if (char_006_passive4* numbers = Numbers()) {
    const float lostShare = owner()->lostHpPercentage();
    // Part sections count, as nothing is rounded. With a section of 0.01, 0.01 per section and a
    // cap of 1, losing 0.4 of HP adds 0.4 of attack. A disabled passive reports a section of 1 and
    // a cap of 0, so the division still works and the extra is 0.
    extra = std::min(numbers->GetMaxExtraDmg(),
                     lostShare / numbers->GetSection() * numbers->GetExtraDamagePresentagePerHpLose());
  }
  return Deal(target, record, kit::TermDamage(*this, target) + extra * owner()->GetAttack());
}

void char_006_extraAction1::OnSkillEnd(QvActiveSkill*, UnitList&) {
  owner()->vfxGroup = BattleViewEnum::VfxGroup::Default;
}

void char_006_passive2::ReadValues() {
  if (QvVampAction* vamp = vampAction.Get()) vamp->vampVal = Value(0);
  rageOnHpBelow = {Value(1), Value(2), Value(3)};
  isRagedOnHpBelow.clear();
  // Each reading of the values makes all three thresholds usable again.
  for (float threshold : rageOnHpBelow) isRagedOnHpBelow[threshold] = false;
}

// Reacts to the end of any skill it is told of, not just the owner's, since damage from others can
// also bring HP under a threshold.
void char_006_passive2::OnSkillEnd(QvActiveSkill*, UnitList&) {
  CharacterUnitBase* unit = owner();
  if (!unit || unit->IsDead() || unit->IsHpZero() || IsThisSkillDisable()) return;
  for (float threshold : rageOnHpBelow) {
    if (isRagedOnHpBelow[threshold] || unit->curHpPercentage() >= threshold) continue;
    // Marked before the cast is queued, so another skill end in between cannot queue the same
    // threshold twice.
    isRagedOnHpBelow[threshold] = true;
    engine::Ref<char_006_passive2> self(this);
    kit::QueueAction(
        battleManagerOrNull(),
        [self] {
          if (char_006_passive2* passive = self.Get()) passive->CastRage();
        },
        0);
    // One threshold per skill end: at 0.35 HP with 0.6 and 0.4 both unused, this end takes 0.6 and
    // a later one takes 0.4.
    return;
  }
}

void char_006_passive2::CastRage() {
  CharacterUnitBase* unit = owner();
  if (!unit) return;
  unit->AddRageValue(1000, true);
  unit->team()->CastSkill(unit, SkillType::Rage, nullptr, false, false, false);
}

void char_006_passive3::ReadValues() {
  maxHpGain = Value(0);
  // The modifier raises the maximum, so current HP is lifted here by the same share; 0.08 of a
  // 1000 maximum passes on 80.
  kit::RaiseCurrentHp(owner(), maxHpGain * owner()->GetHpMax());
}

void char_006_rage::ReadValues() {
  KitAttack::ReadValues();
  damagePersentageGainPerAbsent = Value(1);
}

void char_006_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The action is fetched on the first cast that finds it and then kept. It is set up with this
  // rage as its skill and takes its share from the passive.
  if (!bloodSuck) {
    if (auto* passive = dynamic_cast<char_006_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2))) {
      bloodSuck = passive->GetBloodSuckAction();
      if (bloodSuck) {
        bloodSuck->AdditionActionSetup(static_cast<QvSkill*>(this));
        bloodSuck->vampVal = passive->BloodSuckShare();
      }
    }
  }
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

float char_006_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  const int living = static_cast<int>(kit::LivingUnits(target->team(), false).size());
  // Absentees are counted from six: with four living units and a gain of 0.1, two are absent and
  // the damage is multiplied by 1.2.
  const float absent = static_cast<float>(6 - living);
  return Deal(target, record, kit::TermDamage(*this, target) * (1 + damagePersentageGainPerAbsent * absent));
}

void char_006_rage::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!IsOwner(caster) || !IsOwnCast(skill) || !bloodSuck) return;
  auto* passive = dynamic_cast<char_006_passive2*>(owner()->GetPassiveSkill(SkillType::Passive2));
  // The passive is asked again on each hit, so disabling it stops the drain even though the action
  // is already held.
  if (passive && passive->CanBloodSuck()) bloodSuck->Active(targetList);
}

void char_006_soulSkill::ReadValues() {
  m_ShieldStack = Count(0);
  m_ExtraRageGain = Value(1);
  m_ExtraRageGainDuration = Count(2);
}

// Both actions must be filled and tied to this skill before SkillActive applies them.
void char_006_soulSkill::PrepareActions() {
  addAtlasShieldAction->statusStack = m_ShieldStack;
  kit::SetStatusValue(m_AddRageGainRateAction.Get(), m_ExtraRageGain);
  m_AddRageGainRateAction->statusTurn = m_ExtraRageGainDuration;
  addAtlasShieldAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  m_AddRageGainRateAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

void char_006_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // Both statuses go to the owner, whatever targets the cast was given.
  kit::ApplyStatus(addAtlasShieldAction.Get(), owner());
  kit::ApplyStatus(m_AddRageGainRateAction.Get(), owner());
}

DEFINE_DESCRIPTION(char_006_basicAttack)
DEFINE_DESCRIPTION(char_006_corePassive)
DEFINE_DESCRIPTION(char_006_passive4)
DEFINE_DESCRIPTION(char_006_extraAction1)
DEFINE_DESCRIPTION(char_006_passive2)
DEFINE_DESCRIPTION(char_006_passive3)
DEFINE_DESCRIPTION(char_006_rage)
DEFINE_DESCRIPTION(char_006_soulSkill)
