// The gear maze panel of the mission hub over the shipped world: choosing a wing, its levels by difficulty,
// the lock that a clear lifts, the entry and raid state, and the back button during the page's opening.
#include "DungeonHarness.h"
#include "PlayedSounds.h"
#include "screens/items/InventoryRewardItemController.h"

namespace screenstest {
namespace {

class MazeTest : public DungeonTest {
 protected:
  MissionMazeController* OpenMaze() {
    Hub* hub = OpenHub();
    if (!hub) return nullptr;
    hub->btnMazeQuest->Press();
    StepSeconds(0.6);
    return hub->missionMazeController->GetNode()->GetComponent<MissionMazeController>();
  }
  MazeLevelRecord Centred(MissionMazeController* maze) {
    if (maze->curDungeonLevelSelect < 0 || maze->curDungeonLevelSelect >= int(maze->curDiffItems.size())) return {};
    return MissionMazeController::RecordOf(maze->curDiffItems[size_t(maze->curDungeonLevelSelect)]);
  }
};

// The difficulty row: one button per key in the given order, labelled by the Roman numeral of its key (the key
// itself past the numerals); built once, so a second set-up keeps the first buttons and the first callback; a tap
// plays the click and reports its key, and changes no look by itself.
TEST_F(DungeonTest, TheDifficultyRowIsBuiltOnceAndATapOnlyReportsItsKey) {
  engine::Node* row = engine::Template::Find("views/dungeon/DifficultyFilter")->Instantiate(root);
  auto* filter = row->GetComponent<DifficultyFilterController>();
  ASSERT_NE(filter, nullptr);
  std::vector<std::string> first, second;
  filter->InitController({"0", "2", "4", "7", "2"}, [&](std::string key) { first.push_back(key); });
  filter->InitController({"1", "3"}, [&](std::string key) { second.push_back(key); });
  StepSeconds(0.2);

  std::vector<std::string> labels;
  for (const auto& child : filter->difficultyItemContainer->Children()) {
    auto* item = child->GetComponent<DifficultyFilterItemController>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(item->txtSelectedDiff->Text(), item->txtNotSelectedDiff->Text());
    labels.push_back(item->txtNotSelectedDiff->Text());
  }
  // A repeated key still has its button; the row answers for the first.
  EXPECT_EQ(labels, (std::vector<std::string>{"I", "III", "V", "7", "III"}));
  EXPECT_EQ(filter->itemDict.size(), 4u);
  EXPECT_EQ(filter->GetItemController("1"), nullptr);
  EXPECT_EQ(filter->GetItemController("2"),
            filter->difficultyItemContainer->Children()[1]->GetComponent<DifficultyFilterItemController>());

  auto lit = [&](const char* key) {
    return filter->GetItemController(key)->txtSelectedDiff->GetNode()->ActiveInHierarchy();
  };
  filter->GetItemController("0")->SetSelected(true);
  StepSeconds(0.5);
  ASSERT_TRUE(lit("0"));
  EXPECT_EQ(PlayedSounds([&] { filter->GetItemController("4")->btnItem->Press(); }),
            std::vector<UiSound>{UiSound::Click});
  StepSeconds(0.5);
  EXPECT_EQ(first, std::vector<std::string>{"4"});
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(lit("0"));
  EXPECT_FALSE(lit("4"));
}

TEST_F(MazeTest, SecondTapOnAWingOpensItsLevelsByDifficulty) {
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  EXPECT_TRUE(maze->GetNode()->ActiveSelf());
  EXPECT_TRUE(maze->MazeDungeonView->ActiveSelf());
  EXPECT_FALSE(maze->MazeDungeonLevelView->ActiveSelf());
  // The panel starts on the first wing, selected but not entered.
  EXPECT_EQ(maze->curDungeonSelect, 0);
  EXPECT_TRUE(maze->mazeTypeBtn[0]->IsSelected());

  // A first tap on another wing only selects it; a second tap enters it.
  maze->mazeTypeBtn[2]->cellButton->Press();
  StepSeconds(0.2);
  EXPECT_EQ(maze->curDungeonSelect, 2);
  EXPECT_FALSE(maze->mazeTypeBtn[0]->IsSelected());
  EXPECT_FALSE(maze->MazeDungeonLevelView->ActiveSelf());
  maze->mazeTypeBtn[2]->cellButton->Press();
  StepSeconds(1);
  EXPECT_EQ(maze->curDungeonTag, 2);
  EXPECT_EQ(maze->curDungeonSelect, -1);
  EXPECT_TRUE(maze->MazeDungeonLevelView->ActiveSelf());
  EXPECT_FALSE(maze->MazeDungeonView->ActiveSelf());
  EXPECT_FALSE(maze->missionView->IsBottomBarShown());

  // Three difficulties, offered hardest first; the first difficulty's single level is centred and locked.
  ASSERT_EQ(maze->itemDiffDict.size(), 3u);
  std::vector<std::string> keys;
  for (const auto& [key, list] : maze->itemDiffDict) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(maze->difficultyFilterController->GetNode()->ActiveSelf());
  EXPECT_EQ(maze->difficultyFilterController->itemDict.size(), 3u);
  EXPECT_EQ(maze->difficultyFilterController->GetItemController("2")->txtSelectedDiff->Text(), "III");
  ASSERT_NE(maze->curSelectDungeon, nullptr);
  EXPECT_EQ(maze->curSelectDungeon->dungeonId, "MZ1301");
  MazeLevelRecord level = Centred(maze);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->isLock);
  EXPECT_TRUE(maze->goLevelEnterCost->ActiveSelf());
  EXPECT_EQ(maze->enterCostText->Text(), "10");
  EXPECT_FALSE(maze->RaidBtn->interactable);

  // A locked level does not enter.
  maze->levelEnter->Press();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));

  // Another difficulty: its item is lit, the old one is not, and its level is centred.
  maze->difficultyFilterController->GetItemController("1")->btnItem->Press();
  StepSeconds(0.8);
  EXPECT_EQ(maze->curDifficulty, "1");
  // The looks are the items' animators': "On" shows the lit numeral, "Off" the dim one.
  auto lit = [&](const char* key) {
    return maze->difficultyFilterController->GetItemController(key)->txtSelectedDiff->GetNode()->ActiveInHierarchy();
  };
  EXPECT_TRUE(lit("1"));
  EXPECT_FALSE(lit("0"));
  EXPECT_EQ(maze->curSelectDungeon->dungeonId, "MZ1302");

  // The hub comes back from under another page (the team page, a battle): the shown difficulty is lit again.
  maze->missionView->GetNode()->SetActive(false);
  StepSeconds(0.2);
  maze->missionView->GetNode()->SetActive(true);
  StepSeconds(0.8);
  EXPECT_TRUE(lit("1"));
  EXPECT_FALSE(lit("0"));
}

TEST_F(MazeTest, TheLoadedWingsTabKeepsTheCentredLevelAndAnotherTabClearsIt) {
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  maze->EnterSelectLevel();
  StepSeconds(1);
  ASSERT_NE(maze->curSelectDungeon, nullptr);
  EXPECT_EQ(maze->curSelectDungeon->dungeonId, "MZ1101");
  maze->dungeonTypeToggle[0]->SetIsOn(false);
  maze->dungeonTypeToggle[0]->SetIsOn(true);
  StepSeconds(0.5);
  ASSERT_NE(maze->curSelectDungeon, nullptr);
  EXPECT_EQ(maze->curSelectDungeon->dungeonId, "MZ1101");
  maze->dungeonTypeToggle[3]->SetIsOn(true);
  StepSeconds(1);
  EXPECT_EQ(maze->curDungeonTag, 3);
  ASSERT_NE(maze->curSelectDungeon, nullptr);
  EXPECT_EQ(maze->curSelectDungeon->dungeonId, "MZ1401");
  EXPECT_EQ(maze->i2LocDungeonLevelName->term, "MazeName/Mission_Maze_1_4");
}

TEST_F(MazeTest, BackDuringTheOpeningLeavesTheSelectPageShown) {
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  maze->EnterSelectLevel();
  StepSeconds(0.1);
  EXPECT_TRUE(maze->IsOpening());
  maze->BackToDungeonSelect();
  StepSeconds(1);
  EXPECT_TRUE(maze->MazeDungeonView->ActiveSelf());
  EXPECT_FALSE(maze->MazeDungeonLevelView->ActiveSelf());
  EXPECT_EQ(maze->curDungeonTag, -1);
  EXPECT_TRUE(maze->missionView->IsBottomBarShown());
}

TEST_F(MazeTest, AClearLiftsTheNextLevelsLockAndAllowsItsRaid) {
  ClearChapterOne();
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  maze->EnterSelectLevel();
  StepSeconds(1);
  MazeLevelRecord first = Centred(maze);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isLock);
  auto normal = MissionMazeController::RecordOf(maze->itemDiffDict.Find("1")->front());
  EXPECT_TRUE(normal->isLock);

  // An open level with its cost covered opens team formation.
  maze->levelEnter->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  ViewController::CloseStaticView(ViewIdentifier::TeamDeployView_V2);
  StepSeconds(1);

  Win("MZ1101");
  StepSeconds(0.2);
  EXPECT_FALSE(normal->isLock);
  EXPECT_TRUE(maze->RaidBtn->interactable);
  // The level cells take the new lock at their next content update: when the hub comes back from under the
  // pages of the battle, the panel centres its level again and the cells are filled from their records.
  maze->missionView->GetNode()->SetActive(false);
  StepSeconds(0.2);
  maze->missionView->GetNode()->SetActive(true);
  StepSeconds(0.6);
  bool sawTheOpenedLevel = false;
  for (auto* cell : maze->dungeonLevelScrollView->VisibleCells()) {
    auto* level = dynamic_cast<MissionMazeLevelCell*>(cell);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LockImg->ActiveSelf(), level->mdScrollCellData->isLock) << level->mdScrollCellData->dungeonID;
    if (level->mdScrollCellData->dungeonID == "MZ1121") {
      sawTheOpenedLevel = true;
      EXPECT_FALSE(level->LockImg->ActiveSelf());
    }
  }
  EXPECT_TRUE(sawTheOpenedLevel);

  // The raid opens the raid popup for the centred level.
  maze->RaidBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

TEST_F(MazeTest, GearLimitBlocksEnterAndRaid) {
  ClearChapterOne();
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  maze->EnterSelectLevel();
  StepSeconds(1);
  FillGear(MissionMazeController::kGearLimit);
  maze->levelEnter->Press();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::GeneralShortMessage_PopupView));
}

// A free level enters even when the player has no record of the currency it names.
TEST_F(MazeTest, AFreeLevelEntersWithoutAnyRecordOfItsCurrency) {
  ClearChapterOne();
  auto stage = client->StaticDataPool().StaticDungeons().at("MZ1101");
  stage->cost = 0;
  stage->currencyId = "CUR99999";
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  maze->EnterSelectLevel();
  StepSeconds(1);
  auto centred = Centred(maze);
  ASSERT_TRUE(centred);
  ASSERT_EQ(centred->dungeonID, "MZ1101");
  maze->levelEnter->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// A level cell's icons show the level's repeatable gear in order, one per icon: other lines are passed over, the
// lines beyond the icons are not shown, and a gear the table lacks ends the fill with the icons after it empty.
TEST_F(MazeTest, ALevelCellShowsItsRepeatableGearOnePerIcon) {
  using Ulmar::Korvex::RewardItem;
  using PC = Ulmar::Korvex::PlayfabConstants;
  auto line = [](const char* id, PC::ItemType type, int amount) {
    RewardItem item;
    item.itemId = id;
    item.itemType = type;
    item.amount = amount;
    return item;
  };
  auto gear = [&](const char* id, int amount) { return line(id, PC::ItemType::Gear, amount); };
  struct Case {
    const char* name;
    std::vector<RewardItem> lines;
    std::vector<std::pair<std::string, int>> shown;  // the filled icons, in order; the rest are empty
  };
  const Case cases[] = {
      {"gear after an item, more gear than icons",
       {line("I000001", PC::ItemType::Item, 2), gear("G0001_0", 1), gear("G0002_0", 3), gear("G0003_0", 1)},
       {{"G0001_0", 1}, {"G0002_0", 3}}},
      {"a gear the table lacks", {gear("G0001_0", 2), gear("G9999_0", 1), gear("G0002_0", 1)}, {{"G0001_0", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = client->StaticDataPool().StaticDungeons().at("MZ1101");
    stage->dungeonReward = {{PC::DungeonRewardType::Repeatable, 0, c.lines}};
    MissionMazeController* maze = OpenMaze();
    ASSERT_NE(maze, nullptr);
    maze->EnterSelectLevel();
    StepSeconds(1);
    MissionMazeLevelCell* level = nullptr;
    for (auto* cell : maze->dungeonLevelScrollView->VisibleCells()) {
      auto* candidate = dynamic_cast<MissionMazeLevelCell*>(cell);
      if (candidate && candidate->mdScrollCellData && candidate->mdScrollCellData->dungeonID == "MZ1101")
        level = candidate;
    }
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->RewardItemIcon.size(), 2u);
    for (size_t i = 0; i < level->RewardItemIcon.size(); ++i) {
      auto* icon = level->RewardItemIcon[i].Get();
      if (i < c.shown.size()) {
        EXPECT_FALSE(icon->goCross->ActiveSelf()) << i;
        EXPECT_EQ(icon->itemId, c.shown[i].first) << i;
        EXPECT_EQ(icon->amount, c.shown[i].second) << i;
      } else {
        EXPECT_TRUE(icon->goCross->ActiveSelf()) << i;
      }
    }
    ViewController::CloseStaticView(ViewIdentifier::Mission_View_V2);
    StepSeconds(1);
  }
}

// The wing buttons and a level cell play the item click; the level's reward button the item click and then the
// plain click as it opens the stage information.
TEST_F(MazeTest, WingAndLevelButtonsPlayTheItemClick) {
  MissionMazeController* maze = OpenMaze();
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(PlayedSounds([&] { maze->mazeTypeBtn[1]->cellButton->Press(); }), std::vector<UiSound>{UiSound::ClickItem});
  maze->EnterSelectLevel();
  StepSeconds(1);
  auto cells = maze->dungeonLevelScrollView->VisibleCells();
  ASSERT_FALSE(cells.empty());
  auto* level = dynamic_cast<MissionMazeLevelCell*>(cells.front());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(PlayedSounds([&] { level->btn->Press(); }), std::vector<UiSound>{UiSound::ClickItem});
  EXPECT_EQ(PlayedSounds([&] { level->RewardButton->Press(); }),
            (std::vector<UiSound>{UiSound::ClickItem, UiSound::Click}));
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::StageIntel_PopupView_V2));
}

using MazePicture = DungeonPicture;

TEST_P(MazePicture, SelectAndLevelPages) {
  ClearChapterOne();
  Win("MZ1101");
  Rebuild();
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->btnMazeQuest->Press();
  StepSeconds(1);
  Shot("maze-select");
  auto* maze = hub->missionMazeController->GetNode()->GetComponent<MissionMazeController>();
  maze->EnterSelectLevel();
  StepSeconds(1.2);
  Shot("maze-levels");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MazePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
