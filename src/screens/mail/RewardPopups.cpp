/*
 * Shows won rewards in a popup, either as one row per run or as a single grid of stacked cells.
 * Setup checks the payload, has InitPanel bring plain lists and raid replies into one list of runs
 * and draw it, and then wires the claim button. ShowRewards is the short way in for callers that
 * have just a list of rewards and an action to run on claim.
 */
#include "screens/mail/RewardPopups.h"

#include "backend/records/BackendRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/dungeon/RaidResultRows.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

void RaidResult_PopupView_V2::Setup(ViewData obj) {
  View::Setup(obj);
  // The pointer form of any_cast gives null for an empty or differently typed payload instead of
  // throwing, so a wrong opening ends in a log line and a closed popup.
  const auto* data = std::any_cast<RaidResult_PopupView_V2_data>(&obj);
  if (!data) {
    DebugUtils::Log("The rewards popup was opened without its rewards.", "Rewards");
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    return;
  }
  InitPanel(*data);
  if (!btnClaim) return;
  // Copied because data points into obj, which ends with this method, while the click comes later.
  const Action onClaim = data->onClaimClick;
  SetClick(*btnClaim, this, UiSound::Click, [onClaim] {
    // The popup is told to close before the caller's action runs, so an action that opens another
    // view does so after this one. An empty action is allowed; the button then just closes.
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    if (onClaim) onClaim();
  });
}

engine::Task<void> RaidResult_PopupView_V2::SetupAsync(ViewData) {
  // The payload is not needed here, since Setup does the filling; this step just waits for one
  // frame.
  co_await engine::NextFrame();
}

PC::Rarity RaidResult_PopupView_V2::CellRarity(const std::string& itemId, PC::ItemType itemType) {
  // Looks the rarity up in the static table of the item's type. Ids that are not found, and types
  // without a case such as Currency, get SSR.
  const auto& pool = GameState::CurrentPool();
  switch (itemType) {
    case PC::ItemType::Item: {
      auto found = pool.StaticInventories().find(itemId);
      return found != pool.StaticInventories().end() ? found->second->rarity : PC::Rarity::SSR;
    }
    case PC::ItemType::Gear: {
      // Gear reward ids carry a type part, so the plain gear id is taken out before the lookup. A
      // gear lists several rarities, and the first one counts.
      auto found = pool.StaticGears().find(GearUtils::GetGearIdFromGearIdWithType(itemId));
      if (found == pool.StaticGears().end() || found->second->rarity.empty()) return PC::Rarity::SSR;
      return found->second->rarity.front();
    }
    case PC::ItemType::Mythos: {
      auto found = pool.StaticMythoses().find(itemId);
      return found != pool.StaticMythoses().end() ? found->second->rarity : PC::Rarity::SSR;
    }
    default:
      return PC::Rarity::SSR;
  }
}

void RaidResult_PopupView_V2::InitPanel(const RaidResult_PopupView_V2_data& data) {
  // A plain list is one more run after the raid's own, appended to the reply passed in (a new one when none was).
  std::shared_ptr<Ulmar::Korvex::RaidDungeonResponse> reply = data.raidDungeonResponse;
  // A reply with two runs and a list of three items becomes three runs, the last holding the three
  // items and no gear. The reply is shared, so its other holders see the added run too.
  if (!data.rewards.empty()) {
    if (!reply) {
      reply = std::make_shared<Ulmar::Korvex::RaidDungeonResponse>();
      reply->raidReward.emplace();
    }
    if (!reply->raidReward) reply->raidReward.emplace();
    Ulmar::Korvex::RaidDungeonResponse::RaidReward plain;
    plain.reward = data.rewards;
    reply->raidReward->push_back(std::move(plain));
  }
  std::vector<Ulmar::Korvex::RaidDungeonResponse::RaidReward> runs;
  // Runs are copied out, and a missing reply or a reply without raid rewards leaves the list
  // empty, so the code below needs no further null checks on it.
  if (reply && reply->raidReward) runs = *reply->raidReward;
  const bool any = reply != nullptr;

  if (!isSinglePanel) {
    if (multiPanelContentGroup) multiPanelContentGroup->SetActive(true);
    if (singlePanelContentGroup) singlePanelContentGroup->SetActive(false);
    std::vector<RaidResultScrollView::RaidResultScrollViewData> rows;
    for (const auto& run : runs) {
      // Rewards and gear are both optional in a run. A run with neither still gives an empty row,
      // which keeps rows and runs one to one and in order.
      RaidResultScrollView::RaidResultScrollViewData row;
      if (run.reward) row.rewardItems = *run.reward;
      if (run.gear) row.gears = *run.gear;
      rows.push_back(std::move(row));
    }
    if (raidResultScrollView) raidResultScrollView->UpdateData(std::move(rows));
    return;
  }

  if (multiPanelContentGroup) multiPanelContentGroup->SetActive(false);
  if (singlePanelContentGroup) singlePanelContentGroup->SetActive(true);
  // With nothing to show, the panel stays open without cells and the claim button still works.
  if (!any || runs.empty()) return;
  std::vector<Ulmar::Korvex::RewardItem> rewards;
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gears;
  // The runs are joined before stacking, so the stacking calls see the lines of all runs together
  // rather than run by run.
  for (const auto& run : runs) {
    if (run.reward) rewards.insert(rewards.end(), run.reward->begin(), run.reward->end());
    if (run.gear) gears.insert(gears.end(), run.gear->begin(), run.gear->end());
  }
  std::vector<Ulmar::Korvex::RewardItem> cells = GeneralUtils::StackRewardItems(rewards);
  // Stacked gears come back as reward lines as well, so one loop can draw both, with the items
  // first and the gear after them.
  for (auto& gear : GeneralUtils::StackGears(gears)) cells.push_back(std::move(gear));
  auto cellTemplate = engine::Template::Find(bigRewardItemWithRarityTemplate);
  // Without the template or the holder no cells are made, but Setup goes on to wire the claim
  // button.
  if (!cellTemplate || !rewardItemHolder) return;
  for (const auto& line : cells) {
    engine::Node* made = cellTemplate->Instantiate(rewardItemHolder.Get());
    auto* cell = made ? made->GetComponent<RewardItemController>() : nullptr;
    if (!cell) continue;
    // Uses this class's own lookup, so the rarity shown here follows the SSR fallback in
    // CellRarity.
    cell->InitRewardItem(line.itemId, line.itemType, CellRarity(line.itemId, line.itemType));
    cell->SetAmoung(line.amount);
  }
}

engine::Task<void> ShowRewards(std::vector<Ulmar::Korvex::RewardItem> rewards, Action onClaim) {
  // No raid reply is passed, so InitPanel makes one and puts the list in as its single run. An
  // empty list leads to no runs at all.
  co_await ViewController::ShowPopupView(
      ViewIdentifier::RaidResult_PopupView_V2,
      RaidResult_PopupView_V2::RaidResult_PopupView_V2_data{std::move(rewards), std::move(onClaim), nullptr});
}

// The sample takes the same path as ShowRewards: three plain lines, no claim action and no raid
// reply.
VIEW_SAMPLE(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, [] {
  using Type = Ulmar::Korvex::PlayfabConstants::ItemType;
  const auto line = [](const char* id, Type type, int32_t amount) {
    Ulmar::Korvex::RewardItem item;
    item.itemId = id;
    item.itemType = type;
    item.amount = amount;
    return item;
  };
  return ViewData(RaidResult_PopupView_V2::RaidResult_PopupView_V2_data{
      {line("CUR00003", Type::Currency, 300), line("CUR00001", Type::Currency, 50000), line("I000001", Type::Item, 5)},
      {},
      nullptr});
})

DEFINE_DESCRIPTION(RaidResult_PopupView_V2)
