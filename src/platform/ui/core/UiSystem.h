// The interface layer's part of the frame: in the Layout phase it lays out what was marked dirty, in the Render
// phase it draws every canvas (when a window shows them; headless, only when a picture is asked for). It also
// answers where a node is on the screen and which graphics lie under a point, for the pointer.
//
//   engine::UiSystem::Main().Attach(&window, &renderer);   // once, by the program that owns the window
//   ...
//   ui.SavePicture("screen.png");                          // headless: draw the canvases now and save them
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/Image.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Node;
class Renderer;
class Window;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

struct UiHit {
  Graphic* graphic;  // none for a box collider inside the canvas
  Node* node;
  Canvas* canvas;
};

class UiSystem {
 public:
  static UiSystem& Main();

  // The window whose size the canvases fit and the renderer they draw with (either may be null: tests).
  void Attach(Window* window, Renderer* renderer);
  Window* GetWindow() const { return window_; }
  Renderer* GetRenderer() const { return renderer_; }
  // The size in window pixels the canvases fit: the window's, or the one set for tests without a window.
  Vector2 ScreenSize() const;
  void SetScreenSize(Vector2 size);
  // The part of the screen nothing covers, in window pixels (the whole screen unless set: a desktop).
  Rect SafeArea() const;
  void SetSafeArea(std::optional<Rect> area);
  // Lays every canvas out again in the next layout (a camera's part of the screen changed).
  void InvalidateScreen() { lastScreen_ = {0, 0}; }
  // Drawable pixels per window pixel.
  float PixelScale() const;
  // The background the frame is cleared to.
  Color clearColor = Color::Hex(0x0B1426);

  // Sorting layers, back to front (a game names its own; "Default" is there first). A layer's id is its index;
  // an unknown name is Default's, and an unknown id names "Default".
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& SortingLayers() const { return layers_; }
  int SortingLayerIndex(const std::string& name) const;
  const std::string& SortingLayerName(int index) const;
  // A screen canvas on "Default" or a later layer is the interface, over the whole world; one on an earlier
  // layer (a backdrop) lies among the world's layers.
  bool IsInterfaceLayer(int index) const { return index >= SortingLayerIndex("Default"); }

  // The camera through which world-space canvases are drawn and hit (set by whoever moves it).
  void SetWorldCamera(const Camera& camera) { camera_ = camera; }
  void ClearWorldCamera() { camera_.reset(); }
  const std::optional<Camera>& WorldCamera() const { return camera_; }

  // Canvases that draw on their own, in draw order (back to front).
  std::vector<Canvas*> SortedCanvases();

  // Node space to screen (window pixels, y down).
  Affine2 NodeToScreen(Node* node);
  // A screen point on the node's plane, in node space.
  std::optional<Vector2> ScreenToNode(Node* node, Vector2 screenPoint);
  // Node space to the space its canvas is laid out in: the root canvas node's for a screen canvas, the world
  // for a world canvas.
  static glm::mat4 NodeToCanvasWorld(Node* node);

  // Graphics under a point, topmost first: canvases from the front, then hierarchy from the last drawn.
  // Only raycast targets of canvases that receive the pointer, not under a group that lets the pointer
  // through, inside their masks, and not on a node scaled to zero, count. Box colliders inside a screen canvas
  // count as graphics there (the world's rays do not see them).
  std::vector<UiHit> RaycastAll(Vector2 screenPoint);
  bool IsPointerOverUi(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

  // Layout. Rebuilt in the Layout phase from what was marked; RebuildNow does a subtree at once.
  void MarkLayoutDirty(RectTransform* rect);
  void RebuildNow(RectTransform* rect);
  void RunLayout();
  bool LayoutPending() const { return !dirty_.empty(); }

  // Drawing. In the Render phase of every frame the host draws (each frame with a window; headless, those
  // that take a picture); `SavePicture` draws and saves at once, outside the loop (tests).
  void DrawCanvases(Renderer& renderer);
  // Begins a frame, draws every canvas and saves the picture (headless pictures and checks).
  void SavePicture(const std::string& path);
  // A picture of the whole screen: the frame drawn so far when the host draws this frame, else drawn now.
  // Empty without a renderer.
  engine::Image CaptureScreen();
  // Asks that this frame be drawn even when the host does not draw it (headless): it is then drawn off screen
  // in the Render phase and shown nowhere, for a graphic that takes a picture of what lies beneath it. Ask in
  // the frame, before its Render phase.
  void DrawThisFrame() { drawAsked_ = true; }
  // What is drawn in the world rather than in a canvas (figures, particles): called for each sorting layer,
  // back to front, before the canvases of that layer.
  using WorldDrawer = std::function<void(Renderer& renderer, int sortingLayer)>;
  static void AddWorldDrawer(WorldDrawer drawer);

  // Registry, kept by the canvases themselves.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

 private:
  UiSystem();
  void RenderPhase();
  void DrawCanvas(Renderer& renderer, Canvas* canvas);
  // Black where no enabled camera draws.
  void DrawBars(Renderer& renderer);

  Window* window_ = nullptr;
  Renderer* renderer_ = nullptr;
  Vector2 screen_{1920, 1080};
  Vector2 lastScreen_{0, 0};
  std::optional<Rect> safeArea_;
  std::vector<std::string> layers_{"Default"};
  std::optional<Camera> camera_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<RectTransform>> dirty_;
  bool drawAsked_ = false;
};

}  // namespace engine::ui
