// The node map's page (its view, manager and tracker over the shipped configuration) driven by real pointer events
// through the page's canvas: a new map is drawn with the layer-0 stops reachable, a tap walks onto a stop, entering
// clears it and opens the stops above, a walk reaches the boss, the map text is kept across a reopening, dragging
// past the end eases back, a long press selects nothing, the reveal and the colliders; the floors' reward cells
// (box or single icon, claimed with their floor, a touch that runs the panel's handler or opens the preview); and its
// pictures.
#include "DungeonHarness.h"

#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/items/RewardPreviewDialog.h"
#include "platform/base/Random.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/SpriteRenderer.h"
#include "screens/dungeon/map/DungeonMap_View.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapGenerator.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using ::Map::MapNode;
using ::Map::NodeStates;
using ::Map::NodeType;

class MapViewTest : public DungeonTest {
 protected:
  void SetUp() override {
    DungeonTest::SetUp();
    engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  }
  DungeonMap_View* Open() {
    auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
    StepSeconds(1);
    return view;
  }
  ::Map::MapView* MapOf(DungeonMap_View* view) { return view->dungeonMapManager->mapView.Get(); }
  std::shared_ptr<::Map::Map> Shown(DungeonMap_View* view) { return view->dungeonMapManager->mapManager->CurrentMap; }
  // Where an object of the map is on the screen, in window pixels.
  glm::vec2 ScreenOf(engine::Node& node) { return engine::ui::UiSystem::Main().NodeToScreen(&node).Apply({0, 0}); }
  void Press(glm::vec2 at, double holdSeconds = 0) {
    auto& input = engine::ui::EventSystem::Main();
    input.Push({engine::InputKind::PointerMove, at});
    input.Push({engine::InputKind::PointerDown, at});
    Step();
    if (holdSeconds > 0) StepSeconds(holdSeconds);
    input.Push({engine::InputKind::PointerUp, at});
    Step();
  }
  void Tap(MapNode* node) { Press(ScreenOf(node->node())); }
  // The map scrolled, within its limits, so that the stop stands in the middle of the map area, as a player drags
  // it.
  void BringIntoView(DungeonMap_View* view, MapNode* node) {
    auto* content = MapOf(view)->mapParent.Get();
    const auto& limits = content->GetComponent<::Map::MapDragArea>()->yConstraints;
    const engine::ui::UiRect area = OnScreen(view->mapArea->GetNode());
    const float pixelsPerUnit = engine::ui::UiSystem::Main().NodeToScreen(view->mapParent.Get()).UniformScale();
    const float off = ScreenOf(node->node()).y - (area.min.y + area.size.y / 2);
    content->localPosition.y = std::clamp(content->localPosition.y + off / pixelsPerUnit, limits.min, limits.max);
    Step();
  }
  // The drawn stops whose points the current stop leads to.
  std::vector<MapNode*> Next(DungeonMap_View* view) {
    std::vector<MapNode*> next;
    auto map = Shown(view);
    const auto* current = map->path.empty() ? nullptr : map->GetNode(map->path.back());
    for (const auto& ref : MapOf(view)->MapNodes) {
      const auto& point = ref->GetMapNode()->point;
      if (!current ? point.y == 0
                   : std::find(current->outgoing.begin(), current->outgoing.end(), point) != current->outgoing.end())
        next.push_back(ref.Get());
    }
    return next;
  }
};

TEST_F(MapViewTest, ANewMapIsDrawnWithTheFirstLayerReachable) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* map = MapOf(view);
  auto shown = Shown(view);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(map->MapNodes.size(), shown->nodes.size());
  size_t links = 0;
  for (const auto& node : shown->nodes) links += node->outgoing.size();
  EXPECT_EQ(map->lineConnections.size(), links);
  for (const auto& ref : map->MapNodes) {
    const bool first = ref->GetMapNode()->point.y == 0;
    EXPECT_EQ(ref->State(), first ? NodeStates::Attainable : NodeStates::Locked);
    // Every stop has its picture, and the boss is drawn half as large again.
    EXPECT_TRUE(ref->sr->GetSprite());
    const float scale = ref->GetMapNode()->nodeType == NodeType::Boss ? 1.5f : 1.0f;
    EXPECT_FLOAT_EQ(ref->node().localScale.x, scale);
  }
  for (const auto& line : map->lineConnections) {
    EXPECT_EQ(line.lr->colorGradient.colorKeys.front().color, map->lineLockedColor);
    EXPECT_FLOAT_EQ(line.lr->startWidth, map->lineWidth);
    // The dots follow the length: one per line width.
    const float length = glm::length(line.lr->GetPosition(line.lr->PositionCount() - 1) - line.lr->GetPosition(0));
    EXPECT_NEAR(line.lr->textureScale.x, length / line.lr->widthMultiplier, 1e-3f);
  }
  // The background stands under the boss, as long as the map with its margins.
  auto* ground = map->mapParent->Find("Background");
  ASSERT_NE(ground, nullptr);
  const auto* boss = shown->GetBossNode();
  EXPECT_FLOAT_EQ(ground->localPosition.x, boss->position.x);
  EXPECT_FLOAT_EQ(ground->GetComponent<engine::SpriteRenderer>()->size.y,
                  shown->DistanceBetweenFirstAndLastLayers() + 2 * map->yOffset);
  EXPECT_EQ(view->floorText->Text(), "Floor 0/8");
}

// A reachable stop pulses its lit icon; a stop that becomes visited in the middle of a pulse shows its lit icon and
// base whole, not at the alpha the pulse stopped at.
TEST_F(MapViewTest, AStopVisitedMidPulseShowsItsIconsWhole) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  MapNode* first = nullptr;
  for (const auto& ref : MapOf(view)->MapNodes) {
    if (ref->State() == NodeStates::Attainable) first = ref.Get();
  }
  ASSERT_NE(first, nullptr);
  StepSeconds(0.25);
  const float pulsed = first->visitedSr->color.a;
  EXPECT_LT(pulsed, 0.9f) << "the lit icon pulses";
  EXPECT_GT(pulsed, 0.1f);
  first->SetState(NodeStates::Visited);
  EXPECT_TRUE(first->visitedSr->node().ActiveSelf());
  EXPECT_TRUE(first->visitedBase->node().ActiveSelf());
  EXPECT_FLOAT_EQ(first->visitedSr->color.a, 1);
  EXPECT_FLOAT_EQ(first->visitedBase->color.a, 1);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(first->visitedSr->color.a, 1) << "the pulse stopped";
}

// The tracker's own answers, with the screen's callbacks replaced by recorders: before the first move only layer 0
// is reachable; a move is saved at once and entered a delay later; while the stop moved onto is locked a click
// reports nothing; once it is unlocked its outgoing stops report reachable and others not; a locked tracker is deaf.
TEST_F(MapViewTest, TheTrackerReportsReachAndSavesAMoveBeforeEnteringIt) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* tracker = view->dungeonMapManager->mapPlayerTracker.Get();
  ASSERT_NE(tracker, nullptr);
  std::vector<std::pair<::Map::Point, bool>> reports;
  int entered = 0;
  ::Map::MapPlayerTracker::SelectNodeCallback = [&](MapNode* node, bool reachable) {
    reports.emplace_back(node->GetMapNode()->point, reachable);
  };
  ::Map::MapPlayerTracker::EnterNodeCallback = [&](MapNode*) { ++entered; };
  auto* map = MapOf(view);
  MapNode* start = nullptr;
  MapNode* second = nullptr;
  for (const auto& ref : map->MapNodes) {
    if (!start && ref->GetMapNode()->point.y == 0) start = ref.Get();
    if (!second && ref->GetMapNode()->point.y == 1) second = ref.Get();
  }
  ASSERT_TRUE(start && second);
  tracker->SelectNode(start);
  tracker->SelectNode(second);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].second);
  EXPECT_FALSE(reports[1].second);

  const std::string key = ::Map::DungeonMapManager::StoreKey("Dungeon01");
  tracker->SendPlayerToNode(start);
  auto saved = ::Map::Map::FromJson(engine::SettingsStore::Shared().GetText(key));
  EXPECT_EQ(saved->path, std::vector<::Map::Point>{start->GetMapNode()->point});
  EXPECT_EQ(entered, 0);
  reports.clear();
  tracker->SelectNode(second);
  EXPECT_TRUE(reports.empty());
  StepSeconds(tracker->enterNodeDelay + 0.1);
  EXPECT_EQ(entered, 1);

  tracker->UnlockNode(*start->GetMapNode());
  for (const auto& ref : map->MapNodes) {
    if (ref->GetMapNode()->point.y != 1) continue;
    reports.clear();
    tracker->SelectNode(ref.Get());
    ASSERT_EQ(reports.size(), 1u);
    const auto& next = start->GetMapNode()->outgoing;
    EXPECT_EQ(reports[0].second, std::find(next.begin(), next.end(), ref->GetMapNode()->point) != next.end());
  }
  reports.clear();
  tracker->Locked = true;
  tracker->SelectNode(second);
  EXPECT_TRUE(reports.empty());
  tracker->Locked = false;
}

// A stored map text that cannot be read (cut short) gives way to a new map, which is drawn and stored.
TEST_F(MapViewTest, AnUnreadableStoredMapIsReplacedByANewOne) {
  const std::string key = ::Map::DungeonMapManager::StoreKey("Dungeon01");
  engine::SettingsStore::Shared().SetText(key, "{\"nodes\":[{\"point\":{\"x\":1,");
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(Shown(view), nullptr);
  EXPECT_FALSE(Shown(view)->nodes.empty());
  EXPECT_EQ(MapOf(view)->MapNodes.size(), Shown(view)->nodes.size());
  EXPECT_EQ(engine::SettingsStore::Shared().GetText(key), Shown(view)->ToJson());
}

TEST_F(MapViewTest, TapsWalkFromStopToStopUpToTheBossAndTheWalkIsKept) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* map = MapOf(view);
  std::vector<::Map::Point> walked;
  // A stop beyond reach is refused: nothing moves.
  for (const auto& ref : map->MapNodes) {
    if (ref->GetMapNode()->point.y == 1) {
      Tap(ref.Get());
      break;
    }
  }
  EXPECT_TRUE(Shown(view)->path.empty());
  for (int floor = 0; floor < 8; ++floor) {
    auto next = Next(view);
    ASSERT_FALSE(next.empty()) << floor;
    MapNode* chosen = next.front();
    BringIntoView(view, chosen);
    Tap(chosen);
    ASSERT_EQ(Shown(view)->path.size(), static_cast<size_t>(floor + 1));
    EXPECT_EQ(chosen->State(), NodeStates::Visited);
    // Until it is entered (a second later) the stop is not cleared and nothing above it can be reached.
    for (MapNode* above : Next(view)) EXPECT_EQ(above->State(), NodeStates::Locked);
    StepSeconds(1.2);
    EXPECT_TRUE(Shown(view)->GetNode(chosen->GetMapNode()->point)->isUnlocked);
    for (MapNode* above : Next(view)) EXPECT_EQ(above->State(), NodeStates::Attainable);
    walked.push_back(chosen->GetMapNode()->point);
  }
  EXPECT_EQ(Shown(view)->GetNode(walked.back())->nodeType, NodeType::Boss);
  EXPECT_EQ(view->floorText->Text(), "Floor 8/8");
  // The walked lines are lit.
  int lit = 0;
  for (const auto& line : map->lineConnections) {
    if (line.lr->colorGradient.colorKeys.front().color == map->lineVisitedColor) ++lit;
  }
  EXPECT_EQ(lit, 7);
  // Reopened, the same map with the same walk.
  const std::string text = Shown(view)->ToJson();
  ViewController::CloseStaticView(DungeonMap_View::kViewId);
  StepSeconds(1);
  auto* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Shown(again)->ToJson(), text);
  EXPECT_EQ(Shown(again)->path, walked);
  EXPECT_EQ(MapOf(again)->GetNode(&walked.front())->State(), NodeStates::Visited);
}

// Over many maps of the shipped configuration every link shows between the stops it joins: its line, which
// leaves a gap at each stop, keeps some length (two floors drawn close had their link vanish under the stops).
TEST_F(MapViewTest, EveryLinkOfTheShippedMapsShowsBetweenItsStops) {
  DungeonMap_View* view = Open();
  ASSERT_NE(view, nullptr);
  const float gaps = 2 * MapOf(view)->offsetFromNodes;
  auto config = ::Map::LoadMapConfig("Dungeon01");
  ASSERT_NE(config, nullptr);
  float shortest = 1e9f;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Global().Seed(seed);
    auto map = ::Map::MapGenerator::GetMap(config.get());
    ASSERT_NE(map, nullptr);
    for (const auto& node : map->nodes) {
      for (const auto& up : node->outgoing) {
        shortest = std::min(shortest, glm::length(map->GetNode(up)->position - node->position));
      }
    }
  }
  EXPECT_GE(shortest - gaps, 0.3f) << "the shortest link shows " << shortest - gaps << " of its line";
}

TEST_F(MapViewTest, ALongPressSelectsNothingAndHiddenCollidersTakeNoTap) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  MapNode* first = Next(view).front();
  Press(ScreenOf(first->node()), 0.7);
  EXPECT_TRUE(Shown(view)->path.empty());
  MapOf(view)->ToogleCollider(false);
  Tap(first);
  EXPECT_TRUE(Shown(view)->path.empty());
  MapOf(view)->ToogleCollider(true);
  Tap(first);
  EXPECT_EQ(Shown(view)->path.size(), 1u);
}

TEST_F(MapViewTest, DraggingPastTheEndEasesBackToTheLimit) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* content = MapOf(view)->mapParent.Get();
  auto* drag = content->GetComponent<::Map::MapDragArea>();
  ASSERT_TRUE(drag->freezeX);
  // Far from any stop: the right edge of the screen, below the top bar (the rewards stand at the left).
  const glm::vec2 size = engine::ui::UiSystem::Main().ScreenSize();
  const glm::vec2 start{size.x * 0.95f, size.y * 0.4f};
  auto& input = engine::ui::EventSystem::Main();
  input.Push({engine::InputKind::PointerMove, start});
  input.Push({engine::InputKind::PointerDown, start});
  Step();
  ASSERT_TRUE(drag->dragging);
  // Pulled down past the start of the map, then sideways: only y moves.
  const float x = content->localPosition.x;
  for (int i = 1; i <= 10; ++i) {
    input.Push({engine::InputKind::PointerMove, start + glm::vec2{-40.0f * i, 30.0f * i}});
    Step();
  }
  EXPECT_FLOAT_EQ(content->localPosition.x, x);
  EXPECT_LT(content->localPosition.y, drag->yConstraints.max - 0.5f);
  input.Push({engine::InputKind::PointerUp, start + glm::vec2{-400, 300}});
  Step();
  EXPECT_FALSE(drag->dragging);
  // Down is towards the boss; pulled up past the start it comes back to 0.
  input.Push({engine::InputKind::PointerMove, start});
  input.Push({engine::InputKind::PointerDown, start});
  Step();
  for (int i = 1; i <= 10; ++i) {
    input.Push({engine::InputKind::PointerMove, start - glm::vec2{0, 60.0f * i}});
    Step();
  }
  EXPECT_GT(content->localPosition.y, drag->yConstraints.max);
  input.Push({engine::InputKind::PointerUp, start - glm::vec2{0, 600}});
  Step();
  StepSeconds(0.4);
  EXPECT_NEAR(content->localPosition.y, drag->yConstraints.max, 1e-3f);
}

TEST_F(MapViewTest, TheRevealShowsEveryStopAndLineOneStepApart) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* map = MapOf(view);
  map->HideMap();
  for (const auto& ref : map->MapNodes) EXPECT_FALSE(ref->node().ActiveSelf());
  map->ShowMapAnim();
  const size_t longest = std::max(map->MapNodes.size(), map->lineConnections.size());
  StepSeconds(0.02 * static_cast<double>(longest) / 2);
  EXPECT_FALSE(map->lineConnections.back().lr->node().ActiveSelf());
  StepSeconds(0.02 * static_cast<double>(longest) / 2 + 0.1);
  for (const auto& ref : map->MapNodes) EXPECT_TRUE(ref->node().ActiveSelf());
  for (const auto& line : map->lineConnections) EXPECT_TRUE(line.lr->node().ActiveSelf());
}

TEST_F(MapViewTest, FloorRewardCellsShowABoxForSeveralAndAreClaimedWithTheirFloor) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  const auto& items = view->RewardItems();
  ASSERT_EQ(items.size(), view->stageRewards.size());
  ASSERT_GE(items.size(), 2u);
  // The shipped page lists one reward on its first rewarded floor and two on its second.
  ASSERT_EQ(view->stageRewards[0].rewards.size(), 1u);
  ASSERT_EQ(view->stageRewards[1].rewards.size(), 2u);
  EXPECT_EQ(items[0]->rewardItemIconObj->itemType, view->stageRewards[0].rewards[0].itemType);
  EXPECT_EQ(items[1]->rewardItemIconObj->itemType, PC::ItemType::Box);
  EXPECT_EQ(items[1]->rewardItemIconObj->itemId, -1);
  EXPECT_EQ(items[1]->rewardData.size(), 2u);
  EXPECT_EQ(items[1]->stageText->Text(), std::to_string(view->stageRewards[1].stage));
  for (const auto& item : items) {
    EXPECT_FALSE(item->IsClaimed);
    EXPECT_FALSE(item->tickIcon->GetNode()->ActiveSelf());
  }
  // Walking up to the first rewarded floor claims its cell only.
  for (int floor = 0; floor < view->stageRewards[0].stage; ++floor) {
    MapNode* chosen = Next(view).front();
    BringIntoView(view, chosen);
    Tap(chosen);
    StepSeconds(1.2);
  }
  EXPECT_TRUE(items[0]->IsClaimed);
  EXPECT_TRUE(items[0]->tickIcon->GetNode()->ActiveSelf());
  EXPECT_TRUE(items[0]->fillBar->GetNode()->ActiveSelf());
  EXPECT_EQ(items[0]->rewardIcon->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(items[1]->IsClaimed);
  EXPECT_EQ(items[1]->rewardIcon->color, engine::Color::White());
}

TEST_F(MapViewTest, ARewardCellGreysOnceAndUnclaimingKeepsTheGrey) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  DungeonRewardItem* item = view->RewardItems().front().Get();
  item->SetIsClaimed(true);
  const engine::Color marked{1, 0, 0, 1};
  item->rewardIcon->color = marked;
  item->SetIsClaimed(true);  // already claimed: nothing changes
  EXPECT_EQ(item->rewardIcon->color, marked);
  EXPECT_EQ(item->quantityText->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  item->SetIsClaimed(false);
  EXPECT_FALSE(item->IsClaimed);
  EXPECT_FALSE(item->tickIcon->GetNode()->ActiveSelf());
  EXPECT_FALSE(item->fillBar->GetNode()->ActiveSelf());
  EXPECT_EQ(item->rewardIcon->color, marked);
  // Writing the property alone changes nothing on screen.
  item->IsClaimed = true;
  EXPECT_FALSE(item->tickIcon->GetNode()->ActiveSelf());
}

TEST_F(MapViewTest, ARewardCellTouchRunsThePanelsHandlerAndLeavesTheMapTouchable) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  DungeonRewardItem* item = view->RewardItems()[1].Get();
  int handled = 0;
  item->Setup(item->rewardData, 4, [&] { ++handled; });
  item->OnTouch();
  EXPECT_EQ(handled, 1);
  // The map still takes taps: no preview covers it.
  MapNode* first = Next(view).front();
  Tap(first);
  EXPECT_EQ(Shown(view)->path.size(), 1u);
}

TEST_F(MapViewTest, ATouchOnARewardCellPreviewsItsRewardsWhileTheMapTakesNoTaps) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  DungeonRewardItem* item = view->RewardItems()[1].Get();
  // The cell's own touch, bound on its template.
  auto* touch = item->GetNode()->GetComponent<ButtonEx>();
  ASSERT_NE(touch, nullptr);
  touch->Press();
  engine::Node* layer = legacy::FirstGenerationPopupLayer();
  ASSERT_NE(layer, nullptr);

  legacy::RewardPreviewDialog* dialog = nullptr;
  for (const auto& child : layer->Children()) {
    if (auto* found = child->GetComponent<legacy::RewardPreviewDialog>()) dialog = found;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->rewardItemsParent->Children().size(), item->rewardData.size());
  StepSeconds(1.2);
  // Behind the preview the map takes no tap.
  MapNode* first = Next(view).front();
  Tap(first);
  EXPECT_TRUE(Shown(view)->path.empty());
  engine::Ref<legacy::RewardPreviewDialog> open(dialog);
  dialog->Dismiss();
  StepSeconds(1.2);
  EXPECT_FALSE(open);
  Tap(first);
  EXPECT_EQ(Shown(view)->path.size(), 1u);
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

using MapViewPicture = DungeonPicture;

TEST_P(MapViewPicture, ANewMapAndAWalk) {
  engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
  ASSERT_NE(view, nullptr);
  StepSeconds(1.5);
  Shot("map-new");
  auto* tracker = view->dungeonMapManager->mapPlayerTracker.Get();
  auto* map = view->dungeonMapManager->mapView.Get();
  for (int floor = 0; floor < 3; ++floor) {
    auto current = view->dungeonMapManager->mapManager->CurrentMap;
    const auto* at = current->path.empty() ? nullptr : current->GetNode(current->path.back());
    for (const auto& ref : map->MapNodes) {
      const auto& point = ref->GetMapNode()->point;
      const bool next =
          !at ? point.y == 0 : std::find(at->outgoing.begin(), at->outgoing.end(), point) != at->outgoing.end();
      if (next) {
        tracker->SendPlayerToNode(ref.Get());
        break;
      }
    }
    StepSeconds(1.2);
  }
  Shot("map-walked");
  view->RewardItems().back()->GetNode()->GetComponent<ButtonEx>()->Press();
  StepSeconds(1.2);
  Shot("map-rewards");
}

// A box on the screen, in window pixels.
struct ScreenBox {
  glm::vec2 min, max;
  bool Meets(const ScreenBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool Holds(const ScreenBox& other) const {
    return min.x <= other.min.x && other.max.x <= max.x && min.y <= other.min.y && other.max.y <= max.y;
  }
};

ScreenBox BoxOf(engine::Node* node, float width = -1) {
  auto* rect = node->GetComponent<engine::ui::RectTransform>();
  const engine::ui::UiRect local = rect->Rect();
  const engine::Affine2 toScreen = rect->ToScreen();
  const glm::vec2 a = toScreen.Apply(local.min);
  const glm::vec2 b = toScreen.Apply(local.min + glm::vec2(width < 0 ? local.size.x : width, local.size.y));
  return {glm::min(a, b), glm::max(a, b)};
}

// Window pixels to a map unit.
float PixelsPerUnit(DungeonMap_View* view) {
  return engine::ui::UiSystem::Main().NodeToScreen(view->mapParent.Get()).UniformScale();
}

// A stop's box on the screen.
ScreenBox StopBox(DungeonMap_View* view, const MapNode& stop) {
  const glm::vec2 at = engine::ui::UiSystem::Main().NodeToScreen(&stop.node()).Apply({0, 0});
  const float radius = 0.675f * PixelsPerUnit(view);
  return {at - radius, at + radius};
}

// No stop of the open map that shows in the map area stands over the title's words or the floors' rewards.
void ExpectStopsClear(DungeonMap_View* view) {
  auto* title = view->GetNode()->Find("Frame/TopBar/Title");
  ASSERT_NE(title, nullptr);
  const ScreenBox words = BoxOf(title, title->GetComponent<engine::ui::Label>()->PreferredWidth());
  const ScreenBox rewards = BoxOf(view->GetNode()->Find("Frame/Content/Rewards"));
  const ScreenBox area = BoxOf(view->mapArea->GetNode());
  const auto* map = view->dungeonMapManager->mapView.Get();
  ASSERT_FALSE(map->MapNodes.empty());
  int shown = 0;
  for (const auto& ref : map->MapNodes) {
    const ScreenBox stop = StopBox(view, *ref);
    if (!stop.Meets(area)) continue;
    ++shown;
    EXPECT_FALSE(stop.Meets(words)) << "a stop at " << stop.min.x << "," << stop.min.y << " over the title";
    EXPECT_FALSE(stop.Meets(rewards)) << "a stop at " << stop.min.x << "," << stop.min.y << " over the rewards";
  }
  EXPECT_GT(shown, 0);
}

// As the map first shows, at 16:9 and at 4:3 alike, no stop stands over the title's words or the floors' rewards.
TEST_P(MapViewPicture, TheStopsKeepClearOfTheTitleAndTheRewards) {
  for (int opening = 0; opening < 4; ++opening) {
    engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
    auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
    ASSERT_NE(view, nullptr);
    StepSeconds(1.5);
    ExpectStopsClear(view);
    ViewController::CloseStaticView(DungeonMap_View::kViewId);
    StepSeconds(0.5);
  }
}

// The map is taller than its area: at rest its upper floors, pulled to the boss its lower ones, stand outside it.
// The area cuts it there, so the page above and below the area (the top bar over it) is drawn as without the map.
TEST_P(MapViewPicture, TheMapAreaCutsTheMapAtItsEdges) {
  engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
  ASSERT_NE(view, nullptr);
  StepSeconds(1.5);
  auto* content = view->dungeonMapManager->mapView->mapParent.Get();
  const auto& limits = content->GetComponent<::Map::MapDragArea>()->yConstraints;
  const ScreenBox area = BoxOf(view->mapArea->GetNode());
  for (const float at : {limits.max, limits.min}) {
    content->localPosition.y = at;
    Step();
    bool outside = false;
    for (const auto& ref : view->dungeonMapManager->mapView->MapNodes) outside |= !area.Holds(StopBox(view, *ref));
    ASSERT_TRUE(outside) << "the whole map fits its area at " << at << ": nothing to cut";
    const engine::Image shown = Save("dungeon-map-cut");
    view->mapParent->SetActive(false);
    Step();
    const engine::Image bare = Save("dungeon-map-cut-bare");
    view->mapParent->SetActive(true);
    Step();
    ASSERT_EQ(shown.Size(), bare.Size());
    int differing = 0, inside = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
        const bool within = y >= area.min.y + 1 && y < area.max.y - 1;
        const engine::Color8 a = shown.At(x, y), b = bare.At(x, y);
        const bool same = a.r == b.r && a.g == b.g && a.b == b.b;
        if (within) {
          inside += same ? 0 : 1;
        } else if (y < area.min.y - 1 || y >= area.max.y + 1) {
          differing += same ? 0 : 1;
        }
      }
    }
    EXPECT_GT(inside, 0) << "the map does not show in its area";
    EXPECT_EQ(differing, 0) << "the map draws outside its area, scrolled to " << at;
  }
}

// The map stands beside the rewards, its stops centred in the space there; at 4:3 its ground is as wide as that
// space (it used to keep its width at 16:9 and leave the left third of the page empty), at 16:9 no wider.
TEST_P(MapViewPicture, TheMapFillsTheSpaceBesideTheRewards) {
  for (int opening = 0; opening < 3; ++opening) {
    engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
    auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
    ASSERT_NE(view, nullptr);
    StepSeconds(1.5);
    const ScreenBox area = BoxOf(view->mapArea->GetNode());
    const ScreenBox rewards = BoxOf(view->GetNode()->Find("Frame/Content/Rewards"));
    EXPECT_GE(area.min.x, rewards.max.x);
    const auto* map = view->dungeonMapManager->mapView.Get();
    float left = windowSize.x, right = 0;
    for (const auto& ref : map->MapNodes) {
      const float x = engine::ui::UiSystem::Main().NodeToScreen(&ref->node()).Apply({0, 0}).x;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    EXPECT_NEAR((left + right) / 2, (area.min.x + area.max.x) / 2, 1.0f) << "the stops stand off the middle";
    const float ground = map->xSize * PixelsPerUnit(view);
    if (windowSize.x / windowSize.y < 1.5f) {
      EXPECT_NEAR(ground, area.max.x - area.min.x, 1.0f) << "the ground does not fill the space at 4:3";
    } else {
      EXPECT_LE(ground, area.max.x - area.min.x + 1.0f);
    }
    ExpectStopsClear(view);
    ViewController::CloseStaticView(DungeonMap_View::kViewId);
    StepSeconds(0.5);
  }
}

// Scrolled from one end of its drag to the other, every stop of the map comes whole into the map area, below the
// top bar, on the way, and every floor's reward cell lies whole inside the rewards panel.
TEST_P(MapViewPicture, EveryStopAndEveryFloorRewardComeIntoView) {
  engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
  ASSERT_NE(view, nullptr);
  StepSeconds(1.5);
  const ScreenBox bar = BoxOf(view->GetNode()->Find("Frame/TopBar"));
  const ScreenBox panel = BoxOf(view->GetNode()->Find("Frame/Content/Rewards"));
  ASSERT_EQ(view->RewardItems().size(), view->stageRewards.size());
  for (const auto& item : view->RewardItems()) {
    const ScreenBox cell = BoxOf(item->GetNode());
    EXPECT_GE(cell.min.y, panel.min.y - 0.5f);
    EXPECT_LE(cell.max.y, panel.max.y + 0.5f) << item->GetNode()->Name() << " runs out of the rewards panel";
  }
  auto* content = view->dungeonMapManager->mapView->mapParent.Get();
  const auto& limits = content->GetComponent<::Map::MapDragArea>()->yConstraints;
  const auto* map = view->dungeonMapManager->mapView.Get();
  std::vector<bool> seen(map->MapNodes.size(), false);
  const ScreenBox area = BoxOf(view->mapArea->GetNode());
  EXPECT_GE(area.min.y, bar.max.y - 0.5f) << "the map area reaches under the top bar";
  for (int step = 0; step <= 20; ++step) {
    const float y = limits.max + (limits.min - limits.max) * static_cast<float>(step) / 20.0f;
    content->localPosition.y = y;
    Step();
    for (size_t i = 0; i < map->MapNodes.size(); ++i) {
      if (area.Holds(StopBox(view, *map->MapNodes[i]))) seen[i] = true;
    }
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_TRUE(seen[i]) << map->MapNodes[i]->node().Name() << " never comes into view";
  }
  Shot("map-scrolled-to-the-boss");
}

// Each floor's reward shows its amount at the size of other amounts (it was drawn at 21.6 units, 11 pixels at
// 1024x768), standing clear of the bar along the cell's foot.
TEST_P(MapViewPicture, EachFloorRewardsAmountReadsClearOfItsBar) {
  engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
  ASSERT_NE(view, nullptr);
  StepSeconds(1.5);
  int amounts = 0;
  for (const auto& item : view->RewardItems()) {
    engine::ui::Label* amount = item->quantityText.Get();
    if (!amount || !amount->GetNode()->ActiveInHierarchy() || amount->Text().empty()) continue;
    ++amounts;
    auto* cell = engine::ui::RectOf(item->GetNode());
    auto* text = engine::ui::RectOf(amount->GetNode());
    const auto cellCorners = cell->WorldCorners();
    const auto textCorners = text->WorldCorners();
    const float cellScale = (cellCorners[1].y - cellCorners[0].y) / cell->Size().y;
    const float textScale = (textCorners[1].y - textCorners[0].y) / text->Size().y;
    EXPECT_GE(amount->size * textScale / cellScale, 24) << amount->Text();
    const float barTop = engine::ui::RectOf(item->fillBar->GetNode()->Parent())->WorldCorners()[1].y;
    EXPECT_GE(textCorners[0].y, barTop) << amount->Text() << " runs into its floor's bar";
  }
  EXPECT_GT(amounts, 0);
  Shot("map-floor-rewards");
}

// A window resized while the map is open sizes the map as an opening at the new size does: opened at the other
// shape, the stops keep clear of the title and the rewards once the window takes this one.
TEST_P(MapViewPicture, AResizeWhileOpenSizesTheMapAnew) {
  const engine::Vector2 other =
      windowSize.x / windowSize.y > 1.5f ? engine::Vector2{1024, 768} : engine::Vector2{1280, 720};
  engine::ui::UiSystem::Main().SetScreenSize(other);
  engine::SettingsStore::Shared().Delete(::Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto* view = OpenStatic<DungeonMap_View>(DungeonMap_View::kViewId);
  ASSERT_NE(view, nullptr);
  StepSeconds(1.5);
  const float before = view->mapParent->localScale.x;
  engine::ui::UiSystem::Main().SetScreenSize(windowSize);
  StepSeconds(0.5);
  const float size =
      DungeonMap_View::UnitSizeFor(view->unitSize, view->dungeonMapManager->mapView->xSize,
                                   view->mapArea->Rect().size.x, engine::ui::RectOf(view->GetNode())->Rect().size.y);
  EXPECT_FLOAT_EQ(view->mapParent->localScale.x, size);
  EXPECT_FLOAT_EQ(view->mapParent->localScale.y, size);
  // The map is larger at 4:3, where the page is taller.
  if (windowSize.x / windowSize.y < 1.5f) {
    EXPECT_GT(size, before);
  } else {
    EXPECT_LT(size, before);
  }
  ExpectStopsClear(view);
  Shot("map-resized");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapViewPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
