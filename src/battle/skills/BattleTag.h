// What a skill, side action or status is, as bit flags that statuses and passives test.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

// Packs several traits into one 32-bit value: every value but None is a single bit, so operator|
// joins them and HasTag reads them back.
enum class BattleTag : int32_t {
  None = 0,
  RageSkill = 1,
  SoulSkill = 2,
  CrowControl = 16,
  Debuff = 64,
  Heal = 256,
  Passive = 1024,
  NoCheckCost = 16384,
  Tenacity = 65536,
  BasicAttack = 262144,
  ExtraAction = 1048576,
  Control = 67108864,
  Buff = 268435456,
  Damaging = 1073741824
};
DESCRIBE_FLAGS(BattleTag, None, RageSkill, SoulSkill, CrowControl, Debuff, Heal, Passive, NoCheckCost, Tenacity,
               BasicAttack, ExtraAction, Control, Buff, Damaging)

constexpr BattleTag operator|(BattleTag a, BattleTag b) {
  return static_cast<BattleTag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// True when the masks share any bit: RageSkill | Debuff is 65, and 65 & 64 is non-zero. None
// matches nothing.
constexpr bool HasTag(BattleTag tags, BattleTag tag) {
  return (static_cast<int32_t>(tags) & static_cast<int32_t>(tag)) != 0;
}
