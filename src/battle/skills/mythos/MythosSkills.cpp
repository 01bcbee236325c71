// What each mythos skill does, by its id.
#include "battle/skills/mythos/MythosSkills.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/base/Random.h"

namespace {
using Condition = BattleViewEnum::TargetSelectionCondition;
using Role = BattleViewEnum::SkillType;

// Raises a unit's HP by `amount`, held to its maximum.
void RaiseHp(CharacterUnitBase* unit, float amount) {
  // 900 of 1000 HP raised by 200 ends at 1000. HP is set directly, with no QvHealData record as
  // HealUnit makes.
  if (unit) unit->SetCurrentHP(std::min(unit->hp() + amount, unit->GetHpMax()), false);
}

}  // namespace

// ---- Kills, heals and turns -------------------------------------------------------------------------------

void SN000001::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // Bind goes first, so that Prepare hands the action a skill whose owner and level are already
  // set.
  Bind(owner, std::move(skillID), skillLevel, true, false);
  Prepare(addSpdUpStatus.Get());
}

void SN000001::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase* atkUnit) {
  // Only the killer is checked; the side of the dead unit plays no part.
  if (IsOwner(atkUnit)) Apply(addSpdUpStatus.Get(), owner());
}

void SN000002::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
}

void SN000002::OnTenacityBroken(QvTenacity*, CharacterUnitBase* atkSrc, const ForceColorList& broken) {
  // An empty colour list brings no heal. owner() needs no test of its own here, because IsOwner is
  // false without an owner.
  if (IsOwner(atkSrc) && !broken.empty()) HealUnit(owner(), healHP_p * owner()->GetHpMax());
}

void SN000007::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, false, false);
}

void SN000007::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (OnOwnerSide(deadUnit) && !IsOwner(deadUnit)) ++deadTeammates;
}

void SN000016::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  atkBuff = Value(0);
  buffDuration = IntValue(1);
  maxStacks = IntValue(2);
  // The numbers go into the action before Prepare and before the first heal can apply it. Without
  // an action the skill still sets up, and its heals then do nothing.
  if (QvAddStatusAction* action = addAtkStatus.Get()) {
    action->statusValueSetting = {atkBuff};
    // Writing the stack limit needs a value inside overrideData; creating one only when it is
    // empty keeps the overrides already set there.
    if (!action->overrideData) action->overrideData.emplace();
    action->overrideData->maxStackCount = maxStacks;
    action->statusTurn = buffDuration;
  }
  Prepare(addAtkStatus.Get());
}

void SN000016::OnHeal(QvHealData& record) {
  // The target of the heal decides, not its source, so heals from others and the wearer's own
  // heals count alike.
  if (IsOwner(record.target.Get())) Apply(addAtkStatus.Get(), owner());
}

void SN000017::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  hpCheck = Value(0);
  healAmount = Value(1);
}

void SN000017::OnSkillEnd(QvActiveSkill*, UnitList& targets) {
  CharacterUnitBase* mine = owner();
  // A share equal to hpCheck still passes: at 0.35, a wearer with 350 of 1000 HP is healed. The
  // wearer must be among the targets of the skill that ended, whichever side cast it.
  if (isHealed || !mine || HpShare(mine) > hpCheck || !ListContains(targets, mine)) return;
  // Raised before the heal, so that events set off by the heal find the skill already spent.
  isHealed = true;
  HealUnit(mine, healAmount * mine->GetHpMax());
}

void SN000018::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // The critical chance is read through the modifier table while the heal works from bus events,
  // so both registrations are needed.
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ExtraCritChance = Value(0);
  m_HealOnKill = Value(1);
}

// The first hit on a unit in a cast is the one a kill heals from.
void SN000018::OnDamageAfter(QvDamageData& record) {
  CharacterUnitBase* target = record.target.Get();
  // Only hits dealt by the wearer are kept, and a target is needed because its battle id is the
  // key.
  if (IsOwner(record.atkSrc.Get()) && target)
    m_UnitAndDmg.try_emplace(target->characterBattleId, record.finalReceiveDamage);
}

void SN000018::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) {
  if (!deadUnit || !IsOwner(atkUnit)) return;
  const auto found = m_UnitAndDmg.find(deadUnit->characterBattleId);
  // A unit without a recorded hit heals nothing; using find also keeps the lookup from adding an
  // empty entry.
  if (found != m_UnitAndDmg.end()) HealUnit(owner(), m_HealOnKill * found->second);
}

void SN000019::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  changeTargetChance = Value(0);
}

// An attack aimed at the wearer now and then turns to another of its allies.
void SN000019::OnTargetSelectDone(QvSkill* skill, UnitList& targets) {
  if (!dynamic_cast<QvActiveSkill*>(skill)) return;
  // Rolled before the target checks, so each active skill that reaches this point draws a random
  // number, even one not aimed at the wearer. Moving the roll below the checks would change the
  // later results of the shared random source.
  const bool roll = Roll(changeTargetChance);
  if (targets.size() != 1 || !IsOwner(targets.front().Get()) || !roll) return;
  const UnitList allies = Allies(false);
  // Stealthed allies are not in this list, so they can neither be chosen nor make up the number.
  if (allies.size() <= 1) return;
  UnitList others;
  // The wearer is taken out first, or the attack could be turned back onto it. With the wearer and
  // two allies listed, two candidates remain, each an equal entry for the draw below.
  for (const auto& ally : allies) {
    if (!IsOwner(ally.Get())) others.push_back(ally);
  }
  if (others.empty()) return;
  // Replaces the single entry in the caller's list, which keeps the attack at one target.
  targets.front() = others[engine::Random::Global().Below(static_cast<uint32_t>(others.size()))];
}

void SN000023::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_DmgCheck = Value(0);
  m_HpCheck = Value(1);
  m_HpToShield = Value(2);
  m_MaxTriggerPerRound = IntValue(3);
  // The shield is worked out once, from the maximum HP at set-up: 0.09 of 2000 HP gives 180, and a
  // later change of the maximum does not alter it. m_HpToShield must be read before this line, and
  // owner must not be null.
  FreeValue(addShieldStatusBaseAction.Get(), m_HpToShield * owner->GetHpMax());
  Prepare(addShieldStatusBaseAction.Get());
  // Adds 85% of the current HP, held to the maximum: 400 of 1000 becomes 740, while 600 would
  // reach 1110 and stops at 1000.
  RaiseHp(owner, 0.85f * owner->hp());
}

// A heavy blow at low HP raises a shield, at most so many times a round.
void SN000023::OnDamageAfter(QvDamageData& record) {
  CharacterUnitBase* mine = owner();
  // IsOwner stands first because it also proves that mine is not null for the line below. A share
  // equal to m_HpCheck still passes.
  if (!IsOwner(record.target.Get()) || HpShare(mine) > m_HpCheck) return;
  // The blow is measured against maximum HP, not current HP: at 0.15 and a maximum of 2000,
  // anything under 300 is ignored. Blows turned away here do not use up a trigger.
  if (record.finalReceiveDamage < m_DmgCheck * mine->GetHpMax() || m_TriggerCount >= m_MaxTriggerPerRound) return;
  ++m_TriggerCount;
  Apply(addShieldStatusBaseAction.Get(), mine);
}

void SN000030::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ExtraDmgTake = Value(0);
}

void SN000030::ReceiveDamageModify(QvDamageData& record) {
  // At 0.24 a blow of 100 becomes 124 while the flag is down; afterwards the factor is 1 and the
  // damage stays as it was.
  if (IsOwner(record.target.Get())) record.finalReceiveDamage *= 1 + (m_IsAtked ? 0 : m_ExtraDmgTake);
}

void SN000030::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  // A skill without the Damaging tag leaves the flag down, so the wearer can support its side and
  // still take the extra damage. OwnSkill rules out a null skill before its tag is read.
  if (OwnSkill(skill) && HasTag(skill->battleTag, BattleTag::Damaging)) m_IsAtked = true;
}

void SN000033::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, false, true);
  const auto& mythos = owner && owner->equippedMythos ? owner->equippedMythos->mythosData : nullptr;
  // The level comes from the equipped mythos and not from skillLevel. No mythos gives 0, and the
  // clamp keeps the table index in range: 7 becomes 4.
  _level = std::clamp(mythos ? mythos->breakthroughLv : 0, 0, 4);
}

float SN000033::GetModifyValue(ModifierKind kind) {
  // One method answers for both modifier interfaces, so the kind decides: attack has no condition,
  // critical chance has one, and other kinds get 0.
  if (kind == ModifierKind::AttackMultiple) return kAttack[_level];
  if (kind != ModifierKind::CritChanceContant) return 0;
  BattleManager* director = BattleManager::instance();
  CharacterUnitBase* mine = owner();
  // Without a battle manager, an owner or an opposing team there is nobody to count, and the
  // critical bonus is 0.
  TeamController* other = director && mine ? director->GetOppositeTeam(mine->team()) : nullptr;
  if (!other) return 0;
  int living = 0;
  for (int slot = 0; slot < 6; ++slot) living += other->IsCharacterLife(slot) ? 1 : 0;
  // Only an upper bound is tested: at level 0, two living enemies or fewer give 0.12 and three
  // give 0.
  return living <= 2 ? kCritChance[_level] : 0;
}

const std::map<int, float> SN000035::kSingleTargetFactor = {{0, 0.12f}, {1, 0.14f}};

void SN000035::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, false, false);
  if (auto found = kSingleTargetFactor.find(skillLevel); found != kSingleTargetFactor.end()) {
    singleTargetFactor = found->second;
  }
  // Neither the bus nor the modifier table is used; the skill hooks into the wearer's own target
  // override, with `this` as the key. The callback holds a plain pointer to this skill, and owner
  // must not be null.
  owner->OverrideTargetAction.Add(this,
                                  [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

// A single-target attack now and then strikes its default target and one more.
bool SN000035::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  auto* attack = skillEvent ? dynamic_cast<QvAttackSkill*>(skillEvent->activeSkill()) : nullptr;
  if (!attack || attack->targetSelection != BattleViewEnum::TargetSelection::Single) return false;
  // Rolled after the attack test, so skills of other kinds draw no random number here.
  if (!Roll(overriderChance)) return false;
  BattleManager* director = BattleManager::instance();
  TeamController* team = skillEvent->TargetTeam();
  if (!director || !team) return false;
  CharacterUnitBase* first = director->GetTeamDefaultTarget(attack, true);
  // Keeps the default target out of the random pick, so the second target is a different unit.
  UnitList skip;
  if (first) skip.push_back(engine::Ref<CharacterUnitBase>(first));
  CharacterUnitBase* second = team->GetRandomTarget(false, &skip);
  if (!first || !second) return false;  // the default target stands alone
  // The event is changed only from here on, once both targets are known, so each earlier return
  // leaves its list as it was.
  if (!skillEvent->targets) skillEvent->targets = NewUnitList();
  // The default target is added only if it is not there yet, so that it is not listed twice.
  if (!ListContains(*skillEvent->targets, first)) skillEvent->targets->push_back(engine::Ref<CharacterUnitBase>(first));
  skillEvent->targets->push_back(engine::Ref<CharacterUnitBase>(second));
  return true;
}

void SN000035::DamageDataModify(QvDamageData& record) {
  auto* attack = dynamic_cast<QvAttackSkill*>(record.skill.Get());
  if (!attack || attack->targetSelection != BattleViewEnum::TargetSelection::Single) return;
  const float before = record.finalReceiveDamage;
  record.finalReceiveDamage = before * singleTargetFactor;
  record.AddModiyContent("SNS00035 Single Target ExDmg : {0}x{1} = {2}", before, singleTargetFactor,
                         record.finalReceiveDamage);
}

void SN000050::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_ExtraRageValue = Value(0);
  m_MaxTriggerPerRound = IntValue(1);
}

void SN000050::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  // The limit is tested before the count goes up, so with a limit of 1 the first soul skill of a
  // round passes and the second does not. Basic attacks and skills of other units use up nothing.
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::SoulSkill) || m_TriggerCount >= m_MaxTriggerPerRound) return;
  ++m_TriggerCount;
  // Stealthed allies are included, and each unit gets the full amount and not a share of it: 50
  // means 50 for everyone in the list.
  for (const auto& ally : Allies(true)) {
    if (CharacterUnitBase* unit = ally.Get()) unit->AddRageValue(m_ExtraRageValue, true);
  }
}

void SN000074::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_HealScale = Value(0);
}

void SN000074::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  CharacterUnitBase* mine = owner();
  if (!OwnSkill(skill) || !IsSlot(skill, SkillType::BasicAttack)) return;
  // Chosen before either heal, so the wearer's own heal cannot sway the pick. mine is not null
  // here, because OwnSkill has passed. If no unit is found, the wearer is not healed either.
  CharacterUnitBase* weakest =
      QvSkillTargetHandle::GetTargetWithCondition(Condition::LeastHPPercentage, mine->team(), mine, nullptr, {});
  if (!weakest) return;
  HealUnit(mine, m_HealScale * mine->GetHpMax());
  HealUnit(weakest, m_HealScale * weakest->GetHpMax());
}

void SN000081::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ChanceOfReact = Value(0);
  m_ExtraCritDmg = Value(1);
  m_MaxStack = IntValue(2);
}

// A critical hit of its side now and then gives the wearer another turn this round.
void SN000081::OnDamageAfter(QvDamageData& record) {
  // These checks come before the roll, so only critical hits from the wearer's side draw a random
  // number. The wearer's own critical hits count too.
  if (record.hitType != BattleViewEnum::HitType::Critical || !OnOwnerSide(record.atkSrc.Get())) return;
  if (!Roll(m_ChanceOfReact)) return;
  BattleManager* director = BattleManager::instance();
  // A wearer still in the turn order is not entered a second time, yet the stack below is gained
  // either way.
  if (director && !ListContains(director->charTurnOrderList, owner())) director->AddCharacterOrder(owner());
  ++m_CurStack;
}

float SN000081::GetModifyValue(ModifierKind) {
  // The limit is applied on reading: six successes with a limit of 4 and 0.12 a stack give 0.48.
  // std::clamp needs m_MaxStack to be 0 or more.
  return m_ExtraCritDmg * static_cast<float>(std::clamp(m_CurStack, 0, m_MaxStack));
}

void SN000185::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  rageGain = Value(0);
}

void SN000185::OnWaveStart() {
  // This event names no unit, so the owner has to be tested directly and not through IsOwner.
  if (CharacterUnitBase* mine = owner()) mine->AddRageValue(rageGain, true);
}

void SN000198::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ExtraAtk = Value(0);
  m_Duration = IntValue(1);
  // A countdown runs only above 0, so -1 starts all three switched off.
  m_BuffAndDuration = {{Role::BasicAttack, -1}, {Role::Rage, -1}, {Role::SoulSkill, -1}};
}

void SN000198::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (!OwnSkill(skill)) return;
  const auto found = m_BuffAndDuration.find(skill->skillClass);
  // The countdown is set and not added to, so a repeated cast renews the bonus without lengthening
  // it or stacking it. Classes outside the three keys are passed over, as find adds no entry.
  if (found != m_BuffAndDuration.end()) found->second = m_Duration;
}

void SN000198::OnEndRound() {
  // With m_Duration at 2, a cast in round 1 leaves 1 after that round and 0 after round 2, so the
  // bonus lasts for the rest of round 1 and all of round 2.
  for (auto& [kind, turns] : m_BuffAndDuration) --turns;
}

float SN000198::GetModifyValue(ModifierKind) {
  const auto running = std::count_if(m_BuffAndDuration.begin(), m_BuffAndDuration.end(),
                                     [](const auto& entry) { return entry.second > 0; });
  // Each running kind adds the full value: two at 0.12 give 0.24, and all three give 0.36.
  return m_ExtraAtk * static_cast<float>(running);
}

void SN000215::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  extraHpPerStack = Value(0);
  maxExtraHp = Value(1);
  RaiseHp(owner, maxExtraHp * owner->GetHpMax());
}

void SN000215::OnTenacityV2Broken(QvTenacityV2*, CharacterUnitBase* atkSrc, const ForceColorList&) {
  // One event is one stack, however many colours its list holds.
  if (IsOwner(atkSrc)) ++stackCount;
}

float SN000215::GetModifyValue(ModifierKind) {
  return std::min(extraHpPerStack * static_cast<float>(stackCount), maxExtraHp);
}

void SN000222::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, true);
  m_ExtraTen = IntValue(0);
  m_HealOnRecover = Value(1);
}

float SN000222::GetModifyValue(ModifierKind) {
  // Tested on each read, so the bonus follows the disabled state without any registering or
  // unregistering.
  return IsThisSkillDisable() ? 0 : static_cast<float>(m_ExtraTen);
}

void SN000222::OnStatusRemove(CharacterUnitBase* unit, QvStatusBase* status) {
  // A null status is ruled out before its kind is read. How the status came to end is not looked
  // at.
  if (!IsOwner(unit) || !status || status->status != BattleViewEnum::StatusEnum::TenacityExhaust) return;
  HealUnit(owner(), m_HealOnRecover * owner()->GetHpMax());
}

void SN000255::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, true, false);
  m_HealScale = Value(0);
}

void SN000255::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  CharacterUnitBase* mine = owner();
  // The null test must precede skill->owner(). OnOwnerSide then also proves that mine is not null
  // for the lines below.
  if (!skill || !IsSlot(skill, SkillType::SoulSkill) || !OnOwnerSide(skill->owner())) return;
  CharacterUnitBase* weakest =
      QvSkillTargetHandle::GetTargetWithCondition(Condition::LeastHPPercentage, mine->team(), mine, nullptr, {});
  if (weakest) HealUnit(weakest, m_HealScale * mine->GetHpMax());
}

void SN000265::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  Bind(owner, std::move(skillID), skillLevel, false, false);
  m_ExtraLv = IntValue(0);
  // The slot comes from a virtual method, which lets SN000269 reuse this set-up. With no passive
  // in the slot nothing happens; owner itself must not be null.
  if (QvPassiveSkill* raised = owner->GetPassiveSkill(RaisedSlot())) {
    // Copied to a local so that the callback holds the number and no pointer to this skill, and
    // still works if the skill goes away first.
    const int extra = m_ExtraLv;
    // Appended beside whatever is already in the list, so a second set-up on the same passive
    // would add the levels again.
    raised->m_SkillLvAction.push_back([extra] { return extra; });
  }
}

// Each class that carries DESCRIBE in the header has its line here, so a new skill is entered in
// both places.
DEFINE_DESCRIPTION(MythosSkill)
DEFINE_DESCRIPTION(SN000001)
DEFINE_DESCRIPTION(SN000002)
DEFINE_DESCRIPTION(SN000007)
DEFINE_DESCRIPTION(SN000016)
DEFINE_DESCRIPTION(SN000017)
DEFINE_DESCRIPTION(SN000018)
DEFINE_DESCRIPTION(SN000019)
DEFINE_DESCRIPTION(SN000023)
DEFINE_DESCRIPTION(SN000030)
DEFINE_DESCRIPTION(SN000033)
DEFINE_DESCRIPTION(SN000035)
DEFINE_DESCRIPTION(SN000050)
DEFINE_DESCRIPTION(SN000074)
DEFINE_DESCRIPTION(SN000081)
DEFINE_DESCRIPTION(SN000082)
DEFINE_DESCRIPTION(SN000083)
DEFINE_DESCRIPTION(SN000092)
DEFINE_DESCRIPTION(SN000098)
DEFINE_DESCRIPTION(SN000104)
DEFINE_DESCRIPTION(SN000108)
DEFINE_DESCRIPTION(SN000172)
DEFINE_DESCRIPTION(SN000173)
DEFINE_DESCRIPTION(SN000185)
DEFINE_DESCRIPTION(SN000190)
DEFINE_DESCRIPTION(SN000197)
DEFINE_DESCRIPTION(SN000198)
DEFINE_DESCRIPTION(SN000202)
DEFINE_DESCRIPTION(SN000215)
DEFINE_DESCRIPTION(SN000216)
DEFINE_DESCRIPTION(SN000219)
DEFINE_DESCRIPTION(SN000222)
DEFINE_DESCRIPTION(SN000246)
DEFINE_DESCRIPTION(SN000253)
DEFINE_DESCRIPTION(SN000254)
DEFINE_DESCRIPTION(SN000255)
DEFINE_DESCRIPTION(SN000256)
DEFINE_DESCRIPTION(SN000257)
DEFINE_DESCRIPTION(SN000265)
DEFINE_DESCRIPTION(SN000269)
