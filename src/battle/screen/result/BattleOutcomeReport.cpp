/*
 * Turns a finished battle's outcome into the backend's finish record, sends it, and hands the
 * reply to the result popup. Send runs the whole path: it looks up the entered stage, builds the
 * record, picks the request by the stage's type and awaits the reply before Show builds a
 * BattleResult from it. The steps are coroutines, so Send ends only once the popup call it awaits
 * has ended.
 */
#include "battle/screen/result/BattleOutcomeReport.h"

#include "backend/PlayfabManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/screen/result/BattleResult.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Log.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"

namespace BattleOutcomeReport {
namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// The stage the player entered, as the backend knows it (the reply of the last enter-stage request), not the
// stage data's id.
struct Entered {
  std::string dungeonId;
  std::string instanceId;
};
Entered EnteredStage() {
  Entered entered;
  try {
    // With no current dungeon, or when the lookup throws a logic_error, the strings stay empty and
    // Send passes them on as they are.
    if (const auto& current = GameState::CurrentPlayer().curDungeon) {
      entered.dungeonId = current->dungeonId;
      entered.instanceId = current->dungeonInstanceId;
    }
  } catch (const std::logic_error&) {
  }
  return entered;
}

// The popup's record: the reply, the line-up and the battle's best.
template <class Reply>
engine::Task<void> Show(std::shared_ptr<Reply> reply, Ulmar::Korvex::FinishDungeonResult record,
                        engine::Ref<BattleManager> director, std::string mvp, std::function<void()> action) {
  BattleResult result(std::move(reply), std::move(record), std::move(action));
  // The battle is looked up again here, after the reply has come; without it LineUpChar stays
  // null. The vector is a copy, but its characters are shared with the team data.
  if (BattleManager* running = director.Get(); running && running->playerTeamData)
    result.LineUpChar =
        std::make_shared<std::vector<std::shared_ptr<Data::CharacterBaseData>>>(running->playerTeamData->characters);
  result.MvpChar = std::move(mvp);
  co_await ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, result);
}
}  // namespace

// Leaves dungeonId at its default; Send fills it for a dungeon run, while an ordinary stage passes
// its ids as separate arguments.
Ulmar::Korvex::FinishDungeonResult Record(const BattleOutcome& outcome) {
  Ulmar::Korvex::FinishDungeonResult record;
  record.dungeonResult = outcome.dungeonResult;
  record.normalOneTimeRewarded = outcome.normalOneTimeRewarded;
  record.achievement1Achieved = outcome.achievement1Achieved;
  record.achievement2Achieved = outcome.achievement2Achieved;
  record.achievement3Achieved = outcome.achievement3Achieved;
  record.team = outcome.team;
  record.snapshot = outcome.snapshot;
  record.chosenStoryLines = outcome.chosenStoryLines;
  return record;
}

engine::Task<void> Send(engine::Ref<BattleManager> director, BattleOutcome outcome) {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !director) co_return;
  const Entered entered = EnteredStage();
  const auto& stage = director->CurrentDungeonStaticData;
  Ulmar::Korvex::FinishDungeonResult record = Record(outcome);
  if (stage && stage->dungeonType == PC::DungeonType::DungeonRun) {
    record.dungeonId = entered.dungeonId;
    auto reply = co_await client->FinishDungeonRun(entered.dungeonId, director->totalTurnCount, record);
    if (reply && outcome.showResult)
      co_await Show(std::move(reply), std::move(record), director, outcome.mvpChar, outcome.resultAction);
    co_return;
  }
  auto reply = co_await client->FinishDungeon(entered.dungeonId, entered.instanceId, record);
  if (reply && outcome.showResult)
    co_await Show(std::move(reply), std::move(record), director, outcome.mvpChar, outcome.resultAction);
}

}  // namespace BattleOutcomeReport
