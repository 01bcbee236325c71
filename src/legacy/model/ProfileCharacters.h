// The first-generation account's characters: the character models of the current tables, each at the level
// the account gives it, filled into the first-generation profile from a "GetPlayerInfo" reply.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/character/CharacterData.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/reflect/JsonTree.h"

namespace legacy {

class PlayerProfile;

class ProfileCharacter : public Data::CharacterData {
 public:
  ProfileCharacter(std::shared_ptr<CharacterStaticData> staticData, int number, int level);
  int32_t GetLevel(int32_t extraExp = 0) const override;

 private:
  int level_ = 1;
};

// Replaces the profile's characters with the reply's "characters" ({"id": number, "level"}), in its order; a
// number the current tables do not know is left out.
void ReadProfileCharacters(PlayerProfile& profile, const engine::Json& reply);
// Replaces each team the reply's "teams" names ({"1": [{"position", "characterId"}]}).
void ReadProfileTeams(PlayerProfile& profile, const engine::Json& reply);
// A team as "SaveTeam" sends it.
engine::Json TeamJson(const std::vector<std::pair<int, PlayerProfile::TeamChar>>& team);

}  // namespace legacy
