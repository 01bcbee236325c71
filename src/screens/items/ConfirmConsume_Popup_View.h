// The confirm-before-spending popup (2029): a title, a message, a row of item icons with the amounts or
// levels the caller chose, and confirm and cancel. The caller composes everything shown, owned-against-
// required texts included; the popup checks nothing. Both buttons close it with its closing animation, and
// a press runs the closing first and the caller's action after, in the same frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "views/popups/GeneralPopups.h"

class QvButton;
class RewardItemController;
namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui

// One line of the popup: the item, its rarity, and the amount or a text shown instead of it.
struct ConfirmConsumePopupItemsConfig {
  using PC = Ulmar::Korvex::PlayfabConstants;
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::Item;
  PC::Rarity rarity = PC::Rarity::N;
  int32_t amount = 0;
  std::string amountString;
  // A gear's or mythos's instance id in the player state, to show its level.
  std::string itemData;
};

class ConfirmConsume_Popup_View : public BlurBg_PopupView_V2 {
 public:
  struct PopupData {
    std::string title, message;
    Action onConfirm, onCancel;
    std::vector<ConfirmConsumePopupItemsConfig> itemsData;
  };

  // The blurred picture of the screen behind the popup.
  engine::Ref<engine::ui::BlurredBackdrop> rawImage;
  engine::Ref<engine::Node> bgImage, contentGroup, itemParent;
  engine::Ref<RewardItemController> itemBlock;
  std::vector<engine::Ref<RewardItemController>> allItemBlocks;
  engine::Ref<engine::ui::Label> title, message, confirm, cancel;
  engine::Ref<QvButton> btnConfirm, btnCancel;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool scaleIn = true, scaleOut = true;
  float startSize = 0.6f, scaleDuration = 0.2f;
  bool fadeIn = true, fadeOut = true;
  float fadeDuration = 0.2f;
  // The blurred picture of the screen behind: shown first, the content opening once it is taken.
  bool isBlur = true, blurFadeIn = true, blurFadeOut = true;
  float blurFadeDuration = 0.2f;
  bool closedView = false;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void SetUpContent(const std::string& titleText, const std::string& messageText);
  void SetUpContent(const std::string& titleText, const std::string& messageText, const std::string& confirmText,
                    const std::string& cancelText);
  void SetItems(const std::vector<ConfirmConsumePopupItemsConfig>& itemsData);
  void SetUpBackgroundSize(size_t itemCount);
  // Shows the confirm button exactly when there is an action, which a press then runs.
  void AddOnClickConfirmAction(Action action);
  void AddOnClickCancelAction(Action action);
  void ActiveAnimation();
  void OnDisableAnimation();
  void CloseView();
  // The lines shown, for tests and the gallery.
  const std::vector<ConfirmConsumePopupItemsConfig>& Items() const { return items_; }

  DESCRIBE(ConfirmConsume_Popup_View, BlurBg_PopupView_V2, rawImage, bgImage, contentGroup, itemParent, itemBlock,
           title, message, confirm, cancel, btnConfirm, btnCancel, canvasGroup, scaleIn, scaleOut, startSize,
           scaleDuration, fadeIn, fadeOut, fadeDuration, isBlur, blurFadeIn, blurFadeOut, blurFadeDuration)
  VIEW_INFO(ConfirmConsume_Popup_View, ViewIdentifier::ConfirmConsume_Popup_View, "ConfirmConsume_Popup_View")

 protected:
  void OnDestroy() override;

 private:
  // Shows the blurred background and opens the content once its picture is taken (at once without a background).
  void ShowBlurThenOpen();

  std::vector<ConfirmConsumePopupItemsConfig> items_;
  bool paused_ = false;
};
