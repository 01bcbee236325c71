/*
 * Takes a real-money purchase from the shop through the store, the backend's check and the
 * confirmation. InitiatePurchase saves a record and asks the store; OnDelivered puts the delivered
 * product in productsWaitingToValidate and raises an event; BackendValiation has the backend grant
 * it; FinishTransaction confirms it with the store and drops the record. Nothing here calls the
 * last two, so the listeners of the events must carry the purchase on, in that order. curIAPItem
 * is the purchase being handled, while iapTempRecords holds the saved records by which a purchase
 * is recognised after a restart.
 */
#include "backend/purchases/IAPManagerV2.h"

#include <algorithm>

#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/scene_helpers/ExtensionDebug.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/localization/Localization.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/OnlineServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "rules/currency/StoreUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GeneralUtils.h"

namespace Ulmar::Korvex {

namespace {

constexpr const char* kTag = "IAPManagerV2";
constexpr int kStaleDays = 2;
IAPManagerV2* instance = nullptr;

// The outer layer of a receipt. Payload is itself JSON text, in a form that depends on Store, so
// it needs a parse of its own; the members are named as the keys of that JSON.
struct StoreReceipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
  DESCRIBE_STRUCT(StoreReceipt, Store, TransactionID, Payload)
};
DEFINE_DESCRIPTION(StoreReceipt)
struct GooglePlayReceiptPayload {
  std::string json;
  std::string signature;
  DESCRIBE_STRUCT(GooglePlayReceiptPayload, json, signature)
};
DEFINE_DESCRIPTION(GooglePlayReceiptPayload)
struct GooglePlayPurchaseData {
  std::string orderId;
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  DESCRIBE_STRUCT(GooglePlayPurchaseData, orderId, packageName, productId, purchaseTime, purchaseState, purchaseToken)
};
DEFINE_DESCRIPTION(GooglePlayPurchaseData)

// Apple's store: the payload lists the purchases of the receipt.
struct AppleInAppPurchase {
  std::string product_id;
  std::string transaction_id;
  std::string original_transaction_id;
  int64_t purchase_date_ms = 0;
  DESCRIBE_STRUCT(AppleInAppPurchase, product_id, transaction_id, original_transaction_id, purchase_date_ms)
};
DEFINE_DESCRIPTION(AppleInAppPurchase)
struct AppleReceiptPayload {
  std::vector<AppleInAppPurchase> in_app;
  DESCRIBE_STRUCT(AppleReceiptPayload, in_app)
};
DEFINE_DESCRIPTION(AppleReceiptPayload)

using Platform = PlayfabConstants::IAPPlatform;

engine::SettingsStore& Settings() {
  return engine::SettingsStore::Shared();
}

// The stand-in store's listings (content "shop/LocalStoreListings"), titled with the products' terms.
struct LocalListing {
  std::string id;
  std::string priceText;
  std::string currencyCode;
  double price = 0;
  DESCRIBE_STRUCT(LocalListing, id, priceText, currencyCode, price)
};
DEFINE_DESCRIPTION(LocalListing)
struct LocalListings {
  std::vector<LocalListing> products;
  DESCRIBE_STRUCT(LocalListings, products)
};
DEFINE_DESCRIPTION(LocalListings)

// The local store lists the game's products from the content ("shop/LocalStoreListings"), titled with their
// terms, where no listing of its own is given.
void ListLocalProducts(engine::LocalPurchaseService& store) {
  std::optional<std::string> text = engine::Assets::Main().Read("shop/LocalStoreListings");
  if (!text) return;
  LocalListings listings;
  try {
    engine::ReadJson(listings, *text);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("The stand-in store's listings cannot be read: ") + error.what());
    return;
  }
  std::vector<engine::StoreProduct> products;
  for (const auto& listing : listings.products) {
    // The id "gems" is looked up as "IAP/gems"; without a translation the id itself becomes the
    // title.
    std::string title = engine::Localization::Main().Translate("IAP/" + listing.id);
    products.push_back({listing.id,
                        title.empty() ? listing.id : title,
                        {},
                        listing.priceText,
                        listing.currencyCode,
                        listing.price,
                        true});
  }
  store.AddMissingListings(std::move(products));
}

}  // namespace

std::vector<IAPReceiptEntry> IAPManagerV2::ReceiptEntries(const std::string& receipt) {
  std::vector<IAPReceiptEntry> entries;
  if (receipt.empty()) return entries;
  try {
    // Google's receipt is unpacked in three steps: the receipt, its Payload, and the json text
    // within that. Another store's receipt gives an empty list with no log line.
    const auto outer = engine::FromJson<StoreReceipt>(receipt);
    if (outer.Store == "GooglePlay") {
      const auto payload = engine::FromJson<GooglePlayReceiptPayload>(outer.Payload);
      const auto data = engine::FromJson<GooglePlayPurchaseData>(payload.json);
      IAPReceiptEntry entry;
      entry.store = Platform::GooglePlay;
      entry.productId = data.productId;
      entry.orderId = data.orderId;
      entry.packageName = data.packageName;
      entry.purchaseToken = data.purchaseToken;
      // Milliseconds since 1970, as in Apple's purchase_date_ms below, whereas IAPItem::timestamp
      // is in seconds.
      entry.purchaseDate = data.purchaseTime;
      entry.purchaseState = data.purchaseState;
      entry.transactionId = outer.TransactionID;
      entries.push_back(std::move(entry));
    } else if (outer.Store == "AppleAppStore") {
      for (const auto& purchase : engine::FromJson<AppleReceiptPayload>(outer.Payload).in_app) {
        IAPReceiptEntry entry;
        entry.store = Platform::AppleAppStore;
        entry.productId = purchase.product_id;
        entry.transactionId = purchase.transaction_id;
        entry.originalTransactionId = purchase.original_transaction_id;
        entry.purchaseDate = purchase.purchase_date_ms;
        entries.push_back(std::move(entry));
      }
    }
  } catch (const std::exception& error) {
    // The receipt itself holds the token: only what failed is told.
    DebugUtils::Log(std::string("The store receipt cannot be read: ") + error.what(), kTag);
    entries.clear();
  }
  return entries;
}

// Picks the proof that Validate sends to the backend: the purchase token for Google, the original
// transaction id for Apple, taken from the first entry. No entries give an empty text.
std::string IAPManagerV2::PayloadOf(const std::vector<IAPReceiptEntry>& entries) {
  if (entries.empty()) return {};
  const IAPReceiptEntry& first = entries.front();
  if (first.store == Platform::GooglePlay) return first.purchaseToken;
  if (first.store == Platform::AppleAppStore) return first.originalTransactionId;
  return {};
}

// Each item gets a new id, so two purchases of one package remain two records; the timestamp is
// what GetIAPTempRecords later judges the record's age by.
IAPItem::IAPItem(std::string storeId, std::string storeItemId, std::string storePackageId)
    : instanceId(engine::NewGuidText()),
      storeId(std::move(storeId)),
      storeItemId(std::move(storeItemId)),
      storePackageId(std::move(storePackageId)),
      timestamp(engine::WallClock::NowSeconds()) {}

IAPManagerV2* IAPManagerV2::Instance() {
  return instance;
}

void IAPManagerV2::Awake() {
  instance = this;
  // Keeps the manager, and with it an unfinished purchase, when the scene changes. Only a root
  // node is handed over; a child shares the fate of its parent.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
  // The handlers are attached here, before SetUpPurchasing initializes the store, because a store
  // may deliver purchases left from an earlier run as soon as it starts.
  auto& store = engine::PurchaseService::Current();
  store.onInitialized.Add(this, [this] { OnInitialized(); });
  store.onInitializeFailed.Add(this, [](const std::string& reason, const std::string& message) {
    if (message.empty()) {
      DebugUtils::Log(engine::Format("OnInitializeFailed: {0}", reason), kTag);
    } else {
      DebugUtils::Log(engine::Format("OnInitializeFailed: {0}, message : {1}", reason, message), kTag);
    }
  });
  store.onDelivered.Add(this, [this](const engine::StorePurchase& purchase) { OnDelivered(purchase); });
  store.onPurchaseFailed.Add(
      this, [this](const std::string& productId, const std::string& reason, const std::string& description) {
        // The form with the store's description tells it first, then goes on as the plain one.
        if (!description.empty())
          DebugUtils::Log(engine::Format("OnPurchaseFailed: {0}, {1}", productId, description), kTag);
        OnPurchaseFailed(productId, reason);
      });
  store.onDeferred.Add(this, [this](const std::string& productId) { OnDeferredPurchase(productId); });
}

void IAPManagerV2::Start() {
  platform = PlayfabConstants::IAPPlatform::GooglePlay;
  // The store is set up once the game has signed in and read its tables.
  if (::MainGameManager* game = ::MainGameManager::Instance()) {
    game_ = engine::Ref<::MainGameManager>(game);
    initializedListener_ = game->OnGameInitializeCompleted.Add(this, [this] { InitializePurchasing(); });
  }
}

void IAPManagerV2::OnDestroy() {
  if (game_) game_->OnGameInitializeCompleted.Remove(initializedListener_);
  // A newer manager may have taken this place in its Awake; the end of the old one must not clear
  // it.
  if (instance == this) instance = nullptr;
}

bool IAPManagerV2::IsInitialized() const {
  // Both are set by OnInitialized, so this stays false when the online services or the store
  // failed to start, and InitiatePurchase then refuses.
  return controller && extensions;
}

void IAPManagerV2::InitializePurchasing() {
  [[maybe_unused]] auto task = SetUpPurchasing();
}

engine::Task<void> IAPManagerV2::SetUpPurchasing() {
  // Called for its effect: the saved records must be in memory before the store can deliver, since
  // ItemFor looks for the purchase in them.
  GetIAPTempRecords();
  // The store stands on the online services: without them it is never set up and every purchase is refused.
  try {
    co_await engine::OnlineServices::Current().Initialize(kServicesEnvironment);
  } catch (const std::exception& error) {
    DebugUtils::Log(std::string("The online services did not start: ") + error.what(), kTag);
    co_return;
  }
  std::vector<std::string> ids;
  if (auto* client = PlayfabManager::Instance()) {
    ids = StoreUtils::GetAllIAPPackageIdsFromStoreStaticData(client->StaticDataPool());
  }
  // The list passed to the store is never empty: with no tables or no packages it holds this one
  // id.
  if (ids.empty()) ids.push_back(sTestAPI);
  auto& store = engine::PurchaseService::Current();
  if (auto* local = dynamic_cast<engine::LocalPurchaseService*>(&store)) ListLocalProducts(*local);
  store.Initialize(ids);
}

void IAPManagerV2::OnInitialized() {
  // The platform's store is its own controller and extension provider.
  controller = &engine::PurchaseService::Current();
  extensions = controller;
  productDict.clear();
  for (const auto& product : engine::PurchaseService::Current().Products()) {
    DebugUtils::Log("Product name : " + product.title + ", id : " + product.id, kTag);
    productDict.insert_or_assign(product.id, product);
  }
  OnIAPInitialized.Raise();
}

// Reads the saved list again at each call and replaces the one in memory, so changes to
// iapTempRecords must be saved with SetIAPTempRecords to last. The result is a reference to the
// live list.
std::vector<IAPItem>& IAPManagerV2::GetIAPTempRecords() {
  const std::string text = Settings().GetText(KEY_IN_PROGRESS_IAP_STOREID);
  if (text.empty()) return iapTempRecords;
  try {
    iapTempRecords = engine::FromJson<std::vector<IAPItem>>(text);
  } catch (const std::exception& error) {
    // A damaged list must not stop every later purchase.
    engine::Log::Error(std::string("The saved purchases cannot be read, they are set aside: ") + error.what());
    iapTempRecords.clear();
  }
  std::vector<std::string> stale;
  std::erase_if(iapTempRecords, [&](const IAPItem& item) {
    DebugUtils::Log("Saved purchase of " + item.storePackageId, kTag);
    // The sign is ignored: with kStaleDays at 2, differences of 1 and -1 keep the record while 2
    // and -2 drop it, so one dated ahead by a changed clock also expires.
    const bool old = std::abs(GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(item.timestamp)) >= kStaleDays;
    if (old) stale.push_back(item.instanceId);
    return old;
  });
  if (!stale.empty()) {
    std::string ids;
    for (const auto& id : stale) ids += (ids.empty() ? "" : ", ") + id;
    DebugUtils::Log("Expired IAPItem in temp record: " + ids, kTag);
    // The shortened list is saved at once, or the expired records would come back at the next
    // read.
    SetIAPTempRecords();
  }
  return iapTempRecords;
}

void IAPManagerV2::SetIAPTempRecords() {
  Settings().SetText(KEY_IN_PROGRESS_IAP_STOREID, engine::ToJson(iapTempRecords));
}

void IAPManagerV2::ResetIAPTempRecords() {
  iapTempRecords.clear();
  // An absent setting reads as empty text; a list emptied by DropRecord is saved as "[]" instead
  // and reads back as no records.
  Settings().Delete(KEY_IN_PROGRESS_IAP_STOREID);
}

void IAPManagerV2::InitiatePurchase(IAPItem item) {
  // A refusal leaves curIAPItem and the saved records alone, so one made while another purchase
  // runs does not disturb it.
  auto refuse = [&](const char* why) {
    DebugUtils::Log(why, kTag);
    // The shop's overlay waits for an answer: a refusal is one too.
    OnIAPFailed.Raise(std::optional<IAPItem>(item), std::string(why));
  };
  if (!IsInitialized()) return refuse("IAPManagerV2 is not initialized");
  if (IsIAPProcessing()) return refuse("IAPManagerV2 is processing another IAP");
  if (item.storePackageId.empty()) return refuse("IAPManagerV2 item id is empty");
  const auto* product = engine::PurchaseService::Current().FindProduct(item.storePackageId);
  if (!product || !product->availableToPurchase) return refuse("IAPManagerV2 product is not available to purchase");
  curIAPItem = item;
  iapTempRecords.push_back(item);
  // The record is saved before the store is asked, so that a purchase delivered only after a
  // restart still finds its storeId and storeItemId.
  SetIAPTempRecords();
  engine::PurchaseService::Current().InitiatePurchase(item.storePackageId);
}

void IAPManagerV2::OnDelivered(const Product& product) {
  DebugUtils::Log("Purchase delivered: " + product.productId, kTag);
  DebugUtils::Log("Transaction ID : " + product.transactionId, kTag);
  if (product.HasReceipt()) {
    DebugUtils::Log("Purchase is valid", kTag);
    // Held until FinishTransaction removes it; a failed check leaves it here, so
    // GetProductsPendingValiation can offer it again.
    productsWaitingToValidate.push_back(product);
    OnIAPTransactionWaitToValidate.Raise(product, ReceiptEntries(product.receipt));
    return;
  }
  DebugUtils::Log("Purchase is invalid", kTag);
  // Raised before curIAPItem is reset, so the listeners still get the item; the confirmation below
  // then ends the purchase at the store, which would otherwise keep it pending.
  OnIAPTransactionsVerifyFailed.Raise(curIAPItem, product);
  DropRecord(curIAPItem);
  curIAPItem.reset();
  engine::PurchaseService::Current().ConfirmPendingPurchase(product.productId);
}

void IAPManagerV2::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  DebugUtils::Log(engine::Format("OnPurchaseFailed: {0}, {1}", productId, reason), kTag);
  // A failed purchase has nothing left to deliver, so its record goes; curIAPItem stays until the
  // listeners have been told.
  DropRecord(curIAPItem);
  OnIAPFailed.Raise(curIAPItem, reason);
  curIAPItem.reset();
}

void IAPManagerV2::OnDeferredPurchase(const std::string& productId) {
  DebugUtils::Log("OnDeferredPurchase: " + productId, kTag);
  // Neither the record nor curIAPItem is cleared: a deferred purchase awaits approval and may
  // still be delivered.
  OnIAPDeferredPurchaseCalled.Raise(curIAPItem, productId);
}

std::vector<IAPManagerV2::Product>& IAPManagerV2::GetProductsPendingValiation() {
  std::string ids;
  for (const auto& product : productsWaitingToValidate) ids += (ids.empty() ? "" : ", ") + product.productId;
  DebugUtils::Log("Pending purchases: " + std::to_string(productsWaitingToValidate.size()) + " (" + ids + ")", kTag);
  // This is the live list, and FinishTransaction erases from it: a caller that finishes purchases
  // while going through it must walk a copy.
  return productsWaitingToValidate;
}

std::optional<std::vector<engine::StoreProduct>> IAPManagerV2::FetchProducts() const {
  if (!IsInitialized()) return std::nullopt;
  return engine::PurchaseService::Current().Products();
}

// The purchase in progress when it is of this product, else its saved record, else a record made from the
// store tables: a paid product is granted even when its record was dropped as stale.
std::optional<IAPItem> IAPManagerV2::ItemFor(const std::string& productId) {
  if (curIAPItem && curIAPItem->storePackageId == productId) return curIAPItem;
  for (const auto& item : iapTempRecords) {
    if (item.storePackageId == productId) return item;
  }
  if (auto* client = PlayfabManager::Instance()) {
    for (const auto& [storeId, store] : client->StaticDataPool().StaticStores()) {
      for (const auto& entry : store->item) {
        // The first entry selling this package wins. The new item has an id and time of its own
        // and is not added to iapTempRecords.
        if (entry.packageId == productId) return IAPItem(storeId, entry.storeItemId, productId);
      }
    }
  }
  return std::nullopt;
}

// The outcome comes through the two verify events, not from this call. The product is moved into
// the task, as the caller's may be gone, or erased from productsWaitingToValidate, before the
// reply arrives.
void IAPManagerV2::BackendValiation(Product product) {
  [[maybe_unused]] auto task = Validate(std::move(product));
}

engine::Task<void> IAPManagerV2::Validate(Product product) {
  DebugUtils::Log("BackendValiation: " + product.productId, kTag);
  const std::vector<IAPReceiptEntry> entries = ReceiptEntries(product.receipt);
  DebugUtils::Log("Receipt entries: " + std::to_string(entries.size()), kTag);
  const std::string payload = PayloadOf(entries);
  auto item = ItemFor(product.productId);
  if (!item) {
    DebugUtils::LogError("Failed to get IAPItem from temp records " + product.productId, kTag);
    OnIAPTransactionsVerifyFailed.Raise(std::nullopt, product);
    co_return;
  }
  // Set also for a purchase left from an earlier run, so that FinishTransaction, called on
  // success, completes this very item.
  curIAPItem = item;
  DebugUtils::Log("Granting " + item->ToString(), kTag);
  auto* client = PlayfabManager::Instance();
  // Without a client the reply is null, which takes the same path as a refusal by the backend.
  auto reply = client ? co_await client->BuyStoreItemIAP(item->storeId, item->storeItemId, platform, payload) : nullptr;
  if (reply) {
    DebugUtils::Log(product.productId + " verified by server, transaction ID : " + product.transactionId, kTag);
    // Nothing is confirmed yet: curIAPItem stays set and the store keeps the purchase pending
    // until FinishTransaction is called.
    OnIAPTransactionsVerifySuccessfully.Raise(curIAPItem, product);
  } else {
    DebugUtils::LogError(
        "Failed to verified by server " + product.productId + ", transaction ID : " + product.transactionId, kTag);
    // The purchase stays unconfirmed, pending and recorded, to be granted when the shop opens again.
    auto failed = curIAPItem;
    // Reset before the event, so a listener finds no purchase in progress; the copy still tells it
    // which one failed.
    curIAPItem.reset();
    OnIAPTransactionsVerifyFailed.Raise(failed, product);
  }
}

void IAPManagerV2::FinishTransaction(Product product) {
  DebugUtils::Log("FinishTransaction: " + product.productId, kTag);
  // Confirming ends the purchase at the store, so this method must run only once the backend has
  // granted the product; a purchase confirmed too early would not be delivered again.
  engine::PurchaseService::Current().ConfirmPendingPurchase(product.productId);
  // When no purchase is in progress, the first saved record of the product stands for it. Without
  // one the rest still runs, and the completion event carries no item.
  if (!curIAPItem) {
    for (const auto& item : iapTempRecords) {
      if (item.storePackageId == product.productId) {
        curIAPItem = item;
        break;
      }
    }
    if (!curIAPItem) DebugUtils::LogError("Failed to get IAPItem from temp records " + product.productId, kTag);
  }
  DropRecord(curIAPItem);
  // Matched by transaction, not by product, since two purchases of one product may be waiting.
  const auto held =
      std::find_if(productsWaitingToValidate.begin(), productsWaitingToValidate.end(),
                   [&](const Product& waiting) { return waiting.transactionId == product.transactionId; });
  if (held != productsWaitingToValidate.end()) productsWaitingToValidate.erase(held);
  auto item = curIAPItem;
  OnIAPTransactionsCompleted.Raise(item, product);
  curIAPItem.reset();
  const auto* listed = engine::PurchaseService::Current().FindProduct(product.productId);
  // The price comes from the store's listing, not from the receipt; a product no longer listed is
  // left out of the analytics.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(); listed && analytics) {
    analytics->LogInAppPurchase(listed->currencyCode, listed->price);
  }
}

void IAPManagerV2::DropRecord(const std::optional<IAPItem>& item) {
  // Without an item nothing is erased, but the list is saved all the same.
  if (item) std::erase(iapTempRecords, *item);
  SetIAPTempRecords();
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::IAPItem)
DEFINE_DESCRIPTION(Ulmar::Korvex::IAPManagerV2)

void ExtensionDebug::DebugLog(const Ulmar::Korvex::IAPItem& iapItem) {
  // The members go into one log entry, a line for each.
  std::string text = "iapItem.instanceId : " + iapItem.instanceId + "\n";
  text += "iapItem.storeId : " + iapItem.storeId + "\n";
  text += "iapItem.storeItemId : " + iapItem.storeItemId + "\n";
  text += "iapItem.storePackageId : " + iapItem.storePackageId + "\n";
  text += engine::Format("iapItem.timestamp : {0}\n", iapItem.timestamp);
  DebugUtils::Log(text, "IAPItem");
}
