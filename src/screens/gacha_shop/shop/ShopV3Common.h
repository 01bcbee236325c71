// What the shop's panels share: icons by item type and currency (from the asset manager, or the content's own
// address without one), the small loading overlay, the general and short-message popups, the looks an
// animator gives a panel's show and hide, and the staggered show of a row of panels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "views/panels/Panels.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}

namespace shopv3 {

using PC = Ulmar::Korvex::PlayfabConstants;

// The terms of the shop's texts.
namespace terms {
inline constexpr const char* Notice = "Menu/Notice_Text";
inline constexpr const char* Confirm = "Menu/Confirm_Text";
inline constexpr const char* Cancel = "Menu/Cancel_Text";
inline constexpr const char* ConfirmPurchase = "Shop/ConfirmPurchasePopup_Text";
inline constexpr const char* RedirectToBuyCurrency = "Shop/RedirectToBuyCurrency_Text";
inline constexpr const char* SoldOut = "Shop/Soldout_Text";
inline constexpr const char* CurrencyNotEnough = "Shop/CurrencyNotEnough_Text";
inline constexpr const char* PurchaseSuccess = "Shop/PurchaseSuccess_Text";
inline constexpr const char* ConfirmRefreshTitle = "Shop/ConfirmRefreshTitle_text";
inline constexpr const char* ConfirmRefresh = "Shop/ConfirmRefresh_text";
inline constexpr const char* IAPDeferred = "Shop/IAP_DeferredPurchaseCalled_Text";
inline constexpr const char* IAPFailed = "Shop/IAP_Failed_Text";
inline constexpr const char* GroupDefaultTitle = "Shop/ShopGroupDefaultTitle_Text";
inline constexpr const char* SubGroupDefaultTitle = "Shop/ShopSubGroupDefaultTitle_Text";
inline constexpr const char* ItemAvailable = "Shop/Available_Text";
}  // namespace terms

// The time between two panels of a staggered show.
constexpr double kStaggerSeconds = 0.05;

engine::Task<void> SetItemIcon(engine::Ref<engine::ui::Image> image, std::string itemId, PC::ItemType itemType);
engine::Task<void> SetCurrencyIcon(engine::Ref<engine::ui::Image> image, std::string currencyId);
engine::Task<void> SetShopOverrideIcon(engine::Ref<engine::ui::Image> image, std::string overrideId);

void ShowLittleLoading();
void DismissLoading();
// The general popup (2002); an empty title hides it, no cancel callback hides the cancel button.
void ShowGeneralPopup(std::string title, std::string message, std::string confirm, std::string cancel,
                      std::function<void()> onConfirm, std::function<void()> onCancel);
void ShowShortMessage(std::string message);

// The "Show" trigger (or bool) of a panel's animator; the jump to its "Default" state at once.
void AnimatorShow(engine::Animator* animator, bool asBool);
void AnimatorDefault(engine::Animator* animator);

// Each panel's show, then a wait, in order; a cancelled token stops before the next panel.
engine::Task<void> StaggeredShow(std::vector<engine::Ref<engine::Component>> panels, CancellationToken token);
inline bool Cancelled(const CancellationToken& token) {
  return token && *token;
}

}  // namespace shopv3
