/*
 * Fills a purchase popup for one store item and keeps its quantity, total price and button state
 * in step. InitBulkPurchaseView stores the data, works out two limits (remainingLimit from the
 * item's purchase limit, maxNumOfPurchase also from the balance) and binds the controls. Slider
 * and buttons change the quantity through SetQuantity, which calls Validate to redraw everything
 * that depends on it. Purchase hands the result to the caller's callback and does not close the
 * popup itself.
 */
#include "screens/gacha_shop/shop/BulkPurchase_PopupView_V2.h"

#include <cmath>

#include "app/sound/SoundManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Slider.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

std::string TermOf(const engine::Ref<engine::LocalizedText>& label) {
  return label ? label->Term() : std::string();
}

void SetTerm(const engine::Ref<engine::LocalizedText>& label, const std::string& term) {
  if (!label) return;
  label->SetTerm(term);
  label->Localize();
}

// A label whose term is a format shows it filled (and follows the language); one without shows the text.
void Fill(const engine::Ref<engine::LocalizedText>& localized, const engine::Ref<engine::ui::Label>& label,
          const std::string& term, std::vector<engine::FormatArg> arguments) {
  // With a term in place only the arguments are replaced; otherwise the text is looked up from the
  // given term and written to the plain label. If both references are null, nothing happens.
  if (localized && !localized->Term().empty()) {
    localized->SetArguments(std::move(arguments));
  } else if (label) {
    label->SetText(engine::FormatWith(LocalizationUtils::GetShopLocalizedText(term), arguments));
  }
}

void PlayClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlayDefaultClick();
}

}  // namespace

engine::Task<void> BulkPurchase_PopupView_V2::SetupAsync(ViewData obj) {
  // Data of another type gives null here, not an exception. The popup then logs, skips its
  // contents and still shows the backdrop below.
  if (const auto* given = std::any_cast<BulkPurchase_PopupView_V2_Data>(&obj)) {
    co_await InitBulkPurchaseView(*given);
  } else {
    engine::Log::Info("Missing Data for BulkPurchase_PopupView_V2 Setup.");
  }
  if (blurPanel) {
    blurPanel->Refresh();
    blurPanel->GetNode()->SetActive(true);
  }
}

engine::Task<void> BulkPurchase_PopupView_V2::InitBulkPurchaseView(BulkPurchase_PopupView_V2_Data obj) {
  // Moved into the member first, because item below is a reference into it and the button handlers
  // read it long after this coroutine has ended.
  data = std::move(obj);
  const ShopStaticItem& item = data.staticStoreItem;
  // The terms are read once and kept for Fill; Validate, for example, passes termAmountBulk again
  // on every change of quantity.
  termPurchaseLimit = TermOf(i2LocPurchaseLimit);
  termDayLeft = TermOf(i2LocDayLeft);
  termDiscount = TermOf(i2LocDiscount);
  termInventory = TermOf(i2LocInventory);
  termInventoryLeft = TermOf(i2LocInventoryLeft);
  termAvailable = TermOf(i2LocAvailable);
  termAmountBulk = TermOf(i2LocAmountBulk);

  auto icon = shopv3::SetItemIcon(imgItemIcon, item.itemId, item.itemType);
  UpdateRarityColor(GeneralUtils::GetRarity(item.itemId, item.itemType));
  // An item may list several currencies; the icon shows the first, and an empty list leaves the
  // icon alone.
  if (!item.currencyId.empty()) co_await shopv3::SetCurrencyIcon(imgCurrency, item.currencyId.front());
  // Both icon tasks are awaited by this point, so the limits, texts and buttons below are set up
  // only after the icons are done.
  co_await std::move(icon);

  if (item.purchaseLimit) {
    // A limit of 5 with 2 already bought leaves 3. Without a purchase record nothing counts as
    // bought and all 5 remain.
    remainingLimit = *item.purchaseLimit - (data.storeItem ? data.storeItem.item->numOfBought : 0);
  } else {
    remainingLimit = kUnlimited;
  }
  if (goDiscount) goDiscount->SetActive(false);

  if (item.expireDate) {
    Fill(i2LocDayLeft, txtDayLeft, termDayLeft,
         {GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(*item.expireDate)});
    if (goDayLeft) goDayLeft->SetActive(true);
  } else if (goDayLeft) {
    goDayLeft->SetActive(false);
  }

  maxNumOfPurchase = CurrencyUtils::MaxPurchaseAvailable(&item.currencyId, item.cost, remainingLimit);
  // The balance and the limit both bound the quantity: if the balance covers 7 but 5 are left, the
  // maximum is 5.
  if (item.purchaseLimit) {
    maxNumOfPurchase = std::min(maxNumOfPurchase, remainingLimit);
  } else {
    // An unlimited item is bought at most this many at once.
    maxNumOfPurchase = std::min(maxNumOfPurchase, kUnlimited);
  }

  if (i2LocItem) i2LocItem->SetSecondaryTerm("FontMaterial/GeneralGameFont");
  const std::string& id = item.itemId;
  switch (item.itemType) {
    case PC::ItemType::Item:
      SetTerm(i2LocItem, "Item/" + id);
      SetTerm(i2LocItemDesc, "ItemDesc/" + id);
      break;
    case PC::ItemType::Currency:
      SetTerm(i2LocItem, "Currency/" + id);
      SetTerm(i2LocItemDesc, "CurrencyDesc/" + id);
      break;
    case PC::ItemType::Gear:
      // Gear and mythos names come ready from GetNameByItemType, so the term is emptied and the
      // name goes straight into the label. Their descriptions still use a term.
      if (i2LocItem) i2LocItem->SetTerm({});
      if (txtItem) txtItem->SetText(LocalizationUtils::GetNameByItemType(id, item.itemType));
      SetTerm(i2LocItemDesc, "GearDesc/" + id);
      break;
    case PC::ItemType::Character:
      SetTerm(i2LocItem, "Character/" + id);
      SetTerm(i2LocItemDesc, "CharacterIntroduction/" + id);
      break;
    case PC::ItemType::Bundle:
      SetTerm(i2LocItem, "Bundle/" + id);
      SetTerm(i2LocItemDesc, "BundleDesc/" + id);
      break;
    case PC::ItemType::Mythos:
      if (i2LocItem) i2LocItem->SetTerm({});
      if (txtItem) txtItem->SetText(LocalizationUtils::GetNameByItemType(id, item.itemType));
      SetTerm(i2LocItemDesc, "MythosDesc/" + id);
      break;
    default:
      break;
  }

  if (data.canBulkPurchase) {
    if (txtMin) txtMin->SetText("1");
    if (txtMax) txtMax->SetText(std::to_string(remainingLimit));
    if (item.purchaseLimit) {
      Fill(i2LocAvailable, txtAvailable, termAvailable, {remainingLimit, *item.purchaseLimit});
    } else {
      Fill(i2LocAvailable, txtAvailable, termAvailable, {"  ", "  "});
    }
    if (sliderAmount) {
      // The range starts at 0, but the lowest quantity is 1; the change handler in BindControls
      // lifts smaller values.
      sliderAmount->SetRange(0, static_cast<float>(remainingLimit));
      sliderAmount->SetValueWithoutNotify(1);
    }
    BindControls();
  } else if (goBulkPurchaseHolder) {
    goBulkPurchaseHolder->SetActive(false);
  }

  numOfPurchase = 1;
  Validate();
  const bool affordable =
      CurrencyUtils::CheckPriceAffordableV2(std::span<const std::string>(item.currencyId), item.cost);
  if (btnPurchase) {
    btnPurchase->interactable = affordable;
    // The handler is added only if one unit is affordable on opening. Validate later switches the
    // button on and off but adds no handler.
    if (affordable) btnPurchase->clicked.Add(this, [this] { Purchase(); });
  }
  if (txtPrice) txtPrice->color = affordable ? kWhite : kRed;
  if (backBtn)
    backBtn->clicked.Add(this, [] { ViewController::ClosePopupView(ViewIdentifier::BulkPurchase_PopupView_V2); });
}

void BulkPurchase_PopupView_V2::UpdateRarityColor(PC::Rarity rarity) {
  if (!raritySharedAssets) return;
  // The four parts are bound by position, so their order here has to follow the order in what
  // LookOf returns. The bg colour serves both the glow and the first background.
  const auto [frame, div, bg, bg2] = raritySharedAssets->LookOf(rarity);
  if (imgRarityGlow) {
    imgRarityGlow->color = bg;
    imgRarityGlow->SetEnabled(true);
  }
  if (imgDiv) {
    imgDiv->color = div;
    imgDiv->SetEnabled(true);
  }
  if (imgBg1) imgBg1->color = bg;
  if (imgBg2) imgBg2->color = bg2;
}

void BulkPurchase_PopupView_V2::Validate() {
  Fill(i2LocAmountBulk, txtNumToPurchase, termAmountBulk, {numOfPurchase});
  // Widened before multiplying, since the product can exceed 32 bits: 999 pieces at 6,000,000 make
  // 5,994,000,000.
  if (txtPrice) txtPrice->SetText(std::to_string(static_cast<int64_t>(numOfPurchase) * data.staticStoreItem.cost));
  // Set without notifying, because the slider's change handler calls SetQuantity and would lead
  // straight back here.
  if (sliderAmount) sliderAmount->SetValueWithoutNotify(static_cast<float>(numOfPurchase));
  // With a maximum of 3, a quantity of 3 stays white and payable, while 4 turns the price red and
  // the button off.
  const bool payable = maxNumOfPurchase >= numOfPurchase;
  if (btnPurchase) btnPurchase->interactable = payable;
  if (txtPrice) txtPrice->color = payable ? kWhite : kRed;
}

void BulkPurchase_PopupView_V2::SetQuantity(int32_t quantity) {
  numOfPurchase = quantity;
  Validate();
}

void BulkPurchase_PopupView_V2::BindControls() {
  if (sliderAmount) {
    sliderAmount->changed.Add(this, [this](float value) {
      if (value < 1) value = 1;
      // The cast drops the fraction, and Validate writes the whole number back, so a handle
      // dragged to 3.7 snaps to 3.
      SetQuantity(static_cast<int32_t>(value));
    });
  }
  const auto minus = [this] {
    SetQuantity(std::max(numOfPurchase - 1, 1));
    PlayClick();
  };
  const auto plus = [this] {
    // Plus stops at remainingLimit, not at what the balance covers. With 5 left and money for 3,
    // it can reach 4 and 5, shown in red, while the max button goes to 3.
    if (numOfPurchase + 1 <= remainingLimit) ++numOfPurchase;
    SetQuantity(numOfPurchase);
    PlayClick();
  };
  if (btnMin) {
    btnMin->clicked.Add(this, [this] {
      SetQuantity(1);
      PlayClick();
    });
  }
  if (btnSub) {
    btnSub->clicked.Add(this, minus);
    btnSub->OnLongPressingEvent.Add(this, minus);
  }
  if (btnAdd) {
    btnAdd->clicked.Add(this, plus);
    btnAdd->OnLongPressingEvent.Add(this, plus);
  }
  if (btnMax) {
    btnMax->clicked.Add(this, [this] {
      // When nothing can be bought the maximum is 0; the quantity still shows 1, the lowest value
      // the other controls allow.
      SetQuantity(maxNumOfPurchase == 0 ? 1 : maxNumOfPurchase);
      PlayClick();
    });
  }
}

void BulkPurchase_PopupView_V2::Purchase() {
  if (auto* sound = SoundManager::Instance()) sound->PlayDefaultConfirmClick();
  // Without bulk purchase the controls are not bound, but SetQuantity is public, so the quantity
  // is forced back to 1 here.
  if (!data.canBulkPurchase) numOfPurchase = 1;
  if (data.onBtnPurchaseClick) data.onBtnPurchaseClick(data.storeItem, data.staticStoreItem, numOfPurchase);
}

// The sample leaves canBulkPurchase at its default of true, so it shows the slider and buttons,
// and it sets no callback, so pressing purchase only plays the sound.
VIEW_SAMPLE(BulkPurchase_PopupView_V2, ViewIdentifier::BulkPurchase_PopupView_V2, [] {
  BulkPurchase_PopupView_V2::BulkPurchase_PopupView_V2_Data sample;
  sample.staticStoreItem.storeItemId = "S00001_2";
  sample.staticStoreItem.itemId = "I100003";
  sample.staticStoreItem.itemType = Ulmar::Korvex::PlayfabConstants::ItemType::Item;
  sample.staticStoreItem.amount = 2;
  sample.staticStoreItem.purchaseLimit = 5;
  sample.staticStoreItem.currencyId = {"CUR00001"};
  sample.staticStoreItem.cost = 6000;
  return ViewData(sample);
})

DEFINE_DESCRIPTION(BulkPurchase_PopupView_V2)
