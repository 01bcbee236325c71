// A banner of one bundle of a first-generation shop: its rewards in a strip and one buy button. A bundle
// priced in a currency is bought through the route "ShopPurchaseProduct"; one sold in the platform's store
// through the older purchase manager and then "ShopIAPPurchaseProduct". A granted purchase opens the reward
// popup with what it paid.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacy/model/ShopData.h"
#include "platform/scene/Component.h"

class ButtonEx;
namespace engine::ui {
class Animator;
class Image;
class ScrollArea;
}  // namespace engine::ui

namespace legacy {

class RewardItemIconObj;
struct JsonNode;

class ShopBundleBanner : public engine::Component {
 public:
  engine::Ref<engine::Node> animator;
  engine::Ref<ButtonEx> purchaseBtn;
  PriceTable priceDict;
  std::vector<engine::Ref<engine::ui::Image>> characterImages;
  engine::Ref<engine::ui::ScrollArea> rewardScrollRect;
  std::string rewardIconTemplate = "views/legacy/RewardItemIconObj";
  std::vector<engine::Ref<RewardItemIconObj>> rewardIcons;
  std::shared_ptr<ShopData> _shop;
  std::shared_ptr<ProductData> _product;
  // Run after a granted purchase, once the reward popup is asked for (the page redraws its balances).
  std::function<void()> purchased;

  void Setup(std::shared_ptr<ShopData> shop, std::shared_ptr<ProductData> product);
  void Purchase();
  void Show() {}
  void Close();
  // What both routes answer: on success the rewards of the reply in the reward popup.
  static void OnPurchaseReply(bool success, const JsonNode& reply);

  DESCRIBE(ShopBundleBanner, engine::Component, animator, purchaseBtn, characterImages, rewardScrollRect,
           rewardIconTemplate)

 protected:
  void Awake() override;
};

// The reward lines of a purchase reply's "rewards" array, each read by its field names.
std::vector<RewardData> PurchaseRewards(const JsonNode& reply);
// Writes a granted purchase into the first-generation state the screens read: the profile's balances and
// items, and the purchase record of the shop that the shop manager holds.
void ApplyPurchase(const JsonNode& reply);

}  // namespace legacy
