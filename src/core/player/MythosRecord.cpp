/*
 * Fills the two values a mythos record works out on demand: the static record comes from the pool
 * by mythosId, and the level follows from its rarity and the held experience, so each level
 * computation passes through that look-up.
 */
#include "core/player/GameDataRoot.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "rules/equipment/MythosUtils.h"

namespace Ulmar::Korvex::PlayfabPlayer {

std::shared_ptr<StaticData::MythosStaticData> Mythos::mythosStaticData() {
  if (staticData_ || GameDataRoot::testMode) return staticData_;
  // A miss leaves the cache empty, so the next call looks again.
  if (const StaticData::PlayfabStaticDataPool* pool = GameDataRoot::Pool()) {
    if (const auto* found = pool->StaticMythoses().Find(mythosId)) staticData_ = *found;
  }
  return staticData_;
}

int32_t Mythos::level() {
  if (level_ != -1) return level_;
  const auto staticData = mythosStaticData();
  if (!staticData) return -1;
  const StaticData::PlayfabStaticDataPool* pool = GameDataRoot::Pool();
  level_ =
      pool ? MythosUtils::GetLvByExp(staticData->rarity, exp, *pool) : MythosUtils::GetLvByExp(staticData->rarity, exp);
  return level_;
}

}  // namespace Ulmar::Korvex::PlayfabPlayer
