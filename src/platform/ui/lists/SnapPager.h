// A horizontal pager that snaps to whole pages: the children of `content` stand side by side, each as wide as
// the pager, and the player drags between them; on release it settles on the nearest page (a flick turns one
// further). Next, previous and a jump move it too. Every move reports its destination page to
// `selectionChanged` at its start.
//
//   pager->selectionChanged.Add(this, [this](int page) { ShowPage(page); });
//   pager->UpdateLayout();  // after adding or removing pages
//   pager->NextScreen();
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace engine::ui {

class SnapPager : public Component,
                  public DragPressHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  Ref<Node> content;  // none: the pager's own node holds the pages
  float snapDuration = 0.3f;
  Ease snapEase = Ease::OutCubic;
  float flickSpeed = 1.5f;  // pages a second that turn a page however short the drag

  Event<int> selectionChanged;  // the page a move goes to, at its start

  int PageCount();
  int CurrentPage() const { return page_; }
  // The scroll position in pages: page i is at rest when it equals i.
  float Position() const { return position_; }
  bool Moving() const { return animating_ || dragging_; }
  void NextScreen() { GoToScreen(page_ + 1); }
  void PreviousScreen() { GoToScreen(page_ - 1); }
  void GoToScreen(int page, bool animate = true);
  // Places every page again (after pages were added, removed or the pager resized) and rests on the current one.
  void UpdateLayout();

  void OnDragPress(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  DESCRIBE(SnapPager, Component, content, snapDuration, snapEase, flickSpeed)

 protected:
  void LateUpdate() override;

 private:
  Node* Pages();
  float PageWidth();
  float PointerX(const PointerEvent& event);
  void PlacePages(float shift);
  void SetPosition(float position);

  int page_ = 0;
  float position_ = 0;
  bool dragging_ = false;
  float dragStartPointer_ = 0, dragStartPosition_ = 0, previous_ = 0, velocity_ = 0;
  bool animating_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0;
};

}  // namespace engine::ui
