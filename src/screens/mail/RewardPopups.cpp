#include "screens/mail/RewardPopups.h"

#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GeneralUtils.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"

void RaidResult_PopupView_V2::Setup(ViewData obj) {
  AnimationView::Setup(obj);
  const auto* data = std::any_cast<RaidResult_PopupView_V2_data>(&obj);
  if (!data) {
    DebugUtils::Log("The rewards popup was opened without its rewards.", "Rewards");
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    return;
  }
  InitPanel(*data);
  if (!btnClaim) return;
  const Action onClaim = data->onClaimClick;
  btnClaim->RemoveAllListeners();
  btnClaim->clicked.Add(this, [onClaim] {
    ViewServices::Main().Play(UiSound::Click);
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    if (onClaim) onClaim();
  });
}

// One cell per item, equal items added up in the order they first appear (the caller's lines stay as they are).
void RaidResult_PopupView_V2::InitPanel(const RaidResult_PopupView_V2_data& data) {
  auto cellTemplate = engine::Template::Find(bigRewardItemWithRarityTemplate);
  if (!cellTemplate || !rewardItemHolder) return;
  std::vector<Ulmar::Korvex::RewardItem> lines = data.rewards;
  for (const auto& line : GeneralUtils::StackRewardItems(lines)) {
    auto* cell = cellTemplate->Instantiate(rewardItemHolder.Get())->GetComponent<RewardItemController>();
    if (!cell) continue;
    cell->InitRewardItem(line.itemId, line.itemType, GeneralUtils::GetRewardRarity(line.itemId, line.itemType));
    cell->SetAmoung(line.amount);
  }
}

engine::Task<void> ShowRewards(std::vector<Ulmar::Korvex::RewardItem> rewards, Action onClaim) {
  co_await ViewController::ShowPopupView(
      ViewIdentifier::RaidResult_PopupView_V2,
      RaidResult_PopupView_V2::RaidResult_PopupView_V2_data{std::move(rewards), std::move(onClaim)});
}

VIEW_SAMPLE(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, [] {
  using Type = Ulmar::Korvex::PlayfabConstants::ItemType;
  const auto line = [](const char* id, Type type, int32_t amount) {
    Ulmar::Korvex::RewardItem item;
    item.itemId = id;
    item.itemType = type;
    item.amount = amount;
    return item;
  };
  return ViewData(RaidResult_PopupView_V2::RaidResult_PopupView_V2_data{
      {line("CUR00003", Type::Currency, 300), line("CUR00001", Type::Currency, 50000), line("I000001", Type::Item, 5)},
      {}});
})
