// The node map's page for the first-generation dungeon mode: the dungeon's stored map (or a new one) drawn in the
// world behind the page, the floors cleared, the rewards of the floors (claimed once the floor is cleared), and
// the walk from stop to stop; a stop reached is entered and, having no stage of its own, cleared at once, which
// opens the stops above it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Vectors.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

namespace Map {
class DungeonMapManager;
class MapNode;
}  // namespace Map
namespace engine::ui {
class Label;
}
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
  std::string rewardItemTemplate = "views/dungeon/map/DungeonRewardItem";
  std::vector<DungeonStageRewards> stageRewards;
  std::string dungeonId = "Dungeon01";
  // Half the screen's height in world units at the reference shape (16:9), and where the map's parent stands
  // under the camera.
  float cameraSize = 5.4f;
  engine::Vector3 mapOrigin{0, -5.5f, 0};

  // Half the screen's height in world units for a window of this size. The world follows the page's canvas: at
  // the reference shape and wider it keeps its height, narrower it keeps its width, so that at 4:3 the map stays
  // clear of the title and the rewards as it does at 16:9.
  static float CameraSizeFor(float referenceSize, engine::Vector2 screen);
  // The world camera follows the window: a resize while the page is open sizes the world as an opening at the new
  // size would.
  void FollowScreen();

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void OnSelectNode(Map::MapNode* node, bool reachable);
  void OnEnterNode(Map::MapNode* node);
  void RenewFloor();
  const std::vector<engine::Ref<DungeonRewardItem>>& RewardItems() const { return rewardItems_; }

  DESCRIBE(DungeonMap_View, View, dungeonMapManager, floorText, rewardList, rewardItemTemplate, stageRewards, dungeonId,
           cameraSize, mapOrigin)
  VIEW_INFO(DungeonMap_View, kViewId, "dungeon/DungeonMap_View")

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  std::optional<engine::Camera> previousCamera_;
  engine::Ref<engine::Node> mapHolder_;
  std::vector<engine::Ref<DungeonRewardItem>> rewardItems_;

  void BuildRewardItems();
  bool hadCamera_ = false;
  // The screen the world camera was last sized for, and the size given to it then.
  engine::Vector2 sizedFor_{0, 0};
  float sizeSet_ = 0;
};
