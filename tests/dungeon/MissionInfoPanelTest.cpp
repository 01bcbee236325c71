// The mission info panel over the shipped story stages: numbers, goals with their marks, rewards by group,
// the raid group's three states, playback, and the deploy of battle and story-only stages.
#include "DungeonHarness.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/MissionInfoPanel.h"
#include "screens/story/StoryDialog_View_V2.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Panel = MissionInfoPanelController;
using Completed = Ulmar::Korvex::PlayfabPlayer::DungeonCompleted;

TEST(MissionInfoPanelNumbers, EpisodeAndStageArePaddedToTwo) {
  EXPECT_EQ(Panel::EpisodeStage("1", "12"), "01-12");
  EXPECT_EQ(Panel::EpisodeStage("10", "2"), "10-02");
}

class MissionInfoPanelTest : public DungeonTest {
 protected:
  Panel* Make() {
    auto shape = engine::Template::Find("views/dungeon/MissionInfoPanel");
    if (!shape) return nullptr;
    return shape->Instantiate(root)->GetComponent<Panel>();
  }
  // The player's record of a stage, in the client's copy only.
  Completed& Record(const std::string& dungeonId) {
    auto record = std::make_shared<Completed>();
    record->dungeonId = dungeonId;
    Player().DungeonCompleteds().insert_or_assign(dungeonId, record);
    return *record;
  }
  static size_t Cells(engine::Node* holder) { return holder->Children().size(); }
};

TEST_F(MissionInfoPanelTest, GoalsFollowTheStarsClaimedAndTheFirstThreeShow) {
  Panel* panel = Make();
  ASSERT_NE(panel, nullptr);
  Record("M1101").twoStarOneTimeRewarded = true;
  auto& stage = *client->StaticDataPool().StaticDungeons().at("M1101");
  stage.achievement.push_back({"DA00002", {}});
  panel->ShowInfoPanel("M1101");
  StepSeconds(0.1);
  EXPECT_TRUE(panel->goInfoPanel->ActiveSelf());
  EXPECT_EQ(panel->txtEpisodeStage->Text(), "01-01");
  EXPECT_EQ(panel->txtRecommendLv->Text(), "Recommended level 1");
  EXPECT_EQ(panel->i2LocStageTitle->Term(), "ChapterStageTitle/ChapterStage_1_1_1");
  EXPECT_EQ(panel->imgAchieved1->sprite, panel->sAchievementToDo);
  EXPECT_EQ(panel->imgAchieved2->sprite, panel->sAchievementCompleted);
  EXPECT_EQ(panel->imgAchieved3->sprite, panel->sAchievementToDo);
  // An achieved goal's text turns white; the others keep theirs.
  EXPECT_EQ(panel->txtAchievement2->color, engine::Color::White());
  EXPECT_NE(panel->txtAchievement1->color, engine::Color::White());
  EXPECT_EQ(panel->i2LocAchievement3->Term(), "ChapterStageAchievement/DA30001");
  // One-time groups go to the first-clear row, the two-star one claimed.
  ASSERT_FALSE(panel->rewardItemControllers.empty());
  EXPECT_GT(Cells(panel->firstClearRewardScrollViewContent.Get()), 0u);
  EXPECT_GT(Cells(panel->normalClearRewardScrollViewContent.Get()), 0u);
  const auto& groups = stage.dungeonReward;
  size_t cell = 0;
  for (const auto& group : groups) {
    if (group.type != PC::DungeonRewardType::OneTime) {
      cell += group.reward.size();
      continue;
    }
    for (size_t i = 0; i < group.reward.size(); ++i, ++cell) {
      EXPECT_EQ(panel->rewardItemControllers[cell]->imgClaimed->GetNode()->ActiveSelf(), group.star == 2) << group.star;
    }
  }
  // The intel button opens the intel popup on the stage, with the replay since the stage has a story.
  panel->stageIntalButton->Press();
  StepSeconds(0.6);
  auto* intel =
      ViewController::GetPopupView<MissionDungeonInfo_PopupView_V2>(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
  ASSERT_NE(intel, nullptr);
  EXPECT_EQ(intel->missionDungoneInfoData.dungeonStaticData->dungeonId, "M1101");
  EXPECT_TRUE(intel->missionDungoneInfoData.showStoryBtn);
  // A battle stage with a story, completed, offers its replay.
  EXPECT_TRUE(panel->btnPlayback->GetNode()->ActiveSelf());
}

TEST_F(MissionInfoPanelTest, RaidGroupRewardGroupsAndAClosedPanelShownAgain) {
  Panel* panel = Make();
  ASSERT_NE(panel, nullptr);
  // Not completed but raidable: shown, not interactable.
  panel->ShowInfoPanel("M1102");
  EXPECT_TRUE(panel->goRaid->ActiveSelf());
  EXPECT_FALSE(panel->cgRaid->interactable);
  EXPECT_FALSE(panel->btnPlayback->GetNode()->ActiveSelf());
  Record("M1102");
  panel->goInfoPanel->SetActive(false);
  panel->ShowInfoPanel("M1102");
  EXPECT_TRUE(panel->goInfoPanel->ActiveSelf());
  EXPECT_TRUE(panel->cgRaid->interactable);
  EXPECT_EQ(panel->txtRaidCost->Text(), "8");
  // A stage that cannot be raided hides the group; one without rewards hides them, the next shows them again.
  auto& story = *client->StaticDataPool().StaticDungeons().at("M1103");
  story.dungeonReward.clear();
  panel->ShowInfoPanel("M1103");
  EXPECT_FALSE(panel->goRaid->ActiveSelf());
  EXPECT_FALSE(panel->goRewardGroup->ActiveSelf());
  EXPECT_FALSE(panel->goAchievementGroup->ActiveSelf());
  EXPECT_TRUE(panel->rewardItemControllers.empty());
  panel->ShowInfoPanel("M1102");
  EXPECT_TRUE(panel->goRewardGroup->ActiveSelf());
  panel->btnCloseInfoPanel->Press();
  EXPECT_FALSE(panel->goInfoPanel->ActiveSelf());
}

// A one-time group of a star the stage cannot earn shows its items unclaimed after the clear, as before it,
// rather than as blank cells.
TEST_F(MissionInfoPanelTest, AOneTimeGroupOfAnUnknownStarShowsItsItemsUnclaimed) {
  auto& stage = *client->StaticDataPool().StaticDungeons().at("M1102");
  auto odd = std::find_if(stage.dungeonReward.begin(), stage.dungeonReward.end(),
                          [](const auto& group) { return group.type == PC::DungeonRewardType::OneTime; });
  ASSERT_NE(odd, stage.dungeonReward.end());
  odd->star = 5;
  Completed& record = Record("M1102");
  record.normalOneTimeRewarded = record.oneStarOneTimeRewarded = record.twoStarOneTimeRewarded =
      record.threeStarOneTimeRewarded = true;
  Panel* panel = Make();
  ASSERT_NE(panel, nullptr);
  panel->ShowInfoPanel("M1102");
  size_t cell = 0;
  for (auto group = stage.dungeonReward.begin(); group != odd; ++group) cell += group->reward.size();
  ASSERT_LE(cell + odd->reward.size(), panel->rewardItemControllers.size());
  for (const auto& line : odd->reward) {
    auto& shown = panel->rewardItemControllers[cell++];
    EXPECT_EQ(shown->itemId, line.itemId);
    EXPECT_FALSE(shown->imgClaimed->GetNode()->ActiveSelf());
  }
}

TEST_F(MissionInfoPanelTest, ABattleStageDeploysToTeamFormationAndThePanelStays) {
  Panel* panel = Make();
  ASSERT_NE(panel, nullptr);
  panel->ShowInfoPanel("M1101");
  panel->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2); }));
  EXPECT_TRUE(panel->goInfoPanel->ActiveSelf());
}

TEST_F(MissionInfoPanelTest, AStoryOnlyStagePlaysItsStoryAndItsFirstPlayIsFinishedAtTheEnd) {
  Win("M1101");
  Win("M1102");
  Panel* panel = Make();
  ASSERT_NE(panel, nullptr);
  // Only an after-battle entry: that is the one played.
  auto& story = *client->StaticDataPool().StaticDungeons().at("M1103");
  story.dungeonStory.front().storyType = PC::StoryType::AfterBattle;
  panel->ShowInfoPanel("M1103");
  EXPECT_TRUE(panel->isStoryOnly);
  EXPECT_FALSE(panel->btnPlayback->GetNode()->ActiveSelf());
  panel->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::StoryDialog_View_V2); }));
  // The entry was made at the backend; the story's end finishes the stage and shows the result.
  ASSERT_TRUE(Player().curDungeon);
  EXPECT_EQ(Player().curDungeon->dungeonId, "M1103");
  auto* view = ViewController::GetStaticView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->stroyViewData.onStoryEnd);
  view->stroyViewData.onStoryEnd();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::BattleResult_View_V2); }));
  EXPECT_TRUE(Player().DungeonCompleteds().contains("M1103"));
  EXPECT_FALSE(loading->isShowing());
}

using MissionInfoPanelPicture = DungeonPicture;

TEST_P(MissionInfoPanelPicture, Panel) {
  Win("M1101");
  auto* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  auto shape = engine::Template::Find("views/dungeon/MissionInfoPanel");
  ASSERT_TRUE(shape);
  auto* panel = shape->Instantiate(root)->GetComponent<Panel>();
  panel->ShowInfoPanel("M1101");
  StepSeconds(0.5);
  Shot("mission-info-panel");
  // The panel stands under the page's top bar, so the currencies stay in sight beside it.
  engine::Node* currency = hub->GetNode()->Find("Frame/TopBar/Resin");
  ASSERT_NE(currency, nullptr);
  const auto body = engine::ui::RectOf(panel->GetNode()->Find("Body"))->WorldCorners();
  const auto chip = engine::ui::RectOf(currency)->WorldCorners();
  EXPECT_LE(body[1].y, chip[0].y);
  // Each word of how often a reward drops ("Sometimes" the longest) is drawn at its full size, inside its cell.
  int words = 0;
  for (const auto& cell : panel->rewardItemControllers) {
    if (!cell->goDropRate || !cell->goDropRate->ActiveInHierarchy()) continue;
    ASSERT_NE(cell->i2LocDropRate, nullptr);
    auto* word = cell->i2LocDropRate->GetNode()->GetComponent<engine::ui::Label>();
    ASSERT_NE(word, nullptr);
    EXPECT_GE(word->FontSize(), word->maxSize) << word->Text();
    const auto strip = engine::ui::RectOf(cell->goDropRate.Get())->WorldCorners();
    const auto frame = engine::ui::RectOf(cell->GetNode())->WorldCorners();
    EXPECT_GE(strip[0].x, frame[0].x) << word->Text();
    EXPECT_LE(strip[2].x, frame[2].x) << word->Text();
    ++words;
  }
  EXPECT_GT(words, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionInfoPanelPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
