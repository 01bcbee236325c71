// The node map: one node object per stop showing its blueprint's pictures, one dotted line per link towards the
// boss, an optional background, all under a parent the player drags along the map's axis. Drawn in the world, or
// inside a panel when the caller gives a parent there (the panel then draws it and its masks cut it). It
// marks the visited stops and those that can be reached next, colours the lines of the player's path, reveals
// itself item by item, and switches its colliders off while a dialog covers it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "screens/dungeon/map/MapModel.h"

namespace engine {
class BoxCollider;
class LineRenderer;
class SpriteRenderer;
class Template;
namespace ui {
class Image;
}
}  // namespace engine

namespace Map {

class MapManager;
class MapView;

// One drawn stop: its icon, the lit icon over it and the selection base under it.
class MapNode : public engine::Component,
                public engine::ui::PointerEnterHandler,
                public engine::ui::PointerExitHandler,
                public engine::ui::PointerDownHandler,
                public engine::ui::PointerUpHandler {
 public:
  static constexpr float HoverScaleFactor = 1.2f;
  static constexpr float MaxClickDuration = 0.5f;

  engine::Ref<engine::SpriteRenderer> sr, visitedSr, visitedBase;
  float initialScale = 1;
  double mouseDownTime = 0;

  std::shared_ptr<Node> GetMapNode() const { return node_; }
  const NodeBlueprint* Blueprint() const { return blueprint_ ? &*blueprint_ : nullptr; }
  NodeStates State() const { return state_; }

  void SetUp(std::shared_ptr<Node> node, const NodeBlueprint* blueprint);
  void SetState(NodeStates state);
  void ShowSwirlAnimation();
  void ShowSelectAnim();
  void UnSelectAnim();

  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(MapNode, engine::Component, sr, visitedSr, visitedBase)

 private:
  void ScaleIcons(float scale);
  std::shared_ptr<Node> node_;
  std::optional<NodeBlueprint> blueprint_;
  NodeStates state_ = NodeStates::Locked;
};

// The earlier stop: it colours its icon instead of swapping pictures, and a click selects nothing.
class MapNode_old : public engine::Component,
                    public engine::ui::PointerEnterHandler,
                    public engine::ui::PointerExitHandler,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler {
 public:
  static constexpr float HoverScaleFactor = 1.2f;
  static constexpr float MaxClickDuration = 0.5f;

  engine::Ref<engine::SpriteRenderer> sr, visitedCircle;
  engine::Ref<engine::ui::Image> visitedCircleImage;
  float initialScale = 1;
  double mouseDownTime = 0;

  std::shared_ptr<Node> GetMapNode() const { return node_; }
  void SetUp(std::shared_ptr<Node> node, const NodeBlueprint* blueprint);
  void SetState(NodeStates state);
  void ShowSwirlAnimation();

  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(MapNode_old, engine::Component, sr, visitedCircle, visitedCircleImage)

 private:
  std::shared_ptr<Node> node_;
};

// A drawn link.
struct LineConnection {
  engine::Ref<engine::LineRenderer> lr;
  engine::Ref<MapNode> from, to;
  LineConnection(engine::LineRenderer* line, MapNode* fromNode, MapNode* toNode);
  // Every colour key takes the colour (alpha keys stay), and both ends the width.
  void SetColor(engine::Color color, float width);
};

// Keeps a dotted line's dots from stretching: the texture repeats once per line width of its length.
class DottedLineRenderer : public engine::Component {
 public:
  bool scaleInUpdate = false;
  engine::Ref<engine::LineRenderer> lR;

  void ScaleMaterial();

  DESCRIBE(DottedLineRenderer, engine::Component, scaleInUpdate, lR)

 protected:
  void Start() override;
  void Update() override;
};

// Drags the map's parent with the pointer along the free axis, and eases it back inside its limits on release.
class MapDragArea : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler {
 public:
  float tweenBackDuration = 0.3f;
  engine::Ease tweenBackEase = engine::Ease::OutQuad;
  bool freezeX = false, freezeY = false;
  FloatMinMax xConstraints, yConstraints;
  engine::Vector2 offset{0, 0};
  engine::Vector3 pointerDisplacement{0, 0, 0};
  float zDisplacement = 0;
  bool dragging = false;
  engine::Camera mainCamera;

  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  // The pointer's screen point in the world, at the map's depth (on the canvas, for a map inside one).
  engine::Vector3 PointerWorldPosition(engine::Vector2 screenPoint) const;

  DESCRIBE(MapDragArea, engine::Component, tweenBackDuration, tweenBackEase, freezeX, freezeY, xConstraints,
           yConstraints)

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TweenBack();
  engine::Vector3 OwnWorldPosition() const;
  void MoveTo(engine::Vector3 position);
};

class MapView : public engine::Component {
 public:
  enum class MapOrientation : int32_t { BottomToTop = 0, TopToBottom = 1, RightToLeft = 2, LeftToRight = 3 };
  DESCRIBE_NESTED_ENUM(MapOrientation, BottomToTop, TopToBottom, RightToLeft, LeftToRight)

  engine::Ref<MapManager> mapManager;
  MapOrientation orientation = MapOrientation::BottomToTop;
  // The configurations blueprints are looked up in, by name (their templates under views/dungeon/map/).
  std::vector<std::string> allMapConfigs;
  std::string nodePrefab;
  float orientationOffset = 0;
  std::string background;
  engine::Color backgroundColor = engine::Color::White();
  float xSize = 0;
  float yOffset = 0;
  std::string linePrefab;
  int linePointsCount = 10;
  float offsetFromNodes = 0.5f;
  float lineWidth = 60;
  engine::Color visitedColor = engine::Color::White();
  engine::Color lockedColor = engine::Color::Hex(0x808080);
  engine::Color lineVisitedColor = engine::Color::White();
  engine::Color lineLockedColor = engine::Color::Hex(0x808080);
  // The drag area's box under a given parent, which suits one layout of the screen.
  engine::Vector3 parentColliderCenter{-1.17f, 18.17f, 0};
  engine::Vector3 parentColliderSize{8.43f, 42.66f, 1};
  engine::Ref<engine::Node> firstParent, mapParent;
  std::vector<std::vector<Point>> paths;
  engine::Camera cam;
  std::vector<engine::Ref<MapNode>> MapNodes;
  std::vector<LineConnection> lineConnections;
  bool isSetPosition = false;

  static MapView* Instance();

  void ShowMap(std::shared_ptr<Map> m, engine::Node* parent = nullptr);
  void HideMap();
  void ShowMapAnim();
  void ToogleCollider(bool isOn);
  void SetAttainableNodes();
  void SetLineColors();
  MapNode* GetNode(const Point* p) const;
  Node* GetCurrentNode() const;
  const MapConfig* GetConfig(const std::string& configName);
  const NodeBlueprint* GetBlueprint(const std::string& blueprintName);
  const NodeBlueprint* GetBlueprint(NodeType type);
  void AddLineConnection(MapNode* from, MapNode* to);

  DESCRIBE(MapView, engine::Component, mapManager, orientation, allMapConfigs, nodePrefab, orientationOffset,
           background, backgroundColor, xSize, yOffset, linePrefab, linePointsCount, offsetFromNodes, lineWidth,
           visitedColor, lockedColor, lineVisitedColor, lineLockedColor, parentColliderCenter, parentColliderSize)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClearMap();
  void CreateMapParent(engine::Node* parent);
  void CreateNodes();
  void DrawLines();
  void SetOrientation();
  void ResetNodesRotation();
  void CreateMapBackground();
  MapNode* BossNode() const;

  std::shared_ptr<Map> map_;
  std::vector<std::shared_ptr<MapConfig>> configs_;
};

}  // namespace Map
