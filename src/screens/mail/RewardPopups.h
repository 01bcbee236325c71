// The rewards-got popup (2006): what the player has just received, and a claim button that closes it and then
// runs the opener's follow-up. A raid's reply holds one reward list and one gear list per run; the template picks
// the layout: one stacked panel with equal items added up over every run (`isSinglePanel`, the default), or one
// row per run. A plain reward list shows as one more run. The mailbox, the quests, the login bonus and the
// dispatch board show their rewards through `ShowRewards`.
#pragma once

#include <memory>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class ScrollArea;
}  // namespace engine::ui
namespace Ulmar::Korvex {
class RaidDungeonResponse;
}
class RaidResultScrollView;

class RaidResult_PopupView_V2 : public View {
 public:
  struct RaidResult_PopupView_V2_data {
    std::vector<Ulmar::Korvex::RewardItem> rewards;
    Action onClaimClick;
    // A raid's reply; may be absent.
    std::shared_ptr<Ulmar::Korvex::RaidDungeonResponse> raidDungeonResponse;
  };

  bool isSinglePanel = true;
  engine::Ref<engine::Node> multiPanelContentGroup;
  engine::Ref<RaidResultScrollView> raidResultScrollView;
  engine::Ref<engine::Node> singlePanelContentGroup;
  engine::Ref<engine::Node> rewardItemHolder;
  engine::Ref<engine::ui::ScrollArea> svRewardItemHolder;
  engine::Ref<engine::ui::Button> btnClaim;
  // The address of one cell's template (it carries a RewardItemController).
  std::string bigRewardItemWithRarityTemplate;

  void Setup(ViewData obj = {}) override;
  engine::Task<void> SetupAsync(ViewData obj) override;
  void InitPanel(const RaidResult_PopupView_V2_data& data);
  // The rarity a stacked cell is drawn with: the item's, the gear's or the mythos's own, SSR for the rest.
  static Ulmar::Korvex::PlayfabConstants::Rarity CellRarity(const std::string& itemId,
                                                            Ulmar::Korvex::PlayfabConstants::ItemType itemType);

  DESCRIBE(RaidResult_PopupView_V2, View, isSinglePanel, multiPanelContentGroup, raidResultScrollView,
           singlePanelContentGroup, rewardItemHolder, svRewardItemHolder, btnClaim, bigRewardItemWithRarityTemplate)
  VIEW_INFO(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, "RaidResult_PopupView_V2")
};

// Opens the rewards popup with `rewards`; the task ends once the popup has opened. `onClaim` runs after its
// claim button has closed it.
engine::Task<void> ShowRewards(std::vector<Ulmar::Korvex::RewardItem> rewards, Action onClaim = {});
