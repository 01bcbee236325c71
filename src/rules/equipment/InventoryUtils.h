// Answers about the player's stackable items: the experience an upgrade item gives, how many are held,
// and an item's rarity and the rarity frame drawn behind its icon.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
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
  // The rarity frame itself: the rarity is read at once, then the atlas is loaded (through the client) and
  // the frame picked from it. A failure while the atlas loads ends the task with that failure.
  static engine::Task<std::optional<engine::Sprite>> GetItemRaritySprite(std::string itemId);
};
