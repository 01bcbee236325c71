// The reward cell of the first-generation dungeon panels: the rewards of one stage number, shown as the one
// reward's icon or as a box for several, the stage number, and a claimed look (greyed icon, tick, fill bar).
// A touch runs the panel's handler when it gave one, else opens the reward preview with the cell's rewards
// while the node map behind takes no touches. The panel says whether the rewards are claimed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui
namespace legacy {
class RewardItemIconObj;
}

class DungeonRewardItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Label> quantityText;
  engine::Ref<legacy::RewardItemIconObj> rewardItemIconObj;
  engine::Ref<engine::ui::Label> stageText;
  engine::Ref<engine::ui::Image> tickIcon;
  engine::Ref<engine::ui::Image> backImg;
  engine::Ref<engine::ui::Image> fillBar;
  std::vector<RewardData> rewardData;
  std::function<void()> clickCallback;

  // Writing it changes nothing on screen; `SetIsClaimed` does.
  bool IsClaimed = false;

  void Setup(std::vector<RewardData> rewards, int stage, std::function<void()> callback);
  void SetIsClaimed(bool setAsClaim);
  void OnTouch();

  DESCRIBE(DungeonRewardItem, engine::Component, rewardIcon, quantityText, rewardItemIconObj, stageText, tickIcon,
           backImg, fillBar)
  OPERATIONS(DungeonRewardItem, OnTouch)
};
