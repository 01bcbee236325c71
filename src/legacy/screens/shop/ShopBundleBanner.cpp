/*
 * Sells one bundle: Setup keeps the shop and product and fills the reward strip, and a press of
 * the button runs Purchase. Purchase takes one of two routes, chosen by whether the product has a
 * package id, and both end in the same reply callback. That callback first writes the reply into
 * the profile and the shop record, then asks for the reward popup, and last runs the owner's hook,
 * so the owner redraws from balances that are already current.
 */
#include "legacy/screens/shop/ShopBundleBanner.h"

#include "app/legacy/OlderManagers.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "backend/legacy/IAPManager.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

constexpr float kIconScale = 1.5f;

}  // namespace

std::vector<RewardData> PurchaseRewards(const JsonNode& reply) {
  return ReadRewardList(JsonNode{Member(reply.value, "rewards")});
}

// Fields absent from the reply leave their values as they are. The profile is written before the
// shop is looked up, so a missing shop manager or an unknown shop id skips only the purchase
// record.
void ApplyPurchase(const JsonNode& reply) {
  const engine::Json& node = reply.value;
  if (PlayerProfile* profile = FirstGenerationServices::Profile()) {
    if (Has(node, "playerCrystal")) profile->SetCrystal(Int(node, "playerCrystal"));
    if (Has(node, "playerCoin")) profile->SetCoin(Int(node, "playerCoin"));
    if (const engine::Json& items = Member(node, "items"); items.is_object()) {
      for (const auto& [key, count] : items.items()) {
        // An item key may carry a prefix up to a colon: "4:1001" gives "1001", while "1001" is
        // used whole.
        const size_t colon = key.find(':');
        const std::string id = colon == std::string::npos ? key : key.substr(colon + 1);
        profile->SetItemQuantity(static_cast<int>(Number(engine::Json(id))), static_cast<int>(Number(count)));
      }
    }
  }
  ShopManager* manager = ShopManager::instance.Get();
  if (!manager) return;
  auto found = manager->shopDict.find(Text(node, "shopID"));
  if (found == manager->shopDict.end() || !found->second) return;
  ShopData& shop = *found->second;
  const engine::Json& record = Member(node, "record");
  if (Has(record, "refreshCount")) shop.refreshCount = Int(record, "refreshCount");
  // The counts sit one level down, in a "record" object inside the record, keyed by product id.
  if (const engine::Json& counts = Member(record, "record"); counts.is_object()) {
    for (const auto& [productId, count] : counts.items()) shop.UpdateRecord(productId, JsonNode{count});
  }
}

void ShopBundleBanner::Awake() {
  if (purchaseBtn) purchaseBtn->Setup([this] { Purchase(); });
}

void ShopBundleBanner::Setup(std::shared_ptr<ShopData> shop, std::shared_ptr<ProductData> product) {
  _shop = std::move(shop);
  _product = std::move(product);
  if (!_product) return;
  for (const auto& [type, byCurrency] : _product->GetPriceDict()) {
    for (const auto& [currencyId, amount] : byCurrency) priceDict[type].insert_or_assign(currencyId, amount);
  }
  engine::Node* content =
      rewardScrollRect && rewardScrollRect->content ? rewardScrollRect->content->GetNode() : nullptr;
  constexpr bool canShowInfo = true, blocking = true, infoButton = true;
  FillRewardIcons(content, rewardIconTemplate, _product->rewards, kIconScale, canShowInfo, blocking, infoButton);
}

void ShopBundleBanner::Purchase() {
  if (!_shop || !_product) return;
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) return;
  const std::string recordID = _shop->recordID, shopID = _shop->id, productID = _product->id;
  // The reply can arrive after the banner has been destroyed, so the callback holds a Ref and
  // tests it before running the hook. OnPurchaseReply is static and still books the purchase then.
  engine::Ref<ShopBundleBanner> self(this);
  AWSLambdaManager::Callback reply = [self](bool success, const JsonNode& node) {
    OnPurchaseReply(success, node);
    if (success && self && self->purchased) self->purchased();
  };
  if (_product->packageID.empty()) {
    // A bundle without a price is sent with the first generation's default currency.
    CurrencyType type = CurrencyType::Coin;
    int currencyId = 0;
    // Takes the first currency of the first type in the table; a type with no amounts leaves the
    // id at 0.
    if (!priceDict.empty()) {
      type = priceDict.begin()->first;
      if (!priceDict.begin()->second.empty()) currencyId = priceDict.begin()->second.begin()->first;
    }
    client->ShopPurchaseProduct(recordID, shopID, productID, type, currencyId, std::move(reply));
    return;
  }
  auto failed = [] {
    CommonDialog::CreateMessageDialog(LocalizationUtils::GetLocaleByTerm("Menu/ErrorMessage_Text"),
                                      LocalizationUtils::GetLocaleByTerm("Menu/PurchaseFailed_text"), TopLayer(), "",
                                      {});
  };
  Ulmar::Korvex::IAPManager* store = Ulmar::Korvex::IAPManager::Instance();
  if (!store) {
    failed();
    return;
  }
  // Two steps: the store's purchase comes first, and its product id, transaction id and receipt
  // then go to the service, whose reply carries the rewards. The ids are captured by value because
  // these callbacks may run after Purchase has returned.
  store->OnBuyClick(
      _product->packageID,
      [recordID, shopID, productID, reply](const engine::StorePurchase& purchase) {
        if (AWSLambdaManager* lambda = AWSLambdaManager::instance.Get()) {
          lambda->ShopIAPPurchaseProduct(recordID, shopID, productID, purchase.productId, purchase.transactionId,
                                         purchase.receipt, reply);
        }
      },
      [failed](const engine::StoreProduct&, const std::string&) { failed(); });
}

void ShopBundleBanner::OnPurchaseReply(bool success, const JsonNode& reply) {
  if (!success) return;
  ApplyPurchase(reply);
  std::vector<RewardData> rewards = PurchaseRewards(reply);
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, std::move(rewards)));
}

void ShopBundleBanner::Close() {
  GetNode()->Destroy();
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ShopBundleBanner)
