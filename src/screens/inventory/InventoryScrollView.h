// The holdings grid: display rows as square cells in lines, only the visible cells made and reused while
// scrolling. The grid keeps the screen's own row list, so a screen patches rows in place and refreshes instead
// of building a new list. Cells show an item, currency, gear or mythos with its rarity, amount or level and
// wearer, and offer the marks that the material-choosing screens set (chosen, count, plus, lock, overlay).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/ui/lists/RecycledList.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/inventory/InventoryScrollViewItemData.h"
#include "views/scroll/CellScroll.h"

class InventoryScrollViewCell;
class QvButton;
namespace engine::ui {
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

class InventoryScrollViewItemDataContext {
 public:
  using CellCallback = std::function<void(int, InventoryScrollViewCell*)>;
  int32_t SelectedIndex = -1;
  CellCallback OnCellClicked, OnCellLongPressed, OnUpdateContent, OnCellReleased;
};

class InventoryScrollView : public engine::ui::RecycledList {
 public:
  using Rows = std::vector<InventoryScrollViewItemData>;
  bool isCastLongPress = false;

  // Shows the given list (kept by the caller) and refreshes every visible cell.
  void UpdateContents(Rows& rows);
  // Cells per line from the grid's width, its side paddings, the cell width and the spacing between cells.
  void SetNumOfColumn();
  void SetSpacing(float x, float y);
  void UpdateSelection(int32_t index);
  void OnCellClicked(InventoryScrollViewItemDataContext::CellCallback callback);
  void OnCellLongPressed(InventoryScrollViewItemDataContext::CellCallback callback);
  void OnUpdateContent(InventoryScrollViewItemDataContext::CellCallback callback);
  void OnCellRelease(InventoryScrollViewItemDataContext::CellCallback callback);
  // Row `index` of the shown list; null outside it.
  InventoryScrollViewItemData* GetCellData(int32_t index);
  void ScrollTo(int32_t index, float duration, engine::Ease easing, Alignment alignment);
  void JumpTo(int32_t index, Alignment alignment);
  static float GetAlignment(Alignment alignment);
  InventoryScrollViewItemDataContext& GetContext() { return Context<InventoryScrollViewItemDataContext>(); }
  Rows* Data() const { return rows_; }

  DESCRIBE(InventoryScrollView, engine::ui::RecycledList, isCastLongPress)

 private:
  Rows* rows_ = nullptr;
};

class InventoryScrollViewCell : public engine::ui::RecycledCell {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> imgItem, imgRarity, imgCharIcon;
  // Grounds, divider and marks: any graphic, so that the kit's panels and icon-font glyphs can serve.
  engine::Ref<engine::ui::Graphic> imgItemBg, imgItemBg2, imgDiv, imgLvBg, imgSelected, imgLock, imgPlus;
  engine::Ref<engine::Node> goEmpty, goCharIcon, goSelectEdge, goSelectedItemNum, goSelectedItemBg, goOverlay;
  engine::Ref<engine::ui::Label> txtAmount, txtLv, txtSelectedItemNum;
  engine::Ref<QvButton> fullCellBtn;
  engine::Ref<engine::ui::Button> btnMinus;
  engine::Color cEmptyAmoungBg = engine::Color::Hex(0x000000, 0.25f);
  engine::Color cNormalAmoungBg = engine::Color::Hex(0x000000, 0.9f);
  // Not read by the cell.
  engine::Color defaultAmountTextColor = engine::Color::Black();
  engine::Color cItemBg2 = engine::Color{1, 1, 1, 0.33f};
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  // The row shown; null while parked.
  InventoryScrollViewItemData* itemData = nullptr;
  // The last cell made.
  static inline engine::Ref<InventoryScrollViewCell> instance;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override { RecycledCell::UpdatePosition(position); }

  void SetSelectEdgeEnable(bool on);
  void SetPlusIconEnable(bool on);
  void SetImgSelectedEnable(bool on);
  void SetSelectedItemNum(int32_t n);
  void SetOverlayEnable(bool on);
  void SetTxtAmount(PC::ItemType itemType, int32_t amount, int32_t selectedAmount);
  void SetLockIconEnable(bool on);
  void SetItemLockSelect();
  void SetBtnMinusEnable(bool on);
  void SetEmptyCell();
  bool MinusItem(const std::string& itemId, const std::string& instanceId, int32_t amount);
  void SetEquippedIcon();
  void SetRarityColor(PC::Rarity rarity);

  DESCRIBE(InventoryScrollViewCell, engine::ui::RecycledCell, imgItem, imgItemBg, imgItemBg2, imgRarity, imgDiv,
           imgCharIcon, imgSelected, imgLock, imgPlus, imgLvBg, goEmpty, goCharIcon, goSelectEdge, goSelectedItemNum,
           goSelectedItemBg, goOverlay, txtAmount, txtLv, txtSelectedItemNum, fullCellBtn, btnMinus, cEmptyAmoungBg,
           cNormalAmoungBg, defaultAmountTextColor, cItemBg2)

 protected:
  void Awake() override { instance = this; }
  // The row's callback holds only a handle to this cell, so a cell that goes leaves nothing to undo; the rows
  // themselves may already be gone with the page that owned them.
  void OnDestroy() override { itemData = nullptr; }

 private:
  InventoryScrollView* Grid() const;
  void Unsubscribe();
  void OnItemDataChange();
  // The row's picture and its wearer's head load in the background; a load is applied only while the cell still
  // shows the row it was started for, so a recycled cell never takes another row's picture.
  void SetItemIcon(const InventoryScrollViewItemData& row);
  void SetCharIcon(const InventoryScrollViewItemData& row);
  engine::Task<void> LoadIcon(std::string rowKey, std::string itemId, PC::ItemType itemType,
                              std::optional<PC::GearType> gearType);
  engine::Task<void> LoadHead(std::string rowKey, std::string characterId);
  bool StillShows(const std::string& rowKey) const;
  static std::string KeyOf(const InventoryScrollViewItemData& row);
  bool PlusLook(const InventoryScrollViewItemData& row) const;
};
