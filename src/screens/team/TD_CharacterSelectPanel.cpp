/*
 * Fills a picker with character cells and turns taps into a team choice. Opening runs from
 * SetupAsync to EnablePanel, which resets the picks, puts preset characters in front, renews or
 * creates cells and then reveals them in turn. In single select a tap sends the cell's character
 * straight to MainGameManager::SelectCharResponse. In multi select it goes through the cell's
 * callbacks into DeployCharacterHandle, and the confirm button sends the resulting map. The
 * panel's selectedCharacter and unSelectPos change together there, while a cell keeps its own
 * deployPos, which the panel needs to free the right position.
 */
#include "screens/team/TD_CharacterSelectPanel.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"

using Model = std::shared_ptr<Data::CharacterData>;

namespace {
// Seconds between the end of the cell setups and the one forced layout of their container.
constexpr double kLayoutDelaySeconds = 0.1;
}

// ---- A cell --------------------------------------------------------------------------------------------------

engine::Task<void> TD_CharSelectCell::InitSetup(Model data, bool multiSelect) {
  // Stored before the null check, so a null setup leaves the cell with no character, and the other
  // methods that read charData must allow for that.
  charData = data;
  isMultiSelect = multiSelect;
  if (!data) co_return;
  // The star row has to be switched on here, because ShowInfo fills pictures and texts but does
  // not touch that row.
  ShowMarks(true);
  co_await ShowInfo(data, data->characterName());
  if (limitBreakToggleGp) limitBreakToggleGp->SetNumberOfToggleActive(data->breakThoroughStar());
}

engine::Task<void> TD_CharSelectCell::InitSetup(
    std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> staticData) {
  if (!staticData) co_return;
  // Wrapping the static record lets ShowInfo read an unowned character just as it reads an owned
  // one.
  charData = std::make_shared<Data::CharacterData>(staticData, nullptr);
  if (limitBreakToggleGp) limitBreakToggleGp->SetNumberOfToggleActive(0);
  if (charClassIcon) charClassIcon->GetNode()->SetActive(true);
  if (charColorForce) charColorForce->GetNode()->SetActive(true);
  // The grey effect doubles as the mark by which RenewCharacterInfo knows a cell was made for an
  // unowned character. The check keeps a repeated setup from adding a second effect.
  if (charImg && !engine::ui::IsGreyed(charImg->GetNode()))
    charImg->GetNode()->AddComponent<engine::ui::GrayscaleEffect>();
  co_await ShowInfo(charData, "");
}

void TD_CharSelectCell::ShowMarks(bool shown) {
  if (limitBreakToggleGp) limitBreakToggleGp->GetNode()->SetActive(shown);
  if (charClassIcon) charClassIcon->GetNode()->SetActive(shown);
  if (charColorForce) charColorForce->GetNode()->SetActive(shown);
}

// The card, class, force colour, rarity and name of a character; an empty name is the character's term. The
// pictures come from the asset manager; a picture that does not load leaves the one shown.
engine::Task<void> TD_CharSelectCell::ShowInfo(Model data, std::string name) {
  // Only the flags are reset; the lock and deployed overlays are left to SetState.
  isDeployed = isBlock = false;
  // The cell may be destroyed while a picture loads. This reference then tests false, so it is
  // checked after each wait before a member is touched. The parameters are taken by value and live
  // on in the coroutine.
  engine::Ref<TD_CharSelectCell> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    auto card = co_await assets->GetCharacterListSprite(data->staticID(), "0");
    if (!self) co_return;
    auto classIcon = co_await assets->GetCharacterClassIcon(data->staticData->characterClass);
    if (!self) co_return;
    // Both loads have ended by now and nothing waits between the two assignments, so the class
    // icon and the card change together.
    if (classIcon && charClassIcon) {
      charClassIcon->SetSprite(*classIcon);
      charClassIcon->GetNode()->SetActive(true);
    }
    if (card && charImg) charImg->SetSprite(*card);
    auto tenacity = co_await assets->GetSpriteAtlas("Tenacity");
    if (!self) co_return;
    const std::string force = CharacterUtils::GetTenacitySpriteName(data->ForceColor(), 0);
    if (tenacity && charColorForce && !force.empty()) {
      if (auto sprite = tenacity->GetSprite(force)) charColorForce->SetSprite(*sprite);
    }
    // A character without a force colour has no icon to show, not a blank one.
    if (charColorForce) charColorForce->SetEnabled(static_cast<bool>(charColorForce->GetSprite()));
    (void)co_await assets->GetSpriteAtlas(std::string(InventoryUtils::RarityFrameAtlas));
    // The atlas itself is not used here; the wait only makes sure its load has ended before the
    // rarity picture is set.
    if (!self) co_return;
  }
  const RaritySharedAssets& rarities = raritySharedAssets ? *raritySharedAssets : RaritySharedAssets::Shared();
  if (rarityGlow) rarityGlow->sprite = rarities.GetRaritySprite(data->rarity());
  // For static ID "X1" and an empty name, the term looked up is "Character/X1".
  const std::string shown = name.empty() ? LocalizationUtils::Direct("Character/" + data->staticID()) : name;
  if (nameText) nameText->SetText(shown);
  if (rarityBar) rarityBar->color = GameCommonEnumUtil::GetRarityColor(data->rarity());
}

void TD_CharSelectCell::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void TD_CharSelectCell::RenewCharacterInfo() {
  if (!charData) return;
  // Ownership is looked up afresh by static ID, since a cell kept from an earlier opening may be
  // older than the player's ownership of the character.
  auto* indexes = QvGameDataManager::Instance();
  const Model* owned = indexes ? indexes->gameCharData.Find(charData->staticID()) : nullptr;
  // Covers both an ID that is not in the index and an entry that holds a null model.
  if (!owned || !*owned) return;
  if (charImg && engine::ui::IsGreyed(charImg->GetNode())) {
    // Not owned when the cell was made: its stars and icons come back and the grey goes.
    ShowMarks(true);
    if (auto* grey = charImg->GetNode()->GetComponent<engine::ui::GrayscaleEffect>()) grey->DestroyNow();
  }
  isDeployed = isBlock = false;
  if (limitBreakToggleGp) limitBreakToggleGp->SetNumberOfToggleActive(charData->breakThoroughStar());
  // With false, the state and number are ignored: both overlays go and isSelected is cleared.
  // deployPos keeps its last value.
  SetState(false, SelectCellState::None, -1);
  NewIconHandle(false);
}

void TD_CharSelectCell::NewIconHandle(bool isNew) {
  if (newIcon) newIcon->GetNode()->SetActive(isNew);
}

void TD_CharSelectCell::PlayFadeInAnimation() {
  Trigger("FadeIn");
}

// Shows the position but does not store it, so a caller that wants the cell released later must
// set deployPos itself, as SetDeployed, DeployedTeamPos and the panel's OnCellSelect do.
void TD_CharSelectCell::SetDeploy(int pos) {
  isDeployed = true;
  SetState(true, SelectCellState::Deployed, pos);
  Trigger("StateOn");
}

void TD_CharSelectCell::SetDeployed(int pos) {
  isSelected = true;
  deployPos = pos;
  SetDeploy(pos);
}

void TD_CharSelectCell::DeployedTeamPos(int pos) {
  deployPos = pos;
  SetDeploy(pos);
}

// OnPointerClick tests isBlock, not the overlay. SetState can hide the overlay while the flag
// stays; RenewCharacterInfo and ShowInfo are what clear the flag.
void TD_CharSelectCell::SetBlock() {
  isBlock = true;
  if (blockUI) blockUI->SetActive(true);
  Trigger("StateOn");
}

// Releases the cell without telling the panel, so the panel's map and free positions stay as they
// are. UnSelectCell is the variant that reports back.
void TD_CharSelectCell::ReleaseDeploy() {
  isDeployed = false;
  SetState(false, SelectCellState::Deployed, -1);
}

void TD_CharSelectCell::UnSelectCell() {
  isSelected = false;
  // The callback reads deployPos to learn which position to free, so that field must still hold
  // the position here.
  if (OnUnSelectAction) OnUnSelectAction(this);
  isDeployed = false;
  SetState(false, SelectCellState::Deployed, -1);
}

// Reports a pick directly, without the lock, mode and already-selected tests that OnPointerClick
// makes.
void TD_CharSelectCell::OnCellSelect() {
  if (OnSelectAction) OnSelectAction(this);
}

// Passing false resets the cell whatever the state is. Passing true only adds the look of the
// given state, and None adds nothing. The isDeployed and isBlock flags remain the caller's job.
void TD_CharSelectCell::SetState(bool val, SelectCellState state, int deployNum) {
  if (!val) {
    isSelected = false;
    if (blockUI) blockUI->SetActive(false);
    if (deployedUI) deployedUI->SetActive(false);
    return;
  }
  if (state == SelectCellState::Disable && blockUI) blockUI->SetActive(true);
  if (state == SelectCellState::Deployed) {
    isSelected = true;
    // Positions count from 0 but the label counts from 1: position 2 is shown as "3".
    if (deployedNumText) deployedNumText->SetText(std::to_string(deployNum + 1));
    if (deployedUI) deployedUI->SetActive(true);
  }
}

void TD_CharSelectCell::OnPointerClick(engine::ui::PointerEvent&) {
  // Tested before the mode, so a locked cell reaches no callback in either mode.
  if (isBlock) {
    ViewServices::Main().Play(UiSound::Block);
    return;
  }
  ViewServices::Main().Play(UiSound::ClickCharacter);
  if (!isMultiSelect) {
    MainGameManager* game = MainGameManager::Instance();
    // The same slot takes one character here and a whole map in OnClickQuickSelectButton, so the
    // receiver must match the mode the panel was opened in.
    if (game && game->SelectCharResponse) game->SelectCharResponse(charData);
    return;
  }
  // A pick does not set isSelected here; that happens when the owner answers with SetDeploy. A
  // pick the panel turns down therefore leaves the cell unselected.
  if (isSelected) {
    UnSelectCell();
  } else if (OnSelectAction) {
    OnSelectAction(this);
  }
}

// ---- The picker ----------------------------------------------------------------------------------------------

engine::Task<void> TD_CharacterSelectPanel::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for an empty value or another type instead of
  // throwing.
  const auto* data = std::any_cast<CharSelectPanelPopupData>(&obj);
  if (!data) {
    DebugUtils::Log("<color=red>Error</color> data is null or wrong");
    co_return;
  }
  co_await EnablePanel(true, *data);
}

engine::Task<void> TD_CharacterSelectPanel::EnablePanel(bool val, std::optional<CharSelectPanelPopupData> popupData) {
  if (!val || !popupData) {
    GetNode()->SetActive(false);
    co_return;
  }
  // These two are reset together because a position belongs either to the map or to the free list,
  // not to both.
  selectedCharacter.clear();
  unSelectPos = {0, 1, 2, 3, 4, 5};
  OnEnableAction = popupData->OnEnableAction;
  OnBackBtnAction = popupData->OnBackBtnAction;
  fromView = popupData->fromView;
  multiSelect = popupData->multiSelect;
  if (quickSelectConfirmBtn) {
    // Cleared first, or a second opening would make one press confirm twice.
    quickSelectConfirmBtn->RemoveAllListeners();
    quickSelectConfirmBtn->GetNode()->SetActive(multiSelect);
    if (multiSelect) {
      quickSelectConfirmBtn->clicked.Add(this, [this] { OnClickQuickSelectButton(); });
      quickSelectConfirmBtn->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::ConfirmClick); });
    }
  }
  // A separate list of shared pointers: reordering it or adding presets does not change the
  // player's own collection.
  std::vector<Model> characters;
  if (auto* data = QvGameDataManager::Instance()) {
    for (const auto& [id, model] : data->gameCharData) characters.push_back(model);
  }
  SetUpUnownedCharacters(characters, *popupData);
  co_await RenewSelectPanelCharacters(characters);
  // Called once the cells exist and are filled, so the opener can already work on them through the
  // panel pointer.
  if (OnEnableAction) OnEnableAction(characters, this);
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->Dismiss();
  GetNode()->SetActive(true);
  StartRoutine(PlayFadeInAnimation());
}

void TD_CharacterSelectPanel::SetUpUnownedCharacters(std::vector<Model>& ownedCharacters,
                                                     const CharSelectPanelPopupData& popupData) {
  const auto& statics = GameState::CurrentPool().StaticCharacters();
  // Each preset goes to index 0, so later ones end up ahead of earlier ones. Presets A, B with
  // owned C, B and A unowned give A, C, B and then B, A, C. A repeated ID only moves the entry
  // already there.
  for (const auto& id : popupData.presetTeammates) {
    auto record = statics.find(id);
    if (record == statics.end()) {
      engine::Log::Error("Can't find " + id);
      continue;
    }
    auto owned = std::find_if(ownedCharacters.begin(), ownedCharacters.end(),
                              [&](const Model& model) { return model && model->staticID() == id; });
    if (owned != ownedCharacters.end()) {
      // Copied first, because the erase invalidates the iterator.
      Model moved = *owned;
      ownedCharacters.erase(owned);
      ownedCharacters.insert(ownedCharacters.begin(), moved);
      continue;
    }
    ownedCharacters.insert(ownedCharacters.begin(), std::make_shared<Data::CharacterData>(record->second, nullptr));
    DebugUtils::Log("Add unowned Character [" + id + "] to player character list");
  }
}

engine::Task<void> TD_CharacterSelectPanel::RenewSelectPanelCharacters(std::vector<Model> playerHoldChars) {
  std::vector<engine::Task<void>> setups;
  auto cellTemplate = engine::Template::Find(selectCharCellTemple);
  for (const auto& model : playerHoldChars) {
    if (!model) continue;
    TD_CharSelectCell* cell = nullptr;
    // Cells are kept between openings, one per static ID. A live one is only renewed and keeps its
    // pictures; otherwise a new one is made from the template.
    auto found = charCellList.find(model->staticID());
    if (found != charCellList.end() && found->second) {
      cell = found->second.Get();
      cell->RenewCharacterInfo();
      cell->isMultiSelect = multiSelect;
    } else if (cellTemplate && cellContainer) {
      cell = cellTemplate->Instantiate(cellContainer.Get())->GetComponent<TD_CharSelectCell>();
      if (!cell) continue;
      setups.push_back(cell->InitSetup(model, multiSelect));
      charCellList.try_emplace(model->staticID(), cell);
    }
    if (!cell) continue;
    // In single select OnPointerClick returns before it looks at these callbacks, so they are not
    // set.
    if (multiSelect) {
      cell->OnSelectAction = [this](TD_CharSelectCell* picked) { OnCellSelect(picked); };
      cell->OnUnSelectAction = [this](TD_CharSelectCell* released) { OnCellUnSelect(released); };
    }
    // Left inactive until PlayFadeInAnimation switches the cells on in turn.
    cell->GetNode()->SetActive(false);
  }
  co_await engine::WhenAll(std::move(setups));
  // The container is laid out once, shortly after every new cell is filled, rather than for each cell.
  engine::Scheduler::Main().Delay(
      this, kLayoutDelaySeconds,
      [this] {
        // Checked again because the container may be gone when the delay ends.
        if (auto* rect = cellContainer ? engine::ui::RectOf(cellContainer.Get()) : nullptr)
          engine::ui::UiSystem::Main().RebuildNow(rect);
      },
      true);
}

engine::Routine TD_CharacterSelectPanel::PlayFadeInAnimation() {
  for (size_t i = 0; i < charCellList.size(); ++i) {
    // Cells are only ever added, so the i-th entry stays the i-th while the reveal waits between cells.
    TD_CharSelectCell* cell = (charCellList.begin() + static_cast<std::ptrdiff_t>(i))->second.Get();
    if (!cell) continue;
    cell->GetNode()->SetActive(true);
    if (cell->charData && cell->limitBreakToggleGp)
      cell->limitBreakToggleGp->SetNumberOfToggleActive(cell->charData->breakThoroughStar());
    cell->PlayFadeInAnimation();
    // With no empty entries, the 20th cell appears about 0.95 seconds after the first.
    co_await engine::Seconds{0.05};
  }
}

void TD_CharacterSelectPanel::OnCellSelect(TD_CharSelectCell* cell) {
  // An empty free list means six picks are placed, and a further tap is ignored.
  if (!cell || unSelectPos.empty() || !cell->charData) return;
  // The list is kept sorted, so its front is the lowest free position: with 0 and 2 taken it holds
  // 1, 3, 4, 5 and the pick gets 1.
  const int pos = unSelectPos.front();
  cell->deployPos = pos;
  cell->SetDeploy(pos);
  DeployCharacterHandle(cell->charData->staticID(), pos, false);
}

void TD_CharacterSelectPanel::OnCellUnSelect(TD_CharSelectCell* cell) {
  if (!cell || !cell->charData) return;
  DeployCharacterHandle(cell->charData->staticID(), cell->deployPos, true);
}

void TD_CharacterSelectPanel::DeployCharacterHandle(const std::string& id, int pos, bool isRemove) {
  if (isRemove) {
    selectedCharacter.erase(pos);
    // The search keeps a position released twice from being listed twice, which would let two
    // cells take it.
    if (std::find(unSelectPos.begin(), unSelectPos.end(), pos) == unSelectPos.end()) unSelectPos.push_back(pos);
  } else {
    auto found = charCellList.find(id);
    // emplace does not replace an existing entry; OnCellSelect passes only positions taken from
    // the free list.
    if (found != charCellList.end() && found->second) selectedCharacter.emplace(pos, found->second->charData);
    std::erase(unSelectPos, pos);
  }
  // Releasing 2 while 4 and 5 are free gives 4, 5, 2; sorting restores 2, 4, 5 for the next pick.
  std::sort(unSelectPos.begin(), unSelectPos.end());
}

void TD_CharacterSelectPanel::OnClickQuickSelectButton() {
  MainGameManager* game = MainGameManager::Instance();
  // With nothing picked, an empty map is sent.
  if (game && game->SelectCharResponse) game->SelectCharResponse(selectedCharacter);
}

void TD_CharacterSelectPanel::BackButtonClick() {
  if (OnBackBtnAction) OnBackBtnAction(fromView, this);
}

void TD_CharacterSelectPanel::Dismiss(Action onComplete, int32_t nextViewID) {
  // The confirm listener captures this panel, so it is removed before the base class closes the
  // view.
  if (quickSelectConfirmBtn) quickSelectConfirmBtn->RemoveAllListeners();
  View::Dismiss(std::move(onComplete), nextViewID);
}

DEFINE_DESCRIPTION(TD_CharSelectCell)
DEFINE_DESCRIPTION(TD_CharacterSelectPanel)
