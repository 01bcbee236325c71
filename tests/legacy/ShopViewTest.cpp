// The first-generation shop page against the local services: the shops and their payments, a product bought
// through the purchase dialog (paid, counted, its cell redrawn), a bundle bought from the banner, a payment
// without products; the cells' price, limit, time and quantity rows; the grid's width of full columns.
#include "LegacyHarness.h"
#include "app/legacy/OlderManagers.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/shop/ProductPurchaseDialog.h"
#include "legacy/screens/shop/ShopBundleBanner.h"
#include "legacy/screens/shop/Shop_View.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::CurrencyType;
using legacy::ProductData;
using legacy::Shop_View;
using legacy::ShopData;
using legacy::ShopProductData;
using PC = PlayfabConstants;

// Opens the shop page as a signed-in player and finds what it puts on screen. The tests then read
// the view's own fields and call its methods directly, so a renamed field or widget there breaks
// them here.
class ShopViewTest : public LegacyTest {
 protected:
  // Returns null when the current view is not the shop, so each caller asserts on the result
  // before using it. The sign-in is checked with EXPECT because ASSERT returns without a value,
  // which a method with a return type cannot do.
  Shop_View* OpenShop() {
    EXPECT_TRUE(SignInDevice());
    ViewController::Show(ViewIdentifier::Shop_View, {}, true, true);
    // The view can be current before its shops have arrived, so the wait is for a filled shopDatas
    // and not just for the view. The null check comes first because the cast fails while another
    // view is still showing.
    StepUntil([] {
      auto* view = dynamic_cast<Shop_View*>(ViewController::GetCurrentView());
      return view && !view->shopDatas.empty();
    });
    StepSeconds(1);
    return dynamic_cast<Shop_View*>(ViewController::GetCurrentView());
  }
  // Searches the whole scene, so it also answers whether the dialog is gone: null means no node
  // carries one. If several stood at once, the last one met on the walk would be returned.
  legacy::ProductPurchaseDialog* Dialog() {
    legacy::ProductPurchaseDialog* found = nullptr;
    // A std::function rather than an auto lambda, since the walk calls itself by name and captures
    // that name by reference.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (auto* dialog = node->GetComponent<legacy::ProductPurchaseDialog>()) found = dialog;
      for (const auto& child : node->Children()) walk(child.get());
    };
    for (const auto& top : scene->Roots()) walk(top.get());
    return found;
  }
  // Null until the popup exists, which is why the purchase tests poll it as the sign that a
  // purchase has come through.
  legacy::RewardPopup* Rewards() {
    return ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup);
  }
};

TEST_F(ShopViewTest, TheShopsOpenOnTheFirstAndAProductBoughtInTheDialogIsPaidAndCounted) {
  Shop_View* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->shopDatas.size(), 3u);
  EXPECT_EQ(shop->shopData->id, "S00001");
  // The daily goods are all priced in credits: one payment tab.
  EXPECT_EQ(shop->currencyTypes, (std::vector<CurrencyType>{CurrencyType::Coin}));
  EXPECT_EQ(shop->shopTabsParent->Children().size(), 3u);
  EXPECT_EQ(shop->paymentTabsParent->Children().size(), 1u);
  EXPECT_TRUE(shop->_shopProductGridView->GetNode()->ActiveSelf());
  EXPECT_FALSE(shop->_shopBundleGridView->GetNode()->ActiveSelf());
  EXPECT_TRUE(shop->refreshGroup->ActiveSelf());
  EXPECT_EQ(shop->refreshCountText->Text(), "Refreshes left: 3 / 3");
  EXPECT_EQ(shop->refreshPriceText->Text(), "20");
  EXPECT_FALSE(shop->_noItemsObj->ActiveSelf());

  // A payment that is not there shows the empty grid and the no-items note.
  shop->SwitchProductByPayment(5);
  EXPECT_EQ(shop->_shopProductGridView->ItemCount(), 0);
  EXPECT_TRUE(shop->_noItemsObj->ActiveSelf());
  // The one payment tab has index 0. Going back to it fills the grid again, which the search for
  // cells below depends on.
  shop->SwitchProductByPayment(0);
  StepSeconds(0.5);
  EXPECT_FALSE(shop->_noItemsObj->ActiveSelf());

  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  // Read before the purchase, so the check compares a difference and does not depend on what the
  // account starts with.
  const int coins = profile->playerCoin();
  std::vector<legacy::ShopScrollCell*> cells = shop->_shopProductGridView->Cells();
  ASSERT_FALSE(cells.empty());
  legacy::ShopScrollCell* first = nullptr;
  // The cell is chosen by its own index, so the order in which the grid lists its cells does not
  // matter.
  for (auto* cell : cells) {
    if (cell->Index() == 0) first = cell;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->shopProductData.productData->id, "S00001_1");
  EXPECT_EQ(first->_amountText->Text(), "3/3");
  EXPECT_EQ(first->_priceText->Text(), "4000");
  // The product's icon is the cell's button: its press opens the purchase dialog.
  auto* product = dynamic_cast<legacy::ShopProductScrollCell*>(first);
  ASSERT_NE(product, nullptr);
  product->_iconObj->button->Press();
  StepSeconds(1.2);
  legacy::ProductPurchaseDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->priceText->Text(), "4000");
  // Called directly instead of through a button press. The result is not there on return, hence
  // the wait for the reward popup before balances and counts are read.
  dialog->Purchase();
  ASSERT_TRUE(StepUntil([&] { return Rewards() != nullptr; }));
  StepSeconds(1.2);
  EXPECT_EQ(profile->playerCoin(), coins - 4000);
  // Five tuning kits, an upgrade item of the first generation.
  ASSERT_EQ(Rewards()->rewards().size(), 1u);
  EXPECT_EQ(Rewards()->rewards()[0].itemType, PC::ItemType::UpgradeItem);
  EXPECT_EQ(Rewards()->rewards()[0].itemID, 1);
  EXPECT_EQ(Rewards()->rewards()[0].quantity, 5);
  // The same cell pointer is read before and after the purchase, so the grid must redraw this cell
  // in place: one of three bought turns "3/3" into "2/3".
  EXPECT_EQ(first->_amountText->Text(), "2/3");
  EXPECT_EQ(Dialog(), nullptr);

  ViewController::ClosePopupView(ViewIdentifier::Reward_Popup);
  StepSeconds(0.5);
  shop->BackButtonClick();
  EXPECT_TRUE(StepUntil([] { return dynamic_cast<legacy::Lobby_View*>(ViewController::GetCurrentView()) != nullptr; }));
}

TEST_F(ShopViewTest, ABundleShopShowsItsFirstBundleOnABannerThatBuysIt) {
  Shop_View* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // Shops are chosen by a zero-based index, so 2 is the third shop, whose first bundle is
  // S00003_1.
  shop->ShowShop(2);
  StepSeconds(0.5);
  EXPECT_TRUE(shop->shopData->bundleShop);
  EXPECT_TRUE(shop->_shopBundleGridView->GetNode()->ActiveSelf());
  EXPECT_FALSE(shop->_shopProductGridView->GetNode()->ActiveSelf());
  // Held by a Ref and not a raw pointer because the purchase replaces the banner. The Ref turns
  // false once its banner is gone, which is checked below; a raw pointer would be left dangling.
  engine::Ref<legacy::ShopBundleBanner> banner(shop->Banner());
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->_product->id, "S00003_1");
  EXPECT_EQ(banner->priceDict.size(), 1u);
  EXPECT_EQ(banner->rewardScrollRect->content->GetNode()->Children().size(), 3u);
  EXPECT_TRUE(banner->purchaseBtn->interactable);

  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  const int crystals = profile->playerCrystal();
  const int coins = profile->playerCoin();
  banner->Purchase();
  ASSERT_TRUE(StepUntil([&] { return Rewards() != nullptr; }));
  StepSeconds(1);
  // 280 crystals for 300 crystals, 50,000 credits and ten tuning kits.
  EXPECT_EQ(profile->playerCrystal(), crystals - 280 + 300);
  EXPECT_EQ(profile->playerCoin(), coins + 50000);
  EXPECT_EQ(Rewards()->rewards().size(), 3u);
  // Bought to its limit: the banner made again offers it no more.
  EXPECT_FALSE(banner);
  ASSERT_NE(shop->Banner(), nullptr);
  EXPECT_FALSE(shop->Banner()->purchaseBtn->interactable);
  EXPECT_TRUE(shop->shopData->products.front()->IsSoldOut());
}

TEST_F(ShopViewTest, APaidRefreshAsksItsPriceThenEmptiesThePurchasesAndCostsMoreNextTime) {
  Shop_View* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  const int crystals = profile->playerCrystal();
  shop->ShowRefreshConfirmDialog();
  StepSeconds(1);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(DialogText(Dialogs().front()), "Refresh the goods for 20 Free Crystals?");
  Dialogs().front()->Comfirnm_OnClick();
  // shopData is tested on each poll before it is read, so a moment without data counts as not
  // refreshed yet instead of reading through null.
  ASSERT_TRUE(StepUntil([&] { return shop->shopData && shop->shopData->refreshCount == 1; }));
  StepSeconds(1);
  EXPECT_EQ(profile->playerCrystal(), crystals - 20);
  // Three refreshes less the one just used leaves two. The price shown has already moved from the
  // 20 just paid to 40 for the next one.
  EXPECT_EQ(shop->refreshCountText->Text(), "Refreshes left: 2 / 3");
  EXPECT_EQ(shop->refreshPriceText->Text(), "40");
  EXPECT_TRUE(shop->refreshButton->GetNode()->ActiveSelf());
}

// A product of its own, read as a reply gives it.
std::unique_ptr<ShopData> OneProductShop(engine::Json product, int bought) {
  engine::Json shop = {{"shopID", "S9"}, {"recordID", "S9@0"}, {"product", engine::Json::array({product})}};
  // The record is written only when something was bought, so a count of 0 also covers a reply
  // without a record. For P1 bought once, the count sits at record, record, P1, count.
  if (bought > 0) shop["record"] = {{"record", {{product["productID"].get<std::string>(), {{"count", bought}}}}}};
  return std::make_unique<ShopData>(legacy::JsonNode{shop});
}

TEST_F(ShopViewTest, ACellShowsItsPriceLimitTimeAndQuantityRows) {
  PlaceWithoutSession();
  auto made = engine::Template::Find("views/legacy/ShopProductCell");
  ASSERT_TRUE(made);
  // One cell serves every case below, so each update must also undo what the case before it left.
  // After "sold out", for example, the next case needs the price and its icon back and the
  // sold-out text hidden.
  auto* cell = made->Instantiate(root)->GetComponent<legacy::ShopProductScrollCell>();
  ASSERT_NE(cell, nullptr);
  const engine::Json reward = {{"itemID", 100001}, {"itemType", 4}, {"quantity", 1}};
  const engine::Json crystals = engine::Json::array({{{"currency", 1}, {"id", 0}, {"price", 300}}});
  // A price entry of 0 and an empty price list are different replies, and both must read "Free"
  // without a currency icon.
  const engine::Json none = engine::Json::array({{{"currency", 1}, {"id", 0}, {"price", 0}}});
  // A sold-out case leaves its priceText unchecked, and a case without an amount row leaves its
  // amount unchecked, so the empty strings there expect nothing. An expire of 0 means the product
  // has no end.
  struct Case {
    const char* what;
    engine::Json price;
    int limit, bought;
    int64_t expire;
    std::string priceText, amount;
    bool icon, soldOut, amountRow;
  };
  const int64_t now = engine::WallClock::NowSeconds();
  for (const Case& c : {
           Case{"priced", crystals, 3, 1, 0, "300", "2/3", true, false, true},
           Case{"free: no price, no package", engine::Json::array(), 0, 0, 0, "Free", "", false, false, false},
           Case{"priced 0", none, 0, 0, 0, "Free", "", false, false, false},
           Case{"sold out", crystals, 1, 1, 0, "", "0/1", false, true, true},
           Case{"ends in an hour", crystals, 0, 0, now + 3600, "300", "", true, false, false},
       }) {
    SCOPED_TRACE(c.what);
    auto shop = OneProductShop({{"productID", "P1"},
                                {"amount", c.limit},
                                {"price", c.price},
                                {"expire", c.expire},
                                {"reward", engine::Json::array({reward})}},
                               c.bought);
    std::shared_ptr<ShopData> held(std::move(shop));
    // This shared pointer points at the product but shares ownership of the whole shop, so the
    // shop lives as long as the cell holds its product. A pointer owning only the product would
    // delete something the shop already owns.
    cell->UpdateContent(ShopProductData(std::shared_ptr<ProductData>(held, held->products.front().get())));
    EXPECT_EQ(cell->_currencyIcon->GetNode()->ActiveSelf(), c.icon);
    EXPECT_EQ(cell->_soldoutText->GetNode()->ActiveSelf(), c.soldOut);
    EXPECT_EQ(cell->_priceText->GetNode()->ActiveSelf(), !c.soldOut);
    if (!c.soldOut) EXPECT_EQ(cell->_priceText->Text(), c.priceText);
    EXPECT_EQ(cell->_amountText->GetNode()->Parent()->ActiveSelf(), c.amountRow);
    // The text is what is left over the limit: 3 with 1 bought gives "2/3", 1 with 1 bought gives
    // "0/1". A limit of 0 means unlimited, and the row is hidden.
    if (c.amountRow) EXPECT_EQ(cell->_amountText->Text(), c.amount);
    // A quantity of one with no text of its own shows none.
    EXPECT_EQ(cell->_quantityText->Text(), "");
    EXPECT_EQ(cell->_remainTimeText->GetNode()->Parent()->ActiveSelf(), c.expire > 0);
    EXPECT_EQ(cell->updateRemainTime, c.expire > 0);
  }

  // A product that ends while it is shown reads "Closed" and stops redrawing.
  engine::WallClock::Freeze(now * 1000);
  auto ending = OneProductShop(
      {{"productID", "P2"}, {"price", crystals}, {"expire", now + 2}, {"reward", engine::Json::array({reward})}}, 0);
  std::shared_ptr<ShopData> held(std::move(ending));
  cell->UpdateContent(ShopProductData(std::shared_ptr<ProductData>(held, held->products.front().get())));
  EXPECT_TRUE(cell->updateRemainTime);
  // Three seconds past the end. The cell gets no new content here, so the step that follows must
  // make it notice by itself.
  engine::WallClock::Freeze((now + 5) * 1000);
  StepSeconds(0.1);
  EXPECT_EQ(cell->_remainTimeText->Text(), "Closed");
  EXPECT_FALSE(cell->updateRemainTime);
  // The clock is shared by the whole process, so it goes back to system time for the tests that
  // run afterwards.
  engine::WallClock::UseSystem();
}

TEST_F(ShopViewTest, TheGridIsAsWideAsItsFullColumnsAndTheRightOffset) {
  engine::Node* frame = root->AddChild("Frame");
  auto* frameRect = frame->AddComponent<engine::ui::RectTransform>();
  frameRect->size = {1000, 600};
  engine::Node* node = frame->AddChild("Grid");
  auto* rect = node->AddComponent<engine::ui::RectTransform>();
  rect->anchor = engine::ui::AnchorPreset::Stretch;
  // Stretched over a frame 1000 wide and held 60 short of its right edge, the grid begins 940
  // wide.
  rect->offsetMax = engine::Vector2{-60, 0};
  auto* grid = node->AddComponent<legacy::ShopProductGridView>();
  grid->cellSize = {300, 380};
  grid->rightOffset = 20;
  // The cell size and offset must be set before this call, which works out the columns from them.
  // Three cells of 300 and the offset of 20 make 920, which fits in 940; a fourth would need 1220.
  // The grid then narrows to 920.
  grid->Initialize();
  EXPECT_EQ(grid->perLine, 3);
  EXPECT_FLOAT_EQ(rect->Size().x, 920);
}

class ShopViewPicture : public LegacyPicture {};

TEST_P(ShopViewPicture, Drawn) {
  ASSERT_TRUE(SignInDevice());
  ViewController::Show(ViewIdentifier::Shop_View, {}, true, true);
  ASSERT_TRUE(StepUntil([] {
    auto* view = dynamic_cast<Shop_View*>(ViewController::GetCurrentView());
    return view && !view->shopDatas.empty();
  }));
  StepSeconds(2);
  // The shape is part of the name, so the pictures of different shapes do not overwrite each
  // other.
  Save("legacy-shop-" + Shape());
  // Each product's name fits its line and keeps clear of its cell's frame, the longest too.
  auto* view = dynamic_cast<Shop_View*>(ViewController::GetCurrentView());
  const auto cells = view->GetNode()->GetComponentsInChildren<legacy::ShopProductScrollCell>();
  ASSERT_FALSE(cells.empty());
  for (auto* cell : cells) {
    engine::ui::Label* name = cell->_nameText.Get();
    ASSERT_NE(name, nullptr);
    const float width = engine::ui::RectOf(name->GetNode())->Size().x;
    EXPECT_LE(name->PreferredWidth(), width + 0.5f) << name->Text();
    const auto line = engine::ui::RectOf(name->GetNode())->WorldCorners();
    const auto frame = engine::ui::RectOf(cell->GetNode()->Find("Ground"))->WorldCorners();
    // Corner 0 gives the left edge and corner 2 the right. With a frame from 100 to 400, the name
    // has to stay between 116 and 384.
    EXPECT_GE(line[0].x - frame[0].x, 16.f) << name->Text();
    EXPECT_GE(frame[2].x - line[2].x, 16.f) << name->Text();
  }
  // A single row of goods stands in the middle of its area, not over a bare lower half or beside a bare end:
  // the general goods in the middle of their area both ways; the bundles just under their banner, in the middle
  // of its width. The daily goods take more rows than the area shows: they start at its top and scroll.
  struct Row {
    engine::ui::UiRect area;
    float left, right, top, bottom;
  };
  auto rowOf = [&](engine::Node* grid) {
    Row row{OnScreen(grid), 0, 0, 0, 0};
    // The extents start inside out, so the first visible cell sets all four. With no visible cell,
    // top stays above bottom in value, and the "no goods shown" checks fail on that.
    row.left = row.top = 1e9f;
    row.right = row.bottom = -1e9f;
    for (const auto& cell : grid->Find("Cells")->Children()) {
      // A hidden cell still has a place and would stretch the measured row.
      if (!cell->ActiveSelf()) continue;
      const engine::ui::UiRect box = OnScreen(cell.get());
      row.left = std::min(row.left, box.min.x);
      row.right = std::max(row.right, box.Max().x);
      row.top = std::min(row.top, box.min.y);
      row.bottom = std::max(row.bottom, box.Max().y);
    }
    return row;
  };
  const engine::ui::UiRect ground = OnScreen(view->GetNode()->Find("Content/GridGround"));
  // Two hundredths of the window's height, so the allowance grows with the picture: 1080 pixels
  // give 21.6.
  const float tolerance = 0.02f * windowSize.y;
  const Row daily = rowOf(view->_shopProductGridView->GetNode());
  ASSERT_LT(daily.top, daily.bottom) << "no goods shown";
  ASSERT_GT(daily.bottom, daily.area.Max().y) << "the daily goods fit their area";
  EXPECT_NEAR(daily.top, daily.area.min.y, tolerance) << "a bare band over the goods";
  // Compares the gaps on both sides of the ground: cells from 50 to 950 on a ground from 0 to 1000
  // leave 50 at either end.
  EXPECT_NEAR(daily.left - ground.min.x, ground.Max().x - daily.right, tolerance) << "a bare end beside the goods";
  view->ShowShop(1);
  StepSeconds(1.5);
  const Row goods = rowOf(view->_shopProductGridView->GetNode());
  ASSERT_LT(goods.top, goods.bottom) << "no goods shown";
  EXPECT_NEAR(goods.top - goods.area.min.y, goods.area.Max().y - goods.bottom, tolerance)
      << "a bare band under the goods";
  EXPECT_NEAR(goods.left - ground.min.x, ground.Max().x - goods.right, tolerance) << "a bare end beside the goods";
  view->ShowShop(2);
  StepSeconds(1.5);
  Save("legacy-shop-bundles-" + Shape());
  const Row bundles = rowOf(view->_shopBundleGridView->GetNode());
  ASSERT_LT(bundles.top, bundles.bottom) << "no bundles shown";
  const engine::ui::UiRect banner = OnScreen(view->bannerParent.Get());
  EXPECT_LE(bundles.top - banner.Max().y, tolerance) << "a band between the banner and its bundles";
  // The check above also passes when the bundles overlap the banner, since the gap is then
  // negative. This one rules that out.
  EXPECT_GE(bundles.top, banner.Max().y);
  EXPECT_NEAR(bundles.left - banner.min.x, banner.Max().x - bundles.right, tolerance)
      << "a bare end beside the bundles";
  EXPECT_LE(bundles.bottom, ground.Max().y + 1) << "the bundles run past their ground";
}
// Supplies the shapes the picture test runs with; without it the parametrised test would have no
// cases.
LEGACY_PICTURE_SHAPES(ShopViewPicture);

}  // namespace
}  // namespace legacytest
