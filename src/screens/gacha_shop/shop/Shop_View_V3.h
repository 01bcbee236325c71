// The shop page: a tab per shown shop group, a row of store tabs for the group, and the items of the chosen
// store as cells. An item is bought with game currency (one through a confirm popup, or a quantity through
// the bulk popup) or through the platform's store when it carries a product id; a store refreshes itself at
// its hours and by hand for a rising cost. The counter shows the currency the store is paid in.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "backend/purchases/IAPManagerV2.h"
#include "platform/reflect/OrderedMap.h"
#include "screens/gacha_shop/shop/ShopV3GroupTab.h"
#include "screens/gacha_shop/shop/ShopV3ItemContainers.h"
#include "screens/gacha_shop/shop/ShopV3RefreshGroup.h"
#include "views/framework/View.h"

class ResinController;
class GeneralPanelAnimation;

class Shop_View_V3 : public View {
 public:
  // Opened by a redirect: the group and store to show first (both must be given).
  struct Shop_View_V3_Data {
    std::string redirectGroupId;
    std::string redirectStoreId;
  };

  engine::Ref<ShopV3GroupTabController> groupTabController;
  engine::Ref<ShopV3SubCategoryGroupController> subCategoryGroupController;
  engine::Ref<ShopV3ItemContainerGroupContainer> itemContainerGroupContainer;
  engine::Ref<ShopV3RefreshGroupController> refreshGroupController;
  engine::Ref<ResinController> resinController;
  engine::Ref<GeneralPanelAnimation> generalPanelAnimation;

  std::string _currentGroupId;
  engine::OrderedMap<std::string, std::string> _currentStoreIdDict;
  ShopSchedules _shopSchedules;
  bool _isForceSwitchPage = false;
  std::string _premiumCurrencyGroupId = "GemStore1";
  std::string _paidPremiumCurrencyStoreId = "S00020";
  std::string _freePremiumCurrencyStoreId = "S00021";

  engine::Task<void> SetupAsync(ViewData obj) override;
  void AfterShow() override;
  void BackButtonClick() override;

  void FetchShopSchedules();
  void SetupDefaultPage(std::optional<std::string> redirectGroupId, std::optional<std::string> redirectStoreId);
  void SwitchGroup(const std::string& groupId, const std::string& storeId);
  void SwitchStore(const std::string& storeId, bool redirect);
  void ShowStore(const std::string& storeId);
  void RedirectToStore(const std::string& groupId, const std::string& storeId);
  void OnGroupTabChanged(const std::string& groupId, bool isOn);
  void OnSubCategoryTabChanged(const std::string& storeId, bool isOn);

  void UpdateCurrency(const std::string& storeId);
  // The counter's add button buys nothing here.
  void OnBtnAddCurrencyClick(const std::string& /*currencyId*/) {}
  void OnItemClicked(const std::string& storeId, const ShopStaticItem& item, const ShopPurchaseRecord& storeItem);
  // Sold out at or above the limit; never without a limit or a purchase record.
  static bool CheckSoldOut(const ShopStaticItem& staticItem, const ShopPurchaseRecord& storeItem);
  void ShowConfirmPurchasePopup(const ShopStaticItem& item, int32_t numOfPurchase, std::function<void()> onConfirm,
                                std::function<void()> onCancel);
  void ShowRedirectToStorePopup(const std::string& currencyId, std::function<void()> onConfirm,
                                std::function<void()> onCancel);
  engine::Task<engine::Ref<View>> StartShortPopupMessage(std::string popUpMessage);
  engine::Task<void> OnPurchase(ShopPurchaseRecord storeItem, ShopStaticItem item, int32_t numOfPurchase);
  void OnBtnManualRefreshClick(const std::string& storeId);
  engine::Task<void> OnManualRefreshShore(std::string storeId);

  void RegisterIAPEvent();
  void UnregisterIAPEvent();
  void OnIAPDeferredPurchaseCalled(const std::optional<Ulmar::Korvex::IAPItem>& iapItem, const std::string& product);
  void OnIAPFailed(const std::optional<Ulmar::Korvex::IAPItem>& iapItem, const std::string& reason);
  void OnIAPTransactionsCompleted(const std::optional<Ulmar::Korvex::IAPItem>& iapItem,
                                  const Ulmar::Korvex::IAPManagerV2::Product& product);

  DESCRIBE(Shop_View_V3, View, groupTabController, subCategoryGroupController, itemContainerGroupContainer,
           refreshGroupController, resinController, generalPanelAnimation)
  VIEW_INFO(Shop_View_V3, ViewIdentifier::Shop_View_V3, "Shop_View_V3")

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The platform store's purchases that wait for the backend's grant, taken one at a time.
  void ValidateNextPending();
  void OnWaitToValidate(const Ulmar::Korvex::IAPManagerV2::Product& product);
  void OnVerified(const Ulmar::Korvex::IAPManagerV2::Product& product);
  void OnVerifyFailed(const Ulmar::Korvex::IAPManagerV2::Product& product);
  void ShowNotice(const char* messageTerm);
  engine::Task<void> AfterIAPCompleted(std::optional<Ulmar::Korvex::IAPItem> bought);
  std::string CurrentStoreId() const;
  // The store if the group's schedule lists it, else the group's first store.
  std::string StoreOfGroup(const std::string& groupId, const std::string& storeId) const;

  engine::Ref<Ulmar::Korvex::IAPManagerV2> registeredManager_;
  std::set<std::string> triedTransactions_;
  bool validating_ = false;
};
