// One reward line (what a stage, mail, quest or login bonus grants) and one cost line (what a growth
// step of a character takes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/constants/PlayfabConstants.h"

namespace Ulmar::Korvex {

struct RewardItem {
  std::string itemId;
  PlayfabConstants::ItemType itemType = PlayfabConstants::ItemType::None;
  int32_t amount = 0;
  // The chance shown for a drop; absent when the table gives none.
  std::optional<float> probability;
  // For Gear and Mythos grants, the JSON text of the new player record.
  std::string itemData;

  DESCRIBE_STRUCT(RewardItem, itemId, itemType, amount, probability, itemData)
};

}  // namespace Ulmar::Korvex

struct QvRequirementItemData {
  QvRequirementItemData(std::string itemId, int32_t itemReqVal, Ulmar::Korvex::PlayfabConstants::ItemType itemType)
      : itemId(std::move(itemId)), itemReqVal(itemReqVal), itemType(itemType) {}

  std::string itemId;
  int32_t itemReqVal;
  Ulmar::Korvex::PlayfabConstants::ItemType itemType;
};
