// A scrolling list or grid of recycled cells, over a ScrollArea on the same node whose content holds the
// cells. Cells are `cellSize` big, `spacing` apart inside `padding`; a grid puts `perLine` cells on each line
// (0: as many as the content's width holds, so the count is right even while the view is parked off screen).
// A vertical list's cells with a width of 0 span the content's width. The lines stand at `acrossAlignment` of
// the room across that their cells leave (0: the start, 0.5: the middle), so that a grid narrower than its view,
// or a few items on a single line, can stand in the middle rather than leave a bare end.
//
//   list->ScrollTo(12, 0.3f, Ease::OutCubic, 0.5f);  // glide item 12 to the middle of the view
//   list->JumpTo(0, 0);                              // item 0 at the top, at once
#pragma once

#include "platform/object/Event.h"
#include "platform/tween/Ease.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/lists/RecycledView.h"

namespace engine::ui {

class ScrollArea;

class RecycledList : public RecycledView {
 public:
  bool horizontalList = false;
  Vector2 cellSize{0, 100};
  Vector2 spacing{0, 0};
  Padding padding;
  int perLine = 1;
  float acrossAlignment = 0;

  // Cells on one line, and lines in all.
  int PerLine();
  int LineCount();
  // Scrolls so that the item lies at `alignment` of the view (0 start, 0.5 middle, 1 end).
  void ScrollTo(int index, float duration, Ease ease = Ease::OutCubic, float alignment = 0);
  void JumpTo(int index, float alignment = 0);
  bool Scrolling() const { return animating_; }
  // How far the content is scrolled from its start, in units.
  float ScrollOffset();
  void SetScrollOffset(float offset);
  ScrollArea* Scroll();

  DESCRIBE(RecycledList, RecycledView, horizontalList, cellSize, spacing, padding, perLine, acrossAlignment)

 protected:
  void Awake() override;
  void LateUpdate() override;
  void Relayout(bool content) override;
  Node* CellParent() override;

 private:
  int Axis() const { return horizontalList ? 0 : 1; }
  float ContentLength();
  float ViewLength();
  float OffsetFor(int index, float alignment);
  void FitContent();

  bool listening_ = false;
  bool animating_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0, duration_ = 0;
  Ease ease_ = Ease::OutCubic;
};

}  // namespace engine::ui
