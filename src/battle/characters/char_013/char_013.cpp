/*
 * Ties damage and status effects to what the target already carries. The ReadValues methods load
 * tuning numbers into fields, and the event and damage hooks then use them, mostly after checking
 * that the owner is the unit concerned and the skill is not disabled. KindsOf serves both the
 * rage, which counts debuff kinds, and the soul skill, which picks buff kinds to strip. The rage
 * of 100013 stands apart: it totals its value terms itself and counts debuffs by C++ class.
 */
#include "battle/characters/char_013/char_013.h"

#include <algorithm>
#include <set>
#include <typeindex>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// The kinds of the unit's statuses of one type, each once, in list order.
std::vector<StatusEnum> KindsOf(CharacterUnitBase* unit, StatusType type) {
  std::vector<StatusEnum> kinds;
  // A null unit or a missing list gives an empty result, so callers need no check of their own.
  auto* list = unit ? unit->GetStatuses(type) : nullptr;
  if (!list) return kinds;
  for (const auto& status : *list) {
    if (std::find(kinds.begin(), kinds.end(), status->status) == kinds.end()) kinds.push_back(status->status);
  }
  return kinds;
}
}  // namespace

// The base reading runs as well; this override only adds slot 1.
void char_013_rage::ReadValues() {
  KitAttack::ReadValues();
  m_ExtraDmgPerDebuff = Value(1);
}

// Several debuffs of one kind count once. At 0.06 per kind, three kinds turn a hit of 500 into 500
// * 1.18 = 590.
void char_013_rage::DamageDataModify(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.atkSrc.Get()) || IsThisSkillDisable()) return;
  const size_t kinds = KindsOf(dmgData.target.Get(), StatusType::Debuff).size();
  if (kinds > 0) dmgData.finalReceiveDamage *= 1 + m_ExtraDmgPerDebuff * static_cast<float>(kinds);
}

// The skill is also filed with the unit as a damage modifier, so it has to be taken out there too.
void char_013_rage::Unregister() {
  QvAttackSkill::Unregister();
  if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(this);
}

// KitAttack's reading is not called: slot 0 holds the strip chance here.
void char_013_soulSkill::ReadValues() {
  m_RemoveBuffChance = Value(0);
  m_RemoveBuffTypeCount = Count(1);
}

void char_013_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The list is passed on without a move because the loop below still needs it.
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  // Walks a copy, so changes to the shared list during the stripping do not disturb the loop. Each
  // target gets its own roll.
  for (const auto& target : UnitList(*targets)) {
    CharacterUnitBase* unit = target.Get();
    if (!kit::ChanceRoll(m_RemoveBuffChance) || !unit) continue;
    std::vector<StatusEnum> kinds = KindsOf(unit, StatusType::Buff);
    if (kinds.empty()) continue;
    if (static_cast<int>(kinds.size()) <= m_RemoveBuffTypeCount) {
      unit->RemoveAllStatus(StatusType::Buff);
      continue;
    }
    // Draws without replacement: with kinds A, B, C and a count of 2, drawing B leaves A and C for
    // the second draw. The check above ensures there are more kinds than draws, so the list cannot
    // run empty.
    for (int i = 0; i < m_RemoveBuffTypeCount; ++i) {
      const int pick = kit::RandomIndex(static_cast<int>(kinds.size()));
      unit->RemoveAllStatus(kinds[static_cast<size_t>(pick)]);
      kinds.erase(kinds.begin() + pick);
    }
  }
}

void char_013_affiliation::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvAffiliationSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  // The result is dropped; the call is made for what it records.
  IsRequireCondition();
}

// One action object is shared by both attacks, and it is tied to this passive before they receive
// it. The owner's active skills must already be in place: an empty slot is passed over and not
// filled in later.
void KitSpreadStatus::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  QvAddStatusAction* action = addFireblightAction.Get();
  if (!action || !owner) return;
  action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  for (SkillType slot : {SkillType::BasicAttack, SkillType::Rage}) {
    if (QvActiveSkill* skill = owner->GetActiveSkill(slot)) skill->AddAdditionAction(action);
  }
}

void char_013_passive2::ReadValues() {
  m_ExtraDmg = Value(0);
  m_StackCheck = Count(1);
}

void char_013_passive2::DamageDataModify(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.atkSrc.Get()) || IsThisSkillDisable()) return;
  // Reaching the threshold is enough: with 3 and 0.1, two stacks leave a hit of 500 alone, three
  // make it 550.
  if (kit::StackSum(dmgData.target.Get(), StatusEnum::Fireblight) >= m_StackCheck)
    dmgData.finalReceiveDamage *= 1 + m_ExtraDmg;
}

void char_013_passive4::ReadValues() {
  m_HpCheck = Value(0);
  m_HealAmount = Value(1);
}

void char_013_passive4::PrepareActions() {
  m_StealthStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

// HP exactly at the threshold counts as low. The heal is a share of maximum HP, not of what was
// lost: with 1000 maximum and 400 left, 0.40 is under 0.45 and the heal is 200. The flag then
// blocks further triggers until OnWaveStart clears it.
void char_013_passive4::OnDamageAfter(QvDamageData& damageData) {
  if (IsThisSkillDisable() || !IsOwner(damageData.target.Get()) || owner()->curHpPercentage() > m_HpCheck ||
      m_IsTriggeredThisWave)
    return;
  kit::CastExtra(owner(), SkillType::ExtraAction1, {owner()});
  m_IsTriggeredThisWave = true;
  kit::Heal(owner(), owner(), m_HealAmount * owner()->GetHpMax());
  kit::ApplyStatus(m_StealthStatusAction.Get(), owner());
}

void char_013_corePassive::ReadValues() {
  m_FireblightChance = Value(0);
  m_FireBlightStackCount = Count(1);
}

void char_013_corePassive::PrepareActions() {
  // Copies the count that ReadValues stored, so the values must be read before this runs.
  m_FireBlightStatusAction->statusStack = m_FireBlightStackCount;
  m_FireBlightStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_013_corePassive::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  CharacterUnitBase* broken = kit::BarHolder(tenacity);
  if (IsThisSkillDisable() || !broken || broken->IsSelfTeam() == owner()->IsSelfTeam()) return;
  // The chance is rolled only for a bar whose holder is known and on the other side.
  if (kit::ChanceRoll(m_FireblightChance)) kit::ApplyStatus(m_FireBlightStatusAction.Get(), broken);
}

float char_100013_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  float sum = 0, multiplier = 1;
  for (const auto& term : valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    CharacterUnitBase* base = GetValueBaseUnit(value, target);
    const float amount = value->GetValue(base);
    (value->isMulti ? multiplier : sum) += amount;
    dmgCtx.AddModiyContent("{4} BaseOn {0} {1}: Damage : {2}  Scale {3}", base ? base->characterName() : "",
                           EnumText(value->refValueType), sum, multiplier, SkillName());
  }
  // Kinds are told apart by the runtime class of the status object, not by its StatusEnum value.
  // The total counts list entries, whatever stack count each one holds.
  std::set<std::type_index> classes;
  int total = 0;
  if (auto* debuffs = target->GetStatuses(BattleViewEnum::StatusType::Debuff)) {
    for (const auto& status : *debuffs) {
      const auto& kind = *status;
      classes.insert(std::type_index(typeid(kind)));
      ++total;
    }
  }
  const int kinds = static_cast<int>(classes.size());
  // Three debuffs of two classes give 1 + 0.15 + 0.05 = 1.2.
  const float factor =
      1 + dmgIncreasePerDebuffStack * static_cast<float>(total) + dmgIncreasePerDebuffType * static_cast<float>(kinds);
  dmgCtx.AddModiyContent(
      "Number of Debuff Types: {0}, Total Number of Debuff Stacks: {1}, Extra Damage Multiplier: {2}", kinds, total,
      factor);
  // The floor of 1 keeps negative multiplier terms from shrinking the sum. The debuff factor goes
  // into the final damage only, so originDamage stays free of it.
  dmgCtx.originDamage = sum * std::max(multiplier, 1.0f);
  dmgCtx.finalReceiveDamage = dmgCtx.originDamage * factor;
  return static_cast<float>(owner()->GetFinalDamage(target, dmgCtx));
}

DEFINE_DESCRIPTION(char_013_basicAttack)
DEFINE_DESCRIPTION(char_013_rage)
DEFINE_DESCRIPTION(char_013_soulSkill)
DEFINE_DESCRIPTION(char_013_affiliation)
DEFINE_DESCRIPTION(KitSpreadStatus)
DEFINE_DESCRIPTION(char_013_passive1)
DEFINE_DESCRIPTION(char_013_passive3)
DEFINE_DESCRIPTION(char_013_passive2)
DEFINE_DESCRIPTION(char_013_passive4)
DEFINE_DESCRIPTION(char_013_corePassive)
DEFINE_DESCRIPTION(char_100013_rage)
DEFINE_DESCRIPTION(char_100013_basicAttack)
DEFINE_DESCRIPTION(char_100013_soulSkill)
DEFINE_DESCRIPTION(char_100013_CorePassive)
DEFINE_DESCRIPTION(char_100013_passive1)
DEFINE_DESCRIPTION(char_100013_passive2)
DEFINE_DESCRIPTION(char_100013_passive3)
DEFINE_DESCRIPTION(char_100013_passive4)
