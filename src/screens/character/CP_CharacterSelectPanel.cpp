/*
 * Builds and refreshes the grid of character cells and leads from a tapped cell to the portfolio.
 * SetupAsync fills the grids, registers the tap callback with MainGameManager and then reveals the
 * cells, at once or when the loading overlay ends. charCellList finds a cell by character id,
 * while cellOrder holds the order for revealing and fading in; NewCell fills both, so they have to
 * stay in step. Dismiss takes the tap callback back, and OnDestroy releases the images.
 */
#include "screens/character/CP_CharacterSelectPanel.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameState.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

using Model = std::shared_ptr<Data::CharacterData>;

namespace {

// Accepts a null node and a node without a layout group, so callers needn't check their references
// first.
void SwitchLayout(engine::Node* node, bool on) {
  if (!node) return;
  if (auto* layout = node->GetComponent<engine::ui::LayoutGroup>()) layout->SetEnabled(on);
}

}  // namespace

engine::Task<void> CP_CharacterSelectPanel::SetupAsync(ViewData) {
  co_await RenewSelectPanelCharacters(true);
  // The callbacks below are held by other objects and may run after this panel is gone, so they
  // keep a reference they can test instead of a bare this.
  engine::Ref<CP_CharacterSelectPanel> self(this);
  if (MainGameManager* game = MainGameManager::Instance()) {
    game->SelectCharResponse = [self](std::any picked) {
      if (self) self->OnCharacterCellClick(std::move(picked));
    };
  }
  // The lobby's transition overlay ends here and then reveals the cells; without one they show at once.
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading && loading->currentLoadingMode != LoadingLayer::LoadingMode::None) {
    loading->SetProgressEnd(
        [self] {
          if (self) self->ShowCharacterCell();
        },
        0.2f, false);
  } else {
    ShowCharacterCell();
  }
  // Set last, so an OnEnable during set-up doesn't start a second fade-in beside the one from
  // ShowCharacterCell.
  isSetup = true;
}

// Gives null for an id that has no cell yet, which the renewal uses to choose between refreshing
// and creating.
TD_CharSelectCell* CP_CharacterSelectPanel::Cell(const std::string& id) const {
  auto found = charCellList.find(id);
  return found == charCellList.end() ? nullptr : found->second.Get();
}

bool CP_CharacterSelectPanel::InOwnedGrid(const std::string& id) const {
  const TD_CharSelectCell* cell = Cell(id);
  return cell && ownCharParent && cell->GetNode()->Parent() == ownCharParent.Get();
}

// Call this for an id without a cell: it appends to cellOrder unconditionally, so a second call
// would list the character twice. Nothing is filed when the prefab, the parent or the component is
// missing.
TD_CharSelectCell* CP_CharacterSelectPanel::NewCell(const std::string& id, engine::Node* parent) {
  const auto prototype = engine::Template::Find(selectCharCellTemple);
  if (!prototype || !parent) return nullptr;
  // Named by the character, as the driver and the tests find it.
  engine::Node* node = prototype->InstantiateNamed(parent, nullptr, id);
  auto* cell = node->GetComponent<TD_CharSelectCell>();
  if (!cell) return nullptr;
  charCellList[id] = cell;
  cellOrder.push_back(id);
  return cell;
}

void CP_CharacterSelectPanel::MoveTo(TD_CharSelectCell* cell, engine::Node* parent) {
  if (cell && parent && cell->GetNode()->Parent() != parent) cell->GetNode()->SetParent(parent, false);
}

// Safe to repeat in effect: cells that exist are moved or refreshed, and just the absent ones are
// created. On a first run with the table C (neither owned nor unlockable), B (owned), A
// (unlockable), cellOrder becomes A, C, B, since the unlockable pass comes first and the second
// keeps table order across both grids. The layouts are off while cells are added and moved, so
// they don't act on a half-filled grid.
engine::Task<void> CP_CharacterSelectPanel::RenewSelectPanelCharacters(bool setup) {
  SwitchLayout(cellContainer.Get(), false);
  SwitchLayout(ownCharParent.Get(), false);
  SwitchLayout(nonOwnCharParent.Get(), false);
  const auto& pool = GameState::CurrentPool();
  auto* indexes = QvGameDataManager::Instance();
  // Null means the player doesn't own the character, or that the game data manager isn't there;
  // both are treated as not owned.
  const auto owned = [indexes](const std::string& id) -> Model {
    if (!indexes) return nullptr;
    const auto* model = indexes->gameCharData.Find(id);
    return model ? *model : nullptr;
  };
  // New cells load side by side; the tasks are gathered here and awaited together after both
  // passes.
  std::vector<engine::Task<void>> fills;
  // Remembered so that the second pass doesn't handle these characters again as owned or grey.
  std::vector<std::string> unlockable;
  // First the characters that can be unlocked now, in table order.
  for (const auto& [id, record] : pool.StaticCharacters()) {
    if (!record || !CharacterUtils::CheckAbleToUnlock(id)) continue;
    unlockable.push_back(id);
    if (TD_CharSelectCell* cell = Cell(id)) {
      MoveTo(cell, ownCharParent.Get());
      cell->RenewCharacterInfo();
    } else if ((cell = NewCell(id, ownCharParent.Get()))) {
      fills.push_back(cell->InitSetup(record));
    }
    // Looked up again because the cell may have been created just above or may have failed to be;
    // both old and new cells get the mark.
    if (TD_CharSelectCell* cell = Cell(id)) cell->NewIconHandle(true);
  }
  // Then every other playable character: the owned into the first grid, the rest grey into the second.
  for (const auto& [id, record] : pool.StaticCharacters()) {
    if (!record || !record->playable) continue;
    if (std::find(unlockable.begin(), unlockable.end(), id) != unlockable.end()) continue;
    Model model = owned(id);
    TD_CharSelectCell* cell = Cell(id);
    if (!model) {
      // A character still not owned keeps its cell as it is; there is no model to refresh it from.
      if (cell) continue;
      cell = NewCell(id, nonOwnCharParent.Get());
      if (!cell) continue;
      fills.push_back(cell->InitSetup(record));
      // On the first fill the cell stays hidden until ShowCharacterCell, so it doesn't appear
      // before the fade-in. A later renewal leaves it visible.
      if (setup) cell->GetNode()->SetActive(false);
      continue;
    }
    if (cell) {
      // A character gained since the last renewal still has its cell in the second grid; this
      // brings it over to the owned one.
      MoveTo(cell, ownCharParent.Get());
      cell->RenewCharacterInfo();
    } else if ((cell = NewCell(id, ownCharParent.Get()))) {
      fills.push_back(cell->InitSetup(model, false));
    }
    if (cell && setup) cell->GetNode()->SetActive(false);
  }
  if (!fills.empty()) co_await engine::WhenAll(std::move(fills));
  // The two grids get their layouts back once the new cells are filled, and the container around
  // them half a second later.
  SwitchLayout(ownCharParent.Get(), true);
  SwitchLayout(nonOwnCharParent.Get(), true);
  co_await engine::Seconds{0.5};
  SwitchLayout(cellContainer.Get(), true);
}

void CP_CharacterSelectPanel::ShowCharacterCell() {
  for (const auto& id : cellOrder) {
    if (TD_CharSelectCell* cell = Cell(id)) cell->GetNode()->SetActive(true);
  }
  StartRoutine(PlayFadeInAnimation());
}

engine::Routine CP_CharacterSelectPanel::PlayFadeInAnimation() {
  ViewServices::Main().Play(UiSound::FancyClick);
  // A copy, because the routine pauses between cells and a renewal in the meantime may append to
  // cellOrder, which would invalidate the loop's iterators.
  const std::vector<std::string> order = cellOrder;
  for (const auto& id : order) {
    TD_CharSelectCell* cell = Cell(id);
    if (!cell) continue;
    // Cells without a character model have no star count to show.
    if (cell->charData && cell->limitBreakToggleGp) {
      cell->limitBreakToggleGp->SetNumberOfToggleActive(cell->charData->breakThoroughStar());
    }
    cell->PlayFadeInAnimation();
    // One cell starts per frame, which staggers the fade: with 30 cells the last starts 29 frames
    // after the first.
    co_await engine::NextFrame();
  }
}

void CP_CharacterSelectPanel::OnEnable() {
  View::OnEnable();
  // Replays the fade-in when the panel is shown again; the first one comes from ShowCharacterCell.
  if (isSetup) StartRoutine(PlayFadeInAnimation());
}

void CP_CharacterSelectPanel::OnCharacterCellClick(std::any responseObj) {
  // The pointer form of any_cast gives null for another type instead of throwing. The stored type
  // must be exactly this shared pointer, so a bare pointer or a pointer to const is ignored.
  auto* model = std::any_cast<Model>(&responseObj);
  if (!model || !*model) return;
  (void)OpenPortfolio(*model);
}

// The model is held by value, so it stays alive across the waits. A portfolio opened earlier is
// shown again with the new model; otherwise one is created and remembered for the next tap.
engine::Task<void> CP_CharacterSelectPanel::OpenPortfolio(Model model) {
  if (LoadingLayer::instance) LoadingLayer::instance->ShowOrganizationFadeIn([] {});
  co_await engine::Seconds{0.4};
  if (charPortfolioView) {
    charPortfolioView->GetNode()->SetActive(true);
    charPortfolioView->RenewCharacterPortfolioData(model, true);
    co_return;
  }
  auto view = co_await ViewController::ShowStaticView(ViewIdentifier::CharacterPortfolioView_V2,
                                                      PortfolioViewData{model, [] {}}, false, true, true);
  // If the view is of another type the cast gives null, and the next tap asks for a new view
  // again.
  if (view) charPortfolioView = dynamic_cast<CharacterPortfolio_view_v2*>(view.Get());
}

void CP_CharacterSelectPanel::BackButtonClick() {
  HomeButtonOnClick();
}

void CP_CharacterSelectPanel::Dismiss(Action onComplete, int32_t nextViewID) {
  // Cleared before the view closes, so a later cell tap no longer reaches this panel.
  if (MainGameManager* game = MainGameManager::Instance()) game->SelectCharResponse = nullptr;
  View::Dismiss(std::move(onComplete), nextViewID);
}

void CP_CharacterSelectPanel::OnDestroy() {
  if (auto* assets = AssetManager::Instance()) assets->ReleaseAllCharacterOtherImageAssets();
  View::OnDestroy();
}

DEFINE_DESCRIPTION(CP_CharacterSelectPanel)
