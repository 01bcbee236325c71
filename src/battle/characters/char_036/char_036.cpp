/*
 * Carries the owner's live TitanChaos stacks into a rage modifier and, on a lethal hit, into a
 * hand-over and rescue. The ReadValues methods fill fields that the damage and modifier hooks work
 * from later. The rescue runs in stages: OnDamageBefore moves the stacks and sets shouldHeal,
 * OnSkillEnd clears that flag and queues a delayed action, and HealByCorePassiveSuccess then heals
 * and starts the basic-attack lock.
 */
#include "battle/characters/char_036/char_036.h"

#include <algorithm>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

namespace {
// Returns a separate vector, so a caller can remove the statuses while looping over them, as
// OnDamageBefore does. Statuses already marked removed are left out.
std::vector<QvStatusBase*> Buffs(CharacterUnitBase* unit, StatusEnum kind) {
  std::vector<QvStatusBase*> found;
  for (QvStatusBase* status : unit->GetStatuses(kind)) {
    if (status->statusType == StatusType::Buff && !status->IsRemoved()) found.push_back(status);
  }
  return found;
}
int BuffStacks(CharacterUnitBase* unit, StatusEnum kind) {
  int stacks = 0;
  for (QvStatusBase* status : Buffs(unit, kind)) stacks += status->stackCount;
  return stacks;
}
}  // namespace

void char_036_basicAttack::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The level's share holds from the first attack on: it is set before the hits are made.
  kit::SetDamageShare(this, Value(0));
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_036_rage::ReadValues() {
  KitAttack::ReadValues();
  targetBuffCheck = Count(1);
  extraDamage = Value(2);
}

// Counts distinct kinds, so two buffs of the same kind count once. With targetBuffCheck 2 and
// extraDamage 0.25, a term damage of 100 becomes 125 against two different kinds and stays 100
// against one.
float char_036_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgData, bool) {
  float damage = kit::TermDamage(*this, target, dmgData);
  std::vector<StatusEnum> kinds;
  if (auto* buffs = target->GetStatuses(StatusType::Buff)) {
    for (const auto& status : *buffs) {
      if (std::find(kinds.begin(), kinds.end(), status->status) == kinds.end()) kinds.push_back(status->status);
    }
  }
  if (static_cast<int>(kinds.size()) >= targetBuffCheck) damage += damage * extraDamage;
  return Deal(target, dmgData, damage);
}

void char_036_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
  addTitanChaosStatusAction->statusStack = titanChaosStack;
}

void char_036_Passive2::ReadValues() {
  extraRagePerTitanChaos = Value(0);
  maxBuff = Value(1);
}

// Stacks are counted anew on each call. At 0.25 per stack and a cap of 1.5, four stacks give 1.0,
// six reach 1.5 and further ones add nothing.
float char_036_Passive2::GetModifyValue(ModifierKind) {
  const float share = extraRagePerTitanChaos * static_cast<float>(BuffStacks(owner(), StatusEnum::TitanChaos));
  return std::clamp(share, 0.0f, maxBuff);
}

// Values are matched to colours by position: in the default order, value 0 is Red, 1 Blue, 2
// Yellow, 3 Green and 4 Purple. The map is built last because GetModifyValue reads the map, not
// the list.
void char_036_Passive4::ReadValues() {
  for (size_t i = 0; i < dealDamageToColor.size(); ++i)
    dealDamageToColor[i].extraDamageMortifier = Value(static_cast<int>(i));
  dealMoreDamageByColor = GetDistinctFromList(dealDamageToColor);
}

std::map<char_036_Passive4::ForceColor, float> char_036_Passive4::GetDistinctFromList(
    const std::vector<TargetColorAndDealDamage>& list) {
  std::map<ForceColor, float> colours;
  // emplace does not overwrite, so a colour listed twice keeps its first value.
  for (const auto& entry : list) colours.emplace(entry.color, entry.extraDamageMortifier);
  return colours;
}

void char_036_Passive4::ResetDealDamageToColor() {
  dealDamageToColor = {{ForceColor::Red, 0},
                       {ForceColor::Blue, 0},
                       {ForceColor::Yellow, 0},
                       {ForceColor::Green, 0},
                       {ForceColor::Purple, 0}};
}

float char_036_Passive4::GetModifyValue(ModifierKind kind) {
  ForceColor colour;
  switch (kind) {
    case ModifierKind::DamageToRedMultiple:
      colour = ForceColor::Red;
      break;
    case ModifierKind::DamageToBlueMultiple:
      colour = ForceColor::Blue;
      break;
    case ModifierKind::DamageToGreenMultiple:
      colour = ForceColor::Green;
      break;
    case ModifierKind::DamageToPurpleMultiple:
      colour = ForceColor::Purple;
      break;
    case ModifierKind::DamageToYellowMultiple:
      colour = ForceColor::Yellow;
      break;
    default:
      return 0;
  }
  const auto found = dealMoreDamageByColor.find(colour);
  return found == dealMoreDamageByColor.end() ? 0 : found->second;
}

void char_036_corePassive::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvBasicAttackLockPassive::SkillSetup(owner, std::move(skillID), skillLevel);
  RunSteps(*this);
}

void char_036_corePassive::ReadValues() {
  titanChaosCheck = static_cast<int>(GetSkillValue(0));
  HPGainOnSuccess = GetSkillValue(1);
  cannotBasicAttackTurn = static_cast<int>(GetSkillValue(2));
}

void char_036_corePassive::PrepareActions() {
  addTitanChaosStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  addGutsStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
}

bool char_036_corePassive::TryGetUnitInSelfTeam(const std::string& charId, const UnitList& allTeammate,
                                                CharacterUnitBase*& target) const {
  for (const auto& unit : allTeammate) {
    if (unit && unit->CharacterID() == charId) {
      target = unit.Get();
      return true;
    }
  }
  target = nullptr;
  return false;
}

// Damage equal to the remaining HP already counts as lethal. Without a favoured ally in the team
// it returns before touching the stacks. Otherwise the stacks move even when they are too few for
// the rescue: with titanChaosCheck 3, an owner holding 2 loses both and gets no Gut, while one
// holding 3 passes on 3 and gets it.
void char_036_corePassive::OnDamageBefore(QvDamageData& damageData) {
  if (!kit::SameUnit(damageData.target.Get(), owner()) || IsThisSkillDisable() ||
      damageData.finalReceiveDamage < owner()->hp())
    return;
  const UnitList team = kit::LivingAllies(owner(), true);
  CharacterUnitBase* heir = nullptr;
  // The tier is a copy, so the shuffle picks at random among equals without changing the stored
  // ranking.
  for (std::vector<std::string> tier : allRankInDescOrder) {
    engine::Shuffle(tier);
    for (const std::string& id : tier) {
      if (TryGetUnitInSelfTeam(id, team, heir)) break;
    }
    if (heir) break;
  }
  if (!heir) return;
  int sum = 0;
  for (QvStatusBase* chaos : Buffs(owner(), StatusEnum::TitanChaos)) {
    sum += chaos->stackCount;
    chaos->RemoveStatus();
  }
  addTitanChaosStatusAction->statusStack = sum;
  addTitanChaosStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(addTitanChaosStatusAction.Get(), heir);
  if (sum < titanChaosCheck) return;
  addGutsStatusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(addGutsStatusAction.Get(), owner());
  // Gut was added while this damage event is already being handled, so the hit is passed to it
  // directly.
  if (auto* gut = owner()->GetQvStatusWithType<QvGutStatus>(StatusType::Buff)) gut->OnDamageBefore(damageData);
  shouldHeal = true;
}

// The flag is cleared before queueing, so a later skill end does not queue a second heal for the
// same rescue. The lambda checks its Ref when it runs, after the delay.
void char_036_corePassive::OnSkillEnd(QvActiveSkill*, UnitList&) {
  if (!shouldHeal) return;
  shouldHeal = false;
  engine::Ref<char_036_corePassive> self(this);
  kit::QueueAction(
      battleManagerOrNull(),
      [self] {
        if (char_036_corePassive* passive = self.Get()) passive->HealByCorePassiveSuccess();
      },
      0.75f);
}

void char_036_corePassive::HealByCorePassiveSuccess() {
  CharacterUnitBase* unit = owner();
  if (!unit) return;
  // With a maximum of 1000 and HPGainOnSuccess 0.5 the heal is 499, which brings a unit left at 1
  // HP to 500.
  auto record = std::make_shared<QvHealData>(unit, unit, unit->GetHpMax() * HPGainOnSuccess - 1);
  unit->Heal(record, false, 0);
  HpVarietyText::CreateHealText(unit->CenterPoint(), record->healValueModded, 1, 0);
  triggerVFX = "VFX/BattleVFX/VFX_Heal.prefab";
  PlayTriggerVFX();
  cannotBasicAttackTurnLeft = cannotBasicAttackTurn;
}

// A configured vfxContent is played under the new name; without one, the effect is instantiated at
// the owner's centre and its particles are started once the node exists.
void char_036_corePassive::PlayTriggerVFX() {
  BattleManager* director = battleManagerOrNull();
  if (triggerVFX.empty() || !director || !director->vfxManager) return;
  if (vfxContent) {
    vfxContent->vfxName = triggerVFX;
    director->vfxManager->PlayOnTargerVfx(owner(), *vfxContent);
    return;
  }
  VFXManager::WhenMade(director->vfxManager->InstantiateVfx(owner()->characterBattleId, triggerVFX,
                                                            kit::CentrePoint(owner()), true, false, true, false),
                       [](engine::Node* made) {
                         if (!made) return;
                         if (auto* particles = made->GetComponent<engine::ParticleEmitter>()) particles->Play();
                       });
}

DEFINE_DESCRIPTION(TargetColorAndDealDamage)
DEFINE_DESCRIPTION(char_036_basicAttack)
DEFINE_DESCRIPTION(char_036_rage)
DEFINE_DESCRIPTION(char_036_soulSkill)
DEFINE_DESCRIPTION(char_036_Passive2)
DEFINE_DESCRIPTION(char_036_Passive3)
DEFINE_DESCRIPTION(char_036_Passive4)
DEFINE_DESCRIPTION(char_036_corePassive)
