/*
 * Fills item cells for picking lists and runs a plus and minus amount chooser. The item cell adds
 * slot indices, a minus button and a count badge to the base icon, and hands its current indices
 * to whichever callback the owner bound. The chooser copies the held amount from the player's
 * inventory when it is set up, then keeps the chosen amount between zero and that copy. Its
 * presses go through one method that clamps, redraws and tells the owner, whereas setting the
 * amount from code stays silent.
 */
#include "screens/items/InventoryRewardItemController.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Lets callers switch optional nodes without testing each for null.
void Show(engine::Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace

// ---- The item cell --------------------------------------------------------------------------------------------

void InventoryRewardItemController::InitRewardItem(int32_t holder, int32_t storeIndex, const std::string& id,
                                                   PC::ItemType type, PC::Rarity rarity, int32_t count) {
  SetIndex(holder, storeIndex);
  RewardItemController::InitRewardItem(id, type, rarity);
  // A count below 1 means the entry is not selected: the minus button and the badge both go.
  if (count < 1) {
    SetBtnMinusEnable(false);
    SetSelectedItemNum(-1);
    return;
  }
  SetBtnMinusEnable(true);
  // Stackable types show how many are chosen; other types are selected without a number. An Item
  // with count 5 gets the minus button and a "5", a Gear with count 1 gets the minus button and no
  // badge.
  const bool counted = type == PC::ItemType::Item || type == PC::ItemType::Currency;
  SetSelectedItemNum(counted ? count : -1);
}

// Takes the icon and rarity from the gear itself. The minus button and the badge are left as they
// were, so the caller sets them if the cell was used differently before.
void InventoryRewardItemController::InitGearEquipItem(int32_t holder, int32_t storeIndex,
                                                      const Ulmar::Korvex::PlayfabPlayer::Gear& gear) {
  SetIndex(holder, storeIndex);
  RewardItemController::InitRewardItem(gear.TypeID(), PC::ItemType::Gear, gear.rarity);
}

void InventoryRewardItemController::Bind(QvButton* button, IndexCallback onClick, IndexCallback onLongPress) {
  if (!button) return;
  // Clearing both events first makes a new binding replace the old one; otherwise a recycled cell
  // would call every callback it was ever given. An empty callback thus leaves its event without a
  // listener.
  button->RemoveAllListeners();
  button->OnLongPressingEvent.Clear();
  // The indices are read at the touch, so that SetIndex can move a cell without binding it again.
  if (onClick) button->clicked.Add(this, [this, onClick] { onClick(holderIndex, inventoryStoreIndex); });
  if (onLongPress) {
    button->OnLongPressingEvent.Add(this, [this, onLongPress] { onLongPress(holderIndex, inventoryStoreIndex); });
  }
}

void InventoryRewardItemController::InitBtnItemEvent(IndexCallback onBtnItemClick, IndexCallback onBtnItemLongPress) {
  Bind(btnItem.Get(), std::move(onBtnItemClick), std::move(onBtnItemLongPress));
}

void InventoryRewardItemController::InitBtnMinusEvent(IndexCallback onBtnMinusClick,
                                                      IndexCallback onBtnMinusLongPress) {
  Bind(btnMinus.Get(), std::move(onBtnMinusClick), std::move(onBtnMinusLongPress));
}

// Callbacks bound earlier report the new indices from the next touch on.
void InventoryRewardItemController::SetIndex(int32_t holder, int32_t storeIndex) {
  holderIndex = holder;
  inventoryStoreIndex = storeIndex;
}

// The selected mark is hidden in either case, so a caller that wants it must show it after this
// call.
void InventoryRewardItemController::SetBtnMinusEnable(bool enable) {
  Show(goSelectedItemNum.Get(), enable);
  if (btnMinus) btnMinus->GetNode()->SetActive(enable);
  if (imgSelected) imgSelected->GetNode()->SetActive(false);
}

// Any count below 1 hides the badge, and callers pass -1 for that. The background is switched
// before the label is tested, so a prefab without the label still shows it correctly.
void InventoryRewardItemController::SetSelectedItemNum(int32_t count) {
  const bool shown = count >= 1;
  Show(goSelectedItemBg.Get(), shown);
  if (!txtSelectedItemNum) return;
  txtSelectedItemNum->GetNode()->SetActive(shown);
  if (shown) txtSelectedItemNum->SetText(std::to_string(count));
}

void InventoryRewardItemController::SetSelectEdgeEnable(bool enable) {
  Show(goSelectEdge.Get(), enable);
}

void InventoryRewardItemController::InitEmptyRewardItem(bool enablePlus, bool enableCross, bool enableEmptyText) {
  RewardItemController::InitEmptyRewardItem(enablePlus, enableCross, enableEmptyText);
  // A slot emptied after holding an item loses that item's rarity on both grounds, not on the first alone.
  if (imgItemBg2 && raritySharedAssets) imgItemBg2->color = raritySharedAssets->cRarityEmptyBg2;
  Show(charIcon.Get(), false);
  Show(goSelectedItemBg.Get(), false);
  SetBtnMinusEnable(false);
  SetSelectedItemNum(-1);
  if (txtAmount) txtAmount->GetNode()->SetActive(false);
  SetAmountEmpty(enableEmptyText);
  EnableCross(enableCross);
  EnablePlus(enablePlus);
  // Index -1 on both sides marks a cell that stands for no slot and no stored entry.
  SetIndex(-1, -1);
  // An emptied cell must not report touches for the item it held. An owner that wants touches on
  // the empty slot has to bind its callbacks after this call.
  for (QvButton* button : {btnItem.Get(), btnMinus.Get()}) {
    if (!button) continue;
    button->RemoveAllListeners();
    button->OnLongPressingEvent.Clear();
  }
}

// ---- The amount chooser --------------------------------------------------------------------------------------------

void ChooseItemAmountCellController::Init(ChooseItemAmountCellConfig config) {
  // Stored first, because the frame, the icon and the inventory lookup below all read the item
  // from it.
  m_Config = std::move(config);
  if (m_RarityImage && raritySharedAssets) m_RarityImage->sprite = *raritySharedAssets->LookOf(m_Config.rarity).frame;
  static_cast<void>(LoadItemIcon(m_Config.itemId, m_Config.itemType));
  // The count starts at zero and the label is written directly, so setting up a cell does not call
  // `onAmountChanges`.
  m_Amount = 0;
  if (m_AmountText) m_AmountText->SetText("0");
  const auto& inventory = GameState::CurrentPlayer().Inventories();
  // The lookup yields a pointer to a record pointer, so both are tested before the amount is read.
  if (const auto* held = inventory.Find(m_Config.itemId); held && *held) m_PlayerOwnAmount = (*held)->amount;
  if (m_PlusBtn) {
    SetClick(*m_PlusBtn, this, UiSound::Click, [this] { OnPlus(); });
  }
  if (m_MinusBtn) {
    SetClick(*m_MinusBtn, this, UiSound::BackClick, [this] { OnMinus(); });
  }
}

// The loaded picture becomes the icon's, also none: an item without a picture leaves the image without one.
engine::Task<void> ChooseItemAmountCellController::LoadItemIcon(std::string itemId, PC::ItemType itemType) {
  auto* assets = AssetManager::Instance();
  if (!assets) co_return;
  // The cell can be destroyed while the picture loads, so a reference is taken before the wait and
  // tested after it, ahead of any member access.
  engine::Ref<ChooseItemAmountCellController> self(this);
  const auto sprite = co_await assets->GetIconByItemType(std::move(itemId), itemType);
  if (!self || !m_ItemImage) co_return;
  m_ItemImage->SetSprite(sprite.value_or(engine::Sprite{}));
}

void ChooseItemAmountCellController::SetAmount(int32_t amount) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With 7 held, 9 becomes 7 and -2 becomes 0.
  m_Amount = std::clamp(amount, 0, std::max(0, m_PlayerOwnAmount));
  if (m_AmountText) m_AmountText->SetText(std::to_string(m_Amount));
}

void ChooseItemAmountCellController::Bounce() {
  engine::Node* node = GetNode();
  engine::Ref<engine::Node> cell(node);
  // Each step sets the scale outright from the curve instead of multiplying the current one, so
  // quick presses do not add up. With the default curve the cell shrinks to 0.9 halfway and ends
  // at 1.
  engine::Tweens::To(this, 0.0f, 1.0f, 0.15f, [this, cell](float t) {
    if (cell) cell->localScale = engine::Vector3(1, 1, 1) * m_AnimationCurve.Evaluate(t);
  });
}

void ChooseItemAmountCellController::OnMinus() {
  Bounce();
  // At 0 this gives -1 for a moment; RenewText brings it back to 0 and still notifies the owner.
  --m_Amount;
  RenewText();
}

void ChooseItemAmountCellController::OnPlus() {
  // The level-up popup refuses more once its choice reaches the level cap.
  if (MythosLevelingPopup_View::m_IsLvCap) {
    RenewText();
    return;
  }
  Bounce();
  ++m_Amount;
  // With 3 held and 3 chosen, the step to 4 is taken back to 3 and a message appears. Returning
  // here skips the change callback, as the choice is the same as before.
  if (m_Amount > m_PlayerOwnAmount) {
    m_Amount = m_PlayerOwnAmount;
    (void)ViewController::ShowPopupView(ViewIdentifier::GeneralShortMessage_PopupView,
                                        GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{
                                            LocalizationUtils::GetLocaleByTerm("Menu/MythosItemNotEnough_Text")});
    return;
  }
  RenewText();
}

// The clamped amount is stored before the callback runs, so an owner that asks for
// GetAmountAndItemId inside it gets the new value.
void ChooseItemAmountCellController::RenewText() {
  m_Amount = std::clamp(m_Amount, 0, std::max(0, m_PlayerOwnAmount));
  if (m_AmountText) m_AmountText->SetText(std::to_string(m_Amount));
  if (m_Config.onAmountChanges) m_Config.onAmountChanges();
}

DEFINE_DESCRIPTION(InventoryRewardItemController)
DEFINE_DESCRIPTION(ChooseItemAmountCellController)
