// The first-generation purchase manager of the old shop widgets: it buys a store product through the
// platform's store and hands the outcome to the callbacks given with the purchase. It keeps no saved list
// and asks no backend: a delivered purchase is confirmed at once. The start-up never creates it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/Purchases.h"

namespace Ulmar::Korvex {

class IAPManager : public engine::Component {
 public:
  using PurchaseSuccess = std::function<void(const engine::StorePurchase& purchase)>;
  using PurchaseFailed = std::function<void(const engine::StoreProduct& product, const std::string& reason)>;

  static IAPManager* Instance();

  bool IsInitialized() const;
  // Sets the store up with these products, each consumable; the store answers in a later frame.
  void SetInitPackageIdList(std::vector<std::string> idList);
  // Starts a purchase; before the store is set up, or for a product it cannot sell, the purchase error
  // dialog shows instead.
  void OnBuyClick(const std::string& productID, PurchaseSuccess onSuccess, PurchaseFailed onFailed);
  // Only Apple's stores restore purchases (an iPhone or a Mac); elsewhere this logs that it cannot.
  void RestorePurchases();
  // The store's price text of a product; the store must be set up and know the id.
  std::string GetProductLocalizedPriceString(const std::string& productID) const;

  // Set when the store has been set up.
  engine::PurchaseService* m_StoreController = nullptr;
  engine::PurchaseService* m_StoreExtensionProvider = nullptr;
  PurchaseSuccess OnPurchaseSuccessCallback;
  PurchaseFailed OnPurchaseFailedCallback;

  DESCRIBE(IAPManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  void OnInitializeFailed(const std::string& reason);
  void OnDelivered(const engine::StorePurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  void ShowPurchaseError(const std::string& logText);

  bool initializing_ = false;
  // The product of the purchase this manager started; the store's other deliveries are not its own.
  std::optional<std::string> buying_;
  bool restoring_ = false;
};

}  // namespace Ulmar::Korvex
