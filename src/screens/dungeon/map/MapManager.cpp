/*
 * Loads, stores and walks the dungeon's map. `DungeonMapManager` picks the dungeon and its storage
 * key, then has `MapManager` read the stored map or generate one and pass it to the view. Clicks
 * arrive at `MapPlayerTracker`, which judges whether a stop can be reached and reports that
 * through a callback; the page answers by sending the player there, and later by unlocking the
 * stop. A move or an unlock changes the current map first, then saves it, then refreshes the view,
 * so the stored text and the picture follow the same state.
 */
#include "screens/dungeon/map/MapManager.h"

#include <stdexcept>

#include "app/sound/SoundManager.h"
#include "platform/base/Log.h"
#include "platform/reflect/Describe.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "screens/dungeon/map/MapGenerator.h"
#include "screens/dungeon/map/MapView.h"

namespace Map {
namespace {

constexpr const char* kConfigFolder = "views/dungeon/map/configs/";
constexpr const char* kCurrentDungeonKey = "DungeonMap_Current";
constexpr const char* kFirstDungeon = "Dungeon01";

MapPlayerTracker*& CurrentTracker() {
  static MapPlayerTracker* tracker = nullptr;
  return tracker;
}
DungeonMapManager*& CurrentDungeonMaps() {
  static DungeonMapManager* manager = nullptr;
  return manager;
}

}  // namespace

std::shared_ptr<MapConfig> LoadMapConfig(const std::string& name) {
  auto found = engine::Template::Find(kConfigFolder + name);
  const auto* asset = found ? found->Prototype()->GetComponent<MapConfigAsset>() : nullptr;
  if (!asset) return nullptr;
  // A copy, so writing the name does not alter the template's own asset. The name becomes the one
  // asked for, whatever the asset held.
  auto config = std::make_shared<MapConfig>(asset->config);
  config->name = name;
  return config;
}

// ---- The manager --------------------------------------------------------------------------------------------------

void MapManager::InitMap(const std::string& mapConfigName, const std::string& mapJson, engine::Node* parent,
                         TextCallback createMapFunc, TextCallback saveMapFunc, std::function<void()> onMapCreatedFunc,
                         std::function<void()> onMapViewCreatedFunc) {
  config = LoadMapConfig(mapConfigName);
  // Both callbacks must be in place before a map is generated, because generation hands its text
  // to the create callback at once.
  saveMapAction = std::move(saveMapFunc);
  createMapAction = std::move(createMapFunc);
  mapParent = parent;
  // With no stored text the new map is made and handed out, but not drawn, and neither of the two
  // completion callbacks runs. The caller has to call again with the text to see it.
  if (mapJson.empty()) {
    GenerateNewMap();
    return;
  }
  std::shared_ptr<Map> stored;
  try {
    stored = Map::FromJson(mapJson);
  } catch (const engine::JsonError& error) {
    // A stored text cut short or spoiled would otherwise stop the map from ever opening again: a new map, handed
    // to the caller for storing, takes its place and is drawn.
    engine::Log::Warning(std::string("The stored map cannot be read, a new one takes its place: ") + error.what());
  }
  if (stored) {
    CurrentMap = std::move(stored);
  } else {
    GenerateNewMap();
    if (!CurrentMap) return;
  }
  // Runs before drawing, so the caller can still clear the previous map and complete this one's
  // data.
  if (onMapCreatedFunc) onMapCreatedFunc();
  if (view) view->ShowMap(CurrentMap, mapParent.Get());
  if (onMapViewCreatedFunc) onMapViewCreatedFunc();
}

void MapManager::GenerateNewMap() {
  // Without a configuration this leaves no current map, replacing one held before; callers check
  // for that.
  CurrentMap = MapGenerator::GetMap(config.get());
  if (!CurrentMap) return;
  const std::string text = CurrentMap->ToJson();
  engine::Log::Info(text);
  if (createMapAction) createMapAction(text);
}

void MapManager::SaveMap() {
  if (!CurrentMap) return;
  if (saveMapAction) saveMapAction(CurrentMap->ToJson());
}

// ---- The player tracker -------------------------------------------------------------------------------------------

MapPlayerTracker* MapPlayerTracker::Instance() {
  return CurrentTracker();
}

void MapPlayerTracker::Awake() {
  CurrentTracker() = this;
}

void MapPlayerTracker::OnDestroy() {
  // A newer tracker may have registered already; the check keeps an older one's end from clearing
  // it.
  if (CurrentTracker() == this) CurrentTracker() = nullptr;
}

void MapPlayerTracker::SelectNode(MapNode* mapNode) {
  if (Locked || !mapNode || !mapNode->GetMapNode()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySFX("Click");
  const auto& map = mapManager ? mapManager->CurrentMap : nullptr;
  if (!map) return;
  const Point& clicked = mapNode->GetMapNode()->point;
  // An empty path means the walk has not begun, so the stops of layer 0 are the reachable ones.
  if (map->path.empty()) {
    if (SelectNodeCallback) SelectNodeCallback(mapNode, clicked.y == 0);
    return;
  }
  const Node* current = map->GetNode(map->path.back());
  // While the stop the player stands on is not unlocked, clicks end here and the callback does not
  // hear of them.
  if (!current || !current->isUnlocked) return;
  bool reachable = false;
  // Reachable means directly linked upwards. If the current stop leads to (1,3) and (2,3), a click
  // on (2,3) reports true and one on (3,3) false; the callback runs either way.
  for (const Point& next : current->outgoing) reachable = reachable || next == clicked;
  if (SelectNodeCallback) SelectNodeCallback(mapNode, reachable);
}

// Does not test whether the stop is reachable: the caller has to rely on the result given by
// `SelectNode`. The step is saved before the entry, so closing during the delay keeps the move.
void MapPlayerTracker::SendPlayerToNode(MapNode* mapNode) {
  if (!mapNode || !mapNode->GetMapNode() || !mapManager || !mapManager->CurrentMap) return;
  mapManager->CurrentMap->path.push_back(mapNode->GetMapNode()->point);
  mapManager->SaveMap();
  if (view) {
    view->SetAttainableNodes();
    view->SetLineColors();
  }
  mapNode->ShowSwirlAnimation();
  // A timed sequence of its own: the entry follows the move even if the tracker goes meanwhile.
  engine::Ref<MapNode> entered(mapNode);
  engine::Tweens::NewSequence()->AppendInterval(enterNodeDelay)->AppendCallback([entered] {
    if (entered) EnterNode(entered.Get());
  });
}

void MapPlayerTracker::UnlockNode(const Node& mapNode) {
  if (!mapManager || !mapManager->CurrentMap) return;
  // Looked up by point, so the flag lands on the current map's own node even if the caller passes
  // a copy. `SelectNode` needs this flag before it offers the next stops.
  if (Node* held = mapManager->CurrentMap->GetNode(mapNode.point)) held->isUnlocked = true;
  mapManager->SaveMap();
  if (view) {
    view->SetAttainableNodes();
    view->SetLineColors();
  }
}

void MapPlayerTracker::EnterNode(MapNode* mapNode) {
  if (!mapNode || !mapNode->GetMapNode()) return;
  const Node& node = *mapNode->GetMapNode();
  engine::Log::Info(
      "Entering node: " + node.blueprintName + " of type: " +
      std::string(DescribeEnum(static_cast<NodeType*>(nullptr)).NameOf(static_cast<int64_t>(node.nodeType))) + " " +
      node.stageID);
  const int kind = static_cast<int>(node.nodeType);
  // A stored map can carry a number outside the known kinds; such a node throws before the
  // callback sees it.
  if (kind < 0 || kind > static_cast<int>(NodeType::MiddleBoss)) throw std::out_of_range("nodeType");
  if (EnterNodeCallback) EnterNodeCallback(mapNode);
}

void MapPlayerTracker::PlayWarningThatNodeCannotBeAccessed() {
  engine::Log::Info("That node is out of reach");
}

// ---- The dungeon's holder -----------------------------------------------------------------------------------------

DungeonMapManager* DungeonMapManager::instance() {
  return CurrentDungeonMaps();
}

void DungeonMapManager::Awake() {
  if (CurrentDungeonMaps() && CurrentDungeonMaps() != this) {
    // The first holder stays. A later one removes its node and returns before registering, and its
    // `OnDestroy` then leaves the first one's registration alone.
    node().Destroy();
    return;
  }
  CurrentDungeonMaps() = this;
  // Done for a root node; one with a parent shares its parent's lifetime.
  if (!node().Parent()) engine::World::Main().KeepAcrossScenes(&node());
}

void DungeonMapManager::OnDestroy() {
  if (CurrentDungeonMaps() == this) CurrentDungeonMaps() = nullptr;
}

// Gives each dungeon its own entry: "Dungeon01" is kept under "DungeonMap_Dungeon01".
std::string DungeonMapManager::StoreKey(const std::string& dungeonID) {
  return "DungeonMap_" + dungeonID;
}

void DungeonMapManager::GetMapDataFromGS(
    std::function<void(const std::string& mapJson, const std::string& dungeonName)> callback) {
  if (!callback) return;
  auto& store = engine::SettingsStore::Shared();
  // Before any dungeon has been opened, the first one is reported. The callback runs before this
  // method returns.
  const std::string dungeon = store.GetText(kCurrentDungeonKey, kFirstDungeon);
  callback(store.GetText(StoreKey(dungeon)), dungeon);
}

void DungeonMapManager::InitMapComponent(const std::string& dungeonID, engine::Node* parent,
                                         std::function<void(MapNode*, bool)> selectNodeCallback,
                                         std::function<void(MapNode*)> enterNodeCallback,
                                         std::function<void(MapNode*)> onMapCreateCallBack) {
  if (!mapManager) return;
  auto& store = engine::SettingsStore::Shared();
  store.SetText(kCurrentDungeonKey, dungeonID);
  const std::string key = StoreKey(dungeonID);
  // The key is captured by value because `MapManager` keeps this function and calls it on later
  // saves, long after this method has returned.
  const auto keep = [key](const std::string& text) { engine::SettingsStore::Shared().SetText(key, text); };
  std::string stored = store.GetText(key);
  if (stored.empty()) {
    // A first visit: the new map is generated and stored, then drawn as a stored one.
    mapManager->InitMap(dungeonID, "", parent, keep, keep, nullptr, nullptr);
    // Read back because the create callback has just written it. If the configuration is missing,
    // nothing was written, the second call draws nothing either, and the final callback gets null.
    stored = store.GetText(key);
  }
  mapManager->InitMap(dungeonID, stored, parent, keep, keep, [this] { OnMapCreated(); }, nullptr);
  // These are shared by all trackers, so opening another dungeon replaces the handlers of the one
  // before.
  MapPlayerTracker::SelectNodeCallback = std::move(selectNodeCallback);
  MapPlayerTracker::EnterNodeCallback = std::move(enterNodeCallback);
  // Stays null until the player has made a first move, which tells the caller there is no stop to
  // return to.
  MapNode* current = nullptr;
  if (mapView && mapManager->CurrentMap && !mapManager->CurrentMap->path.empty()) {
    current = mapView->GetNode(&mapManager->CurrentMap->path.back());
  }
  if (onMapCreateCallBack) onMapCreateCallBack(current);
}

// Called between loading and drawing: the old picture goes first, then the rewards are put in the
// new map. `tempRewardDataDict` therefore has to be filled before `InitMapComponent` is called.
void DungeonMapManager::OnMapCreated() {
  if (mapView) mapView->HideMap();
  if (mapManager && mapManager->CurrentMap) mapManager->CurrentMap->rewardDataDict = tempRewardDataDict;
}

}  // namespace Map

DEFINE_DESCRIPTION(::Map::MapConfigAsset)
DEFINE_DESCRIPTION(::Map::MapManager)
DEFINE_DESCRIPTION(::Map::MapPlayerTracker)
DEFINE_DESCRIPTION(::Map::DungeonMapManager)
