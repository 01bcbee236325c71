// The first-generation shop's purchase dialog: over a dim, the window unfolds to fit the product's rewards (at
// most six to a row and three rows counted), shows the price with its currency, red when the player is short,
// or the store's price of an in-app product, and hands the purchase to the shop manager.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/services/Timing.h"
#include "legacy/model/ShopData.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "platform/scene/Component.h"

class ButtonEx;
namespace engine {
class Sequence;
namespace ui {
class CanvasGroup;
class GridLayout;
class Graphic;
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace legacy {

class RewardItemIconObj;

class ProductPurchaseDialog : public engine::Component, public IBackButtonFunction {
 public:
  static constexpr const char* kResource = "views/legacy/ProductPurchaseDialog";
  using Action = std::function<void()>;

  engine::Ref<ButtonEx> comfirmButton, closeBtn, blockerBtn;
  engine::Ref<engine::ui::Image> blocker;
  engine::Ref<engine::ui::Graphic> bg, titleBg;
  std::string rewardItemTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<engine::Node> rewardItemsParent;
  engine::Ref<engine::ui::GridLayout> gridGroup;
  engine::Ref<RewardItemIconObj> currencyIcon;
  engine::Ref<engine::ui::Label> priceText;
  engine::Ref<engine::ui::CanvasGroup> group;

  std::shared_ptr<const ProductData> product;
  CurrencyType currencyType = CurrencyType::Crystal;
  int currencyID = 0;
  int price = 0;
  Action purchaseCallback;
  float groupWidth = 0, baseGroupWidth = 240;
  int colMax = 6;
  float groupHeight = 0, baseGroupHeight = 360;
  int rowMax = 3;

  // Makes the dialog on the first-generation popup layer, fills it and unfolds it; null when the layer or the
  // dialog's template is missing (logged).
  static ProductPurchaseDialog* CreateDialog(const ProductData& product, CurrencyType currencyType, int currencyID,
                                             int price, Action purchaseCallback);
  void Setup(const ProductData& product, CurrencyType currencyType, int currencyID, int price, Action purchaseCallback);
  void Show();
  void Dismiss();
  void Purchase();
  void OnBackButtonClick() override { Dismiss(); }

  DESCRIBE(ProductPurchaseDialog, engine::Component, comfirmButton, closeBtn, blockerBtn, blocker, bg, titleBg,
           rewardItemTemplate, rewardItemsParent, gridGroup, currencyIcon, priceText, group, baseGroupWidth, colMax,
           baseGroupHeight, rowMax)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  FoldingWindow Folding() const;
  void SetInteractable(bool interactable);
  // The close button's input group, which fades with it and takes its presses.
  engine::ui::CanvasGroup* CloseGroup() const;
  std::shared_ptr<engine::Sequence> _sequence;
};

}  // namespace legacy
