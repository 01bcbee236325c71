// A combat unit: one character standing in one slot of a battle side. It owns what the battle knows of
// one fighter: its character data, side and slot, skills, gear and mythos bonuses, stats (computed on
// every read from the character data and the modifiers filed on it), HP, armour, rage and soul, its
// statuses, and its death. Player units are `CharacterUnit`, enemies `EnemyUnit`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/effects/CharacterCommonVFX.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/engine/units/CharacterEquippedGearHandle.h"
#include "battle/engine/units/TargetOverrides.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterMythos.h"
#include "core/character/Modifiers.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class AudioClip;
class BoxCollider;
class SkeletonAnimation;
class SpriteRenderer;
class Tween;
}  // namespace engine
namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui
class CharacterActionOrder;
class CharacterHUD_V2_BarGroupController;
class CharacterHUD_V2_ExternalSoulSkillBarController;
class CharacterHUD_V2_TenacityV2GroupController;
class CharacterStatusHandle;
class CharacterTenacityControl;
class CharacterPointerHandle;
class CharacterUnitHPBar;
class TargetLine;
class BattleManager;
class GameEventSystem;
class TeamController;
class QvSkill;
class QvActiveSkill;
class QvPassiveSkill;
class QvTenacity;
class QvTenacityV2;

class CharacterUnitBase : public engine::Component, public ISkillEnd, public IMoveToNextWave {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using SkillType = PC::SkillType;
  using StatusType = BattleViewEnum::StatusType;
  using StatusEnum = BattleViewEnum::StatusEnum;
  using StatusList = std::vector<engine::Pin<QvStatusBase>>;

  static constexpr float DEF_DECREASE_FACTOR = 570.0f;

  CharacterUnitBase();
  ~CharacterUnitBase() override;

  // Set-up (asynchronous): identity, mythos, gear, HP at maximum, skills, status lists, slot, bus.
  virtual engine::Task<> CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                            int teamPos);
  void SetCharacterTeamPos(int slot);
  void SetCenterPoint(bool setPos);
  void RegisterEvent();
  void UnregisterEvent();
  void SetActionTarget(CharacterUnitBase* target) { _actionTarget = target; }
  void SetCurrentActiveSkill(QvActiveSkill* skill);
  void SetEquippedMythos(std::shared_ptr<CharacterMythos> mythos) { equippedMythos = std::move(mythos); }
  // Maximum armour and current HP become the maximum HP; armour 0.
  void SetCharacterState();

  // Skills. A skill is filed under its slot; `AddSkill` files a skill made outside a template load.
  QvActiveSkill* GetActiveSkill(SkillType type) const;
  QvPassiveSkill* GetPassiveSkill(SkillType type) const;
  template <class T>
  T* GetPassiveSkill() const;
  void AddActiveSkill(SkillType type, QvActiveSkill* skill);
  void AddPassiveSkill(SkillType type, QvPassiveSkill* skill);
  // Binds every skill of one slot map to this unit with its level from the player's records.
  template <class Skill>
  void SkillListSetup(engine::OrderedMap<SkillType, engine::Ref<Skill>>& skillDict);
  // Loads, files and binds every skill of the character: its slots, its potentials and its mythos skill load
  // side by side; once all have arrived the slot skills are bound, the active ones before the passive ones.
  engine::Task<> CharacterSkillSetup();
  // Starts the loads of the character's slot skills and of its potential skills, then awaits them all.
  engine::Task<> SkillSetup(std::vector<std::string> skillIds, std::vector<std::string> potentialSkillIds);
  // Slots 30 to 38: the character's own mind passives and the common potential skills.
  static bool IsMindPassive(SkillType type);
  // Loads one skill template and files its skill when it arrives (a potential skill is set up then too).
  engine::Task<> LoadCharacterSkillPrefab(SkillType skillType, std::string skillId);
  // Files a potential skill as locked, deactivated or activated by the player's mind slots.
  void PotentialSkillHandle(QvPassiveSkill* skill, SkillType type, const std::string& skillId);
  void UnlockPotentialSkill(const std::string& skillId);
  void ActivatePotentialSkill(const std::string& skillId);
  // The activated potential skills whose slot kind is `type`, in filing order.
  std::vector<QvPassiveSkill*> GetActivatedPotentialSkill(SkillType type) const;
  // Every activated potential skill by its slot kind, each list in filing order.
  engine::OrderedMap<SkillType, std::vector<QvPassiveSkill*>> GetAllActivatedPotentialSkill() const;
  // Loads the equipped mythos's skill and binds it as soon as it arrives.
  engine::Task<> MythosSkillSetup();
  // Takes the soul-skill line of the character's audio data into `VOs`, unless one is there; missing audio
  // data only logs. Not awaited by the set-up.
  engine::Task<> VOSetup();
  // Loads and prepares the unit's skeleton: its data into `charSpine`; an enemy's mirrored and, with its
  // heads-up display, hidden until its entrance; the set-up pose and the idle at once; its keys to the unit;
  // the defend length.
  engine::Task<> CreateSpine();
  // Takes the length of the figure's defend animation (of the unit's groups) as `defendDuration`; a figure
  // without one leaves it as it is.
  void DefendDurationSetup();

  // Identity.
  BattleManager* gameSystem() const;
  TeamController* team() const { return _team.Get(); }
  const std::shared_ptr<Data::CharacterBaseData>& characterData() const { return charData; }
  // The character data's affiliation records (none without static data).
  const std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::Affiliation>& affiliations() const;
  std::string CharacterID() const;
  int NumberID() const;
  std::string FormattedID() const;
  std::string characterName() const;
  PC::ForceColor ForceColor() const;
  bool IsSelfTeam() const;

  // Life.
  bool IsHpZero() const { return _currentHP <= 0; }
  bool IsDead() const { return _currentHP <= 0 && !_dieDelay; }
  bool DieDelay() const { return _dieDelay; }
  float hp() const { return _currentHP; }
  // The current HP under the name the battle's other readers use for it (the same value as hp()).
  float currentHP() const { return _currentHP; }
  float lostHp() { return GetHpMax() - hp(); }
  float curHpPercentage() { return hp() / GetHpMax(); }
  float lostHpPercentage() { return (GetHpMax() - hp()) / GetHpMax(); }
  float armor() const { return _armor; }
  float maxArmor() const { return _armorMaximun; }
  float rageValue() const { return _rageValue; }
  void setRageValue(float value);
  float maxRage() const { return _maxRage; }
  float rageGainValueWhenReceiveDamage() const { return _rageGainValueWhenReceiveDamage; }
  int SoulValue() const { return _soulValue; }
  int MaxSoulValue() const { return _maxSoulValue; }
  // The soul maximum under the name the battle's other readers use for it (the same value as MaxSoulValue()).
  int maxSoulValue() const { return _maxSoulValue; }
  bool IsSoulValueMax() const { return _soulValue >= _maxSoulValue; }
  int soulGainValue() const { return _soulGainValue; }
  void setSoulGainValue(int value) { _soulGainValue = value; }
  CharacterUnitBase* actionTarget() const { return _actionTarget.Get(); }
  int OriSortOrder() const { return _oriSortLayerOrder; }

  // Stats (each computed afresh).
  float GetHpMax();
  float GetOriMaxHp();
  float GetAttack();
  float GetDefend();
  int GetSpeed();
  float rngSpeed() { return static_cast<float>(GetSpeed()) + _rngspeed; }
  void renewRngSpeed();
  float GetCritChance(QvDamageData* record = nullptr);
  float GetCritDmg();
  float GetCritResistance();
  float GetDamageFromAdapt(PC::ForceColor color);
  float GetDamageToAdapt(PC::ForceColor color);
  float GetEffectiveness();
  float GetResistance();
  float GetHitChance();
  float GetEvadeChance();
  float GetReceivesChance();

  // Modifier tables.
  void RegisterModify(IModifier* modifier) { qvModifyDict.Register(modifier); }
  void UnregisterModifier(IModifier* modifier) { qvModifyDict.Unregister(modifier); }
  void RegisterOneTimeModifier(IModifier* modifier) { qvOneTimeModifyDict.Register(modifier); }
  void UnregisterOneTimeModifier(IModifier* modifier) { qvOneTimeModifyDict.Unregister(modifier); }
  void PrintRegisterModifier();

  // Damage, healing and armour.
  int GetFinalDamage(CharacterUnitBase* target, QvDamageData& record);
  BattleViewEnum::HitType DamageHitHandle(QvDamageData& record);
  void ReceiveDamage(const QvDamageDataPtr& record, bool showDmgText);
  void HPChange(float amount);
  void SetCurrentHP(float value, bool animate);
  void Heal(const QvHealDataPtr& record, bool showText, float vOffset);
  float HealHandle(float value);
  void SetArmor(float value, bool animate);
  void IncreaseArmor(float value, QvShieldStatus* shield, bool shouldShowArmorText);
  void ReduceArmor(float value);
  void RefreshArmor(bool isArmorReduce);
  float GetModifiedShieldAmount(float rawShieldValue);
  virtual void HpUIUpdate(bool animate);
  virtual void HPMaxUpdate(bool animate);
  virtual void ArmorUIUpdate(bool animate);
  std::vector<QvDamageDataPtr>& GetBattleRecord();

  // Rage, soul and readiness.
  void AddRageValue(float value, bool caseRageSkill);
  void ResetRageValue() { setRageValue(0); }
  bool GetCanUseRageSkill();
  bool TryCastRageSkill();
  void AddSoulValue(int value);
  bool GetCanCastSoulSkill();
  bool TryCastSoulSkill();
  void SetPreActiveSoulSkill(bool isUseSoulSkill, QvActiveSkill* skill);
  void TryAutoCastSoulSkill();
  bool TryCastBasicAction();
  bool CheckCanAction(BattleViewEnum::SkillType type);
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnMoveToNextWave() override;

  // Statuses.
  void AddStatus(QvStatusBase* status);
  void RemoveStatus(QvStatusBase* status);
  void ReduceStatus(StatusType statusType, StatusEnum statusEnum, int reduceCount);
  void RemoveAllStatus();
  void RemoveAllStatus(StatusType statusType);
  void RemoveAllStatus(StatusEnum statusEnum);
  void RemoveRandomStatus(StatusType statusType);
  // The live list of one type (All: every status); null for None.
  StatusList* GetStatuses(StatusType statusType);
  std::vector<QvStatusBase*> GetStatuses(StatusEnum statusEnum) const;
  StatusList& GetAllStatusList() { return statusList; }
  int GetAllStatusCount() const { return static_cast<int>(statusList.size()); }
  int GetBuffCount() const;
  int GetDebuffCount() const;
  int GetNeutralCount() const;
  // Whether the status stands in the holder's lists (a merged or refused one does not).
  bool HoldsStatus(const QvStatusBase* status) const;
  template <class T>
  T* GetQvStatusWithType(StatusType type) const;
  template <class T>
  bool HasQvStatus(StatusType type) const {
    return GetQvStatusWithType<T>(type) != nullptr;
  }
  // The first status of the type's list that is a `T`, into `status`; false when there is none.
  template <class T>
  bool TryGetStatus(StatusType type, T*& status) const {
    status = GetQvStatusWithType<T>(type);
    return status != nullptr;
  }
  // The given status when the type's list holds it and it is a `T`; else null.
  template <class T>
  T* GetQvStatus(StatusType type, const QvStatusBase* status) const;
  template <class T>
  std::vector<T*> GetQvStatusListWithType(StatusType type) const;
  template <class T>
  int GetStatusCount(StatusType type) const;
  template <class T>
  int GetStatusStackCount(StatusType type) const;

  // Animation events and presentation.
  void HandleAnimationEvent(const std::string& name, int intValue = 0, float floatValue = 0,
                            const std::string& stringValue = {});
  // Plays a skill animation on the unit's figure, counting its damage keys; false when it has none.
  bool PlaySkillAnimation(const std::string& name);
  // The skill animation last started on the figure.
  const std::string& CurrentSkillAnimation() const { return _currentSkillAnimation; }
  // The point effects and numbers attach to: `centerPoint`, else (before the unit has one) the unit itself.
  engine::Node* CenterPoint() const;
  // The child "Center" at half the collider's height, made by `SetCenterPoint`.
  engine::Ref<engine::Node> centerPoint;
  void PlayIdleAnimation(float delayTime);
  // Sets the idle animation at once; throws when the figure lacks it.
  void PlayIdleAnimationByForce();
  // Queues a named animation, not looping, without delay, and tells the followers.
  void PlayAnimation(const std::string& name);
  // Sets an animation at once and tells the followers; false when the figure lacks it. The figure blends
  // nothing, so the mix duration changes nothing.
  bool SetCharacterAnimation(const std::string& name, bool isLoop, float duration);
  // Queues an animation after the current one, `delay` seconds after its start; false when the figure lacks it.
  bool AddCharacterAnimation(const std::string& name, bool isLoop, float duration, float delay);
  void PlayHurtAnimation();
  void PlayDefendAnimation();
  std::string GetAnimationNameByVfxGroup(BattleViewEnum::VfxGroup group, const std::string& animNameBase) const;
  void OverriderHitCount(int hitCount) { showFloatingTextCount = hitCount; }
  engine::Routine ResetAfterSkill();
  // Ends a skill's dimming: every unit and the ground come back, and the sorting lock goes.
  void ResumeCharacterAndBgColor();
  void JumpAction(float jumpDuration);
  void SetSortLayer(int layerID, bool vfxDefaultLayer);
  // The same by the battle layer's name; a name that is no battle layer changes nothing.
  void SetSortLayer(const std::string& layerName, bool vfxDefaultLayer);
  void SetSortOrder(int order, bool vfxDefaultLayer);
  void SetSortLayerLock() { sortLayerLock = true; }
  void ResetSortLayer(bool unLock);
  static int TeamPosToSortOrder(int slot) { return slot % 2 + (slot % 3) * 100 + 1000; }
  void SetTeamPosToSortOrder(int slot) { SetSortOrder(TeamPosToSortOrder(slot), false); }
  // The layer and order the unit's own effects take when a change asks for their defaults.
  std::string oriVFXSortingLayerName = "VFX";
  int32_t oriVFXSortingLayerOrder = 1;
  // The name of the sorting layer the unit's figure draws in, and its order (also read as `layerName`,
  // `layerOrder`).
  const std::string& SortLayer() const { return _sortLayer; }
  int SortOrder() const { return _sortOrder; }
  const std::string& layerName() const { return _sortLayer; }
  int layerOrder() const { return _sortOrder; }
  void SetCharHUDDisplay(bool isShow, float delay);
  void SetCharSpineAlpha(bool isShow, float delay, float duration, float setAlpha, std::function<void()> onComplete);
  // Tints the figure after `delay` seconds of real time; nothing for a dead unit.
  void SetCharSpineColor(engine::Color colour, float delay, float duration);
  // Tints the figure at once (a negative duration) or over `duration`.
  void SetCharacterColor(engine::Color colour, float duration);
  void ShowSpine();
  // The common trigger effect, on the figure's layer and order (a passive or a rage cast fires).
  void PlayTriggerVfx();
  // A common effect at once, on the figure's sorting layer and order.
  void PlayCommonVfx(CommonVFX kind);
  // The colour the figure fades to: its red, green and blue are the figure's tint (the tints move them), its
  // alpha the one the fades head for.
  engine::Color curColor{1, 1, 1, 1};
  // The alpha the figure's material shows: `SetCharSpineAlpha` tweens it toward `curColor`'s, a tint holds it
  // there.
  float spineAlpha = 1;
  // The skeleton's own alpha, beside the material's: an enemy's figure is hidden by it until its entrance.
  float skeletonAlpha = 1;
  // The material's colour as the figure shows it (and as `m_OnAlphaChanges` reports it).
  engine::Color SpineColor() const { return {curColor.r, curColor.g, curColor.b, spineAlpha}; }
  // The unit's own colour and the one it takes while other units are lit (the battle's unit group).
  engine::Color oriColor{1, 1, 1, 1};
  engine::Color dimColor{0.5f, 0.5f, 0.5f, 1};
  // The transform that holds the unit's skeleton, and the skeleton itself (set by the unit's template).
  engine::Ref<engine::Node> spineRoot;
  engine::Ref<engine::SkeletonAnimation> charSpine;
  // The unit's own effects by kind (retreat, trigger, heal and others), set on the unit template.
  engine::Ref<CharacterCommonVFX> commonVFX;
  // The unit's touch input, set on the unit template and bound to the unit at set-up.
  engine::Ref<CharacterPointerHandle> pointerHandle;
  // The turn-order label of the unit's slot (the side's `charOrderList`).
  engine::Ref<CharacterActionOrder> charActionOrder;
  // The floating display above the unit (a world canvas on the unit template) and the alpha group on it that
  // shows and hides it (taken at set-up).
  engine::Ref<engine::ui::Canvas> HUDCanvas;
  engine::Ref<engine::ui::CanvasGroup> HUDCanvasGP;
  // The first-generation bar group on the display, and the bar on it (taken at set-up).
  engine::Ref<engine::ui::CanvasGroup> hpBarHUD;
  engine::Ref<CharacterUnitHPBar> charUnitHpBar;
  // Where the display's groups stand above the figure's box, in the display's own units.
  engine::Vector2 HUDOffset{0, 400};
  // The second-generation display: its root (may be absent) and its five parts, bound at set-up when all five
  // are there.
  engine::Ref<engine::Node> goCharHUDV2Group;
  engine::Ref<CharacterHUD_V2_BarGroupController> charUnitHpBarV2;
  engine::Ref<CharacterHUD_V2_ExternalSoulSkillBarController> charUnitSoulSkillBarV2;
  engine::Ref<CharacterTenacityControl> characterTenacityControlV2;
  engine::Ref<CharacterHUD_V2_TenacityV2GroupController> tenacityV2GroupController;
  engine::Ref<CharacterStatusHandle> statusHandleV2;
  bool HasCharHUDV2() const;
  // Shows the five parts of the second-generation display and binds them to the unit, in their order: HP bar
  // group, soul bar, break bar, break-bar group, status row.
  void InitCharHUDV2();
  CharacterUnitHPBar* CharUnitHpBar() const { return charUnitHpBar.Get(); }
  // Set on the unit template; nothing reads it.
  engine::Ref<engine::SpriteRenderer> targetChosenImage;
  // The passive bar's template, set on the unit template; the boss bar brings its own.
  std::string passiveBarPrefab;
  // The unit's target arrow, set on the unit template; its owner is the unit from the set-up on.
  engine::Ref<TargetLine> targetLine;

  // Death and revival.
  void CheckDead(CharacterUnitBase* attacker);
  void DelayDead() { _dieDelay = true; }
  void ForceDead() { Dead(this, true, true); }
  virtual void Dead(CharacterUnitBase* attacker, bool forceDead, bool hasEvent);
  virtual CharacterUnitBase* Reborn(float hp);
  // The death steps have run and the unit has not been reborn since.
  bool DeathHandled() const { return _deathHandled; }

  // Fields read and written by the battle.
  std::shared_ptr<Data::CharacterBaseData> charData;
  PC::Duty duty = PC::Duty::None;
  std::string characterBattleId;
  int teamPos = 0;
  engine::OrderedMap<SkillType, engine::Ref<QvActiveSkill>> activeSkills;
  engine::OrderedMap<SkillType, engine::Ref<QvPassiveSkill>> passiveSkills;
  engine::Ref<QvPassiveSkill> mythosSkills;
  engine::OrderedMap<std::string, engine::Ref<QvPassiveSkill>> activatedPotentialSkills;
  engine::OrderedMap<std::string, engine::Ref<QvPassiveSkill>> deactivatedPotentialSkills;
  engine::OrderedMap<std::string, engine::Ref<QvPassiveSkill>> lockedPotentialSkills;
  engine::Ref<QvActiveSkill> curActiveSkill;
  bool preActiveSoul = false;
  std::vector<engine::Ref<QvActiveSkill>> preActiveSoulSkills;
  PC::SkillTypeFlags skillDisable = PC::SkillTypeFlags::None;
  TargetOverrides OverrideTargetAction;
  bool canGainRage = true;
  bool canGainSoul = true;
  bool alter = false;
  BattleViewEnum::VfxGroup reactVFXGroup = BattleViewEnum::VfxGroup::Default;
  BattleViewEnum::VfxGroup vfxGroup = BattleViewEnum::VfxGroup::Default;
  engine::OrderedMap<StatusType, StatusList> qvStatus;
  StatusList statusList;
  ModifierTable qvModifyDict;
  ModifierTable qvOneTimeModifyDict;
  QvImmuneStatusList immuneList;
  std::function<QvTenacity*()> GetTenacity = [] { return nullptr; };
  std::function<QvTenacityV2*()> GetTenacityV2 = [] { return nullptr; };
  CharacterEquippedGearHandle equippedGear;
  std::shared_ptr<CharacterMythos> equippedMythos = std::make_shared<CharacterMythos>();
  // Voice lines by kind; the set-up fills the soul-skill line.
  std::map<PC::CharacterVO, std::shared_ptr<const engine::AudioClip>> VOs;
  bool sortLayerLock = false;
  float defendDuration = 0.3f;
  int showFloatingTextCount = 0;
  int showDagmageTextCount = 1;
  int floatingTextCount() const { return showFloatingTextCount; }
  engine::BoxCollider* SpineBoxCollider() const { return _spineCollider.Get(); }
  // The size of the figure's box collider (zero without one).
  engine::Vector3 characterSpineSize() const;
  // Not read by the unit.
  bool normalAtkActived = true;
  std::function<void()> animActionCallback;
  // Not filled by the unit.
  std::vector<Ulmar::Korvex::PlayfabPlayer::Gear> charEquippedList = [] {
    std::vector<Ulmar::Korvex::PlayfabPlayer::Gear> list;
    list.reserve(4);
    return list;
  }();
  // What the unit itself does on each animation it plays: nothing (a hook on `OnPlayAnimation`).
  void ShowAniDetails(const std::string& /*name*/, bool /*looping*/) {}

  // Callbacks other parts attach to.
  engine::Event<> StatusRefresh;
  engine::Event<> OnHPUIUpdateAction;
  engine::Event<> OnHPMaxUpdateAction;
  engine::Event<> OnArmorUIUpdateAction;
  engine::Event<> OnRageUIUpdateAction;
  engine::Event<> OnSoulValueUpdateAction;
  engine::Event<> OnCharcterDeadAction;
  engine::Event<std::string, bool> OnPlayAnimation;
  engine::Event<int> m_OnLayerChange;
  // The figure's colour as it fades or is tinted (things riding on the unit follow it).
  engine::Event<engine::Color> m_OnAlphaChanges;
  // Every animation key of the unit's figure, after the unit's own handling.
  engine::Event<const std::string&> OnAnimationEvent;

  DESCRIBE(CharacterUnitBase, engine::Component, spineRoot, charSpine, targetChosenImage, pointerHandle, HUDCanvas,
           hpBarHUD, HUDOffset, targetLine, passiveBarPrefab, reactVFXGroup, vfxGroup, commonVFX,
           oriVFXSortingLayerName, oriVFXSortingLayerOrder, goCharHUDV2Group, charUnitHpBarV2, charUnitSoulSkillBarV2,
           characterTenacityControlV2, tenacityV2GroupController, statusHandleV2)

 protected:
  void Awake() override;
  void OnDestroy() override;
  GameEventSystem* bus() const;
  void QueueRageToSoulExchange();
  // The full-rage effect at the unit's centre, gone 4 s later.
  void RageTriggerVFX();

  engine::Ref<TeamController> _team;
  float _currentHP = 0;
  float _armor = 0;
  float _armorMaximun = 3.40282347e38f;
  float _rageValue = 0;
  float _currentRage = 0;  // not used
  float _maxRage = 1000;
  float _rageGainValueWhenReceiveDamage = 50;
  int _soulValue = 0;
  int _maxSoulValue = 0;
  int _soulGainValue = 1;
  float _rngspeed = 0;
  bool _dieDelay = false;
  bool _isJumped = false;
  bool _deathHandled = false;
  engine::Ref<CharacterUnitBase> _actionTarget;
  int _oriSortLayerOrder = 1000;
  std::string _sortLayer = "Default";
  int _sortOrder = 0;
  // The figure's latest alpha fade; a unit reborn while it fades out stops it.
  std::shared_ptr<engine::Tween> _spineFade;
  // The figure's box collider, sized from its "character size" box when the centre point is set.
  engine::Ref<engine::BoxCollider> _spineCollider;
  engine::RoutineId showDamageTextCountReset = 0;
  bool _rageExchangeQueued = false;
  std::string _currentSkillAnimation;

 private:
  template <class TC, class TM>
  void ModifierHandle(float& contantVal, float& multiValue);
  template <class T>
  void ModifierHandle_Add(float& val);
  template <class T>
  void ModifierHandle_Max(float& val);
  template <class T>
  void ModifierHandle_Min(float& val);
  template <class T>
  void ModifierHandle_Multi(float& val);
  template <class T, class F>
  void ModifierHandle_Each(float& val, F&& rule);
  // The attacker's steps of a hit, in the order `GetFinalDamage` takes them.
  float GetAttackDamageIncreasePercent();
  void ForceColorDamageModifierHandle(CharacterUnitBase* target, QvDamageData& record);
  float GetFinalDamageIncreasePercent(QvDamageData& record);
  bool IsDamageReceives(CharacterUnitBase* receiver);
  bool IsCriticalDamage(CharacterUnitBase* receiver, QvDamageData& record);
  void HandleCriticalDamage(QvDamageData& record);
  float FinalDamageReduceHandle(QvDamageData& record);
  float GetFinalDamageReducePercent();
  engine::Routine ShowDamageTextCountReset();
  // The heads-up display's fade to shown or hidden, after `delay` of game time, over 0.5 s.
  engine::Routine CO_HideChar(bool isShow, float delay);
  void CameraEvent(QvActiveSkill& skill, bool zoom, const std::string& value);
  friend class GameEventSystem;
};

template <class T>
T* CharacterUnitBase::GetPassiveSkill() const {
  for (const auto& [slot, skill] : passiveSkills) {
    QvPassiveSkill* passive = skill.Get();
    if (passive && typeid(*passive) == typeid(T)) return static_cast<T*>(passive);
  }
  return nullptr;
}

// The lookups by type read the type's list directly once the unit has lists: a type without one (None, All)
// throws. Before the set-up has made the lists they find nothing.
template <class T>
T* CharacterUnitBase::GetQvStatusWithType(StatusType type) const {
  if (qvStatus.empty()) return nullptr;
  for (const auto& status : qvStatus.at(type)) {
    if (auto* cast = dynamic_cast<T*>(status.get())) return cast;
  }
  return nullptr;
}

template <class T>
T* CharacterUnitBase::GetQvStatus(StatusType type, const QvStatusBase* status) const {
  if (qvStatus.empty()) return nullptr;
  for (const auto& held : qvStatus.at(type)) {
    if (held.get() == status) return dynamic_cast<T*>(held.get());
  }
  return nullptr;
}

template <class T>
std::vector<T*> CharacterUnitBase::GetQvStatusListWithType(StatusType type) const {
  std::vector<T*> found;
  if (qvStatus.empty()) return found;
  for (const auto& status : qvStatus.at(type)) {
    if (auto* cast = dynamic_cast<T*>(status.get())) found.push_back(cast);
  }
  return found;
}

// The counts answer 0 for a type without a list.
template <class T>
int CharacterUnitBase::GetStatusCount(StatusType type) const {
  const StatusList* list = qvStatus.Find(type);
  if (!list) return 0;
  int count = 0;
  for (const auto& status : *list) count += dynamic_cast<T*>(status.get()) ? 1 : 0;
  return count;
}

template <class T>
int CharacterUnitBase::GetStatusStackCount(StatusType type) const {
  const StatusList* list = qvStatus.Find(type);
  if (!list) return 0;
  int stacks = 0;
  for (const auto& status : *list) {
    if (auto* cast = dynamic_cast<T*>(status.get())) stacks += cast->stackCount;
  }
  return stacks;
}

// The player's unit.
class CharacterUnit : public CharacterUnitBase {
 public:
  engine::Task<> CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                    int teamPos) override;
  DESCRIBE(CharacterUnit, CharacterUnitBase)
};
