// The battle's enumerations that the skill and stage tables carry.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

enum class BattleRank : int32_t { Minion = 0, MiniBoss = 10, Boss = 20 };
DESCRIBE_ENUM(BattleRank, Minion, MiniBoss, Boss)

class BattleViewEnum {
 public:
  enum class TargetSelection : int32_t {
    None = 0,
    Self = 1,
    Single = 2,
    RandomSingle = 3,
    All = 4,
    RandomRepeat = 5,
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
    AoeOppsite = 4,
    AoeSelf = 5,
    Row = 6,
    Column = 7,
    MultiTargets = 8,
    GridPos = 9
  };
  DESCRIBE_NESTED_ENUM(VfxPos, None, Caster, Target, AoeAll, AoeOppsite, AoeSelf, Row, Column, MultiTargets, GridPos)

  enum class ModifyReferenceValue : int32_t {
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
    Deafult = 0,
    All = 1,
    Caster = 2,
    Target = 3,
    CasterTeam = 4,
    TargetTeam = 5
  };
  DESCRIBE_NESTED_ENUM(ModifyReferenceUnit, Deafult, All, Caster, Target, CasterTeam, TargetTeam)
};
