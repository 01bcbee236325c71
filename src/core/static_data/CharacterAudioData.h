// The voice clips of one character and skin, one slot per kind of voice line (several for chit-chat).
// The asset layer loads it by character and skin; a clip that is missing leaves its voice line out.
#pragma once

#include <memory>
#include <vector>

#include "core/constants/PlayfabConstants.h"

namespace engine {
class AudioClip;
}

class CharacterAudioData {
  using Clip = std::shared_ptr<const engine::AudioClip>;
  using CharacterVO = Ulmar::Korvex::PlayfabConstants::CharacterVO;

 public:
  // The join line.
  Clip joinKv;
  Clip lobbySecretary;
  std::vector<Clip> chitchat;
  Clip chitchatTitan;
  Clip joinTeam;
  Clip victory;
  Clip retreat;
  Clip soulSkill;

  // The clips of a kind of voice line, in order; empty when the line is not offered.
  std::vector<Clip> ClipsOf(CharacterVO kind) const {
    const auto one = [](const Clip& clip) { return clip ? std::vector<Clip>{clip} : std::vector<Clip>{}; };
    switch (kind) {
      case CharacterVO::join:
        return one(joinKv);
      case CharacterVO::lobbySecretary:
        return one(lobbySecretary);
      case CharacterVO::chitchat: {
        std::vector<Clip> clips;
        for (const Clip& clip : chitchat) {
          if (clip) clips.push_back(clip);
        }
        return clips;
      }
      case CharacterVO::chitchatTitan:
        return one(chitchatTitan);
      case CharacterVO::joinTeam:
        return one(joinTeam);
      case CharacterVO::victory:
        return one(victory);
      case CharacterVO::retreat:
        return one(retreat);
      case CharacterVO::soulSkill:
        return one(soulSkill);
    }
    return {};
  }
};
