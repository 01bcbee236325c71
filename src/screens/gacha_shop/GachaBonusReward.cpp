/*
 * Fills and runs two popups. The details popup turns a pool's content asset into a column of text
 * rows, one template instance per entry. The bonus popup merges the extra lines, makes a row for
 * each up to a limit and leaves the rows transparent. Its own fade starts once the backdrop has
 * been shown, while ItemFadeIn, a separate operation, starts a routine that wakes the rows one by
 * one. Closing stops that routine before the caller's action runs and the popup is destroyed.
 */
#include "screens/gacha_shop/GachaBonusReward.h"

#include <algorithm>

#include "core/scene_helpers/ExColor.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GeneralUtils.h"
#include "screens/gacha_shop/GachaV3Content.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
}  // namespace

// ---- Details ----------------------------------------------------------------------------------------------

void GachaBannerDetailsContentController::SetupContent(const std::string& key) {
  // An empty key clears the label and skips the term lookup, so no text authored in the template
  // stays visible.
  if (txtText) txtText->SetText(key.empty() ? std::string() : LocalizationUtils::GetLocaleByTerm(key));
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so wrong data
// closes the popup. InitContent has to finish before the base call, because `asset` points into
// `obj`, which is moved there.
engine::Task<void> GachaBannerDetails_PopupView::SetupAsync(ViewData obj) {
  if (const auto* asset = std::any_cast<GachaV3ContentAsset>(&obj)) {
    InitContent(*asset);
  } else {
    BackButtonClick();
  }
  co_await View::SetupAsync(std::move(obj));
}

void GachaBannerDetails_PopupView::InitContent(const GachaV3ContentAsset& asset) {
  if (title) title->SetupContent(asset.keyTitle);
  for (const auto& entry : asset.cachaBannerDetailsContents) {
    // Plain text is the starting choice and also covers kinds the switch does not name, so an
    // unknown kind still gets a row.
    const std::string* address = &plainTextTemplate;
    switch (entry.type) {
      case GachaBannerDetailsContentType::Title:
        address = &titleTemplate;
        break;
      case GachaBannerDetailsContentType::Subtitle:
        address = &subtitleTemplate;
        break;
      case GachaBannerDetailsContentType::PointForm:
        address = &pointFormTemplate;
        break;
      default:
        break;
    }
    // A missing template, holder or controller skips this entry only; the rest of the column is
    // still built.
    auto made = engine::Template::Find(*address);
    engine::Node* node = made && content ? made->Instantiate(content.Get()) : nullptr;
    auto* controller = node ? node->GetComponent<GachaBannerDetailsContentController>() : nullptr;
    if (!controller) continue;
    controller->SetupContent(entry.Key());
    node->SetActive(true);
    contentControllers.push_back(controller);
  }
}

// Opened by name, the details show the featured banner's presentation.
VIEW_SAMPLE(GachaBannerDetails_PopupView, ViewIdentifier::GachaBannerDetails_PopupView, [] {
  // If the asset cannot be read, the sample carries a default one, which still passes the type
  // check in SetupAsync.
  GachaV3ContentAsset asset;
  if (auto text = engine::Assets::Main().Read("gacha/pools/Gacha00002/GachaV3ContentAsset"))
    engine::ReadJson(asset, *text);
  return ViewData(asset);
})

void GachaBannerDetails_PopupView::BackButtonClick() {
  View::BackButtonClick();
  ViewController::ClosePopupView(this);
}

// ---- One bonus line ---------------------------------------------------------------------------------------

void GachaBonusRewardItemController::InitRewardItem(const std::string& itemId, PC::ItemType itemType, Rarity rarity,
                                                    int32_t amount) {
  if (rewardItemController) {
    rewardItemController->InitRewardItem(itemId, itemType, rarity);
    rewardItemController->SetAmoung(amount);
  }
  if (txtItemName) txtItemName->SetText(GeneralUtils::GetItemName(itemId, itemType));
  // The order matters: SetRarityColor writes the overlay colour with its own alpha, 0.5 by
  // default, and ResetAlpha then brings it to 0. Swapped, the overlay would show before the fade.
  SetRarityColor(rarity);
  ResetAlpha();
}

void GachaBonusRewardItemController::SetRarityColor(Rarity rarity) {
  // Rarities other than SSR and SR, C included, take the R frame and overlay.
  const std::string* frame = &sFrameR;
  engine::Color overlay = cOverlayR;
  if (rarity == Rarity::SSR) {
    frame = &sFrameSSR;
    overlay = cOverlaySSR;
  } else if (rarity == Rarity::SR) {
    frame = &sFrameSR;
    overlay = cOverlaySR;
  }
  if (imgRarityFrame) imgRarityFrame->sprite = *frame;
  if (imgRarityOverlay) imgRarityOverlay->color = overlay;
}

// Only the alpha of each part changes, so the rarity colours survive for the fade. The animator
// stays off until FadeIn switches it on and sets its trigger.
void GachaBonusRewardItemController::ResetAlpha() {
  if (animator) animator->SetEnabled(false);
  for (const auto& group : {cgBlackBg, cgAmountBg}) {
    if (group) group->alpha = 0;
  }
  if (txtItemName) txtItemName->color = ExColor::SetColorAlpha(txtItemName->color, 0);
  for (const auto& image : {imgRarityFrame, imgRarityOverlay}) {
    if (image) image->color = ExColor::SetColorAlpha(image->color, 0);
  }
}

void GachaBonusRewardItemController::FadeIn() {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->SetTrigger(aFadeIn);
}

// ---- The popup --------------------------------------------------------------------------------------------

void GachaBonusRewardController::InitPopup(std::vector<Result> bonusRewards, std::function<void()> onClose) {
  const std::vector<Result> merged = GeneralUtils::StackGachaResults(bonusRewards);
  // From here the limit is the real number of rows, and FadeInLines counts by it too: 13 merged
  // lines with the default of 10 leave 10, while 4 lines make it 4.
  maxDisplayCount = std::min(static_cast<int>(merged.size()), maxDisplayCount);
  auto made = engine::Template::Find(rewardItemTemplate);
  for (int i = 0; i < maxDisplayCount && made && rewardHolder; ++i) {
    const Result& line = merged[i];
    engine::Node* node = made->Instantiate(rewardHolder.Get());
    if (auto* item = node->GetComponent<GachaBonusRewardItemController>()) {
      item->InitRewardItem(line.itemId, line.itemType, GeneralUtils::GetRarity(line.itemId, line.itemType),
                           line.amount);
    }
  }
  if (btnClose) {
    btnClose->clicked.Add(this, [this, onClose = std::move(onClose)] {
      // The fade is stopped first because it walks the holder's children, which go away with the
      // popup. An id of 0 means that no routine is running.
      if (fadeInRoutine_) StopRoutine(fadeInRoutine_);
      fadeInRoutine_ = 0;
      // The action may unload the scene the popup is in, and the popup with it.
      engine::Ref<engine::Node> popup = GetNode();
      if (onClose) onClose();
      if (popup) popup->Destroy();
    });
  }
  ShowSnapshot([this] { PopupFadeIn(); });
}

void GachaBonusRewardController::ShowSnapshot(std::function<void()> then) {
  if (!effectSnapshotPanel) return;
  effectSnapshotPanel->GetNode()->SetActive(true);
  effectSnapshotPanel->shown.Add(this, std::move(then));
}

void GachaBonusRewardController::PopupFadeIn() {
  if (!animator) return;
  animator->ResetTrigger(aFadeIn);
  animator->SetTrigger(aFadeIn);
}

void GachaBonusRewardController::ItemFadeIn() {
  if (!rewardHolder || rewardHolder->Children().empty()) return;
  fadeInRoutine_ = StartRoutine(FadeInLines());
}

engine::Routine GachaBonusRewardController::FadeInLines() {
  for (int i = 0; i < maxDisplayCount; ++i) {
    // The list is fetched again after each wait, since rows may have gone meanwhile; the range
    // check then ends the loop. With 10 rows and 0.2 seconds between them, the last starts about
    // 1.8 seconds after the first.
    const auto& children = rewardHolder->Children();
    if (i >= static_cast<int>(children.size())) break;
    if (auto* item = children[i]->GetComponent<GachaBonusRewardItemController>()) item->FadeIn();
    co_await engine::Seconds{fadeInInterval};
  }
  fadeInRoutine_ = 0;
}

DEFINE_DESCRIPTION(GachaBannerDetailsContentController)
DEFINE_DESCRIPTION(GachaBannerDetailsBaseController)
DEFINE_DESCRIPTION(GachaBannerDetails_PopupView::CachaBannerDetailsContent)
DEFINE_DESCRIPTION(GachaBannerDetails_PopupView)
DEFINE_DESCRIPTION(GachaBonusRewardItemController)
DEFINE_DESCRIPTION(GachaBonusRewardController)
