// Lists with recycled cells as the screens use them: one item record, two contexts shared by a view and its
// cells, the snapping selector `QvCellScrollView` (a carousel), the list `QvCellScrollRect` (a scrolling list),
// a basic cell, and two small scroll helpers. Cells of the screens derive from `engine::ui::RecycledCell` and
// read their item as `Item<ScrollCellData>()`.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/ui/lists/Carousel.h"
#include "platform/ui/lists/RecycledList.h"
#include "platform/ui/widgets/ScrollArea.h"

namespace engine::ui {
class Button;
}

class ScrollCellData {
 public:
  explicit ScrollCellData(std::vector<std::any> list) : obj_(std::move(list)) {}
  explicit ScrollCellData(std::any one) { obj_.reserve(6), obj_.push_back(std::move(one)); }
  const std::vector<std::any>& obj() const { return obj_; }

 private:
  std::vector<std::any> obj_;
};

struct CellScrollContext {
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;
};

struct CellRectContext {
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;
};

enum class Alignment { Upper = 0, Middle = 1, Lower = 2 };
DESCRIBE_ENUM(Alignment, Upper, Middle, Lower)

class QvCellScrollView : public engine::ui::Carousel {
 public:
  std::function<void(int)> OnSelectionChanged;
  bool disableSelectOnce = false;

  void UpdateData(std::vector<ScrollCellData> items) { SetItems(std::move(items)); }
  void SelectCell(int index);
  void SelectCell(int index, bool checkSelect);
  void UpdateSelection(int index);
  int currentSelectIndex() const { return currentSelectIndex_; }
  int cellSize() const { return ItemCount(); }
  CellScrollContext& ScrollContext() { return Context<CellScrollContext>(); }

  DESCRIBE(QvCellScrollView, engine::ui::Carousel)

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  int currentSelectIndex_ = 0;
};

class QvCellScrollRect : public engine::ui::RecycledList {
 public:
  void UpdateData(std::vector<ScrollCellData> items) { SetItems(std::move(items)); }
  void OnCellClicked(std::function<void(int)> callback) { RectContext().OnCellClicked = std::move(callback); }
  void ScrollTo(int index, float duration, engine::Ease easing, Alignment alignment);
  void JumpTo(int index, Alignment alignment);
  void UpdateSelection(int index);
  static float GetAlignment(Alignment alignment);
  float PaddingTop() const { return padding.top; }
  float PaddingBottom() const { return padding.bottom; }
  float Spacing() const { return spacing.y; }
  void SetSpacing(float value);
  int DataCount() const { return ItemCount(); }
  float CellSize() const { return cellSize.y; }
  CellRectContext& RectContext() { return Context<CellRectContext>(); }

  DESCRIBE(QvCellScrollRect, engine::ui::RecycledList)
};

// A cell that makes itself visible, raises the view's cell click with its index, and poses its animator's
// "scroll" state at its position across the view (held there: the pose changes only with the scroll). The
// animator is the one on the cell or below it, when the cell has one.
class QvCellScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Button> button;
  float currentPosition = 0;

  void Initialize() override { SetVisible(true); }
  void UpdateContent(int) override {}
  void UpdatePosition(float position) override;

  DESCRIBE(QvCellScrollCell, engine::ui::RecycledCell, button)

 protected:
  void Start() override;
  void OnEnable() override;
};

// A developer's check of a snapping list: fills it with the numbers 0 to `numOfCell` - 1 and selects the first.
// Only a component in a running scene does; elsewhere it says so in the log.
class QvCellScrollViewTemplateVerticalDebugger : public engine::Component {
 public:
  engine::Ref<QvCellScrollView> scrollView;
  int numOfCell = 10;
  void InitScroller();
  DESCRIBE(QvCellScrollViewTemplateVerticalDebugger, engine::Component, scrollView, numOfCell)
  OPERATIONS(QvCellScrollViewTemplateVerticalDebugger, InitScroller)
};

// Its cell: shown at once, with nothing to draw, posed by the "Scroll" state at its place in the list.
class QvCellScrollViewItemTemplateVerticalDebugger : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  void Initialize() override { SetVisible(true); }
  void UpdateContent(int) override {}
  void UpdatePosition(float position) override;
  DESCRIBE(QvCellScrollViewItemTemplateVerticalDebugger, engine::ui::RecycledCell, animator)
};

// Keeps a scrollbar's handle at its smallest whatever the content's length, starting from `value`.
class ScrollBarFix : public engine::Component {
 public:
  engine::Ref<engine::ui::Scrollbar> scrollBar;
  float value = 1;
  DESCRIBE(ScrollBarFix, engine::Component, scrollBar, value)

 protected:
  void Start() override;
  void Update() override;
};

// Sets the content's height for a number of cells: offset + (cell + space) * count.
class ScrollViewHandler : public engine::Component {
 public:
  float _scrollCellHeight = 0, _scrollCellHeightSpace = 0, _scrollCellHeightOffset = 0;
  engine::Ref<engine::Node> _scrollContentRect;
  void UpdateScrollHeight(int scrollCellCount);
  DESCRIBE(ScrollViewHandler, engine::Component, _scrollCellHeight, _scrollCellHeightSpace, _scrollCellHeightOffset,
           _scrollContentRect)
};

// Slides its node left by half the container's width, over and over: a looping strip of picture.
class ScrollingLoopImage : public engine::Component {
 public:
  engine::Ref<engine::Node> container;
  float loopDuration = 4;
  DESCRIBE(ScrollingLoopImage, engine::Component, container, loopDuration)

 protected:
  void Start() override;
};
