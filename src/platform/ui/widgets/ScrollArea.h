// A viewport onto larger content that the player drags or wheels. The content is a child of the viewport (often
// sized by a fitter); the area moves it. Out of bounds it springs back (elastic) or stops (clamped); released
// while moving it glides and slows (inertia). The normalized position reads and writes where it stands: 0 at the
// left or bottom, 1 at the right or top. Scrollbars may be attached and detached at any time.
//
// With `sizeToContent` the area asks its parent's layout for its content's size: as much as the content prefers,
// down to nothing along an axis that scrolls, so that a window can be as tall as what it scrolls and scroll the
// rest once a size fitter's largest height stops it. The content is then the area's own child (no separate
// viewport), so that a change of the content lays the window out again.
//
//   list->changed.Add(this, [this](Vector2 at) { ... });
//   list->SetVerticalNormalizedPosition(1);  // back to the top
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/scene/Call.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

enum class ScrollMovement : std::uint8_t { Unrestricted, Elastic, Clamped };
DESCRIBE_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped)

class Scrollbar;

class ScrollArea : public Component,
                   public DragPressHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutSource,
                   public LayoutController {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the area's own rectangle
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  bool centreShortContent = false;  // content smaller than the view rests in its middle, not at its top or left
  float elasticity = 0.1f;          // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after a second
  float scrollSensitivity = 40;     // units per wheel step
  bool sizeToContent = false;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Call onValueChanged;
  Event<Vector2> changed;  // the normalized position

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }
  void StopMovement() { velocity_ = {0, 0}; }
  bool Dragging() const { return dragging_; }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);
  RectTransform* Viewport();
  // The content's rectangle and the viewport's, in the viewport's space.
  UiRect ContentBounds();
  UiRect ViewBounds();
  // Moves the content so that its place is `position` (its anchored position), and reports the change.
  void SetContentPosition(Vector2 position);

  void OnDragPress(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

  // Without `sizeToContent` the area asks for nothing and its layout does not follow its content.
  LayoutSizes GetLayoutSizes(float width) override;
  bool DependsOnChildren() const override { return sizeToContent; }

  DESCRIBE(ScrollArea, Component, content, viewport, horizontal, vertical, movement, centreShortContent, elasticity,
           inertia, decelerationRate, scrollSensitivity, sizeToContent, horizontalScrollbar, verticalScrollbar,
           onValueChanged)

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void SetNormalizedOnAxis(int axis, float value);
  // How far the content is out of bounds if it moved by `delta` (zero when inside).
  Vector2 OutOfBounds(Vector2 delta);
  void Changed();
  void UpdateScrollbars();
  Vector2 PointerInViewport(const PointerEvent& event);

  bool dragging_ = false;
  Vector2 pointerStart_{0, 0}, contentStart_{0, 0}, previousPosition_{0, 0};
  Vector2 velocity_{0, 0};
  Vector2 lastNormalized_{-1, -1};
  Vector2 barsContentSize_{-1, -1}, barsViewSize_{-1, -1};  // the sizes the scrollbars last showed
  ListenerId horizontalListener_ = 0, verticalListener_ = 0;
};

// A bar whose handle shows where a scroll area stands and how much of it shows; dragging it scrolls.
class Scrollbar : public Selectable, public DragHandler, public DragPressHandler {
 public:
  enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  DESCRIBE_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

  Ref<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  float value = 0;                // 0..1
  float size = 0.2f;              // the handle's share of the track
  bool hideWhenAllShown = false;  // the bar stands only while part of the content is out of view
  Event<float> changed;

  void SetValue(float newValue, bool notify = true);
  void SetSize(float newSize);
  void OnPointerDown(PointerEvent& event) override;
  void OnDragPress(PointerEvent&) override {}
  void OnDrag(PointerEvent& event) override;

  DESCRIBE(Scrollbar, Selectable, handleRect, direction, value, size, hideWhenAllShown)

 protected:
  void OnEnable() override;

 private:
  void ShowValue();
  void FollowPointer(const PointerEvent& event);
};

}  // namespace engine::ui
