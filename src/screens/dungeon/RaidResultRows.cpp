/*
 * Turns raid runs into list rows and keeps one selected index shared through the list's context.
 * UpdateData hands the rows over; a cell then reads its own row in UpdateContent and lays it out
 * on a fixed set of item cells. A click passes through SelectCell, which checks the range, to
 * UpdateSelection, which redraws.
 */
#include "screens/dungeon/RaidResultRows.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "rules/equipment/GearUtils.h"
#include "screens/items/RewardItemController.h"

using PC = Ulmar::Korvex::PlayfabConstants;

// ---- List ---------------------------------------------------------------------------------------------------

void RaidResultScrollView::Awake() {
  RecycledList::Awake();
  ScrollContext().OnCellClicked = [this](int index) { SelectCell(index); };
}

void RaidResultScrollView::UpdateData(std::vector<RaidResultScrollViewData> rows) {
  SetItems(std::move(rows));
}

void RaidResultScrollView::UpdateSelection(int index) {
  auto& context = ScrollContext();
  // Choosing the selected row again costs no refresh.
  if (index == context.SelectedIndex) return;
  context.SelectedIndex = index;
  RefreshCells();
}

void RaidResultScrollView::SelectCell(int index) {
  if (index < 0 || index >= ItemCount()) return;
  UpdateSelection(index);
}

// ---- Row ----------------------------------------------------------------------------------------------------

void RaidResultCell::UpdateContent(int) {
  InitCellContent(Item<RaidResultScrollView::RaidResultScrollViewData>());
}

// The run's lines as they came, nothing added up: rewards on the first cells, then one cell per gear piece.
void RaidResultCell::InitCellContent(const RaidResultScrollView::RaidResultScrollViewData& row) {
  size_t k = 0;
  const auto show = [&](const std::string& itemId, PC::ItemType itemType, int32_t amount) {
    if (k >= rewardItemControllers.size()) return;
    if (auto& cell = rewardItemControllers[k]) {
      cell->InitRewardItem(false, itemId, itemType, amount, PC::Rarity::C);
      cell->GetNode()->SetActive(true);
    }
    ++k;
  };
  for (const auto& item : row.rewardItems) show(item.itemId, item.itemType, item.amount);
  // A gear is named with its type, so that its picture shows the right kind of piece.
  for (const auto& gear : row.gears) {
    // A null gear is skipped before show, so it uses up no cell.
    if (gear) show(GearUtils::GetGearIdWithType(gear->gearId, gear->gearType), PC::ItemType::Gear, 1);
  }
  // Cells are reused between rows, so what a longer row left behind must be hidden. With five
  // cells, two rewards and one gear, k stops at 3 and cells 3 and 4 go dark.
  for (; k < rewardItemControllers.size(); ++k) {
    if (rewardItemControllers[k]) rewardItemControllers[k]->GetNode()->SetActive(false);
  }
}

void RaidResultCell::UpdatePosition(float position) {
  // Stored before the animator check, because OnEnable replays this value.
  currentPosition = position;
  if (!animator) return;
  if (animator->IsActiveAndEnabled()) animator->Play("RaidResultCellScroll", -1, position);
  animator->speed = 0;
}

DEFINE_DESCRIPTION(RaidResultScrollView)
DEFINE_DESCRIPTION(RaidResultCell)
