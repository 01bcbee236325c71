// The layered node map of the first-generation dungeon screens: layers of stops from the start (layer 0) up
// to one boss, each stop a kind, a look (its blueprint), a drawing position and links to the neighbouring
// layers; and the configuration that the generator reads. Links compare points by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Vectors.h"
#include "rules/presentation/SharedAssets.h"

namespace Map {

enum class NodeType {
  MinorEnemy = 0,
  EliteEnemy = 1,
  RestSite = 2,
  Treasure = 3,
  Store = 4,
  Boss = 5,
  Mystery = 6,
  MiddleBoss = 7
};
DESCRIBE_ENUM(NodeType, MinorEnemy, EliteEnemy, RestSite, Treasure, Store, Boss, Mystery, MiddleBoss)

// The state of a drawn node.
enum class NodeStates { Locked = 0, Visited = 1, Attainable = 2 };
DESCRIBE_ENUM(NodeStates, Locked, Visited, Attainable)

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  size_t Hash() const { return static_cast<size_t>((x * 397) ^ y); }
  std::string ToString() const;
  DESCRIBE_STRUCT(Point, x, y)
};

struct Node {
  Point point;
  std::vector<Point> incoming;
  std::vector<Point> outgoing;
  NodeType nodeType = NodeType::MinorEnemy;
  std::string blueprintName;
  engine::Vector2 position{0, 0};
  std::string stageID;
  bool isUnlocked = false;
  // The layer's own list: every node of a layer shares it.
  std::shared_ptr<std::vector<int>> levelRange;
  int level = 0;

  Node() = default;
  Node(NodeType type, std::string blueprint, Point at, std::shared_ptr<std::vector<int>> range);
  void AddIncoming(const Point& p);
  void AddOutgoing(const Point& p);
  void RemoveIncoming(const Point& p);
  void RemoveOutgoing(const Point& p);
  bool HasNoConnections() const { return incoming.empty() && outgoing.empty(); }

  DESCRIBE_STRUCT(Node, point, incoming, outgoing, nodeType, blueprintName, position, stageID, isUnlocked, levelRange,
                  level)
};

// The rewards of a map by stage number, as the shared presentation assets hold them.
using RewardData = ::RewardData;
using RewardDataDictionary = engine::OrderedMap<int, std::vector<RewardData>>;

class Map {
 public:
  std::vector<std::shared_ptr<Node>> nodes;
  std::vector<Point> path;
  std::string bossNodeName;
  std::shared_ptr<RewardDataDictionary> rewardDataDict;
  std::string configName;

  Map() = default;
  Map(std::string config, std::string bossNode, std::vector<std::shared_ptr<Node>> mapNodes, std::vector<Point> mapPath,
      std::shared_ptr<RewardDataDictionary> rewards);
  Node* GetBossNode() const;
  // How far the boss stands above the first node of layer 0; 0 without either.
  float DistanceBetweenFirstAndLastLayers() const;
  Node* GetNode(const Point& point) const;
  std::string ToJson() const;
  static std::shared_ptr<Map> FromJson(const std::string& text);

  DESCRIBE_STRUCT(Map, nodes, path, bossNodeName, configName)
};

// The look of a node kind.
struct NodeBlueprint {
  std::string name;
  std::string sprite;
  std::string unlockSprite;
  NodeType nodeType = NodeType::MinorEnemy;
  DESCRIBE_STRUCT(NodeBlueprint, name, sprite, unlockSprite, nodeType)
};

struct FloatMinMax {
  float min = 0;
  float max = 0;
  float GetValue() const;
  DESCRIBE_STRUCT(FloatMinMax, min, max)
};

struct IntMinMax {
  int min = 0;
  int max = 0;
  int GetValue() const;
  DESCRIBE_STRUCT(IntMinMax, min, max)
};

struct MapLayer {
  NodeType nodeType = NodeType::MinorEnemy;
  FloatMinMax distanceFromPreviousLayer;
  float nodesApartDistance = 0;
  float randomizePosition = 0;
  float randomizeNodes = 0;
  std::shared_ptr<std::vector<int>> levelRange = std::make_shared<std::vector<int>>();
  DESCRIBE_STRUCT(MapLayer, nodeType, distanceFromPreviousLayer, nodesApartDistance, randomizePosition, randomizeNodes,
                  levelRange)
};

struct MapConfig {
  std::string name;
  std::string bgName = "BG_01";
  std::vector<NodeBlueprint> nodeBlueprints;
  IntMinMax numOfPreBossNodes;
  IntMinMax numOfStartingNodes;
  std::vector<MapLayer> layers;
  std::shared_ptr<RewardDataDictionary> rewardDataDict = std::make_shared<RewardDataDictionary>();
  int64_t startTs = -1;
  int64_t expireTs = -1;

  // The columns of every layer.
  int GridWidth() const { return std::max(numOfPreBossNodes.max, numOfStartingNodes.max); }

  DESCRIBE_STRUCT(MapConfig, name, bgName, nodeBlueprints, numOfPreBossNodes, numOfStartingNodes, layers,
                  rewardDataDict, startTs, expireTs)
};

}  // namespace Map
