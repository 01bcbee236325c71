/*
 * Runs the forging screen: a shell that owns the tabs, the forge button and the grid of the
 * player's gears, and the sub pages that borrow them. Setup prepares the pages while hidden, and a
 * tab click then enables one page and disables the others. An enabled page binds the forge button
 * to its own request. On the gear page a chosen target opens the grid, and picked gears fill
 * groups whose full ones are consumed; on the item page a chosen recipe sets the materials and the
 * largest amount. After a successful reply the page reads the player's holdings again.
 */
#include "screens/equipment/forging/Forger_View_V2.h"

#include <algorithm>
#include <climits>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"
#include "screens/inventory/FilterSorting_PopupView_V2.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

// Find gives a pointer to the stored shared pointer, or null for an id the player does not own;
// both cases come out as one shared pointer that may be empty.
std::shared_ptr<Gear> OwnedGear(const std::string& instanceId) {
  const auto* gear = GameState::CurrentPlayer().Gears().Find(instanceId);
  return gear ? *gear : nullptr;
}

void ShowNode(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// ---- Sub pages ------------------------------------------------------------------------------------------------------

void FG_subPage::EnablePage() {
  // The base hooks just log, so a page has to override both to show and hide its content.
  engine::Log::Info("<color=red>Error</color> need override function", GetNode()->Path());
}
void FG_subPage::DisablePage() {
  engine::Log::Info("<color=red>Error</color> need override function", GetNode()->Path());
}
// The flag changes before the hook runs, because the hooks reach RenewSynthesisInfo, which touches
// the shared forge button only while enable() holds.
void FG_subPage::setEnable(bool value) {
  enable_ = value;
  value ? EnablePage() : DisablePage();
}

std::string ForgerPage::name() const {
  return std::string(
      DescribeEnum(static_cast<FG_subPage::ForgerPageName*>(nullptr)).NameOf(static_cast<int64_t>(pageName)));
}

// ---- The screen ---------------------------------------------------------------------------------------------------

VIEW_SAMPLE(Forger_View_V2, ViewIdentifier::Forger_View_V2, [] { return ViewData{}; })

void Forger_View_V2::Setup(ViewData obj) {
  View::Setup(obj);
  if (bottomTab) {
    // Tabs count from 1 and the number is cast to ForgerPageName on a click. An empty slot still
    // advances k, so the tabs after it keep their pages.
    int k = 1;
    for (const auto& button : bottomTab->buttons) {
      if (button && button->btnBottomButton) {
        button->btnBottomButton->clicked.Add(this, [this, k] { OnBottomTabClick(k); });
      }
      ++k;
    }
  }
  // Every page is set up before the first is enabled, since the synthesis pages hide themselves
  // during their setup and would undo an earlier enabling.
  for (auto& page : subPage) {
    if (page) page->SubPageSetup(this);
  }
  if (!subPage.empty() && subPage.front()) subPage.front()->setEnable(true);
  if (filterBtn) {
    SetClick(*filterBtn, this, [this] { OnBtnFilterClick(); });
  }
  if (SVGear) {
    // The page's handler runs first and may hand the grid new contents, so the data is tested
    // after it, before the selection moves.
    SVGear->OnCellClicked([this](int index, InventoryScrollViewCell* cell) {
      OnPlayerGearListCellClick(index, cell);
      if (SVGear->Data() && !SVGear->Data()->empty()) SVGear->UpdateSelection(index);
    });
    SVGear->OnCellLongPressed([](int index, InventoryScrollViewCell* cell) {
      if (!cell || !cell->itemData) return;
      (void)index;
      // The gear is looked up among the player's gears at the time of the press; if it is gone, no
      // popup opens.
      if (auto gear = OwnedGear(cell->itemData->sortedGearMythosData.instanceId)) {
        (void)ViewController::ShowPopupView(ViewIdentifier::GearInfoMessageBox_V2, gear);
      }
    });
    // A release can also end a short press that opened nothing, hence the test for an open popup.
    SVGear->OnCellRelease([](int, InventoryScrollViewCell*) {
      if (ViewController::GetPopupView<View>(ViewIdentifier::GearInfoMessageBox_V2)) {
        ViewController::ClosePopupView(ViewIdentifier::GearInfoMessageBox_V2);
      }
    });
    // The grid stays hidden until a page asks for it through EnablePlayerGearList.
    SVGear->GetNode()->SetActive(false);
  }
}

void Forger_View_V2::OnBottomTabClick(int btnIdx) {
  // A click on the current tab is ignored; running EnablePage again would throw away the player's
  // target and picked gears.
  if (btnIdx == static_cast<int>(curPage)) return;
  curPage = static_cast<ForgerPageName>(btnIdx);
  // Pages switch in list order, so the new page may be enabled before the old one is disabled.
  // That is harmless to the forge button, because the page being disabled has already lowered its
  // flag.
  for (auto& page : subPage) {
    if (page) page->setEnable(static_cast<int>(page->pageName) == btnIdx);
  }
}

// There is one handler slot, so the latest caller receives the clicks. The rows are rebuilt before
// the grid becomes visible.
void Forger_View_V2::EnablePlayerGearList(CellClick onCellClickAction) {
  RefreshSVGear();
  onPlayerGearListCellClick = std::move(onCellClickAction);
  if (SVGear) SVGear->GetNode()->SetActive(true);
}

void Forger_View_V2::DisablePlayerGearList() {
  if (SVGear) SVGear->GetNode()->SetActive(false);
  // Dropping the handler keeps later grid clicks from reaching a page that no longer wants them.
  onPlayerGearListCellClick = nullptr;
}

// Unworn gears first, then the worn ones, locked against selection.
void Forger_View_V2::RefreshSVGear() {
  // The rows are built anew from the player's gears, so selection marks on the old rows are lost;
  // OnFilterConfirmClick restores them through RestoreMarks.
  gearsItemDatas.clear();
  gearsItemDatas.reserve(128);
  FilterSortingUtils::GearList gears;
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) {
    if (gear) gears.push_back(gear);
  }
  std::vector<InventoryScrollViewItemData> worn;
  // Until a filter has been confirmed there is no configuration, and null is passed in its place.
  for (auto& row :
       FilterSortingUtils::FilterSortGearData(gears, filterSortingConfig ? &*filterSortingConfig : nullptr)) {
    InventoryScrollViewItemData item;
    item.sortedGearMythosData = row;
    item.allowMultiSelect = true;
    // No wearer and an empty wearer id both count as unworn.
    if (GearUtils::GetFirstCharacterIdOfGearEquipped(row.instanceId).value_or("").empty()) {
      gearsItemDatas.push_back(std::move(item));
    } else {
      item.isLockSelect = true;
      worn.push_back(std::move(item));
    }
  }
  // Each half keeps the sorted order: rows A (worn), B, C (worn), D become B, D, A, C.
  for (auto& item : worn) gearsItemDatas.push_back(std::move(item));
  if (SVGear) SVGear->UpdateContents(gearsItemDatas);
}

// Drops the rows whose instance id is listed. It does not call the grid, so the caller has to
// update it, as GearSynthesis does with RefreshSVGear.
void Forger_View_V2::RemoveGearItemData(const std::vector<std::string>& gearInstanceIdList) {
  std::erase_if(gearsItemDatas, [&](const InventoryScrollViewItemData& item) {
    return std::find(gearInstanceIdList.begin(), gearInstanceIdList.end(), item.sortedGearMythosData.instanceId) !=
           gearInstanceIdList.end();
  });
}

void Forger_View_V2::OnPlayerGearListCellClick(int idx, InventoryScrollViewCell* cell) {
  if (onPlayerGearListCellClick) onPlayerGearListCellClick(idx, cell);
}

void Forger_View_V2::OnBtnFilterClick() {
  FilterSorting_PopupView_V2_Data data;
  data.filterSortingType = FilterSortingType::Gear;
  // The popup receives the last confirmed choice, so the player can continue from it.
  if (filterSortingConfig) data.lastFilterSortingConfig = *filterSortingConfig;
  // The popup holds this callback and may outlive the screen, so the callback carries a checked
  // reference and not a bare this.
  engine::Ref<Forger_View_V2> self(this);
  data.onConfirmClick = [self](const FilterSortingConfig& config) {
    if (self) self->OnFilterConfirmClick(config);
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::FilterSorting_PopupView_V2, std::move(data));
}

void Forger_View_V2::OnFilterConfirmClick(const FilterSortingConfig& config) {
  // The stored configuration is applied to gears alone, so one of another type is not kept.
  if (config.filterSortingType != FilterSortingType::Gear) return;
  filterSortingConfig = config;
  RefreshSVGear();
  for (auto& page : subPage) {
    // The rebuilt rows know nothing of the groups. The gear page, if it is the enabled one, marks
    // its picked gears again.
    if (auto* gears = dynamic_cast<FG_GearSynthesisPage*>(page.Get()); gears && gears->enable()) gears->RestoreMarks();
  }
}

void Forger_View_V2::BackButtonClick() {
  // The lobby animation runs from the close callback, and only if the lobby view exists.
  ViewController::CloseStaticView(ViewIdentifier::Forger_View_V2, [] {
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      lobby->PlayShowLobbyAnimation();
    }
  });
}

// ---- Gear synthesis: cells and groups
// ---------------------------------------------------------------------------------

engine::Task<void> FG_GearSynthesisListCell::GearSynthesisListCellSetup(
    std::string gearId, std::string gearSetId, int32_t resAmount,
    std::function<void(std::string, int32_t, engine::Sprite)> onClick) {
  engine::Ref<FG_GearSynthesisListCell> self(this);
  if (auto* assets = AssetManager::Instance()) {
    // The sword icon represents the gear in this list; the type is fixed here and not taken from
    // the gear.
    auto icon = co_await assets->GetGearIcon(gearId, PC::GearType::sword);
    if (!self) co_return;
    // If the icon fails to load, the picture already on the cell stays.
    if (icon && *icon && gearIcon) gearIcon->SetSprite(*icon);
  }
  SetText(gearName, LocalizationUtils::GetGearSetName(gearSetId));
  SetText(reqResource, std::to_string(resAmount));
  geatId = gearId;
  if (!Cellbtn) co_return;
  // The click is bound after the icon's await, and the sprite is read at the time of the click, so
  // the target shows what the cell shows.
  SetClick(*Cellbtn, this, [this, gearId, resAmount, onClick] {
    if (onClick) onClick(gearId, resAmount, gearIcon ? gearIcon->GetSprite() : engine::Sprite{});
  });
}

// A non-empty gearInstanceId is what marks the cell as taken; RenewCurIdx looks for cells without
// one. The grid index is kept so that it can be reported when the gear is taken out.
void FG_GearSynthesisMaterialCell::SynthesisMaterialCellSetup(const std::string& instanceId,
                                                              const engine::Sprite& gearIconSprite,
                                                              const std::string& txtLv, int32_t gridIndex) {
  gearInstanceId = instanceId;
  scrollViewIdx = gridIndex;
  if (gearIcon) {
    gearIcon->SetSprite(gearIconSprite);
    gearIcon->GetNode()->SetActive(true);
  }
  SetText(gearlvTmp, txtLv);
  if (minusiBtn) minusiBtn->GetNode()->SetActive(true);
}

// Clearing the id frees the cell. scrollViewIdx keeps its value, because OnMaterialCellMinus still
// passes it on after this call.
void FG_GearSynthesisMaterialCell::ClearCell() {
  if (gearIcon) gearIcon->GetNode()->SetActive(false);
  gearInstanceId.clear();
  SetText(gearlvTmp, "");
  if (minusiBtn) minusiBtn->GetNode()->SetActive(false);
}

void FG_GearSynthesisMaterialList::SynthesisMaterialListSetup(
    std::function<void(const std::string&, int32_t)> onMinusMaterial) {
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* cell = cells[i].Get();
    if (!cell) continue;
    if (cell->minusiBtn) {
      // The button captures the cell's position by value, so it goes on addressing the same cell
      // whichever gear that cell holds.
      SetClick(*cell->minusiBtn, this, [this, i] { OnMaterialCellMinus(static_cast<int32_t>(i)); });
    }
    cell->ClearCell();
  }
  onMinusCell = std::move(onMinusMaterial);
  if (minusListBtn) {
    SetClick(*minusListBtn, this, [this] { OnMaterialListMinus(); });
    minusListBtn->GetNode()->SetActive(false);
  }
}

void FG_GearSynthesisMaterialList::AddGearMaterial(const std::string& instanceId, const engine::Sprite& gearIcon,
                                                   const std::string& txtLv, int32_t gridIndex) {
  // This test must come first: with no free cell curIndex equals cells.size(), one past the end.
  if (isFull()) return;
  if (auto* cell = cells[static_cast<size_t>(curIndex)].Get()) {
    cell->SynthesisMaterialCellSetup(instanceId, gearIcon, txtLv, gridIndex);
  }
  RenewCurIdx();
}

// Finds the first free cell, so a gap is filled before the end. With five cells and 0, 1 and 3
// taken, curIndex is 2; with all five taken it is 5. A null cell is passed over and not treated as
// free. The button that empties the whole group shows only while the group is full.
void FG_GearSynthesisMaterialList::RenewCurIdx() {
  curIndex = static_cast<int32_t>(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && cells[i]->gearInstanceId.empty()) {
      curIndex = static_cast<int32_t>(i);
      break;
    }
  }
  if (minusListBtn) minusListBtn->GetNode()->SetActive(isFull());
}

void FG_GearSynthesisMaterialList::OnMaterialCellMinus(int32_t idx) {
  if (idx < 0 || static_cast<size_t>(idx) >= cells.size() || !cells[idx]) return;
  auto* cell = cells[idx].Get();
  // The id is copied because ClearCell wipes it, and the callback needs it.
  const std::string id = cell->gearInstanceId;
  cell->ClearCell();
  RenewCurIdx();
  // The callback comes after RenewCurIdx, since the page counts full groups inside it and must see
  // this one as open. A cell that was already empty reports nothing.
  if (onMinusCell && !id.empty()) onMinusCell(id, cell->scrollViewIdx);
}

// Goes through the single-cell path so that the page hears of each gear and can unmark it.
void FG_GearSynthesisMaterialList::OnMaterialListMinus() {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] && !cells[i]->gearInstanceId.empty()) OnMaterialCellMinus(static_cast<int32_t>(i));
  }
}

// ---- Gear synthesis: the page
// -----------------------------------------------------------------------------------------

void FG_GearSynthesisPage::SubPageSetup(Forger_View_V2* view) {
  FG_subPage::SubPageSetup(view);
  DisablePage();
  if (changeSynthesisGearBtn) {
    SetClick(*changeSynthesisGearBtn, this, [this] { ChangeSynthesisGear(); });
  }
  engine::Ref<FG_GearSynthesisPage> self(this);
  for (auto& group : synthesisMaterialList) {
    if (!group) continue;
    group->SynthesisMaterialListSetup([self](const std::string& id, int32_t index) {
      if (self) self->OnMaterialMinus(id, index);
    });
  }
  // One list cell is cloned per gear in the static data. The setups are not awaited, so the list
  // is built at once and the icons arrive later.
  for (const auto& [gearId, gear] : GameState::CurrentPool().StaticGears()) {
    if (!gear || !gearSynthesisCellTemple || !cellContain) continue;
    engine::Node* copy = engine::Clone(gearSynthesisCellTemple.Get(), cellContain.Get()).get();
    copy->localScale = engine::Vector3(1, 1, 1);
    copy->SetActive(true);
    if (auto* cell = copy->GetComponent<FG_GearSynthesisListCell>()) {
      // The cost of one synthesis is set here, 10 for every gear; the click hands it back and it
      // becomes reqResource.
      static_cast<void>(cell->GearSynthesisListCellSetup(gear->gearId, gear->gearSetId, 10,
                                                         [self](std::string id, int32_t cost, engine::Sprite icon) {
                                                           if (self) self->OnSynthesisListCelClick(id, cost, icon);
                                                         }));
    }
  }
  RenewSynthesisInfo();
}

// Each removal calls back into OnMaterialMinus, which erases the id and unmarks the row. The final
// clear covers an id that no cell holds.
void FG_GearSynthesisPage::EmptyGroups() {
  for (auto& group : synthesisMaterialList) {
    if (group) group->OnMaterialListMinus();
  }
  synthesisGearList.clear();
}

// Entering the page empties every group, so that no gear can be sent without a target.
void FG_GearSynthesisPage::EnablePage() {
  ShowNode(GearSynthesisLeftPanel.Get(), true);
  reqResource = 0;
  // With the target cleared, the closing RenewSynthesisInfo switches the forge button off.
  curSynthesisGearId.clear();
  EmptyGroups();
  if (forgerView && forgerView->forgerButton) {
    // The forge button is shared between pages, so it is bound on each entry and not once at
    // setup.
    SetClick(*forgerView->forgerButton, this, [this] { (void)GearSynthesis(); });
  }
  if (targetGear) targetGear->GetNode()->SetActive(false);
  ShowNode(SynthesisGearContent.Get(), true);
  RenewSynthesisInfo();
}

void FG_GearSynthesisPage::DisablePage() {
  ShowNode(SynthesisGearContent.Get(), false);
  ShowNode(GearSynthesisLeftPanel.Get(), false);
  // Emptying the groups also takes the selection marks off the grid's rows, through the minus
  // callback.
  for (auto& group : synthesisMaterialList) {
    if (group) group->OnMaterialListMinus();
  }
}

void FG_GearSynthesisPage::OnSynthesisListCelClick(const std::string& gearID, int32_t resourceCost,
                                                   const engine::Sprite& gearIcon) {
  ShowNode(SynthesisGearContent.Get(), true);
  if (targetGear) {
    targetGear->SetSprite(gearIcon);
    targetGear->GetNode()->SetActive(true);
  }
  // A new target starts with empty groups: the picked gears always equal what the groups hold.
  EmptyGroups();
  curSynthesisGearId = gearID;
  int held = 0;
  // Adds 1 for each owned gear of the target's id; null entries add 0.
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) held += gear && gear->gearId == gearID;
  SetText(targetGearHandOn, std::to_string(held));
  reqResource = resourceCost;
  // The list of targets gives way to the player's grid; ChangeSynthesisGear swaps them back.
  ShowNode(GearSynthesisLeftPanel.Get(), false);
  engine::Ref<FG_GearSynthesisPage> self(this);
  if (forgerView) {
    forgerView->EnablePlayerGearList([self](int idx, InventoryScrollViewCell* cell) {
      if (self) self->OnPlayerGearListCellClick(idx, cell);
    });
  }
  RenewSynthesisInfo();
}

// Just swaps the panels: the target and the picked gears stay until another target is clicked,
// which empties the groups.
void FG_GearSynthesisPage::ChangeSynthesisGear() {
  ShowNode(SynthesisGearContent.Get(), false);
  ShowNode(GearSynthesisLeftPanel.Get(), true);
  if (forgerView) forgerView->DisablePlayerGearList();
}

void FG_GearSynthesisPage::OnPlayerGearListCellClick(int idx, InventoryScrollViewCell* cell) {
  auto* grid = forgerView ? forgerView->SVGear.Get() : nullptr;
  auto* item = grid ? grid->GetCellData(idx) : nullptr;
  // Worn gears are locked and a row with no amount has nothing to give, so neither can be picked.
  if (!item || item->isLockSelect || item->sortedGearMythosData.amount <= 0) return;
  const std::string id = item->sortedGearMythosData.instanceId;
  // A second click on a picked gear takes it back. The removal goes through the holding cell,
  // whose callback updates the list, the mark and the totals.
  if (std::find(synthesisGearList.begin(), synthesisGearList.end(), id) != synthesisGearList.end()) {
    for (auto& group : synthesisMaterialList) {
      if (!group) continue;
      for (size_t i = 0; i < group->cells.size(); ++i) {
        if (group->cells[i] && group->cells[i]->gearInstanceId == id)
          group->OnMaterialCellMinus(static_cast<int32_t>(i));
      }
    }
    return;
  }
  // Groups fill in list order: with groups of three cells, the fourth gear opens the second group.
  // When all are full the click does nothing.
  auto open = std::find_if(synthesisMaterialList.begin(), synthesisMaterialList.end(),
                           [](const auto& group) { return group && !group->isFull(); });
  if (open == synthesisMaterialList.end()) return;
  synthesisGearList.push_back(id);
  item->setIsSelected(true);
  // The material cell takes the picture the grid cell shows.
  const engine::Sprite icon = cell && cell->imgItem ? cell->imgItem->GetSprite() : engine::Sprite{};
  (*open)->AddGearMaterial(id, icon, "Lv." + std::to_string(static_cast<int>(item->sortedGearMythosData.lv)), idx);
  RenewSynthesisInfo();
}

// Brings the picked list, the row's mark and the totals back in line after a cell has been
// emptied. The recorded grid index is ignored.
void FG_GearSynthesisPage::OnMaterialMinus(const std::string& gearInstanceId, int32_t) {
  std::erase(synthesisGearList, gearInstanceId);
  // The mark goes by instance id: a rebuilt grid may hold another gear at the recorded index.
  if (forgerView) {
    for (auto& item : forgerView->gearsItemDatas) {
      if (item.sortedGearMythosData.instanceId == gearInstanceId) item.setIsSelected(false);
    }
    if (forgerView->SVGear && forgerView->SVGear->Data())
      forgerView->SVGear->UpdateContents(forgerView->gearsItemDatas);
  }
  RenewSynthesisInfo();
}

// This sets marks and clears none, so it belongs after a rebuild of the rows. A picked gear that
// the filter hides has no row to mark but stays in its group.
void FG_GearSynthesisPage::RestoreMarks() {
  if (!forgerView) return;
  for (auto& item : forgerView->gearsItemDatas) {
    const bool held = std::find(synthesisGearList.begin(), synthesisGearList.end(),
                                item.sortedGearMythosData.instanceId) != synthesisGearList.end();
    if (held) item.setIsSelected(true);
  }
  if (forgerView->SVGear) forgerView->SVGear->UpdateContents(forgerView->gearsItemDatas);
}

void FG_GearSynthesisPage::RenewSynthesisInfo() {
  int full = 0;
  // A group counts when its cells are all taken, and one without cells does not count. At cost 10,
  // two full groups and a half-filled one give a count of 2 and a total of 20.
  for (auto& group : synthesisMaterialList) full += group && group->isFull() && !group->cells.empty();
  SetText(totalResourceCount, std::to_string(reqResource * full));
  SetText(synthesisCount, std::to_string(full));
  // The texts are this page's own, but the button is shared, so a hidden page leaves it alone.
  if (forgerView && forgerView->forgerButton && enable()) {
    forgerView->forgerButton->SetInteractable(full > 0 && !curSynthesisGearId.empty());
  }
}

engine::Task<void> FG_GearSynthesisPage::GearSynthesis() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || curSynthesisGearId.empty()) co_return;
  // The ids are gathered before the groups are emptied, as emptying wipes them from the cells.
  // Gears in a group that is not full are not sent.
  std::vector<std::string> consumed;
  for (auto& group : synthesisMaterialList) {
    if (!group || !group->isFull()) continue;
    for (auto& cell : group->cells) consumed.push_back(cell->gearInstanceId);
  }
  if (consumed.empty()) co_return;
  // This empties the half-filled groups too. With no full group left the button switches off, so a
  // second click cannot send the same gears while the request is under way.
  for (auto& group : synthesisMaterialList) {
    if (group) group->OnMaterialListMinus();
  }
  std::string line = "Forging " + forgerId + " into " + curSynthesisGearId + " from";
  for (const auto& id : consumed) line += " " + id;
  engine::Log::Info(line, GetNode()->Path());
  engine::Ref<FG_GearSynthesisPage> self(this);
  auto reply =
      co_await client->ForgingGear(forgerId, curSynthesisGearId, consumed, [self](const Ulmar::Korvex::BackendError&) {
        if (self) self->GearSynthesisFail();
      });
  // An empty reply means nothing was forged, so the rows stay as they are. The page may also have
  // been destroyed during the await.
  if (!reply || !self || !forgerView) co_return;
  forgerView->RemoveGearItemData(consumed);
  forgerView->RefreshSVGear();
}

// The groups were emptied before the request, so after a failure the player picks the gears again;
// their rows are still in the grid.
void FG_GearSynthesisPage::GearSynthesisFail() {
  engine::Log::Info("<color=red>Error</color> GearSynthesisFail", GetNode()->Path());
}

// ---- Item synthesis
// ---------------------------------------------------------------------------------------------------

engine::Task<void> FG_ItemSynthesisListCell::ItemSynthesisListCellSetup(
    std::shared_ptr<Recipe> recipe, std::function<void(std::shared_ptr<Recipe>, engine::Sprite)> onClick) {
  if (!recipe) co_return;
  engine::Ref<FG_ItemSynthesisListCell> self(this);
  const std::string product = recipe->itemId;
  if (auto* assets = AssetManager::Instance()) {
    auto icon = co_await assets->GetItemIcon(product);
    if (!self) co_return;
    if (itemIcon) itemIcon->SetSprite(icon.value_or(engine::Sprite{}));
    auto frame = co_await InventoryUtils::GetItemRaritySprite(product);
    if (!self) co_return;
    if (rarityImg) rarityImg->SetSprite(frame.value_or(engine::Sprite{}));
  }
  SetText(itemName, LocalizationUtils::GetItemName(product));
  // A recipe without a cost shows a blank here, while ShowTarget counts it as 0.
  SetText(reqResource, recipe->cost ? std::to_string(*recipe->cost) : std::string());
  forgerItemData = recipe;
  if (!callBtn) co_return;
  // Bound last, so a click cannot hand on the sprite before the icon's load has ended.
  SetClick(*callBtn, this, [this, recipe, onClick] {
    if (onClick) onClick(recipe, itemIcon ? itemIcon->GetSprite() : engine::Sprite{});
  });
}

void FG_ItemSynthesisPage::SubPageSetup(Forger_View_V2* view) {
  FG_subPage::SubPageSetup(view);
  DisablePage();
  engine::Ref<FG_ItemSynthesisPage> self(this);
  for (const auto& [id, recipe] : GameState::CurrentPool().StaticForgingItems()) {
    if (!recipe || !itemSynthesisCellTemple || !cellContainer) continue;
    engine::Node* copy = engine::Clone(itemSynthesisCellTemple.Get(), cellContainer.Get()).get();
    copy->localScale = engine::Vector3(1, 1, 1);
    copy->SetActive(true);
    if (auto* cell = copy->GetComponent<FG_ItemSynthesisListCell>()) {
      static_cast<void>(
          cell->ItemSynthesisListCellSetup(recipe, [self](std::shared_ptr<Recipe> chosen, engine::Sprite sprite) {
            if (self) self->OnItemSynthesisListCellClick(std::move(chosen), sprite);
          }));
    }
  }
  if (addSynthesisValue) {
    SetClick(*addSynthesisValue, this, [this] { EditSynthesisAmount(1); });
  }
  if (minusSynthesisValue) {
    SetClick(*minusSynthesisValue, this, [this] { EditSynthesisAmount(-1); });
  }
  // An empty id makes RenewData return before it loads a picture, so the pool starts out as empty
  // cells.
  for (auto& cell : cellPool) {
    if (cell) (void)cell->RenewData("", 0, 0, PC::ItemType::Item, 1);
  }
}

// The shared forge button stays unusable until a recipe is chosen, so no forge goes out without one.
void FG_ItemSynthesisPage::EnablePage() {
  ShowNode(itemSynthesisLeftPanel.Get(), true);
  reqResourceAmount = 0;
  curSynthesisItemId.clear();
  // Without a recipe ShownMaterials returns 0, so the loops over materials do nothing until one is
  // chosen.
  recipe = nullptr;
  if (forgerView) {
    // The gear page leaves the shared grid open when it is disabled; closing it here also drops
    // that page's click handler.
    forgerView->DisablePlayerGearList();
    if (forgerView->forgerButton) {
      SetClick(*forgerView->forgerButton, this, [this] { (void)ItemSynthesis(); });
      forgerView->forgerButton->SetInteractable(false);
    }
  }
  if (targetItemIcon) targetItemIcon->GetNode()->SetActive(false);
  ShowNode(itemSynthesisContent.Get(), true);
}

void FG_ItemSynthesisPage::DisablePage() {
  ShowNode(itemSynthesisLeftPanel.Get(), false);
  ShowNode(itemSynthesisContent.Get(), false);
}

namespace {
// A type other than item or currency counts as none held, which brings the largest amount to 0 for
// a recipe that needs it.
int32_t HeldOf(const std::string& id, PC::ItemType type) {
  if (type == PC::ItemType::Item) return InventoryUtils::GetItemAmount(id);
  if (type == PC::ItemType::Currency) return static_cast<int32_t>(CurrencyUtils::GetCurrencyAmount(id));
  return 0;
}
}  // namespace

// Bounds the index k for both requiredMaterials and cellPool: six materials and four cells give 4.
size_t FG_ItemSynthesisPage::ShownMaterials() const {
  return recipe ? std::min(recipe->requiredMaterials.size(), cellPool.size()) : 0;
}

void FG_ItemSynthesisPage::OnItemSynthesisListCellClick(std::shared_ptr<Recipe> forgerItemData,
                                                        const engine::Sprite& targetItemSprite) {
  if (!forgerItemData) return;
  recipe = forgerItemData;
  // Two ids are kept: forgingId goes to the backend with the request, itemId names the product
  // whose count and frame are shown.
  curSynthesisItemId = recipe->forgingId;
  productId = recipe->itemId;
  // The whole pool is emptied first. After a recipe with four materials, one with two would
  // otherwise leave the old materials in the last two cells.
  for (auto& cell : cellPool) {
    if (cell) (void)cell->RenewData("", 0, 0, PC::ItemType::Item, 1);
  }
  for (size_t k = 0; k < ShownMaterials(); ++k) {
    const auto& material = recipe->requiredMaterials[k];
    if (cellPool[k]) {
      (void)cellPool[k]->RenewData(material.itemId, material.amount, HeldOf(material.itemId, material.itemType),
                                   material.itemType, 1);
    }
  }
  static_cast<void>(ShowTarget(targetItemSprite));
}

engine::Task<void> FG_ItemSynthesisPage::ShowTarget(engine::Sprite targetItemSprite) {
  SetText(targetItemHandOnAmount, std::to_string(InventoryUtils::GetItemAmount(productId)));
  // The recipe is read before the await, while it is surely set; EnablePage may reset it during
  // the load.
  reqResourceAmount = recipe->cost.value_or(0);
  if (targetItemIcon) {
    targetItemIcon->SetSprite(targetItemSprite);
    targetItemIcon->GetNode()->SetActive(true);
  }
  engine::Ref<FG_ItemSynthesisPage> self(this);
  auto frame = co_await InventoryUtils::GetItemRaritySprite(productId);
  if (!self) co_return;
  if (targetItemRarity) targetItemRarity->SetSprite(frame.value_or(engine::Sprite{}));
  // The maximum must be known before the amount is set, since the setter limits against it. If the
  // page was entered anew during the await, the empty curSynthesisItemId keeps the button off.
  RenewMaxSynthesisAmount();
  setSynthesisAmount(1);
}

void FG_ItemSynthesisPage::RenewMaxSynthesisAmount() {
  // From the recipe and the holdings, never from cells whose pictures may still be loading.
  maxSynthesisAmount = INT32_MAX;
  // The scarcest material decides. Holding 7 at 2 each allows 3, holding 10 at 5 each allows 2, so
  // the maximum is 2. An amount of 0 is skipped, as it sets no limit and cannot be a divisor. With
  // no material that counts, INT32_MAX remains.
  for (size_t k = 0; k < ShownMaterials(); ++k) {
    const auto& material = recipe->requiredMaterials[k];
    if (material.amount == 0) continue;
    maxSynthesisAmount = std::min(maxSynthesisAmount, HeldOf(material.itemId, material.itemType) / material.amount);
  }
  SetText(targetItemHandOnAmount, std::to_string(InventoryUtils::GetItemAmount(productId)));
}

// Limits the wished amount and decides whether forging is possible. With a maximum of 2, a wish
// for 3 becomes 2 and can be forged; with a maximum of 0, a wish for 1 becomes 0 and the button
// goes off. A negative wish becomes 0 as well.
void FG_ItemSynthesisPage::setSynthesisAmount(int32_t value) {
  bool ok = true;
  if (value > maxSynthesisAmount) {
    synthesisAmount_ = std::max(0, maxSynthesisAmount);
    ok = synthesisAmount_ != 0;
  } else if (value < 0) {
    synthesisAmount_ = 0;
    ok = false;
  } else {
    synthesisAmount_ = value;
    for (size_t k = 0; k < ShownMaterials(); ++k) {
      const auto& material = recipe->requiredMaterials[k];
      // Widened before the multiplication, so a large amount does not overflow 32 bits.
      const int64_t total = static_cast<int64_t>(value) * material.amount;
      if (auto* cell = cellPool[k].Get()) {
        // The holding is set before SetTotalReqAmount, which draws the text from it.
        cell->curHoldAmount = HeldOf(material.itemId, material.itemType);
        cell->per_reqAmount = material.amount;
        cell->SetTotalReqAmount(total);
      }
      // The holdings are read afresh, so a drop since the last RenewMaxSynthesisAmount still turns
      // the button off.
      ok = ok && HeldOf(material.itemId, material.itemType) >= total;
    }
  }
  if (forgerView && forgerView->forgerButton && enable()) {
    forgerView->forgerButton->SetInteractable(ok && synthesisAmount_ != 0 && !curSynthesisItemId.empty());
  }
  SetText(synthesisAmountText, std::to_string(synthesisAmount_));
  // At a cost of 50, an amount of 3 shows 150.
  SetText(reqResourceAmountText, std::to_string(reqResourceAmount * synthesisAmount_));
}

engine::Task<void> FG_ItemSynthesisPage::ItemSynthesis() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || curSynthesisItemId.empty()) co_return;
  engine::Ref<FG_ItemSynthesisPage> self(this);
  auto reply =
      co_await client->ForgingItem(curSynthesisItemId, synthesisAmount_, [self](const Ulmar::Korvex::BackendError&) {
        if (self) self->ItemSynthesisFail();
      });
  // The recipe is tested as well, because entering the page again during the request sets it to
  // null.
  if (!reply || !self || !recipe) co_return;
  for (size_t k = 0; k < ShownMaterials(); ++k) {
    const auto& material = recipe->requiredMaterials[k];
    if (auto* cell = cellPool[k].Get()) cell->curHoldAmount = HeldOf(material.itemId, material.itemType);
  }
  // The new maximum comes first, then the amount is lowered to it. A value within the maximum
  // takes the setter's branch that rewrites the cells. If 3 were forged at 2 each from 7, holdings
  // of 1 give a maximum of 0, and the amount drops to 0 with the button off.
  RenewMaxSynthesisAmount();
  setSynthesisAmount(std::min(synthesisAmount_, maxSynthesisAmount));
}

DEFINE_DESCRIPTION(FG_subPage)
DEFINE_DESCRIPTION(FG_ForgerSuccessPopup)
DEFINE_DESCRIPTION(Forger_View_V2)
DEFINE_DESCRIPTION(FG_GearSynthesisListCell)
DEFINE_DESCRIPTION(FG_GearSynthesisMaterialCell)
DEFINE_DESCRIPTION(FG_GearSynthesisMaterialList)
DEFINE_DESCRIPTION(FG_GearSynthesisPage)
DEFINE_DESCRIPTION(FG_ItemSynthesisListCell)
DEFINE_DESCRIPTION(FG_ItemSynthesisPage)
