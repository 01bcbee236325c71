// Layout groups place their active children in a row, a column or a grid, inside `padding`, `spacing` apart,
// with the block aligned at one of nine points. A row or column can size its children from what they prefer
// (`controlWidth`/`controlHeight`) and share out the room left over (`forceExpandWidth`/`forceExpandHeight`).
// A group is itself a layout source: a fitter on the same node sizes it to its children.
//
// To write a group of its own, derive from LayoutGroup and override `Arrange` (and `GetLayoutSizes`), placing
// children with `PlaceChild`.
#pragma once

#include <vector>

#include "platform/ui/core/Layout.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  DESCRIBE_STRUCT(Padding, left, right, top, bottom)
};

// Where a block of children sits in the room it has.
enum class ChildAlignment : std::uint8_t {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};
DESCRIBE_ENUM(ChildAlignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

class LayoutGroup : public Component, public LayoutController, public LayoutSource {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::TopLeft;
  bool reverseArrangement = false;

  void SetChildren() override;
  void MarkDirty();

  DESCRIBE(LayoutGroup, Component, padding, childAlignment, reverseArrangement)

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override;

  // Places the children; the base class has gathered them and knows the rectangle.
  virtual void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) = 0;
  // The children that take part: active and not ignoring layout, in order (reversed when asked).
  std::vector<RectTransform*> LayoutChildren();
  // A child `inset` from the left (axis 0) or top (axis 1) edge of this rectangle, `extent` long.
  static void PlaceChild(RectTransform* child, int axis, float inset, float extent) {
    child->PlaceFromEdge(axis, inset, extent);
  }
  // 0, 0.5 or 1: how far along the spare room (from the left, or from the top) the block sits.
  float AlignmentOnAxis(int axis) const;
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlWidth = false, controlHeight = false;
  bool forceExpandWidth = false, forceExpandHeight = false;

  LayoutSizes GetLayoutSizes(float width) override;

  DESCRIBE(LinearLayoutGroup, LayoutGroup, spacing, controlWidth, controlHeight, forceExpandWidth, forceExpandHeight)

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) override;

 private:
  // Sizes of a child on one axis as this group uses them.
  struct AxisSizes {
    float min, preferred, flexible;
  };
  AxisSizes ChildSizes(RectTransform* child, int axis, float width);
  // The width a row gives a child, for the height it asks: what it prefers when the row sizes it, else its own.
  float WidthInRow(RectTransform* child);
  bool vertical_;
};

class HorizontalLayout : public LinearLayoutGroup {
 public:
  HorizontalLayout() : LinearLayoutGroup(false) {}
  DESCRIBE(HorizontalLayout, LinearLayoutGroup)
};

class VerticalLayout : public LinearLayoutGroup {
 public:
  VerticalLayout() : LinearLayoutGroup(true) {}
  DESCRIBE(VerticalLayout, LinearLayoutGroup)
};

enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };
DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Cells of one size, filled along rows from the top-left.
//
// With `maxRowHeight` above the cell's height, the rows grow together to fill the height of the grid's parent
// (a scroll view's viewport), up to that height: a few cells stand taller instead of leaving the room below them
// bare, and a grid with more rows than fit keeps `cellSize`.
//
// With `maxCellWidth` above the cell's width, cells that all stand in one row grow wider together to fill the
// grid's width, up to that width: a few cells fill their row instead of leaving its end bare.
class GridLayout : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  float maxRowHeight = 0;
  float maxCellWidth = 0;

  // Columns the grid uses for `count` children at a width.
  int Columns(int count, float width) const;
  // The height of each of `rows` rows.
  float RowHeight(int rows) const;
  // The width of each cell of `count` children in `columns` columns at a width.
  float CellWidth(int count, int columns, float width) const;
  LayoutSizes GetLayoutSizes(float width) override;

  DESCRIBE(GridLayout, LayoutGroup, cellSize, spacing, constraint, constraintCount, maxRowHeight, maxCellWidth)

 protected:
  void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) override;
};

enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };
DESCRIBE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own node to what its content prefers (a label's text, a group's children).
//
// A fitted size can have a largest: `maxWidth` or `maxHeight` (0: none), and with `parentMargin` at 0 or more
// no more than its parent's size less that margin at each end (a popup no taller than the screen's room). A
// node fitted no wider than a largest width asks its content how wide it would be at that width, so that a
// grid counts the columns it could have rather than those it has. Content bigger than the largest is the
// content's own affair: it scrolls (a ScrollArea that sizes to its content) or is cut back by its layout.
class ContentSizeFitter : public Component, public LayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  float maxWidth = 0, maxHeight = 0;
  float parentMargin = -1;

  // The largest size on an axis (0 width, 1 height), or 0 when it has none.
  float Largest(int axis);
  void SetOwnSize() override;

  DESCRIBE(ContentSizeFitter, Component, horizontalFit, verticalFit, maxWidth, maxHeight, parentMargin)

 protected:
  void OnEnable() override;
};

}  // namespace engine::ui
