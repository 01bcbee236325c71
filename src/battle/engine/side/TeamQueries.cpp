// The side's grid queries: who lives, who stands in a column, a row or next to a slot, whom an attacker
// hits by default, and a random pick.
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/base/Random.h"

namespace {
using StatusType = BattleViewEnum::StatusType;
bool Living(const CharacterUnitBase* unit) {
  return unit && !unit->IsDead();
}
}  // namespace

// An index outside the six slots gives null, as an empty slot does, so the queries below pass
// computed slots without a bounds check of their own.
CharacterUnitBase* TeamController::UnitAt(int slot) const {
  if (slot < 0 || slot >= NUM_TEAM_CHAR) return nullptr;
  return characterUnits[static_cast<size_t>(slot)].Get();
}

// Goes by a held QvStealthStatus filed as a buff, while the next method goes by the Stealth status
// kind. The column, row and default-target queries use this test, GetSurviveCharacters the other.
bool TeamController::IsHiddenByBuff(const CharacterUnitBase* unit) {
  return unit && unit->HasQvStatus<QvStealthStatus>(StatusType::Buff);
}

bool TeamController::IsHiddenByStatusKind(const CharacterUnitBase* unit) {
  return unit && !unit->GetStatuses(BattleViewEnum::StatusEnum::Stealth).empty();
}

// Starts at `_slot` itself, so a step must move `_slot` on before it seeks again. A null `_unit`
// means the range is used up.
void LivingUnits::iterator::Seek() {
  _unit = nullptr;
  for (; _slot < _end; ++_slot) {
    CharacterUnitBase* unit = _side->UnitAt(_slot);
    if (Living(unit)) {
      _unit = unit;
      return;
    }
  }
}

LivingUnits TeamController::SurviveCharacters(int start, int numOfChar) const {
  return LivingUnits(this, start, numOfChar);
}

// Visible units come first in slot order, hidden ones after them. With 0 hidden and 2 and 4
// visible, the result is 2, 4 without stealth and 2, 4, 0 with it.
UnitList TeamController::GetSurviveCharacters(const UnitList* ignoreTarget, bool includeStealth) const {
  UnitList visible, hidden;
  for (CharacterUnitBase* unit : SurviveCharacters(0, NUM_TEAM_CHAR)) {
    if (ignoreTarget && !ignoreTarget->empty() && ListContains(*ignoreTarget, unit)) continue;
    (IsHiddenByStatusKind(unit) ? hidden : visible).emplace_back(unit);
  }
  if (includeStealth) visible.insert(visible.end(), hidden.begin(), hidden.end());
  // Hidden units come back even when not asked for once no visible one is left. IsAnnihilation
  // needs this, or a side with only hidden units would count as beaten.
  return visible.empty() ? hidden : visible;
}

bool TeamController::IsAnnihilation() const {
  return GetSurviveCharacters(nullptr, false).empty();
}

bool TeamController::IsCharacterLife(int slot) const {
  return slot < NUM_TEAM_CHAR && Living(UnitAt(slot));
}

bool TeamController::IsCharacterLife(const CharacterUnitBase* unit) {
  return Living(unit);
}

bool TeamController::isCharacterExist(int pos) const {
  return Living(UnitAt(pos));
}

// Dead units are included; only empty slots are left out.
UnitList TeamController::GetTeamCharacter() const {
  UnitList units;
  for (int slot = 0; slot < NUM_TEAM_CHAR; ++slot) {
    if (CharacterUnitBase* unit = UnitAt(slot)) units.emplace_back(unit);
  }
  return units;
}

// Column 0 is slots 0 to 2 and column 1 is slots 3 to 5. No value means there is no such column;
// an empty list means nobody lives in it.
std::optional<UnitList> TeamController::GetColumnCharacter(int columnIndex, bool includeStealth) const {
  if (columnIndex > 1) return std::nullopt;
  UnitList units;
  for (int slot = 3 * columnIndex; slot <= 3 * columnIndex + 2; ++slot) {
    CharacterUnitBase* unit = UnitAt(slot);
    if (Living(unit) && (includeStealth || !IsHiddenByBuff(unit))) units.emplace_back(unit);
  }
  // Nobody visible was found, so a second pass takes the living units whether hidden or not.
  if (units.empty()) {
    for (int slot = 3 * columnIndex; slot <= 3 * columnIndex + 2; ++slot) {
      if (CharacterUnitBase* unit = UnitAt(slot); Living(unit)) units.emplace_back(unit);
    }
  }
  return units;
}

std::optional<UnitList> TeamController::GetRowCharacter(int chaPos, bool includeStealth) const {
  if (chaPos > 5) return std::nullopt;
  // A row pairs slots three apart, with the given slot first: 1 gives 1 and 4, 4 gives 4 and 1.
  const int partner = chaPos < 3 ? chaPos + 3 : chaPos - 3;
  UnitList units;
  for (int slot : {chaPos, partner}) {
    CharacterUnitBase* unit = UnitAt(slot);
    if (Living(unit) && (includeStealth || !IsHiddenByBuff(unit))) units.emplace_back(unit);
  }
  if (units.empty()) {
    for (int slot : {chaPos, partner}) {
      if (CharacterUnitBase* unit = UnitAt(slot); Living(unit)) units.emplace_back(unit);
    }
  }
  return units;
}

std::optional<UnitList> TeamController::GetNeighboringCharacters(int slot, bool includeSelf) const {
  CharacterUnitBase* unit = UnitAt(slot);
  // The overload below reads the unit's slot without a null check, so an empty or dead slot must
  // end here.
  if (!Living(unit)) return std::nullopt;
  return GetNeighboringCharacters(unit, includeSelf);
}

// Neighbours are the living units across the columns and one step along the same column: slot 4
// gives 1, 3, 5 and slot 0 gives 3, 1. The unit itself is added last, without a living test.
UnitList TeamController::GetNeighboringCharacters(CharacterUnitBase* unit, bool includeSelf) const {
  UnitList units;
  const int s = unit->teamPos;
  auto add = [&](int slot) {
    if (CharacterUnitBase* near = UnitAt(slot); Living(near)) units.emplace_back(near);
  };
  if (s >= 3) add(s - 3);
  if (s + 3 < 6) add(s + 3);
  // The remainder tests keep the step inside a column, as slots 2 and 3 have adjacent numbers but
  // lie in different columns.
  if (s % 3 != 0) add(s - 1);
  if ((s + 1) % 3 != 0) add(s + 1);
  if (includeSelf) units.emplace_back(unit);
  return units;
}

CharacterUnitBase* TeamController::GetDefaultTarget(int attkerPos, bool isfont) const {
  int base;
  if (isfont) {
    // Columns 0 and 1 always yield a list, so it can be read without a check. The other column is
    // used only when nobody lives in the preferred one.
    base = GetColumnCharacter(0, true)->empty() ? 3 : 0;
  } else {
    base = GetColumnCharacter(1, true)->empty() ? 0 : 3;
  }
  const int row = attkerPos % 3;
  // The search starts in the attacker's own row: row 0 tries 0, 1, 2, row 1 tries 1, 0, 2 and row
  // 2 tries 2, 1, 0.
  const int step = row == 0 ? 1 : -1;
  for (int k = 0; k < 3; ++k) {
    // The remainder of a negative number is negative in C++, so 3 is added: row 1 at k = 2 gives
    // -1, which becomes 2.
    const int r = ((row + k * step) % 3 + 3) % 3;
    CharacterUnitBase* unit = UnitAt(base + r);
    if (Living(unit) && !IsHiddenByBuff(unit)) return unit;
  }
  // The chosen column has no visible unit, so the first visible one on the whole side is taken.
  for (int slot = 0; slot < NUM_TEAM_CHAR; ++slot) {
    CharacterUnitBase* unit = UnitAt(slot);
    if (Living(unit) && !IsHiddenByBuff(unit)) return unit;
  }
  // Only hidden units are left: the first of them in slot order.
  const UnitList hidden = QvSkillTargetHandle::GetHideCharacter(this);
  for (int slot = 0; slot < NUM_TEAM_CHAR; ++slot) {
    CharacterUnitBase* unit = UnitAt(slot);
    if (Living(unit) && ListContains(hidden, unit)) return unit;
  }
  return nullptr;
}

// Null means no living unit is left outside `notInclude`. The empty check must come before the
// draw, which needs at least one candidate.
CharacterUnitBase* TeamController::GetRandomTarget(bool includeStealth, const UnitList* notInclude) const {
  UnitList candidates = GetSurviveCharacters(notInclude, includeStealth);
  if (candidates.empty()) candidates = GetSurviveCharacters(notInclude, true);
  if (candidates.empty()) return nullptr;
  const int pick = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(pick)].Get();
}
