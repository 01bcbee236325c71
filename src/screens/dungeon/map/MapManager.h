// What keeps a node map alive: the manager loads the current map from its text form or generates one and hands
// the text to its caller for storing; the player tracker decides whether a clicked stop may be chosen, moves the
// player onto it, unlocks stops and reports entries; the dungeon map manager holds the three for the dungeon
// screens with the cleared-stage count and the rewards by stage. A map configuration is a template under
// views/dungeon/map/configs/ whose root carries a MapConfigAsset.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "screens/dungeon/map/MapModel.h"

namespace Map {

class MapNode;
class MapView;

class MapConfigAsset : public engine::Component {
 public:
  MapConfig config;
  DESCRIBE(MapConfigAsset, engine::Component, config)
};

// The configuration of that name, its `name` set to it; none when no template holds it.
std::shared_ptr<MapConfig> LoadMapConfig(const std::string& name);

class MapManager : public engine::Component {
 public:
  using TextCallback = std::function<void(const std::string&)>;

  std::shared_ptr<MapConfig> config;
  engine::Ref<MapView> view;
  std::shared_ptr<Map> CurrentMap;
  TextCallback saveMapAction, createMapAction;
  engine::Ref<engine::Node> mapParent;

  void InitMap(const std::string& mapConfigName, const std::string& mapJson, engine::Node* parent,
               TextCallback createMapFunc, TextCallback saveMapFunc, std::function<void()> onMapCreatedFunc,
               std::function<void()> onMapViewCreatedFunc);
  void GenerateNewMap();
  void SaveMap();

  DESCRIBE(MapManager, engine::Component, view)
};

class MapPlayerTracker : public engine::Component {
 public:
  bool lockAfterSelecting = false;
  float enterNodeDelay = 1;
  engine::Ref<MapManager> mapManager;
  engine::Ref<MapView> view;
  bool Locked = false;

  static inline std::function<void(MapNode*)> EnterNodeCallback;
  static inline std::function<void(MapNode*, bool)> SelectNodeCallback;

  static MapPlayerTracker* Instance();

  void SelectNode(MapNode* mapNode);
  void SendPlayerToNode(MapNode* mapNode);
  void UnlockNode(const Node& mapNode);
  static void EnterNode(MapNode* mapNode);
  static void PlayWarningThatNodeCannotBeAccessed();

  DESCRIBE(MapPlayerTracker, engine::Component, lockAfterSelecting, enterNodeDelay, mapManager, view)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class DungeonMapManager : public engine::Component {
 public:
  using RewardsByStage = RewardDataDictionary;

  std::string mapObjectsPrefab;
  engine::Ref<MapView> mapView;
  engine::Ref<MapManager> mapManager;
  engine::Ref<MapPlayerTracker> mapPlayerTracker;
  std::shared_ptr<RewardsByStage> tempRewardDataDict = std::make_shared<RewardsByStage>();
  int clearedStage = 0;
  std::string goToStage;

  static DungeonMapManager* instance();

  // The player's stored map of the current dungeon and that dungeon's id, handed to `callback`.
  void GetMapDataFromGS(std::function<void(const std::string& mapJson, const std::string& dungeonName)> callback);
  // Starts the dungeon's map under `parent`, sets the tracker's callbacks and reports the drawn stop at the end of
  // the player's path (or none).
  void InitMapComponent(const std::string& dungeonID, engine::Node* parent,
                        std::function<void(MapNode*, bool)> selectNodeCallback,
                        std::function<void(MapNode*)> enterNodeCallback,
                        std::function<void(MapNode*)> onMapCreateCallBack);
  void OnMapCreated();
  // Where a dungeon's map text is kept between runs of the game.
  static std::string StoreKey(const std::string& dungeonID);

  DESCRIBE(DungeonMapManager, engine::Component, mapObjectsPrefab, mapView, mapManager, mapPlayerTracker)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Map
