/*
 * Sends set-up, purchase and restore requests to the platform's store and takes the answers
 * through the four store events that Awake subscribes to. The handlers check initializing_,
 * buying_ and restoring_ first and drop an event that matches no request of this manager. A
 * purchase or a restore needs a finished set-up, so SetInitPackageIdList comes first and
 * OnInitialized opens the way for the rest. A purchase ends in OnDelivered or OnPurchaseFailed,
 * which hand the outcome to the callbacks stored by OnBuyClick.
 */
#include "backend/legacy/IAPManager.h"

#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/RuntimePlatform.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

namespace Ulmar::Korvex {

namespace {

engine::Ref<IAPManager> instance;

}  // namespace

IAPManager* IAPManager::Instance() {
  return instance.Get();
}

void IAPManager::Awake() {
  // A second manager destroys its own node and returns before it subscribes, so a store event is
  // not handled by two managers.
  if (instance && instance.Get() != this) {
    GetNode()->Destroy();
    return;
  }
  instance = this;
  // Only a node without a parent is kept across scenes; under a parent the call is skipped.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
  auto& store = engine::PurchaseService::Current();
  store.onInitialized.Add(this, [this] { OnInitialized(); });
  // Both forms of the failure: the message of the second is not used.
  store.onInitializeFailed.Add(this,
                               [this](const std::string& reason, const std::string&) { OnInitializeFailed(reason); });
  store.onDelivered.Add(this, [this](const engine::StorePurchase& purchase) { OnDelivered(purchase); });
  store.onPurchaseFailed.Add(this, [this](const std::string& productId, const std::string& reason, const std::string&) {
    OnPurchaseFailed(productId, reason);
  });
}

void IAPManager::OnDestroy() {
  // A duplicate that Awake turned away also ends here, and the comparison keeps it from clearing
  // the first manager's registration.
  if (instance.Get() == this) instance = nullptr;
}

bool IAPManager::IsInitialized() const {
  return m_StoreController && m_StoreExtensionProvider;
}

void IAPManager::SetInitPackageIdList(std::vector<std::string> idList) {
  // Set before the store is asked, so an answer given inside the Initialize call would already be
  // recognised.
  initializing_ = true;
  engine::PurchaseService::Current().Initialize(std::move(idList));
}

void IAPManager::OnInitialized() {
  if (!initializing_) return;
  initializing_ = false;
  // The platform's store is its own controller and extension provider.
  m_StoreController = &engine::PurchaseService::Current();
  m_StoreExtensionProvider = m_StoreController;
  engine::Log::Info("初始化成功");
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
  // The two store pointers are left alone, so after a failed first set-up IsInitialized stays
  // false and a new SetInitPackageIdList can try again.
  if (!initializing_) return;
  initializing_ = false;
  engine::Log::Info(engine::Format("初始化失敗, 原因:{0}", reason));
}

void IAPManager::OnBuyClick(const std::string& productID, PurchaseSuccess onSuccess, PurchaseFailed onFailed) {
  if (!IsInitialized()) {
    ShowPurchaseError("初始化沒完成喔!");
    return;
  }
  // The callbacks are stored before the product is looked up and stay after the outcome, so a
  // later restored delivery goes to the success callback of the latest purchase.
  OnPurchaseSuccessCallback = std::move(onSuccess);
  OnPurchaseFailedCallback = std::move(onFailed);
  auto& store = engine::PurchaseService::Current();
  const engine::StoreProduct* product = store.FindProduct(productID);
  if (product && product->availableToPurchase) {
    engine::Log::Info("開始購買: " + product->id);
    // Must be set before InitiatePurchase: OnDelivered and OnPurchaseFailed compare it with the
    // event's product id and would drop an outcome that arrived during the call.
    buying_ = product->id;
    store.InitiatePurchase(product->id);
    return;
  }
  // Reached for an id the store does not know and for a product it cannot sell now. The failure
  // callback is not run here; the player gets the dialog instead.
  ShowPurchaseError("購買失敗 " + (product ? product->id : productID) + "可能是無效的");
}

void IAPManager::ShowPurchaseError(const std::string& logText) {
  engine::Log::Info(logText);
  Game::GameBase_Project* base = Game::GameBase_Project::instance.Get();
  // Without a game base or its top layer there is nowhere to put the dialog, and the log line is
  // the only trace.
  if (!base || !base->onTopLayer_T) return;
  const auto& texts = engine::Localization::Main();
  CommonDialog::CreateMessageDialog(texts.Translate("Menu/ErrorMessage_Text"),
                                    texts.Translate("Menu/PurchaseFailed_text"), base->onTopLayer_T.Get(), "", {});
}

// The purchase is confirmed to the store at once, whatever the callback does.
void IAPManager::OnDelivered(const engine::StorePurchase& purchase) {
  // An empty buying_ differs from every id, so with no purchase and no restore running the
  // delivery is ignored and not confirmed. During a purchase of "a", a delivery of "b" is ignored
  // too, unless a restore is running.
  if (buying_ != purchase.productId && !restoring_) return;
  // Cleared before the callback runs, so a callback that starts the next purchase keeps the new
  // value.
  if (buying_ == purchase.productId) buying_.reset();
  engine::Log::Info("購買成功, Product: " + purchase.productId);
  if (OnPurchaseSuccessCallback) OnPurchaseSuccessCallback(purchase);
  engine::PurchaseService::Current().ConfirmPendingPurchase(purchase.productId);
}

void IAPManager::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  if (buying_ != productId) return;
  buying_.reset();
  engine::Log::Info(engine::Format("購買失敗, Product: '{0}', 原因: {1}", productId, reason));
  // The callback takes a product by reference, so an id that the store cannot find is passed on as
  // a product with only its id filled in.
  const engine::StoreProduct* product = engine::PurchaseService::Current().FindProduct(productId);
  engine::StoreProduct unknown;
  unknown.id = productId;
  if (OnPurchaseFailedCallback) OnPurchaseFailedCallback(product ? *product : unknown, reason);
}

void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string platform = engine::RuntimePlatform();
  if (platform != "IPhonePlayer" && platform != "OSXPlayer") {
    engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  // Restored purchases arrive as deliveries, which are this manager's until the restore has ended.
  restoring_ = true;
  engine::Ref<IAPManager> self(this);
  engine::PurchaseService::Current().RestoreTransactions([self](bool result) {
    if (self) self->restoring_ = false;
    engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                      ". If no further messages, no purchases available to restore.");
  });
}

std::string IAPManager::GetProductLocalizedPriceString(const std::string& productID) const {
  const engine::StoreProduct* product = engine::PurchaseService::Current().FindProduct(productID);
  return product ? product->priceText : std::string();
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::IAPManager)
