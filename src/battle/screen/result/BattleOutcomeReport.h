// Sends a finished battle's outcome to the backend and opens the result popup with the reply: an ordinary
// stage finishes with `FinishDungeon`, a dungeon run with `FinishDungeonRun` and the number of rounds the
// battle took as its score. The stage is the one the player entered (its instance id with it). A failed
// request shows the request layer's own notice and opens no popup.
#pragma once

#include "backend/records/BackendRecords.h"
#include "battle/engine/director/BattleManager.h"
#include "platform/async/Task.h"

namespace BattleOutcomeReport {

// The record the backend takes, made from the director's outcome.
Ulmar::Korvex::FinishDungeonResult Record(const BattleOutcome& outcome);

// Reports `outcome` of the battle `director` ran; opens the popup when the outcome's `showResult` is set,
// with the outcome's `resultAction` (when given) in place of the popup's own next step.
engine::Task<void> Send(engine::Ref<BattleManager> director, BattleOutcome outcome);

}  // namespace BattleOutcomeReport
