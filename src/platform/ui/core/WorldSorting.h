// The order of what is drawn in the world (figures, particles, world canvases): by sorting layer, then by
// order within the layer. A SortingGroup on a node makes everything below it sort as one block, at the
// group's layer and order, and by each one's own order inside the block, so that a unit's figure and its
// effects never interleave with another unit's.
//
//   grid->GetComponent<SortingGroup>()->sortingLayer = "BattleView";  // the whole grid above the ground
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class SortingGroup : public Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  DESCRIBE(SortingGroup, Component, sortingLayer, sortingOrder)
};

struct WorldSortKey {
  int layer = 0;  // index of the sorting layer, back to front
  int order = 0;  // within the layer
  int inner = 0;  // within a sorting group: the member's own order
  bool operator<(const WorldSortKey& other) const {
    if (order != other.order) return order < other.order;
    return inner < other.inner;
  }
};

// Where a thing on `node` with its own layer and order sorts: in the nearest enabled sorting group above it
// (itself included), or by its own layer and order.
WorldSortKey SortKeyOf(const Node* node, const std::string& sortingLayer, int sortingOrder);

// One thing to draw in the world, and how.
struct WorldItem {
  WorldSortKey key;
  std::function<void(Renderer&)> draw;
};
// Adds the items of one sorting layer that a kind of world thing has to draw this frame.
using WorldCollector = std::function<void(int layer, std::vector<WorldItem>& items)>;
uint64_t AddWorldCollector(WorldCollector collector);
void RemoveWorldCollector(uint64_t id);
// Draws every collected item of a layer and `more` (after the collected ones when keys are equal), back to front
// (equal keys: in the order collected).
void DrawWorldLayer(Renderer& renderer, int layer, std::vector<WorldItem> more = {});

}  // namespace engine::ui
