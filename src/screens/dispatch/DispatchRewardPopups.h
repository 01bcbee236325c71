// The first generation's dispatch reward popups: a success (view 30) and a great success (view 31). Each shows
// the rewards of a finished mission as a row of first-generation reward icons and one confirm; while its
// show animation plays forward it sounds "GetReward" and bursts the "VFX_getItem" effect.
#pragma once

#include <vector>

#include "platform/scene/Call.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

class ButtonEx;

class DispatchRewardPopup : public AnimationView {
 public:
  static constexpr const char* kGetItemEffect = "VFX/UIVFX/VFX_getItem";

  std::string rewardItemTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<engine::Node> rewardItemsParent;
  engine::Ref<ButtonEx> confirmBtn;
  engine::Ref<engine::Node> getVFXParent;

  // The data is a list of first-generation reward lines.
  void Setup(ViewData obj = {}) override;
  // Called by the show animation; acts only while it plays forward.
  void PlayItemGetVFX();
  const std::vector<RewardData>& rewards() const { return rewards_; }

  DESCRIBE(DispatchRewardPopup, AnimationView, rewardItemTemplate, rewardItemsParent, confirmBtn, getVFXParent)
  OPERATIONS(DispatchRewardPopup, PlayItemGetVFX)

 private:
  std::vector<RewardData> rewards_;
};

class DispatchRewardSuccessPopup : public DispatchRewardPopup {
  DESCRIBE(DispatchRewardSuccessPopup, DispatchRewardPopup)
  VIEW_INFO(DispatchRewardSuccessPopup, ViewIdentifier::DispatchRewardSuccess_Popup, "DispatchRewardSuccess_Popup")
};

class DispatchRewardGreatSuccessPopup : public DispatchRewardPopup {
  DESCRIBE(DispatchRewardGreatSuccessPopup, DispatchRewardPopup)
  VIEW_INFO(DispatchRewardGreatSuccessPopup, ViewIdentifier::DispatchRewardGreatSuccess_Popup,
            "DispatchRewardGreatSuccess_Popup")
};
