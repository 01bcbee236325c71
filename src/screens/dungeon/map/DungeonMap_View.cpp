/*
 * Runs the dungeon map page: it builds the floor reward list, starts the map, fits it to its area
 * and keeps the cleared-floor count current. Update refits the map each time it runs, because the
 * layout can still change after a resize. Selecting a reachable stop sends the player there;
 * entering a stop may unlock it, and RenewFloor then recounts progress from the map's path, which
 * sets the claimed marks and the floor text.
 */
#include "screens/dungeon/map/DungeonMap_View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

namespace {
// How far the stops' middle may stand from the middle of the map area, in map units, before the map is moved.
constexpr float kCentredWithin = 1e-3f;
// The height the page's canvas is laid out for.
constexpr float kReferenceHeight = 1080;
}  // namespace

float DungeonMap_View::GroundWidth() const {
  const auto* maps = dungeonMapManager.Get();
  // Zero stands for an unknown width, and UnitSizeFor then falls back to the plain unit size.
  return maps && maps->mapView ? maps->mapView->xSize : 0;
}

float DungeonMap_View::UnitSizeFor(float unitSize, float groundWidth, float areaWidth, float pageHeight) {
  // The factor is at least 1, so the upper bound never drops below unitSize, as std::clamp
  // requires. With unitSize 100 and a page 1350 high the bound is 125: for a ground 20 wide, an
  // area of 2400 gives 120, one of 3000 is held at 125, and one of 1600 is raised to 100.
  const float keptHeight = unitSize * std::max(1.0f, pageHeight / kReferenceHeight);
  if (groundWidth <= 0 || areaWidth <= 0) return unitSize;
  return std::clamp(areaWidth / groundWidth, unitSize, keptHeight);
}

engine::Task<void> DungeonMap_View::SetupAsync(ViewData) {
  auto* maps = dungeonMapManager.Get();
  if (maps) {
    // The map made next carries the floors' rewards.
    maps->tempRewardDataDict = std::make_shared<Map::DungeonMapManager::RewardsByStage>();
    // If two entries name the same stage, the later one wins.
    for (const auto& floor : stageRewards) maps->tempRewardDataDict->insert_or_assign(floor.stage, floor.rewards);
  }
  BuildRewardItems();
  FollowArea();
  if (maps && maps->mapView) {
    maps->InitMapComponent(
        dungeonId, mapParent.Get(), [this](Map::MapNode* node, bool reachable) { OnSelectNode(node, reachable); },
        [this](Map::MapNode* node) { OnEnterNode(node); }, nullptr);
    maps->mapView->ShowMapAnim();
  }
  // Comes after the map is set up, because the count is read from its path, and after the reward
  // items are built, because it marks them.
  RenewFloor();
  co_return;
}

void DungeonMap_View::Update() {
  FollowArea();
}

void DungeonMap_View::FollowArea() {
  if (!mapParent || !mapArea) return;
  // The area is laid out anew a frame or so after a resize: the size follows it until it settles.
  auto* page = engine::ui::RectOf(GetNode());
  const float size = UnitSizeFor(unitSize, GroundWidth(), mapArea->Rect().size.x, page ? page->Rect().size.y : 0);
  if (mapParent->localScale.x != size) mapParent->localScale = {size, size, 1};
  // The stops, not the ground (which stands under the boss), are what the eye centres; the map's own parent is
  // dragged only up and down, so it keeps the sideways move.
  auto* maps = dungeonMapManager.Get();
  engine::Node* content = maps && maps->mapView ? maps->mapView->mapParent.Get() : nullptr;
  if (!content) return;
  // The limits start reversed, so the first stop replaces both. If they are still reversed after
  // the loop there was no stop, and the map is left where it is.
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (const auto& stop : maps->mapView->MapNodes) {
    if (!stop) continue;
    left = std::min(left, stop->node().localPosition.x);
    right = std::max(right, stop->node().localPosition.x);
  }
  if (left > right) return;
  // Stops from -3 to 5 have their middle at 1, so the content moves to -1.
  const float centred = -(left + right) / 2;
  if (std::abs(content->localPosition.x - centred) > kCentredWithin) content->localPosition.x = centred;
}

void DungeonMap_View::BackButtonClick() {
  ViewController::CloseStaticView(viewIdentifier);
}

void DungeonMap_View::OnDestroy() {
  // These callbacks are static and would outlive the view, while the handlers it gave to
  // InitMapComponent capture this.
  Map::MapPlayerTracker::SelectNodeCallback = nullptr;
  Map::MapPlayerTracker::EnterNodeCallback = nullptr;
  View::OnDestroy();
}

void DungeonMap_View::OnSelectNode(Map::MapNode* node, bool reachable) {
  auto* maps = dungeonMapManager.Get();
  if (!maps || !maps->mapPlayerTracker || !node) return;
  // A stop out of reach only plays the warning; the player is not moved.
  if (!reachable) {
    Map::MapPlayerTracker::PlayWarningThatNodeCannotBeAccessed();
    return;
  }
  node->ShowSelectAnim();
  maps->mapPlayerTracker->SendPlayerToNode(node);
}

void DungeonMap_View::OnEnterNode(Map::MapNode* node) {
  auto* maps = dungeonMapManager.Get();
  if (!maps || !maps->mapPlayerTracker || !node || !node->GetMapNode()) return;
  // A generated stop names no stage: entering it clears it.
  if (node->GetMapNode()->stageID.empty()) {
    // Rows count from 0, so entering a stop in row 4 means five floors cleared.
    maps->clearedStage = node->GetMapNode()->point.y + 1;
    // Must come before RenewFloor, which counts only unlocked stops.
    maps->mapPlayerTracker->UnlockNode(*node->GetMapNode());
  }
  RenewFloor();
}

void DungeonMap_View::BuildRewardItems() {
  rewardItems_.clear();
  if (!rewardList) return;
  // Walks a pinned copy of the children, since destroying them changes the list being walked.
  for (const auto& child : std::vector<engine::Pin<engine::Node>>(rewardList->Children())) child->DestroyNow();
  const auto made = engine::Template::Find(rewardItemTemplate);
  if (!made) return;
  for (const auto& floor : stageRewards) {
    engine::Node* node = made->InstantiateNamed(rewardList.Get(), nullptr, "Floor" + std::to_string(floor.stage));
    auto* item = node ? node->GetComponent<DungeonRewardItem>() : nullptr;
    if (!item) continue;
    item->Setup(floor.rewards, floor.stage, nullptr);
    rewardItems_.emplace_back(item);
  }
}

void DungeonMap_View::RenewFloor() {
  auto* maps = dungeonMapManager.Get();
  if (!floorText || !maps || !maps->mapManager) return;
  const auto& map = maps->mapManager->CurrentMap;
  const auto& config = maps->mapManager->config;
  int cleared = 0;
  if (map) {
    for (const auto& point : map->path) {
      const auto* held = map->GetNode(point);
      // The highest unlocked stop on the path sets the count: with rows 0 and 1 unlocked, cleared
      // is 2, and rewards of stages up to 2 are marked claimed. Without a map it stays 0.
      if (held && held->isUnlocked) cleared = std::max(cleared, point.y + 1);
    }
  }
  maps->clearedStage = cleared;
  for (size_t i = 0; i < rewardItems_.size() && i < stageRewards.size(); ++i) {
    if (rewardItems_[i]) rewardItems_[i]->SetIsClaimed(stageRewards[i].stage <= cleared);
  }
  const int floors = config ? static_cast<int>(config->layers.size()) : 0;
  floorText->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("Dungeon/MapFloor_Text"), cleared, floors));
}

DEFINE_DESCRIPTION(DungeonStageRewards)
DEFINE_DESCRIPTION(DungeonMap_View)
