// The item popups: obtained rewards added up by item (in copies, so the caller's lines keep their amounts) and
// shown five to a page; the info box placed on the side with room; the detail popup's owned line.
#include "EquipmentHarness.h"

#include "platform/localization/LocalizedText.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/inventory/widgets/ItemPopups.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Rewards = std::vector<Ulmar::Korvex::RewardItem>;

Ulmar::Korvex::RewardItem Line(std::string id, PC::ItemType type, int32_t amount) {
  Ulmar::Korvex::RewardItem line;
  line.itemId = std::move(id);
  line.itemType = type;
  line.amount = amount;
  return line;
}

class ItemPopupsTest : public EquipmentTest {
 protected:
  GetRewardItemPopup_View_V2* Rewarded(const Rewards& rewards) {
    return OpenPopup<GetRewardItemPopup_View_V2>(ViewIdentifier::GetRewardItemPopup_View_V2, rewards);
  }
  GetRewardItemPopup_View_V2* Current() {
    return ViewController::GetPopupView<GetRewardItemPopup_View_V2>(ViewIdentifier::GetRewardItemPopup_View_V2);
  }
  static std::vector<std::pair<std::string, int32_t>> Page(GetRewardItemPopup_View_V2* popup) {
    std::vector<std::pair<std::string, int32_t>> shown;
    for (auto& widget : popup->_rewardItemList) shown.emplace_back(widget->itemId, widget->amount);
    return shown;
  }
};

TEST_F(ItemPopupsTest, RewardsOfOneItemAddUpWithoutChangingTheCallersLines) {
  const Rewards rewards{Line("I100001", PC::ItemType::Item, 5), Line("CUR00001", PC::ItemType::Currency, 1),
                        Line("I100001", PC::ItemType::Item, 2)};
  auto* popup = Rewarded(rewards);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Page(popup), (std::vector<std::pair<std::string, int32_t>>{{"I100001", 7}, {"CUR00001", 1}}));
  EXPECT_EQ(rewards[0].amount, 5);
  popup->_fullPopupButton->Press();
  StepSeconds(0.5);
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(ItemPopupsTest, SevenItemsShowFiveThenTwoThenClose) {
  Rewards rewards;
  for (const char* id : {"I100001", "I100002", "I100003", "I100004", "I000001", "I300001", "I300002"}) {
    rewards.push_back(Line(id, PC::ItemType::Item, 3));
  }
  auto* popup = Rewarded(rewards);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rewardItemList.size(), 5u);
  popup->_fullPopupButton->Press();
  StepSeconds(0.3);
  ASSERT_EQ(Current(), popup);
  EXPECT_EQ(Page(popup), (std::vector<std::pair<std::string, int32_t>>{{"I300001", 3}, {"I300002", 3}}));
  popup->_fullPopupButton->Press();
  StepSeconds(0.5);
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(ItemPopupsTest, ACharacterIsRevealedFirstAndPiecesStayOnThePage) {
  const Rewards rewards{Line("I100001", PC::ItemType::Item, 2), Line("Char_3", PC::ItemType::Character, 1),
                        Line("I900045", PC::ItemType::Item, 20)};
  auto* popup = Rewarded(rewards);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_drawMachineResult);
  EXPECT_TRUE(popup->_drawMachineResult->GetNode()->ActiveSelf());
  EXPECT_FALSE(popup->_rewardedItemUIGroup->ActiveSelf());
  EXPECT_TRUE(popup->_rewardItemList.empty());
  // Touching the card goes on to the page of the two items, a character piece among them.
  popup->_drawMachineResult->_button->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(popup->_drawMachineResult->GetNode()->ActiveSelf());
  EXPECT_EQ(Page(popup), (std::vector<std::pair<std::string, int32_t>>{{"I100001", 2}, {"I900045", 20}}));
}

TEST_F(ItemPopupsTest, NoRewardsCloseThePopupOnceItIsListed) {
  (void)ViewController::ShowPopupView(ViewIdentifier::GetRewardItemPopup_View_V2, Rewards{});
  StepSeconds(1.5);
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(ItemPopupsTest, TheInfoBoxOpensTowardsTheRoomAndTheDetailNamesWhatIsHeld) {
  auto* box = OpenPopup<ItemInfo_MessageBox_V2>(ViewIdentifier::ItemInfo_MessageBox_V2,
                                                ItemInfoMessageBoxData{"I100001", PC::ItemType::Item});
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->itemNameTmp->Text().empty());
  EXPECT_NE(box->itemNameTmp->Text(), "No Data");
  auto* rect = engine::ui::RectOf(box->boxRect.Get());
  // Near the right edge of a wide canvas the box lies left of the point; near the bottom it opens upwards.
  box->PlaceBox({3000, 40}, {3200, 1080});
  EXPECT_FLOAT_EQ(rect->Pivot().x, 1.1f);
  EXPECT_FLOAT_EQ(rect->Pivot().y, 0.0f);
  box->PlaceBox({200, 900}, {1920, 1080});
  EXPECT_FLOAT_EQ(rect->Pivot().x, -0.1f);
  EXPECT_FLOAT_EQ(rect->Pivot().y, 1.0f);
  // A currency is looked up as an item and has no such text.
  ViewController::ClosePopupView(ViewIdentifier::ItemInfo_MessageBox_V2);
  StepSeconds(0.3);
  box = OpenPopup<ItemInfo_MessageBox_V2>(ViewIdentifier::ItemInfo_MessageBox_V2,
                                          ItemInfoMessageBoxData{"CUR00001", PC::ItemType::Currency});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->itemDescTmp->Text(), "No Data");
  ViewController::ClosePopupView(ViewIdentifier::ItemInfo_MessageBox_V2);
  StepSeconds(0.3);

  // Held: the owned amount; not held: the amount given.
  auto* detail = OpenPopup<ItemDetail_PopupView>(
      ViewIdentifier::ItemDetail_View,
      ItemDetail_PopupView::ItemDetail_PopupView_Data("I100001", PC::ItemType::Item, 9));
  ASSERT_NE(detail, nullptr);
  const auto held = GameState::CurrentPlayer().Inventories().at("I100001")->amount;
  EXPECT_NE(detail->ownedLabel->Text().find(std::to_string(held)), std::string::npos);
  EXPECT_FALSE(detail->nameLabel->Text().empty());
  ViewController::ClosePopupView(ViewIdentifier::ItemDetail_View);
  StepSeconds(0.3);
  detail = OpenPopup<ItemDetail_PopupView>(
      ViewIdentifier::ItemDetail_View,
      ItemDetail_PopupView::ItemDetail_PopupView_Data("I100021", PC::ItemType::Item, 9));
  ASSERT_NE(detail, nullptr);
  if (!GameState::CurrentPlayer().Inventories().contains("I100021")) {
    EXPECT_EQ(detail->ownedLabelI2Loc->Term(), "Menu/ProvideAmount_Text");
    EXPECT_NE(detail->ownedLabel->Text().find('9'), std::string::npos);
  }
}

// The device back key closes the detail as its back button does; a second detail opened after it is the only one.
TEST_F(ItemPopupsTest, TheBackKeyClosesTheItemDetail) {
  const auto open = [this](const char* id) {
    return OpenPopup<ItemDetail_PopupView>(ViewIdentifier::ItemDetail_View,
                                           ItemDetail_PopupView::ItemDetail_PopupView_Data(id, PC::ItemType::Item, 1));
  };
  ASSERT_NE(open("I100001"), nullptr);
  StepSeconds(0.3);
  BackKeyStack::Main().PressBack();
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<ItemDetail_PopupView>(ViewIdentifier::ItemDetail_View), nullptr);

  ASSERT_NE(open("I100002"), nullptr);
  StepSeconds(0.3);
  BackKeyStack::Main().PressBack();
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<ItemDetail_PopupView>(ViewIdentifier::ItemDetail_View), nullptr);
}

class ItemPopupsPicture : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
};

TEST_P(ItemPopupsPicture, RewardsAndDetail) {
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  ASSERT_NE(OpenStatic<View>(ViewIdentifier::Inventory_View_V2), nullptr);
  const Rewards rewards{Line("CUR00001", PC::ItemType::Currency, 25000), Line("I100003", PC::ItemType::Item, 4),
                        Line("I000001", PC::ItemType::Item, 12), Line("I300004", PC::ItemType::Item, 2)};
  auto* obtained = OpenPopup<GetRewardItemPopup_View_V2>(ViewIdentifier::GetRewardItemPopup_View_V2, rewards);
  ASSERT_NE(obtained, nullptr);
  StepSeconds(0.5);
  Save("item-rewards-" + size);
  // The title and the hint stand on the band with the items: off it they lay over whatever the screen showed.
  engine::Node* band = obtained->GetNode()->Find("Band");
  ASSERT_NE(band, nullptr);
  const engine::ui::UiRect ground = OnScreen(band->Find("Ground"));
  for (const char* name : {"Title", "Hint", "Items"}) {
    const engine::ui::UiRect shown = OnScreen(band->Find(name));
    EXPECT_GE(shown.min.y, ground.min.y - 0.5f) << name << " stands above the band";
    EXPECT_LE(shown.Max().y, ground.Max().y + 0.5f) << name << " stands below the band";
  }
  ViewController::ClosePopupView(ViewIdentifier::GetRewardItemPopup_View_V2);
  StepSeconds(0.3);
  ASSERT_NE(
      OpenPopup<ItemDetail_PopupView>(ViewIdentifier::ItemDetail_View, ItemDetail_PopupView::ItemDetail_PopupView_Data(
                                                                           "I100003", PC::ItemType::Item, 1)),
      nullptr);
  StepSeconds(0.5);
  Save("item-detail-" + size);
}

// The confirm-consume popup over the screen: the blurred picture of the screen comes first and fades in, the
// content opens once the picture is taken, and the picture fades out as the popup closes.
class ConfirmConsumeBlurTest : public EquipmentPicture {};

TEST_F(ConfirmConsumeBlurTest, TheContentOpensOverTheTakenPictureWhichFadesOutOnClose) {
  ConfirmConsume_Popup_View::PopupData data;
  data.title = "Confirm";
  data.itemsData.push_back({"CUR00001", PC::ItemType::Currency, PC::Rarity::SSR, 100, {}, {}});
  bool confirmed = false;
  data.onConfirm = [&confirmed] { confirmed = true; };
  (void)ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View, data);
  ConfirmConsume_Popup_View* popup = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    popup = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
    return popup != nullptr;
  }));
  // The content waits for the picture (taken although no frame is drawn) and opens with it, while the picture
  // still fades in; it never opens before the picture.
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_TRUE(!popup->contentGroup->ActiveSelf() || popup->rawImage->Ready());
    return popup->contentGroup->ActiveSelf();
  }));
  EXPECT_TRUE(popup->rawImage->Ready());
  EXPECT_LT(popup->rawImage->color.a, 1);
  (void)Save("confirm-consume-blur");
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(popup->rawImage->color.a, 1);
  popup->btnConfirm->Press();
  EXPECT_TRUE(confirmed);
  StepSeconds(0.1);
  if (auto* still =
          ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View)) {
    EXPECT_LT(still->rawImage->color.a, 1);
  }
  StepSeconds(0.4);
  EXPECT_EQ(ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View),
            nullptr);
}

// Closing without the fade: the popup asks to close at once, not at the end of its scale tween.
TEST_F(ItemPopupsTest, WithoutItsFadeTheConfirmPopupClosesAtOnce) {
  ConfirmConsume_Popup_View::PopupData data;
  data.title = "Confirm";
  (void)ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View, data);
  ConfirmConsume_Popup_View* popup = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    popup = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
    return popup != nullptr;
  }));
  StepSeconds(0.5);
  popup->fadeOut = false;
  popup->btnCancel->Press();
  EXPECT_TRUE(popup->closedView);
}

// Both buttons are cool-down buttons, one button on each node: a second tap on confirm while the popup closes
// does not run the caller's action again (which would send its request twice).
TEST_F(ItemPopupsTest, ASecondTapOnConfirmWithinItsCoolDownDoesNothing) {
  ConfirmConsume_Popup_View::PopupData data;
  data.title = "Confirm";
  int confirmed = 0;
  data.onConfirm = [&confirmed] { ++confirmed; };
  (void)ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View, data);
  ConfirmConsume_Popup_View* popup = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    popup = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
    return popup != nullptr;
  }));
  StepSeconds(0.5);
  for (QvButton* button : {popup->btnConfirm.Get(), popup->btnCancel.Get()}) {
    ASSERT_NE(button, nullptr);
    const auto& parts = button->GetNode()->Components();
    const auto buttons = std::count_if(parts.begin(), parts.end(), [](const auto& part) {
      return dynamic_cast<engine::ui::Button*>(part.get()) != nullptr;
    });
    EXPECT_EQ(buttons, 1) << button->GetNode()->Name();
  }
  engine::ui::PointerEvent tap;
  popup->btnConfirm->OnPointerClick(tap);
  StepSeconds(0.05);
  popup->btnConfirm->OnPointerClick(tap);
  EXPECT_EQ(confirmed, 1);
  StepSeconds(0.6);
  EXPECT_EQ(ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View),
            nullptr);
  EXPECT_EQ(confirmed, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItemPopupsPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
