// The reward line of the first-generation records (stages, chapters, mails, products, dispatch).
#pragma once

#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"

class RewardData {
 public:
  RewardData() = default;
  // Made from the JSON text of one reward of a first-generation reply; the text fills nothing.
  explicit RewardData(std::string_view json) { static_cast<void>(json); }

  int itemID = 0;
  Ulmar::Korvex::PlayfabConstants::ItemType itemType = Ulmar::Korvex::PlayfabConstants::ItemType::None;
  int quantity = 0;
  std::string quantityText;
  std::string info;

  DESCRIBE_STRUCT(RewardData, itemID, itemType, quantity, quantityText, info)
};
