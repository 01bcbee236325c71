// The maze stage page over the shipped mazes: one row per level of a wing, selection, raid state, the rewards
// of each row with their claimed marks, and the wing header's weekday schedule.
#include "DungeonHarness.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "screens/missions/MissionMazeStage.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Page = Mission_Maze_Stage_View_V2;
using Header = MissionMazeGroupItemController;

class MazeStageTest : public DungeonTest {
 protected:
  Page* Open(const std::string& subGroup = "1") {
    auto* page = OpenStatic<Page>(ViewIdentifier::Mission_Maze_Stage_View_V2,
                                  Page::Mission_Maze_Stage_View_V2_Data{"1", subGroup});
    StepSeconds(0.5);
    return page;
  }
  static std::string Box(Page* page, size_t row) { return page->missionMazeStageItemControllers[row]->imgBox->sprite; }
};

TEST_F(MazeStageTest, OneRowPerLevelTheFirstSelectedAndRaidOnlyOnceCleared) {
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  auto& rows = page->missionMazeStageItemControllers;
  // Three floors, each in three difficulties.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0]->dungeonStaticData->dungeonId, "MZ1101");
  EXPECT_EQ(rows[2]->dungeonStaticData->dungeonId, "MZ1103");
  EXPECT_EQ(rows[3]->dungeonStaticData->dungeonId, "MZ1121");
  EXPECT_EQ(rows[0]->txtSetName->Text(), "Sword Wing · Outer Gate");
  EXPECT_EQ(rows[3]->txtSetName->Text(), "Sword Wing · Inner Hall");
  EXPECT_EQ(rows[1]->txtRecommendedLv->Text(), "Recommended level 25");
  // The three difficulties of a stage share its name.
  EXPECT_EQ(rows[1]->txtSetName->Text(), rows[0]->txtSetName->Text());
  EXPECT_EQ(page->currentStage.Get(), rows[0].Get());
  EXPECT_EQ(rows[0]->imgBackground->sprite, rows[0]->sSelected);
  EXPECT_EQ(rows[1]->imgBackground->sprite, rows[1]->sNotSelected);
  EXPECT_EQ(page->missionMazeGroupItemController->txtCurrent->Text(), "Open");
  EXPECT_TRUE(page->missionMazeGroupItemController->IsOpenLook());
  EXPECT_FALSE(page->missionMazeGroupItemController->btnMazeGroupItem->interactable);
  // Nothing is cleared yet: no raid.
  EXPECT_FALSE(page->cgRaid->interactable);
  EXPECT_FLOAT_EQ(page->cgRaid->alpha, 0.5f);
  EXPECT_EQ(Box(page, 0), rows[0]->sBox);

  // A clear of the first level, from anywhere, marks its row; the raid follows the selection.
  ClearChapterOne();
  Win("MZ1101");
  StepSeconds(0.2);
  EXPECT_EQ(Box(page, 0), rows[0]->sCompleted);
  EXPECT_EQ(Box(page, 1), rows[1]->sBox);
  rows[1]->btnMazeStageItem->Press();
  StepSeconds(0.1);
  EXPECT_EQ(page->currentStage.Get(), rows[1].Get());
  EXPECT_EQ(rows[0]->imgBackground->sprite, rows[0]->sNotSelected);
  EXPECT_FALSE(page->cgRaid->interactable);
  rows[0]->btnMazeStageItem->Press();
  StepSeconds(0.1);
  EXPECT_TRUE(page->cgRaid->interactable);
  EXPECT_EQ(page->txtRaidCost->Text(), "10");

  // Raid opens the raid popup for the selected level; deploy opens team formation.
  page->btnRaid->Press();
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
  ViewController::CloseAllPopUpView();
  StepSeconds(0.4);
  page->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2); }));
}

TEST_F(MazeStageTest, RecommendedLevelZeroReadsOneAndMissingDataGoesToTheLobby) {
  auto& floor = gameData->mazeDict.at("1")->mazeSubGroupDict.at("2")->stageDict.begin()->second;
  ASSERT_FALSE(floor.empty());
  floor.front()->dungeonData->recommendedLv = 0;
  Page* page = Open("2");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->missionMazeStageItemControllers.front()->txtRecommendedLv->Text(), "Recommended level 1");
  ViewController::CloseStaticView(ViewIdentifier::Mission_Maze_Stage_View_V2);
  StepSeconds(0.6);

  (void)ViewController::ShowStaticView(ViewIdentifier::Mission_Maze_Stage_View_V2, std::string("1"));
  ASSERT_TRUE(StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::Lobby_View_V3; }));
}

// The reward area of one row built from a level of our own: one-time groups of every star and a repeatable one.
TEST_F(MazeStageTest, EveryRewardGroupShowsAndOneTimeItemsAreClaimedByTheirStar) {
  auto shape = engine::Template::Find("views/dungeon/MazeStageRow");
  ASSERT_TRUE(shape);
  auto* canvas = root->AddChild("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  auto* row = shape->Instantiate(canvas)->GetComponent<MissionMazeStageItemController>();
  ASSERT_NE(row, nullptr);
  using Level = Ulmar::Korvex::StaticData::DungeonStaticData;
  const auto group = [](PC::DungeonRewardType type, int star, const char* itemId) {
    Level::DungeonReward reward;
    reward.type = type;
    reward.star = star;
    reward.reward = {{itemId, PC::ItemType::Item, 1, {}, {}}};
    return reward;
  };
  const std::vector<Level::DungeonReward> groups = {
      group(PC::DungeonRewardType::OneTime, 0, "I000001"), group(PC::DungeonRewardType::OneTime, 1, "I100001"),
      group(PC::DungeonRewardType::OneTime, 2, "I100002"), group(PC::DungeonRewardType::OneTime, 3, "I100003"),
      group(PC::DungeonRewardType::Repeatable, 0, "I100004")};
  Ulmar::Korvex::PlayfabPlayer::DungeonCompleted record;
  record.normalOneTimeRewarded = true;
  record.oneStarOneTimeRewarded = true;
  for (const auto& reward : groups) row->SetupRewardItem(reward, &record);
  ASSERT_EQ(row->rewardItemControllers.size(), 5u);
  const bool claimed[] = {true, true, false, false, false};
  for (size_t i = 0; i < 5; ++i) {
    auto& cell = row->rewardItemControllers[i];
    // The first-clear group's item is set up like the others, not left blank.
    EXPECT_EQ(cell->itemId, groups[i].reward.front().itemId) << i;
    EXPECT_EQ(cell->imgClaimed->GetNode()->ActiveSelf(), claimed[i]) << i;
  }
}

// The header's state at given times of the week, GMT+8: 2026-12-28 is a Monday.
TEST_F(MazeStageTest, TheHeaderFollowsTheWeekdayWindow) {
  Page* page = Open();
  ASSERT_NE(page, nullptr);
  Header* header = page->missionMazeGroupItemController.Get();
  constexpr int64_t kMonday0500 = 1798405200, kMonday2300 = 1798470000, kMonday0459 = 1798405140,
                    kTuesday1000 = 1798509600;
  Header::MazeSchedule schedule;
  schedule.weekday = {1};
  struct Case {
    int64_t now;
    bool open;
  };
  for (const Case& c :
       {Case{kMonday0500, true}, Case{kMonday2300, true}, Case{kMonday0459, false}, Case{kTuesday1000, false}}) {
    header->InitItemAt("1", "1", schedule, nullptr, c.now);
    EXPECT_EQ(header->IsOpenLook(), c.open) << c.now;
    EXPECT_EQ(header->goInactiveBg->ActiveSelf(), !c.open) << c.now;
    EXPECT_EQ(header->txtCurrent->Text(), c.open ? "Open" : "Closed") << c.now;
    EXPECT_EQ(header->txtRemainTime->Text(), "00:00:00");
  }
  // Every day of the week is open at any time; the same days in another order go through the window.
  schedule.weekday = {0, 1, 2, 3, 4, 5, 6};
  header->InitItemAt("1", "1", schedule, nullptr, kMonday0459);
  EXPECT_TRUE(header->fullWeekEvent);
  EXPECT_TRUE(header->IsOpenLook());
  schedule.weekday = {6, 5, 4, 3, 2, 1, 0};
  header->InitItemAt("1", "1", schedule, nullptr, kTuesday1000);
  EXPECT_FALSE(header->fullWeekEvent);
  EXPECT_TRUE(header->IsOpenLook());
  // A lock wins over forced opening.
  schedule.forceOpen = true;
  schedule.locked = true;
  header->InitItemAt("1", "1", schedule, nullptr, kMonday2300);
  EXPECT_FALSE(header->IsOpenLook());
  EXPECT_TRUE(header->goLocked->ActiveSelf());
  EXPECT_FALSE(header->canvasGroup->interactable);
}

using MazeStagePicture = DungeonPicture;

TEST_P(MazeStagePicture, StagePage) {
  ClearChapterOne();
  Win("MZ1101");
  Win("MZ1121");
  auto* page =
      OpenStatic<Page>(ViewIdentifier::Mission_Maze_Stage_View_V2, Page::Mission_Maze_Stage_View_V2_Data{"1", "1"});
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  Shot("maze-stage");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MazeStagePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
