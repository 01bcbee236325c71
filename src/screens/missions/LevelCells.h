// What the level cells of the maze and of the resource dungeons share.
#pragma once

#include <vector>

#include "platform/object/Object.h"
#include "platform/ui/lists/RecycledView.h"
#include "platform/ui/widgets/Button.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewServices.h"
#include "views/scroll/CellScroll.h"

// The reward icons that the template keeps under a holder, found once.
inline void FindRewardIcons(engine::Node* holder, std::vector<engine::Ref<RewardItemController>>& icons) {
  if (!icons.empty() || !holder) return;
  for (const auto& child : holder->Children()) {
    if (auto* icon = child->GetComponent<RewardItemController>()) icons.emplace_back(icon);
  }
}

// A press of the cell's button plays the item click and reports the cell to its list.
inline void ReportPresses(engine::ui::RecycledCell* cell, engine::ui::Button* button) {
  if (!button) return;
  button->clicked.Add(cell, [cell] {
    ViewServices::Main().Play(UiSound::ClickItem);
    auto& context = cell->Context<CellScrollContext>();
    if (context.OnCellClicked) context.OnCellClicked(cell->Index());
  });
}
