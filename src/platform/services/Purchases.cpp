#include "platform/services/Purchases.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr const char* kKeyFile = "store-signing.key";
constexpr const char* kPurchasesFile = "store-purchases.json";
constexpr size_t kKeyBytes = 32;

// The signing key of the local store, made on first use and kept in the home folder (owner only).
std::optional<std::string> SigningKey(const std::filesystem::path& folder, bool create) {
  const std::filesystem::path file = folder / kKeyFile;
  if (std::optional<std::string> key = ReadFile(file); key && key->size() == kKeyBytes * 2) return key;
  if (!create) return std::nullopt;
  std::string key = NewSecretHex(kKeyBytes);
  if (FileResult written = WriteFileAtomically(file, key); !written) {
    Log::Error("the local store cannot keep its key: " + written.error);
    return std::nullopt;
  }
  return key;
}

}  // namespace

const StoreProduct* PurchaseService::FindProduct(std::string_view id) const {
  for (const StoreProduct& product : Products()) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

void PurchaseService::RestoreTransactions(std::function<void(bool)> done) {
  if (done) done(false);
}

PurchaseService& PurchaseService::Current() {
  return ServiceSlot<PurchaseService>::Current([] { return std::make_unique<LocalPurchaseService>(Paths::Home()); });
}

std::unique_ptr<PurchaseService> PurchaseService::Replace(std::unique_ptr<PurchaseService> service) {
  return ServiceSlot<PurchaseService>::Replace(std::move(service));
}

struct LocalPurchaseService::State {
  PurchaseService* service = nullptr;
  std::filesystem::path folder;
  std::vector<StoreProduct> listings;
  std::vector<StoreProduct> products;
  bool initialized = false;
  std::string initializeFailure;
  std::string initializeFailureMessage;
  PurchaseOutcome nextOutcome = PurchaseOutcome::Deliver;
  bool outcomeSet = false;
  Confirmation confirmation;
  std::vector<StorePurchase> unconfirmed;
  std::vector<std::string> deferred;

  std::filesystem::path PurchasesFile() const { return folder / kPurchasesFile; }

  void LoadUnconfirmed() {
    unconfirmed.clear();
    const std::optional<std::string> text = ReadFile(PurchasesFile());
    if (!text) return;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
      Log::Warning("the local store's purchase file " + PurchasesFile().string() + " is damaged; it is ignored");
      return;
    }
    for (const nlohmann::json& entry : list) {
      if (!entry.is_object()) continue;
      StorePurchase purchase;
      purchase.productId = entry.value("productId", "");
      purchase.transactionId = entry.value("transactionId", "");
      purchase.receipt = entry.value("receipt", "");
      if (!purchase.productId.empty()) unconfirmed.push_back(std::move(purchase));
    }
  }

  void SaveUnconfirmed() {
    nlohmann::json list = nlohmann::json::array();
    for (const StorePurchase& purchase : unconfirmed) {
      list.push_back({{"productId", purchase.productId},
                      {"transactionId", purchase.transactionId},
                      {"receipt", purchase.receipt}});
    }
    if (FileResult written = WriteFileAtomically(PurchasesFile(), list.dump(1)); !written) {
      Log::Error("the local store cannot keep its purchases: " + written.error);
    }
  }

  void Deliver(const std::string& productId) {
    unconfirmed.push_back(MakePurchase(productId, true));
    SaveUnconfirmed();
    const StorePurchase purchase = unconfirmed.back();
    service->onDelivered.Raise(purchase);
  }

  void Cancelled(const std::string& productId) {
    service->onPurchaseFailed.Raise(productId, "UserCancelled", "The purchase dialog was closed.");
  }

  StorePurchase MakePurchase(const std::string& productId, bool withReceipt) {
    StorePurchase purchase;
    purchase.productId = productId;
    purchase.transactionId = "LOCAL." + NewSecretHex(8);
    if (!withReceipt) return purchase;
    const std::optional<std::string> key = SigningKey(folder, true);
    const std::string nonce = NewSecretHex(16);
    const std::string token = key ? nonce + "." + HmacSha256Hex(*key, nonce + ":" + productId) : std::string();
    const nlohmann::json data = {{"orderId", purchase.transactionId},
                                 {"packageName", "korvex"},
                                 {"productId", productId},
                                 {"purchaseTime", WallClock::NowMilliseconds()},
                                 {"purchaseState", 0},
                                 {"purchaseToken", token}};
    const std::string dataText = data.dump();
    const nlohmann::json payload = {{"json", dataText},
                                    {"signature", key ? HmacSha256Hex(*key, dataText) : std::string()}};
    const nlohmann::json receipt = {
        {"Store", "GooglePlay"}, {"TransactionID", purchase.transactionId}, {"Payload", payload.dump()}};
    purchase.receipt = receipt.dump();
    return purchase;
  }
};

LocalPurchaseService::LocalPurchaseService(std::filesystem::path folder) : _state(std::make_shared<State>()) {
  _state->service = this;
  _state->folder = std::move(folder);
}

LocalPurchaseService::~LocalPurchaseService() = default;

void LocalPurchaseService::Initialize(std::vector<std::string> productIds) {
  AnswerLater(_state, [productIds = std::move(productIds)](State& state) {
    if (!state.initializeFailure.empty()) {
      const std::string reason = std::exchange(state.initializeFailure, {});
      const std::string message = std::exchange(state.initializeFailureMessage, {});
      state.service->onInitializeFailed.Raise(reason, message);
      return;
    }
    state.products.clear();
    for (const std::string& id : productIds) {
      const auto listed = std::find_if(state.listings.begin(), state.listings.end(),
                                       [&](const StoreProduct& product) { return product.id == id; });
      if (listed != state.listings.end()) {
        state.products.push_back(*listed);
      } else {
        Log::Warning("the local store has no listing for the product " + id);
        state.products.push_back(StoreProduct{id, {}, {}, {}, {}, 0, false});
      }
    }
    state.initialized = true;
    state.LoadUnconfirmed();
    state.service->onInitialized.Raise();
    // Purchases that were never confirmed come back, oldest first.
    const std::vector<StorePurchase> again = state.unconfirmed;
    for (const StorePurchase& purchase : again) state.service->onDelivered.Raise(purchase);
  });
}

bool LocalPurchaseService::IsInitialized() const {
  return _state->initialized;
}

const std::vector<StoreProduct>& LocalPurchaseService::Products() const {
  return _state->products;
}

void LocalPurchaseService::InitiatePurchase(std::string_view productId) {
  const std::string id(productId);
  const PurchaseOutcome outcome = std::exchange(_state->nextOutcome, PurchaseOutcome::Deliver);
  const bool chosen = std::exchange(_state->outcomeSet, false);
  std::weak_ptr<State> weak = _state;
  AnswerLater(_state, [id, outcome, chosen, weak](State& state) {
    const StoreProduct* product = state.service->FindProduct(id);
    if (!state.initialized) {
      state.service->onPurchaseFailed.Raise(id, "PurchasingUnavailable", "");
      return;
    }
    if (!product || !product->availableToPurchase) {
      state.service->onPurchaseFailed.Raise(id, "ProductUnavailable", "");
      return;
    }
    // Unless a choice was set for it, the store's sheet asks the player first.
    if (!chosen && outcome == PurchaseOutcome::Deliver && state.confirmation) {
      state.confirmation(*product, [weak, id](bool buy) {
        if (auto alive = weak.lock()) buy ? alive->Deliver(id) : alive->Cancelled(id);
      });
      return;
    }
    switch (outcome) {
      case PurchaseOutcome::Deliver:
        state.Deliver(id);
        break;
      case PurchaseOutcome::DeliverWithoutReceipt:
        state.service->onDelivered.Raise(state.MakePurchase(id, false));
        break;
      case PurchaseOutcome::Defer:
        state.deferred.push_back(id);
        state.service->onDeferred.Raise(id);
        break;
      case PurchaseOutcome::Cancel:
        state.Cancelled(id);
        break;
      case PurchaseOutcome::Decline:
        state.service->onPurchaseFailed.Raise(id, "PaymentDeclined", "The payment was declined.");
        break;
    }
  });
}

void LocalPurchaseService::ConfirmPendingPurchase(std::string_view productId) {
  auto& unconfirmed = _state->unconfirmed;
  const auto found = std::find_if(unconfirmed.begin(), unconfirmed.end(),
                                  [&](const StorePurchase& purchase) { return purchase.productId == productId; });
  if (found == unconfirmed.end()) return;
  unconfirmed.erase(found);
  _state->SaveUnconfirmed();
}

void LocalPurchaseService::RestoreTransactions(std::function<void(bool)> done) {
  AnswerLater(_state, [done = std::move(done)](State& state) {
    if (state.initialized) {
      const std::vector<StorePurchase> again = state.unconfirmed;
      for (const StorePurchase& purchase : again) state.service->onDelivered.Raise(purchase);
    }
    if (done) done(state.initialized);
  });
}

void LocalPurchaseService::SetListings(std::vector<StoreProduct> listings) {
  _state->listings = std::move(listings);
}

void LocalPurchaseService::SetNextOutcome(PurchaseOutcome outcome) {
  _state->nextOutcome = outcome;
  _state->outcomeSet = true;
}

void LocalPurchaseService::SetConfirmation(Confirmation confirmation) {
  _state->confirmation = std::move(confirmation);
}

void LocalPurchaseService::AddMissingListings(std::vector<StoreProduct> listings) {
  for (StoreProduct& listing : listings) {
    const bool listed = std::any_of(_state->listings.begin(), _state->listings.end(),
                                    [&](const StoreProduct& held) { return held.id == listing.id; });
    if (!listed) _state->listings.push_back(std::move(listing));
  }
}

void LocalPurchaseService::SetInitializeFailure(std::string reason, std::string message) {
  _state->initializeFailure = std::move(reason);
  _state->initializeFailureMessage = std::move(message);
}

void LocalPurchaseService::ResolveDeferred(std::string_view productId, bool paid) {
  auto& deferred = _state->deferred;
  const auto found = std::find(deferred.begin(), deferred.end(), productId);
  if (found == deferred.end()) return;
  deferred.erase(found);
  SetNextOutcome(paid ? PurchaseOutcome::Deliver : PurchaseOutcome::Decline);
  InitiatePurchase(productId);
}

std::vector<StorePurchase> LocalPurchaseService::Unconfirmed() const {
  return _state->unconfirmed;
}

bool LocalPurchaseService::VerifyPurchaseToken(const std::filesystem::path& folder, std::string_view token,
                                               std::string_view productId) {
  const size_t dot = token.find('.');
  if (dot == std::string_view::npos) return false;
  const std::optional<std::string> key = SigningKey(folder, false);
  if (!key) return false;
  const std::string expected = HmacSha256Hex(*key, std::string(token.substr(0, dot)) + ":" + std::string(productId));
  return SameSecret(token.substr(dot + 1), expected);
}

}  // namespace engine
