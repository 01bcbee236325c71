// The second-generation shop page (view 1032), opened by the second-generation lobby's store button. Two panels
// share one animator: the normal panel sells the daily store "S00001" for game currency through the bulk
// purchase popup, with the countdown to its next automatic refresh and the paid manual refresh; the in-app
// panel lists the store "S00002" and only shows a bundle's contents when one is pressed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Call.h"
#include "screens/gacha_shop/shop/ShopV3ItemCells.h"
#include "views/framework/View.h"

class GeneralBottomButton;
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace legacy {

class Shop_View_V2;

using ShopV2Clicked = std::function<void(const ShopPurchaseRecord&, const ShopStaticItem&)>;

// Remaining purchases: the limit less the bought count, the whole limit without a record, 0 without a limit.
// A state's short-name hash, as the page logs each state it leaves.
int ShortNameHash(std::string_view state);
int ShopV2Remaining(const ShopStaticItem& item, const ShopPurchaseRecord& record);

class ShopNormalItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Button> btnShopNormalItem;
  engine::Ref<engine::ui::Image> imgRarityEdge, imgRarityGlow, imgItemIcon, imgCurrency;
  engine::Ref<engine::ui::Label> txtItemName, txtPurchaseLimit, txtDiscount, txtPrice;
  engine::Ref<engine::LocalizedText> i2LocItemName, i2LocPurchaseLimit, i2LocDiscount;
  engine::Ref<engine::Node> goPurchaseLimit, goDiscount, goSoldout;

  std::string termPurchaseLimit, termDiscount;
  ShopPurchaseRecord storeItem;
  ShopStaticItem storeStaticDataItem;

  void InitItem(ShopPurchaseRecord storeItem, const ShopStaticItem& staticItem, ShopV2Clicked onClick);
  // Redraws the cell; what follows the icon is drawn once the icon has come back.
  void UpdateItem(ShopPurchaseRecord storeItem, const ShopStaticItem& staticItem);
  void CheckAndHandleSoldOut(bool isLimit, int itemLeft);
  bool IsSoldOut() const;

  DESCRIBE(ShopNormalItemController, engine::Component, canvasGroup, btnShopNormalItem, imgRarityEdge, imgRarityGlow,
           imgItemIcon, imgCurrency, txtItemName, txtPurchaseLimit, txtDiscount, txtPrice, i2LocItemName,
           i2LocPurchaseLimit, i2LocDiscount, goPurchaseLimit, goDiscount, goSoldout)

 private:
  static engine::Task<void> Redraw(engine::Ref<ShopNormalItemController> cell);
  void SetInteractable(bool on);
};

class ShopPremiumCurrencyItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Button> btnShopPremiumCurrencyItem;
  engine::Ref<engine::ui::Image> imgBackground, imgItem, imgCurrency, imgBonusAmountCurrency;
  engine::Ref<engine::LocalizedText> i2LocItemName, i2LocDayLeft, i2LocPurchaseLimit;
  engine::Ref<engine::Node> goDayLeft, goPurchaseLimit;
  engine::Ref<engine::ui::Label> txtDayLeft, txtPurchaseLimit, txtAmount, txtBonusAmount, txtPrice;

  ShopPurchaseRecord storeItem;
  ShopStaticItem storeStaticDataItem;
  int bonusAmount = 0;
  std::string termDayLeft, termPurchaseLimit;

  void InitItem(ShopPurchaseRecord storeItem, const ShopStaticItem& staticItem, ShopV2Clicked onClick);
  void UpdateItem(ShopPurchaseRecord storeItem, const ShopStaticItem& staticItem);

  DESCRIBE(ShopPremiumCurrencyItemController, engine::Component, canvasGroup, btnShopPremiumCurrencyItem, imgBackground,
           imgItem, imgCurrency, imgBonusAmountCurrency, i2LocItemName, i2LocDayLeft, i2LocPurchaseLimit, goDayLeft,
           goPurchaseLimit, txtDayLeft, txtPurchaseLimit, txtAmount, txtBonusAmount, txtPrice)
};

class ShopNormalPanelController : public engine::Component {
 public:
  std::string fixedStoreId = "S00001";
  engine::Ref<Shop_View_V2> shop_View_V2;
  engine::Ref<engine::Node> goRefreshTime;
  engine::Ref<engine::ui::Label> txtRefreshTime;
  engine::Ref<engine::LocalizedText> i2LocRefreshTime;
  engine::Ref<engine::Node> goBundleItemContent;
  engine::Ref<engine::ui::Button> btnRefreshShop;
  engine::Ref<engine::ui::Label> txtRefreshCount;
  std::string sTxtRefreshCount = "{0}/<color=#ff0000ff>{1}</color>";
  std::string termConfirmRefreshTitle = "ConfirmRefreshTitle_text";
  std::string termConfirmRefresh = "ConfirmRefresh_text";
  std::string shopNormalItemTemplate;

  // The player's copy and the static record of the store, kept at set-up; none when either lacks it.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Store> store;
  std::shared_ptr<const Ulmar::Korvex::StaticData::StoreStaticData> storeStaticData;
  std::vector<engine::Ref<ShopNormalItemController>> shopNormalItemControllers;
  std::string termRefreshTime;
  // Seconds to the next automatic refresh.
  int64_t timeRemaining = 0;

  engine::Task<void> InitPanel(engine::Ref<Shop_View_V2> page);
  // The first refresh hour of today (GMT+8) at least a second ahead, else tomorrow's first listed hour.
  static int64_t NextRefreshTime(const std::vector<int32_t>& hours, int64_t now);
  void InitRefreshTimeLeft();
  // The time left to the given refresh time, drawn.
  void ShowRefreshTimeLeft(int64_t refreshTime);
  void UpdateRefreshTimeLeft();
  void StartAutoRefreshTimer();
  void ShowManualRefreshCount();
  void OnBtnRefreshClick();
  engine::Task<void> ManualRefresh();
  void OnItemClick(const ShopPurchaseRecord& storeItem, const ShopStaticItem& staticItem);
  engine::Task<void> Purchase(ShopStaticItem staticItem, int32_t count);
  ShopNormalItemController* FindCell(const std::string& storeItemId) const;

  DESCRIBE(ShopNormalPanelController, engine::Component, fixedStoreId, goRefreshTime, txtRefreshTime, i2LocRefreshTime,
           goBundleItemContent, btnRefreshShop, txtRefreshCount, sTxtRefreshCount, termConfirmRefreshTitle,
           termConfirmRefresh, shopNormalItemTemplate)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildCells();
  bool ticking_ = false;
  double tickAt_ = 0;
};

class ShopIAPPanelController : public engine::Component {
 public:
  std::string fixedStoreId = "S00002";
  engine::Ref<Shop_View_V2> shop_View_V2;
  engine::Ref<engine::Node> goBundleItemContent;
  std::string shopPremiumCurrencyItemTemplate;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Store> store;
  std::shared_ptr<const Ulmar::Korvex::StaticData::StoreStaticData> storeStaticData;
  std::vector<engine::Ref<ShopPremiumCurrencyItemController>> shopPremiumCurrencyItemControllers;

  engine::Task<void> InitPanel(engine::Ref<Shop_View_V2> page);
  void OnItemClick(const ShopPurchaseRecord& storeItem, const ShopStaticItem& staticItem);

  DESCRIBE(ShopIAPPanelController, engine::Component, fixedStoreId, goBundleItemContent,
           shopPremiumCurrencyItemTemplate)
};

class Shop_View_V2 : public View {
 public:
  enum class ShopPanel { None = 0, Normal = 1, IAP = 2 };
  DESCRIBE_NESTED_ENUM(ShopPanel, None, Normal, IAP)
  struct Shop_View_V2_Data {
    ShopPanel toPanel = ShopPanel::None;
  };

  engine::Ref<engine::Animator> animator;
  engine::Ref<ShopNormalPanelController> shopNormalPanelController;
  engine::Ref<ShopIAPPanelController> shopIAPPanelController;
  engine::Ref<engine::ui::Label> txtGold, txtPremiumCurrency;
  engine::Ref<engine::ui::CanvasGroup> shopTypeHolderCanvasGroup;
  engine::Ref<GeneralBottomButton> btnBundle, btnTicket, btnMaterial, btnOther;
  std::string sShowShopNormal = "ShowShopNormal";
  std::string sHideShopNormal = "HideShopNormal";
  std::string sShowShopIAP = "ShowShopIap";
  std::string sHideShopIAP = "HideShopIap";

  std::optional<Shop_View_V2_Data> shop_View_V2_Data;
  ShopPanel currenctPanel = ShopPanel::None;
  ShopPanel lastPanel = ShopPanel::None;
  // Every animator state left, with its layer, in order.
  std::vector<std::pair<std::string, int>> exitStateInfos;

  engine::Task<void> SetupAsync(ViewData obj) override;
  engine::Task<void> InitShop();
  void ShowCurrencyInfo();
  void ShowNormalPanel() { (void)SwitchPanel(ShopPanel::Normal); }
  void ShowIAPPanel() { (void)SwitchPanel(ShopPanel::IAP); }
  void BackButtonClick() override;
  engine::Task<void> SwitchPanel(ShopPanel panel);
  // The panels' animations are the templates' own: the page waits one frame, whatever the state is named.
  static engine::Task<void> WaitForAnimationComplete(std::string name);

  DESCRIBE(Shop_View_V2, View, animator, shopNormalPanelController, shopIAPPanelController, txtGold, txtPremiumCurrency,
           shopTypeHolderCanvasGroup, btnBundle, btnTicket, btnMaterial, btnOther, sShowShopNormal, sHideShopNormal,
           sShowShopIAP, sHideShopIAP)
  OPERATIONS(Shop_View_V2, ShowNormalPanel, ShowIAPPanel)
  VIEW_INFO(Shop_View_V2, ViewIdentifier::Shop_View_V2, "Shop_View_V2")

 private:
  void SetTabsInteractable(bool on);
};

}  // namespace legacy
