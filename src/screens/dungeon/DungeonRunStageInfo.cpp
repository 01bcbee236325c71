/*
 * Fills the panel of a dungeon stage with skeleton figures on battle positions, enemy cards,
 * win-condition lines and a battle-condition line. DungeonRunStageInfoController flattens the
 * stage data and hands the pieces to cells, which it instantiates from templates on demand and
 * keeps for later stages. DungeonRunEnemySpineController is driven separately, by a map from
 * position to character. Art arrives through coroutines, so a newer call can overtake an older one
 * still waiting: the figures detect that with a counter, the enemy cards by comparing the id they
 * were started with to the one they now hold.
 */
#include "screens/dungeon/DungeonRunStageInfo.h"

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/TenacityBar.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/dungeon/DungeonArt.h"
#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// Yields null, with a log entry, when the address has no template or the parent is missing. The
// cell loops below rely on that null to stop.
engine::Node* Instantiate(const std::string& address, engine::Node* parent) {
  const auto shape = engine::Template::Find(address);
  if (!shape || !parent) {
    DebugUtils::LogError("no cell template " + address);
    return nullptr;
  }
  engine::Node* made = shape->Instantiate(parent);
  if (made) made->SetActive(true);
  return made;
}
}  // namespace

// ---- Figures ------------------------------------------------------------------------------------------------

void DungeonRunEnemySpineController::OnDestroy() {
  if (auto* assets = AssetManager::Instance()) assets->ReleaseAllCharacterSDSpineAssets();
}

void DungeonRunEnemySpineController::HideAllSpine() {
  // The slots set the length of the loop and the figures are bounds-checked apart, because the two
  // lists come from the template and may differ in length.
  for (size_t i = 0; i < grids.size(); ++i) {
    if (grids[i]) grids[i]->SetActive(false);
    if (i < enemySpines.size() && enemySpines[i]) enemySpines[i]->GetNode()->SetActive(false);
  }
}

engine::Task<void> DungeonRunEnemySpineController::SetEnemySpine(std::map<int, std::string> posDict) {
  // Taken before the first wait, so the latest call owns the counter. If call 1 is waiting when
  // call 2 starts, generation_ becomes 2, and call 1 resumes with 1, sees the mismatch and leaves
  // the figures alone.
  const int generation = ++generation_;
  HideAllSpine();
  for (const auto& [position, character] : posDict) {
    if (generation != generation_) co_return;
    // A position indexes both lists, so it must fit the shorter one: with five slots and four
    // figures, position 4 is skipped. Testing for negatives here also keeps the size_t casts below
    // from wrapping.
    if (position < 0 || position >= static_cast<int>(grids.size()) ||
        position >= static_cast<int>(enemySpines.size())) {
      continue;
    }
    // The slot is shown before its figure is known to load, so a character without a skeleton
    // leaves a visible but empty slot.
    if (grids[size_t(position)]) grids[size_t(position)]->SetActive(true);
    engine::SkeletonGraphic* figure = enemySpines[size_t(position)].Get();
    if (!figure) continue;
    const std::string key = character + "_SpineQVersion";
    // A skeleton loaded earlier is shown without waiting. Failed loads are not stored, so a later
    // selection of that character tries again.
    auto known = spineKeyDict.find(key);
    if (known != spineKeyDict.end() && known->second) {
      ShowSkeleton(figure, known->second);
      continue;
    }
    // The asset manager holds the figure's skeleton (and lets it go when this component goes).
    std::shared_ptr<const engine::SkeletonData> data;
    AssetManager* assets = AssetManager::Instance();
    const std::optional<std::string> held = assets ? co_await assets->GetCharacterSDSpine(character) : std::nullopt;
    if (generation != generation_) co_return;
    const std::string address = DungeonArt::BattleFigure(character);
    // Both the held asset and an address are needed. An installed data loader takes precedence
    // over reading the skeleton asset directly.
    if (held && !address.empty()) {
      data = engine::SkeletonAnimation::GetDataLoader() ? engine::SkeletonAnimation::GetDataLoader()(address)
                                                        : engine::LoadSkeletonAsset(address);
    }
    if (!data) {
      figure->GetNode()->SetActive(false);
      continue;
    }
    spineKeyDict[key] = data;
    ShowSkeleton(figure, data);
  }
}

void DungeonRunEnemySpineController::ShowSkeleton(engine::SkeletonGraphic* figure,
                                                  std::shared_ptr<const engine::SkeletonData> data) {
  // The enemies face the player's side, as in a battle.
  figure->flipX = true;
  // The skeleton is moved away here, so `data` must not be used further down. The idle animation
  // is looked up afterwards, on the figure that received it.
  QvSpineUtils::SkeletonMaterialHandle(std::move(data), figure);
  figure->GetNode()->SetActive(true);
  // A figure without the idle animation stands in its set-up pose rather than stopping the figures after it.
  if (figure->HasAnimation(idleAnimationName)) figure->SetAnimation(idleAnimationName, true);
  figure->startLoop = true;
}

// ---- Cells --------------------------------------------------------------------------------------------------

engine::Task<void> DungeonRunStageInfoEnemyCellController::InitController(std::string id) {
  // Stored before any wait because it doubles as the marker of the latest request. An empty id is
  // stored too, so a card still loading for the previous enemy finds a different id and is
  // dropped.
  characterId = id;
  if (id.empty()) {
    if (emptyGroup) emptyGroup->SetActive(true);
    if (tenacityGroup) tenacityGroup->SetActive(false);
    if (unitImageGroup) unitImageGroup->SetActive(false);
    // An empty cell, also one that showed an enemy of an earlier floor, opens no enemy file.
    if (btnItem) btnItem->RemoveAllListeners();
    co_return;
  }
  if (emptyGroup) emptyGroup->SetActive(false);
  if (tenacityGroup) tenacityGroup->SetActive(true);
  if (unitImageGroup) unitImageGroup->SetActive(true);
  // The cell can be destroyed during the wait below, so this reference has to be tested before any
  // member is read again.
  engine::Ref<DungeonRunStageInfoEnemyCellController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const std::optional<engine::Sprite> card = co_await assets->GetCharacterListSprite(id, "0");
    if (!self || characterId != id) co_return;  // a later floor's enemy took the cell meanwhile
    if (imgCharList && card && *card) imgCharList->SetSprite(*card);
  }
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  // The break-bar colours come from the character table, and an id the table lacks skips this step
  // without stopping the click set-up below.
  if (auto found = characters.find(id); found != characters.end() && found->second && characterTenacityControl) {
    characterTenacityControl->CharacterTenacityUISetup(
        found->second->tenacityColors,
        characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared());
  }
  if (!btnItem) co_return;
  // The handler reads characterId when clicked, not when wired, so a reused cell opens the file of
  // the enemy it holds at that moment.
  SetClick(*btnItem, this, UiSound::ClickCharacter, [this] {
    (void)ViewController::ShowPopupView(
        ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
        Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{characterId});
  });
}

void DungeonRunStageInfoWinConCellController::InitController(const std::string& winCon) {
  if (txtWinCon) txtWinCon->SetText(winCon);
}

void DungeonRunStageInfoBattleConCellController::InitController(const std::string& battleCon) {
  if (!txtBattleCon) return;
  if (!battleCon.empty()) {
    txtBattleCon->SetText(battleCon);
    return;
  }
  // An empty condition is a valid input meaning that the stage has none: it selects a localized
  // default text and the cNoCon colour.
  txtBattleCon->SetText(LocalizationUtils::GetLocaleByTerm("DungeonRun/NoBattleConstraints_Text"));
  txtBattleCon->color = cNoCon;
}

// ---- Stage information --------------------------------------------------------------------------------------

void DungeonRunStageInfoController::InitController(const Ulmar::Korvex::StaticData::DungeonStaticData& data) {
  // Enemies are listed wave by wave with repeats kept. Waves {A, B} and {B, C} give A, B, B, C,
  // which fill cards 0 to 3 and leave cards 4 and 5 empty.
  std::vector<std::string> enemies;
  for (const auto& wave : data.enemy) {
    for (const auto& enemy : wave.enemies) enemies.push_back(enemy.enemyId);
  }
  const size_t wins = data.winConditions.size();
  // Cells are added up to the largest number needed so far and never removed. The break matters:
  // without a usable template the list would not grow and the loop would not end.
  while (winConCellController.size() < wins) {
    engine::Node* made = Instantiate(winConCellTemplate, winConCellParent.Get());
    auto* cell = made ? made->GetComponent<DungeonRunStageInfoWinConCellController>() : nullptr;
    if (!cell) break;
    winConCellController.emplace_back(cell);
  }
  // Surplus lines are hidden rather than destroyed. Going from a stage with three conditions to
  // one with a single condition leaves cell 0 active and turns cells 1 and 2 off.
  for (size_t i = 0; i < winConCellController.size(); ++i) {
    if (winConCellController[i]) winConCellController[i]->GetNode()->SetActive(i < wins);
  }
  // The row is topped up to its fixed size on the first call, and later stages refill the same
  // cells.
  while (enemyCellController.size() < kEnemyCells) {
    engine::Node* made = Instantiate(enemyCellTemplate, enemyCellParent.Get());
    auto* cell = made ? made->GetComponent<DungeonRunStageInfoEnemyCellController>() : nullptr;
    if (!cell) break;
    enemyCellController.emplace_back(cell);
  }
  // Bounded by both counts, since cell creation above may have stopped early.
  for (size_t i = 0; i < wins && i < winConCellController.size(); ++i) {
    // The numeric value of the type becomes part of the text key, so type 2 looks up
    // "DungeonRun/WinCon_2_Text". Renumbering the enum would therefore change which texts appear.
    const int type = static_cast<int>(data.winConditions[i].type);
    winConCellController[i]->InitController(
        LocalizationUtils::GetLocaleByTerm(engine::Format("DungeonRun/WinCon_{0}_Text", type)));
  }
  // The row holds six cards: enemies beyond the sixth are not shown.
  for (size_t i = 0; i < enemyCellController.size(); ++i) {
    // Cards past the last enemy get an empty id, which clears what an earlier stage left there.
    // The tasks are not awaited, so one slow card does not hold up the others.
    if (!enemyCellController[i]) continue;
    (void)enemyCellController[i]->InitController(i < enemies.size() ? enemies[i] : std::string());
  }
  // This cell is made once and then kept. The empty string passed to it selects the default text.
  if (battleConCellController.empty()) {
    engine::Node* made = Instantiate(battleConCellTemplate, battleConCellParent.Get());
    if (auto* cell = made ? made->GetComponent<DungeonRunStageInfoBattleConCellController>() : nullptr) {
      battleConCellController.emplace_back(cell);
      cell->InitController("");
    }
  }
}

DEFINE_DESCRIPTION(DungeonRunEnemySpineController)
DEFINE_DESCRIPTION(DungeonRunStageInfoEnemyCellController)
DEFINE_DESCRIPTION(DungeonRunStageInfoWinConCellController)
DEFINE_DESCRIPTION(DungeonRunStageInfoBattleConCellController)
DEFINE_DESCRIPTION(DungeonRunStageInfoController)
