// In-app purchases: the store's product listing, the purchase dialog and the delivery of bought products.
// A delivered purchase stays unconfirmed until the game confirms it (once the backend has granted it), and
// every unconfirmed purchase is delivered again after the next start. The local store plays the dialog
// with an outcome that tests and the driver choose, keeps unconfirmed purchases in the home folder, and
// signs its purchase tokens so that the local server can check them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"

namespace engine {

struct StoreProduct {
  std::string id;
  std::string title;  // as the store lists it, in the player's language
  std::string description;
  std::string priceText;     // "US$4.99"
  std::string currencyCode;  // ISO 4217, "USD"
  double price = 0;
  bool availableToPurchase = false;
};

struct StorePurchase {
  std::string productId;
  std::string transactionId;
  // JSON text {"Store", "TransactionID", "Payload"}; the payload is JSON text {"json", "signature"}, and
  // "json" the store's purchase data with "purchaseToken". Empty for a purchase delivered without one.
  std::string receipt;
  bool HasReceipt() const { return !receipt.empty(); }
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;

  // Sets the store up with these product ids. In a later frame onInitialized (or onInitializeFailed)
  // is raised, and then every purchase still unconfirmed is delivered again.
  virtual void Initialize(std::vector<std::string> productIds) = 0;
  virtual bool IsInitialized() const = 0;
  virtual const std::vector<StoreProduct>& Products() const = 0;
  const StoreProduct* FindProduct(std::string_view id) const;
  // Opens the store's purchase dialog; its outcome is raised in a later frame.
  virtual void InitiatePurchase(std::string_view productId) = 0;
  // Ends the oldest unconfirmed purchase of the product: it is not delivered again.
  virtual void ConfirmPendingPurchase(std::string_view productId) = 0;

  // Restores the purchases that Apple's stores hold for the player: each arrives through onDelivered, then
  // done(true); false when they cannot be asked. Other stores have nothing to restore.
  virtual void RestoreTransactions(std::function<void(bool)> done);

  Event<> onInitialized;
  Event<const std::string&, const std::string&> onInitializeFailed;  // reason, a message (may be empty)
  Event<const StorePurchase&> onDelivered;                           // bought, unconfirmed
  // Product id, reason ("UserCancelled", ...) and the store's description of the failure (may be empty).
  Event<const std::string&, const std::string&, const std::string&> onPurchaseFailed;
  Event<const std::string&> onDeferred;  // product id: awaits a payment

  // The store the game uses, a local one in the home folder unless replaced. Main thread only.
  static PurchaseService& Current();
  static std::unique_ptr<PurchaseService> Replace(std::unique_ptr<PurchaseService> service);
};

// What the local purchase dialog does with the next purchase.
enum class PurchaseOutcome { Deliver, DeliverWithoutReceipt, Defer, Cancel, Decline };

class LocalPurchaseService : public PurchaseService {
 public:
  explicit LocalPurchaseService(std::filesystem::path folder);
  ~LocalPurchaseService() override;

  void Initialize(std::vector<std::string> productIds) override;
  bool IsInitialized() const override;
  const std::vector<StoreProduct>& Products() const override;
  void InitiatePurchase(std::string_view productId) override;
  void ConfirmPendingPurchase(std::string_view productId) override;
  // Delivers every unconfirmed purchase again; false before the store is set up.
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The store's listings. An id without one is listed as not available for purchase.
  void SetListings(std::vector<StoreProduct> listings);
  // Adds the listings of products that have none yet.
  void AddMissingListings(std::vector<StoreProduct> listings);
  // What the next purchase does, at once and without asking (a script's choice for the player).
  void SetNextOutcome(PurchaseOutcome outcome);
  // The store's own sheet, as a phone's store shows one: given the product and the answer to give (true: buy),
  // it asks the player. Set, a purchase with no outcome set waits for the answer; a no is a cancel.
  using Confirmation = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;
  void SetConfirmation(Confirmation confirmation);
  // The next Initialize fails with this reason and message (empty reason: it succeeds).
  void SetInitializeFailure(std::string reason, std::string message = {});
  // Ends a deferred purchase: delivered, or failed as declined.
  void ResolveDeferred(std::string_view productId, bool paid);
  std::vector<StorePurchase> Unconfirmed() const;

  // For the local server: whether a purchase token was issued by the local store of this home folder for
  // that product.
  static bool VerifyPurchaseToken(const std::filesystem::path& folder, std::string_view token,
                                  std::string_view productId);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
