// The rewards-got popup: what the player has just received, closed with a claim button. A raid reply holds
// one reward list and one gear list per run; the stacked panel adds equal items up over all runs, the row
// layout shows one row per run. A plain reward list (login bonus, dispatch) shows as one more run. The
// rewards are already in the player state: the popup only displays them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerRecords.h"
#include "views/framework/View.h"
#include "views/scroll/CellScroll.h"

class RewardItemController;
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
}

// One row per raid run.
class RaidResultScrollView : public QvCellScrollRect {
 public:
  struct RaidResultScrollViewData {
    std::vector<Ulmar::Korvex::RewardItem> rewardItems;
    std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gears;
  };
  struct RaidResultScrollViewContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
  };
  std::function<void(int)> OnResourceHolderSelect;

  void UpdateData(std::vector<RaidResultScrollViewData> rows) { SetItems(std::move(rows)); }
  void UpdateSelection(int index);
  void SelectCell(int index);

  DESCRIBE(RaidResultScrollView, QvCellScrollRect)

 protected:
  void Awake() override;
};

class RaidResultCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> rewardItemHolder;
  std::vector<engine::Ref<RewardItemController>> rewardItemControllers;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void InitCellContent(const RaidResultScrollView::RaidResultScrollViewData& row);

  DESCRIBE(RaidResultCell, engine::ui::RecycledCell, animator, rewardItemHolder)

 protected:
  void OnEnable() override { UpdatePosition(currentPosition); }
};

class RaidResult_PopupView_V2 : public View {
 public:
  struct RaidResult_PopupView_V2_data {
    std::shared_ptr<Ulmar::Korvex::RaidDungeonResponse> raidDungeonResponse;
    std::vector<Ulmar::Korvex::RewardItem> rewards;
    std::function<void()> onClaimClick;
  };
  // One cell of the stacked panel.
  struct StackedCell {
    Ulmar::Korvex::RewardItem item;
    Ulmar::Korvex::PlayfabConstants::Rarity rarity;
  };

  bool isSinglePanel = true;
  engine::Ref<engine::Node> multiPanelContentGroup;
  engine::Ref<RaidResultScrollView> raidResultScrollView;
  engine::Ref<engine::Node> singlePanelContentGroup;
  engine::Ref<engine::Node> rewardItemHolder;
  engine::Ref<engine::Node> svRewardItemHolder;
  engine::Ref<engine::ui::Button> btnClaim;
  std::string bigRewardItemWithRarityTemplate;
  RaidResult_PopupView_V2_data data;

  void Setup(ViewData obj) override;
  engine::Task<void> SetupAsync(ViewData obj) override;
  void InitPanel(RaidResult_PopupView_V2_data& openData);
  // The stacked panel's cells: equal items added up over every run, then one cell per gear id.
  static std::vector<StackedCell> StackedCells(const Ulmar::Korvex::RaidDungeonResponse& reply);
  static Ulmar::Korvex::PlayfabConstants::Rarity RarityOf(const Ulmar::Korvex::RewardItem& item);

  DESCRIBE(RaidResult_PopupView_V2, View, isSinglePanel, multiPanelContentGroup, raidResultScrollView,
           singlePanelContentGroup, rewardItemHolder, svRewardItemHolder, btnClaim, bigRewardItemWithRarityTemplate)
  VIEW_INFO(RaidResult_PopupView_V2, ViewIdentifier::RaidResult_PopupView_V2, "dungeon/RaidResult_PopupView_V2")
};
