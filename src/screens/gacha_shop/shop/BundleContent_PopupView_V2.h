// What a bundle holds: its name, what is left of its limit, the days left, the goods granted at once and those
// granted daily over a number of days, each as a small cell with its name and amount. The purchase button
// hands the bundle back to the opener, or confirms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/gacha_shop/shop/ShopV3ItemCells.h"
#include "views/framework/View.h"

namespace Ulmar::Korvex::StaticData {
class BundleItemStaticData;
}
namespace engine {
class LocalizedText;
}

class BundleContentItemController : public engine::Component {
 public:
  engine::Ref<engine::LocalizedText> i2LocItem;
  engine::Ref<engine::ui::Label> txtAmount;

  BundleContentItemController* InitItem(const std::string& itemId, Ulmar::Korvex::PlayfabConstants::ItemType itemType,
                                        int32_t amount);

  DESCRIBE(BundleContentItemController, engine::Component, i2LocItem, txtAmount)
};

class BundleContent_PopupView_V2 : public View {
 public:
  struct BundleContent_PopupView_V2_Data {
    ShopPurchaseRecord storeItem;
    ShopStaticItem staticStoreItem;
    std::shared_ptr<Ulmar::Korvex::StaticData::BundleItemStaticData> bundleItemStaticData;
    std::function<void(const ShopPurchaseRecord&, const ShopStaticItem&,
                       const Ulmar::Korvex::StaticData::BundleItemStaticData&)>
        onBtnPurchaseClick;
    std::function<void()> onBtnConfirmClick;
  };

  engine::Ref<engine::Node> goPurchaseLimit, goDayLeft, goAtOnce, goDaily;
  engine::Ref<engine::ui::Label> txtPurchaseLimit, txtItem, txtDayLeft, txtDailyTitle, txtPrice;
  engine::Ref<engine::LocalizedText> i2LocPurchaseLimit, i2LocDayLeft, i2LocDailyTitle;
  engine::Ref<engine::ui::Button> btnPurchase;
  std::string bundleContentItemTemplate;
  // Parts of the template the popup neither fills nor binds.
  engine::Ref<engine::ui::Image> imgItem;
  engine::Ref<engine::LocalizedText> i2LocItemName;
  engine::Ref<engine::Node> goAtOnceDescHolder, goDailyDescHolder;
  engine::Ref<engine::ui::Button> btnConfirm;

  BundleContent_PopupView_V2_Data data;
  std::string termPurchaseLimit, termDayLeft, termDailyTitle;
  bool isForPurchase = false;
  std::vector<engine::Ref<BundleContentItemController>> atOnceItems, dailyItems;

  engine::Task<void> SetupAsync(ViewData obj) override;
  engine::Task<void> InitBundleView(BundleContent_PopupView_V2_Data obj);
  void OnBtnCloseClick();

  DESCRIBE(BundleContent_PopupView_V2, View, goPurchaseLimit, goDayLeft, goAtOnce, goDaily, txtPurchaseLimit, txtItem,
           txtDayLeft, txtDailyTitle, txtPrice, i2LocPurchaseLimit, i2LocDayLeft, i2LocDailyTitle, btnPurchase,
           bundleContentItemTemplate, imgItem, i2LocItemName, goAtOnceDescHolder, goDailyDescHolder, btnConfirm)
  VIEW_INFO(BundleContent_PopupView_V2, ViewIdentifier::BundleContent_PopupView_V2, "BundleContent_PopupView_V2")
};
