/*
 * Makes one character gain from hits and heals it receives, and adds follow-up attacks on marked
 * enemies. The components answer battle events and share little state: passive2 carries healing
 * from one round into the next round's damage, and the soul skill spends WolfSmoke stacks when
 * other hits land. Numbers are read first and loaded into the status actions before those are
 * applied. For the soul skill's visuals, the cast spawns a node whose controller aims one spread
 * per target and then shows them one by one on a timer.
 */
#include "battle/characters/char_004/char_004.h"

#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/scene/Node.h"

using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

void char_004_corePassive::ReadValues() {
  stackGain = Count(0);
  statusValue = Value(1);
  maxStack = Count(2);
}

// The chance and value lists are replaced by single entries, with a chance of 1, so the stack is
// gained on each qualifying hit until maxStack limits it.
void char_004_corePassive::PrepareActions() {
  QvAddStatusAction* action = addMaxHpWithoutHealStatus.Get();
  action->statusStack = stackGain;
  action->addChancePreLv = {1};
  action->statusValuePreLv = {statusValue};
  kit::SetMaxStack(action, maxStack);
}

// Runs before the damage is dealt, so the status is applied ahead of the hit that earns it. A hit
// with no damage left gives no stack.
void char_004_corePassive::OnDamageBefore(QvDamageData& dmgData) {
  if (!IsOwner(dmgData.target.Get()) || dmgData.finalReceiveDamage <= 0 || IsThisSkillDisable()) return;
  addMaxHpWithoutHealStatus->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(addMaxHpWithoutHealStatus.Get(), owner());
}

// Heals from any caster count as long as the owner is the one healed; each adds its final value to
// the round's total and queues extra action 2.
void char_004_passive2::OnHeal(QvHealData& healData) {
  if (!IsOwner(healData.target.Get()) || IsThisSkillDisable()) return;
  totalHealCurrent += healData.GetFinalHealValue();
  kit::CastExtra(owner(), SkillType::ExtraAction2);
}

// Healing pays off one round later: heals of 300 and 200 in this round make 500 the base for the
// next. The running total is cleared even while the passive is disabled, but the previous total is
// then left as it was.
void char_004_passive2::OnEndRound() {
  if (!IsThisSkillDisable()) totalHealPrevious = totalHealCurrent;
  totalHealCurrent = 0;
}

// A flat addition to the final damage of each hit by the owner: with 500 healed last round and a
// modifierValue of 0.1, 50 more.
void char_004_passive2::DamageDataModify(QvDamageData& dmgData) {
  if (IsThisSkillDisable() || !IsOwner(dmgData.atkSrc.Get())) return;
  dmgData.finalReceiveDamage += totalHealPrevious * modifierValue;
}

// Reading the values also changes the unit: with a share of 0.1 and a maximum of 5000, current HP
// rises by 500. modifierValue is assigned first because the raise uses it.
void char_004_passive3::ReadValues() {
  modifierValue = Value(0);
  kit::RaiseCurrentHp(owner(), modifierValue * owner()->GetHpMax());
}

void char_004_passive4::ReadValues() {
  gutTurn = Count(0);
  healMaxHp = Value(1);
}

// The status is queued as a battle action rather than added on the spot. By the time it runs the
// passive may be gone, so the lambda checks its Ref.
void char_004_passive4::OnStartRoundAfterOrderList() {
  if (isGutAdded || IsThisSkillDisable()) return;
  engine::Ref<char_004_passive4> self(this);
  kit::QueueAction(
      battleManagerOrNull(),
      [self] {
        if (char_004_passive4* passive = self.Get()) passive->AddGutStatus();
      },
      1.0f);
}

void char_004_passive4::AddGutStatus() {
  statusAction->statusTurn = gutTurn;
  statusAction->AdditionActionSetup(static_cast<QvPassiveSkill*>(this));
  kit::ApplyStatus(statusAction.Get(), owner());
  // Raised only once the queued action has run; from then on later round starts queue nothing.
  isGutAdded = true;
}

// The owner is both healer and healed; with 6000 maximum HP and healMaxHp at 0.25 the heal is
// 1500.
QvHealDataPtr char_004_passive4::GetHealData() {
  return std::make_shared<QvHealData>(owner(), owner(), owner()->GetHpMax() * healMaxHp);
}

void char_004_rage::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  // The values are read at each cast, before the hits are made; until the first, the template's shares stand.
  kit::SetDamageShare(this, Value(0));
  extraDamageFromHpLose = Value(1);
  QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
}

// Missing HP is read for each hit, so HP lost or regained between hits counts. At 2000 of 5000 HP
// and a share of 0.1, 300 is added to the normal damage; at full HP nothing is.
float char_004_rage::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  const float lost = owner()->GetHpMax() - owner()->hp();
  return Deal(target, record, kit::TermDamage(*this, target) + lost * extraDamageFromHpLose);
}

void char_004_soulSkill::ReadValues() {
  KitAttack::ReadValues();
  wolfSmokeDuration = Count(1);
  extraAttackCount = Count(2);
  stackCount = Count(3);
}

void char_004_soulSkill::PrepareActions() {
  kit::SetStatusNumbers(addWolfSmokeStatusAction.Get(), wolfSmokeDuration, stackCount);
}

void char_004_soulSkill::OnDamageAfter(QvDamageData& dmgData) {
  CharacterUnitBase* target = dmgData.target.Get();
  QvSkill* source = dmgData.skill.Get();
  // The owner's own soul skill must not use up the marks that it lays.
  if (source && source->skillType == SkillType::SoulSkill && IsOwner(dmgData.atkSrc.Get())) return;
  // A mark on the owner's own side (an opposing 004's) brings no attacks on allies.
  if (!target || !owner() || target->team() == owner()->team() || target->hp() <= 0) return;
  // Marks are collected before any is reduced, since losing a stack may remove a status from the
  // list being walked.
  std::vector<QvStatusBase*> marks;
  for (QvStatusBase* status : target->GetStatuses(StatusEnum::WolfSmoke)) {
    if (status->statusType == StatusType::Debuff && !status->IsRemoved()) marks.push_back(status);
  }
  if (marks.empty()) return;
  // Every mark loses a stack, but the number of attacks does not grow with the marks: two marks
  // and an extraAttackCount of 1 cost two stacks for one attack. The queued basic attacks pass
  // through this method as well, so they can spend further stacks until the marks run out or the
  // target falls.
  for (QvStatusBase* mark : marks) mark->ReduceStack(1);
  for (int i = 0; i < extraAttackCount; ++i) kit::CastExtra(owner(), SkillType::BasicAttack, {target});
}

void char_004_soulSkill::PlayCastVFX() {
  QvAttackSkill::PlayCastVFX();
  const auto* casting = vfxContentDict.Find(BattleViewEnum::VfxTriggerType::Casting);
  if (!casting || casting->empty() || !(*casting)[0]) return;
  QvSkillVfxContent* content = (*casting)[0].Get();
  engine::Ref<char_004_soulSkill> self(this);
  kit::SpawnSkillEffect(*this, "VFX_" + owner()->FormattedID() + "_" + content->vfxName, content->isParent,
                        owner()->GetNode(), [self](engine::Node* made) {
                          char_004_soulSkill* skill = self.Get();
                          if (!made || !skill) return;
                          if (auto* control = made->GetComponent<Char004RageVFXCtrl>())
                            control->VFXSetup(*skill->targetList);
                          const size_t count = skill->targetList->size();
                          // The animation is chosen by target count and capped: two targets play
                          // "hit_2", five play "hit_3", none plays nothing.
                          if (count > 0)
                            kit::PlayAnimationSetSound(*skill, "hit_" + std::to_string(std::min<size_t>(count, 3)));
                        });
}

void Char004RageVFXCtrl::HideSpreads() {
  for (const auto& spread : spreadEffect) {
    if (engine::Node* node = spread.Get()) node->SetActive(false);
  }
}

void Char004RageVFXCtrl::OnEnable() {
  // Stops a run left over from an earlier activation, so two spread sequences never overlap.
  StopAllRoutines();
  if (playOnEnable) StartRoutine(PlaySpread());
}

void Char004RageVFXCtrl::VFXSetup(const UnitList& targets) {
  targetCount = static_cast<int>(targets.size());
  engine::Node* centre = explosionCenter ? explosionCenter.Get() : GetNode();
  const engine::Vector3 origin = centre->WorldPosition();
  const engine::Vector3 normal = glm::normalize(GetNode()->Forward());
  for (size_t i = 0; i < spreadEffect.size() && i < targets.size(); ++i) {
    engine::Node* spread = spreadEffect[i].Get();
    CharacterUnitBase* target = targets[i].Get();
    if (!spread || !target) continue;
    engine::Vector3 point = kit::CentrePoint(target)->WorldPosition();
    // Drops the target's point onto the plane through the origin that faces along the node's
    // forward axis. With the origin at zero and a normal of (0, 0, 1), (3, 4, 2) becomes (3, 4,
    // 0): the spread is stretched to length 5 and turned by about 53 degrees.
    point -= glm::dot(point - origin, normal) * normal;
    const engine::Vector3 toward = point - origin;
    spread->localScale = {glm::length(toward), 1, 1};
    const float angle = std::atan2(toward.y, toward.x);
    spread->localRotation = glm::angleAxis(angle, engine::Vector3(0, 0, 1));
  }
}

engine::Routine Char004RageVFXCtrl::PlaySpread() {
  co_await engine::Seconds{delayTime};
  BattleManager* director = BattleManager::instance();
  // Waits are divided by the battle's time scale, so a rate of 0.2 at double speed takes 0.1.
  // Without a director, or at scale 0, 1 is used to avoid dividing by zero.
  const auto scale = [director] { return director && director->timeScale > 0 ? director->timeScale : 1.0f; };
  for (size_t i = 0; i < spreadEffect.size(); ++i) {
    if (i < audioClips.size()) kit::PlaySound(audioClips[i]);
    // targetCount is read as each spread's turn comes, so VFXSetup may still set it after the
    // routine has started. Spreads beyond the count stay hidden but keep their time slot.
    if (engine::Node* spread = spreadEffect[i].Get(); spread && static_cast<int>(i) < targetCount)
      spread->SetActive(true);
    co_await engine::Seconds{rate / scale()};
  }
  co_await engine::Seconds{1 / scale()};
  HideSpreads();
}

// The rage is paid before leaving, so the partner's own death still counts. The amount is rounded
// down: 250 maximum rage at a share of 0.33 gives 82.
void char_004_affiliation::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!deadUnit || IsOwner(deadUnit) || deadUnit->team() != owner()->team()) return;
  owner()->AddRageValue(std::floor(owner()->maxRage() * restoreRage_P), true);
  if (deadUnit->CharacterID() == affiliationChar) LeaveBattle();
}

DEFINE_DESCRIPTION(char_004_basicAttack)
DEFINE_DESCRIPTION(char_004_corePassive)
DEFINE_DESCRIPTION(char_004_passive2)
DEFINE_DESCRIPTION(char_004_passive3)
DEFINE_DESCRIPTION(char_004_passive4)
DEFINE_DESCRIPTION(char_004_rage)
DEFINE_DESCRIPTION(char_004_soulSkill)
DEFINE_DESCRIPTION(Char004RageVFXCtrl)
DEFINE_DESCRIPTION(char_004_affiliation)
