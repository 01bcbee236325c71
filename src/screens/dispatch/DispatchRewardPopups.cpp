/*
 * Fills the reward row from the data the popup is opened with and wires the confirm button to
 * close it. The burst is separate: the show animation calls PlayItemGetVFX by itself, and that
 * call reads nothing that Setup stored. The success and great success popups share all of this
 * behaviour and differ here only in the sample data they are registered with.
 */
#include "screens/dispatch/DispatchRewardPopups.h"

#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/ButtonEx.h"

namespace {
constexpr float kIconScale = 1.4f;
}  // namespace

void DispatchRewardPopup::Setup(ViewData obj) {
  AnimationView::Setup(obj);
  // The pointer form of any_cast gives null for empty data or another type instead of throwing, so
  // rewards_ then stays as it was, which is empty on a first Setup.
  if (auto* list = std::any_cast<std::vector<RewardData>>(&obj)) rewards_ = *list;
  // Not received and no received mark; its information view is enabled, blocking, with its button.
  legacy::FillRewardIcons(rewardItemsParent.Get(), rewardItemTemplate, rewards_, kIconScale, true, true, true);
  if (confirmBtn) {
    confirmBtn->Setup([this] {
      legacy::PlayInterfaceSound("Back");
      ViewController::ClosePopupView(this);
    });
  }
}

void DispatchRewardPopup::PlayItemGetVFX() {
  engine::Animator* animator = _animator.Get();
  // A missing animator or any direction other than exactly 1 ends the call before the sound as
  // well as the effect.
  if (!animator || animator->GetFloat("direction") != 1) return;
  legacy::PlayInterfaceSound("GetReward");
  // A build without the effect only goes without it.
  if (!getVFXParent || !engine::Assets::Main().Has(kGetItemEffect)) return;
  // The sound has already started here, so a template that is not found costs only the burst.
  if (auto effect = engine::Template::Find(kGetItemEffect)) effect->Instantiate(getVFXParent.Get());
}

namespace {

using ItemType = Ulmar::Korvex::PlayfabConstants::ItemType;

RewardData Line(ItemType type, int32_t id, int32_t quantity) {
  RewardData line;
  line.itemType = type;
  line.itemID = id;
  line.quantity = quantity;
  return line;
}

// A protection mission's haul: coins and supplies, and with the preferred squad its bonus too.
ViewData SampleSuccess() {
  return ViewData(std::vector<RewardData>{Line(ItemType::Coin, 0, 12000), Line(ItemType::Item, 1, 2)});
}
// Repeats the two lines of the plain success and adds a third for the bonus.
ViewData SampleGreatSuccess() {
  return ViewData(std::vector<RewardData>{Line(ItemType::Coin, 0, 12000), Line(ItemType::Item, 1, 2),
                                          Line(ItemType::UpgradeItem, 100002, 5)});
}

}  // namespace

VIEW_SAMPLE(DispatchRewardSuccessPopup, ViewIdentifier::DispatchRewardSuccess_Popup, SampleSuccess)
VIEW_SAMPLE(DispatchRewardGreatSuccessPopup, ViewIdentifier::DispatchRewardGreatSuccess_Popup, SampleGreatSuccess)

DEFINE_DESCRIPTION(DispatchRewardPopup)
DEFINE_DESCRIPTION(DispatchRewardSuccessPopup)
DEFINE_DESCRIPTION(DispatchRewardGreatSuccessPopup)
