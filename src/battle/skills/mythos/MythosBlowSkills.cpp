// The mythos skills that change blows, add blows of their own or place statuses.
#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/mythos/MythosSkills.h"
#include "platform/base/Random.h"

namespace {
// Overwrites the final figure with the scaled base, so changes made earlier to the final alone are
// dropped. Origin 100, final 120 and factor 1.5 give 150 for both, where scaling them separately
// would give 150 and 180.
void ScaleBase(QvDamageData& record, float factor) {
  record.originDamage *= factor;
  record.finalReceiveDamage = record.originDamage;
}

}  // namespace

// ---- Blows made heavier or lighter ------------------------------------------------------------------------

void SN000082::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // Bind comes first, here and in the other setups, because Value and IntValue are given just an
  // index and depend on the object already knowing its skill and level.
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_ExtraDmg = Value(0);
}

void SN000082::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (!OwnSkill(skill)) return;
  if (IsSlot(skill, SkillType::SoulSkill)) m_ShouldBuff = true;
  // The flag is cleared when the basic attack ends, not in the damage hook, so a basic attack with
  // several hits has the bonus on each. Other skills used in between leave the flag set.
  if (IsSlot(skill, SkillType::BasicAttack)) m_ShouldBuff = false;
}

// The basic attack after a soul skill hits harder.
void SN000082::OnDamageBeforeDefend(QvDamageData& record) {
  QvSkill* skill = record.skill.Get();
  if (m_ShouldBuff && OwnSkill(skill) && IsSlot(skill, SkillType::BasicAttack)) ScaleBase(record, 1 + m_ExtraDmg);
}

void SN000083::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_SpdSection = Value(0);
  m_ExtraDmg = Value(1);
  m_MaxExtraDmg = Value(2);
}

// Every step of speed over the target's adds damage, up to a maximum.
void SN000083::OnDamageBeforeDefend(QvDamageData& record) {
  QvSkill* skill = record.skill.Get();
  CharacterUnitBase* attacker = record.atkSrc.Get();
  CharacterUnitBase* target = record.target.Get();
  if (!OwnSkill(skill) || IsSlot(skill, SkillType::BasicAttack) || !attacker || !target) return;
  const float mine = static_cast<float>(attacker->GetSpeed());
  const float theirs = static_cast<float>(target->GetSpeed());
  if (mine <= theirs) return;
  // A target speed below 1 would make the division blow up, so a very large lead stands in for it
  // and the cap below normally decides.
  const float lead = theirs < 1 ? 9999 : (mine - theirs) / theirs;
  // Steps are not rounded. Speeds 125 and 100 give a lead of 0.25; with a section of 0.1 that is
  // 2.5 steps, and at 0.02 a step 0.05 extra. A section of 0 or less cannot be divided by and pays
  // the maximum.
  const float extra = m_SpdSection > 0 ? lead / m_SpdSection * m_ExtraDmg : m_MaxExtraDmg;
  // A negative extra counts as 0, so a badly signed value adds nothing instead of weakening the
  // blow.
  ScaleBase(record, 1 + (extra < 0 ? 0 : std::min(extra, m_MaxExtraDmg)));
}

void SN000092::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  chanceOfBuff = Value(0);
  extraDmg = Value(1);
}

void SN000092::OnDamageBeforeDefend(QvDamageData& record) {
  // Called ahead of the tests, so it runs for each blow that reaches this hook, whoever struck it.
  // Moving it into the condition would change how often it is called.
  const bool roll = Roll(chanceOfBuff);
  CharacterUnitBase* target = record.target.Get();
  if (target && target->armor() > 0 && IsOwner(record.atkSrc.Get()) && roll) {
    // Just the final figure grows; originDamage keeps its value, unlike in the handlers that scale
    // both.
    record.finalReceiveDamage *= 1 + extraDmg;
  }
}

void SN000108::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_ExtraDmg = Value(0);
}

void SN000108::OnDamageBeforeDefend(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  // Equal counts qualify, so the bonus also applies when neither side has a buff.
  if (!IsOwner(record.atkSrc.Get()) || !target || owner()->GetBuffCount() < target->GetBuffCount()) return;
  record.originDamage *= 1 + m_ExtraDmg;
  record.finalReceiveDamage *= 1 + m_ExtraDmg;
}

void SN000197::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_MaxTriggerPerRound = IntValue(0);
  m_IgnoreDef = Value(1);
}

// Its allies' blows pass through a little of the defence, so many times a round.
void SN000197::OnIgnoreSomeDef(QvDamageData& record, float& defendValue) {
  CharacterUnitBase* attacker = record.atkSrc.Get();
  // The wearer's own blows neither gain from the effect nor use up a trigger.
  if (!OnOwnerSide(attacker) || IsOwner(attacker) || m_TriggerCount >= m_MaxTriggerPerRound) return;
  ++m_TriggerCount;
  // The defence is changed through the reference: ignoring 0.3 turns 200 into 140. The floor at 0
  // keeps an ignore value above 1 from making the defence negative.
  defendValue *= std::max(1 - m_IgnoreDef, 0.0f);
}

void SN000216::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_DmgPerStatus = Value(0);
  m_MaxDmgStack = IntValue(1);
}

void SN000216::OnDamageBeforeDefend(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  if (!IsOwner(record.atkSrc.Get()) || !target) return;
  // With 0.05 per status and a maximum of 5, a target with 7 debuffs takes a factor of 1.25. The
  // debuffs are counted afresh at each blow.
  const float factor = 1 + m_DmgPerStatus * static_cast<float>(std::min(target->GetDebuffCount(), m_MaxDmgStack));
  record.originDamage *= factor;
  record.finalReceiveDamage *= factor;
}

void SN000246::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  rageDmgBuffPerSoul = Value(0);
}

void SN000246::OnDamageBeforeDefend(QvDamageData& record) {
  QvSkill* skill = record.skill.Get();
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::Rage)) return;
  // The soul value is read when the blow is worked out: 0.1 per soul and 3 souls give a factor of
  // 1.3.
  const float factor = 1 + rageDmgBuffPerSoul * static_cast<float>(owner()->SoulValue());
  record.originDamage *= factor;
  record.finalReceiveDamage *= factor;
}

void SN000256::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_DmgResist = Value(0);
}

// Blows from any other slot number than its own come in lighter.
void SN000256::OnDamageBeforeDefend(QvDamageData& record) {
  CharacterUnitBase* attacker = record.atkSrc.Get();
  // Compares position numbers alone: a wearer at teamPos 2 takes full damage from an attacker at
  // teamPos 2 and reduced damage from one at teamPos 3.
  if (!IsOwner(record.target.Get()) || !attacker || attacker->teamPos == owner()->teamPos) return;
  // A resist of 0.2 gives 0.8, and one above 1 stops at 0, so a blow cannot turn into negative
  // damage.
  const float factor = std::clamp(1 - m_DmgResist, 0.0f, 999.0f);
  record.originDamage *= factor;
  record.finalReceiveDamage *= factor;
}

void SN000104::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ExtraAtk = Value(0);
  m_MaxStack = IntValue(1);
}

// Each fallen enemy adds attack, twice as much for the wearer's own kill.
void SN000104::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) {
  // The limit counts deaths, not the amount gained, and once it is reached later deaths are
  // ignored, the wearer's own kills included.
  if (!deadUnit || OnOwnerSide(deadUnit) || static_cast<int>(m_AllBuffs.size()) >= m_MaxStack) return;
  // A doubled kill still takes one entry: with 0.05 and a limit of 3, one own kill and two others
  // add up to 0.1 + 0.05 + 0.05 = 0.2.
  m_AllBuffs.push_back(IsOwner(atkUnit) ? m_ExtraAtk * 2 : m_ExtraAtk);
}

// Adds up the stored entries on each query, so a new death counts from the next query on. The kind
// is ignored, and with no entries the result is 0.
float SN000104::GetModifyValue(ModifierKind) {
  float sum = 0;
  for (float buff : m_AllBuffs) sum += buff;
  return sum;
}

// ---- Blows of its own -------------------------------------------------------------------------------------

void SN000172::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_ExtraDmg = Value(0);
}

void SN000172::OnSkillEnd(QvActiveSkill* skill, UnitList& targets) {
  if (!OwnSkill(skill) || !dynamic_cast<QvAttackSkill*>(skill) || targets.empty()) return;
  // The early return on an empty list is needed because there would be no valid index to draw. The
  // draw is over entries, so a unit listed twice is twice as likely to be picked.
  const auto& chosen = targets[engine::Random::Global().Below(static_cast<uint32_t>(targets.size()))];
  ExtraHit(chosen.Get(), m_ExtraDmg);
}

void SN000253::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_ExtraDmg = Value(0);
}

void SN000253::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  BattleManager* director = BattleManager::instance();
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::Rage) || !director) return;
  TeamController* enemies = director->enemyTeam.Get();
  // The extra blow goes to a random unit of the enemy team, not to one of the skill's own targets.
  // Without a team or a target nothing happens.
  if (CharacterUnitBase* target = enemies ? enemies->GetRandomTarget(false, nullptr) : nullptr)
    ExtraHit(target, m_ExtraDmg);
}

// ---- Statuses ---------------------------------------------------------------------------------------------

void SN000098::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_DebuffChance = Value(0);
  m_Duration = IntValue(1);
  // The duration is written to the action before Prepare is called on it, and Apply later uses
  // that same action. A missing action is skipped here.
  if (QvAddStatusAction* action = m_HackerStatucAction.Get()) action->statusTurn = m_Duration;
  Prepare(m_HackerStatucAction.Get());
}

void SN000098::OnDamageAfter(QvDamageData& record) {
  // The roll stands last, so it is made just for the wearer's own blows that did damage.
  if (!IsOwner(record.atkSrc.Get()) || record.finalReceiveDamage <= 0 || !Roll(m_DebuffChance)) return;
  Apply(m_HackerStatucAction.Get(), record.target.Get());
}

void SN000173::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_TriggerChance = Value(0);
  m_DefDebuff = Value(1);
  m_Duration = IntValue(2);
  if (QvAddStatusAction* action = m_DefDebuffStackAction.Get()) action->statusTurn = m_Duration;
  // The value goes in before Prepare, like the duration; the setups below that pass a value keep
  // the same order.
  FreeValue(m_DefDebuffStackAction.Get(), m_DefDebuff);
  Prepare(m_DefDebuffStackAction.Get());
}

// The wearer's rage skill weakens each target's defence once a battle.
void SN000173::OnDamageAfter(QvDamageData& record) {
  QvSkill* skill = record.skill.Get();
  CharacterUnitBase* target = record.target.Get();
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::Rage) || !target || ListContains(m_AffectedUnits, target)) return;
  // A failed roll leaves the target off the list, so a later blow of a rage skill can try again.
  if (!Roll(m_TriggerChance)) return;
  Apply(m_DefDebuffStackAction.Get(), target);
  // Recorded once the status has been applied, whatever came of it, since Apply's outcome is not
  // looked at here. Later blows on this target then stop at the list test.
  m_AffectedUnits.push_back(engine::Ref<CharacterUnitBase>(target));
}

void SN000190::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_HpCheck = Value(0);
  m_RageGainBuff = Value(1);
  m_Duration = IntValue(2);
  if (QvAddStatusAction* action = m_RageGainBuffStatus.Get()) action->statusTurn = m_Duration;
  FreeValue(m_RageGainBuffStatus.Get(), m_RageGainBuff);
  Prepare(m_RageGainBuffStatus.Get());
}

void SN000190::OnDamageAfter(QvDamageData&) {
  // Does not ask whose blow it was: each damage record that reaches this hook prompts a look at
  // the wearer's HP. The limit itself counts, so with 0.5 a share of exactly 0.5 triggers.
  if (m_IsCasted || HpShare(owner()) > m_HpCheck) return;
  // Set before the loop, so if applying a status leads back to this hook, the second call stops at
  // the test.
  m_IsCasted = true;
  for (const auto& ally : Allies(false)) Apply(m_RageGainBuffStatus.Get(), ally.Get());
}

void SN000202::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_DmgResist = Value(0);
  m_BuffDuration = IntValue(1);
  if (QvAddStatusAction* action = m_DmgResistStatus.Get()) action->statusTurn = m_BuffDuration;
  FreeValue(m_DmgResistStatus.Get(), m_DmgResist);
  Prepare(m_DmgResistStatus.Get());
}

// Stealthed allies are out of reach, as for every ally-wide mythos effect but the soul-skill rage.
void SN000202::OnBattleStart() {
  for (const auto& ally : Allies(false)) Apply(m_DmgResistStatus.Get(), ally.Get());
}

void SN000219::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_HealGetReduce = Value(0);
  m_Duration = IntValue(1);
  if (QvAddStatusAction* action = m_HealReduceStatusAction.Get()) action->statusTurn = m_Duration;
  FreeValue(m_HealReduceStatusAction.Get(), m_HealGetReduce);
  Prepare(m_HealReduceStatusAction.Get());
}

void SN000219::OnSkillActive(QvActiveSkill* skill, UnitList& targets) {
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::BasicAttack)) return;
  // Goes by the skill's target list and not by damage records, so a target gets the status whether
  // or not the blow lands.
  for (const auto& target : targets) Apply(m_HealReduceStatusAction.Get(), target.Get());
}

void SN000254::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_HpCheck = Value(0);
  m_Duration = IntValue(1);
  if (QvAddStatusAction* action = m_HideStatusAction.Get()) action->statusTurn = m_Duration;
  Prepare(m_HideStatusAction.Get());
}

// Once a battle, at low HP the wearer hides and sheds every debuff.
void SN000254::OnSkillEnd(QvActiveSkill*, UnitList&) {
  CharacterUnitBase* mine = owner();
  // HP is looked at when a skill ends, whoever used it, and not at the blow itself. A wearer
  // brought low and healed above the limit before that moment does not trigger it.
  if (m_IsCasted || !mine || HpShare(mine) > m_HpCheck) return;
  // Set ahead of the two calls below, so anything they set off that returns here stops at the test
  // above.
  m_IsCasted = true;
  Apply(m_HideStatusAction.Get(), mine);
  mine->RemoveAllStatus(BattleViewEnum::StatusType::Debuff);
}
