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

std::vector<Ulmar::Korvex::RewardItem> RaidRewardLines(const Ulmar::Korvex::RaidDungeonResponse& reply) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  std::vector<Ulmar::Korvex::RewardItem> lines;
  if (!reply.raidReward) return lines;
  for (const auto& run : *reply.raidReward) {
    if (run.reward) lines.insert(lines.end(), run.reward->begin(), run.reward->end());
  }
  // A gear line is named with its type, so that its picture shows the right kind of piece.
  for (const auto& run : *reply.raidReward) {
    if (!run.gear) continue;
    for (const auto& gear : *run.gear) {
      if (!gear) continue;
      Ulmar::Korvex::RewardItem line;
      line.itemId = GearUtils::GetGearIdWithType(gear->gearId, gear->gearType);
      line.itemType = PC::ItemType::Gear;
      line.amount = 1;
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

namespace {
engine::Task<void> ShowResult(RulesClient::RaidReply reply, std::function<void()> onShown) {
  co_await ShowRewards(RaidRewardLines(*reply));
  if (onShown) onShown();
}
}  // namespace

void ShowRaidPopup(const RulesClient::DungeonStaticData& stage, RulesClient::RaidConfirm onConfirm) {
  // The popup keeps the table's own record when the stage is there, a copy otherwise.
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(stage.dungeonId);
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
