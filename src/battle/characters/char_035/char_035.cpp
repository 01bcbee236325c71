/*
 * Keeps a store of Power on the owner and decides when it is gained, spent and shown. The core
 * passive counts hits and sells the amplified attack; the basic attack asks it before activating,
 * and its target selection then tells the damage step which formula to use. Passive 4 may lower
 * that price. The soul skill converts the stacks into defence before clearing them. The look is
 * stored on the unit, so the code that changes Power also has to refresh it.
 */
#include "battle/characters/char_035/char_035.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;
using VfxGroup = BattleViewEnum::VfxGroup;

namespace {
// Sums across separate Power statuses, since the unit may hold more than one. Entries already
// marked removed can still be in the list and must not count.
int PowerStacks(const CharacterUnitBase* unit) {
  int stacks = 0;
  for (const auto& status : unit->statusList) {
    if (status->status == StatusEnum::Power && status->statusType == StatusType::Buff && !status->IsRemoved())
      stacks += status->stackCount;
  }
  return stacks;
}
bool HoldsPower(const CharacterUnitBase* unit) {
  for (const auto& status : unit->statusList) {
    if (status->status == StatusEnum::Power && status->statusType == StatusType::Buff && !status->IsRemoved())
      return true;
  }
  return false;
}
}  // namespace

namespace kit {
void ShowPower(CharacterUnitBase* unit) {
  if (!HoldsPower(unit)) {
    unit->vfxGroup = VfxGroup::Default;
    return;
  }
  // The limit here is fixed at 3 and does not follow powerRequired, which the core passive uses
  // when it sets the look itself.
  unit->vfxGroup = PowerStacks(unit) > 3 ? VfxGroup::C : VfxGroup::B;
}
}  // namespace kit

void char_035_corePassive::ReadValues() {
  hitCountNeed = Count(0);
  powerStackGain = Count(1);
  maxPowerStack = Count(2);
  powerRequired = Count(3);
  powerCost = Count(4);
  ampDamagePercentage = Value(5);
}

void char_035_corePassive::PrepareActions() {
  addPowerStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

void char_035_corePassive::OnDamageBefore(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get()) || owner()->IsDead() || IsThisSkillDisable()) return;
  // Hits short of the need are only counted. With a need of 3, the first two return here, the
  // third grants Power and the subtraction at the end brings the count back to 0.
  if (++curHitCount < hitCountNeed) return;
  // The cap and stack count are put on the action before it is set up and applied, and the look is
  // chosen afterwards so that it reflects the new total.
  kit::SetMaxStack(addPowerStatusAction.Get(), maxPowerStack);
  addPowerStatusAction->statusStack = powerStackGain;
  addPowerStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(addPowerStatusAction.Get(), owner());
  const int stacks = PowerStacks(owner());
  owner()->vfxGroup = stacks >= powerRequired ? VfxGroup::C : stacks > 0 ? VfxGroup::B : VfxGroup::Default;
  owner()->PlayIdleAnimation(0);
  curHitCount -= hitCountNeed;
}

float char_035_corePassive::GetAmpMainDamage() {
  return ampDamagePercentage * owner()->GetAttack();
}

// Not a plain query: a true answer has already spent the Power, so call it once per cast. The test
// uses powerRequired, not the price, so a discount makes the attack cheaper but never available
// sooner.
bool char_035_corePassive::ShouldAmpBasicAttack() {
  if (IsThisSkillDisable() || !HoldsPower(owner()) || PowerStacks(owner()) < powerRequired) return false;
  int price = powerCost;
  auto* fourth = dynamic_cast<char_035_passive4*>(owner()->GetPassiveSkill(SkillType::Passive4));
  // The discount is rolled only once there is enough Power. The cast to int drops fractions: at a
  // reduction of 0.5 a cost of 4 becomes 2, and a cost of 5 also becomes 2.
  if (fourth && fourth->ShouldUseLessPowerOnBuffBasicAttack())
    price = static_cast<int>((1 - fourth->ReduceCostPersentage()) * static_cast<float>(powerCost));
  owner()->ReduceStatus(StatusType::Buff, StatusEnum::Power, price);
  return true;
}

void char_035_basicAttack::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvSkill::battleManager = BattleManager::instance();
  kit::RegisterScript(*this);
  KitAttack::SkillSetup(owner, std::move(skillID), skillLevel);
}

void char_035_basicAttack::OnSkillPreActivate(QvActiveSkill* skill) {
  if (!IsOwnCast(skill)) return;
  auto* core = dynamic_cast<char_035_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  const bool amplified = core && core->ShouldAmpBasicAttack();
  // Written on each of its own casts, in both directions, so an amplified cast does not leave the
  // next one aimed at every enemy.
  targetSelection = amplified ? BattleViewEnum::TargetSelection::All : BattleViewEnum::TargetSelection::Single;
  owner()->vfxGroup = amplified ? VfxGroup::C : PowerStacks(owner()) > 0 ? VfxGroup::B : VfxGroup::Default;
}

float char_035_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  auto* core = dynamic_cast<char_035_corePassive*>(owner()->GetPassiveSkill(SkillType::CorePassive));
  // The selection carries the earlier decision to each target; asking the core passive again would
  // spend Power again. The amplified amount replaces the usual term damage: 1000 attack at 1.5
  // gives 1500. Without a core passive the usual damage is used.
  const bool single = targetSelection == BattleViewEnum::TargetSelection::Single;
  return Deal(target, dmgData, single || !core ? kit::TermDamage(*this, target, dmgData) : core->GetAmpMainDamage());
}

void char_035_rage::ReadValues() {
  addPowerStatusAction->statusStack = Count(0);
  addPowerStatusAction->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  healPersentage = Value(1);
}

void char_035_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  // The heal follows maximum HP, not missing HP: 10000 at 0.05 asks for 500.
  kit::Heal(owner(), owner(), healPersentage * owner()->GetHpMax());
}

void char_035_rage::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (IsOwnCast(skill) && !owner()->IsDead()) kit::ShowPower(owner());
}

void char_035_soulSkill::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  // The set-up goes straight to QvActiveSkill, so the values and actions are prepared by hand
  // here, values first.
  QvActiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  ReadValues();
  PrepareActions();
}

void char_035_soulSkill::ReadValues() {
  defGainBase = Value(0);
  powerStackNeed = Count(1);
  defGainPerPower = Value(2);
  m_TauntChance = Value(3);
  m_TauntDuration = Count(4);
}

void char_035_soulSkill::PrepareActions() {
  for (QvAddStatusAction* action :
       {addDefStatusBaseAction.Get(), addDefStatusPowerAction.Get(), addTauntStatusAction.Get()})
    action->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
}

// Shared by the base and the Power buff, which differ only in action and value. All settings are
// written before the status is applied, and the override marks it permanent and plural but not
// stacking.
void char_035_soulSkill::GrantDefence(QvAddStatusAction* action, float value) {
  action->battleTag = BattleTag::SoulSkill;
  action->castTime = AdditionCastTime::BeforeCast;
  action->addedstatus = StatusEnum::DefendIncrease;
  action->statusTurn = 999;
  action->statusStack = 1;
  action->OverrideStatus = true;
  StatusOverrideData lasting;
  lasting.isPermanent = true;
  lasting.isPlural = true;
  lasting.isStack = false;
  action->overrideData = lasting;
  action->freeSetting = true;
  action->statusValueSetting = {value};
  kit::ApplyStatus(action, owner());
}

void char_035_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  kit::RegisterScript(*this);
  GrantDefence(addDefStatusBaseAction.Get(), defGainBase);
  if (HoldsPower(owner())) {
    GrantDefence(addDefStatusPowerAction.Get(),
                 defGainPerPower * static_cast<float>(PowerStacks(owner())) * static_cast<float>(powerStackNeed));
  }
  addTauntStatusAction->statusTurn = m_TauntDuration;
  // Each living opponent has its own taunt roll, whatever targets the cast was given.
  for (const auto& enemy : kit::LivingOpponents(owner(), false)) {
    if (kit::ChanceRoll(m_TauntChance)) kit::ApplyStatus(addTauntStatusAction.Get(), enemy.Get());
  }
  // Power goes last, because the defence grant above reads its stacks.
  owner()->RemoveAllStatus(StatusEnum::Power);
}

void char_035_soulSkill::OnCharacterTurnEnd(CharacterUnitBase* character) {
  if (!IsOwner(character) || owner()->IsDead()) return;
  // The idle animation is forced only when the look really changed, so a turn end without a change
  // does not restart it.
  const VfxGroup before = owner()->vfxGroup;
  kit::ShowPower(owner());
  if (owner()->vfxGroup != before) owner()->PlayIdleAnimationByForce();
}

void char_035_passive2::ReadValues() {
  m_DefCheck = Value(0);
  m_CritDmgBuffPerSection = Value(1);
  m_DefPerSection = Value(2);
  m_MaxCritDmg = Value(3);
}

float char_035_passive2::GetModifyValue(ModifierKind) {
  if (IsThisSkillDisable()) return 0;
  const float defence = owner()->GetDefend();
  if (defence < m_DefCheck) return 0;
  // Sections are not rounded. With a threshold of 400, 100 per section and 0.02 each, 650 defence
  // gives 2.5 sections and 0.05; a cap of 0.48 is reached at 2800.
  return std::min(m_MaxCritDmg, (defence - m_DefCheck) / m_DefPerSection * m_CritDmgBuffPerSection);
}

void char_035_passive4::ReadValues() {
  minPowerGain = Count(0);
  maxPowerGain = Count(1);
  reduceCostChance = Value(2);
}

void char_035_passive4::OnStartRound() {
  // Round starts keep coming, so the flag limits the gift to the first one.
  if (isAdded) return;
  isAdded = true;
  addPowerStatusAction->statusStack = engine::Random::Global().Range(minPowerGain, maxPowerGain + 1);
  addPowerStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(addPowerStatusAction.Get(), owner());
  kit::ShowPower(owner());
}

bool char_035_passive4::ShouldUseLessPowerOnBuffBasicAttack() {
  if (IsThisSkillDisable()) return false;
  // Each call rolls anew, so the answer holds for one attack and should not be asked twice for it.
  return engine::Random::Global().Range(0.0f, 1.0f) < reduceCostChance;
}

DEFINE_DESCRIPTION(char_035_corePassive)
DEFINE_DESCRIPTION(char_035_basicAttack)
DEFINE_DESCRIPTION(char_035_rage)
DEFINE_DESCRIPTION(char_035_soulSkill)
DEFINE_DESCRIPTION(char_035_passive2)
DEFINE_DESCRIPTION(char_035_passive3)
DEFINE_DESCRIPTION(char_035_passive4)
