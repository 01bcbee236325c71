/*
 * Lists the rewards of one stage, whose id is the open data. Setup finds the stage and the
 * player's completion record, then sends the one-time groups and the repeatable groups to separate
 * containers through AddCell. Each cell made there is wired to this view: pressing it opens the
 * item message box and releasing it closes that box again.
 */
#include "screens/dungeon/Reward_PopupView_V2.h"

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/inventory/widgets/ItemPopups.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// The first stage of the story with first-time rewards.
ViewData SampleStage() {
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    for (const auto& group : stage->dungeonReward) {
      if (group.type == PC::DungeonRewardType::OneTime && stage->dungeonType == PC::DungeonType::MainQuest) {
        return std::string(id);
      }
    }
  }
  return std::string();
}
VIEW_SAMPLE(Reward_PopupView_V2, ViewIdentifier::Reward_PopupView_V2, SampleStage)
}  // namespace

void Reward_PopupView_V2::Setup(ViewData obj) {
  View::Setup(obj);
  const auto* id = std::any_cast<std::string>(&obj);
  // Wrong open data or an unknown stage id ends the setup early, with no cells added.
  if (!id) return;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(*id);
  if (found == stages.end()) return;
  const auto* completed = GameState::CurrentPlayer().DungeonCompleteds().Find(*id);
  // Both the lookup and the entry it finds can be null; in either case record is null, and that is
  // what the claimed check receives.
  const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record = completed && *completed ? completed->get() : nullptr;
  bool anyFirstTime = false, anyGeneral = false;
  for (const auto& group : found->second->dungeonReward) {
    if (group.type != PC::DungeonRewardType::OneTime) continue;
    anyFirstTime = true;
    // The claimed mark follows the group's star, as the stage information shows it.
    for (const auto& item : group.reward)
      AddCell(firstTimeRewardContainer.Get(), item, DungeonUtils::IsOneTimeRewarded(record, group.star));
  }
  for (const auto& group : found->second->dungeonReward) {
    if (group.type != PC::DungeonRewardType::Repeatable) continue;
    anyGeneral = true;
    // Repeatable rewards can be earned on every clear, so they are never marked as claimed.
    for (const auto& item : group.reward) AddCell(generalRewardContainer.Get(), item, false);
  }
  // Each of these nodes shows only if the stage has a group of its kind.
  if (firstTimeTmp) firstTimeTmp->SetActive(anyFirstTime);
  if (generalTmp) generalTmp->SetActive(anyGeneral);
}

void Reward_PopupView_V2::AddCell(engine::Node* container, const Ulmar::Korvex::RewardItem& item, bool claimed) {
  const auto shape = engine::Template::Find(rewardItemTemple);
  // Without a template or a container the reward is skipped, and the rest of the popup carries on.
  if (!shape || !container) return;
  engine::Node* made = shape->Instantiate(container);
  auto* cell = made ? made->GetComponent<RewardItemController>() : nullptr;
  if (!cell) return;
  // Position and scale are set explicitly, so the cell does not keep those of the template.
  made->localPosition = {0, 0, 0};
  made->localScale = {1, 1, 1};
  made->SetActive(true);
  cell->InitRewardItem(claimed, item.itemId, item.itemType, item.amount, PC::Rarity::C);
  cell->pointerDownAction = [this](RewardItemController* pressed) { ShowRewardInfo(pressed); };
  cell->pointerUpAction = [this](RewardItemController* released) { CloseRewardInfo(released); };
}

void Reward_PopupView_V2::BackButtonClick() {
  // Closes only a popup that is open, so a repeated back press does nothing.
  if (ViewController::IsPopupViewExist(ViewIdentifier::Reward_PopupView_V2)) {
    ViewController::ClosePopupView(ViewIdentifier::Reward_PopupView_V2);
  }
}

void Reward_PopupView_V2::ShowRewardInfo(RewardItemController* cell) {
  if (!cell) return;
  (void)ViewController::ShowPopupView(ViewIdentifier::ItemInfo_MessageBox_V2,
                                      ItemInfoMessageBoxData{cell->itemId, cell->itemType});
}

void Reward_PopupView_V2::CloseRewardInfo(RewardItemController*) {
  // A release can come when the message box is not open, so that is checked first.
  if (ViewController::IsPopupViewExist(ViewIdentifier::ItemInfo_MessageBox_V2)) {
    ViewController::ClosePopupView(ViewIdentifier::ItemInfo_MessageBox_V2);
  }
}

DEFINE_DESCRIPTION(Reward_PopupView_V2)
