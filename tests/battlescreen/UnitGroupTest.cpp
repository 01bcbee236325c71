// The battle's unit group and the field's pointer: the deploy grid's layout and its tilt to the camera, holding
// a unit to mark and light it, the group's own copy of the lit units, and the pointer in reference canvas units
// with the action set that reports it.
#include <cmath>

#include "HudFixture.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/input/UnitPointerHandle.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/WorldSorting.h"

namespace screentest {
namespace {

TEST(DeployLayout, ASkewedGridPlacesEachChildByRowAndColumn) {
  engine::Scene* scene = engine::World::Main().NewScene("Layout");
  auto* layout = scene->AddRoot("Grid")->AddComponent<TeamDeployUILayout>();
  layout->startAxis = TeamDeployUILayout::StartAxis::Horizontal;
  layout->columns = 3;
  layout->cellSize = {100, 100};
  layout->space = {10, 10};
  layout->offset = {20, 0};
  layout->startCorner = TeamDeployUILayout::StartCorner::UpRight;
  const engine::Vector2 at = layout->Place(4, 6);  // row 1, column 1
  EXPECT_FLOAT_EQ(at.x, 110 + 20 - 130);
  EXPECT_FLOAT_EQ(at.y, 110 - 55);
  engine::World::Main().Clear();
}

// A template with no rows (down the columns) or no columns (along the rows) lays its children out as if it had
// one, in place of dividing by zero, and sizes itself the same way.
TEST(DeployLayout, NoRowsOrNoColumnsLayOutAsOne) {
  engine::Scene* scene = engine::World::Main().NewScene("Layout");
  auto* layout = scene->AddRoot("Grid")->AddComponent<TeamDeployUILayout>();
  layout->cellSize = {100, 100};
  layout->space = {10, 10};
  layout->offset = {20, 5};
  auto* one = scene->AddRoot("One")->AddComponent<TeamDeployUILayout>();
  one->cellSize = layout->cellSize;
  one->space = layout->space;
  one->offset = layout->offset;
  for (const auto axis : {TeamDeployUILayout::StartAxis::Vertial, TeamDeployUILayout::StartAxis::Horizontal}) {
    const bool vertical = axis == TeamDeployUILayout::StartAxis::Vertial;
    layout->startAxis = one->startAxis = axis;
    layout->rows = vertical ? 0 : 2;
    layout->columns = vertical ? 3 : 0;
    one->rows = vertical ? 1 : 2;
    one->columns = vertical ? 3 : 1;
    for (int i = 0; i < 3; ++i) {
      const engine::Vector2 at = layout->Place(i, 3), expected = one->Place(i, 3);
      EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
      EXPECT_EQ(at, expected) << (vertical ? "no rows" : "no columns") << ", child " << i;
    }
  }
  engine::World::Main().Clear();
}

// The grid rows and effect roots turn with the camera's angle to the group's forward axis: a camera straight
// behind the group gives 0 (rows at 90 degrees), one 45 degrees above that axis gives 45 (rows at 135).
TEST(UnitGroupFacing, RowsAndEffectRootsTiltByTheCamerasAngleToTheGroupsForwardAxis) {
  engine::Scene* scene = engine::World::Main().NewScene("Facing");
  engine::Node* root = scene->AddRoot("Group");
  auto* group = root->AddComponent<BattleCharsGroup>();
  engine::Node* camera = scene->AddRoot("Camera");
  engine::Node* row = root->AddChild("Row");
  engine::Node* effects = root->AddChild("Effects");
  group->_battleCamera = camera;
  group->characterGridRoots.emplace_back(row);
  group->VFXRoots.emplace_back(effects);
  const auto degreesAboutX = [](engine::Node* node) {
    const engine::Quaternion q = node->localRotation;
    return glm::degrees(2 * std::atan2(q.x, q.w));
  };
  struct Case {
    engine::Vector3 at;
    float angle;
  };
  for (const Case& c : {Case{{0, 0, -10}, 0}, Case{{0, 10, -10}, 45}}) {
    camera->SetWorldPosition(c.at);
    engine::World::Main().Step(1.0 / 30);
    EXPECT_NEAR(degreesAboutX(row), c.angle + 90, 1e-3) << c.angle;
    EXPECT_NEAR(degreesAboutX(effects), c.angle, 1e-3) << c.angle;
  }
  engine::World::Main().Clear();
}

// The battle template's unit group: holding a unit selects it (the marker under its feet, mirrored for an
// enemy), lights it while every other unit and the field dim, opens its menu and leaves only it pressable;
// letting go closes the menu and lights them all again. A death takes the unit out of the rows.
TEST_F(HudTest, HoldingAUnitMarksAndLightsItWhileTheRestDimAndLettingGoLightsThemAll) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  BattleCharsGroup* group = Director()->battleCharsGroup.Get();
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(StepUntil([&] { return group->GetCharsList().size() == 3; }, 5));
  ASSERT_NE(group->BGdimImg, nullptr);
  ASSERT_NE(group->deployGrid, nullptr);
  CharacterUnitBase* held = Unit(false, 1);
  const engine::Camera camera = Director()->battleCamera->Current();
  const glm::vec3 at = camera.WorldToScreen(held->CenterPoint()->WorldPosition());
  auto& input = engine::ui::EventSystem::Main();
  input.Push({.kind = engine::InputKind::PointerDown, .position = {at.x, at.y}});
  StepSeconds(0.6);
  EXPECT_EQ(group->currentSelectChar.Get(), held);
  EXPECT_TRUE(group->deployGrid->node().ActiveSelf());
  EXPECT_FLOAT_EQ(group->deployGrid->node().localScale.x, 1);
  // The marker's ring draws just behind the held unit.
  ASSERT_EQ(group->deployGrid->sideSprite.size(), 1u);
  EXPECT_EQ(group->deployGrid->sideSprite.front()->sortingOrder, held->SortOrder() - 1);
  const engine::Image held_picture = Save("held-unit");
  {
    // The ring shows at the held unit's feet, over the field's backdrop: its orange edge is in the picture.
    engine::Node* ring = group->deployGrid->node().Find("Ring");
    const glm::vec3 feet = camera.WorldToScreen(ring->WorldPosition());
    const float scale = static_cast<float>(held_picture.width) / static_cast<float>(camera.screen.x);
    bool edgeSeen = false;
    for (int dy = -60; dy <= 60 && !edgeSeen; ++dy) {
      const engine::Color8 pixel =
          held_picture.At(static_cast<int>(feet.x * scale), static_cast<int>(feet.y * scale) + dy);
      edgeSeen = pixel.r > 110 && pixel.r > pixel.b + 50;
    }
    EXPECT_TRUE(edgeSeen);
  }
  EXPECT_FLOAT_EQ(held->curColor.r, 1);
  // The rest take their own dim colour, half grey unless a template says otherwise.
  EXPECT_NEAR(Unit(false, 0)->curColor.r, Unit(false, 0)->dimColor.r, 1e-3);
  EXPECT_NEAR(Unit(true, 1)->curColor.r, 0.5f, 1e-3);
  EXPECT_FALSE(Unit(false, 0)->GetComponent<UnitPointerHandle>()->interactable);
  EXPECT_TRUE(held->GetComponent<UnitPointerHandle>()->interactable);
  // The unit's pointer handle holds it: its menu is open over the dimmed field, and a dimmed unit takes no release.
  EXPECT_EQ(held->pointerHandle->pointerPhase, CharacterPointerHandle::PointerState::Select);
  EXPECT_FALSE(Unit(false, 0)->pointerHandle->interactable);
  EXPECT_TRUE(held->pointerHandle->interactable);
  EXPECT_FLOAT_EQ(group->BGdimImg->color.a, 0.5f);
  ASSERT_NE(Director()->battleCharMenu, nullptr);
  EXPECT_TRUE(Director()->battleCharMenu->node().ActiveSelf());
  input.Push({.kind = engine::InputKind::PointerUp, .position = {at.x, at.y}});
  StepSeconds(0.6);
  EXPECT_EQ(held->pointerHandle->pointerPhase, CharacterPointerHandle::PointerState::None);
  EXPECT_FALSE(Director()->battleCharMenu->node().ActiveSelf());
  EXPECT_EQ(group->currentSelectChar.Get(), nullptr);
  EXPECT_FALSE(group->deployGrid->node().ActiveSelf());
  for (CharacterUnitBase* unit : {Unit(false, 0), Unit(false, 1), Unit(true, 1)}) {
    EXPECT_FLOAT_EQ(unit->curColor.r, 1);
    EXPECT_TRUE(unit->GetComponent<UnitPointerHandle>()->interactable);
    EXPECT_TRUE(unit->pointerHandle->interactable);
  }
  EXPECT_FLOAT_EQ(group->BGdimImg->color.a, 0);

  // An enemy's marker is mirrored; the background dims only when asked.
  group->SetDeployCharacter(Unit(true, 1));
  EXPECT_FLOAT_EQ(group->deployGrid->node().localScale.x, -1);
  UnitList lit{engine::Ref<CharacterUnitBase>(Unit(true, 1))};
  Director()->RenewActiveCharacter(&lit, true, 0.1f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->BGdimImg->color.a, 0.5f);
  group->ReleaseDeploy();
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(group->BGdimImg->color.a, 0);

  Unit(false, 0)->Dead(nullptr, true, true);
  StepSeconds(0.2);
  EXPECT_EQ(group->GetCharsList().size(), 2u);
}

// The group keeps its own copy of the lit units: a pick lights a list of its own that ends with the call, and
// the next call must neither read nor empty that list.
TEST_F(HudTest, TheLitUnitsAreTheGroupsOwnCopyOfTheCallersList) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  BattleCharsGroup* group = Director()->battleCharsGroup.Get();
  ASSERT_TRUE(StepUntil([&] { return group->GetCharsList().size() == 3; }, 5));
  UnitList callers{engine::Ref<CharacterUnitBase>(Unit(false, 0))};
  group->RenewActiveCharacter(&callers, true, 0.1f);
  callers.emplace_back(Unit(true, 1));  // the caller's list changes after the call: the lit units do not
  ASSERT_NE(group->nonDimChars, nullptr);
  ASSERT_EQ(group->nonDimChars->size(), 1u);
  EXPECT_EQ(group->nonDimChars->front().Get(), Unit(false, 0));
  group->RenewActiveCharacter(Unit(false, 1), true, -1, 0.1f);
  EXPECT_EQ(callers.size(), 2u);  // and the next call leaves it alone
  // A held unit goes onto the named layer, and the log names it.
  engine::LogCapture captured;
  group->RenewActiveCharacter(Unit(false, 1), true, Director()->GetLayerID(BattleViewEnum::BattleLayerEnum::SkillView),
                              0.1f);
  EXPECT_TRUE(captured.Contains("Character Layer : SkillView"));
  StepSeconds(0.05);
  const auto layerOf = [](CharacterUnitBase* unit) {
    const engine::SkeletonAnimation* figure = unit->charSpine.Get();
    return engine::ui::SortKeyOf(figure->GetNode(), figure->sortingLayer, figure->sortingOrder).layer;
  };
  EXPECT_GT(layerOf(Unit(false, 1)), layerOf(Unit(false, 0)));  // the held unit draws over the others
  EXPECT_GT(layerOf(Unit(false, 1)), layerOf(Unit(true, 1)));
  group->RenewActiveCharacter(nullptr, true, 0.1f);
  EXPECT_EQ(group->nonDimChars, nullptr);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Unit(true, 1)->curColor.r, 1);
}

TEST(PointerUnits, ThePointerIsKeptInReferenceCanvasUnits) {
  EXPECT_FLOAT_EQ(PointerEventManager::UnitFactor({2400, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(PointerEventManager::UnitFactor({1280, 720}), 1.5f);
  EXPECT_FLOAT_EQ(PointerEventManager::UnitFactor({1024, 768}), 1.875f);
  PointerInput input;
  EXPECT_TRUE(input.IsBound("OnAction", "<Touchscreen>/Press"));
  EXPECT_EQ(input.BindingsOf("DragDetla").size(), 3u);
  EXPECT_EQ(input.ControlSchemeIndex(), 0);
  EXPECT_THROW(input.FindAction("Missing"), std::out_of_range);
}

// The map's action set reports a frame's pointer to each receiver once, phase by phase, and nothing
// while the map or the asset is off.
TEST(PointerUnits, TheActionSetReportsEachPhaseToEachReceiverOnce) {
  struct Heard : IPointerInputActionActions {
    std::vector<std::string> lines;
    static std::string Phase(const PointerActionContext& c) {
      return c.phase == PointerActionContext::Phase::Performed ? "performed" : "canceled";
    }
    void OnOnAction(const PointerActionContext& c) override { lines.push_back("action " + Phase(c) + " " + c.control); }
    void OnDragPosition(const PointerActionContext& c) override { lines.push_back("position " + Phase(c)); }
    void OnDragDetla(const PointerActionContext& c) override { lines.push_back("delta " + Phase(c)); }
    void OnClickPosition(const PointerActionContext& c) override { lines.push_back("click " + Phase(c)); }
  } heard;
  PointerInput input;
  input.Enable();
  PointerInputActionActions& actions = input.pointerInputAction();
  EXPECT_EQ(actions.DragDetla().expectedControlType, "Vector2");
  actions.AddCallbacks(&heard);
  actions.AddCallbacks(&heard);
  input.Poll({.position = {10, 10}, .held = true, .pressed = true, .control = "rightButton"});
  input.Poll({.position = {14, 10}, .delta = {4, 0}, .held = true});
  input.Poll({.position = {14, 10}, .held = true});
  input.Poll({.position = {14, 10}, .released = true, .control = "rightButton"});
  // The press lands at a new place: its position is reported before the press itself.
  const std::vector<std::string> expected{"position performed",
                                          "click performed",
                                          "action performed rightButton",
                                          "delta performed",
                                          "position performed",
                                          "click performed",
                                          "delta canceled",
                                          "position performed",
                                          "click performed",
                                          "action canceled rightButton"};
  EXPECT_EQ(heard.lines, expected);
  heard.lines.clear();
  actions.Disable();
  input.Poll({.position = {10, 10}, .held = true, .pressed = true});
  actions.Enable();
  input.Disable();
  input.Poll({.position = {10, 10}, .held = true, .pressed = true});
  EXPECT_TRUE(heard.lines.empty());
}

// The manager made by its look-up hears the pointer only once it is set up (the managers' loader does that
// at start-up); a press then reaches its handlers with the place of the press itself.
TEST(PointerUnits, TheLookUpMakesTheManagerAndItsSetUpSubscribesIt) {
  engine::World::Main().Clear();
  engine::Lifetime::EndFrame();
  PointerEventManager* manager = PointerEventManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->pointerAction, nullptr);
  EXPECT_EQ(manager->inputAction, nullptr);
  EXPECT_EQ(manager->PointerEventManagerSetup(), manager);
  ASSERT_NE(manager->pointerAction, nullptr);
  EXPECT_TRUE(manager->pointerAction->enabled());
  std::vector<engine::Vector2> heard;
  manager->OnPointerClick.Add(manager, [&heard](engine::Vector2 at) { heard.push_back(at); });
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  const engine::Vector2 device{screen.x * 0.9f, screen.y * 0.9f};
  manager->pointerAction->Poll({.position = device, .held = true, .pressed = true});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], device * PointerEventManager::UnitFactor(screen));
  EXPECT_EQ(manager->eventData.position, device);
  manager->pointerAction->Poll({.position = device, .released = true});
  EXPECT_FALSE(manager->isPointDown);
  engine::World::Main().Clear();
  engine::Lifetime::EndFrame();
}

}  // namespace
}  // namespace screentest
