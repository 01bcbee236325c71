// The first generation's quantity picker: an item icon showing how many of it are chosen out of how many
// there are, with plus and minus buttons; held for a second it opens the quantity popup (view 17), whose
// slider picks the number and whose confirm hands it back to the icon.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace legacy {

// Reports the pointer events of a touch area to whoever set it up.
class DetectPointerObject : public engine::Component,
                            public engine::ui::PointerEnterHandler,
                            public engine::ui::PointerExitHandler,
                            public engine::ui::PointerDownHandler,
                            public engine::ui::PointerUpHandler {
 public:
  using Callback = std::function<void(DetectPointerObject*)>;
  Callback onPointerEnter, onPointerExit, onPointerDown, onPointerUp;

  void Setup(Callback enter, Callback exit, Callback down, Callback up);
  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(DetectPointerObject, engine::Component)
};

class ItemQuantityIcon : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::ui::Image> bgImg, iconImg;
  engine::Ref<engine::ui::Label> quantityText;
  engine::Ref<ButtonEx> IncreaseButton, reduceButton;
  // The ground's picture at quantity 0 and at 1 or more.
  std::string normalBgSprite, selectBgSprite;
  std::vector<engine::Ref<DetectPointerObject>> detectPointerObjects;

 private:
  int32_t _quantity = 0;

 public:
  bool showQuantityPopup = false;
  Action onQuantityUpdate;
  int32_t quantityMax = 0;
  // -1: as many as quantityMax.
  int32_t amountMax = -1;
  int32_t oldQuantity = 0;
  bool pointerDown = false;
  float pointerDownTime = 0;
  float holdTime = 1;
  bool disabledReduceButton = true;
  bool disabledIncreaseButton = false;

  void Setup(const std::string& iconName, int32_t quantityMax, Action onQuantityUpdate);
  void Setup(const std::string& iconName, int32_t quantityMax, int32_t amountMax, Action onQuantityUpdate);
  // -1 stands for quantityMax; the quantity is clamped only at its next change.
  void SetAmountMax(int32_t value);
  int32_t AmountMax() const { return std::min(amountMax, quantityMax); }
  int32_t quantity() const { return _quantity; }
  // Clamps, shows the buttons and the ground for the new number; without the callback.
  void SetQuantityValue(int32_t value);
  // The same, and the callback when the number changed.
  void SetQuantity(int32_t value);
  void IncreaseQuantity();
  void ReduceQuantity();

  DESCRIBE(ItemQuantityIcon, engine::Component, bgImg, iconImg, quantityText, IncreaseButton, reduceButton,
           normalBgSprite, selectBgSprite, detectPointerObjects, showQuantityPopup, quantityMax, amountMax, holdTime,
           disabledReduceButton, disabledIncreaseButton)
  OPERATIONS(ItemQuantityIcon, IncreaseQuantity, ReduceQuantity)

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnTouchDown(DetectPointerObject*);
  void OnTouchUp(DetectPointerObject*);
};

// View 17: the opening icon's number on a slider, confirmed back into the icon or cancelled.
class ItemQuantity_PopupView : public View {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<ItemQuantityIcon> refIcon, icon;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<ButtonEx> cancelButton, confirmButton;

  void Setup(ViewData obj = {}) override;
  // Bound to the slider's value change in the view's template.
  void OnQuantityUpdateBySlider();
  void OnQuantityUpdate();
  void ConfirmOnClick();
  void CancelOnClick();
  // The animator's "FadeIn" forwards; closing plays it backwards and closes the top popup once it has run.
  void FadeIn();
  void Close();

  DESCRIBE(ItemQuantity_PopupView, View, animator, icon, slider, cancelButton, confirmButton)
  OPERATIONS(ItemQuantity_PopupView, OnQuantityUpdateBySlider, ConfirmOnClick, CancelOnClick)
  VIEW_INFO(ItemQuantity_PopupView, ViewIdentifier::ItemQuantity_PopupView, "ItemQuantity_PopupView")
};

}  // namespace legacy
