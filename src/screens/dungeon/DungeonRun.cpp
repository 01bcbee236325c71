/*
 * Runs the ladder page from building its list to following wins and resets. SetupAsync passes the
 * group id to InitPanel, which turns the player's history into shared cell records, stores them in
 * dungeonRunStageData and hands them to the scroll view. The view's callbacks then move
 * currentSelectIndex, which decides the stage details shown and what deploy starts. Keys run
 * against the climb: key 0 is the last stage and the highest key the first, so moving up means
 * subtracting one. Wins and resets change the records first and call ShowList afterwards to pass
 * them to the view.
 */
#include "screens/dungeon/DungeonRun.h"

#include <algorithm>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/dungeon/DungeonRunStageInfo.h"
#include "screens/dungeon/StageEntry.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::StaticData::DungeonStaticData;

namespace {
constexpr int64_t kDay = 24 * 3600;

std::string Text(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

void CloseLadder() {
  ViewController::CloseStaticView(ViewIdentifier::DungeonRun_View_V2, {}, true, true, true);
}

// The first run group the player has a record of.
ViewData SampleGroup() {
  const auto& histories = GameState::CurrentPlayer().DungeonRunHistories();
  // A player without any history gets a fixed group id instead.
  if (histories.empty()) return std::string("D700001");
  return std::string(histories.begin()->first);
}
VIEW_SAMPLE(DungeonRun_View_V2, ViewIdentifier::DungeonRun_View_V2, SampleGroup)
}  // namespace

// ---- Stage cell ---------------------------------------------------------------------------------------------

void DungeonRunStageCell::Initialize() {
  SetVisible(true);
  if (!btnCell) return;
  // The handler looks up the index and the record when clicked, not when it is attached, because a
  // recycled cell is given other stages by UpdateContent. The click goes both to the list's
  // context and to the record's own callback, which InitPanel ties to the controller.
  btnCell->clicked.Add(this, [this] {
    ViewServices::Main().Play(UiSound::ClickItem);
    const int index = Index();
    auto& context = Context<CellScrollContext>();
    if (context.OnCellClicked) context.OnCellClicked(index);
    if (dungeonRunStageCellData && dungeonRunStageCellData->OnCellClicked)
      dungeonRunStageCellData->OnCellClicked(index);
  });
}

void DungeonRunStageCell::UpdateContent(int index) {
  const ScrollCellData& item = Item<ScrollCellData>();
  // The payload is the first element of the item and must be a DungeonRunCellRecord. With an
  // empty, foreign or null payload the cell returns early and keeps its former content.
  if (item.obj().empty()) return;
  const auto* record = std::any_cast<DungeonRunCellRecord>(&item.obj().front());
  if (!record || !*record) return;
  dungeonRunStageCellData = *record;
  dungeonRunController = (*record)->dungeonRunController;
  const DungeonRunStageCellData& data = **record;
  const auto* stage = data.Stage();
  if (!stage || !data.dungeonStaticData) return;
  if (txtMissionName) txtMissionName->SetText(engine::Format(Text("DungeonRun/StageCell_Stage_Text"), stage->stage));
  if (txtScore) {
    // Locked is tested before clear, so a locked stage never shows a score, even if its record
    // says it was cleared.
    if (data.locked) {
      txtScore->SetText(Text("DungeonRun/StageCell_Locked_Text"));
    } else if (stage->clear) {
      txtScore->SetText(engine::Format(Text("DungeonRun/StageCell_Score_Text"), stage->currentScore));
    } else {
      txtScore->SetText(Text("DungeonRun/StageCell_NoRecord_Text"));
    }
  }
  if (imgCharIcon) {
    const auto* first = DungeonRunController::FirstEnemy(*data.dungeonStaticData);
    // The two branches differ in value category, so this yields a temporary copy of the map, kept
    // alive by the const reference. The find and both end() calls below must therefore use this
    // same object and not the controller's dictionary.
    const auto& icons =
        dungeonRunController ? dungeonRunController->charHeadIconDict : std::map<std::string, engine::Sprite>{};
    auto icon = first ? icons.find(DungeonRunController::EnemyCharacter(*first)) : icons.end();
    if (icon != icons.end()) imgCharIcon->SetSprite(icon->second);
  }
  // The first-clear rewards; a stage without such a group shows empty slots, one without a completion
  // record shows them unclaimed.
  const DungeonStaticData::DungeonReward* firstClear = nullptr;
  for (const auto& group : data.dungeonStaticData->dungeonReward) {
    if (group.type == PC::DungeonRewardType::OneTime && group.star == 0) {
      firstClear = &group;
      break;
    }
  }
  const bool claimed = stage->dungeonCompleted && stage->dungeonCompleted->normalOneTimeRewarded;
  // At most three slots are filled. With two rewards and three slots, the third takes the empty
  // branch.
  for (size_t k = 0; k < 3 && k < rewardItemControllers.size(); ++k) {
    RewardItemController* slot = rewardItemControllers[k].Get();
    if (!slot) continue;
    if (firstClear && k < firstClear->reward.size()) {
      const auto& line = firstClear->reward[k];
      slot->InitRewardItem(claimed, line.itemId, line.itemType, line.amount,
                           GeneralUtils::GetRarity(line.itemId, line.itemType));
    } else {
      slot->InitEmptyRewardItem(false, true, true);
    }
  }
}

void DungeonRunStageCell::UpdatePosition(float position) {
  if (!animator) return;
  // The scroll position is used as the time within the "Scroll" animation, and the zero speed
  // below holds it there. The cell's pose thus follows the list's movement and not the clock.
  if (animator->IsActiveAndEnabled()) animator->Play("Scroll", -1, position);
  animator->speed = 0;
}

// ---- Header -------------------------------------------------------------------------------------------------

std::string DungeonRunInfoHolderController::RemainingTimeText(int64_t seconds) {
  // Past the end the run has no time left, rather than a negative one.
  seconds = std::max<int64_t>(seconds, 0);
  // For 100000 seconds this gives 1 day and 3 hours, and the text ends in "03" without minutes.
  // For 5400 seconds the days are 0, the hours 1 and the minutes 30, giving "01:30".
  const int64_t days = seconds / kDay;
  const int64_t hours = (seconds % kDay) / 3600;
  const int64_t minutes = (seconds % 3600) / 60;
  char text[32];
  if (days < 1) {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(hours), static_cast<long long>(minutes));
    return text;
  }
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(hours));
  return engine::Format(Text("DungeonRun/RemainingTime_Text"), days) + " " + text;
}

void DungeonRunInfoHolderController::InitController(
    const Ulmar::Korvex::StaticData::OpsScheduleStaticData::DungeonRunSchedule* schedule,
    const Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory& history, std::function<void()> onResetClick) {
  // A missing schedule or end date becomes 0, which UpdateRemainingTime shows as "--:--". It has
  // to be set before that call, which reads endDate.
  endDate = schedule && schedule->endDate ? *schedule->endDate : 0;
  UpdateRemainingTime();
  UpdatePersonalBestScore(history.personalBestScore);
  UpdateCurrentScore(history.currentScore);
  if (btnReset && onResetClick) btnReset->clicked.Add(this, [onResetClick] { onResetClick(); });
}

void DungeonRunInfoHolderController::UpdateRemainingTime() {
  if (!txtRemainingTime) return;
  const int64_t now = engine::WallClock::NowSeconds();
  if (endDate < 1) {
    txtRemainingTime->SetText("--:--");
    return;
  }
  // An end date already past gives a negative span, which is shown as "00:00"; the dashes are kept
  // for a run without an end date.
  txtRemainingTime->SetText(RemainingTimeText(endDate - now));
}

void DungeonRunInfoHolderController::UpdatePersonalBestScore(int personalBestScore) {
  if (!txtPersonalBestScore) return;
  // A best score of 0 or less counts as no completed run and gets its own text.
  txtPersonalBestScore->SetText(personalBestScore < 1
                                    ? Text("DungeonRun/PersonalBestScoreNotCompleted_Text")
                                    : engine::Format(Text("DungeonRun/PersonalBestScore_Text"), personalBestScore));
}

void DungeonRunInfoHolderController::UpdateCurrentScore(int currentScore) {
  if (txtCuurentScore) txtCuurentScore->SetText(engine::Format(Text("DungeonRun/CurrentRunScore_Text"), currentScore));
}

// ---- Ladder -------------------------------------------------------------------------------------------------

const DungeonStaticData::Enemy* DungeonRunController::FirstEnemy(const DungeonStaticData& stage) {
  // Only the first wave is looked at: if it is empty the result is null, even when later waves
  // have enemies. The pointer refers into the stage's record and is valid only as long as that
  // record is unchanged.
  if (stage.enemy.empty() || stage.enemy.front().enemies.empty()) return nullptr;
  return &stage.enemy.front().enemies.front();
}

std::string DungeonRunController::EnemyCharacter(const DungeonStaticData::Enemy& enemy) {
  // An override with stats replaces the enemy's own id. Icons, figures and the listing check all
  // ask here, so they agree on the character.
  return enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId;
}

DungeonRunCellRecord DungeonRunController::Cell(int key) const {
  // A missing key, an empty item and a payload of another type all give null, so callers may pass
  // a key such as -1 without checking it first. The result shares the stored record: a change made
  // through it is a change to the ladder's data.
  auto found = dungeonRunStageData.find(key);
  if (found == dungeonRunStageData.end() || found->second.obj().empty()) return nullptr;
  const auto* record = std::any_cast<DungeonRunCellRecord>(&found->second.obj().front());
  return record ? *record : nullptr;
}

void DungeonRunController::Awake() {
  // The subscription lasts from Awake to OnDestroy rather than following enable and disable, so
  // wins are received while the ladder is hidden.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
    winListener_ = backend->OnFinishDungeonRunSuccess.Add(
        this, [this](const Ulmar::Korvex::FinishDungeonRunResponse& response) { OnFinishDungeonRunSuccess(response); });
    subscribed_ = true;
  }
}

void DungeonRunController::OnDestroy() {
  if (!subscribed_) return;
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance())
    backend->OnFinishDungeonRunSuccess.Remove(winListener_);
}

void DungeonRunController::OnEnable() {
  if (!dungeonRunStageScrollView) return;
  // -1 means that no scroll is waiting. Then the present selection is restored and the time left
  // refreshed; before InitPanel has filled the data there is nothing to select.
  if (reopenScrollTo == -1) {
    if (dungeonRunStageData.empty()) return;
    dungeonRunStageScrollView->SelectCell(currentSelectIndex, true);
    if (infoHolderController) infoHolderController->UpdateRemainingTime();
    return;
  }
  dungeonRunStageScrollView->SelectCell(reopenScrollTo, true);
  // The target left by a first clear is used once; the next time the ladder is enabled it keeps
  // its selection again.
  reopenScrollTo = -1;
}

// A stage's first enemy's head icon, loaded once per character: the entry is made before the load starts, so
// a later stage with the same first enemy starts none.
engine::Task<void> DungeonRunController::PreloadHeadIcon(std::string characterId) {
  if (charHeadIconDict.contains(characterId)) co_return;
  charHeadIconDict[characterId] = engine::Sprite{};
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const std::optional<engine::Sprite> sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  // A load without a result leaves the empty sprite in place, and since the entry exists the
  // character is not tried again.
  if (sprite) charHeadIconDict[characterId] = *sprite;
}

bool DungeonRunController::IsListed(const DungeonStaticData& stage) const {
  const auto& pool = GameState::CurrentPool();
  // Every enemy of every wave must be a known character, not just the first one that the cell
  // shows. The first unknown id is logged and ends the check.
  for (const auto& wave : stage.enemy) {
    for (const auto& enemy : wave.enemies) {
      const std::string id = EnemyCharacter(enemy);
      if (!pool.StaticCharacters().contains(id)) {
        engine::Log::Info(id);
        return false;
      }
    }
  }
  for (const auto& group : stage.dungeonReward) {
    for (const auto& line : group.reward) {
      // Item, gear and mythos lines are looked up in their tables; a line of another type passes
      // unchecked.
      bool known = true;
      if (line.itemType == PC::ItemType::Item) known = pool.StaticInventories().contains(line.itemId);
      // A gear line names its gear with the type ("G0001_0"); a plain id passes unchanged.
      if (line.itemType == PC::ItemType::Gear)
        known = pool.StaticGears().contains(GearUtils::GetGearIdFromGearIdWithType(line.itemId));
      if (line.itemType == PC::ItemType::Mythos) known = pool.StaticMythoses().contains(line.itemId);
      if (!known) return false;
    }
  }
  return true;
}

engine::Task<bool> DungeonRunController::InitPanel(std::string groupId) {
  // The panel can be destroyed while this coroutine waits, so self is tested after the waits
  // before members are used again.
  engine::Ref<DungeonRunController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    (void)co_await assets->GetSpriteAtlas(assets->itemSpriteAtlasName);
    if (!self) co_return false;
  }
  if (btnDeploy) {
    btnDeploy->clicked.Add(this, [this] {
      (void)OnDeployClick();
      ViewServices::Main().Play(UiSound::ConfirmClick);
    });
  }
  if (btnReset) {
    btnReset->clicked.Add(this, [this] {
      (void)OnResetClick();
      ViewServices::Main().Play(UiSound::Click);
    });
  }
  if (btnCurrentStage) btnCurrentStage->clicked.Add(this, [this] { OnCurrentStageClick(); });
  if (tgAuto) {
    // The toggle takes the stored setting without notifying and before its listener is added, so
    // that showing the value does not write it back.
    if (MainGameManager* manager = MainGameManager::Instance())
      tgAuto->SetIsOnWithoutNotify(manager->dungeonRunAutoNextBattle());
    tgAuto->changed.Add(this, [this](bool on) { OnAuto(on); });
  }
  if (txtChapterName) {
    // Group "D700001" asks for "DungeonRun/DungeonRunTitle_GroupD700001_Text"; an empty result
    // falls back to the general title.
    std::string title = Text(engine::Format("DungeonRun/DungeonRunTitle_Group{0}_Text", groupId));
    txtChapterName->SetText(title.empty() ? Text("DungeonRun/DungeonRunTitle_Text") : title);
  }
  auto* found = GameState::CurrentPlayer().DungeonRunHistories().Find(groupId);
  if (!found || !*found) co_return false;
  // This shared copy keeps the run's history alive across the waits below and inside the cells,
  // even if the player state replaces its own.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory> history = *found;
  dungeonRunGroupId = groupId;

  // The listed stages, in record order; a stage naming a character or item the tables lack is left out.
  std::vector<DungeonRunCellRecord> listed;
  // The icon loads are gathered here and awaited after the loop, so they have finished before
  // ShowList hands the cells to the view.
  std::vector<engine::Task<void>> preloads;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  for (size_t i = 0; i < history->dungeonRunStages.size(); ++i) {
    const auto& stage = history->dungeonRunStages[i];
    auto record = stages.find(stage.dungeonId);
    if (record == stages.end()) continue;
    auto cell = std::make_shared<DungeonRunStageCellData>();
    cell->dungeonRunController = this;
    cell->dungeonStaticData = record->second;
    cell->history = history;
    // This is the position in the history, not among the listed stages: stages skipped below still
    // count, and Stage() indexes the history with it.
    cell->stageIndex = i;
    // With currentStage 2, stages 0 to 2 are open and those from 3 on are locked.
    cell->locked = static_cast<int>(i) > history->currentStage;
    cell->OnCellClicked = [this](int index) { OnCellClicked(index); };
    if (const auto* first = FirstEnemy(*record->second)) preloads.push_back(PreloadHeadIcon(EnemyCharacter(*first)));
    // Noted before the listing check, so a cleared stage that is left out of the list is
    // remembered as well.
    if (stage.clear) clearedDungeonIds.push_back(stage.dungeonId);
    if (!IsListed(*record->second)) continue;
    listed.push_back(cell);
  }
  for (auto& preload : preloads) co_await std::move(preload);
  if (!self) co_return false;
  if (listed.empty()) co_return false;
  // Keys follow the listed stages: the first stage has the highest key and sits at the bottom.
  const int count = static_cast<int>(listed.size());
  int start = 0;
  for (int at = 0; at < count; ++at) {
    // With four listed stages, the first gets key 3 and the last key 0. The last unlocked stage in
    // this loop sets the start: if the first two are open, start goes to 3 and then 2. If all are
    // locked it stays 0.
    dungeonRunStageData.insert_or_assign(count - 1 - at, ScrollCellData(std::any(listed[size_t(at)])));
    if (!listed[size_t(at)]->locked) start = count - 1 - at;
  }
  currentSelectIndex = currentStageIndex = start;
  ShowList();
  if (dungeonRunStageScrollView) {
    // The callback is assigned after this first selection, so OnCellSelect is not relied on for
    // it; the deploy button and the stage details are set directly below.
    dungeonRunStageScrollView->SelectCell(start);
    dungeonRunStageScrollView->OnSelectionChanged = [this](int index) { OnCellSelect(index); };
  }
  // The floor started on is deployable unless it is locked: with the open floors all left out, none is.
  if (btnDeploy) btnDeploy->interactable = Cell(start) && !Cell(start)->locked;
  UpdateStageInfoAndSpine();
  if (infoHolderController) {
    const auto& schedules = GameState::CurrentPool().StaticDungeonRunSchedules();
    auto schedule = schedules.find(groupId);
    infoHolderController->InitController(schedule != schedules.end() ? &schedule->second : nullptr, *history, [] {});
  }
  // No member is used after this wait, so self needs no further test.
  co_await engine::NextFrame();
  co_return true;
}

void DungeonRunController::ShowList() {
  // The map runs from the top key 0 (the last stage) down to the first stage: the list shows it in that order.
  std::vector<ScrollCellData> items;
  // The keys run from 0 to count - 1 without gaps and the map iterates in ascending order, so an
  // item's place in the list equals its key. The view's callbacks depend on this when they pass an
  // index on to Cell.
  for (const auto& [key, item] : dungeonRunStageData) items.push_back(item);
  if (dungeonRunStageScrollView) dungeonRunStageScrollView->UpdateData(std::move(items));
}

void DungeonRunController::Replace(int key) {
  // Wraps the same shared record in a new list item; an unknown key is ignored. The view receives
  // the change only with the next ShowList.
  if (DungeonRunCellRecord cell = Cell(key)) dungeonRunStageData.insert_or_assign(key, ScrollCellData(std::any(cell)));
}

void DungeonRunController::OnCellSelect(int index) {
  // A report of the index already selected marks the list as scrolling, which makes the click
  // handlers below return early. A report of a different index clears the mark.
  if (index == currentSelectIndex) {
    isScrolling = true;
    return;
  }
  currentSelectIndex = index;
  isScrolling = false;
  DungeonRunCellRecord cell = Cell(index);
  // Locked stages can be selected and looked at, but not deployed to.
  if (btnDeploy) btnDeploy->interactable = cell && !cell->locked;
  UpdateStageInfoAndSpine();
}

void DungeonRunController::OnCellClicked(int index) {
  if (isScrolling) return;
  // Only a click on the cell already selected deploys; on another cell this handler does nothing.
  if (index == currentSelectIndex) (void)OnDeployClick();
}

void DungeonRunController::OnCurrentStageClick() {
  if (isScrolling) return;
  if (dungeonRunStageScrollView) dungeonRunStageScrollView->SelectCell(currentStageIndex);
  isScrolling = true;
}

void DungeonRunController::OnAuto(bool isOn) {
  if (MainGameManager* manager = MainGameManager::Instance()) manager->dungeonRunAutoNextBattle(isOn);
}

void DungeonRunController::UpdateStageInfoAndSpine() {
  DungeonRunCellRecord cell = Cell(currentSelectIndex);
  // Without a record the details and figures keep what they showed.
  if (!cell || !cell->dungeonStaticData) return;
  std::map<int, std::string> positions;
  if (!cell->dungeonStaticData->enemy.empty()) {
    for (const auto& enemy : cell->dungeonStaticData->enemy.front().enemies) {
      // Only the first wave is shown. If two enemies share a position, the later one takes it.
      positions[enemy.position] = EnemyCharacter(enemy);
    }
  }
  if (enemySpineController) (void)enemySpineController->SetEnemySpine(positions);
  if (stageInfoController) stageInfoController->InitController(*cell->dungeonStaticData);
}

engine::Task<void> DungeonRunController::OnDeployClick() {
  // The button's state is tested again because OnCellClicked also comes here, and a tap on a
  // locked cell must not deploy.
  if (!btnDeploy || !btnDeploy->interactable) co_return;
  DungeonRunCellRecord cell = Cell(currentSelectIndex);
  if (!cell || !cell->dungeonStaticData) co_return;
  co_await StageEntry::DeployOrSayShort(cell->dungeonStaticData, true);
}

engine::Task<void> DungeonRunController::OnResetClick() {
  General_PopupView_V2::General_PopupView_V2_Data ask;
  ask.title = Text("DungeonRun/ResetRunTitle_Text");
  ask.message = Text("DungeonRun/ResetRunWarningTitle_Text");
  ask.confirm = Text("Menu/Confirm_Text");
  ask.cancel = Text("Menu/Cancel_Text");
  ask.onCancel = [] {};
  engine::Ref<DungeonRunController> self(this);
  const std::string group = dungeonRunGroupId;
  // The handler holds its own reference and a copy of the group id, because the popup may outlast
  // the panel. The backend reset is sent even if the panel is gone, and the ladder is reset at
  // once without waiting for the reply.
  ask.onConfirm = [self, group] {
    if (self) self->ResetDungeonRun();
    if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) (void)backend->ResetDungeonRunScore(group);
  };
  co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, std::move(ask));
}

void DungeonRunController::ResetDungeonRun() {
  if (infoHolderController) {
    infoHolderController->UpdateRemainingTime();
    infoHolderController->UpdateCurrentScore(0);
  }
  // With the list emptied, the next win of each stage counts as a first clear again and opens the
  // one above it.
  clearedDungeonIds.clear();
  const int count = StageCount();
  for (int key = 0; key < count; ++key) {
    DungeonRunCellRecord cell = Cell(key);
    if (!cell) continue;
    // Stage() gives the reply's record where a win has put one and the run's history otherwise, so
    // the reset reaches whichever the cell displays.
    if (auto* stage = cell->Stage()) {
      stage->clear = false;
      stage->currentScore = 0;
    }
    // Only the highest key, the first stage, stays open: with four stages key 3 is open and keys 0
    // to 2 are locked.
    cell->locked = key != count - 1;
    Replace(key);
  }
  ShowList();
  currentSelectIndex = currentStageIndex = count - 1;
  if (dungeonRunStageScrollView) dungeonRunStageScrollView->SelectCell(count - 1, true);
  // The first stage is selected without a report: deploy is opened here.
  if (btnDeploy) btnDeploy->interactable = true;
  UpdateStageInfoAndSpine();
}

void DungeonRunController::OnFinishDungeonRunSuccess(const Ulmar::Korvex::FinishDungeonRunResponse& response) {
  // Losses, and replies without an updated history, leave the ladder as it is.
  if (response.result != PC::DungeonResult::win || !response.updatedDungeonRunHistory) return;
  const auto& updated = *response.updatedDungeonRunHistory;
  // The cell of the stage that was won, whichever is current.
  int wonKey = -1;
  for (const auto& [key, item] : dungeonRunStageData) {
    DungeonRunCellRecord cell = Cell(key);
    const auto* stage = cell ? cell->Stage() : nullptr;
    if (stage && stage->dungeonId == response.dungeonId) wonKey = key;
  }
  // If the stage won is not in the list, wonKey is still -1 and Cell gives null, so this step is
  // skipped while the scores below are still updated.
  if (DungeonRunCellRecord cell = Cell(wonKey)) {
    for (const auto& stage : updated.dungeonRunStages) {
      // The cell gets its own copy of the reply's stage, which Stage() prefers from then on over
      // the history it was built with.
      if (stage.dungeonId == response.dungeonId)
        cell->replacedStage = std::make_shared<DungeonRunStageCellData::DungeonRunStage>(stage);
    }
    cell->locked = false;
    Replace(wonKey);
  }
  // This must be decided before the id is added further down, or every win would look like a
  // repeat.
  const bool firstClear =
      std::find(clearedDungeonIds.begin(), clearedDungeonIds.end(), response.dungeonId) == clearedDungeonIds.end();
  if (firstClear) {
    // One stage up is one key down: from key 3 the run moves to key 2. At key 0, the last stage,
    // it stays.
    currentStageIndex = std::max(currentStageIndex - 1, 0);
    currentSelectIndex = currentStageIndex;
    if (DungeonRunCellRecord next = Cell(currentStageIndex)) {
      next->locked = false;
      Replace(currentStageIndex);
    }
    // OnEnable scrolls here when the ladder is shown again.
    reopenScrollTo = currentStageIndex;
  } else {
    // A repeated win moves nothing, so OnEnable will restore the present selection.
    reopenScrollTo = -1;
  }
  // A stage counts as cleared once won, so that winning it again opens nothing further.
  if (firstClear) clearedDungeonIds.push_back(response.dungeonId);
  // Called after both Replace calls, so the won stage and the newly opened one reach the view
  // together.
  ShowList();
  if (infoHolderController) {
    infoHolderController->UpdatePersonalBestScore(updated.personalBestScore);
    infoHolderController->UpdateCurrentScore(updated.currentScore);
  }
  UpdateStageInfoAndSpine();
}

// ---- Page ---------------------------------------------------------------------------------------------------

engine::Task<void> DungeonRun_View_V2::SetupAsync(ViewData obj) {
  const auto* groupId = std::any_cast<std::string>(&obj);
  // The view needs a group id as a std::string and a wired controller; otherwise it closes at
  // once.
  if (!groupId || !dungeonRunController) {
    CloseLadder();
    co_return;
  }
  const bool built = co_await dungeonRunController->InitPanel(*groupId);
  // InitPanel also reports false when none of the group's stages can be listed, so an empty ladder
  // is never left open.
  if (!built) CloseLadder();
}

void DungeonRun_View_V2::BackButtonClick() {
  CloseLadder();
}

DEFINE_DESCRIPTION(DungeonRunStageCell)
DEFINE_DESCRIPTION(DungeonRunInfoHolderController)
DEFINE_DESCRIPTION(DungeonRunController)
DEFINE_DESCRIPTION(DungeonRun_View_V2)
