// Presses on the field and the arrows that aim a unit, on a running battle: what the pointer manager picks and
// calls, where an arrow arches and where the meeting's label stands, the arrow's two looks, and the
// drop back on the unit's own point.
#include "ScreenFixture.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/menu/CharDetailPanel.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"

namespace screentest {

// A field object that counts the calls it gets.
class PressProbe : public engine::Component, public IPointerDownObject, public IPointerUpObject {
 public:
  void OnPointerDownObject(PointerObjectEventData&) override { ++downs; }
  void OnPointerUpObject(PointerObjectEventData&) override { ++ups; }
  int downs = 0;
  int ups = 0;
  DESCRIBE(PressProbe, engine::Component)
};

namespace {

class Targeting : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Add({1, "Vesper", PC::ForceColor::Red, 2400, 210, 40, 120});
    Add({12, "Halden", PC::ForceColor::Blue, 3200, 150, 70, 100});
    Add({37, "Scout", PC::ForceColor::None, 900, 90, 20, 90});
    Add({38, "Warden", PC::ForceColor::None, 1100, 80, 40, 80});
    auto stage = Stage("MQ_1_2_3", {{{37, 0}, {38, 1}}});
    ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}})));
    ASSERT_TRUE(StepUntil([this] { return dynamic_cast<EnemyUnit*>(Unit(true, 1))->isAppeared; }, 10));
    // The wave's banner has gone; the battle stands still so that nothing moves under the pointer.
    StepSeconds(2.0);
    Director()->PauseGame(true);
  }

  glm::vec2 OnScreen(engine::Vector3 world) const {
    const glm::vec3 at = Director()->battleCamera->Current().WorldToScreen(world);
    return {at.x, at.y};
  }
  engine::Vector3 Point(CharacterUnitBase* unit, const char* name) const {
    return unit->node().Find(name)->WorldPosition();
  }
};

// The sides stand their units from the battle's two unit templates: the player's characters from the
// character template, the enemies from the enemy template, each unit holding its template's figure and root.
TEST_F(Targeting, EachSideStandsItsUnitsFromItsTemplates) {
  for (const bool enemy : {false, true}) {
    CharacterUnitBase* unit = Unit(enemy, 1);
    ASSERT_NE(unit, nullptr);
    TeamController* side = enemy ? Director()->enemyTeam.Get() : Director()->playerTeam.Get();
    EXPECT_EQ(side->charUnitPrefab, "battle/CharacterUnit");
    EXPECT_EQ(side->enemyUnitPrefab, "battle/EnemyUnit");
    EXPECT_EQ(unit->node().Name(), enemy ? "EnemyUnit(Clone)" : "CharacterUnit(Clone)");
    EXPECT_EQ(dynamic_cast<EnemyUnit*>(unit) != nullptr, enemy);
    EXPECT_EQ(unit->node().Parent(), side->grids[1].Get());
    EXPECT_TRUE(unit->spineRoot.Is(unit->node().Find("SpineRoot")));
    ASSERT_NE(unit->charSpine.Get(), nullptr);
    EXPECT_EQ(&unit->charSpine->node(), unit->node().Find("SpineRoot/Figure"));
    EXPECT_NE(unit->charSpine->Data(), nullptr);
  }
}

TEST_F(Targeting, APressGoesToTheNearestReceiverAboveTheHitColliderAndTheReleaseToThePressedOne) {
  PointerEventManager* manager = PointerEventManager::instance();
  ASSERT_TRUE(manager->RaycastCamera);
  // Halfway between the sides, where nothing else stands (above the units' heads, below the wave banner): a
  // receiver whose child carries a collider and a receiver of its own.
  const engine::Vector3 middle =
      (Unit(false, 1)->node().WorldPosition() + Unit(true, 1)->node().WorldPosition()) * 0.5f +
      engine::Vector3(0, 4.1f, 0);
  engine::Node* parent = scene->AddRoot("ProbeParent");
  parent->SetWorldPosition(middle);
  auto* outer = parent->AddComponent<PressProbe>();
  engine::Node* child = parent->AddChild("ProbeChild");
  auto* collider = child->AddComponent<engine::BoxCollider>();
  collider->size = {1, 1, 1};
  collider->layer = 8;
  auto* inner = child->AddComponent<PressProbe>();
  Step();

  const glm::vec2 at = OnScreen(middle);
  manager->OnPointerAction({at.x, at.y}, "leftButton");
  EXPECT_EQ(manager->eventData.pointerClick.Get(), child);
  EXPECT_EQ(manager->eventData.pointerDrag.Get(), child);
  EXPECT_EQ(inner->downs, 1);
  EXPECT_EQ(outer->downs, 0);

  // The record's movement lags one sample behind the manager's.
  manager->UpdatePointerDetla({3, 0});
  manager->UpdatePointerDetla({5, 1});
  EXPECT_EQ(manager->pointerDelta, engine::Vector2(5, 1));
  EXPECT_EQ(manager->eventData.delta, engine::Vector2(3, 0));
  EXPECT_TRUE(manager->eventData.IsPointerMoving());

  // Released over nothing, the pressed object still hears it; then both are empty.
  manager->UpdatePointerPosition({2, 2});
  manager->OnPointerCancel();
  EXPECT_EQ(inner->ups, 1);
  EXPECT_EQ(outer->ups, 0);
  EXPECT_FALSE(manager->eventData.pointerClick);
  EXPECT_FALSE(manager->eventData.pointerDrag);

  // A release with no press before it calls nobody.
  manager->OnPointerCancel();
  EXPECT_EQ(inner->ups, 1);
  EXPECT_FALSE(manager->isPointDown);

  // A press on a button of the interface is heard screen-wide, in canvas units, and reaches no field object.
  std::vector<engine::Vector2> heard;
  manager->OnPointerClick.Add(parent, [&heard](engine::Vector2 at) { heard.push_back(at); });
  engine::ui::RectTransform* button = engine::ui::RectOf(&Director()->btnHandle->menuButton->node());
  const glm::vec2 onButton = button->ToScreen().Apply(button->Rect().Center());
  manager->OnPointerAction({onButton.x, onButton.y}, "leftButton");
  ASSERT_EQ(heard.size(), 1u);
  const float factor = PointerEventManager::UnitFactor(engine::ui::UiSystem::Main().ScreenSize());
  EXPECT_NEAR(heard[0].x, onButton.x * factor, 1e-3);
  EXPECT_FALSE(manager->isPointDown);
  EXPECT_FALSE(manager->eventData.pointerClick);
  manager->OnPointerCancel();
  EXPECT_EQ(inner->downs, 1);
  parent->Destroy();
}

TEST_F(Targeting, ArrowsArchByTheirWidthLabelTheMeetingByTheShareAndTakeTheirTwoLooksFromTheTemplate) {
  CharacterUnitBase* own = Unit(false, 1);
  CharacterUnitBase* foe = Unit(true, 1);
  auto* line = own->GetComponent<TargetLine>();
  auto* back = foe->GetComponent<TargetLine>();
  ASSERT_TRUE(line && back);
  back->owner = foe;

  // A line registered again keeps its one entry.
  TargetLineManager* lines = Director()->targetLineManager.Get();
  ASSERT_NE(lines, nullptr);
  const size_t before = lines->targetLineList.size();
  lines->Register(line);
  lines->Register(line);
  EXPECT_EQ(lines->targetLineList.size(), before);

  line->conflictValue = 0.875f;
  back->conflictValue = 0.125f;
  line->SetTarget(back);
  back->SetTarget(line);
  ASSERT_TRUE(line->conflictTarget.Is(back));
  BezierCurveRenderer* arrow = line->bezierCurve.Get();
  ASSERT_NE(arrow, nullptr);
  ASSERT_TRUE(arrow->_lineRenderer);
  EXPECT_EQ(arrow->_lineRenderer->colorGradient, arrow->ArrowGradient);
  EXPECT_NE(arrow->ArrowGradient, arrow->lineGradient);
  EXPECT_EQ(arrow->_lineRenderer->points.size(), 20u);

  // The label stands at sample ceil(0.875 x 20) = 18; above 0.9 it stands in the middle.
  auto labelX = [&] { return engine::ui::RectOf(line->InfoText.Get())->AnchoredPosition().x; };
  auto sampleX = [&](size_t index) { return Director()->ConvertWorldToCanvasPos(arrow->pointList[index]).x; };
  line->ShowInformation("Hit Chance 87.50%", false);
  ASSERT_TRUE(line->InfoText);
  EXPECT_FLOAT_EQ(labelX(), sampleX(18));
  line->conflictPrecentage = 0.95f;
  line->ShowInformation("Hit Chance 95.00%", false);
  EXPECT_FLOAT_EQ(labelX(), sampleX(10));

  // Dragging a line in a meeting ends the meeting on both lines (the line's camera is the battle's, as its
  // first press takes it).
  PointerObjectEventData& record = PointerEventManager::instance()->eventData;
  line->_rayCamera = PointerEventManager::instance()->RaycastCamera;
  const glm::vec2 free = OnScreen(own->CenterPoint()->WorldPosition() + engine::Vector3(2, 2, 0));
  record.position = {free.x, free.y};
  line->OnDragObject(record);
  EXPECT_FALSE(line->conflictTarget);
  EXPECT_FALSE(back->conflictTarget);
  EXPECT_EQ(arrow->_lineRenderer->colorGradient, arrow->lineGradient);
  EXPECT_EQ(own->actionTarget(), nullptr);

  // Dropped on the foe's point it locks on the foe; dragged off and dropped on its own unit's point, the arrow
  // goes and aims nobody.
  const glm::vec2 there = OnScreen(Point(foe, "TargetPoint"));
  record.position = {there.x, there.y};
  line->OnPointerUpObject(record);
  EXPECT_TRUE(line->startTarget.Is(back));
  EXPECT_EQ(own->actionTarget(), foe);
  record.position = {free.x, free.y};
  line->OnDragObject(record);
  const glm::vec2 home = OnScreen(Point(own, "TargetPoint"));
  record.position = {home.x, home.y};
  line->OnPointerUpObject(record);
  EXPECT_FALSE(arrow->node().ActiveSelf());
  EXPECT_EQ(own->actionTarget(), nullptr);
  back->Reset();

  // Only the two looks exist.
  arrow->ChangeTexture(1);
  arrow->ChangeTexture(2);
  EXPECT_EQ(arrow->texture, 1);
  EXPECT_EQ(arrow->_lineRenderer->colorGradient, arrow->ArrowGradient);
}

TEST_F(Targeting, AnArrowArchesTwoAndAHalfUnitsUpToSevenWideAndItsFullHeightFromFourteenAndNeedsItsLineRenderer) {
  engine::Node* start = scene->AddRoot("ArchStart");
  start->SetWorldPosition({0, 0, 0});
  engine::Node* holder = scene->AddRoot("Arch");
  holder->AddComponent<BattleLineRenderer>();
  auto* arrow = holder->AddComponent<BezierCurveRenderer>();
  arrow->fromPoint = start;
  const struct {
    engine::Vector3 end;
    float height;
  } cases[] = {{{3, 0, 0}, 2.5f}, {{7, 0, 0}, 2.5f}, {{20, 0, 0}, 6}, {{-20, 0, 0}, 6}, {{10.5f, 0, 0}, 4.25f}};
  for (const auto& shape : cases) {
    arrow->UpdateTargetPoint(shape.end);
    EXPECT_NEAR(arrow->midPoint->WorldPosition().y, shape.height, 1e-4f) << shape.end.x;
    EXPECT_NEAR(arrow->midPoint->WorldPosition().x, shape.end.x / 2, 1e-4f) << shape.end.x;
    // The last sample lies short of the end, at t = 19 / 20.
    EXPECT_LT(std::fabs(arrow->pointList.back().x), std::fabs(shape.end.x));
  }

  engine::LogCapture captured;
  engine::Node* bare = scene->AddRoot("Bare");
  auto* lone = bare->AddComponent<BezierCurveRenderer>();
  EXPECT_TRUE(captured.Contains("There are not lineRenderer"));
  lone->ChangeTexture(1);
  EXPECT_EQ(lone->lineMat(), nullptr);
  for (engine::Node* node : {start, holder, bare}) node->Destroy();
}

TEST_F(Targeting, ABareStatusLineShowsTheStatusKindAndItsIcon) {
  engine::Node* made = scene->AddRoot("Line");
  auto* line = made->AddComponent<CharStatusDetailSlot>();
  line->statusName = made->AddChild("Name")->AddComponent<engine::ui::Label>();
  line->statusIcon = made->AddChild("Icon")->AddComponent<engine::ui::Image>();
  auto status = engine::New<QvVulnerableStatus>();
  status->statusType = BattleViewEnum::StatusType::Debuff;
  line->StatusDetailSlotSetup(status.get());
  EXPECT_EQ(line->statusName->Text(), "QvVulnerableStatus");
  EXPECT_TRUE(static_cast<bool>(line->statusIcon->GetSprite()));
  made->Destroy();
}

// The battle's floor layer lies between the field's backdrop and the figures, and the layers another page named
// before the battle stay.
class FieldLayers : public ScreenTest {};

TEST_F(FieldLayers, TheFloorLiesBetweenTheBackdropAndTheFiguresAndOtherPagesLayersStay) {
  auto& ui = engine::ui::UiSystem::Main();
  ui.SetSortingLayers({"BattleGround", "MapGround", "Default"});
  Add({1, "Vesper", PC::ForceColor::Red, 2400, 210, 40, 120});
  Add({37, "Scout", PC::ForceColor::None, 900, 90, 20, 90});
  ASSERT_TRUE(OpenBattle(Stage("MQ_1_2_3", {{{37, 1}}}), Team({{1, 0}})));
  EXPECT_LT(ui.SortingLayerIndex("BattleGround"), ui.SortingLayerIndex("BattleFloor"));
  EXPECT_LT(ui.SortingLayerIndex("BattleFloor"), ui.SortingLayerIndex("Default"));
  EXPECT_NE(ui.SortingLayerIndex("MapGround"), ui.SortingLayerIndex("Default"));
  const std::vector<std::string> once = ui.SortingLayers();
  ASSERT_TRUE(OpenBattle(Stage("MQ_1_2_4", {{{37, 1}}}), Team({{1, 0}})));
  EXPECT_EQ(ui.SortingLayers(), once);
}

}  // namespace
}  // namespace screentest

DEFINE_DESCRIPTION(screentest::PressProbe)
