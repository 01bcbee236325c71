/*
 * Builds the reward preview on the popup layer and runs it from unfolding to its own destruction.
 * CreateDialog fills the icons and then calls Show; the buttons and the back key all lead to
 * Dismiss, which folds the window and destroys the node at the end. Show and Dismiss share one
 * sequence, and each kills the running one before starting its own.
 */
#include "legacy/screens/items/RewardPreviewDialog.h"

#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

constexpr float kIconScale = 1.4f;

}  // namespace

RewardPreviewDialog* RewardPreviewDialog::CreateDialog(const std::vector<RewardData>& rewards) {
  engine::Node* node = InstantiateOnPopupLayer(kResource);
  auto* dialog = node ? node->GetComponent<RewardPreviewDialog>() : nullptr;
  if (!dialog) {
    engine::Log::Error("The reward preview has no popup layer or no dialog template");
    // The node exists but carries no dialog component, so it is removed rather than left on the
    // layer.
    if (node) node->Destroy();
    return nullptr;
  }
  // The icons must be there before Show, which measures the content to know how far to unfold.
  dialog->Setup(rewards);
  dialog->Show();
  return dialog;
}

void RewardPreviewDialog::Awake() {
  for (ButtonEx* button : {comfirmButton.Get(), closeBtn.Get(), blockerBtn.Get()}) {
    if (button) button->Setup([this] { Dismiss(); });
  }
  BackButtonManager::AddListenerToInstance(this);
}

void RewardPreviewDialog::OnDestroy() {
  // Dismiss has already done this on the usual way out; here it covers a dialog destroyed without
  // being dismissed.
  BackButtonManager::RemoveListenerToInstance(this);
  if (_sequence) _sequence->Kill();
}

void RewardPreviewDialog::Setup(const std::vector<RewardData>& rewards) {
  constexpr bool canShowInfo = true, blocking = true, infoButton = true;
  FillRewardIcons(rewardItemsParent.Get(), rewardItemTemplate, rewards, kIconScale, canShowInfo, blocking, infoButton);
}

FoldingWindow RewardPreviewDialog::Folding() const {
  FoldingWindow window;
  window.blocker = blocker.Get();
  window.ground = bg ? bg->GetNode() : nullptr;
  window.titleBar = titleBg ? titleBg->GetNode() : nullptr;
  window.content = group.Get();
  window.close = closeBtn ? closeBtn->GetNode()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  // Read at the time of the call, so the layout has to be up to date by then.
  window.contentHeight = group ? engine::ui::RectOf(group->GetNode())->Size().y : FoldingWindow::kFolded;
  return window;
}

void RewardPreviewDialog::SetInteractable(bool interactable) {
  if (group) group->interactable = interactable;
  if (closeBtn) closeBtn->interactable = interactable;
  if (blockerBtn) blockerBtn->interactable = interactable;
}

void RewardPreviewDialog::Show() {
  if (_sequence) _sequence->Kill();
  // Touches outside cannot dismiss the dialog until the last callback of the unfolding enables
  // them.
  if (blockerBtn) blockerBtn->interactable = false;
  // Lays the new icons out now, so that Folding reads the height with them included.
  if (group) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(group->GetNode()));
  _sequence = engine::Tweens::NewSequence(this);
  Folding().AppendUnfold(*_sequence);
  _sequence->AppendCallback([this] { SetInteractable(true); });
}

void RewardPreviewDialog::Dismiss() {
  PlayInterfaceSound("Back");
  BackButtonManager::RemoveListenerToInstance(this);
  SetInteractable(false);
  // Also drops the unfolding's last callback, which would make the dialog interactable again while
  // it folds.
  if (_sequence) _sequence->Kill();
  _sequence = engine::Tweens::NewSequence(this);
  Folding().AppendFold(*_sequence);
  engine::Node* node = GetNode();
  _sequence->AppendCallback([node] {
    auto* maps = Map::DungeonMapManager::instance();
    if (maps && maps->mapView) maps->mapView->ToogleCollider(true);
    node->Destroy();
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::RewardPreviewDialog)
