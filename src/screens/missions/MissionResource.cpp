/*
 * Fills a two-page supply panel: a carousel of resource groups, then the open group's levels at
 * one difficulty. The panel turns static stage records into scroll items whose callbacks lead back
 * to it, and the recycled cells draw those items. A level cell that reaches the centre reports its
 * stage, which sets the id to enter, the index and the costs; the enter and raid buttons act on
 * that stored selection. InitPanel must run first, since it hands over the hub whose configuration
 * names the groups to list. A finished resource stage rebuilds the level list, so locks and the
 * raid button follow the player's progress.
 */
#include "screens/missions/MissionResource.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/dungeon/DifficultyFilter.h"
#include "screens/dungeon/StageEntry.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/missions/LevelCells.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using GroupRecord = std::shared_ptr<ResourceDungeonStageScrollCellData>;
using LevelRecord = std::shared_ptr<ResourceDungeonLevelScrollCellData>;

namespace {
// The tolerance is relative, with a floor taken from 0.5, so near the centre it is about
// 0.0000005: 0.5000001 counts as centred, 0.50001 does not. An exact comparison could miss a cell
// whose scroll arithmetic ends a rounding step away.
bool AtCentre(float position) {
  return std::abs(position - 0.5f) <= 0.000001f * std::max(std::abs(position), 0.5f);
}

std::string NotFound(const std::string& id) {
  return "<color=red>Error</color> " + id + " not find";
}

// The look of a carousel cell follows its place: the "Scroll" state held at that normalized time.
void PlaceLook(engine::Ref<engine::Animator>& animator, engine::Node* node, float position) {
  // The lookup is kept for later calls; while it finds nothing, the next call tries again.
  if (!animator) animator = node->GetComponent<engine::Animator>();
  if (!animator) return;
  // A cell that is still inactive skips the play. Its OnEnable calls UpdatePosition with the
  // stored position, which makes up for it.
  if (animator->IsActiveAndEnabled()) animator->Play(Mission_RD_DungeonCell::AnimatorHash::Scroll, -1, position);
  // Speed 0 freezes the state at the given time; otherwise the animation would run on from there
  // and the look would no longer match the cell's place.
  animator->speed = 0;
}

// A failed load puts an empty sprite in place, so a recycled image does not go on showing the
// picture of its former item.
void ShowSprite(engine::ui::Image* image, const std::optional<engine::Sprite>& sprite) {
  if (image) image->SetSprite(sprite.value_or(engine::Sprite{}));
}
}  // namespace

// ---- Group cell ---------------------------------------------------------------------------------------------

void Mission_RD_DungeonCell::Initialize() {
  SetVisible(true);
  if (!btn) return;
  btn->clicked.Add(this, [this] {
    ViewServices::Main().Play(UiSound::ClickItem);
    // The tap only tells the scroll view which index was hit. Opening the group is left to
    // UpdateContent, which can tell whether the cell is already centred.
    auto& context = Context<CellScrollContext>();
    if (context.OnCellClicked) context.OnCellClicked(Index());
  });
}

void Mission_RD_DungeonCell::UpdateContent(int) {
  // RecordOf gives null for an item that is empty or of another type, and the cell then keeps its
  // present content.
  GroupRecord record = MissionResourceController::RecordOf<ResourceDungeonStageScrollCellData>(Item<ScrollCellData>());
  if (!record) return;
  // The centred group selected again (a tap on it, or the select button) opens its levels.
  if (Context<CellScrollContext>().SelectedIndex == Index() && AtCentre(currentPosition) && cellData &&
      cellData->CellClickAction) {
    // This runs before cellData is replaced, so it uses the record bound by an earlier call. On a
    // first bind cellData is null and no group can open just by being created at the centre.
    cellData->CellClickAction(cellData->dungeonGroupID);
  }
  // Records are compared by pointer: the same item again needs no new texts or images, while a
  // rebuilt list brings new records and so a redraw.
  if (record == cellData) return;
  cellData = record;
  (void)UpdateCellContent(record);
}

engine::Task<void> Mission_RD_DungeonCell::UpdateCellContent(std::shared_ptr<ResourceDungeonStageScrollCellData> data) {
  // The cell can be destroyed while the background loads; self is tested after the wait, before
  // any member is touched.
  engine::Ref<Mission_RD_DungeonCell> self(this);
  if (resourceDungeonName)
    resourceDungeonName->SetText(LocalizationUtils::GetResourceDungeonGroupName(data->dungeonGroupID));
  if (resourceDungeonIcon) {
    // A group without an icon shows none.
    resourceDungeonIcon->SetSprite(data->dungeonIcon);
    resourceDungeonIcon->GetNode()->SetActive(static_cast<bool>(data->dungeonIcon));
  }
  // A background named in the configuration wins and ends the work here, without a wait. Only an
  // empty name leads to the load by index below.
  if (!data->dungeonBG.empty()) {
    if (resourceBG) resourceBG->sprite = data->dungeonBG;
    co_return;
  }
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  // data is a by-value parameter, so the coroutine keeps its own share of the record alive through
  // this wait, even if the cell is bound to another one meanwhile.
  auto background = co_await assets->GetMainQuestBackgroundIcon(data->dungonIndex);
  if (!self) co_return;
  ShowSprite(resourceBG.Get(), background);
}

void Mission_RD_DungeonCell::UpdatePosition(float position) {
  // Stored for two readers: the centre test in UpdateContent and the replay in OnEnable.
  currentPosition = position;
  PlaceLook(animator, GetNode(), position);
}

// ---- Level cell ---------------------------------------------------------------------------------------------

void Mission_RD_DungeonLevelCell::Initialize() {
  SetVisible(true);
  ReportPresses(this, m_FullCellBtn.Get());
  if (rewardButton) {
    rewardButton->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::ClickItem);
      ShowReward();
    });
  }
}

void Mission_RD_DungeonLevelCell::UpdateContent(int) {
  LevelRecord record = MissionResourceController::RecordOf<ResourceDungeonLevelScrollCellData>(Item<ScrollCellData>());
  if (!record || record == levelCellData) return;
  // Must be set before RenewCellContent, which reads the level's id, recommended level and lock
  // from it.
  levelCellData = record;
  RenewCellContent();
}

void Mission_RD_DungeonLevelCell::RenewCellContent() {
  // Refreshes dungeonStaticData first. The null test after it is what lets SetReward dereference
  // the stage without a check of its own.
  UpdateLevelRewardData();
  if (!dungeonStaticData) return;
  try {
    SetReward();
  } catch (const std::exception& error) {
    // A reward the tables do not know is a data fault: the cell stops where it is.
    DebugUtils::LogError(std::string("supply level ") + levelCellData->dungeonID + " reward: " + error.what());
    return;
  }
  if (m_DungeonName) {
    m_DungeonName->SetText(LocalizationUtils::GetLocaleByTerm("ExploreStageTitle/" + levelCellData->dungeonID));
  }
  if (m_LevelReqText) {
    // The localized text is the pattern and the recommended level its argument, so a translation
    // decides where the number stands.
    m_LevelReqText->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("MazeName/Resource_RecLv"),
                                           std::to_string(levelCellData->recommendLv)));
  }
  if (m_LockImage) m_LockImage->SetActive(levelCellData->isLock);
}

// Empties the icon slots, joins the lines of the stage's Repeatable reward groups in table order,
// then fills slots from the front. With groups of 2 and 3 lines and 4 slots, five lines are
// gathered and the first four are shown.
void Mission_RD_DungeonLevelCell::SetReward() {
  m_IsDungeonComplete = GameState::CurrentPlayer().DungeonCompleteds().contains(dungeonStaticData->dungeonId);
  if (m_RewardTypeText) {
    m_RewardTypeText->SetText(LocalizationUtils::GetLocaleByTerm(
        m_IsDungeonComplete ? "MazeName/Resource_RepeatReward" : "MazeName/Resource_FirstReward"));
  }
  // Cells are reused, so the slots are cleared before filling; a level with two rewards after one
  // with four would otherwise keep two old icons.
  for (auto& icon : RewardItemIcon) {
    if (icon) icon->InitEmptyRewardItem(false, true, true);
  }
  std::vector<Ulmar::Korvex::RewardItem> lines;
  for (const auto& group : dungeonStaticData->dungeonReward) {
    if (group.type != PC::DungeonRewardType::Repeatable) continue;
    lines.insert(lines.end(), group.reward.begin(), group.reward.end());
  }
  for (size_t i = 0; i < lines.size() && i < RewardItemIcon.size(); ++i) {
    // A line without an item id ends the fill: the lines behind it are not shown and their slots
    // stay empty.
    if (lines[i].itemId.empty()) break;
    if (!RewardItemIcon[i]) continue;
    RewardItemIcon[i]->InitRewardItem(0, 0, lines[i].itemId, lines[i].itemType,
                                      GeneralUtils::GetRarity(lines[i].itemId, lines[i].itemType), -1);
    RewardItemIcon[i]->SetAmoung(lines[i].amount);
  }
}

void Mission_RD_DungeonLevelCell::UpdateLevelRewardData() {
  if (!levelCellData) return;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(levelCellData->dungeonID);
  if (found == stages.end()) {
    DebugUtils::Log(NotFound(levelCellData->dungeonID));
    // Cleared so that a reused cell cannot report or draw the stage of the level it showed before;
    // callers test for null.
    dungeonStaticData = nullptr;
    return;
  }
  dungeonStaticData = found->second;
}

void Mission_RD_DungeonLevelCell::UpdatePosition(float position) {
  currentPosition = position;
  PlaceLook(animator, GetNode(), position);
  // From here on only the centred cell continues: it is the one that tells the panel which level
  // is current.
  if (!AtCentre(position) || !levelCellData) return;
  // Looked up again on each report, so the panel gets the record that is in the pool now.
  UpdateLevelRewardData();
  if (!dungeonStaticData) return;
  // The two callbacks together make the selection: this one stores the id that entering uses, the
  // next one the index and the stage for costs and raid. They repeat with each position update at
  // the centre, so their handlers must bear repeats.
  if (levelCellData->RenewLevelReward) levelCellData->RenewLevelReward(dungeonStaticData->dungeonId);
  if (levelCellData->OnCellSelect) levelCellData->OnCellSelect(dungeonStaticData, levelCellData->cellIndex);
}

void Mission_RD_DungeonLevelCell::ShowReward() {
  ViewServices::Main().Play(UiSound::Click);
  if (!levelCellData) return;
  (void)ViewController::ShowPopupView(ViewIdentifier::StageIntel_PopupView_V2,
                                      StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{levelCellData->dungeonID});
}

// ---- Panel --------------------------------------------------------------------------------------------------

bool MissionResourceController::IsAvailable(const DungeonStaticData& stage) {
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  // One unknown character in any wave is enough to refuse the stage. A stage without waves or
  // enemies passes.
  for (const auto& wave : stage.enemy) {
    for (const auto& enemy : wave.enemies) {
      // An enemy flagged as override is judged by the character its override stats name, not by
      // enemyId. If the flag is set but the stats are null, enemyId counts after all.
      const std::string& shown =
          enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId;
      if (!characters.contains(shown)) {
        DebugUtils::Log("stage " + stage.dungeonId + " names the unknown character " + shown);
        return false;
      }
    }
  }
  return true;
}

void MissionResourceController::Awake() {
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
    // The listener captures this, so the returned id is kept for OnDestroy to remove it before the
    // panel goes away.
    finishListener_ = backend->OnFinishDungeonSuccess.Add(
        this, [this](const std::string& id, const Ulmar::Korvex::FinishDungeonResponse& response) {
          OnFinishDungeonSuccess_RD(id, response);
        });
    subscribed_ = true;
  }
}

void MissionResourceController::OnDestroy() {
  if (!subscribed_) return;
  // The instance is asked for again, not kept from Awake, because the backend may already be gone
  // when the scene is torn down.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance())
    backend->OnFinishDungeonSuccess.Remove(finishListener_);
}

void MissionResourceController::OnEnable() {
  // Selects the remembered level again when the panel is shown. The index is -1 until a level has
  // first been centred, and then there is nothing to restore.
  if (curDungeonLevelSelect != -1 && resourceLevelScrollView)
    resourceLevelScrollView->SelectCell(curDungeonLevelSelect);
  MarkDifficulty();
}

// Every item of the filter shows whether it is the current difficulty.
void MissionResourceController::MarkDifficulty() {
  if (!m_DifficultyFilterController) return;
  for (const auto& [key, item] : m_DifficultyFilterController->itemDict) {
    if (item) item->SetSelected(key == curDif);
  }
}

engine::Task<void> MissionResourceController::InitPanel(engine::Ref<Mission_View_V2> hub) {
  // Must precede the group load started below, which reads the configuration through missionView;
  // without the hub no group finds an entry and the carousel stays empty.
  missionView = hub;
  _missionPanelAnimationDelegate = std::make_unique<DefaultMissionPanelDelegate>(GetNode());
  (void)UpdateDungeonScrollViewData();
  if (DungeonSelect) DungeonSelect->SetActive(true);
  if (DungeonLevelSelect) DungeonLevelSelect->SetActive(false);
  GetNode()->SetActive(false);
  if (SelectDungeonButton) {
    // Selecting the index that is already current is how this button opens a group: the centred
    // cell finds itself selected again in UpdateContent and runs its CellClickAction.
    SetClick(*SelectDungeonButton, this, UiSound::Click, [this] {
      if (resourceDungeonScrollView)
        resourceDungeonScrollView->SelectCell(resourceDungeonScrollView->currentSelectIndex());
    });
  }
  if (RaidBtn) {
    SetClick(*RaidBtn, this, UiSound::Click, [this] { OnClickRaid(); });
  }
  if (EnterDungeonLevelBtn) {
    SetClick(*EnterDungeonLevelBtn, this, UiSound::ConfirmClick, [this] { OnEnterClick(); });
  }
  co_return;
}

engine::Task<void> MissionResourceController::ShowPanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->ShowPanel();
}

engine::Task<void> MissionResourceController::HidePanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->HidePanel();
}

engine::Task<void> MissionResourceController::UpdateDungeonScrollViewData() {
  engine::Ref<MissionResourceController> self(this);
  resourceDungeonDict.clear();
  std::vector<ScrollCellData> groupItems;
  // Holds plain pointers into the hub's configDatas, so that list must stay as it is until this
  // coroutine has finished with its icon loads.
  engine::OrderedMap<std::string, const MissionMiscConfig::MissionMiscConfigData*> config;
  if (missionView && missionView->missionMiscConfig) {
    for (const auto& entry : missionView->missionMiscConfig->configDatas) {
      // Of two entries for one group the first wins.
      if (entry.dungeonType == PC::DungeonType::ResourceQuest && !config.contains(entry.dId)) {
        config.insert_or_assign(entry.dId, &entry);
      }
    }
  }
  // Counts only groups that are listed. If the second of three groups has no configuration, the
  // others get 0 and 1, with no gap.
  int groupIndex = 0;
  // The table is copied: the icon loads below wait, and the stage records stay shared.
  std::vector<std::shared_ptr<DungeonStaticData>> stages;
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    if (stage->dungeonType == PC::DungeonType::ResourceQuest) stages.push_back(stage);
  }
  for (const auto& stage : stages) {
    const std::string& group = stage->dungeonGroupId;
    // A later stage of a listed group only adds a level; the item, icon load and index belong to
    // the group's first stage.
    if (auto* levels = resourceDungeonDict.Find(group)) {
      levels->emplace_back(stage->dungeonId, stage->dungeonSupGroupId);
      continue;
    }
    const auto* entry = config.Find(group);
    // A group without an entry never enters the dictionary, so each of its stages comes through
    // here: three such stages write three log lines.
    if (!entry) {
      DebugUtils::Log("resource group " + group + " has no configuration");
      continue;
    }
    auto item = std::make_shared<ResourceDungeonStageScrollCellData>();
    item->dungeonGroupID = group;
    // Holds a bare this, so the item must not be clicked after the panel is gone.
    item->CellClickAction = [this](std::string groupId) { OnDungeonCellSelect(groupId); };
    item->dungonIndex = std::to_string(groupIndex);
    item->dungeonBG = (*entry)->sItemBg;
    if (AssetManager* assets = AssetManager::Instance()) {
      auto icon = co_await assets->GetItemIcon(group);
      // The panel may have been destroyed during the load; every line below uses its members.
      if (!self) co_return;
      if (icon) item->dungeonIcon = *icon;
    }
    // The group is listed all the same; its cell hides the icon node when the sprite is empty.
    if (!item->dungeonIcon) DebugUtils::Log("resource group " + group + " has no icon");
    resourceDungeonDict.insert_or_assign(
        group, std::vector<ResourceDungeonData>{{stage->dungeonId, stage->dungeonSupGroupId}});
    // The any holds the shared_ptr itself, and RecordOf must ask for exactly that type to get it
    // back.
    groupItems.emplace_back(std::any(item));
    ++groupIndex;
  }
  if (resourceDungeonScrollView) {
    resourceDungeonScrollView->UpdateData(groupItems);
    // Starts in the middle: five groups select index 2, four also select 2.
    resourceDungeonScrollView->SelectCell(static_cast<int>(groupItems.size()) / 2);
  }
  if (DungeonSelect) DungeonSelect->SetActive(true);
  if (DungeonLevelSelect) DungeonLevelSelect->SetActive(false);
  co_return;
}

// Rebuilds the level page for one group at curDif. A first pass over the group's levels gathers
// its difficulties, a second makes the records; then filter, list and page are updated. The second
// argument is ignored. An unknown group returns before anything has changed.
void MissionResourceController::UpdateLevelScrollView(const std::string& dungeonGroupId, const std::string&) {
  const auto* group = resourceDungeonDict.Find(dungeonGroupId);
  if (!group) {
    DebugUtils::Log(NotFound(dungeonGroupId));
    return;
  }
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  levelItems.clear();
  m_TotalValidDiffCount = 0;
  std::vector<std::string> difficulties;
  for (const auto& level : *group) {
    auto found = stages.find(level.dungeonId);
    if (found == stages.end()) continue;
    if (found->second->difficulty == curDif) ++m_TotalValidDiffCount;
    // Each difficulty is taken once, in order of first appearance, and the list is reversed before
    // the filter gets it. Levels at 0, 0, 1, 2 give 0, 1, 2 and the filter receives 2, 1, 0.
    if (std::find(difficulties.begin(), difficulties.end(), found->second->difficulty) == difficulties.end()) {
      difficulties.push_back(found->second->difficulty);
    }
  }
  int index = 0;
  for (const auto& level : *group) {
    auto found = stages.find(level.dungeonId);
    // Skipped levels do not raise index, so cellIndex equals the record's place in levelItems. If
    // only the third and fifth level match curDif, they get 0 and 1, which OnEnterClick relies on.
    if (found == stages.end() || found->second->difficulty != curDif) continue;
    const DungeonStaticData& stage = *found->second;
    const bool available = IsAvailable(stage);
    auto record = std::make_shared<ResourceDungeonLevelScrollCellData>();
    record->dungeonID = level.dungeonId;
    record->dungeonMaterialId = level.dungeonMaterialID;
    record->isLock = !DungeonUtils::CheckIsStageUnlocked(level.dungeonId);
    record->cellIndex = index;
    // The choice between deploying and the coming-soon popup is fixed here, so OnEnterClick can
    // run the action without knowing the stage's state.
    if (available) {
      record->CellClickAction = [this](std::string id) { (void)OnDungeonLevelCellClick(id); };
    } else {
      record->CellClickAction = [this](std::string id) { (void)OnDungeonLevelCellClickComeSoon(id); };
    }
    record->OnCellSelect = [this](std::shared_ptr<DungeonStaticData> selected, int at) {
      OnDungeonLevelCellSelect(std::move(selected), at);
    };
    record->RenewLevelReward = [this](std::string id) { UpdateResourceLevelReward(id); };
    record->recommendLv = stage.recommendedLv;
    record->difficulty = stage.difficulty;
    levelItems.emplace_back(std::any(record));
    // The first level is the default until a centred cell reports its own id. An empty list leaves
    // the old id in place, but OnEnterClick then stops at its range check.
    if (index == 0) selectedDungeonId = stage.dungeonId;
    ++index;
  }
  // Remembered for SetDifficulty, which rebuilds the same group.
  selectedDungeonGroupId = dungeonGroupId;
  std::reverse(difficulties.begin(), difficulties.end());
  if (m_DifficultyFilterController) {
    // Choosing a difficulty comes back into this method through SetDifficulty, which builds the
    // list anew.
    m_DifficultyFilterController->InitController(difficulties, [this](std::string diff) { SetDifficulty(diff); });
  }
  if (resourceLevelScrollView) {
    // The items go in before the selection, so that index 0 refers to the new list.
    resourceLevelScrollView->UpdateData(levelItems);
    resourceLevelScrollView->SelectCell(0);
  }
  if (levelItems.empty()) {
    // Nothing at this difficulty: no stage is current, so raid cannot spend on a level of the list shown before.
    curSelectDungeon = nullptr;
    if (RaidBtn) RaidBtn->interactable = false;
  }
  if (!missionView) return;
  // While the levels are shown, back returns to the group page. Without a hub the method has
  // already left, and the pages are not switched.
  missionView->OverrideBackButton([this] { BackToDungeonSelect(); });
  if (DungeonSelect) DungeonSelect->SetActive(false);
  if (DungeonLevelSelect) DungeonLevelSelect->SetActive(true);
  MarkDifficulty();
}

void MissionResourceController::SetDifficulty(const std::string& diff) {
  // Set before the rebuild, which filters the levels by it.
  curDif = diff;
  UpdateLevelScrollView(selectedDungeonGroupId);
}

void MissionResourceController::OnDungeonLevelCellSelect(std::shared_ptr<DungeonStaticData> stage, int index) {
  if (!stage) return;
  // Stored even when the stage is unchanged, since the same stage can stand at another index after
  // a rebuild.
  curDungeonLevelSelect = index;
  // The centred cell reports repeatedly; this stops the costs and icons from being loaded again
  // for the same stage.
  if (stage == curSelectDungeon) return;
  curSelectDungeon = stage;
  (void)UpdateDeployInfo(stage);
}

// Sets the raid button, costs and currency icons for one stage. The by-value stage keeps the
// record alive across both waits, and self is tested after each of them.
engine::Task<void> MissionResourceController::UpdateDeployInfo(std::shared_ptr<DungeonStaticData> stage) {
  engine::Ref<MissionResourceController> self(this);
  if (RaidBtn) {
    // Raiding needs both a stage that permits it and an earlier completion by this player; a stage
    // with canRaid set that was never completed leaves the button disabled.
    RaidBtn->interactable = stage->canRaid && GameState::CurrentPlayer().DungeonCompleteds().contains(stage->dungeonId);
  }
  if (EnterCostText) EnterCostText->SetText(engine::Format("{0}", stage->cost));
  if (AssetManager* assets = AssetManager::Instance()) {
    auto enterIcon = co_await assets->GetIconByItemType(stage->currencyId, PC::ItemType::Currency);
    if (!self) co_return;
    ShowSprite(EnterBtnIcon.Get(), enterIcon);
    auto raidIcon = co_await assets->GetIconByItemType(stage->raidCurrencyId, PC::ItemType::Currency);
    if (!self) co_return;
    ShowSprite(RaidBtnIcon.Get(), raidIcon);
  }
  if (RaidCostText) RaidCostText->SetText(engine::Format("{0}", stage->raidCost));
}

void MissionResourceController::OnEnterClick() {
  // The index can be -1 before any level was centred, or outlive a longer list: index 4 after a
  // switch to a difficulty with three levels fails here instead of reading past the end.
  if (curDungeonLevelSelect < 0 || curDungeonLevelSelect >= static_cast<int>(levelItems.size())) {
    DebugUtils::Log("no current supply level to enter");
    return;
  }
  LevelRecord record = RecordOf<ResourceDungeonLevelScrollCellData>(levelItems[size_t(curDungeonLevelSelect)]);
  if (!record) return;
  if (record->isLock) {
    DebugUtils::Log("supply level " + record->dungeonID + " is locked");
    return;
  }
  // The id passed along is not what decides: both handlers leave their parameter unnamed, and the
  // deploying one reads selectedDungeonId itself.
  if (record->CellClickAction) record->CellClickAction(selectedDungeonId);
}

engine::Task<void> MissionResourceController::OnDungeonLevelCellClick(std::string) {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  // Looks up the stage at the moment of entering, so the last reported level counts, not the one
  // the action was created for.
  auto found = stages.find(selectedDungeonId);
  if (found == stages.end()) {
    DebugUtils::Log(NotFound(selectedDungeonId));
    co_return;
  }
  co_await StageEntry::DeployOrSayShort(found->second);
}

engine::Task<void> MissionResourceController::OnDungeonLevelCellClickComeSoon(std::string) {
  co_await ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
}

void MissionResourceController::OnClickRaid() {
  // Null while the list is empty, which makes the click do nothing. The callee gets a plain
  // pointer; the panel keeps its own share.
  if (curSelectDungeon) DungeonUtils::RaidDungeon(curSelectDungeon.get());
}

void MissionResourceController::OnFinishDungeonSuccess_RD(const std::string& dungeonId,
                                                          const Ulmar::Korvex::FinishDungeonResponse&) {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(dungeonId);
  // The event arrives for other dungeon types too; without this test they would replace the level
  // page with a group that is not theirs.
  if (found == stages.end() || found->second->dungeonType != PC::DungeonType::ResourceQuest) return;
  // The list is built again because isLock is worked out only then, and a clear can change it. The
  // rebuild uses curDif, whatever the difficulty of the finished stage.
  UpdateLevelScrollView(found->second->dungeonGroupId);
  // The level just cleared may now be raided, also when it stays the centred one.
  if (curSelectDungeon) (void)UpdateDeployInfo(curSelectDungeon);
}

// Only the pages are swapped. The list, the selected group and the current stage stay until a
// group is opened again.
void MissionResourceController::BackToDungeonSelect() {
  if (DungeonSelect) DungeonSelect->SetActive(true);
  if (DungeonLevelSelect) DungeonLevelSelect->SetActive(false);
}

DEFINE_DESCRIPTION(Mission_RD_DungeonCell)
DEFINE_DESCRIPTION(Mission_RD_DungeonLevelCell)
DEFINE_DESCRIPTION(MissionResourceController)
