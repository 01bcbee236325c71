// The mission hub over the shipped world: which panel opens for a stage it is opened at, the buttons of kinds
// still to come, and the back button a panel borrows.
#include "DungeonHarness.h"
#include "app/assets/AssetManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/ui/graphics/Image.h"
#include "rules/general/GameState.h"
#include "screens/missions/MissionMainQuest.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

class HubTest : public DungeonTest {
 protected:
  // The id of the first listed stage of a kind, or empty.
  static std::string StageOfKind(PC::DungeonType type) {
    for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
      if (stage->dungeonType == type) return id;
    }
    return {};
  }
};

// Over the game's asset manager: every chapter the story panel can list has its picture and its characters'
// cards in the content, so that no chapter's details stop at a failed load.
class HubArtTest : public DungeonTest {
 protected:
  HubArtTest() { gameAssets = true; }
  bool Loads(engine::Task<std::optional<engine::Sprite>> load) {
    StepUntil([&] { return load.IsDone(); });
    if (!load.IsDone()) return false;
    const std::optional<engine::Sprite> sprite = load.Result();
    return sprite && static_cast<bool>(*sprite);
  }
};

TEST_F(HubArtTest, EveryChapterHasItsPictureAndItsCharactersCards) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  MissionMainQuestController* story = hub->missionMainQuestController.Get();
  ASSERT_NE(story, nullptr);
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  // Every story entry of the hub's presentation table, whether the world lists its chapter yet or not.
  int entries = 0;
  for (const auto& entry : hub->missionMiscConfig->configDatas) {
    if (entry.dungeonType != PC::DungeonType::MainQuest) continue;
    ++entries;
    SCOPED_TRACE("chapter " + entry.dId);
    EXPECT_TRUE(Loads(assets->GetMainQuestBackground(entry.dId)));
    const auto& related = entry.relatedCharacters.empty() ? MissionMainQuestController::kDefaultRelatedCharacters
                                                          : entry.relatedCharacters;
    for (const auto& id : related) EXPECT_TRUE(Loads(assets->GetCharacterListSprite(id, "0"))) << id;
  }
  EXPECT_GT(entries, 0);
  // Each listed chapter's details run to their end: every portrait slot filled, the enter button its state.
  ASSERT_FALSE(story->mainQuestCellDatas.empty());
  for (size_t i = 0; i < story->mainQuestCellDatas.size(); ++i) {
    const auto& item = story->mainQuestCellDatas[i];
    SCOPED_TRACE("chapter " + item.chapter);
    story->btnEnter->interactable = !QvGameDataManager::Instance()->CheckMainStoryChapterUnlocked(item.chapter);
    Await(story->ShowChapterInfo(static_cast<int>(i)));
    EXPECT_EQ(story->btnEnter->interactable,
              QvGameDataManager::Instance()->CheckMainStoryChapterUnlocked(item.chapter));
    const size_t shown = std::min(story->charIcon.size(), item.relatedCharId.size());
    for (size_t slot = 0; slot < story->charIcon.size(); ++slot) {
      EXPECT_EQ(story->charIcon[slot]->GetNode()->Parent()->ActiveSelf(), slot < shown) << slot;
    }
  }
}

TEST_F(HubTest, OpeningAtAStageShowsThePanelOfItsKind) {
  struct Case {
    std::string dungeonId;
    Hub::MissionPanelType panel;
  };
  const std::vector<Case> cases = {
      {StageOfKind(PC::DungeonType::MainQuest), Hub::MissionPanelType::MainQuest},
      {StageOfKind(PC::DungeonType::MazeQuest), Hub::MissionPanelType::Maze},
      {StageOfKind(PC::DungeonType::ResourceQuest), Hub::MissionPanelType::Resource},
      {StageOfKind(PC::DungeonType::DungeonRun), Hub::MissionPanelType::MainQuest},
      {"NoSuchStage", Hub::MissionPanelType::MainQuest},
      {"   ", Hub::MissionPanelType::MainQuest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage '" + c.dungeonId + "'");
    ASSERT_FALSE(c.dungeonId.empty()) << "the shipped world lists a stage of each kind";
    auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2, Hub::Mission_View_V2_Data{c.dungeonId});
    ASSERT_NE(hub, nullptr);
    StepSeconds(0.8);
    EXPECT_EQ(hub->currentPanelType, c.panel);
    EXPECT_EQ(hub->lastPanelType, Hub::MissionPanelType::None);
    EXPECT_TRUE(hub->IsBottomBarShown());
    // Only the panel of that kind is on.
    EXPECT_EQ(hub->missionMainQuestController->GetNode()->ActiveSelf(), c.panel == Hub::MissionPanelType::MainQuest);
    EXPECT_EQ(hub->missionMazeController->GetNode()->ActiveSelf(), c.panel == Hub::MissionPanelType::Maze);
    EXPECT_EQ(hub->missionResourceController->GetNode()->ActiveSelf(), c.panel == Hub::MissionPanelType::Resource);
    ViewController::CloseStaticView(ViewIdentifier::Mission_View_V2, nullptr, false, false, false);
    StepSeconds(0.8);
    ASSERT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Mission_View_V2));
  }
}

TEST_F(HubTest, KindsStillToComeKeepThePanelAndAPanelButtonPressedAgainDoesNothing) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->btnMazeQuest->Press();
  StepSeconds(0.8);
  ASSERT_EQ(hub->currentPanelType, Hub::MissionPanelType::Maze);
  for (auto* button : {hub->btnEvent.Get(), hub->btnSideMission.Get()}) {
    ASSERT_NE(button, nullptr);
    button->Press();
    StepSeconds(0.8);
    EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2));
    EXPECT_EQ(hub->currentPanelType, Hub::MissionPanelType::Maze);
    EXPECT_EQ(hub->lastPanelType, Hub::MissionPanelType::MainQuest);
    EXPECT_TRUE(hub->missionMazeController->GetNode()->ActiveSelf());
    ViewController::ClosePopupView(ViewIdentifier::ComingSoon_PopupView_V2);
    StepSeconds(0.5);
  }
  hub->btnMazeQuest->Press();
  StepSeconds(0.8);
  EXPECT_EQ(hub->lastPanelType, Hub::MissionPanelType::MainQuest);
  EXPECT_TRUE(hub->missionMazeController->GetNode()->ActiveSelf());
  EXPECT_FALSE(hub->missionMainQuestController->GetNode()->ActiveSelf());
}

// Switching away and straight back, before the hide ends, leaves the panel on.
TEST_F(HubTest, APanelShownAgainWhileHidingStaysOn) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->btnMazeQuest->Press();
  StepSeconds(0.02);
  hub->btnMainQuest->Press();
  StepSeconds(1);
  EXPECT_EQ(hub->currentPanelType, Hub::MissionPanelType::MainQuest);
  EXPECT_TRUE(hub->missionMainQuestController->GetNode()->ActiveSelf());
  EXPECT_FALSE(hub->missionMazeController->GetNode()->ActiveSelf());
}

// The dungeon panel, which the hub holds but never selects, answers the panels' contract: set up it keeps the
// hub and is off; shown it is on, hidden off again.
TEST_F(HubTest, TheDungeonPanelSetsUpShowsAndHidesAsEveryPanel) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->missionDungeonController, nullptr);
  auto* dungeon = hub->missionDungeonController->GetNode()->GetComponent<MissionDungeonController>();
  ASSERT_NE(dungeon, nullptr);
  Await(dungeon->InitPanel(engine::Ref<Hub>(hub)));
  EXPECT_EQ(dungeon->mission_View_V2.Get(), hub);
  EXPECT_FALSE(dungeon->GetNode()->ActiveSelf());
  Await(dungeon->ShowPanel());
  EXPECT_TRUE(dungeon->GetNode()->ActiveSelf());
  Await(dungeon->HidePanel());
  StepSeconds(1);
  EXPECT_FALSE(dungeon->GetNode()->ActiveSelf());
  EXPECT_EQ(hub->currentPanelType, Hub::MissionPanelType::MainQuest);
}

TEST_F(HubTest, ABorrowedBackButtonServesOnePressThenClosesTheHub) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  int borrowed = 0;
  hub->OverrideBackButton([&borrowed] { ++borrowed; });
  hub->backBtn->Press();
  StepSeconds(0.5);
  EXPECT_EQ(borrowed, 1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::Mission_View_V2));
  hub->backBtn->Press();
  StepSeconds(1.5);
  EXPECT_EQ(borrowed, 1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Mission_View_V2));
}

}  // namespace
}  // namespace screenstest
