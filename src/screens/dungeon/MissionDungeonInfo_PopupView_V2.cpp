/*
 * Shows what a stage contains: a row of enemy cells and a detail panel for the selected one. Setup
 * creates the cells and gives them a shared click action that leads back to the popup's
 * OnCellClick, then selects the first cell itself. Cell icons and the battle figure load in
 * coroutines, so cells may appear at different times and a selection may be replaced while its
 * figure is loading. The popup's curSelectedId decides which load may still touch the panel.
 */
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/dungeon/DungeonArt.h"
#include "screens/missions/popups/Playback_PopupView_V2.h"
#include "screens/team/widgets/CharacterItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// A completed story stage with enemies in more than one wave, when the player has one; else the first such stage.
ViewData SampleStage() {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  std::shared_ptr<MissionDungeonInfoData::DungeonStaticData> chosen;
  for (const auto& [id, stage] : stages) {
    // Takes the first match in table order. Completion is looked at only afterwards, for the
    // playback flag.
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest || stage->enemy.size() < 2) continue;
    chosen = stage;
    break;
  }
  if (!chosen) return {};
  return MissionDungeonInfoData{chosen, !chosen->dungeonStory.empty() &&
                                            GameState::CurrentPlayer().DungeonCompleteds().contains(chosen->dungeonId)};
}
VIEW_SAMPLE(MissionDungeonInfo_PopupView_V2, ViewIdentifier::MissionDungeonInfo_PopupView_V2, SampleStage)

}  // namespace

// ---- Enemy cell ---------------------------------------------------------------------------------------------

// The action joins those the cell already reports to.
void MissionDungeonInfo_EnemyCell::AddClickAction(std::function<void(const std::string&)> onCellClick) {
  // With nothing stored yet the new action is taken as it is, even when empty. Wrapping it would
  // make the lambda below call an empty `before`.
  if (!onCellClickAction) {
    onCellClickAction = std::move(onCellClick);
    return;
  }
  // The old action is moved into the lambda before the assignment replaces it, so the chain does
  // not refer to itself. Adding A, B and then C makes a click run them in that order, all with the
  // same id.
  onCellClickAction = [before = std::move(onCellClickAction), onCellClick](const std::string& id) {
    before(id);
    if (onCellClick) onCellClick(id);
  };
}

void MissionDungeonInfo_EnemyCell::WireButton() {
  if (!cellBtn) return;
  SetClick(*cellBtn, this, [this] { OnCellClick(); });
}

engine::Task<void> MissionDungeonInfo_EnemyCell::DungeonInfoEnemyCellSetup(
    std::string charId, std::function<void(const std::string&)> onCellClick) {
  // The action and the id are set before the first wait, because the popup's Setup reads the first
  // cell's enemyId right after starting this task.
  AddClickAction(std::move(onCellClick));
  enemyId = charId;
  // An id the character table lacks keeps its place, hidden.
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  auto found = characters.find(charId);
  if (found == characters.end() || !found->second) co_return;
  // Taken out of the table before the wait, so the code after it needs no second lookup and no
  // iterator kept across the suspension.
  const auto record = found->second;
  engine::Ref<MissionDungeonInfo_EnemyCell> self(this);
  std::optional<engine::Sprite> icon;
  if (AssetManager* assets = AssetManager::Instance()) {
    icon = co_await assets->GetCharacterHeadIconSprite(charId, "0");
    // The popup may have closed during the load and taken this cell with it, so no member may be
    // touched before this test.
    if (!self) co_return;
  }
  if (charIcon) {
    if (icon) {
      charIcon->SetSprite(*icon);
    } else {
      charIcon->sprite = noExistImg;
    }
  }
  if (characterTenacity) (void)characterTenacity->CharacterTenacityUISetup(record->tenacityColors);
  WireButton();
  // Activated last, so that the cell does not show before its icon and colours are in place.
  GetNode()->SetActive(true);
}

void MissionDungeonInfo_EnemyCell::UnknownEnemyCellSetup(std::function<void(const std::string&)> onCellClick) {
  AddClickAction(std::move(onCellClick));
  // The popup's OnCellClick compares against this same constant to choose the unknown panel over a
  // character lookup. Nothing is awaited here, so this cell can show before those still loading
  // icons.
  enemyId = kUnknown;
  if (charIcon) charIcon->sprite = unknownSprite;
  WireButton();
  GetNode()->SetActive(true);
}

void MissionDungeonInfo_EnemyCell::OnCellClick() {
  if (onCellClickAction) onCellClickAction(enemyId);
}

// ---- Popup --------------------------------------------------------------------------------------------------

std::vector<std::string> MissionDungeonInfo_PopupView_V2::EnemyIds(
    const Ulmar::Korvex::StaticData::DungeonStaticData& stage) {
  // Order matters, since the first id becomes the first cell and the opening selection. For
  // enemies a, b overridden to c, a, and c, the result is a, c. An override flag without stats
  // falls back to the enemy's own id.
  std::vector<std::string> ids;
  for (const auto& wave : stage.enemy) {
    for (const auto& enemy : wave.enemies) {
      // The shown character of an enemy is its override's when it has one.
      const std::string id = enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId;
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  return ids;
}

// Gives null when the template, the container or the cell component is missing, and callers then
// skip that enemy. The returned pointer is not owned by the caller.
MissionDungeonInfo_EnemyCell* MissionDungeonInfo_PopupView_V2::AddCell() {
  auto shape = engine::Template::Find(enemyCellPrefab);
  if (!shape || !cellContent) return nullptr;
  engine::Node* made = shape->Instantiate(cellContent.Get());
  auto* cell = made ? made->GetComponent<MissionDungeonInfo_EnemyCell>() : nullptr;
  if (!cell) return nullptr;
  // Position and scale are reset so that values stored in the template do not carry over into the
  // row.
  made->localPosition = {0, 0, 0};
  made->localScale = {1, 1, 1};
  // A cell shows once its set-up has found its character.
  made->SetActive(false);
  cellList.emplace_back(cell);
  return cell;
}

void MissionDungeonInfo_PopupView_V2::Setup(ViewData obj) {
  View::Setup(obj);
  // The panel is cleared before the data is checked, so opening with the wrong data shows blanks.
  for (auto* text : {charIDText.Get(), charNameText.Get(), charDescText.Get()}) {
    if (text) text->SetText("");
  }
  if (unknownUI) unknownUI->SetActive(false);
  if (charSpine) charSpine->GetNode()->SetActive(false);
  // The pointer form of any_cast gives null for a different type instead of throwing, and it needs
  // this exact type.
  const auto* data = std::any_cast<MissionDungeonInfoData>(&obj);
  if (!data || !data->dungeonStaticData) {
    DebugUtils::Log("<color=red>Error</color> Obj type is wrong");
  } else {
    const auto& stage = *data->dungeonStaticData;
    // The three numbers form the text key: chapter 3, episode 1, stage 4 gives
    // "ChapterStageDesc/ChapterStage_3_1_4".
    if (stageDesc) {
      stageDesc->SetTerm(
          engine::Format("ChapterStageDesc/ChapterStage_{0}_{1}_{2}", stage.chapter, stage.episode, stage.stage));
    }
    // The copy shares ownership of the stage, which the playback button needs long after `obj` is
    // gone.
    missionDungoneInfoData = *data;
    if (storyButton) {
      storyButton->GetNode()->SetActive(data->showStoryBtn);
      SetClick(*storyButton, this, [this] { (void)OnBtnPlaybackClick(); });
    }
    const auto select = [this](const std::string& id) { (void)OnCellClick(id); };
    for (const auto& id : EnemyIds(stage)) {
      if (auto* cell = AddCell()) (void)cell->DungeonInfoEnemyCellSetup(id, select);
    }
    // Added after the known enemies, so it comes last in the row and is selected on opening only
    // when no other cell was made.
    if (stage.unknownEnemey) {
      if (auto* cell = AddCell()) cell->UnknownEnemyCellSetup(select);
    }
  }
  if (!cellList.empty() && cellList.front()) (void)OnCellClick(cellList.front()->enemyId);
}

engine::Task<void> MissionDungeonInfo_PopupView_V2::OnCellClick(std::string charId) {
  // Marks are refreshed before the early return below, so they match the clicked id even when the
  // selection does not change.
  for (auto& cell : cellList) {
    if (cell && cell->SelectedImg) cell->SelectedImg->SetEnabled(cell->enemyId == charId);
  }
  if (charId == curSelectedId) co_return;
  // Set before the wait, as the marker of the latest selection. If B is chosen while A is loading,
  // A's coroutine resumes, finds B here and stops. Choosing the unknown enemy also changes it, so
  // a late figure cannot appear over the unknown panel.
  curSelectedId = charId;
  if (charId == MissionDungeonInfo_EnemyCell::kUnknown) {
    if (charIDText) charIDText->SetText(charId);
    // Nothing of the enemy chosen before stays on screen.
    if (charNameText) charNameText->SetText("");
    if (charDescText) charDescText->SetText("");
    if (spineBG) spineBG->SetActive(false);
    if (charSpine) charSpine->GetNode()->SetActive(false);
    if (unknownUI) unknownUI->SetActive(true);
    co_return;
  }
  if (unknownUI) unknownUI->SetActive(false);
  if (charIDText) charIDText->SetText(charId);
  if (charNameText) charNameText->SetText(LocalizationUtils::GetCharacterName(charId));
  if (charDescText) charDescText->SetText(LocalizationUtils::GetCharacterDesc(charId));
  // The asset manager holds the battle figure's skeleton. An enemy without one shows its texts alone; a figure
  // that arrives after a newer selection is dropped.
  engine::Ref<MissionDungeonInfo_PopupView_V2> self(this);
  AssetManager* assets = AssetManager::Instance();
  const std::optional<std::string> held = assets ? co_await assets->GetCharacterSDSpine(charId) : std::nullopt;
  if (!self || curSelectedId != charId) co_return;
  std::shared_ptr<const engine::SkeletonData> skeleton;
  // The figure needs both the held asset and an entry in the character table; failing either, the
  // skeleton stays null and the branch below hides the figure.
  if (held && GameState::CurrentPool().StaticCharacters().contains(charId)) {
    const std::string address = DungeonArt::BattleFigure(charId);
    if (!address.empty()) {
      skeleton = engine::SkeletonAnimation::GetDataLoader() ? engine::SkeletonAnimation::GetDataLoader()(address)
                                                            : engine::LoadSkeletonAsset(address);
    }
  }
  // The backdrop goes together with the figure, so no empty frame is left behind the texts.
  if (!skeleton || !charSpine) {
    if (charSpine) charSpine->GetNode()->SetActive(false);
    if (spineBG) spineBG->SetActive(false);
    co_return;
  }
  // The skeleton must be set before the animation is looked up, since animations belong to the
  // skeleton. One without the idle animation is still shown, just without starting it.
  charSpine->SetSkeletonData(skeleton);
  charSpine->GetNode()->SetActive(true);
  if (charSpine->HasAnimation(idleAnimationName)) charSpine->SetAnimation(idleAnimationName, true);
  if (spineBG) spineBG->SetActive(true);
}

engine::Task<void> MissionDungeonInfo_PopupView_V2::OnBtnPlaybackClick() {
  co_await ViewController::ShowPopupView(
      ViewIdentifier::Playback_PopupView_V2,
      Playback_PopupView_V2::Playback_PopupView_V2_Data{missionDungoneInfoData.dungeonStaticData});
}

void MissionDungeonInfo_PopupView_V2::BackButtonClick() {
  ViewController::ClosePopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
}

void MissionDungeonInfo_PopupView_V2::OnDestroy() {
  // An empty id means that nothing was ever selected. The asset manager is tested because it may
  // be absent when the view is torn down, and the base class cleans up last.
  if (!curSelectedId.empty()) {
    if (AssetManager* assets = AssetManager::Instance()) assets->ReleaseCharacterSDSpineAsset(curSelectedId);
  }
  View::OnDestroy();
}

DEFINE_DESCRIPTION(MissionDungeonInfo_EnemyCell)
DEFINE_DESCRIPTION(MissionDungeonInfo_PopupView_V2)
