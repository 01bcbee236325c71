/*
 * Draws the grid of holdings and the cells it reuses while scrolling. A screen hands its row list
 * to UpdateContents, and each cell fetches its row by index and draws an empty slot, a piece with
 * a level, or a stack with an amount. The grid's shared context carries the selected index and the
 * screen's callbacks, so a click goes from the button through the cell to the screen. Icons and
 * heads load in the background and are put on only if the cell still shows the same holding. The
 * grid refers to the screen's own list, so the screen must keep it alive and call UpdateContents
 * again after rebuilding it.
 */
#include "screens/inventory/InventoryScrollView.h"

#include <cmath>
#include <cstdlib>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "views/widgets/QvButton.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
template <class T>
void ShowOf(const engine::Ref<T>& component, bool on) {
  if (component) component->GetNode()->SetActive(on);
}
template <class T>
void Enable(const engine::Ref<T>& component, bool on) {
  if (component) component->SetEnabled(on);
}

// Stack types show an amount and can be selected in part; the other types show a level and the
// head of their wearer.
bool IsStackType(PC::ItemType type) {
  return type == PC::ItemType::Item || type == PC::ItemType::Currency;
}

}  // namespace

// ---- The grid ---------------------------------------------------------------------------------------------------

void InventoryScrollView::UpdateContents(Rows& rows) {
  rows_ = &rows;
  // The count is set before the refresh, so the cells ask only for indexes the new list has.
  SetItemCount(static_cast<int>(rows.size()));
  RefreshCells();
}

void InventoryScrollView::SetNumOfColumn() {
  auto* rect = engine::ui::RectOf(GetNode());
  const float width = rect ? rect->Size().x : 0;
  // Columns: the width less the head and tail paddings (those along the scrolling) over a cell's width and the
  // spacing between lines.
  const float head = horizontalList ? padding.left : padding.top;
  const float tail = horizontalList ? padding.right : padding.bottom;
  // With a width of 1000, paddings of 20 and 20, a cell of 180 and a spacing of 10, a line has
  // room for 960 / 190, cut down to 5 cells.
  const float cell = cellSize.x + spacing.y;
  // Without a usable width, as before the first layout, perLine keeps its value and nothing is
  // refreshed.
  if (width <= 0 || cell <= 0) return;
  // A line needs at least one cell, or no row could be placed.
  perLine = std::max(1, static_cast<int>((width - head - tail) / cell));
  RefreshCells();
}

void InventoryScrollView::SetSpacing(float x, float y) {
  spacing = {x, y};
  SetNumOfColumn();
  // SetNumOfColumn returns without a refresh when there is no usable width, so the new spacing is
  // refreshed here in any case.
  RefreshCells();
}

void InventoryScrollView::UpdateSelection(int32_t index) {
  auto& context = GetContext();
  // The same index draws nothing again, so this call cannot stand in for a refresh after the rows
  // changed.
  if (context.SelectedIndex == index) return;
  context.SelectedIndex = index;
  RefreshCells();
}

// Each event has one handler: a later call replaces it, and an empty callback turns it off, since
// the cells test it before calling.
void InventoryScrollView::OnCellClicked(InventoryScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellClicked = std::move(callback);
}
void InventoryScrollView::OnCellLongPressed(InventoryScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellLongPressed = std::move(callback);
}
void InventoryScrollView::OnUpdateContent(InventoryScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnUpdateContent = std::move(callback);
}
void InventoryScrollView::OnCellRelease(InventoryScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellReleased = std::move(callback);
}

// The pointer leads into the screen's own vector and is good only until that list is resized or
// refilled. Null before the first UpdateContents and for an index outside the list.
InventoryScrollViewItemData* InventoryScrollView::GetCellData(int32_t index) {
  if (!rows_ || index < 0 || static_cast<size_t>(index) >= rows_->size()) return nullptr;
  return &(*rows_)[static_cast<size_t>(index)];
}

void InventoryScrollView::ScrollTo(int32_t index, float duration, engine::Ease easing, Alignment alignment) {
  // Moving also selects: the cells are redrawn with the new selection first, then the list starts
  // to scroll.
  UpdateSelection(index);
  RecycledList::ScrollTo(index, duration, easing, GetAlignment(alignment));
}

void InventoryScrollView::JumpTo(int32_t index, Alignment alignment) {
  UpdateSelection(index);
  RecycledList::JumpTo(index, GetAlignment(alignment));
}

// Where the target comes to rest in the view, from 0 at its start to 1 at its end. The last return
// answers for a value outside the enum.
float InventoryScrollView::GetAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Upper:
      return 0;
    case Alignment::Middle:
      return 0.5f;
    case Alignment::Lower:
      return 1;
  }
  return 0;
}

// ---- One cell -----------------------------------------------------------------------------------------------------

InventoryScrollView* InventoryScrollViewCell::Grid() const {
  // Null when the cell sits in no view or in one of another type; callers test for it.
  return dynamic_cast<InventoryScrollView*>(View());
}

void InventoryScrollViewCell::Initialize() {
  if (!fullCellBtn) return;
  // Old handlers are cleared first, or a second Initialize would make each press count twice.
  fullCellBtn->RemoveAllListeners();
  fullCellBtn->OnLongPressingEvent.Clear();
  fullCellBtn->OnReleaseEvent.Clear();
  fullCellBtn->clicked.Add(this, [this] {
    if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClickItem();
    // The long press has already been reported, so the click that ends it gives its sound and
    // nothing more.
    if (fullCellBtn->longPresscasted) return;
    auto* grid = Grid();
    // The row is read at the time of the click, because the cell may have been reused since it was
    // wired. Padding rows have amount 0 and do not answer.
    if (!grid || !itemData || itemData->sortedGearMythosData.amount <= 0) return;
    if (auto& call = grid->GetContext().OnCellClicked) call(Index(), this);
  });
  fullCellBtn->OnLongPressingEvent.Add(this, [this] {
    auto* grid = Grid();
    if (!grid || !itemData || itemData->sortedGearMythosData.amount <= 0) return;
    if (auto& call = grid->GetContext().OnCellLongPressed) call(Index(), this);
  });
  fullCellBtn->OnReleaseEvent.Add(this, [this] {
    auto* grid = Grid();
    if (!grid || !itemData || itemData->sortedGearMythosData.amount <= 0) return;
    if (auto& call = grid->GetContext().OnCellReleased) call(Index(), this);
  });
}

// The rows belong to the screen, which may have rebuilt or shortened its list since this cell drew: a cell never
// writes into the row it showed before. The row's callback answers only while this cell still shows that row.
void InventoryScrollViewCell::Unsubscribe() {
  itemData = nullptr;
}

// True for a row in preview or a stack taken in part: with 10 held, 3 selected leaves 7 and shows
// the plus, while 10 selected leaves none and does not. Rows that cannot stack get it only in
// preview.
bool InventoryScrollViewCell::PlusLook(const InventoryScrollViewItemData& row) const {
  const int32_t amount = row.sortedGearMythosData.amount;
  return row.inPreview || (row.selectedAmount > 0 && row.allowStack && amount - row.selectedAmount > 0);
}

void InventoryScrollViewCell::UpdateContent(int index) {
  auto* grid = Grid();
  // Dropped first, so the early returns below leave the cell with no row instead of a pointer to
  // its old one.
  Unsubscribe();
  if (!grid) return;
  InventoryScrollViewItemData* row = grid->GetCellData(index);
  if (!row) return;
  itemData = row;
  const auto& data = row->sortedGearMythosData;
  const auto& context = grid->GetContext();
  // Run last on each path that has a row, so that marks the screen adds are not overwritten by the
  // drawing here.
  const auto notify = [&] {
    if (context.OnUpdateContent) context.OnUpdateContent(index, this);
  };

  // Done ahead of the branches, because SetPlusIconEnable also hides the lock, the check and their
  // backing, which the branches then turn on where needed. An empty row leaves both marks to
  // SetEmptyCell.
  if (data.amount > 0) {
    SetSelectEdgeEnable(context.SelectedIndex == index);
    SetPlusIconEnable(PlusLook(*row));
  }
  if (!IsStackType(data.itemType)) {
    if (data.amount <= 0) {
      SetEmptyCell();
      notify();
      return;
    }
    engine::Ref<InventoryScrollViewCell> self(this);
    // The callback is stored in the row and can outlast this cell's use of it. It only compares
    // the row's address, so it does not read a row that may be gone.
    row->VariableChange = [self, row] {
      if (self && self->itemData == row) self->OnItemDataChange();
    };
    Show(goEmpty.Get(), false);
    SetItemIcon(*row);
    SetRarityColor(data.rarity);
    if (imgSelected) imgSelected->GetNode()->SetActive(row->selectedAmount > 0);
    if (row->isLockSelect) {
      SetItemLockSelect();
    } else if (fullCellBtn) {
      // A reused cell may have been switched off by SetItemLockSelect for its last row.
      fullCellBtn->interactable = true;
    }
    if (fullCellBtn) fullCellBtn->castLongPressOnce = true;
    ShowOf(txtSelectedItemNum, false);
    SetOverlayEnable(row->selectedAmount >= data.amount);
    SetCharIcon(*row);
    if (txtLv) txtLv->SetText("Lv." + std::to_string(static_cast<int>(data.lv)));
    ShowOf(txtLv, true);
    ShowOf(txtAmount, false);
  } else {
    if (data.amount <= 0) {
      SetEmptyCell();
      SetCharIcon(*row);
      notify();
      return;
    }
    Show(goEmpty.Get(), false);
    // Stacks have no wearer, but the cell may still show the head from a gear or mythos.
    ShowOf(imgCharIcon, false);
    Show(goCharIcon.Get(), false);
    SetItemIcon(*row);
    SetRarityColor(data.rarity);
    // The check marks a stack taken whole: 5 of 5 leaves 0 and shows it, while 3 of 5 leaves 2 and
    // it stays hidden from SetPlusIconEnable above.
    if (data.amount - row->selectedAmount < 1 && imgSelected) {
      imgSelected->GetNode()->SetActive(row->selectedAmount > 0);
    }
    SetSelectedItemNum(row->selectedAmount);
    SetOverlayEnable(row->selectedAmount >= data.amount);
    SetTxtAmount(data.itemType, data.amount, row->selectedAmount);
    ShowOf(txtAmount, true);
    ShowOf(txtLv, false);
  }
  // Brings back the images and the amount background that SetEmptyCell changed, in case this cell
  // was a padding slot before.
  Enable(imgItem, true);
  Enable(imgRarity, true);
  if (imgLvBg) imgLvBg->color = cNormalAmoungBg;
  notify();
}

// Draws a padding slot. As cells are reused, the texts, marks and colours of the last row have to
// be undone one by one.
void InventoryScrollViewCell::SetEmptyCell() {
  Show(goEmpty.Get(), true);
  Show(goCharIcon.Get(), false);
  ShowOf(imgCharIcon, false);
  Enable(imgItem, false);
  ShowOf(txtAmount, false);
  ShowOf(txtLv, false);
  Enable(imgRarity, false);
  SetSelectEdgeEnable(false);
  SetPlusIconEnable(false);
  SetSelectedItemNum(0);
  if (imgSelected) imgSelected->GetNode()->SetActive(false);
  SetOverlayEnable(false);
  if (imgItemBg) imgItemBg->color = engine::Color::White();
  if (imgLvBg) imgLvBg->color = cEmptyAmoungBg;
  if (imgItemBg2) imgItemBg2->color = engine::Color{1, 1, 1, 0.5f};
  if (imgDiv) imgDiv->color = engine::Color::White();
}

void InventoryScrollViewCell::SetRarityColor(PC::Rarity rarity) {
  if (!raritySharedAssets) return;
  const auto [frame, div, bg, bg2] = raritySharedAssets->LookOf(rarity);
  if (imgRarity) {
    imgRarity->sprite = *frame;
    imgRarity->SetEnabled(true);
  }
  if (imgDiv) imgDiv->color = div;
  // The two backgrounds change only as a pair; a cell that has just one keeps its colour.
  if (imgItemBg && imgItemBg2) {
    imgItemBg->color = bg;
    imgItemBg2->color = bg2;
  }
}

// An instance id where the row has one, otherwise the item id. It names the holding and not its
// place in memory, so it can still be compared after the list was refilled in place.
std::string InventoryScrollViewCell::KeyOf(const InventoryScrollViewItemData& row) {
  const auto& data = row.sortedGearMythosData;
  return data.instanceId.empty() ? data.itemId : data.instanceId;
}

bool InventoryScrollViewCell::StillShows(const std::string& rowKey) const {
  return itemData && itemData->sortedGearMythosData.amount > 0 && KeyOf(*itemData) == rowKey;
}

void InventoryScrollViewCell::SetItemIcon(const InventoryScrollViewItemData& row) {
  if (!imgItem) return;
  const auto& data = row.sortedGearMythosData;
  auto& player = GameState::CurrentPlayer();
  if (data.itemType == PC::ItemType::Mythos) {
    auto found = player.Mythoses().find(data.instanceId);
    if (found == player.Mythoses().end() || !found->second) return;
    // The task is not awaited, so drawing goes on at once; LoadIcon checks on its own whether its
    // result still fits.
    static_cast<void>(LoadIcon(KeyOf(row), found->second->mythosId, PC::ItemType::Mythos, std::nullopt));
  } else if (data.itemType == PC::ItemType::Gear) {
    auto found = player.Gears().find(data.instanceId);
    if (found == player.Gears().end() || !found->second) return;
    static_cast<void>(LoadIcon(KeyOf(row), found->second->gearId, PC::ItemType::Gear, found->second->gearType));
  } else {
    static_cast<void>(LoadIcon(KeyOf(row), data.itemId, data.itemType, std::nullopt));
  }
}

// The ids are taken by value, because a coroutine keeps its own copies across co_await, while a
// reference into the row could end before the load does.
engine::Task<void> InventoryScrollViewCell::LoadIcon(std::string rowKey, std::string itemId, PC::ItemType itemType,
                                                     std::optional<PC::GearType> gearType) {
  auto* assets = AssetManager::Instance();
  std::optional<engine::Sprite> sprite;
  if (assets) {
    if (itemType == PC::ItemType::Mythos) {
      sprite = co_await assets->GetMythosIcon(itemId);
    } else if (gearType) {
      sprite = co_await assets->GetIconByItemType(itemId, itemType, *gearType);
    } else {
      sprite = co_await assets->GetIconByItemType(itemId, itemType);
    }
  }
  // The cell may have been given another row during the wait; without this test a slow icon would
  // land on the wrong holding.
  if (!StillShows(rowKey) || !imgItem) co_return;
  // A load that gives no sprite leaves the image as it is.
  if (sprite && *sprite) imgItem->SetSprite(*sprite);
}

void InventoryScrollViewCell::SetCharIcon(const InventoryScrollViewItemData& row) {
  const auto& data = row.sortedGearMythosData;
  auto& player = GameState::CurrentPlayer();
  std::optional<std::string> wearer;
  if (data.itemType == PC::ItemType::Mythos) {
    auto found = player.Mythoses().find(data.instanceId);
    // A mythos record names its wearer itself. Gear is looked up by team instead: a row with a
    // team id asks that team alone, and a row without one leaves the search to GearUtils.
    if (found != player.Mythoses().end() && found->second && !found->second->equipmentBy.empty()) {
      wearer = found->second->equipmentBy;
    }
  } else if (data.teamId.empty()) {
    wearer = GearUtils::GetFirstCharacterIdOfGearEquipped(data.instanceId);
  } else {
    auto team = player.Teams().find(data.teamId);
    if (team != player.Teams().end() && team->second) {
      wearer = team->second->GetCharacterIdOfGearEquipped(data.instanceId);
    }
  }
  // No result and an empty id both mean that nobody wears it, so the head is hidden.
  if (!wearer || wearer->empty()) {
    Show(goCharIcon.Get(), false);
    ShowOf(imgCharIcon, false);
    return;
  }
  static_cast<void>(LoadHead(KeyOf(row), *wearer));
}

engine::Task<void> InventoryScrollViewCell::LoadHead(std::string rowKey, std::string characterId) {
  auto* assets = AssetManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  // The same test as in LoadIcon: a head that arrives late must not appear on another holding.
  if (!StillShows(rowKey)) co_return;
  if (imgCharIcon) imgCharIcon->SetSprite(sprite.value_or(engine::Sprite{}));
  Show(goCharIcon.Get(), true);
  ShowOf(imgCharIcon, true);
}

// Reached through the row's VariableChange. It redraws only the three selection marks; the number
// and the amount stay as they are.
void InventoryScrollViewCell::OnItemDataChange() {
  if (!itemData) return;
  const bool on = itemData->isSelected();
  if (imgSelected) imgSelected->GetNode()->SetActive(on);
  SetSelectEdgeEnable(on);
  SetOverlayEnable(on);
}

// ---- Marks ----------------------------------------------------------------------------------------------------------

void InventoryScrollViewCell::SetSelectEdgeEnable(bool on) {
  Show(goSelectEdge.Get(), on);
}

// The plus, the lock, the check and the selected number share one backing, goSelectedItemBg.
// Turning one of them off hides it for the others as well, so the order of these calls matters and
// the last one wins.
void InventoryScrollViewCell::SetPlusIconEnable(bool on) {
  Show(goSelectedItemBg.Get(), on);
  ShowOf(imgLock, false);
  ShowOf(imgPlus, on);
  ShowOf(imgSelected, false);
}

void InventoryScrollViewCell::SetImgSelectedEnable(bool on) {
  Show(goSelectedItemBg.Get(), on);
  ShowOf(imgSelected, on);
  ShowOf(btnMinus, false);
}

void InventoryScrollViewCell::SetSelectedItemNum(int32_t n) {
  if (n < 1) {
    Show(goSelectedItemBg.Get(), false);
    ShowOf(txtSelectedItemNum, false);
    return;
  }
  Show(goSelectedItemBg.Get(), true);
  ShowOf(txtSelectedItemNum, true);
  if (txtSelectedItemNum) txtSelectedItemNum->SetText(std::to_string(n));
}

void InventoryScrollViewCell::SetOverlayEnable(bool on) {
  Show(goOverlay.Get(), on);
}

void InventoryScrollViewCell::SetTxtAmount(PC::ItemType itemType, int32_t amount, int32_t selectedAmount) {
  if (!txtAmount) return;
  // Widened to 64 bits before the subtraction, so the difference cannot overflow. With 12 held and
  // 5 selected the cell shows 7.
  const int64_t left = static_cast<int64_t>(amount) - selectedAmount;
  txtAmount->SetText(itemType == PC::ItemType::Currency ? CurrencyUtils::FormatNumber(left) : std::to_string(left));
}

void InventoryScrollViewCell::SetLockIconEnable(bool on) {
  Show(goSelectedItemBg.Get(), on);
  ShowOf(imgLock, on);
  ShowOf(imgPlus, false);
  ShowOf(imgSelected, false);
}

void InventoryScrollViewCell::SetItemLockSelect() {
  if (fullCellBtn) fullCellBtn->interactable = false;
  SetOverlayEnable(true);
  ShowOf(imgLock, true);
}

void InventoryScrollViewCell::SetBtnMinusEnable(bool on) {
  ShowOf(btnMinus, on);
  ShowOf(imgSelected, false);
}

bool InventoryScrollViewCell::MinusItem(const std::string& itemId, const std::string& instanceId, int32_t amount) {
  if (!itemData) return false;
  auto& data = itemData->sortedGearMythosData;
  const bool blankInstance = instanceId.find_first_not_of(" \t\r\n") == std::string::npos;
  // An instance id, when given, decides alone; a blank one falls back to the item id, which must
  // not be empty. The caller can thus offer the same ids to several cells, and those that do not
  // match return false unchanged.
  const bool matches = blankInstance ? (!itemId.empty() && itemId == data.itemId) : instanceId == data.instanceId;
  if (!matches) return false;
  // The sign of the amount does not matter: from 5 selected, both 2 and -2 leave 3. The change is
  // made in the screen's own row.
  itemData->selectedAmount -= std::abs(amount);
  if (itemData->selectedAmount < 1) {
    SetSelectEdgeEnable(false);
    SetPlusIconEnable(false);
    ShowOf(txtSelectedItemNum, false);
    ShowOf(imgSelected, false);
  } else {
    SetSelectedItemNum(itemData->selectedAmount);
  }
  SetTxtAmount(data.itemType, data.amount, itemData->selectedAmount);
  SetOverlayEnable(itemData->selectedAmount >= data.amount);
  return true;
}

void InventoryScrollViewCell::SetEquippedIcon() {
  auto* grid = Grid();
  if (!grid || !itemData) return;
  if (itemData->sortedGearMythosData.amount > 0) {
    SetSelectEdgeEnable(grid->GetContext().SelectedIndex == Index());
    // The plus look depends on several parts of the row, so such a cell is drawn again in full;
    // for the others the edge is enough.
    if (PlusLook(*itemData)) UpdateContent(Index());
  }
  if (auto& call = grid->GetContext().OnUpdateContent) call(Index(), this);
}

DEFINE_DESCRIPTION(InventoryScrollView)
DEFINE_DESCRIPTION(InventoryScrollViewCell)
