/*
 * Sells one product through a popup. `CreateDialog` makes the node, fills it with `Setup` and
 * opens it with `Show`, in this order, because the unfolding uses the width and height that
 * `Setup` works out. Confirming hands the purchase to the shop manager, and both of its callbacks
 * end in `Dismiss`, which folds the window and destroys the node. A single sequence field holds
 * the opening or closing animation, and the old one is killed before the next starts.
 */
#include "legacy/screens/shop/ProductPurchaseDialog.h"

#include <algorithm>

#include "app/legacy/OlderManagers.h"
#include "app/saves/DeviceSaves.h"
#include "backend/legacy/IAPManager.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

constexpr float kIconScale = 1.4f;
const engine::Color kShortRed{0.79607844f, 0.14901961f, 0.14901961f, 1};
const engine::Color kGreyLabel{0.5f, 0.5f, 0.5f, 1};

// Null when there is no save manager or when it holds no profile.
PlayerProfile* Profile() {
  return GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr;
}

}  // namespace

ProductPurchaseDialog* ProductPurchaseDialog::CreateDialog(const ProductData& product, CurrencyType currencyType,
                                                           int currencyID, int price, Action purchaseCallback) {
  engine::Node* node = InstantiateOnPopupLayer(kResource);
  auto* dialog = node ? node->GetComponent<ProductPurchaseDialog>() : nullptr;
  if (!dialog) {
    engine::Log::Error("The purchase dialog has no popup layer or no dialog template");
    // A node without the dialog component is of no use, so it is removed instead of staying on the
    // popup layer.
    if (node) node->Destroy();
    return nullptr;
  }
  dialog->Setup(product, currencyType, currencyID, price, std::move(purchaseCallback));
  dialog->Show();
  return dialog;
}

void ProductPurchaseDialog::Awake() {
  if (comfirmButton) comfirmButton->Setup([this] { Purchase(); });
  for (ButtonEx* button : {closeBtn.Get(), blockerBtn.Get()}) {
    if (button) button->Setup([this] { Dismiss(); });
  }
  BackButtonManager::AddListenerToInstance(this);
}

void ProductPurchaseDialog::OnDestroy() {
  // `Dismiss` removes the listener too; this call covers a dialog that is destroyed without being
  // dismissed.
  BackButtonManager::RemoveListenerToInstance(this);
  if (_sequence) _sequence->Kill();
}

void ProductPurchaseDialog::Setup(const ProductData& productData, CurrencyType type, int id, int amount,
                                  Action callback) {
  // The dialog keeps its own copy, so the caller's product need not live as long as the window.
  product = std::make_shared<ProductData>(productData);
  currencyType = type;
  currencyID = id;
  price = amount;
  purchaseCallback = std::move(callback);

  {
    constexpr bool canShowInfo = true, blocking = true, infoButton = true;
    FillRewardIcons(rewardItemsParent.Get(), rewardItemTemplate, product->rewards, kIconScale, canShowInfo, blocking,
                    infoButton);
  }

  // Two separate checks: `CurrencyEnough` sets only the colour of the price, while `CanPurchase`
  // decides whether the confirm button can be pressed.
  if (priceText) priceText->color = product->CurrencyEnough(Profile()) ? engine::Color{1, 1, 1, 1} : kShortRed;
  if (!product->CanPurchase() && comfirmButton) {
    comfirmButton->interactable = false;
    if (comfirmButton->label) comfirmButton->label->color = kGreyLabel;
  }

  // An IAP price is a text from the store, looked up by `packageID`, so neither the icon nor
  // `price` is shown for it. Other currencies show the number beside the icon; below 1 the icon is
  // hidden and the free text takes its place.
  if (currencyType != CurrencyType::IAP) {
    if (currencyIcon) {
      currencyIcon->GetNode()->SetActive(price > 0);
      constexpr bool received = false, showReceived = false, canShowInfo = false, blocking = false;
      constexpr bool infoButton = false;
      currencyIcon->Setup(currencyType, currencyID, received, 0, showReceived, canShowInfo, blocking, infoButton);
    }
    if (priceText)
      priceText->SetText(price < 1 ? LocalizationUtils::GetLocaleByTerm("Shop/Free_Text") : std::to_string(price));
  } else {
    if (currencyIcon) currencyIcon->GetNode()->SetActive(false);
    const Ulmar::Korvex::IAPManager* store = Ulmar::Korvex::IAPManager::Instance();
    if (priceText) priceText->SetText(store ? store->GetProductLocalizedPriceString(product->packageID) : "");
  }
  if (priceText) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(priceText->GetNode()));

  // One column per reward up to six, and the rows they fill up to three; a product without rewards keeps the
  // window's own size (no columns to divide the rewards by).
  const engine::Vector2 cell = gridGroup ? gridGroup->cellSize : engine::Vector2{0, 0};
  const int count = static_cast<int>(product->rewards.size());
  const int columns = std::min(count, colMax);
  // The division rounds up: 8 rewards in 6 columns give (8 + 5) / 6 = 2 rows.
  const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
  // The grid is given at least one column, while `columns` itself stays 0 so that the width below
  // adds nothing for a product without rewards.
  if (gridGroup) gridGroup->constraintCount = std::max(columns, 1);
  groupWidth = baseGroupWidth + cell.x * static_cast<float>(columns);
  // Rows past `rowMax` add no height: 20 rewards fill 4 rows, but only 3 are counted.
  groupHeight = baseGroupHeight + cell.y * static_cast<float>(std::min(rows, rowMax));
  if (bg) engine::ui::RectOf(bg->GetNode())->SetSizeOnAxis(1, groupHeight);
  if (group) {
    engine::ui::RectOf(group->GetNode())->SetWidth(groupWidth);
    engine::ui::RectOf(group->GetNode())->SetHeight(groupHeight);
  }
}

// The window opens 50 wider than its content, with a title bar 200 narrower.
FoldingWindow ProductPurchaseDialog::Folding() const {
  // Needs the sizes from `Setup`. A `groupWidth` of 600 opens the window 650 wide with a title bar
  // of 400.
  FoldingWindow window;
  window.blocker = blocker.Get();
  window.ground = bg ? bg->GetNode() : nullptr;
  window.titleBar = titleBg ? titleBg->GetNode() : nullptr;
  window.content = group.Get();
  window.close = CloseGroup();
  window.contentHeight = groupHeight;
  window.openWidth = groupWidth + 50;
  window.titleWidth = groupWidth - 200;
  return window;
}

// Null when there is no close button or its node has no canvas group, so the callers test it.
engine::ui::CanvasGroup* ProductPurchaseDialog::CloseGroup() const {
  return closeBtn ? closeBtn->GetNode()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void ProductPurchaseDialog::SetInteractable(bool interactable) {
  if (group) group->interactable = interactable;
  if (engine::ui::CanvasGroup* close = CloseGroup()) close->interactable = interactable;
  if (blockerBtn) blockerBtn->interactable = interactable;
}

// The blocker is locked first, so a touch beside the window cannot dismiss it half open. The
// callback frees it with the other controls once the unfolding ends.
void ProductPurchaseDialog::Show() {
  if (blockerBtn) blockerBtn->interactable = false;
  if (group) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(group->GetNode()));
  if (_sequence) _sequence->Kill();
  _sequence = engine::Tweens::NewSequence(this);
  Folding().AppendUnfold(*_sequence);
  _sequence->AppendCallback([this] { SetInteractable(true); });
}

// The touch controls and the back button are cut off before the fold begins, so a second press
// cannot start it over.
void ProductPurchaseDialog::Dismiss() {
  if (blockerBtn) blockerBtn->interactable = false;
  PlayInterfaceSound("Back");
  BackButtonManager::RemoveListenerToInstance(this);
  if (group) group->interactable = false;
  if (engine::ui::CanvasGroup* close = CloseGroup()) close->interactable = false;
  if (_sequence) _sequence->Kill();
  _sequence = engine::Tweens::NewSequence(this);
  Folding().AppendFold(*_sequence);
  engine::Node* node = GetNode();
  // Captures the node instead of the dialog, as the node is all that the last step needs.
  _sequence->AppendCallback([node] { node->Destroy(); });
}

void ProductPurchaseDialog::Purchase() {
  if (!product || !ShopManager::instance) return;
  // The shop may answer after the dialog is gone; both callbacks test this `Ref` and then do
  // nothing.
  engine::Ref<ProductPurchaseDialog> self = this;
  ShopManager::instance->Purchase(
      *product, currencyType, std::to_string(currencyID),
      [self] {
        if (!self) return;
        // The caller's callback runs only on success and before the window starts to close. After
        // a failure the dialog closes without calling it.
        if (self->purchaseCallback) self->purchaseCallback();
        self->Dismiss();
      },
      [self] {
        if (self) self->Dismiss();
      });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ProductPurchaseDialog)
