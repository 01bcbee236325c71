#include "screens/dungeon/map/DungeonMap_View.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

namespace {
constexpr const char* kGroundLayer = "MapGround";
// How near the middle of the map area the stops' middle must stand, in world units, before the map is moved.
constexpr float kCentredWithin = 1e-3f;
// The shape the page's canvas is laid out for.
constexpr float kReferenceAspect = 1920.0f / 1080.0f;
}  // namespace

float DungeonMap_View::GroundWidth() const {
  const auto* maps = dungeonMapManager.Get();
  return maps && maps->mapView ? maps->mapView->xSize : 0;
}

float DungeonMap_View::CameraSizeFor(float referenceSize, engine::Vector2 screen, float groundWidth, float areaWidth) {
  if (screen.x <= 0 || screen.y <= 0) return referenceSize;
  const float aspect = screen.x / screen.y;
  if (aspect >= kReferenceAspect) return referenceSize;
  const float keptWidth = referenceSize * kReferenceAspect / aspect;
  if (groundWidth <= 0 || areaWidth <= 0) return keptWidth;
  const float filled = groundWidth * screen.y / (2 * areaWidth);
  return std::clamp(filled, referenceSize, keptWidth);
}

float DungeonMap_View::AreaWidthOnScreen() {
  if (!mapArea) return 0;
  const engine::ui::UiRect rect = mapArea->Rect();
  const engine::Affine2 toScreen = mapArea->ToScreen();
  return std::abs(toScreen.Apply(rect.Max()).x - toScreen.Apply(rect.min).x);
}

std::optional<float> DungeonMap_View::AreaCentreInWorld(float orthographicSize) {
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  if (!mapArea || screen.x <= 0 || screen.y <= 0) return std::nullopt;
  const float centre = mapArea->ToScreen().Apply(mapArea->Rect().Center()).x;
  // Until the page has been laid out on the screen its area stands nowhere in particular.
  if (centre <= 0 || centre >= screen.x) return std::nullopt;
  return (centre / screen.x - 0.5f) * 2 * orthographicSize * screen.x / screen.y;
}

bool DungeonMap_View::CentreMap(float orthographicSize) {
  auto* maps = dungeonMapManager.Get();
  if (!mapHolder_ || !mapArea || !maps || !maps->mapView || !maps->mapView->mapParent) return false;
  // The stops, not the ground (which stands under the boss), are what the eye centres.
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (const auto& stop : maps->mapView->MapNodes) {
    if (!stop) continue;
    left = std::min(left, stop->node().WorldPosition().x);
    right = std::max(right, stop->node().WorldPosition().x);
  }
  const std::optional<float> centre = AreaCentreInWorld(orthographicSize);
  if (left > right || !centre) return false;
  const float offset = *centre - (left + right) / 2;
  if (std::abs(offset) > kCentredWithin) mapHolder_->localPosition.x += offset;
  return true;
}

engine::Task<void> DungeonMap_View::SetupAsync(ViewData) {
  auto& ui = engine::ui::UiSystem::Main();
  hadCamera_ = ui.WorldCamera().has_value();
  if (hadCamera_) previousCamera_ = *ui.WorldCamera();
  engine::Camera camera;
  camera.kind = engine::Camera::Kind::Orthographic;
  sizedFor_ = ui.ScreenSize();
  camera.orthographicSize = sizeSet_ = CameraSizeFor(cameraSize, sizedFor_, GroundWidth(), AreaWidthOnScreen());
  camera.position = {0, 0, -10};
  ui.SetWorldCamera(camera);
  // The page's ground draws on a layer of its own below the map; the battle's ground layer stays first.
  if (ui.SortingLayerIndex(kGroundLayer) == ui.SortingLayerIndex("Default")) {
    ui.SetSortingLayers({"BattleGround", kGroundLayer, "Default"});
  }

  // The map stands in the world, under a holder of this page's own.
  if (engine::Scene* scene = GetNode()->GetScene()) {
    mapHolder_ = scene->AddRoot("MapHolder");
    mapHolder_->localPosition = mapOrigin;
  }
  auto* maps = dungeonMapManager.Get();
  if (maps) {
    // The map made next carries the floors' rewards.
    maps->tempRewardDataDict = std::make_shared<Map::DungeonMapManager::RewardsByStage>();
    for (const auto& floor : stageRewards) maps->tempRewardDataDict->insert_or_assign(floor.stage, floor.rewards);
  }
  BuildRewardItems();
  if (maps && maps->mapView) {
    maps->mapView->cam = camera;
    maps->InitMapComponent(
        dungeonId, mapHolder_.Get(), [this](Map::MapNode* node, bool reachable) { OnSelectNode(node, reachable); },
        [this](Map::MapNode* node) { OnEnterNode(node); }, nullptr);
    maps->mapView->ShowMapAnim();
  }
  RenewFloor();
  co_return;
}

void DungeonMap_View::Update() {
  FollowScreen();
  // Once the page stands on the screen (and again after a resize, or once a stored map is drawn), the stops stand in
  // the middle of the map area.
  CentreMap(sizeSet_);
}

void DungeonMap_View::FollowScreen() {
  auto& ui = engine::ui::UiSystem::Main();
  const engine::Vector2 screen = ui.ScreenSize();
  if (sizeSet_ <= 0) return;
  // The map area is laid out anew a frame or so after a resize: the size follows it until it settles.
  const float wanted = CameraSizeFor(cameraSize, screen, GroundWidth(), AreaWidthOnScreen());
  if (screen == sizedFor_ && std::abs(wanted - sizeSet_) < kCentredWithin) return;
  sizedFor_ = screen;
  // Only the page's own camera: one another screen set over the page is left to that screen.
  if (!ui.WorldCamera() || ui.WorldCamera()->orthographicSize != sizeSet_) return;
  engine::Camera camera = *ui.WorldCamera();
  camera.orthographicSize = sizeSet_ = wanted;
  ui.SetWorldCamera(camera);
  if (auto* maps = dungeonMapManager.Get(); maps && maps->mapView) maps->mapView->cam = camera;
}

void DungeonMap_View::BackButtonClick() {
  ViewController::CloseStaticView(viewIdentifier);
}

void DungeonMap_View::OnDestroy() {
  auto& ui = engine::ui::UiSystem::Main();
  if (hadCamera_ && previousCamera_) {
    ui.SetWorldCamera(*previousCamera_);
  } else {
    ui.ClearWorldCamera();
  }
  if (mapHolder_) mapHolder_->Destroy();
  Map::MapPlayerTracker::SelectNodeCallback = nullptr;
  Map::MapPlayerTracker::EnterNodeCallback = nullptr;
  View::OnDestroy();
}

void DungeonMap_View::OnSelectNode(Map::MapNode* node, bool reachable) {
  auto* maps = dungeonMapManager.Get();
  if (!maps || !maps->mapPlayerTracker || !node) return;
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
    maps->clearedStage = node->GetMapNode()->point.y + 1;
    maps->mapPlayerTracker->UnlockNode(*node->GetMapNode());
  }
  RenewFloor();
}

void DungeonMap_View::BuildRewardItems() {
  rewardItems_.clear();
  if (!rewardList) return;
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
