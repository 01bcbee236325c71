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
  // The part of the page the map fills: right of the rewards, under the top bar.
  engine::Ref<engine::ui::RectTransform> mapArea;
  std::string rewardItemTemplate = "views/dungeon/map/DungeonRewardItem";
  std::vector<DungeonStageRewards> stageRewards;
  std::string dungeonId = "Dungeon01";
  // Half the screen's height in world units at the reference shape (16:9), and where the map's parent stands
  // under the camera.
  float cameraSize = 5.4f;
  engine::Vector3 mapOrigin{0, -5.5f, 0};

  // Half the screen's height in world units for a window of this size. At the reference shape and wider the world
  // keeps its height. Narrower, it is the size at which a ground `groundWidth` wide fills `areaWidth` pixels,
  // kept between the reference size and the one that keeps the world's width: at 4:3 the map fills the space
  // beside the rewards instead of shrinking to a strip in the middle of the page.
  static float CameraSizeFor(float referenceSize, engine::Vector2 screen, float groundWidth = 0, float areaWidth = 0);
  // The world camera follows the window: a resize while the page is open sizes the world as an opening at the new
  // size would, and the map's stops are centred again in their area.
  void FollowScreen();

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void OnSelectNode(Map::MapNode* node, bool reachable);
  void OnEnterNode(Map::MapNode* node);
  void RenewFloor();
  const std::vector<engine::Ref<DungeonRewardItem>>& RewardItems() const { return rewardItems_; }

  DESCRIBE(DungeonMap_View, View, dungeonMapManager, floorText, rewardList, mapArea, rewardItemTemplate, stageRewards,
           dungeonId, cameraSize, mapOrigin)
  VIEW_INFO(DungeonMap_View, kViewId, "dungeon/DungeonMap_View")

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  std::optional<engine::Camera> previousCamera_;
  engine::Ref<engine::Node> mapHolder_;
  std::vector<engine::Ref<DungeonRewardItem>> rewardItems_;

  void BuildRewardItems();
  // The map area's width in window pixels and its centre in world units along x, for a camera of this size.
  float AreaWidthOnScreen();
  float GroundWidth() const;
  std::optional<float> AreaCentreInWorld(float orthographicSize);
  // Moves the map sideways so that its stops stand in the middle of the map area.
  bool CentreMap(float orthographicSize);
  bool hadCamera_ = false;
  // The screen the world camera was last sized for, and the size given to it then.
  engine::Vector2 sizedFor_{0, 0};
  float sizeSet_ = 0;
};
