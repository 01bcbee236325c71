/*
 * Finds the canvas that governs a node, converts window pixels to canvas units and combines the
 * groups above a node. Space, scale and camera are read from the outermost canvas, while the
 * sorting layer and override flag are read from the canvas itself. A canvas is registered with
 * UiSystem only between OnEnable and OnDisable.
 */
#include "platform/ui/core/Canvas.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/core/DescribedComponent.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/ScreenCamera.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

// Walks to the top instead of stopping at the first canvas, so the outermost match wins; a nested
// canvas that overrides sorting does not end the walk.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* at = GetNode() ? GetNode()->Parent() : nullptr; at; at = at->Parent()) {
    if (auto* canvas = DescribedComponent<Canvas>(at)) root = canvas;
  }
  return root;
}

float Canvas::ScaleFactor() {
  Canvas* root = RootCanvas();
  if (root->space == CanvasSpace::World) return 1;
  if (root->scaleFactor_ > 0) return root->scaleFactor_;
  const Vector2 screen = root->ScreenPixels().Size();
  const Vector2 reference = root->referenceResolution;
  // Falling back to 1 keeps CanvasSize, which divides by this factor, from dividing by zero.
  // Otherwise, a 960 x 1080 screen gives min(0.5, 1) = 0.5 and a canvas of 1920 x 2160 units.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // The whole reference fits; the window's longer side shows more.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::SetScaleFactor(float scale) {
  if (scale == scaleFactor_) return;
  scaleFactor_ = std::max(scale, 0.0f);
  if (RectTransform* rect = RectOf(GetNode())) rect->MarkLayoutDirty();
}

Vector2 Canvas::CanvasSize() {
  return RootCanvas()->ScreenPixels().Size() / ScaleFactor();
}

Rect Canvas::ScreenPixels() {
  Canvas* root = RootCanvas();
  const Vector2 screen = UiSystem::Main().ScreenSize();
  if (root->space == CanvasSpace::Screen && root->camera) return root->camera->PixelRect(screen);
  return {0, 0, screen.x, screen.y};
}

bool Canvas::IsSortingRoot() {
  return RootCanvas() == this || overrideSorting;
}

int Canvas::SortingLayerIndex() const {
  return UiSystem::Main().SortingLayerIndex(sortingLayer);
}

void Canvas::Awake() {
  RectTransform* rect = RectOf(GetNode());
  // A screen canvas covers the screen: its rectangle is the screen's, whatever was authored.
  if (RootCanvas() == this && space == CanvasSpace::Screen) rect->SetAnchor(AnchorPreset::Stretch);
}

void Canvas::OnEnable() {
  UiSystem::Main().AddCanvas(this);
  RectOf(GetNode())->MarkLayoutDirty();
}

void Canvas::OnDisable() {
  UiSystem::Main().RemoveCanvas(this);
}

CanvasGroup::State CanvasGroup::Of(Node* node) {
  State state;
  for (Node* at = node; at; at = at->Parent()) {
    auto* group = DescribedComponent<CanvasGroup>(at);
    if (!group || !group->IsEnabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksPointer = state.blocksPointer && group->blocksPointer;
    // Tested after this group's own values are applied, so it still counts and only those above it
    // are cut off. A disabled group was skipped before this, flag included.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Canvas)
DEFINE_DESCRIPTION(engine::ui::CanvasGroup)
