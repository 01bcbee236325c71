// Builds a node map from its configuration: a full row of candidate nodes per layer, random paths from a few
// nodes below the boss down to layer 0, jittered positions, the paths' links, crossing links between
// neighbouring columns untangled, and every node that no path touches dropped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Random.h"
#include "screens/dungeon/map/MapModel.h"

namespace Map {

// The list operations of the generator, over one shuffle generator per process with a time-dependent seed.
class ShufflingExtension {
 public:
  static engine::Random& Generator();
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n > 1;) {
      const size_t k = Generator().Below(static_cast<uint32_t>(n));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("a random choice from an empty list");
    return list[Generator().Below(static_cast<uint32_t>(list.size()))];
  }
  template <class T>
  static const T& Last(const std::vector<T>& list) {
    return list.at(list.size() - 1);
  }
  // `count` items of the list at random, none twice: the list ordered by a fresh random key per item, then its
  // first min(count, size) items. The keys come from a source of their own, not from the shuffle generator.
  template <class T>
  static std::vector<T> GetRandomElements(const std::vector<T>& list, size_t count) {
    engine::Random keys(engine::NextShuffleSeed());
    std::vector<std::pair<uint64_t, size_t>> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const uint64_t key = (uint64_t{keys.NextUInt()} << 32) | keys.NextUInt();
      keyed.emplace_back(key, i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<T> chosen;
    for (size_t i = 0; i < std::min(count, keyed.size()); ++i) chosen.push_back(list[keyed[i].second]);
    return chosen;
  }
};

class MapGenerator {
 public:
  // The new map; none without a configuration. Fails (std::out_of_range) on a configuration that lacks a
  // blueprint for a kind it produces.
  static std::shared_ptr<Map> GetMap(const MapConfig* conf);

  // One path from `from` to the layer `toY`, each step at most one column aside; none when both are on one
  // layer.
  static std::vector<Point> Path(Point from, int toY, int width, bool firstStepUnconstrained);
  // The boss's point for a grid width and a layer count.
  static Point GetFinalNode(int width, int layers);
  // The paths of the last call, each from the boss down to layer 0.
  static const std::vector<std::vector<Point>>& Paths() { return paths; }

 private:
  static void GenerateLayerDistances();
  static void PlaceLayer(int layerIndex);
  static float GetDistanceToLayer(int layerIndex);
  static void GeneratePaths();
  static bool PathsLeadToAtLeastNDifferentPoints(int n);
  static void RandomizeNodePositions();
  static void SetUpConnections();
  static void RemoveCrossConnections();
  static Node* GetNode(const Point& p);
  static NodeType GetRandomNode();

  static inline const MapConfig* config = nullptr;
  static inline const std::vector<NodeType> RandomNodes = {NodeType::Mystery, NodeType::Store, NodeType::Treasure,
                                                           NodeType::MinorEnemy, NodeType::RestSite};
  static inline std::vector<float> layerDistances;
  static inline std::vector<std::vector<Point>> paths;
  static inline std::vector<std::vector<std::shared_ptr<Node>>> nodes;
};

}  // namespace Map
