/*
 * Runs the gear maze panel, which has two pages: one to choose a maze type and one to choose a
 * level in it. Tapping a type twice leads through EnterSelectLevel to EnableDungeonLevelView,
 * which builds the level records, fills the carousel and plays the opening. Each record carries
 * callbacks into the panel: the cell at the centre reports its stage through OnCellSelect, which
 * updates the costs and buttons, and the enter button runs CellClickAction, which opens team
 * deployment. The carousel, the cells and itemDiffDict share the records, so a lock changed after
 * a finished dungeon reaches them all.
 */
#include "screens/missions/MissionMaze.h"

#include <algorithm>
#include <cmath>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/dungeon/DifficultyFilter.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/LevelCells.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"
#include "views/widgets/Toggles.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
constexpr float kOpenSeconds = 0.4f;

// The tolerance is relative, about 0.0000005 around the centre, and absorbs float rounding only:
// 0.5000002 passes, 0.51 does not. A cell still gliding past therefore rarely counts as centred.
bool AtCentre(float position) {
  return std::abs(position - 0.5f) <= 0.000001f * std::max(std::abs(position), 0.5f);
}

std::string StageTerm(const std::string& dungeonId) {
  return "ExploreStageTitle/" + dungeonId;
}

int GearCount() {
  return static_cast<int>(GameState::CurrentPlayer().Gears().size());
}

void ShowGearLimitMessage() {
  RulesClient::Current().ShowShortMessage(LocalizationUtils::GetLocaleByTerm("Menu/ItemLimitReach_Text"));
}
}  // namespace

// ---- Type button --------------------------------------------------------------------------------------------

void MissionMazeTypeCell::MissionMazeTypeCellSetup(std::function<void(int)> onClick) {
  if (!cellButton) cellButton = GetNode()->GetComponent<engine::ui::Button>();
  if (cellButton) {
    cellButton->clicked.Add(this, [this, onClick] {
      ViewServices::Main().Play(UiSound::ClickItem);
      if (onClick) onClick(static_cast<int>(gearType));
    });
  }
  if (selectedFrame) selectedFrame->SetActive(false);
  for (auto& bar : {topSelected, bottomSelected}) {
    // Zero width but full height and depth, so Select can grow the bars sideways.
    if (bar) bar->localScale = {0, 1, 1};
  }
}

void MissionMazeTypeCell::Select() {
  if (selectedFrame) selectedFrame->SetActive(true);
  if (topSelected) {
    // The tween holds its own reference to the bar and tests it at each step, as the node may go
    // before the tween ends.
    engine::Ref<engine::Node> bar = topSelected;
    selectTween_t = engine::Tweens::To(bar.Get(), bar->localScale.x, 1.0f, 0.1f, [bar](float x) {
      if (bar) bar->localScale.x = x;
    });
    selectTween_t->SetEase(engine::Ease::Linear);
  }
  if (bottomSelected) {
    selectTween_b = engine::Tweens::Scale(bottomSelected.Get(), {1, 1, 1}, 0.1f);
    selectTween_b->SetEase(engine::Ease::Linear);
  }
}

// Puts the cell back to its unselected look at once, without a tween.
void MissionMazeTypeCell::Deselect() {
  for (auto* tween : {&selectTween_t, &selectTween_b}) {
    // A running tween has to stop before the bars are reset, or it would go on widening them on a
    // deselected cell.
    if (*tween && !(*tween)->IsComplete()) (*tween)->Kill();
    tween->reset();
  }
  if (selectedFrame) selectedFrame->SetActive(false);
  for (auto& bar : {topSelected, bottomSelected}) {
    if (bar) bar->localScale = {0, 1, 1};
  }
}

// The frame itself is the state: a cell without one never counts as selected. ActiveSelf ignores
// the parents, so hiding the page does not change the answer.
bool MissionMazeTypeCell::IsSelected() const {
  return selectedFrame && selectedFrame->ActiveSelf();
}

// ---- Level cell ---------------------------------------------------------------------------------------------

void MissionMazeLevelCell::Initialize() {
  SetVisible(true);
  ReportPresses(this, btn.Get());
  if (RewardButton) {
    RewardButton->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::ClickItem);
      ViewServices::Main().Play(UiSound::Click);
      // The record is read at the time of the click, so a reused cell opens the intel of the stage
      // it shows then, and one not yet filled does nothing.
      if (!mdScrollCellData) return;
      (void)ViewController::ShowPopupView(
          ViewIdentifier::StageIntel_PopupView_V2,
          StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{mdScrollCellData->dungeonID});
    });
  }
}

void MissionMazeLevelCell::UpdateContent(int) {
  MazeLevelRecord record = MissionMazeController::RecordOf(Item<ScrollCellData>());
  if (!record) return;
  // Records are compared by pointer. The same record skips the costly fill, while a rebuilt list
  // has new records and refills the cell even for the same stage.
  if (record != mdScrollCellData) {
    mdScrollCellData = record;
    Fill();
  }
  // Every update follows the record's lock: a level unlocked since the last fill loses its mark.
  if (LockImg) LockImg->SetActive(record->isLock);
  if (txtRecommendLv) txtRecommendLv->color = record->isLock ? cLocked : cUnLocked;
}

// Writes the texts, lock and reward icons of a newly assigned record. A stage the static data
// lacks leaves a null dungeonStaticData, which OnDungeonLevelCellSelect ignores when the cell is
// centred.
void MissionMazeLevelCell::Fill() {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(mdScrollCellData->dungeonID);
  if (found == stages.end()) {
    dungeonStaticData = nullptr;
    return;
  }
  dungeonStaticData = found->second;
  const bool locked = mdScrollCellData->isLock;
  if (levelName) levelName->SetText(LocalizationUtils::GetLocaleByTerm(StageTerm(mdScrollCellData->dungeonID)));
  if (txtRecommendLv) {
    txtRecommendLv->SetText(std::to_string(dungeonStaticData->recommendedLv));
    txtRecommendLv->color = locked ? cLocked : cUnLocked;
  }
  if (LockImg) LockImg->SetActive(locked);
  // All icons are emptied first, because a reused cell may have shown more gears than this stage
  // gives.
  for (auto& icon : RewardItemIcon) {
    if (icon) icon->InitEmptyRewardItem(false, true, true);
  }
  // The slot advances only for a gear that was shown, so the icons fill without gaps. For a
  // currency line followed by gears A and B, A takes slot 0 and B slot 1. An empty item id ends
  // the list.
  size_t slot = 0;
  for (const auto& line : mdScrollCellData->rewards) {
    if (slot >= RewardItemIcon.size()) break;
    if (line.itemId.empty()) break;
    if (line.itemType != PC::ItemType::Gear) continue;
    auto& icon = RewardItemIcon[slot];
    if (!icon) break;
    // The icon's rarity is the gear's first; a gear the table lacks ends the fill here.
    const auto& gears = GameState::CurrentPool().StaticGears();
    // The reward line's id includes the gear type, while the gear table is keyed by the plain gear
    // id, so it is converted for the lookup.
    auto gear = gears.find(GearUtils::GetGearIdFromGearIdWithType(line.itemId));
    if (gear == gears.end() || gear->second->rarity.empty()) return;
    icon->InitRewardItem(0, 0, line.itemId, PC::ItemType::Gear, gear->second->rarity.front(), -1);
    icon->SetAmoung(static_cast<int32_t>(line.amount));
    ++slot;
  }
}

// The cell's look follows its place along the list: the "Scroll" state held at that time.
void MissionMazeLevelCell::UpdatePosition(float position) {
  currentPosition = 1 - position;
  if (animator && animator->IsActiveAndEnabled()) animator->Play("Scroll", -1, position);
  if (animator) animator->speed = 0;
  // The centre is how a level gets selected. This can report the same cell repeatedly; the panel
  // drops repeats by comparing the stage.
  if (AtCentre(position) && mdScrollCellData && mdScrollCellData->OnCellSelect) {
    mdScrollCellData->OnCellSelect(dungeonStaticData, mdScrollCellData->cellIndex);
  }
}

// ---- Panel --------------------------------------------------------------------------------------------------

MazeLevelRecord MissionMazeController::RecordOf(const ScrollCellData& item) {
  if (item.obj().empty()) return nullptr;
  // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
  // item is treated like an empty one.
  if (const auto* record = std::any_cast<MazeLevelRecord>(&item.obj().front())) return *record;
  return nullptr;
}

void MissionMazeController::OnEnable() {
  // Subscribes once and stays subscribed while the panel is disabled, so locks follow dungeons
  // finished meanwhile. If the backend was not there yet, the next enable tries again.
  if (!subscribed_) {
    if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
      finishListener_ = backend->OnFinishDungeonSuccess.Add(
          this, [this](const std::string& id, const Ulmar::Korvex::FinishDungeonResponse& response) {
            OnFinishDungeonSuccess_MD(id, response);
          });
      subscribed_ = true;
    }
  }
  // Returns the carousel to the level that was last centred; -1 means there is none.
  if (curDungeonLevelSelect != -1 && dungeonLevelScrollView) dungeonLevelScrollView->SelectCell(curDungeonLevelSelect);
  MarkDifficulty();
}

void MissionMazeController::OnDestroy() {
  if (!subscribed_) return;
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance())
    backend->OnFinishDungeonSuccess.Remove(finishListener_);
}

engine::Task<void> MissionMazeController::InitPanel(engine::Ref<Mission_View_V2> hub) {
  missionView = hub;
  _missionPanelAnimationDelegate = std::make_unique<DefaultMissionPanelDelegate>(GetNode());
  for (auto& cell : mazeTypeBtn) {
    if (cell) cell->MissionMazeTypeCellSetup([this](int type) { (void)OnMazeDungeonBtnClick(type); });
  }
  if (RaidBtn) {
    SetClick(*RaidBtn, this, [this] { OnClickRaid(); });
  }
  if (enterButton) {
    enterButton->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::ConfirmClick);
      EnterSelectLevel();
    });
  }
  if (levelEnter) levelEnter->clicked.Add(this, [this] { OnLevelEnterClick(); });
  for (size_t i = 0; i < dungeonTypeToggle.size(); ++i) {
    if (!dungeonTypeToggle[i]) continue;
    // A toggle's place in the list is its maze type, so the order set in the scene matters.
    const int type = static_cast<int>(i);
    dungeonTypeToggle[i]->changed.Add(this, [this, type](bool on) {
      // The event also fires for the toggle being switched off, which must not load anything.
      if (!on) return;
      ViewServices::Main().Play(UiSound::Click);
      // The tab of the maze already loaded keeps the centred level: enter and raid go on working.
      if (type == curDungeonTag) return;
      // Forgets the old maze's stage, so enter has nothing to deploy until a level of the new maze
      // is centred.
      curSelectDungeon = nullptr;
      (void)EnableDungeonLevelView(type);
    });
  }
  if (MazeDungeonView) MazeDungeonView->SetActive(true);
  // The panel starts on the type page; BackToDungeonSelect restores this same arrangement.
  if (MazeDungeonLevelView) MazeDungeonLevelView->SetActive(false);
  (void)OnMazeDungeonBtnClick(0);
  GetNode()->SetActive(false);
  co_return;
}

engine::Task<void> MissionMazeController::ShowPanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->ShowPanel();
}

engine::Task<void> MissionMazeController::HidePanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->HidePanel();
}

// The first tap on a type selects it and shows its pictures, a tap on the selected type enters it.
engine::Task<void> MissionMazeController::OnMazeDungeonBtnClick(int mazeType) {
  if (mazeType == curDungeonSelect) {
    EnterSelectLevel();
    co_return;
  }
  engine::Ref<MissionMazeController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const auto side = co_await assets->GetMazeItemSide(kMazeGroupId, std::to_string(mazeType));
    // The panel may have been destroyed during the load, so no member is touched before this test.
    if (!self) co_return;
    for (auto& image : {leftDungeonImgL, leftDungeonImgR}) {
      // A picture that fails to load is replaced with an empty sprite, so the previous type's art
      // does not stay.
      if (image) image->SetSprite(side.value_or(engine::Sprite{}));
    }
  }
  // Set only after the pictures have arrived, so a second tap enters only a type that already
  // shows as selected.
  curDungeonSelect = mazeType;
  for (size_t i = 0; i < mazeTypeBtn.size(); ++i) {
    if (!mazeTypeBtn[i]) continue;
    // Compares by place in the list, while each button sends its gearType. The buttons must
    // therefore be listed in gearType order, or another one would light up.
    if (static_cast<int>(i) == mazeType) {
      mazeTypeBtn[i]->Select();
    } else {
      mazeTypeBtn[i]->Deselect();
    }
  }
}

// -1 means no type is chosen and nothing happens. The choice is cleared after entering, so on
// return the player selects a type again before entering.
void MissionMazeController::EnterSelectLevel() {
  if (curDungeonSelect == -1) return;
  (void)EnableDungeonLevelView(curDungeonSelect);
  for (auto& cell : mazeTypeBtn) {
    if (cell) cell->Deselect();
  }
  curDungeonSelect = -1;
}

void MissionMazeController::SetupItemDiffDict(int mazeType) {
  // Cleared before the lookups, so a missing group or sub group leaves an empty dictionary and not
  // the previous maze's levels.
  itemDiffDict.clear();
  auto* data = QvGameDataManager::Instance();
  if (!data) return;
  auto group = data->mazeDict.find(kMazeGroupId);
  if (group == data->mazeDict.end()) return;
  // Maze types count from 0 but sub group keys from 1: type 0 reads sub group "1".
  auto sub = group->second->mazeSubGroupDict.find(std::to_string(mazeType + 1));
  if (sub == group->second->mazeSubGroupDict.end()) return;
  const int stageCount = static_cast<int>(sub->second->stageDict.size());
  for (const auto& [stage, nodes] : sub->second->stageDict) {
    for (const auto& node : nodes) {
      const DungeonStaticData& level = *node->dungeonData;
      // Levels without a difficulty are filed under "0", the key ListOf falls back to.
      const std::string key = level.difficulty.empty() ? "0" : level.difficulty;
      if (!itemDiffDict.contains(key)) itemDiffDict.insert_or_assign(key, std::vector<ScrollCellData>{});
      std::vector<ScrollCellData>& list = *itemDiffDict.Find(key);
      auto record = std::make_shared<MazeDungeonLevelScrollCellData>();
      record->dungeonID = level.dungeonId;
      // Counts down because ListOf reverses the list. With three stages the levels get 2, 1, 0 in
      // dictionary order, and after the reversal 0, 1, 2, equal to their places in the carousel.
      // This relies on the difficulty having one level for each stage of the sub group.
      record->cellIndex = stageCount - 1 - static_cast<int>(list.size());
      record->isLock = !DungeonUtils::CheckIsStageUnlocked(level.dungeonId);
      // Both callbacks hold the bare panel pointer, so a record must not be called after the panel
      // is gone.
      record->CellClickAction = [this] { (void)OnDungeonLevelCellClick(); };
      record->OnCellSelect = [this](std::shared_ptr<DungeonStaticData> dungeon, int index) {
        OnDungeonLevelCellSelect(std::move(dungeon), index);
      };
      for (const auto& group : level.dungeonReward) {
        // Only the repeatable rewards are listed on the cell, since other groups are not earned on
        // every run.
        if (group.type != PC::DungeonRewardType::Repeatable) continue;
        record->rewards.insert(record->rewards.end(), group.reward.begin(), group.reward.end());
      }
      list.emplace_back(std::any(record));
    }
  }
}

// Returns the levels of a difficulty in carousel order, last level first. An unknown difficulty
// falls back to "0", and if that is missing too the list is empty.
std::vector<ScrollCellData> MissionMazeController::ListOf(const std::string& diff) const {
  const std::vector<ScrollCellData>* list = nullptr;
  if (auto found = itemDiffDict.find(diff); found != itemDiffDict.end()) {
    list = &found->second;
  } else if (auto first = itemDiffDict.find("0"); first != itemDiffDict.end()) {
    list = &first->second;
  }
  if (!list) return {};
  // The items are copies, but the records inside them are shared pointers, so a later lock change
  // shows here as well.
  std::vector<ScrollCellData> reversed(list->rbegin(), list->rend());
  return reversed;
}

void MissionMazeController::SetupDifficultyFilter() {
  if (!difficultyFilterController) return;
  // With a single difficulty there is nothing to choose, so the filter is hidden.
  if (itemDiffDict.size() == 1) {
    difficultyFilterController->GetNode()->SetActive(false);
    return;
  }
  std::vector<std::string> keys;
  for (const auto& [key, list] : itemDiffDict) keys.push_back(key);
  // Reversed like the levels themselves, so the last difficulty comes first.
  std::reverse(keys.begin(), keys.end());
  difficultyFilterController->InitController(keys, [this](std::string diff) { OnDifficultyClick(diff); });
  difficultyFilterController->GetNode()->SetActive(true);
}

void MissionMazeController::OnDifficultyClick(const std::string& diff) {
  if (difficultyFilterController) {
    // The old mark is found through curDifficulty, so it must be cleared before that changes.
    // Clearing before setting also keeps the mark when the current difficulty is clicked again.
    if (auto* old = difficultyFilterController->GetItemController(curDifficulty)) old->SetSelected(false);
    if (auto* chosen = difficultyFilterController->GetItemController(diff)) chosen->SetSelected(true);
  }
  curDifficulty = diff;
  curDiffItems = ListOf(diff);
  if (dungeonLevelScrollView) dungeonLevelScrollView->UpdateData(curDiffItems);
}

// SetupDifficultyFilter passes the keys but marks none of them, so the mark is set here, on enable
// and when the level page opens. A maze without the current difficulty gets no mark.
void MissionMazeController::MarkDifficulty() {
  if (!difficultyFilterController) return;
  if (auto* item = difficultyFilterController->GetItemController(curDifficulty)) item->SetSelected(true);
}

// Loads a maze into the level page, from the type page or from a tab of the level page itself. The
// opening is played only when the page was not yet showing.
engine::Task<void> MissionMazeController::EnableDungeonLevelView(int mazeType) {
  if (curDungeonTag == mazeType) co_return;
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  // Set before the first wait, so a second request for the same maze returns at once.
  curDungeonTag = mazeType;
  SetupItemDiffDict(mazeType);
  SetupDifficultyFilter();
  for (auto& toggle : dungeonTypeToggle) {
    if (!toggle) continue;
    // Switched without notifying, as the handlers from InitPanel would call this method again. The
    // look is therefore updated by hand.
    toggle->SetIsOnWithoutNotify(false);
    toggle->UpdateToggleUI(false);
  }
  if (mazeType < static_cast<int>(dungeonTypeToggle.size()) && dungeonTypeToggle[size_t(mazeType)]) {
    dungeonTypeToggle[size_t(mazeType)]->SetIsOnWithoutNotify(true);
    dungeonTypeToggle[size_t(mazeType)]->UpdateToggleUI(true);
  }
  // The difficulty chosen earlier carries over to the new maze, with the fallback of ListOf where
  // it does not exist.
  curDiffItems = ListOf(curDifficulty);
  if (dungeonLevelScrollView) {
    dungeonLevelScrollView->UpdateData(curDiffItems);
    if (!curDiffItems.empty()) {
      // The list is reversed, so its last cell is the maze's first level: index 2 of three.
      dungeonLevelScrollView->SelectCell(std::max(static_cast<int>(curDiffItems.size()) - 1, 0), true);
    }
  }
  if (curDiffItems.empty()) {
    // No level at this difficulty nor at the first: an empty carousel with nothing to enter or raid.
    curSelectDungeon = nullptr;
    // Without this the index would still point at a level of the previous maze.
    curDungeonLevelSelect = -1;
    if (goLevelEnterCost) goLevelEnterCost->SetActive(false);
    if (RaidBtn) RaidBtn->interactable = false;
  }
  // While a maze is open, back returns to the type page.
  if (missionView) missionView->OverrideBackButton([this] { BackToDungeonSelect(); });
  if (i2LocDungeonLevelName) {
    // The term counts from 1 like the sub group, so type 0 ends in "_1"; the background below is
    // requested with the type as it is.
    i2LocDungeonLevelName->SetTerm(engine::Format("MazeName/Mission_Maze_{0}_{1}", kMazeGroupId, mazeType + 1));
  }
  if (txtEpisodeDesc)
    txtEpisodeDesc->SetText(LocalizationUtils::GetMazeGearTypeDesc(static_cast<PC::GearType>(mazeType)));
  if (imgGearAcquistion && mazeType < static_cast<int>(imgGearTypeIcons.size())) {
    imgGearAcquistion->sprite = imgGearTypeIcons[size_t(mazeType)];
  }
  engine::Ref<MissionMazeController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    auto background = co_await assets->GetMazeItemBackground(kMazeGroupId, std::to_string(mazeType));
    if (!self) co_return;
    if (levelBg) levelBg->SetSprite(background.value_or(engine::Sprite{}));
  }
  if (levelBottomBar) levelBottomBar->SetActive(true);
  if (loading) loading->Dismiss();
  // A change of tab ends here: its data is refreshed and the page is already open.
  if (!MazeDungeonLevelView || MazeDungeonLevelView->ActiveSelf()) co_return;

  MazeDungeonLevelView->SetActive(true);
  if (missionView) missionView->HideBottomBar();
  engine::Node* background = levelBg ? levelBg->GetNode() : nullptr;
  engine::ui::CanvasGroup* group = MazeDungeonLevelCanvasGroup.Get();
  // Starting pose of the opening: background enlarged to 1.6, content transparent and 100 units
  // low. The tweens below bring all of it to rest together.
  if (background) background->localScale = {1.6f, 1.6f, 1.6f};
  if (group) {
    group->alpha = 0;
    group->GetNode()->localPosition = {0, -100, 0};
  }
  MarkDifficulty();
  engine::Ref<engine::ui::Image> bg = levelBg;
  engine::Ref<engine::ui::CanvasGroup> fade = MazeDungeonLevelCanvasGroup;
  // Kept in a member so that BackToDungeonSelect can stop an opening still under way.
  openSequence_ = engine::Tweens::NewSequence(GetNode());
  if (bg) {
    openSequence_->Join(engine::Tweens::To(bg.Get(), bg->color.a, 1.0f, kOpenSeconds, [bg](float alpha) {
                          if (bg) bg->color.a = alpha;
                        })->SetEase(engine::Ease::OutCubic));
    openSequence_->Join(engine::Tweens::Scale(bg->GetNode(), {1, 1, 1}, kOpenSeconds)->SetEase(engine::Ease::OutCubic));
  }
  if (fade) {
    openSequence_->Join(engine::Tweens::To(fade.Get(), 0.0f, 1.0f, kOpenSeconds, [fade](float alpha) {
      if (fade) fade->alpha = alpha;
    }));
    openSequence_->Join(engine::Tweens::To(fade.Get(), -100.0f, 0.0f, kOpenSeconds, [fade](float y) {
                          if (fade) fade->GetNode()->localPosition.y = y;
                        })->SetEase(engine::Ease::OutCubic));
  }
  openSequence_->OnComplete([self] {
    if (!self) return;
    // Cleared at the end, so a later back does not treat the finished sequence as running.
    self->openSequence_ = nullptr;
    // The type page stays up until the level page has fully faded in, otherwise the player would
    // see through to nothing.
    if (self->MazeDungeonView) self->MazeDungeonView->SetActive(false);
  });
}

void MissionMazeController::BackToDungeonSelect() {
  // Back during the opening stops it without its ending, which would hide the select page shown here.
  if (openSequence_) {
    auto sequence = openSequence_;
    openSequence_ = nullptr;
    sequence->Kill(false);
  }
  if (missionView) missionView->ShowBottomBar();
  if (MazeDungeonView) MazeDungeonView->SetActive(true);
  if (levelBottomBar) levelBottomBar->SetActive(false);
  if (MazeDungeonLevelView) MazeDungeonLevelView->SetActive(false);
  // Without this reset, entering the same maze again would be taken as already loaded and the page
  // would not open.
  curDungeonTag = -1;
}

// Called by the centred cell. A null stage comes from a cell whose stage is not in the static data
// and is ignored.
void MissionMazeController::OnDungeonLevelCellSelect(std::shared_ptr<DungeonStaticData> dungeon, int index) {
  if (!dungeon) return;
  // Stored before the comparison below, so the index is kept up to date even when the stage is the
  // same.
  curDungeonLevelSelect = index;
  // A centred cell may report repeatedly; this keeps the icons from being loaded again each time.
  if (dungeon == curSelectDungeon) return;
  curSelectDungeon = dungeon;
  (void)UpdateDeployInfo(dungeon);
}

// Shows the entry cost, raid cost and raid state of a stage, which must not be null. The icons
// load one after the other, with a test after each wait that the panel still exists.
engine::Task<void> MissionMazeController::UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon) {
  engine::Ref<MissionMazeController> self(this);
  AssetManager* assets = AssetManager::Instance();
  if (goLevelEnterCost) {
    // A stage without a currency, or with a cost below 1, is free and shows no cost.
    // OnDungeonLevelCellClick uses the same rule when it charges nothing.
    if (dungeon->currencyId.empty() || dungeon->cost < 1) {
      goLevelEnterCost->SetActive(false);
    } else {
      if (assets) {
        auto icon = co_await assets->GetIconByItemType(dungeon->currencyId, PC::ItemType::Currency);
        if (!self) co_return;
        if (enterCostIcon) enterCostIcon->SetSprite(icon.value_or(engine::Sprite{}));
      }
      if (enterCostText) enterCostText->SetText(engine::Format("{0}", dungeon->cost));
      if (goLevelEnterCost) goLevelEnterCost->SetActive(true);
    }
  }
  if (RaidBtn) {
    // Raiding needs both a stage that allows it and an earlier clear by this player.
    RaidBtn->interactable =
        dungeon->canRaid && GameState::CurrentPlayer().DungeonCompleteds().contains(dungeon->dungeonId);
  }
  if (assets) {
    auto icon = co_await assets->GetIconByItemType(dungeon->raidCurrencyId, PC::ItemType::Currency);
    if (!self) co_return;
    if (RaidBtnIcon) RaidBtnIcon->SetSprite(icon.value_or(engine::Sprite{}));
  }
  if (RaidCostText) RaidCostText->SetText(engine::Format("{0}", dungeon->raidCost));
}

void MissionMazeController::OnLevelEnterClick() {
  ViewServices::Main().Play(UiSound::ConfirmClick);
  // Reaching the limit is enough to refuse: the check comes first, so the message appears even for
  // a locked level.
  if (GearCount() >= kGearLimit) {
    ShowGearLimitMessage();
    return;
  }
  // Turns away -1 and an index left over from a longer list. A locked level is refused silently
  // further down.
  if (curDungeonLevelSelect < 0 || curDungeonLevelSelect >= static_cast<int>(curDiffItems.size())) return;
  MazeLevelRecord record = RecordOf(curDiffItems[size_t(curDungeonLevelSelect)]);
  if (!record || record->isLock) return;
  // Leads back to OnDungeonLevelCellClick, which works with curSelectDungeon and not with this
  // record.
  if (record->CellClickAction) record->CellClickAction();
}

engine::Task<void> MissionMazeController::OnDungeonLevelCellClick() {
  std::shared_ptr<DungeonStaticData> stage = curSelectDungeon;
  if (!stage) co_return;
  if (!stage->currencyId.empty() && stage->cost >= 1) {
    const auto* held = GameState::CurrentPlayer().Currencies().Find(stage->currencyId);
    // A missing entry, a null entry and too small an amount all count as not enough. With a cost
    // of 10, holding 10 passes and 9 does not.
    if (!held || !*held || (*held)->amount < stage->cost) {
      GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup(stage->currencyId);
      co_return;
    }
  }
  // The stage itself is passed on as the view's data.
  co_await ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, stage, false, true, true);
}

void MissionMazeController::OnClickRaid() {
  ViewServices::Main().Play(UiSound::Click);
  // Raids obey the same gear limit as entering.
  if (GearCount() >= kGearLimit) {
    ShowGearLimitMessage();
    return;
  }
  DungeonUtils::RaidDungeon(curSelectDungeon.get());
}

// Recomputes the locks in place for every difficulty, not only the one shown. The cells pick the
// new value up at their next UpdateContent, which reads the lock each time.
void MissionMazeController::UpdateUnlockInfo() {
  for (auto& [key, list] : itemDiffDict) {
    for (const auto& item : list) {
      if (MazeLevelRecord record = RecordOf(item))
        record->isLock = !DungeonUtils::CheckIsStageUnlocked(record->dungeonID);
    }
  }
}

void MissionMazeController::OnFinishDungeonSuccess_MD(const std::string& dungeonId,
                                                      const Ulmar::Korvex::FinishDungeonResponse&) {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(dungeonId);
  // The event fires for every kind of dungeon, so stages that are unknown or not mazes are
  // ignored.
  if (found == stages.end() || found->second->dungeonType != PC::DungeonType::MazeQuest) return;
  (void)UpdateDeployInfo(found->second);
  UpdateUnlockInfo();
}

engine::Task<void> MissionMazeController::ShowComingSoon() {
  co_await ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
}

DEFINE_DESCRIPTION(MissionMazeTypeCell)
DEFINE_DESCRIPTION(MissionMazeLevelCell)
DEFINE_DESCRIPTION(MissionMazeController)
