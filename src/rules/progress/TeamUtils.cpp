/*
 * Validates, compares and edits teams held as two lists, the formation and the equipped gear. The
 * checks leave the team untouched, while the edits change the caller's team in place. Both
 * comparisons depend on list order, so code that reorders either list makes equal teams look
 * different.
 */
#include "rules/progress/TeamUtils.h"

#include <algorithm>

using Team = TeamUtils::Team;

namespace {

bool SameGear(const Team::GearEquipped& a, const Team::GearEquipped& b) {
  return a.gearInstanceId == b.gearInstanceId && a.gearType == b.gearType && a.pos == b.pos;
}

bool SameGearLists(const std::vector<Team::GearEquipped>& a, const std::vector<Team::GearEquipped>& b) {
  // The sizes must be compared first, because this form of std::equal reads as many elements from
  // b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameGear);
}

}  // namespace

bool TeamUtils::CheckTeamNameValid(std::string_view) {
  return true;
}

// Compares each member's position with those before it, so each pair is checked once. An empty
// formation is valid. A character placed twice on different positions passes here;
// IsDoubleCharacter answers that question.
bool TeamUtils::CheckTeamValid(const Team& team, const std::vector<std::shared_ptr<Character>>& characters) {
  if (team.formation.size() > MaxMembers) return false;
  for (size_t i = 0; i < team.formation.size(); ++i) {
    const auto& member = team.formation[i];
    const bool owned = std::any_of(characters.begin(), characters.end(), [&](const auto& character) {
      // The list of owned characters may hold null entries, which are passed over.
      return character && character->characterId == member.characterId;
    });
    if (!owned) return false;
    for (size_t j = 0; j < i; ++j) {
      if (team.formation[j].position == member.position) return false;
    }
  }
  return true;
}

// The player-record teams always hold both lists, so an absent list reads as an empty one.
bool TeamUtils::CheckTeamIsEqual(const Team& newTeam, const Team& currentTeam) {
  const auto& a = newTeam.formation;
  const auto& b = currentTeam.formation;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].characterId != b[i].characterId || a[i].position != b[i].position) return false;
  }
  return SameGearLists(newTeam.equippedGearList, currentTeam.equippedGearList);
}

bool TeamUtils::IsDoubleCharacter(const Team& team) {
  for (size_t i = 0; i < team.formation.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (team.formation[j].characterId == team.formation[i].characterId) return true;
    }
  }
  return false;
}

// A position without a member is tolerated: with a member on 1 and nobody on 3, exchanging 1 and 3
// just moves that member to 3.
void TeamUtils::ExchangeFormationPosition(Team& team, int position1, int position2) {
  auto at = [&team](int position) -> Team::Formation* {
    for (auto& member : team.formation) {
      if (member.position == position) return &member;
    }
    return nullptr;
  };
  Team::Formation* first = at(position1);
  // Both members are looked up before either is changed. Looking up the second after moving the
  // first could find the first one again, now on position2, and send it back.
  Team::Formation* second = at(position2);
  if (first) first->position = position2;
  if (second) second->position = position1;
}

bool TeamUtils::CheckTeamGearEqual(const std::vector<Team::GearEquipped>& newGearEquippeds, const Team& oriTeam) {
  return SameGearLists(newGearEquippeds, oriTeam.equippedGearList);
}

void TeamUtils::RemoveEquippedGear(Team& team, int formationPosition) {
  auto& list = team.equippedGearList;
  // Removes all gear on the position and keeps the rest in its order, which the order-sensitive
  // gear comparison relies on.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& gear) { return gear.pos == formationPosition; }),
             list.end());
}

void TeamUtils::RemoveAllEquippedGear(Team& team) {
  team.equippedGearList.clear();
}
