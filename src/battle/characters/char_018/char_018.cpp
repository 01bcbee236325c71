/*
 * Runs a cycle of summoning 017s and feeding on them, with debuffs and a damage cap around it. The
 * core passive's timer casts the extra action, which summons. Once the owner's soul value reaches
 * the cost, the soul skill gathers the living 017s in devourCharList and has them cast; its own
 * cast then aims at them, turns their number into a buff and kills them in SkillEnd. That list and
 * the isPoccessing latch tie these steps together, so the gathering has to come before the cast.
 */
#include "battle/characters/char_018/char_018.h"

#include <cmath>

#include "battle/characters/char_017/char_017.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

using TargetSelection = BattleViewEnum::TargetSelection;

namespace {
// One of three actions, an equal third each, from one draw in [0, 100].
QvAddStatusAction* PickThird(QvAddStatusAction* first, QvAddStatusAction* second, QvAddStatusAction* third) {
  constexpr float kThird = 33.333332f;
  const float roll = engine::Random::Global().Range(0.0f, 100.0f) - kThird;
  // A draw of 20 becomes -13.3 and gives the first action; 50 becomes 16.7, then -16.7, and gives
  // the second; 80 becomes 46.7, then 13.3, and gives the third.
  if (roll <= 0) return first;
  return roll - kThird <= 0 ? second : third;
}
// Compared with NumberID when the soul skill gathers its brood; char_018_passive4 recognises the
// same units by their CharacterID string instead.
constexpr int kBroodNumber = 17;
}  // namespace

void char_018_rage::ReadValues() {
  for (const auto& term : valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    // Terms that count debuffs take the second configured value, all others the first, so the kind
    // of each term decides its percentage and not its place in the list.
    value->percentage = value->refValueType == BattleViewEnum::RefCharacterState::GetDebuffCount ? Value(1) : Value(0);
  }
  eachDebuffDmgScale = Value(1);
}

float char_018_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& dmgCtx, bool) {
  // Plain terms add up in sum, multiplying terms add to a factor that starts at 1. With a plain
  // amount of 1000 and a debuff amount of 2.3, the latter is rounded up to 3, times 0.1 gives 0.3,
  // and the result is 1000 * 1.3 = 1300. Without multiplying terms the sum passes unchanged.
  float sum = 0, factor = 1;
  for (const auto& term : valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    CharacterUnitBase* base = GetValueBaseUnit(value, target);
    float amount = value->GetValue(base);
    if (value->isMulti && value->refValueType == BattleViewEnum::RefCharacterState::GetDebuffCount)
      amount = std::ceil(amount) * eachDebuffDmgScale;
    (value->isMulti ? factor : sum) += amount;
    dmgCtx.AddModiyContent("{4} BaseOn {0} {1}: Damage : {2}  Scale {3}", base ? base->characterName() : "",
                           EnumText(value->refValueType), sum, factor, SkillName());
  }
  // A factor pushed below zero counts as zero, so it cannot turn the damage negative.
  return Deal(target, dmgCtx, sum * std::max(factor, 0.0f));
}

void char_018_soulSkill::ReadValues() {
  AddfinalDmgMod = Value(0);
  atkBuffDuration = Count(1);
  takeDmgMod = Value(2);
}

void char_018_soulSkill::PrepareActions() {
  addFinalDmgIncStatus->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  addFinalDmgIncStatus->statusTurn = atkBuffDuration;
  addReceiveDmgIncStatus->AdditionActionSetup(static_cast<QvActiveSkill*>(this));
  // Registered under this skill as the key; OnCharacterDeathBefore removes it by the same key,
  // which matters because the lambda holds a bare pointer to the skill.
  owner()->OverrideTargetAction.Add(
      this, [this](CharacterActiveSkillEvent* skillEvent) { return OverrideTarget(skillEvent); });
}

void char_018_soulSkill::OnSoulValueChange(CharacterUnitBase*) {
  // The latch stays closed until SkillEnd, so further soul changes neither rebuild the list nor
  // make the brood cast again. The owner's own soul value is tested, whichever unit the event
  // names.
  if (isPoccessing || owner()->SoulValue() < cost) return;
  isPoccessing = true;
  devourCharList.clear();
  for (const auto& unit : kit::LivingAllies(owner(), true)) {
    if (unit->NumberID() == kBroodNumber) devourCharList.push_back(unit);
  }
  for (const auto& unit : UnitList(devourCharList)) {
    CharacterUnitBase* brood = unit.Get();
    if (!brood) continue;
    if (auto* soul = dynamic_cast<char_017_soulSkill*>(brood->GetActiveSkill(SkillType::SoulSkill))) {
      soul->SetIsNoCost();
      // The brood has to survive this cast, since the owner devours it afterwards; with the mark
      // set, each unit would die at the end of its own skill.
      soul->shouldDieOnSkillEnd = false;
    }
    brood->team()->CastSkill(brood, SkillType::SoulSkill, nullptr, true, true, false);
  }
}

bool char_018_soulSkill::OverrideTarget(CharacterActiveSkillEvent* skillEvent) {
  if (!skillEvent || !skillEvent->activeSkill() || skillEvent->activeSkill()->skillType != SkillType::SoulSkill)
    return false;
  targetList->clear();
  targetSelection = TargetSelection::ByScript;
  for (const auto& unit : devourCharList) {
    // Units that fell after the gathering are no longer targets, though they stay in
    // devourCharList.
    if (unit && unit->hp() > 0) targetList->push_back(unit);
  }
  // With no living brood left the skill targets its owner, so the cast still has a target.
  if (targetList->empty()) {
    targetSelection = TargetSelection::Self;
    targetList->emplace_back(owner());
  }
  skillEvent->targets = targetList;
  return true;
}

void char_018_soulSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The first free value of the action becomes the status's value (the template turns the free setting on).
  const auto firstValue = [](QvAddStatusAction* action, float value) {
    if (action->statusValueSetting.empty()) action->statusValueSetting.resize(1);
    action->statusValueSetting[0] = value;
  };
  // Counts the units gathered, including those that have fallen since. Three of them at 0.5 each
  // give a buff of 1.5; none gives the owner the damage-taken status instead.
  const size_t devoured = devourCharList.size();
  if (devoured == 0) {
    firstValue(addReceiveDmgIncStatus.Get(), takeDmgMod);
    kit::ApplyStatus(addReceiveDmgIncStatus.Get(), owner());
  } else {
    firstValue(addFinalDmgIncStatus.Get(), AddfinalDmgMod * static_cast<float>(devoured));
    kit::ApplyStatus(addFinalDmgIncStatus.Get(), owner());
  }
  // Comes last, so the status is applied to the owner before the framework carries out the cast.
  QvActiveSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

void char_018_soulSkill::OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) {
  if (!IsOwner(caster) || !skill || skill->skillType != skillType) return;
  for (const auto& unit : devourCharList) {
    // Units already fallen are not eaten again.
    if (!unit || unit->IsDead()) continue;
    if (auto* core = unit->GetPassiveSkill<char_017_CorePassive>()) core->PlayEatenVFX();
  }
}

engine::Routine char_018_soulSkill::SkillEnd(float delayEndTime) {
  isPoccessing = false;
  // The latch is already open here, so a soul change raised by one of these deaths could refill
  // devourCharList; the copy keeps the loop on the units of this cast.
  for (const auto& unit : UnitList(devourCharList)) {
    CharacterUnitBase* brood = unit.Get();
    if (brood && !brood->DeathHandled()) brood->ForceDead();
  }
  co_await QvActiveSkill::SkillEnd(delayEndTime);
}

void char_018_soulSkill::OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (!IsOwner(charUnit)) return;
  kit::UnregisterScript(*this);
  owner()->OverrideTargetAction.Remove(this);
}

void char_018_passive2::ReadValues() {
  debuffStack = Count(0);
  finalDamageReductionReduce = Value(1);
  rageGainReduce = Value(2);
  statusResistReduce = Value(3);
  maxStackCount = Count(4);
}

void char_018_passive2::PrepareActions() {
  const std::pair<QvAddStatusAction*, float> actions[] = {
      {addFinalDamageReductionReduceStatus.Get(), finalDamageReductionReduce},
      {addRageGainReduceStatus.Get(), rageGainReduce},
      {addStatusResistReduceStatus.Get(), statusResistReduce}};
  // The three debuffs differ only in size; stacks and cap are shared. ReadValues has to run first,
  // as its results are copied into the actions here.
  for (auto [action, value] : actions) {
    action->statusStack = debuffStack;
    action->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
    action->statusValueSetting = {value};
    kit::SetMaxStack(action, maxStackCount);
  }
}

void char_018_passive2::OnSkillActive(QvActiveSkill* skill, UnitList& target) {
  // The type check also rejects a null skill, so it has to stand before the call to
  // skill->owner().
  if (IsThisSkillDisable() || !IsSkillBasicAttackOrRage(skill) || !IsOwner(skill->owner())) return;
  for (const auto& unit : UnitList(target)) {
    kit::ApplyStatus(PickThird(addFinalDamageReductionReduceStatus.Get(), addRageGainReduceStatus.Get(),
                               addStatusResistReduceStatus.Get()),
                     unit.Get());
  }
}

bool char_018_passive4::IsTeammateHasSlime() const {
  for (const auto& unit : kit::LivingAllies(owner(), true)) {
    if (unit->CharacterID() == "Char_17") return true;
  }
  return false;
}

void char_018_passive4::OnDamageBefore(QvDamageData& dmgData) {
  if (IsThisSkillDisable() || !IsOwner(dmgData.target.Get())) return;
  // Looked up anew at each hit, so the cap ends as soon as the last 017 has fallen.
  if (IsTeammateHasSlime()) {
    const float limit = maxDamageTake * owner()->GetHpMax();
    // With 1000 maximum HP and a share of 0.2 the limit is 200. After 150 taken, a hit of 80 is
    // cut to 50 and later hits that round to 0. The inner max covers a total already above the
    // limit.
    dmgData.finalReceiveDamage = std::min(dmgData.finalReceiveDamage, std::max(0.0f, limit - damageTaken));
  }
  // Counts uncapped damage too, so what the owner took without a 017 uses up the allowance if one
  // appears later in the round.
  damageTaken += dmgData.finalReceiveDamage;
}

void char_018_corePassive::ReadValues() {
  skillTurnActive = Count(0);
  skillTurnGap = Count(1);
}

void char_018_corePassive::OnStartRoundAfterOrderList() {
  if (isIdleBublePlayed) return;
  InitVFX();
  // Set even if there is no effect entry, so the set-up is tried once.
  isIdleBublePlayed = true;
}

void char_018_corePassive::InitVFX() {
  QvSkillVfxContent* vfx = idleVfx.Get();
  if (!vfx) return;
  // The spawn callback and the delayed sorting both run later, so passive, unit and node are held
  // by Ref and checked again before use.
  engine::Ref<char_018_corePassive> self(this);
  engine::Ref<CharacterUnitBase> unit(owner());
  kit::SpawnSkillEffect(*this, vfx->vfxName, vfx->isParent, owner()->GetNode(), [self, unit](engine::Node* effect) {
    char_018_corePassive* passive = self.Get();
    if (!passive) return;
    passive->IdleVFX = effect;
    engine::Ref<engine::Node> made(effect);
    if (!made) return;
    engine::Scheduler::Main().Delay(made.Get(), 1.0, [made, unit] {
      if (made && unit) kit::MatchSorting(made.Get(), unit.Get());
    });
  });
}

void char_018_corePassive::OnCharacterTurnStart(CharacterUnitBase* character) {
  BattleManager* director = battleManagerOrNull();
  // curTurn starts at 99, so with the default gap the first summon waits only for the round count.
  // After that, each try needs skillTurnGap round ends.
  if (IsThisSkillDisable() || !IsOwner(character) || !director || director->roundCount < skillTurnActive ||
      curTurn < skillTurnGap)
    return;
  // Reset before the positions are checked, so a turn that finds both taken also starts the wait
  // again.
  curTurn = 0;
  bool front0 = false, front2 = false;
  for (const auto& unit : kit::LivingAllies(owner(), true)) {
    front0 |= unit->teamPos == 0;
    front2 |= unit->teamPos == 2;
  }
  // One gap at position 0 or 2 is enough; only living allies count as holding a place.
  if (!front0 || !front2) owner()->team()->CastSkill(owner(), SkillType::ExtraAction1, nullptr, false, false, false);
}

void char_018_corePassive::Unregister() {
  if (engine::Node* idle = IdleVFX.Get()) idle->SetActive(false);
  KitPassive::Unregister();
}

void char_018_extraAction::PrepareActions() {
  // The action keeps this callback and calls it after a spawn, so the skill is reached through a
  // Ref that is tested first.
  engine::Ref<char_018_extraAction> self(this);
  summonAction->afterSpawnAction = [self](const UnitList& spawned) {
    if (char_018_extraAction* skill = self.Get()) skill->PlaySpawnAnimation(spawned);
  };
}

void char_018_extraAction::PlaySpawnAnimation(const UnitList& spawnedUnits) {
  for (const auto& unit : spawnedUnits) {
    if (!unit) continue;
    // A summoned unit without this passive simply appears with no spawn effect.
    if (auto* core = unit->GetPassiveSkill<char_017_CorePassive>()) core->PlaySpawnVFX();
  }
}

DEFINE_DESCRIPTION(char_018_basicAttack)
DEFINE_DESCRIPTION(char_018_rage)
DEFINE_DESCRIPTION(char_018_soulSkill)
DEFINE_DESCRIPTION(char_018_passive2)
DEFINE_DESCRIPTION(char_018_passive3)
DEFINE_DESCRIPTION(char_018_passive4)
DEFINE_DESCRIPTION(char_018_corePassive)
DEFINE_DESCRIPTION(char_018_extraAction)
