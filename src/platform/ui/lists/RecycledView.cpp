/*
 * Runs the pool behind a recycled list. A derived view works out which slots are in sight and
 * passes them to ShowSlots, which parks the cells that dropped out, then reuses or makes cells for
 * new slots and has them show their items. References to cells can turn up empty, so they are
 * tested before use.
 */
#include "platform/ui/lists/RecycledView.h"

#include "platform/object/Failure.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

namespace engine::ui {

void RecycledCell::SetVisible(bool visible) {
  node().SetActive(visible);
}
bool RecycledCell::IsVisible() const {
  return GetNode() && node().ActiveSelf();
}

void RecycledView::SetItemCount(int count) {
  // Drops any list given to SetItems, so Item<T>() then throws std::bad_any_cast; cells must read
  // the caller's own data by index.
  items_.reset();
  count_ = std::max(0, count);
  Relayout(true);
}

std::vector<RecycledCell*> RecycledView::VisibleCells() const {
  std::vector<RecycledCell*> cells;
  for (const auto& [slot, cell] : slots_) {
    if (cell) cells.push_back(cell.Get());
  }
  return cells;
}

RecycledCell* RecycledView::CellFor(int index) const {
  for (const auto& [slot, cell] : slots_) {
    if (cell && cell->Index() == index) return cell.Get();
  }
  return nullptr;
}

RecycledCell* RecycledView::TakeCell() {
  // The last cell parked is reused first; empty references are popped and skipped on the way.
  while (!parked_.empty()) {
    Ref<RecycledCell> cell = parked_.back();
    parked_.pop_back();
    if (cell) return cell.Get();
  }
  Node* parent = CellParent();
  Node* made = nullptr;
  if (const std::string address = CellTemplate(); !address.empty()) {
    if (auto found = Template::Find(address)) made = found->InstantiateNamed(parent, nullptr, "Cell");
  } else if (Node* prototype = cellPrototype.Get()) {
    prototype->SetActive(false);
    made = Clone(prototype, parent, nullptr, "Cell").get();
  }
  if (!made) throw std::runtime_error(Path() + ": no cell template to make cells from");
  auto* cell = made->GetComponent<RecycledCell>();
  if (!cell) throw std::runtime_error(Path() + ": the cell template has no RecycledCell component");
  // Set before Initialize, so that hook can already reach View() and Context(). The index is still
  // -1 there, so Item() would throw.
  cell->view_ = this;
  made->SetActive(true);
  Guarded("cell set-up", cell, [cell] { cell->Initialize(); });
  return cell;
}

void RecycledView::Park(RecycledCell* cell) {
  cell->index_ = -1;
  Guarded("cell", cell, [cell] { cell->SetVisible(false); });
  parked_.push_back(cell);
}

void RecycledView::ShowSlots(const std::vector<std::pair<long, int>>& slotsAndItems, bool content) {
  std::map<long, Ref<RecycledCell>> next;
  // Cells whose slot stays keep it; the rest are parked before new ones are taken, so they can be reused.
  for (auto& [slot, cell] : slots_) {
    if (!cell) continue;
    bool kept = false;
    // Both slot and item must match: if slot 5 shows item 2 and is now to show item 3, its cell is
    // parked and can be taken again below.
    for (const auto& [wanted, item] : slotsAndItems) kept = kept || (wanted == slot && cell->index_ == item);
    if (kept) {
      next[slot] = cell;
    } else {
      Park(cell.Get());
    }
  }
  for (const auto& [slot, item] : slotsAndItems) {
    auto found = next.find(slot);
    if (found != next.end()) {
      // A kept cell already shows the right item, so plain scrolling leaves its content alone.
      if (content) {
        RecycledCell* cell = found->second.Get();
        Guarded("cell content", cell, [cell, item] { cell->UpdateContent(item); });
      }
      continue;
    }
    RecycledCell* cell = TakeCell();
    cell->index_ = item;
    Guarded("cell", cell, [cell] { cell->SetVisible(true); });
    Guarded("cell content", cell, [cell, item] { cell->UpdateContent(item); });
    next[slot] = cell;
  }
  slots_ = std::move(next);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::RecycledCell)
DEFINE_DESCRIPTION(engine::ui::RecycledView)
