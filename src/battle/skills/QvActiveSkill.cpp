/*
 * Runs a castable skill from set-up to end. SkillSetup indexes the animation sets and files the
 * child components, so it has to run before a cast. SkillActive takes the targets, pays the cost
 * and starts a routine that plays the caster's animation, or shows one hit and ends when there is
 * none. SkillEnd, Skip and ForceEnd each close a cast: they bring the HUDs back, end the side
 * actions and free the caster's current-skill slot. targetList, castHitOnce and _soulPaid carry
 * the state of the running cast between these steps.
 */
#include "battle/skills/QvActiveSkill.h"

#include <algorithm>
#include <stdexcept>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "rules/general/EnumText.h"

namespace {
// Null without a director or a bus, so each caller tests it before raising an event.
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
// Falls back to 1 for a missing director or a scale of zero or less, because callers divide by it:
// at scale 2 a wait of 0.25 seconds becomes 0.125.
float BattleTimeScale() {
  BattleManager* director = BattleManager::instance();
  return director && director->timeScale > 0 ? director->timeScale : 1.0f;
}
constexpr BattleViewEnum::VfxGroup kGroups[] = {BattleViewEnum::VfxGroup::Default, BattleViewEnum::VfxGroup::B,
                                                BattleViewEnum::VfxGroup::C, BattleViewEnum::VfxGroup::D,
                                                BattleViewEnum::VfxGroup::E};
}  // namespace

void QvSkillVfxContent::ResetVfxGroupFull() {
  vfxGroup.assign(std::begin(kGroups), std::end(kGroups));
}

ActiveSkillEvent::ActiveSkillEvent(CharacterUnitBase* unit, CharacterActiveSkillEvent* event)
    : charUnit(unit), skillEvent(event) {}

// Starts with one unnamed set per group; SkillSetup later gives the Default one the skill's own
// animation name.
QvActiveSkill::QvActiveSkill() {
  for (auto group : kGroups) animNameList.emplace_back(group, std::string());
}

// The first set of a group wins. A later duplicate only replaces the start time, and only with a
// non-zero one: two Default sets starting at 0 and 0.5 leave the first set's name and clip,
// starting at 0.5.
void QvActiveSkill::UpdateAnimationSetDictionary() {
  animNameDictionary.clear();
  for (const AnimGroupAndName& set : animNameList) {
    if (AnimGroupAndName* filed = animNameDictionary.Find(set.group)) {
      if (set.clipStartTime != 0) filed->clipStartTime = set.clipStartTime;
      continue;
    }
    animNameDictionary.insert_or_assign(set.group, set);
  }
}

void QvActiveSkill::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  UpdateAnimationSetDictionary();
  // Only the Default set inherits the skill's animName. Another group's set with an empty name
  // stays empty, and a caster of that group then casts without an animation.
  if (AnimGroupAndName* fallback = animNameDictionary.Find(BattleViewEnum::VfxGroup::Default);
      fallback && fallback->animName.empty()) {
    fallback->animName = animName;
  }
  QvSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  engine::Node* node = GetNode();
  if (!node) return;
  // This list and the two maps below are emptied before they are filled, so setting the skill up
  // again does not file the same children twice.
  valueBases.clear();
  for (QvSkillValueBase* term : node->GetComponentsInChildren<QvSkillValueBase>(true)) {
    valueBases.emplace_back(term);
    term->ModifierSetup(this);
  }
  additionActionDict.clear();
  for (QvAdditionAction* action : node->GetComponentsInChildren<QvAdditionAction>(true)) {
    action->AdditionActionSetup(this);
    AddAdditionAction(action);
  }
  vfxContentDict.clear();
  for (QvSkillVfxContent* entry : node->GetComponentsInChildren<QvSkillVfxContent>(true)) {
    vfxContentDict[entry->triggerType].emplace_back(entry);
    PreSpawnVFX(entry);
  }
}

CharacterUnitBase* QvActiveSkill::GetValueBaseUnit(QvSkillValueBase* term, CharacterUnitBase* target) const {
  if (term && term->refUnit == BattleViewEnum::ModifyReferenceUnit::Target) return target;
  return owner();
}

// The action is filed under the cast time it has now. Removal looks under the cast time it has
// then, so castTime must not change while the action is filed.
void QvActiveSkill::AddAdditionAction(QvAdditionAction* action) {
  if (action) additionActionDict[action->castTime].emplace_back(action);
}

// Throws when nothing was ever filed under the cast time, but quietly ignores an action absent
// from an existing list. An emptied list stays in the map, so removing the same action twice does
// not throw.
void QvActiveSkill::RemoveAdditionAction(QvAdditionAction* action) {
  if (!action) return;
  auto* list = additionActionDict.Find(action->castTime);
  if (!list) throw std::out_of_range("no side actions filed under cast time " + EnumText(action->castTime));
  auto it = std::find_if(list->begin(), list->end(), [action](const auto& entry) { return entry.Is(action); });
  if (it != list->end()) list->erase(it);
}

void QvActiveSkill::AdditionActionCast(AdditionCastTime time) {
  const auto* list = additionActionDict.Find(time);
  if (!list) return;
  const auto actions = *list;  // an action may file or remove others while it runs
  for (const auto& entry : actions) {
    // Because the walk uses the copy, an action removed by an earlier one still runs this time,
    // and one filed meanwhile waits for the next call.
    if (QvAdditionAction* action = entry.Get()) action->Active(targetList);
  }
}

std::vector<QvAdditionAction*> QvActiveSkill::AllAdditionActions() const {
  std::vector<QvAdditionAction*> all;
  for (const auto& [time, list] : additionActionDict) {
    for (const auto& entry : list) {
      if (QvAdditionAction* action = entry.Get()) all.push_back(action);
    }
  }
  return all;
}

// Returns the first match in map order. The pointer leads into animNameDictionary, so it must not
// be kept across UpdateAnimationSetDictionary, which clears the map.
const QvSkill::AnimGroupAndName* QvActiveSkill::GetAnimationSetByName(const std::string& name) const {
  for (const auto& [group, set] : animNameDictionary) {
    if (set.animName == name) return &set;
  }
  return nullptr;
}

// A caster whose group has no set uses the Default set.
const QvSkill::AnimGroupAndName* QvActiveSkill::CasterAnimationSet() const {
  CharacterUnitBase* caster = owner();
  if (!caster) return nullptr;
  if (const auto* set = animNameDictionary.Find(caster->vfxGroup)) return set;
  return animNameDictionary.Find(BattleViewEnum::VfxGroup::Default);
}

void QvActiveSkill::PreSpawnVFX(QvSkillVfxContent* entry) {
  BattleManager* director = BattleManager::instance();
  if (director && director->vfxManager) director->vfxManager->PreSpawnVFX(this, entry);
}

bool QvActiveSkill::CanActive(const UnitList& targets) {
  return std::any_of(targets.begin(), targets.end(), [](const auto& unit) { return unit && !unit->IsDead(); });
}

void QvActiveSkill::PlaySkillSounds() {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  if (const AnimGroupAndName* set = CasterAnimationSet(); set && !set->audioClip.empty()) {
    director->PlayBattleSound(set->audioClip, set->clipStartTime);
  }
  // The extra sounds play for every caster group, even when the caster's own set has no clip.
  for (const AnimGroupAndName& extra : extraSfxList) {
    if (!extra.audioClip.empty()) director->PlayBattleSound(extra.audioClip, extra.clipStartTime);
  }
}

// The per-cast flags are reset before the check for a living target. A refused cast therefore pays
// nothing, and ForceEnd sees _soulPaid as false and gives up the soul reservation instead.
void QvActiveSkill::SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) {
  if (!targets) targets = NewUnitList();
  castHitOnce = false;
  _soulPaid = false;
  targetEnumerator = std::make_shared<TargetEnumerator>(targets);
  extraAction = triggerVfx;
  CharacterUnitBase* caster = owner();
  if (!caster || !CanActive(*targets)) {
    engine::Log::Debug("cast without a living target", Path());
    ForceEnd();
    return;
  }
  PlaySkillSounds();
  if (skillClass == BattleViewEnum::SkillType::SoulSkill) {
    caster->AddSoulValue(-cost);
    caster->preActiveSoul = false;
    // One cast gives up one reservation: a second queued cast of the skill keeps its own.
    DisarmOnce(caster);
    _soulPaid = true;
  } else if (skillClass == BattleViewEnum::SkillType::Rage) {
    caster->ResetRageValue();
  }
  caster->SetCurrentActiveSkill(this);
  // Has to be set before the HUDs are hidden and the BeforeCast actions run, since both read
  // targetList.
  targetList = targets;
  if (hideHUD) ShowHuds(false);
  AdditionActionCast(AdditionCastTime::BeforeCast);

  // The routine gets a Ref and not a raw pointer because the skill may be gone after the wait; it
  // is looked up again before the hit is shown.
  struct Cast {
    static engine::Routine Run(engine::Ref<QvActiveSkill> skill, bool delay) {
      QvActiveSkill* live = skill.Get();
      if (!live) co_return;
      if (GameEventSystem* events = Bus()) events->OnSkillActive(live, *live->targetList);
      const AnimGroupAndName* set = live->CasterAnimationSet();
      if (set && !set->animName.empty()) {
        // Returning here leaves the cast open: once the animation has started, nothing in this
        // routine ends it.
        live->CasterPlayAnimation();
        co_return;
      }
      // Without an animation the cast shows its hit once and ends.
      if (delay) co_await engine::Seconds{0.25f / BattleTimeScale()};
      if (QvActiveSkill* still = skill.Get()) {
        still->TextDisplay(1);
        still->ForceEnd();
      }
    }
  };
  if (BattleManager* director = BattleManager::instance()) {
    director->StartRoutine(Cast::Run(engine::Ref<QvActiveSkill>(this), delay));
  } else {
    engine::Routine run = Cast::Run(engine::Ref<QvActiveSkill>(this), delay);
    StartRoutine(std::move(run));
  }
}

// When the caster cannot play the animation, no animation key would come to finish the cast, so it
// is force-ended here.
void QvActiveSkill::CasterPlayAnimation() {
  CharacterUnitBase* caster = owner();
  if (!caster) return;
  const AnimGroupAndName* set = CasterAnimationSet();
  const std::string name = set ? set->animName : animName;
  if (caster->PlaySkillAnimation(name)) {
    // The caster's skeleton that plays it; a figure of another kind has none.
    const engine::SkeletonAnimation* animation = caster->charSpine.Get();
    if (GameEventSystem* events = Bus()) events->OnPlaySkillAnimation(caster, *targetList, animation);
  } else {
    ForceEnd();
  }
  AdditionActionCast(AdditionCastTime::OnAnimationPlay);
}

// An animation may carry several hit keys, but only the first in a cast raises OnAttackHit;
// SkillActive clears the flag for the next cast. Skills that are not attack skills set the flag
// and raise nothing.
void QvActiveSkill::TextDisplay(int) {
  if (castHitOnce) return;
  castHitOnce = true;
  if (auto* attack = dynamic_cast<QvAttackSkill*>(this)) {
    if (GameEventSystem* events = Bus()) events->OnAttackHit(attack);
  }
}

// The OnHit side actions fire here, ahead of the Casting effects, and not in PlayHitVFX, so a
// second call in one cast runs them again.
void QvActiveSkill::PlayCastVFX() {
  AdditionActionCast(AdditionCastTime::OnHit);
  BattleManager* director = BattleManager::instance();
  if (director && director->vfxManager) director->vfxManager->PlayVfx(this, BattleViewEnum::VfxTriggerType::Casting);
}

void QvActiveSkill::PlayHitVFX() {
  BattleManager* director = BattleManager::instance();
  if (director && director->vfxManager) director->vfxManager->PlayVfx(this, BattleViewEnum::VfxTriggerType::Hitting);
}

void QvActiveSkill::OnDefaultCamera() {
  OnResumeDefaultCamera.Raise();
}

// Relies on targetList being non-null: it starts as an empty list, and SkillActive swaps a null
// argument for one.
void QvActiveSkill::ShowHuds(bool show) {
  if (CharacterUnitBase* caster = owner()) caster->SetCharHUDDisplay(show, 0);
  for (const auto& target : *targetList) {
    if (CharacterUnitBase* unit = target.Get()) unit->SetCharHUDDisplay(show, 0);
  }
}

void QvActiveSkill::EndSteps() {
  OnSkillEnd.Raise();
  ShowHuds(true);
  AdditionActionCast(AdditionCastTime::AfterCast);
  // Gathered after the AfterCast actions have run, so an action filed by one of them is ended too.
  for (QvAdditionAction* action : AllAdditionActions()) action->End();
}

// Erases the first match only: a skill armed twice keeps one entry, and a skill that is not armed
// changes nothing.
void QvActiveSkill::DisarmOnce(CharacterUnitBase* caster) {
  auto armed = std::find_if(caster->preActiveSoulSkills.begin(), caster->preActiveSoulSkills.end(),
                            [this](const auto& entry) { return entry.Is(this); });
  if (armed != caster->preActiveSoulSkills.end()) caster->preActiveSoulSkills.erase(armed);
}

engine::Routine QvActiveSkill::SkillEnd(float delayEndTime) {
  engine::Pin<QvActiveSkill> keep(this);
  EndSteps();
  if (delayEndTime > 0) co_await engine::Seconds{delayEndTime / BattleTimeScale()};
  // The end's tasks are awaited in turn; with none the end goes on in the same frame.
  auto waits = std::move(onSkillEndDelayTaskDict);
  for (auto& [name, task] : waits) co_await std::move(task);
  onSkillEndDelayTaskDict.clear();
  // Another skill may have become current during the waits; the slot is cleared only if it still
  // holds this one.
  if (CharacterUnitBase* caster = owner(); caster && caster->curActiveSkill.Is(this)) {
    caster->SetCurrentActiveSkill(nullptr);
  }
  _soulPaid = false;
  EndOwnEvent();
  if (GameEventSystem* events = Bus()) events->OnSkillEnd(this, *targetList);
  co_await engine::NextFrame{};
}

// A skip ends no event (there may be none), and a second skip waits out the first.
engine::Routine QvActiveSkill::Skip() {
  if (_skipping) co_return;
  engine::Pin<QvActiveSkill> keep(this);
  _skipping = true;
  // Rage and soul gains stay off from before the end steps until a frame after the skill-end
  // event, so what reacts to a skipped cast finds them closed.
  if (CharacterUnitBase* caster = owner()) {
    caster->canGainRage = false;
    caster->canGainSoul = false;
  }
  EndSteps();
  auto waits = std::move(onSkillEndDelayTaskDict);
  for (auto& [name, task] : waits) co_await std::move(task);
  onSkillEndDelayTaskDict.clear();
  if (CharacterUnitBase* caster = owner(); caster && caster->curActiveSkill.Is(this)) {
    caster->SetCurrentActiveSkill(nullptr);
  }
  if (GameEventSystem* events = Bus()) events->OnSkillEnd(this, *targetList);
  co_await engine::NextFrame{};
  // The owner is looked up again because it may have gone during the waits.
  if (CharacterUnitBase* live = owner()) {
    live->canGainRage = true;
    live->canGainSoul = true;
  }
  _skipping = false;
}

// A forced end raises no skill-end event, so it takes its own cast out of the wait lists itself.
void QvActiveSkill::ForceEnd() {
  CharacterUnitBase* caster = owner();
  ShowHuds(true);
  for (QvAdditionAction* action : AllAdditionActions()) action->End();
  if (caster) {
    caster->PlayIdleAnimation(0);
    caster->ResetSortLayer(false);
    if (caster->curActiveSkill.Is(this)) caster->SetCurrentActiveSkill(nullptr);
  }
  if (BattleManager* director = BattleManager::instance()) {
    director->ReleasCamera();
    director->RenewActiveCharacter(nullptr, true, 0.3f);
    CharacterActiveSkillEvent* own = charSkillEvent.Get();
    // Matches by identity, and a skill without an event matches nothing, so other casts stay
    // queued.
    auto isOwn = [own](const engine::Pin<CharacterActiveSkillEvent>& entry) { return own && entry.get() == own; };
    std::erase_if(director->skillWaitingToExecuteList, isOwn);
    std::erase_if(director->soulSkillWaitingToExecuteList, isOwn);
    for (TeamController* side : {director->playerTeam.Get(), director->enemyTeam.Get()}) {
      if (side) std::erase_if(side->soulSkillQueue, isOwn);
    }
    // A cast that paid its cost has already given up its reservation.
    if (caster && skillClass == BattleViewEnum::SkillType::SoulSkill && !_soulPaid) DisarmOnce(caster);
  }
  _soulPaid = false;
  // Comes after the lists are purged, so the event is no longer queued there when it ends.
  EndOwnEvent();
}

void QvActiveSkill::EndOwnEvent() {
  if (CharacterActiveSkillEvent* event = charSkillEvent.Get()) event->End();
}

// ---- Template tools -------------------------------------------------------------------------------------

void QvActiveSkill::InjectAudioClip() {
  if (audioClip.empty()) engine::Log::Debug("skill without a sound", Path());
  for (AnimGroupAndName& set : animNameList) {
    set.audioClip = audioClip;
    if (set.animName.empty()) set.animName = animName;
  }
}

// Discards every set with its clip and start time, then makes one per group, each named after the
// skill's own animation.
void QvActiveSkill::ResetAnimNameList() {
  animNameList.clear();
  for (auto group : kGroups) animNameList.emplace_back(group, animName);
}

// Changes animNameList only; casts read animNameDictionary, which picks the new times up when
// UpdateAnimationSetDictionary next runs.
void QvActiveSkill::UpdateAnimationSetAudioStartTime() {
  for (AnimGroupAndName& set : animNameList) set.SetUpAudioStartTime();
}

DEFINE_DESCRIPTION(QvSkillVfxContent)
DEFINE_DESCRIPTION(QvActiveSkill)
