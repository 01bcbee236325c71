/*
 * Shows what a bundle contains and lets one button either buy it or merely confirm, depending on
 * which callback the caller supplied. InitBundleView keeps the data, fills the days left and the
 * purchase limit, then creates one cell per bundle line and sorts the cells into an at-once group
 * and a daily group. The cells fill themselves in InitItem, and the button handlers read the
 * stored data when pressed.
 */
#include "screens/gacha_shop/shop/BundleContent_PopupView_V2.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

std::string TermOf(const engine::Ref<engine::LocalizedText>& label) {
  return label ? label->Term() : std::string();
}

// A label whose term is a format shows it filled; one without shows the text.
void Fill(const engine::Ref<engine::LocalizedText>& localized, const engine::Ref<engine::ui::Label>& label,
          const std::string& term, std::vector<engine::FormatArg> arguments) {
  if (localized && !localized->Term().empty()) {
    localized->SetArguments(std::move(arguments));
  } else if (label) {
    label->SetText(engine::FormatWith(LocalizationUtils::GetShopLocalizedText(term), arguments));
  }
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

BundleContentItemController* BundleContentItemController::InitItem(const std::string& itemId, PC::ItemType itemType,
                                                                   int32_t amount) {
  // Only currencies and items get their name from a term here, such as "Currency/CUR00003" for
  // that currency; the amount below is written for other types too.
  if (i2LocItem && (itemType == PC::ItemType::Currency || itemType == PC::ItemType::Item)) {
    i2LocItem->SetSecondaryTerm("FontMaterial/GeneralGameFont");
    i2LocItem->SetTerm((itemType == PC::ItemType::Currency ? "Currency/" : "Item/") + itemId);
  }
  if (txtAmount) txtAmount->SetText(engine::Format("X{0}", amount));
  // Returning itself lets the caller fill the cell and add it to a list in one expression.
  return this;
}

engine::Task<void> BundleContent_PopupView_V2::SetupAsync(ViewData obj) {
  if (const auto* given = std::any_cast<BundleContent_PopupView_V2_Data>(&obj)) {
    co_await InitBundleView(*given);
  } else {
    engine::Log::Info("Missing Data for BundleContent_PopupView_V2 Setup.");
  }
}

engine::Task<void> BundleContent_PopupView_V2::InitBundleView(BundleContent_PopupView_V2_Data obj) {
  data = std::move(obj);
  termPurchaseLimit = TermOf(i2LocPurchaseLimit);
  termDayLeft = TermOf(i2LocDayLeft);
  termDailyTitle = TermOf(i2LocDailyTitle);
  // The presence of a purchase callback decides the button's role once, at setup. If the caller
  // sets both callbacks, the purchase one wins.
  isForPurchase = static_cast<bool>(data.onBtnPurchaseClick);
  const ShopStaticItem& item = data.staticStoreItem;

  if (item.expireDate) {
    Fill(i2LocDayLeft, txtDayLeft, termDayLeft,
         {GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(*item.expireDate)});
    SetActive(goDayLeft, true);
  } else {
    SetActive(goDayLeft, false);
  }
  if (item.purchaseLimit) {
    // A limit of 1 shows 1 before the first purchase and 0 after it; a missing purchase record
    // counts as nothing bought.
    const int32_t left = *item.purchaseLimit - (data.storeItem ? data.storeItem.item->numOfBought : 0);
    Fill(i2LocPurchaseLimit, txtPurchaseLimit, termPurchaseLimit, {left});
    SetActive(goPurchaseLimit, true);
  } else {
    SetActive(goPurchaseLimit, false);
  }

  // Without bundle data the contents stay as the template has them, and a press on the purchase
  // button does nothing.
  if (data.bundleItemStaticData) {
    if (txtItem) txtItem->SetText(LocalizationUtils::GetBundleName(data.bundleItemStaticData->bundleId));
    auto prototype = engine::Template::Find(bundleContentItemTemplate);
    for (const auto& line : data.bundleItemStaticData->item) {
      // A line with a continuousDay value belongs to the daily group, any other to the at-once
      // group.
      const bool daily = line.continuousDay.has_value();
      engine::Node* parent = daily ? goDaily.Get() : goAtOnce.Get();
      // A missing template or parent node yields no cell, and the line is skipped without stopping
      // the rest.
      engine::Node* node = prototype && parent ? prototype->Instantiate(parent) : nullptr;
      auto* cell = node ? node->GetComponent<BundleContentItemController>() : nullptr;
      if (cell) {
        (daily ? dailyItems : atOnceItems).push_back(cell->InitItem(line.itemId, line.itemType, line.amount));
        // The title is refilled for each daily cell, so the last one's day count is what remains
        // on show.
        if (daily) Fill(i2LocDailyTitle, txtDailyTitle, termDailyTitle, {*line.continuousDay});
      }
      // Visibility follows the lists and not the lines, so a group appears only once it holds a
      // cell. After a first line that is daily, the daily group is shown and the at-once group
      // hidden.
      SetActive(goAtOnce, !atOnceItems.empty());
      SetActive(goDaily, !dailyItems.empty());
    }
  }

  if (txtPrice) txtPrice->SetText("HKD$10");
  if (btnPurchase) {
    btnPurchase->clicked.Add(this, [this] {
      if (isForPurchase) {
        // The bundle data is tested again because the callback takes it by dereferencing the
        // pointer.
        if (data.onBtnPurchaseClick && data.bundleItemStaticData) {
          data.onBtnPurchaseClick(data.storeItem, data.staticStoreItem, *data.bundleItemStaticData);
        }
      } else if (data.onBtnConfirmClick) {
        data.onBtnConfirmClick();
      }
    });
  }
  if (backBtn) backBtn->clicked.Add(this, [this] { OnBtnCloseClick(); });
  // Nothing in this function is awaited; this statement is what makes it a coroutine, as its Task
  // return type expects.
  co_return;
}

void BundleContent_PopupView_V2::OnBtnCloseClick() {
  ViewController::ClosePopupView(ViewIdentifier::BundleContent_PopupView_V2);
}

VIEW_SAMPLE(BundleContent_PopupView_V2, ViewIdentifier::BundleContent_PopupView_V2, [] {
  BundleContent_PopupView_V2::BundleContent_PopupView_V2_Data sample;
  sample.staticStoreItem.storeItemId = "S00021_1";
  sample.staticStoreItem.itemId = "B00004";
  sample.staticStoreItem.itemType = Ulmar::Korvex::PlayfabConstants::ItemType::Bundle;
  sample.staticStoreItem.purchaseLimit = 1;
  // The bundle is looked up in the current pool; if it is absent, the sample still opens, with its
  // limit shown but no content lines.
  if (const auto* bundle = GameState::CurrentPool().StaticBundleItems().Find("B00004")) {
    sample.bundleItemStaticData = *bundle;
  }
  return ViewData(sample);
})

DEFINE_DESCRIPTION(BundleContentItemController)
DEFINE_DESCRIPTION(BundleContent_PopupView_V2)
