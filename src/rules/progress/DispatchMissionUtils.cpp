/*
 * Checks a proposed team against the mission configuration, the owned characters and the missions
 * already in progress, and turns mission ids into character ids. Neither function changes what it
 * is given.
 */
#include "rules/progress/DispatchMissionUtils.h"

#include <algorithm>

#include "rules/general/DebugUtils.h"

bool DispatchMissionUtils::CheckDispatchMissionValid(
    const std::vector<std::string>& characterIds,
    const engine::OrderedMap<std::string, std::shared_ptr<Character>>& characters,
    const DispatchMission* dispatchMission, const DispatchMissionStaticData& config) {
  const int partySize = static_cast<int>(characterIds.size());
  if (partySize < config.minTeamMember || partySize > config.maxTeamMember) return false;
  // With no mission record, both checks that read one are skipped, so just the team size and
  // ownership decide.
  if (dispatchMission) {
    const auto& missions = dispatchMission->currentDispatchMissions;
    const auto dispatched =
        std::count_if(missions.begin(), missions.end(), [](const auto& mission) { return mission.completeDate; });
    if (dispatched > config.maxTeamDispatch) return false;
  }
  for (const std::string& id : characterIds) {
    if (!characters.contains(id)) return false;
  }
  // This scan covers all current missions, including those without a completeDate that the count
  // above leaves out.
  if (!config.allowSameCharacterInDifferentMissions && dispatchMission) {
    for (const auto& mission : dispatchMission->currentDispatchMissions) {
      for (const std::string& id : characterIds) {
        const auto& sent = mission.characterId;
        if (std::find(sent.begin(), sent.end(), id) != sent.end()) return false;
      }
    }
  }
  return true;
}

std::string DispatchMissionUtils::DispatchMissionInfoIdToCharacterId(std::string_view dispatchMissionInfoId) {
  if (!dispatchMissionInfoId.starts_with("DMI9")) {
    DebugUtils::Log("Unable to convert " + std::string(dispatchMissionInfoId) + " to character id");
    return std::string(dispatchMissionInfoId);
  }
  // DMI900105 leaves "00105" here; the first nonzero digit is at index 2, giving Char_105. An id
  // with nothing but zeros after the prefix gives a bare "Char_".
  std::string_view number = dispatchMissionInfoId.substr(4);
  const size_t first = number.find_first_not_of('0');
  return "Char_" + std::string(first == std::string_view::npos ? std::string_view() : number.substr(first));
}
