/*
 * Builds a duelist's kit around broken bars and repeated hits. Two passives listen for the same
 * bar break: the core passive answers the owner's own breaks with a chance of a tear, while
 * passive 4 counts breaks by the whole side and casts the extra action when its charge is full.
 * The rage picks its targets through a callback on the owner, and passive 2 scales damage as it is
 * dealt. Chances, durations and shares are read from the skill's values first, and the prepared
 * actions depend on them.
 */
#include "battle/characters/char_054/char_054.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkillTargetHandle.h"

void char_054_rage::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  battleManager = BattleManager::instance();
  kit::RegisterScript(*this);
  KitAttack::SkillSetup(owner, std::move(skillID), skillLevel);
}

void char_054_rage::ReadValues() {
  KitAttack::ReadValues();
  m_ExtraDmgChance = Value(1);
  m_ExtraDmgPerTrigger = Count(2);
  m_MaxExtraDmgCount = Count(3);
}

void char_054_rage::PrepareActions() {
  owner()->OverrideTargetAction.Add(
      this, [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

// Returns false for anything but the owner's rage and leaves that event's targets as they were.
bool char_054_rage::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  QvActiveSkill* skill = skillEvent ? skillEvent->activeSkill() : nullptr;
  if (!skill || skill->skillType != SkillType::Rage || !IsOwner(skill->owner())) return false;
  targetSelection = BattleViewEnum::TargetSelection::ByScript;
  targetList->clear();
  UnitList picked;
  // The enemy is chosen once and kept in its own list, so an extra hit repeats the same target
  // instead of choosing a new one.
  QvSkillTargetHandle::TargetHandle(picked, BattleViewEnum::TargetSelection::Single,
                                    BattleViewEnum::TargetSelectionCondition::None, this,
                                    battleManagerOrNull()->GetOppositeTeam(owner()->team()), false);
  targetList->insert(targetList->end(), picked.begin(), picked.end());
  for (int i = 0; i < m_ExtraDmgPerTrigger; ++i) {
    if (!kit::ChanceRoll(m_ExtraDmgChance)) continue;
    for (int again = 0; again < m_ExtraDmgPerTrigger; ++again)
      targetList->insert(targetList->end(), picked.begin(), picked.end());
  }
  skillEvent->targets = targetList;
  return true;
}

void char_054_soulSkill::ReadValues() {
  m_DebuffChance = Value(0);
  m_CritChanceReduce = Value(1);
  m_CritDmgReduce = Value(2);
  m_DebuffDuration = Count(3);
}

void char_054_soulSkill::PrepareActions() {
  // Both reductions share one duration and differ only in their value, so they are set up in one
  // loop. ReadValues must have run before.
  const std::pair<QvAddStatusAction*, float> actions[] = {{m_AddReduceCritChanceAction.Get(), m_CritChanceReduce},
                                                          {m_AddReduceCritDmgAction.Get(), m_CritDmgReduce}};
  for (auto [action, value] : actions) {
    action->statusTurn = m_DebuffDuration;
    action->freeSetting = true;
    action->statusValueSetting = {value};
    action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  }
}

void char_054_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(targets, delay, triggerVfx);
  // Walks a copy of the list, so a change to the shared one while statuses are applied cannot
  // upset the loop. The list must not be null.
  for (const auto& target : UnitList(*targets)) {
    // One roll decides for both reductions: a target gets the two together or neither.
    if (!kit::ChanceRoll(m_DebuffChance)) continue;
    kit::ApplyStatus(m_AddReduceCritChanceAction.Get(), target.Get());
    kit::ApplyStatus(m_AddReduceCritDmgAction.Get(), target.Get());
  }
}

void char_054_passive2::ReadValues() {
  _perSpeed = Value(0);
  _targetHpBelow = Value(1);
  _increaseDamage = Value(2);
}

void char_054_passive2::DamageDataModify(QvDamageData& dmgData) {
  CharacterUnitBase* target = dmgData.target.Get();
  // The HP limit is strict: at 0.45 a target with exactly 45% left takes no extra damage.
  if (!target || target->curHpPercentage() >= _targetHpBelow || !IsOwner(dmgData.atkSrc.Get())) return;
  const int theirs = target->GetSpeed();
  if (_perSpeed == 0) return;  // an endless factor otherwise
  const float gap = static_cast<float>(owner()->GetSpeed() - theirs) / static_cast<float>(theirs);
  // An owner that is slower or equally fast changes nothing; a negative gap would otherwise lower
  // the damage.
  if (gap <= 0) return;
  // The lead is relative to the target's speed and is not rounded to whole steps. Speed 120
  // against 100 is a gap of 0.2; with both settings at 0.01 that is 20 steps of 0.01, so the
  // damage is multiplied by 1.2.
  dmgData.finalReceiveDamage *= 1 + gap / _perSpeed * _increaseDamage;
}

void char_054_passive4::ReadValues() {
  m_StackPerBreak = Count(0);
  m_MaxStack = Count(1);
  m_Dmg = Value(2);
}

// The strike does not read this share itself; it is pushed to it here, and nothing happens if the
// owner has no such skill.
void char_054_passive4::DriveSiblings() {
  if (auto* strike = dynamic_cast<char_054_extraAction1*>(owner()->GetActiveSkill(SkillType::ExtraAction1)))
    strike->SetDmg(m_Dmg);
}

// A break by an ally charges as well as one by the owner, but a break without a known attacker
// does not count.
void char_054_passive4::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList&) {
  CharacterUnitBase* holder = kit::BarHolder(tenacity);
  if (!holder || !atkSrc || holder->IsSelfTeam() == owner()->IsSelfTeam() ||
      atkSrc->IsSelfTeam() != owner()->IsSelfTeam())
    return;
  m_CurStack += m_StackPerBreak;
  if (m_CurStack < m_MaxStack) return;
  // Reset before the cast, so bars broken by the strike itself count towards the next charge. Any
  // surplus is dropped: at 3 per break and a maximum of 10, the fourth break makes 12 and leaves
  // 0.
  m_CurStack = 0;
  kit::CastExtra(owner(), SkillType::ExtraAction1);
}

void char_054_CorePassive::ReadValues() {
  m_TearChance = Value(0);
  m_TearStack = Count(1);
  m_TearDuration = Count(2);
}

void char_054_CorePassive::PrepareActions() {
  kit::SetStatusNumbers(m_AddTearAction.Get(), m_TearDuration, m_TearStack);
  m_AddTearAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_054_CorePassive::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc,
                                              const ForceColorList&) {
  CharacterUnitBase* holder = kit::BarHolder(tenacity);
  // Unlike passive 4, this answers only bars the owner broke itself, and the tear goes to the unit
  // whose bar broke.
  if (!holder || holder->IsSelfTeam() == owner()->IsSelfTeam() || !IsOwner(atkSrc)) return;
  if (kit::ChanceRoll(m_TearChance)) kit::ApplyStatus(m_AddTearAction.Get(), holder);
}

DEFINE_DESCRIPTION(char_054_basicAttack)
DEFINE_DESCRIPTION(char_054_rage)
DEFINE_DESCRIPTION(char_054_soulSkill)
DEFINE_DESCRIPTION(char_054_passive2)
DEFINE_DESCRIPTION(char_054_passive4)
DEFINE_DESCRIPTION(char_054_CorePassive)
DEFINE_DESCRIPTION(char_054_extraAction1)
