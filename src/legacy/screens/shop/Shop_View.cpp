/*
 * Runs the first generation's shop page: it asks the service for the shops, lists them as tabs,
 * groups the shown shop's products by payment type and fills one of two grids. A reply flows
 * through LoadShops, ShowShop and SwitchProductByPayment, each calling the next. The shop objects
 * are shared with the shop manager's dictionary, so a purchase recorded there shows here once
 * cells and banner are redrawn. A pressed cell opens the purchase dialog while the banner buys by
 * itself, and both call back into the page to refresh the balances and the banner.
 */
#include "legacy/screens/shop/Shop_View.h"

#include <algorithm>

#include "app/legacy/OlderManagers.h"
#include "app/services/Timing.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "backend/legacy/IAPManager.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/LobbyReturn.h"
#include "legacy/screens/shop/ProductPurchaseDialog.h"
#include "legacy/screens/shop/ShopBundleBanner.h"
#include "platform/async/Routine.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/Common.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
// In seconds: 172800. A cell with less time than this left rewrites its countdown every frame;
// with more, only when its content is set.
constexpr int64_t kTwoDays = 2 * 86400;

// The price in force of a product as the page and its cells read it: the first currency of its table, else
// none (in-app with a package id, else free in coins).
struct PriceInForce {
  CurrencyType type = CurrencyType::Coin;
  int id = 0;
  int price = 0;
};
// A price table wins over a package id, which is read only when the table is empty. A table
// {Crystal: {0: 300}} gives Crystal, id 0, price 300; a type without amounts gives price 0, which
// the cells show as free.
PriceInForce PriceOf(const ProductData& product) {
  const PriceTable& prices = product.GetPriceDict();
  if (!prices.empty()) {
    const auto& [type, byCurrency] = *prices.begin();
    if (!byCurrency.empty()) return {type, byCurrency.begin()->first, byCurrency.begin()->second};
    return {type, 0, 0};
  }
  return {product.packageID.empty() ? CurrencyType::Coin : CurrencyType::IAP, 0, 0};
}

void Rebuild(engine::ui::Label* label) {
  if (label) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(label->GetNode()));
}

void SetParentActive(engine::ui::Label* label, bool active) {
  if (label && label->GetNode()->Parent()) label->GetNode()->Parent()->SetActive(active);
}

// Types without a case of their own share the material term.
std::string PaymentTerm(CurrencyType type) {
  switch (type) {
    case CurrencyType::IAP:
      return "Legacy/ShopPayment_IAP";
    case CurrencyType::Crystal:
      return "Legacy/ShopPayment_Crystal";
    case CurrencyType::Coin:
      return "Legacy/ShopPayment_Coin";
    case CurrencyType::UpgradeItem:
      return "Legacy/ShopPayment_UpgradeItem";
    default:
      return "Legacy/ShopPayment_Material";
  }
}

// An item's name: the first generation's term where the texts have one, else the current tables' (the
// first generation's coin is the current credits).
std::string ItemName(PC::ItemType type, int id) {
  if (type == PC::ItemType::Coin)
    return LocalizationUtils::GetLocaleByTerm("Currency/" + std::string(PC::CurrencyId_CoinGold));
  return ItemDesc_View::ItemName(static_cast<int>(type), id);
}

// The shops of the first-generation services, once the device account is signed in.
engine::Routine ReadShops(engine::Ref<Shop_View> view) {
  // The page may be destroyed while this waits, so the view is taken as a Ref by value, which
  // lives in the coroutine's frame, and is tested after the wait and again in the reply.
  co_await FirstGenerationServices::Ready();
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!view || !client) co_return;
  client->GetShopData({}, [view](bool success, const JsonNode& reply) {
    if (success && view) view->LoadShops(reply);
  });
}

}  // namespace

// ---- Grid --------------------------------------------------------------------------------------------------------

void ShopProductGridView::Initialize() {
  // The page calls this at each switch of shop or payment tab; the flag lets only the first call
  // measure.
  if (initialized_) return;
  initialized_ = true;
  if (isBanner || cellSize.x <= 0) return;
  engine::ui::RectTransform* rect = engine::ui::RectOf(GetNode());
  // The right edge is first set to 0 so that the width is measured before any trimming. With width
  // 1000 and cells of 300, perLine is 3 and the right offset becomes 900 - 1000 + rightOffset,
  // that is -100 + rightOffset. A grid narrower than one cell still gets one column.
  rect->SetOffsetMax({0, rect->OffsetMax().y});
  const float width = rect->Size().x;
  perLine = std::max(1, static_cast<int>(width / cellSize.x));
  rect->SetOffsetMax({cellSize.x * static_cast<float>(perLine) - width + rightOffset, rect->OffsetMax().y});
}

// ---- Cells -------------------------------------------------------------------------------------------------------

void ShopScrollCell::UpdateContent(int index) {
  auto* view = View();
  if (!view || index < 0 || index >= view->ItemCount()) return;
  UpdateContent(Item<ShopProductData>());
}

void ShopScrollCell::UpdateContent(const ShopProductData& item) {
  // Stored first, because the update methods below read shopProductData rather than the argument.
  shopProductData = item;
  if (!item.productData) return;
  const ProductData& product = *item.productData;
  // Named after its product, so that a reused cell is found by what it shows.
  GetNode()->SetName(product.id);
  if (!product.GetPriceDict().empty() || product.packageID.empty()) {
    const PriceInForce inForce = PriceOf(product);
    currencyType = inForce.type;
    currencyID = inForce.id;
    price = inForce.price;
  } else {
    currencyType = CurrencyType::IAP;
  }
  // Has to run before UpdateRemainTimeText, which switches updateRemainTime off for an expired
  // product; in the other order this call would switch it on again.
  CheckNeedUpdateRemainTime();
  UpdatePriceGroup();
  UpdateAmountText();
  UpdateRemainTimeText();
}

void ShopScrollCell::UpdatePriceGroup() {
  if (!shopProductData.productData) return;
  const ProductData& product = *shopProductData.productData;
  // Cells are reused, so each branch sets the active state of the price and sold-out labels again;
  // otherwise a cell that last showed a sold-out product would keep its price hidden.
  if (product.IsSoldOut()) {
    if (_currencyIcon) _currencyIcon->GetNode()->SetActive(false);
    if (_priceText) _priceText->GetNode()->SetActive(false);
    if (_soldoutText) _soldoutText->GetNode()->SetActive(true);
  } else {
    if (_priceText) _priceText->GetNode()->SetActive(true);
    if (_soldoutText) _soldoutText->GetNode()->SetActive(false);
    if (currencyType == CurrencyType::IAP) {
      if (_currencyIcon) _currencyIcon->GetNode()->SetActive(false);
      const Ulmar::Korvex::IAPManager* store = Ulmar::Korvex::IAPManager::Instance();
      if (_priceText) _priceText->SetText(store ? store->GetProductLocalizedPriceString(product.packageID) : "");
    } else {
      if (_currencyIcon) {
        // A price below 1 reads as free, without a currency icon.
        _currencyIcon->GetNode()->SetActive(price > 0);
        _currencyIcon->Setup(currencyType, currencyID, false, 0, false, false, false, false);
      }
      if (_priceText)
        _priceText->SetText(price < 1 ? LocalizationUtils::GetLocaleByTerm("Shop/Free_Text") : std::to_string(price));
    }
  }
  Rebuild(_priceText.Get());
}

void ShopScrollCell::UpdateAmountText() {
  if (!shopProductData.productData) return;
  const ProductData& product = *shopProductData.productData;
  // A purchaseAmount of 0 or less means no limit, and the counter is hidden with its parent. With
  // a limit of 5 and 2 bought the label reads "3/5".
  const bool limited = product.purchaseAmount > 0;
  if (limited && _amountText) {
    _amountText->SetText(std::to_string(product.purchaseAmount - product.GetPurchaseCount()) + "/" +
                         std::to_string(product.purchaseAmount));
  }
  SetParentActive(_amountText.Get(), limited);
  Rebuild(_amountText.Get());
}

void ShopScrollCell::CheckNeedUpdateRemainTime() {
  if (!shopProductData.productData) return;
  const ProductData& product = *shopProductData.productData;
  const int64_t expire = product.expireTime();
  const bool preview = product.IsPreview();
  // The time shows for a product on sale or expired when it has an expiry, and for a preview when
  // it has a start time.
  const bool shown = ((product.IsOnSale() || product.IsExpired()) && expire > 0) || (preview && product.startTime > 0);
  SetParentActive(_remainTimeText.Get(), shown);
  if (!preview && expire > 0) {
    updateRemainTime = Common::GetRemainTime(expire).count() < kTwoDays;
  } else if (preview && product.startTime > 0) {
    updateRemainTime = Common::GetBeforeRemainTime(expire).count() < kTwoDays;
  } else {
    updateRemainTime = false;
  }
}

void ShopScrollCell::UpdateRemainTimeText() {
  if (!shopProductData.productData || !_remainTimeText) return;
  const ProductData& product = *shopProductData.productData;
  constexpr bool fullDisplay = false;
  if (product.IsPreview()) {
    _remainTimeText->SetText(Common::GetBeforeRemainTimeText(product.startTime, fullDisplay));
  } else if (product.IsExpired()) {
    _remainTimeText->SetText(LocalizationUtils::GetLocaleByTerm("Menu/Closed_Text"));
    // The closed text needs no further change, so the per-frame rewriting stops here until the
    // cell's content is set again.
    updateRemainTime = false;
  } else {
    _remainTimeText->SetText(Common::GetAfterRemainTimeText(product.expireTime(), fullDisplay));
  }
  Rebuild(_remainTimeText.Get());
}

void ShopScrollCell::Update() {
  if (updateRemainTime) UpdateRemainTimeText();
}

void ShopScrollCell::UpdatePosition(float position) {
  static_cast<void>(position);
  GetNode()->localPosition.x += 1;
}

void ShopScrollCell::Clicked() {
  // The press goes out through the context, which carries the page's callback; with none set it is
  // ignored.
  auto& context = Context<ShopProductContext>();
  if (context.OnCellClicked) context.OnCellClicked(Index(), this);
}

void ShopBundleScrollCell::Initialize() {
  if (_purchaseButton) _purchaseButton->clicked.Add(this, [this] { Clicked(); });
}

void ShopBundleScrollCell::UpdateContent(const ShopProductData& item) {
  ShopScrollCell::UpdateContent(item);
  if (!item.productData) return;
  if (_banner) _banner->sprite = std::string(kBannerFolder) + item.productData->bannerID;
  if (_name) _name->SetText(item.productData->name);
}

void ShopProductScrollCell::Initialize() {
  // The icon's press buys: the purchase dialog shows each reward with its information.
  if (_iconObj && _iconObj->button) _iconObj->button->clicked.Add(this, [this] { Clicked(); });
}

void ShopProductScrollCell::UpdateContent(const ShopProductData& item) {
  ShopScrollCell::UpdateContent(item);
  if (!item.productData || item.productData->rewards.empty()) return;
  // Only the first reward stands for the product in the cell, giving it its icon, name and amount.
  const RewardData& reward = item.productData->rewards.front();
  if (_iconObj) _iconObj->Setup(reward, false, false, false, false, false);
  if (_nameText) _nameText->SetText(ItemName(reward.itemType, reward.itemID));
  if (_quantityText) {
    // A ready-made quantity text wins over the number. Without one, quantity 5 reads "X5", and 1
    // or less clears the label so that a reused cell keeps no old amount.
    if (!reward.quantityText.empty()) {
      _quantityText->SetText("X" + reward.quantityText);
    } else if (reward.quantity > 1) {
      _quantityText->SetText("X" + std::to_string(reward.quantity));
    } else {
      _quantityText->SetText("");
    }
  }
  Rebuild(_nameText.Get());
  Rebuild(_quantityText.Get());
}

// ---- The page ----------------------------------------------------------------------------------------------------

void Shop_View::Setup(ViewData obj) {
  if (refreshButton) refreshButton->Setup([this] { ShowRefreshConfirmDialog(); });
  // The refresh group and the no-items notice stay hidden until the reply is in, so the page opens
  // without an unfilled price or a premature notice.
  if (refreshGroup) refreshGroup->SetActive(false);
  if (_noItemsObj) _noItemsObj->SetActive(false);
  View::Setup(std::move(obj));
  StartRoutine(ReadShops(engine::Ref<Shop_View>(this)));
}

void Shop_View::LoadShops(const JsonNode& reply) {
  // Remembered by id before the reset, because each load builds new ShopData objects. If that shop
  // is in the reply it stays selected; otherwise the index stays 0.
  const std::string shown = shopData ? shopData->id : std::string();
  shopDatas.clear();
  shopData.reset();
  if (const engine::Json& list = Member(reply.value, "shopDatas"); list.is_array()) {
    for (const engine::Json& element : list) {
      // A shop that throws while being read is logged and left out, so the others still show.
      try {
        shopDatas.push_back(std::make_shared<ShopData>(JsonNode{element}));
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("A first-generation shop does not read: ") + error.what());
      }
    }
  }
  int index = 0;
  for (size_t i = 0; i < shopDatas.size(); ++i) {
    // The manager gets the same shared object as the page. ApplyPurchase writes purchase counts
    // through the manager's dictionary, and the cells then read them here without a new request.
    if (ShopManager::instance) ShopManager::instance->shopDict[shopDatas[i]->id] = shopDatas[i];
    if (shopDatas[i]->id == shown) index = static_cast<int>(i);
  }
  std::vector<std::string> names;
  for (const auto& shop : shopDatas) names.push_back(shop->name);
  MakeTabs(shopTabsParent.Get(), names, index, [this](int pressed) {
    PlayInterfaceSound("Click");
    ShowShop(pressed);
  });
  ShowShop(index);
  UpdateCurrency();
}

void Shop_View::MakeTabs(engine::Node* parent, const std::vector<std::string>& terms, int selected,
                         std::function<void(int)> pressed) {
  if (!parent) return;
  // Old tabs go at once, because ShowShop and SwitchProductByPayment count the children to decide
  // which tab is lit. Neither press handler rebuilds its own strip, so a pressed button is not
  // destroyed under its handler.
  parent->DestroyChildrenNow();
  auto made = engine::Template::Find(tabTemplate);
  if (!made) return;
  for (size_t i = 0; i < terms.size(); ++i) {
    engine::Node* tab = made->Instantiate(parent);
    // "Legacy/ShopPayment_Coin" names the tab "ShopPayment_Coin". Without a slash find returns
    // npos, and npos + 1 wraps to 0, so the whole term is kept.
    tab->SetName(terms[i].substr(terms[i].find('/') + 1));
    if (auto* text = tab->GetComponentInChildren<engine::LocalizedText>()) text->SetTerm(terms[i]);
    if (engine::Node* lit = tab->Find("Lit")) lit->SetActive(static_cast<int>(i) == selected);
    if (auto* button = tab->GetComponent<ButtonEx>()) {
      const int index = static_cast<int>(i);
      button->Setup([pressed, index] { pressed(index); });
    }
  }
}

void Shop_View::SwitchShop(int index) {
  static_cast<void>(index);
}

void Shop_View::ShowShop(int index) {
  if (index < 0 || index >= static_cast<int>(shopDatas.size())) return;
  shopIndex_ = index;
  shopData = shopDatas[index];
  if (shopTabsParent) {
    int i = 0;
    for (const auto& child : shopTabsParent->Children()) {
      if (engine::Node* lit = child->Find("Lit")) lit->SetActive(i == index);
      ++i;
    }
  }
  currencyTypes.clear();
  productDataDict.clear();
  for (const auto& owned : shopData->products) {
    // Shares ownership with the shop while pointing at the product, so a cell or dialog callback
    // that holds a product keeps the whole shop alive, even after LoadShops has dropped it.
    std::shared_ptr<ProductData> product(shopData, owned.get());
    const CurrencyType type = PriceOf(*product).type;
    // Types keep the order in which products first use them, and tab i stands for
    // currencyTypes[i]. Products priced Coin, Crystal, Coin give two tabs, Coin then Crystal, with
    // two products under the first.
    if (std::find(currencyTypes.begin(), currencyTypes.end(), type) == currencyTypes.end())
      currencyTypes.push_back(type);
    productDataDict[type].emplace_back(std::move(product));
  }
  std::vector<std::string> terms;
  for (CurrencyType type : currencyTypes) terms.push_back(PaymentTerm(type));
  MakeTabs(paymentTabsParent.Get(), terms, 0, [this](int pressed) {
    PlayInterfaceSound("Click");
    SwitchProductByPayment(pressed);
  });
  // With no products currencyTypes is empty, so index 0 finds no list and the page shows its
  // no-items notice.
  SwitchProductByPayment(0);
  RefreshGroupUpdate();
  ShowBanner();
}

void Shop_View::SwitchProductByPayment(int index) {
  payment_ = index;
  std::vector<ShopProductData> list;
  if (index >= 0 && index < static_cast<int>(currencyTypes.size())) {
    // A copy, since the list is moved into the grid below and the dictionary must still hold it
    // when the tab is pressed again.
    if (const auto* found = productDataDict.Find(currencyTypes[index])) list = *found;
  }
  if (paymentTabsParent) {
    int i = 0;
    for (const auto& child : paymentTabsParent->Children()) {
      if (engine::Node* lit = child->Find("Lit")) lit->SetActive(i == index);
      ++i;
    }
  }
  const bool bundle = shopData && shopData->bundleShop;
  ShopProductGridView* shown = bundle ? _shopBundleGridView.Get() : _shopProductGridView.Get();
  ShopProductGridView* hidden = bundle ? _shopProductGridView.Get() : _shopBundleGridView.Get();
  // Read before the list is moved into the grid; afterwards it would no longer tell.
  const bool empty = list.empty();
  if (hidden) {
    hidden->GetNode()->SetActive(false);
    // The other grid is emptied as well as hidden, so it holds no products of the shop shown
    // before.
    hidden->UpdateContents({});
  }
  if (shown) {
    shown->GetNode()->SetActive(true);
    shown->Initialize();
    shown->UpdateContents(std::move(list));
    shown->JumpTo(0);
    shown->OnCellClicked([this](int cellIndex, ShopScrollCell* cell) { OnItemCellClicked(cellIndex, cell); });
  }
  if (_noItemsObj) _noItemsObj->SetActive(empty);
}

void Shop_View::RefreshGridView() {
  if (_shopProductGridView) _shopProductGridView->RefreshGridView();
  if (_shopBundleGridView) _shopBundleGridView->RefreshGridView();
}

void Shop_View::UpdateCurrency() {
  PlayerProfile* profile = FirstGenerationServices::Profile();
  if (!profile) return;
  if (playerCrystalTextAnim) playerCrystalTextAnim->SetNum(static_cast<float>(profile->playerCrystal()), "0", -1, 0);
  if (playerCoinTextAnim) playerCoinTextAnim->SetNum(static_cast<float>(profile->playerCoin()), "0", -1, 0);
}

void Shop_View::WriteRefreshTime() {
  if (!shopData || !refreshNextTimeText) return;
  constexpr bool fullDisplay = true;
  refreshNextTimeText->SetText(
      Common::GetRemainTimeText(Common::GetRemainTime(shopData->nextRefreshTime), fullDisplay));
}

void Shop_View::RefreshGroupUpdate() {
  // A shop without refreshes hides the whole group. One that cannot be refreshed now keeps the
  // group and loses only its button.
  if (!shopData || !shopData->HadRefresh()) {
    if (refreshGroup) refreshGroup->SetActive(false);
    return;
  }
  if (refreshGroup) refreshGroup->SetActive(true);
  if (refreshButton) refreshButton->GetNode()->SetActive(shopData->CanRefresh());
  if (refreshPriceText) refreshPriceText->SetText(std::to_string(shopData->GetRefreshPrice()));
  if (refreshCountText) {
    // Remaining uses, then the limit: refreshMax 5 with refreshCount 2 passes 3 and 5.
    refreshCountText->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("Shop/RefreshCountFormat_Text"),
                                             shopData->refreshMax - shopData->refreshCount, shopData->refreshMax));
  }
  WriteRefreshTime();
}

void Shop_View::Update() {
  View::Update();
  if (!shopData || !shopData->HadRefresh()) return;
  const float now = static_cast<float>(engine::World::Main().Time());
  // The countdown is rewritten at most once a second; _time moves only when it is.
  if (now - _time <= 1) return;
  WriteRefreshTime();
  _time = now;
}

void Shop_View::ShowRefreshConfirmDialog() {
  if (!shopData) return;
  const std::string currency =
      ItemName(GameDataManager::CurrencyTypeToItemType(shopData->refreshCurrency), shopData->refreshCurrencyID);
  const std::string content = engine::Format(LocalizationUtils::GetLocaleByTerm("Shop/ConfirmRefresh_text"),
                                             shopData->GetRefreshPrice(), currency);
  engine::Ref<Shop_View> self(this);
  // The id is copied because the shown shop can change before the answer arrives; the callback
  // then finds the refreshed shop by id, not by position.
  const std::string shopId = shopData->id;
  CommonDialog::CreateConfirmDialog(LocalizationUtils::GetLocaleByTerm("Menu/Notice_Text"), content, TopLayer(), "",
                                    [self, shopId] {
                                      if (!ShopManager::instance) return;
                                      ShopManager::instance->ShopRefresh(
                                          shopId, false,
                                          [self, shopId] {
                                            if (!self || !ShopManager::instance) return;
                                            auto found = ShopManager::instance->shopDict.find(shopId);
                                            if (found == ShopManager::instance->shopDict.end()) return;
                                            for (size_t i = 0; i < self->shopDatas.size(); ++i) {
                                              // The manager's dictionary may hold a different
                                              // object after the refresh, so the page takes that
                                              // one over, and ShowShop rebuilds the groups and
                                              // payment tabs from the list.
                                              if (self->shopDatas[i]->id == shopId) self->shopDatas[i] = found->second;
                                            }
                                            self->ShowShop(self->shopIndex_);
                                            self->UpdateCurrency();
                                          },
                                          {});
                                    },
                                    "", {});
}

void Shop_View::OnItemCellClicked(int index, ShopScrollCell* cell) {
  static_cast<void>(index);
  if (!cell || !cell->shopProductData.productData) return;
  // A copy, because the cell may be given another item while the dialog is open. Its shared
  // pointer also keeps the product alive for the callback.
  const ShopProductData item = cell->shopProductData;
  const PriceInForce inForce = PriceOf(*item.productData);
  engine::Ref<Shop_View> self(this);
  engine::Ref<ShopScrollCell> pressed(cell);
  ProductPurchaseDialog::CreateDialog(*item.productData, inForce.type, inForce.id, inForce.price,
                                      [self, pressed, item] {
                                        if (!self) return;
                                        // Balances come first, then the pressed cell's price and
                                        // count, then the banner, whose featured product may be
                                        // the one just bought.
                                        self->UpdateCurrency();
                                        if (pressed) pressed->UpdateContent(item);
                                        self->ShowBanner();
                                      });
}

void Shop_View::ShowBanner() {
  // The banner is rebuilt on each call instead of updated, so no price colour or sold-out text of
  // the last one remains.
  if (banner_) banner_->Close();
  banner_ = {};
  const bool bundle = shopData && shopData->bundleShop && !shopData->products.empty();
  if (bannerParent) bannerParent->SetActive(bundle);
  if (!bundle || !bannerParent) return;
  auto made = engine::Template::Find(bannerTemplate);
  if (!made) return;
  engine::Node* node = made->Instantiate(bannerParent.Get());
  node->SetName("Featured");
  banner_ = engine::Ref<ShopBundleBanner>(node->GetComponent<ShopBundleBanner>());
  if (!banner_) return;
  std::shared_ptr<ProductData> featured(shopData, shopData->products.front().get());
  banner_->Setup(shopData, featured);
  if (auto* picture = node->Find("Picture"); picture && picture->GetComponent<engine::ui::Image>())
    picture->GetComponent<engine::ui::Image>()->sprite =
        std::string(ShopBundleScrollCell::kBannerFolder) + featured->bannerID;
  if (auto* name = node->Find("Name"); name && name->GetComponent<engine::ui::Label>())
    name->GetComponent<engine::ui::Label>()->SetText(featured->name);
  const PriceInForce inForce = PriceOf(*featured);
  // A bundle that cannot be bought stays visible with its button off.
  if (banner_->purchaseBtn) banner_->purchaseBtn->interactable = featured->CanPurchase();
  if (auto* currency = node->Find("Buy/Currency"); currency && currency->GetComponent<engine::ui::Image>()) {
    // Only Crystal and Coin have a picture here; other currencies show the number alone, and free
    // or sold-out bundles show no icon.
    const bool shown = inForce.price > 0 && !featured->IsSoldOut() &&
                       (inForce.type == CurrencyType::Crystal || inForce.type == CurrencyType::Coin);
    currency->SetActive(shown);
    currency->GetComponent<engine::ui::Image>()->sprite =
        inForce.type == CurrencyType::Coin ? "art/kit/coin" : "art/kit/crystal";
  }
  if (auto* price = node->Find("Buy/Price"); price && price->GetComponent<engine::ui::Label>()) {
    auto* label = price->GetComponent<engine::ui::Label>();
    const bool enough = featured->CurrencyEnough(FirstGenerationServices::Profile());
    if (featured->IsSoldOut()) {
      label->SetText(LocalizationUtils::GetLocaleByTerm("Legacy/Shop_SoldOut"));
    } else if (inForce.type == CurrencyType::IAP) {
      const Ulmar::Korvex::IAPManager* store = Ulmar::Korvex::IAPManager::Instance();
      label->SetText(store ? store->GetProductLocalizedPriceString(featured->packageID) : "");
    } else {
      label->SetText(inForce.price < 1 ? LocalizationUtils::GetLocaleByTerm("Shop/Free_Text")
                                       : std::to_string(inForce.price));
    }
    // Red marks a price that the player's profile does not cover; a sold-out label keeps its own
    // colour.
    if (!enough && !featured->IsSoldOut()) label->color = engine::Color{0.79607844f, 0.14901961f, 0.14901961f, 1};
  }
  engine::Ref<Shop_View> self(this);
  // The banner runs this after the profile and the shop record are written, so the three calls
  // read the new state.
  banner_->purchased = [self] {
    if (!self) return;
    self->UpdateCurrency();
    self->RefreshGridView();
    self->ShowBanner();
  };
}

void Shop_View::BackToLobby() {
  ReturnToLobby();
}

void Shop_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  BackToLobby();
}

void Shop_View::HomeButtonOnClick() {
  PlayInterfaceSound("Click");
  BackToLobby();
}

// Opened on its own, the page places the first-generation client, whose services hold the shops.
VIEW_SAMPLE(Shop_View, ViewIdentifier::Shop_View, [] {
  // Setup starts ReadShops, which sends no request when there is no AWSLambdaManager, so the
  // client is placed before the view's data is handed back.
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ShopProductGridView)
DEFINE_DESCRIPTION(legacy::ShopProductScrollCellPointer)
DEFINE_DESCRIPTION(legacy::ShopScrollCell)
DEFINE_DESCRIPTION(legacy::ShopBundleScrollCell)
DEFINE_DESCRIPTION(legacy::ShopProductScrollCell)
DEFINE_DESCRIPTION(legacy::Shop_View)
