#include "battle/screen/view/GamePlay_View.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/screen/view/BattleScreen.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/popups/GeneralPopups.h"

engine::Task<void> GamePlay_View::SetupAsync(ViewData obj) {
  PointerEventManager* pointer = PointerEventManager::instance();
  pointer->RaycastCamera = BattleCamera;
  pointer->layer = 768;
  try {
    const auto* data = std::any_cast<BattleGamePlayViewData>(&obj);
    if (!data) throw std::invalid_argument("Invalid BattleGamePlayViewData");
    if (!gameSystem) throw std::logic_error("the battle view has no battle director");
    PrepareScene();
    // The sides make their units from their templates.
    BattleAssets::Unit() = &BattleAssets::InstantiateUnitTemplate;
    ViewController::enterDungeonAgain = &GamePlay_View::EnterAgain;
    BattleScreen* screen = gameSystem->GetComponent<BattleScreen>();
    if (screen) screen->BindUnits();  // joins the bus before the first unit is made
    co_await gameSystem->BattleSceneSetup(data->enterDungeonTeam, data->dungeonData, data->forcePlayStory);
    if (screen) screen->BindUnits();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what(), Path());
    ShowSetupError();
    throw;
  }
}

// A restart enters the same stage again as the team screen did: the backend's entry for an ordinary stage, the
// run's own entry for a dungeon-run stage. False when the backend gave no entry.
engine::Task<bool> GamePlay_View::EnterAgain(ViewData obj) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  const auto* data = std::any_cast<BattleGamePlayViewData>(&obj);
  if (!data || !data->dungeonData) co_return false;
  const auto& stage = *data->dungeonData;
  if (stage.dungeonType == PC::DungeonType::DungeonRun) {
    auto entered = std::make_shared<Ulmar::Korvex::EnterDungeonResponse>();
    entered->dungeonId = stage.dungeonId;
    entered->dungeonInstanceId = "DungeonRun_" + stage.dungeonId;
    GameState::CurrentPlayer().OnEnterDungeon(entered);
    co_return true;
  }
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return false;
  auto entered = co_await client->EnterDungeon(stage.dungeonId, data->enterDungeonTeam);
  co_return entered != nullptr;
}

// The field stands in the world, not in the interface's layout; the two sides are the director's; the
// field's backdrop draws on a layer below the figures.
void GamePlay_View::PrepareScene() {
  if (scene3D && scene3D->Parent()) scene3D->SetParent(nullptr, false);
  RegisterSortingLayers();
  if (!gameSystem) return;
  if (!gameSystem->playerTeam) {
    if (engine::Node* side = gameSystem->node().Find("PlayerTeam"))
      gameSystem->playerTeam = side->GetComponent<TeamController>();
  }
  if (!gameSystem->enemyTeam) {
    if (engine::Node* side = gameSystem->node().Find("EnemyTeam"))
      gameSystem->enemyTeam = side->GetComponent<TeamController>();
  }
}

// The battle's layers, back to front: its back layer (what is sent there lies behind the backdrop), the
// backdrop's layer and the floor's right after it (the marks on the ground, under every figure), then
// "Default" and the figures', skills', effects', display's and top layers over it. Layers other pages have
// named stay where they are.
void GamePlay_View::RegisterSortingLayers() {
  auto& ui = engine::ui::UiSystem::Main();
  std::vector<std::string> layers = ui.SortingLayers();
  const auto has = [&layers](const char* name) { return std::find(layers.begin(), layers.end(), name); };
  auto ground = has(kGroundLayer);
  if (ground == layers.end()) ground = layers.insert(layers.begin(), kGroundLayer);
  if (has(kFloorLayer) == layers.end()) layers.insert(ground + 1, kFloorLayer);
  if (has(kBackLayer) == layers.end()) layers.insert(has(kGroundLayer), kBackLayer);
  const char* previous = "Default";
  for (const char* name : kFieldLayers) {
    if (has(name) == layers.end()) layers.insert(has(previous) + 1, name);
    previous = name;
  }
  if (layers != ui.SortingLayers()) ui.SetSortingLayers(std::move(layers));
}

void GamePlay_View::ShowSetupError() {
  General_PopupView_V2::General_PopupView_V2_Data popup;
  popup.title = "Error";
  popup.message = "Error occured during game setup, Returning to main menu";
  popup.onConfirm = [] {
    LoadingLayer* loading = LoadingLayer::instance.Get();
    auto back = [] {
      ViewController::ClosePopupView();
      auto dismiss = [] {
        if (LoadingLayer* shown = LoadingLayer::instance.Get()) shown->Dismiss();
      };
      // A battle opened as the main view has no static page to close, and the close would never end: the main
      // view it replaced comes back instead, or the loading page would stay up for good.
      if (!ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View) &&
          ViewController::CurrentViewId() == ViewIdentifier::GamePlay_View) {
        ViewController::Show(ViewController::GetLastViewId(), ViewController::GetLastViewObj(), false, true);
        dismiss();
        return;
      }
      ViewController::CloseStaticView(ViewIdentifier::GamePlay_View, dismiss, true, true, true);
    };
    if (loading) {
      loading->ShowFullLoading(back);
    } else {
      back();
    }
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, popup);
}

void GamePlay_View::Show(Action onComplete) {
  (void)StartBattle(std::move(onComplete));
}

// The battle begins once the loading overlay has run out, so the first round starts in view.
engine::Task<void> GamePlay_View::StartBattle(Action onComplete) {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading && loading->isShowing()) {
    auto ended = std::make_shared<bool>(false);
    loading->SetProgressEnd([ended] { *ended = true; }, 0.2f, false);
    while (!*ended) co_await engine::NextFrame{};
  }
  if (gameSystem) gameSystem->InitNewGame();
  if (onComplete) onComplete();
}

void GamePlay_View::Dismiss(Action onComplete, int32_t nextViewID) {
  if (scene3D) scene3D->DestroyNow();
  PointerEventManager* pointer = PointerEventManager::instance();
  pointer->RaycastCamera = nullptr;
  pointer->layer = -1;
  View::Dismiss(std::move(onComplete), nextViewID);
}

void GamePlay_View::OnDestroy() {
  if (scene3D) scene3D->DestroyNow();
  if (auto* assets = AssetManager::Instance()) assets->ReleaseViewAsset(ViewIdentifier::GamePlay_View);
  View::OnDestroy();
}

DEFINE_DESCRIPTION(GamePlay_View)
