/*
 * Gives the map data its link editing, lookups, stored text form and random draws. Nodes refer to
 * each other by Point, so following a link means passing that point to GetNode, which scans the
 * node list. ToJson and FromJson are a pair: the first rewrites the drawing positions after the
 * engine has written the tree, the second turns them back before the engine reads it.
 * rewardDataDict is not a described field of Map, so the text does not carry it.
 */
#include "screens/dungeon/map/MapModel.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"

namespace Map {

std::string Point::ToString() const {
  return engine::Format("({0}, {1})", x, y);
}

Node::Node(NodeType type, std::string blueprint, Point at, std::shared_ptr<std::vector<int>> range)
    : point(at), nodeType(type), blueprintName(std::move(blueprint)), levelRange(std::move(range)) {}

// A point already in the list is left alone, so linking the same pair twice keeps one entry.
void Node::AddIncoming(const Point& p) {
  if (std::find(incoming.begin(), incoming.end(), p) == incoming.end()) incoming.push_back(p);
}

void Node::AddOutgoing(const Point& p) {
  if (std::find(outgoing.begin(), outgoing.end(), p) == outgoing.end()) outgoing.push_back(p);
}

void Node::RemoveIncoming(const Point& p) {
  std::erase(incoming, p);
}

void Node::RemoveOutgoing(const Point& p) {
  std::erase(outgoing, p);
}

Map::Map(std::string config, std::string bossNode, std::vector<std::shared_ptr<Node>> mapNodes,
         std::vector<Point> mapPath, std::shared_ptr<RewardDataDictionary> rewards)
    : nodes(std::move(mapNodes)),
      path(std::move(mapPath)),
      bossNodeName(std::move(bossNode)),
      rewardDataDict(std::move(rewards)),
      configName(std::move(config)) {}

// Searches from the back, so with several boss nodes the last one in the list wins.
Node* Map::GetBossNode() const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (*it && (*it)->nodeType == NodeType::Boss) return it->get();
  }
  return nullptr;
}

// Measured on the drawing positions, not the layer numbers: a boss at y 21 over a first node at y
// 1 gives 20.
float Map::DistanceBetweenFirstAndLastLayers() const {
  const Node* boss = GetBossNode();
  const Node* first = nullptr;
  for (const auto& node : nodes) {
    if (node && node->point.y == 0) {
      first = node.get();
      break;
    }
  }
  if (!boss || !first) return 0;
  return boss->position.y - first->position.y;
}

Node* Map::GetNode(const Point& point) const {
  for (const auto& node : nodes) {
    if (node && node->point == point) return node.get();
  }
  return nullptr;
}

// A node's drawing position is stored as an object with "x" and "y" (the engine writes a vector as a list);
// maps stored earlier with a list of two numbers read the same.
std::string Map::ToJson() const {
  // Written by the engine first, then parsed again only to reshape the positions; a position that
  // is not a list of two is left as it is.
  engine::Json tree = engine::Json::parse(engine::ToJson(*this));
  for (engine::Json& node : tree["nodes"]) {
    if (!node.is_object() || !node["position"].is_array() || node["position"].size() != 2) continue;
    engine::Json position = {{"x", node["position"][0]}, {"y", node["position"][1]}};
    node["position"] = std::move(position);
  }
  return tree.dump();
}

std::shared_ptr<Map> Map::FromJson(const std::string& text) {
  // The last argument turns exceptions off: bad text comes back as a discarded tree, which the
  // next check catches.
  engine::Json tree = engine::Json::parse(text, nullptr, false);
  // Text that does not read fails in the engine's reader, with its error.
  if (tree.is_discarded() || !tree.is_object()) return std::make_shared<Map>(engine::FromJson<Map>(text));
  if (auto nodes = tree.find("nodes"); nodes != tree.end() && nodes->is_array()) {
    for (engine::Json& node : *nodes) {
      if (!node.is_object()) continue;
      auto position = node.find("position");
      if (position == node.end() || !position->is_object()) continue;
      const auto x = position->find("x"), y = position->find("y");
      if (x == position->end() || y == position->end() || !x->is_number() || !y->is_number()) continue;
      *position = engine::Json::array({*x, *y});
    }
  }
  return std::make_shared<Map>(engine::FromJson<Map>(tree.dump()));
}

float FloatMinMax::GetValue() const {
  return engine::Random::Global().Range(min, max);
}

// The upper end of Range is left out, hence the + 1: min 2 and max 4 draw 2, 3 or 4.
int IntMinMax::GetValue() const {
  // Both ends included.
  return engine::Random::Global().Range(min, max + 1);
}

}  // namespace Map

DEFINE_DESCRIPTION(::Map::Point)
DEFINE_DESCRIPTION(::Map::Node)
DEFINE_DESCRIPTION(::Map::Map)
DEFINE_DESCRIPTION(::Map::NodeBlueprint)
DEFINE_DESCRIPTION(::Map::FloatMinMax)
DEFINE_DESCRIPTION(::Map::IntMinMax)
DEFINE_DESCRIPTION(::Map::MapLayer)
DEFINE_DESCRIPTION(::Map::MapConfig)
