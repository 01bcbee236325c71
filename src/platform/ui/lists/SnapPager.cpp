/*
 * Lays pages side by side and slides them by a position counted in pages. A drag sets that
 * position directly, and its release picks a target for GoToScreen, which announces the page and
 * starts a glide that LateUpdate finishes. The current page changes when a move starts, while the
 * position follows later. With a content node only that node moves; without one, every page is
 * placed again at each step.
 */
#include "platform/ui/lists/SnapPager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

Node* SnapPager::Pages() {
  return content ? content.Get() : GetNode();
}

int SnapPager::PageCount() {
  int count = 0;
  Node* pages = Pages();
  // Destroyed children can still be in the child list; PlacePages skips them too, so page numbers
  // have no gaps.
  for (size_t i = 0; i < pages->ChildCount(); ++i) count += pages->Child(i)->IsDestroyed() ? 0 : 1;
  return count;
}

float SnapPager::PageWidth() {
  return RectOf(GetNode())->Size().x;
}

// Each page fills the pager, one width further right than the one before, all shifted left by `shift` pages.
void SnapPager::PlacePages(float shift) {
  const float width = PageWidth();
  Node* pages = Pages();
  int index = 0;
  for (size_t i = 0; i < pages->ChildCount(); ++i) {
    Node* page = pages->Child(i);
    if (page->IsDestroyed()) continue;
    RectTransform* rect = RectOf(page);
    // With a width of 400 and a shift of 1, pages 0, 1 and 2 stand at -400, 0 and 400.
    const float x = (float(index) - shift) * width;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({x, 0});
    rect->SetOffsetMax({x, 0});
    ++index;
  }
}

void SnapPager::UpdateLayout() {
  // Removed pages may leave the current page past the end; with no pages at all it becomes 0.
  page_ = std::clamp(page_, 0, std::max(0, PageCount() - 1));
  animating_ = false;
  PlacePages(content ? 0 : float(page_));
  SetPosition(float(page_));
}

void SnapPager::SetPosition(float position) {
  position_ = position;
  if (content) {
    RectTransform* rect = RectOf(content.Get());
    rect->SetAnchoredPosition({-position_ * PageWidth(), rect->AnchoredPosition().y});
  } else {
    // Without a content node the pages themselves move.
    PlacePages(position_);
  }
}

void SnapPager::GoToScreen(int page, bool animate) {
  const int count = PageCount();
  if (count <= 0) return;
  page_ = std::clamp(page, 0, count - 1);
  {
    // A listener may destroy the pager, and the lines after the event still use its members.
    Pin<Object> keep(this);
    selectionChanged.Raise(page_);
  }
  if (!animate || snapDuration <= 0) {
    animating_ = false;
    SetPosition(float(page_));
    return;
  }
  // Starts from wherever the pages are now, so a move asked for in mid-glide carries on without a
  // jump.
  from_ = position_;
  to_ = float(page_);
  elapsed_ = 0;
  animating_ = true;
}

float SnapPager::PointerX(const PointerEvent& event) {
  const auto local = RectOf(GetNode())->ScreenToLocal(event.position);
  // When the point cannot be converted, a drag reads as not having moved from its start.
  return local ? local->x : dragStartPointer_;
}

void SnapPager::OnDragPress(PointerEvent&) {}

void SnapPager::OnBeginDrag(PointerEvent& event) {
  if (event.button != PointerButton::Primary || PageCount() == 0) return;
  dragging_ = true;
  animating_ = false;
  velocity_ = 0;
  PointerEvent start = event;
  start.position = event.pressPosition;
  dragStartPointer_ = PointerX(start);
  dragStartPosition_ = previous_ = position_;
}

void SnapPager::OnDrag(PointerEvent& event) {
  if (!dragging_) return;
  const float width = PageWidth();
  if (width <= 0) return;
  // Dragging left raises the position: from page 1, 100 units left in a pager 400 wide gives 1.25.
  float position = dragStartPosition_ - (PointerX(event) - dragStartPointer_) / width;
  // Past either end it moves less and less.
  const float last = float(PageCount() - 1);
  // A pull of one whole page before the first shows as about 0.35 of a page, and no pull reaches a
  // full one.
  if (position < 0) position = -(1 - 1 / (-position * 0.55f + 1));
  if (position > last) position = last + (1 - 1 / ((position - last) * 0.55f + 1));
  SetPosition(position);
}

void SnapPager::OnEndDrag(PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  int target = int(std::lround(position_));
  // A quick flick turns the page in its direction even when it moved less than half a page.
  if (velocity_ > flickSpeed && float(target) <= position_) target = int(std::ceil(position_));
  if (velocity_ < -flickSpeed && float(target) >= position_) target = int(std::floor(position_));
  GoToScreen(target);
}

void SnapPager::LateUpdate() {
  const float dt = float(World::Main().RealDeltaTime());
  if (dragging_) {
    // Half old, half new each frame, so one uneven frame does not decide whether a release is a
    // flick.
    if (dt > 0) velocity_ = velocity_ * 0.5f + 0.5f * (position_ - previous_) / dt;
    previous_ = position_;
    return;
  }
  if (!animating_) return;
  elapsed_ += dt;
  const float t = std::min(1.0f, elapsed_ / snapDuration);
  // The last step uses the target itself, so the page rests on an exact whole number whatever the
  // ease returns.
  SetPosition(t >= 1 ? to_ : from_ + (to_ - from_) * EaseValue(snapEase, t));
  if (t >= 1) animating_ = false;
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::SnapPager)
