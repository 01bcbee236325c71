// The rectangle of an interface node within its parent's: anchors (a share of the parent's rectangle), a pivot,
// the pivot's position from the anchors and a size beyond them. Every interface node has one. Templates set it
// through `rect:` with these short names:
//
//   rect: {anchor: top-left, at: [48, -32], size: [460, 120]}     # a fixed box from the top-left corner
//   rect: {anchor: bottom-stretch, height: 8}                      # a full-width bar along the bottom
//   rect: {anchor: stretch, offsetMin: [16, 16], offsetMax: [-16, -16]}  # inset by 16 on every side
//
// Units are canvas units (the reference canvas is 1920 x 1080), x to the right and y UP. The rectangle is in the
// node's own space with the pivot at the origin; the node's `localPosition` holds the pivot's place in the
// parent's space. Writing `localPosition` (a tween, a re-parent that keeps the world place) moves `at` with it.
// A preset anchor also gives the pivot, unless `pivot` is set: top-left boxes grow from their top-left corner.
#pragma once

#include <array>
#include <optional>

#include "platform/render/Geometry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {

enum class AnchorPreset : std::uint8_t {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  Stretch,        // all four edges follow the parent
  TopStretch,     // full width, along the top
  MiddleStretch,  // full width, at mid height
  BottomStretch,  // full width, along the bottom
  LeftStretch,    // full height, along the left
  CenterStretch,  // full height, at mid width
  RightStretch,   // full height, along the right
};
// Names as templates write them: "top-left", "bottom-stretch"... (case is ignored; numbers are accepted).
const EnumInfo& DescribeEnum(AnchorPreset*);

struct AnchorValues {
  Vector2 min, max, pivot;
};
AnchorValues AnchorsOf(AnchorPreset preset);

// A rectangle in y-up local units: `min` is the bottom-left corner.
struct UiRect {
  Vector2 min{0, 0};
  Vector2 size{0, 0};
  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
 public:
  // Authored fields (what `rect:` sets). Read the effective values through the accessors below.
  AnchorPreset anchor = AnchorPreset::Center;
  std::optional<Vector2> anchorMin, anchorMax;  // beat the preset
  std::optional<Vector2> pivot;                 // default: the preset's
  Vector2 at{0, 0};                             // anchored position: the pivot from its anchor point
  Vector2 size{0, 0};                           // size delta: the size beyond the anchors' span
  std::optional<float> width, height;           // beat `size` on one axis
  std::optional<Vector2> offsetMin, offsetMax;  // edges from the anchors; beat `at` and `size` where given

  // Effective values (the position ones take in a move of the node itself first).
  Vector2 AnchorMin() const;
  Vector2 AnchorMax() const;
  Vector2 Pivot() const;
  Vector2 AnchoredPosition();
  Vector2 SizeDelta() const;
  Vector2 OffsetMin();  // lower-left edge from the lower-left anchor
  Vector2 OffsetMax();  // upper-right edge from the upper-right anchor

  // Setters write the plain fields and drop the ones that would beat them.
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchor(AnchorPreset preset, bool setPivot = true);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Sets every plain field at once (what layout writes), dropping the ones that would beat them.
  void Place(Vector2 newAnchorMin, Vector2 newAnchorMax, Vector2 newPivot, Vector2 position, Vector2 sizeDelta);
  // Places a child along one axis from the parent's left (axis 0) or top (axis 1) edge: `inset` from that edge,
  // `extent` long. What layout groups do to their children.
  void PlaceFromEdge(int axis, float inset, float extent);
  // The size on one axis (0 x, 1 y), kept within the anchors: what layout groups and fitters write.
  void SetSizeOnAxis(int axis, float value);
  void SetWidth(float value) { SetSizeOnAxis(0, value); }
  void SetHeight(float value) { SetSizeOnAxis(1, value); }

  // The computed rectangle in the node's space (pivot at the origin), from the parent's rectangle now.
  UiRect Rect();
  Vector2 Size() { return Rect().size; }
  // The same, given the parent's rectangle already computed (walks down a tree compute each rectangle once).
  UiRect RectWithin(const UiRect& parentRect);
  // The rectangle of the parent that the anchors share out: the parent's rect, or the canvas's at a root.
  UiRect ParentRect();
  // Bottom-left, top-left, top-right, bottom-right in world space (the canvas's units for a screen canvas).
  std::array<Vector3, 4> WorldCorners();
  // Node space to the canvas's target, window pixels and y down (for a world canvas: through its camera).
  Affine2 ToScreen();
  // A screen point (window pixels) to a point on this rectangle's plane, in its space; nothing when the
  // plane cannot be reached (a world canvas seen edge-on, or no camera).
  std::optional<Vector2> ScreenToLocal(Vector2 screenPoint);
  bool ContainsScreenPoint(Vector2 screenPoint);

  // Keeps `localPosition` and `at` in step with the parent's rectangle; called before every read.
  void Sync();

  // A change that layout must answer in the next Layout phase (sizes, children, activity).
  void MarkLayoutDirty();

  RectTransform* ParentRectTransform() const;

  DESCRIBE(RectTransform, Component, anchor, anchorMin, anchorMax, pivot, at, size, width, height, offsetMin, offsetMax)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  UiRect Compute(const UiRect& parentRect, bool anchored);
  Vector2 synced_{0, 0};  // the localPosition last written
  bool everSynced_ = false;
};

// The rect transform of a node, made when missing.
RectTransform* RectOf(Node* node);

}  // namespace engine::ui
