/*
 * Runs the strip of queued soul-skill casts, from entry to exchange, withdrawal and exit.
 * AddSkillEvent takes a pooled slot, places it among its siblings and in the parallel lists
 * skillEventList and selfEventQ, then asks the layout to space the shown slots. Pointer handlers
 * on slots and the cancel zone link a dragged slot to what lies under it, and the release turns
 * that link into SwapSlot or CancelSkillEvent. An ended event slides its slot out, after which the
 * slot hides and calls OnSlotRemove. Lists and counts start over only when no queued slot is
 * shown, so a slot must be inactive before that call.
 */
#include "battle/screen/queue/SkillEventQueueControl.h"

#include <algorithm>
#include <cmath>

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace {
using engine::ui::RectTransform;

// The strip shows only when the battle asks for it.
bool QueueShown() {
  BattleManager* director = BattleManager::instance();
  return director && director->showSoulSkillQueue;
}

// Shared by a slot's slide and fade, the first slot's scaling and the cancel picture's fade.
constexpr float kSlideSeconds = 0.5f;
constexpr float kReturnSeconds = 0.3f;
// Slot moves and the strip's resize use the same time, so both end together.
constexpr float kLayoutSeconds = 0.1f;
constexpr float kFirstScale = 1.2f;

// Clears the handle as well, so a later test of it tells whether a tween was started since.
void Kill(engine::TweenHandle& tween) {
  if (tween) tween->Kill();
  tween.reset();
}

// Compares identity, not content, and gives -1 when the item is absent; callers must test for that
// before indexing.
template <class T>
int IndexOf(const std::vector<engine::Ref<T>>& list, const T* item) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].Is(item)) return static_cast<int>(i);
  }
  return -1;
}

// The item is a plain Object pointer, so T is deduced from the list alone and a pointer to a
// derived class needs no cast.
template <class T>
void EraseItem(std::vector<engine::Ref<T>>& list, const engine::Object* item) {
  std::erase_if(list, [item](const engine::Ref<T>& entry) { return entry.Is(item); });
}

template <class T>
void EraseItem(std::vector<engine::Pin<T>>& list, const T* item) {
  std::erase_if(list, [item](const engine::Pin<T>& entry) { return entry.get() == item; });
}

// A drag may name a node deep inside a slot, so the search climbs from that node through its
// parents until one carries a slot control; null means something else is being dragged.
SkillEventSlotControl* SlotOf(const engine::Ref<engine::Node>& node) {
  for (engine::Node* at = node.Get(); at; at = at->Parent()) {
    if (auto* slot = at->GetComponent<SkillEventSlotControl>()) return slot;
  }
  return nullptr;
}
}  // namespace

// ---- layout --------------------------------------------------------------------------------------------------

std::vector<RectTransform*> SkillEventQueueLayout::ActiveSlots() {
  // The order is the sibling order under this node, which is why the queue sets sibling indices
  // before it asks for a layout. Inactive slots take no room.
  std::vector<RectTransform*> slots;
  for (const auto& child : node().Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) slots.push_back(rect);
  }
  return slots;
}

// Anchors and pivot at the group's alignment point.
void SkillEventQueueLayout::Align(RectTransform* child) const {
  const int at = static_cast<int>(childAlignment);
  engine::Vector2 point{0, 0};
  // The value reads as a 3 by 3 grid: the remainder picks the column, the quotient the row. For 5
  // that is x = 0.5 * 2 = 1 and y = 1 - 0.5 * 1 = 0.5. A value outside 0 to 8 leaves the point at
  // (0, 0).
  if (at >= 0 && at <= 8) point = {0.5f * static_cast<float>(at % 3), 1 - 0.5f * static_cast<float>(at / 3)};
  child->SetAnchors(point, point);
  child->SetPivot(point);
}

// With no keys the motion is linear. The clamp keeps an overshooting curve from carrying a slot
// past its target or the strip past its new size.
float SkillEventQueueLayout::Curved(float t) const {
  const float shaped = lerpPosCurve.keys.empty() ? t : lerpPosCurve.Evaluate(t);
  return std::clamp(shaped, 0.0f, 1.0f);
}

// Measures the shown slots and moves them only when the total differs from curPos, the length of
// the last layout. A change of order alone keeps the total, so SwapSlot has to call
// RenewSlotPosition itself.
void SkillEventQueueLayout::CalculateLayoutInputVertical() {
  const std::vector<RectTransform*> slots = ActiveSlots();
  const bool vertical = layoutType == LayoutType::Vertical;
  if (slots.empty()) {
    if (curPos > 0) {
      curPos = 0;
      RenewSize(0);
    }
    return;
  }
  cellDir = direction == Direction::TopDir || direction == Direction::RightDir ? 1 : -1;
  // One leading gap, then each slot's size plus a gap: with space 8, no padding and two slots 100
  // wide, 8 + 108 + 108 = 224. The trailing padding is left out of curPos and added only to the
  // size given to RenewSize.
  float length = vertical ? space.y + padding.top : space.x + padding.left;
  for (RectTransform* slot : slots) {
    Align(slot);
    const float along = vertical ? slot->Size().y : slot->Size().x;
    if (along > 0) length += along + (vertical ? space.y : space.x);
  }
  if (length == curPos) return;
  // Must come before RenewSize, because RenewSlotPosition kills the running resize and would stop
  // the new one.
  RenewSlotPosition(true);
  curPos = length;
  RenewSize(length + (vertical ? padding.bottom : padding.right));
}

void SkillEventQueueLayout::RenewSlotPosition(bool anime) {
  const std::vector<RectTransform*> slots = ActiveSlots();
  // Moves from an earlier layout would go on writing old targets over the new ones, so all are
  // stopped first.
  for (auto& move : _moves) Kill(move);
  _moves.clear();
  Kill(_resize);
  const bool vertical = layoutType == LayoutType::Vertical;
  // p is the running position along the axis. Horizontally with space 8, no padding, cellDir 1 and
  // slots 100 wide, the slots land at 8, 116 and 224. The larger scale of a first slot is not
  // added to p.
  float p = vertical ? space.y + padding.top * static_cast<float>(cellDir) : space.x + padding.left;
  for (size_t i = 0; i < slots.size(); ++i) {
    RectTransform* slot = slots[i];
    engine::Node& child = slot->node();
    const float scale = i == 0 && ScaleFristChild ? kFirstScale : 1;
    // The tolerance avoids starting a tween for a slot that already has its scale.
    if (std::abs(child.localScale.x - scale) > 1e-4f)
      _moves.push_back(
          engine::Tweens::Scale(&child, engine::Vector3(scale), kSlideSeconds)->SetEase(engine::Ease::OutExpo));
    const engine::Vector2 target = vertical ? engine::Vector2{0, p} : engine::Vector2{p, 0};
    const engine::Vector2 size = slot->Size();
    // A slot without extent on either axis is put in place at once and does not advance p, so the
    // next slot gets the same position.
    if (std::abs(size.x) < 1e-3f || std::abs(size.y) < 1e-3f) {
      slot->SetAnchoredPosition(target);
      continue;
    }
    if (anime) {
      engine::Ref<RectTransform> moved(slot);
      const engine::Vector2 from = slot->AnchoredPosition();
      _moves.push_back(engine::Tweens::To(this, 0.0f, 1.0f, kLayoutSeconds, [this, moved, from, target](float t) {
        // At the end the exact target is used instead of the curve, so a curve that does not
        // finish at 1 still leaves the slot in its place. The reference is tested because the slot
        // may be gone before the tween ends.
        if (moved) moved->SetAnchoredPosition(t >= 1 ? target : from + (target - from) * Curved(t));
      }));
    } else {
      slot->SetAnchoredPosition(target);
    }
    p += vertical ? (size.y + space.y) * static_cast<float>(cellDir) : size.x + space.x * static_cast<float>(cellDir);
  }
}

engine::ui::LayoutSizes SkillEventQueueLayout::GetLayoutSizes(float) {
  auto* rect = GetComponent<RectTransform>();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{0, 0};
  return {size, size, {0, 0}};
}

// Animates only the layout's own axis, starting from the present size, so a resize that interrupts
// another continues from where that one stood.
void SkillEventQueueLayout::RenewSize(float newSize) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  Kill(_resize);
  const int axis = layoutType == LayoutType::Vertical ? 1 : 0;
  const float from = axis ? rect->Size().y : rect->Size().x;
  engine::Ref<RectTransform> sized(rect);
  _resize = engine::Tweens::To(this, 0.0f, 1.0f, kLayoutSeconds, [this, sized, axis, from, newSize](float t) {
    if (sized) sized->SetSizeOnAxis(axis, t >= 1 ? newSize : from + (newSize - from) * Curved(t));
  });
}

// ---- slot ----------------------------------------------------------------------------------------------------

void SkillEventSlotControl::SlotCellSetup(SkillEventQueueControl* queue) {
  queueCtrl = queue;
  rect = GetComponent<RectTransform>();
  if (slotRect && !canvasGroup) canvasGroup = slotRect->GetComponent<engine::ui::CanvasGroup>();
  node().SetActive(false);
}

// A slot without an event or caster counts as not own, so the player cannot press it.
bool SkillEventSlotControl::IsOwn() const {
  CharacterActiveSkillEvent* event = skillEvent.Get();
  CharacterUnitBase* caster = event ? event->owner() : nullptr;
  return caster && caster->IsSelfTeam();
}

// A slot whose cast was already launched (or withdrawn) is only a picture: it takes part in no exchange.
bool SkillEventSlotControl::IsQueued() const {
  return queueCtrl && skillEvent && IndexOf(queueCtrl->skillEventList, skillEvent.Get()) >= 0;
}

void SkillEventSlotControl::StopAnimations() {
  Kill(_move);
  Kill(_fade);
}

// Without a visual it leaves _move empty, so a caller that wants to attach a completion must test
// the handle first, as OnPointerUp does.
void SkillEventSlotControl::MoveVisual(engine::Vector2 to, float seconds, bool snap) {
  Kill(_move);
  if (!slotRect) return;
  engine::Ref<RectTransform> visual = slotRect;
  _move = engine::Tweens::To(this, visual->AnchoredPosition(), to, seconds, [visual](engine::Vector2 at) {
            if (visual) visual->SetAnchoredPosition(at);
          })->SetEase(engine::Ease::OutExpo);
  if (snap) _move->SetSnapping(true);
}

void SkillEventSlotControl::Fade(float to, float seconds, std::function<void()> done) {
  Kill(_fade);
  if (!canvasGroup) {
    // With nothing to fade the completion runs at once, inside this call. Callers must therefore
    // be ready for their state to change before Fade returns.
    if (done) done();
    return;
  }
  engine::Ref<engine::ui::CanvasGroup> group = canvasGroup;
  _fade = engine::Tweens::To(this, group->alpha, to, seconds, [group](float alpha) {
    if (group) group->alpha = alpha;
  });
  if (done) _fade->OnComplete(std::move(done));
}

void SkillEventSlotControl::EnableSkillEventSlot(CharacterActiveSkillEvent* event) {
  // block is true by default, so a new slot refuses input until SetActiveSlotInput(true) reaches
  // it.
  enableInput = !block;
  skillEvent = event;
  activeSkill = event ? event->activeSkill() : nullptr;
  if (event) {
    engine::Ref<SkillEventSlotControl> self(this);
    // A nonzero _callback marks the slot as still attached to its event; DropSlot and
    // CancelSkillEvent rely on that.
    _callback = event->AddCallback([self](CharacterActiveSkillEvent*) {
      if (self) self->DisableSlot();
    });
  }
  // The slot may come from the pool with tweens of its last use, which would overwrite the start
  // position and alpha set below.
  StopAnimations();
  if (canvasGroup) canvasGroup->alpha = 0;
  if (slotRect) {
    slotRect->SetAnchoredPosition(disablePos);
    slotRect->node().localScale = engine::Vector3(1);
  }
  CharacterUnitBase* caster = event ? event->owner() : nullptr;
  (void)ShowSlot(caster ? caster->FormattedID() : std::string());
}

// The caster's head icon is awaited before the slot slides in; no icon hides the picture.
engine::Task<> SkillEventSlotControl::ShowSlot(std::string casterId) {
  // The id is taken by value because the coroutine may be suspended here, after the caller's
  // string has gone.
  std::optional<engine::Sprite> head;
  AssetManager* assets = AssetManager::Instance();
  if (assets && !casterId.empty()) head = co_await assets->GetCharacterHeadIconSprite(casterId, "0");
  if (icon) {
    if (head && *head) icon->SetSprite(*head);
    icon->node().SetActive(head && *head);
  }
  // Holds off input, through inputable(), until the fade ends.
  animating = true;
  if (QueueShown()) node().SetActive(true);
  MoveVisual({0, 0}, kSlideSeconds, false);
  Fade(1, kSlideSeconds, [this] { animating = false; });
}

// Reached from the event's own callback or from DropSlot. The slot stays active while it slides,
// so OnSlotRemove still counts it as shown; CancelSkillEvent hides it at the end.
void SkillEventSlotControl::DisableSlot() {
  // Cleared first, so a DropSlot during the slide does nothing and CancelSkillEvent does not try
  // to remove the callback again.
  _callback = 0;
  animating = true;
  // Started before the fade: without a canvas group Fade completes at once, and CancelSkillEvent
  // then kills this move and recentres the visual.
  MoveVisual(disablePos, kSlideSeconds, false);
  Fade(0, kSlideSeconds, [this] {
    animating = false;
    CancelSkillEvent();
  });
}

void SkillEventSlotControl::DropSlot() {
  if (!_callback) return;  // already sliding out
  // Detached before the slide, so the event cannot start DisableSlot a second time.
  if (skillEvent) skillEvent->RemoveCallback(_callback);
  DisableSlot();
}

// Resets the drag, exchange and callback state so the slot can be reused. skillEvent itself stays
// set, which is why IsQueued looks the event up in the queue's list instead of testing the
// pointer.
void SkillEventSlotControl::CancelSkillEvent() {
  isCancel = false;
  Kill(_move);
  if (slotRect) slotRect->SetAnchoredPosition({0, 0});
  if (queueCtrl) queueCtrl->RenewSlotViewLayout();
  if (_callback && skillEvent) skillEvent->RemoveCallback(_callback);
  _callback = 0;
  isSwap = false;
  swapTarget = nullptr;
  swapSlot = nullptr;
  _pressed = _dragged = false;
  if (canvasGroup) canvasGroup->blocksPointer = true;
  // Must precede OnSlotRemove, which looks for active nodes; otherwise the last slot would count
  // as shown and the queue would not start over.
  node().SetActive(false);
  if (queueCtrl) queueCtrl->OnSlotRemove();
}

void SkillEventSlotControl::OnPointerDown(engine::ui::PointerEvent& event) {
  if (!IsOwn() || !inputable() || !IsQueued()) return;
  event.pressed = GetNode();
  _pressed = true;
  _dragged = false;
  if (queueCtrl && queueCtrl->skillEventSlotCancel) queueCtrl->skillEventSlotCancel->SetImageActive(true);
  // Stored before any drag moves the visual, since a hovered slot later shows itself at this
  // place.
  if (slotRect) slotPosition = slotRect->node().WorldPosition();
}

void SkillEventSlotControl::OnDrag(engine::ui::PointerEvent& event) {
  if (!IsOwn() || !_pressed) return;
  // The cast may be launched or input closed during a drag. Clearing the event's drag fields ends
  // it, so other slots and the zone no longer see a dragged slot.
  if (!inputable() || !IsQueued()) {
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  _dragged = true;
  // A running slide would pull the visual away from the pointer.
  StopAnimations();
  // The dragged visual lets the pointer through, so that the slot or zone under it hears the pointer.
  if (canvasGroup) canvasGroup->blocksPointer = false;
  if (!rect || !slotRect) return;
  if (auto local = rect->ScreenToLocal(event.position)) slotRect->SetAnchoredPosition(*local);
}

// A dragged own slot over this one: this one shows where the dragged one would go.
void SkillEventSlotControl::OnPointerEnter(engine::ui::PointerEvent& event) {
  SkillEventSlotControl* dragged = event.dragging ? SlotOf(event.dragged) : nullptr;
  if (!dragged || dragged == this || !dragged->_pressed || !IsQueued() || !dragged->IsQueued()) return;
  // The link is kept on both sides: swapSlot here lets the exit recognise its partner, while
  // isSwap and swapTarget on the dragged slot tell its release what to do.
  swapSlot = dragged;
  if (slotRect) slotRect->node().SetWorldPosition(dragged->slotPosition);
  dragged->isSwap = true;
  dragged->swapTarget = this;
}

void SkillEventSlotControl::OnPointerExit(engine::ui::PointerEvent& event) {
  SkillEventSlotControl* dragged = event.dragging ? SlotOf(event.dragged) : nullptr;
  // Only the slot that made this link may undo it, so leaving some other slot does not clear a
  // newer target.
  if (!dragged || !swapSlot.Is(dragged)) return;
  swapSlot = nullptr;
  if (slotRect) slotRect->SetAnchoredPosition({0, 0});
  dragged->isSwap = false;
  dragged->swapTarget = nullptr;
}

// Settles a press in this order: an exchange if a target is linked, nothing for a press without a
// drag, withdrawal if over the cancel zone, and otherwise a slide back to the slot's place.
void SkillEventSlotControl::OnPointerUp(engine::ui::PointerEvent&) {
  if (!IsOwn() || !_pressed || !enableInput || animating) return;
  _pressed = false;
  if (canvasGroup) canvasGroup->blocksPointer = true;
  CancekSkillEventSlot* zone = queueCtrl ? queueCtrl->skillEventSlotCancel.Get() : nullptr;
  if (isSwap && swapTarget) {
    SkillEventSlotControl* other = swapTarget.Get();
    if (queueCtrl) queueCtrl->SwapSlot(this, other);
    if (slotRect) slotRect->SetAnchoredPosition({0, 0});
    if (other->slotRect) other->slotRect->SetAnchoredPosition({0, 0});
    other->swapSlot = nullptr;
    isSwap = false;
    swapTarget = nullptr;
    if (zone) zone->SetImageActive(false);
    return;
  }
  if (!_dragged) {
    if (zone) zone->SetImageActive(false);
    return;
  }
  _dragged = false;
  // Keeps the slot from being pressed again while it slides back; the completion below opens input
  // again.
  enableInput = false;
  if (isCancel) {
    // The event goes first: through the zone it has the queue take the cast out of its lists while
    // the slot still holds its event and skill. Only then does the slot reset and hide itself.
    OnCancelSkillEventSlot.Raise(this);
    CancelSkillEvent();
    return;
  }
  MoveVisual({0, 0}, kReturnSeconds, true);
  if (_move) {
    _move->OnComplete([this] { enableInput = true; });
  } else {
    enableInput = true;
  }
  if (zone) zone->SetImageActive(false);
}

// ---- cancel zone ---------------------------------------------------------------------------------------------

void CancekSkillEventSlot::SetImageActive(bool active) {
  // Finishes the earlier fade instead of dropping it, so the new one starts from that fade's end
  // value.
  if (_fade) _fade->Complete();
  _fade.reset();
  if (!cancelImg) return;
  engine::Ref<engine::ui::Graphic> image = cancelImg;
  _fade = engine::Tweens::To(this, image->color.a, active ? 1.0f : 0.0f, kSlideSeconds, [image](float alpha) {
    if (image) image->color.a = alpha;
  });
}

void CancekSkillEventSlot::OnPointerEnter(engine::ui::PointerEvent& event) {
  SkillEventSlotControl* dragged = event.dragging ? SlotOf(event.dragged) : nullptr;
  if (!dragged || !dragged->IsOwn()) return;
  // The zone listens to one slot at a time, so it leaves the previous one before taking another.
  if (canceSlot && !canceSlot.Is(dragged)) canceSlot->OnCancelSkillEventSlot.RemoveOwner(this);
  canceSlot = dragged;
  dragged->isCancel = true;
  // Removing before adding keeps a single subscription when the same slot enters again; two would
  // withdraw the cast twice.
  dragged->OnCancelSkillEventSlot.RemoveOwner(this);
  dragged->OnCancelSkillEventSlot.Add(this, [this](SkillEventSlotControl* slot) { OnSlotCancelled(slot); });
  SetImageActive(true);
}

void CancekSkillEventSlot::OnPointerExit(engine::ui::PointerEvent& event) {
  SkillEventSlotControl* dragged = event.dragging ? SlotOf(event.dragged) : nullptr;
  if (!dragged || !canceSlot.Is(dragged)) return;
  // Leaving the zone withdraws the intent, so a release elsewhere slides the slot back instead of
  // cancelling.
  dragged->isCancel = false;
  dragged->OnCancelSkillEventSlot.RemoveOwner(this);
}

void CancekSkillEventSlot::OnSlotCancelled(SkillEventSlotControl* slot) {
  if (cancelSkillEvent) cancelSkillEvent(slot);
  if (slot) slot->OnCancelSkillEventSlot.RemoveOwner(this);
  canceSlot = nullptr;
  SetImageActive(false);
}

// ---- queue ---------------------------------------------------------------------------------------------------

void SkillEventQueueControl::SkillEventQueueSetup() {
  if (slotView && !slotViewLayout) slotViewLayout = slotView->GetComponent<SkillEventQueueLayout>();
  if (skillEventSlotCancel) {
    engine::Ref<SkillEventQueueControl> self(this);
    skillEventSlotCancel->cancelSkillEvent = [self](SkillEventSlotControl* slot) {
      if (self) self->CancelSkillEvent(slot);
    };
  }
  // The flag lets setup run again without joining twice, and a setup made before the bus exists
  // can be repeated later.
  if (!_registered && BattleBus()) {
    JoinBattleBus(static_cast<IMoveToNextWave*>(this));
    _registered = true;
  }
}

void SkillEventQueueControl::OnDestroy() {
  if (_registered) LeaveBattleBus(static_cast<IMoveToNextWave*>(this));
}

// The k-th opponent cast sits just before the k-th own cast, or just after it when the own caster is faster.
int SkillEventQueueControl::InsertHandle(CharacterActiveSkillEvent* skillEvent) const {
  // The number of opponent casts so far is the new one's rank. With own casts at indices 0 and 1
  // and no opponent yet, k is 0: the first opponent gets index 0, or 1 if the own caster is
  // faster. With no own cast of that rank it goes to the end.
  const int k = oppsiteTeamCount;
  if (k < selfTeamCount && k < static_cast<int>(selfSlots.size()) && selfSlots[static_cast<size_t>(k)]) {
    SkillEventSlotControl* own = selfSlots[static_cast<size_t>(k)].Get();
    const int at = own->node().SiblingIndex();
    CharacterActiveSkillEvent* ownEvent = own->skillEvent.Get();
    CharacterUnitBase* ownCaster = ownEvent ? ownEvent->owner() : nullptr;
    CharacterUnitBase* caster = skillEvent->owner();
    const bool ownFaster = ownCaster && caster && ownCaster->rngSpeed() > caster->rngSpeed();
    return at + (ownFaster ? 1 : 0);
  }
  return static_cast<int>(skillEventList.size());
}

// Slots are pooled: the first inactive one is reused and a new one is made only when all are
// shown. Either way the slot is returned inactive.
SkillEventSlotControl* SkillEventQueueControl::TakeSlot() {
  std::erase_if(slotObj, [](const auto& slot) { return !slot; });
  for (const auto& slot : slotObj) {
    if (!slot->node().ActiveSelf()) return slot.Get();
  }
  auto found = engine::Template::Find(slotTemple);
  if (!found || !slotView) throw std::runtime_error("the skill queue has no slot template " + slotTemple);
  engine::Node* made = found->Instantiate(slotView.Get());
  made->SetActive(QueueShown());
  made->localScale = engine::Vector3(1);
  auto* slot = made->GetComponent<SkillEventSlotControl>();
  if (!slot) throw std::runtime_error("the slot template " + slotTemple + " has no SkillEventSlotControl");
  slot->SlotCellSetup(this);
  slotObj.emplace_back(slot);
  return slot;
}

void SkillEventQueueControl::AddSkillEvent(CharacterActiveSkillEvent* skillEvent) {
  if (!skillEvent) return;
  CharacterUnitBase* caster = skillEvent->owner();
  QvActiveSkill* skill = skillEvent->activeSkill();
  engine::Log::Info("[Flow] Added skill event to queue : " + (caster ? caster->characterBattleId : std::string()) +
                    " - " + (skill ? skill->SkillID() : std::string()));
  const bool own = caster && caster->IsSelfTeam();
  // An own cast enters at the number of own casts counted so far: with one counted the next gets
  // index 1, and what stood there moves back. A cast without a caster is handled as an opponent's.
  int index = own ? selfTeamCount : oppsiteTeamCount;
  if (skillEventList.empty() && queueAnimator) {
    // Clears a Hide still pending from the last time the strip emptied, so it does not follow the
    // Show.
    queueAnimator->ResetTrigger("Hide");
    if (QueueShown()) queueAnimator->SetTrigger("Show");
  }
  if (IndexOf(skillEventList, skillEvent) >= 0) return;
  if (!own) index = InsertHandle(skillEvent);
  SkillEventSlotControl* slot = TakeSlot();
  if (own) {
    selfSlots.emplace_back(slot);
    ++selfTeamCount;
  } else {
    ++oppsiteTeamCount;
  }
  // The layout goes by sibling order, so the slot takes its place before RenewSlotViewLayout runs.
  slot->node().SetSiblingIndex(index);
  slot->EnableSkillEventSlot(skillEvent);
  if (index < static_cast<int>(skillEventList.size())) {
    // The slot list is clamped separately because the two lists can differ in length: a fallen
    // unit's event leaves skillEventList at once, while its slot stays in selfEventQ.
    selfEventQ.insert(selfEventQ.begin() + std::min<size_t>(index, selfEventQ.size()), engine::Ref(slot));
    skillEventList.insert(skillEventList.begin() + index, engine::Ref(skillEvent));
  } else {
    selfEventQ.emplace_back(slot);
    skillEventList.emplace_back(skillEvent);
  }
  RenewSlotViewLayout();
}

void SkillEventQueueControl::SetActiveSlotInput(bool active) {
  for (const auto& slot : selfEventQ) {
    if (slot) slot->enableInput = active;
  }
}

// Both casts are found by identity; a slot whose cast is no longer queued takes part in no exchange.
void SkillEventQueueControl::SwapSlot(SkillEventSlotControl* a, SkillEventSlotControl* b) {
  if (!a || !b || a == b || !a->skillEvent || !b->skillEvent) return;
  // Each list is searched on its own, since the same cast may stand at different indices in the
  // two. Nothing is changed unless all four are found.
  const int eventA = IndexOf(skillEventList, a->skillEvent.Get());
  const int eventB = IndexOf(skillEventList, b->skillEvent.Get());
  const int slotA = IndexOf(selfEventQ, a);
  const int slotB = IndexOf(selfEventQ, b);
  if (eventA < 0 || eventB < 0 || slotA < 0 || slotB < 0) return;
  std::swap(skillEventList[static_cast<size_t>(eventA)], skillEventList[static_cast<size_t>(eventB)]);
  std::swap(selfEventQ[static_cast<size_t>(slotA)], selfEventQ[static_cast<size_t>(slotB)]);
  const int ownA = IndexOf(selfSlots, a);
  const int ownB = IndexOf(selfSlots, b);
  // Keeps own casts in rank order for InsertHandle. When only one of the two is own, selfSlots
  // stays as it was.
  if (ownA >= 0 && ownB >= 0) std::swap(selfSlots[static_cast<size_t>(ownA)], selfSlots[static_cast<size_t>(ownB)]);
  for (size_t i = 0; i < selfEventQ.size(); ++i) {
    if (selfEventQ[i]) selfEventQ[i]->node().SetSiblingIndex(static_cast<int>(i));
  }
  if (slotViewLayout) slotViewLayout->RenewSlotPosition(false);
}

// The withdrawn cast frees its caster's soul: it leaves the caster's prepared casts and both wait lists too,
// or later soul and rage casts would wait behind it.
void SkillEventQueueControl::CancelSkillEvent(SkillEventSlotControl* slot) {
  if (!slot) return;
  CharacterActiveSkillEvent* event = slot->skillEvent.Get();
  QvActiveSkill* skill = slot->activeSkill.Get();
  if (CharacterUnitBase* caster = event ? event->owner() : nullptr) {
    caster->SetPreActiveSoulSkill(false, skill);
    EraseItem(caster->preActiveSoulSkills, skill);
    if (TeamController* side = caster->team()) EraseItem(side->soulSkillQueue, event);
  }
  if (BattleManager* director = BattleManager::instance()) EraseItem(director->soulSkillWaitingToExecuteList, event);
  // The count goes down only if the slot was still listed, so it keeps step with selfSlots.
  if (IndexOf(selfSlots, slot) >= 0) {
    EraseItem(selfSlots, slot);
    --selfTeamCount;
  }
  EraseItem(selfEventQ, slot);
  if (event) EraseItem(skillEventList, event);
  OnSlotRemove();
}

// Counts and lists are kept until the whole strip is empty. After three own casts of which one was
// launched, selfTeamCount is still 3, so the next own cast ranks behind them.
void SkillEventQueueControl::OnSlotRemove() {
  const bool anyShown = std::any_of(selfEventQ.begin(), selfEventQ.end(),
                                    [](const auto& slot) { return slot && slot->node().ActiveSelf(); });
  if (anyShown) return;
  selfTeamCount = 0;
  oppsiteTeamCount = 0;
  skillEventList.clear();
  selfSlots.clear();
  selfEventQ.clear();
  if (QueueShown() && queueAnimator) queueAnimator->SetTrigger("Hide");
}

void SkillEventQueueControl::RenewSlotViewLayout() {
  if (slotViewLayout) slotViewLayout->CalculateLayoutInputVertical();
}

void SkillEventQueueControl::CancelAll() {
  // Walks the pool rather than selfEventQ, because OnSlotRemove clears selfEventQ as soon as the
  // last shown slot hides.
  for (const auto& slot : std::vector(slotObj)) {
    if (slot) slot->CancelSkillEvent();
  }
}

void SkillEventQueueControl::OnMoveToNextWave() {
  CancelAll();
}

void SkillEventQueueControl::OnEndGame() {
  CancelAll();
}

// The battle drops a fallen unit's waiting casts without ending them, so their slots would stay for the rest
// of the wave. A cast already running ends by itself and takes its slot with it.
void SkillEventQueueControl::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  // Walks a copy: without a canvas group DropSlot finishes at once and may reach OnSlotRemove,
  // which clears selfEventQ during the loop.
  for (const auto& slot : std::vector(selfEventQ)) {
    if (!slot || !slot->node().ActiveSelf()) continue;
    CharacterActiveSkillEvent* event = slot->skillEvent.Get();
    if (!event || event->state != CharacterEvent::State::Idle || !event->ownerRef().Is(deadUnit)) continue;
    // Taken out before the slide, so IsQueued is false and the leaving slot can no longer be
    // dragged or exchanged.
    EraseItem(skillEventList, event);
    if (IndexOf(selfSlots, slot.Get()) >= 0) {
      EraseItem(selfSlots, slot.Get());
      --selfTeamCount;
    }
    slot->DropSlot();
  }
}

// ---- group ---------------------------------------------------------------------------------------------------

void SkillEventSlotGroup::Enable(CharacterActiveSkillEvent* event) {
  if (skillEventSlot) skillEventSlot->EnableSkillEventSlot(event);
}

void SkillEventSlotGroup::MoveToFront(bool reset) {
  if (!skillEventSlot) return;
  skillEventSlot->node().SetSiblingIndex(0);
  // The slot changes place first, since the layout reads the sibling order. With reset the slots
  // jump to their places, otherwise they move there.
  if (queueLayout) queueLayout->RenewSlotPosition(!reset);
}

bool SkillEventSlotGroup::IsEmptySlot() const {
  // True while the held slot exists and its node is active; with no slot held it is false.
  return skillEventSlot && skillEventSlot->node().ActiveSelf();
}

DEFINE_DESCRIPTION(SkillEventQueueLayout)
DEFINE_DESCRIPTION(SkillEventSlotControl)
DEFINE_DESCRIPTION(CancekSkillEventSlot)
DEFINE_DESCRIPTION(SkillEventQueueControl)
DEFINE_DESCRIPTION(SkillEventSlotGroup)
