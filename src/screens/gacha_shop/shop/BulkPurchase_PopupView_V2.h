// The popup in which the player picks how many of a store item to buy: the item with its rarity colours, the
// purchases left, the days left, a quantity by slider and buttons, and the total, red with the purchase button
// off when the balance does not pay for it. The purchase button hands the item and the quantity back.
#pragma once

#include <functional>
#include <string>

#include "rules/presentation/SharedAssets.h"
#include "screens/gacha_shop/shop/ShopV3ItemCells.h"
#include "views/popups/GeneralPopups.h"

class QvButton;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Slider;
}

class BulkPurchase_PopupView_V2 : public BlurBg_PopupView_V2 {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  static constexpr int32_t kUnlimited = 999;

  struct BulkPurchase_PopupView_V2_Data {
    ShopPurchaseRecord storeItem;
    ShopStaticItem staticStoreItem;
    std::function<void(const ShopPurchaseRecord&, const ShopStaticItem&, int32_t)> onBtnPurchaseClick;
    bool canBulkPurchase = true;
  };

  // The rarity colours the popup is dressed in.
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  engine::Ref<engine::ui::Button> btnPurchase;
  engine::Ref<engine::ui::Image> imgDiv, imgRarityGlow, imgBg1, imgBg2, imgItemIcon, imgCurrency;
  engine::Ref<engine::ui::Label> txtAvailable, txtItem, txtNumToPurchase, txtPrice, txtMin, txtMax, txtDayLeft;
  // The inventory labels, left as the template has them.
  engine::Ref<engine::ui::Label> txtInventory, txtItemAmount, txtInventoryLeft;
  engine::Ref<engine::LocalizedText> i2LocAvailable, i2LocItem, i2LocItemDesc, i2LocAmountBulk, i2LocPurchaseLimit,
      i2LocDiscount, i2LocInventory, i2LocInventoryLeft, i2LocDayLeft;
  engine::Ref<engine::Node> goBulkPurchaseHolder, goPurchaseLimit, goDiscount, goDayLeft;
  engine::Ref<QvButton> btnMin, btnSub, btnAdd, btnMax;
  engine::Ref<engine::ui::Slider> sliderAmount;

  BulkPurchase_PopupView_V2_Data data;
  int32_t numOfPurchase = 1;
  int32_t maxNumOfPurchase = 0;
  int32_t remainingLimit = kUnlimited;
  std::string termPurchaseLimit, termDayLeft, termDiscount, termInventory, termInventoryLeft, termAvailable,
      termAmountBulk;

  engine::Task<void> SetupAsync(ViewData obj) override;
  engine::Task<void> InitBulkPurchaseView(BulkPurchase_PopupView_V2_Data obj);
  void UpdateRarityColor(PC::Rarity rarity);
  void SetQuantity(int32_t quantity);

  DESCRIBE(BulkPurchase_PopupView_V2, BlurBg_PopupView_V2, btnPurchase, imgDiv, imgRarityGlow, imgBg1, imgBg2,
           imgItemIcon, imgCurrency, txtAvailable, txtItem, txtNumToPurchase, txtPrice, txtMin, txtMax, txtDayLeft,
           i2LocAvailable, i2LocItem, i2LocItemDesc, i2LocAmountBulk, i2LocPurchaseLimit, i2LocDiscount, i2LocInventory,
           i2LocInventoryLeft, i2LocDayLeft, txtInventory, txtItemAmount, txtInventoryLeft, goBulkPurchaseHolder,
           goPurchaseLimit, goDiscount, goDayLeft, btnMin, btnSub, btnAdd, btnMax, sliderAmount)
  VIEW_INFO(BulkPurchase_PopupView_V2, ViewIdentifier::BulkPurchase_PopupView_V2, "BulkPurchase_PopupView_V2")

 private:
  void Validate();
  void BindControls();
  void Purchase();
};
