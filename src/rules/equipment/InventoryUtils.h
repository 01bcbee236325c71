// Answers about the player's stackable items: the experience an upgrade item gives, how many are held,
// and an item's rarity and the rarity frame drawn behind its icon.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"
#include "rules/general/GameState.h"

class InventoryUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  // The sprite atlas that holds the rarity frames of item icons.
  static constexpr std::string_view RarityFrameAtlas = "UIViewAtlas_Inventory";

  static int32_t GetItemExpProvided(std::string_view itemId);
  static int32_t GetItemAmount(std::string_view itemId, const PlayfabPlayer& player = GameState::CurrentPlayer());
  // C, with an error line, for an item the static table lacks.
  static PC::Rarity GetItemRarity(std::string_view itemId, const GameState::Pool& pool = GameState::CurrentPool());
  // The name of the rarity frame in RarityFrameAtlas.
  static std::string GetItemRaritySpriteName(std::string_view itemId,
                                             const GameState::Pool& pool = GameState::CurrentPool());
};
