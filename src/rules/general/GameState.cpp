/*
 * Fetches the pool and the player from GameDataRoot on each call, caching neither, and throws
 * rather than dereference a null pointer.
 */
#include "rules/general/GameState.h"

#include <stdexcept>

#include "core/player/GameDataRoot.h"

GameState::Pool& GameState::CurrentPool() {
  Pool* pool = Ulmar::Korvex::GameDataRoot::Pool();
  if (!pool) throw std::logic_error("no static-data pool is loaded");
  return *pool;
}

PlayfabPlayer& GameState::CurrentPlayer() {
  PlayfabPlayer* player = Ulmar::Korvex::GameDataRoot::Player();
  if (!player) throw std::logic_error("no player state is loaded");
  return *player;
}
