// The supply-run panel of the mission hub over the shipped world: the groups, a group's levels, entry and its
// costs, and what a won level changes.
#include "DungeonHarness.h"
#include "PlayedSounds.h"
#include "platform/animation/Animator.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/missions/MissionResource.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

class ResourceTest : public DungeonTest {
 protected:
  // The panel's pictures come through the asset manager.
  ResourceTest() { gameAssets = true; }
  MissionResourceController* OpenResource() {
    Hub* hub = OpenHub();
    if (!hub) return nullptr;
    hub->btnResourceQuest->Press();
    StepSeconds(0.8);
    return hub->missionResourceController->GetNode()->GetComponent<MissionResourceController>();
  }
  // Opens the centred group with the select button.
  void SelectCentred(MissionResourceController* panel) {
    panel->SelectDungeonButton->Press();
    StepSeconds(0.8);
  }
};

TEST_F(ResourceTest, GroupsInTableOrderCentredOnTheMiddleOne) {
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetNode()->ActiveSelf());
  std::vector<std::string> groups;
  for (const auto& [group, levels] : panel->resourceDungeonDict) groups.push_back(group);
  EXPECT_EQ(groups, (std::vector<std::string>{"CUR00003", "I200001", "I300001", "I400001"}));
  EXPECT_EQ(panel->resourceDungeonScrollView->currentSelectIndex(), 2);
  EXPECT_TRUE(panel->DungeonSelect->ActiveSelf());
  EXPECT_FALSE(panel->DungeonLevelSelect->ActiveSelf());

  // A tap off the centre only brings that group to the centre; the select button then opens it.
  auto* first = dynamic_cast<Mission_RD_DungeonCell*>(panel->resourceDungeonScrollView->CellFor(1));
  ASSERT_NE(first, nullptr);
  first->btn->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(panel->DungeonLevelSelect->ActiveSelf());
  SelectCentred(panel);
  EXPECT_TRUE(panel->DungeonLevelSelect->ActiveSelf());
  EXPECT_EQ(panel->selectedDungeonGroupId, "I200001");
  EXPECT_EQ(panel->levelItems.size(), 3u);
  // Each group cell shows its resource's icon, and its look is its place held in the "Scroll" state.
  for (int i = 0; i < 3; ++i) {
    auto* cell = dynamic_cast<Mission_RD_DungeonCell*>(panel->resourceDungeonScrollView->CellFor(i));
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_TRUE(static_cast<bool>(cell->resourceDungeonIcon->GetSprite())) << cell->cellData->dungeonGroupID;
    ASSERT_NE(cell->animator, nullptr);
    EXPECT_EQ(cell->animator->speed, 0);
  }
  ASSERT_NE(panel->curSelectDungeon, nullptr);
  EXPECT_EQ(panel->curSelectDungeon->dungeonId, "RS_I200001_1");

  // The first depth is locked behind the story: enter does nothing.
  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));

  // Back returns to the groups and the hub's own back afterwards.
  panel->missionView->backBtn->Press();
  StepSeconds(0.5);
  EXPECT_TRUE(panel->DungeonSelect->ActiveSelf());
  EXPECT_FALSE(panel->DungeonLevelSelect->ActiveSelf());
}

// A page redirect to a supply-run stage opens the hub on the supply runs with that stage's group open.
TEST_F(ResourceTest, ARedirectToAStageOpensItsGroup) {
  auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2, Hub::Mission_View_V2_Data{"RS_I300001_1"});
  ASSERT_NE(hub, nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(hub->currentPanelType, Hub::MissionPanelType::Resource);
  auto* panel = hub->missionResourceController->GetNode()->GetComponent<MissionResourceController>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->DungeonLevelSelect->ActiveSelf());
  EXPECT_FALSE(panel->DungeonSelect->ActiveSelf());
  EXPECT_EQ(panel->selectedDungeonGroupId, "I300001");
}

TEST_F(ResourceTest, EntryChecksTheCostAndAWinOpensTheNextDepth) {
  ClearChapterOne();
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  SelectCentred(panel);
  ASSERT_EQ(panel->selectedDungeonGroupId, "I300001");
  auto levels = panel->levelItems;
  auto first = MissionResourceController::RecordOf<ResourceDungeonLevelScrollCellData>(levels[0]);
  auto second = MissionResourceController::RecordOf<ResourceDungeonLevelScrollCellData>(levels[1]);
  EXPECT_FALSE(first->isLock);
  EXPECT_TRUE(second->isLock);
  EXPECT_FALSE(panel->RaidBtn->interactable);
  EXPECT_EQ(panel->EnterCostText->Text(), "10");

  // Not enough resin: the general popup names the currency, and nothing opens.
  const int64_t held = Player().Currencies().Find(PC::CurrencyId_Resin)->get()->amount;
  SetHeld(PC::CurrencyId_Resin, 3);
  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(0.8);
  auto* notice = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->txtMessage->Text(), "Not enough Resin.");
  ViewController::ClosePopupView(ViewIdentifier::General_PopupView_V2);
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  SetHeld(PC::CurrencyId_Resin, held);

  // A win puts the panel on that group again: the next depth is open and the won one can be raided.
  Win("RS_I300001_1");
  StepSeconds(0.5);
  EXPECT_TRUE(panel->DungeonLevelSelect->ActiveSelf());
  auto reopened = MissionResourceController::RecordOf<ResourceDungeonLevelScrollCellData>(panel->levelItems[1]);
  EXPECT_FALSE(reopened->isLock);
  ASSERT_NE(panel->curSelectDungeon, nullptr);
  EXPECT_EQ(panel->curSelectDungeon->dungeonId, "RS_I300001_1");
  EXPECT_TRUE(panel->RaidBtn->interactable);

  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

TEST_F(ResourceTest, AFreeLevelEntersWithoutAnyRecordOfItsCurrency) {
  ClearChapterOne();
  auto stage = client->StaticDataPool().StaticDungeons().at("RS_I300001_1");
  stage->cost = 0;
  stage->currencyId = "CUR99999";
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  SelectCentred(panel);
  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

TEST_F(ResourceTest, ALevelNamingAnUnknownCharacterAnswersComingSoon) {
  ClearChapterOne();
  auto stage = client->StaticDataPool().StaticDungeons().at("RS_I300001_1");
  stage->enemy.at(0).enemies.at(0).enemyId = "Char_0000";
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  SelectCentred(panel);
  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// A repeatable reward that the tables do not know is a data fault: its level cell stops there, with its icons
// emptied and neither name nor recommended level written, while the other levels fill as usual.
TEST_F(ResourceTest, ALevelCellStopsAtARewardTheTablesLack) {
  ClearChapterOne();
  auto stage = client->StaticDataPool().StaticDungeons().at("RS_I300001_1");
  bool changed = false;
  for (auto& group : stage->dungeonReward) {
    if (group.type != PC::DungeonRewardType::Repeatable || group.reward.empty()) continue;
    group.reward.front().itemId = "I999999";
    group.reward.front().itemType = PC::ItemType::Item;
    changed = true;
    break;
  }
  ASSERT_TRUE(changed) << "the first depth pays repeatable rewards";
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  SelectCentred(panel);
  ASSERT_EQ(panel->selectedDungeonGroupId, "I300001");
  auto* broken = dynamic_cast<Mission_RD_DungeonLevelCell*>(panel->resourceLevelScrollView->CellFor(0));
  auto* sound = dynamic_cast<Mission_RD_DungeonLevelCell*>(panel->resourceLevelScrollView->CellFor(1));
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(broken->m_DungeonName->Text(), "");
  EXPECT_EQ(broken->m_LevelReqText->Text(), "");
  ASSERT_FALSE(broken->RewardItemIcon.empty());
  EXPECT_TRUE(broken->RewardItemIcon[0]->goCross->ActiveSelf());
  EXPECT_NE(sound->m_DungeonName->Text(), "");
  EXPECT_FALSE(sound->RewardItemIcon[0]->goCross->ActiveSelf());
}

// A group cell and a level cell play the item click; the level's reward button the item click and then the
// plain click as it opens the stage information.
TEST_F(ResourceTest, CellButtonsPlayTheItemClick) {
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  auto* group = dynamic_cast<Mission_RD_DungeonCell*>(panel->resourceDungeonScrollView->CellFor(1));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(PlayedSounds([&] { group->btn->Press(); }), std::vector<UiSound>{UiSound::ClickItem});
  StepSeconds(0.8);
  SelectCentred(panel);
  auto* level = dynamic_cast<Mission_RD_DungeonLevelCell*>(panel->resourceLevelScrollView->CellFor(0));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(PlayedSounds([&] { level->m_FullCellBtn->Press(); }), std::vector<UiSound>{UiSound::ClickItem});
  EXPECT_EQ(PlayedSounds([&] { level->rewardButton->Press(); }),
            (std::vector<UiSound>{UiSound::ClickItem, UiSound::Click}));
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::StageIntel_PopupView_V2));
}

// The stage information of a supply level numbers it by its group and depth.
TEST_F(ResourceTest, TheStageInformationNumbersALevelByItsGroupAndDepth) {
  auto* intel = OpenPopup<StageIntel_PopupView_V2>(
      ViewIdentifier::StageIntel_PopupView_V2, StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{"RS_I200001_2"});
  ASSERT_NE(intel, nullptr);
  EXPECT_EQ(intel->txtStage->Text(), "02-02 :");
  EXPECT_EQ(intel->lblStageName->Text(), "Depth 2");
}

class ResourcePicture : public DungeonPicture {
 protected:
  ResourcePicture() { gameAssets = true; }
};

TEST_P(ResourcePicture, GroupsAndLevels) {
  ClearChapterOne();
  Win("RS_I300001_1");
  Rebuild();
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->btnResourceQuest->Press();
  StepSeconds(1.2);
  Shot("resource-groups");
  auto* panel = hub->missionResourceController->GetNode()->GetComponent<MissionResourceController>();
  panel->SelectDungeonButton->Press();
  StepSeconds(1.2);
  Shot("resource-levels");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResourcePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

TEST_F(ResourceTest, TheFilterMarksTheCurrentDifficultyAndAGroupWithoutItLeavesNothingToRaid) {
  ClearChapterOne();
  Win("RS_I300001_1");
  Win("RS_I300001_2");
  // The third depth of one group at a second difficulty: that group has two difficulties, one level at the second.
  client->StaticDataPool().StaticDungeons().at("RS_I300001_3")->difficulty = "1";
  MissionResourceController* panel = OpenResource();
  ASSERT_NE(panel, nullptr);
  SelectCentred(panel);
  ASSERT_EQ(panel->selectedDungeonGroupId, "I300001");
  auto& items = panel->m_DifficultyFilterController->itemDict;
  ASSERT_EQ(items.size(), 2u);
  items.at("1")->btnItem->Press();
  StepSeconds(0.5);
  ASSERT_EQ(panel->levelItems.size(), 1u);
  // The items' animators show the lit numeral for "On" and the dim one for "Off".
  EXPECT_TRUE(items.at("1")->txtSelectedDiff->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(items.at("0")->txtSelectedDiff->GetNode()->ActiveInHierarchy());
  ASSERT_NE(panel->curSelectDungeon, nullptr);
  EXPECT_EQ(panel->curSelectDungeon->dungeonId, "RS_I300001_3");

  // Another group has no level at that difficulty: no level is current and raid spends nothing.
  panel->missionView->backBtn->Press();
  StepSeconds(0.5);
  auto* other = dynamic_cast<Mission_RD_DungeonCell*>(panel->resourceDungeonScrollView->CellFor(1));
  ASSERT_NE(other, nullptr);
  other->btn->Press();
  StepSeconds(0.8);
  SelectCentred(panel);
  ASSERT_EQ(panel->selectedDungeonGroupId, "I200001");
  EXPECT_TRUE(panel->levelItems.empty());
  EXPECT_EQ(panel->curSelectDungeon, nullptr);
  EXPECT_FALSE(panel->RaidBtn->interactable);
  // The index of the current level stays until a new list reports a centred level; enter finds none at it.
  EXPECT_EQ(panel->curDungeonLevelSelect, 0);
  panel->EnterDungeonLevelBtn->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

}  // namespace
}  // namespace screenstest
