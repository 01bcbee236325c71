// The row layout of the rewards-got popup: one row per raid run with what that run gave, its rewards first and
// then its gear pieces, on the row's fixed item cells (a run with more than the row holds shows what fits).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/RewardItem.h"
#include "platform/ui/lists/RecycledList.h"

class RewardItemController;
namespace engine {
class Animator;
}
namespace engine::ui {
class Label;
}

class RaidResultScrollView : public engine::ui::RecycledList {
 public:
  struct RaidResultScrollViewData {
    std::vector<Ulmar::Korvex::RewardItem> rewardItems;
    std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gears;
  };
  struct RaidResultScrollViewContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
  };

  // Told of a selected row; nothing raises it.
  std::function<void(int)> OnResourceHolderSelect;
  // The row template: the list's cell template.
  std::string resourceHolderTemplate;

  void UpdateData(std::vector<RaidResultScrollViewData> rows);
  void UpdateSelection(int index);
  void SelectCell(int index);
  RaidResultScrollViewContext& ScrollContext() { return Context<RaidResultScrollViewContext>(); }
  int RowCount() const { return ItemCount(); }

  DESCRIBE(RaidResultScrollView, engine::ui::RecycledList, resourceHolderTemplate)

 protected:
  std::string CellTemplate() const override { return resourceHolderTemplate; }
  void Awake() override;
};

class RaidResultCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> rewardItemHolder;
  // The row's item cells in order, as the template lists them.
  std::vector<engine::Ref<RewardItemController>> rewardItemControllers;
  float currentPosition = 0;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void InitCellContent(const RaidResultScrollView::RaidResultScrollViewData& row);

  DESCRIBE(RaidResultCell, engine::ui::RecycledCell, animator, rewardItemHolder, rewardItemControllers)

 protected:
  void OnEnable() override { UpdatePosition(currentPosition); }
};
