// A castable skill: basic attack, rage skill, soul skill or extra action. A queued skill event hands it
// its targets (`SkillActive`); from there the caster's animation drives it through its named keys, and
// its end (`SkillEnd`, `Skip` or `ForceEnd`) ends the event. Side actions under the skill fire at the
// four moments of `AdditionCastTime`; value terms under it give its numbers; effect entries its effects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/engine/units/UnitList.h"
#include "battle/skills/HitEnumerator.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/actions/QvAdditionAction.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"

class CharacterActiveSkillEvent;

enum class SelectTargetType : int32_t { selectCharacterUnit = 0, SelectPosition = 1, None = 2 };
DESCRIBE_ENUM(SelectTargetType, selectCharacterUnit, SelectPosition, None)
enum class SkillSelfSelection : int32_t { SelectSelf = 0, OnlyShow = 1, NotSelection = 2 };
DESCRIBE_ENUM(SkillSelfSelection, SelectSelf, OnlyShow, NotSelection)

// One effect of a skill template: what plays, where, and at which trigger.
class QvSkillVfxContent : public engine::Component {
 public:
  void ResetVfxGroupOne() { vfxGroup = {BattleViewEnum::VfxGroup::Default}; }
  void ResetVfxGroupFull();

  std::vector<BattleViewEnum::VfxGroup> vfxGroup{BattleViewEnum::VfxGroup::Default};
  BattleViewEnum::VfxTriggerType triggerType = BattleViewEnum::VfxTriggerType::None;
  std::string vfxName;
  BattleViewEnum::VfxType vfxType = BattleViewEnum::VfxType::None;
  BattleViewEnum::VfxPos posType = BattleViewEnum::VfxPos::None;
  float m_RandomStartDelay = 0;
  float m_RandomPosOffset = 0;
  BattleViewEnum::VFXAnchors anchorsPoint = BattleViewEnum::VFXAnchors::Center;
  HitEnumerator hitEnumerator = HitEnumerator::Default;
  bool isParent = true;
  bool enumerate = false;
  bool VFXTranslate = false;
  BattleViewEnum::VFXAnchors VFXAnchorsPoint = BattleViewEnum::VFXAnchors::Center;
  BattleViewEnum::VfxPos VFXTranslatePos = BattleViewEnum::VfxPos::None;
  // Keys (time, value) of the translation curve, from 0 to 1.
  std::vector<float> vfxTranslateCurve;

  DESCRIBE(QvSkillVfxContent, engine::Component, vfxGroup, triggerType, vfxName, vfxType, posType, m_RandomStartDelay,
           m_RandomPosOffset, anchorsPoint, hitEnumerator, isParent, enumerate, VFXTranslate, VFXAnchorsPoint,
           VFXTranslatePos, vfxTranslateCurve)
};

class QvActiveSkill : public QvSkill {
 public:
  QvActiveSkill();

  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // The cast: pays the cost, becomes the caster's current skill and starts the animation.
  virtual void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx);
  // At least one target is present and alive.
  virtual bool CanActive(const UnitList& targets);
  virtual void CasterPlayAnimation();
  // The hit display at each hurt or defend key of the animation.
  virtual void TextDisplay(int dmgCount);
  // The end of a cast: callbacks, side actions, the event's end and the skill-end event.
  virtual engine::Routine SkillEnd(float delayEndTime);
  // The end of a cast that cannot go on (no target, no animation); raises no skill-end event.
  virtual void ForceEnd();
  virtual void AnimationAction() {}
  virtual void PlayHitVFX();
  virtual void PlayCastVFX();
  virtual void OnDefaultCamera();

  // The end of a cast that may not happen (the owner cannot act). A second skip while one runs does nothing.
  engine::Routine Skip();

  // The unit a value term reads: the target for `Target`, else the caster.
  CharacterUnitBase* GetValueBaseUnit(QvSkillValueBase* term, CharacterUnitBase* target) const;
  const SharedUnitList& TargetList() const { return targetList; }
  const SharedUnitList& GetTargetList() const { return targetList; }

  // Side actions by cast time.
  void AddAdditionAction(QvAdditionAction* action);
  void RemoveAdditionAction(QvAdditionAction* action);
  void AdditionActionCast(AdditionCastTime time);
  template <class T>
  bool TryGetAdditionAction(T*& action) const;
  // Every side action of every cast time, in map and list order.
  std::vector<QvAdditionAction*> AllAdditionActions() const;

  const AnimGroupAndName* GetAnimationSetByName(const std::string& name) const;
  // The animation set of the caster's effect group, or null.
  const AnimGroupAndName* CasterAnimationSet() const;
  void PreSpawnVFX(QvSkillVfxContent* entry);

  // Template tools.
  void UpdateAnimationSetDictionary();
  void InjectAudioClip();
  void ResetAnimNameList();
  void UpdateAnimationSetAudioStartTime();

  std::vector<AnimGroupAndName> animNameList;
  std::vector<AnimGroupAndName> extraSfxList;
  engine::OrderedMap<BattleViewEnum::VfxGroup, AnimGroupAndName> animNameDictionary;
  std::string animName;
  std::string audioClip;
  std::string function;
  bool includeStealthUnit = false;
  BattleViewEnum::TargetSelection targetSelection = BattleViewEnum::TargetSelection::Single;
  BattleViewEnum::TargetSelectionCondition selectionCondition = BattleViewEnum::TargetSelectionCondition::None;
  std::string conditionVal;
  int targetAmount = 1;
  BattleViewEnum::TeamSide targetTeamSide = BattleViewEnum::TeamSide::Opposite;
  engine::OrderedMap<BattleViewEnum::VfxTriggerType, std::vector<engine::Ref<QvSkillVfxContent>>> vfxContentDict;
  engine::OrderedMap<AdditionCastTime, std::vector<engine::Ref<QvAdditionAction>>> additionActionDict;
  // Work the end of the cast waits for, by name.
  engine::OrderedMap<std::string, engine::Task<>> onSkillEndDelayTaskDict;
  SharedUnitList targetList = NewUnitList();
  std::vector<engine::Ref<QvSkillValueBase>> valueBases;
  std::shared_ptr<TargetEnumerator> targetEnumerator;
  engine::Event<> OnSkillEnd;
  engine::Event<> OnResumeDefaultCamera;
  bool hideHUD = false;
  bool cutIn = false;
  bool soulSkillVO = false;
  HitEnumerator hitEnumerator = HitEnumerator::Default;
  float enumerateTime = 0;
  bool castHitOnce = false;
  bool extraAction = false;
  SelectTargetType selectTargetType = SelectTargetType::None;
  SkillSelfSelection selectIncludeSelf = SkillSelfSelection::NotSelection;
  int selectedPosition = -1;
  engine::Ref<CharacterActiveSkillEvent> charSkillEvent;

  DESCRIBE(QvActiveSkill, QvSkill, animNameList, extraSfxList, animName, audioClip, function, includeStealthUnit,
           targetSelection, selectionCondition, conditionVal, targetAmount, targetTeamSide, hideHUD, cutIn, soulSkillVO,
           hitEnumerator, enumerateTime, selectTargetType, selectIncludeSelf)

 protected:
  // Shows the HUD of the caster and of every target.
  void ShowHuds(bool show);
  // Steps 1 to 4 of an end: callbacks, HUDs, AfterCast actions, every action's `End`.
  void EndSteps();
  // Gives up one of the caster's reservations of this skill's soul cost.
  void DisarmOnce(CharacterUnitBase* caster);
  void PlaySkillSounds();
  void EndOwnEvent();

 private:
  bool _skipping = false;
  // The running cast has paid its soul cost (and given up its reservation with it).
  bool _soulPaid = false;
};

template <class T>
bool QvActiveSkill::TryGetAdditionAction(T*& action) const {
  action = nullptr;
  for (const auto& [time, list] : additionActionDict) {
    for (const auto& entry : list) {
      QvAdditionAction* candidate = entry.Get();
      if (candidate && typeid(*candidate) == typeid(T)) {
        action = static_cast<T*>(candidate);
        return true;
      }
    }
  }
  return false;
}

// A record pairing a unit with a skill event; nothing in the battle makes one.
struct ActiveSkillEvent {
  ActiveSkillEvent(CharacterUnitBase* unit, CharacterActiveSkillEvent* event);
  engine::Ref<CharacterUnitBase> charUnit;
  engine::Ref<CharacterActiveSkillEvent> skillEvent;
};
