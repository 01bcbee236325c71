/*
 * Runs an attack from setup to its end around one shared map of damage records, keyed by target
 * position. Setup joins the event system and prepares the break action; the cast fills the map and
 * applies the records before any number is shown. When an animation starts, its hurt and defend
 * events are counted, and later TextDisplay calls use that count to decide how much of each record
 * to show. The end routine then settles deaths, sends the closing events and drops the animation
 * listener.
 */
#include "battle/skills/QvAttackSkill.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitFigure.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "rules/general/EnumText.h"

namespace {
// Null when there is no battle manager, so callers test the result before using it.
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
// Falls back to 1 for a missing manager or a scale of zero or less, since the result is used as a
// divisor.
float BattleTimeScale() {
  BattleManager* director = BattleManager::instance();
  return director && director->timeScale > 0 ? director->timeScale : 1.0f;
}
}  // namespace

void QvAttackSkill::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  if (GameEventSystem* events = Bus()) events->RegisterEvent(static_cast<IPlaySkillAnimation*>(this));
  QvActiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  // A single entry serves all levels. With more, the level is a zero-based index clamped to the
  // list: of three entries, level 0 reads the first and level 5 the third. An empty list leaves
  // ignoreDmgRED as it was.
  if (ignoreDmgREDLv.size() == 1) {
    ignoreDmgRED = ignoreDmgREDLv.front();
  } else if (!ignoreDmgREDLv.empty()) {
    // A list shorter than the level gives its last entry.
    const int at = std::clamp(_skillLevel, 0, static_cast<int>(ignoreDmgREDLv.size()) - 1);
    ignoreDmgRED = ignoreDmgREDLv[static_cast<size_t>(at)];
  }
  BreakTenacitySetup();
}

void QvAttackSkill::BreakTenacitySetup() {
  QvBreakTenacityAddition* found = nullptr;
  // An action already among the skill's additions wins, and the override fields are then not
  // applied to it.
  if (TryGetAdditionAction(found)) {
    breakTenacity = found;
    return;
  }
  // The default break action is the skill's own and is not filed among its side actions; set up again, it
  // takes the override of the moment.
  QvBreakTenacityAddition* made = breakTenacity.Get();
  // The component made by an earlier setup is reused, so repeated setups do not pile up break
  // actions on the node. Without a node, breakTenacity stays empty and records carry no break
  // colours.
  if (!made) {
    engine::Node* node = GetNode();
    if (!node) return;
    made = node->AddComponent<QvBreakTenacityAddition>();
  }
  CharacterUnitBase* unit = owner();
  made->castTime = AdditionCastTime::BeforeCast;
  made->breakTenacityType = isTenacityBreakOverride ? breakType : BreakTenacityType::Broken;
  made->specifyBreakColor = {unit ? unit->ForceColor() : QvBreakTenacityAddition::ForceColor::None};
  made->AdditionActionSetup(static_cast<QvSkill*>(this));
  breakTenacity = made;
}

void QvAttackSkill::SkillActive(SharedUnitList targets, bool delay, bool /*triggerVfx*/) {
  // The list is dereferenced below, so a null one is replaced by an empty one first.
  if (!targets) targets = NewUnitList();
  totalDamage = 0;
  totalArmorDamage = 0;
  textDisplayIndex = 0;
  if (BattleManager* director = BattleManager::instance(); director && director->totalDamageText)
    director->totalDamageText->Clean();
  // A cast without a living target is force-ended by the base cast and its attack stops there; a target that
  // falls during the cast's first steps (its before-cast actions, the cast and animation events) still gets
  // its record.
  const bool live = CanActive(*targets);
  // The base cast receives false for the effects flag whatever the caller passed.
  QvActiveSkill::SkillActive(targets, delay, false);
  if (!live) return;
  targetIndexPairs.clear();
  dmgIndexPairs.clear();
  if (targetList->empty()) engine::Log::Debug("attack without targets", Path());
  GameEventSystem* events = Bus();
  if (events) events->OnAttackTrigger(this);
  // Copied after OnAttackTrigger, so changes its listeners make to the target list are included,
  // while building the records walks a list that cannot shift underneath.
  const UnitList listed = *targetList;
  for (size_t i = 0; i < listed.size(); ++i) {
    // The key is the target's position in the list, and the damage loop below finds the unit again
    // by that position. Nothing may reorder targetList between the two steps.
    const int key = static_cast<int>(i);
    targetIndexPairs.insert_or_assign(key, listed[i]);
    dmgIndexPairs.insert_or_assign(key, GetAttackContent(listed[i].Get()));
  }
  BeforeDamageHandle(*targetList);
  if (events) events->OnAttackStart(this);
  for (const auto& [index, record] : dmgIndexPairs) {
    // A record added through AddDamageTarget by an OnAttackStart listener gets a key past the end
    // of the list. It is skipped here and takes no damage in this loop, but it stays in the map
    // for the text display.
    if (index < 0 || static_cast<size_t>(index) >= targetList->size()) continue;
    if (CharacterUnitBase* target = (*targetList)[static_cast<size_t>(index)].Get())
      target->ReceiveDamage(record, false);
  }
  // Shuffling has to wait until the damage is dealt; done earlier, positions would no longer match
  // the record keys and units would receive each other's records.
  if (hitEnumerator == HitEnumerator::Random && targetList->size() > 1) {
    engine::Random& random = engine::Random::Global();
    for (size_t i = targetList->size() - 1; i > 0; --i) {
      const auto j = static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1));
      std::swap((*targetList)[i], (*targetList)[j]);
    }
  }
  if (CharacterUnitBase* caster = owner()) {
    // Drops the listener of a previous cast first, or one animation event would trigger the
    // reactions twice. An id of 0 means none is attached.
    if (_animationListener) caster->OnAnimationEvent.Remove(_animationListener);
    _animationListener = caster->OnAnimationEvent.Add(this, [this](const std::string& name) { OnAnimationKey(name); });
  }
}

void QvAttackSkill::OnAnimationKey(const std::string& name) {
  const bool defend = name == "event_Defend";
  if (!defend && name != "event_Hurt") return;
  for (const auto& target : *targetList) {
    CharacterUnitBase* unit = target.Get();
    if (!unit) continue;
    if (defend) {
      unit->PlayDefendAnimation();
    } else {
      unit->PlayHurtAnimation();
    }
  }
}

// Fills in the attack's fixed properties first, then lets SkillDamageValueHandle write the
// amounts. Its return value is not used here, as the record carries the result. A null target
// yields a record whose damage stays 0.
QvDamageDataPtr QvAttackSkill::GetAttackContent(CharacterUnitBase* target) {
  auto record = std::make_shared<QvDamageData>();
  CharacterUnitBase* caster = owner();
  record->target = target;
  record->skill = this;
  record->hitType = BattleViewEnum::HitType::Normal;
  record->atkSrc = caster;
  record->isTrueDamage = isTrueDamage;
  record->ignoreArmor = ignoreArmor;
  record->ignoreDmgRED = ignoreDmgRED;
  record->damageType = damageType;
  if (QvBreakTenacityAddition* breaker = breakTenacity.Get())
    record->breakTenacityColor = breaker->GetTargetForceColor(target);
  record->recordDisplayName = (caster ? caster->characterName() : std::string()) + "_" + EnumText(skillClass);
  if (target) SkillDamageValueHandle(target, *record, false);
  return record;
}

// Plain terms add up and isMulti terms add to a scale that starts at 1; the product is the base
// damage. Terms of 100 and 50 with multipliers 0.2 and 0.1 give 150 * 1.3 = 195. The order of the
// terms does not change the result.
float QvAttackSkill::SkillDamageValueHandle(CharacterUnitBase* target, QvDamageData& record, bool) {
  float sum = 0;
  float scale = 1;
  for (const auto& entry : valueBases) {
    QvSkillValueBase* term = entry.Get();
    if (!term) continue;
    CharacterUnitBase* read = GetValueBaseUnit(term, target);
    const float value = term->GetValue(read);
    if (term->isMulti) {
      scale += value;
    } else {
      sum += value;
    }
    // Logs the running sum and scale after each term, so the last line shows the totals before the
    // scale is floored.
    record.AddModiyContent("{4} BaseOn {0} {1}: Damage : {2}  Scale {3}", read ? read->characterName() : "",
                           EnumText(term->refValueType), sum, scale, SkillName());
  }
  // Reductions that push the scale below zero give no damage rather than a negative amount.
  const float origin = sum * std::max(0.0f, scale);
  record.originDamage = origin;
  record.finalReceiveDamage = origin;
  CharacterUnitBase* caster = owner();
  return caster ? static_cast<float>(caster->GetFinalDamage(target, record)) : origin;
}

void QvAttackSkill::OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList&, const engine::SkeletonAnimation*) {
  // Both counters restart with the animation, because ShowRecord compares them to tell which key
  // it is at. If no figure or animation name is found the count stays 0, and the full amount is
  // shown at once.
  curDamageTextUpdateCount = 0;
  totalHurtOrDefEvent = 0;
  if (!caster) return;
  const UnitFigure* figure = caster->GetComponent<UnitFigure>();
  const std::string& playing = caster->CurrentSkillAnimation();
  if (figure && !playing.empty()) {
    totalHurtOrDefEvent = figure->CountEvents(playing, "event_Hurt") + figure->CountEvents(playing, "event_Defend");
  }
}

void QvAttackSkill::TextDisplay(int dmgCount) {
  QvActiveSkill::TextDisplay(dmgCount);
  // Raised before anything is shown, so the first key is number 1.
  curDamageTextUpdateCount += 1;
  if (hitEnumerator == HitEnumerator::Default) {
    for (const auto& [index, record] : dmgIndexPairs) ShowRecord(index);
    return;
  }
  // The routine takes its arguments by value, so they live in the coroutine itself. It holds a Ref
  // instead of this and asks it again after the wait, because the skill may be gone by then.
  struct Enumerate {
    static engine::Routine Run(engine::Ref<QvAttackSkill> skill, std::vector<int> indices) {
      for (int index : indices) {
        QvAttackSkill* live = skill.Get();
        if (!live) co_return;
        // The pause comes before each number, the first included, and shrinks with battle speed:
        // 0.2 seconds at time scale 2 waits 0.1.
        co_await engine::Seconds{live->enumerateTime / BattleTimeScale()};
        if (QvAttackSkill* still = skill.Get()) still->ShowRecord(index);
      }
    }
  };
  std::vector<int> indices;
  for (const auto& [index, record] : dmgIndexPairs) indices.push_back(index);
  StartRoutine(Enumerate::Run(engine::Ref<QvAttackSkill>(this), std::move(indices)));
}

void QvAttackSkill::ShowRecord(int index) {
  const QvDamageDataPtr* found = dmgIndexPairs.Find(index);
  if (!found || !*found) return;
  const QvDamageData& record = **found;
  CharacterUnitBase* target = record.target.Get();
  if (!target) return;
  float offset = 0;
  // Several records on one unit would print on top of each other, so each is moved by 20 times its
  // rank among that unit's keys. With keys 1 and 3 on the same unit, key 3 has rank 1 and an
  // offset of 20.
  if (dmgIndexPairs.size() >= 2) {
    std::vector<int> same;
    for (const auto& [other, otherRecord] : dmgIndexPairs) {
      CharacterUnitBase* otherTarget = otherRecord ? otherRecord->target.Get() : nullptr;
      if (otherTarget && otherTarget->characterBattleId == target->characterBattleId) same.push_back(other);
    }
    if (same.size() >= 2) {
      std::sort(same.begin(), same.end());
      const auto rank = std::find(same.begin(), same.end(), index) - same.begin();
      offset = 20.0f * static_cast<float>(rank);
    }
  }
  const int hits = std::min(totalHurtOrDefEvent, 9999);
  const int k = curDamageTextUpdateCount;
  float share = 1;
  float size = 1.15f;
  // Splits the amount so the shares add up to 1 over the keys. The last key shows at least a
  // quarter, and the earlier ones divide the rest evenly: 5 keys give four times 0.1875 and then
  // 0.25, while 2 keys give 0.5 each. Earlier numbers are also drawn smaller. With 0 or 1 keys the
  // share stays 1.
  if (hits > 1) {
    const float n = static_cast<float>(hits);
    if (k >= hits) {
      share = std::max(1.0f / n, 0.25f);
    } else {
      share = std::min((n - 1) / n, 0.75f) / std::min(n - 1, 99999.0f);
      size = 0.9f;
    }
  }
  BattleManager* director = BattleManager::instance();
  // The part blocked by armour gets its own text but also counts towards the displayed total.
  if (record.armorBlockedDmg > 0) {
    const float armorShare = record.armorBlockedDmg * share;
    totalArmorDamage += armorShare;
    totalDamage += armorShare;
    HpVarietyText::CreateArmorText(target->CenterPoint(), armorShare, size, offset, true);
  }
  const float value = record.finalReceiveDamage * share;
  totalDamage += value;
  if (director && director->totalDamageText) director->totalDamageText->Call(totalDamage);
  HpVarietyText::CreateDamageText(record, value, size, offset);
  target->HpUIUpdate(true);
  target->PlayDefendAnimation();
}

// A unit listed twice dies once: its death steps have run after the first check.
engine::Routine QvAttackSkill::SkillEnd(float delayEndTime) {
  // Members are used again after the waits below, so the skill is pinned for the whole routine.
  engine::Pin<QvAttackSkill> keep(this);
  if (targetSelection == BattleViewEnum::TargetSelection::RandomRepeat && targetAmount > 1 &&
      hitEnumerator != HitEnumerator::Default) {
    // Leaves time for the numbers shown one by one: 3 targets at 0.2 seconds wait 0.6 before
    // deaths are checked.
    co_await engine::Seconds{enumerateTime * static_cast<float>(targetAmount)};
  }
  CharacterUnitBase* caster = owner();
  // Works on a copy, so death handling that changes targetList cannot disturb the loop.
  const UnitList listed = *targetList;
  for (const auto& target : listed) {
    CharacterUnitBase* unit = target.Get();
    if (unit && !unit->DeathHandled()) unit->CheckDead(caster);
  }
  GameEventSystem* events = Bus();
  // A true answer from the listeners delays the closing event by a quarter of a second.
  if (events && events->OnAttackEndBefore(this)) co_await engine::Seconds{0.25f};
  // The event system is fetched again because the battle may have ended during the wait.
  if (GameEventSystem* later = Bus()) later->OnAttackEnd(this);
  // Started as its own routine, so the listener below is removed without waiting for the base
  // ending to finish.
  StartRoutine(QvActiveSkill::SkillEnd(delayEndTime));
  if (CharacterUnitBase* live = owner(); live && _animationListener) {
    live->OnAnimationEvent.Remove(_animationListener);
  }
  _animationListener = 0;
}

void QvAttackSkill::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  CharacterUnitBase* caster = owner();
  // Only the caster's own death, matched by battle id, takes the skill off the event system.
  if (unit && caster && unit->characterBattleId == caster->characterBattleId) Unregister();
}

void QvAttackSkill::Unregister() {
  if (GameEventSystem* events = Bus()) events->UnregisterEvent(static_cast<IPlaySkillAnimation*>(this));
}

std::vector<QvDamageDataPtr> QvAttackSkill::GetAllDamageData() const {
  std::vector<QvDamageDataPtr> all;
  for (const auto& [index, record] : dmgIndexPairs) all.push_back(record);
  return all;
}

// Returns several records when the unit was listed more than once.
std::vector<QvDamageDataPtr> QvAttackSkill::GetDamageData(const CharacterUnitBase* unit) const {
  std::vector<QvDamageDataPtr> found;
  for (const auto& [index, record] : dmgIndexPairs) {
    if (record && record->target.Get() == unit) found.push_back(record);
  }
  return found;
}

QvDamageDataPtr QvAttackSkill::GetDamageData(int index) const {
  const QvDamageDataPtr* found = dmgIndexPairs.Find(index);
  return found ? *found : nullptr;
}

// Files the record under one new key in both maps; with keys 0 and 1 taken it gets 2. It neither
// applies the damage nor extends targetList.
void QvAttackSkill::AddDamageTarget(const QvDamageDataPtr& record) {
  if (!record) return;
  int key = static_cast<int>(targetIndexPairs.size());
  while (targetIndexPairs.contains(key) || dmgIndexPairs.contains(key)) ++key;  // keys stay unique
  targetIndexPairs.insert_or_assign(key, record->target);
  dmgIndexPairs.insert_or_assign(key, record);
}

bool QvAttackSkill::isCastCritDmg() const {
  return std::any_of(dmgIndexPairs.begin(), dmgIndexPairs.end(),
                     [](const auto& entry) { return entry.second && entry.second->isCrit; });
}

void QvAttackSkill::ShowDamageTextByHurtOrDefAnimation() {
  // Calling an empty std::function would throw, hence the test.
  if (showDamageTextByHurtOrDefAnimation) showDamageTextByHurtOrDefAnimation();
}

DEFINE_DESCRIPTION(QvAttackSkill)
DEFINE_DESCRIPTION(QvBasicAttack)
