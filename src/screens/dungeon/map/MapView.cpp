/*
 * Draws a Map as sprites joined by lines, lets the player drag it, and passes short clicks on a
 * stop to MapPlayerTracker. ShowMap throws away the previous drawing and builds the new one in a
 * fixed order, filling MapNodes and lineConnections; the colouring, hiding, revealing and collider
 * methods later walk these two lists. States and line colours are derived afresh from the map's
 * path and the isUnlocked flag of its last stop. Dragging moves the content node that carries the
 * stops and lines, within limits set by SetOrientation. Tweens and delayed actions hold Refs and
 * test them, because a drawing can be destroyed while they are pending.
 */
#include "screens/dungeon/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "app/services/Timing.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/SpriteRenderer.h"
#include "screens/dungeon/map/MapManager.h"

namespace Map {
namespace {

constexpr float kHoverSeconds = 0.3f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kRevealStepSeconds = 0.02f;
constexpr float kBossScale = 1.5f;

// Returned by reference so that Awake and OnDestroy can assign through it.
MapView*& Current() {
  static MapView* view = nullptr;
  return view;
}

void Show(const engine::Ref<engine::SpriteRenderer>& part, bool on) {
  if (part) part->node().SetActive(on);
}

// The tween is registered on the renderer itself, so Tweens::Kill with that renderer ends it. Zero
// loops means a single run; another count makes the fade swing back and forth.
void FadeAlpha(engine::SpriteRenderer* part, float from, float to, float seconds, int loops) {
  if (!part) return;
  engine::Ref<engine::SpriteRenderer> target(part);
  auto tween = engine::Tweens::To(part, from, to, seconds, [target](float alpha) {
    if (target) target->color.a = alpha;
  });
  if (loops != 0) tween->SetLoops(loops, engine::LoopType::Yoyo);
}

// The running scale tween goes first, otherwise a quick enter and exit would leave two tweens
// pulling at the same node. Fades are registered on the renderer rather than the node.
void ScaleNode(engine::Node* node, float scale) {
  if (!node) return;
  engine::Tweens::Kill(node);
  engine::Tweens::Scale(node, {scale, scale, scale}, kHoverSeconds);
}

// The camera the map is seen through: the interface's world camera, sized to the screen.
engine::Camera WorldCamera() {
  auto& ui = engine::ui::UiSystem::Main();
  // A copy, so setting the screen size here does not alter the interface's own camera.
  engine::Camera camera = ui.WorldCamera() ? *ui.WorldCamera() : engine::Camera{};
  camera.screen = glm::ivec2(ui.ScreenSize());
  return camera;
}

// The screen canvas a map drawn inside the interface stands in (none for a map in the world).
engine::ui::Canvas* ScreenCanvasOf(const engine::Node& node) {
  engine::ui::Canvas* canvas = node.GetComponentInParent<engine::ui::Canvas>();
  return canvas && canvas->IsScreenSpace() ? canvas->RootCanvas() : nullptr;
}

}  // namespace

// ---- A drawn stop ---------------------------------------------------------------------------------------------

void MapNode::SetUp(std::shared_ptr<Node> mapNode, const NodeBlueprint* blueprint) {
  // The blueprint is copied, so the stop does not depend on the configuration it came from. The
  // boss factor multiplies the scale the template gave, 1 becoming 1.5, and would multiply again
  // if SetUp ran twice on one instance.
  node_ = std::move(mapNode);
  blueprint_ = blueprint ? std::optional<NodeBlueprint>(*blueprint) : std::nullopt;
  if (sr) sr->SetSpriteAddress(blueprint ? blueprint->sprite : std::string());
  if (visitedSr) visitedSr->SetSpriteAddress(blueprint ? blueprint->unlockSprite : std::string());
  if (node_ && node_->nodeType == NodeType::Boss) node().localScale *= kBossScale;
  // Read after the boss scaling, so if sr sits on this very node the hover returns to the enlarged
  // size.
  initialScale = sr ? sr->node().localScale.x : 1;
  Show(visitedSr, false);
  Show(visitedBase, false);
  SetState(NodeStates::Locked);
}

// Starts from a clean slate: both marks hidden and running fades stopped, then the marks of the
// new state are put on. Without the kill, an old pulse would go on changing the alpha of a stop
// that has become visited.
void MapNode::SetState(NodeStates state) {
  Show(visitedSr, false);
  Show(visitedBase, false);
  if (sr) engine::Tweens::Kill(sr.Get());
  if (visitedSr) engine::Tweens::Kill(visitedSr.Get());
  switch (state) {
    case NodeStates::Locked:
      break;
    case NodeStates::Visited:
      Show(visitedSr, true);
      Show(visitedBase, true);
      // A stopped pulse can leave the alpha anywhere between its ends, so a visited mark is made
      // opaque again.
      if (visitedSr) visitedSr->color.a = 1;
      if (visitedBase) visitedBase->color.a = 1;
      break;
    case NodeStates::Attainable:
      Show(visitedSr, true);
      if (visitedSr) FadeAlpha(visitedSr.Get(), visitedSr->color.a, 0, kPulseSeconds, -1);
      break;
    default:
      // Thrown before state_ is assigned, so the recorded state stays the former one although the
      // marks are already hidden.
      throw std::out_of_range("state");
  }
  state_ = state;
}

// The sprite is made transparent before the fade begins, so it does not flash at full strength
// first.
void MapNode::ShowSwirlAnimation() {
  if (!visitedSr) return;
  Show(visitedSr, true);
  visitedSr->color = {1, 1, 1, 0};
  FadeAlpha(visitedSr.Get(), 0, 1, kFadeInSeconds, 0);
}

// The selection mark uses visitedBase, which the Visited state uses too; the next SetState
// therefore overrides it.
void MapNode::ShowSelectAnim() {
  if (!visitedBase) return;
  Show(visitedBase, true);
  visitedBase->color = {1, 1, 1, 0};
  engine::Tweens::Kill(&visitedBase->node());
  FadeAlpha(visitedBase.Get(), 0, 1, kFadeInSeconds, 0);
}

void MapNode::UnSelectAnim() {
  Show(visitedBase, false);
}

// Both pictures get the same target, taken from the scale of sr, so they stay matched while
// hovering.
void MapNode::ScaleIcons(float scale) {
  if (sr) ScaleNode(&sr->node(), scale);
  if (visitedSr) ScaleNode(&visitedSr->node(), scale);
}

void MapNode::OnPointerEnter(engine::ui::PointerEvent&) {
  ScaleIcons(initialScale * HoverScaleFactor);
}

void MapNode::OnPointerExit(engine::ui::PointerEvent&) {
  ScaleIcons(initialScale);
}

void MapNode::OnPointerDown(engine::ui::PointerEvent& event) {
  mouseDownTime = engine::World::Main().Time();
  event.pressed = engine::Ref<engine::Node>(&node());
}

// Tells a click from a long press or a drag by time alone. The limit itself is already too long:
// with a limit of 0.5 seconds, a release after 0.4 selects and one after 0.5 does not. Without a
// tracker the click has no effect.
void MapNode::OnPointerUp(engine::ui::PointerEvent&) {
  if (engine::World::Main().Time() - mouseDownTime >= MaxClickDuration) return;
  if (auto* tracker = MapPlayerTracker::Instance()) tracker->SelectNode(this);
}

// ---- The earlier stop ---------------------------------------------------------------------------------------------

void MapNode_old::SetUp(std::shared_ptr<Node> mapNode, const NodeBlueprint* blueprint) {
  node_ = std::move(mapNode);
  if (sr) sr->SetSpriteAddress(blueprint ? blueprint->sprite : std::string());
  // The colour comes from the current view; with no view awake the circle keeps the one from its
  // template.
  if (visitedCircle && MapView::Instance()) visitedCircle->color = MapView::Instance()->visitedColor;
  if (node_ && node_->nodeType == NodeType::Boss) node().localScale *= kBossScale;
  initialScale = sr ? sr->node().localScale.x : 1;
  Show(visitedCircle, false);
  SetState(NodeStates::Locked);
}

void MapNode_old::SetState(NodeStates state) {
  Show(visitedCircle, false);
  if (sr) engine::Tweens::Kill(sr.Get());
  const MapView* view = MapView::Instance();
  // Without a view, grey and white stand in for the configured colours.
  const engine::Color locked = view ? view->lockedColor : engine::Color::Hex(0x808080);
  const engine::Color visited = view ? view->visitedColor : engine::Color::White();
  switch (state) {
    case NodeStates::Locked:
      if (sr) sr->color = locked;
      break;
    case NodeStates::Visited:
      if (sr) sr->color = visited;
      Show(visitedCircle, true);
      break;
    case NodeStates::Attainable:
      if (sr) {
        sr->color = locked;
        // The callback keeps its own Ref and tests it, since the pulse may still be running when
        // the stop is destroyed.
        engine::Ref<engine::SpriteRenderer> target = sr;
        engine::Tweens::To(sr.Get(), locked, visited, kPulseSeconds, [target](engine::Color colour) {
          if (target) target->color = colour;
        })->SetLoops(-1, engine::LoopType::Yoyo);
      }
      break;
    default:
      throw std::out_of_range("state");
  }
}

// Draws the circle by filling its image from 0 to 1. The tween belongs to the image, so the kill
// in SetState, which names sr, does not reach it.
void MapNode_old::ShowSwirlAnimation() {
  if (!visitedCircleImage) return;
  engine::Ref<engine::ui::Image> image = visitedCircleImage;
  engine::Tweens::To(image.Get(), 0.0f, 1.0f, kFadeInSeconds, [image](float fill) {
    if (image) image->fillAmount = fill;
  });
}

void MapNode_old::OnPointerEnter(engine::ui::PointerEvent&) {
  if (sr) ScaleNode(&sr->node(), initialScale * HoverScaleFactor);
}

void MapNode_old::OnPointerExit(engine::ui::PointerEvent&) {
  if (sr) ScaleNode(&sr->node(), initialScale);
}

void MapNode_old::OnPointerDown(engine::ui::PointerEvent& event) {
  mouseDownTime = engine::World::Main().Time();
  event.pressed = engine::Ref<engine::Node>(&node());
}

void MapNode_old::OnPointerUp(engine::ui::PointerEvent&) {}

// ---- Lines --------------------------------------------------------------------------------------------------------

LineConnection::LineConnection(engine::LineRenderer* line, MapNode* fromNode, MapNode* toNode)
    : lr(line), from(fromNode), to(toNode) {}

// Recolours the gradient's existing colour keys, which makes the line one plain colour. The alpha
// of the argument is not used, and equal start and end widths keep the line from tapering.
void LineConnection::SetColor(engine::Color color, float width) {
  auto* line = lr.Get();
  if (!line) return;
  for (auto& key : line->colorGradient.colorKeys) key.color = {color.r, color.g, color.b, 1};
  line->startWidth = width;
  line->endWidth = width;
}

// Sets how often the texture repeats along the line, so the dots keep their size whatever the
// length. A line from (0, 0) to (3, 4) with width multiplier 0.5 has length 5 and gets 10 repeats.
// Only the two end points count, z is ignored, and a multiplier of 0 is taken as 1 to avoid
// dividing by it.
void DottedLineRenderer::ScaleMaterial() {
  auto* line = lR ? lR.Get() : GetComponent<engine::LineRenderer>();
  if (!line || line->PositionCount() < 2) return;
  const engine::Vector3 span = line->GetPosition(line->PositionCount() - 1) - line->GetPosition(0);
  const float distance = std::sqrt(span.x * span.x + span.y * span.y);
  const float multiplier = line->widthMultiplier != 0 ? line->widthMultiplier : 1;
  line->textureScale = {distance / multiplier, 1};
}

// One scaling is enough for a line that does not change; the component stays enabled for Update
// only when scaleInUpdate asks for it.
void DottedLineRenderer::Start() {
  ScaleMaterial();
  SetEnabled(scaleInUpdate);
}

void DottedLineRenderer::Update() {
  ScaleMaterial();
}

// ---- Dragging -----------------------------------------------------------------------------------------------------

void MapDragArea::Awake() {
  mainCamera = WorldCamera();
  // The depth at which a screen point is turned into a world point outside a canvas; it is taken
  // once here.
  zDisplacement = node().WorldPosition().z - mainCamera.position.z;
}

// Inside a screen canvas the canvas's space stands for the world: the pointer is taken onto the canvas, and the
// parent's own position is read and set there.
engine::Vector3 MapDragArea::PointerWorldPosition(engine::Vector2 screenPoint) const {
  if (engine::ui::Canvas* canvas = ScreenCanvasOf(node())) {
    const auto onCanvas = engine::ui::UiSystem::Main().ScreenToNode(canvas->GetNode(), screenPoint);
    // A pointer that cannot be placed on the canvas counts as its origin.
    const engine::Vector2 at = onCanvas.value_or(engine::Vector2{0, 0});
    return {at.x, at.y, OwnWorldPosition().z};
  }
  // Uses the camera as it was when the press began, with today's screen size, so a resize during a
  // drag is followed but a camera movement is not.
  engine::Camera camera = mainCamera;
  camera.screen = WorldCamera().screen;
  return camera.ScreenToWorld({screenPoint.x, screenPoint.y, zDisplacement});
}

// In a canvas the node's own origin is carried through its canvas matrix, giving the same space as
// PointerWorldPosition, so the two can be subtracted.
engine::Vector3 MapDragArea::OwnWorldPosition() const {
  if (!ScreenCanvasOf(node())) return node().WorldPosition();
  return engine::Vector3(engine::ui::UiSystem::NodeToCanvasWorld(&node()) * glm::vec4(0, 0, 0, 1));
}

void MapDragArea::MoveTo(engine::Vector3 position) {
  if (!ScreenCanvasOf(node())) {
    node().SetWorldPosition(position);
    return;
  }
  // localPosition is relative to the parent, so the canvas position is taken back through the
  // parent's matrix. If that matrix doubles sizes and shifts by (100, 0), the canvas point (300,
  // 0) becomes local (100, 0).
  const glm::mat4 parent = engine::ui::UiSystem::NodeToCanvasWorld(node().Parent());
  node().localPosition = engine::Vector3(glm::inverse(parent) * glm::vec4(position, 1));
}

void MapDragArea::OnPointerDown(engine::ui::PointerEvent& event) {
  // Refreshed first, because PointerWorldPosition reads it in the next line.
  mainCamera = WorldCamera();
  // Remembers where the map was grabbed, so it does not jump under the pointer. Pointer (5, 2) on
  // a map at (1, 0) gives (4, 2); when the pointer reaches (7, 2), Update puts the map at (3, 0).
  pointerDisplacement = PointerWorldPosition(event.position) - OwnWorldPosition();
  // Stops a pull back that is still running, which would otherwise fight with the drag over the
  // position.
  engine::Tweens::Kill(&node());
  dragging = true;
  event.pressed = engine::Ref<engine::Node>(&node());
}

// The pointer is read anew on each update while dragging. A frozen axis keeps its present value,
// and so does z. The limits are not applied here: the map may be dragged past them and returns on
// release.
void MapDragArea::Update() {
  if (!dragging) return;
  const engine::Vector3 pointer = PointerWorldPosition(engine::ui::EventSystem::Main().Pointer().position);
  const engine::Vector3 now = OwnWorldPosition();
  engine::Vector3 next{pointer.x - pointerDisplacement.x, pointer.y - pointerDisplacement.y, now.z};
  if (freezeX) next.x = now.x;
  if (freezeY) next.y = now.y;
  MoveTo(next);
}

void MapDragArea::OnPointerUp(engine::ui::PointerEvent&) {
  dragging = false;
  TweenBack();
}

// Brings the map back to the nearest limit on its free axis; inside the limits nothing moves. With
// y limits of -24 and 0, a release at y 3 slides to 0, one at -30 slides to -24. The limits are
// compared with localPosition, not with the world or canvas position used for dragging. If neither
// axis is frozen there is no pull back.
void MapDragArea::TweenBack() {
  engine::Node* self = &node();
  const auto moveTo = [self, this](int axis, float value) {
    // Starts from the present position, so only the chosen axis changes.
    engine::Vector3 target = self->localPosition;
    target[axis] = value;
    engine::Tweens::To(self, self->localPosition, target, tweenBackDuration,
                       [ref = engine::Ref<engine::Node>(self)](engine::Vector3 at) {
                         if (ref) ref->localPosition = at;
                       })
        ->SetEase(tweenBackEase);
  };
  const engine::Vector3 at = self->localPosition;
  if (freezeY) {
    if (at.x < xConstraints.min) moveTo(0, xConstraints.min);
    if (at.x > xConstraints.max) moveTo(0, xConstraints.max);
  } else if (freezeX) {
    if (at.y < yConstraints.min) moveTo(1, yConstraints.min);
    if (at.y > yConstraints.max) moveTo(1, yConstraints.max);
  }
}

// ---- The view -----------------------------------------------------------------------------------------------------

MapView* MapView::Instance() {
  return Current();
}

void MapView::Awake() {
  // The view that woke last becomes the current one.
  Current() = this;
  cam = WorldCamera();
}

void MapView::OnDestroy() {
  // Checked so that an older view, destroyed late, does not unregister the newer one.
  if (Current() == this) Current() = nullptr;
}

// Looks among the loaded configurations first, then loads by name, but only names listed in
// allMapConfigs. LoadMapConfig sets the name, so the next request finds the loaded one here. A
// failed load is not remembered and is tried again next time. The pointer refers to an object held
// by configs_, so the caller must not delete it.
const MapConfig* MapView::GetConfig(const std::string& configName) {
  for (const auto& config : configs_) {
    if (config && config->name == configName) return config.get();
  }
  if (std::find(allMapConfigs.begin(), allMapConfigs.end(), configName) == allMapConfigs.end()) return nullptr;
  auto loaded = LoadMapConfig(configName);
  if (!loaded) return nullptr;
  configs_.push_back(loaded);
  return loaded.get();
}

// Searches the configuration named by the current map, so map_ must be set before the stops are
// made; without a map or configuration the answer is null, and SetUp then clears the sprites.
const NodeBlueprint* MapView::GetBlueprint(const std::string& blueprintName) {
  const MapConfig* config = map_ ? GetConfig(map_->configName) : nullptr;
  if (!config) return nullptr;
  for (const auto& blueprint : config->nodeBlueprints) {
    if (blueprint.name == blueprintName) return &blueprint;
  }
  return nullptr;
}

// Several blueprints may share a kind; the first in the configuration's list is taken.
const NodeBlueprint* MapView::GetBlueprint(NodeType type) {
  const MapConfig* config = map_ ? GetConfig(map_->configName) : nullptr;
  if (!config) return nullptr;
  for (const auto& blueprint : config->nodeBlueprints) {
    if (blueprint.nodeType == type) return &blueprint;
  }
  return nullptr;
}

// The order matters. map_ comes first because blueprints are looked up through it, and ClearMap
// must run while isSetPosition still describes the old parent. Lines need the drawn stops, the
// stops can be set upright only once the content is turned, and line colours need the lines. A
// null map leaves the current drawing in place.
void MapView::ShowMap(std::shared_ptr<Map> m, engine::Node* parent) {
  if (!m) {
    engine::Log::Warning("No map to show");
    return;
  }
  map_ = std::move(m);
  ClearMap();
  CreateMapParent(parent);
  CreateNodes();
  DrawLines();
  SetOrientation();
  ResetNodesRotation();
  SetAttainableNodes();
  SetLineColors();
  CreateMapBackground();
}

void MapView::ClearMap() {
  // Under a given parent only what the view made goes; that parent stays.
  if (firstParent) {
    if (isSetPosition) {
      if (mapParent) mapParent->DestroyNow();
    } else {
      firstParent->DestroyNow();
    }
  }
  firstParent = nullptr;
  mapParent = nullptr;
  // The entries refer to stops and lines that went with the content; the next build fills both
  // lists from empty.
  MapNodes.clear();
  lineConnections.clear();
}

void MapView::CreateMapParent(engine::Node* parent) {
  // Records whether the caller owns the outer parent. ClearMap then spares it, and SetOrientation
  // leaves its position alone.
  isSetPosition = parent != nullptr;
  if (parent) {
    firstParent = parent;
  } else {
    engine::Scene* scene = node().GetScene();
    firstParent = scene ? scene->AddRoot("MapRoot") : node().AddChild("MapRoot");
  }
  // Stops, lines and background go under this inner node, so dragging moves them together and the
  // outer parent stays still.
  engine::Node* content = firstParent->AddChild("MapContent");
  if (parent) {
    content->localScale = {1, 1, 1};
    content->localPosition = {0, 0, 0};
  }
  mapParent = content;
  auto* drag = content->AddComponent<MapDragArea>();
  // A vertical map moves only along y and a horizontal one only along x, so exactly one axis is
  // frozen for the four orientations.
  drag->freezeX = orientation == MapOrientation::BottomToTop || orientation == MapOrientation::TopToBottom;
  drag->freezeY = orientation == MapOrientation::RightToLeft || orientation == MapOrientation::LeftToRight;
  // Gives the drag area a surface for the pointer; ToogleCollider can switch it off.
  auto* box = content->AddComponent<engine::BoxCollider>();
  if (parent) {
    box->center = parentColliderCenter;
    box->size = parentColliderSize;
  } else {
    box->size = {100, 100, 1};
  }
}

void MapView::CreateNodes() {
  // Without the template no stops are made, and the later steps work on empty lists.
  auto prefab = engine::Template::Find(nodePrefab);
  if (!prefab) return;
  std::map<int, int> perFloor;
  for (const auto& node : map_->nodes) {
    engine::Node* made = prefab->Instantiate(mapParent.Get());
    // Named by floor and place on it, counted from 1: "Floor1-Stop2".
    made->SetName("Floor" + std::to_string(node->point.y + 1) + "-Stop" + std::to_string(++perFloor[node->point.y]));
    auto* drawn = made->GetComponent<MapNode>();
    // An instance without the component stays in the scene but is not listed, so it gets no lines
    // or states.
    if (!drawn) continue;
    drawn->SetUp(node, GetBlueprint(node->blueprintName));
    made->localPosition = {node->position.x, node->position.y, 0};
    MapNodes.emplace_back(drawn);
  }
}

// Only outgoing links are followed; going through the incoming ones as well would draw a link
// twice. A link to a point with no drawn stop is dropped in AddLineConnection.
void MapView::DrawLines() {
  for (const auto& ref : MapNodes) {
    MapNode* from = ref.Get();
    if (!from || !from->GetMapNode()) continue;
    for (const Point& point : from->GetMapNode()->outgoing) AddLineConnection(from, GetNode(&point));
  }
}

// Draws a line that stops short of both pictures. Between stops at (0, 0) and (0, 10) with an
// offset of 1 it runs from (0, 1) to (0, 9); with five points these lie at local heights 0, 2, 4,
// 6 and 8.
void MapView::AddLineConnection(MapNode* from, MapNode* to) {
  auto prefab = engine::Template::Find(linePrefab);
  if (!prefab || !from || !to) return;
  engine::Node* made = prefab->Instantiate(mapParent.Get());
  auto* line = made->GetComponent<engine::LineRenderer>();
  if (!line) return;
  const engine::Vector3 a = from->node().localPosition, b = to->node().localPosition;
  engine::Vector3 d = b - a;
  const float length = glm::length(d);
  // Two stops in the same place have no direction; zero avoids dividing by a length of nothing.
  d = length < 0.00001f ? engine::Vector3{0, 0, 0} : d / length;
  const engine::Vector3 start = a + d * offsetFromNodes;
  const engine::Vector3 end = b - d * offsetFromNodes;
  made->localPosition = start;
  // Points are relative to the line's own node, which stands at the start, so the line follows
  // when the map is dragged or turned.
  line->useWorldSpace = false;
  // At least two points, which also keeps the division by count - 1 away from zero.
  const int count = std::max(2, linePointsCount);
  line->SetPositionCount(count);
  for (int k = 0; k < count; ++k) {
    const float t = std::clamp(static_cast<float>(k) / static_cast<float>(count - 1), 0.0f, 1.0f);
    line->SetPosition(k, (end - start) * t);
  }
  // Only now, since the texture scale is worked out from the points just set.
  if (auto* dotted = made->GetComponent<DottedLineRenderer>()) dotted->ScaleMaterial();
  lineConnections.emplace_back(line, from, to);
}

MapNode* MapView::BossNode() const {
  for (const auto& ref : MapNodes) {
    if (ref && ref->GetMapNode() && ref->GetMapNode()->nodeType == NodeType::Boss) return ref.Get();
  }
  return nullptr;
}

// Turns the content to the wanted direction and sets the drag limits on the free axis. For length
// 20 and offset 2, BottomToTop allows y from -24 to 0: moving the map down brings the boss into
// sight. Horizontal maps multiply the offset by the screen's aspect, so at aspect 1.5 the range is
// 26 wide.
void MapView::SetOrientation() {
  const float length = map_->DistanceBetweenFirstAndLastLayers();
  const float o = orientationOffset;
  cam = WorldCamera();
  const float aspect = cam.Aspect();
  MapNode* boss = BossNode();
  engine::Node* first = firstParent.Get();
  engine::Node* content = mapParent.Get();
  auto* drag = content->GetComponent<MapDragArea>();
  // A root made by the view is centred on the camera, then shifted by the offset; a parent given
  // by the caller is not moved.
  if (!isSetPosition) first->localPosition = {cam.position.x, cam.position.y, 0};
  const auto turn = [](float degrees) { return glm::angleAxis(glm::radians(degrees), engine::Vector3{0, 0, 1}); };
  switch (orientation) {
    case MapOrientation::BottomToTop:
      drag->yConstraints = {-(length + 2 * o), 0};
      if (!isSetPosition) first->localPosition.y += o;
      break;
    case MapOrientation::TopToBottom:
      content->localRotation = turn(180);
      drag->yConstraints = {0, length + 2 * o};
      if (!isSetPosition) first->localPosition.y -= o;
      break;
    case MapOrientation::RightToLeft:
      // A quarter turn takes the upward direction to the left, so the boss ends up left of the
      // start; LeftToRight uses the opposite turn.
      content->localRotation = turn(90);
      drag->xConstraints = {0, length + 2 * o * aspect};
      if (!isSetPosition) {
        first->localPosition.x -= o * aspect;
        // The boss's world height is read after the turn and the centring, and taking it off the
        // root shifts the map vertically to line up on the boss.
        if (boss) first->localPosition.y -= boss->node().WorldPosition().y;
      }
      break;
    case MapOrientation::LeftToRight:
      content->localRotation = turn(-90);
      drag->xConstraints = {-(length + 2 * o * aspect), 0};
      if (!isSetPosition) {
        first->localPosition.x += o * aspect;
        if (boss) first->localPosition.y -= boss->node().WorldPosition().y;
      }
      break;
    default:
      throw std::out_of_range("orientation");
  }
}

// Undoes the parent's world rotation, so pictures stand upright although the content is turned. At
// a content turn of 90 degrees a stop gets -90. Run before SetOrientation, it would cancel
// nothing.
void MapView::ResetNodesRotation() {
  for (const auto& ref : MapNodes) {
    if (!ref) continue;
    engine::Node* node = &ref->node();
    const engine::Quaternion parent = node->Parent() ? node->Parent()->WorldRotation() : engine::Quaternion{1, 0, 0, 0};
    node->localRotation = glm::inverse(parent);
  }
}

// The picture is centred halfway up the map, which fits a layer 0 at height 0: with length 20 and
// yOffset 1 it is 22 high and reaches from -1 to 21. As a child of the content it turns and moves
// with the map. An empty background address means no picture.
void MapView::CreateMapBackground() {
  if (background.empty()) return;
  MapNode* boss = BossNode();
  const float length = map_->DistanceBetweenFirstAndLastLayers();
  engine::Node* ground = mapParent->AddChild("Background");
  ground->localPosition = {boss ? boss->node().localPosition.x : 0, length * 0.5f, 0};
  ground->localRotation = {1, 0, 0, 0};
  auto* picture = ground->AddComponent<engine::SpriteRenderer>();
  picture->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  picture->SetSpriteAddress(background);
  picture->color = backgroundColor;
  picture->size = {xSize, length + 2 * yOffset};
  // Behind the lines and the stops.
  picture->sortingOrder = -10;
}

// Later passes override earlier ones: everything locked, then the path visited, then the next
// stops attainable. With an empty path the whole of layer 0 is open. If the last stop on the path
// is not yet unlocked, nothing beyond it is offered.
void MapView::SetAttainableNodes() {
  for (const auto& ref : MapNodes) {
    if (ref) ref->SetState(NodeStates::Locked);
  }
  if (!map_) return;
  if (map_->path.empty()) {
    for (const auto& ref : MapNodes) {
      if (ref && ref->GetMapNode() && ref->GetMapNode()->point.y == 0) ref->SetState(NodeStates::Attainable);
    }
    return;
  }
  for (const Point& point : map_->path) {
    if (MapNode* drawn = GetNode(&point)) drawn->SetState(NodeStates::Visited);
  }
  const Node* current = map_->GetNode(map_->path.back());
  if (!current || !current->isUnlocked) return;
  for (const Point& point : current->outgoing) {
    if (MapNode* drawn = GetNode(&point)) drawn->SetState(NodeStates::Attainable);
  }
}

// Resets the lines to the locked colour, then marks those leading on from an unlocked current stop
// and those already walked. A locked current stop gets no marked way onward, matching
// SetAttainableNodes.
void MapView::SetLineColors() {
  for (auto& line : lineConnections) line.SetColor(lineLockedColor, lineWidth);
  if (!map_ || map_->path.empty()) return;
  const Node* current = map_->GetNode(map_->path.back());
  MapNode* currentDrawn = GetNode(&map_->path.back());
  if (current && current->isUnlocked) {
    for (const Point& point : current->outgoing) {
      for (auto& line : lineConnections) {
        if (line.from.Get() == currentDrawn && line.to && line.to->GetMapNode() &&
            line.to->GetMapNode()->point == point) {
          line.SetColor(lineVisitedColor, lineWidth);
          break;
        }
      }
    }
  }
  // Takes neighbouring pairs of the path, so three points colour two lines and a single point
  // none. The search ends at the first line found for a pair.
  for (size_t i = 1; i < map_->path.size(); ++i) {
    const Point& from = map_->path[i - 1];
    const Point& to = map_->path[i];
    for (auto& line : lineConnections) {
      if (line.from && line.to && line.from->GetMapNode() && line.to->GetMapNode() &&
          line.from->GetMapNode()->point == from && line.to->GetMapNode()->point == to) {
        line.SetColor(lineVisitedColor, lineWidth);
        break;
      }
    }
  }
}

// Only switches the stops and lines off; they stay listed, so ShowMapAnim can bring them back. The
// background is not touched.
void MapView::HideMap() {
  for (const auto& ref : MapNodes) {
    if (ref) ref->node().SetActive(false);
  }
  for (const auto& line : lineConnections) {
    if (line.lr) line.lr->node().SetActive(false);
  }
}

// Through the game's shared delayed-action runner, one stop and one line every 0.02 seconds.
void MapView::ShowMapAnim() {
  // Stops and lines are scheduled side by side, both from time 0: the first appears at once, and
  // the last of 30 after 0.58 seconds. The actions hold Refs because the map may be cleared before
  // they run.
  for (size_t k = 0; k < MapNodes.size(); ++k) {
    engine::Ref<MapNode> drawn = MapNodes[k];
    CoroutineReceiver::Register(
        [drawn] {
          if (drawn) drawn->node().SetActive(true);
        },
        static_cast<float>(k) * kRevealStepSeconds);
  }
  for (size_t k = 0; k < lineConnections.size(); ++k) {
    engine::Ref<engine::LineRenderer> line = lineConnections[k].lr;
    CoroutineReceiver::Register(
        [line] {
          if (line) line->node().SetActive(true);
        },
        static_cast<float>(k) * kRevealStepSeconds);
  }
}

// Switches the drag surface and the stops together, so the map as a whole takes or ignores the
// pointer. Parts without a box are skipped.
void MapView::ToogleCollider(bool isOn) {
  if (mapParent) {
    if (auto* box = mapParent->GetComponent<engine::BoxCollider>()) box->SetEnabled(isOn);
  }
  for (const auto& ref : MapNodes) {
    if (!ref) continue;
    if (auto* box = ref->GetComponent<engine::BoxCollider>()) box->SetEnabled(isOn);
  }
}

// Compares by value, so a point from a link or the path finds its stop. Null means no such stop is
// drawn, and callers must test for it.
MapNode* MapView::GetNode(const Point* p) const {
  if (!p) return nullptr;
  for (const auto& ref : MapNodes) {
    if (ref && ref->GetMapNode() && ref->GetMapNode()->point == *p) return ref.Get();
  }
  return nullptr;
}

// The map's own node at the end of the path, not the drawn one; null before the first stop has
// been chosen.
Node* MapView::GetCurrentNode() const {
  if (!map_ || map_->path.empty()) return nullptr;
  return map_->GetNode(map_->path.back());
}

}  // namespace Map

DEFINE_DESCRIPTION(::Map::MapNode)
DEFINE_DESCRIPTION(::Map::MapNode_old)
DEFINE_DESCRIPTION(::Map::DottedLineRenderer)
DEFINE_DESCRIPTION(::Map::MapDragArea)
DEFINE_DESCRIPTION(::Map::MapView)
