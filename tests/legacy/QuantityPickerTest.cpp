// The first-generation quantity picker: the icon's limits and buttons, the hold that opens the popup, and
// the popup's slider handing its number back.
#include "LegacyHarness.h"
#include "app/saves/DeviceSaves.h"
#include "legacy/screens/items/ItemQuantityIcon.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::ItemQuantity_PopupView;
using legacy::ItemQuantityIcon;

class QuantityPickerTest : public LegacyTest {
 protected:
  ItemQuantityIcon* MakeIcon() {
    // The icons' pictures come from the first generation's asset manager.
    if (!GameAssetManager::instance) root->AddComponent<GameAssetManager>();
    auto* icon =
        engine::Template::Find("views/legacy/ItemQuantityIcon")->Instantiate(root)->GetComponent<ItemQuantityIcon>();
    Step(1);  // its buttons and touch areas are bound at its first frame
    return icon;
  }
  void Hold(ItemQuantityIcon* icon, double seconds) {
    engine::ui::PointerEvent event;
    icon->detectPointerObjects.front()->OnPointerDown(event);
    StepSeconds(seconds);
  }
  static bool Shown(engine::Component* part) { return part->GetNode()->localScale.x == 1; }
  static std::string Text(ItemQuantityIcon* icon) { return std::string(icon->quantityText->Text()); }
};

TEST_F(QuantityPickerTest, TheIconCountsWithinItsLimitAndCallsBackOnlyOnAChange) {
  ItemQuantityIcon* icon = MakeIcon();
  int calls = 0;
  icon->Setup("I100001", 10, -1, [&calls] { ++calls; });
  EXPECT_EQ(Text(icon), "0/10");
  EXPECT_FALSE(Shown(icon->reduceButton.Get()));
  EXPECT_TRUE(Shown(icon->IncreaseButton.Get()));
  EXPECT_TRUE(icon->iconImg->GetNode()->ActiveSelf());
  EXPECT_EQ(icon->bgImg->sprite, icon->normalBgSprite);
  icon->IncreaseButton->Press();
  for (int press = 0; press < 11; ++press) icon->IncreaseQuantity();
  EXPECT_EQ(Text(icon), "10/10");
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(icon->bgImg->sprite, icon->selectBgSprite);
  // The plus stays on screen at the limit only when it is not told to hide there.
  EXPECT_TRUE(Shown(icon->IncreaseButton.Get()));
  EXPECT_TRUE(Shown(icon->reduceButton.Get()));
  icon->disabledIncreaseButton = true;
  icon->SetQuantity(10);
  EXPECT_FALSE(Shown(icon->IncreaseButton.Get()));
  EXPECT_EQ(calls, 10);
  // A smaller limit is kept until the next change, which clamps to it.
  icon->SetQuantity(5);
  icon->SetAmountMax(3);
  EXPECT_EQ(icon->quantity(), 5);
  icon->ReduceQuantity();
  EXPECT_EQ(icon->quantity(), 3);
  icon->SetAmountMax(-1);
  EXPECT_EQ(icon->AmountMax(), 10);
  // An unknown icon name shows no picture, and keeps none of the item shown before.
  EXPECT_TRUE(icon->iconImg->GetSprite());
  icon->Setup("", 4, nullptr);
  EXPECT_FALSE(icon->iconImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(icon->iconImg->GetSprite());
  EXPECT_EQ(Text(icon), "0/4");
}

TEST_F(QuantityPickerTest, HoldingPastASecondOpensThePopupOnceAndOnlyWhenAllowed) {
  ItemQuantityIcon* icon = MakeIcon();
  icon->Setup("I100001", 10, nullptr);
  Hold(icon, 0.9);
  EXPECT_EQ(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), nullptr);
  StepSeconds(0.3);
  EXPECT_NE(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), nullptr);
  EXPECT_FALSE(icon->pointerDown);
  ViewController::CloseAllPopUpView();
  StepSeconds(1);
  for (bool allowed : {false, true}) {
    icon->showQuantityPopup = allowed;
    icon->Setup("I100001", allowed ? 0 : 10, nullptr);
    Hold(icon, 1.5);
    EXPECT_EQ(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), nullptr);
  }
  // A release before the second is up cancels the hold.
  icon->showQuantityPopup = true;
  icon->Setup("I100001", 10, nullptr);
  Hold(icon, 0.5);
  engine::ui::PointerEvent release;
  icon->detectPointerObjects.front()->OnPointerUp(release);
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), nullptr);
}

TEST_F(QuantityPickerTest, ThePopupsSliderConfirmsIntoTheOpenerAndCancelLeavesIt) {
  ItemQuantityIcon* icon = MakeIcon();
  int calls = 0;
  icon->Setup("I100001", 10, 6, [&calls] { ++calls; });
  icon->SetQuantity(2);
  calls = 0;
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    auto* popup =
        OpenPopup<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView, engine::Ref<ItemQuantityIcon>(icon));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->slider->maxValue, 6);
    EXPECT_FLOAT_EQ(popup->slider->Value(), 2);
    EXPECT_EQ(Text(popup->icon.Get()), "2/10");
    popup->slider->SetValue(4);
    EXPECT_EQ(popup->icon->quantity(), 4);
    popup->icon->IncreaseButton->Press();
    EXPECT_FLOAT_EQ(popup->slider->Value(), 5);
    popup->slider->SetValue(9);  // beyond the opener's limit
    EXPECT_EQ(popup->icon->quantity(), 6);
    (confirm ? popup->confirmButton : popup->cancelButton)->Press();
    // The popup fades out through its animator's "FadeIn" played backwards, and closes once it has run.
    ASSERT_NE(popup->animator, nullptr);
    EXPECT_FLOAT_EQ(popup->animator->GetFloat("direction"), -1);
    StepSeconds(0.1);
    EXPECT_EQ(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), popup);
    StepSeconds(1);
    EXPECT_EQ(ViewController::GetPopupView<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView), nullptr);
    EXPECT_EQ(icon->quantity(), confirm ? 6 : 2);
    EXPECT_EQ(calls, confirm ? 1 : 0);
  }
}

class QuantityPickerPicture : public LegacyPicture {};

TEST_P(QuantityPickerPicture, Drawn) {
  if (!GameAssetManager::instance) root->AddComponent<GameAssetManager>();
  auto* opener =
      engine::Template::Find("views/legacy/ItemQuantityIcon")->Instantiate(root)->GetComponent<ItemQuantityIcon>();
  Step(1);
  opener->Setup("I100002", 24, nullptr);
  opener->SetQuantity(3);
  auto* popup =
      OpenPopup<ItemQuantity_PopupView>(ViewIdentifier::ItemQuantity_PopupView, engine::Ref<ItemQuantityIcon>(opener));
  ASSERT_NE(popup, nullptr);
  popup->slider->SetValue(9);
  StepSeconds(0.5);
  Save("legacy-quantity-" + Shape());
}

LEGACY_PICTURE_SHAPES(QuantityPickerPicture);

}  // namespace
}  // namespace legacytest
