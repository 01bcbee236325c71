// The first generation's shop page (view 32): the shops as tabs, the current shop's payment tabs, its
// products in a recycled grid (one grid for bundle shops, one for the others; a bundle shop also shows its
// first bundle on a banner), the refresh group with its countdown, and the crystal and coin balances. A
// pressed product opens the purchase dialog. The page reads its shops from the first-generation services
// as it opens; back and home return to the first-generation lobby.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacy/model/ShopData.h"
#include "legacy/screens/common/SelectionGrid.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Call.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledList.h"
#include "views/framework/View.h"

class ButtonEx;
class NumberTextAnimation;
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

class RewardItemIconObj;
class ShopBundleBanner;
class ShopScrollCell;

// One grid item: a product of the current shop (kept alive with its shop).
struct ShopProductData {
  ShopProductData() = default;
  explicit ShopProductData(std::shared_ptr<ProductData> product) : productData(std::move(product)) {}
  std::shared_ptr<ProductData> productData;
};

struct ShopProductContext {
  int SelectedIndex = -1;
  std::function<void(int, ShopScrollCell*)> OnCellClicked;
};

class ShopProductGridView : public SelectionGrid<ShopProductContext, ShopScrollCell> {
 public:
  float rightOffset = 0;
  bool isBanner = false;

  // Before the first fill: unless a banner grid, the grid is made exactly as wide as its full columns plus
  // `rightOffset`.
  void Initialize();
  void UpdateContents(std::vector<ShopProductData> items) { SetItems(std::move(items)); }

  DESCRIBE(ShopProductGridView, engine::ui::RecycledList, rightOffset, isBanner)

 private:
  bool initialized_ = false;
};

class ShopProductScrollCellPointer : public CellPressHighlight {
 public:
  DESCRIBE(ShopProductScrollCellPointer, CellPressHighlight)
};

class ShopScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::Label> _remainTimeText, _amountText, _priceText, _soldoutText;
  engine::Ref<RewardItemIconObj> _currencyIcon;
  ShopProductData shopProductData;
  CurrencyType currencyType = CurrencyType::Crystal;
  int currencyID = 0;
  int price = 0;
  bool updateRemainTime = false;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  // Fills the cell with a product.
  virtual void UpdateContent(const ShopProductData& item);
  virtual void UpdatePriceGroup();
  virtual void UpdateAmountText();
  virtual void CheckNeedUpdateRemainTime();
  virtual void UpdateRemainTimeText();
  // The cell's click: the context's action with the cell's index.
  void Clicked();

  DESCRIBE(ShopScrollCell, engine::ui::RecycledCell, _remainTimeText, _amountText, _priceText, _soldoutText,
           _currencyIcon)

 protected:
  void Update() override;
};

class ShopBundleScrollCell : public ShopScrollCell {
 public:
  engine::Ref<ButtonEx> _purchaseButton;
  engine::Ref<engine::ui::Image> _banner;
  engine::Ref<engine::ui::Label> _name;
  // The built-in pictures of the bundles, by banner id.
  static constexpr const char* kBannerFolder = "art/legacy/BundleBanner/";

  void Initialize() override;
  using ShopScrollCell::UpdateContent;
  void UpdateContent(const ShopProductData& item) override;

  DESCRIBE(ShopBundleScrollCell, ShopScrollCell, _purchaseButton, _banner, _name)
};

class ShopProductScrollCell : public ShopScrollCell {
 public:
  engine::Ref<RewardItemIconObj> _iconObj;
  engine::Ref<engine::ui::Label> _nameText, _quantityText;

  void Initialize() override;
  using ShopScrollCell::UpdateContent;
  void UpdateContent(const ShopProductData& item) override;

  DESCRIBE(ShopProductScrollCell, ShopScrollCell, _iconObj, _nameText, _quantityText)
};

class Shop_View : public View {
 public:
  engine::Ref<NumberTextAnimation> playerCrystalTextAnim, playerCoinTextAnim;
  engine::Ref<ShopProductGridView> _shopProductGridView;
  engine::Ref<ShopProductGridView> _shopBundleGridView;
  engine::Ref<engine::Node> _noItemsObj;
  engine::Ref<engine::Node> refreshGroup;
  engine::Ref<engine::ui::Label> refreshNextTimeText, refreshPriceText, refreshCountText;
  engine::Ref<ButtonEx> refreshButton;
  // The tab rows: one tab per shop and one per payment of the current shop, made from `tabTemplate`.
  engine::Ref<engine::Node> shopTabsParent, paymentTabsParent;
  std::string tabTemplate = "views/legacy/ShopTab";
  // Where a bundle shop shows its first bundle.
  engine::Ref<engine::Node> bannerParent;
  std::string bannerTemplate = "views/legacy/ShopBundleBanner";

  std::vector<std::shared_ptr<ShopData>> shopDatas;
  std::shared_ptr<ShopData> shopData;
  std::vector<CurrencyType> currencyTypes;
  engine::OrderedMap<CurrencyType, std::vector<ShopProductData>> productDataDict;
  float _time = 0;

  void Setup(ViewData obj = {}) override;
  // Reads the shops from the services and shows the first (the shown one again after a refresh).
  void LoadShops(const JsonNode& reply);
  // Does nothing: a shop tab shows its shop through ShowShop.
  void SwitchShop(int index);
  // Makes the shop of that index current: its payment tabs and products, its refresh group and banner.
  void ShowShop(int index);
  void SwitchProductByPayment(int index);
  void RefreshGridView();
  void UpdateCurrency();
  void RefreshGroupUpdate();
  void ShowRefreshConfirmDialog();
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void OnItemCellClicked(int index, ShopScrollCell* cell);
  int CurrentPayment() const { return payment_; }
  ShopBundleBanner* Banner() const { return banner_.Get(); }

  DESCRIBE(Shop_View, View, playerCrystalTextAnim, playerCoinTextAnim, _shopProductGridView, _shopBundleGridView,
           _noItemsObj, refreshGroup, refreshNextTimeText, refreshPriceText, refreshCountText, refreshButton,
           shopTabsParent, paymentTabsParent, tabTemplate, bannerParent, bannerTemplate)
  VIEW_INFO(Shop_View, ViewIdentifier::Shop_View, "Shop_View")

 protected:
  void Update() override;

 private:
  void WriteRefreshTime();
  void MakeTabs(engine::Node* parent, const std::vector<std::string>& terms, int selected,
                std::function<void(int)> pressed);
  void ShowBanner();
  void BackToLobby();
  int shopIndex_ = 0;
  int payment_ = 0;
  engine::Ref<ShopBundleBanner> banner_;
};

}  // namespace legacy
