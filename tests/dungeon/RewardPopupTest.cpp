// The stage reward popup: first-time groups marked claimed by their star, the blocks hidden when empty.
#include "DungeonHarness.h"
#include "screens/dungeon/Reward_PopupView_V2.h"

namespace screenstest {
namespace {

class RewardPopupTest : public DungeonTest {
 protected:
  Reward_PopupView_V2* Open(const std::string& id) {
    return OpenPopup<Reward_PopupView_V2>(ViewIdentifier::Reward_PopupView_V2, id);
  }
  static std::vector<RewardItemController*> Cells(engine::Node* container) {
    return container->GetComponentsInChildren<RewardItemController>();
  }
};

TEST_F(RewardPopupTest, OneTimeGroupsAreClaimedByTheirStar) {
  // M1101 pays a first-clear group (star 0) and one group per star; a win with all stars claims them all.
  Reward_PopupView_V2* popup = Open("M1101");
  ASSERT_NE(popup, nullptr);
  auto first = Cells(popup->firstTimeRewardContainer.Get());
  ASSERT_EQ(first.size(), 6u);
  for (auto* cell : first) EXPECT_FALSE(cell->imgClaimed->GetNode()->ActiveSelf());
  EXPECT_TRUE(popup->generalTmp->ActiveSelf());
  ViewController::ClosePopupView(ViewIdentifier::Reward_PopupView_V2);
  StepSeconds(0.6);

  Win("M1101");
  popup = Open("M1101");
  ASSERT_NE(popup, nullptr);
  for (auto* cell : Cells(popup->firstTimeRewardContainer.Get()))
    EXPECT_TRUE(cell->imgClaimed->GetNode()->ActiveSelf());
  for (auto* cell : Cells(popup->generalRewardContainer.Get())) EXPECT_FALSE(cell->imgClaimed->GetNode()->ActiveSelf());
}

TEST_F(RewardPopupTest, EmptyBlocksHideAndAnUnknownStageFillsNothing) {
  // A maze level pays only on every clear.
  Reward_PopupView_V2* popup = Open("MZ1101");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->firstTimeTmp->ActiveSelf());
  EXPECT_TRUE(popup->generalTmp->ActiveSelf());
  ViewController::ClosePopupView(ViewIdentifier::Reward_PopupView_V2);
  StepSeconds(0.6);
  popup = Open("NO_SUCH_STAGE");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Cells(popup->firstTimeRewardContainer.Get()).empty());
  EXPECT_TRUE(Cells(popup->generalRewardContainer.Get()).empty());
}

using RewardPicture = DungeonPicture;

TEST_P(RewardPicture, StageRewards) {
  Win("M1101");
  ASSERT_NE(OpenPopup<Reward_PopupView_V2>(ViewIdentifier::Reward_PopupView_V2, std::string("M1102")), nullptr);
  StepSeconds(0.5);
  Shot("stage-rewards");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
