// How rectangles take their size and place from their content. Two roles:
// - a LayoutSource tells how big a node would like to be (a label from its text, a group from its children, a
//   LayoutElement from its fields);
// - a LayoutController sets sizes or places (a group places its children, a fitter sizes its own node).
// Layout runs in the frame's Layout phase only for what was marked dirty, so a still screen costs nothing;
// `UiSystem::RebuildNow` lays a subtree out at once, for code that reads sizes straight after a change.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Node;
}  // namespace engine

namespace engine::ui {

struct LayoutSizes {
  Vector2 min{0, 0};
  Vector2 preferred{0, 0};
  Vector2 flexible{0, 0};
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // `width`: the width the node has or will get, for sizes that depend on it (wrapped text's height).
  virtual LayoutSizes GetLayoutSizes(float width) = 0;
  // Sources with a higher priority win when a node has several (a LayoutElement beats a label).
  virtual int LayoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  // Fitters size their own node (`SetOwnSize`), groups then place their children (`SetChildren`).
  virtual void SetOwnSize() {}
  virtual void SetChildren() {}
  // A group reads its children's sizes, so a child's change must lay it out again.
  virtual bool DependsOnChildren() const { return true; }
};

// Overrides what a node's other sources say, or takes it out of its parent's layout altogether.
class LayoutElement : public Component, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;  // negative: not set
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  LayoutSizes GetLayoutSizes(float width) override;
  int LayoutPriority() const override { return 1; }

  DESCRIBE(LayoutElement, Component, ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
           flexibleHeight)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The sizes of a node as its parent's layout sees them: its sources combined, or its rectangle's size when it
// has none. `width` as for LayoutSource.
LayoutSizes LayoutSizesOf(Node* node, float width);
// Whether a child takes part in its parent's layout (active, and not marked to be ignored).
bool TakesPartInLayout(Node* node);

}  // namespace engine::ui
