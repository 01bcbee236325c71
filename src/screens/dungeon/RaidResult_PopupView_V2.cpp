/*
 * Shows the rewards of a raid reply, or of a plain list, and closes on claim. Setup keeps the open
 * data and passes it to InitPanel, which first folds a plain list into the reply as one more run,
 * so both layouts below read a single source. The single panel gets cells stacked over all runs,
 * with rarities looked up in the static data; the multi panel hands one row per run to the scroll
 * view, whose cells fill themselves. The claim callback runs after the popup has been closed.
 */
#include "screens/dungeon/RaidResult_PopupView_V2.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::RaidDungeonResponse;
using Ulmar::Korvex::RewardItem;

namespace {
// Two raid runs of the first raidable stage: its repeatable lines once per run.
ViewData SampleResult() {
  auto reply = std::make_shared<RaidDungeonResponse>();
  // The run list and each run's reward list are optionals: they must be given a value before
  // anything is pushed into them.
  reply->raidReward.emplace();
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    if (!stage->canRaid) continue;
    for (int run = 0; run < 2; ++run) {
      RaidDungeonResponse::RaidReward reward;
      reward.reward.emplace();
      for (const auto& group : stage->dungeonReward) {
        if (group.type != PC::DungeonRewardType::Repeatable) continue;
        for (const auto& line : group.reward) {
          // Gear lines are left out, since a reply carries gear in a separate list of gear
          // records.
          if (line.itemType != PC::ItemType::Gear) reward.reward->push_back(line);
        }
      }
      reply->raidReward->push_back(std::move(reward));
    }
    // Reached only for a stage that can be raided, so the first such stage ends the search.
    break;
  }
  return RaidResult_PopupView_V2::RaidResult_PopupView_V2_data{reply, {}, {}};
}
VIEW_SAMPLE(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, SampleResult)
}  // namespace

// ---- Rows ---------------------------------------------------------------------------------------------------

void RaidResultScrollView::Awake() {
  QvCellScrollRect::Awake();
  Context<RaidResultScrollViewContext>().OnCellClicked = [this](int index) { SelectCell(index); };
}

void RaidResultScrollView::UpdateSelection(int index) {
  auto& context = Context<RaidResultScrollViewContext>();
  if (index == context.SelectedIndex) return;
  context.SelectedIndex = index;
  RefreshCells();
}

void RaidResultScrollView::SelectCell(int index) {
  // An index outside the current rows is ignored, and the selection stays as it was.
  if (index < 0 || index >= ItemCount()) return;
  UpdateSelection(index);
}

void RaidResultCell::Initialize() {
  SetVisible(true);
  // The cells are gathered from the holder's children once: a filled list means an earlier call
  // did it, and gathering again would enter each cell twice. Children without a
  // RewardItemController are passed over.
  if (!rewardItemControllers.empty() || !rewardItemHolder) return;
  for (const auto& child : rewardItemHolder->Children()) {
    if (auto* cell = child->GetComponent<RewardItemController>()) rewardItemControllers.emplace_back(cell);
  }
}

void RaidResultCell::UpdateContent(int) {
  InitCellContent(Item<RaidResultScrollView::RaidResultScrollViewData>());
}

void RaidResultCell::InitCellContent(const RaidResultScrollView::RaidResultScrollViewData& row) {
  size_t k = 0;
  auto show = [&](const std::string& id, PC::ItemType type, int32_t amount) {
    // Once the row's cells are used up, further rewards and gears are dropped without notice.
    if (k >= rewardItemControllers.size()) return;
    if (auto& cell = rewardItemControllers[k]) {
      cell->InitRewardItem(false, id, type, amount, PC::Rarity::C);
      cell->GetNode()->SetActive(true);
    }
    ++k;
  };
  for (const auto& item : row.rewardItems) show(item.itemId, item.itemType, item.amount);
  // A gear is named with its type, so that its picture shows the right kind of piece.
  for (const auto& gear : row.gears) {
    if (gear) show(GearUtils::GetGearIdWithType(gear->gearId, gear->gearType), PC::ItemType::Gear, 1);
  }
  // Hides the cells this row did not reach; a reused cell would otherwise still show the previous
  // row's items.
  for (; k < rewardItemControllers.size(); ++k) {
    if (rewardItemControllers[k]) rewardItemControllers[k]->GetNode()->SetActive(false);
  }
}

void RaidResultCell::UpdatePosition(float position) {
  currentPosition = position;
  if (!animator) return;
  // The scroll position is the point in the clip to show, and the zero speed below keeps the clip
  // from running on by itself.
  if (animator->IsActiveAndEnabled()) animator->Play("RaidResultCellScroll", -1, position);
  animator->speed = 0;
}

// ---- Popup --------------------------------------------------------------------------------------------------

void RaidResult_PopupView_V2::Setup(ViewData obj) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing, so bad open data
  // ends in a log line and a closed popup.
  auto* openData = std::any_cast<RaidResult_PopupView_V2_data>(&obj);
  if (!openData) {
    DebugUtils::LogError("RaidResult_PopupView_V2 opened without its data");
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    return;
  }
  // Kept as a member because the claim handler reads the callback from it long after Setup has
  // returned.
  data = *openData;
  InitPanel(data);
  if (!btnClaim) return;
  btnClaim->clicked.Add(this, [this] {
    ViewServices::Main().Play(UiSound::Click);
    // Copied to a local before the close, so that the call afterwards does not depend on this
    // view's members.
    std::function<void()> claimed = data.onClaimClick;
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    if (claimed) claimed();
  });
}

engine::Task<void> RaidResult_PopupView_V2::SetupAsync(ViewData) {
  co_await engine::NextFrame();
}

// Looks the rarity up in the static data by item type. Ids that are not found, gears with an empty
// rarity list and types without a case here all come out as SSR.
PC::Rarity RaidResult_PopupView_V2::RarityOf(const RewardItem& item) {
  const auto& pool = GameState::CurrentPool();
  switch (item.itemType) {
    case PC::ItemType::Item:
      if (auto found = pool.StaticInventories().find(item.itemId); found != pool.StaticInventories().end()) {
        return found->second->rarity;
      }
      return PC::Rarity::SSR;
    case PC::ItemType::Gear: {
      // Reward lines name a gear together with its type, while the static table is keyed by the
      // bare gear id, so the type is taken off first.
      auto found = pool.StaticGears().find(GearUtils::GetGearIdFromGearIdWithType(item.itemId));
      if (found != pool.StaticGears().end() && !found->second->rarity.empty()) return found->second->rarity.front();
      return PC::Rarity::SSR;
    }
    case PC::ItemType::Mythos:
      if (auto found = pool.StaticMythoses().find(item.itemId); found != pool.StaticMythoses().end()) {
        return found->second->rarity;
      }
      return PC::Rarity::SSR;
    default:
      return PC::Rarity::SSR;
  }
}

std::vector<RaidResult_PopupView_V2::StackedCell> RaidResult_PopupView_V2::StackedCells(
    const RaidDungeonResponse& reply) {
  // Runs are flattened before stacking, so equal items add up across runs: two runs that each gave
  // 3 of an item make one cell of 6. Reward cells come before gear cells.
  std::vector<RewardItem> rewards;
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gears;
  if (reply.raidReward) {
    for (const auto& run : *reply.raidReward) {
      // Either list may be absent from a run, and each is tested on its own.
      if (run.reward) rewards.insert(rewards.end(), run.reward->begin(), run.reward->end());
      if (run.gear) gears.insert(gears.end(), run.gear->begin(), run.gear->end());
    }
  }
  std::vector<StackedCell> cells;
  for (const auto& item : GeneralUtils::StackRewardItems(rewards)) cells.push_back({item, RarityOf(item)});
  for (const auto& item : GeneralUtils::StackGears(gears)) cells.push_back({item, RarityOf(item)});
  return cells;
}

void RaidResult_PopupView_V2::InitPanel(RaidResult_PopupView_V2_data& openData) {
  // A plain reward list shows as one more run of the reply.
  if (!openData.rewards.empty()) {
    // A plain list can arrive without any reply, so the reply and its run list are created on
    // demand.
    if (!openData.raidDungeonResponse) openData.raidDungeonResponse = std::make_shared<RaidDungeonResponse>();
    if (!openData.raidDungeonResponse->raidReward) openData.raidDungeonResponse->raidReward.emplace();
    RaidDungeonResponse::RaidReward plain;
    plain.reward = openData.rewards;
    openData.raidDungeonResponse->raidReward->push_back(std::move(plain));
  }
  const auto& reply = openData.raidDungeonResponse;
  if (isSinglePanel) {
    if (multiPanelContentGroup) multiPanelContentGroup->SetActive(false);
    if (singlePanelContentGroup) singlePanelContentGroup->SetActive(true);
    // Checked after the groups are switched, so an empty reply still shows the single panel, just
    // without cells.
    if (!reply || !reply->raidReward || reply->raidReward->empty()) return;
    const auto shape = engine::Template::Find(bigRewardItemWithRarityTemplate);
    if (!shape || !rewardItemHolder) return;
    for (const StackedCell& cell : StackedCells(*reply)) {
      engine::Node* made = shape->Instantiate(rewardItemHolder.Get());
      auto* item = made ? made->GetComponent<RewardItemController>() : nullptr;
      if (!item) continue;
      made->SetActive(true);
      item->InitRewardItem(cell.item.itemId, cell.item.itemType, cell.rarity);
      // The InitRewardItem overload used here takes a rarity and no amount, so the amount is set
      // separately.
      item->SetAmoung(cell.item.amount);
    }
    return;
  }
  if (multiPanelContentGroup) multiPanelContentGroup->SetActive(true);
  if (singlePanelContentGroup) singlePanelContentGroup->SetActive(false);
  std::vector<RaidResultScrollView::RaidResultScrollViewData> rows;
  if (reply && reply->raidReward) {
    for (const auto& run : *reply->raidReward) {
      RaidResultScrollView::RaidResultScrollViewData row;
      // The rows hold their own copies of the reward lists, so the reply keeps its contents.
      if (run.reward) row.rewardItems = *run.reward;
      if (run.gear) row.gears = *run.gear;
      rows.push_back(std::move(row));
    }
  }
  // Without a reply the list is still updated, with no rows.
  if (raidResultScrollView) raidResultScrollView->UpdateData(std::move(rows));
}
