/*
 * Works out a node's rectangle from its authored fields and its parent's rectangle, afresh on each
 * Rect() call. Resolve folds the optional width, height and offsets into one size delta and
 * position; Compute adds the anchors' share of the parent and writes the pivot's place into
 * localPosition. synced_ holds the place last written, so a localPosition that differs from it
 * counts as a move from outside and is taken into `at`. Setters that change one part resolve the
 * old placement first, because the optional fields they then clear may have decided it.
 */
#include "platform/ui/core/RectTransform.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

// Templates write a node's rectangle as `rect: {anchor: top-left, at: [48, -32], size: [460, 120]}`.
static const bool kRectKeyword = (RegisterNodeKeyword("rect", "RectTransform"), true);

const EnumInfo& DescribeEnum(AnchorPreset*) {
  // The numbers follow the enumerators' order in the header, so a preset inserted there shifts the
  // entries after it here too.
  static const EnumInfo info{
      .name = "AnchorPreset",
      .entries = {{"top-left", 0},
                  {"top", 1},
                  {"top-right", 2},
                  {"left", 3},
                  {"center", 4},
                  {"right", 5},
                  {"bottom-left", 6},
                  {"bottom", 7},
                  {"bottom-right", 8},
                  {"stretch", 9},
                  {"top-stretch", 10},
                  {"middle-stretch", 11},
                  {"bottom-stretch", 12},
                  {"left-stretch", 13},
                  {"center-stretch", 14},
                  {"right-stretch", 15}},
  };
  return info;
}

// Point presets put both anchors in one spot, so the size delta is the whole size. Stretch presets
// hold them apart: with top-stretch in an 800-wide parent, a size.x of -32 gives a width of 768.
AnchorValues AnchorsOf(AnchorPreset preset) {
  // Columns and rows of the nine points: 0 left/bottom, 0.5 middle, 1 right/top.
  auto point = [](float x, float y) { return AnchorValues{{x, y}, {x, y}, {x, y}}; };
  switch (preset) {
    case AnchorPreset::TopLeft:
      return point(0, 1);
    case AnchorPreset::Top:
      return point(0.5f, 1);
    case AnchorPreset::TopRight:
      return point(1, 1);
    case AnchorPreset::Left:
      return point(0, 0.5f);
    case AnchorPreset::Center:
      return point(0.5f, 0.5f);
    case AnchorPreset::Right:
      return point(1, 0.5f);
    case AnchorPreset::BottomLeft:
      return point(0, 0);
    case AnchorPreset::Bottom:
      return point(0.5f, 0);
    case AnchorPreset::BottomRight:
      return point(1, 0);
    case AnchorPreset::Stretch:
      return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    case AnchorPreset::TopStretch:
      return {{0, 1}, {1, 1}, {0.5f, 1}};
    case AnchorPreset::MiddleStretch:
      return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case AnchorPreset::BottomStretch:
      return {{0, 0}, {1, 0}, {0.5f, 0}};
    case AnchorPreset::LeftStretch:
      return {{0, 0}, {0, 1}, {0, 0.5f}};
    case AnchorPreset::CenterStretch:
      return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case AnchorPreset::RightStretch:
      return {{1, 0}, {1, 1}, {1, 0.5f}};
  }
  // Reached only by a value outside the enumerators, which counts as centre.
  return point(0.5f, 0.5f);
}

Vector2 RectTransform::AnchorMin() const {
  return anchorMin.value_or(AnchorsOf(anchor).min);
}
Vector2 RectTransform::AnchorMax() const {
  return anchorMax.value_or(AnchorsOf(anchor).max);
}
Vector2 RectTransform::Pivot() const {
  return pivot.value_or(AnchorsOf(anchor).pivot);
}

namespace {
// The size delta and anchored position once width, height and offsets have had their say.
struct Placement {
  Vector2 sizeDelta, position;
};
// Width and height replace `size` first, then each given offset replaces one edge and the other
// edge stays. With `at` 0, width 100 and pivot 0.5 the edges are -50 and 50; an offsetMin of -80
// makes the delta 130 and the position -80 + 65 = -15.
Placement Resolve(const RectTransform& rt) {
  Vector2 sizeDelta = rt.size;
  if (rt.width) sizeDelta.x = *rt.width;
  if (rt.height) sizeDelta.y = *rt.height;
  Vector2 position = rt.at;
  if (!rt.offsetMin && !rt.offsetMax) return {sizeDelta, position};
  const Vector2 pivot = rt.Pivot();
  Vector2 low = position - sizeDelta * pivot;
  Vector2 high = position + sizeDelta * (Vector2(1) - pivot);
  if (rt.offsetMin) low = *rt.offsetMin;
  if (rt.offsetMax) high = *rt.offsetMax;
  sizeDelta = high - low;
  position = low + sizeDelta * pivot;
  return {sizeDelta, position};
}
}  // namespace

Vector2 RectTransform::AnchoredPosition() {
  Sync();
  return Resolve(*this).position;
}
// Needs no Sync: taking in a move of the node changes `at` but keeps the size delta.
Vector2 RectTransform::SizeDelta() const {
  return Resolve(*this).sizeDelta;
}
Vector2 RectTransform::OffsetMin() {
  Sync();
  const Placement p = Resolve(*this);
  return p.position - p.sizeDelta * Pivot();
}
Vector2 RectTransform::OffsetMax() {
  Sync();
  const Placement p = Resolve(*this);
  return p.position + p.sizeDelta * (Vector2(1) - Pivot());
}

// Keeps the position and size delta, not the visible size: a 100-wide box on point anchors becomes
// 900 wide when its anchors span an 800-wide parent.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  const Vector2 keepPivot = Pivot();
  const Placement keep = Resolve(*this);
  anchorMin = min;
  anchorMax = max;
  pivot = keepPivot;
  at = keep.position;
  size = keep.sizeDelta;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  MarkLayoutDirty();
}

void RectTransform::SetAnchor(AnchorPreset preset, bool setPivot) {
  // Read before the preset changes: an unset pivot comes from the preset, and Resolve uses the
  // pivot when offsets are given.
  const Vector2 keepPivot = Pivot();
  const Placement keep = Resolve(*this);
  anchor = preset;
  anchorMin.reset(), anchorMax.reset();
  if (setPivot) {
    pivot.reset();
  } else {
    pivot = keepPivot;
  }
  at = keep.position;
  size = keep.sizeDelta;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  MarkLayoutDirty();
}

// The anchored position stays, so the box shifts around it: at width 100, going from pivot 0 to 1
// moves the box 100 to the left.
void RectTransform::SetPivot(Vector2 value) {
  const Placement keep = Resolve(*this);
  pivot = value;
  at = keep.position;
  size = keep.sizeDelta;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  const Placement keep = Resolve(*this);
  size = keep.sizeDelta;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  at = value;
  // A move of the node itself not yet read is overruled by this one.
  if (GetNode()) synced_ = Vector2(node().localPosition.x, node().localPosition.y);
  // Only the place changed, so localPosition is written at once and no layout is asked for.
  Sync();
}

// The pivot stays put and the box grows around it: 40 more width at pivot 0.25 moves the left edge
// by 10 and the right edge by 30.
void RectTransform::SetSizeDelta(Vector2 value) {
  const Placement keep = Resolve(*this);
  at = keep.position;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  size = value;
  MarkLayoutDirty();
}

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 high = OffsetMax();
  SetSizeDelta(high - value);
  // Must follow SetSizeDelta, which writes the old position to `at` and the new delta to `size`.
  // The upper-right edge read above then stays where it was.
  at = value + size * Pivot();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 low = OffsetMin();
  SetSizeDelta(value - low);
  at = low + size * Pivot();
}

void RectTransform::SetSizeOnAxis(int axis, float value) {
  const UiRect parent = ParentRect();
  // The anchors already give this much, so the delta holds only the difference: 300 wide on a span
  // of 800 is a delta of -500.
  const float span = (AnchorMax()[axis] - AnchorMin()[axis]) * parent.size[axis];
  Vector2 delta = SizeDelta();
  // An unchanged size marks nothing dirty and leaves the optional fields as authored.
  if (delta[axis] == value - span) return;
  delta[axis] = value - span;
  SetSizeDelta(delta);
}

// Marks nothing dirty, so layout can place children without queueing another pass.
void RectTransform::Place(Vector2 newAnchorMin, Vector2 newAnchorMax, Vector2 newPivot, Vector2 position,
                          Vector2 sizeDelta) {
  anchorMin = newAnchorMin;
  anchorMax = newAnchorMax;
  pivot = newPivot;
  size = sizeDelta;
  width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
  at = position;
  // Otherwise Compute would take an unread move of the node as newer and overwrite `position`.
  if (GetNode()) synced_ = Vector2(node().localPosition.x, node().localPosition.y);
  Sync();
}

void RectTransform::PlaceFromEdge(int axis, float inset, float extent) {
  Vector2 low = AnchorMin(), high = AnchorMax(), position = AnchoredPosition(), delta = SizeDelta();
  const Vector2 pv = Pivot();
  low[axis] = high[axis] = axis == 0 ? 0.0f : 1.0f;
  delta[axis] = extent;
  // The position is the pivot's, not the edge's, and y points up, so distances from the top are
  // negative. Inset 10, extent 40 and pivot 0.5 give 30 from the left or -30 from the top.
  position[axis] = axis == 0 ? inset + extent * pv.x : -inset - extent * (1 - pv.y);
  Place(low, high, pv, position, delta);
}

// Looks at the direct parent only; a plain node in between cuts the chain of rectangles.
RectTransform* RectTransform::ParentRectTransform() const {
  Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRect() {
  if (RectTransform* parent = ParentRectTransform()) return parent->Rect();
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsScreenSpace()) {
    const Vector2 screen = canvas->CanvasSize();
    return {-screen * 0.5f, screen};
  }
  return {};
}

UiRect RectTransform::Rect() {
  // A rectangle with nothing to anchor to (a world canvas) stands where its node is put.
  const bool anchored = ParentRectTransform() || (GetComponent<Canvas>() && GetComponent<Canvas>()->IsScreenSpace());
  return Compute(ParentRect(), anchored);
}

UiRect RectTransform::RectWithin(const UiRect& parent) {
  return Compute(parent, true);
}

// For a parent from -400 to 400, anchors 0 and 1, delta -32 and pivot 0.5, the size is 768 and the
// rectangle runs from -384 to 384. Without an anchor, localPosition is left alone.
UiRect RectTransform::Compute(const UiRect& parent, bool anchored) {
  const Vector2 low = parent.min + parent.size * AnchorMin();
  const Vector2 high = parent.min + parent.size * AnchorMax();
  const Vector2 rectSize = high - low + SizeDelta();
  const Vector2 pv = Pivot();
  if (!anchored) {
    return {-rectSize * pv, rectSize};
  }
  // Keep the node's local position on the pivot: reading a rectangle is always current.
  const Vector2 anchorPoint = low + (high - low) * pv;
  Node& owner = node();
  const Vector2 local(owner.localPosition.x, owner.localPosition.y);
  // Before the first sync, localPosition holds nothing written here, so the authored place wins.
  // When only the parent changed, local still equals synced_ and the node follows its anchors.
  if (everSynced_ && local != synced_) {
    // Someone moved the node itself (a tween, a re-parent keeping its place): the anchored position follows.
    const Placement keep = Resolve(*this);
    size = keep.sizeDelta;
    width.reset(), height.reset(), offsetMin.reset(), offsetMax.reset();
    at = local - anchorPoint;
  }
  const Vector2 wanted = anchorPoint + Resolve(*this).position;
  owner.localPosition.x = wanted.x;
  owner.localPosition.y = wanted.y;
  // Must be the very value written to localPosition, since the test above compares exactly.
  synced_ = wanted;
  everSynced_ = true;
  return {-rectSize * pv, rectSize};
}

namespace {
// A rectangle moved between two rectangles keeping its world place keeps its size as well: its offsets are
// set anew for the new parent, so that a rectangle stretched over its old parent does not take the new one's size.
const bool keepsRectsWhenMoved = [] {
  Node::SetKeepWorldHook([](Node& moved, Node* newParent) -> std::function<void()> {
    auto* rect = moved.GetComponent<RectTransform>();
    if (!rect || !rect->ParentRectTransform() || !newParent || !newParent->GetComponent<RectTransform>()) return {};
    const Vector2 size = rect->Rect().size;
    Ref<RectTransform> kept(rect);
    return [kept, size] {
      if (!kept) return;
      // By now the parent is the new one: a box 800 wide, stretched over a 500-wide parent, gets a
      // delta of 300.
      const Vector2 span = kept->ParentRect().size * (kept->AnchorMax() - kept->AnchorMin());
      kept->SetSizeDelta(size - span);
    };
  });
  return true;
}();
}  // namespace

void RectTransform::Sync() {
  if (GetNode()) Rect();
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
  const UiRect r = Rect();
  const glm::mat4 world = UiSystem::NodeToCanvasWorld(GetNode());
  auto at = [&](float x, float y) { return Vector3(world * glm::vec4(x, y, 0, 1)); };
  return {at(r.min.x, r.min.y), at(r.min.x, r.Max().y), at(r.Max().x, r.Max().y), at(r.Max().x, r.min.y)};
}

// A node that cannot be mapped, such as one behind the world camera, gets an all-zero transform.
Affine2 RectTransform::ToScreen() {
  return UiSystem::Main().NodeToScreen(GetNode());
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) {
  return UiSystem::Main().ScreenToNode(GetNode(), screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  const auto local = ScreenToLocal(screenPoint);
  return local && Rect().Contains(*local);
}

void RectTransform::MarkLayoutDirty() {
  UiSystem::Main().MarkLayoutDirty(this);
}

void RectTransform::OnEnable() {
  MarkLayoutDirty();
}
void RectTransform::OnDisable() {
  // RunLayout skips inactive nodes, so the parent is marked instead and its group can place the
  // remaining children again.
  if (RectTransform* parent = ParentRectTransform()) parent->MarkLayoutDirty();
}

RectTransform* RectOf(Node* node) {
  if (!node) return nullptr;
  if (auto* rect = node->GetComponent<RectTransform>()) return rect;
  return node->AddComponent<RectTransform>();
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::RectTransform)
