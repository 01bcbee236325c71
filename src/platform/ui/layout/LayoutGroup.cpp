/*
 * Measures and places the children of a node in a row, a column or a grid, and fits a node's own
 * size to its content. GetLayoutSizes reports what a group needs, and SetChildren passes the
 * children to Arrange, which places them; both work on the list from LayoutChildren. Axis 0 is x
 * and axis 1 is y, with positions counted from the left and the top. Widths are settled before
 * heights throughout, because the height of wrapped content depends on its width.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"

namespace engine::ui {

void LayoutGroup::MarkDirty() {
  if (GetNode()) RectOf(GetNode())->MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
  MarkDirty();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() {
  std::vector<RectTransform*> children;
  for (size_t i = 0; i < node().ChildCount(); ++i) {
    Node* child = node().Child(i);
    if (TakesPartInLayout(child)) children.push_back(RectOf(child));
  }
  // Reversing here gives measuring and placing the same order.
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // The alignment is read as a cell of a 3 by 3 grid numbered row by row: 5 gives 2 * 0.5 = 1
  // across (the right end) and 1 * 0.5 = 0.5 down (the middle). The division by 3 must stay a
  // whole-number one.
  const int index = static_cast<int>(childAlignment);
  return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

void LayoutGroup::SetChildren() {
  const std::vector<RectTransform*> children = LayoutChildren();
  // Arrange relies on having at least one child: the grid divides by a column count that would be
  // 0 without any.
  if (children.empty()) return;
  Arrange(children, RectOf(GetNode())->Rect());
}

LinearLayoutGroup::AxisSizes LinearLayoutGroup::ChildSizes(RectTransform* child, int axis, float width) {
  const bool control = axis == 0 ? controlWidth : controlHeight;
  const bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
  if (!control) {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it is never cut back. It can still claim a share of the spare room for its slot.
    const float size = child->Size()[axis];
    return {size, size, expand ? 1.0f : 0.0f};
  }
  const LayoutSizes sizes = LayoutSizesOf(child->GetNode(), width);
  float flexible = sizes.flexible[axis];
  if (expand) flexible = std::max(flexible, 1.0f);
  return {sizes.min[axis], sizes.preferred[axis], flexible};
}

LayoutSizes LinearLayoutGroup::GetLayoutSizes(float width) {
  const int main = vertical_ ? 1 : 0;
  LayoutSizes total;
  const std::vector<RectTransform*> children = LayoutChildren();
  const float childWidth = width > 0 ? width - padding.Horizontal() : 0;
  for (RectTransform* child : children) {
    for (int axis = 0; axis < 2; ++axis) {
      // In a row each child's height is asked at its own width, not at the row's; a child that prefers more
      // than the row's room is cut back to it, and its height is asked there.
      float across = childWidth;
      if (!vertical_ && axis == 1) {
        across = WidthInRow(child);
        // In a row 300 wide with 20 of padding, a child that prefers 400 has its height asked at
        // 280.
        if (childWidth > 0 && across > childWidth) across = childWidth;
      }
      const AxisSizes sizes = ChildSizes(child, axis, across > 0 ? across : child->Size().x);
      // Along the group the children add up; across it the largest one decides.
      if (axis == main) {
        total.min[axis] += sizes.min;
        total.preferred[axis] += sizes.preferred;
        total.flexible[axis] += sizes.flexible;
      } else {
        total.min[axis] = std::max(total.min[axis], sizes.min);
        total.preferred[axis] = std::max(total.preferred[axis], sizes.preferred);
        total.flexible[axis] = std::max(total.flexible[axis], sizes.flexible);
      }
    }
  }
  // The empty case is kept apart because size() - 1 is unsigned and would wrap round to a huge
  // number.
  const float gaps = children.empty() ? 0 : spacing * float(children.size() - 1);
  total.min[main] += gaps;
  total.preferred[main] += gaps;
  const Vector2 pad(padding.Horizontal(), padding.Vertical());
  total.min += pad;
  total.preferred += pad;
  return total;
}

void LinearLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  const float padStart[2] = {padding.left, padding.top};
  const Vector2 room(rect.size.x - padding.Horizontal(), rect.size.y - padding.Vertical());

  // Across: each child on its own, aligned in the room. Widths first, so that wrapped text knows its width: a
  // column sets them here, a row along its length below and its heights after that.
  const bool controlCross = cross == 0 ? controlWidth : controlHeight;
  const bool expandCross = cross == 0 ? forceExpandWidth : forceExpandHeight;
  const auto placeAcross = [&] {
    for (RectTransform* child : children) {
      // In a row this reads the width that the loop along the row has just set, which is why a row
      // calls this last.
      const AxisSizes sizes = ChildSizes(child, cross, vertical_ ? room.x : child->Size().x);
      float extent = sizes.preferred;
      if (controlCross && (expandCross || sizes.flexible > 0)) extent = room[cross];
      // A child larger than the room gets a negative remainder here: 140 in a room of 100,
      // centred, starts 20 before the padding's edge.
      const float inset = padStart[cross] + (room[cross] - extent) * AlignmentOnAxis(cross);
      PlaceChild(child, cross, inset, extent);
    }
  };
  if (vertical_) placeAcross();

  // Along: preferred sizes, then the spare room shared by flexibility (or sizes cut back towards their minimum).
  std::vector<AxisSizes> sizes;
  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  for (RectTransform* child : children) {
    // In a column the child's width has already been set by placeAcross, so wrapped content
    // reports its height at the right width.
    sizes.push_back(ChildSizes(child, main, child->Size().x));
    totalMin += sizes.back().min;
    totalPreferred += sizes.back().preferred;
    totalFlexible += sizes.back().flexible;
  }
  const float gaps = spacing * float(children.size() - 1);
  const bool controlMain = main == 0 ? controlWidth : controlHeight;
  const float spare = room[main] - gaps - totalPreferred;
  float shrink = 0;  // 0 keeps preferred sizes, 1 goes down to minimums
  if (controlMain && spare < 0 && totalPreferred > totalMin) {
    // Two children with minimum 50 and preferred 100, spacing 10 and room 160 are 50 short. They
    // can give up 100 in all, so shrink is 0.5 and each gets 75, which with the gap fills 160.
    shrink = std::clamp(-spare / (totalPreferred - totalMin), 0.0f, 1.0f);
  }
  // With 60 to spare and flexibilities 1 and 2, the share is 20 and the slots grow by 20 and 40.
  // Without any flexibility the spare room stays free and the alignment uses it below.
  const float share = spare > 0 && totalFlexible > 0 ? spare / totalFlexible : 0;
  float used = gaps;
  std::vector<float> slots, extents;
  for (const AxisSizes& s : sizes) {
    const float extent = s.preferred + (s.min - s.preferred) * shrink;
    const float slot = extent + s.flexible * share;
    slots.push_back(slot);
    // The slot grows either way, but only a controlled child is stretched to fill it.
    extents.push_back(controlMain ? slot : extent);
    used += slot;
  }
  // When the children overflow, the remainder is held at 0, so they start at the leading padding
  // whatever the alignment.
  float position = padStart[main] + std::max(0.0f, room[main] - used) * AlignmentOnAxis(main);
  for (size_t i = 0; i < children.size(); ++i) {
    // A child that is not sized sits in its slot by the alignment.
    const float offset = (slots[i] - extents[i]) * AlignmentOnAxis(main);
    PlaceChild(children[i], main, position + offset, extents[i]);
    position += slots[i] + spacing;
  }
  if (!vertical_) placeAcross();
}

float LinearLayoutGroup::WidthInRow(RectTransform* child) {
  // Passing 0 asks for the preferred width with no given width to fit into.
  return controlWidth ? LayoutSizesOf(child->GetNode(), 0).preferred.x : child->Size().x;
}

int GridLayout::Columns(int count, float width) const {
  if (count <= 0) return 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount: {
      const int rows = std::max(1, constraintCount);
      // Rounds up so that the children fit in the fixed rows: 7 children in 3 rows need (7 + 2) /
      // 3 = 3 columns.
      return std::max(1, (count + rows - 1) / rows);
    }
    case GridConstraint::Flexible:
      break;
  }
  // One extra spacing is added because n columns have only n - 1 gaps. Cells of 100 with spacing
  // 10 in 320 give 330 / 110 = 3 columns; the small term below keeps an exact fit from being
  // rounded down to 2.
  const float room = width - padding.Horizontal() + spacing.x;
  const float step = cellSize.x + spacing.x;
  return std::max(1, step > 0 ? int(std::floor(room / step + 1e-4f)) : 1);
}

float GridLayout::RowHeight(int rows) const {
  Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
  // Rows stretch only when the maximum exceeds the cell height, which also keeps the bounds of the
  // clamp in order. The room comes from the parent's height, as the height this grid reports is
  // itself made from its rows.
  if (rows <= 0 || maxRowHeight <= cellSize.y || !parent) return cellSize.y;
  const float room = RectOf(parent)->Size().y - padding.Vertical() - float(rows - 1) * spacing.y;
  return std::clamp(room / float(rows), cellSize.y, maxRowHeight);
}

float GridLayout::CellWidth(int count, int columns, float width) const {
  // Cells widen only while all children fit in one row. Two cells of 100 with spacing 20 in 320,
  // with a maximum of 200, become (320 - 20) / 2 = 150 wide.
  if (maxCellWidth <= cellSize.x || count <= 0 || count > columns) return cellSize.x;
  const float room = width - padding.Horizontal() - float(count - 1) * spacing.x;
  return std::clamp(room / float(count), cellSize.x, maxCellWidth);
}

LayoutSizes GridLayout::GetLayoutSizes(float width) {
  const int count = int(LayoutChildren().size());
  const float own = width > 0 ? width : RectOf(GetNode())->Size().x;
  // Capped at the count so that unused columns add no width; an empty grid still counts one
  // column, which keeps the division below valid.
  const int columns = std::min(Columns(count, own), std::max(count, 1));
  const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
  const float cellWidth = CellWidth(count, columns, own);
  LayoutSizes sizes;
  sizes.preferred.x = padding.Horizontal() + columns * cellWidth + std::max(0, columns - 1) * spacing.x;
  sizes.preferred.y = padding.Vertical() + rows * RowHeight(rows) + std::max(0, rows - 1) * spacing.y;
  // The least width is a single cell, but the least height is the one for the columns worked out
  // above.
  sizes.min = {padding.Horizontal() + cellSize.x, sizes.preferred.y};
  return sizes;
}

void GridLayout::Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) {
  const int count = int(children.size());
  const int columns = std::min(Columns(count, rect.size.x), count);
  const int rows = (count + columns - 1) / columns;
  const float rowHeight = RowHeight(rows);
  const float cellWidth = CellWidth(count, columns, rect.size.x);
  // The grid is aligned as one block, so a short last row starts at the block's left edge and is
  // not centred by itself.
  const Vector2 block(columns * cellWidth + (columns - 1) * spacing.x, rows * rowHeight + (rows - 1) * spacing.y);
  const float left = padding.left + (rect.size.x - padding.Horizontal() - block.x) * AlignmentOnAxis(0);
  const float top = padding.top + (rect.size.y - padding.Vertical() - block.y) * AlignmentOnAxis(1);
  for (int i = 0; i < count; ++i) {
    const int column = i % columns, row = i / columns;
    PlaceChild(children[i], 0, left + column * (cellWidth + spacing.x), cellWidth);
    PlaceChild(children[i], 1, top + row * (rowHeight + spacing.y), rowHeight);
  }
}

void ContentSizeFitter::OnEnable() {
  RectOf(GetNode())->MarkLayoutDirty();
}

float ContentSizeFitter::Largest(int axis) {
  float largest = axis == 0 ? maxWidth : maxHeight;
  Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
  if (parentMargin >= 0 && parent) {
    // The margin is taken off both sides: a parent of 500 with margin 20 leaves 460, and a maximum
    // of 400 would still win. A negative margin leaves the parent out.
    const float room = std::max(0.0f, RectOf(parent)->Size()[axis] - 2 * parentMargin);
    largest = largest > 0 ? std::min(largest, room) : room;
  }
  return std::max(0.0f, largest);
}

void ContentSizeFitter::SetOwnSize() {
  RectTransform* rect = RectOf(GetNode());
  const auto bounded = [this](int axis, float size) {
    // A limit of 0 means unbounded.
    const float largest = Largest(axis);
    return largest > 0 ? std::min(size, largest) : size;
  };
  // Width goes first, because the height below is asked at the width set here.
  if (horizontalFit != FitMode::Unconstrained) {
    const LayoutSizes sizes = LayoutSizesOf(GetNode(), Largest(0));
    rect->SetSizeOnAxis(0, bounded(0, horizontalFit == FitMode::MinSize ? sizes.min.x : sizes.preferred.x));
  }
  if (verticalFit != FitMode::Unconstrained) {
    const LayoutSizes sizes = LayoutSizesOf(GetNode(), rect->Size().x);
    rect->SetSizeOnAxis(1, bounded(1, verticalFit == FitMode::MinSize ? sizes.min.y : sizes.preferred.y));
  }
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Padding)
DEFINE_DESCRIPTION(engine::ui::LayoutGroup)
DEFINE_DESCRIPTION(engine::ui::LinearLayoutGroup)
DEFINE_DESCRIPTION(engine::ui::HorizontalLayout)
DEFINE_DESCRIPTION(engine::ui::VerticalLayout)
DEFINE_DESCRIPTION(engine::ui::GridLayout)
DEFINE_DESCRIPTION(engine::ui::ContentSizeFitter)
