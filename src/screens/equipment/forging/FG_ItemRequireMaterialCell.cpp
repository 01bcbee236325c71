/*
 * Fills a reusable cell in one pass: fade and visibility first, then the awaited pictures, then
 * the numbers behind the text. RenewData stores the amounts that SetTotalReqAmount later works
 * from, so a new multiple of the recipe needs no picture to load again. Both end in
 * RenewRequiredAmount, which writes the label.
 */
#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"

#include "app/assets/AssetManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GeneralUtils.h"

// The lookup result is kept after the first find. A node without a CanvasGroup gives null, so
// callers test it before they fade the cell.
engine::ui::CanvasGroup* FG_ItemRequireMaterialCell::Group() {
  if (!group_) group_ = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  return group_.Get();
}

// The pictures load first; the amounts are taken once they have.
engine::Task<void> FG_ItemRequireMaterialCell::RenewData(std::string itemid, int64_t reqAmount, int64_t holdAmount,
                                                         PC::ItemType itemType, int64_t synthesisAmount) {
  engine::ui::CanvasGroup* group = Group();
  if (itemid.empty()) {
    if (group) group->alpha = 0.5f;
    if (ItemIcon) ItemIcon->GetNode()->SetActive(false);
    if (rarityImg) rarityImg->GetNode()->SetActive(false);
    if (reqText) reqText->SetText("");
    co_return;
  }
  if (group) group->alpha = 1;
  if (ItemIcon) ItemIcon->GetNode()->SetActive(true);
  if (rarityImg) rarityImg->GetNode()->SetActive(true);
  // The cell may be destroyed while a picture loads, so self is tested after each await, before a
  // member is touched.
  engine::Ref<FG_ItemRequireMaterialCell> self(this);
  AssetManager* assets = AssetManager::Instance();
  if (assets && itemType == PC::ItemType::Item) {
    auto icon = co_await assets->GetItemIcon(itemid);
    if (!self) co_return;
    // A picture that cannot be loaded becomes an empty sprite, so a reused cell does not keep the
    // icon of its former item.
    if (ItemIcon) ItemIcon->SetSprite(icon.value_or(engine::Sprite{}));
    auto frame = co_await InventoryUtils::GetItemRaritySprite(itemid);
    if (!self) co_return;
    if (rarityImg) rarityImg->SetSprite(frame.value_or(engine::Sprite{}));
  } else if (assets && itemType == PC::ItemType::Currency) {
    auto icon = co_await assets->GetCurrencyIcon(itemid);
    if (!self) co_return;
    if (ItemIcon) ItemIcon->SetSprite(icon.value_or(engine::Sprite{}));
    // The currency branch asks for no rarity of its own: its frame is the SSR glow for any
    // currency id.
    auto atlas = co_await assets->GetSpriteAtlas(std::string(InventoryUtils::RarityFrameAtlas));
    if (!self) co_return;
    const auto frame = atlas ? atlas->GetSprite(GameCommonEnumUtil::GetRarityGlowSpriteName(PC::Rarity::SSR))
                             : std::optional<engine::Sprite>();
    if (rarityImg) rarityImg->SetSprite(frame.value_or(engine::Sprite{}));
  }
  _itemId = itemid;
  per_reqAmount = reqAmount;
  curHoldAmount = holdAmount;
  // With 3 needed per synthesis and 4 syntheses the total is 12.
  _totalReqAmount = reqAmount * synthesisAmount;
  RenewRequiredAmount(curHoldAmount, _totalReqAmount, curHoldAmount >= _totalReqAmount);
}

void FG_ItemRequireMaterialCell::RenewRequiredAmount(int64_t amount, int64_t totalAmount, bool) {
  if (!reqText) return;
  reqText->SetText(GeneralUtils::GetStringRepresentation(static_cast<float>(amount)) + "/" +
                   GeneralUtils::GetStringRepresentation(static_cast<float>(totalAmount)));
}

// Redraws against the stored curHoldAmount, so a caller whose holdings changed must set that field
// before this call.
void FG_ItemRequireMaterialCell::SetTotalReqAmount(int64_t amount) {
  _totalReqAmount = amount;
  RenewRequiredAmount(curHoldAmount, _totalReqAmount, curHoldAmount >= _totalReqAmount);
}

DEFINE_DESCRIPTION(FG_ItemRequireMaterialCell)
