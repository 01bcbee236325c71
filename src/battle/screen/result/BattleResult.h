// What a finished battle hands to its result popup: the backend's finish reply (an ordinary stage's or a
// dungeon run's), the outcome the client sent, the line-up and the MVP, the stage's type, and the caller's
// own action for the next button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/PlayfabConstants.h"

namespace Data {
class CharacterBaseData;
}

class BattleResult {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  BattleResult() = default;
  BattleResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonResponse> response,
               Ulmar::Korvex::FinishDungeonResult result, std::function<void()> overridedAction);
  BattleResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonRunResponse> response,
               Ulmar::Korvex::FinishDungeonResult result, std::function<void()> overridedAction);

  bool IsWin() const { return finishResult.dungeonResult == PC::DungeonResult::win; }

  std::string dungeonId;
  std::shared_ptr<Ulmar::Korvex::FinishDungeonResponse> finishDungeonResponse;
  std::shared_ptr<Ulmar::Korvex::FinishDungeonRunResponse> finishDungeonRunResponse;
  Ulmar::Korvex::FinishDungeonResult finishResult;
  std::shared_ptr<std::vector<std::shared_ptr<Data::CharacterBaseData>>> LineUpChar;
  std::string MvpChar;
  PC::DungeonType dungeonType = PC::DungeonType::MainQuest;
  std::function<void()> overridedAction;
  bool hideRestart = false;

 private:
  void LookUpType();
};
