// The purchase manager for paid store items: it sets the platform's store up once the game has
// initialised, starts a store purchase, keeps a saved list of purchases in progress so that a purchase
// survives a restart, has the backend grant each bought product with the store's purchase token, and
// confirms the purchase to the store once the grant is settled. It moves on only when the shop answers
// its events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "platform/services/Purchases.h"

class MainGameManager;

namespace Ulmar::Korvex {

// One paid purchase in progress.
struct IAPItem {
  IAPItem() = default;
  IAPItem(std::string storeId, std::string storeItemId, std::string storePackageId);
  std::string instanceId;
  std::string storeId;
  std::string storeItemId;
  std::string storePackageId;
  int64_t timestamp = 0;
  std::string ToString() const { return storeItemId + " (" + storePackageId + ")"; }
  bool operator==(const IAPItem& other) const { return instanceId == other.instanceId; }
  DESCRIBE_STRUCT(IAPItem, instanceId, storeId, storeItemId, storePackageId, timestamp)
};

// What the store's receipt says of one purchase. A Google Play entry carries the purchase data with its token;
// an entry of Apple's store the transaction and the original transaction it renews.
struct IAPReceiptEntry {
  PlayfabConstants::IAPPlatform store = PlayfabConstants::IAPPlatform::None;
  std::string productId;
  std::string orderId;
  std::string packageName;
  std::string purchaseToken;
  int64_t purchaseDate = 0;  // Unix milliseconds
  int32_t purchaseState = 0;
  std::string transactionId;
  std::string originalTransactionId;
};

class IAPManagerV2 : public engine::Component {
 public:
  using Product = engine::StorePurchase;
  static constexpr const char* KEY_IN_PROGRESS_IAP_STOREID = "KEY_IAP_TEMP_RECORD";
  // Registered only when the tables name no product.
  static constexpr const char* sTestAPI = "korvex.test.product";

  static IAPManagerV2* Instance();

  bool IsInitialized() const;
  bool IsIAPProcessing() const { return curIAPItem.has_value(); }
  void InitializePurchasing();
  void InitiatePurchase(IAPItem item);
  // Asks the backend to grant the product; the outcome comes as an event.
  void BackendValiation(Product product);
  void FinishTransaction(Product product);
  std::vector<Product>& GetProductsPendingValiation();
  std::optional<std::vector<engine::StoreProduct>> FetchProducts() const;
  std::vector<IAPItem>& GetIAPTempRecords();
  void SetIAPTempRecords();
  void ResetIAPTempRecords();

  engine::Event<> OnIAPInitialized;
  engine::Event<const std::optional<IAPItem>&, const std::string&> OnIAPDeferredPurchaseCalled;
  engine::Event<const std::optional<IAPItem>&, const std::string&> OnIAPFailed;
  engine::Event<const Product&, const std::vector<IAPReceiptEntry>&> OnIAPTransactionWaitToValidate;
  engine::Event<const std::optional<IAPItem>&, const Product&> OnIAPTransactionsVerifySuccessfully;
  engine::Event<const std::optional<IAPItem>&, const Product&> OnIAPTransactionsVerifyFailed;
  engine::Event<const std::optional<IAPItem>&, const Product&> OnIAPTransactionsCompleted;

  // The entries of a store receipt: none for a receipt of a store it does not know or one that does not read.
  static std::vector<IAPReceiptEntry> ReceiptEntries(const std::string& receipt);
  // What the backend checks a purchase by: the first entry's purchase token on Google Play, its original
  // transaction id on Apple's store; empty for any other.
  static std::string PayloadOf(const std::vector<IAPReceiptEntry>& entries);
  // The environment the online services are set up for before the store.
  static constexpr const char* kServicesEnvironment = "production";

  // Set when the store has been set up.
  engine::PurchaseService* controller = nullptr;
  engine::PurchaseService* extensions = nullptr;
  PlayfabConstants::IAPPlatform platform = PlayfabConstants::IAPPlatform::GooglePlay;
  std::vector<Product> productsWaitingToValidate;
  std::vector<IAPItem> iapTempRecords;
  engine::OrderedMap<std::string, engine::StoreProduct> productDict;
  std::optional<IAPItem> curIAPItem;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<void> SetUpPurchasing();
  void OnInitialized();
  void OnDelivered(const Product& product);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  void OnDeferredPurchase(const std::string& productId);
  engine::Task<void> Validate(Product product);
  std::optional<IAPItem> ItemFor(const std::string& productId);
  void DropRecord(const std::optional<IAPItem>& item);

  engine::Ref<::MainGameManager> game_;
  engine::ListenerId initializedListener_{};

  DESCRIBE(IAPManagerV2, engine::Component)
};

}  // namespace Ulmar::Korvex
