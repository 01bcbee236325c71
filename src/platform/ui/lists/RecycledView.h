// The base of lists whose cells are reused while scrolling: a flat list of items (any type), a context shared by
// the view and its cells, and a pool of cells made from a cell template. Only the cells that can be seen exist;
// a cell shows whatever item it is given next. Cells derive from RecycledCell and override its hooks:
//
//   class MazeLevelCell : public RecycledCell {
//     void UpdateContent(int index) override { const auto& level = Item<LevelRow>(); ... }
//   };
//   list->SetItems(std::vector<LevelRow>{...});   // UpdateContent, then UpdatePosition, on each visible cell
//   list->Context<PickerContext>().selected = 3;
//   list->RefreshCells();
//
// All of it works while the view is inactive (a screen fills its lists before it shows); scrolling that takes
// time waits until the view is active.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class RecycledView;

class RecycledCell : public Component {
 public:
  // The item this cell shows; -1 while it is parked.
  int Index() const { return index_; }
  RecycledView* View() const { return view_.Get(); }
  template <class T>
  const T& Item() const;
  template <class C>
  C& Context() const;

  // Once, when the cell is made.
  virtual void Initialize() {}
  // Shows item `index`.
  virtual void UpdateContent(int index) { (void)index; }
  // Where the cell is across the view along the scroll axis: 0 at the start (left or top), 1 at the end.
  virtual void UpdatePosition(float position) { (void)position; }
  // Parked cells are hidden; a cell may override how.
  virtual void SetVisible(bool visible);
  bool IsVisible() const;

  DESCRIBE(RecycledCell, Component)

 private:
  friend class RecycledView;
  int index_ = -1;
  Ref<RecycledView> view_;
};

class RecycledView : public Component {
 public:
  std::string cellTemplate;  // address of the cell template
  Ref<Node> cellPrototype;   // or a node of the view to copy (kept inactive)

  template <class T>
  void SetItems(std::vector<T> items) {
    items_ = std::move(items);
    count_ = int(std::any_cast<std::vector<T>&>(items_).size());
    Relayout(true);
  }
  // For data kept by the caller: only the number of items.
  void SetItemCount(int count);
  int ItemCount() const { return count_; }
  template <class T>
  const T& Item(int index) const {
    return std::any_cast<const std::vector<T>&>(items_).at(size_t(index));
  }
  // The shared context, made on first use.
  template <class C>
  C& Context() {
    if (!context_.has_value()) context_ = C{};
    return std::any_cast<C&>(context_);
  }

  // UpdateContent, then UpdatePosition, on each visible cell.
  void RefreshCells() { Relayout(true); }
  std::vector<RecycledCell*> VisibleCells() const;
  // The visible cell that shows an item, or null.
  RecycledCell* CellFor(int index) const;

  DESCRIBE(RecycledView, Component, cellTemplate, cellPrototype)

 protected:
  // The address cells are made from (a view may name its own template field); empty: `cellPrototype`.
  virtual std::string CellTemplate() const { return cellTemplate; }
  // Places the cells for the current scroll; with `content` every visible cell shows its item again.
  virtual void Relayout(bool content) = 0;
  virtual Node* CellParent() = 0;
  // Makes the set of visible cells the given slots (a slot is a place in the list; its item index is given),
  // new ones showing their items. Returns the cells by slot.
  void ShowSlots(const std::vector<std::pair<long, int>>& slotsAndItems, bool content);
  const std::map<long, Ref<RecycledCell>>& Slots() const { return slots_; }

 private:
  RecycledCell* TakeCell();
  void Park(RecycledCell* cell);

  std::any items_, context_;
  int count_ = 0;
  std::map<long, Ref<RecycledCell>> slots_;
  std::vector<Ref<RecycledCell>> parked_;
};

template <class T>
const T& RecycledCell::Item() const {
  return View()->Item<T>(index_);
}
template <class C>
C& RecycledCell::Context() const {
  return View()->Context<C>();
}

}  // namespace engine::ui
