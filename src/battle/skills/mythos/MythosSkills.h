// The mythos skills: one passive per mythos id, acting in battle for the wearer. Each is set up with the
// mythos's breakthrough level, reads its numbers from the mythos record's value lists at that level, and
// listens on the bus, files itself as a modifier on its wearer, or both; `Unregister` undoes exactly that.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/QvSkill.h"
#include "core/character/Modifiers.h"

// Splits the work between one base, which handles registration and small guarded steps, and
// derived skills, which take on event and modifier interfaces. SkillSetup must come first: Bind
// stores owner, id and level and registers the skill, and only after that are numbers read and
// side actions filled in. In battle, event callbacks change a skill's own counters and flags, and
// a modifier read turns them into a bonus, as in SN000081 or SN000198. Skills keep that state to
// themselves; what they share is the wearer, its team and the bus.
class QvAddStatusAction;
class QvAdditionAction;
class QvDamageData;
class QvHealData;

// What every mythos skill shares: its registrations, its value reads and the few steps many of them take.
class MythosSkill : public QvPassiveSkill {
 public:
  // Needs no knowledge of the derived class, so a skill that changes something besides the two
  // registrations does not get that undone here.
  void Unregister() override;
  DESCRIBE(MythosSkill, QvPassiveSkill)

 protected:
  // The base set-up, then the bus and the wearer's modifier table as asked.
  void Bind(CharacterUnitBase* owner, std::string mythosId, int breakthroughLv, bool bus, bool modifier);
  // Value `index` of the mythos record at the breakthrough level (0 without a list).
  float Value(int index) const { return GetMythosSkillValue(index); }
  // Cuts off the fraction, so 2.9 becomes 2. A missing list gives 0, and the set-ups store that 0
  // over the field's default, so those defaults are no fallback.
  int IntValue(int index) const { return static_cast<int>(Value(index)); }
  // One draw from the global random source on each call; adding, dropping or moving a call shifts
  // the draws after it. A draw equal to `chance` passes.
  static bool Roll(float chance);
  // Current HP as a fraction of the maximum: 300 of 1200 gives 0.25. A null unit or a maximum of 0
  // gives 0, which would pass as low HP, so callers make sure of the owner first.
  static float HpShare(CharacterUnitBase* unit);
  // A null skill matches no slot. This reads skillType, while SN000198 goes by skillClass, which
  // is another field.
  static bool IsSlot(const QvSkill* skill, SkillType slot) { return skill && skill->skillType == slot; }
  // Compares battle ids and not addresses. A true result also proves that owner() is not null, and
  // many callbacks use owner() right after it on that ground.
  bool IsOwner(const CharacterUnitBase* unit) const;
  // True for the wearer itself as well; code that means teammates only must add !IsOwner, as
  // SN000007 does.
  bool OnOwnerSide(const CharacterUnitBase* unit) const;
  // A null skill and a skill without an owner both give false, so callbacks can pass on what the
  // bus gave them.
  bool OwnSkill(const QvSkill* skill) const;
  // The living units of the wearer's side (stealthed ones included when asked).
  UnitList Allies(bool includeStealth) const;
  // A heal of `amount` from the wearer on `target`, with its number shown.
  void HealUnit(CharacterUnitBase* target, float amount);
  // A blow of the wearer's attack times `scale` on `target`, outside the modifiers; a unit it brings to 0 HP dies.
  void ExtraHit(CharacterUnitBase* target, float scale);
  // Prepares a template's side action with this skill.
  void Prepare(QvAdditionAction* action);
  // Wraps the one unit in a list of its own, which is what Active takes. A null action or target
  // is ignored; the skills here that call it have put the action through Prepare at set-up.
  void Apply(QvAdditionAction* action, CharacterUnitBase* target);
  // The action switched to one free value.
  static void FreeValue(QvAddStatusAction* action, float value);

 private:
  // Raised by Bind only once the registration is made. If there was no bus at set-up it stays
  // false, and Unregister then leaves the bus alone.
  bool _onBus = false;
  bool _asModifier = false;
};

// Runs its side action on the wearer for each kill the wearer is credited with. It keeps no number
// or count, so the strength, length and stacking all lie with the action.
class SN000001 : public MythosSkill, public ICharacterDeath {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  engine::Ref<QvAdditionAction> addSpdUpStatus;
  DESCRIBE(SN000001, MythosSkill)
};

class SN000002 : public MythosSkill, public ITenacityBroken {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTenacityBroken(QvTenacity* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& broken) override;
  // SkillSetup does not read this from the mythos record, so the breakthrough level does not
  // change it there. It is a share of maximum HP: 0.05 of 2000 heals 100.
  float healHP_p = 0.05f;
  DESCRIBE(SN000002, MythosSkill, healHP_p)
};

// Counts its wearer's fallen teammates, but its set-up files it nowhere, so it changes no battle.
class SN000007 : public MythosSkill, public ICharacterDeath, public IFinalDamageReductionIncreaseModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  float GetModifyValue(ModifierKind) override { return 0; }
  int deadTeammates = 0;
  DESCRIBE(SN000007, MythosSkill)
};

// Applies its attack status to the wearer again with each heal the wearer gets. Length and stack
// limit are written into the action once at set-up, so the skill itself counts nothing.
class SN000016 : public MythosSkill, public IHeal {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnHeal(QvHealData& record) override;
  float atkBuff = 0.024f;
  int buffDuration = 2;
  int maxStacks = 5;
  engine::Ref<QvAddStatusAction> addAtkStatus;
  DESCRIBE(SN000016, MythosSkill, atkBuff, buffDuration, maxStacks)
};

// A single rescue heal, checked whenever a skill ends and not at the moment damage lands, so the
// HP after the whole skill decides.
class SN000017 : public MythosSkill, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  float hpCheck = 0.35f;
  float healAmount = 0.1f;
  // Nothing in this class lowers it again, so the heal comes once in the life of the skill object,
  // not once a round.
  bool isHealed = false;
  DESCRIBE(SN000017, MythosSkill, hpCheck, healAmount)
};

// Joins a standing critical chance to a heal on kills. The heal needs its callbacks in order: a
// cast starting empties the map, a hit fills it and a death reads it.
class SN000018 : public MythosSkill,
                 public ICritChanceContantModifier,
                 public ISkillActive,
                 public IDamageAfter,
                 public ICharacterDeath {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override { return m_ExtraCritChance; }
  // Any unit's skill clears the map, as the caster is not checked. This keeps a hit from an
  // earlier cast from feeding a later kill.
  void OnSkillActive(QvActiveSkill*, UnitList&) override { m_UnitAndDmg.clear(); }
  void OnDamageAfter(QvDamageData& record) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  float m_ExtraCritChance = 0.13f;
  float m_HealOnKill = 0.2f;
  // Battle id to final damage. An entry once made is not replaced: hits of 300 and then 500 keep
  // 300, and at 0.2 the kill heals 60.
  std::map<std::string, float> m_UnitAndDmg;
  DESCRIBE(SN000018, MythosSkill, m_ExtraCritChance, m_HealOnKill)
};

// Works by editing the target list it is handed by reference, and it does so only for a list of
// exactly one unit, so attacks on several targets pass unchanged.
class SN000019 : public MythosSkill, public ITargetSelectDone {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTargetSelectDone(QvSkill* skill, UnitList& targets) override;
  float changeTargetChance = 0.4f;
  DESCRIBE(SN000019, MythosSkill, changeTargetChance)
};

// Raises its shield only when the blow is large enough and the wearer's HP is low enough at that
// moment. The shield's size is fixed at set-up, while both conditions are measured afresh at each
// blow.
class SN000023 : public MythosSkill, public IDamageAfter, public IEndRound {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageAfter(QvDamageData& record) override;
  void OnEndRound() override { m_TriggerCount = 0; }
  float m_DmgCheck = 0.15f;
  float m_HpCheck = 0.5f;
  float m_HpToShield = 0.09f;
  int m_MaxTriggerPerRound = 1;
  // Shields raised since the last round end. Only blows that pass all the checks are counted.
  int m_TriggerCount = 0;
  engine::Ref<QvAddStatusAction> addShieldStatusBaseAction;
  DESCRIBE(SN000023, MythosSkill, m_DmgCheck, m_HpCheck, m_HpToShield, m_MaxTriggerPerRound)
};

// Makes the wearer take more damage until it first uses a damaging skill. The damage step comes
// through the modifier table and the flag through the bus, so the skill is bound to both.
class SN000030 : public MythosSkill, public IReceiveDamageModifier, public ISkillActive {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // The effect is a change to the damage record in ReceiveDamageModify, so the plain modifier read
  // adds nothing.
  float GetModifyValue(ModifierKind) override { return 0; }
  void ReceiveDamageModify(QvDamageData& record) override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  float m_ExtraDmgTake = 0.24f;
  // Not lowered again in this class, so the extra damage does not come back in a later round.
  bool m_IsAtked = false;
  DESCRIBE(SN000030, MythosSkill, m_ExtraDmgTake)
};

// Gives an attack bonus at all times and a critical bonus while few enemies live. It needs no
// events: the living enemies are counted each time the critical value is read, so the bonus
// appears as soon as enough have fallen.
class SN000033 : public MythosSkill, public IAttackMultipleModifier, public ICritChanceContantModifier {
 public:
  // One entry for each level from 0 to 4. The set-up clamps _level to that range, so both tables
  // must keep five entries or the clamp must change with them.
  static constexpr float kAttack[] = {0.16f, 0.20f, 0.24f, 0.28f, 0.32f};
  static constexpr float kCritChance[] = {0.12f, 0.15f, 0.18f, 0.21f, 0.24f};
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind kind) override;
  DESCRIBE(SN000033, MythosSkill)

 private:
  int _level = 0;
};

// It also carries a damage step for single-target attacks at a per-level factor, but it never files itself as
// a modifier, so the step never runs.
class SN000035 : public MythosSkill, public IDamageDataModifier {
 public:
  static const std::map<int, float> kSingleTargetFactor;
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // Called through the wearer's OverrideTargetAction. True means that the targets were put into
  // the event here; false means that the event was left as it came.
  bool OverrideTarget(CharacterActiveSkillEvent* skillEvent);
  void DamageDataModify(QvDamageData& record) override;
  float GetModifyValue(ModifierKind) override { return singleTargetFactor; }
  // SkillSetup leaves this as it is. At 0.5 about half of the single-target attacks pass the roll,
  // but those without a second target to find still go on unchanged.
  float overriderChance = 0.5f;
  float singleTargetFactor = 0;
  DESCRIBE(SN000035, MythosSkill, overriderChance)
};

// Gives rage to the wearer's living side after the wearer's soul skill, up to a limit that starts
// afresh at each round end.
class SN000050 : public MythosSkill, public ISkillEnd, public IEndRound {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnEndRound() override { m_TriggerCount = 0; }
  float m_ExtraRageValue = 50;
  int m_MaxTriggerPerRound = 1;
  int m_TriggerCount = 0;
  DESCRIBE(SN000050, MythosSkill, m_ExtraRageValue, m_MaxTriggerPerRound)
};

class SN000074 : public MythosSkill, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // Taken from each healed unit's own maximum: 0.02 gives 20 to a wearer with 1000 HP and 60 to an
  // ally with 3000.
  float m_HealScale = 0.02f;
  DESCRIBE(SN000074, MythosSkill, m_HealScale)
};

// One successful roll has two effects: it puts the wearer back into the turn order if it is no
// longer there, and it adds a stack of critical damage. The stacks are lost at the round end.
class SN000081 : public MythosSkill, public IDamageAfter, public ICritDmgMultipleModifier, public IEndRound {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageAfter(QvDamageData& record) override;
  float GetModifyValue(ModifierKind) override;
  void OnEndRound() override { m_CurStack = 0; }
  float m_ChanceOfReact = 0.1f;
  float m_ExtraCritDmg = 0.12f;
  int m_MaxStack = 4;
  // Counts each success and may run past m_MaxStack, as the limit is applied only in
  // GetModifyValue.
  int m_CurStack = 0;
  DESCRIBE(SN000081, MythosSkill, m_ChanceOfReact, m_ExtraCritDmg, m_MaxStack)
};

class SN000082 : public MythosSkill, public ISkillEnd, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // The record comes as a non-const reference, so a change made by the handler is made to the blow
  // itself and not to a copy.
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float m_ExtraDmg = 0.6f;
  // A member and not a local, so its value carries over from one callback to the next. It starts
  // false and is left out of DESCRIBE, which names only the tunable numbers.
  bool m_ShouldBuff = false;
  DESCRIBE(SN000082, MythosSkill, m_ExtraDmg)
};

class SN000083 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float m_SpdSection = 0.01f;
  float m_ExtraDmg = 0.01f;
  float m_MaxExtraDmg = 0.45f;
  DESCRIBE(SN000083, MythosSkill, m_SpdSection, m_ExtraDmg, m_MaxExtraDmg)
};

class SN000092 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float chanceOfBuff = 1.0f;
  float extraDmg = 0.5f;
  DESCRIBE(SN000092, MythosSkill, chanceOfBuff, extraDmg)
};

class SN000098 : public MythosSkill, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageAfter(QvDamageData& record) override;
  float m_DebuffChance = 0.2f;
  int m_Duration = 1;
  engine::Ref<QvAddStatusAction> m_HackerStatucAction;
  DESCRIBE(SN000098, MythosSkill, m_DebuffChance, m_Duration)
};

class SN000104 : public MythosSkill, public ICharacterDeath, public IAttackMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  float GetModifyValue(ModifierKind) override;
  float m_ExtraAtk = 0.04f;
  int m_MaxStack = 4;
  std::vector<float> m_AllBuffs;
  DESCRIBE(SN000104, MythosSkill, m_ExtraAtk, m_MaxStack)
};

class SN000108 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float m_ExtraDmg = 0.12f;
  DESCRIBE(SN000108, MythosSkill, m_ExtraDmg)
};

class SN000172 : public MythosSkill, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  float m_ExtraDmg = 0.6f;
  DESCRIBE(SN000172, MythosSkill, m_ExtraDmg)
};

class SN000173 : public MythosSkill, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageAfter(QvDamageData& record) override;
  float m_TriggerChance = 0.6f;
  float m_DefDebuff = 0.16f;
  int m_Duration = 1;
  engine::Ref<QvAddStatusAction> m_DefDebuffStackAction;
  // Keeps references to the units themselves, where SN000018 keeps battle ids.
  UnitList m_AffectedUnits;
  DESCRIBE(SN000173, MythosSkill, m_TriggerChance, m_DefDebuff, m_Duration)
};

// Grants its rage at the start of each wave. There is no count or limit, so three waves at 200
// offer 600 in all.
class SN000185 : public MythosSkill, public IWaveStart {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnWaveStart() override;
  float rageGain = 200;
  DESCRIBE(SN000185, MythosSkill, rageGain)
};

class SN000190 : public MythosSkill, public IDamageAfter {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageAfter(QvDamageData& record) override;
  float m_HpCheck = 0.01f;
  float m_RageGainBuff = 0.06f;
  int m_Duration = 3;
  engine::Ref<QvAddStatusAction> m_RageGainBuffStatus;
  // Battle state and not a setting, so it is left out of DESCRIBE, as isHealed in SN000017 is.
  bool m_IsCasted = false;
  DESCRIBE(SN000190, MythosSkill, m_HpCheck, m_RageGainBuff, m_Duration)
};

class SN000197 : public MythosSkill, public IIgnoreSomeDef, public IStartRound {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // defendValue is passed by reference, so the handler lowers the defence by writing to it; there
  // is no return value to carry the result.
  void OnIgnoreSomeDef(QvDamageData& record, float& defendValue) override;
  // This count is cleared when a round starts, whereas SN000023, SN000050 and SN000081 clear
  // theirs when one ends.
  void OnStartRound() override { m_TriggerCount = 0; }
  int m_MaxTriggerPerRound = 3;
  float m_IgnoreDef = 0.05f;
  int m_TriggerCount = 0;
  DESCRIBE(SN000197, MythosSkill, m_MaxTriggerPerRound, m_IgnoreDef)
};

// Keeps a separate countdown for each of three kinds of skill, so a wearer that varies its skills
// can hold three attack bonuses at once while one that repeats a skill holds one.
class SN000198 : public MythosSkill, public ISkillEnd, public IEndRound, public IAttackMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnEndRound() override;
  float GetModifyValue(ModifierKind) override;
  float m_ExtraAtk = 0.12f;
  int m_Duration = 2;
  // Rounds left for each skill class, counted down at the round end; above 0 means the bonus is
  // on. SkillSetup puts in the three keys and later steps only change their values.
  std::map<BattleViewEnum::SkillType, int> m_BuffAndDuration;
  DESCRIBE(SN000198, MythosSkill, m_ExtraAtk, m_Duration)
};

class SN000202 : public MythosSkill, public IBattleStart {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // The event brings no arguments, so whatever the handler works with has to come from the fields
  // and owner().
  void OnBattleStart() override;
  float m_DmgResist = 0.08f;
  int m_BuffDuration = 1;
  engine::Ref<QvAddStatusAction> m_DmgResistStatus;
  DESCRIBE(SN000202, MythosSkill, m_DmgResist, m_BuffDuration)
};

// Turns tenacity breaks by the wearer into maximum HP: the bus raises the stack count, and the
// modifier table reads the bonus from it. Stacks are not cleared at round ends.
class SN000215 : public MythosSkill, public ITenacityV2Broken, public IMaxHpMultipleModifier {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ForceColorList& broken) override;
  float GetModifyValue(ModifierKind) override;
  float extraHpPerStack = 0.02f;
  float maxExtraHp = 0.2f;
  // May run on past the point where the bonus is full: at 0.02 a stack and a cap of 0.2, ten
  // stacks reach the cap and a twelfth changes nothing.
  int stackCount = 0;
  DESCRIBE(SN000215, MythosSkill, extraHpPerStack, maxExtraHp)
};

class SN000216 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float m_DmgPerStatus = 0.08f;
  int m_MaxDmgStack = 5;
  DESCRIBE(SN000216, MythosSkill, m_DmgPerStatus, m_MaxDmgStack)
};

class SN000219 : public MythosSkill, public ISkillActive {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  float m_HealGetReduce = 0.2f;
  int m_Duration = 6;
  engine::Ref<QvAddStatusAction> m_HealReduceStatusAction;
  DESCRIBE(SN000219, MythosSkill, m_HealGetReduce, m_Duration)
};

// Holds two separate effects: a higher tenacity count, given as a modifier while the skill is not
// disabled, and a heal when the exhausted state leaves the wearer, which comes over the bus.
class SN000222 : public MythosSkill, public ITenacityV2MaxCountModifier, public IStatusRemove {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  float GetModifyValue(ModifierKind) override;
  void OnStatusRemove(CharacterUnitBase* unit, QvStatusBase* status) override;
  // A whole number of points, turned into a float only because GetModifyValue returns one.
  int m_ExtraTen = 3;
  float m_HealOnRecover = 0.08f;
  DESCRIBE(SN000222, MythosSkill, m_ExtraTen, m_HealOnRecover)
};

class SN000246 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float rageDmgBuffPerSoul = 0.2f;
  DESCRIBE(SN000246, MythosSkill, rageDmgBuffPerSoul)
};

class SN000253 : public MythosSkill, public ISkillActive {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  float m_ExtraDmg = 0.6f;
  DESCRIBE(SN000253, MythosSkill, m_ExtraDmg)
};

class SN000254 : public MythosSkill, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  float m_HpCheck = 0.25f;
  int m_Duration = 1;
  engine::Ref<QvAddStatusAction> m_HideStatusAction;
  // Kept across skill ends, and left out of DESCRIBE along with the other battle state.
  bool m_IsCasted = false;
  DESCRIBE(SN000254, MythosSkill, m_HpCheck, m_Duration)
};

// Reacts to soul skills from anyone on the wearer's side and has no limit per round, unlike
// SN000050, which answers only to the wearer's own.
class SN000255 : public MythosSkill, public ISkillEnd {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // A share of the wearer's maximum HP and not the target's: 0.08 of a wearer with 2500 HP heals
  // 200, whoever receives it.
  float m_HealScale = 0.08f;
  DESCRIBE(SN000255, MythosSkill, m_HealScale)
};

class SN000256 : public MythosSkill, public IDamageBeforeDefend {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  void OnDamageBeforeDefend(QvDamageData& record) override;
  float m_DmgResist = 0.08f;
  DESCRIBE(SN000256, MythosSkill, m_DmgResist)
};

// Takes set-up, damage step and numbers unchanged from SN000256, so an edit there changes both
// skills.
class SN000257 : public SN000256 {
 public:
  DESCRIBE(SN000257, SN000256)
};

// Raises the level of one of the wearer's passives, counted when that passive is set up afterwards.
class SN000265 : public MythosSkill {
 public:
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override;
  // Copied into the raised passive at set-up, so changing it later has no effect on that passive.
  int m_ExtraLv = 2;
  DESCRIBE(SN000265, MythosSkill, m_ExtraLv)

 protected:
  // The one point in which the derived skill differs. SkillSetup calls it on the finished object,
  // so the override is the one that answers.
  virtual SkillType RaisedSlot() const { return SkillType::Passive2; }
};

// The same level raise for another slot; number, set-up and timing all come from SN000265.
class SN000269 : public SN000265 {
 public:
  DESCRIBE(SN000269, SN000265)

 protected:
  SkillType RaisedSlot() const override { return SkillType::Passive4; }
};
