/*
 * Gives skill scripts their shared tools and a common setup sequence. The free functions answer
 * questions about units and sides, fill in and apply status actions, start effects and sounds, and
 * add up damage terms; many accept null and then return an empty or neutral result. The base skill
 * classes first run their engine setup and then RunSteps, which registers the script before
 * calling its hooks. Registration looks at which interfaces a script implements: battle events go
 * to the battle's bus, modifiers to the owning unit.
 */
#include "battle/characters/common/Kit.h"

#include <algorithm>
#include <map>
#include <span>

#include "battle/characters/common/KitBreakdown.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitFigure.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "platform/assets/Assets.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "rules/general/EnumText.h"

namespace kit {

// Compares battle ids, not addresses. Null matches nothing, not even another null.
bool SameUnit(const CharacterUnitBase* a, const CharacterUnitBase* b) {
  return a && b && a->characterBattleId == b->characterBattleId;
}

// A roll equal to the chance succeeds, so a chance of 1 always passes.
bool ChanceRoll(float chance) {
  return engine::Random::Global().Range(0.0f, 1.0f) <= chance;
}

// An empty range also yields 0, so callers must check that their list has entries before using the
// index.
int RandomIndex(int count) {
  return count <= 0 ? 0 : engine::Random::Global().Range(0, count);
}

UnitList LivingUnits(const TeamController* side, bool includeStealth) {
  if (!side) return {};
  return side->GetSurviveCharacters(nullptr, includeStealth);
}

// Null if any link is absent: the unit, its team or its battle. LivingUnits turns that null into
// an empty list, so LivingOpponents needs no checks of its own.
TeamController* OpposingSide(const CharacterUnitBase* unit) {
  if (!unit || !unit->team()) return nullptr;
  BattleManager* director = unit->gameSystem();
  return director ? director->GetOppositeTeam(unit->team()) : nullptr;
}

UnitList LivingOpponents(const CharacterUnitBase* unit, bool includeStealth) {
  return LivingUnits(OpposingSide(unit), includeStealth);
}

UnitList LivingAllies(const CharacterUnitBase* unit, bool includeStealth) {
  return LivingUnits(unit ? unit->team() : nullptr, includeStealth);
}

// Relies on the enum values being 10 apart, starting at 70 for position 0. Position 2 gives 90,
// and position 9 is held to 5 and gives 120.
BattleViewEnum::TargetSelectionCondition ConditionAtPosition(int teamPos) {
  constexpr int kIndexZero = 70, kStep = 10;
  return static_cast<BattleViewEnum::TargetSelectionCondition>(kIndexZero + kStep * std::clamp(teamPos, 0, 5));
}

// Adds up separate entries of the same kind, so entries of 2 and 3 stacks give 5. Entries marked
// as removed can still be in the list and are left out.
int StackSum(const CharacterUnitBase* unit, StatusEnum kind) {
  if (!unit) return 0;
  int stacks = 0;
  for (const auto& status : unit->statusList) {
    if (status->status == kind && !status->IsRemoved()) stacks += status->stackCount;
  }
  return stacks;
}

// Asks for a live entry whatever its stack count, so it can be true where StackSum gives 0.
bool Holds(const CharacterUnitBase* unit, StatusEnum kind) {
  if (!unit) return false;
  return std::any_of(unit->statusList.begin(), unit->statusList.end(),
                     [kind](const auto& status) { return status->status == kind && !status->IsRemoved(); });
}

// Sets HP directly without building a heal record as Heal does. A negative amount lowers HP, and
// no limit is applied here.
void RaiseCurrentHp(CharacterUnitBase* unit, float amount) {
  if (!unit || amount == 0) return;
  unit->SetCurrentHP(unit->hp() + amount, false);
}

// An empty target list is passed on as null, not as a list with nobody in it.
bool CastExtra(CharacterUnitBase* owner, SkillType slot, UnitList targets) {
  if (!owner || !owner->team()) return false;
  SharedUnitList list = targets.empty() ? nullptr : NewUnitList(std::move(targets));
  return owner->team()->CastSkill(owner, slot, std::move(list), true, true, false);
}

// This and the two setters below do not check the action, so the caller must pass a real one.
void SetStatusNumbers(QvAddStatusAction* action, int turns, int stacks) {
  action->statusTurn = turns;
  action->statusStack = stacks;
}

// Replaces the whole value list with a single entry, which is why the index is set to 0 along with
// it.
void SetStatusValue(QvAddStatusAction* action, float value) {
  action->freeSetting = true;
  action->freeSettingIndex = 0;
  action->statusValueSetting = {value};
}

void SetMaxStack(QvAddStatusAction* action, int maxStack) {
  // Created only when absent, so other overrides already set on the action survive.
  if (!action->overrideData) action->overrideData.emplace();
  action->overrideData->maxStackCount = maxStack;
}

void ApplyStatus(QvAddStatusAction* action, CharacterUnitBase* target) {
  if (action && target) action->Active(target);
}

// The list is copied into a new shared one, so the caller keeps its own.
void ApplyStatus(QvAddStatusAction* action, const UnitList& targets) {
  if (action && !targets.empty()) action->Active(NewUnitList(targets));
}

void Heal(CharacterUnitBase* caster, CharacterUnitBase* target, float amount, bool showText) {
  if (!target) return;
  target->Heal(std::make_shared<QvHealData>(caster, target, amount), showText, 0);
}

// Wraps a plain function as an event in the battle's character event queue. Without a battle or a
// queue the action is dropped and does not run.
void QueueAction(BattleManager* director, std::function<void()> action, float delayEnd) {
  if (!director || !director->charEventManager) return;
  auto step = engine::New<CharacterActionEvent>(
      nullptr, [action = std::move(action)](CharacterActionEvent*) { action(); }, delayEnd, nullptr);
  director->charEventManager->AddEvent(step.get(), false);
}

engine::Node* CentrePoint(CharacterUnitBase* unit) {
  return unit ? unit->CenterPoint() : nullptr;
}

// Copies the unit's sort order as it is now to each skeleton under the effect; a later change of
// the unit's order needs another call.
void MatchSorting(engine::Node* effect, CharacterUnitBase* unit) {
  if (!effect || !unit) return;
  for (auto* figure : effect->GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
    figure->sortingOrder = unit->SortOrder();
  }
}

bool QueueAnimation(CharacterUnitBase* unit, const std::string& name, float delay) {
  return unit && unit->AddCharacterAnimation(name, false, 0, delay);
}

bool PlayAnimation(CharacterUnitBase* unit, const std::string& name, bool loop) {
  return unit && unit->SetCharacterAnimation(name, loop, 0);
}

// The callback gets null at once, before this returns, when the unit, the effects manager or the
// name is absent. Callers must therefore handle a null node and must not count on the callback
// coming later.
void SpawnSkillEffect(const QvSkill& skill, const std::string& name, bool isParent, engine::Node* anchor,
                      std::function<void(engine::Node*)> then) {
  CharacterUnitBase* unit = skill.owner();
  BattleManager* director = skill.battleManagerOrNull();
  VFXManager* effects = director ? director->vfxManager.Get() : nullptr;
  if (!unit || !effects || name.empty()) {
    if (then) then(nullptr);
    return;
  }
  // The effects manager's naming: a short name "dog" is the effect "VFX_049_dog" of character 049.
  const std::string number = unit->FormattedID();
  // A full name is kept as it is, but the folder number in the path still comes from the skill's
  // owner.
  const std::string effect = name.starts_with("VFX_") ? name : "VFX_" + number + "_" + name;
  const std::string path = engine::Format(VFXManager::characterSkillVFXPath, number, effect);
  VFXManager::WhenMade(
      effects->InstantiateVfx(unit->characterBattleId, path, anchor, isParent, !unit->IsSelfTeam(), true, false),
      std::move(then));
}

// Plays a sound on a node of its own, so several can overlap. Clips are kept by address for the
// rest of the program's run, and no entry is dropped here.
void PlaySound(const std::string& address, engine::Node* where) {
  if (address.empty()) return;
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
  auto found = clips.find(address);
  if (found == clips.end()) {
    std::shared_ptr<engine::AudioClip> clip;
    if (const auto bytes = engine::Assets::Main().Read(address)) {
      try {
        clip = engine::AudioClip::FromWav(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                          address);
      } catch (const engine::AudioError& error) {
        // A clip that cannot be decoded is logged and left null, so bad sound data does not
        // interrupt the battle.
        engine::Log::Error("unreadable sound " + address + ": " + error.what());
      }
    }
    // Failures are stored too: an absent or unreadable sound is looked up once, and later calls
    // return silently.
    found = clips.emplace(address, clip).first;
  }
  if (!found->second) return;
  BattleManager* director = BattleManager::instance();
  // Without a given place the sound hangs under the effects root; if that is absent as well,
  // nothing plays.
  if (!where && director && director->vfxManager) where = director->vfxManager->vfxRoot.Get();
  if (!where) return;
  engine::Node* holder = where->AddChild("Sound");
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(found->second);
  source->Play();
  engine::Ref<engine::Node> made(holder);
  // The node is removed shortly after the clip ends, so a clip of length 2.0 is cleared at 2.1.
  // The reference covers the case where its parent was destroyed first.
  engine::Scheduler::Main().Delay(
      holder, found->second->Length() + 0.1,
      [made] {
        if (engine::Node* node = made.Get()) node->Destroy();
      },
      true);
}

void PlayAnimationSetSound(QvActiveSkill& skill, const std::string& setName) {
  if (const auto* set = skill.GetAnimationSetByName(setName)) PlaySound(set->audioClip, skill.GetNode());
}

// Overwrites the percentage of each term, multiplier terms included, and the change stays on the
// skill after the call.
void SetDamageShare(QvActiveSkill* skill, float share) {
  if (!skill) return;
  for (const auto& term : skill->valueBases) {
    if (QvSkillValueBase* value = term.Get()) value->percentage = share;
  }
}

float TermDamage(QvActiveSkill& skill, CharacterUnitBase* target, bool multiply) {
  float sum = 0, factor = 1;
  for (const auto& term : skill.valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    const float amount = value->GetValue(skill.GetValueBaseUnit(value, target));
    if (value->isMulti) {
      factor += amount;
    } else {
      sum += amount;
    }
  }
  return multiply ? sum * std::max(factor, 0.0f) : sum;
}

// The same sum with the factor applied, noting the running totals in the record after each term.
// It does not set the record's damage fields; Deal does that.
float TermDamage(QvActiveSkill& skill, CharacterUnitBase* target, QvDamageData& record) {
  float sum = 0, factor = 1;
  for (const auto& term : skill.valueBases) {
    QvSkillValueBase* value = term.Get();
    if (!value) continue;
    CharacterUnitBase* read = skill.GetValueBaseUnit(value, target);
    const float amount = value->GetValue(read);
    (value->isMulti ? factor : sum) += amount;
    record.AddModiyContent("{4} BaseOn {0} {1}: Damage : {2}  Scale {3}", read ? read->characterName() : "",
                           EnumText(value->refValueType), sum, factor, skill.SkillName());
  }
  return sum * std::max(factor, 0.0f);
}

// Unlike TermDamage, adds multiplier terms as plain amounts: 100 and a multiplier term of 0.2 give
// 100.2.
float TermSum(QvActiveSkill& skill, CharacterUnitBase* target) {
  float sum = 0;
  for (const auto& term : skill.valueBases) {
    if (QvSkillValueBase* value = term.Get()) sum += value->GetValue(skill.GetValueBaseUnit(value, target));
  }
  return sum;
}

GameEventSystem* BusOf(const QvSkill& script) {
  BattleManager* director = script.battleManagerOrNull();
  return director ? director->gameEvent.Get() : nullptr;
}

// A script can be both listener and modifier, so both casts are tried. If the bus or the owner
// cannot be found, that part is skipped without an error.
void RegisterScript(QvSkill& script) {
  if (auto* listener = dynamic_cast<IBattleEvent*>(&script)) {
    if (GameEventSystem* events = BusOf(script)) events->RegisterEvent(listener);
  }
  if (auto* modifier = dynamic_cast<IModifier*>(&script)) {
    if (CharacterUnitBase* unit = script.owner()) unit->RegisterModify(modifier);
  }
}

// Undoes RegisterScript through the same lookups, so it has to run while the script can still
// reach its owner and battle; otherwise nothing is removed.
void UnregisterScript(QvSkill& script) {
  if (auto* modifier = dynamic_cast<IModifier*>(&script)) {
    if (CharacterUnitBase* unit = script.owner()) unit->UnregisterModifier(modifier);
  }
  if (auto* listener = dynamic_cast<IBattleEvent*>(&script)) {
    if (GameEventSystem* events = BusOf(script)) events->UnregisterEvent(listener);
  }
}

}  // namespace kit

// The order is part of the contract: values are read before actions are prepared, so
// PrepareActions can use them, and sibling skills are driven last.
void KitSteps::RunSteps(QvSkill& script) {
  kit::RegisterScript(script);
  ReadValues();
  PrepareActions();
  DriveSiblings();
}

void KitPassive::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RunSteps(*this);
}

// Leaving comes after the engine's own unregistering, the reverse of joining, which follows the
// engine's setup.
void KitPassive::Unregister() {
  QvPassiveSkill::Unregister();
  LeaveBattle();
}

void KitActive::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvActiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RunSteps(*this);
}

// Both tests are needed: another unit can cast a skill of the same type, and the owner has skills
// of other types.
bool KitActive::IsOwnCast(const QvActiveSkill* skill) const {
  return skill && skill->skillType == skillType && IsOwner(skill->owner());
}

void KitAttack::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvAttackSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  RunSteps(*this);
}

void KitAttack::ReadValues() {
  // A negative index means the script sets no share, and the terms keep the percentages they came
  // with. An override that still wants the share must call this version.
  if (damageShareValue >= 0) kit::SetDamageShare(this, Value(damageShareValue));
}

bool KitAttack::IsOwnCast(const QvActiveSkill* skill) const {
  return skill && skill->skillType == skillType && IsOwner(skill->owner());
}

// Replaces any damage already in the record with the given amount before the owner computes the
// final figure from it.
float KitAttack::Deal(CharacterUnitBase* target, QvDamageData& record, float damage) {
  record.originDamage = damage;
  record.finalReceiveDamage = damage;
  return static_cast<float>(owner()->GetFinalDamage(target, record));
}

void KitAffiliation::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  QvAffiliationSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  // The condition is tested once, at setup. If it fails, the script is not registered by these
  // steps and its hooks do not run.
  if (IsRequireCondition()) RunSteps(*this);
}

// Runs even if setup skipped the steps, so leaving has to cope with a script that never joined.
void KitAffiliation::Unregister() {
  QvAffiliationSkill::Unregister();
  LeaveBattle();
}

DEFINE_DESCRIPTION(KitPassive)
DEFINE_DESCRIPTION(KitActive)
DEFINE_DESCRIPTION(KitAttack)
DEFINE_DESCRIPTION(KitAffiliation)
