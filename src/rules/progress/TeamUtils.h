// Checks and edits of teams: validity, equality of formations and gear lists, duplicate members, swapping
// two formation positions and removing equipped gear.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/player/PlayerRecords.h"

class TeamUtils {
 public:
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;
  static constexpr size_t MaxMembers = 6;

  static bool CheckTeamNameValid(std::string_view teamName);
  // At most six members, each owned and on a position of its own.
  static bool CheckTeamValid(const Team& team, const std::vector<std::shared_ptr<Character>>& characters);
  // The same members on the same positions and the same gear, in the same order.
  static bool CheckTeamIsEqual(const Team& newTeam, const Team& currentTeam);
  static bool IsDoubleCharacter(const Team& team);
  // Swaps the members of two positions; a member swapped with an empty position moves there.
  static void ExchangeFormationPosition(Team& team, int position1, int position2);
  static bool CheckTeamGearEqual(const std::vector<Team::GearEquipped>& newGearEquippeds, const Team& oriTeam);
  static void RemoveEquippedGear(Team& team, int formationPosition);
  static void RemoveAllEquippedGear(Team& team);
};
