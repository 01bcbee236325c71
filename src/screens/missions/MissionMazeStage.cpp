/*
 * Builds a page for one maze wing from game data and keeps its raid button in step with the
 * selected row. Control enters at SetupAsync, which unpacks the wing's two ids and hands them to
 * InitPanel. That fills the header first, then makes a row per level and selects the first one.
 * Rows report clicks back through a callback, and currentStage is the shared state that the deploy
 * and raid handlers read. Each row also listens for finished dungeons on its own, so its box and
 * rewards refresh without the page.
 */
#include "screens/missions/MissionMazeStage.h"

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/items/ResinController.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// The first wing of the maze the index holds.
ViewData SampleWing() {
  auto* index = QvGameDataManager::Instance();
  if (!index) return {};
  // Both loops return on their first pass, so a group without wings is stepped over. With no wing
  // at all the result is an empty ViewData, which SetupAsync handles as missing data.
  for (const auto& [groupId, group] : index->mazeDict) {
    for (const auto& [subGroupId, subGroup] : group->mazeSubGroupDict) {
      return Mission_Maze_Stage_View_V2::Mission_Maze_Stage_View_V2_Data{groupId, subGroupId};
    }
  }
  return {};
}
VIEW_SAMPLE(Mission_Maze_Stage_View_V2, ViewIdentifier::Mission_Maze_Stage_View_V2, SampleWing)

const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* CompletionOf(const std::string& dungeonId) {
  // A missing entry and an entry holding a null record both come back as nullptr. The pointer is
  // borrowed from the player's records, so callers use it at once and don't store it.
  const auto* found = GameState::CurrentPlayer().DungeonCompleteds().Find(dungeonId);
  return found && *found ? found->get() : nullptr;
}

// A maze window opens at 05:00 and closes at 04:59 the next morning, GMT+8.
constexpr int kOpenHour = 5, kOpenMinute = 0, kCloseHour = 4, kCloseMinute = 59;
}  // namespace

// ---- Stage row ----------------------------------------------------------------------------------------------

void MissionMazeStageItemController::InitStage(const std::string& groupId, const std::string& subGroupId,
                                               const std::string& stage, const std::string& difficulty,
                                               std::function<void(MissionMazeStageItemController*)> onClick) {
  // The flag keeps a second InitStage on the same row from adding a second listener. Without a
  // backend it stays false, so a later call tries again.
  if (!subscribed_) {
    if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
      finishListener_ = backend->OnFinishDungeonSuccess.Add(
          this, [this](const std::string& id, const Ulmar::Korvex::FinishDungeonResponse& response) {
            OnFinishDungeonSuccess(id, response);
          });
      subscribed_ = true;
    }
  }
  // Cleared before the lookup, so ids that match nothing leave the row with no level instead of
  // the previous one. The other methods test for this null.
  dungeonStaticData = nullptr;
  if (auto* index = QvGameDataManager::Instance()) {
    auto group = index->mazeDict.find(groupId);
    if (group != index->mazeDict.end()) {
      auto sub = group->second->mazeSubGroupDict.find(subGroupId);
      if (sub != group->second->mazeSubGroupDict.end()) {
        auto nodes = sub->second->stageDict.find(stage);
        if (nodes != sub->second->stageDict.end()) {
          for (const auto& node : nodes->second) {
            if (node && node->dungeonData && node->dungeonData->difficulty == difficulty) {
              dungeonStaticData = node->dungeonData;
              break;
            }
          }
        }
      }
    }
  }
  // A row without a level stops here: no labels, click handlers or rewards are set.
  if (!dungeonStaticData) return;
  const auto* completed = CompletionOf(dungeonStaticData->dungeonId);
  if (imgBox) imgBox->sprite = completed ? sCompleted : sBox;
  if (i2LocSetName)
    i2LocSetName->SetTerm(engine::Format("MazeName/Mission_Maze_{0}_{1}_{2}", groupId, subGroupId, stage));
  if (txtRecommendedLv) {
    // The authored text is saved before it is first overwritten, because the label afterwards
    // holds a finished number and no placeholder. If the authored text were "Lv {0}", a
    // recommendedLv of 0 would be raised to 1 and show "Lv 1", and a later call would still format
    // from "Lv {0}".
    if (recommendedFormat_.empty()) recommendedFormat_ = txtRecommendedLv->Text();
    txtRecommendedLv->SetText(engine::Format(recommendedFormat_, std::max(dungeonStaticData->recommendedLv, 1)));
  }
  if (btnMazeStageItem) {
    // The row highlights itself before it reports the click. Taking the highlight off the
    // previously selected row is left to the callback, since a row doesn't know its siblings.
    btnMazeStageItem->clicked.Add(this, [this, onClick] {
      SetSelected(true);
      if (onClick) onClick(this);
    });
  }
  if (btnEnemyIntel) btnEnemyIntel->clicked.Add(this, [this] { OnBtnEnemyIntelClick(); });
  FillRewards(completed);
}

// Rebuilds the reward cells from nothing, so it can run again when a completion changes which
// rewards are claimed. The old nodes are destroyed before the list is cleared, as the list is how
// the row finds them.
void MissionMazeStageItemController::FillRewards(const DungeonCompleted* completed) {
  for (auto& cell : rewardItemControllers) {
    if (cell) cell->GetNode()->Destroy();
  }
  rewardItemControllers.clear();
  if (!dungeonStaticData) return;
  for (const auto& group : dungeonStaticData->dungeonReward) SetupRewardItem(group, completed);
}

void MissionMazeStageItemController::SetupRewardItem(const DungeonStaticData::DungeonReward& group,
                                                     const DungeonCompleted* completed) {
  // Without the template or the parent node the row shows no rewards, but the rest of it still
  // works.
  auto shape = engine::Template::Find(rewardItemWithRarityTemplate);
  if (!shape || !rewardContent) return;
  for (const auto& line : group.reward) {
    engine::Node* made = shape->Instantiate(rewardContent.Get());
    auto* cell = made ? made->GetComponent<RewardItemController>() : nullptr;
    if (!cell) continue;
    made->SetActive(true);
    // Every star of a one-time group is drawn, a first-clear group (star 0) too, claimed by its own flag.
    const bool claimed =
        group.type == PC::DungeonRewardType::OneTime && DungeonUtils::IsOneTimeRewarded(completed, group.star);
    cell->InitRewardItem(claimed, line.itemId, line.itemType, line.amount, PC::Rarity::C);
    // The list serves two later steps: FillRewards destroys the cells through it and SetSelected
    // tints their amounts.
    rewardItemControllers.emplace_back(cell);
  }
}

// Covers just what a completion can change, the box picture and the claimed marks. Level, texts
// and click handlers stay as InitStage left them.
void MissionMazeStageItemController::UpdatePanel(const DungeonCompleted& completed) {
  if (imgBox) imgBox->sprite = sCompleted;
  FillRewards(&completed);
}

// Changes the look of this row alone and doesn't record the state. It reaches only reward cells
// that already exist, so it has to run after the rewards are filled for their amounts to take the
// colour.
void MissionMazeStageItemController::SetSelected(bool selected) {
  if (imgBackground) imgBackground->sprite = selected ? sSelected : sNotSelected;
  const engine::Color colour = selected ? cSelected : cNotSelected;
  if (imgItemPatten) imgItemPatten->color = colour;
  if (txtSetName) txtSetName->color = colour;
  if (txtRecommendedLv) txtRecommendedLv->color = colour;
  for (auto& cell : rewardItemControllers) {
    if (cell && cell->txtAmount) cell->txtAmount->color = colour;
  }
}

// Both arguments are ignored: the row looks up its own level in the player's records, so finishing
// a different level also rebuilds a row that is already completed. The row changes only if its
// completion is in those records when the event fires.
void MissionMazeStageItemController::OnFinishDungeonSuccess(const std::string&,
                                                            const Ulmar::Korvex::FinishDungeonResponse&) {
  if (!dungeonStaticData) return;
  if (const auto* completed = CompletionOf(dungeonStaticData->dungeonId)) UpdatePanel(*completed);
}

// The listener captures this, so it must be gone before the row is. A row that never subscribed
// has nothing to remove.
void MissionMazeStageItemController::OnDestroy() {
  if (!subscribed_) return;
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance())
    backend->OnFinishDungeonSuccess.Remove(finishListener_);
}

// ---- Header -------------------------------------------------------------------------------------------------

engine::Task<void> MissionMazeGroupItemController::InitItem(
    std::string groupId, std::string subGroupId, MazeSchedule schedule,
    std::function<void(const std::string&, const std::string&)> onClick) {
  // Set ahead of the await so the fields can be read while the picture loads; InitItemAt sets them
  // again for callers that go to it directly.
  dungeonGroupId = groupId;
  dungeonSubGroupId = subGroupId;
  mazeSchedule = schedule;
  fullWeekEvent = GeneralUtils::IsFullWeekEvent(schedule.weekday);
  forceOpen = schedule.forceOpen;
  locked = schedule.locked;
  // The header can be destroyed while the picture loads, so self is tested before any member is
  // touched again.
  engine::Ref<MissionMazeGroupItemController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const auto background = co_await assets->GetMazeItemBackground(groupId, subGroupId);
    if (!self) co_return;
    if (imgMazeBackground) imgMazeBackground->SetSprite(background.value_or(engine::Sprite{}));
  }
  // The clock is read after the load, so the open state fits the moment the header is filled, not
  // the moment loading began.
  InitItemAt(groupId, subGroupId, schedule, std::move(onClick), engine::WallClock::NowSeconds());
}

// Picks one of three cases in strict order. Locked wins over everything, so a schedule with both
// locked and forceOpen shows closed. A full week or forceOpen comes next and skips the clock. The
// weekday window is worked out only when neither applies, and only then is seconds updated.
void MissionMazeGroupItemController::InitItemAt(const std::string& groupId, const std::string& subGroupId,
                                                const MazeSchedule& schedule,
                                                std::function<void(const std::string&, const std::string&)> onClick,
                                                int64_t now) {
  dungeonGroupId = groupId;
  dungeonSubGroupId = subGroupId;
  mazeSchedule = schedule;
  fullWeekEvent = GeneralUtils::IsFullWeekEvent(schedule.weekday);
  forceOpen = schedule.forceOpen;
  locked = schedule.locked;
  if (locked) {
    ShowClosed();
    if (goLocked) goLocked->SetActive(true);
  } else if (fullWeekEvent || forceOpen) {
    ShowOpen();
  } else {
    bool started = false;
    seconds = GeneralUtils::GetTimeUntilActivityStartsOrEnds(schedule.weekday, started, kOpenHour, kOpenMinute,
                                                             kCloseHour, kCloseMinute, now);
    if (started) {
      ShowOpen();
    } else {
      ShowClosed();
      if (goInactiveBg) goInactiveBg->SetActive(true);
    }
  }
  if (i2LocMazeName) i2LocMazeName->SetTerm(engine::Format("MazeName/Mission_Maze_{0}_{1}", groupId, subGroupId));
  if (btnMazeGroupItem) {
    // A null callback turns the header into a plain display that can't be pressed, which is how
    // InitPanel uses it.
    btnMazeGroupItem->interactable = static_cast<bool>(onClick);
    if (onClick) {
      btnMazeGroupItem->clicked.Add(this, [this, onClick] { onClick(dungeonGroupId, dungeonSubGroupId); });
    }
  }
}

void MissionMazeGroupItemController::ShowOpen() {
  openLook_ = true;
  if (i2LocCurrent) i2LocCurrent->SetTerm("Quest/Mission_Dungeon_Active");
  if (txtCurrent) txtCurrent->color = cActive;
  if (txtRemainTime) {
    txtRemainTime->color = cActive;
    txtRemainTime->SetText("00:00:00");
  }
  if (canvasGroup) canvasGroup->interactable = true;
  if (goInactiveBg) goInactiveBg->SetActive(false);
}

// Shared by the locked and the out-of-window case. The caller then turns on the node that tells
// them apart, goLocked or goInactiveBg.
void MissionMazeGroupItemController::ShowClosed() {
  openLook_ = false;
  if (i2LocCurrent) i2LocCurrent->SetTerm("Quest/Mission_Dungeon_Closed");
  if (txtCurrent) txtCurrent->color = cClosed;
  if (txtRemainTime) {
    txtRemainTime->color = cClosed;
    txtRemainTime->SetText("00:00:00");
  }
  if (canvasGroup) canvasGroup->interactable = false;
}

// ---- Page ---------------------------------------------------------------------------------------------------

engine::Task<void> Mission_Maze_Stage_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so a wrong argument leads to the lobby.
  const auto* data = std::any_cast<Mission_Maze_Stage_View_V2_Data>(&obj);
  if (!data) {
    engine::Log::Info("Maze Data cant be null.");
    ViewController::Show(ViewIdentifier::Lobby_View_V3, {}, true, true);
    co_return;
  }
  mission_Maze_Stage_View_V2_Data = *data;
  co_await InitPanel(*data);
}

// The order matters: the header is awaited first, so rows and button handlers come after its
// picture has loaded. The first row can be selected only once the rows exist and are filled.
engine::Task<void> Mission_Maze_Stage_View_V2::InitPanel(Mission_Maze_Stage_View_V2_Data data) {
  if (resinController) resinController->InitController();
  auto* index = QvGameDataManager::Instance();
  std::shared_ptr<QvGameDataManager::MazeSubGroup> wing;
  if (index) {
    auto group = index->mazeDict.find(data.dungeonGroupId);
    if (group != index->mazeDict.end()) {
      auto sub = group->second->mazeSubGroupDict.find(data.dungeonSubGroupId);
      if (sub != group->second->mazeSubGroupDict.end()) wing = sub->second;
    }
  }
  if (missionMazeGroupItemController) {
    // Schedules are keyed by the wing's id alone, without the group. A wing that has no schedule
    // leaves the header as authored.
    const auto& schedules = GameState::CurrentPool().StaticMazeSchedules();
    auto schedule = schedules.find(data.dungeonSubGroupId);
    if (schedule != schedules.end()) {
      co_await missionMazeGroupItemController->InitItem(data.dungeonGroupId, data.dungeonSubGroupId, schedule->second,
                                                        nullptr);
    }
  }
  auto shape = engine::Template::Find(mazeStageItemTemplate);
  if (wing && shape && stageContent) {
    // Every difficulty of a floor gets its own row: 3 floors with 2 difficulties each make 6 rows.
    // Nodes without level data make none.
    for (const auto& [stage, nodes] : wing->stageDict) {
      for (const auto& node : nodes) {
        if (!node || !node->dungeonData) continue;
        engine::Node* made = shape->Instantiate(stageContent.Get());
        auto* row = made ? made->GetComponent<MissionMazeStageItemController>() : nullptr;
        if (!row) continue;
        made->SetActive(true);
        const auto& level = *node->dungeonData;
        // The row receives the level's keys, not the level, and InitStage finds it again in the
        // index. It takes the first node with that stage and difficulty, so the pair should be
        // unique within a wing.
        row->InitStage(level.dungeonGroupId, level.dungeonSupGroupId, level.stage, level.difficulty,
                       [this](MissionMazeStageItemController* clicked) { OnStageClick(clicked); });
        missionMazeStageItemControllers.emplace_back(row);
      }
    }
  }
  if (!missionMazeStageItemControllers.empty()) {
    currentStage = missionMazeStageItemControllers.front();
    currentStage->SetSelected(true);
    // The task isn't awaited, so the buttons below are wired without waiting for the currency
    // icon.
    if (currentStage->dungeonStaticData) (void)UpdateDeployInfo(currentStage->dungeonStaticData);
  }
  // The deploy and raid handlers read currentStage when pressed, so they're added once and need no
  // update when the selection changes.
  if (btnDeploy) btnDeploy->clicked.Add(this, [this] { (void)Deploy(); });
  if (btnRaid) {
    btnRaid->clicked.Add(this, [this] {
      if (currentStage && currentStage->dungeonStaticData) {
        DungeonUtils::RaidDungeon(currentStage->dungeonStaticData.get());
      }
    });
  }
}

engine::Task<void> Mission_Maze_Stage_View_V2::Deploy() {
  if (!currentStage || !currentStage->dungeonStaticData) co_return;
  co_await ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, currentStage->dungeonStaticData, false,
                                          true, true);
}

// The old row is compared before currentStage is replaced, otherwise its highlight could no longer
// be removed. Clicking the selected row again skips the deselect and just refreshes it. A null row
// clears the selection, after which deploy and raid do nothing.
void Mission_Maze_Stage_View_V2::OnStageClick(MissionMazeStageItemController* row) {
  if (currentStage && currentStage.Get() != row) currentStage->SetSelected(false);
  currentStage = row;
  if (row) {
    row->SetSelected(true);
    if (row->dungeonStaticData) (void)UpdateDeployInfo(row->dungeonStaticData);
  }
}

engine::Task<void> Mission_Maze_Stage_View_V2::UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon) {
  if (!cgRaid) co_return;
  // Raiding needs both the level's canRaid flag and an earlier completion by this player. A level
  // with canRaid true that was never finished gets a dimmed button at alpha 0.5 that takes no
  // input.
  if (dungeon->canRaid && GameState::CurrentPlayer().DungeonCompleteds().contains(dungeon->dungeonId)) {
    cgRaid->interactable = true;
    cgRaid->alpha = 1;
    engine::Ref<Mission_Maze_Stage_View_V2> self(this);
    if (AssetManager* assets = AssetManager::Instance()) {
      auto icon = co_await assets->GetIconByItemType(dungeon->raidCurrencyId, PC::ItemType::Currency);
      // The page may have been closed while the icon loaded, so nothing after this point may touch
      // members unless self still holds.
      if (!self) co_return;
      if (imgResin) imgResin->SetSprite(icon.value_or(engine::Sprite{}));
    }
    if (txtRaidCost) txtRaidCost->SetText(engine::Format("{0}", dungeon->raidCost));
  } else {
    cgRaid->interactable = false;
    cgRaid->alpha = 0.5f;
  }
}

void Mission_Maze_Stage_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(ViewIdentifier::Mission_Maze_Stage_View_V2, {}, true, true, true);
}

// This page closes itself first, then the base class carries out the usual home action.
void Mission_Maze_Stage_View_V2::HomeButtonOnClick() {
  ViewController::CloseStaticView(ViewIdentifier::Mission_Maze_Stage_View_V2, {}, true, true, true);
  AnimationView::HomeButtonOnClick();
}

// These pair with the DESCRIBE lists in the header. Members set at run time, such as currentStage
// and dungeonStaticData, are not in those lists.
DEFINE_DESCRIPTION(MissionMazeStageItemController)
DEFINE_DESCRIPTION(MissionMazeGroupItemController)
DEFINE_DESCRIPTION(Mission_Maze_Stage_View_V2)
