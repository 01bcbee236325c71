// The stage reward popup: first-time groups marked claimed by their star, the blocks hidden when empty.
#include "DungeonHarness.h"
#include "screens/dungeon/Reward_PopupView_V2.h"
#include "screens/items/InventoryRewardItemController.h"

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
  ASSERT_EQ(first.size(), 7u);  // coins, crystals, experience and a skill manual, then one group per star
  for (auto* cell : first) {
    EXPECT_NE(dynamic_cast<InventoryRewardItemController*>(cell), nullptr) << "not the inventory-style cell";
    EXPECT_FALSE(cell->imgClaimed->GetNode()->ActiveSelf());
  }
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

// The window is as tall as its two blocks: the every-clear row ends the window's side margin above its foot,
// with no band under it, and each block's row stands inside the window under the block's caption.
TEST_P(RewardPicture, StageRewards) {
  Win("M1101");
  auto* popup = OpenPopup<Reward_PopupView_V2>(ViewIdentifier::Reward_PopupView_V2, std::string("M1102"));
  ASSERT_NE(popup, nullptr);
  StepSeconds(0.5);
  Shot("stage-rewards");
  const auto window = engine::ui::RectOf(popup->node().Find("Frame/Window"))->WorldCorners();
  const auto first = engine::ui::RectOf(popup->firstTimeRewardContainer.Get())->WorldCorners();
  const auto general = engine::ui::RectOf(popup->generalRewardContainer.Get())->WorldCorners();
  const auto caption = engine::ui::RectOf(popup->generalTmp->Find("Caption"))->WorldCorners();
  const float scale = (window[2].x - window[0].x) / 1120;
  EXPECT_GT(first[0].y, caption[2].y) << "the first-time row runs into the every-clear caption";
  EXPECT_GE(general[0].y - window[0].y, 40 * scale);
  EXPECT_LE(general[0].y - window[0].y, 72 * scale) << "a band under the every-clear row";
  for (const auto& corners : {first, general}) {
    EXPECT_GE(corners[0].x, window[0].x);
    EXPECT_LE(corners[2].x, window[2].x);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RewardPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
