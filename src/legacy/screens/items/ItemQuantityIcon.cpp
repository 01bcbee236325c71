/*
 * Lets the player pick a quantity on an item icon, by its plus and minus buttons or, after a long
 * press, in a popup with a slider. Changes from either go through SetQuantity, which clamps,
 * redraws and calls the owner's callback only when the number really changed. The popup edits an
 * icon of its own and writes the result back to the opener on confirm, so cancelling leaves the
 * opener untouched.
 */
#include "legacy/screens/items/ItemQuantityIcon.h"

#include "app/services/Timing.h"

#include <algorithm>
#include <cmath>

#include "app/saves/DeviceSaves.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Slider.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

// The item's icon by its icon name, from the first generation's item pictures.
std::optional<engine::Sprite> ItemIconSprite(const std::string& name) {
  if (!GameAssetManager::instance) return std::nullopt;
  return GameAssetManager::instance->GetItemIconSpriteByName(name);
}

// Hides by zero scale and leaves the node active.
void SetShown(engine::Component* part, bool shown) {
  if (part) part->GetNode()->localScale = shown ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
}

}  // namespace

void DetectPointerObject::Setup(Callback enter, Callback exit, Callback down, Callback up) {
  onPointerEnter = std::move(enter);
  onPointerExit = std::move(exit);
  onPointerDown = std::move(down);
  onPointerUp = std::move(up);
}

void DetectPointerObject::OnPointerEnter(engine::ui::PointerEvent&) {
  if (onPointerEnter) onPointerEnter(this);
}
void DetectPointerObject::OnPointerExit(engine::ui::PointerEvent&) {
  if (onPointerExit) onPointerExit(this);
}
void DetectPointerObject::OnPointerDown(engine::ui::PointerEvent&) {
  if (onPointerDown) onPointerDown(this);
}
void DetectPointerObject::OnPointerUp(engine::ui::PointerEvent&) {
  if (onPointerUp) onPointerUp(this);
}

void ItemQuantityIcon::Start() {
  if (IncreaseButton) IncreaseButton->Setup([this] { IncreaseQuantity(); });
  if (reduceButton) reduceButton->Setup([this] { ReduceQuantity(); });
  for (const auto& area : detectPointerObjects) {
    if (!area) continue;
    // Only press and release are handled; sliding off the area does not by itself end the hold.
    area->Setup(
        {}, {}, [this](DetectPointerObject* touched) { OnTouchDown(touched); },
        [this](DetectPointerObject* touched) { OnTouchUp(touched); });
  }
}

void ItemQuantityIcon::Setup(const std::string& iconName, int32_t max, Action onUpdate) {
  const auto sprite = ItemIconSprite(iconName);
  if (iconImg) {
    iconImg->SetSprite(sprite.value_or(engine::Sprite{}));
    // Without a sprite the image node is switched off rather than left showing an empty picture.
    iconImg->GetNode()->SetActive(sprite.has_value());
  }
  quantityMax = max;
  onQuantityUpdate = std::move(onUpdate);
  // -1 stands for no separate limit and takes the maximum. Any other value is kept, which the
  // overload below relies on when it sets amountMax first.
  if (amountMax == -1) amountMax = quantityMax;
  // Resets the count without calling the new callback.
  SetQuantityValue(0);
}

void ItemQuantityIcon::Setup(const std::string& iconName, int32_t max, int32_t amount, Action onUpdate) {
  amountMax = amount;
  Setup(iconName, max, std::move(onUpdate));
}

void ItemQuantityIcon::SetAmountMax(int32_t value) {
  // Changes the limit only; the quantity and the buttons follow at the next SetQuantityValue.
  amountMax = value == -1 ? quantityMax : value;
}

void ItemQuantityIcon::SetQuantityValue(int32_t value) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
  // order. With a limit of 4 and quantityMax 10, a value of 7 becomes 4 and the text reads "4/10".
  _quantity = std::clamp(value, 0, std::max(0, AmountMax()));
  // Each button disappears at its end of the range only if its flag asks for it; otherwise it
  // stays and a further click is clamped away.
  SetShown(IncreaseButton.Get(), !(_quantity >= AmountMax() && disabledIncreaseButton));
  SetShown(reduceButton.Get(), !(_quantity < 1 && disabledReduceButton));
  if (bgImg) {
    const std::string& ground = _quantity == 0 ? normalBgSprite : selectBgSprite;
    bgImg->SetSprite(ground.empty() ? engine::Sprite{} : engine::Assets::Main().LoadSprite(ground), ground);
  }
  if (quantityText) quantityText->SetText(std::to_string(_quantity) + "/" + std::to_string(quantityMax));
}

void ItemQuantityIcon::SetQuantity(int32_t value) {
  oldQuantity = _quantity;
  SetQuantityValue(value);
  // Compared after clamping, so a click at the limit stays silent. This also ends the loop between
  // the popup's slider and icon.
  if (_quantity != oldQuantity && onQuantityUpdate) onQuantityUpdate();
}

void ItemQuantityIcon::IncreaseQuantity() {
  PlayInterfaceSound("Click");
  SetQuantity(_quantity + 1);
}

void ItemQuantityIcon::ReduceQuantity() {
  PlayInterfaceSound("Click");
  SetQuantity(_quantity - 1);
}

void ItemQuantityIcon::OnTouchDown(DetectPointerObject*) {
  // With nothing to choose from, a press never starts the hold.
  if (!showQuantityPopup || AmountMax() <= 0) return;
  pointerDownTime = static_cast<float>(engine::World::Main().Time());
  pointerDown = true;
}

void ItemQuantityIcon::OnTouchUp(DetectPointerObject*) {
  pointerDown = false;
}

void ItemQuantityIcon::Update() {
  if (!showQuantityPopup || !pointerDown) return;
  if (static_cast<float>(engine::World::Main().Time()) - pointerDownTime <= holdTime) return;
  // Cleared before opening, so one press opens the popup once and not again on each later frame.
  pointerDown = false;
  static_cast<void>(
      ViewController::ShowPopupView(ViewIdentifier::ItemQuantity_PopupView, engine::Ref<ItemQuantityIcon>(this)));
}

void ItemQuantity_PopupView::Setup(ViewData obj) {
  // Passed as a copy, since the opener is read from obj right after.
  View::Setup(obj);
  auto* opener = std::any_cast<engine::Ref<ItemQuantityIcon>>(&obj);
  if (!opener || !*opener) return;
  if (confirmButton) confirmButton->Setup([this] { ConfirmOnClick(); });
  if (cancelButton) cancelButton->Setup([this] { CancelOnClick(); });
  refIcon = *opener;
  ItemQuantityIcon* from = refIcon.Get();
  if (icon) {
    icon->Setup("", from->quantityMax, [this] { OnQuantityUpdate(); });
    // The picture is copied after the icon's Setup, which sets the sprite and the node's active
    // state itself.
    if (icon->iconImg && from->iconImg) {
      icon->iconImg->SetSprite(from->iconImg->GetSprite(), from->iconImg->sprite);
      icon->iconImg->GetNode()->SetActive(true);
    }
    icon->SetQuantity(from->quantity());
    icon->SetAmountMax(from->AmountMax());
  }
  if (slider) {
    slider->maxValue = static_cast<float>(from->AmountMax());
    slider->SetValue(static_cast<float>(from->quantity()));
  }
}

void ItemQuantity_PopupView::OnQuantityUpdateBySlider() {
  // Rounds to the nearest whole number: 2.6 gives 3, and OnQuantityUpdate then moves the slider to
  // 3. A further report of 3 changes nothing, so the exchange stops.
  if (icon && slider) icon->SetQuantity(static_cast<int32_t>(std::lround(slider->Value())));
}

void ItemQuantity_PopupView::OnQuantityUpdate() {
  if (icon && slider) slider->SetValue(static_cast<float>(icon->quantity()));
}

void ItemQuantity_PopupView::ConfirmOnClick() {
  // Goes through SetQuantity, so the opener clamps to its own limit and calls its callback if the
  // number changed.
  if (refIcon && icon) refIcon->SetQuantity(icon->quantity());
  Close();
}

void ItemQuantity_PopupView::CancelOnClick() {
  Close();
}

void ItemQuantity_PopupView::FadeIn() {
  if (!animator) return;
  animator->SetFloat("direction", 1);
  animator->Play("FadeIn", 0, 0);
}

void ItemQuantity_PopupView::Close() {
  float length = 0;
  if (animator) {
    // Plays the same clip from its end with the direction reversed; the popup closes after the
    // clip's length, or with no delay when there is no animator.
    animator->SetFloat("direction", -1);
    animator->Play("FadeIn", 0, 1);
    length = animator->ClipLength("FadeIn");
  }
  CoroutineReceiver::Register([] { ViewController::ClosePopupView(); }, length);
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::DetectPointerObject)
DEFINE_DESCRIPTION(legacy::ItemQuantityIcon)
DEFINE_DESCRIPTION(legacy::ItemQuantity_PopupView)
