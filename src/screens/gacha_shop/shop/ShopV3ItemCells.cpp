/*
 * Fills the small and large shop cells from an item's static data and the player's purchase
 * record, and reports clicks to the opener. InitController stores the item, the record and the
 * store's expiry, sets icon and price, and then calls UpdateInfo for the parts that change:
 * purchases left, time left, button state and currency gift. Both cells share one limit and expiry
 * check, so they agree on what counts as sold out or expired. UpdateInfo works from the stored
 * fields alone and can be called again after a purchase, but not usefully before InitController.
 */
#include "screens/gacha_shop/shop/ShopV3ItemCells.h"

#include <cmath>
#include <cstdio>

#include "app/sound/SoundManager.h"
#include "backend/purchases/IAPManagerV2.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/currency/StoreUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "views/localization/LocalizationUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::IAPManagerV2;

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}
void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// The product of an in-app item as the purchase service lists it, or null.
const engine::StoreProduct* ProductOf(const ShopStaticItem& item) {
  // Null stands for three cases: the item has no package id, the purchase service is not there, or
  // the service does not list the product. The product belongs to the service's dictionary, so the
  // pointer is for immediate use.
  if (item.packageId.empty()) return nullptr;
  IAPManagerV2* purchases = IAPManagerV2::Instance();
  return purchases ? purchases->productDict.Find(item.packageId) : nullptr;
}

const std::string& FirstCurrency(const ShopStaticItem& item) {
  // The fallback is static because the function returns a reference. In the other case the
  // reference points into the item, which must outlive its use.
  static const std::string coin = PC::CurrencyId_CoinGold;
  return item.currencyId.empty() ? coin : item.currencyId.front();
}

// Purchases left, sold out and the time left, as both cells show them. Gives whether the item can still be
// bought. A count at or above the limit is sold out.
struct Availability {
  // soldOut implies limited and not available. An item can also be unavailable through expiry
  // alone, with soldOut still false, so callers have to test the two separately.
  bool available = true;
  bool limited = false;
  bool soldOut = false;
};

// With a limit of 5 and 2 bought, the quantity text gets 3 and 5; at 5 bought the sold-out mark
// replaces it. A limit of 0 is sold out from the start, since 0 bought already reaches it. The
// expiry is checked even for a sold-out item, so its time left can still be shown.
Availability ShowLimitAndExpiry(const ShopStaticItem& item, int32_t bought, int64_t cellExpireDate,
                                const engine::Ref<engine::Node>& goSoldOut, const engine::Ref<engine::Node>& goQuantity,
                                const engine::Ref<engine::ui::Label>& txtQuantity,
                                const engine::Ref<engine::Node>& goLimitedTimeInfo,
                                const engine::Ref<engine::ui::Label>& txtLimitedTimeInfo) {
  Availability state;
  if (item.purchaseLimit) {
    state.limited = true;
    const int32_t limit = *item.purchaseLimit;
    if (bought >= limit) {
      SetActive(goSoldOut, true);
      SetActive(goQuantity, false);
      state.available = false;
      state.soldOut = true;
    } else {
      SetText(txtQuantity,
              engine::Format(LocalizationUtils::GetLocaleByTerm(shopv3::terms::ItemAvailable), limit - bought, limit));
      SetActive(goQuantity, true);
      SetActive(goSoldOut, false);
    }
  } else {
    SetActive(goQuantity, false);
    SetActive(goSoldOut, false);
  }
  // The store's expiry wins when it is 1 or more; otherwise the item's own date counts, and 0
  // stands in when it has none.
  const int64_t expiry = cellExpireDate >= 1 ? cellExpireDate : item.expireDate.value_or(0);
  // Only a missing date means no time limit. If the item does carry a date of 0, the second half
  // of the test sends it to the comparison below, where it counts as expired instead of endless.
  if (expiry <= 0 && !(cellExpireDate < 1 && item.expireDate)) {
    SetActive(goLimitedTimeInfo, false);
  } else {
    const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
    // An item whose expiry equals the current second is still on sale.
    if (expiry >= now) {
      SetText(txtLimitedTimeInfo, GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(now, expiry));
      SetActive(goLimitedTimeInfo, true);
    } else {
      SetActive(goLimitedTimeInfo, false);
      state.available = false;
    }
  }
  return state;
}

}  // namespace

// The record comes back empty when the store is unknown, null or lacks the item, so callers must
// test it before reading. The first entry with a matching id is taken.
ShopPurchaseRecord ShopPurchaseRecord::Find(const std::string& storeId, const std::string& storeItemId) {
  ShopPurchaseRecord record;
  auto& stores = GameState::CurrentPlayer().Stores();
  auto found = stores.find(storeId);
  if (found == stores.end() || !found->second) return record;
  for (auto& item : found->second->storeItem) {
    if (item.storeItemId == storeItemId) {
      record.store = found->second;
      // This points at the entry in the store's own list, not at a copy, so a count changed there
      // is seen by the next UpdateInfo. It must not be used once that entry is gone.
      record.item = &item;
      break;
    }
  }
  return record;
}

namespace shopv3 {

// A single-precision number as a plain number: its seven significant digits, without trailing zeros.
std::string PlainNumber(float value) {
  // From ten million on, seven digits would turn to exponent form: 12000000 would read 1.2e+07.
  // Such values are therefore rounded to a whole number and written in full.
  if (std::fabs(value) >= 1e7f) return std::to_string(std::llround(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

// The discount is a fraction, not a percentage: a cost of 500 with 0.2 off gives 400, and 99 with
// 0.15 off gives 84.15. The result is not rounded to a whole price.
std::string DiscountedPrice(int32_t cost, float discount) {
  return PlainNumber((1.0f - discount) * static_cast<float>(cost));
}

// A discount of 0.2 reads "- 20%".
std::string DiscountBadge(float discount) {
  return "- " + PlainNumber(discount * 100.0f) + "%";
}

}  // namespace shopv3

// ---- Small cell ---------------------------------------------------------------------------------------------

engine::Task<void> ShopV3ItemSController::InitController(std::string storeIdValue, ShopStaticItem item,
                                                         ShopPurchaseRecord record, int64_t storeExpireDate,
                                                         ShopItemClicked onItemClicked) {
  storeId = std::move(storeIdValue);
  staticItem = std::move(item);
  // UpdateInfo refuses to work until this is set, as an item left at its defaults could not be
  // told from a real one.
  hasStaticItem = true;
  storeItem = std::move(record);
  expireDate = storeExpireDate;
  if (!_animator) _animator = GetNode()->GetComponent<engine::Animator>();
  const bool inApp = !staticItem.packageId.empty();

  const PC::Rarity rarity = GeneralUtils::GetRarity(staticItem.itemId, staticItem.itemType);
  const RaritySharedAssets& rarities = RaritySharedAssets::Shared();
  if (imgRarity) imgRarity->sprite = rarities.GetRaritySprite(rarity);
  const engine::Color division = rarities.GetRarityDivColor(rarity);
  if (imgDiv) imgDiv->color = division;
  // The name takes the colour of the rarity divider, so the two match.
  if (txtItemName) txtItemName->color = division;

  // An override picture replaces the item's own icon. If it cannot be loaded the image is cleared,
  // and the item's own icon is not tried.
  if (staticItem.overrideIconId.empty()) {
    co_await shopv3::SetItemIcon(imgItem, staticItem.itemId, staticItem.itemType);
  } else {
    co_await shopv3::SetShopOverrideIcon(imgItem, staticItem.overrideIconId);
  }

  const std::string name = StoreUtils::GetStoreItemName(staticItem);
  // The amount is added only to a plain name: three of "Potion" read "Potion x3", one reads
  // "Potion". An override name or an in-app product keeps its text as it is.
  if (staticItem.amount >= 2 && staticItem.overrideNameLoc.empty() && !inApp) {
    SetText(txtItemName, engine::Format("{0} x{1}", name, staticItem.amount));
  } else {
    SetText(txtItemName, name);
  }

  if (!inApp) {
    co_await shopv3::SetCurrencyIcon(imgCurrencyIcon, FirstCurrency(staticItem));
    SetText(txtPrice, staticItem.cost < 1 ? std::string("FREE") : std::to_string(staticItem.cost));
    // An in-app item shows the price text of the purchase service instead, with no currency icon
    // or discount badge.
    SetDiscountText();
  } else if (const engine::StoreProduct* product = ProductOf(staticItem)) {
    SetActive(goCurrencyIconHolder, false);
    SetText(txtPrice, product->priceText);
    SetActive(goDiscount, false);
  }

  UpdateInfo();
  if (btnItem) {
    // The callback is kept by copy, while the item and record are read from the cell at the time
    // of the click.
    btnItem->clicked.Add(this, [this, onItemClicked] {
      if (auto* sound = SoundManager::Instance()) sound->PlayDefaultClickItem();
      if (onItemClicked) onItemClicked(storeId, staticItem, storeItem);
    });
  }
}

void ShopV3ItemSController::SetDiscountText() {
  if (staticItem.discount) {
    SetActive(goDiscount, true);
    SetText(txtDiscount, shopv3::DiscountBadge(*staticItem.discount));
  } else {
    SetActive(goDiscount, false);
  }
}

void ShopV3ItemSController::UpdateInfo() {
  // The small cell needs a purchase record; without one it logs an error and leaves limit, time,
  // button and gift as they are.
  if (!hasStaticItem || !storeItem) {
    DebugUtils::LogError("Item or StoreItem is null");
    return;
  }
  Availability state = ShowLimitAndExpiry(staticItem, storeItem.item->numOfBought, expireDate, goSoldOut, goQuantity,
                                          txtQuantity, goLimitedTimeInfo, txtLimitedTimeInfo);
  // This has to come before the availability test below. An item with 2 of 5 bought is switched on
  // here, and if it has expired the next step switches it off again. An item without a limit that
  // is still available leaves overlay and button untouched.
  if (state.limited && !state.soldOut) {
    SetActive(goOverlay, false);
    if (btnItem) btnItem->interactable = true;
  }
  // An item that is gone but paid in crystal keeps its button: its click still reaches the page.
  if (!state.available &&
      !CurrencyUtils::CheckPaidByPremiumCurrency(std::span<const std::string>(staticItem.currencyId))) {
    SetActive(goOverlay, true);
    if (btnItem) btnItem->interactable = false;
  }
  (void)RefreshGift();
}

// UpdateInfo starts this without waiting, so the gift's amount appears at once and its icon
// follows when loaded.
engine::Task<void> ShopV3ItemSController::RefreshGift() {
  auto gift = CurrencyUtils::GetCurrencyGift(staticItem, storeItem.item);
  if (!gift) {
    SetActive(goGift, false);
    co_return;
  }
  SetActive(goGift, true);
  SetText(txtGift, std::to_string(gift->amount));
  co_await shopv3::SetCurrencyIcon(imgGift, gift->currencyId);
}

engine::Task<void> ShopV3ItemSController::ShowAnimationAsync(CancellationToken) {
  // The trigger only starts the animation; the task completes at once, and a caller that awaits it
  // does not wait for the animation to end.
  shopv3::AnimatorShow(_animator.Get(), false);
  co_return;
}

engine::Task<void> ShopV3ItemSController::HideAnimationAsync(CancellationToken) {
  shopv3::AnimatorDefault(_animator.Get());
  co_return;
}

void ShopV3ItemSController::OnPointerDown(engine::ui::PointerEvent&) {
  if (_animator) _animator->SetBool("PointerDown", true);
}

void ShopV3ItemSController::OnPointerUp(engine::ui::PointerEvent&) {
  if (_animator) _animator->SetBool("PointerDown", false);
}

// ---- Large cell ---------------------------------------------------------------------------------------------

engine::Task<void> ShopV3ItemXLController::InitController(std::string storeIdValue, ShopStaticItem item,
                                                          ShopPurchaseRecord record, int64_t storeExpireDate,
                                                          ShopItemClicked onItemClicked) {
  storeId = std::move(storeIdValue);
  staticItem = std::move(item);
  storeItem = std::move(record);
  expireDate = storeExpireDate;
  if (!_animator) _animator = GetNode()->GetComponent<engine::Animator>();
  // The detail text is looked up once here and kept for the details button. An item without one
  // leaves it unset.
  if (!staticItem.customItemDetailTextLoc.empty()) {
    sCustomItemDetailText = LocalizationUtils::GetShopOverrideCustomTerms(staticItem.customItemDetailTextLoc);
  }
  if (!staticItem.packageId.empty()) {
    if (const engine::StoreProduct* product = ProductOf(staticItem)) {
      SetActive(goCurrencyIconHolder, false);
      SetText(txtPrice, product->priceText);
      SetActive(goDiscount, false);
    }
  } else {
    co_await shopv3::SetCurrencyIcon(imgCurrencyIcon, FirstCurrency(staticItem));
    // The badge and the reduced price are set together from the same fraction: a cost of 500 at
    // 0.2 shows "- 20%" and 400.
    if (staticItem.discount) {
      SetText(txtDiscount, shopv3::DiscountBadge(*staticItem.discount));
      SetText(txtPrice, shopv3::DiscountedPrice(staticItem.cost, *staticItem.discount));
      SetActive(goDiscount, true);
    } else {
      SetText(txtPrice, std::to_string(staticItem.cost));
      SetActive(goDiscount, false);
    }
  }
  UpdateInfo();
  if (btnPurchase) {
    btnPurchase->clicked.Add(this, [this, onItemClicked] {
      if (auto* sound = SoundManager::Instance()) sound->PlayDefaultConfirmClick();
      if (onItemClicked) onItemClicked(storeId, staticItem, storeItem);
    });
  }
  if (btnDetails) {
    btnDetails->clicked.Add(this, [this] {
      if (auto* sound = SoundManager::Instance()) sound->PlayDefaultClick();
      OnBtnDetailsClick();
    });
  }
}

void ShopV3ItemXLController::UpdateInfo() {
  // Without a purchase record nothing has been bought.
  const int32_t bought = storeItem ? storeItem.item->numOfBought : 0;
  Availability state = ShowLimitAndExpiry(staticItem, bought, expireDate, goSoldOut, goQuantity, txtQuantity,
                                          goLimitedTimeInfo, txtLimitedTimeInfo);
  // For a limited item the button follows the sold-out state both ways, so it comes back when
  // purchases are left again. A sold-out item loses its button here whatever its currency.
  if (state.limited && btnPurchase) btnPurchase->interactable = !state.soldOut;
  // This step adds the expired items: one paid in premium currency keeps its button, any other
  // loses it. It must follow the line above, which would otherwise switch an expired item with
  // purchases left back on.
  if (!state.available &&
      !CurrencyUtils::CheckPaidByPremiumCurrency(std::span<const std::string>(staticItem.currencyId))) {
    if (btnPurchase) btnPurchase->interactable = false;
  }
  (void)RefreshGift();
}

engine::Task<void> ShopV3ItemXLController::RefreshGift() {
  auto gift = CurrencyUtils::GetCurrencyGift(staticItem, storeItem.item);
  if (!gift) {
    SetActive(goGift, false);
    co_return;
  }
  SetActive(goGift, true);
  SetText(txtGift, std::to_string(gift->amount));
  co_await shopv3::SetCurrencyIcon(imgGift, gift->currencyId);
}

void ShopV3ItemXLController::OnBtnDetailsClick() {
  // Without a detail text the click does nothing beyond its sound.
  if (sCustomItemDetailText.empty()) return;
  // The popup is for reading only: confirming runs an empty callback, and no cancel callback is
  // given, which leaves out the cancel button.
  shopv3::ShowGeneralPopup(LocalizationUtils::GetLocaleByTerm(shopv3::terms::Notice), sCustomItemDetailText,
                           LocalizationUtils::GetLocaleByTerm(shopv3::terms::Confirm), {}, [] {}, {});
}

engine::Task<void> ShopV3ItemXLController::ShowAnimationAsync(CancellationToken) {
  shopv3::AnimatorShow(_animator.Get(), false);
  co_return;
}

engine::Task<void> ShopV3ItemXLController::HideAnimationAsync(CancellationToken) {
  shopv3::AnimatorDefault(_animator.Get());
  co_return;
}

DEFINE_DESCRIPTION(ShopV3ItemSController)
DEFINE_DESCRIPTION(ShopV3ItemXLController)
