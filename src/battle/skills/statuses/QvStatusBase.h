// The base of every status a unit holds: a buff, debuff or neutral effect with a kind, turns, stacks and
// stacking and dispel flags. A status is set up with its caster and cause skill (`StatusSetup`), then
// given its holder (`SetHolder`), which files it, merges it into one it holds or ignores it. While held it
// listens on the bus to the round and turn events and counts its turns down at its reduce timing; when
// turns or stacks run out, or the holder dies, it removes itself. The holder's lists keep it alive.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/BattleTag.h"
#include "battle/skills/HitEnumerator.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/async/Task.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"

class BattleManager;
class CharacterUnitBase;
class QvSkill;
namespace engine {
class Node;
}

// Flag overrides that an add-status action hands to the statuses it makes (they replace the kind's own).
struct StatusOverrideData {
  bool isPlural = false;
  bool isStack = false;
  bool isStackWithCaster = false;
  bool isStackWithCasueSkill = false;
  bool isDispelled = false;
  bool isPermanent = false;
  bool isUnique = false;
  bool isNotDispellable = false;
  bool shouldTriggerOtherSkillWhenActive = true;
  int maxStackCount = 0;
  DESCRIBE_STRUCT(StatusOverrideData, isPlural, isStack, isStackWithCaster, isStackWithCasueSkill, isDispelled,
                  isPermanent, isUnique, isNotDispellable, shouldTriggerOtherSkillWhenActive, maxStackCount)
};

// One immunity entry of a unit: the kind it protects against and the chance (1 or more: always).
struct QvImmuneStatusData {
  BattleViewEnum::StatusEnum status = static_cast<BattleViewEnum::StatusEnum>(0);
  float immuneChance = 1;
  DESCRIBE_STRUCT(QvImmuneStatusData, status, immuneChance)
};
using QvImmuneStatusList = std::vector<std::shared_ptr<QvImmuneStatusData>>;

// How a status's effects are played when it carries its own description instead of a path.
// One effect of a skill or status as the effects manager plays it: the unit effect sets it belongs to,
// when and where it plays, the point it hangs on and, optionally, a second point it travels to.
struct VFXContent {
  std::vector<BattleViewEnum::VfxGroup> vfxGroup{BattleViewEnum::VfxGroup::Default};
  BattleViewEnum::VfxTriggerType triggerType = BattleViewEnum::VfxTriggerType::None;
  std::string vfxName;
  BattleViewEnum::VfxType vfxType = BattleViewEnum::VfxType::None;
  BattleViewEnum::VfxPos posType = BattleViewEnum::VfxPos::None;
  BattleViewEnum::VFXAnchors anchorsPoint = BattleViewEnum::VFXAnchors::Center;
  HitEnumerator hitEnumerator = HitEnumerator::Default;
  bool isParent = true;
  bool enumerate = false;
  bool VFXTranslate = false;
  BattleViewEnum::VFXAnchors VFXAnchorsPoint = BattleViewEnum::VFXAnchors::Center;
  BattleViewEnum::VfxPos VFXTranslatePos = BattleViewEnum::VfxPos::None;
  // Keys (time, value) of the easing of the move, from 0 to 1.
  std::vector<float> vfxTranslateCurve;
  DESCRIBE_STRUCT(VFXContent, vfxGroup, triggerType, vfxName, vfxType, posType, anchorsPoint, hitEnumerator, isParent,
                  enumerate, VFXTranslate, VFXAnchorsPoint, VFXTranslatePos, vfxTranslateCurve)
};

class QvStatusBase : public engine::Object,
                     public IEndRound,
                     public IStartRound,
                     public ICharacterTurnStart,
                     public ICharacterTurnEnd,
                     public ICharacterDeath {
 public:
  using StatusType = BattleViewEnum::StatusType;
  using StatusEnum = BattleViewEnum::StatusEnum;

  // Full set-up before the status is given a holder: null (and nothing changed) without caster or skill.
  QvStatusBase* StatusSetup(CharacterUnitBase* caster, QvSkill* skill, const StatusOverrideData* overrideData,
                            BattleTag battleTag, const std::any& data);

  void OnEndRound() override;
  void OnStartRound() override;
  void OnCharacterTurnStart(CharacterUnitBase* unit) override;
  void OnCharacterTurnEnd(CharacterUnitBase* unit) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  // The kind's own set-up: kind, type, flags, icon and effect paths.
  virtual void StatusSetup(const std::any& /*data*/) {}
  // The kind's main number (a percentage, a shield amount).
  virtual void StatusValueSetup(float /*value*/) {}
  virtual void StatusFreeBoolSetup(const std::vector<bool>&) {}
  virtual void StatusFreeFloatSetup(const std::vector<float>&) {}
  virtual void StatusFreeStringSetup(const std::vector<std::string>&) {}
  virtual void StatusFreeObjSetup(const std::vector<std::any>&) {}
  // Gives the status its holder and turns; the holder files it, merges it or ignores it.
  virtual void SetHolder(CharacterUnitBase* holder, int turn);
  virtual void ResetLoopVfx() {}
  virtual void IncreaseCD(int value);
  virtual void ReduceTurn(int value);
  // Leaves the bus and the holder's lists. May be called more than once.
  virtual void RemoveStatus();
  virtual void PlayLoopVFX();
  virtual void PlayTriggerVFX();
  virtual void PlayApplyVFX();
  virtual void ReduceStack(int value);
  virtual void AddStack(int addCount);
  // Sets the remaining turns to `value` when that is not fewer than now.
  void RenewTurn(int value);
  // The icon name: the override, else the kind's name.
  std::string IconName() const;
  // The status's icon from the status-icon atlas by its icon name and type, looked up once and cached.
  engine::Task<std::optional<engine::Sprite>> SetupIcon();

  CharacterUnitBase* Holder() const { return _holder.Get(); }
  CharacterUnitBase* Caster() const { return _caster.Get(); }
  const engine::Ref<CharacterUnitBase>& CasterRef() const { return _caster; }
  const engine::Ref<CharacterUnitBase>& HolderRef() const { return _holder; }
  int RemainTurns() const { return remainTurns; }
  // Whether the holder filed the status (a merged, renewed or ignored one is dropped at once).
  bool IsFiled() const { return _filed; }
  bool IsRemoved() const { return _removed; }
  void SetCaster(CharacterUnitBase* caster) { _caster = caster; }
  void MarkFiled() { _filed = true; }

  std::string castSkillName;
  BattleTag battleTag = BattleTag::None;
  StatusType statusType = StatusType::None;
  StatusEnum status = static_cast<StatusEnum>(0);
  BattleViewEnum::StatusReduceTiming statusReduceTiming = BattleViewEnum::StatusReduceTiming::HolderCharacterEnd;
  std::optional<engine::Sprite> IconSprite;
  std::function<void()> onRemainCDUpdate;
  bool isStack = false;
  bool isStackWithCaster = false;
  bool isStackWithCasueSkill = false;
  bool isPlural = false;
  bool isDispelled = true;
  bool isPermanent = false;
  bool isUnique = false;
  bool isNotDispellable = false;
  bool shouldTriggerOtherSkillWhenActive = true;
  bool showIcon = true;
  engine::Ref<BattleManager> gameSystem;
  std::string overrideIconName;
  int stackCount = 1;
  int maxStackCount = 99;
  std::shared_ptr<VFXContent> vfxContent;
  engine::Ref<QvSkill> causeSkill;
  int remainTurns = -1;
  std::string applyVFX;
  std::string triggerVFX;
  std::string loopVFX;
  engine::Ref<engine::Node> loopVFXObject;

  DESCRIBE(QvStatusBase, engine::Object, castSkillName, battleTag, statusType, status, statusReduceTiming, isStack,
           isStackWithCaster, isStackWithCasueSkill, isPlural, isDispelled, isPermanent, isUnique, isNotDispellable,
           showIcon, overrideIconName, stackCount, maxStackCount, remainTurns, applyVFX, triggerVFX, loopVFX)

 protected:
  // Plays an effect by path on the holder (or through `vfxContent`); `loop` keeps it in `loopVFXObject`.
  void PlayEffect(const std::string& path, bool loop);
  // Registers and unregisters this status on the battle's bus.
  void RegisterOnBus();
  void UnregisterFromBus();

  engine::Ref<CharacterUnitBase> _caster;
  engine::Ref<CharacterUnitBase> _holder;
  bool _filed = false;
  bool _removed = false;
};

using QvStatusPtr = engine::Pin<QvStatusBase>;
