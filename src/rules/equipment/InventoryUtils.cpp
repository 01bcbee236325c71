/*
 * Answers item questions by id from constants, the player's inventories or the static pool, and
 * falls back to a default for an unknown id. The rarity lookup feeds the frame name, and the frame
 * name feeds the sprite load.
 */
#include "rules/equipment/InventoryUtils.h"

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/RulesClient.h"

using PC = Ulmar::Korvex::PlayfabConstants;

int32_t InventoryUtils::GetItemExpProvided(std::string_view itemId) {
  if (itemId == PC::ItemId_GearExp) return PC::Exp_I000001;
  if (const int32_t* exp = PC::ItemId_MythosExp.Find(std::string(itemId))) return *exp;
  return 0;
}

int32_t InventoryUtils::GetItemAmount(std::string_view itemId, const PlayfabPlayer& player) {
  // A missing entry and a null record both count as 0 held.
  const auto* held = player.Inventories().Find(std::string(itemId));
  return held && *held ? (*held)->amount : 0;
}

PC::Rarity InventoryUtils::GetItemRarity(std::string_view itemId, const GameState::Pool& pool) {
  const auto* record = pool.StaticInventories().Find(std::string(itemId));
  if (!record || !*record) {
    engine::Log::Error("<color=red>Error</color> can not find " + std::string(itemId));
    return PC::Rarity::C;
  }
  return (*record)->rarity;
}

std::string InventoryUtils::GetItemRaritySpriteName(std::string_view itemId, const GameState::Pool& pool) {
  return GameCommonEnumUtil::GetRarityGlowSpriteName(GetItemRarity(itemId, pool));
}

// The id is taken by value so that the coroutine owns its text across the suspension; a view could
// outlive the caller's string.
engine::Task<std::optional<engine::Sprite>> InventoryUtils::GetItemRaritySprite(std::string itemId) {
  std::string frame = GetItemRaritySpriteName(itemId);
  co_return co_await RulesClient::Current().GetSpriteFromSpriteAtlas(std::string(RarityFrameAtlas), std::move(frame));
}
