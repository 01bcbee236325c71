/*
 * Asks the player to confirm or cancel a cost shown as a row of item widgets. SetupAsync fills
 * texts and cells, wires the buttons and pauses the Spine animations; the content appears once the
 * blurred backdrop is ready, or at once without one. Both buttons start the closing animation, and
 * its paths all end in CloseView, which acts only once. The paused_ flag ties each resume to a
 * pause made by this popup, whether it ends through CloseView or is destroyed directly.
 */
#include "screens/items/ConfirmConsume_Popup_View.h"

#include "app/start/MainGameManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
constexpr float WideBackground = 1600;
constexpr float NormalBackgroundCap = 1500;

// What a gear upgrade asks: coins, a material gear and a stack of gear experience.
ViewData SampleUpgradeCost() {
  ConfirmConsume_Popup_View::PopupData data;
  data.title = LocalizationUtils::GetLocaleByTerm("GearMisc/UpgradeConfirmPopupTitle_Text");
  data.message = LocalizationUtils::GetLocaleByTerm("GearMisc/UpgradeConfirmPopupTitle_Desc");
  data.itemsData.push_back({"CUR00001", PC::ItemType::Currency, PC::Rarity::SSR, 2400, {}, {}});
  const auto& gears = GameState::CurrentPlayer().Gears();
  // A player without gears gets a sample of two lines instead of three. The record keeps gear id
  // and type apart, so they are joined into the single id a line carries, and the instance id goes
  // along for the level lookup in SetItems.
  if (!gears.empty() && gears.begin()->second) {
    const auto& gear = *gears.begin()->second;
    data.itemsData.push_back({GearUtils::GetGearIdWithType(gear.gearId, gear.gearType),
                              PC::ItemType::Gear,
                              gear.rarity,
                              1,
                              {},
                              gear.instanceId});
  }
  data.itemsData.push_back({PC::ItemId_GearExp, PC::ItemType::Item, PC::Rarity::SSR, 50, {}, {}});
  return ViewData(std::move(data));
}
constexpr size_t ItemsBeforeWide = 8;
}  // namespace

VIEW_SAMPLE(ConfirmConsume_Popup_View, ViewIdentifier::ConfirmConsume_Popup_View, SampleUpgradeCost)

engine::Task<void> ConfirmConsume_Popup_View::SetupAsync(ViewData obj) {
  // The content stays hidden while it is being filled and until ActiveAnimation shows it, so
  // half-built cells are not seen.
  if (contentGroup) contentGroup->SetActive(false);
  const auto* data = std::any_cast<PopupData>(&obj);
  if (data) {
    SetUpContent(data->title, data->message);
    SetItems(data->itemsData);
  }
  // Listeners are dropped before new ones are added; a repeated setup would otherwise run the
  // close, the sound and the caller's action more than once per click.
  for (auto* button : {btnConfirm.Get(), btnCancel.Get()}) {
    if (button) button->RemoveAllListeners();
  }
  if (btnConfirm) {
    btnConfirm->clicked.Add(this, [this] { OnDisableAnimation(); });
    btnConfirm->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::ConfirmClick); });
    // Without data there is nothing to confirm, so only cancel remains. With data but no onConfirm
    // the button stays visible and just closes the popup, because AddOnClickConfirmAction is then
    // not called.
    btnConfirm->GetNode()->SetActive(data != nullptr);
  }
  if (btnCancel) {
    btnCancel->clicked.Add(this, [this] { OnDisableAnimation(); });
    btnCancel->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::BackClick); });
  }
  if (data) {
    if (data->onConfirm) AddOnClickConfirmAction(data->onConfirm);
    if (data->onCancel) AddOnClickCancelAction(data->onCancel);
  }
  ShowBlurThenOpen();
  if (auto* game = MainGameManager::Instance()) {
    game->PauseSpineAnimation();
    paused_ = true;
  }
  co_await View::SetupAsync(std::move(obj));
}

void ConfirmConsume_Popup_View::SetUpContent(const std::string& titleText, const std::string& messageText) {
  if (title) title->SetText(titleText);
  if (message) message->SetText(messageText);
}

// The shorter form leaves the button captions as they are; this one replaces them as well.
void ConfirmConsume_Popup_View::SetUpContent(const std::string& titleText, const std::string& messageText,
                                             const std::string& confirmText, const std::string& cancelText) {
  SetUpContent(titleText, messageText);
  if (confirm) confirm->SetText(confirmText);
  if (cancel) cancel->SetText(cancelText);
}

// The itemBlock cell is both the first cell and the model for the rest: three lines make two
// clones, and an empty list makes none and hides itemBlock. Widgets are matched to lines by index,
// so there must be at least as many cells as lines before the filling loop runs.
void ConfirmConsume_Popup_View::SetItems(const std::vector<ConfirmConsumePopupItemsConfig>& itemsData) {
  items_ = itemsData;
  if (!itemBlock) return;
  allItemBlocks.clear();
  allItemBlocks.push_back(itemBlock);
  engine::Node* parent = itemParent ? itemParent.Get() : itemBlock->GetNode()->Parent();
  while (allItemBlocks.size() < itemsData.size()) {
    engine::Node* copy = engine::Clone(itemBlock->GetNode(), parent).get();
    allItemBlocks.push_back(copy->GetComponent<RewardItemController>());
  }
  for (size_t i = 0; i < allItemBlocks.size(); ++i) {
    allItemBlocks[i]->GetNode()->SetActive(i < itemsData.size());
  }
  const auto& player = GameState::CurrentPlayer();
  for (size_t i = 0; i < itemsData.size(); ++i) {
    const auto& line = itemsData[i];
    RewardItemController* widget = allItemBlocks[i].Get();
    widget->InitRewardItem(line.itemId, line.itemType, line.rarity);
    // For gear and mythos lines itemData is the key into the player's holdings, and the cell shows
    // a level in place of an amount. An instance that isn't found shows level 1.
    if (line.itemType == PC::ItemType::Gear) {
      const auto* gear = player.Gears().Find(line.itemData);
      widget->SetLv(gear && *gear ? GearUtils::GetLvByExp((*gear)->rarity, (*gear)->exp) : 1);
    } else if (line.itemType == PC::ItemType::Mythos) {
      int level = 1;
      if (const auto* mythos = player.Mythoses().Find(line.itemData); mythos && *mythos) {
        // The player's record has the experience but the rarity comes from the static table, and
        // the level needs both. If either lookup fails, level 1 stands.
        if (const auto* info = GameState::CurrentPool().StaticMythoses().Find((*mythos)->mythosId); info && *info) {
          level = MythosUtils::GetLvByExp((*info)->rarity, (*mythos)->exp);
        }
      }
      widget->SetLv(level);
    } else if (!line.amountString.empty()) {
      widget->SetAmountByString(line.amountString);
    } else {
      widget->SetAmoung(line.amount);
    }
  }
  SetUpBackgroundSize(itemsData.size());
}

// Only the width changes. Nine items give 1600; eight or fewer cap it at 1500, so 1600 shrinks to
// 1500 while 1200 stays 1200.
void ConfirmConsume_Popup_View::SetUpBackgroundSize(size_t itemCount) {
  if (!bgImage) return;
  auto* rect = engine::ui::RectOf(bgImage.Get());
  engine::Vector2 size = rect->SizeDelta();
  if (itemCount > ItemsBeforeWide) {
    size.x = WideBackground;
  } else if (size.x > NormalBackgroundCap) {
    size.x = NormalBackgroundCap;
  }
  rect->SetSizeDelta(size);
}

// An empty action hides the confirm button. The handler keeps its own copy of the action, so it
// doesn't depend on the setup data living on.
void ConfirmConsume_Popup_View::AddOnClickConfirmAction(Action action) {
  if (!btnConfirm) return;
  btnConfirm->GetNode()->SetActive(static_cast<bool>(action));
  if (action) btnConfirm->clicked.Add(this, [action] { action(); });
}

// Unlike confirm, an empty action leaves the button visible, since cancelling still closes the
// popup.
void ConfirmConsume_Popup_View::AddOnClickCancelAction(Action action) {
  if (btnCancel && action) btnCancel->clicked.Add(this, [action] { action(); });
}

// With a backdrop the content waits for its shown event; with isBlur off or no rawImage that event
// would never come, so the content opens directly.
void ConfirmConsume_Popup_View::ShowBlurThenOpen() {
  auto* blur = isBlur ? rawImage.Get() : nullptr;
  if (!blur) {
    ActiveAnimation();
    return;
  }
  blur->Refresh();
  blur->SetEnabled(true);
  if (blurFadeIn) {
    blur->color.a = 0;
    // The tween may still run when the backdrop is gone, hence the Ref that is tested at every
    // step.
    engine::Ref<engine::ui::BlurredBackdrop> fade(blur);
    engine::Tweens::To(blur, 0.0f, 1.0f, blurFadeDuration, [fade](float alpha) {
      if (fade) fade->color.a = alpha;
    });
  }
  blur->shown.Add(this, [this] { ActiveAnimation(); });
}

// Alpha and scale are set to their starting values in the same call that activates the content, so
// it doesn't flash at full size first. The two effects are switched independently; with both off
// the content simply appears.
void ConfirmConsume_Popup_View::ActiveAnimation() {
  if (contentGroup) contentGroup->SetActive(true);
  engine::Ref<ConfirmConsume_Popup_View> self(this);
  if (fadeIn && canvasGroup) {
    canvasGroup->alpha = 0;
    engine::Tweens::To(canvasGroup.Get(), 0.0f, 1.0f, fadeDuration, [self](float alpha) {
      if (self && self->canvasGroup) self->canvasGroup->alpha = alpha;
    });
  }
  if (scaleIn && contentGroup) {
    contentGroup->localScale = {startSize, startSize, startSize};
    engine::Tweens::To(contentGroup.Get(), startSize, 1.0f, scaleDuration, [self](float scale) {
      if (self && self->contentGroup) self->contentGroup->localScale = {scale, scale, scale};
    });
  }
}

// Both tweens start from the current scale and alpha, so closing during the opening animation
// continues from there without a jump. Whichever finishes first closes the popup: with a fade of
// 0.2 and a scale of 0.3 it closes at 0.2, and the later call returns at the closedView test.
void ConfirmConsume_Popup_View::OnDisableAnimation() {
  engine::Ref<ConfirmConsume_Popup_View> self(this);
  const auto close = [self] {
    if (self) self->CloseView();
  };
  if (scaleOut && contentGroup) {
    const float from = contentGroup->localScale.x;
    engine::Tweens::To(contentGroup.Get(), from, startSize, scaleDuration, [self](float scale) {
      if (self && self->contentGroup) self->contentGroup->localScale = {scale, scale, scale};
    })->OnComplete(close);
  }
  if (fadeOut && canvasGroup) {
    engine::Tweens::To(canvasGroup.Get(), canvasGroup->alpha, 0.0f, fadeDuration, [self](float alpha) {
      if (self && self->canvasGroup) self->canvasGroup->alpha = alpha;
    })->OnComplete(close);
  }
  // The backdrop's fade has no completion step, so it never decides when the popup closes.
  if (blurFadeOut && rawImage) {
    engine::Ref<engine::ui::BlurredBackdrop> blur(rawImage.Get());
    engine::Tweens::To(rawImage.Get(), rawImage->color.a, 0.0f, blurFadeDuration, [blur](float alpha) {
      if (blur) blur->color.a = alpha;
    });
  }
  // Without the fading the popup closes at once (the scale tween's own close comes after and does nothing); with
  // neither tween it would never close, so it closes at once then too.
  if (!(fadeOut && canvasGroup)) CloseView();
}

// The flag is set before ClosePopupView so that a call arriving during or after the close does
// nothing. Clearing paused_ after the resume keeps OnDestroy from resuming a second time.
void ConfirmConsume_Popup_View::CloseView() {
  if (closedView) return;
  closedView = true;
  ViewController::ClosePopupView(ViewIdentifier::ConfirmConsume_Popup_View);
  if (auto* game = MainGameManager::Instance(); game && paused_) {
    game->ResumeSpineAnimation();
    paused_ = false;
  }
}

// Covers a popup destroyed without passing through CloseView, which would otherwise leave the
// Spine animations paused.
void ConfirmConsume_Popup_View::OnDestroy() {
  if (auto* game = MainGameManager::Instance(); game && paused_) game->ResumeSpineAnimation();
  paused_ = false;
  BlurBg_PopupView_V2::OnDestroy();
}

DEFINE_DESCRIPTION(ConfirmConsume_Popup_View)
