// The cells of a store's items. A small cell shows the item itself (rarity frame, icon, name, price and its
// currency, discount badge, purchases left or sold out, time left, gift) and is one button; a large cell takes
// its artwork from its template and fills the price, discount, purchases left, sold out, time left and gift,
// with a purchase button and a details button. A click hands the store, the item and the player's purchase
// record to the page; a refresh re-reads the record, which purchases and refreshes change in place.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "views/panels/Panels.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

using ShopStaticItem = Ulmar::Korvex::StaticData::StoreStaticData::Item;
using ShopStoreItem = Ulmar::Korvex::PlayfabPlayer::Store::StoreItem;
// The player's purchase record of an item, kept with the store record that holds it (none when the player's
// store lists no such item).
struct ShopPurchaseRecord {
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Store> store;
  ShopStoreItem* item = nullptr;
  static ShopPurchaseRecord Find(const std::string& storeId, const std::string& storeItemId);
  explicit operator bool() const { return item != nullptr; }
};
using ShopItemClicked =
    std::function<void(const std::string& storeId, const ShopStaticItem& staticItem, const ShopPurchaseRecord& record)>;

class ShopV3ItemSController : public engine::Component,
                              public IPanelAnimation,
                              public engine::ui::PointerDownHandler,
                              public engine::ui::PointerUpHandler {
 public:
  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::ui::Image> imgRarity, imgDiv, imgItem, imgCurrencyIcon, imgGift;
  engine::Ref<engine::ui::Label> txtItemName, txtPrice, txtQuantity, txtGift, txtDiscount, txtLimitedTimeInfo;
  engine::Ref<engine::Node> goCurrencyIconHolder, goOverlay, goSoldOut, goQuantity, goGift, goDiscount,
      goLimitedTimeInfo;
  engine::Ref<engine::Animator> _animator;

  std::string storeId;
  ShopStaticItem staticItem;
  bool hasStaticItem = false;
  ShopPurchaseRecord storeItem;
  int64_t expireDate = -1;

  engine::Task<void> InitController(std::string storeId, ShopStaticItem staticItem, ShopPurchaseRecord storeItem,
                                    int64_t storeExpireDate, ShopItemClicked onItemClicked);
  void UpdateInfo();
  void SetDiscountText();
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(ShopV3ItemSController, engine::Component, btnItem, imgRarity, imgDiv, imgItem, imgCurrencyIcon, imgGift,
           txtItemName, txtPrice, txtQuantity, txtGift, txtDiscount, txtLimitedTimeInfo, goCurrencyIconHolder,
           goOverlay, goSoldOut, goQuantity, goGift, goDiscount, goLimitedTimeInfo, _animator)

 private:
  engine::Task<void> RefreshGift();
};

class ShopV3ItemXLController : public engine::Component, public IPanelAnimation {
 public:
  engine::Ref<engine::ui::Button> btnPurchase, btnDetails;
  engine::Ref<engine::Node> goCurrencyIconHolder;
  engine::Ref<engine::ui::Image> imgCurrencyIcon, imgGift;
  engine::Ref<engine::ui::Label> txtPrice, txtQuantity, txtGift, txtDiscount, txtLimitedTimeInfo;
  engine::Ref<engine::Node> goSoldOut, goQuantity, goGift, goDiscount, goLimitedTimeInfo;
  engine::Ref<engine::Animator> _animator;

  std::string storeId;
  ShopStaticItem staticItem;
  ShopPurchaseRecord storeItem;
  std::string sCustomItemDetailText;
  int64_t expireDate = -1;

  virtual engine::Task<void> InitController(std::string storeId, ShopStaticItem staticItem,
                                            ShopPurchaseRecord storeItem, int64_t storeExpireDate,
                                            ShopItemClicked onItemClicked);
  virtual void UpdateInfo();
  virtual void OnBtnDetailsClick();
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;

  DESCRIBE(ShopV3ItemXLController, engine::Component, btnPurchase, btnDetails, goCurrencyIconHolder, imgCurrencyIcon,
           imgGift, txtPrice, txtQuantity, txtGift, txtDiscount, txtLimitedTimeInfo, goSoldOut, goQuantity, goGift,
           goDiscount, goLimitedTimeInfo, _animator)

 private:
  engine::Task<void> RefreshGift();
};

namespace shopv3 {
// A price after a discount: single precision, written without trailing zeros (84.15, 80).
std::string DiscountedPrice(int32_t cost, float discount);
// "- 20%".
std::string DiscountBadge(float discount);
}  // namespace shopv3
