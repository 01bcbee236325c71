/*
 * Keeps its running state in counters on the passives: castCount limits strikes within a round,
 * buffCount holds the damaging hits behind the core passive's bonus. The second passive hands the
 * extra action its damage share just before casting it. The affiliation skill registers itself at
 * setup and leaves the events once its battle-start rage is given.
 */
#include "battle/characters/char_124/char_124.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"

void char_124_rage::ReadValues() {
  KitAttack::ReadValues();
  extraDamageToTenEx = Value(1);
}

float char_124_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  // At 0.4, 500 damage becomes 700 on an exhausted target; the factor is applied before Deal.
  const float factor = kit::Holds(target, BattleViewEnum::StatusEnum::TenacityExhaust) ? 1 + extraDamageToTenEx : 1;
  return Deal(target, dmgData, kit::TermDamage(*this, target, dmgData) * factor);
}

void char_124_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  owner()->AddRageValue(gainRage, true);
}

void char_124_affiliation::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvAffiliationSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  kit::RegisterScript(*this);
}

void char_124_affiliation::OnBattleStart() {
  TeamController* side = owner()->team();
  for (const auto& entry : owner()->charData->staticData->affiliation) {
    for (const auto& slot : side->characterUnits) {
      // Empty slots are skipped, and an entry whose character is not on the team gives nothing.
      if (CharacterUnitBase* unit = slot.Get(); unit && unit->CharacterID() == entry.conditionTarget)
        unit->AddRageValue(300, true);
    }
  }
  kit::UnregisterScript(*this);
}

void char_124_passive2::ReadValues() {
  extraAttackChance = Value(0);
  maxCastPerTurn = Count(1);
  extraAttackDmg = Value(2);
}

void char_124_passive2::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  CharacterUnitBase* holder = kit::BarHolder(tenacity);
  // Holders on the owner's side are ignored, and the round's limit is checked before the roll.
  if (IsThisSkillDisable() || !holder || holder->IsSelfTeam() == owner()->IsSelfTeam() || castCount >= maxCastPerTurn)
    return;
  if (!kit::ChanceRoll(extraAttackChance)) return;
  // A failed roll uses up no cast. Counting before the strike means a bar broken by the strike
  // itself meets the raised count.
  ++castCount;
  if (auto* strike = dynamic_cast<char_124_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1)))
    strike->SetDmg(extraAttackDmg);
  kit::CastExtra(owner(), SkillType::ExtraAction1, {holder});
}

void char_124_passive4::ReadValues() {
  hpSection = Value(0);
  bloodSuckPerSection = Value(1);
  maxBloodSuck = Value(2);
}

void char_124_passive4::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  auto* attack = dynamic_cast<QvAttackSkill*>(skill);
  // A zero hpSection would divide by zero below.
  if (!IsOwner(caster) || !attack || IsThisSkillDisable() || !vampAction || hpSection == 0) return;
  vampAction->AdditionActionSetup(static_cast<QvSkill*>(attack));
  const float missing = 1 - owner()->hp() / owner()->GetHpMax();
  // Sections are not rounded. With the defaults, 40% missing HP gives 0.4 / 0.01 * 0.005 = 0.2,
  // and 60% would give 0.3 but stops at 0.25.
  vampAction->vampVal = std::clamp(missing / hpSection * bloodSuckPerSection, 0.0f, maxBloodSuck);
  vampAction->Active(attack->targetList);
}

void char_124_corePassive::ReadValues() {
  extraDamagePerStack = Value(0);
  maxExtraDmg = Value(1);
}

void char_124_corePassive::OnDamageAfter(QvDamageData& damageData) {
  // Evaded hits and hits without final damage do not count.
  if (!IsThisSkillDisable() && IsOwner(damageData.atkSrc.Get()) &&
      damageData.hitType != BattleViewEnum::HitType::Evade && damageData.finalReceiveDamage > 0)
    ++buffCount;
}

float char_124_corePassive::GetModifyValue(ModifierKind) {
  if (IsThisSkillDisable()) return 0;
  // The cap applies here, not to buffCount: at 0.025 a hit, four hits give 0.1 and the sixth
  // reaches 0.15.
  return std::clamp(extraDamagePerStack * static_cast<float>(buffCount), 0.0f, maxExtraDmg);
}

DEFINE_DESCRIPTION(char_124_basicAttack)
DEFINE_DESCRIPTION(char_124_rage)
DEFINE_DESCRIPTION(char_124_soulSkill)
DEFINE_DESCRIPTION(char_124_affiliation)
DEFINE_DESCRIPTION(char_124_passive2)
DEFINE_DESCRIPTION(char_124_passive3)
DEFINE_DESCRIPTION(char_124_passive4)
DEFINE_DESCRIPTION(char_124_corePassive)
DEFINE_DESCRIPTION(char_124_extraAction1)
