/*
 * Generates a map in one pass over static working state: `GetMap` fills the distances, then the
 * grid, then the paths, and each later step reads what the earlier ones left. Because that state
 * belongs to the class, two generations must not overlap. Grid points are column and layer, with
 * layer 0 at the bottom and the boss on the last layer; outgoing links lead up, incoming ones come
 * from below. Two random sources are in use, the global one for rolls and the shuffle generator
 * for blueprints and pre-boss columns, so fixing the global seed alone does not repeat a map.
 */
#include "screens/dungeon/map/MapGenerator.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "rules/general/DebugUtils.h"

namespace Map {

namespace {
// Bounds the search for distinct starts, which may ask for more than the grid can give: 7 starts
// on a width of 5 can never be met.
constexpr int kMaxPathAttempts = 100;

engine::Random& Engine() {
  return engine::Random::Global();
}

// The name of a random blueprint of a kind, the configuration's list order kept before the choice.
std::string BlueprintOf(const MapConfig& conf, NodeType type) {
  std::vector<std::string> matching;
  for (const auto& blueprint : conf.nodeBlueprints) {
    if (blueprint.nodeType == type) matching.push_back(blueprint.name);
  }
  if (matching.empty()) throw std::out_of_range("the map configuration has no blueprint for a node kind");
  return ShufflingExtension::Random(matching);
}
}  // namespace

engine::Random& ShufflingExtension::Generator() {
  static engine::Random generator(engine::NextShuffleSeed());
  return generator;
}

// The order of the calls matters: rows need the distances for their heights, links need both nodes
// and paths, and untangling needs the links.
std::shared_ptr<Map> MapGenerator::GetMap(const MapConfig* conf) {
  if (!conf) {
    engine::Log::Warning("No map configuration to generate from");
    return nullptr;
  }
  config = conf;
  nodes.clear();
  GenerateLayerDistances();
  for (int layer = 0; layer < static_cast<int>(conf->layers.size()); ++layer) PlaceLayer(layer);
  GeneratePaths();
  RandomizeNodePositions();
  SetUpConnections();
  RemoveCrossConnections();
  // Filtering comes last because a node's links are final only after the crossings are gone. The
  // map shares these nodes, so clearing the grid for the next call does not free them.
  std::vector<std::shared_ptr<Node>> kept;
  for (const auto& row : nodes) {
    for (const auto& node : row) {
      if (node && !node->HasNoConnections()) kept.push_back(node);
    }
  }
  // Drawn whatever kinds the layers hold, so a configuration without a boss blueprint fails here.
  const std::string bossNodeName = BlueprintOf(*conf, NodeType::Boss);
  return std::make_shared<Map>(conf->name, bossNodeName, std::move(kept), std::vector<Point>{}, conf->rewardDataDict);
}

// A distance is drawn once per layer and kept, so that all nodes of a row, and the later jitter,
// work from the same value.
void MapGenerator::GenerateLayerDistances() {
  layerDistances.clear();
  for (const auto& layer : config->layers) layerDistances.push_back(layer.distanceFromPreviousLayer.GetValue());
}

// The sum includes the layer's own distance: with distances 1, 2 and 3, layer 0 lies at 1 and
// layer 2 at 6.
float MapGenerator::GetDistanceToLayer(int layerIndex) {
  if (layerIndex < 0 || layerIndex > static_cast<int>(layerDistances.size())) return 0;
  float distance = 0;
  for (int i = 0; i <= layerIndex && i < static_cast<int>(layerDistances.size()); ++i)
    distance += layerDistances[size_t(i)];
  return distance;
}

NodeType MapGenerator::GetRandomNode() {
  return RandomNodes[size_t(Engine().Range(0, static_cast<int>(RandomNodes.size())))];
}

void MapGenerator::PlaceLayer(int layerIndex) {
  const MapLayer& layer = config->layers[size_t(layerIndex)];
  const int width = config->GridWidth();
  const float spacing = layer.nodesApartDistance;
  // Half the row's nominal width, taken off every column. With 4 columns spaced 2 apart it is 4,
  // and the columns stand at -4, -2, 0 and 2.
  const float offset = spacing * static_cast<float>(width) * 0.5f;
  std::vector<std::shared_ptr<Node>> row;
  for (int column = 0; column < width; ++column) {
    const float roll = Engine().Range(0.0f, 1.0f);
    // The roll is the chance of a random kind instead of the layer's own: 0 keeps the layer's
    // kind. The random kinds never include a boss.
    const NodeType type = roll < layer.randomizeNodes ? GetRandomNode() : layer.nodeType;
    const std::string blueprint = BlueprintOf(*config, type);
    auto node = std::make_shared<Node>(type, blueprint, Point{column, layerIndex}, layer.levelRange);
    node->position = {spacing * static_cast<float>(column) - offset, GetDistanceToLayer(layerIndex)};
    row.push_back(std::move(node));
  }
  nodes.push_back(std::move(row));
}

Point MapGenerator::GetFinalNode(int width, int layers) {
  // An odd width has one middle column, 2 for a width of 5. An even width has two, so a coin toss
  // picks between them: 2 or 1 for a width of 4.
  Point boss{width / 2, layers - 1};
  if (width % 2 == 0 && Engine().Range(0, 2) == 1) boss.x = width / 2 - 1;
  return boss;
}

void MapGenerator::GeneratePaths() {
  const int width = config->GridWidth();
  const Point boss = GetFinalNode(width, static_cast<int>(config->layers.size()));
  paths.clear();
  const int starts = config->numOfStartingNodes.GetValue();
  const int preBoss = config->numOfPreBossNodes.GetValue();
  std::vector<int> columns;
  for (int x = 0; x < width; ++x) columns.push_back(x);
  // Taking the first entries of a shuffled column list gives pre-boss points that never share a
  // column. More nodes asked for than columns are cut to the width.
  ShufflingExtension::Shuffle(columns);
  std::vector<Point> preBossPoints;
  for (int i = 0; i < std::min(preBoss, width); ++i) preBossPoints.push_back({columns[size_t(i)], boss.y - 1});
  int attempts = 0;
  auto addPath = [&](const Point& from) {
    // With two layers the pre-boss points already stand on layer 0: such a path is that one point.
    std::vector<Point> path = from.y == 0 ? std::vector<Point>{from} : Path(from, 0, width, false);
    // The boss is put in front without any limit on the sideways step, so this last link may span
    // several columns, unlike those chosen by `Path`.
    path.insert(path.begin(), boss);
    paths.push_back(std::move(path));
    ++attempts;
  };
  // Every pre-boss point gets one path first, even when fewer would reach enough starts. These
  // count as attempts too.
  for (const Point& point : preBossPoints) addPath(point);
  while (!PathsLeadToAtLeastNDifferentPoints(starts) && attempts < kMaxPathAttempts) {
    // A configuration without pre-boss nodes has none to choose from: that stops the generation.
    if (preBossPoints.empty()) throw std::out_of_range("a random choice from an empty list");
    addPath(preBossPoints[size_t(Engine().Range(0, static_cast<int>(preBossPoints.size())))]);
  }
  DebugUtils::Log("Path attempts: " + std::to_string(attempts));
}

// Paths run downwards, so their last points are the starting stops. Two paths that end in the same
// column count once.
bool MapGenerator::PathsLeadToAtLeastNDifferentPoints(int n) {
  std::set<int> ends;
  for (const auto& path : paths) {
    if (!path.empty()) ends.insert(ShufflingExtension::Last(path).x);
  }
  return static_cast<int>(ends.size()) >= n;
}

std::vector<Point> MapGenerator::Path(Point from, int toY, int width, bool firstStepUnconstrained) {
  if (from.y == toY) {
    DebugUtils::LogError("A path needs two different layers");
    return {};
  }
  const int step = toY > from.y ? 1 : -1;
  std::vector<Point> path{from};
  while (path.back().y != toY) {
    const Point last = path.back();
    std::vector<int> candidates;
    if (firstStepUnconstrained && path.size() == 1) {
      for (int x = 0; x < width; ++x) candidates.push_back(x);
    } else {
      // At an edge the outside column is left out, not clamped: from column 0 the choice is
      // between 0 and 1, half each, while an inner column has three equal choices.
      candidates.push_back(last.x);
      if (last.x - 1 >= 0) candidates.push_back(last.x - 1);
      if (last.x + 1 < width) candidates.push_back(last.x + 1);
    }
    const int next = candidates[size_t(Engine().Range(0, static_cast<int>(candidates.size())))];
    path.push_back({next, last.y + step});
  }
  return path;
}

void MapGenerator::RandomizeNodePositions() {
  for (size_t row = 0; row < nodes.size(); ++row) {
    const MapLayer& layer = config->layers[row];
    const float previous = layerDistances[row];
    // The last layer has nothing above it, so its nodes are not pushed upwards.
    const float next = row + 1 < layerDistances.size() ? layerDistances[row + 1] : 0;
    for (const auto& node : nodes[row]) {
      const float rx = Engine().Range(-1.0f, 1.0f);
      const float ry = Engine().Range(-1.0f, 1.0f);
      node->position.x += rx * layer.nodesApartDistance * 0.5f * layer.randomizePosition;
      // The shift is at most half the gap on the side it goes to. With 2 below, 4 above and a
      // randomizePosition of 1, a node moves at most 1 down or 2 up.
      node->position.y += ry * (ry < 0 ? previous : next) * 0.5f * layer.randomizePosition;
    }
  }
}

Node* MapGenerator::GetNode(const Point& p) {
  if (p.y < 0 || p.y >= static_cast<int>(nodes.size())) return nullptr;
  const auto& row = nodes[size_t(p.y)];
  if (p.x < 0 || p.x >= static_cast<int>(row.size())) return nullptr;
  return row[size_t(p.x)].get();
}

void MapGenerator::SetUpConnections() {
  for (const auto& path : paths) {
    for (size_t k = 0; k < path.size(); ++k) {
      Node* node = GetNode(path[k]);
      if (!node) continue;
      if (k > 0) {
        // The entry before this one is nearer the boss, so it is the upper end of the link. Both
        // ends record it, since later steps read either list.
        if (Node* above = GetNode(path[k - 1])) {
          above->AddIncoming(node->point);
          node->AddOutgoing(above->point);
        }
      }
      if (k + 1 < path.size()) {
        if (Node* below = GetNode(path[k + 1])) {
          below->AddOutgoing(node->point);
          node->AddIncoming(below->point);
        }
      }
    }
  }
}

void MapGenerator::RemoveCrossConnections() {
  const int width = config->GridWidth();
  const int layers = static_cast<int>(config->layers.size());
  auto contains = [](const std::vector<Point>& list, const Point& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  auto link = [](Node* lower, Node* upper) {
    lower->AddOutgoing(upper->point);
    upper->AddIncoming(lower->point);
  };
  auto unlink = [](Node* lower, Node* upper) {
    lower->RemoveOutgoing(upper->point);
    upper->RemoveIncoming(lower->point);
  };
  for (int i = 0; i < width - 1; ++i) {
    for (int j = 0; j < layers - 1; ++j) {
      // The four corners of one grid cell: a and b are the lower left and right, c and d the upper
      // left and right. A crossing exists when a leads to d and b leads to c.
      Node* a = GetNode({i, j});
      Node* b = GetNode({i + 1, j});
      Node* c = GetNode({i, j + 1});
      Node* d = GetNode({i + 1, j + 1});
      if (!a || !b || !c || !d) continue;
      if (a->HasNoConnections() || b->HasNoConnections() || c->HasNoConnections() || d->HasNoConnections()) continue;
      if (!contains(a->outgoing, d->point) || !contains(b->outgoing, c->point)) continue;
      // The straight links go in before any diagonal is taken out, so all four nodes keep a way on
      // or a way in whichever diagonals go.
      link(a, c);
      link(b, d);
      const float roll = Engine().Range(0.0f, 1.0f);
      // One roll settles the crossing: below 0.2 both diagonals go, from 0.2 to 0.6 a to d goes,
      // above that b to c goes. A roll of 0.5 leaves b to c beside the two straight links.
      if (roll < 0.2f) {
        unlink(a, d);
        unlink(b, c);
      } else if (roll < 0.6f) {
        unlink(a, d);
      } else {
        unlink(b, c);
      }
    }
  }
}

}  // namespace Map
