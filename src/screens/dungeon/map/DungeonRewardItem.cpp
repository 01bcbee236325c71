/*
 * Fills one reward cell and switches its claimed look. `Setup` stores the rewards and the handler
 * that `OnTouch` reads later, so it has to run before touches mean anything. The claimed state is
 * separate: `Setup` leaves it alone, and the panel sets it through `SetIsClaimed`.
 */
#include "screens/dungeon/map/DungeonRewardItem.h"

#include <string>

#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/items/RewardPreviewDialog.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/widgets/ButtonEx.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

const engine::Color kClaimedGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int kBoxItemId = -1;
constexpr int kNoQuantity = -1;

// A part the template left unbound is skipped. The whole node is switched, so whatever hangs under
// the part goes with it.
void Show(engine::Component* part, bool shown) {
  if (part) part->GetNode()->SetActive(shown);
}

}  // namespace

void DungeonRewardItem::Setup(std::vector<RewardData> rewards, int stage, std::function<void()> callback) {
  rewardData = std::move(rewards);
  if (auto* icon = rewardItemIconObj.Get()) {
    // Set up as received, with the received mark not shown: the cell's own tick tells a claim.
    constexpr bool received = true, showReceived = false, canShowInfo = true, infoBlocking = true, infoButton = true;
    // Two or more rewards share the box icon, which carries no quantity; a single one shows
    // itself. An empty list leaves the icon as it was.
    if (rewardData.size() >= 2) {
      icon->Setup(PC::ItemType::Box, kBoxItemId, received, kNoQuantity, showReceived, canShowInfo, infoBlocking,
                  infoButton);
    } else if (rewardData.size() == 1) {
      icon->Setup(rewardData.front(), received, showReceived, canShowInfo, infoBlocking, infoButton);
    }
    // An icon without an item description of its own is part of the cell: its touch is the cell's.
    if (icon->button && !icon->HasInfoAction()) icon->button->Setup([this] { OnTouch(); });
  }
  if (stageText) stageText->SetText(std::to_string(stage));
  clickCallback = std::move(callback);
}

void DungeonRewardItem::SetIsClaimed(bool setAsClaim) {
  // There is no early return for a cell already unclaimed, so this also hides a tick or bar the
  // template starts with.
  if (!setAsClaim) {
    Show(tickIcon.Get(), false);
    Show(fillBar.Get(), false);
    IsClaimed = false;
    return;
  }
  if (IsClaimed) return;
  if (rewardIcon) rewardIcon->color = kClaimedGrey;
  if (quantityText) quantityText->color = kClaimedGrey;
  Show(tickIcon.Get(), true);
  Show(fillBar.Get(), true);
  IsClaimed = true;
}

void DungeonRewardItem::OnTouch() {
  // A handler replaces the preview entirely, and the map's touches are then left as they are.
  if (clickCallback) {
    clickCallback();
    return;
  }
  auto* maps = Map::DungeonMapManager::instance();
  if (!maps || !maps->mapView) return;
  maps->mapView->ToogleCollider(false);
  legacy::RewardPreviewDialog::CreateDialog(rewardData);
}

DEFINE_DESCRIPTION(DungeonRewardItem)
