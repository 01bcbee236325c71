// The strip of queued skill casts: one portrait slot per queued soul-skill event, in cast order. An opponent's
// cast sits beside the own cast of the same rank, before it unless the own caster is faster. The player may
// drag an own slot onto another slot to exchange their places in the cast order, or onto the cancel zone to
// withdraw the cast; a slot slides out when its event has been cast, or when its caster falls before casting
// it (the battle drops a fallen unit's waiting casts). The strip's list is the cast order the director launches.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine::ui
class CharacterActiveSkillEvent;
class QvActiveSkill;
class SkillEventQueueControl;

// The strip's own layout: the active slots one after another along one axis, `space` apart, the first one
// larger when asked; slots move and the strip resizes over a tenth of a second along `lerpPosCurve`. It lays
// out when the queue asks (after each add and each removal), never in the interface's layout pass.
class SkillEventQueueLayout : public engine::ui::LayoutGroup {
 public:
  enum class LayoutType { Horizontal, Vertical };
  enum class Direction { TopDir, BottomDir, LeftDir, RightDir };
  DESCRIBE_NESTED_ENUM(LayoutType, Horizontal, Vertical)
  DESCRIBE_NESTED_ENUM(Direction, TopDir, BottomDir, LeftDir, RightDir)

  // Lays the strip out: aligns every slot, and when the strip's length changed moves the slots and resizes it.
  void CalculateLayoutInputVertical();
  void RenewLayout() { CalculateLayoutInputVertical(); }
  // Puts every active slot in its place, moving it over 0.1 s when `anime`, else at once.
  void RenewSlotPosition(bool anime);
  // The strip asks for the size it has given itself.
  engine::ui::LayoutSizes GetLayoutSizes(float width) override;

  bool ScaleFristChild = false;
  engine::Vector2 space{8, 8};
  engine::Vector2 offset{0, 0};
  engine::Curve lerpPosCurve;
  LayoutType layoutType = LayoutType::Horizontal;
  Direction direction = Direction::RightDir;
  float curPos = 0;
  int cellDir = 1;

  DESCRIBE(SkillEventQueueLayout, engine::ui::LayoutGroup, ScaleFristChild, space, offset, lerpPosCurve, layoutType,
           direction)

 protected:
  // The interface's layout pass leaves the strip alone: the queue lays it out itself.
  void Arrange(const std::vector<engine::ui::RectTransform*>&, const engine::ui::UiRect&) override {}

 private:
  std::vector<engine::ui::RectTransform*> ActiveSlots();
  void Align(engine::ui::RectTransform* child) const;
  void RenewSize(float newSize);
  float Curved(float t) const;
  std::vector<engine::TweenHandle> _moves;
  engine::TweenHandle _resize;
};

// One slot of the strip: the caster's head icon on a visual that slides in, follows a drag and slides out.
class SkillEventSlotControl : public engine::Component,
                              public engine::ui::PointerEnterHandler,
                              public engine::ui::PointerExitHandler,
                              public engine::ui::PointerDownHandler,
                              public engine::ui::PointerUpHandler,
                              public engine::ui::DragHandler {
 public:
  void SlotCellSetup(SkillEventQueueControl* queue);
  // Shows the slot for an event; it slides in over 0.5 s and takes input from the next round start.
  void EnableSkillEventSlot(CharacterActiveSkillEvent* event);
  // The event was cast: the slot slides out over 0.5 s and then leaves the strip.
  void DisableSlot();
  // The event will never be cast (its caster fell): the slot slides out as a cast one does.
  void DropSlot();
  // Takes the slot out of the strip at once.
  void CancelSkillEvent();

  bool inputable() const { return enableInput && !animating; }
  bool IsOwn() const;
  bool IsQueued() const;

  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  void OnDrag(engine::ui::PointerEvent& event) override;

  engine::Vector2 disablePos{150, 0};
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::RectTransform> slotRect;
  bool enableInput = true;
  bool isSwap = false;
  bool isCancel = false;
  engine::Curve animeCurve;
  // Where the visual stood in the world when the press began; a slot hovered by the drag shows it there.
  engine::Vector3 slotPosition{0, 0, 0};
  engine::Ref<SkillEventSlotControl> swapTarget;
  bool animating = false;
  engine::Ref<QvActiveSkill> activeSkill;
  engine::Ref<CharacterActiveSkillEvent> skillEvent;
  engine::Ref<SkillEventQueueControl> queueCtrl;
  engine::Ref<SkillEventSlotControl> swapSlot;
  // The slot's own rectangle: the plane a dragged visual follows the pointer on.
  engine::Ref<engine::ui::RectTransform> rect;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  // Raised when the slot is dropped on the cancel zone.
  engine::Event<SkillEventSlotControl*> OnCancelSkillEventSlot;
  bool block = true;

  DESCRIBE(SkillEventSlotControl, engine::Component, disablePos, icon, slotRect, enableInput, block)

 private:
  void StopAnimations();
  engine::Task<> ShowSlot(std::string casterId);
  void MoveVisual(engine::Vector2 to, float seconds, bool snap);
  void Fade(float to, float seconds, std::function<void()> done);
  uint64_t _callback = 0;
  bool _pressed = false;
  bool _dragged = false;
  engine::TweenHandle _move;
  engine::TweenHandle _fade;
};

// The zone a slot is dropped on to withdraw its cast; its picture shows while a drag may end there.
class CancekSkillEventSlot : public engine::Component,
                             public engine::ui::PointerEnterHandler,
                             public engine::ui::PointerExitHandler {
 public:
  void SetImageActive(bool active);
  void Dismiss() { SetImageActive(false); }
  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;

  engine::Ref<engine::ui::Graphic> cancelImg;
  engine::Ref<SkillEventSlotControl> canceSlot;
  std::function<void(SkillEventSlotControl*)> cancelSkillEvent;

  DESCRIBE(CancekSkillEventSlot, engine::Component, cancelImg)

 private:
  void OnSlotCancelled(SkillEventSlotControl* slot);
  engine::TweenHandle _fade;
};

class SkillEventQueueControl : public engine::Component,
                               public IMoveToNextWave,
                               public IEndGame,
                               public ICharacterDeath {
 public:
  // Binds the strip's parts and joins the battle bus.
  void SkillEventQueueSetup();
  // Queues a chosen cast's slot at its place in the cast order; an event already queued is ignored.
  void AddSkillEvent(CharacterActiveSkillEvent* skillEvent);
  void SetActiveSlotInput(bool active);
  // Exchanges two queued casts in the cast order.
  void SwapSlot(SkillEventSlotControl* a, SkillEventSlotControl* b);
  // Withdraws a slot's cast: it will not be cast, and its caster's soul is free again.
  void CancelSkillEvent(SkillEventSlotControl* slot);
  // When no queued slot is shown any more, the queue starts over.
  void OnSlotRemove();
  void RenewSlotViewLayout();

  void OnMoveToNextWave() override;
  void OnEndGame() override;
  // A fallen unit's casts that have not begun leave the cast order and slide out.
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;

  engine::Ref<engine::Node> slotView;
  engine::Ref<CancekSkillEventSlot> skillEventSlotCancel;
  engine::Ref<SkillEventQueueLayout> slotViewLayout;
  engine::Ref<engine::Animator> queueAnimator;
  std::string slotTemple = "battle/SkillEventSlot";
  std::vector<engine::Ref<CharacterActiveSkillEvent>> skillEventList;
  // Not read: the strip counts `skillEventList` itself.
  int skillEventListCount = 0;
  int selfTeamCount = 0;
  int oppsiteTeamCount = 0;
  std::vector<engine::Ref<SkillEventSlotControl>> selfSlots;
  std::vector<engine::Ref<SkillEventSlotControl>> slotObj;
  std::vector<engine::Ref<SkillEventSlotControl>> selfEventQ;

  DESCRIBE(SkillEventQueueControl, engine::Component, slotView, skillEventSlotCancel, queueAnimator, slotTemple)

 protected:
  void OnDestroy() override;

 private:
  int InsertHandle(CharacterActiveSkillEvent* skillEvent) const;
  SkillEventSlotControl* TakeSlot();
  void CancelAll();
  bool _registered = false;
};

// A holder of one slot, kept for strips built of groups; the queue does not use it.
class SkillEventSlotGroup : public engine::Component {
 public:
  void Setup(SkillEventQueueControl* queue) { queueCtrl = queue; }
  void Enable(CharacterActiveSkillEvent* event);
  void MoveToFront(bool reset);
  bool IsEmptySlot() const;
  bool IsEmptyGroup() const { return !IsEmptySlot(); }

  engine::Ref<SkillEventSlotControl> skillEventSlot;
  engine::Ref<SkillEventQueueLayout> queueLayout;
  engine::Ref<SkillEventQueueControl> queueCtrl;
  int groupIndex = 0;

  DESCRIBE(SkillEventSlotGroup, engine::Component, skillEventSlot, queueLayout, groupIndex)
};
