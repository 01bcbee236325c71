// The second-generation shop page on the shipped stores against the local services: both panels and their
// switch, a purchase through the bulk popup to sold out, the paid manual refresh and the refresh countdown.
#include <cstdint>

#include "LegacyHarness.h"
#include "legacy/screens/shop/Shop_View_V2.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GeneralUtils.h"
#include "screens/around/Lobby_View_V2.h"
#include "screens/gacha_shop/shop/BulkPurchase_PopupView_V2.h"
#include "screens/gacha_shop/shop/BundleContent_PopupView_V2.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::Shop_View_V2;
using Panel = Shop_View_V2::ShopPanel;
using PC = PlayfabConstants;

class ShopV2Test : public LegacyTest {
 protected:
  void SetUp() override {
    // The cells' icons come through the asset manager, as in the running game.
    gameAssets = true;
    LegacyTest::SetUp();
    if (HasFatalFailure()) return;
    auto reply = Await(client->RefreshShop());
    ASSERT_TRUE(reply);
    if (reply->newStore) Player().AddNewStore(*reply->newStore);
    if (reply->noChangeStore) Player().AddNoChangeStores(*reply->noChangeStore);
  }
  Shop_View_V2* Open(ViewData data = {}) {
    auto* view = OpenStatic<Shop_View_V2>(ViewIdentifier::Shop_View_V2, std::move(data));
    StepSeconds(0.6);
    return view;
  }
  General_PopupView_V2* Popup() {
    StepSeconds(0.6);
    return ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  }
  int32_t Bought(const std::string& storeItemId) {
    auto record = ShopPurchaseRecord::Find("S00001", storeItemId);
    return record ? record.item->numOfBought : 0;
  }
  static bool Shown(const engine::Component* panel) { return panel && panel->GetNode()->ActiveInHierarchy(); }
};

TEST_F(ShopV2Test, OpensOnTheDailyGoodsWithTheirCountdownAndRefreshes) {
  engine::LogCapture log;
  Shop_View_V2* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->currenctPanel, Panel::Normal);
  EXPECT_TRUE(Shown(view->shopNormalPanelController.Get()));
  EXPECT_FALSE(Shown(view->shopIAPPanelController.Get()));
  EXPECT_EQ(view->btnBundle->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(view->btnTicket->currentState, GeneralBottomButton::State::Normal);

  auto& normal = *view->shopNormalPanelController;
  const auto& items = client->StaticDataPool().StaticStores().find("S00001")->second->item;
  ASSERT_EQ(normal.shopNormalItemControllers.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    auto& cell = *normal.shopNormalItemControllers[i];
    SCOPED_TRACE(items[i].storeItemId);
    EXPECT_EQ(cell.storeStaticDataItem.storeItemId, items[i].storeItemId);
    EXPECT_EQ(cell.i2LocItemName->Term(), "Item/" + items[i].itemId);
    EXPECT_EQ(cell.txtPrice->Text(), std::to_string(items[i].cost));
    EXPECT_TRUE(cell.goPurchaseLimit->ActiveSelf());
    EXPECT_EQ(cell.txtPurchaseLimit->Text(), std::to_string(*items[i].purchaseLimit) + " left");
    EXPECT_FALSE(cell.goSoldout->ActiveSelf());
  }
  // The daily goods are priced in coins, the currency the cells' template draws beside each price.
  for (const auto& item : items) EXPECT_EQ(item.currencyId, std::vector<std::string>{PC::CurrencyId_CoinGold});
  EXPECT_EQ(normal.txtRefreshCount->Text(), "3/<color=#ff0000ff>3</color>");
  EXPECT_TRUE(normal.btnRefreshShop->interactable);
  // The countdown runs a second a second, as "Refresh in HH:MM:SS".
  const int64_t before = normal.timeRemaining;
  EXPECT_GT(before, 0);
  EXPECT_LE(before, 24 * 3600);
  StepSeconds(2.05);
  EXPECT_EQ(normal.timeRemaining, before - 2);
  const int64_t left = normal.timeRemaining;
  EXPECT_EQ(normal.txtRefreshTime->Text(),
            engine::Format("Refresh in {0:D2}:{1:D2}:{2:D2}", (left / 3600) % 24, (left / 60) % 60, left % 60));

  // The second tab shows the bundles, named by their in-app products, at the page's fixed price; the first tab
  // again.
  view->btnTicket->btnBottomButton->Press();
  StepSeconds(0.5);
  // The normal panel's way out is logged by its state's short-name hash, and kept.
  ASSERT_FALSE(view->exitStateInfos.empty());
  const std::string exited = view->exitStateInfos.back().first;
  EXPECT_TRUE(log.Contains(engine::Format("OnAnimatorExitState, short hash : {0}", legacy::ShortNameHash(exited))))
      << exited;
  EXPECT_FALSE(log.Contains("OnAnimatorExitState, short hash : " + exited));
  EXPECT_EQ(view->currenctPanel, Panel::IAP);
  EXPECT_EQ(view->lastPanel, Panel::Normal);
  EXPECT_TRUE(Shown(view->shopIAPPanelController.Get()));
  EXPECT_FALSE(Shown(view->shopNormalPanelController.Get()));
  // The shown panel's tab is lit and the other can be pressed again.
  EXPECT_EQ(view->btnTicket->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(view->btnBundle->currentState, GeneralBottomButton::State::Normal);
  auto& iap = *view->shopIAPPanelController;
  ASSERT_EQ(iap.shopPremiumCurrencyItemControllers.size(), 2u);
  EXPECT_EQ(iap.shopPremiumCurrencyItemControllers[0]->i2LocItemName->Term(), "IAP/korvex.bundle.starter");
  EXPECT_EQ(
      iap.shopPremiumCurrencyItemControllers[0]->i2LocItemName->GetNode()->GetComponent<engine::ui::Label>()->Text(),
      "Starter Crate");
  EXPECT_EQ(iap.shopPremiumCurrencyItemControllers[0]->txtPrice->Text(), "HKD$10");
  EXPECT_EQ(iap.shopPremiumCurrencyItemControllers[1]->txtPurchaseLimit->Text(), "2 left");
  // Pressing a bundle shows only its contents.
  iap.shopPremiumCurrencyItemControllers[0]->btnShopPremiumCurrencyItem->Press();
  StepSeconds(0.6);
  auto* contents = ViewController::GetPopupView<BundleContent_PopupView_V2>(ViewIdentifier::BundleContent_PopupView_V2);
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->data.bundleItemStaticData->bundleId, "B00001");
  EXPECT_FALSE(contents->data.onBtnPurchaseClick);
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);
  // A switch to the panel already shown changes nothing.
  Await(view->SwitchPanel(Panel::IAP));
  EXPECT_EQ(view->lastPanel, Panel::Normal);
  view->btnBundle->btnBottomButton->Press();
  StepSeconds(0.5);
  EXPECT_EQ(view->currenctPanel, Panel::Normal);
  EXPECT_TRUE(Shown(view->shopNormalPanelController.Get()));
}

TEST_F(ShopV2Test, TheCountdownAtZeroTargetsTheNextRefreshHour) {
  Shop_View_V2* view = Open();
  ASSERT_NE(view, nullptr);
  auto& normal = *view->shopNormalPanelController;
  // Each panel keeps its store's static record from set-up.
  EXPECT_EQ(normal.storeStaticData, client->StaticDataPool().StaticStores().find("S00001")->second);
  EXPECT_EQ(view->shopIAPPanelController->storeStaticData,
            client->StaticDataPool().StaticStores().find("S00002")->second);
  // A tick with no time left finds the next refresh hour and counts down to it again.
  normal.timeRemaining = 0;
  StepSeconds(1.05);
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  const int64_t next = legacy::ShopNormalPanelController::NextRefreshTime(normal.storeStaticData->autoRefreshWhen, now);
  EXPECT_GT(normal.timeRemaining, 0);
  EXPECT_NEAR(static_cast<double>(normal.timeRemaining), static_cast<double>(next - now), 1.0);
  StepSeconds(1.0);
  EXPECT_NEAR(static_cast<double>(normal.timeRemaining), static_cast<double>(next - now - 1), 1.0);
}

TEST_F(ShopV2Test, OpenDataCanAskForTheBundles) {
  Shop_View_V2* view = Open(Shop_View_V2::Shop_View_V2_Data{Panel::IAP});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->currenctPanel, Panel::IAP);
  EXPECT_TRUE(Shown(view->shopIAPPanelController.Get()));
  EXPECT_FALSE(Shown(view->shopNormalPanelController.Get()));
}

TEST_F(ShopV2Test, BuyingTheLastUnitMarksTheCellSoldOut) {
  Grant(PC::CurrencyId_CoinGold, 20000);
  Shop_View_V2* view = Open();
  ASSERT_NE(view, nullptr);
  auto& normal = *view->shopNormalPanelController;
  legacy::ShopNormalItemController* cell = normal.FindCell("S00001_6");
  ASSERT_NE(cell, nullptr);
  const int64_t coins = CurrencyUtils::GetCurrencyAmount(PC::CurrencyId_CoinGold);
  EXPECT_EQ(view->txtGold->Text(), std::to_string(coins));

  // A count below one sends nothing.
  Await(normal.Purchase(cell->storeStaticDataItem, 0));
  StepSeconds(0.5);
  EXPECT_EQ(Bought("S00001_6"), 0);

  cell->btnShopNormalItem->Press();
  StepSeconds(0.8);
  auto* bulk = ViewController::GetPopupView<BulkPurchase_PopupView_V2>(ViewIdentifier::BulkPurchase_PopupView_V2);
  ASSERT_NE(bulk, nullptr);
  EXPECT_TRUE(bulk->data.canBulkPurchase);
  bulk->btnPurchase->Press();
  ASSERT_TRUE(StepUntil([&] { return Bought("S00001_6") == 1; }));
  StepSeconds(0.8);
  EXPECT_TRUE(cell->goSoldout->ActiveSelf());
  EXPECT_FALSE(cell->goPurchaseLimit->ActiveSelf());
  EXPECT_FALSE(cell->btnShopNormalItem->IsInteractable());
  EXPECT_EQ(view->txtGold->Text(), std::to_string(coins - 3000));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::BulkPurchase_PopupView_V2));
  // A unit left keeps the cell open with the count written again.
  cell = normal.FindCell("S00001_1");
  cell->CheckAndHandleSoldOut(true, 2);
  EXPECT_EQ(cell->txtPurchaseLimit->Text(), "2 left");
  EXPECT_FALSE(cell->goSoldout->ActiveSelf());
}

TEST_F(ShopV2Test, AManualRefreshAsksChargesAndCountsDown) {
  Grant(PC::CurrencyId_FreeCrystal, 100);
  Shop_View_V2* view = Open();
  ASSERT_NE(view, nullptr);
  const int64_t crystals = CurrencyUtils::GetPlayerTotalNumberOfCrystal(Player());
  auto& normal = *view->shopNormalPanelController;
  // A good bought to its limit before the refresh.
  legacy::ShopNormalItemController* cell = normal.FindCell("S00001_6");
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->storeItem);
  cell->storeItem.item->numOfBought = *cell->storeStaticDataItem.purchaseLimit;
  cell->UpdateItem(cell->storeItem, cell->storeStaticDataItem);
  ASSERT_TRUE(cell->goSoldout->ActiveSelf());
  normal.btnRefreshShop->Press();
  auto* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtMessage->Text(),
            "Refresh the goods for 20 " + LocalizationUtils::GetCurrencyName("CUR00003") + "?");
  popup->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([&] { return normal.txtRefreshCount->Text() == "2/<color=#ff0000ff>3</color>"; }));
  EXPECT_EQ(view->txtPremiumCurrency->Text(), std::to_string(crystals - 20));
  // Every cell is drawn again from the record it holds: the good is on sale again, its whole limit left.
  EXPECT_FALSE(cell->goSoldout->ActiveSelf());
  EXPECT_TRUE(cell->btnShopNormalItem->IsInteractable());
  EXPECT_EQ(cell->txtPurchaseLimit->Text(), std::to_string(*cell->storeStaticDataItem.purchaseLimit) + " left");

  // With every refresh used the button is off and shows none left; a late press asks nothing.
  Player().Stores().find("S00001")->second->numOfManualRefresh = 3;
  normal.ShowManualRefreshCount();
  EXPECT_EQ(normal.txtRefreshCount->Text(), "0/<color=#ff0000ff>3</color>");
  EXPECT_FALSE(normal.btnRefreshShop->interactable);
  ViewController::CloseAllPopUpView();
  StepSeconds(0.6);
  normal.OnBtnRefreshClick();
  EXPECT_EQ(Popup(), nullptr);

  // Short of the price, the general popup says so.
  Player().Stores().find("S00001")->second->numOfManualRefresh = 0;
  SetCurrency(PC::CurrencyId_FreeCrystal, 5);
  normal.OnBtnRefreshClick();
  popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtMessage->Text(), "Not enough currency");
}

// The store button of the second-generation lobby opens the page over it, and back shows the lobby again:
// the lobby faded itself out for the page and must come back, not stay an empty ground.
TEST_F(ShopV2Test, BackReturnsToTheLobbyThatOpenedIt) {
  auto* lobby = OpenStatic<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  lobby->btnStore->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::GetStaticView<Shop_View_V2>(ViewIdentifier::Shop_View_V2); }));
  StepSeconds(1);
  ASSERT_NE(lobby->animator, nullptr);
  auto* group = lobby->animator->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  // Faded (the page disables the lobby as it covers it, which holds the fade where it had got to).
  EXPECT_LT(group->alpha, 0.1f);
  EXPECT_FALSE(lobby->GetNode()->ActiveInHierarchy());
  ViewController::GetStaticView<Shop_View_V2>(ViewIdentifier::Shop_View_V2)->backBtn->Press();
  StepSeconds(1.5);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Shop_View_V2));
  EXPECT_TRUE(lobby->GetNode()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST(ShopV2Countdown, TheNextRefreshIsTheFirstHourAheadElseTomorrowsFirst) {
  // 2026-12-29 10:00 GMT+8 is 02:00 UTC.
  const int64_t morning = 1798509600;
  const int64_t at4 = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(4, morning);
  const int64_t at12 = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(12, morning);
  struct Case {
    std::vector<int32_t> hours;
    int64_t now;
    int64_t next;
  };
  for (const Case& c : {Case{{4}, morning, at4 + 86400}, Case{{4, 12}, morning, at12}, Case{{12, 4}, morning, at12},
                        Case{{4, 12}, at12, at4 + 86400}, Case{{4, 12}, at12 - 1, at12}}) {
    EXPECT_EQ(legacy::ShopNormalPanelController::NextRefreshTime(c.hours, c.now), c.next) << c.now;
  }
}

class ShopV2Picture : public LegacyPicture {
 protected:
  void SetUp() override {
    LegacyPicture::SetUp();
    if (HasFatalFailure()) return;
    auto reply = Await(client->RefreshShop());
    ASSERT_TRUE(reply);
    if (reply->newStore) Player().AddNewStore(*reply->newStore);
  }
};

TEST_P(ShopV2Picture, BothPanels) {
  auto* view = OpenStatic<Shop_View_V2>(ViewIdentifier::Shop_View_V2);
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  Save("shop-v2-goods-" + Shape());
  // The tabs stand under the rows of goods on a taller window too, not across a bare band at its foot.
  float goodsBottom = 0;
  for (const auto& cell : view->GetNode()->Find("Normal/Goods")->Children())
    if (cell->ActiveSelf()) goodsBottom = std::max(goodsBottom, OnScreen(cell.get()).Max().y);
  EXPECT_LT(OnScreen(view->GetNode()->Find("Tabs")).min.y - goodsBottom, 0.1f * windowSize.y);
  view->btnTicket->btnBottomButton->Press();
  StepSeconds(1);
  Save("shop-v2-bundles-" + Shape());
  // A single row of goods (the two weekly bundles) stands in the middle of its area, not over a bare lower half.
  const engine::ui::UiRect area = OnScreen(view->GetNode()->Find("IAP/Goods"));
  float top = area.Max().y, bottom = area.min.y;
  for (const auto& cell : view->GetNode()->Find("IAP/Goods")->Children()) {
    if (!cell->ActiveSelf()) continue;
    top = std::min(top, OnScreen(cell.get()).min.y);
    bottom = std::max(bottom, OnScreen(cell.get()).Max().y);
  }
  ASSERT_LT(top, bottom) << "no bundles shown";
  EXPECT_NEAR(top - area.min.y, area.Max().y - bottom, 0.02f * windowSize.y) << "a bare band under the bundles";
}
LEGACY_PICTURE_SHAPES(ShopV2Picture);

}  // namespace
}  // namespace legacytest
