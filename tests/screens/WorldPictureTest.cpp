// The road through the shipped world, drawn at the window shapes a player has: the lobby, the story hub, the
// first chapter, its first stage, the team with the new player's characters, and the picker. Saved under the
// build folder as screens-world-<shape>-*.png for a person to look at.
#include "ScreensHarness.h"
#include "battle/engine/director/BattleManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/ui/widgets/Button.h"
#include "screens/lobby/GameSettingMenu_PopupView_V2.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/missions/MainQuestStage.h"
#include "screens/missions/MissionMainQuest.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/TeamDeploy_View_V2.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

class WorldPicture : public ShapedPicture {
 protected:
  WorldPicture() { gameAssets = true; }
};

TEST_P(WorldPicture, FromTheLobbyToTheTeam) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1.5);
  Save("world-" + Shape() + "-lobby");

  auto* hub = OpenStatic<Mission_View_V2>(ViewIdentifier::Mission_View_V2);
  ASSERT_NE(hub, nullptr);
  StepSeconds(1);
  Save("world-" + Shape() + "-missions");
  hub->missionMainQuestController->OnBtnEnterClick(nullptr);
  StepSeconds(1.2);
  Save("world-" + Shape() + "-chapter");
  auto* page =
      ViewController::GetStaticView<Mission_MainQuest_Stage_View_V2>(ViewIdentifier::Mission_MainQuest_Stage_View_V2);
  ASSERT_NE(page, nullptr);
  auto& episode = page->mainQuestChapterController->episodeDict.at("1");
  episode->stageNodeDict.at("1")->btnStage->Press();
  StepSeconds(1);
  Save("world-" + Shape() + "-stage");
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);

  auto team = Player().Teams().at("0");
  team->formation.clear();
  const int places[] = {0, 1, 2, 4, 5};
  size_t placed = 0;
  for (const auto& [id, character] : Player().Characters()) {
    if (placed == std::size(places)) break;
    team->formation.push_back({id, places[placed++]});
  }
  auto* deploy = OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2,
                                                client->StaticDataPool().StaticDungeons().at("M1101"));
  ASSERT_NE(deploy, nullptr);
  StepSeconds(1);
  Save("world-" + Shape() + "-team");
  // The affiliation tab shows each character's affinity strip in place of its card.
  engine::Node* affiliation = nullptr;
  for (auto* button : deploy->GetNode()->GetComponentsInChildren<engine::ui::Button>()) {
    if (button->GetNode()->Name() == "Affiliation") affiliation = button->GetNode();
  }
  ASSERT_NE(affiliation, nullptr);
  affiliation->GetComponent<engine::ui::Button>()->Press();
  StepSeconds(0.8);
  Save("world-" + Shape() + "-team-affinity");
  for (auto* button : deploy->GetNode()->GetComponentsInChildren<engine::ui::Button>()) {
    if (button->GetNode()->Name() == "LineUp") button->Press();
  }
  StepSeconds(0.5);

  // The launch: the stage entered at the backend and the battle under way with the team as placed.
  deploy->launchBtn->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }));
  StepSeconds(6);
  Save("world-" + Shape() + "-battle");

  // The battle menu pauses the battle once its blurred picture shows; leaving closes the battle and shows
  // the page below it again.
  std::function<void()> pause = [] { BattleManager::instance()->SetTimeScale(0); };
  (void)ViewController::ShowPopupView(ViewIdentifier::GameSettingMenu_PopupView_V2, pause);
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }));
  StepSeconds(0.6);
  // Headless frames are drawn only for a picture: the blurred picture is ready after it.
  Save("world-" + Shape() + "-battle-menu");
  Step(2);
  EXPECT_EQ(BattleManager::instance()->timeScale, 0);
  auto* menu = ViewController::GetPopupView<GameSettingMenu_PopupView_V2>(ViewIdentifier::GameSettingMenu_PopupView_V2);
  menu->_disengageBtn->Press();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }));
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WorldPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace screenstest
