/*
 * Pairs a finish reply with the record the client sent and works out the stage's type from them.
 * Each constructor keeps its own kind of reply and leaves the other pointer null, which readers
 * use to tell the two apart. The id must be copied from the reply before LookUpType runs, since
 * the lookup goes by dungeonId.
 */
#include "battle/screen/result/BattleResult.h"

#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "rules/general/GameState.h"

BattleResult::BattleResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonResponse> response,
                           Ulmar::Korvex::FinishDungeonResult result, std::function<void()> action)
    : finishDungeonResponse(std::move(response)), finishResult(std::move(result)), overridedAction(std::move(action)) {
  if (finishDungeonResponse) dungeonId = finishDungeonResponse->dungeonId;
  LookUpType();
}

BattleResult::BattleResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonRunResponse> response,
                           Ulmar::Korvex::FinishDungeonResult result, std::function<void()> action)
    : finishDungeonRunResponse(std::move(response)),
      finishResult(std::move(result)),
      overridedAction(std::move(action)) {
  if (finishDungeonRunResponse) dungeonId = finishDungeonRunResponse->dungeonId;
  LookUpType();
}

// A stage missing from the static data is reported and taken for a main-quest stage; the record still stands.
void BattleResult::LookUpType() {
  const auto* stage = GameState::CurrentPool().StaticDungeons().Find(dungeonId);
  // Find gives a pointer to the stored entry, so both an absent entry and one holding a null stage
  // count as missing.
  if (!stage || !*stage) {
    engine::Log::Error("BattleResult: no stage " + dungeonId + " in the static data");
    dungeonType = PC::DungeonType::MainQuest;
    return;
  }
  dungeonType = (*stage)->dungeonType;
}
