// A whole battle on the battle screen, headless, from the first round to the result, saved as a series of
// pictures under the build folder (pictures/battle-*.png) for a person to watch. The checks read what a
// player reads: cards, numbers, bars, the boss bar, the banners.
#include "ScreenFixture.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/cutin/ChainCutInController.h"
#include "battle/screen/hud/BattleBanner.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/menu/CharDetailPanel.h"
#include "battle/screen/result/BattleResult_View.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"

namespace screentest {
namespace {

class BattlePictures : public ScreenTest {
 protected:
  void Roster() {
    Add({1, "Vesper", PC::ForceColor::Red, 2400, 210, 40, 120, 3, true});
    Add({12, "Halden", PC::ForceColor::Blue, 3200, 150, 70, 100, 3, false, true});
    Add({3, "Mirel", PC::ForceColor::Green, 2000, 170, 30, 110});
    Add({5, "Oskar", PC::ForceColor::Yellow, 2600, 180, 50, 95});
    Add({127, "Tamsin", PC::ForceColor::Purple, 2100, 200, 35, 105});
    Add({37, "Scout", PC::ForceColor::None, 900, 90, 20, 90});
    Add({38, "Warden", PC::ForceColor::None, 1100, 80, 40, 80});
    Add({40, "Striker", PC::ForceColor::None, 800, 110, 10, 100});
    Add({999, "Overseer", PC::ForceColor::Purple, 9000, 160, 60, 85});
  }
  int Numbers() const {
    int count = 0;
    if (BattleManager* screen = Director(); screen && screen->varietyTextRoot) {
      for (const auto& child : screen->varietyTextRoot->Children())
        count += child->GetComponent<HpVarietyText>() ? 1 : 0;
    }
    return count;
  }
};

TEST_F(BattlePictures, AWholeBattleFromTheFirstRoundToTheBoss) {
  Roster();
  auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 1}, {40, 2}}, {{999, 1}, {37, 0}, {40, 2}}}, 999);
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}, {3, 2}, {5, 3}, {127, 4}})));
  BattleManager* screen = Director();
  ASSERT_NE(screen, nullptr);
  // The player turns auto mode on (without a saved choice the switch starts off), so the squad casts its soul
  // skills by itself.
  auto* autoSwitch = Director()->playerAutoModeController.Get();
  ASSERT_NE(autoSwitch, nullptr);
  if (!autoSwitch->isOn()) autoSwitch->AutoButtonClick();
  ASSERT_TRUE(Director()->IsAutoOn());
  // One card per own unit, in slot order.
  ASSERT_EQ(screen->characterHUDs.size(), 5u);
  StepSeconds(1.0);
  Save("01-start");

  ASSERT_TRUE(StepUntil([this] { return Numbers() > 0; }, 20));
  StepSeconds(0.15);
  Save("02-first-hit");

  // A hit drops the target's bar at once; its trail follows.
  ASSERT_TRUE(StepUntil([this] { return Director()->battleRecord.size() >= 6; }, 40));
  StepSeconds(0.1);
  Save("03-exchange");

  // A cut-in skill shows the caster's panel while the cards fade.
  engine::Node* cell = screen->chainCutInGroup->node().Find("Cell");
  ASSERT_TRUE(StepUntil([&] { return cell->ActiveSelf(); }, 120));
  StepSeconds(0.5);
  Save("04-cut-in");
  ASSERT_TRUE(StepUntil([&] { return !cell->ActiveSelf(); }, 5));

  ASSERT_TRUE(StepUntil([this] { return Director()->currentWaveIndex >= 1; }, 120));
  ASSERT_TRUE(StepUntil([&] { return screen->bossBarV2 && screen->bossBarV2->node().ActiveInHierarchy(); }, 10));
  auto* boss = dynamic_cast<EnemyUnit*>(Unit(true, 1));
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(StepUntil([&] { return boss->isAppeared; }, 10));
  ASSERT_TRUE(StepUntil([this] { return Numbers() > 0; }, 20));
  StepSeconds(0.2);
  Save("05-boss-wave");
  EXPECT_EQ(screen->bossBarV2->enemyUnit.Get(), boss);

  ASSERT_TRUE(StepUntil([this] { return Director()->outcome.has_value(); }, 400));
  StepSeconds(0.8);
  Save("06-end");

  // The result: outcome, line-up, MVP, the stars really earned and the rewards.
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->reward = std::vector<Ulmar::Korvex::RewardItem>{stage->dungeonReward[0].reward};
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  reply->extraData->containFirstClearReward = true;
  Ulmar::Korvex::FinishDungeonResult sent;
  sent.dungeonResult = Director()->outcome->dungeonResult;
  sent.achievement1Achieved = true;
  sent.achievement3Achieved = true;
  BattleResult result(reply, sent, nullptr);
  result.LineUpChar =
      std::make_shared<std::vector<std::shared_ptr<Data::CharacterBaseData>>>(Director()->playerTeamData->characters);
  result.MvpChar = "001";
  (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, result);
  StepSeconds(1.0);
  Save("07-result");
  auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->achievementItemControllers.size(), 3u);
  EXPECT_TRUE(popup->achievementItemControllers[0]->node().ActiveSelf());
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

TEST_F(BattlePictures, ALongPressOnAUnitOpensItsMenuAndSlidingToInfoOpensItsSheet) {
  Roster();
  auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 1}, {40, 2}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}, {3, 2}})));
  CharacterUnitBase* unit = Unit(false, 1);
  const engine::Camera camera = Director()->battleCamera->Current();
  const glm::vec3 at = camera.WorldToScreen(unit->CenterPoint()->WorldPosition());
  auto& input = engine::ui::EventSystem::Main();
  input.Push({.kind = engine::InputKind::PointerDown, .position = {at.x, at.y}});
  StepSeconds(0.5);
  BattleCharacterMenu* menu = Director()->battleCharMenu.Get();
  ASSERT_TRUE(menu->node().ActiveSelf());
  EXPECT_EQ(menu->curSelectedUnit(), unit);
  // Up and to the front, well past the menu's ring (in window pixels of a 1920 x 1080 window).
  for (int step = 1; step <= 5; ++step) {
    input.Push({.kind = engine::InputKind::PointerMove,
                .position = {at.x + 45.0f * step, at.y - 45.0f * step},
                .delta = {45, -45}});
    Step();
  }
  Save("10-unit-menu");
  EXPECT_EQ(menu->selectedBtn.Get(), menu->charInfo.Get());
  input.Push({.kind = engine::InputKind::PointerUp, .position = {at.x + 225, at.y - 225}});
  StepSeconds(1.2);
  auto* popup = ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->charDetailPanel->curCharacter(), unit);
  EXPECT_EQ(popup->charBase.Get(), unit);
}

// The camera rests at the battle pose; the prepare view draws it back to its own pose while both sides
// spread their columns apart, and the battle view brings camera and cells back.
TEST_F(BattlePictures, ThePrepareViewDrawsTheCameraBackAndSpreadsBothSides) {
  Roster();
  auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 4}, {40, 2}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 4}, {3, 2}})));
  BattleCameraControl* camera = Director()->battleCamCtrl();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->BattlePhasePos && camera->PreparePhasePos);
  ASSERT_EQ(camera->teamGrids.size(), 2u);
  const auto columnGap = [this](bool enemy) {
    TeamController* side = enemy ? Director()->enemyTeam.Get() : Director()->playerTeam.Get();
    return std::fabs(side->Grid(3)->WorldPosition().x - side->Grid(0)->WorldPosition().x);
  };
  const auto at = [camera](engine::Node* pose) {
    return glm::length(camera->Mover()->WorldPosition() - pose->WorldPosition());
  };
  StepSeconds(0.5);
  EXPECT_LT(at(camera->BattlePhasePos.Get()), 1e-3f);
  const float battleGap = columnGap(false);
  Save("20-battle-view");

  camera->SwitchPhase(BattleCamarePhase::PreparePhase);
  StepSeconds(0.6);
  EXPECT_LT(at(camera->PreparePhasePos.Get()), 1e-3f);
  for (bool enemy : {false, true}) EXPECT_GT(columnGap(enemy), battleGap + 0.5f) << enemy;
  Save("21-prepare-view");

  camera->SwitchPhase(BattleCamarePhase::BattlePhase);
  StepSeconds(0.6);
  EXPECT_LT(at(camera->BattlePhasePos.Get()), 1e-3f);
  for (bool enemy : {false, true}) EXPECT_NEAR(columnGap(enemy), battleGap, 1e-3f) << enemy;
}

TEST_F(BattlePictures, DraggingFromAnOwnUnitToAnEnemyDrawsTheArrowAndAimsTheUnit) {
  Roster();
  auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 1}, {40, 2}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}, {3, 2}})));
  ASSERT_TRUE(StepUntil([this] { return dynamic_cast<EnemyUnit*>(Unit(true, 1))->isAppeared; }, 10));
  CharacterUnitBase* own = Unit(false, 1);
  CharacterUnitBase* foe = Unit(true, 1);
  const engine::Camera camera = Director()->battleCamera->Current();
  const glm::vec3 from = camera.WorldToScreen(own->CenterPoint()->WorldPosition());
  const glm::vec3 to = camera.WorldToScreen(foe->CenterPoint()->WorldPosition());
  auto& input = engine::ui::EventSystem::Main();
  input.Push({.kind = engine::InputKind::PointerDown, .position = {from.x, from.y}});
  Step();
  for (int step = 1; step <= 10; ++step) {
    const float t = step / 10.0f;
    input.Push({.kind = engine::InputKind::PointerMove,
                .position = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                .delta = {(to.x - from.x) / 10, (to.y - from.y) / 10}});
    Step();
  }
  input.Push({.kind = engine::InputKind::PointerUp, .position = {to.x, to.y}});
  StepSeconds(0.6);
  Save("11-target-line");
  auto* line = own->GetComponent<TargetLine>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(own->actionTarget(), foe);
  EXPECT_EQ(line->startTarget.Get(), foe->GetComponent<TargetLine>());
  EXPECT_TRUE(line->bezierCurve->node().ActiveSelf());
  EXPECT_FALSE(Director()->battleCharMenu->node().ActiveSelf());

  // Aiming both ways meets halfway by the chance to hit: 0.875 against 0.125.
  TargetLine* back = foe->GetComponent<TargetLine>();
  back->owner = foe;
  line->conflictValue = 0.875f;
  back->conflictValue = 0.125f;
  line->ReleaseConflictTarget(true);
  line->SetTarget(back);
  back->SetTarget(line);
  EXPECT_FLOAT_EQ(line->conflictPrecentage, 0.875f);
  EXPECT_FLOAT_EQ(back->conflictPrecentage, 0.125f);
  line->ShowInformation("Hit Chance 87.50%", false);
  StepSeconds(0.6);
  Save("12-meeting-arrows");
  ASSERT_TRUE(line->InfoText);
  EXPECT_TRUE(line->InfoText->ActiveSelf());
  auto* info = line->InfoText->GetComponent<TargetLineConflictInfo>();
  ASSERT_TRUE(info && info->infoText);
  EXPECT_EQ(info->infoText->Text(), "Hit Chance 87.50%");
}

TEST(Arrows, TheArchAndTheCurveFollowTheirRules) {
  auto points = BezierCurve::GetQuadraticBezierCurvePoints({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.25f);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_FLOAT_EQ(points[2].x, 1);
  EXPECT_FLOAT_EQ(points[2].y, 1);
}

TEST_F(BattlePictures, TheDetailsSheetOpensOverAFrozenBattleAndClosingGivesTheSpeedBack) {
  Roster();
  auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 1}, {40, 2}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}, {3, 2}, {5, 3}, {127, 4}})));
  ASSERT_TRUE(StepUntil([this] { return Director()->battleRecord.size() >= 3; }, 30));
  BattleButtonHandle* buttons = Director()->btnHandle.Get();
  buttons->TimeScaleButton_OnClick();
  EXPECT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale);
  buttons->ShowCharacterDetail();
  StepSeconds(0.6);
  auto* popup = ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  // The sheet stands over a blurred picture of the battle, and the battle stops once that picture is taken (a
  // headless run takes it in a frame drawn off screen, as a window does in its next frame).
  ASSERT_TRUE(popup->blurPanel);
  EXPECT_TRUE(popup->blurPanel->Ready());
  EXPECT_FLOAT_EQ(Director()->timeScale, 0);
  Save("08-details-opening");
  Step(1);
  EXPECT_FLOAT_EQ(Director()->timeScale, 0);
  CharDetailPanel* panel = popup->charDetailPanel.Get();
  EXPECT_EQ(panel->curCharacter(), Unit(false, 0));
  EXPECT_EQ(panel->charNameText->Text(), "Vesper");
  Save("08-details");
  // Another unit of the list is shown on a tap; the skill tab lists its skills.
  panel->playerTeamList[1]->toggle->SetIsOn(true);
  EXPECT_EQ(panel->curCharacter(), Unit(false, 1));
  panel->detailToggle->toggleUIs[1]->SetIsOn(true);
  StepSeconds(0.2);
  Save("09-details-skills");
  panel->Hide();  // too early: the sheet is still opening
  EXPECT_TRUE(popup->node().ActiveInHierarchy());
  StepSeconds(1.0);
  panel->Hide();
  StepSeconds(1.0);
  EXPECT_EQ(ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2),
            nullptr);
  EXPECT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale);

  // The back key closes the sheet the same way, and the battle runs on.
  buttons->ShowCharacterDetail();
  StepSeconds(1.6);
  popup = ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  Save("08-details-again");
  Step(1);
  EXPECT_FLOAT_EQ(Director()->timeScale, 0);
  popup->OnBackButtonClick();
  StepSeconds(1.0);
  EXPECT_EQ(ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2),
            nullptr);
  EXPECT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale);
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The stage background's pads are drawn on the interface and the figures through the battle camera; at a 4:3
// and a 21:9 window the pads must still stand under the squads.
class FieldShapes : public WindowShapeTest {};

TEST_P(FieldShapes, ThePadsStandUnderTheSquadsAtEveryWindowShape) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  scene->AddRoot("Managers")->AddChild("Assets")->AddComponent<AssetManager>();
  auto stage = Stage("S_1", {{{37, 1}}});
  stage->enemy.front().bgId = "Battle_Street";
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 1}})));
  Step(2);
  engine::Node* background = Director()->battleCharsGroup->node().Parent()->Find("Battle_Street(Clone)");
  ASSERT_NE(background, nullptr);
  const engine::Camera camera = Director()->battleCamera->Current();
  auto& ui = engine::ui::UiSystem::Main();
  for (const auto& [enemy, pad] : {std::pair{false, "PadOwn"}, std::pair{true, "PadFoe"}}) {
    CharacterUnitBase* unit = Unit(enemy, 1);
    ASSERT_NE(unit, nullptr);
    const glm::vec3 feet = camera.WorldToScreen(unit->node().WorldPosition());
    engine::Node* padNode = background->Find(std::string("Field/") + pad);
    ASSERT_NE(padNode, nullptr) << pad;
    const engine::ui::UiRect box = engine::ui::RectOf(padNode)->Rect();
    const auto toScreen = ui.NodeToScreen(padNode);
    const glm::vec2 low = toScreen.Apply(box.min), high = toScreen.Apply(box.Max());
    EXPECT_GT(feet.x, std::min(low.x, high.x)) << pad;
    EXPECT_LT(feet.x, std::max(low.x, high.x)) << pad;
    EXPECT_GT(feet.y, std::min(low.y, high.y)) << pad;
    EXPECT_LT(feet.y, std::max(low.y, high.y)) << pad;
  }
  Save("field-shape");
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldShapes,
                         ::testing::Values(engine::Vector2{1024, 768}, engine::Vector2{1280, 720},
                                           engine::Vector2{2520, 1080}));

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// Both result screens at a 4:3, a 16:9 and a 21:9 window: the outcome, the stage's block and the buttons
// stay inside the window as one column in the middle of its height, the block above the buttons.
class ResultShapes : public WindowShapeTest {
 protected:
  // A node's box in window pixels: left, top, right, bottom.
  glm::vec4 Box(engine::Node* node) {
    const engine::ui::UiRect box = engine::ui::RectOf(node)->Rect();
    const auto toScreen = engine::ui::UiSystem::Main().NodeToScreen(node);
    const glm::vec2 a = toScreen.Apply(box.min), b = toScreen.Apply(box.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  void ExpectAColumn(engine::Node* view) {
    const glm::vec4 outcome = Box(view->Find("Outcome")), side = Box(view->Find("Side")),
                    buttons = Box(view->Find("Buttons"));
    for (const glm::vec4& box : {outcome, side, buttons}) {
      EXPECT_GE(box.x, 0);
      EXPECT_GE(box.y, 0);
      EXPECT_LE(box.z, screenSize.x + 0.5f);
      EXPECT_LE(box.w, screenSize.y + 0.5f);
    }
    EXPECT_LE(outcome.w, side.y + 0.5f);
    EXPECT_LE(side.w, buttons.y + 0.5f);
    EXPECT_NEAR(outcome.y, screenSize.y - buttons.w, screenSize.y * 0.02f) << "the column is off the middle";
  }
};

TEST_P(ResultShapes, BothResultsKeepTheirColumnInTheMiddleOfTheWindow) {
  Add({1, "Vesper", PC::ForceColor::Red, 2400, 210, 40, 120, 3});
  Add({12, "Halden", PC::ForceColor::Blue, 3200, 150, 70, 100, 3});
  Add({37, "Scout", PC::ForceColor::None, 900, 90, 20, 90});
  auto stage = Stage("MQ_1_2_3", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->reward = std::vector<Ulmar::Korvex::RewardItem>{stage->dungeonReward[0].reward};
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  Ulmar::Korvex::FinishDungeonResult sent;
  sent.dungeonResult = PC::DungeonResult::win;
  sent.achievement1Achieved = true;
  BattleResult result(reply, sent, nullptr);
  result.LineUpChar =
      std::make_shared<std::vector<std::shared_ptr<Data::CharacterBaseData>>>(Director()->playerTeamData->characters);
  result.MvpChar = "001";

  (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, result);
  StepSeconds(1.0);
  auto* current = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
  ASSERT_NE(current, nullptr);
  ExpectAColumn(&current->node());
  Save("result");
  ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
  StepSeconds(0.5);

  (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View, result);
  StepSeconds(1.5);
  auto* earlier = ViewController::GetPopupView<BattleResult_View>(ViewIdentifier::BattleResult_View);
  ASSERT_NE(earlier, nullptr);
  ExpectAColumn(&earlier->node());
  Save("earlier-result");
}

// A story-only stage's result: no one fought, so neither empty line-up cards nor an MVP without a figure show;
// the outcome, the stage and what it paid keep their column.
TEST_P(ResultShapes, AStoryOnlyResultShowsNoLineUpAndNoMvp) {
  Add({1, "Vesper", PC::ForceColor::Red, 2400, 210, 40, 120, 3});
  Add({37, "Scout", PC::ForceColor::None, 900, 90, 20, 90});
  auto stage = Stage("MQ_1_2_3", {{{37, 1}}});
  // The stage is known to the static data as a battle makes it; the result below names no one who fought.
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->reward = std::vector<Ulmar::Korvex::RewardItem>{stage->dungeonReward[0].reward};
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  reply->extraData->containFirstClearReward = true;
  Ulmar::Korvex::FinishDungeonResult sent;
  sent.dungeonResult = PC::DungeonResult::win;
  sent.normalOneTimeRewarded = true;
  BattleResult result(reply, sent, nullptr);
  result.hideRestart = true;
  (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, result);
  StepSeconds(1.0);
  auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->lineupRoot->ActiveInHierarchy());
  engine::Node* title = popup->node().Find("Side/LineUpTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->ActiveInHierarchy());
  EXPECT_FALSE(popup->imgChar->GetNode()->Parent()->ActiveInHierarchy());
  ExpectAColumn(&popup->node());
  Save("story-result");
}

INSTANTIATE_TEST_SUITE_P(Windows, ResultShapes,
                         ::testing::Values(engine::Vector2{1024, 768}, engine::Vector2{1280, 720},
                                           engine::Vector2{2520, 1080}));

}  // namespace
}  // namespace screentest
