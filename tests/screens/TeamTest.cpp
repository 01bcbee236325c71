// Team formation over the signed-in guest: the five teams, the picker in both modes, a drag that exchanges two
// positions while the gear stays, a stage's locked preset teammate, saving, and the launch into the battle.
#include "ScreensHarness.h"
#include "battle/screen/view/GamePlay_View.h"
#include "core/character/CharacterData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "screens/team/TD_CharGearGroup.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "screens/team/TeamDeploy_View_V2.h"

namespace screenstest {
namespace {

using Team = Ulmar::Korvex::PlayfabPlayer::Team;

class TeamTest : public ScreensTest {
 protected:
  TeamDeploy_View_V2* Open(ViewData data = {}) {
    auto* page = OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2, std::move(data));
    StepSeconds(0.5);
    return page;
  }
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> Stage(const std::string& id) {
    return client->StaticDataPool().StaticDungeons().at(id);
  }
  TD_CharTeamDeployManager* Editor() { return TD_CharTeamDeployManager::instance.Get(); }
  std::string At(int pos) {
    auto& model = Editor()->deployCell[size_t(pos)]->characterData();
    return model ? model->staticID() : "";
  }
  TD_CharacterSelectPanel* Picker() {
    return ViewController::GetPopupView<TD_CharacterSelectPanel>(ViewIdentifier::TD_CharacterSelectPanel);
  }
  void Pick(const std::string& id) {
    auto* panel = Picker();
    ASSERT_NE(panel, nullptr);
    panel->charCellList.at(id)->OnPointerClick(*std::make_unique<engine::ui::PointerEvent>());
    StepSeconds(0.3);
  }
  void Wins(std::initializer_list<const char*> stages) {
    for (const char* id : stages) {
      auto entered = Await(client->EnterDungeon(id, nullptr));
      ASSERT_TRUE(entered);
      FinishDungeonResult result;
      ASSERT_TRUE(Await(client->FinishDungeon(id, entered->dungeonInstanceId, result)));
    }
  }
};

TEST_F(TeamTest, FromTheLobbyEditsTeamsWithoutALaunch) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->launchBtn->GetNode()->ActiveSelf());
  ASSERT_EQ(Editor()->teamList.size(), 5u);
  EXPECT_EQ(Editor()->ddTeam->options.size(), 5u);
  EXPECT_TRUE(Editor()->ddTeam->GetNode()->ActiveSelf());
  for (int pos = 0; pos < 6; ++pos) EXPECT_EQ(At(pos), "");
}

TEST_F(TeamTest, PickerFillsSwapsAndEmptiesPositions) {
  Open();
  ASSERT_NE(Editor(), nullptr);
  Editor()->EnableSelectPanel(1);
  StepSeconds(1);
  ASSERT_NE(Picker(), nullptr);
  EXPECT_EQ(Picker()->charCellList.size(), 3u);
  Pick("Char_1");
  EXPECT_EQ(At(1), "Char_1");
  Editor()->EnableSelectPanel(4);
  StepSeconds(0.5);
  Pick("Char_2");
  // The character standing on 4 chosen for 1: the two exchange positions.
  Editor()->EnableSelectPanel(1);
  StepSeconds(0.5);
  Pick("Char_2");
  EXPECT_EQ(At(1), "Char_2");
  EXPECT_EQ(At(4), "Char_1");
  // Choosing the character already on a position empties it.
  Editor()->EnableSelectPanel(4);
  StepSeconds(0.5);
  Pick("Char_1");
  EXPECT_EQ(At(4), "");
  const auto& formation = Editor()->GetCurTeam()->formation;
  ASSERT_EQ(formation.size(), 1u);
  EXPECT_EQ(formation[0].position, 1);
}

TEST_F(TeamTest, QuickSelectNumbersPicksAndPlacesThemOnConfirm) {
  Open();
  Editor()->EnableSelectPanel(3);
  StepSeconds(0.8);
  Pick("Char_3");
  Editor()->EnableMultiSelectPlanel();
  StepSeconds(0.8);
  auto* panel = Picker();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->quickSelectConfirmBtn->GetNode()->ActiveSelf());
  // Position 3 is booked by the character already there; the picks take 0 and 1.
  Pick("Char_2");
  Pick("Char_1");
  EXPECT_EQ(panel->charCellList.at("Char_2")->deployPos, 0);
  EXPECT_EQ(panel->charCellList.at("Char_1")->deployPos, 1);
  panel->quickSelectConfirmBtn->Press();
  StepSeconds(0.3);
  EXPECT_EQ(At(0), "Char_2");
  EXPECT_EQ(At(1), "Char_1");
  EXPECT_EQ(At(3), "Char_3");
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
}

TEST_F(TeamTest, DragExchangesCharactersAndGearStaysWithPositions) {
  auto* team = Player().teams.at("0").get();
  team->formation = {{"Char_1", 0}, {"Char_2", 2}};
  const std::string gearId = Player().gears.begin()->second->instanceId;
  team->equippedGearList = {{0, gearId, Player().gears.begin()->second->gearType}};
  Open();
  auto& cells = Editor()->deployCell;
  EXPECT_NE(cells[0]->gearGroup->gearCellList[size_t(Player().gears.begin()->second->gearType)]->gearData, nullptr);
  // The drag of position 0's card dropped on position 2.
  cells[2]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  EXPECT_EQ(At(0), "Char_2");
  EXPECT_EQ(At(2), "Char_1");
  ASSERT_EQ(Editor()->GetCurTeam()->equippedGearList.size(), 1u);
  EXPECT_EQ(Editor()->GetCurTeam()->equippedGearList[0].pos, 0);
  // Back saves the changed team at the backend.
  Editor()->EnableSelectPanel(5);
  StepSeconds(0.8);
  ViewController::GetStaticView<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2)->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2); }));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::TD_CharacterSelectPanel));
  EXPECT_EQ(TD_CharacterSelectPanel::SelectCharResponse, nullptr);
  auto reply = Await(client->GetPlayerDataAZ({"team"}));
  ASSERT_TRUE(reply);
  const auto saved = Player().teams.at("0");
  ASSERT_EQ(saved->formation.size(), 2u);
  EXPECT_EQ(saved->formation[0].characterId, "Char_2");
  EXPECT_EQ(saved->formation[0].position, 0);
}

TEST_F(TeamTest, PresetTeammateIsLockedAndJoinsAStoredTeamThatLacksIt) {
  Wins({"MQ_0_1_1", "MQ_0_1_2", "MQ_9_1_1", "MQ_9_1_2", "MQ_9_1_3", "MQ_9_1_4"});
  // A stored preset team that left the preset position empty.
  auto stored = std::make_shared<Team>();
  stored->teamId = "MQ_9_2_1_presetTeam";
  stored->formation = {{"Char_1", 0}};
  Player().teams.insert_or_assign(stored->teamId, stored);
  Open(Stage("MQ_9_2_1"));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->overrideTeammate);
  EXPECT_FALSE(Editor()->ddTeam->GetNode()->ActiveSelf());
  auto& preset = Editor()->deployCell[1];
  EXPECT_EQ(At(1), "Char_4");
  EXPECT_TRUE(preset->isOverride);
  EXPECT_FALSE(preset->gearGroup->GetNode()->ActiveSelf());
  // The preset teammate is in the team that a launch without edits sends.
  const auto& formation = Editor()->GetCurTeam()->formation;
  EXPECT_TRUE(std::any_of(formation.begin(), formation.end(), [](const Team::Formation& entry) {
    return entry.characterId == "Char_4" && entry.position == 1;
  }));
  // Its cell takes no tap.
  engine::ui::PointerEvent tap;
  tap.eligibleForClick = true;
  preset->OnPointerClick(tap);
  StepSeconds(0.8);
  EXPECT_EQ(Picker(), nullptr);
}

TEST_F(TeamTest, LaunchEntersTheStageAndOpensTheBattle) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  Player().teams.at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  ASSERT_TRUE(Player().curDungeon);
  EXPECT_EQ(Player().curDungeon->dungeonId, "MQ_9_1_1");
}

TEST_F(TeamTest, EmptyFormationLaunchesNothing) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::None);
}

class TeamPicture : public ScreensPicture {};

TEST_F(TeamPicture, TeamAndPicker) {
  auto* team = Player().teams.at("0").get();
  team->formation = {{"Char_1", 0}, {"Char_2", 1}, {"Char_3", 4}};
  auto* page = OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2,
                                              client->StaticDataPool().StaticDungeons().at("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  Save("team");
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(1);
  StepSeconds(0.5);
  Save("team-gear");
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(1);
  TD_CharTeamDeployManager::instance->EnableMultiSelectPlanel();
  StepSeconds(1.2);
  Save("team-picker");
}

}  // namespace
}  // namespace screenstest
