/*
 * Ties damage, targeting and follow-up attacks to blight stacks and rage. The basic attack and
 * soul skill share one damage function, which takes its bonus numbers from the core passive, and
 * that passive also rolls for Iceblight when either is cast. The soul skill replaces its own
 * targets through a callback on the owner, registered in PrepareActions and removed at the owner's
 * death. Passive 2 sets the look for a follow-up, and the basic attack resets it when it ends.
 */
#include "battle/characters/char_078/char_078.h"

#include <algorithm>
#include <cstdlib>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Random.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// Adds up the stacks of all matching entries, so 2 and 3 count as 5. Removed entries can still be
// in the list and are skipped.
int DebuffStacks(const CharacterUnitBase* unit, StatusEnum kind) {
  int stacks = 0;
  for (const auto& status : unit->statusList) {
    if (status->status == kind && status->statusType == StatusType::Debuff && !status->IsRemoved())
      stacks += status->stackCount;
  }
  return stacks;
}
}  // namespace

namespace kit {
// With term damage 100, 0.01 per stack and a cap of 0.5, 30 stacks give 130 and 80 stacks stop at
// 150. A missing or disabled core passive makes both numbers 0 and the factor 1. A negative bonus
// is also held at 1, as the cap alone would let it lower the damage.
float FireblightBonusDamage(QvAttackSkill& skill, CharacterUnitBase* target, QvDamageData& record) {
  CharacterUnitBase* owner = skill.owner();
  const float origin = TermDamage(skill, target, record);
  auto* core = owner->GetPassiveSkill<char_078_CorePassive>();
  const float per = core ? core->GetExtraDamagePerStack() : 0;
  const float cap = core ? core->GetMaxExtraDamage() : 0;
  const float bonus = per * static_cast<float>(DebuffStacks(target, StatusEnum::Fireblight));
  record.originDamage = origin;
  record.finalReceiveDamage = origin * (bonus < 0 ? 1 : 1 + std::min(cap, bonus));
  return static_cast<float>(owner->GetFinalDamage(target, record));
}
}  // namespace kit

float char_078_basicAttack::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  return kit::FireblightBonusDamage(*this, target, dmgData);
}

void char_078_basicAttack::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  // Undoes the group B that passive 2 sets before its follow-up casts.
  if (IsOwnCast(skill)) owner()->vfxGroup = BattleViewEnum::VfxGroup::Default;
}

void char_078_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  hitCount = Count(0);
  rageReduce = Value(2);
}

// The callback captures a raw this and is stored under this as its key; OnCharacterDeathBefore
// needs the same key to take it off.
void char_078_soulSkill::PrepareActions() {
  owner()->OverrideTargetAction.Add(
      this, [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

// Returns false for anything but the owner's soul skill, leaving the event as it was. True means
// the event now carries this skill's list, even if that list is empty.
bool char_078_soulSkill::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  QvActiveSkill* skill = skillEvent ? skillEvent->activeSkill() : nullptr;
  if (!skill || skill->skillType != SkillType::SoulSkill || !IsOwner(skill->owner())) return false;
  targetSelection = BattleViewEnum::TargetSelection::ByScript;
  targetList->clear();
  // The opponents with the most rage, each once; on equal rage the earlier unit.
  UnitList opponents;
  for (const auto& unit : battleManagerOrNull()->GetAllCharacters(true)) {
    if (unit && unit->IsSelfTeam() != owner()->IsSelfTeam()) opponents.push_back(unit);
  }
  std::stable_sort(opponents.begin(), opponents.end(),
                   [](const auto& a, const auto& b) { return a->rageValue() > b->rageValue(); });
  // Stops at hitCount or when opponents run out. For rage 300, 500, 300 and a hitCount of 2, it
  // takes the 500 and then the first 300.
  for (size_t i = 0; i < opponents.size() && static_cast<int>(i) < hitCount; ++i) targetList->push_back(opponents[i]);
  skillEvent->targets = targetList;
  return true;
}

void char_078_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvAttackSkill::SkillActive(targets, delay, triggerVfx);
  owner()->RemoveAllStatus(StatusEnum::Fireblight);
  // The drain follows the base attack call, and the loop uses a copy of the targets. A unit at 500
  // rage with a reduction of 200 is set to 300.
  for (const auto& target : UnitList(*targets)) {
    if (CharacterUnitBase* unit = target.Get()) unit->setRageValue(unit->rageValue() - rageReduce);
  }
}

float char_078_soulSkill::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  return kit::FireblightBonusDamage(*this, target, dmgData);
}

void char_078_soulSkill::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase* killer) {
  QvAttackSkill::OnCharacterDeathBefore(charUnit, killer);
  if (IsOwner(charUnit)) owner()->OverrideTargetAction.Remove(this);
}

// Reads the digits after the last underscore, or the whole name if there is none, and rejects
// anything empty or not purely digits. Comparing as numbers drops leading zeros: 078 matches 78,
// and 100078 is cut to 078 and matches too.
bool char_078_passive2::IsFairy(const std::string& unitName) {
  if (IsThisSkillDisable()) return false;
  const size_t underscore = unitName.rfind('_');
  const std::string digits = underscore == std::string::npos ? unitName : unitName.substr(underscore + 1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return false;
  // A six-digit variant belongs with its base character: its last three digits.
  const int number = std::atoi(digits.size() > 3 ? digits.substr(digits.size() - 3).c_str() : digits.c_str());
  return std::any_of(allFairyId.begin(), allFairyId.end(),
                     [number](const std::string& id) { return std::atoi(id.c_str()) == number; });
}

void char_078_passive2::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* attacker = damageData.atkSrc.Get();
  CharacterUnitBase* target = damageData.target.Get();
  // The owner's own hits must be left out: its number is in the list as well, so a follow-up on a
  // target without rage would otherwise trigger the next one.
  if (IsThisSkillDisable() || !attacker || !target || attacker->IsSelfTeam() != owner()->IsSelfTeam() ||
      !IsFairy(attacker->CharacterID()) || IsOwner(attacker) || damageData.finalReceiveDamage <= 0 ||
      target->rageValue() > 0)
    return;
  for (int i = 0; i < extraAttackCount; ++i) {
    // Set before the cast so the follow-up uses this look, and set again for each one because the
    // basic attack's end resets it.
    owner()->vfxGroup = BattleViewEnum::VfxGroup::B;
    owner()->team()->CastSkill(owner(), SkillType::BasicAttack, NewUnitList({target}), false, true, false);
  }
}

// Each blight has to reach stackCheck by itself: at 1, stacks of 1, 4 and 1 pass, while 1, 4 and 0
// do not. A stackCheck of 0 would pass without any blight.
bool char_078_passive4::ShouldDie() {
  if (IsThisSkillDisable()) return false;
  return DebuffStacks(owner(), StatusEnum::Iceblight) >= stackCheck &&
         DebuffStacks(owner(), StatusEnum::Fireblight) >= stackCheck &&
         DebuffStacks(owner(), StatusEnum::Thunderblight) >= stackCheck;
}

void char_078_passive4::OnStartRound() {
  if (!IsThisSkillDisable() && ShouldDie()) owner()->ForceDead();
}

bool char_078_CorePassive::IsBasicAttackOrSoul(const QvActiveSkill* skill) {
  return skill && (skill->skillType == SkillType::SoulSkill || skill->skillType == SkillType::BasicAttack);
}

void char_078_CorePassive::ReadValues() {
  giveIceBlightChance = Value(0);
  giveIceBlightStack = Count(1);
  giveIceBlightTurn = Count(2);
  extraDamagePerStack = Value(3);
  maxExtraDamage = Value(4);
}

void char_078_CorePassive::PrepareActions() {
  giveIceBlightAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  // Turns go before stacks here, the reverse of their order in ReadValues.
  kit::SetStatusNumbers(giveIceBlightAction.Get(), giveIceBlightTurn, giveIceBlightStack);
}

// Follow-ups from passive 2 are basic attacks, so they can apply Iceblight too. Each target gets
// its own roll, and a chance of 0 never passes the strict comparison.
void char_078_CorePassive::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  if (IsThisSkillDisable() || !skill || !IsOwner(skill->owner()) || !IsBasicAttackOrSoul(skill)) return;
  for (const auto& unit : UnitList(target)) {
    if (engine::Random::Global().Range(0.0f, 1.0f) < giveIceBlightChance)
      kit::ApplyStatus(giveIceBlightAction.Get(), unit.Get());
  }
}

DEFINE_DESCRIPTION(char_078_basicAttack)
DEFINE_DESCRIPTION(char_078_soulSkill)
DEFINE_DESCRIPTION(char_078_passive2)
DEFINE_DESCRIPTION(char_078_passive3)
DEFINE_DESCRIPTION(char_078_passive4)
DEFINE_DESCRIPTION(char_078_CorePassive)
