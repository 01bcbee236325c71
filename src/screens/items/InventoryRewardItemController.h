// Two widgets for lists in which the player picks items. `InventoryRewardItemController` is the item icon with
// its own button, a minus button, a selected-count badge and a selection edge, and the two indices that tell its
// owner which slot it is and which stored entry it shows; the gear equip and upgrade slots use it.
// `ChooseItemAmountCellController` chooses how many of one held item to spend with plus and minus.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/tween/Curve.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/items/RewardItemController.h"

class QvButton;

class InventoryRewardItemController : public RewardItemController {
 public:
  // Both receive the cell's indices as they are when the touch happens.
  using IndexCallback = std::function<void(int32_t holderIndex, int32_t inventoryStoreIndex)>;

  engine::Ref<QvButton> btnItem;
  engine::Ref<engine::Node> goSelectedItemNum;
  engine::Ref<QvButton> btnMinus;
  engine::Ref<engine::Node> goSelectedItemBg;
  engine::Ref<engine::ui::Image> imgSelected;
  engine::Ref<engine::ui::Label> txtSelectedItemNum;
  engine::Ref<engine::Node> goSelectEdge;
  int32_t holderIndex = -1;
  int32_t inventoryStoreIndex = -1;

  using RewardItemController::InitRewardItem;
  void InitRewardItem(int32_t holder, int32_t storeIndex, const std::string& id, PC::ItemType type, PC::Rarity rarity,
                      int32_t count);
  void InitGearEquipItem(int32_t holder, int32_t storeIndex, const Ulmar::Korvex::PlayfabPlayer::Gear& gear);
  void InitBtnItemEvent(IndexCallback onBtnItemClick, IndexCallback onBtnItemLongPress);
  void InitBtnMinusEvent(IndexCallback onBtnMinusClick, IndexCallback onBtnMinusLongPress);
  void SetIndex(int32_t holder, int32_t storeIndex);
  void SetBtnMinusEnable(bool enable);
  void SetSelectedItemNum(int32_t count);
  void SetSelectEdgeEnable(bool enable);
  void InitEmptyRewardItem(bool enablePlus, bool enableCross, bool enableEmptyText) override;

  DESCRIBE(InventoryRewardItemController, RewardItemController, btnItem, goSelectedItemNum, btnMinus, goSelectedItemBg,
           imgSelected, txtSelectedItemNum, goSelectEdge)

 private:
  void Bind(QvButton* button, IndexCallback onClick, IndexCallback onLongPress);
};

struct ChooseItemAmountCellConfig {
  using PC = Ulmar::Korvex::PlayfabConstants;
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::Item;
  PC::Rarity rarity = PC::Rarity::C;
  std::function<void()> onAmountChanges;
};

class ChooseItemAmountCellController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> m_ItemImage, m_RarityImage;
  engine::Ref<QvButton> m_PlusBtn, m_MinusBtn;
  engine::Ref<engine::ui::Label> m_AmountText;
  // The scale of the press bounce over its 0.15 seconds.
  engine::Curve m_AnimationCurve = engine::Curve::Polyline({{0, 1}, {0.5f, 0.9f}, {1, 1}});
  // The rarity frames the cell's frame is taken from.
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  int32_t m_Amount = 0;
  int32_t m_PlayerOwnAmount = 0;
  ChooseItemAmountCellConfig m_Config;

  void Init(ChooseItemAmountCellConfig config);
  // Clamped to 0..held; the change callback is not called.
  void SetAmount(int32_t amount);
  std::pair<int32_t, std::string> GetAmountAndItemId() const { return {m_Amount, m_Config.itemId}; }
  void OnPlus();
  void OnMinus();

  DESCRIBE(ChooseItemAmountCellController, engine::Component, m_ItemImage, m_RarityImage, m_PlusBtn, m_MinusBtn,
           m_AmountText, m_AnimationCurve)

 private:
  void Bounce();
  void RenewText();
  engine::Task<void> LoadItemIcon(std::string itemId, Ulmar::Korvex::PlayfabConstants::ItemType itemType);
};
