// The node map's page for the first-generation dungeon mode: the dungeon's stored map (or a new one) drawn inside
// the page's map area, which cuts it at its edges, the floors cleared, the rewards of the floors (claimed once the
// floor is cleared), and the walk from stop to stop; a stop reached is entered and, having no stage of its own,
// cleared at once, which opens the stops above it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Vectors.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

namespace Map {
class DungeonMapManager;
class MapNode;
}  // namespace Map
namespace engine::ui {
class Label;
class RectTransform;
}  // namespace engine::ui
class DungeonRewardItem;

// The rewards of one floor of a dungeon, as its page's template lists them.
struct DungeonStageRewards {
  int32_t stage = 0;
  std::vector<RewardData> rewards;
  DESCRIBE_STRUCT(DungeonStageRewards, stage, rewards)
};

class DungeonMap_View : public View {
 public:
  // The page has no number of its own among the game's views; this one opens it by name.
  static constexpr int32_t kViewId = 2131;

  engine::Ref<Map::DungeonMapManager> dungeonMapManager;
  engine::Ref<engine::ui::Label> floorText;
  // One reward cell per listed floor, made from the template under `rewardList`.
  engine::Ref<engine::Node> rewardList;
  // The part of the page the map fills, right of the rewards and under the top bar, which cuts it at its edges;
  // and the node in it under which the map is drawn, in map units, its first floor near the area's foot.
  engine::Ref<engine::ui::RectTransform> mapArea;
  engine::Ref<engine::Node> mapParent;
  std::string rewardItemTemplate = "views/dungeon/map/DungeonRewardItem";
  std::vector<DungeonStageRewards> stageRewards;
  std::string dungeonId = "Dungeon01";
  // The page's units to a map unit where the area is wide enough for the map's ground.
  float unitSize = 100;

  // The page's units to a map unit for a map area `areaWidth` wide on a page `pageHeight` high. On a page of the
  // reference height (16:9 and wider) it is `unitSize`. A taller page (narrower windows: the page keeps its width)
  // has room for a larger map: the size at which a ground `groundWidth` wide fills the area, kept between
  // `unitSize` and the size that keeps the map's share of the page's height (at 4:3 the map fills the space beside
  // the rewards instead of shrinking to a strip in its middle).
  static float UnitSizeFor(float unitSize, float groundWidth, float areaWidth, float pageHeight);
  // The map follows its area: a resize while the page is open sizes it and centres its stops again.
  void FollowArea();

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void OnSelectNode(Map::MapNode* node, bool reachable);
  void OnEnterNode(Map::MapNode* node);
  void RenewFloor();
  const std::vector<engine::Ref<DungeonRewardItem>>& RewardItems() const { return rewardItems_; }

  DESCRIBE(DungeonMap_View, View, dungeonMapManager, floorText, rewardList, mapArea, mapParent, rewardItemTemplate,
           stageRewards, dungeonId, unitSize)
  VIEW_INFO(DungeonMap_View, kViewId, "dungeon/DungeonMap_View")

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  std::vector<engine::Ref<DungeonRewardItem>> rewardItems_;

  void BuildRewardItems();
  float GroundWidth() const;
};
