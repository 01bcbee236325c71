/*
 * Moves characters and teams between first-generation JSON and the profile. Characters are
 * replaced as a whole, teams one by one, and a reply whose member has the wrong JSON kind changes
 * nothing. TeamJson goes the other way, from a stored team to JSON.
 */
#include "legacy/model/ProfileCharacters.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "rules/general/GameState.h"

namespace legacy {

ProfileCharacter::ProfileCharacter(std::shared_ptr<CharacterStaticData> staticData, int number, int level)
    : Data::CharacterData(std::move(staticData), nullptr), level_(level) {
  id = number;
  characterNumID = number;
  IsOwnChar = true;
}

int32_t ProfileCharacter::GetLevel(int32_t extraExp) const {
  // Extra experience has no effect here: the level is the one given at construction.
  static_cast<void>(extraExp);
  return level_;
}

void ReadProfileTeams(PlayerProfile& profile, const engine::Json& reply) {
  const engine::Json& teams = Member(reply, "teams");
  if (!teams.is_object()) return;
  for (const auto& [teamId, members] : teams.items()) {
    auto& team = profile.teamsDict[teamId];
    // Cleared before the array check, so a named team with any other value ends up empty.
    team.clear();
    if (!members.is_array()) continue;
    for (const engine::Json& member : members)
      team.emplace_back(Int(member, "position"), PlayerProfile::TeamChar(Int(member, "characterId"), {}));
  }
}

engine::Json TeamJson(const std::vector<std::pair<int, PlayerProfile::TeamChar>>& team) {
  engine::Json members = engine::Json::array();
  for (const auto& [position, member] : team)
    members.push_back({{"position", position}, {"characterId", member.characterId}});
  return members;
}

void ReadProfileCharacters(PlayerProfile& profile, const engine::Json& reply) {
  const engine::Json& list = Member(reply, "characters");
  if (!list.is_array()) return;
  const Ulmar::Korvex::StaticData::PlayfabStaticDataPool* pool = nullptr;
  try {
    pool = &GameState::CurrentPool();
  } catch (const std::logic_error&) {
    return;
  }
  // Cleared only once the tables are at hand; without them the old characters stay.
  profile.ClearCharacters();
  for (const engine::Json& entry : list) {
    const int number = Int(entry, "id");
    // Number 12 is looked up as "Char_12" but stored in the profile under "12".
    const auto* found = pool->StaticCharacters().Find("Char_" + std::to_string(number));
    if (!found || !*found) continue;
    profile.SetCharacter(std::to_string(number),
                         std::make_shared<ProfileCharacter>(*found, number, Int(entry, "level")));
  }
}

}  // namespace legacy
