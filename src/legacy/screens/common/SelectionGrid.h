// What the first-generation pages' item grids share (the gear page's, the inventory's, the shop's): a grid of
// recycled cells of which one is the selected, its cell-click action kept in the grid's context, and the
// highlight a cell shows while it is pressed.
#pragma once

#include <functional>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledList.h"

namespace engine::ui {
class Image;
}

namespace legacy {

// `GridContext` has `SelectedIndex` (-1: none) and `OnCellClicked` (the cell's index and the cell).
template <class GridContext, class Cell>
class SelectionGrid : public engine::ui::RecycledList {
 public:
  void UpdateSpacing(int value) {
    spacing = {static_cast<float>(value), static_cast<float>(value)};
    RefreshCells();
  }
  // Redraws the cells only when the selection changes.
  void UpdateSelection(int index) {
    auto& context = Context<GridContext>();
    if (index == context.SelectedIndex) return;
    context.SelectedIndex = index;
    RefreshCells();
  }
  void OnCellClicked(std::function<void(int, Cell*)> callback) {
    Context<GridContext>().OnCellClicked = std::move(callback);
  }
  void ScrollTo(int index, float duration, engine::Ease easing) {
    UpdateSelection(index);
    RecycledList::ScrollTo(index, duration, easing, 0);
  }
  void JumpTo(int index) {
    UpdateSelection(index);
    RecycledList::JumpTo(index, 0);
  }
  void RefreshGridView() { RefreshCells(); }
  std::vector<Cell*> Cells() const {
    std::vector<Cell*> cells;
    for (engine::ui::RecycledCell* cell : VisibleCells()) {
      if (auto* shown = dynamic_cast<Cell*>(cell)) cells.push_back(shown);
    }
    return cells;
  }
};

// A cell's highlight: shown at full size while the cell is pressed, shrunk away when it is released.
class CellPressHighlight : public engine::Component,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler {
 public:
  engine::Ref<engine::ui::Image> _selectedImg;
  bool ignorePointerDown = false;
  bool ignorePointerUp = false;

  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(CellPressHighlight, engine::Component, _selectedImg, ignorePointerDown, ignorePointerUp)
};

}  // namespace legacy
