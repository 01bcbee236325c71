// The rewards-got popup (2006): what the player has just received, equal items added up, and a claim button
// that closes it and then runs the opener's follow-up. The mailbox, the quests, the login bonus and the dispatch
// board show their rewards through `ShowRewards`.
#pragma once

#include <vector>

#include "core/constants/RewardItem.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
}

class RaidResult_PopupView_V2 : public AnimationView {
 public:
  struct RaidResult_PopupView_V2_data {
    std::vector<Ulmar::Korvex::RewardItem> rewards;
    Action onClaimClick;
  };

  engine::Ref<engine::Node> rewardItemHolder;
  engine::Ref<engine::ui::Button> btnClaim;
  // The address of one cell's template (it carries a RewardItemController).
  std::string bigRewardItemWithRarityTemplate;

  void Setup(ViewData obj = {}) override;
  void InitPanel(const RaidResult_PopupView_V2_data& data);

  DESCRIBE(RaidResult_PopupView_V2, AnimationView, rewardItemHolder, btnClaim, bigRewardItemWithRarityTemplate)
  VIEW_INFO(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, "around/RaidResult_PopupView_V2")
};

// Opens the rewards popup with `rewards`; the task ends once the popup has opened. `onClaim` runs after its
// claim button has closed it.
engine::Task<void> ShowRewards(std::vector<Ulmar::Korvex::RewardItem> rewards, Action onClaim = {});
