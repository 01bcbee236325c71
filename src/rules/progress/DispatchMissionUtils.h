// Two rules of dispatch missions (teams of owned characters sent away for a time): whether a proposed
// team may be sent, and which character a character-specific mission belongs to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/DispatchMissionStaticData.h"
#include "platform/reflect/OrderedMap.h"

class DispatchMissionUtils {
 public:
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;
  using DispatchMission = Ulmar::Korvex::PlayfabPlayer::DispatchMission;
  using DispatchMissionStaticData = Ulmar::Korvex::StaticData::DispatchMissionStaticData;

  static bool CheckDispatchMissionValid(const std::vector<std::string>& characterIds,
                                        const engine::OrderedMap<std::string, std::shared_ptr<Character>>& characters,
                                        const DispatchMission* dispatchMission,
                                        const DispatchMissionStaticData& dispatchMissionStaticData);
  // DMI900012 -> Char_12; any other id comes back unchanged.
  static std::string DispatchMissionInfoIdToCharacterId(std::string_view dispatchMissionInfoId);
};
