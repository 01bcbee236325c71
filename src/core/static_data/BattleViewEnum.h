// The battle's enumerations that the skill and stage tables carry.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

// A higher number is a higher rank, so ranks can be compared as integers. The steps of ten leave
// room for a rank in between without renumbering. There is no None: a zeroed field reads as
// Minion.
enum class BattleRank : int32_t { Minion = 0, MiniBoss = 10, Boss = 20 };
// The description knows only the names listed here, so a new enumerator has to be added to this
// list as well. The same holds for each description below.
DESCRIBE_ENUM(BattleRank, Minion, MiniBoss, Boss)

class BattleViewEnum {
 public:
  // The stats that stat panels show.
  enum class CharacterFullStats : int32_t { Attack = 0, Defend = 1, HP = 2, Speed = 3, CritDmg = 4, CritChance = 5 };
  // These numbers are not interchangeable with RefCharacterState: Attack is 0 here, while
  // GetAttack is 5 there. Convert by name, never by casting.
  DESCRIBE_NESTED_ENUM(CharacterFullStats, Attack, Defend, HP, Speed, CritDmg, CritChance)

  enum class TargetSelection : int32_t {
    None = 0,
    Self = 1,
    Single = 2,
    RandomSingle = 3,
    All = 4,
    RandomRepeat = 5,
    // The four priority values come in front and back pairs, columns first (6, 7) and then rows
    // (8, 9).
    FrontColumnPriority = 6,
    BackColumnPriority = 7,
    FrontRowPriority = 8,
    BackRowPriority = 9,
    Row = 10,
    MultiTarget = 11,
    CrossSpread = 12,
    ByScript = 13
  };
  DESCRIBE_NESTED_ENUM(TargetSelection, None, Self, Single, RandomSingle, All, RandomRepeat, FrontColumnPriority,
                       BackColumnPriority, FrontRowPriority, BackRowPriority, Row, MultiTarget, CrossSpread, ByScript)

  enum class TeamSide : int32_t { None = 0, Self = 1, Opposite = 2, All = 3 };
  // All is 3 here but 4 in TargetSelection, 1 in ModifyReferenceUnit and 100 in StatusType, so the
  // number means nothing without its enum.
  DESCRIBE_NESTED_ENUM(TeamSide, None, Self, Opposite, All)

  enum class VfxTriggerType : int32_t { None = 0, Casting = 1, Hitting = 2 };
  DESCRIBE_NESTED_ENUM(VfxTriggerType, None, Casting, Hitting)

  enum class VfxType : int32_t { None = 0, OnPoint = 1, Projectile = 2, Linear = 3 };
  DESCRIBE_NESTED_ENUM(VfxType, None, OnPoint, Projectile, Linear)

  enum class VfxPos : int32_t {
    None = 0,
    Caster = 1,
    Target = 2,
    AoeAll = 3,
    // The description below repeats this spelling, and the two must change together.
    AoeOppsite = 4,
    AoeSelf = 5,
    Row = 6,
    Column = 7,
    // Close to TargetSelection::MultiTarget in name but not in number: 8 here, 11 there. Row
    // differs as well, 6 against 10.
    MultiTargets = 8,
    GridPos = 9
  };
  DESCRIBE_NESTED_ENUM(VfxPos, None, Caster, Target, AoeAll, AoeOppsite, AoeSelf, Row, Column, MultiTargets, GridPos)

  enum class ModifyReferenceValue : int32_t {
    // This enum names a quantity; ModifyReferenceUnit below names the unit or group.
    None = 0,
    UnitCount = 1,
    StatusValue = 2,
    StatusUnitValue = 3,
    StatusType = 4,
    GetHp = 5,
    GetHpMax = 6,
    GetSpeed = 7,
    GetAttack = 8,
    DefendValue = 9,
    ArmorPercentValue = 10,
    ArmorMaxValue = 11,
    CasterMissingHpValue = 12,
    TargetMissingHpValue = 13,
    DetonateValue = 14,
    PassiveStackValue = 15,
    BuffDebuffValue = 16
  };
  DESCRIBE_NESTED_ENUM(ModifyReferenceValue, None, UnitCount, StatusValue, StatusUnitValue, StatusType, GetHp, GetHpMax,
                       GetSpeed, GetAttack, DefendValue, ArmorPercentValue, ArmorMaxValue, CasterMissingHpValue,
                       TargetMissingHpValue, DetonateValue, PassiveStackValue, BuffDebuffValue)

  enum class ModifyReferenceUnit : int32_t {
    // Takes the place that None has in most enums here: it is what a zeroed field reads as.
    Deafult = 0,
    All = 1,
    Caster = 2,
    Target = 3,
    CasterTeam = 4,
    TargetTeam = 5
  };
  DESCRIBE_NESTED_ENUM(ModifyReferenceUnit, Deafult, All, Caster, Target, CasterTeam, TargetTeam)

  enum class StatusType : int32_t { None = 0, Buff = 1, Debuff = 2, Neutral = 3, All = 100 };
  // These are plain numbers, not flags: Buff | Debuff would be 1 | 2 = 3, which is Neutral. All
  // has its own value, 100, and needs an explicit test.
  DESCRIBE_NESTED_ENUM(StatusType, None, Buff, Debuff, Neutral, All)

  enum class StatusEnum : int32_t {
    // Zero is a real status, so a zeroed field reads as Accel. The absence of a status has to be
    // expressed some other way.
    Accel = 0,
    Berserk = 1,
    Burn = 2,
    // 3 is not assigned, and neither are 34, 37 and 45 to 47. A number read from outside can
    // therefore lie within the range and still match no enumerator.
    ReduceCritChance = 4,
    Dodge = 5,
    Fear = 6,
    Focus = 7,
    Fireblight = 8,
    Insight = 9,
    LightSeal = 10,
    LockOn = 11,
    Poison = 12,
    // A separate status from Reflection, which is 450.
    Reflect = 13,
    Revive = 14,
    ReinForcement = 15,
    Resist = 16,
    Seal = 17,
    Sleep = 18,
    Stun = 19,
    Taunt = 20,
    Bleed = 21,
    DeactivateRage = 22,
    ReduceResistance = 23,
    AddDmgReduction = 24,
    Exhaust = 25,
    AddCritChance = 26,
    AddCritDmg = 27,
    ReduceCritDmg = 28,
    SpeedUp = 29,
    AttackIncrease = 30,
    AttackDecrease = 31,
    // DefendIncreaseConstant, 720, is a separate status; code that handles one does not cover the
    // other.
    DefendIncrease = 32,
    DefendDecrease = 33,
    HitChanceIncrease = 35,
    HitChanceDecrease = 36,
    AddResistance = 38,
    StatusResistance = 39,
    // Four names that are easy to mix up: 40 and 41 concern the damage reduction, 42 and 43 the
    // final damage itself.
    FinalDmgReductionReduce = 40,
    FinalDmgReductionIncrease = 41,
    FinalDmgReduce = 42,
    FinalDmgIncrease = 43,
    ExtraAtkFinalDmgIncrease = 44,
    ReceiveDamageIncrease = 48,
    ReceiveDamageDecrease = 49,
    // ShieldBreak (270), IndestructibleShield (490) and AtlasShield (730) are statuses of their
    // own, so a test for Shield matches none of them.
    Shield = 50,
    // From here the numbers mostly rise by ten. Exceptions are 105, the unassigned 250 and 550,
    // and the jump from 630 to 700.
    Iceblight = 100,
    Thunderblight = 105,
    Stealth = 110,
    LifeTrimer = 120,
    TitanChaos = 130,
    TenacityExhaust = 140,
    Venom = 150,
    Incinerate = 160,
    Paralysis = 170,
    Silence = 180,
    Pain = 190,
    Tear = 200,
    Injury = 210,
    Linkage = 220,
    Immunity = 230,
    Curse = 240,
    Misfortune = 260,
    ShieldBreak = 270,
    IgnoreArmor = 280,
    Confusion = 290,
    Piercing = 300,
    SuperPiercing = 310,
    MaxHpIncrease = 320,
    MaxHpDecrease = 330,
    Invincibility = 340,
    InvinciblePenetration = 350,
    PerfectDodge = 360,
    TakenBySurprise = 370,
    Block = 380,
    Blind = 390,
    PowerBreak = 400,
    MindsEye = 410,
    CloseRangeShot = 420,
    LongRangeShot = 430,
    SelfHealing = 440,
    Reflection = 450,
    CounterAttack = 460,
    Ambush = 470,
    GuaranteedHit = 480,
    IndestructibleShield = 490,
    TauntImmunity = 500,
    RapidHealing = 510,
    RobustConstitution = 520,
    InstantDeathImmunity = 530,
    SlowDown = 540,
    Retaliation = 560,
    WolfSmoke = 570,
    Power = 580,
    Gut = 590,
    Multiply = 600,
    FireCurse = 610,
    Bounty = 620,
    Faint = 630,
    HealTargetValIncrease = 700,
    EvadeIncrease = 710,
    DefendIncreaseConstant = 720,
    AtlasShield = 730,
    AllColorResistReduce = 740,
    RageGainReduce = 750,
    Chili = 760,
    ColorResistReduce = 770,
    Vulnerable = 780,
    ImmuneCrowControl = 790,
    DeactivateSoul = 800,
    Charge = 810,
    RageGainIncrease = 820,
    HealReceiveReduce = 830,
    // The highest value. With so many gaps below it, the numbers suit a map key better than an
    // array index.
    Hacker = 840
  };
  DESCRIBE_NESTED_ENUM(StatusEnum, Accel, Berserk, Burn, ReduceCritChance, Dodge, Fear, Focus, Fireblight, Insight,
                       LightSeal, LockOn, Poison, Reflect, Revive, ReinForcement, Resist, Seal, Sleep, Stun, Taunt,
                       Bleed, DeactivateRage, ReduceResistance, AddDmgReduction, Exhaust, AddCritChance, AddCritDmg,
                       ReduceCritDmg, SpeedUp, AttackIncrease, AttackDecrease, DefendIncrease, DefendDecrease,
                       HitChanceIncrease, HitChanceDecrease, AddResistance, StatusResistance, FinalDmgReductionReduce,
                       FinalDmgReductionIncrease, FinalDmgReduce, FinalDmgIncrease, ExtraAtkFinalDmgIncrease,
                       ReceiveDamageIncrease, ReceiveDamageDecrease, Shield, Iceblight, Thunderblight, Stealth,
                       LifeTrimer, TitanChaos, TenacityExhaust, Venom, Incinerate, Paralysis, Silence, Pain, Tear,
                       Injury, Linkage, Immunity, Curse, Misfortune, ShieldBreak, IgnoreArmor, Confusion, Piercing,
                       SuperPiercing, MaxHpIncrease, MaxHpDecrease, Invincibility, InvinciblePenetration, PerfectDodge,
                       TakenBySurprise, Block, Blind, PowerBreak, MindsEye, CloseRangeShot, LongRangeShot, SelfHealing,
                       Reflection, CounterAttack, Ambush, GuaranteedHit, IndestructibleShield, TauntImmunity,
                       RapidHealing, RobustConstitution, InstantDeathImmunity, SlowDown, Retaliation, WolfSmoke, Power,
                       Gut, Multiply, FireCurse, Bounty, Faint, HealTargetValIncrease, EvadeIncrease,
                       DefendIncreaseConstant, AtlasShield, AllColorResistReduce, RageGainReduce, Chili,
                       ColorResistReduce, Vulnerable, ImmuneCrowControl, DeactivateSoul, Charge, RageGainIncrease,
                       HealReceiveReduce, Hacker)

  enum class StatusReduceTiming : int32_t {
    // One value names one moment and values cannot be combined: RoundStart | RoundEnd would be 3,
    // which is HolderCharacterStart.
    None = 0,
    RoundStart = 1,
    RoundEnd = 2,
    HolderCharacterStart = 3,
    HolderCharacterEnd = 4,
    CasterCharacterStart = 5,
    CasterCharacterEnd = 6,
    // The two Any values stand apart at 10 and 20, outside the consecutive run from 0 to 6.
    AnyCharacterStart = 10,
    AnyCharacterEnd = 20
  };
  DESCRIBE_NESTED_ENUM(StatusReduceTiming, None, RoundStart, RoundEnd, HolderCharacterStart, HolderCharacterEnd,
                       CasterCharacterStart, CasterCharacterEnd, AnyCharacterStart, AnyCharacterEnd)

  // The rule's condition: which unit a single pick prefers.
  enum class TargetSelectionCondition : int32_t {
    None = 0,
    MostCurHp = 1,
    LeastCurHP = 2,
    MostAttack = 3,
    LeastAttack = 4,
    MostDefend = 5,
    LeastDefent = 6,
    // This pair puts Least before Most, the reverse of the pairs above it.
    LeastHPPercentage = 7,
    MostHPPercentage = 8,
    Fastest = 9,
    Slowest = 10,
    RandomTarget = 20,
    Status = 21,
    MostSoul = 30,
    LeastSoul = 40,
    MostRage = 50,
    LeastRage = 60,
    // The value is not the index itself: it is 70 + 10 * index, so indexThree is 70 + 30 = 100 and
    // the index comes back as (value - 70) / 10.
    indexZero = 70,
    indexOne = 80,
    indexTwo = 90,
    indexThree = 100,
    indexFour = 110,
    indexFive = 120,
    // The buff and debuff pairs differ by one (130 and 131, 140 and 141), while the soul and rage
    // pairs above differ by ten.
    MostBuff = 130,
    LeastBuff = 131,
    MostDebuff = 140,
    LeastDebuff = 141
  };
  DESCRIBE_NESTED_ENUM(TargetSelectionCondition, None, MostCurHp, LeastCurHP, MostAttack, LeastAttack, MostDefend,
                       LeastDefent, LeastHPPercentage, MostHPPercentage, Fastest, Slowest, RandomTarget, Status,
                       MostSoul, LeastSoul, MostRage, LeastRage, indexZero, indexOne, indexTwo, indexThree, indexFour,
                       indexFive, MostBuff, LeastBuff, MostDebuff, LeastDebuff)

  // The stat a value term reads.
  enum class RefCharacterState : int32_t {
    // There is no None, so a zeroed field reads as hp.
    hp = 0,
    GetOriMaxHp = 1,
    GetHpMax = 2,
    // Has a percentage counterpart at the end of the list, GetLostHpPrecentage, so the two need
    // different scaling in a formula.
    lostHp = 3,
    GetDefend = 4,
    GetAttack = 5,
    GetSpeed = 6,
    GetArmor = 7,
    GetRage = 8,
    GetStatusCount = 9,
    GetBuffCount = 10,
    GetDebuffCount = 11,
    GetLostHpPrecentage = 12
  };
  DESCRIBE_NESTED_ENUM(RefCharacterState, hp, GetOriMaxHp, GetHpMax, lostHp, GetDefend, GetAttack, GetSpeed, GetArmor,
                       GetRage, GetStatusCount, GetBuffCount, GetDebuffCount, GetLostHpPrecentage)

  // The unit point an effect attaches to.
  enum class VFXAnchors : int32_t { Center = 0, Root = 1 };
  DESCRIBE_NESTED_ENUM(VFXAnchors, Center, Root)

  // Order offsets of an effect's parts: a front part draws that many orders above its reference unit, a
  // behind part that many below.
  enum class VFXFrontLayer : int32_t {
    // A larger number lies nearer the front: with the reference unit at order 100, Skill_VFX draws
    // at 105 and Skill_VFX_hit at 110, over it.
    Default_Front = 1,
    Skill_VFX = 5,
    Skill_VFX_hit = 10,
    Pet = 15,
    Pet_VFX = 20,
    Pet_VFX_hit = 25,
    Blank_Layer = 100,
    Other = 999
  };
  DESCRIBE_NESTED_ENUM(VFXFrontLayer, Default_Front, Skill_VFX, Skill_VFX_hit, Pet, Pet_VFX, Pet_VFX_hit, Blank_Layer,
                       Other)
  enum class VFXBackLayer : int32_t {
    // Offsets are stored positive although they count downwards, so a larger number lies further
    // back: with the unit at order 100, Titan_VFX draws at 95 and Titan at 90, behind it.
    Default_Back = 1,
    Titan_VFX = 5,
    Titan = 10,
    Skill_VFX_jumpair = 15,
    Skill_VFX_hit_behind = 20,
    Skill_VFX_behind = 25,
    // The two ground values are far larger than the other named parts, which keeps them behind all
    // of those.
    Skill_VFX_hit_behind_ground = 500,
    Skill_VFX_behind_ground = 505,
    Other = 999
  };
  DESCRIBE_NESTED_ENUM(VFXBackLayer, Default_Back, Titan_VFX, Titan, Skill_VFX_jumpair, Skill_VFX_hit_behind,
                       Skill_VFX_behind, Skill_VFX_hit_behind_ground, Skill_VFX_behind_ground, Other)

  enum class VfxGroup : int32_t { Default = 0, B = 1, C = 2, D = 3, E = 4 };
  DESCRIBE_NESTED_ENUM(VfxGroup, Default, B, C, D, E)

  // The battle role of a skill, beside its slot kind.
  enum class SkillType : int32_t {
    None = 0,
    BasicAttack = 1,
    NonAttackSkill = 2,
    SoulSkill = 3,
    Rage = 4,
    Passive = 5,
    ExtraAction = 6
  };
  DESCRIBE_NESTED_ENUM(SkillType, None, BasicAttack, NonAttackSkill, SoulSkill, Rage, Passive, ExtraAction)

  enum class HitType : int32_t { None = 0, Normal = 1, Evade = 2, Block = 3, Effective = 4, Critical = 5, Last = 6 };
  // Normal is 1 here because None takes zero, whereas DamageType below starts with Normal at 0.
  DESCRIBE_NESTED_ENUM(HitType, None, Normal, Evade, Block, Effective, Critical, Last)

  enum class DamageType : int32_t {
    // The zero value is an ordinary kind of damage, so a field left at zero cannot be told apart
    // from one set to Normal.
    Normal = 0,
    ArmorBreak = 1,
    Penetrate = 2,
    Skive = 3,
    Blast = 4,
    Vamp = 5,
    Pyro = 6,
    Cryo = 7,
    Electro = 8,
    FixedDamage = 9
  };
  DESCRIBE_NESTED_ENUM(DamageType, Normal, ArmorBreak, Penetrate, Skive, Blast, Vamp, Pyro, Cryo, Electro, FixedDamage)

  enum class AttackType : int32_t {
    None = 0,
    Close = 1,
    Distant = 2,
    BuffAlly = 3,
    // Area attacks have two values, this one and CloseAOE, so a test for area attacks has to name
    // both.
    AOE = 4,
    CloseAOE = 5,
    CloseInTarget = 6
  };
  DESCRIBE_NESTED_ENUM(AttackType, None, Close, Distant, BuffAlly, AOE, CloseAOE, CloseInTarget)

  enum class BattleLayerEnum : int32_t { Bg = 0, Default = 1, BattleView = 2, SkillView = 3, VFX = 4, UI = 5, Top = 6 };
  // The numbers run without gaps from Bg at 0 to Top at 6, so a layer inserted in between would
  // shift those after it.
  DESCRIBE_NESTED_ENUM(BattleLayerEnum, Bg, Default, BattleView, SkillView, VFX, UI, Top)

  enum class SoulSkillCastTiming : int32_t { Instant = 0, BeforeBasicAttack = 1, None = 2 };
  // None is 2 here, while it is 0 in the other enums of this class that have it. A zeroed field
  // therefore means Instant, and None has to be set explicitly.
  DESCRIBE_NESTED_ENUM(SoulSkillCastTiming, Instant, BeforeBasicAttack, None)
};
