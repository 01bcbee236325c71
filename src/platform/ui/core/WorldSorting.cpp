/*
 * Keeps one shared list of collector callbacks and, for one layer at a time, runs them to gather
 * items, sorts these by key and draws them. SortKeyOf supplies the keys, walking up from a node to
 * the nearest group that is active and enabled.
 */
#include "platform/ui/core/WorldSorting.h"

#include <algorithm>

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/DescribedComponent.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {
namespace {

struct Collectors {
  // Ids start at 1 and only go up, so 0 is never handed out and the id of a removed collector is
  // not used again.
  uint64_t next = 1;
  std::vector<std::pair<uint64_t, WorldCollector>> list;
};

Collectors& TheCollectors() {
  static Collectors collectors;
  return collectors;
}

}  // namespace

WorldSortKey SortKeyOf(const Node* node, const std::string& sortingLayer, int sortingOrder) {
  for (const Node* at = node; at; at = at->Parent()) {
    const auto* group = DescribedComponent<SortingGroup>(at);
    if (group && group->IsActiveAndEnabled()) {
      // A thing of order 2 under a group of order 5 gets order 5 and inner 2; with no group it
      // gets order 2 and inner 0.
      return {UiSystem::Main().SortingLayerIndex(group->sortingLayer), group->sortingOrder, sortingOrder};
    }
  }
  return {UiSystem::Main().SortingLayerIndex(sortingLayer), sortingOrder, 0};
}

uint64_t AddWorldCollector(WorldCollector collector) {
  Collectors& collectors = TheCollectors();
  collectors.list.emplace_back(collectors.next, std::move(collector));
  return collectors.next++;
}

void RemoveWorldCollector(uint64_t id) {
  std::erase_if(TheCollectors().list, [id](const auto& entry) { return entry.first == id; });
}

void DrawWorldLayer(Renderer& renderer, int layer, std::vector<WorldItem> more) {
  std::vector<WorldItem> items;
  const auto collectors = TheCollectors().list;  // a collector may add another
  // The loop runs over a copy, so a collector added or removed by a callback counts only from the
  // next call.
  for (const auto& [id, collect] : collectors) Guarded("world drawing", nullptr, [&] { collect(layer, items); });
  items.insert(items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.key < b.key; });
  for (const WorldItem& item : items) Guarded("world drawing", nullptr, [&] { item.draw(renderer); });
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::SortingGroup)
