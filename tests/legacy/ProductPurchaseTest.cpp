// The first-generation shop's purchase dialog: its size follows the product's rewards (a product without
// rewards keeps the window's own size), the price and its currency, a short balance in red, a product that
// cannot be bought with its buy button off, and the back key folding it away.
#include "LegacyHarness.h"
#include "app/legacy/OlderManagers.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/shop/ProductPurchaseDialog.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "screens/items/RewardItemController.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::CurrencyType;
using legacy::ProductData;
using legacy::ProductPurchaseDialog;
using PC = PlayfabConstants;

ProductData Product(int rewards, int crystals) {
  ProductData product(nullptr, legacy::JsonNode{engine::Json::object()});
  product.id = "P1";
  for (int i = 0; i < rewards; ++i) {
    RewardData reward;
    reward.itemType = PC::ItemType::Coin;
    reward.quantity = 100 * (i + 1);
    product.rewards.push_back(reward);
  }
  if (crystals >= 0)
    product.priceDict.insert_or_assign(CurrencyType::Crystal, engine::OrderedMap<int, int>{{0, crystals}});
  return product;
}

class ProductPurchaseTest : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    managers->AddRoot("Back")->AddComponent<BackButtonManager>();
    managers->AddRoot("Shop")->AddComponent<legacy::ShopManager>();
    PlaceWithoutSession();
    GameSaveManager::instance->playerProfile->SetCrystal(500);
  }
  ProductPurchaseDialog* Open(const ProductData& product, int price) {
    auto* dialog = ProductPurchaseDialog::CreateDialog(product, CurrencyType::Crystal, 0, price, [this] { ++bought; });
    StepSeconds(1.2);
    return dialog;
  }
  int bought = 0;
};

TEST_F(ProductPurchaseTest, TheWindowFitsTheRewardsAtMostSixToARowAndThreeRows) {
  struct Case {
    int rewards, columns, rows;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{6, 6, 1}, Case{7, 6, 2}, Case{20, 6, 3}}) {
    SCOPED_TRACE(c.rewards);
    ProductPurchaseDialog* dialog = Open(Product(c.rewards, 100), 100);
    ASSERT_NE(dialog, nullptr);
    const engine::Vector2 cell = dialog->gridGroup->cellSize;
    EXPECT_FLOAT_EQ(dialog->groupWidth, dialog->baseGroupWidth + cell.x * c.columns);
    EXPECT_FLOAT_EQ(dialog->groupHeight, dialog->baseGroupHeight + cell.y * c.rows);
    EXPECT_EQ(dialog->rewardItemsParent->Children().size(), static_cast<size_t>(c.rewards));
    EXPECT_GE(dialog->gridGroup->constraintCount, 1);
    // Unfolded: the window is as tall as the content and 50 wider.
    EXPECT_FLOAT_EQ(engine::ui::RectOf(dialog->bg->GetNode())->Size().y, dialog->groupHeight);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(dialog->bg->GetNode())->Size().x, dialog->groupWidth + 50);
    EXPECT_TRUE(dialog->group->interactable);
    dialog->GetNode()->DestroyNow();
  }
}

// While the window unfolds nothing in it takes a press: not the blocker, the close button or the buy button.
TEST_F(ProductPurchaseTest, NothingTakesAPressUntilTheWindowHasUnfolded) {
  auto* dialog = ProductPurchaseDialog::CreateDialog(Product(2, 100), CurrencyType::Crystal, 0, 100, {});
  ASSERT_NE(dialog, nullptr);
  for (ButtonEx* button : {dialog->blockerBtn.Get(), dialog->closeBtn.Get(), dialog->comfirmButton.Get()})
    EXPECT_FALSE(button->IsInteractable()) << button->GetNode()->Name();
  StepSeconds(1.2);
  for (ButtonEx* button : {dialog->blockerBtn.Get(), dialog->closeBtn.Get(), dialog->comfirmButton.Get()})
    EXPECT_TRUE(button->IsInteractable()) << button->GetNode()->Name();
}

TEST_F(ProductPurchaseTest, ThePriceShowsItsCurrencyFreeOrShort) {
  ProductPurchaseDialog* dialog = Open(Product(2, 300), 300);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->priceText->Text(), "300");
  EXPECT_TRUE(dialog->currencyIcon->GetNode()->ActiveSelf());
  EXPECT_EQ(dialog->priceText->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(dialog->comfirmButton->interactable);
  dialog->GetNode()->DestroyNow();

  dialog = Open(Product(2, 0), 0);
  EXPECT_EQ(dialog->priceText->Text(), "Free");
  EXPECT_FALSE(dialog->currencyIcon->GetNode()->ActiveSelf());
  dialog->GetNode()->DestroyNow();

  dialog = Open(Product(2, 900), 900);
  EXPECT_FLOAT_EQ(dialog->priceText->color.r, 0.79607844f);
  dialog->GetNode()->DestroyNow();

  // Bought up to its limit: the buy button is off and grey.
  ProductData limited = Product(1, 100);
  limited.purchaseAmount = 1;
  auto shop = std::make_unique<legacy::ShopData>(legacy::JsonNode{engine::Json::object()});
  shop->recordDict.insert_or_assign("P1", legacy::ShopData::RecordData{1});
  limited.shop = shop.get();
  dialog = Open(limited, 100);
  EXPECT_FALSE(dialog->comfirmButton->interactable);
  // Pressed anyway, the shop manager says why and the dialog folds away; nothing is bought.
  engine::Ref<ProductPurchaseDialog> held(dialog);
  dialog->Purchase();
  StepSeconds(1.2);
  EXPECT_EQ(bought, 0);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(DialogText(Dialogs().front()), "That is more than the limit.");
  EXPECT_FALSE(held);
}

TEST_F(ProductPurchaseTest, TheBackKeyFoldsItAway) {
  engine::Ref<ProductPurchaseDialog> dialog(Open(Product(3, 100), 100));
  ASSERT_TRUE(dialog);
  BackButtonManager::instance->OnBackButtonClicked();
  StepSeconds(1.2);
  EXPECT_FALSE(dialog);
}

class ProductPurchasePicture : public LegacyPicture {};

TEST_P(ProductPurchasePicture, Drawn) {
  managers->AddRoot("Back")->AddComponent<BackButtonManager>();
  PlaceWithoutSession();
  GameSaveManager::instance->playerProfile->SetCrystal(500);
  auto* dialog = ProductPurchaseDialog::CreateDialog(Product(7, 300), CurrencyType::Crystal, 0, 300, {});
  ASSERT_NE(dialog, nullptr);
  StepSeconds(1.5);
  Save("legacy-product-purchase-" + Shape());
  // The price's currency stands inside its chip, left of the amount (it had hung from the chip's lower corner).
  engine::Node* chip = dialog->priceText->GetNode()->Parent();
  const engine::ui::UiRect inside = OnScreen(chip);
  const engine::ui::UiRect icon = OnScreen(dialog->currencyIcon->frameImg->GetNode());
  EXPECT_NEAR(icon.min.y + icon.size.y / 2, inside.min.y + inside.size.y / 2, 0.1f * inside.size.y)
      << "the currency off the middle of its chip";
  EXPECT_GE(icon.min.x, inside.min.x);
  EXPECT_LE(icon.Max().x, OnScreen(dialog->priceText->GetNode()).min.x + 1) << "the currency under the amount";
  // The price and the buy button stand as a pair in the middle of the window.
  const engine::ui::UiRect window = OnScreen(dialog->bg->GetNode()), buy = OnScreen(dialog->comfirmButton->GetNode());
  EXPECT_NEAR(inside.min.x - window.min.x, window.Max().x - buy.Max().x, 2) << "the price and Buy off the middle";
}
LEGACY_PICTURE_SHAPES(ProductPurchasePicture);

}  // namespace
}  // namespace legacytest
