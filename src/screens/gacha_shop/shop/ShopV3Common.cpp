/*
 * Fetches icons for the shop's cells, opens the loading layer and popups, and gives panels their
 * show and hide looks. The icon setters wait for the asset manager and touch the image only
 * afterwards, so a caller that awaits one goes on once the picture is settled. Popups are started
 * without waiting, and their answers come back through the callbacks.
 */
#include "screens/gacha_shop/shop/ShopV3Common.h"

#include "app/assets/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/ui/graphics/Image.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/popups/GeneralPopups.h"

namespace shopv3 {

// The arguments are taken by value because the coroutine still needs them after the wait. If no
// usable sprite comes back, the image keeps the picture it had.
engine::Task<void> SetItemIcon(engine::Ref<engine::ui::Image> image, std::string itemId, PC::ItemType itemType) {
  std::optional<engine::Sprite> sprite;
  if (auto* assets = AssetManager::Instance()) sprite = co_await assets->GetIconByItemType(itemId, itemType);
  if (image && sprite && *sprite) image->SetSprite(*sprite);
}

engine::Task<void> SetCurrencyIcon(engine::Ref<engine::ui::Image> image, std::string currencyId) {
  std::optional<engine::Sprite> sprite;
  if (auto* assets = AssetManager::Instance()) sprite = co_await assets->GetCurrencyIcon(currencyId);
  if (image && sprite && *sprite) image->SetSprite(*sprite);
}

engine::Task<void> SetShopOverrideIcon(engine::Ref<engine::ui::Image> image, std::string overrideId) {
  std::optional<engine::Sprite> sprite;
  if (auto* assets = AssetManager::Instance()) sprite = co_await assets->GetShopItemOverrideIcon(overrideId);
  // An override that cannot be had leaves the icon without a picture.
  if (image) {
    if (sprite && *sprite) {
      image->SetSprite(*sprite);
    } else {
      image->sprite.clear();
    }
  }
}

void ShowLittleLoading() {
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
}

void DismissLoading() {
  if (LoadingLayer::instance && LoadingLayer::instance->isShowing()) LoadingLayer::instance->Dismiss();
}

void ShowGeneralPopup(std::string title, std::string message, std::string confirm, std::string cancel,
                      std::function<void()> onConfirm, std::function<void()> onCancel) {
  General_PopupView_V2::General_PopupView_V2_Data data;
  // Empty texts are not copied, so these fields keep what the data type starts with; the message
  // is set even when empty.
  if (!title.empty()) data.title = std::move(title);
  data.message = std::move(message);
  if (!confirm.empty()) data.confirm = std::move(confirm);
  if (!cancel.empty()) data.cancel = std::move(cancel);
  data.onConfirm = std::move(onConfirm);
  data.onCancel = std::move(onCancel);
  (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, data);
}

void ShowShortMessage(std::string message) {
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralShortMessage_PopupView,
                                      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{message});
}

void AnimatorShow(engine::Animator* animator, bool asBool) {
  if (!animator) return;
  if (asBool) {
    animator->SetBool("Show", true);
  } else {
    animator->SetTrigger("Show");
  }
}

void AnimatorDefault(engine::Animator* animator) {
  if (!animator || !animator->HasState("Default")) return;
  // A fade of zero length followed by an advance of zero time puts the pose in place now rather
  // than at the next update.
  animator->CrossFade("Default", 0);
  animator->Advance(0);
}

// A show is started but not awaited, so neighbouring animations overlap: three panels start at 0,
// 0.05 and 0.1 seconds, and the task ends at about 0.15. An entry that is null or has no panel
// animation still takes its wait.
engine::Task<void> StaggeredShow(std::vector<engine::Ref<engine::Component>> panels, CancellationToken token) {
  for (const auto& panel : panels) {
    if (Cancelled(token)) co_return;
    if (auto* animation = panel ? dynamic_cast<IPanelAnimation*>(panel.Get()) : nullptr) {
      (void)animation->ShowAnimationAsync(token);
    }
    co_await engine::Seconds{kStaggerSeconds};
  }
}

}  // namespace shopv3
