// A canvas is the root of a tree of interface nodes that is drawn and hit-tested together.
// - Screen space (the usual): a reference canvas of 1920 x 1080 units scaled to the window so that the whole
//   reference fits; the other axis grows (a 21:9 window is 2520 units wide, a 4:3 one 1440 units tall).
// - World space: the canvas node sits in the 3D world (a health bar over a unit) and is seen through the
//   world camera.
// Canvases draw in order of sorting layer, then sorting order, then hierarchy; later ones are on top and are hit
// first. Within a layer the world canvases come first, with the world's figures: a screen canvas of the same
// layer covers them at any order. Screen canvases on "Default" and later layers are the interface: they cover the
// whole world, whatever layer its figures and canvases are on; a screen canvas on an earlier layer (a field's
// backdrop) lies among the world's layers, under those after its own. A canvas inside another draws with it, unless it
// overrides sorting: then it is drawn and hit-tested on its own, at its own order (a button lifted above a dimming
// blocker).
//
// A CanvasGroup fades and switches a whole subtree: alpha multiplies down the tree; `interactable` and
// `blocksPointer` are inherited (until `ignoreParentGroups`). Alpha 0 alone does not stop the pointer.
#pragma once

#include <string>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {

class ScreenCamera;

enum class CanvasSpace : std::uint8_t { Screen, World };
DESCRIBE_ENUM(CanvasSpace, Screen, World)

class Canvas : public Component {
 public:
  CanvasSpace space = CanvasSpace::Screen;
  Vector2 referenceResolution{1920, 1080};
  bool overrideSorting = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool receivesPointer = true;  // takes part in hit tests
  // The camera a screen canvas draws through (none: the whole screen), set by the camera that lists it.
  Ref<ScreenCamera> camera;

  // The canvas whose settings count for this one: itself at a root, else its root canvas.
  Canvas* RootCanvas();
  bool IsScreenSpace() { return RootCanvas()->space == CanvasSpace::Screen; }
  // Window pixels per canvas unit (a screen canvas).
  float ScaleFactor();
  // Set by a canvas scaler on a root canvas; 0 gives the default scale again.
  void SetScaleFactor(float scale);
  // The canvas's size in its units (a screen canvas): the reference grown along one axis to the window's shape.
  Vector2 CanvasSize();
  // The part of the screen a screen canvas covers, in window pixels from the top-left: its camera's viewport.
  Rect ScreenPixels();
  // Drawn and hit-tested on its own: a root, or a nested canvas with override sorting.
  bool IsSortingRoot();
  int SortingLayerIndex() const;

  DESCRIBE(Canvas, Component, space, referenceResolution, overrideSorting, sortingLayer, sortingOrder, receivesPointer)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 0;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksPointer = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
  };
  // What the groups on this node and above it make of it.
  static State Of(Node* node);

  DESCRIBE(CanvasGroup, Component, alpha, interactable, blocksPointer, ignoreParentGroups)
};

}  // namespace engine::ui
