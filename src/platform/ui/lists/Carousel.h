// A snapping carousel of recycled cells. Each cell is placed by a normalized position across the view (0 at
// the start, 1 at the end); the selected item rests at `restPosition` (0.5: the middle), exactly. The player
// drags it; on release it snaps to the nearest item (a fast flick goes further). Every scroll, a snap, a tap's
// scroll-to or a jump, reports its destination to `selectionChanged` at its START, synchronously, also when it
// is the item already selected. When it comes to rest, `scrollCompleted` follows.
//
//   carousel->selectionChanged.Add(this, [this](int index) { ShowDetails(index); });
//   carousel->SetItems(stages);
//   carousel->ScrollTo(3, 0.35f, Ease::OutCubic);
//
// With `loop` the items wrap around; with `autoAdvance` it moves on by itself every `advanceSeconds` while
// nobody touches it. A drag never clicks a cell.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledView.h"

namespace engine::ui {

class Carousel : public RecycledView,
                 public DragPressHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  bool vertical = false;
  float cellInterval = 0.2f;  // the share of the view between two neighbouring items
  float restPosition = 0.5f;  // where the selected item rests
  bool loop = false;
  bool draggable = true;
  bool snap = true;
  float snapDuration = 0.3f;
  Ease snapEase = Ease::OutCubic;
  bool inertia = true;
  bool autoAdvance = false;
  float advanceSeconds = 3;
  bool placeCells = true;    // moves each cell to its position (off: cells place themselves in UpdatePosition)
  bool onePerSwipe = false;  // a swipe, however long or fast, moves at most one item on

  Event<float> positionChanged;  // the scroll position, in items
  Event<int> selectionChanged;   // the destination of a scroll, at its start
  Event<> scrollCompleted;
  Event<> dragBegan, dragEnded;

  // The scroll position in items: item i is at rest when it equals i.
  float Position() const { return position_; }
  int SelectedIndex() const { return selected_; }
  bool Scrolling() const { return animating_; }
  bool Dragging() const { return dragging_; }
  void ScrollTo(int index, float duration, Ease ease = Ease::OutCubic);
  void JumpTo(int index) { ScrollTo(index, 0); }
  // Where a cell's item sits across the view now (0..1 when visible).
  float CellPosition(RecycledCell* cell) const;

  void OnDragPress(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  DESCRIBE(Carousel, RecycledView, vertical, cellInterval, restPosition, loop, draggable, snap, snapDuration, snapEase,
           inertia, autoAdvance, advanceSeconds, placeCells, onePerSwipe)

 protected:
  void LateUpdate() override;
  void Relayout(bool content) override;
  Node* CellParent() override { return GetNode(); }

 private:
  void SetPosition(float position);
  int Wrap(long slot) const;
  float ViewLength();
  float PointerAlong(const PointerEvent& event);
  void Finish();

  float position_ = 0;
  int selected_ = -1;
  bool dragging_ = false;
  float dragStartPointer_ = 0, dragStartPosition_ = 0, previous_ = 0, velocity_ = 0;
  long dragStartItem_ = 0;
  bool animating_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0, duration_ = 0;
  Ease ease_ = Ease::OutCubic;
  float idle_ = 0;
};

}  // namespace engine::ui
