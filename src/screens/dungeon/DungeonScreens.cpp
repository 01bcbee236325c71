/*
 * Opens the raid popup, the raid result popup and the dungeon-run ladder through ViewController,
 * packing the caller's values into the data that the view expects. The view tasks are not awaited
 * by the public functions, so callers cannot tell from a return that a screen is up; for the raid
 * result, onShown reports it.
 */
#include "screens/dungeon/DungeonScreens.h"

#include "backend/records/BackendRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "screens/dungeon/RaidDungeon_PopupView_V2.h"
#include "screens/mail/RewardPopups.h"
#include "views/framework/ViewController.h"

namespace DungeonScreens {

namespace {
// Both parameters are taken by value so that they live in the coroutine while it waits, after
// ShowRaidResult has returned.
engine::Task<void> ShowResult(RulesClient::RaidReply reply, std::function<void()> onShown) {
  RaidResult_PopupView_V2::RaidResult_PopupView_V2_data data;
  data.raidDungeonResponse = std::move(reply);
  co_await ViewController::ShowPopupView(ViewIdentifier::RaidResult_PopupView_V2, std::move(data));
  // Runs once the popup task has finished, and an empty callback is allowed.
  if (onShown) onShown();
}
}  // namespace

void ShowRaidPopup(const RulesClient::DungeonStaticData& stage, RulesClient::RaidConfirm onConfirm) {
  // The popup keeps the table's own record when the stage is there, a copy otherwise.
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(stage.dungeonId);
  // `stage` is only a reference from the caller, so the popup needs a record it can share
  // ownership of.
  std::shared_ptr<const RulesClient::DungeonStaticData> record =
      found != stages.end() ? found->second : std::make_shared<RulesClient::DungeonStaticData>(stage);
  RaidDungeon_PopupView_V2::RaidDungeon_PopupView_V2_Data data{std::move(record), std::move(onConfirm)};
  (void)ViewController::ShowPopupView(ViewIdentifier::RaidDungeon_PopupView_V2, std::move(data));
}

void ShowRaidResult(RulesClient::RaidReply reply, std::function<void()> onShown) {
  (void)ShowResult(std::move(reply), std::move(onShown));
}

void ShowDungeonRun(std::string dungeonGroupId) {
  (void)ViewController::ShowStaticView(ViewIdentifier::DungeonRun_View_V2, std::move(dungeonGroupId), false, true,
                                       true);
}

}  // namespace DungeonScreens
