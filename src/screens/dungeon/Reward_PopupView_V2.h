// The stage reward popup: a stage's first-time rewards, each group marked claimed from the player's record,
// and its rewards of every clear. Holding a reward shows what the item is.
#pragma once

#include <string>

#include "core/constants/RewardItem.h"
#include "views/framework/View.h"

class RewardItemController;

class Reward_PopupView_V2 : public View {
 public:
  std::string rewardItemTemple;
  engine::Ref<engine::Node> firstTimeTmp, firstTimeRewardContainer, generalTmp, generalRewardContainer;

  void Setup(ViewData obj) override;
  void BackButtonClick() override;
  void ShowRewardInfo(RewardItemController* cell);
  void CloseRewardInfo(RewardItemController* cell);

  DESCRIBE(Reward_PopupView_V2, View, rewardItemTemple, firstTimeTmp, firstTimeRewardContainer, generalTmp,
           generalRewardContainer)
  VIEW_INFO(Reward_PopupView_V2, ViewIdentifier::Reward_PopupView_V2, "Reward_PopupView_V2")

 private:
  void AddCell(engine::Node* container, const Ulmar::Korvex::RewardItem& item, bool claimed);
};
