#include "platform/ui/core/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/object/Failure.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/DescribedComponent.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/ScreenCamera.h"
#include "platform/ui/core/WorldSorting.h"
#include "platform/world/WorldRenderer.h"

namespace engine::ui {

namespace {

Affine2 AffineOf(const glm::mat4& m) {
  return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
}

std::optional<Affine2> Inverse(const Affine2& t) {
  const float det = t.a * t.d - t.b * t.c;
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const float ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
  return Affine2{ia, ib, ic, id, -(ia * t.tx + ic * t.ty), -(ib * t.tx + id * t.ty)};
}

bool ScaledToZero(const Node* node) {
  return node->localScale.x == 0 || node->localScale.y == 0;
}

Canvas* SortingRootCanvas(Node* node) {
  if (Canvas* canvas = DescribedComponent<Canvas>(node); canvas && canvas->IsEnabled() && canvas->IsSortingRoot()) {
    return canvas;
  }
  return nullptr;
}

// The place of a node in the whole world's hierarchy, for ordering canvases that share a layer and an order.
std::vector<int> HierarchyKey(Node* node) {
  std::vector<int> key;
  for (Node* at = node; at; at = at->Parent()) key.push_back(at->SiblingIndex());
  Node* root = node;
  while (root->Parent()) root = root->Parent();
  const auto& scenes = World::Main().Scenes();
  int sceneIndex = 0;
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (scenes[i].get() == root->GetScene()) sceneIndex = int(i);
  }
  key.push_back(sceneIndex);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

float SoftClip::AlphaAt(glm::vec2 p) const {
  float alpha = 1;
  if (fade.x > 0) {
    const float inside = std::min(p.x - area.x, area.Right() - p.x);
    alpha *= std::clamp(inside / fade.x, 0.0f, 1.0f);
  }
  if (fade.y > 0) {
    const float inside = std::min(p.y - area.y, area.Bottom() - p.y);
    alpha *= std::clamp(inside / fade.y, 0.0f, 1.0f);
  }
  for (const Edge& edge : edges) {
    const float inside = edge.Inside(p);
    alpha *= edgeFade > 0 ? std::clamp(inside / edgeFade, 0.0f, 1.0f) : (inside >= 0 ? 1.0f : 0.0f);
  }
  return outer ? alpha * outer->AlphaAt(p) : alpha;
}

bool SoftClip::Cuts() const {
  for (const SoftClip* clip = this; clip; clip = clip->outer) {
    if (!clip->edges.empty()) return true;
  }
  return false;
}

namespace {

Vertex Between(const Vertex& a, const Vertex& b, float t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(float(from) + (float(to) - float(from)) * t));
  };
  return {a.position + (b.position - a.position) * t,
          {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
           channel(a.color.a, b.color.a)},
          a.uv + (b.uv - a.uv) * t};
}

// A corner of a polygon being cut, with its place on the target.
struct CutCorner {
  Vertex vertex;
  glm::vec2 target;
};
using CutPolygon = std::vector<CutCorner>;

// The part of a convex polygon where `level` of an edge is at least `at`, and, when `rest` is given, the part
// below it there.
void Split(const CutPolygon& polygon, const SoftClip::Edge& edge, float at, CutPolygon& above, CutPolygon* rest) {
  above.clear();
  if (rest) rest->clear();
  for (size_t i = 0; i < polygon.size(); ++i) {
    const CutCorner& a = polygon[i];
    const CutCorner& b = polygon[(i + 1) % polygon.size()];
    const float la = edge.Inside(a.target) - at, lb = edge.Inside(b.target) - at;
    if (la >= 0) above.push_back(a);
    if (rest && la <= 0) rest->push_back(a);
    if ((la > 0 && lb < 0) || (la < 0 && lb > 0)) {
      const float t = la / (la - lb);
      const CutCorner crossing{Between(a.vertex, b.vertex, t), a.target + (b.target - a.target) * t};
      above.push_back(crossing);
      if (rest) rest->push_back(crossing);
    }
  }
  if (above.size() < 3) above.clear();
  if (rest && rest->size() < 3) rest->clear();
}

// The mesh cut to the slanted edges of the clips around it, faded inside them and at the soft edges; the mesh
// itself when every triangle lies wholly inside and nothing fades. A triangle wholly inside keeps its vertices
// and indices, so that it is drawn exactly as it was.
const Mesh& CutToSlants(const Mesh& mesh, const Affine2& transform, const SoftClip& soft, Mesh& cut) {
  std::vector<std::pair<const SoftClip::Edge*, float>> edges;
  bool fades = false;
  for (const SoftClip* clip = &soft; clip; clip = clip->outer) {
    for (const SoftClip::Edge& edge : clip->edges) edges.emplace_back(&edge, clip->edgeFade);
    fades = fades || clip->fade.x > 0 || clip->fade.y > 0;
  }
  std::vector<glm::vec2> targets(mesh.vertices.size());
  std::vector<char> inside(mesh.vertices.size()), outside(mesh.vertices.size() * edges.size());
  for (size_t v = 0; v < mesh.vertices.size(); ++v) {
    targets[v] = transform.Apply(mesh.vertices[v].position);
    inside[v] = 1;
    for (size_t e = 0; e < edges.size(); ++e) {
      const float level = edges[e].first->Inside(targets[v]);
      inside[v] = inside[v] && level >= edges[e].second;
      outside[v * edges.size() + e] = level <= 0;
    }
  }
  if (!fades && std::all_of(inside.begin(), inside.end(), [](char in) { return in; })) return mesh;

  cut.vertices = mesh.vertices;
  cut.indices.clear();
  if (fades) {
    for (size_t v = 0; v < cut.vertices.size(); ++v) {
      cut.vertices[v].color.a = std::uint8_t(cut.vertices[v].color.a * soft.AlphaAt(targets[v]));
    }
  }
  auto emit = [&](const CutPolygon& polygon) {
    const auto base = static_cast<std::int32_t>(cut.vertices.size());
    for (const CutCorner& corner : polygon) {
      Vertex vertex = corner.vertex;
      vertex.color.a = std::uint8_t(vertex.color.a * soft.AlphaAt(corner.target));
      cut.vertices.push_back(vertex);
    }
    for (size_t i = 2; i < polygon.size(); ++i) {
      cut.indices.insert(cut.indices.end(), {base, base + std::int32_t(i - 1), base + std::int32_t(i)});
    }
  };
  std::vector<CutPolygon> pieces, next;
  CutPolygon above, below;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::int32_t corners[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    if (inside[corners[0]] && inside[corners[1]] && inside[corners[2]]) {
      cut.indices.insert(cut.indices.end(), corners, corners + 3);
      continue;
    }
    bool dropped = false;
    for (size_t e = 0; e < edges.size() && !dropped; ++e) {
      dropped = outside[corners[0] * edges.size() + e] && outside[corners[1] * edges.size() + e] &&
                outside[corners[2] * edges.size() + e];
    }
    if (dropped) continue;
    pieces.assign(1, {});
    for (const std::int32_t corner : corners) pieces[0].push_back({mesh.vertices[corner], targets[corner]});
    // Each edge drops what lies outside it and parts the fading strip from the rest, so that the fade, straight
    // in each piece, is drawn exactly by the vertex colours.
    for (const auto& [edge, fade] : edges) {
      next.clear();
      for (const CutPolygon& piece : pieces) {
        Split(piece, *edge, 0, above, nullptr);
        if (above.empty()) continue;
        if (fade <= 0) {
          next.push_back(above);
          continue;
        }
        const CutPolygon kept = above;
        Split(kept, *edge, fade, above, &below);
        if (!above.empty()) next.push_back(above);
        if (!below.empty()) next.push_back(below);
      }
      pieces.swap(next);
    }
    for (const CutPolygon& piece : pieces) emit(piece);
  }
  return cut;
}

}  // namespace

void DrawContext::Submit(Mesh& mesh, const std::shared_ptr<Texture>& texture, const Paint& paint) const {
  if (mesh.Empty()) return;
  Paint faded = paint;
  faded.tint = faded.tint * tint;
  faded.tint.a *= alpha;
  if (faded.tint.a <= 0) return;
  const Affine2 transform = DownToTarget();
  if (soft && soft->Cuts()) {
    Mesh cut;
    renderer.Draw(CutToSlants(mesh, transform, *soft, cut), transform, texture, faded);
    return;
  }
  if (soft) {
    for (Vertex& vertex : mesh.vertices) {
      vertex.color.a = std::uint8_t(vertex.color.a * soft->AlphaAt(transform.Apply(vertex.position)));
    }
  }
  renderer.Draw(mesh, transform, texture, faded);
}

UiSystem& UiSystem::Main() {
  static UiSystem* system = new UiSystem();
  return *system;
}

UiSystem::UiSystem() {
  World& world = World::Main();
  world.AddSystem(World::Phase::Input, "pointer", [] { EventSystem::Main().ProcessFrame(); });
  world.AddSystem(World::Phase::Layout, "ui layout", [this] { RunLayout(); });
  world.AddSystem(World::Phase::Render, "ui", [this] { RenderPhase(); });
}

void UiSystem::Attach(Window* window, Renderer* renderer) {
  window_ = window;
  renderer_ = renderer;
  EventSystem::Main().AttachWindow(window);
}

Vector2 UiSystem::ScreenSize() const {
  if (window_) return Vector2(window_->Size());
  return screen_;
}

void UiSystem::SetScreenSize(Vector2 size) {
  screen_ = size;
  if (window_ && window_->Headless()) window_->Resize(glm::ivec2(size));
}

Rect UiSystem::SafeArea() const {
  const Vector2 screen = ScreenSize();
  return safeArea_.value_or(Rect{0, 0, screen.x, screen.y});
}

void UiSystem::SetSafeArea(std::optional<Rect> area) {
  safeArea_ = area;
  lastScreen_ = {0, 0};  // the next layout places everything again
}

float UiSystem::PixelScale() const {
  return window_ ? window_->PixelScale() : 1.0f;
}

void UiSystem::SetSortingLayers(std::vector<std::string> names) {
  layers_ = std::move(names);
  if (std::find(layers_.begin(), layers_.end(), "Default") == layers_.end()) layers_.insert(layers_.begin(), "Default");
}

int UiSystem::SortingLayerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i] == name) return int(i);
  }
  return SortingLayerIndex("Default");
}

const std::string& UiSystem::SortingLayerName(int index) const {
  static const std::string fallback = "Default";
  return index >= 0 && index < int(layers_.size()) ? layers_[size_t(index)] : fallback;
}

void UiSystem::AddCanvas(Canvas* canvas) {
  for (const auto& known : canvases_) {
    if (known.Is(canvas)) return;
  }
  canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& known) { return !known || known.Is(canvas); });
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
  struct Entry {
    Canvas* canvas;
    WorldSortKey sort;
    bool world;
    bool interface;
    std::vector<int> key;
  };
  std::vector<Entry> entries;
  std::erase_if(canvases_, [](const Ref<Canvas>& ref) { return !ref; });  // gone with their scene
  for (const auto& ref : canvases_) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsSortingRoot()) continue;
    // A canvas in a sorting group sorts with the group's layer and order.
    const WorldSortKey sort = SortKeyOf(canvas->GetNode(), canvas->sortingLayer, canvas->sortingOrder);
    const bool world = !canvas->IsScreenSpace();
    entries.push_back({canvas, sort, world, !world && IsInterfaceLayer(sort.layer), HierarchyKey(canvas->GetNode())});
  }
  // The interface lies over the whole world. Within a layer the world's canvases lie with the world, under the
  // layer's screen canvases: a bar over a unit never covers a popup, whatever their orders.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.interface != b.interface) return b.interface;
    if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
    if (a.world != b.world) return a.world;
    if (a.sort.order != b.sort.order) return a.sort.order < b.sort.order;
    if (a.sort.inner != b.sort.inner) return a.sort.inner < b.sort.inner;
    return a.key < b.key;
  });
  std::vector<Canvas*> sorted;
  for (const Entry& entry : entries) sorted.push_back(entry.canvas);
  return sorted;
}

glm::mat4 UiSystem::NodeToCanvasWorld(Node* node) {
  if (!node) return glm::mat4(1);
  if (auto* rect = DescribedComponent<RectTransform>(node)) rect->Sync();
  // A screen canvas lays out in its root node's space; above it nothing counts.
  glm::mat4 matrix(1);
  for (Node* at = node; at; at = at->Parent()) {
    if (Canvas* canvas = DescribedComponent<Canvas>(at); canvas && canvas->RootCanvas() == canvas) {
      if (canvas->space == CanvasSpace::Screen) return matrix;
      return at->WorldMatrix() * matrix;
    }
    if (auto* rect = DescribedComponent<RectTransform>(at); rect && at != node) rect->Sync();
    matrix = at->LocalMatrix() * matrix;
  }
  return matrix;
}

namespace {

// Canvas space (or world space) to window pixels, for a node under `root`.
struct ScreenMapping {
  bool world = false;
  Affine2 screen;  // screen canvases: canvas units to pixels
  std::optional<Camera> camera;

  std::optional<Affine2> ToScreen(const glm::mat4& m) const {
    if (!world) return screen * AffineOf(m);
    if (!camera) return std::nullopt;
    const glm::vec3 origin = camera->WorldToScreen(glm::vec3(m * glm::vec4(0, 0, 0, 1)));
    if (origin.z <= 0) return std::nullopt;
    const glm::vec3 x = camera->WorldToScreen(glm::vec3(m * glm::vec4(1, 0, 0, 1)));
    const glm::vec3 y = camera->WorldToScreen(glm::vec3(m * glm::vec4(0, 1, 0, 1)));
    return Affine2{x.x - origin.x, x.y - origin.y, y.x - origin.x, y.y - origin.y, origin.x, origin.y};
  }
};

ScreenMapping MappingFor(Canvas* root, Vector2 screen, const std::optional<Camera>& camera) {
  ScreenMapping mapping;
  if (root->space == CanvasSpace::World) {
    mapping.world = true;
    mapping.camera = camera;
    if (mapping.camera) mapping.camera->screen = glm::ivec2(screen);
    return mapping;
  }
  const float s = root->ScaleFactor();
  const glm::vec2 centre = root->ScreenPixels().Center();
  mapping.screen = Affine2{s, 0, 0, -s, centre.x, centre.y};
  return mapping;
}

}  // namespace

Affine2 UiSystem::NodeToScreen(Node* node) {
  if (!node) return {};
  Canvas* canvas = node->GetComponentInParent<Canvas>();
  if (!canvas) return AffineOf(node->WorldMatrix());
  const ScreenMapping mapping = MappingFor(canvas->RootCanvas(), ScreenSize(), camera_);
  return mapping.ToScreen(NodeToCanvasWorld(node)).value_or(Affine2{0, 0, 0, 0, 0, 0});
}

std::optional<Vector2> UiSystem::ScreenToNode(Node* node, Vector2 screenPoint) {
  if (!node) return std::nullopt;
  Canvas* canvas = node->GetComponentInParent<Canvas>();
  if (canvas && canvas->RootCanvas()->space == CanvasSpace::World) {
    // Exact for a perspective camera: the ray meets the node's plane.
    if (!camera_) return std::nullopt;
    Camera camera = *camera_;
    camera.screen = glm::ivec2(ScreenSize());
    const glm::mat4 world = NodeToCanvasWorld(node);
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    const glm::vec3 origin(world * glm::vec4(0, 0, 0, 1));
    const glm::vec3 normal = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
    const auto distance = Intersect(ray, Plane{normal, origin});
    if (!distance) return std::nullopt;
    const glm::vec4 local = glm::inverse(world) * glm::vec4(ray.At(*distance), 1);
    return Vector2(local.x, local.y);
  }
  const auto inverse = Inverse(NodeToScreen(node));
  if (!inverse) return std::nullopt;
  return inverse->Apply(screenPoint);
}

// ---- Walking a canvas: drawing and hit testing share the order and the rules of what is skipped.

namespace {

struct WalkState {
  glm::mat4 matrix;  // node space to canvas (or world) space
  UiRect parentRect;
  float alpha = 1;
  bool blocksPointer = true;
};

// The walk's first node computes from its ancestors; the others from the rectangle the walk brings down.
UiRect RectFor(Node* node, bool isStart, const UiRect& parentRect) {
  auto* rect = DescribedComponent<RectTransform>(node);
  if (!rect) return {};
  return isStart ? rect->Rect() : rect->RectWithin(parentRect);
}

WalkState StartOf(Canvas* canvas) {
  Node* node = canvas->GetNode();
  WalkState state;
  state.matrix = node->Parent() ? UiSystem::NodeToCanvasWorld(node->Parent()) : glm::mat4(1);
  if (canvas->RootCanvas() == canvas && canvas->space == CanvasSpace::Screen) state.matrix = glm::mat4(1);
  if (Node* parent = node->Parent()) {
    const CanvasGroup::State group = CanvasGroup::Of(parent);
    state.alpha = group.alpha;
    state.blocksPointer = group.blocksPointer;
  }
  return state;
}

// The step into a node: its matrix, rectangle and groups. False when the node and its subtree are skipped.
bool Enter(Node* node, bool isStart, const WalkState& outer, WalkState& inner, UiRect& rect) {
  if (!node->ActiveInHierarchy() || ScaledToZero(node)) return false;
  rect = RectFor(node, isStart, outer.parentRect);
  Canvas* canvas = isStart ? DescribedComponent<Canvas>(node) : nullptr;
  const bool screenRoot = canvas && canvas->RootCanvas() == canvas && canvas->space == CanvasSpace::Screen;
  inner = outer;
  inner.matrix = screenRoot ? glm::mat4(1) : outer.matrix * node->LocalMatrix();
  inner.parentRect = rect;
  if (auto* group = DescribedComponent<CanvasGroup>(node); group && group->IsEnabled()) {
    if (group->ignoreParentGroups) {
      inner.alpha = group->alpha;
      inner.blocksPointer = group->blocksPointer;
    } else {
      inner.alpha *= group->alpha;
      inner.blocksPointer = inner.blocksPointer && group->blocksPointer;
    }
  }
  return true;
}

template <class Visit>
void ForEachGraphic(Node* node, Visit&& visit) {
  for (const auto& component : node->Components()) {
    if (component->IsDestroyed() || !component->IsEnabled()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) visit(graphic);
  }
}

RectMask* MaskOf(Node* node) {
  auto* mask = DescribedComponent<RectMask>(node);
  return mask && mask->IsEnabled() ? mask : nullptr;
}

// A mask's slanted edges on the target, each facing the mask's middle (a mirrored node turns their order).
std::vector<SoftClip::Edge> TargetEdges(const RectMask::Slants& slants, const Affine2& t, glm::vec2 middle) {
  std::vector<SoftClip::Edge> edges;
  for (const auto& [from, to] : slants.edges) {
    const glm::vec2 a = t.Apply(from), b = t.Apply(to);
    glm::vec2 normal{a.y - b.y, b.x - a.x};
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length <= 1e-6f) continue;
    normal /= length;
    if (glm::dot(normal, middle - a) < 0) normal = -normal;
    edges.push_back({normal, glm::dot(normal, a)});
  }
  return edges;
}

// A world renderer that a screen canvas draws, with its node's matrix to canvas space.
struct PlacedRenderer {
  WorldRenderer* renderer;
  glm::mat4 matrix;
  int layer;
  size_t made;
};

// The world renderers that an interface node draws: its own, and those of the plain nodes (without a rectangle)
// below it, down to the next interface node, which draws its own. Inactive and flattened nodes are skipped, as
// the walk skips them.
void CollectWorldRenderers(Node* node, const glm::mat4& matrix, std::vector<PlacedRenderer>& into) {
  for (const auto& component : node->Components()) {
    if (component->IsDestroyed() || !component->IsEnabled()) continue;
    if (auto* world = dynamic_cast<WorldRenderer*>(component.get())) {
      into.push_back({world, matrix, UiSystem::Main().SortingLayerIndex(world->sortingLayer), into.size()});
    }
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    Node* child = node->Child(i);
    if (child->IsDestroyed() || !child->ActiveSelf() || ScaledToZero(child)) continue;
    if (DescribedComponent<RectTransform>(child) || SortingRootCanvas(child)) continue;
    CollectWorldRenderers(child, matrix * child->LocalMatrix(), into);
  }
}

struct Drawer {
  Renderer& renderer;
  ScreenMapping mapping;
  float pixelScale;

  // The node's world renderers, by sorting layer and order (then in the order they stand), over its graphics
  // and under its children's.
  void DrawWorldRenderers(Node* node, const WalkState& state) {
    std::vector<PlacedRenderer> placed;
    CollectWorldRenderers(node, state.matrix, placed);
    if (placed.empty()) return;
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedRenderer& a, const PlacedRenderer& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.renderer->sortingOrder != b.renderer->sortingOrder)
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
      return a.made < b.made;
    });
    Paint paint;
    paint.tint = Color{1, 1, 1, state.alpha};
    for (const PlacedRenderer& each : placed) {
      const auto screen = mapping.ToScreen(each.matrix);
      if (!screen) continue;
      const Affine2 target = Affine2::Scale({pixelScale, pixelScale}) * *screen * Affine2::Scale({1, -1});
      Guarded("world renderer", each.renderer, [&] { each.renderer->Draw(renderer, target, paint); });
    }
  }

  void Draw(Node* node, bool isStart, const WalkState& outer, const SoftClip* soft) {
    WalkState state;
    UiRect rect;
    if (!Enter(node, isStart, outer, state, rect)) return;
    const auto screen = mapping.ToScreen(state.matrix);
    if (!screen) return;
    const Affine2 target = Affine2::Scale({pixelScale, pixelScale}) * *screen;
    DrawContext context{renderer, target, rect, state.alpha, soft};
    ForEachGraphic(node, [&](Graphic* graphic) {
      context.tint = graphic->stateTint;
      graphic->Draw(context);
    });

    RectMask* mask = MaskOf(node);
    SoftClip inner;
    if (mask) {
      const UiRect cut = mask->MaskRect();
      const Rect down{cut.min.x, -cut.Max().y, cut.size.x, cut.size.y};
      const Affine2 t = context.DownToTarget();
      renderer.PushClip(down, t);
      const RectMask::Slants slants = mask->SlantedEdges();
      if (mask->softness.x > 0 || mask->softness.y > 0 || !slants.edges.empty()) {
        const glm::vec2 a = t.Apply(down.Min()), b = t.Apply(down.Max());
        inner.area = Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        inner.fade = mask->softness * t.UniformScale();
        inner.edges = TargetEdges(slants, t, t.Apply(down.Center()));
        inner.edgeFade = slants.feather * t.UniformScale();
        inner.outer = soft;
        soft = &inner;
      }
    }
    if (isStart || DescribedComponent<RectTransform>(node)) DrawWorldRenderers(node, state);
    for (size_t i = 0; i < node->ChildCount(); ++i) {
      Node* child = node->Child(i);
      if (child->IsDestroyed() || SortingRootCanvas(child)) continue;
      Draw(child, false, state, soft);
    }
    if (mask) renderer.PopClip();
  }
};

struct HitCollector {
  ScreenMapping mapping;
  Vector2 point;
  Canvas* canvas;
  std::vector<UiHit>& hits;

  std::optional<Vector2> Local(const WalkState& state) const {
    const auto screen = mapping.ToScreen(state.matrix);
    if (!screen) return std::nullopt;
    const auto inverse = Inverse(*screen);
    if (!inverse) return std::nullopt;
    return inverse->Apply(point);
  }

  void Visit(Node* node, bool isStart, const WalkState& outer) {
    WalkState state;
    UiRect rect;
    if (!Enter(node, isStart, outer, state, rect)) return;
    // The point in this node's space, worked out only for nodes that can take it or cut it off.
    std::optional<Vector2> local;
    bool worked = false;
    auto localPoint = [&]() -> const std::optional<Vector2>& {
      if (!worked) local = Local(state), worked = true;
      return local;
    };
    if (state.blocksPointer) {
      ForEachGraphic(node, [&](Graphic* graphic) {
        if (!graphic->raycastTarget || !localPoint()) return;
        if (graphic->HitTest(*local, rect)) hits.push_back({graphic, node, canvas});
      });
      // A collider inside the canvas is hit across its face, in the node's own units.
      if (auto* box = DescribedComponent<BoxCollider>(node); box && box->IsEnabled() && localPoint()) {
        const Vector2 offset = *local - Vector2(box->center.x, box->center.y);
        if (std::abs(offset.x) <= box->size.x * 0.5f && std::abs(offset.y) <= box->size.y * 0.5f)
          hits.push_back({nullptr, node, canvas});
      }
    }
    if (RectMask* mask = MaskOf(node); mask && (!localPoint() || !mask->Covers(*local))) return;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
      Node* child = node->Child(i);
      if (child->IsDestroyed() || SortingRootCanvas(child)) continue;
      Visit(child, false, state);
    }
  }
};

}  // namespace

std::vector<UiHit> UiSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<UiHit> all;
  const std::vector<Canvas*> canvases = SortedCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->receivesPointer) continue;
    // A canvas drawn through a narrowed camera is hit only inside the camera's part of the screen.
    if (canvas->IsScreenSpace() && !canvas->ScreenPixels().Contains(screenPoint)) continue;
    std::vector<UiHit> hits;
    HitCollector collector{MappingFor(canvas->RootCanvas(), ScreenSize(), camera_), screenPoint, canvas, hits};
    collector.Visit(canvas->GetNode(), true, StartOf(canvas));
    all.insert(all.end(), hits.rbegin(), hits.rend());
  }
  return all;
}

void UiSystem::DrawCanvas(Renderer& renderer, Canvas* canvas) {
  Drawer drawer{renderer, MappingFor(canvas->RootCanvas(), ScreenSize(), camera_), PixelScale()};
  Canvas* root = canvas->RootCanvas();
  const bool clipped = root->IsScreenSpace() && root->camera && root->camera->Narrowed();
  if (clipped) {
    const Rect area = root->ScreenPixels();
    const float p = PixelScale();
    renderer.PushClip(Rect{area.x * p, area.y * p, area.width * p, area.height * p});
  }
  drawer.Draw(canvas->GetNode(), true, StartOf(canvas), nullptr);
  if (clipped) renderer.PopClip();
}

void UiSystem::DrawBars(Renderer& renderer) {
  const Vector2 screen = ScreenSize();
  const std::optional<Rect> covered = ScreenCamera::CoveredPixels(screen);
  if (!covered) return;
  const float p = PixelScale();
  const Color black = Color::Black();
  const Rect c = covered->Intersect(Rect{0, 0, screen.x, screen.y});
  // Left, right, top and bottom of the cameras' part, each only where it has a width.
  const Rect bars[] = {{0, 0, c.x, screen.y},
                       {c.Right(), 0, screen.x - c.Right(), screen.y},
                       {c.x, 0, c.width, c.y},
                       {c.x, c.Bottom(), c.width, screen.y - c.Bottom()}};
  for (const Rect& bar : bars) {
    if (bar.width >= 0.5f && bar.height >= 0.5f)
      renderer.FillRect(Rect{bar.x * p, bar.y * p, bar.width * p, bar.height * p}, black);
  }
}

namespace {
std::vector<UiSystem::WorldDrawer>& WorldDrawers() {
  static std::vector<UiSystem::WorldDrawer> drawers;
  return drawers;
}
}  // namespace

void UiSystem::AddWorldDrawer(WorldDrawer drawer) {
  WorldDrawers().push_back(std::move(drawer));
}

void UiSystem::DrawCanvases(Renderer& renderer) {
  int drawnLayer = -1;
  // A world camera that sees through part of the screen shows the world there only.
  std::optional<Rect> worldArea;
  if (camera_) {
    const Rect& view = camera_->viewport;
    if (view.x > 0 || view.y > 0 || view.width < 1 || view.height < 1) {
      const Vector2 screen = ScreenSize();
      const float p = PixelScale();
      worldArea = Rect{view.x * screen.x * p, (1 - view.y - view.height) * screen.y * p, view.width * screen.x * p,
                       view.height * screen.y * p};
    }
  }
  // A canvas that stands in the world draws among the figures and particles of its layer, by its order: a mark
  // on the ground under the feet of the figure that stands on it. Screen canvases draw over their layer's world,
  // and those of the interface's layers over all of it.
  std::map<int, std::vector<WorldItem>> worldCanvases;
  std::vector<Canvas*> screenCanvases;
  for (Canvas* canvas : SortedCanvases()) {
    if (canvas->IsScreenSpace()) {
      screenCanvases.push_back(canvas);
      continue;
    }
    const WorldSortKey key = SortKeyOf(canvas->GetNode(), canvas->sortingLayer, canvas->sortingOrder);
    worldCanvases[key.layer].push_back({key, [this, canvas](Renderer& into) { DrawCanvas(into, canvas); }});
  }
  const auto drawWorldUpTo = [&](int layer) {
    for (; drawnLayer < layer; ++drawnLayer) {
      if (worldArea) renderer.PushClip(*worldArea);
      auto canvases = worldCanvases.extract(drawnLayer + 1);
      DrawWorldLayer(renderer, drawnLayer + 1, canvases ? std::move(canvases.mapped()) : std::vector<WorldItem>{});
      for (const WorldDrawer& drawer : WorldDrawers())
        Guarded("world drawing", nullptr, [&] { drawer(renderer, drawnLayer + 1); });
      if (worldArea) renderer.PopClip();
    }
  };
  const int lastLayer = static_cast<int>(layers_.size()) - 1;
  for (Canvas* canvas : screenCanvases) {
    const int layer = SortKeyOf(canvas->GetNode(), canvas->sortingLayer, canvas->sortingOrder).layer;
    drawWorldUpTo(IsInterfaceLayer(layer) ? lastLayer : layer);
    DrawCanvas(renderer, canvas);
  }
  drawWorldUpTo(lastLayer);
  DrawBars(renderer);
}

void UiSystem::SavePicture(const std::string& path) {
  if (!renderer_) throw std::runtime_error("no renderer to draw a picture with");
  RunLayout();
  renderer_->BeginFrame(clearColor);
  DrawCanvases(*renderer_);
  renderer_->SavePng(path);
  renderer_->EndFrame();
}

engine::Image UiSystem::CaptureScreen() {
  if (!renderer_) return engine::Image();
  Host* host = Host::Current();
  if (host && host->Drawing()) return renderer_->Capture();
  RunLayout();
  renderer_->BeginFrame(clearColor);
  DrawCanvases(*renderer_);
  engine::Image picture = renderer_->Capture();
  renderer_->EndFrame();
  return picture;
}

void UiSystem::RenderPhase() {
  const bool asked = std::exchange(drawAsked_, false);
  if (!renderer_) return;
  // The host begins and shows the frame; the canvases draw in frames it draws.
  Host* host = Host::Current();
  if (host && host->Drawing()) {
    DrawCanvases(*renderer_);
    return;
  }
  // A frame it does not draw is drawn off screen when asked, and dropped.
  if (!asked) return;
  renderer_->BeginFrame(clearColor);
  DrawCanvases(*renderer_);
  renderer_->EndFrame();
}

// ---- Layout

void UiSystem::MarkLayoutDirty(RectTransform* rect) {
  if (!rect) return;
  for (const auto& known : dirty_) {
    if (known.Is(rect)) return;
  }
  dirty_.push_back(rect);
}

namespace {

void ForEachController(Node* node, const std::function<void(LayoutController*)>& visit) {
  for (const auto& component : node->Components()) {
    if (component->IsDestroyed() || !component->IsEnabled()) continue;
    if (auto* controller = dynamic_cast<LayoutController*>(component.get())) visit(controller);
  }
}

bool HasChildDependentController(Node* node) {
  bool found = false;
  ForEachController(node, [&](LayoutController* controller) { found = found || controller->DependsOnChildren(); });
  return found;
}

// Fitters deepest first, so that a group that reads a fitted child's size reads the fitted one.
void FitBottomUp(Node* node) {
  if (!node->ActiveInHierarchy()) return;
  for (size_t i = 0; i < node->ChildCount(); ++i) FitBottomUp(node->Child(i));
  ForEachController(node, [](LayoutController* controller) { controller->SetOwnSize(); });
}

// Then top down: each node's own size, then its children's places (a group's widths reach wrapped text).
// Says whether a node below the top changed its own size here: it was fitted, and placed by its group, at a
// width it no longer has (a grid of fewer rows on a wider window), so its group's places are out of date.
bool ArrangeTopDown(Node* node, bool top = true) {
  if (!node->ActiveInHierarchy()) return false;
  // New nodes take their place here, so that their transforms are right before anything reads them.
  auto* rect = DescribedComponent<RectTransform>(node);
  if (rect) rect->Sync();
  const Vector2 placed = rect ? rect->Size() : Vector2(0);
  ForEachController(node, [](LayoutController* controller) { controller->SetOwnSize(); });
  bool resized = !top && rect && glm::any(glm::greaterThan(glm::abs(rect->Size() - placed), Vector2(0.01f)));
  ForEachController(node, [](LayoutController* controller) { controller->SetChildren(); });
  for (size_t i = 0; i < node->ChildCount(); ++i) resized = ArrangeTopDown(node->Child(i), false) || resized;
  return resized;
}

void RebuildTree(Node* node) {
  FitBottomUp(node);
  // A second pass fits and places again with the widths the first one gave.
  if (ArrangeTopDown(node)) {
    FitBottomUp(node);
    ArrangeTopDown(node);
  }
}

// The highest node whose layout depends on this one's size.
Node* LayoutRoot(Node* node) {
  Node* root = node;
  for (Node* parent = node->Parent(); parent && HasChildDependentController(parent); parent = parent->Parent()) {
    root = parent;
  }
  return root;
}

}  // namespace

void UiSystem::RebuildNow(RectTransform* rect) {
  if (!rect || !rect->GetNode()) return;
  Node* node = rect->GetNode();
  Node* root = LayoutRoot(node);
  RebuildTree(root);
  // What the rebuild marked inside the subtree is laid out already.
  std::erase_if(dirty_, [root](const Ref<RectTransform>& known) {
    return !known || known->GetNode() == root || known->GetNode()->IsChildOf(root);
  });
}

void UiSystem::RunLayout() {
  const Vector2 screen = ScreenSize();
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    for (const auto& canvas : canvases_) {
      if (canvas) MarkLayoutDirty(RectOf(canvas->GetNode()));
    }
  }
  std::vector<Ref<RectTransform>> dirty;
  dirty.swap(dirty_);
  std::vector<Node*> roots;
  for (const auto& ref : dirty) {
    RectTransform* rect = ref.Get();
    if (!rect || !rect->GetNode() || !rect->GetNode()->ActiveInHierarchy()) continue;
    Node* root = LayoutRoot(rect->GetNode());
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (Node* root : roots) {
    // A root under another root is laid out with it.
    bool covered = false;
    for (Node* other : roots) covered = covered || (other != root && root->IsChildOf(other));
    if (!covered) RebuildTree(root);
  }
  // What the rebuild itself marked is laid out already.
  dirty_.clear();
}

}  // namespace engine::ui
