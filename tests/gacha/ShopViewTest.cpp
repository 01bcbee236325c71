// The shop on the shipped tables against the local services: a tab per shown group and a row of stores, the
// containers by shop type, purchases with currency (one, or a quantity in the bulk popup) to sold out, the
// manual refresh at its rising cost, purchases through the stand-in platform store granted once, and the
// redirect to the crystal stores.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "../screens/ScreensHarness.h"
#include "app/assets/AssetManager.h"
#include "backend/purchases/IAPManagerV2.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/assets/Assets.h"
#include "platform/localization/LocalizedText.h"
#include "platform/services/Purchases.h"
#include "platform/text/Utf8.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"
#include "screens/gacha_shop/shop/BulkPurchase_PopupView_V2.h"
#include "screens/gacha_shop/shop/BundleContent_PopupView_V2.h"
#include "screens/gacha_shop/shop/Shop_View_V3.h"
#include "screens/items/ResinController.h"
#include "server/PlayerStore.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/Toggles.h"

namespace screenstest {
namespace {

using PC = PlayfabConstants;
using Ulmar::Korvex::IAPManagerV2;

template <class Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// The rules read item names through the game's texts, as the running game installs them.
class TextsRulesClient : public RulesClient {
 public:
  std::string GetLocaleByTerm(std::string_view term) override { return LocalizationUtils::GetLocaleByTerm(term); }
  std::string GetNameByItemType(const std::string& itemId, ItemType itemType) override {
    return LocalizationUtils::GetNameByItemType(itemId, itemType);
  }
};

class ShopViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    previousRules = RulesClient::Install(std::make_shared<TextsRulesClient>());
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
    client->GetNode()->AddComponent<AssetManager>();
    purchases = client->GetNode()->AddComponent<IAPManagerV2>();
    purchases->InitializePurchasing();
    ASSERT_TRUE(StepUntil([&] { return purchases->IsInitialized(); }));
    RefreshStores();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    RulesClient::Install(previousRules);
    engine::PurchaseService::Replace(nullptr);
    ViewController::SetViewSource([](const std::string& name) { return engine::Template::Find("views/" + name); });
  }

  // The stores as the start-up's refresh leaves them.
  void RefreshStores() {
    auto reply = Await(client->RefreshShop());
    ASSERT_TRUE(reply);
    if (reply->newStore) Player().AddNewStore(*reply->newStore);
    if (reply->noChangeStore) Player().AddNoChangeStores(*reply->noChangeStore);
  }
  engine::LocalPurchaseService& Store() {
    return dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current());
  }

  Shop_View_V3* Open(ViewData data = {}) {
    auto* view = OpenStatic<Shop_View_V3>(ViewIdentifier::Shop_View_V3, std::move(data));
    StepSeconds(0.6);
    return view;
  }
  ShopV3ItemSController* Small(Shop_View_V3* view, const std::string& storeId, const std::string& itemId) {
    auto& group = *view->itemContainerGroupContainer;
    ShopV3ItemContainerSController* container = nullptr;
    if (auto* found = group.containerSDict.Find(storeId)) container = found->Get();
    if (auto* found = group.containerMDict.Find(storeId)) container = found->Get();
    if (!container) return nullptr;
    auto* cell = container->itemDict.Find(itemId);
    return cell ? cell->Get() : nullptr;
  }
  General_PopupView_V2* Popup() {
    StepSeconds(0.6);
    return ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  }
  std::string ShortMessage() {
    StepSeconds(0.6);
    auto* popup =
        ViewController::GetPopupView<GeneralShortMessage_PopupView>(ViewIdentifier::GeneralShortMessage_PopupView);
    return popup && popup->messageText ? popup->messageText->Text() : std::string();
  }
  void Answer(bool confirm) {
    auto* popup = Popup();
    ASSERT_NE(popup, nullptr);
    (confirm ? popup->btnConfirm : popup->btnCancel)->Press();
    StepSeconds(0.8);
  }
  int32_t Bought(const std::string& storeId, const std::string& itemId) {
    auto record = ShopPurchaseRecord::Find(storeId, itemId);
    return record ? record.item->numOfBought : -1;
  }
  std::string Counter(Shop_View_V3* view) { return view->resinController->txtResin->Text(); }

  IAPManagerV2* purchases = nullptr;
  std::shared_ptr<RulesClient> previousRules;
};

TEST_F(ShopViewTest, ShowsTheScheduledGroupsWithTheirStoresAndContainers) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_THAT(Keys(view->groupTabController->groupDict),
              ::testing::ElementsAre("GemStore1", "General1", "Bundle1", "Featured1"));
  EXPECT_EQ(view->_currentGroupId, "GemStore1");
  EXPECT_EQ(*view->_currentStoreIdDict.Find("GemStore1"), "S00020");
  EXPECT_TRUE(view->groupTabController->groupDict.Find("GemStore1")->Get()->toggle->IsOn());
  EXPECT_FALSE(view->groupTabController->groupDict.Find("General1")->Get()->toggle->IsOn());
  auto& group = *view->itemContainerGroupContainer;
  EXPECT_THAT(Keys(group.containerSDict), ::testing::ElementsAre("S00020", "S00021", "S00002"));
  EXPECT_THAT(Keys(group.containerMDict), ::testing::ElementsAre("S00027", "S00001"));
  EXPECT_THAT(Keys(group.containerXLDict), ::testing::ElementsAre("S00030"));
  // The cells follow the store's order; only the shown container is active.
  EXPECT_THAT(Keys(group.containerMDict.Find("S00001")->Get()->itemDict),
              ::testing::ElementsAre("S00001_1", "S00001_2", "S00001_3", "S00001_4", "S00001_5", "S00001_6"));
  EXPECT_TRUE(group.containerSDict.Find("S00020")->Get()->GetNode()->ActiveSelf());
  EXPECT_FALSE(group.containerMDict.Find("S00001")->Get()->GetNode()->ActiveSelf());
  // The crystal store's counter shows paid crystal; the group's row shows its two stores.
  EXPECT_EQ(view->resinController->curCurrencyId, "CUR00002");
  auto* gems = view->subCategoryGroupController->subCategoryListDict.Find("GemStore1")->Get();
  EXPECT_THAT(Keys(gems->subGroupListItemDict), ::testing::ElementsAre("S00020", "S00021"));
  EXPECT_TRUE(gems->subGroupListItemDict.Find("S00020")->Get()->toggle->IsOn());
  // Every cell has a picture; a bundle, which has no icon of its kind, shows the one its override names.
  for (const auto& [storeId, container] : group.containerSDict) {
    for (const auto& [itemId, cell] : container->itemDict) {
      EXPECT_TRUE(static_cast<bool>(cell->imgItem->GetSprite())) << storeId << " " << itemId;
    }
  }
  {
    const engine::Sprite& shown = Small(view, "S00021", "S00021_1")->imgItem->GetSprite();
    const engine::Sprite named = engine::Assets::Main().LoadSprite("art/atlases/ShopOverrideS00021/S00021_1");
    EXPECT_EQ(shown.texture, named.texture);
    EXPECT_EQ(shown.pixels.x, named.pixels.x);
    EXPECT_EQ(shown.pixels.y, named.pixels.y);
  }

  // Another group shows its first store, and the store the player picks there is kept for the group.
  view->groupTabController->groupDict.Find("General1")->Get()->toggle->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_EQ(view->_currentGroupId, "General1");
  EXPECT_TRUE(group.containerMDict.Find("S00027")->Get()->GetNode()->ActiveSelf());
  EXPECT_FALSE(group.containerSDict.Find("S00020")->Get()->GetNode()->ActiveSelf());
  auto* general = view->subCategoryGroupController->subCategoryListDict.Find("General1")->Get();
  general->subGroupListItemDict.Find("S00001")->Get()->toggle->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_EQ(*view->_currentStoreIdDict.Find("General1"), "S00001");
  EXPECT_TRUE(group.containerMDict.Find("S00001")->Get()->GetNode()->ActiveSelf());
  EXPECT_EQ(view->resinController->curCurrencyId, "CUR00001");
  view->groupTabController->groupDict.Find("Bundle1")->Get()->toggle->SetIsOn(true);
  StepSeconds(0.3);
  view->groupTabController->groupDict.Find("General1")->Get()->toggle->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_TRUE(group.containerMDict.Find("S00001")->Get()->GetNode()->ActiveSelf());
}

TEST_F(ShopViewTest, ARedirectNeedsBothIds) {
  struct Case {
    Shop_View_V3::Shop_View_V3_Data data;
    std::string group, store;
  } cases[] = {
      {{"GemStore1", "S00021"}, "GemStore1", "S00021"},
      {{"General1", "S00001"}, "General1", "S00001"},
      {{"General1", ""}, "GemStore1", "S00020"},
      // A group that is not shown opens the first group; a store outside the group opens the group's first.
      {{"Closed9", "S00020"}, "GemStore1", "S00020"},
      {{"General1", "S99999"}, "General1", "S00027"},
  };
  for (const auto& [data, group, store] : cases) {
    auto* view = Open(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_currentGroupId, group) << data.redirectGroupId;
    EXPECT_EQ(*view->_currentStoreIdDict.Find(group), store) << data.redirectGroupId;
    auto* list = view->subCategoryGroupController->subCategoryListDict.Find(group)->Get();
    EXPECT_TRUE(list->GetNode()->ActiveSelf());
    EXPECT_TRUE(list->subGroupListItemDict.Find(store)->Get()->toggle->IsOn());
    EXPECT_TRUE(view->groupTabController->groupDict.Find(group)->Get()->toggle->IsOn()) << data.redirectGroupId;
    EXPECT_TRUE(view->itemContainerGroupContainer->containerSDict.Find(store) ||
                view->itemContainerGroupContainer->containerMDict.Find(store));
    ViewController::CloseStaticView(ViewIdentifier::Shop_View_V3, {}, false, false, false);
    StepSeconds(1);
  }
  // The buy-currency redirect: a group that is not shown leaves the page where it was; a store outside the
  // group opens the group's first.
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  view->RedirectToStore("Closed9", "S00020");
  StepSeconds(0.5);
  EXPECT_EQ(view->_currentGroupId, "General1");
  EXPECT_TRUE(view->itemContainerGroupContainer->containerMDict.Find("S00001")->Get()->GetNode()->ActiveSelf());
  view->RedirectToStore("GemStore1", "S99999");
  StepSeconds(0.5);
  EXPECT_EQ(view->_currentGroupId, "GemStore1");
  EXPECT_EQ(*view->_currentStoreIdDict.Find("GemStore1"), "S00020");
  EXPECT_TRUE(view->itemContainerGroupContainer->containerSDict.Find("S00020")->Get()->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->groupTabController->groupDict.Find("GemStore1")->Get()->toggle->IsOn());
}

// A store tab with a title longer than six characters widens its four rectangles by 18 a character more; the
// rest keep the template's size. Every tab then comes back to one and the same template width.
TEST_F(ShopViewTest, AStoreTabWidensWithItsTitle) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  using Item = ShopV3SubCategoryListItemController;
  std::map<std::string, std::set<float>> templateWidths;
  std::set<size_t> lengths;
  for (const auto& [groupId, list] : view->subCategoryGroupController->subCategoryListDict) {
    for (const auto& [storeId, tab] : list->subGroupListItemDict) {
      const std::string title = LocalizationUtils::GetShopSubCatagoryTitle(storeId);
      ASSERT_FALSE(title.empty()) << storeId;
      const size_t length = engine::DecodeUtf8(title).size();
      lengths.insert(length);
      const float widened =
          static_cast<float>(std::max<int>(static_cast<int>(length) - Item::DefaultFontCount, 0)) * Item::FontSize;
      const std::pair<const char*, engine::Node*> rects[] = {{"cell", tab->_listCellRect.Get()},
                                                             {"highlight", tab->_bgHighlight.Get()},
                                                             {"icon", tab->_iconBg.Get()},
                                                             {"underline", tab->_iconHighligth.Get()}};
      for (const auto& [name, node] : rects) {
        ASSERT_NE(node, nullptr) << storeId << " " << name;
        templateWidths[name].insert(engine::ui::RectOf(node)->SizeDelta().x - widened);
      }
    }
  }
  EXPECT_GE(lengths.size(), 3u) << "titles of several lengths";
  for (const auto& [name, widths] : templateWidths) EXPECT_EQ(widths.size(), 1u) << name;
}

// The time left: the store's expiry over the item's own; a passed one hides it and takes the item off sale,
// which dims and locks the cell unless the item is paid in crystal.
TEST_F(ShopViewTest, ACellShowsTheTimeLeftAndAnExpiredItemIsOffSale) {
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00001", "S00001_2");
  ASSERT_NE(cell, nullptr);
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  const int64_t margin = 30;
  struct Case {
    const char* what;
    int64_t storeExpiry;
    std::optional<int64_t> itemExpiry;
    const char* currency;
    const char* shown;  // null: no time row
    bool locked;
  } cases[] = {
      {"the store's expiry first", now + 26 * 3600 + margin, now + 90 * 60 + margin, "CUR00001", "1d 2h", false},
      {"the item's own", -1, now + 90 * 60 + margin, "CUR00001", "1h 30m", false},
      {"passed, in credits", -1, now - 10, "CUR00001", nullptr, true},
      {"passed, in crystal", -1, now - 10, "CUR00003", nullptr, false},
      {"none", -1, std::nullopt, "CUR00001", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShopStaticItem item = cell->staticItem;
    item.purchaseLimit.reset();
    item.expireDate = c.itemExpiry;
    item.currencyId = {c.currency};
    cell->goOverlay->SetActive(false);
    cell->btnItem->interactable = true;
    Await(cell->InitController("S00001", item, cell->storeItem, c.storeExpiry, {}));
    EXPECT_EQ(cell->goLimitedTimeInfo->ActiveSelf(), c.shown != nullptr);
    if (c.shown) EXPECT_EQ(cell->txtLimitedTimeInfo->Text(), c.shown);
    EXPECT_EQ(cell->goOverlay->ActiveSelf(), c.locked);
    EXPECT_EQ(cell->btnItem->interactable, !c.locked);
  }
}

TEST_F(ShopViewTest, ABulkPurchaseLowersTheCounterAndTheRemainderToSoldOut) {
  Grant("CUR00001", 15000);
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00001", "S00001_2");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->txtQuantity->Text(), "5 / 5 left");
  EXPECT_EQ(cell->txtPrice->Text(), "6000");
  EXPECT_EQ(cell->txtItemName->Text(), "Relic Core x2");
  EXPECT_EQ(Counter(view), "15000");

  cell->btnItem->Press();
  StepSeconds(0.8);
  auto* bulk = ViewController::GetPopupView<BulkPurchase_PopupView_V2>(ViewIdentifier::BulkPurchase_PopupView_V2);
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(bulk->remainingLimit, 5);
  EXPECT_EQ(bulk->maxNumOfPurchase, 2);
  EXPECT_EQ(bulk->txtMax->Text(), "5");
  // A dragged quantity is the slider's value cut to a whole number, and at least 1.
  bulk->sliderAmount->SetValue(2.7f);
  EXPECT_EQ(bulk->numOfPurchase, 2);
  EXPECT_EQ(bulk->txtPrice->Text(), "12000");
  bulk->sliderAmount->SetValue(0.4f);
  EXPECT_EQ(bulk->numOfPurchase, 1);
  bulk->btnMin->Press();
  // Three cost more than the balance: red and no purchase; the maximum is what the balance pays for.
  bulk->btnAdd->Press();
  bulk->btnAdd->Press();
  EXPECT_EQ(bulk->numOfPurchase, 3);
  EXPECT_EQ(bulk->txtPrice->Text(), "18000");
  EXPECT_FALSE(bulk->btnPurchase->interactable);
  bulk->btnMax->Press();
  EXPECT_EQ(bulk->numOfPurchase, 2);
  EXPECT_TRUE(bulk->btnPurchase->interactable);
  bulk->btnPurchase->Press();
  ASSERT_TRUE(StepUntil([&] { return Bought("S00001", "S00001_2") == 2; }));
  auto* done = Popup();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->txtMessage->Text(), "Bought!");
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::BulkPurchase_PopupView_V2));
  EXPECT_EQ(Counter(view), "3000");
  EXPECT_EQ(cell->txtQuantity->Text(), "3 / 5 left");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00001"), 3000);
  done->btnConfirm->Press();
  StepSeconds(0.6);

  // Three more, one by one in the popup, to the limit: then the cell is sold out and dimmed.
  Grant("CUR00001", 18000);
  cell->btnItem->Press();
  StepSeconds(0.8);
  bulk = ViewController::GetPopupView<BulkPurchase_PopupView_V2>(ViewIdentifier::BulkPurchase_PopupView_V2);
  ASSERT_NE(bulk, nullptr);
  bulk->btnMax->Press();
  EXPECT_EQ(bulk->numOfPurchase, 3);
  bulk->btnAdd->Press();
  EXPECT_EQ(bulk->numOfPurchase, 3) << "plus stops at what is left";
  // At the end of its range the slider's handle stands clear of the plus button (it slid under its edge).
  StepSeconds(0.1);
  const engine::ui::UiRect handle = OnScreen(bulk->sliderAmount->handleRect->GetNode());
  EXPECT_LE(handle.Max().x, OnScreen(bulk->btnAdd->GetNode()).min.x) << "the slider's handle under the plus button";
  EXPECT_GE(handle.min.x, OnScreen(bulk->btnSub->GetNode()).Max().x);
  bulk->btnPurchase->Press();
  ASSERT_TRUE(StepUntil([&] { return Bought("S00001", "S00001_2") == 5; }));
  Answer(true);
  EXPECT_TRUE(cell->goSoldOut->ActiveSelf());
  EXPECT_FALSE(cell->goQuantity->ActiveSelf());
  EXPECT_TRUE(cell->goOverlay->ActiveSelf());
  EXPECT_FALSE(cell->btnItem->interactable);
  view->OnItemClicked("S00001", cell->staticItem, cell->storeItem);
  EXPECT_EQ(ShortMessage(), "Sold out");
}

// An item the player cannot pay and that no crystal store sells the currency of says so, bulk or not.
TEST_F(ShopViewTest, AnUnpayableItemOutsideTheCrystalStoresSaysSo) {
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  const std::string notEnough = LocalizationUtils::GetLocaleByTerm("Shop/CurrencyNotEnough_Text");
  ASSERT_FALSE(notEnough.empty());
  struct Case {
    const char* currency;
    bool bulkDisabled;
  };
  for (const Case& c : {Case{"CUR00004", false}, Case{"CUR00004", true}, Case{"CUR00001", true}}) {
    SCOPED_TRACE(std::string(c.currency) + (c.bulkDisabled ? " without bulk" : " with bulk"));
    ShopStaticItem item;
    item.storeItemId = "S00001_9";
    item.itemId = "I100001";
    item.itemType = PC::ItemType::Item;
    item.amount = 1;
    item.currencyId = {c.currency};
    item.cost = 900000000;
    item.disableBulkPurchase = c.bulkDisabled;
    view->OnItemClicked("S00001", item, {});
    EXPECT_EQ(ShortMessage(), notEnough);
    ViewController::CloseAllPopUpView();
    StepSeconds(0.6);
  }
}

TEST_F(ShopViewTest, ACountAboveTheLimitIsSoldOut) {
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00001", "S00001_1");
  ASSERT_NE(cell, nullptr);
  for (int32_t count : {3, 4}) {
    cell->storeItem.item->numOfBought = count;
    cell->UpdateInfo();
    EXPECT_TRUE(cell->goSoldOut->ActiveSelf()) << count;
    EXPECT_FALSE(cell->goQuantity->ActiveSelf()) << count;
    EXPECT_TRUE(Shop_View_V3::CheckSoldOut(cell->staticItem, cell->storeItem)) << count;
  }
  cell->storeItem.item->numOfBought = 2;
  cell->UpdateInfo();
  EXPECT_FALSE(cell->goSoldOut->ActiveSelf());
  EXPECT_FALSE(cell->goOverlay->ActiveSelf());
  EXPECT_TRUE(cell->btnItem->interactable);
  EXPECT_EQ(cell->txtQuantity->Text(), "1 / 3 left");
  EXPECT_FALSE(Shop_View_V3::CheckSoldOut(cell->staticItem, {}));
}

// The large cell too: a count at or above the limit is sold out and takes no purchase, never a negative remainder.
TEST_F(ShopViewTest, ALargeCellAtOrAboveItsLimitIsSoldOut) {
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"Featured1", "S00030"});
  ASSERT_NE(view, nullptr);
  auto* container = view->itemContainerGroupContainer->containerXLDict.Find("S00030");
  ASSERT_TRUE(container && *container);
  auto* found = (*container)->itemDict.Find("S00030_2");
  ASSERT_TRUE(found && *found);
  ShopV3ItemXLController* cell = found->Get();
  ASSERT_EQ(cell->staticItem.purchaseLimit.value_or(0), 2);
  ASSERT_TRUE(cell->storeItem) << "the refresh made a record of the item";
  for (int32_t count : {2, 3}) {
    cell->storeItem.item->numOfBought = count;
    cell->UpdateInfo();
    EXPECT_TRUE(cell->goSoldOut->ActiveSelf()) << count;
    EXPECT_FALSE(cell->goQuantity->ActiveSelf()) << count;
    EXPECT_FALSE(cell->btnPurchase->interactable) << count;
  }
  cell->storeItem.item->numOfBought = 1;
  cell->UpdateInfo();
  EXPECT_FALSE(cell->goSoldOut->ActiveSelf());
  EXPECT_TRUE(cell->btnPurchase->interactable);
  EXPECT_EQ(cell->txtQuantity->Text(), "1 / 2 left");
}

TEST_F(ShopViewTest, AManualRefreshChargesTheNextCostAndRestocks) {
  Grant("CUR00001", 4000);
  // Crystal prices take paid crystal first; with none, the free ones pay.
  Grant("CUR00002", 0);
  Grant("CUR00003", 100);
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"General1", "S00001"});
  ASSERT_NE(view, nullptr);
  auto& refresh = *view->refreshGroupController;
  EXPECT_TRUE(refresh.goRefreshInfo->ActiveSelf());
  EXPECT_THAT(refresh.txtRefreshTimeLeft->Text(), ::testing::MatchesRegex("0d [0-9]+h [0-9]+m"));
  EXPECT_EQ(refresh.txtRefreshCount->Text(), "3/3");
  auto* cell = Small(view, "S00001", "S00001_1");
  (void)view->OnPurchase(cell->storeItem, cell->staticItem, 1);
  ASSERT_TRUE(StepUntil([&] { return Bought("S00001", "S00001_1") == 1; }));
  Answer(true);
  // The counter shows the crystals that the refresh is paid in, so it must read them again after each.
  Await(view->resinController->InitController("CUR00003", -1, {}));

  struct Step {
    int32_t cost;
    int64_t freeAfter;
    std::string count;
  } steps[] = {{20, 80, "2/3"}, {40, 40, "1/3"}};
  for (const auto& [cost, freeAfter, count] : steps) {
    refresh.btnRefresh->Press();
    auto* confirm = Popup();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->txtMessage->Text(), "Refresh the goods for " + std::to_string(cost) + " Free Crystals?");
    confirm->btnConfirm->Press();
    ASSERT_TRUE(StepUntil([&] { return CurrencyUtils::GetCurrencyAmount("CUR00003") == freeAfter; }));
    StepSeconds(0.3);
    EXPECT_EQ(refresh.txtRefreshCount->Text(), count);
    EXPECT_EQ(Counter(view), std::to_string(freeAfter)) << "the counter reads the charged balance";
    EXPECT_EQ(Bought("S00001", "S00001_1"), 0);
    EXPECT_EQ(cell->txtQuantity->Text(), "3 / 3 left");
  }
  // The third costs 80: more than is left, so no call is made.
  refresh.btnRefresh->Press();
  auto* error = Popup();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->txtMessage->Text(), "Not enough currency");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 40);
}

TEST_F(ShopViewTest, AStandInPurchaseGrantsItsGoodsOnceAndACancelledOneLeavesThePageUsable) {
  Grant("CUR00002", 0);
  Grant("CUR00003", 0);
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00020", "S00020_2");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->txtPrice->Text(), "US$4.99");
  EXPECT_FALSE(cell->goCurrencyIconHolder->ActiveSelf());
  EXPECT_TRUE(cell->goGift->ActiveSelf()) << "a first purchase's gift";
  EXPECT_EQ(cell->txtGift->Text(), "300");

  Store().SetNextOutcome(engine::PurchaseOutcome::Cancel);
  cell->btnItem->Press();
  auto* failed = Popup();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->txtMessage->Text(), "The purchase failed.");
  EXPECT_FALSE(loading->isShowing());
  failed->btnConfirm->Press();
  StepSeconds(0.6);

  Store().SetNextOutcome(engine::PurchaseOutcome::Deliver);
  cell->btnItem->Press();
  ASSERT_TRUE(StepUntil([&] { return CurrencyUtils::GetCurrencyAmount("CUR00002") == 300; }));
  auto* done = Popup();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->txtMessage->Text(), "Bought!");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 300) << "the first purchase's gift";
  EXPECT_EQ(Bought("S00020", "S00020_2"), 1);
  EXPECT_FALSE(cell->goGift->ActiveSelf()) << "the gift was for the first purchase only";
  EXPECT_EQ(Counter(view), "300");
  EXPECT_TRUE(Store().Unconfirmed().empty()) << "the store was told the purchase is granted";
  EXPECT_TRUE(purchases->GetProductsPendingValiation().empty());
  done->btnConfirm->Press();
  StepSeconds(0.6);
  // A second one brings its crystals and no gift, on the server as on the page.
  Store().SetNextOutcome(engine::PurchaseOutcome::Deliver);
  cell->btnItem->Press();
  ASSERT_TRUE(StepUntil([&] { return CurrencyUtils::GetCurrencyAmount("CUR00002") == 600; }));
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 300) << "the first purchase's gift came once";
  ASSERT_TRUE(Await(client->GetPlayerDataAZ({"currency"})));
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00002"), 600);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 300);
  if (auto* again = Popup()) again->btnConfirm->Press();
  StepSeconds(0.6);
  // The page is still usable: a store switch works.
  view->subCategoryGroupController->subCategoryListDict.Find("GemStore1")
      ->Get()
      ->subGroupListItemDict.Find("S00021")
      ->Get()
      ->toggle->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_EQ(*view->_currentStoreIdDict.Find("GemStore1"), "S00021");
}

// A purchase the store holds for approval says so and frees the page; once approved it is granted on the page.
TEST_F(ShopViewTest, ADeferredPurchaseWaitsForApprovalAndIsGrantedOnceApproved) {
  Grant("CUR00002", 0);
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00020", "S00020_2");
  ASSERT_NE(cell, nullptr);
  Store().SetNextOutcome(engine::PurchaseOutcome::Defer);
  cell->btnItem->Press();
  auto* waiting = Popup();
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->txtMessage->Text(), LocalizationUtils::GetLocaleByTerm("Shop/IAP_DeferredPurchaseCalled_Text"));
  EXPECT_FALSE(loading->isShowing());
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00002"), 0);
  waiting->btnConfirm->Press();
  StepSeconds(0.6);

  Store().ResolveDeferred(cell->staticItem.packageId, true);
  ASSERT_TRUE(StepUntil([&] { return CurrencyUtils::GetCurrencyAmount("CUR00002") == 300; }));
  auto* done = Popup();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->txtMessage->Text(), "Bought!");
  EXPECT_EQ(Bought("S00020", "S00020_2"), 1);
  EXPECT_EQ(Counter(view), "300");
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

// A paid purchase that the server refuses to grant: the failure popup, never the success popup; the purchase
// stays unconfirmed and pending, and the next visit grants it.
TEST_F(ShopViewTest, AGrantThatFailsShowsTheFailureAndStaysPending) {
  Grant("CUR00002", 0);
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* cell = Small(view, "S00020", "S00020_1");
  ASSERT_NE(cell, nullptr);
  server->InjectFault({"BuyStoreItemIAP", Server::Fault::Kind::Error, 1});
  Store().SetNextOutcome(engine::PurchaseOutcome::Deliver);
  cell->btnItem->Press();
  ASSERT_TRUE(StepUntil([&] { return !ViewController::GetAllPopupView().empty(); }));
  StepSeconds(0.8);
  std::vector<std::string> messages;
  for (const auto& popup : ViewController::GetAllPopupView()) {
    if (auto* general = dynamic_cast<General_PopupView_V2*>(popup.Get()))
      messages.push_back(general->txtMessage->Text());
  }
  EXPECT_THAT(messages, ::testing::Contains("The purchase failed."));
  EXPECT_THAT(messages, ::testing::Not(::testing::Contains("Bought!")));
  EXPECT_FALSE(loading->isShowing());
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00002"), 0);
  EXPECT_EQ(Store().Unconfirmed().size(), 1u) << "not confirmed to the store";
  EXPECT_EQ(purchases->GetProductsPendingValiation().size(), 1u);
}

// Purchases waiting for their grant are taken in turn when the shop opens: one the server keeps refusing does
// not hold back those after it.
TEST_F(ShopViewTest, APendingPurchaseThatKeepsFailingDoesNotHoldBackTheOthers) {
  Grant("CUR00002", 0);
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* first = Small(view, "S00020", "S00020_1");
  auto* second = Small(view, "S00020", "S00020_2");
  ASSERT_TRUE(first && second);
  const std::string refused = first->staticItem.packageId;
  server->InjectFault({"BuyStoreItemIAP", Server::Fault::Kind::Error, 2});
  for (auto* cell : {first, second}) {
    Store().SetNextOutcome(engine::PurchaseOutcome::Deliver);
    cell->btnItem->Press();
    ASSERT_TRUE(StepUntil([&] { return !ViewController::GetAllPopupView().empty(); }));
    StepSeconds(0.8);
    ViewController::CloseAllPopUpView();
    StepSeconds(0.6);
  }
  ASSERT_EQ(purchases->GetProductsPendingValiation().size(), 2u);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00002"), 0);

  ViewController::CloseStaticView(ViewIdentifier::Shop_View_V3, {}, false, false, false);
  StepSeconds(1);
  server->InjectFault({"BuyStoreItemIAP", Server::Fault::Kind::Error, 1});
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return CurrencyUtils::GetCurrencyAmount("CUR00002") > 0; }));
  const auto& pending = purchases->GetProductsPendingValiation();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending.front().productId, refused);
  EXPECT_FALSE(loading->isShowing());
}

TEST_F(ShopViewTest, ShortOfPaidCrystalTheFeaturedBundleLeadsToTheCrystalStore) {
  Grant("CUR00002", 100);
  auto* view = Open(Shop_View_V3::Shop_View_V3_Data{"Featured1", "S00030"});
  ASSERT_NE(view, nullptr);
  auto* bundle = view->itemContainerGroupContainer->containerXLDict.Find("S00030")->Get()->itemDict.Find("S00030_1");
  ASSERT_TRUE(bundle && *bundle);
  // A large cell shows the price that is charged.
  EXPECT_EQ((*bundle)->txtPrice->Text(), "980");
  EXPECT_FALSE((*bundle)->goDiscount->ActiveSelf());
  (*bundle)->btnDetails->Press();
  auto* details = Popup();
  ASSERT_NE(details, nullptr);
  EXPECT_THAT(details->txtMessage->Text(), ::testing::HasSubstr("commander's crown"));
  details->btnConfirm->Press();
  StepSeconds(0.6);

  (*bundle)->btnPurchase->Press();
  auto* redirect = Popup();
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->txtMessage->Text(), "Not enough Paid Crystals. Go to the store?");
  redirect->btnConfirm->Press();
  StepSeconds(0.8);
  EXPECT_EQ(view->_currentGroupId, "GemStore1");
  EXPECT_EQ(*view->_currentStoreIdDict.Find("GemStore1"), "S00020");
  EXPECT_TRUE(view->itemContainerGroupContainer->containerSDict.Find("S00020")->Get()->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->groupTabController->groupDict.Find("GemStore1")->Get()->toggle->IsOn());

  // A large cell given a discount shows the reduced price with its badge.
  ShopStaticItem discounted = (*bundle)->staticItem;
  discounted.discount = 0.2f;
  Await((*bundle)->InitController("S00030", discounted, (*bundle)->storeItem, -1, {}));
  EXPECT_EQ((*bundle)->txtPrice->Text(), "784");
  EXPECT_EQ((*bundle)->txtDiscount->Text(), "- 20%");
  EXPECT_TRUE((*bundle)->goDiscount->ActiveSelf());
}

TEST_F(ShopViewTest, TheNextAutomaticRefreshFollowsTheStoresRule) {
  using Store = Ulmar::Korvex::StaticData::StoreStaticData;
  // 2030-01-07 is a Monday; the hours are GMT+8.
  constexpr int64_t kMonday = 1893974400;  // 2030-01-07 00:00 UTC = 08:00 GMT+8
  constexpr int64_t kGmt8 = 8 * 3600;
  auto at = [](int64_t day, int hour) { return kMonday + day * 86400 + hour * 3600 - kGmt8; };
  Store daily;
  daily.willAutoRefresh = true;
  daily.shopAutoRefreshType = PC::ShopAutoRefreshType::Daily;
  daily.autoRefreshWhen = {5, 17};
  Store weekly;
  weekly.willAutoRefresh = true;
  weekly.shopAutoRefreshType = PC::ShopAutoRefreshType::Weekly;
  Store monthly;
  monthly.willAutoRefresh = true;
  monthly.shopAutoRefreshType = PC::ShopAutoRefreshType::Monthly;
  monthly.autoRefreshWhen = {5};
  monthly.autoRefreshDaysInMonth = 1;
  struct Case {
    const Store* store;
    int64_t now;
    int64_t next;
  } cases[] = {
      {&daily, at(1, 10), at(1, 17)},
      {&daily, at(1, 18), at(2, 5)},
      {&daily, at(1, 17), at(2, 5)},
      {&weekly, at(1, 10), at(7, 5)},
      {&weekly, at(0, 10), at(7, 5)},
      // The countdown of a monthly store ends a second before 05:00 on the 1st.
      {&monthly, at(1, 10), at(25, 5) - 1},
  };
  for (const auto& [store, now, next] : cases) {
    engine::WallClock::Freeze(now * 1000);
    EXPECT_EQ(Await(ShopV3RefreshGroupController::InitRefreshTimeLeft(*store)), next) << now;
  }
  engine::WallClock::UseSystem();
}

TEST_F(ShopViewTest, ABundleListsWhatItGrantsAtOnceAndDaily) {
  using Bundle = Ulmar::Korvex::StaticData::BundleItemStaticData;
  auto bundleOf = [](const std::string& id) { return *GameState::CurrentPool().StaticBundleItems().Find(id); };
  struct Case {
    std::string bundleId;
    size_t atOnce, daily;
  } cases[] = {{"B00001", 3, 0}, {"B00004", 0, 1}};
  for (const auto& [bundleId, atOnce, daily] : cases) {
    BundleContent_PopupView_V2::BundleContent_PopupView_V2_Data data;
    data.staticStoreItem.itemId = bundleId;
    data.staticStoreItem.purchaseLimit = 3;
    data.storeItem = ShopPurchaseRecord::Find("S00002", "S00002_1");
    data.storeItem.item->numOfBought = 1;
    data.bundleItemStaticData = bundleOf(bundleId);
    int purchases = 0;
    data.onBtnPurchaseClick = [&](const ShopPurchaseRecord&, const ShopStaticItem&, const Bundle& bundle) {
      EXPECT_EQ(bundle.bundleId, bundleId);
      ++purchases;
    };
    auto* popup = OpenPopup<BundleContent_PopupView_V2>(ViewIdentifier::BundleContent_PopupView_V2, data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->atOnceItems.size(), atOnce) << bundleId;
    EXPECT_EQ(popup->dailyItems.size(), daily) << bundleId;
    EXPECT_EQ(popup->goAtOnce->ActiveSelf(), atOnce > 0);
    EXPECT_EQ(popup->goDaily->ActiveSelf(), daily > 0);
    EXPECT_EQ(popup->txtPurchaseLimit->Text(), "2 left");
    EXPECT_FALSE(popup->goDayLeft->ActiveSelf());
    popup->btnPurchase->Press();
    EXPECT_EQ(purchases, 1) << "the purchase button hands the bundle back and leaves the popup open";
    EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::BundleContent_PopupView_V2));
    if (bundleId == "B00004") {
      EXPECT_EQ(popup->txtDailyTitle->Text(), "Every day for 30 days");
      EXPECT_EQ(popup->dailyItems[0]->txtAmount->Text(), "X90");
      EXPECT_EQ(popup->dailyItems[0]->i2LocItem->Term(), "Currency/CUR00003");
    }
    popup->OnBtnCloseClick();
    StepSeconds(0.8);
    EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::BundleContent_PopupView_V2));
  }
  // Opened with neither callback, the purchase button does nothing; without a limit the limit is hidden.
  BundleContent_PopupView_V2::BundleContent_PopupView_V2_Data plain;
  plain.bundleItemStaticData = bundleOf("B00003");
  auto* popup = OpenPopup<BundleContent_PopupView_V2>(ViewIdentifier::BundleContent_PopupView_V2, plain);
  ASSERT_NE(popup, nullptr);
  popup->btnPurchase->Press();
  EXPECT_FALSE(popup->goPurchaseLimit->ActiveSelf());
  EXPECT_EQ(popup->txtItem->Text(), "Drill Data Crate");
}

// The discount badge and the large cell's discounted price are single-precision numbers written plainly.
TEST(ShopDiscountTest, BadgeAndPriceAreWrittenAsPlainNumbers) {
  struct Case {
    int32_t cost;
    float discount;
    const char* badge;
    const char* price;
  } cases[] = {
      {200, 0.25f, "- 25%", "150"},      {99, 0.15f, "- 15%", "84.15"}, {100, 0.2f, "- 20%", "80"},
      {99, 0.125f, "- 12.5%", "86.625"}, {980, 0.8f, "- 80%", "196"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shopv3::DiscountBadge(c.discount), c.badge) << c.discount;
    EXPECT_EQ(shopv3::DiscountedPrice(c.cost, c.discount), c.price) << c.cost << " " << c.discount;
  }
}

// Pictures at the two window shapes a player is most likely to have.
class ShopPicture : public ShopViewTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = GetParam();
    ShopViewTest::SetUp();
  }
};

TEST_P(ShopPicture, Shop) {
  Grant("CUR00001", 48000);
  Grant("CUR00002", 1200);
  Grant("CUR00003", 640);
  const std::string suffix = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  Save("shop-crystals-" + suffix);
  // One row of goods on a taller window stands with the groups and stores in the middle of the page, not over a
  // bare lower third.
  float goodsBottom = 0;
  for (const auto& [id, cell] : view->itemContainerGroupContainer->containerSDict.Find("S00020")->Get()->itemDict)
    goodsBottom = std::max(goodsBottom, OnScreen(cell->GetNode()).Max().y);
  EXPECT_LT(windowSize.y - goodsBottom, 0.3f * windowSize.y);
  const float packIcon = OnScreen(Small(view, "S00020", "S00020_1")->imgItem->GetNode()).size.x;
  // A store of two goods fills its row as the four crystal packs do, its items no larger than theirs.
  view->groupTabController->groupDict.Find("Bundle1")->Get()->toggle->SetIsOn(true);
  StepSeconds(1);
  Save("shop-bundles-" + suffix);
  const float rowRight = OnScreen(view->itemContainerGroupContainer->GetNode()).Max().x;
  float goodsRight = 0;
  for (const auto& [id, cell] : view->itemContainerGroupContainer->containerSDict.Find("S00002")->Get()->itemDict) {
    goodsRight = std::max(goodsRight, OnScreen(cell->GetNode()).Max().x);
    EXPECT_LE(OnScreen(cell->imgItem->GetNode()).size.x, packIcon + 1) << id;
  }
  EXPECT_GT(goodsRight, rowRight - 0.02f * windowSize.x) << "a bare end of the row";
  view->groupTabController->groupDict.Find("General1")->Get()->toggle->SetIsOn(true);
  StepSeconds(0.5);
  view->subCategoryGroupController->subCategoryListDict.Find("General1")
      ->Get()
      ->subGroupListItemDict.Find("S00001")
      ->Get()
      ->toggle->SetIsOn(true);
  StepSeconds(1);
  Save("shop-daily-" + suffix);
  Small(view, "S00001", "S00001_2")->btnItem->Press();
  StepSeconds(1);
  Save("shop-bulk-" + suffix);
  ViewController::CloseAllPopUpView();
  StepSeconds(0.6);
  view->groupTabController->groupDict.Find("Featured1")->Get()->toggle->SetIsOn(true);
  StepSeconds(1);
  Save("shop-featured-" + suffix);
  BundleContent_PopupView_V2::BundleContent_PopupView_V2_Data bundle;
  bundle.staticStoreItem.purchaseLimit = 1;
  bundle.bundleItemStaticData = *GameState::CurrentPool().StaticBundleItems().Find("B00001");
  (void)OpenPopup<BundleContent_PopupView_V2>(ViewIdentifier::BundleContent_PopupView_V2, bundle);
  StepSeconds(0.5);
  Save("shop-bundle-" + suffix);
}

// The relative luminance of a colour of 0..1 channels, as contrast ratios use it.
float Luminance(float r, float g, float b) {
  const auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// A crystal pack's gift ("+ 300") reads against the badge it stands on: the badge is drawn over the pack's gold
// rarity frame, and its green was as light as the gold under a see-through badge (a contrast of about 1.3).
TEST_P(ShopPicture, TheCrystalPacksGiftReadsOnItsBadge) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  const engine::Image picture =
      Save("shop-crystal-gifts-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
  int gifts = 0;
  for (const char* pack : {"S00020_2", "S00020_3", "S00020_4"}) {
    engine::Node* gift = Small(view, "S00020", pack)->GetNode()->Find("Gift");
    ASSERT_NE(gift, nullptr);
    if (!gift->ActiveInHierarchy()) continue;
    ++gifts;
    const auto* amount = gift->Find("Amount")->GetComponent<engine::ui::Label>();
    const engine::ui::UiRect box = OnScreen(gift);
    // A point of the badge clear of its words: near its right end, half way down.
    const engine::Color8 ground = picture.At(int(box.Max().x - 0.06f * box.size.x), int(box.min.y + 0.5f * box.size.y));
    const float text = Luminance(amount->color.r, amount->color.g, amount->color.b);
    const float back = Luminance(ground.r / 255.f, ground.g / 255.f, ground.b / 255.f);
    EXPECT_GE((std::max(text, back) + 0.05f) / (std::min(text, back) + 0.05f), 3.0f) << pack;
  }
  EXPECT_GT(gifts, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopPicture, ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
