#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"

#include <stdexcept>

#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GeneralUtils.h"
#include "screens/ScreenArt.h"

engine::ui::CanvasGroup* FG_ItemRequireMaterialCell::Group() {
  if (!group_) {
    auto* found = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    group_ = found ? found : GetNode()->AddComponent<engine::ui::CanvasGroup>();
  }
  return group_.Get();
}

engine::Task<void> FG_ItemRequireMaterialCell::RenewData(std::string itemid, int64_t reqAmount, int64_t holdAmount,
                                                         PC::ItemType itemType, int64_t synthesisAmount) {
  if (itemid.empty()) {
    Group()->alpha = 0.5f;
    if (ItemIcon) ItemIcon->GetNode()->SetActive(false);
    if (rarityImg) rarityImg->GetNode()->SetActive(false);
    if (reqText) reqText->SetText("");
    co_return;
  }
  Group()->alpha = 1;
  if (ItemIcon) ItemIcon->GetNode()->SetActive(true);
  if (rarityImg) rarityImg->GetNode()->SetActive(true);
  if (itemType == PC::ItemType::Item || itemType == PC::ItemType::Currency) {
    if (ItemIcon) ItemIcon->sprite = ScreenArt::IconByItemType(itemid, itemType);
    if (rarityImg) {
      PC::Rarity rarity = PC::Rarity::SSR;
      if (itemType == PC::ItemType::Item) {
        try {
          rarity = GeneralUtils::GetRarity(itemid, itemType);
        } catch (const std::out_of_range&) {
          rarity = PC::Rarity::N;  // an item the table lacks keeps a plain frame
        }
      }
      rarityImg->color = GameCommonEnumUtil::GetRarityColor(rarity);
    }
  }
  _itemId = itemid;
  per_reqAmount = reqAmount;
  curHoldAmount = holdAmount;
  _totalReqAmount = reqAmount * synthesisAmount;
  RenewRequiredAmount(curHoldAmount, _totalReqAmount, curHoldAmount >= _totalReqAmount);
}

void FG_ItemRequireMaterialCell::RenewRequiredAmount(int64_t amount, int64_t totalAmount, bool) {
  if (!reqText) return;
  reqText->SetText(GeneralUtils::GetStringRepresentation(static_cast<float>(amount)) + "/" +
                   GeneralUtils::GetStringRepresentation(static_cast<float>(totalAmount)));
}

void FG_ItemRequireMaterialCell::SetTotalReqAmount(int64_t amount) {
  _totalReqAmount = amount;
  RenewRequiredAmount(curHoldAmount, _totalReqAmount, curHoldAmount >= _totalReqAmount);
}

DEFINE_DESCRIPTION(FG_ItemRequireMaterialCell)
